/*
 * Keeps the ground rows, each tagged with a reach name, in step with table edits, using plain
 * vectors that the undo history can replay. A CambioTerreno lists the rows taken out, with their
 * positions before in rising order, and the rows appended. Applica compacts the vector in one pass
 * and appends; Annulla drops the appended tail and merges the removed rows back in. TerrenoSegue
 * builds such a change from the tables before, the origin maps made by the Origini functions, and
 * the sheet after. Destini decides for each reach name whether its rows keep that name, take a new
 * one or go, comparing the reach's end manholes through Confronto.
 */
#include "network_window/terreno_foglio.h"

#include <algorithm>
#include <map>
#include <optional>
#include <unordered_map>
#include <unordered_set>

#include "calc/valore_numerico.h"

namespace {

// Column indices within a manhole row.
constexpr int kColonnaX = 1;  // in Pozzetti
constexpr int kColonnaY = 2;

// The first row of each manhole's name: the one the core reads.
std::unordered_map<std::string, int> RighePerNome(const std::vector<RigaFoglio>& pozzetti) {
  std::unordered_map<std::string, int> righe;
  for (int riga = 0; riga < static_cast<int>(pozzetti.size()); ++riga) {
    // try_emplace keeps the first row when a name repeats.
    righe.try_emplace(pozzetti[riga][kColonnaNome], riga);
  }
  return righe;
}

int Cerca(const std::unordered_map<std::string, int>& righe, const std::string& nome) {
  const auto trovata = righe.find(nome);
  return trovata == righe.end() ? -1 : trovata->second;
}

// "80" and "80,0" are the same place: a coordinate written anew has not
// moved.
bool StessaCoordinata(const std::string& a, const std::string& b) {
  if (a == b) {
    return true;
  }
  const LetturaNumerica la = LeggiNumero(a);
  const LetturaNumerica lb = LeggiNumero(b);
  // Different texts are the same place only when both read as numbers with intero set and equal
  // values; a text that does not read counts as moved.
  return la.intero && lb.intero && la.valore == lb.valore;
}

class Confronto {
 public:
  Confronto(const TabellePrima& prima, const FoglioRete& dopo)
      : prima_(prima),
        dopo_(dopo),
        righePrima_(RighePerNome(prima.pozzetti)),
        righeDopo_(RighePerNome(dopo.pozzetti)) {}

  // Whether the reach's end is the same manhole at the same place: the row
  // it names now is the row it named before, x and y unchanged. An end that
  // named no manhole before and names the same nothing now is unchanged.
  bool StessoEstremo(const std::string& nomePrima, const std::string& nomeDopo) const {
    const int rigaPrima = Cerca(righePrima_, nomePrima);
    const int rigaDopo = Cerca(righeDopo_, nomeDopo);
    // A name matching no manhole is unchanged only if it matched none before either and its text
    // is the same: "P9" both times is the same, while "P9" and then "P10" is not.
    if (rigaPrima < 0 || rigaDopo < 0) {
      return rigaPrima < 0 && rigaDopo < 0 && nomePrima == nomeDopo;
    }
    // The manhole row it names now must come from the row it named before. A name that now points
    // at a different manhole fails here even if the name is unchanged.
    if (prima_.originiPozzetti[rigaDopo] != rigaPrima) {
      return false;
    }
    const RigaFoglio& a = prima_.pozzetti[rigaPrima];
    const RigaFoglio& b = dopo_.pozzetti[rigaDopo];
    return StessaCoordinata(a[kColonnaX], b[kColonnaX]) &&
           StessaCoordinata(a[kColonnaY], b[kColonnaY]);
  }

  bool StessiEstremi(const RigaFoglio& trattoPrima, const RigaFoglio& trattoDopo) const {
    return StessoEstremo(trattoPrima[kColonnaMonte], trattoDopo[kColonnaMonte]) &&
           StessoEstremo(trattoPrima[kColonnaValle], trattoDopo[kColonnaValle]);
  }

 private:
  const TabellePrima& prima_;
  const FoglioRete& dopo_;
  std::unordered_map<std::string, int> righePrima_;
  std::unordered_map<std::string, int> righeDopo_;
};

// What becomes of the rows under a name: kept, under a new name, or none.
// Several reaches of one name that disagree lose them: whose they are is
// not known.
using Destino = std::optional<std::string>;

std::map<std::string, Destino> Destini(const TabellePrima& prima, const FoglioRete& dopo,
                                       const std::unordered_set<std::string>& conRighe) {
  const Confronto confronto(prima, dopo);
  std::map<std::string, Destino> destini;
  for (std::size_t i = 0; i < dopo.tratti.size(); ++i) {
    // A new reach row, with origin -1, had no rows before.
    const int origine = prima.originiTratti[i];
    if (origine < 0) {
      continue;
    }
    const RigaFoglio& trattoPrima = prima.tratti[origine];
    const std::string& nome = trattoPrima[kColonnaNome];
    // Only names that have ground rows are decided.
    if (conRighe.count(nome) == 0) {
      continue;
    }
    const Destino destino = confronto.StessiEstremi(trattoPrima, dopo.tratti[i])
                                ? Destino(dopo.tratti[i][kColonnaNome])
                                : std::nullopt;
    const auto [trovato, nuovo] = destini.try_emplace(nome, destino);
    // Reaches of one old name that disagree void it: two rows named T1, one renamed T2 with the
    // same ends and the other kept as T1, give T2 against T1, so nullopt.
    if (!nuovo && trovato->second != destino) {
      trovato->second = std::nullopt;
    }
  }
  std::unordered_set<std::string> trattiPrima, trattiDopo;
  for (const RigaFoglio& tratto : prima.tratti) {
    trattiPrima.insert(tratto[kColonnaNome]);
  }
  for (const RigaFoglio& tratto : dopo.tratti) {
    trattiDopo.insert(tratto[kColonnaNome]);
  }
  for (const std::string& nome : conRighe) {
    // A reach gone takes its rows along; rows of no reach stay as the file
    // had them, unless a reach now takes their name.
    if (destini.count(nome) == 0 && (trattiPrima.count(nome) > 0 || trattiDopo.count(nome) > 0)) {
      destini.emplace(nome, std::nullopt);
    }
  }
  return destini;
}

}  // namespace

// Needs tolti rising, with positions within terreno. Survivors are moved down over the gaps in one
// pass, then the vector is cut to size.
void Applica(std::vector<PuntoTerreno>& terreno, const CambioTerreno& cambio) {
  std::size_t scritti = 0;
  auto tolto = cambio.tolti.begin();
  for (std::size_t i = 0; i < terreno.size(); ++i) {
    if (tolto != cambio.tolti.end() && tolto->first == i) {
      ++tolto;
      continue;
    }
    if (scritti != i) {
      terreno[scritti] = std::move(terreno[i]);
    }
    ++scritti;
  }
  terreno.resize(scritti);
  terreno.insert(terreno.end(), cambio.aggiunti.begin(), cambio.aggiunti.end());
}

void Annulla(std::vector<PuntoTerreno>& terreno, const CambioTerreno& cambio) {
  // Removes the appended tail. tolti holds positions in the full vector, so a removed row goes
  // back when intero reaches its position: [a,b,c,d] with b and d removed is [a,c], and the merge
  // gives a, b, c, d again.
  terreno.resize(terreno.size() - cambio.aggiunti.size());
  std::vector<PuntoTerreno> intero;
  intero.reserve(terreno.size() + cambio.tolti.size());
  auto tolto = cambio.tolti.begin();
  auto rimasto = terreno.begin();
  while (tolto != cambio.tolti.end() || rimasto != terreno.end()) {
    if (tolto != cambio.tolti.end() && tolto->first == intero.size()) {
      intero.push_back((tolto++)->second);
    } else {
      intero.push_back(std::move(*rimasto++));
    }
  }
  terreno = std::move(intero);
}

CambioTerreno SostituisciTerreno(const std::vector<PuntoTerreno>& terreno,
                                 const std::set<std::string>& tratti,
                                 std::vector<PuntoTerreno> nuovi) {
  CambioTerreno cambio;
  for (std::size_t i = 0; i < terreno.size(); ++i) {
    if (tratti.count(terreno[i].tratto) > 0) {
      // Positions are collected in rising order, as Applica and Annulla need.
      cambio.tolti.emplace_back(i, terreno[i]);
    }
  }
  cambio.aggiunti = std::move(nuovi);
  return cambio;
}

OriginiRighe OriginiStesse(std::size_t righe) {
  // Each row was the same row before: 0, 1, 2 and so on.
  OriginiRighe origini(righe);
  for (std::size_t i = 0; i < righe; ++i) {
    origini[i] = static_cast<int>(i);
  }
  return origini;
}

OriginiRighe OriginiDopoInserimento(std::size_t righePrima, const std::vector<int>& inserite) {
  OriginiRighe origini;
  int prossima = 0;
  auto inserita = inserite.begin();
  // Positions are in the new table: 3 rows before with {1,3} inserted gives [0,-1,1,-1,2].
  for (std::size_t i = 0; i < righePrima + inserite.size(); ++i) {
    if (inserita != inserite.end() && *inserita == static_cast<int>(i)) {
      origini.push_back(-1);
      ++inserita;
    } else {
      origini.push_back(prossima++);
    }
  }
  return origini;
}

OriginiRighe OriginiDopoRimozione(std::size_t righePrima, const std::vector<int>& tolte) {
  OriginiRighe origini;
  for (int i = 0; i < static_cast<int>(righePrima); ++i) {
    // tolte must be sorted for binary_search: 4 rows with {1} removed gives [0,2,3].
    if (!std::binary_search(tolte.begin(), tolte.end(), i)) {
      origini.push_back(i);
    }
  }
  return origini;
}

CambioTerreno TerrenoSegue(const TabellePrima& prima, const FoglioRete& dopo) {
  std::unordered_set<std::string> conRighe;
  // Only the names that carry ground rows now are looked at.
  for (const PuntoTerreno& punto : dopo.terreno) {
    conRighe.insert(punto.tratto);
  }
  CambioTerreno cambio;
  if (conRighe.empty()) {
    return cambio;
  }
  const std::map<std::string, Destino> destini = Destini(prima, dopo, conRighe);
  for (std::size_t i = 0; i < dopo.terreno.size(); ++i) {
    const PuntoTerreno& punto = dopo.terreno[i];
    const auto destino = destini.find(punto.tratto);
    // Names not decided, and names that keep their own name, are left alone.
    if (destino == destini.end() || destino->second == punto.tratto) {
      continue;
    }
    // A moved row is taken out at its position and added at the end under the new name, with its
    // chainage and height; with no destination it is only removed.
    cambio.tolti.emplace_back(i, punto);
    if (destino->second) {
      cambio.aggiunti.push_back({*destino->second, punto.progressiva, punto.quota});
    }
  }
  return cambio;
}
