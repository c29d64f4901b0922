#include "grid/tabella_griglia.h"

#include "calc/colonne.h"
#include "calc/variabili_pubbliche.h"
#include "grid/griglia.h"

namespace {

constexpr int kRigheOltreIPassi = 4;  // headings, units, "Max V", "Max Q"

void ScriviIntestazioni(CelleGriglia& griglia) {
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    ScriviCella(DescrizioneColonna(colonna).titoloGriglia, 0, colonna, griglia);
  }
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    ScriviCella(DescrizioneColonna(colonna).unita, 1, colonna, griglia);
  }
}

// Grid row r shows array index r - 1.
void ScriviRigaValori(CelleGriglia& griglia, Intero16 indice, const Separatori& separatori) {
  const Intero16 riga = indice + 1;
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    ScriviCella(TestoValore(colonna, indice, separatori), riga, colonna, griglia);
  }
}

}  // namespace

void PreparaGriglia(CelleGriglia& griglia) {
  ScriviIntestazioni(griglia);
  const Intero16 numeroPassi = Stato().NumeroPassi;
  griglia.SetRows(numeroPassi + kRigheOltreIPassi);
  const Intero16 ultima = numeroPassi + 2;
  for (Intero16 i = 1; i <= ultima; ++i) {
    for (int colonna = 0; colonna < CelleGriglia::kColonne; ++colonna) {
      ScriviCella("", i + 1, colonna, griglia);
    }
  }
}

void RiempiGriglia(CelleGriglia& griglia, const Separatori& separatori) {
  ScriviIntestazioni(griglia);
  const Intero16 numeroPassi = Stato().NumeroPassi;
  griglia.SetRows(numeroPassi + kRigheOltreIPassi);
  for (Intero16 i = 1; i <= numeroPassi; ++i) {
    ScriviRigaValori(griglia, i, separatori);
  }
  for (const RigaMassimo& massimo : kRigheMassimi) {
    const Intero16 indice = numeroPassi + massimo.scarto;
    ScriviCella(massimo.etichetta, indice + 1, 0, griglia);
    ScriviRigaValori(griglia, indice, separatori);
  }
}

bool TabellaMostrata(const CelleGriglia& griglia) {
  // Only a fill writes the label of the last row; blanking empties it.
  return griglia.Testo(griglia.Rows() - 1, 0) == kPortataMassima.etichetta;
}
