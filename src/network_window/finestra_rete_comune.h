#pragma once

#include <QLocale>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "calc/maschere.h"
#include "network/parametri.h"
#include "network_window/foglio_rete.h"

// What the network window's files share: its title, its names and the
// locale's separators. Not for use outside the window.
namespace finestra_rete {

inline constexpr const char* kTitolo = "ZEZU Rete di fognatura";
inline constexpr const char* kSenzaNome = "Senza nome";

inline QString Da(const std::string& testo) {
  return QString::fromStdString(testo);
}

// Lines of messages as the list shows them.
inline QStringList Testi(const std::vector<std::string>& righe) {
  QStringList testi;
  for (const std::string& riga : righe) {
    testi << Da(riga);
  }
  return testi;
}

inline char SeparatoreDecimale() {
  return QLocale().decimalPoint().front().toLatin1();
}

inline Separatori SeparatoriLocali() {
  const QLocale locale;
  return {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
}

// A new project: no manholes, no reaches, the core's defaults in the form.
inline FoglioRete FoglioNuovo() {
  Rete rete;
  rete.parametri = TestiDi(ParametriRete{});
  return FoglioDi(rete, SeparatoreDecimale());
}

// "Tratti, riga 2, Area": a cell as messages name it.
inline QString NomeCella(TabellaFoglio tabella, int riga, int colonna) {
  return QString("%1, riga %2, %3")
      .arg(tabella == TabellaFoglio::Pozzetti ? "Pozzetti" : "Tratti")
      .arg(riga + 1)
      .arg(QString::fromUtf8(ColonneIngresso(tabella)[colonna].titolo));
}

}  // namespace finestra_rete
