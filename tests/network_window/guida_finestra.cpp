/*
 * Drives the network window's widgets with real key and clipboard events, so tests go through the
 * same paths a user does. It also supplies a small three-reach network, both as tab-separated text
 * for pasting and as a parsed sheet. Each key helper first makes the widget's window active
 * through Attiva, because key clicks need an active window. DigitaCella sends the first character
 * to the view, so that it opens an editor, and then finishes in whatever widget has focus.
 * Rispondi must be called before the call that opens a message box, because it checks from the
 * event loop until the box appears.
 */
#include "guida_finestra.h"

#include <gtest/gtest.h>
#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTableView>
#include <QTest>
#include <QTimer>

#include "network/risultati.h"
#include "network_window/finestra_rete.h"
#include "network_window/form_parametri.h"
#include "network_window/modello_foglio.h"
#include "network_window/tabella_rete.h"

// One manhole per line: name, x, y and ground level, then an empty fifth cell from the trailing
// tab.
const char* const kPozzettiDiProva =
    "P1\t0\t0\t101.2\t\n"
    "P2\t80\t0\t100.6\t\n"
    "P3\t80\t-60\t101.0\t\n"
    "P4\t140\t0\t100.1\t\n";

// T1 and T2 flow into P2, and T3 leaves it for P4. The empty fourth cell leaves the length to the
// coordinates, so T1 runs 80 m from P1 at x 0 to P2 at x 80.
const char* const kTrattiDiProva =
    "T1\tP1\tP2\t\t1.2\t0.6\t150\t\t\t\n"
    "T2\tP3\tP2\t\t0.8\t0.5\t100\t\t\t\n"
    "T3\tP2\tP4\t\t0.5\t0.7\t80\t\t\t\n";

// After a dialog the offscreen platform leaves no window active: keys
// need one, as on a desktop.
void Attiva(QWidget* widget) {
  widget->window()->activateWindow();
  EXPECT_TRUE(QTest::qWaitForWindowActive(widget->window()));
}

void Tasto(QWidget* widget, Qt::Key tasto, Qt::KeyboardModifiers modificatori) {
  Attiva(widget);
  widget->setFocus();
  QTest::keyClick(widget, tasto, modificatori);
}

namespace {

// Empty lines are dropped, so the final newline adds no row. Empty cells between tabs are kept, so
// every row keeps its column count.
std::vector<RigaFoglio> Righe(const char* testo) {
  std::vector<RigaFoglio> righe;
  for (const QString& linea : QString(testo).split('\n', Qt::SkipEmptyParts)) {
    RigaFoglio riga;
    for (const QString& cella : linea.split('\t')) {
      riga.push_back(cella.toStdString());
    }
    righe.push_back(std::move(riga));
  }
  return righe;
}

}  // namespace

FoglioRete FoglioDiProva() {
  FoglioRete foglio;
  foglio.pozzetti = Righe(kPozzettiDiProva);
  foglio.tratti = Righe(kTrattiDiProva);
  // The same a and n that ScriviPioggia types into the form.
  foglio.parametri = {{"a", "60"}, {"n", "0.5"}};
  return foglio;
}

void DigitaCella(QTableView* vista, int riga, int colonna, const QString& testo) {
  Attiva(vista);
  vista->setFocus();
  vista->setCurrentIndex(vista->model()->index(riga, colonna));
  if (testo.isEmpty()) {
    QTest::keyClick(vista, Qt::Key_Delete);
    return;
  }
  // The first key goes to the view, which opens the cell's editor and gives it focus; the rest of
  // the text goes to that editor.
  QTest::keyClicks(vista, testo.left(1));
  QWidget* editore = QApplication::focusWidget();
  QTest::keyClicks(editore, testo.mid(1));
  QTest::keyClick(editore, Qt::Key_Return);
  QApplication::processEvents();  // the editor hands its text over from the event loop
}

void IncollaIn(QTableView* vista, int riga, int colonna, const QString& testo) {
  QGuiApplication::clipboard()->setText(testo);
  Attiva(vista);
  vista->setFocus();
  vista->setCurrentIndex(vista->model()->index(riga, colonna));
  QTest::keyClick(vista, Qt::Key_V, Qt::ControlModifier);
}

void Rispondi(const QString& bottone, QString* testo) {
  QTimer::singleShot(0, [bottone, testo] {
    auto* finestra = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
    if (finestra == nullptr) {
      // Arms the timer again, so the check runs on a later pass of the event loop until the modal
      // box exists.
      Rispondi(bottone, testo);  // not shown yet
      return;
    }
    if (testo != nullptr) {
      *testo = finestra->text();
    }
    for (QAbstractButton* b : finestra->buttons()) {
      // Buttons carry '&' mnemonic markers in their text, so "&Yes" matches "Yes".
      if (b->text().remove('&') == bottone) {
        b->click();
        return;
      }
    }
    ADD_FAILURE() << "no button " << bottone.toStdString() << " in "
                  << finestra->text().toStdString();
    // Closes the box anyway, so the test's blocking call returns.
    finestra->reject();
  });
}

void ScriviPioggia(FinestraRete& finestra) {
  Attiva(&finestra);
  for (const auto& [chiave, testo] : {std::pair{"a", "60"}, std::pair{"n", "0.5"}}) {
    auto* casella = qobject_cast<QLineEdit*>(finestra.Parametri()->Campo(chiave));
    casella->setFocus();
    // With the text selected, the typed value replaces what the field held; Return commits it.
    casella->selectAll();
    QTest::keyClicks(casella, testo);
    QTest::keyClick(casella, Qt::Key_Return);
  }
}

QString RisultatoMostrato(const FinestraRete& finestra, int riga, const char* colonna) {
  const auto* modello = static_cast<const ModelloFoglio*>(finestra.TabellaTratti()->model());
  // The column is looked up by name, so the test does not depend on where the result columns sit.
  return modello->Testo(riga, modello->ColonnaDi(colonna));
}
