#include "grid/modello_griglia.h"

#include <algorithm>

namespace {

constexpr int kRigheFisse = CelleGriglia::kRigheFisse;

// Body rows of the view for a grid of the given row count.
int RigheCorpo(int righe) {
  return std::max(0, righe - kRigheFisse);
}

QString Testo(const CelleGriglia& celle, int riga, int colonna) {
  return QString::fromStdString(celle.Testo(riga, colonna));
}

}  // namespace

ModelloGriglia::ModelloGriglia(CelleGriglia& celle, QObject* genitore)
    : QAbstractTableModel(genitore), celle_(celle) {
  celle_.ImpostaOsservatore(this);
}

ModelloGriglia::~ModelloGriglia() {
  celle_.ImpostaOsservatore(nullptr);
}

int ModelloGriglia::rowCount(const QModelIndex& genitore) const {
  return genitore.isValid() ? 0 : RigheCorpo(celle_.Rows());
}

int ModelloGriglia::columnCount(const QModelIndex& genitore) const {
  return genitore.isValid() ? 0 : CelleGriglia::kColonne - 1;
}

QVariant ModelloGriglia::data(const QModelIndex& indice, int ruolo) const {
  if (!indice.isValid()) {
    return {};
  }
  if (ruolo == Qt::DisplayRole) {
    return Testo(celle_, indice.row() + kRigheFisse, indice.column() + 1);
  }
  if (ruolo == Qt::TextAlignmentRole) {
    return QVariant::fromValue(Qt::AlignRight | Qt::AlignVCenter);
  }
  return {};
}

QVariant ModelloGriglia::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  if (ruolo != Qt::DisplayRole) {
    return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
  }
  if (orientamento == Qt::Horizontal) {
    if (sezione < 0 || sezione >= columnCount()) {
      return {};
    }
    return Testo(celle_, 0, sezione + 1) + '\n' + Testo(celle_, 1, sezione + 1);
  }
  if (sezione < 0 || sezione >= rowCount()) {
    return {};
  }
  return Testo(celle_, sezione + kRigheFisse, 0);
}

void ModelloGriglia::RigheInCambio(int vecchie, int nuove) {
  const int prima = RigheCorpo(vecchie);
  const int dopo = RigheCorpo(nuove);
  aggiunge_ = dopo > prima;
  if (aggiunge_) {
    beginInsertRows(QModelIndex(), prima, dopo - 1);
  } else {
    beginRemoveRows(QModelIndex(), dopo, prima - 1);
  }
}

void ModelloGriglia::RigheCambiate() {
  if (aggiunge_) {
    endInsertRows();
  } else {
    endRemoveRows();
  }
}

void ModelloGriglia::CellaCambiata(int riga, int colonna) {
  if (riga < kRigheFisse) {
    if (colonna > 0) {
      emit headerDataChanged(Qt::Horizontal, colonna - 1, colonna - 1);
    }
    return;
  }
  if (colonna == 0) {
    emit headerDataChanged(Qt::Vertical, riga - kRigheFisse, riga - kRigheFisse);
    return;
  }
  const QModelIndex cella = index(riga - kRigheFisse, colonna - 1);
  emit dataChanged(cella, cella, {Qt::DisplayRole});
}
