#include "report/tabella_testo.h"

#include <algorithm>
#include <functional>
#include <optional>

#include "calc/colonne.h"
#include "calc/righe_progetto.h"
#include "calc/testo_generale.h"
#include "calc/variabili_pubbliche.h"

namespace {

using Riga = std::vector<std::string>;
using Forma = SezioneFile::Forma;

constexpr std::size_t kSpazioTraColonne = 2;

SezioneFile Intestazione() {
  SezioneFile sezione{Forma::Linee, {}};
  for (const LineaIntestazione& linea : LineeIntestazione()) {
    sezione.righe.push_back({linea.titoloFile, NumeroFile{linea.valore, linea.mascheraFile}});
  }
  return sezione;
}

RigaFile RigaValori(const std::string& etichetta, int indice) {
  RigaFile riga = {etichetta};
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    riga.emplace_back(
        NumeroFile{ValoreColonna(colonna, indice), DescrizioneColonna(colonna).mascheraFile});
  }
  return riga;
}

// Headings, units, then the rows, each behind its label column.
SezioneFile Tabella() {
  SezioneFile sezione{Forma::Tabella, {RigaFile{""}, RigaFile{""}}};
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    sezione.righe[0].emplace_back(DescrizioneColonna(colonna).titoloGriglia);
    sezione.righe[1].emplace_back(DescrizioneColonna(colonna).unita);
  }
  const int n = Stato().NumeroPassi;
  for (int i = 1; i <= n; ++i) {
    sezione.righe.push_back(RigaValori("", i));
  }
  for (const RigaMassimo& massimo : kRigheMassimi) {
    sezione.righe.push_back(RigaValori(massimo.etichettaFile, n + massimo.scarto));
  }
  return sezione;
}

// The cells of a row as texts, the numbers written by numero.
Riga Testi(const RigaFile& riga, const std::function<std::string(const NumeroFile&)>& numero) {
  Riga testi;
  for (const CellaFile& cella : riga) {
    const auto* valore = std::get_if<NumeroFile>(&cella);
    testi.push_back(valore != nullptr ? numero(*valore) : std::get<std::string>(cella));
  }
  return testi;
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

std::string Colonne(const std::vector<Riga>& righe) {
  std::vector<std::size_t> larghezze;
  for (const Riga& riga : righe) {
    larghezze.resize(std::max(larghezze.size(), riga.size()), 0);
    for (std::size_t c = 0; c < riga.size(); ++c) {
      larghezze[c] = std::max(larghezze[c], Larghezza(riga[c]));
    }
  }
  std::string testo;
  for (const Riga& riga : righe) {
    for (std::size_t c = 0; c < riga.size(); ++c) {
      testo += c == 0 ? Allinea(riga[c], larghezze[c], false)
                      : Allinea(riga[c], larghezze[c] + kSpazioTraColonne, true);
    }
    testo += "\n";
  }
  return testo;
}

std::string Linee(const std::vector<Riga>& righe) {
  std::string testo;
  for (const Riga& riga : righe) {
    for (const std::string& cella : riga) {
      testo += cella;
    }
    testo += "\n";
  }
  return testo;
}

// 15 significant digits, the decimal separator of the locale, no grouping.
std::string NumeroCsv(double valore, const Separatori& separatori) {
  const std::string generale = TestoGenerale(valore);
  std::string testo;
  for (char c : generale) {
    testo += c == '.' ? separatori.decimale : std::string(1, c);
  }
  return testo;
}

// A title ends in a blank for the text file; a cell needs none.
std::string CampoCsv(std::string campo, char separatore) {
  campo.erase(campo.find_last_not_of(' ') + 1);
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
    if (i > 0) {
      testo += separatore;
    }
    testo += CampoCsv(riga[i], separatore);
  }
  return testo + "\n";
}

// The design check, when there is one: its title, then its rows of label
// and value aligned as a table.
void AggiungiProgetto(const Separatori& separatori, std::vector<SezioneFile>& sezioni) {
  const std::optional<Progetto>& progetto = Stato().ProgettoCalcolato;
  if (!progetto) {
    return;
  }
  sezioni.push_back({Forma::Linee, {RigaFile{std::string(kTitoloVerifica)}}});
  SezioneFile righe{Forma::Tabella, {}};
  for (const RigaProgetto& riga : RigheProgetto(*progetto, separatori)) {
    const auto* numero = std::get_if<NumeroProgetto>(&riga.valore);
    righe.righe.push_back(
        {riga.etichetta, numero != nullptr ? CellaFile(NumeroFile{numero->valore, numero->maschera})
                                           : CellaFile(std::get<std::string>(riga.valore))});
  }
  sezioni.push_back(righe);
  if (const std::optional<std::string> nota = NotaSezionePiena(*progetto, separatori)) {
    sezioni.push_back({Forma::Linee, {RigaFile{*nota}}});
  }
}

}  // namespace

std::vector<SezioneFile> ContenutoFile(const Separatori& separatori) {
  std::vector<SezioneFile> sezioni = {Intestazione(), Tabella()};
  AggiungiProgetto(separatori, sezioni);
  return sezioni;
}

std::string TestoSezioni(const std::vector<SezioneFile>& sezioni, const Separatori& separatori) {
  const auto mascherato = [&](const NumeroFile& numero) {
    return FormattaMaschera(numero.valore, numero.maschera, separatori);
  };
  std::string testo;
  for (const SezioneFile& sezione : sezioni) {
    std::vector<Riga> righe;
    for (const RigaFile& riga : sezione.righe) {
      righe.push_back(Testi(riga, mascherato));
    }
    if (!testo.empty()) {
      testo += '\n';
    }
    testo += sezione.forma == Forma::Tabella ? Colonne(righe) : Linee(righe);
  }
  return testo;
}

std::string CsvSezioni(const std::vector<SezioneFile>& sezioni, const Separatori& separatori) {
  const char separatore = SeparatoreCampiCsv(separatori);
  const auto pieno = [&](const NumeroFile& numero) { return NumeroCsv(numero.valore, separatori); };
  std::string testo = kMarcaUtf8;
  for (std::size_t i = 0; i < sezioni.size(); ++i) {
    testo += i > 0 ? "\n" : "";
    for (const RigaFile& riga : sezioni[i].righe) {
      testo += RigaCsv(Testi(riga, pieno), separatore);
    }
  }
  return testo;
}

char SeparatoreCampiCsv(const Separatori& separatori) {
  return separatori.decimale == "," ? ';' : ',';
}

std::string TabellaTesto(const Separatori& separatori) {
  return TestoSezioni(ContenutoFile(separatori), separatori);
}

std::string TabellaCsv(const Separatori& separatori) {
  return CsvSezioni(ContenutoFile(separatori), separatori);
}
