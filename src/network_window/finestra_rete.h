#pragma once

#include <QMainWindow>
#include <QString>
#include <QStringList>
#include <filesystem>
#include <string>

#include "network_window/foglio_rete.h"

class DocumentoRete;
struct OpzioniImportazione;
class FormParametri;
class FormPrincipale;
class QAction;
class QLabel;
class QListWidget;
class QMenu;
class TabellaRete;
class VistaProfilo;
class QComboBox;
class QPrinter;
class QSpinBox;

// The network window: manholes and reaches edited like a spreadsheet, the
// project's parameters beside them, every reach designed anew at each edit.
// One project per window, each with its own undo history.
class FinestraRete : public QMainWindow {
  Q_OBJECT

 public:
  explicit FinestraRete(QWidget* genitore = nullptr);
  ~FinestraRete() override;

  // Opens the project after asking about unsaved changes; false, with one
  // message and the window as it was, when it cannot be read.
  bool ApriProgetto(const QString& percorso);
  // Saves where the project came from, or asks where; false when not saved.
  bool Salva();
  bool SalvaCome(const QString& percorso);
  bool ImportaCsv(const QString& primo, const QString& secondo);
  bool EsportaRisultati(const QString& percorso);
  void ApriEsempio();
  // A calculator window with the reach's pipe typed in, or none when the
  // reach has no results.
  FormPrincipale* ApriNelCalcolatore(int riga);

  DocumentoRete& Documento() const { return *documento_; }
  TabellaRete* TabellaPozzetti() const { return pozzetti_; }
  TabellaRete* TabellaTratti() const { return tratti_; }
  FormParametri* Parametri() const { return parametri_; }
  QListWidget* Messaggi() const { return messaggi_; }
  QLabel* Stato() const { return stato_; }
  const QString& Percorso() const { return percorso_; }

  // The profile's area: the path's start ("Percorso principale" first, then
  // every reach) and the sheet.
  VistaProfilo* VistaDelProfilo() const { return profilo_; }
  QComboBox* PartenzaProfilo() const { return partenza_; }
  // The denominators of the horizontal and vertical scales.
  QSpinBox* ScalaOrizzontale() const { return scalaOrizzontale_; }
  QSpinBox* ScalaVerticale() const { return scalaVerticale_; }
  // The profile from the reach in riga down to its outlet, as "Mostra
  // profilo" shows it.
  void MostraProfilo(int riga);
  // The profile on show written as PDF, SVG or DXF; false, with one
  // message, when it was not.
  bool EsportaProfiloIn(const QString& percorso);

  // The profile on show printed on stampante, at true scale on a page of
  // the sheet's size; false when the printer could not be painted on.
  bool StampaProfilo(QPrinter& stampante);

  // The network's report as a template the word processor opens untitled,
  // written in a folder of the run under cartella and handed to the word
  // processor found in percorsoRicerca (written like PATH). Empty when it
  // was; otherwise the message for the user.
  std::string RelazioneWord(const std::string& percorsoRicerca,
                            const std::filesystem::path& cartella);

  // The ground levels and the ground along the reaches from the raster, one
  // step; what could not be sampled goes to the messages. False, with one
  // message and nothing changed, when the raster cannot be read.
  bool QuoteTerrenoDaDtm(const QString& raster, bool sostituisci);
  // The drawn network, with the ground from the raster when one is given,
  // as a new untitled project in a new window, what was left out among its
  // messages; none, with one message, when it cannot be read.
  FinestraRete* ImportaGis(const OpzioniImportazione& opzioni, const QString& raster);
  // Notes of the last import or terrain model, listed before the design's
  // messages until another project is opened.
  void MostraAvvisi(const QStringList& avvisi);

  // The example shipped with the program.
  static QString PercorsoEsempio();

 protected:
  void closeEvent(QCloseEvent* evento) override;

 private:
  void CreaTabelle();
  void CreaMenu();
  void CreaMessaggi();
  void CreaProfilo();
  void AggiornaProfilo();
  void EsportaProfilo();
  void MostraRelazioneWord();
  void Stampa();
  TabellaRete* CreaTabella(TabellaFoglio tabella);

  void Nuovo();
  void Apri();
  void SalvaConNome();
  void ImportaDaCsv();
  void ChiediImportaGis();
  void ChiediDtm();
  void EsportaCsv();
  void Informazioni();
  void AggiornaRecenti(const QString& percorso);
  void MostraRecenti();

  bool ConfermaAbbandono();
  bool ConfermaCelleErrate();
  void Carica(FoglioRete foglio, const QString& percorso);
  void AggiornaTitolo();
  void Ricalcolato();
  void MostraStato();
  void MostraMessaggi();
  void VaiAlMessaggio();

  TabellaRete* TabellaAttiva() const;
  void Copia();
  void Taglia();
  void Incolla();
  void Cancella();
  void InserisciRighe();
  void EliminaRighe();
  void Modifica(TabellaFoglio tabella, int riga, int colonna, const std::string& testo);
  void MenuTratto(const QModelIndex& indice, const QPoint& globale);

  DocumentoRete* documento_;
  TabellaRete* pozzetti_ = nullptr;
  TabellaRete* tratti_ = nullptr;
  FormParametri* parametri_ = nullptr;
  QListWidget* messaggi_ = nullptr;
  QLabel* stato_ = nullptr;
  VistaProfilo* profilo_ = nullptr;
  QComboBox* partenza_ = nullptr;
  QSpinBox* scalaOrizzontale_ = nullptr;
  QSpinBox* scalaVerticale_ = nullptr;
  int relazioni_ = 0;
  QMenu* recenti_ = nullptr;
  QString percorso_;
  QStringList avvisi_;
  TabellaRete* ultimaTabella_ = nullptr;
};
