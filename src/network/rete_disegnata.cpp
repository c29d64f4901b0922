/*
 * Turns a drawn network into a project network: each line's vertices snap to manholes within the
 * tolerance, and each line becomes a chain of reaches between them. Composizione runs its steps in
 * a fixed order. It first lays every line, storing manhole positions in posizioni_ and each
 * reach's end indices in estremi_. It then reports line ends that stop on another line without a
 * shared manhole, gives manholes their surveyed names and levels, and names the rest. Only after
 * that does it write each reach's manhole names. A manhole has the same index in posizioni_,
 * indice_ and rete_.pozzetti.
 */
#include "network/rete_disegnata.h"
#include "network/virgolette.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// So that a point drawn exactly at the tolerance joins, whatever the
// rounding of its coordinates: a nanometre.
constexpr double kMargine = 1e-9;

// A line laid as a chain of manholes, and its reaches in the project.
struct LineaPosata {
  const LineaDisegnata* linea = nullptr;
  // Indices of the manholes the line passes through, in the direction of flow, with no index
  // repeated consecutively; at least two once the line is laid.
  std::vector<std::size_t> pozzetti;
  std::size_t primoTratto = 0;  // its reaches follow one another from here
  // A chain of n manholes has n − 1 reaches, so primoTratto 4 with five manholes gives 7;
  // meaningful only with two or more manholes.
  std::size_t UltimoTratto() const { return primoTratto + pozzetti.size() - 2; }
};

// Measured along all the drawn vertices, before any snapping; 0 for fewer than two vertices.
double Lunghezza(const std::vector<PuntoPiano>& vertici) {
  double lunghezza = 0;
  for (std::size_t i = 1; i < vertici.size(); ++i) {
    lunghezza += Distanza(vertici[i - 1], vertici[i]);
  }
  return lunghezza;
}

class Composizione {
 public:
  Composizione(const ReteDisegnata& disegno, double tolleranza, Importazione& importazione)
      : disegno_(disegno),
        tolleranza_(tolleranza),
        raggio_(tolleranza + kMargine),
        rete_(importazione.rete),
        messaggi_(importazione.messaggi) {}

  // AssegnaPunti sizes rete_.pozzetti to the manholes placed by all the lines. NominaPozzetti must
  // see the surveyed names so it can avoid them. Reaches take their manhole names only after both
  // have run.
  void Esegui() {
    for (const LineaDisegnata& linea : disegno_.linee) {
      Posa(linea);
    }
    SegnalaInnestiSenzaNodo();
    AssegnaPunti();
    NominaPozzetti();
    // estremi_ has one entry per reach added here, so the import's network is expected to start
    // with no reaches.
    for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
      rete_.tratti[t].pozzettoMonte = rete_.pozzetti[estremi_[t].first].nome;
      rete_.tratti[t].pozzettoValle = rete_.pozzetti[estremi_[t].second].nome;
    }
  }

 private:
  // The manhole a point joins, placed there when none is within the tolerance.
  std::size_t Aggancia(PuntoPiano punto) {
    // Otherwise the vertex becomes a new manhole with the next index, recorded both in posizioni_
    // and in the index so later vertices can join it.
    if (const auto vicino = indice_.Vicino(punto, raggio_)) {
      return *vicino;
    }
    const std::size_t nuovo = posizioni_.size();
    posizioni_.push_back(punto);
    indice_.Aggiungi(punto, nuovo);
    return nuovo;
  }

  void Tralascia(const LineaDisegnata& linea, const std::string& motivo) {
    messaggi_.push_back(SuElemento(linea.elemento, disegno_.stratoLinee) + "il tratto " +
                        linea.nome + " " + motivo + "; tralasciato.");
  }

  void Posa(const LineaDisegnata& linea) {
    if (Lunghezza(linea.vertici) < tolleranza_) {
      Tralascia(linea, "è più corto della tolleranza");
      return;
    }
    LineaPosata posata{&linea, {}, rete_.tratti.size()};
    const std::size_t pozzettiPrima = posizioni_.size();
    for (const PuntoPiano& vertice : linea.vertici) {
      const std::size_t pozzetto = Aggancia(vertice);
      // Consecutive vertices on the same manhole count once, so a bend inside a manhole's
      // tolerance adds no zero-length reach.
      if (posata.pozzetti.empty() || posata.pozzetti.back() != pozzetto) {
        posata.pozzetti.push_back(pozzetto);
      }
    }
    if (posata.pozzetti.size() < 2) {
      Tralascia(linea, "ha tutti i vertici su un solo pozzetto");
      // When every vertex lands on one manhole, at most one new manhole was placed, and it is the
      // last one; removing it restores posizioni_ and the index.
      if (posizioni_.size() > pozzettiPrima) {  // the manhole it placed serves nothing
        indice_.Togli(posizioni_.back(), pozzettiPrima);
        posizioni_.pop_back();
      }
      return;
    }
    AggiungiTratti(posata);
    posate_.push_back(std::move(posata));
  }

  // The line's pieces between consecutive manholes, its area and
  // inhabitants split in proportion to their lengths (unrounded).
  void AggiungiTratti(const LineaPosata& posata) {
    const LineaDisegnata& linea = *posata.linea;
    // Piece lengths come from the manhole positions, not the vertices. For example, pieces of 30 m
    // and 10 m on a line with 2 ha give 1.5 ha and 0.5 ha. An empty area or inhabitant count stays
    // empty.
    const std::size_t pezzi = posata.pozzetti.size() - 1;
    std::vector<double> lunghezze;
    double totale = 0;
    for (std::size_t i = 0; i < pezzi; ++i) {
      lunghezze.push_back(
          Distanza(posizioni_[posata.pozzetti[i]], posizioni_[posata.pozzetti[i + 1]]));
      totale += lunghezze.back();
    }
    for (std::size_t i = 0; i < pezzi; ++i) {
      Tratto tratto = linea.valori;
      // A one-piece line keeps its name; a line C of three pieces gives C.1, C.2, C.3.
      tratto.nome = pezzi == 1 ? linea.nome : linea.nome + "." + std::to_string(i + 1);
      tratto.lunghezza.reset();  // it follows the positions
      const double quota = lunghezze[i] / totale;
      for (std::optional<double>* diviso : {&tratto.area, &tratto.abitanti}) {
        if (*diviso) {
          **diviso *= quota;
        }
      }
      rete_.tratti.push_back(std::move(tratto));
      estremi_.emplace_back(posata.pozzetti[i], posata.pozzetti[i + 1]);
    }
  }

  // A line's end within the tolerance of another line that has no manhole
  // there: a junction drawn without a node. Both stay as drawn, unjoined.
  void SegnalaInnestiSenzaNodo() {
    // Segment t is reach t, because every reach comes from a laid line and lines are laid in
    // order; SegnalaFine relies on this to use a segment index as a reach index.
    std::vector<Segmento> segmenti;
    std::vector<std::size_t> linee;  // the laid line each reach comes from
    for (std::size_t l = 0; l < posate_.size(); ++l) {
      for (std::size_t t = posate_[l].primoTratto; t <= posate_[l].UltimoTratto(); ++t) {
        segmenti.push_back({posizioni_[estremi_[t].first], posizioni_[estremi_[t].second]});
        linee.push_back(l);
      }
    }
    const IndiceSegmenti indice(segmenti);
    for (std::size_t l = 0; l < posate_.size(); ++l) {
      const LineaPosata& posata = posate_[l];
      SegnalaFine(posata, posata.pozzetti.front(), posata.primoTratto, indice, linee);
      // A closed line starts and ends on the same manhole, so that manhole is checked once.
      if (posata.pozzetti.back() != posata.pozzetti.front()) {
        SegnalaFine(posata, posata.pozzetti.back(), posata.UltimoTratto(), indice, linee);
      }
    }
  }

  void SegnalaFine(const LineaPosata& posata, std::size_t fine, std::size_t suo,
                   const IndiceSegmenti& indice, const std::vector<std::size_t>& linee) {
    std::map<std::size_t, std::size_t> toccati;  // laid line → its nearest reach
    const PuntoPiano punto = posizioni_[fine];
    for (const std::size_t t : indice.Vicini(punto, raggio_)) {
      const LineaPosata& altra = posate_[linee[t]];
      // Its own reaches, and lines that pass through this very manhole, are joined here and are
      // not reported.
      if (&altra == &posata || std::ranges::count(altra.pozzetti, fine) > 0) {
        continue;
      }
      // For each other line only its reach nearest to the end is kept, the first found on a tie,
      // so each touched line gives one message.
      auto [voce, nuova] = toccati.try_emplace(linee[t], t);
      const auto distanza = [&](std::size_t r) {
        return Distanza(punto,
                        Segmento{posizioni_[estremi_[r].first], posizioni_[estremi_[r].second]});
      };
      if (!nuova && distanza(t) < distanza(voce->second)) {
        voce->second = t;
      }
    }
    // The map is keyed by laid-line index, so messages follow the order in which lines were laid.
    for (const auto& [l, t] : toccati) {
      messaggi_.push_back(SuElemento(posata.linea->elemento, disegno_.stratoLinee) + "il tratto " +
                          rete_.tratti[suo].nome + " termina a metà del tratto " +
                          rete_.tratti[t].nome + " (elemento " +
                          std::to_string(posate_[l].linea->elemento) +
                          "); importati senza collegarli.");
    }
  }

  std::string Punto(const PuntoRilevato& punto) const {
    return SuElemento(punto.elemento, disegno_.stratoPunti) + "il punto" +
           (punto.valori.nome.empty() ? "" : " " + Virgolette(punto.valori.nome));
  }

  // The nearest surveyed point within the tolerance gives a manhole its name
  // and levels; the others are listed in the points' order.
  void AssegnaPunti() {
    // Every manhole takes its snapped position, whether or not a point names it.
    rete_.pozzetti.resize(posizioni_.size());
    for (std::size_t p = 0; p < posizioni_.size(); ++p) {
      rete_.pozzetti[p].x = posizioni_[p].x;
      rete_.pozzetti[p].y = posizioni_[p].y;
    }
    std::map<std::size_t, std::string> scartati;  // point → its message
    std::vector<std::optional<std::size_t>> scelto(posizioni_.size());
    std::vector<std::optional<std::size_t>> pozzettoDi(disegno_.punti.size());
    for (std::size_t i = 0; i < disegno_.punti.size(); ++i) {
      const PuntoPiano posizione = disegno_.punti[i].posizione;
      // First pass: each point finds its manhole, and each manhole keeps the nearest point; on
      // equal distance the earlier point stays.
      pozzettoDi[i] = indice_.Vicino(posizione, raggio_);
      if (!pozzettoDi[i]) {
        scartati[i] = Punto(disegno_.punti[i]) + " non è vicino a nessun pozzetto; tralasciato.";
        continue;
      }
      std::optional<std::size_t>& attuale = scelto[*pozzettoDi[i]];
      const PuntoPiano pozzetto = posizioni_[*pozzettoDi[i]];
      if (!attuale ||
          Distanza(posizione, pozzetto) < Distanza(disegno_.punti[*attuale].posizione, pozzetto)) {
        attuale = i;
      }
    }
    // Second pass, once every winner is known: the other points near a claimed manhole are
    // reported with the winner's feature id.
    for (std::size_t i = 0; i < disegno_.punti.size(); ++i) {
      if (!pozzettoDi[i]) {
        continue;
      }
      const std::size_t vincitore = *scelto[*pozzettoDi[i]];
      if (vincitore != i) {
        scartati[i] = Punto(disegno_.punti[i]) + " è vicino allo stesso pozzetto del punto " +
                      "dell'elemento " + std::to_string(disegno_.punti[vincitore].elemento) +
                      ", che è più vicino; tralasciato.";
      }
    }
    // A point with an empty name still gives its levels; NominaPozzetti then names the manhole.
    for (std::size_t p = 0; p < posizioni_.size(); ++p) {
      if (scelto[p]) {
        const Pozzetto& rilevato = disegno_.punti[*scelto[p]].valori;
        rete_.pozzetti[p].nome = rilevato.nome;
        rete_.pozzetti[p].quotaTerreno = rilevato.quotaTerreno;
        rete_.pozzetti[p].quotaRecapito = rilevato.quotaRecapito;
      }
    }
    // The map is keyed by point index, so both kinds of message come out in the points' order.
    for (auto& [i, messaggio] : scartati) {
      messaggi_.push_back(std::move(messaggio));
    }
  }

  // Unnamed manholes get the lowest free P-number, in index order. numero only grows, so generated
  // names never repeat. For example, with a surveyed P2, three unnamed manholes get P1, P3 and P4.
  void NominaPozzetti() {
    std::set<std::string> presi;
    for (const Pozzetto& pozzetto : rete_.pozzetti) {
      presi.insert(pozzetto.nome);
    }
    int numero = 1;
    for (Pozzetto& pozzetto : rete_.pozzetti) {
      if (!pozzetto.nome.empty()) {
        continue;
      }
      while (presi.contains("P" + std::to_string(numero))) {
        ++numero;
      }
      pozzetto.nome = "P" + std::to_string(numero++);
    }
  }

  const ReteDisegnata& disegno_;
  const double tolleranza_;
  const double raggio_;  // the tolerance and the margin
  Rete& rete_;
  std::vector<std::string>& messaggi_;
  std::vector<PuntoPiano> posizioni_;  // of the manholes, in order of first appearance
  // Spatial index over posizioni_, keyed by manhole index; Posa removes from it whatever it
  // removes from posizioni_.
  IndicePunti indice_;
  std::vector<LineaPosata> posate_;
  std::vector<std::pair<std::size_t, std::size_t>> estremi_;  // each reach's manholes
};

}  // namespace

std::string SuElemento(std::int64_t elemento, const std::string& strato) {
  return "Elemento " + std::to_string(elemento) + " di " + Virgolette(strato) + ": ";
}

void ComponiRete(const ReteDisegnata& disegno, double tolleranza, Importazione& importazione) {
  Composizione(disegno, tolleranza, importazione).Esegui();
}
