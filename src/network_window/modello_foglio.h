#pragma once

#include <QAbstractTableModel>
#include <QLocale>
#include <string_view>

#include "network_window/foglio_rete.h"

class DocumentoRete;

// One table of the network window over the document's rows, as Qt's address
// book shows its list of contacts: the input columns, editable, and for the
// reaches the results after them, read-only, in the locale's format. An
// edit is not written here: it goes to the document as a command of its
// undo history, which writes it back through the functions below.
class ModelloFoglio : public QAbstractTableModel {
  Q_OBJECT

 public:
  ModelloFoglio(DocumentoRete& documento, TabellaFoglio tabella);

  TabellaFoglio Quale() const { return tabella_; }
  int ColonneIngresso() const;
  // In Tratti, the reach's rows of ground, read-only, before the results;
  // -1 in Pozzetti.
  int ColonnaTerreno() const;
  // The column of a result by its name in the CSV header, or -1.
  int ColonnaDi(std::string_view nome) const;
  int ColonnaEsito() const { return ColonnaDi("esito"); }

  int rowCount(const QModelIndex& genitore = QModelIndex()) const override;
  int columnCount(const QModelIndex& genitore = QModelIndex()) const override;
  QVariant data(const QModelIndex& indice, int ruolo) const override;
  QVariant headerData(int sezione, Qt::Orientation orientamento, int ruolo) const override;
  Qt::ItemFlags flags(const QModelIndex& indice) const override;
  bool setData(const QModelIndex& indice, const QVariant& valore, int ruolo) override;

  // The heading of a column on one line, for copies.
  QString Intestazione(int colonna) const;
  // The text a cell shows.
  QString Testo(int riga, int colonna) const;

  // Called by the document as commands change it.
  void CellaCambiata(int riga, int colonna);
  void InizioInserimento(int riga) { beginInsertRows(QModelIndex(), riga, riga); }
  void FineInserimento() { endInsertRows(); }
  void InizioRimozione(int riga) { beginRemoveRows(QModelIndex(), riga, riga); }
  void FineRimozione() { endRemoveRows(); }
  void InizioAzzeramento() { beginResetModel(); }
  void FineAzzeramento() { endResetModel(); }
  void Ricalcolato();

 signals:
  // The user committed a text in an input cell.
  void Modifica(int riga, int colonna, const std::string& testo);

 private:
  QVariant Risultato(int riga, int colonna, int ruolo) const;
  QVariant Esito(int riga, int ruolo) const;
  QVariant Terreno(int riga, int ruolo) const;
  int PrimoRisultato() const { return ColonneIngresso() + 1; }

  DocumentoRete& documento_;
  TabellaFoglio tabella_;
  QLocale locale_;
};
