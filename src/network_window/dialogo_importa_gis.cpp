/*
 * Builds and runs the GIS import dialog: two sources, lines and optional manholes, each with a
 * path box, a layer picker and a note, plus the coordinate-system box, the snapping tolerance, the
 * terrain raster and one field picker per import key. Choosing or typing a path goes through
 * LeggiStrati, which reads the file's layers, keeps those of the source's kind and refills the
 * picker. A change of picker then goes through MostraCampi, which refills that kind's field lists
 * and guesses each from its name. Opzioni turns the boxes into the import's options, and accept
 * refuses to close while something required is missing.
 */
#include "network_window/dialogo_importa_gis.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QDoubleSpinBox>
#include <QFile>
#include <QFileDialog>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QIntValidator>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>
#include <span>

#include "network_window/filtri_gis.h"
#include "network_window/foglio_rete.h"

namespace {

// The first item of every field list; index 0 means the key takes no field.
const char* const kNessuno = "(nessuno)";
constexpr double kTolleranzaMinima = 0.001;  // m
constexpr double kTolleranzaMassima = 100;   // m
// Upper bound of the EPSG validator, whose lower bound is 1.
constexpr int kEpsgMassimo = 999999;

QString Da(const std::string& testo) {
  return QString::fromStdString(testo);
}

// Trimmed, then turned into bytes by QFile::encodeName for use as a file name.
std::string Percorso(const QLineEdit* casella) {
  return QFile::encodeName(casella->text().trimmed()).toStdString();
}

// The key's part after the dot: the project's field, and the name a source
// field is taken by when it bears it.
std::string CampoDi(const std::string& chiave) {
  // With no dot, find gives npos and npos + 1 wraps to 0, so the whole key comes back;
  // "tratti.area" gives "area".
  return chiave.substr(chiave.find('.') + 1);
}

// "Area (ha)": the key as the table's heading says it.
QString Etichetta(const std::string& chiave) {
  // Any key not starting with "pozzetti." is looked up among the reaches' columns; a field no
  // column has is shown by its bare name.
  const TabellaFoglio tabella =
      chiave.starts_with("pozzetti.") ? TabellaFoglio::Pozzetti : TabellaFoglio::Tratti;
  for (const ColonnaIngresso& colonna : ColonneIngresso(tabella)) {
    if (CampoDi(chiave) == colonna.campo) {
      // A column with an empty unit shows its title alone.
      return QString::fromUtf8(colonna.titolo) +
             (*colonna.unita != '\0' ? " (" + QString::fromUtf8(colonna.unita) + ")" : QString());
    }
  }
  return Da(CampoDi(chiave));
}

}  // namespace

DialogoImportaGis::DialogoImportaGis(QWidget* genitore)
    : QDialog(genitore),
      fileLinee_(new QLineEdit(this)),
      filePozzetti_(new QLineEdit(this)),
      stratoLinee_(new QComboBox(this)),
      stratoPozzetti_(new QComboBox(this)),
      epsg_(new QLineEdit(this)),
      tolleranza_(new QDoubleSpinBox(this)),
      raster_(new QLineEdit(this)) {
  setWindowTitle(tr("Importa da GIS"));
  // Each source bundles its boxes with a fresh note label; its layers and the path they came from
  // start empty.
  linee_ = {fileLinee_, stratoLinee_, new QLabel(this), {}, {}};
  pozzetti_ = {filePozzetti_, stratoPozzetti_, new QLabel(this), {}, {}};
  epsg_->setValidator(new QIntValidator(1, kEpsgMassimo, epsg_));
  epsg_->setPlaceholderText(tr("es. 32632"));
  // Disabled until a lines layer that records no coordinate system is chosen, as StratoLineeScelto
  // decides.
  epsg_->setEnabled(false);
  epsg_->setToolTip(
      tr("Il sistema in cui sono le coordinate, quando il file non lo indica "
         "(un disegno DXF, uno Shapefile senza .prj): un sistema proiettato in "
         "metri."));
  tolleranza_->setRange(kTolleranzaMinima, kTolleranzaMassima);
  tolleranza_->setDecimals(3);
  tolleranza_->setSingleStep(0.05);
  tolleranza_->setValue(kTolleranzaImportazione);
  tolleranza_->setSuffix(" m");
  tolleranza_->setToolTip(tr("Gli estremi e i vertici più vicini di così sono un solo pozzetto."));
  auto* sfogliaRaster = new QPushButton(tr("Sfoglia…"), this);
  // Browsing for the raster starts from the box's text; a cancelled choice leaves it as it was.
  connect(sfogliaRaster, &QPushButton::clicked, this, [this] {
    const QString scelto = QFileDialog::getOpenFileName(this, tr("Modello del terreno"),
                                                        raster_->text(), tr(kFiltroRaster));
    if (!scelto.isEmpty()) {
      raster_->setText(scelto);
    }
  });
  auto* rigaRaster = new QHBoxLayout;
  rigaRaster->addWidget(raster_, 1);
  rigaRaster->addWidget(sfogliaRaster);

  auto* modulo = new QFormLayout;
  modulo->addRow(tr("Linee dei tratti"), CreaSorgente(linee_, tr("Linee dei tratti")));
  modulo->addRow(tr("Layer delle linee"), stratoLinee_);
  modulo->addRow(QString(), linee_.nota);
  modulo->addRow(tr("Pozzetti rilevati (facoltativo)"),
                 CreaSorgente(pozzetti_, tr("Pozzetti rilevati")));
  modulo->addRow(tr("Layer dei pozzetti"), stratoPozzetti_);
  modulo->addRow(QString(), pozzetti_.nota);
  modulo->addRow(tr("Sistema di riferimento (EPSG)"), epsg_);
  modulo->addRow(tr("Tolleranza di aggancio"), tolleranza_);
  modulo->addRow(tr("Modello del terreno (facoltativo)"), rigaRaster);

  auto* campi = new QHBoxLayout;
  // One field list per import key, each stored in campi_ under its key for MostraCampi and
  // Opzioni.
  campi->addWidget(CreaCampi(std::data(kChiaviCampiTratti), std::size(kChiaviCampiTratti),
                             tr("Campi dei tratti")));
  campi->addWidget(CreaCampi(std::data(kChiaviCampiPozzetti), std::size(kChiaviCampiPozzetti),
                             tr("Campi dei pozzetti")));

  auto* bottoni = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  connect(bottoni, &QDialogButtonBox::accepted, this, &DialogoImportaGis::accept);
  connect(bottoni, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* colonna = new QVBoxLayout(this);
  colonna->addLayout(modulo);
  colonna->addLayout(campi);
  colonna->addWidget(bottoni);

  // Connected only after every box exists; the two calls below then fill the field lists once with
  // no layer, so they start disabled with only the none item.
  connect(stratoLinee_, &QComboBox::currentIndexChanged, this,
          &DialogoImportaGis::StratoLineeScelto);
  connect(stratoPozzetti_, &QComboBox::currentIndexChanged, this,
          [this] { MostraCampi(pozzetti_, "pozzetti."); });
  StratoLineeScelto();
  MostraCampi(pozzetti_, "pozzetti.");
}

QWidget* DialogoImportaGis::CreaSorgente(Sorgente& sorgente, const QString& nome) {
  // Puts the path box and its browse button on one row; the handlers capture the source by
  // reference, which holds because both sources are members of the dialog.
  auto* riga = new QWidget(this);
  auto* disposizione = new QHBoxLayout(riga);
  disposizione->setContentsMargins(0, 0, 0, 0);
  sorgente.file->setAccessibleName(nome);
  sorgente.strato->setAccessibleName(tr("Layer: %1").arg(nome));
  sorgente.nota->setWordWrap(true);
  sorgente.nota->hide();
  auto* sfoglia = new QPushButton(tr("Sfoglia…"), riga);
  disposizione->addWidget(sorgente.file, 1);
  disposizione->addWidget(sfoglia);
  // Which kind of layer the source wants is told by its address, not by a flag passed in.
  const bool linee = &sorgente == &linee_;
  // Typing a path and leaving the box reads its layers; a browsed path is read at once.
  connect(sorgente.file, &QLineEdit::editingFinished, this,
          [this, &sorgente, linee] { LeggiStrati(sorgente, linee); });
  connect(sfoglia, &QPushButton::clicked, this, [this, &sorgente, linee, nome] {
    const QString scelto =
        QFileDialog::getOpenFileName(this, nome, sorgente.file->text(), tr(kFiltroVettoriale));
    if (!scelto.isEmpty()) {
      sorgente.file->setText(scelto);
      LeggiStrati(sorgente, linee);
    }
  });
  return riga;
}

QWidget* DialogoImportaGis::CreaCampi(const char* const* chiavi, std::size_t quante,
                                      const QString& titolo) {
  auto* gruppo = new QGroupBox(titolo, this);
  auto* modulo = new QFormLayout(gruppo);
  for (const char* chiave : std::span(chiavi, quante)) {
    auto* lista = new QComboBox(gruppo);
    lista->setAccessibleName(Da(chiave));
    campi_[chiave] = lista;
    modulo->addRow(Etichetta(chiave), lista);
  }
  return gruppo;
}

QComboBox* DialogoImportaGis::Campo(const std::string& chiave) const {
  const auto trovata = campi_.find(chiave);
  // Null for a key no field list was made for.
  return trovata == campi_.end() ? nullptr : trovata->second;
}

void DialogoImportaGis::ImpostaFileLinee(const QString& percorso) {
  fileLinee_->setText(percorso);
  LeggiStrati(linee_, true);
}

void DialogoImportaGis::ImpostaFilePozzetti(const QString& percorso) {
  filePozzetti_->setText(percorso);
  LeggiStrati(pozzetti_, false);
}

// The layers that hold lines, or points; why none, under the picker.
void DialogoImportaGis::LeggiStrati(Sorgente& sorgente, bool linee) {
  // The path is recorded before reading, so accept can tell a path typed since; a blank path
  // clears the layers and shows no note.
  sorgente.letto = sorgente.file->text().trimmed();
  sorgente.strati.clear();
  QString nota;
  if (!sorgente.letto.isEmpty()) {
    auto letti = StratiVettoriali(Percorso(sorgente.file));
    if (const auto* errore = std::get_if<std::string>(&letti)) {
      // The reader's error becomes the note, and no layer is offered.
      nota = Da(*errore);
    } else {
      for (StratoVettoriale& strato : std::get<std::vector<StratoVettoriale>>(letti)) {
        if (linee ? strato.linee : strato.punti) {
          sorgente.strati.push_back(std::move(strato));
        }
      }
      if (sorgente.strati.empty()) {
        nota = linee ? tr("Il file non contiene linee.") : tr("Il file non contiene punti.");
      }
    }
  }
  sorgente.nota->setText(nota);
  sorgente.nota->setVisible(!nota.isEmpty());
  // Signals are held while the picker is refilled, so its index changes fire no refresh per item;
  // the single call after the refill does it once.
  sorgente.strato->blockSignals(true);
  sorgente.strato->clear();
  for (const StratoVettoriale& strato : sorgente.strati) {
    sorgente.strato->addItem(Da(strato.nome));
  }
  sorgente.strato->blockSignals(false);
  linee ? StratoLineeScelto() : MostraCampi(pozzetti_, "pozzetti.");
}

const StratoVettoriale* DialogoImportaGis::Scelto(const Sorgente& sorgente) const {
  const int indice = sorgente.strato->currentIndex();
  // An empty picker has index -1, which gives null.
  return indice >= 0 && indice < static_cast<int>(sorgente.strati.size()) ? &sorgente.strati[indice]
                                                                          : nullptr;
}

bool DialogoImportaGis::SistemaRichiesto() const {
  const StratoVettoriale* strato = Scelto(linee_);
  // Only a chosen lines layer with no known system asks for an EPSG code; the manholes' layer does
  // not enter this test.
  return strato != nullptr && !strato->sistemaNoto;
}

void DialogoImportaGis::StratoLineeScelto() {
  epsg_->setEnabled(SistemaRichiesto());
  MostraCampi(linee_, "tratti.");
}

// The layer's fields under each key of its kind, the one bearing the key's
// name, in any case, chosen.
void DialogoImportaGis::MostraCampi(const Sorgente& sorgente, const char* prefisso) {
  const StratoVettoriale* strato = Scelto(sorgente);
  for (const auto& [chiave, lista] : campi_) {
    if (!chiave.starts_with(prefisso)) {
      continue;
    }
    lista->clear();
    // Every list is reset to the none item and, with no layer chosen, left disabled with it alone.
    lista->addItem(tr(kNessuno));
    lista->setEnabled(strato != nullptr);
    if (strato == nullptr) {
      continue;
    }
    const QString nome = Da(CampoDi(chiave));
    for (const std::string& campo : strato->campi) {
      lista->addItem(Da(campo));
      // Only while the list still stands on the none item, so the first field whose name matches
      // the key's, ignoring case, wins: for tratti.area a field AREA is chosen.
      if (lista->currentIndex() == 0 && Da(campo).compare(nome, Qt::CaseInsensitive) == 0) {
        lista->setCurrentIndex(lista->count() - 1);
      }
    }
  }
}

OpzioniImportazione DialogoImportaGis::Opzioni() const {
  OpzioniImportazione opzioni;
  opzioni.fileLinee = Percorso(fileLinee_);
  if (const StratoVettoriale* strato = Scelto(linee_)) {
    opzioni.strato = strato->nome;
  }
  // The manholes' file and layer are passed only when a path is given; a lines layer left unpicked
  // leaves strato at its default.
  if (!filePozzetti_->text().trimmed().isEmpty()) {
    opzioni.filePozzetti = Percorso(filePozzetti_);
    if (const StratoVettoriale* strato = Scelto(pozzetti_)) {
      opzioni.stratoPozzetti = strato->nome;
    }
  }
  bool letto = false;
  // An empty or non-numeric box fails toInt, and the code is passed only when the layer needs it,
  // so a code left in a disabled box is ignored.
  const int epsg = epsg_->text().trimmed().toInt(&letto);
  if (SistemaRichiesto() && letto) {
    opzioni.epsg = epsg;
  }
  opzioni.tolleranza = tolleranza_->value();
  // A key left on "(nessuno)" takes no field, not even one of its name.
  for (const auto& [chiave, lista] : campi_) {
    // Disabled lists, those of a kind with no layer, put no entry in the map at all.
    if (lista->isEnabled()) {
      opzioni.campi[chiave] = lista->currentIndex() > 0 ? lista->currentText().toStdString() : "";
    }
  }
  return opzioni;
}

QString DialogoImportaGis::Raster() const {
  return raster_->text().trimmed();
}

void DialogoImportaGis::accept() {
  // A path typed and not yet read is read now.
  for (auto [sorgente, linee] : {std::pair{&linee_, true}, std::pair{&pozzetti_, false}}) {
    // Comparing with the path last read avoids reading an unchanged file again.
    if (sorgente->file->text().trimmed() != sorgente->letto) {
      LeggiStrati(*sorgente, linee);
    }
  }
  QString problema;
  // The checks run in order and only the first failure is shown; the source's note, set by
  // LeggiStrati, tells why it offers no layer.
  if (fileLinee_->text().trimmed().isEmpty()) {
    problema = tr("Scegliere il file delle linee dei tratti.");
  } else if (Scelto(linee_) == nullptr) {
    problema = tr("Nessun layer di linee da importare.\n\n%1").arg(linee_.nota->text());
  } else if (!filePozzetti_->text().trimmed().isEmpty() && Scelto(pozzetti_) == nullptr) {
    problema = tr("Nessun layer di punti per i pozzetti.\n\n%1").arg(pozzetti_.nota->text());
  } else if (SistemaRichiesto() && !epsg_->hasAcceptableInput()) {
    problema = tr("Il layer «%1» non indica il sistema di riferimento: indicare il codice EPSG "
                  "del sistema proiettato, in metri, in cui sono le sue coordinate.")
                   .arg(stratoLinee_->currentText());
  }
  if (!problema.isEmpty()) {
    QMessageBox::warning(this, windowTitle(), problema);
    return;
  }
  QDialog::accept();
}
