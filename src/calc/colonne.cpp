#include "calc/colonne.h"

#include <cmath>
#include <utility>

#include "calc/errori.h"
#include "calc/variabili_pubbliche.h"
#include "hydraulics/formule.h"

namespace {

// The depth brought to the whole millimetre (halves up), in centimetres.
double AltezzaCentimetri(double metri) {
  const double millimetri = Controllato(metri * 1000, "altezza in mm");
  const double conMezzo = Controllato(millimetri + 0.5, "altezza in mm");
  return std::floor(conMezzo) / 10;
}

double ComeMemorizzato(double valore) {
  return valore;
}

double CentimetriAlSecondo(double metriAlSecondo) {
  return Controllato(metriAlSecondo * 100, "velocità in cm/s");
}

double LitriAlSecondo(double metriCubiAlSecondo) {
  return Controllato(metriCubiAlSecondo * 1000, "portata in l/s");
}

// The report's last two headings are spelled out where the grid's narrow
// columns abbreviate them.
const std::array<Colonna, kColonneValori> kColonne = {{
    {"Altezza", "ALTEZZA", "ALTEZZA", "(cm)", &VariabiliPubbliche::Altezza, AltezzaCentimetri,
     "###0.0", "0.0"},
    {"Area", "AREA", "AREA", "(mq)", &VariabiliPubbliche::Area, ComeMemorizzato, "##0.###0",
     "###.###0"},
    {"Contorno bagnato", "CONT.BAGNATO", "CONT.BAGNATO", "(m)",
     &VariabiliPubbliche::ContornoBagnato, ComeMemorizzato, "##0.###0", "###.###0"},
    {"Raggio idraulico", "R.IDRAULICO", "R.IDRAULICO", "(m)", &VariabiliPubbliche::RaggioIdraulico,
     ComeMemorizzato, "##0.###0", "###.###0"},
    {"Velocità", "V", "VELOCITA'", "(cm/sec)", &VariabiliPubbliche::Velocita, CentimetriAlSecondo,
     "###0.#0", "####.#0"},
    {"Portata", "Q", "PORTATA", "(l/sec)", &VariabiliPubbliche::Portata, LitriAlSecondo,
     "#####0.#0", "######.#0"},
}};

void ControllaColonna(int colonna) {
  if (colonna < 1 || colonna > kColonneValori) {
    throw ErroreIndice("colonna inesistente");
  }
}

}  // namespace

const Colonna& DescrizioneColonna(int colonna) {
  ControllaColonna(colonna);
  return kColonne[static_cast<std::size_t>(colonna - 1)];
}

double ValoreColonna(int colonna, int indice) {
  const Colonna& descrizione = DescrizioneColonna(colonna);
  return descrizione.scala((Stato().*descrizione.memorizzato)(indice));
}

std::string TestoValore(int colonna, int indice, const Separatori& separatori) {
  return FormattaMaschera(ValoreColonna(colonna, indice), DescrizioneColonna(colonna).maschera,
                          separatori);
}

// The inputs of the table shown, not those typed since: after invalid input
// the report still holds the last computed table. The report's titles end in
// two blanks before the value, the file's in one; the second line names the
// resistance law and its coefficient.
std::array<LineaIntestazione, 3> LineeIntestazione() {
  const IngressiTabella& tabella = Stato().UltimaTabella;
  const LeggeResistenza& legge = Legge(tabella.Formula);
  const auto linea = [](std::string titoloRelazione, const char* mascheraRelazione,
                        std::string titoloFile, const char* mascheraFile, double valore) {
    return LineaIntestazione{std::move(titoloRelazione), MascheraEsatta(valore, mascheraRelazione),
                             std::move(titoloFile), MascheraEsatta(valore, mascheraFile), valore};
  };
  return {{
      linea("TUBAZIONE CIRCOLARE Ø mm  ", "###,##0", "TUBAZIONE CIRCOLARE Ø MM ", "####.#",
            tabella.Diametro),
      linea(legge.titoloReport, legge.maschera, legge.titoloFile, "0.###0", tabella.CoeffBazin),
      linea("PENDENZA m/m  ", "#0.###0", "PENDENZA m/m ", "0.###0", tabella.Pendenza),
  }};
}
