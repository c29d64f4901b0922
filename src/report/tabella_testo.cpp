#include "report/tabella_testo.h"

#include <algorithm>
#include <vector>

#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"

namespace {

using Riga = std::vector<std::string>;

// The heading lines: a title and its value.
std::vector<Riga> Intestazione(const Separatori& separatori) {
  std::vector<Riga> righe;
  for (const LineaIntestazione& linea : LineeIntestazione()) {
    righe.push_back(
        {linea.titoloFile, FormattaMaschera(linea.valore, linea.mascheraFile, separatori)});
  }
  return righe;
}

Riga RigaValori(const std::string& etichetta, int indice, const Separatori& separatori) {
  Riga riga = {etichetta};
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    riga.push_back(FormattaMaschera(ValoreColonna(colonna, indice),
                                    DescrizioneColonna(colonna).mascheraFile, separatori));
  }
  return riga;
}

// The table: headings, units, then the rows, each behind its label column.
std::vector<Riga> Tabella(const Separatori& separatori) {
  std::vector<Riga> righe = {Riga{""}, Riga{""}};
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    righe[0].push_back(DescrizioneColonna(colonna).titoloGriglia);
    righe[1].push_back(DescrizioneColonna(colonna).unita);
  }
  const int n = Stato().NumeroPassi;
  for (int i = 1; i <= n; ++i) {
    righe.push_back(RigaValori("", i, separatori));
  }
  for (const RigaMassimo& massimo : kRigheMassimi) {
    righe.push_back(RigaValori(massimo.etichettaFile, n + massimo.scarto, separatori));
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
