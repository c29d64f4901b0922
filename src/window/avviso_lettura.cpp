#include "window/avviso_lettura.h"

#include <QComboBox>
#include <QVariant>
#include <QWidget>

#include "calc/testo_generale.h"

namespace {

const char* const kProprieta = "avvisoLettura";
const char* const kSeparatore = "Come separatore decimale valgono il punto e la virgola.";
const char* const kCornice = "%1 { border: 2px solid #d46a00; }";

QString Numero(double valore) {
  return QString::fromStdString(TestoGenerale(valore));
}

}  // namespace

LetturaNumerica LetturaTesto(const QString& testo) {
  return LeggiNumero(testo.toStdString());
}

QStringList NoteLettura(const LetturaNumerica& lettura) {
  if (lettura.intero) {
    return {};
  }
  return {QString("letto: %1").arg(Numero(lettura.valore))};
}

QString NotaIncrementoLimitato(double diametro) {
  return QString("incremento limitato al diametro: %1 mm").arg(Numero(diametro));
}

void SegnalaCasella(QWidget* casella, const QStringList& note) {
  const QString suggerimento =
      note.isEmpty() ? QString() : note.join('\n') + '\n' + QString::fromUtf8(kSeparatore);
  if (casella->toolTip() == suggerimento && CasellaSegnalata(casella) == !note.isEmpty()) {
    return;  // restyling a box costs more than a keystroke should
  }
  casella->setProperty(kProprieta, !note.isEmpty());
  casella->setToolTip(suggerimento);
  // The frame goes on the box itself, not on the field inside a combo box.
  const QString tipo = qobject_cast<QComboBox*>(casella) != nullptr ? "QComboBox" : "QLineEdit";
  casella->setStyleSheet(note.isEmpty() ? QString() : QString(kCornice).arg(tipo));
}

bool CasellaSegnalata(const QWidget* casella) {
  return casella->property(kProprieta).toBool();
}
