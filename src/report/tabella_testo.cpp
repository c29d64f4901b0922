#include "report/tabella_testo.h"

#include <algorithm>
#include <vector>

#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"

namespace {

using Riga = std::vector<std::string>;

const char* const kIntestazioni[kColonneValori] = {"ALTEZZA",     "AREA", "CONT.BAGNATO",
                                                   "R.IDRAULICO", "V",    "Q"};
const char* const kUnita[kColonneValori] = {"(cm)", "(mq)", "(m)", "(m)", "(cm/sec)", "(l/sec)"};
const char* const kMaschere[kColonneValori] = {"0.0",      "###.###0", "###.###0",
                                               "###.###0", "####.#0",  "######.#0"};
const char* const kVelocitaMassima = "massima velocità";
const char* const kPortataMassima = "massima portata";

// The heading lines: a title and its value.
std::vector<Riga> Intestazione(const Separatori& separatori) {
  const VariabiliPubbliche& v = Stato();
  return {
      {"TUBAZIONE CIRCOLARE Ø MM ", FormattaMaschera(v.Diametro, "####.#", separatori)},
      {"COEFF. DI SCABREZZA SECONDO BAZIN = ",
       FormattaMaschera(v.CoeffBazin, "0.###0", separatori)},
      {"PENDENZA m/m ", FormattaMaschera(v.Pendenza, "0.###0", separatori)},
  };
}

// The table: headings, units, then the rows, each behind its label column.
std::vector<Riga> Tabella(const Separatori& separatori) {
  std::vector<Riga> righe = {Riga{""}, Riga{""}};
  righe[0].insert(righe[0].end(), std::begin(kIntestazioni), std::end(kIntestazioni));
  righe[1].insert(righe[1].end(), std::begin(kUnita), std::end(kUnita));
  const int n = Stato().NumeroPassi;
  for (int i = 1; i <= n + 2; ++i) {
    Riga riga = {i == n + 1 ? kVelocitaMassima : i == n + 2 ? kPortataMassima : ""};
    for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
      riga.push_back(
          FormattaMaschera(ValoreColonna(colonna, i), kMaschere[colonna - 1], separatori));
    }
    righe.push_back(riga);
  }
  return righe;
}

// Characters as the reader sees them: UTF-8 continuation bytes do not count.
std::size_t Larghezza(const std::string& testo) {
  return static_cast<std::size_t>(std::count_if(testo.begin(), testo.end(), [](char c) {
    return (static_cast<unsigned char>(c) & 0xC0) != 0x80;
  }));
}

std::string Allinea(const std::string& testo, std::size_t larghezza, bool aDestra) {
  const std::string spazi(larghezza - std::min(larghezza, Larghezza(testo)), ' ');
  return aDestra ? spazi + testo : testo + spazi;
}

std::string CampoCsv(const std::string& campo, char separatore) {
  if (campo.find_first_of(std::string(1, separatore) + "\"\n") == std::string::npos) {
    return campo;
  }
  std::string citato = "\"";
  for (char c : campo) {
    citato += c == '"' ? std::string("\"\"") : std::string(1, c);
  }
  return citato + "\"";
}

std::string RigaCsv(const Riga& riga, char separatore) {
  std::string testo;
  for (std::size_t i = 0; i < riga.size(); ++i) {
    testo += (i > 0 ? std::string(1, separatore) : std::string()) + CampoCsv(riga[i], separatore);
  }
  return testo + "\n";
}

constexpr std::size_t kSpazioTraColonne = 2;

}  // namespace

std::string TabellaTesto(const Separatori& separatori) {
  std::string testo;
  for (const Riga& riga : Intestazione(separatori)) {
    testo += riga[0] + riga[1] + "\n";
  }
  testo += "\n";
  const std::vector<Riga> tabella = Tabella(separatori);
  std::vector<std::size_t> larghezze(tabella[0].size(), 0);
  for (const Riga& riga : tabella) {
    for (std::size_t c = 0; c < riga.size(); ++c) {
      larghezze[c] = std::max(larghezze[c], Larghezza(riga[c]));
    }
  }
  for (const Riga& riga : tabella) {
    std::string linea = Allinea(riga[0], larghezze[0], false);
    for (std::size_t c = 1; c < riga.size(); ++c) {
      linea += Allinea(riga[c], larghezze[c] + kSpazioTraColonne, true);
    }
    testo += linea + "\n";
  }
  return testo;
}

char SeparatoreCampiCsv(const Separatori& separatori) {
  return separatori.decimale == "," ? ';' : ',';
}

std::string TabellaCsv(const Separatori& separatori) {
  const char separatore = SeparatoreCampiCsv(separatori);
  std::string testo;
  for (Riga riga : Intestazione(separatori)) {
    // The titles end in a blank for the text file; a cell needs none.
    riga[0].erase(riga[0].find_last_not_of(' ') + 1);
    testo += RigaCsv(riga, separatore);
  }
  testo += "\n";
  for (const Riga& riga : Tabella(separatori)) {
    testo += RigaCsv(riga, separatore);
  }
  return testo;
}
