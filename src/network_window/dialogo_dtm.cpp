/*
 * Builds the dialog that asks for a terrain-model raster and whether its levels replace every
 * ground level or only fill the empty ones; Raster and Sostituisci read the answer back from the
 * boxes.
 */
#include "network_window/dialogo_dtm.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include "network_window/filtri_gis.h"

DialogoDtm::DialogoDtm(QWidget* genitore)
    : QDialog(genitore),
      raster_(new QLineEdit(this)),
      sostituisci_(new QCheckBox(tr("Sostituisci tutte le quote"), this)) {
  setWindowTitle(tr("Quote terreno da DTM"));
  raster_->setAccessibleName(tr("Modello del terreno"));
  auto* sfoglia = new QPushButton(tr("Sfoglia…"), this);
  connect(sfoglia, &QPushButton::clicked, this, &DialogoDtm::Sfoglia);
  auto* riga = new QHBoxLayout;
  riga->addWidget(raster_, 1);
  riga->addWidget(sfoglia);
  sostituisci_->setToolTip(
      tr("Se non è scelta, il modello dà la quota solo ai pozzetti che non ne hanno una."));
  auto* bottoni = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
  ok_ = bottoni->button(QDialogButtonBox::Ok);
  // OK stays disabled until the path holds something besides blanks, so OK cannot accept an empty
  // path.
  ok_->setEnabled(false);
  connect(raster_, &QLineEdit::textChanged, this,
          [this](const QString& testo) { ok_->setEnabled(!testo.trimmed().isEmpty()); });
  connect(bottoni, &QDialogButtonBox::accepted, this, &QDialog::accept);
  connect(bottoni, &QDialogButtonBox::rejected, this, &QDialog::reject);
  auto* modulo = new QFormLayout;
  modulo->addRow(tr("Modello del terreno (raster)"), riga);
  modulo->addRow(QString(), sostituisci_);
  auto* colonna = new QVBoxLayout(this);
  colonna->addLayout(modulo);
  colonna->addWidget(bottoni);
}

QString DialogoDtm::Raster() const {
  // Trimmed, as the check that enables OK judges it.
  return raster_->text().trimmed();
}

bool DialogoDtm::Sostituisci() const {
  return sostituisci_->isChecked();
}

void DialogoDtm::Sfoglia() {
  // The file dialog starts from whatever the box holds; a cancelled choice leaves the box
  // unchanged.
  const QString percorso = QFileDialog::getOpenFileName(this, tr("Modello del terreno"),
                                                        raster_->text(), tr(kFiltroRaster));
  if (!percorso.isEmpty()) {
    raster_->setText(percorso);
  }
}
