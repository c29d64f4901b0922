#pragma once

#include <QDialog>
#include <QString>
#include <map>
#include <string>
#include <vector>

#include "network/importa_gis.h"

class QComboBox;
class QDoubleSpinBox;
class QLabel;
class QLineEdit;

// "Importa da GIS…": the file of the lines and its layer, the surveyed
// manholes' file and layer when there are any, the coordinate system of a
// source that records none, the fields mapped onto the project's, the
// snapping tolerance and the terrain model. The layers and fields are read
// as a file is chosen.
class DialogoImportaGis : public QDialog {
  Q_OBJECT

 public:
  explicit DialogoImportaGis(QWidget* genitore = nullptr);

  // A file chosen, as the browse button does: its layers are read.
  void ImpostaFileLinee(const QString& percorso);
  void ImpostaFilePozzetti(const QString& percorso);

  // What the boxes say, as the import takes it.
  OpzioniImportazione Opzioni() const;
  QString Raster() const;

  QLineEdit* FileLinee() const { return fileLinee_; }
  QLineEdit* FilePozzetti() const { return filePozzetti_; }
  QComboBox* StratoLinee() const { return stratoLinee_; }
  QComboBox* StratoPozzetti() const { return stratoPozzetti_; }
  QLineEdit* Epsg() const { return epsg_; }
  QDoubleSpinBox* Tolleranza() const { return tolleranza_; }
  QLineEdit* CampoRaster() const { return raster_; }
  // The field chosen for a key ("tratti.area"); the first item takes none.
  QComboBox* Campo(const std::string& chiave) const;

  // Keeps the dialog open, with one message, while something required is
  // missing.
  void accept() override;

 private:
  struct Sorgente {
    QLineEdit* file = nullptr;
    QComboBox* strato = nullptr;
    QLabel* nota = nullptr;
    std::vector<StratoVettoriale> strati;  // those offered
    QString letto;                         // the path they were read from
  };

  QWidget* CreaSorgente(Sorgente& sorgente, const QString& nome);
  QWidget* CreaCampi(const char* const* chiavi, std::size_t quante, const QString& titolo);
  void LeggiStrati(Sorgente& sorgente, bool linee);
  void MostraCampi(const Sorgente& sorgente, const char* prefisso);
  void StratoLineeScelto();
  const StratoVettoriale* Scelto(const Sorgente& sorgente) const;
  bool SistemaRichiesto() const;

  Sorgente linee_, pozzetti_;
  QLineEdit* fileLinee_;
  QLineEdit* filePozzetti_;
  QComboBox* stratoLinee_;
  QComboBox* stratoPozzetti_;
  QLineEdit* epsg_;
  QDoubleSpinBox* tolleranza_;
  QLineEdit* raster_;
  std::map<std::string, QComboBox*> campi_;
};
