/*
 * Checks a network's manholes and reaches and builds its TopologiaRete: why each reach cannot be
 * computed, the problems to list, each reach's ends, length, whether it ends at an outlet, the
 * reaches entering it, and the order from the heads downstream. Analisi runs its steps in a fixed
 * order: manhole names and levels, reach names, each reach's ends, length and values, outgoing
 * reaches per upstream manhole, then the ordering and, only where reaches are left over, the ring
 * report. Estremo needs pozzetti_ from the first step, and Ordina, SegnalaAnelli and Successivi
 * all read uscenti_, which only ControllaUscite fills.
 */
#include "network/topologia.h"
#include "network/virgolette.h"

#include <algorithm>
#include <cmath>
#include <unordered_map>

#include "hydraulics/serie_tubazioni.h"

namespace {

// Joins the quoted names with ", ", so reaches T1 and T2 give «T1», «T2»; an empty list gives an
// empty string.
std::string Elenco(const Rete& rete, const std::vector<std::size_t>& tratti) {
  std::string testo;
  for (const std::size_t t : tratti) {
    testo += (testo.empty() ? "" : ", ") + Virgolette(rete.tratti[t].nome);
  }
  return testo;
}

class Analisi {
 public:
  // Every per-reach vector gets one slot per reach here, so the later steps can write by index;
  // the ends start as kNessuno until Estremo resolves them.
  explicit Analisi(const Rete& rete) : rete_(rete) {
    const std::size_t n = rete.tratti.size();
    t_.motivi.resize(n);
    t_.entranti.resize(n);
    t_.monte.assign(n, kNessuno);
    t_.valle.assign(n, kNessuno);
    t_.lunghezze.assign(n, 0);
    t_.alloScarico.assign(n, false);
  }

  // The order of these calls matters: ControllaTratto resolves ends through the name map built by
  // ControllaPozzetti, and Ordina walks the outgoing lists built by ControllaUscite.
  TopologiaRete Esegui() {
    ControllaPozzetti();
    ControllaNomiTratti();
    for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
      ControllaTratto(t);
    }
    ControllaUscite();
    Ordina();
    // The result is moved out, so an Analisi serves for one run only.
    return std::move(t_);
  }

 private:
  // A manhole problem is only listed here; the reaches that end at that manhole fail later,
  // through Estremo.
  void ErrorePozzetto(const Pozzetto& p, const char* campo, const std::string& testo) {
    t_.errori.push_back({ErroreRete::Oggetto::Pozzetto, p.nome, campo,
                         "Pozzetto " + Virgolette(p.nome) + ": " + testo + "."});
  }

  // The reach fails with the reason; the problem is listed under its field.
  void ErroreTratto(std::size_t t, const char* campo, const std::string& motivo) {
    const Tratto& tratto = rete_.tratti[t];
    t_.errori.push_back({ErroreRete::Oggetto::Tratto, tratto.nome, campo,
                         "Tratto " + Virgolette(tratto.nome) + ": " + motivo + "."});
    Fallisce(t, motivo);
  }

  // Reasons pile up joined by "; ": a reach that fails first with "a" and then with "b" ends with
  // "a; b".
  void Fallisce(std::size_t t, const std::string& motivo) {
    auto& m = t_.motivi[t];
    m = m ? *m + "; " + motivo : motivo;
  }

  void ControllaPozzetti() {
    for (std::size_t i = 0; i < rete_.pozzetti.size(); ++i) {
      const Pozzetto& p = rete_.pozzetti[i];
      if (p.nome.empty()) {
        t_.errori.push_back({ErroreRete::Oggetto::Pozzetto, "", "nome",
                             "Il pozzetto n. " + std::to_string(i + 1) + " non ha nome."});
        continue;
      }
      // The first manhole with a name keeps its index. A second one with that name lists the error
      // and marks the entry kNessuno. A third one finds kNessuno and lists nothing more, so each
      // repeated name is listed once. Unnamed manholes never enter the map.
      auto [it, nuovo] = pozzetti_.try_emplace(p.nome, i);
      if (!nuovo && it->second != kNessuno) {
        ErrorePozzetto(p, "nome", "il nome è ripetuto");
        it->second = kNessuno;
      }
      // A manhole without a usable ground level stays in the map; only the reaches that reach it
      // fail, in Estremo.
      if (!p.quotaTerreno || !std::isfinite(*p.quotaTerreno)) {
        ErrorePozzetto(p, "quota_terreno", "manca la quota del terreno");
      }
    }
  }

  void ControllaNomiTratti() {
    // Empty names are counted too, but the first branch below catches them before the count is
    // read. Unlike manholes, every reach with a repeated name fails, not just the later ones.
    std::unordered_map<std::string, int> conta;
    for (const Tratto& t : rete_.tratti) {
      ++conta[t.nome];
    }
    for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
      if (rete_.tratti[t].nome.empty()) {
        t_.errori.push_back({ErroreRete::Oggetto::Tratto, "", "nome",
                             "Il tratto n. " + std::to_string(t + 1) + " non ha nome."});
        Fallisce(t, "il tratto non ha nome");
      } else if (conta[rete_.tratti[t].nome] > 1) {
        ErroreTratto(t, "nome", "il nome è ripetuto");
      }
    }
  }

  // The manhole at one end; kNessuno, and the reach fails, where it is
  // missing, ambiguous or without ground level.
  std::size_t Estremo(std::size_t t, const std::string& nome, const char* campo,
                      const char* quale) {
    // Only an empty name and an unknown name list an error under the reach's field. A repeated or
    // levelless manhole just fails the reach, because its problem is already listed under the
    // manhole.
    if (nome.empty()) {
      ErroreTratto(t, campo, std::string("manca il pozzetto ") + quale);
      return kNessuno;
    }
    const auto it = pozzetti_.find(nome);
    const std::string chi = std::string("il pozzetto ") + quale + " " + Virgolette(nome);
    if (it == pozzetti_.end()) {
      ErroreTratto(t, campo, chi + " non esiste");
      return kNessuno;
    }
    if (it->second == kNessuno) {
      Fallisce(t, chi + " ha il nome ripetuto");
      return kNessuno;
    }
    const Pozzetto& p = rete_.pozzetti[it->second];
    if (!p.quotaTerreno || !std::isfinite(*p.quotaTerreno)) {
      Fallisce(t, chi + " non ha la quota del terreno");
      return kNessuno;
    }
    return it->second;
  }

  void ControllaTratto(std::size_t t) {
    const Tratto& tr = rete_.tratti[t];
    // Both ends are resolved before ControllaLunghezza, which reads them to derive a length.
    t_.monte[t] = Estremo(t, tr.pozzettoMonte, "pozzetto_monte", "di monte");
    t_.valle[t] = Estremo(t, tr.pozzettoValle, "pozzetto_valle", "di valle");
    ControllaLunghezza(t);
    // An absent value is never out of range; a non-finite one always is. minimoAperto excludes the
    // minimum itself, so a slope of 0 fails while an area of 0 passes.
    const auto fuori = [](const std::optional<double>& v, double minimo, double massimo,
                          bool minimoAperto) {
      return v &&
             (!std::isfinite(*v) || *v < minimo || (minimoAperto && *v == minimo) || *v > massimo);
    };
    if (fuori(tr.area, 0, INFINITY, false)) {
      ErroreTratto(t, "area", "l'area non può essere negativa");
    }
    if (fuori(tr.coeffAfflusso, 0, 1, false)) {
      ErroreTratto(t, "coeff_afflusso", "il coefficiente di afflusso deve essere tra 0 e 1");
    }
    if (fuori(tr.abitanti, 0, INFINITY, false)) {
      ErroreTratto(t, "abitanti", "gli abitanti non possono essere negativi");
    }
    if (fuori(tr.pendenza, 0, INFINITY, true)) {
      ErroreTratto(t, "pendenza", "la pendenza deve essere maggiore di zero");
    }
    if (fuori(tr.diametro, 0, INFINITY, true)) {
      ErroreTratto(t, "diametro", "il diametro deve essere maggiore di zero");
    }
    // An empty series name is not checked.
    if (!tr.serie.empty() && !SerieNota(tr.serie)) {
      ErroreTratto(t, "serie", "serie di tubazioni sconosciuta: " + Virgolette(tr.serie));
    }
  }

  static bool SerieNota(const std::string& nome) {
    for (const Serie& s : SerieTubazioni()) {
      if (nome == s.nome) {
        return true;
      }
    }
    return false;
  }

  void ControllaLunghezza(std::size_t t) {
    const Tratto& tr = rete_.tratti[t];
    // A length given in the input wins over the positions, and an invalid one is not replaced by a
    // derived one.
    if (tr.lunghezza) {
      if (!std::isfinite(*tr.lunghezza) || *tr.lunghezza <= 0) {
        ErroreTratto(t, "lunghezza", "la lunghezza deve essere maggiore di zero");
      } else {
        t_.lunghezze[t] = *tr.lunghezza;
      }
      return;
    }
    const auto posizione = [this](std::size_t p) {
      return p != kNessuno && rete_.pozzetti[p].x && rete_.pozzetti[p].y;
    };
    // With an unresolved end, the reach has already failed in Estremo, so no second reason is
    // added.
    if (t_.monte[t] == kNessuno || t_.valle[t] == kNessuno) {
      return;  // already failed on its manholes
    }
    if (!posizione(t_.monte[t]) || !posizione(t_.valle[t])) {
      ErroreTratto(t, "lunghezza",
                   "manca la lunghezza e i due pozzetti non hanno entrambi una posizione");
      return;
    }
    if (!rete_.posizioniInMetri) {
      ErroreTratto(t, "lunghezza",
                   "manca la lunghezza e le posizioni non sono in metri, quindi non se ne "
                   "ricava");
      return;
    }
    const Pozzetto& a = rete_.pozzetti[t_.monte[t]];
    const Pozzetto& b = rete_.pozzetti[t_.valle[t]];
    // The plan distance between the two manholes: ends at (0, 0) and (3, 4) give 5.
    const double l = std::hypot(*b.x - *a.x, *b.y - *a.y);
    if (!std::isfinite(l) || l <= 0) {
      ErroreTratto(t, "lunghezza", "manca la lunghezza e i due pozzetti coincidono");
      return;
    }
    t_.lunghezze[t] = l;
  }

  // Reaches by the name of their upstream manhole: a manhole with two or more
  // outgoing reaches fails them all; the others are its only way out.
  void ControllaUscite() {
    for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
      // Reaches are grouped by the upstream name as written, even when that manhole failed or does
      // not exist, and reaches that failed on other checks still take part.
      uscenti_[rete_.tratti[t].pozzettoMonte].push_back(t);
    }
    for (const auto& [pozzetto, tratti] : uscenti_) {
      if (tratti.size() < 2) {
        continue;
      }
      const std::string motivo =
          "dal pozzetto " + Virgolette(pozzetto) + " escono più tratti: " + Elenco(rete_, tratti);
      for (const std::size_t t : tratti) {
        ErroreTratto(t, "pozzetto_monte", motivo);
      }
    }
    for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
      // A reach ends at an outlet when no reach at all leaves its downstream manhole's name.
      t_.alloScarico[t] = !uscenti_.contains(rete_.tratti[t].pozzettoValle);
    }
  }

  // From the heads downstream by removing reaches with nothing entering;
  // what remains lies on a ring or below one.
  void Ordina() {
    const std::size_t n = rete_.tratti.size();
    std::vector<std::size_t> daEntrare(n, 0);
    for (std::size_t t = 0; t < n; ++t) {
      // Each reach s that leaves t's downstream manhole gets t as an entering reach and one more
      // to wait for. If T1 and T2 end at M and T3 leaves M, T3 has entranti {T1, T2} and waits for
      // 2.
      const auto it = uscenti_.find(rete_.tratti[t].pozzettoValle);
      if (it == uscenti_.end()) {
        continue;
      }
      for (const std::size_t s : it->second) {
        t_.entranti[s].push_back(t);
        ++daEntrare[s];
      }
    }
    // Heads are the reaches that nothing enters.
    for (std::size_t t = 0; t < n; ++t) {
      if (daEntrare[t] == 0) {
        t_.ordine.push_back(t);
      }
    }
    // ordine also serves as the queue and grows inside the loop, so it is walked by index rather
    // than by iterators that push_back could invalidate.
    for (std::size_t i = 0; i < t_.ordine.size(); ++i) {
      const auto it = uscenti_.find(rete_.tratti[t_.ordine[i]].pozzettoValle);
      if (it == uscenti_.end()) {
        continue;
      }
      for (const std::size_t s : it->second) {
        // A reach joins the order once the last reach entering it has been placed.
        if (--daEntrare[s] == 0) {
          t_.ordine.push_back(s);
        }
      }
    }
    // A reach still waiting here has an entering reach that was never placed, so it lies on a ring
    // or below one.
    if (t_.ordine.size() < n) {
      SegnalaAnelli(daEntrare);
    }
  }

  // The reaches left over lie on a ring or below one. Those below are
  // pruned from the outlets up; from any reach that remains, walking down
  // among the remaining ones comes back to a ring.
  void SegnalaAnelli(const std::vector<std::size_t>& daEntrare) {
    const std::size_t n = rete_.tratti.size();
    std::vector<bool> resta(n);
    std::vector<std::size_t> uscite(n, 0), potati;
    for (std::size_t t = 0; t < n; ++t) {
      // The reaches kept are those never placed in the order.
      resta[t] = daEntrare[t] != 0;
    }
    for (std::size_t t = 0; t < n; ++t) {
      if (resta[t]) {
        // A kept reach with no kept reach leaving its downstream end cannot lie on a ring, so it
        // is pruned first.
        uscite[t] = Successivi(t, resta).size();
        if (uscite[t] == 0) {
          potati.push_back(t);
        }
      }
    }
    // potati grows as it is walked. Removing t takes one exit from each kept reach entering it,
    // and a reach left with none is pruned in turn.
    for (std::size_t i = 0; i < potati.size(); ++i) {
      const std::size_t t = potati[i];
      resta[t] = false;
      Fallisce(t, "si trova a valle di un anello");
      for (const std::size_t k : t_.entranti[t]) {
        if (resta[k] && --uscite[k] == 0) {
          potati.push_back(k);
        }
      }
    }
    // Every reach still kept now has at least one kept successor, so the walk in CercaAnello never
    // meets an empty list.
    std::vector<int> stato(n, 0);  // 0 unseen, 1 on the walk, 2 done
    for (std::size_t inizio = 0; inizio < n; ++inizio) {
      if (resta[inizio] && stato[inizio] == 0) {
        CercaAnello(inizio, resta, stato);
      }
    }
  }

  void CercaAnello(std::size_t inizio, const std::vector<bool>& resta, std::vector<int>& stato) {
    std::vector<std::size_t> cammino;
    std::size_t t = inizio;
    // The walk follows the first kept successor until it reaches a reach it has already seen.
    while (stato[t] == 0) {
      stato[t] = 1;
      cammino.push_back(t);
      t = Successivi(t, resta).front();
    }
    // State 1 means the walk came back onto its own path: the ring is the stretch from that reach
    // to the end of the path. State 2 means it joined an earlier walk, and no new ring is
    // reported. With A→B→C→B, the ring is B, C.
    if (stato[t] == 1) {
      const auto da = std::find(cammino.begin(), cammino.end(), t);
      const std::vector<std::size_t> anello(da, cammino.end());
      const std::string motivo = "i tratti " + Elenco(rete_, anello) + " formano un anello";
      for (const std::size_t a : anello) {
        ErroreTratto(a, "pozzetto_valle", motivo);
      }
    }
    for (const std::size_t c : cammino) {
      stato[c] = 2;
      // Reaches on the path but not on the ring get this reason only when they have none yet; the
      // ring's reaches already have theirs.
      if (!t_.motivi[c]) {
        Fallisce(c, "si trova tra due anelli");
      }
    }
  }

  // The reaches leaving the reach's downstream manhole that are still kept.
  std::vector<std::size_t> Successivi(std::size_t t, const std::vector<bool>& resta) const {
    std::vector<std::size_t> successivi;
    const auto it = uscenti_.find(rete_.tratti[t].pozzettoValle);
    if (it != uscenti_.end()) {
      for (const std::size_t s : it->second) {
        if (resta[s]) {
          successivi.push_back(s);
        }
      }
    }
    return successivi;
  }

  // pozzetti_ maps each manhole name to its index, or to kNessuno where the name repeats.
  const Rete& rete_;
  TopologiaRete t_;
  std::unordered_map<std::string, std::size_t> pozzetti_;
  // uscenti_ maps an upstream manhole name to the reaches leaving it, in the network's order.
  std::unordered_map<std::string, std::vector<std::size_t>> uscenti_;
};

}  // namespace

TopologiaRete AnalizzaRete(const Rete& rete) {
  return Analisi(rete).Esegui();
}
