#pragma once

#include <QDialog>
#include <QString>

class QCheckBox;
class QLineEdit;
class QPushButton;

// "Quote terreno da DTM…": the raster of the terrain model, and whether it
// replaces every ground level or only fills the empty ones.
class DialogoDtm : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoDtm(QWidget* genitore = nullptr);

  QString Raster() const;
  bool Sostituisci() const;

  QLineEdit* CampoRaster() const { return raster_; }
  QCheckBox* CasellaSostituisci() const { return sostituisci_; }

 private:
  void Sfoglia();

  QLineEdit* raster_;
  QCheckBox* sostituisci_;
  QPushButton* ok_;
};
