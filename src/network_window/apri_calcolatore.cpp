/*
 * Opens the single-pipe calculator on one reach of a computed network and fills its boxes from the
 * reach's results and the network's parameters. The request is refused, with a message in errore,
 * when the reach lacks a computed pipe or the parameters do not read. Otherwise a new window is
 * made, shown, titled with the reach's name and then typed into box by box through Digita.
 */
#include "network_window/apri_calcolatore.h"

#include <QComboBox>
#include <QLineEdit>

#include "hydraulics/formule.h"
#include "network/parametri.h"
#include "network_window/foglio_rete.h"
#include "window/casella_combinata.h"
#include "window/form_principale.h"
#include "window/pannello_verifica.h"

namespace {

// The reach's slope is divided by this before it is typed, so a slope of 5 goes in as 0.005.
constexpr double kPermille = 1000;

// As typed: the box's edit events follow, as for a user's keys.
void Digita(QLineEdit* casella, double valore) {
  // Selecting everything first makes the insert replace the box's whole text instead of adding to
  // it.
  casella->selectAll();
  casella->insert(QString::fromStdString(TestoNumero(valore)));
}

}  // namespace

FormPrincipale* ApriNelCalcolatore(const Rete& rete, int riga, const RisultatoTratto& risultato,
                                   std::string& errore) {
  // All three values are dereferenced below; the reason after the colon is the core's own,
  // otherwise the message ends with a period.
  if (risultato.nonCalcolato || !risultato.diametroInterno || !risultato.pendenza ||
      !risultato.portataProgetto) {
    errore = "Il tratto non ha una tubazione calcolata" +
             (risultato.nonCalcolato ? ": " + *risultato.nonCalcolato : std::string("."));
    return nullptr;
  }
  const auto letti = LeggiParametri(rete.parametri);
  if (const auto* problema = std::get_if<std::string>(&letti)) {
    errore = *problema;
    return nullptr;
  }
  const ParametriRete& p = std::get<ParametriRete>(letti);
  // The window deletes itself when closed, so the pointer returned is good only while it is open.
  auto* calcolatore = new FormPrincipale;
  calcolatore->setAttribute(Qt::WA_DeleteOnClose);
  calcolatore->show();
  calcolatore->setWindowTitle(calcolatore->windowTitle() + " — " +
                              QString::fromStdString(rete.tratti[riga].nome));
  Digita(calcolatore->Text1, *risultato.diametroInterno);
  Digita(calcolatore->Text2, *risultato.pendenza / kPermille);
  // The law's enumerator is taken as the combo's index, so both must list the laws in the same
  // order.
  calcolatore->ComboFormula->setCurrentIndex(static_cast<int>(p.formula));
  Digita(calcolatore->Combo1->lineEdit(), p.coefficiente);
  PannelloVerifica* pannello = calcolatore->pannello;
  Digita(pannello->TextPortata, *risultato.portataProgetto);
  // Self-cleansing judged at the mean foul flow, as the network judges it.
  if (risultato.portataNeraMedia && *risultato.portataNeraMedia > 0) {
    Digita(pannello->TextPortataMinima, *risultato.portataNeraMedia);
  }
  Digita(pannello->TextVelocitaMinima, p.velocitaMinima);
  Digita(pannello->TextVelocitaMassima, p.velocitaMassima);
  Digita(pannello->TextRiempimentoMassimo, p.riempimentoMassimo);
  const std::string& serie = rete.tratti[riga].serie.empty() ? p.serie : rete.tratti[riga].serie;
  const int posizione = pannello->ComboSerie->findText(QString::fromStdString(serie));
  // A series the combo does not list leaves its choice as it was.
  if (posizione >= 0) {
    pannello->ComboSerie->setCurrentIndex(posizione);
  }
  return calcolatore;
}
