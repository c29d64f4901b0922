// The network window's profile: a dock with the path's start and the sheet,
// following every edit; its export.
#include <QComboBox>
#include <QDate>
#include <QDockWidget>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPainter>
#include <QPrintDialog>
#include <QPrinter>
#include <QScrollArea>
#include <QSpinBox>
#include <QVBoxLayout>
#include <cstdlib>

#include "network_report/esporta_profilo.h"
#include "network_report/scrivi_relazione_rete.h"
#include "network_window/documento_rete.h"
#include "network_window/finestra_rete.h"
#include "network_window/tabella_rete.h"
#include "network_window/vista_profilo.h"
#include "report/cartella_documenti.h"
#include "report/videoscrittura_desktop.h"

namespace {

// Each reach's start then sits at its row plus one.
constexpr int kPrincipale = 0;  // the combo's first item: the main path
// The profile's room under the tables, beside the messages, which need less.
constexpr int kAltezzaProfilo = 320;
// The messages' and the profile's widths when the two docks share the bottom side.
constexpr int kLarghezzaMessaggi = 300;
constexpr int kLarghezzaProfilo = 1000;
// The scales' denominators a profile is drawn at, from a detail to a
// general plan.
constexpr int kScalaMinima = 10;
// The largest denominator; the spin boxes allow from 1:10 to 1:10000.
constexpr int kScalaMassima = 10000;

// Shows a denominator as "1:500". With keyboard tracking off, the value changes on Enter or on
// leaving the box, not at each digit, so typing does not redraw the profile for every key.
QSpinBox* Scala(QWidget* genitore, int valore, const QString& nome) {
  auto* casella = new QSpinBox(genitore);
  casella->setRange(kScalaMinima, kScalaMassima);
  casella->setValue(valore);
  casella->setPrefix(QStringLiteral("1:"));
  casella->setAccessibleName(nome);
  casella->setKeyboardTracking(false);
  return casella;
}

}  // namespace

// This must run before AggiornaProfilo, which uses the combo and the view it creates.
void FinestraRete::CreaProfilo() {
  auto* pannello = new QDockWidget(tr("Profilo"), this);
  pannello->setObjectName("Profilo");
  auto* contenuto = new QWidget(pannello);
  auto* colonna = new QVBoxLayout(contenuto);
  colonna->setContentsMargins(2, 2, 2, 2);
  partenza_ = new QComboBox(contenuto);
  partenza_->setAccessibleName(tr("Partenza del profilo"));
  // The view's default scales set the boxes' first values, cut down to whole numbers.
  const Scale predefinite;
  scalaOrizzontale_ =
      Scala(contenuto, static_cast<int>(predefinite.orizzontale), tr("Scala orizzontale"));
  scalaVerticale_ =
      Scala(contenuto, static_cast<int>(predefinite.verticale), tr("Scala verticale"));
  auto* riga = new QHBoxLayout;
  riga->addWidget(partenza_, 1);
  riga->addWidget(new QLabel(tr("Scala orizzontale"), contenuto));
  riga->addWidget(scalaOrizzontale_);
  riga->addWidget(new QLabel(tr("verticale"), contenuto));
  riga->addWidget(scalaVerticale_);
  colonna->addLayout(riga);
  auto* scorrimento = new QScrollArea(contenuto);
  profilo_ = new VistaProfilo(scorrimento);
  scorrimento->setWidget(profilo_);
  colonna->addWidget(scorrimento, 1);
  pannello->setWidget(contenuto);
  addDockWidget(Qt::BottomDockWidgetArea, pannello);
  // The messages dock is found by its object name; without it only the height is set.
  if (auto* messaggi = findChild<QDockWidget*>("Messaggi")) {
    resizeDocks({messaggi, pannello}, {kLarghezzaMessaggi, kLarghezzaProfilo}, Qt::Horizontal);
  }
  resizeDocks({pannello}, {kAltezzaProfilo}, Qt::Vertical);
  // activated fires only on the user's choice, so the programmatic changes in AggiornaProfilo do
  // not start another update.
  connect(partenza_, &QComboBox::activated, this, [this] { AggiornaProfilo(); });
  for (QSpinBox* casella : {scalaOrizzontale_, scalaVerticale_}) {
    // Either box redraws the profile with both of the current scales.
    connect(casella, &QSpinBox::valueChanged, this, [this] {
      profilo_->ImpostaScale(Scale{static_cast<double>(scalaOrizzontale_->value()),
                                   static_cast<double>(scalaVerticale_->value())});
    });
  }
  // Clicking a reach in the profile makes its first cell current in the reaches table and gives
  // the table focus.
  connect(profilo_, &VistaProfilo::TrattoScelto, this, [this](int riga) {
    TabellaTratti()->setCurrentIndex(TabellaTratti()->model()->index(riga, 0));
    TabellaTratti()->setFocus();
  });
}

// The list of starts follows the reaches' names; the chosen start stays
// while its reach exists.
void FinestraRete::AggiornaProfilo() {
  const Rete rete = ReteDi(Documento().Foglio());
  const RisultatiRete& risultati = Documento().Calcolo().risultati;
  // The start is remembered by its reach name, and left empty for the main path.
  const QString scelta =
      partenza_->currentIndex() > kPrincipale ? partenza_->currentText() : QString();
  QStringList voci{tr("Percorso principale")};
  for (const Tratto& tratto : rete.tratti) {
    voci << QString::fromStdString(tratto.nome);
  }
  // Signals are blocked while the list is refilled, so clearing it does not emit changes halfway.
  partenza_->blockSignals(true);
  partenza_->clear();
  partenza_->addItems(voci);
  // The search starts at index 1, so a reach named like the first entry is never taken for the
  // main path. If "T3" moves from item 4 to item 3 after a row above it is deleted, its name still
  // finds it.
  const int trovata = scelta.isEmpty() ? -1 : static_cast<int>(voci.indexOf(scelta, 1));
  // When the chosen reach is gone, the main path is shown.
  partenza_->setCurrentIndex(trovata > 0 ? trovata : kPrincipale);
  partenza_->blockSignals(false);
  std::vector<std::size_t> percorso;
  if (partenza_->currentIndex() > kPrincipale) {
    // Minus one turns the combo's item back into the reach's row.
    percorso = PercorsoDa(rete, static_cast<std::size_t>(partenza_->currentIndex() - 1));
  } else {
    percorso = PercorsoPrincipale(rete, risultati);
  }
  // The heading holds the project's name and today's date in the locale's short form.
  const QString progetto =
      Percorso().isEmpty() ? tr("Senza nome") : QFileInfo(Percorso()).completeBaseName();
  profilo_->Mostra(ComponiProfilo(rete, risultati, percorso),
                   {progetto, QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)});
}

// Row r is item r + 1. Since the count includes the main path, rows past the last reach are
// ignored.
void FinestraRete::MostraProfilo(int riga) {
  if (riga >= 0 && riga + 1 < partenza_->count()) {
    partenza_->setCurrentIndex(riga + 1);
    AggiornaProfilo();
  }
}

// Exports what the view currently shows, with its scales, rather than recomputing it. A failure
// shows the core's message and returns false.
bool FinestraRete::EsportaProfiloIn(const QString& percorso) {
  DisegnoProfilo disegno;
  disegno.profilo = profilo_->ProfiloMostrato();
  disegno.scale = profilo_->FoglioMostrato().scale;
  disegno.intestazione = {
      Percorso().isEmpty() ? tr("Senza nome") : QFileInfo(Percorso()).completeBaseName(),
      QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)};
  const std::string errore = ::EsportaProfilo(disegno, QFile::encodeName(percorso).toStdString());
  if (!errore.empty()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(errore));
    return false;
  }
  return true;
}

void FinestraRete::EsportaProfilo() {
  const QString percorso = QFileDialog::getSaveFileName(
      this, tr("Esporta profilo"), QString(), tr("PDF (*.pdf);;SVG (*.svg);;DXF per CAD (*.dxf)"));
  if (!percorso.isEmpty()) {
    EsportaProfiloIn(percorso);
  }
}

// Returns an empty string on success, otherwise the message to show. It checks that a word
// processor is found on the search path, prepares the folder, writes the report and opens it.
std::string FinestraRete::RelazioneWord(const std::string& percorsoRicerca,
                                        const std::filesystem::path& cartella) {
  const VideoscritturaDesktop videoscrittura(percorsoRicerca);
  if (std::string mancante = videoscrittura.Mancante(); !mancante.empty()) {
    return mancante;
  }
  CartellaDocumenti documenti(cartella);
  if (std::string errore = documenti.Prepara(); !errore.empty()) {
    return errore;
  }
  const std::filesystem::path documento =
      documenti.Percorso("Relazione rete " + std::to_string(++relazioni_) + ".dotx");
  const DatiRelazione dati{
      Percorso().isEmpty() ? tr("Senza nome") : QFileInfo(Percorso()).completeBaseName(),
      QLocale().toString(QDate::currentDate(), QLocale::ShortFormat), QLocale()};
  if (std::string errore = ScriviRelazioneRete(ReteDi(Documento().Foglio()),
                                               Documento().Calcolo().risultati, dati, documento);
      !errore.empty()) {
    return errore;
  }
  return videoscrittura.Apri(documento);
}

void FinestraRete::MostraRelazioneWord() {
  // PATH may be unset, and an empty search path is then passed on.
  const char* ricerca = std::getenv("PATH");
  std::error_code errore;
  // The error_code overload does not throw, and on failure it gives an empty path.
  const std::filesystem::path temporanea = std::filesystem::temp_directory_path(errore);
  const std::string messaggio = RelazioneWord(ricerca != nullptr ? ricerca : "", temporanea);
  if (!messaggio.empty()) {
    QMessageBox::warning(this, windowTitle(), QString::fromStdString(messaggio));
  }
}

// The sheet as it is, in millimetres of the paper: the printer's page takes
// the sheet's size, so that the scales hold on paper.
bool FinestraRete::StampaProfilo(QPrinter& stampante) {
  // The sheet's size is in millimetres and becomes an exact page size, so the printer does not
  // round it to a standard paper size.
  const Foglio& foglio = profilo_->FoglioMostrato();
  stampante.setPageSize(QPageSize(QSizeF(foglio.larghezza, foglio.altezza), QPageSize::Millimeter,
                                  QString(), QPageSize::ExactMatch));
  // Zero margins and full-page mode put the origin at the paper's corner, so the drawing is not
  // shifted.
  stampante.setPageMargins(QMarginsF(0, 0, 0, 0), QPageLayout::Millimeter);
  stampante.setFullPage(true);
  QPainter pittore;
  if (!pittore.begin(&stampante)) {
    return false;
  }
  // Dots per millimetre: at 1200 dpi this is 1200 / 25.4 ≈ 47.24. After the scale, painter units
  // are millimetres.
  const double pixel = stampante.resolution() / 25.4;
  pittore.scale(pixel, pixel);
  DisegnaFoglio(pittore, profilo_->ProfiloMostrato(), foglio,
                {Percorso().isEmpty() ? tr("Senza nome") : QFileInfo(Percorso()).completeBaseName(),
                 QLocale().toString(QDate::currentDate(), QLocale::ShortFormat)},
                QLocale());
  // end reports whether the painting reached the printer.
  return pittore.end();
}

void FinestraRete::Stampa() {
  // An empty profile has nothing to print, so the print dialog is not opened.
  if (profilo_->ProfiloMostrato().tratti.empty()) {
    QMessageBox::information(this, windowTitle(), tr("Non c'è un profilo da stampare."));
    return;
  }
  QPrinter stampante(QPrinter::HighResolution);
  QPrintDialog dialogo(&stampante, this);
  // A failure is only reported after the dialog is accepted; cancelling prints nothing and says
  // nothing.
  if (dialogo.exec() == QDialog::Accepted && !StampaProfilo(stampante)) {
    QMessageBox::warning(this, windowTitle(), tr("La stampa del profilo non è riuscita."));
  }
}
