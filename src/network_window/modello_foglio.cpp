/*
 * Serves one of the document's two tables to Qt views. Input cells show the document's texts, and
 * a cell the document has marked gets an orange background and a tooltip. In Tratti, the input
 * columns are followed by one column with the count of ground points and then the result columns,
 * read from the document's last calculation. PrimoRisultato is ColonneIngresso()+1, so a result
 * column's index minus it picks its entry in OrdineRisultati. Edits are not stored here: setData
 * only emits Modifica. The document then calls CellaCambiata, the insert, remove and reset pairs,
 * and Ricalcolato once its commands have changed the rows.
 */
#include "network_window/modello_foglio.h"

#include <QBrush>
#include <QColor>
#include <QStringList>
#include <algorithm>
#include <vector>

#include "network/risultati.h"
#include "network_window/documento_rete.h"

namespace {

// The mark of a cell that does not read or that the core names, the same
// orange as the calculator's boxes.
const QColor kColoreSegno(0xff, 0xcf, 0x99);
// The outcome cell's colours: green with no flag, amber with only warning flags, red with any
// other flag or when the reach was not computed.
const QColor kColoreVerificato(0xc6, 0xe9, 0xc2);
const QColor kColoreAvviso(0xff, 0xe2, 0x9a);
const QColor kColoreGrave(0xf4, 0xb0, 0xb0);

// QString::fromStdString reads the bytes as UTF-8.
QString Da(const std::string& testo) {
  return QString::fromStdString(testo);
}

// The flags that make a reach amber; every other flag makes it red.
bool Avviso(Segnalazione segnalazione) {
  // Any flag not listed here falls to the default and counts as grave.
  switch (segnalazione) {
    case Segnalazione::VelocitaMassima:
    case Segnalazione::VelocitaMinima:
    case Segnalazione::Scavo:
    case Segnalazione::DiametroDecrescente:
      return true;
    default:
      return false;
  }
}

// The worst colour of the reach's outcome.
QColor ColoreEsito(const RisultatoTratto& risultato) {
  // A reach that was not computed is red whatever its flags.
  if (risultato.nonCalcolato) {
    return kColoreGrave;
  }
  QColor colore = kColoreVerificato;
  // Stops at the first grave flag; otherwise each warning flag lowers green to amber, so the flags
  // {VelocitaMinima, Scavo} give amber.
  for (Segnalazione segnalazione : risultato.segnalazioni) {
    if (!Avviso(segnalazione)) {
      return kColoreGrave;
    }
    colore = kColoreAvviso;
  }
  return colore;
}

// Each flag in a sentence; the reason when the reach was not computed.
QString SpiegazioneEsito(const RisultatoTratto& risultato) {
  // nonCalcolato holds the reason as text.
  if (risultato.nonCalcolato) {
    return "Non calcolato: " + Da(*risultato.nonCalcolato);
  }
  if (risultato.segnalazioni.empty()) {
    return "Il tratto rispetta tutti i limiti del progetto.";
  }
  // One line per flag, joined by newlines for the tooltip.
  QStringList frasi;
  for (Segnalazione segnalazione : risultato.segnalazioni) {
    frasi << QString::fromUtf8(TestoSegnalazione(segnalazione)) + ": " +
                 QString::fromUtf8(SpiegazioneSegnalazione(segnalazione));
  }
  return frasi.join('\n');
}

// The result columns in the order the table shows them: the outcome first,
// where it is seen beside the inputs, then the core's order.
const std::vector<const ColonnaRisultato*>& OrdineRisultati() {
  // Built once, on the first call. stable_partition moves "esito" to the front and keeps the
  // others in their order: [a, esito, b] becomes [esito, a, b].
  static const std::vector<const ColonnaRisultato*> ordine = [] {
    std::vector<const ColonnaRisultato*> colonne;
    for (const ColonnaRisultato& colonna : ColonneRisultati()) {
      colonne.push_back(&colonna);
    }
    std::stable_partition(colonne.begin(), colonne.end(), [](const ColonnaRisultato* c) {
      return std::string_view(c->nome) == "esito";
    });
    return colonne;
  }();
  return ordine;
}

// The heading of the count of the reach's rows of ground.
constexpr const char* kTitoloTerreno = "Punti terreno";

}  // namespace

// The document is the model's QObject parent, so the model is deleted with it.
ModelloFoglio::ModelloFoglio(DocumentoRete& documento, TabellaFoglio tabella)
    : QAbstractTableModel(&documento), documento_(documento), tabella_(tabella) {}

int ModelloFoglio::ColonneIngresso() const {
  return static_cast<int>(::ColonneIngresso(tabella_).size());
}

int ModelloFoglio::ColonnaTerreno() const {
  // The ground column sits right after the inputs: with 6 input columns it is column 6, and the
  // results start at 7.
  return tabella_ == TabellaFoglio::Tratti ? ColonneIngresso() : -1;
}

// Pozzetti has no result columns, so every name gives -1 there. ColonnaEsito is PrimoRisultato()
// whenever a column named esito exists, since OrdineRisultati puts it first.
int ModelloFoglio::ColonnaDi(std::string_view nome) const {
  if (tabella_ != TabellaFoglio::Tratti) {
    return -1;
  }
  const std::vector<const ColonnaRisultato*>& colonne = OrdineRisultati();
  for (std::size_t i = 0; i < colonne.size(); ++i) {
    if (colonne[i]->nome == nome) {
      return PrimoRisultato() + static_cast<int>(i);
    }
  }
  return -1;
}

int ModelloFoglio::rowCount(const QModelIndex& genitore) const {
  // A valid parent asks for children, and a flat table has none.
  return genitore.isValid() ? 0 : static_cast<int>(documento_.Foglio().Righe(tabella_).size());
}

int ModelloFoglio::columnCount(const QModelIndex& genitore) const {
  if (genitore.isValid()) {
    return 0;
  }
  // In Tratti, the ground column plus every result column.
  const int oltre =
      tabella_ == TabellaFoglio::Tratti ? 1 + static_cast<int>(ColonneRisultati().size()) : 0;
  return ColonneIngresso() + oltre;
}

// Goes by column rather than by role: input cells give the stored text, and the other cells give
// their DisplayRole text.
QString ModelloFoglio::Testo(int riga, int colonna) const {
  if (colonna < ColonneIngresso()) {
    return Da(documento_.Foglio().Righe(tabella_)[riga][colonna]);
  }
  if (colonna == ColonnaTerreno()) {
    return Terreno(riga, Qt::DisplayRole).toString();
  }
  return Risultato(riga, colonna, Qt::DisplayRole).toString();
}

QVariant ModelloFoglio::data(const QModelIndex& indice, int ruolo) const {
  // Rows past rowCount give nothing, so an index left over from before a removal reads empty.
  if (!indice.isValid() || indice.row() >= rowCount()) {
    return {};
  }
  const int riga = indice.row();
  const int colonna = indice.column();
  // The ground column's index equals ColonneIngresso(), so it must be tested before the test
  // below, which would send it to the results.
  if (colonna == ColonnaTerreno()) {
    return Terreno(riga, ruolo);
  }
  if (colonna >= ColonneIngresso()) {
    return Risultato(riga, colonna, ruolo);
  }
  // A null pointer means the cell carries no mark.
  const std::string* segno = documento_.Segno({tabella_, riga, colonna});
  switch (ruolo) {
    case Qt::DisplayRole:
    case Qt::EditRole:
      return Testo(riga, colonna);
    case Qt::BackgroundRole:
      return segno != nullptr ? QVariant(QBrush(kColoreSegno)) : QVariant();
    case Qt::ToolTipRole:
      return segno != nullptr ? QVariant(Da(*segno)) : QVariant();
    case Qt::TextAlignmentRole:
      // Numeric input columns align right, text columns left.
      return QVariant::fromValue(
          Qt::AlignVCenter |
          (::ColonneIngresso(tabella_)[colonna].numero ? Qt::AlignRight : Qt::AlignLeft));
    default:
      return {};
  }
}

QVariant ModelloFoglio::Risultato(int riga, int colonna, int ruolo) const {
  const std::vector<RisultatoTratto>& risultati = documento_.Calcolo().risultati.tratti;
  // The results can be fewer than the rows, for instance rows added since the last calculation,
  // and those result cells show empty.
  if (riga >= static_cast<int>(risultati.size())) {
    return {};
  }
  // The outcome cell's text still comes from its column below; only its background and tooltip
  // come from Esito.
  if (colonna == ColonnaEsito() && ruolo != Qt::DisplayRole) {
    return Esito(riga, ruolo);
  }
  // The column index minus PrimoRisultato() is the position in OrdineRisultati.
  const ColonnaRisultato& c = *OrdineRisultati()[colonna - PrimoRisultato()];
  const RisultatoTratto& risultato = risultati[riga];
  if (ruolo == Qt::TextAlignmentRole) {
    return QVariant::fromValue(
        Qt::AlignVCenter |
        (c.tipo == ColonnaRisultato::Tipo::Numero ? Qt::AlignRight : Qt::AlignLeft));
  }
  if (ruolo != Qt::DisplayRole) {
    return {};
  }
  if (c.tipo == ColonnaRisultato::Tipo::Testo) {
    return Da(c.testo(risultato));
  }
  const std::optional<double> valore = c.numero(risultato);
  // Fixed-point text with the column's decimals in the model's QLocale, for example 1.5 with 2
  // decimals as "1,50" in an Italian locale; a missing value shows blank.
  return valore ? locale_.toString(*valore, 'f', c.decimali) : QString();
}

QVariant ModelloFoglio::Terreno(int riga, int ruolo) const {
  switch (ruolo) {
    case Qt::DisplayRole:
      // The count is looked up by the reach's name in its name column.
      return documento_.PuntiTerreno(documento_.Foglio().tratti[riga][kColonnaNome]);
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Qt::AlignVCenter | Qt::AlignRight);
    case Qt::ToolTipRole:
      return QStringLiteral(
          "Punti del terreno campionati lungo il tratto tra i suoi pozzetti: il ricoprimento "
          "minimo vale anche su di essi. Si tolgono se i pozzetti del tratto cambiano o si "
          "spostano.");
    default:
      return {};
  }
}

QVariant ModelloFoglio::Esito(int riga, int ruolo) const {
  // Reached only through Risultato, which has already checked that riga is within the results.
  const RisultatoTratto& risultato = documento_.Calcolo().risultati.tratti[riga];
  switch (ruolo) {
    case Qt::BackgroundRole:
      return QBrush(ColoreEsito(risultato));
    case Qt::ToolTipRole:
      return SpiegazioneEsito(risultato);
    default:
      return {};
  }
}

QString ModelloFoglio::Intestazione(int colonna) const {
  if (colonna < ColonneIngresso()) {
    const ColonnaIngresso& c = ::ColonneIngresso(tabella_)[colonna];
    // The unit is added in brackets only when it is not empty: title "T" with unit "m" gives "T
    // (m)".
    return QString::fromUtf8(c.titolo) +
           (*c.unita != '\0' ? " (" + QString::fromUtf8(c.unita) + ")" : QString());
  }
  if (colonna == ColonnaTerreno()) {
    return QString::fromUtf8(kTitoloTerreno);
  }
  const ColonnaRisultato& c = *OrdineRisultati()[colonna - PrimoRisultato()];
  return QString::fromUtf8(c.titolo) +
         (*c.unita != '\0' ? " (" + QString::fromUtf8(c.unita) + ")" : QString());
}

QVariant ModelloFoglio::headerData(int sezione, Qt::Orientation orientamento, int ruolo) const {
  if (ruolo != Qt::DisplayRole) {
    // Other roles get the base class's behaviour.
    return QAbstractTableModel::headerData(sezione, orientamento, ruolo);
  }
  if (orientamento == Qt::Vertical) {
    // Rows are numbered from 1.
    return sezione + 1;
  }
  if (sezione < 0 || sezione >= columnCount()) {
    return {};
  }
  // Two lines, the heading over its unit, as the calculator's grid has them.
  const char* titolo = nullptr;
  const char* unita = nullptr;
  if (sezione < ColonneIngresso()) {
    titolo = ::ColonneIngresso(tabella_)[sezione].titolo;
    unita = ::ColonneIngresso(tabella_)[sezione].unita;
  } else if (sezione == ColonnaTerreno()) {
    titolo = kTitoloTerreno;
    unita = "";
  } else {
    titolo = OrdineRisultati()[sezione - PrimoRisultato()]->titolo;
    unita = OrdineRisultati()[sezione - PrimoRisultato()]->unita;
  }
  // An empty unit still gives the second line, so every heading has two lines.
  return QString::fromUtf8(titolo) + '\n' + QString::fromUtf8(unita);
}

Qt::ItemFlags ModelloFoglio::flags(const QModelIndex& indice) const {
  if (!indice.isValid()) {
    return Qt::NoItemFlags;
  }
  const Qt::ItemFlags base = Qt::ItemIsSelectable | Qt::ItemIsEnabled;
  // Only input columns can be edited; ground and results are read-only.
  return indice.column() < ColonneIngresso() ? base | Qt::ItemIsEditable : base;
}

bool ModelloFoglio::setData(const QModelIndex& indice, const QVariant& valore, int ruolo) {
  if (!indice.isValid() || ruolo != Qt::EditRole || indice.column() >= ColonneIngresso()) {
    return false;
  }
  // Returns true although nothing has changed yet: the document applies the text and then calls
  // CellaCambiata.
  emit Modifica(indice.row(), indice.column(), valore.toString().toStdString());
  return true;
}

void ModelloFoglio::CellaCambiata(int riga, int colonna) {
  const QModelIndex cella = index(riga, colonna);
  emit dataChanged(cella, cella);
}

void ModelloFoglio::Ricalcolato() {
  // An empty table has no valid index(0, 0), so there is nothing to signal.
  if (rowCount() > 0) {
    // One signal for the whole table: the views repaint only what they show.
    emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
}
