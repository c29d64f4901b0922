/*
 * Builds the texts of the profile's data band as rows of cells, each cell centred at a chainage
 * along the path. Manhole rows place one cell at each manhole, and reach rows place one at the
 * middle of each reach. Absent values give empty text. The drawer pairs the rows returned by
 * CelleChitarra index by index with RigheChitarra(), so their order must match.
 */
#include "network_report/chitarra.h"

#include <functional>
#include <optional>

namespace {

using Riga = std::vector<CellaChitarra>;

// An absent value becomes an empty string, which Coppia reads as missing.
QString Numero(const std::optional<double>& valore, int decimali, const QLocale& locale) {
  return valore ? locale.toString(*valore, 'f', decimali) : QString();
}

Riga AiPozzetti(const Profilo& profilo,
                const std::function<std::vector<QString>(const PozzettoProfilo&)>& testi) {
  Riga riga;
  for (const PozzettoProfilo& pozzetto : profilo.pozzetti) {
    riga.push_back({pozzetto.progressiva, testi(pozzetto)});
  }
  return riga;
}

Riga AiTratti(const Profilo& profilo,
              const std::function<std::vector<QString>(const TrattoProfilo&)>& testi) {
  Riga riga;
  for (const TrattoProfilo& tratto : profilo.tratti) {
    // The reach's text is centred at its midpoint: a reach from 40 m to 100 m puts it at 70 m.
    riga.push_back({(tratto.inizio + tratto.fine) / 2, testi(tratto)});
  }
  return riga;
}

// Arrival above departure where they read differently: a drop, or the
// step of a larger pipe; one value where they agree or only one exists.
std::vector<QString> Coppia(const std::optional<double>& arrivo,
                            const std::optional<double>& partenza, const QLocale& locale) {
  const QString primo = Numero(arrivo, 2, locale);
  const QString secondo = Numero(partenza, 2, locale);
  // The two are compared after rounding to two decimals, so 12.341 and 12.344 both read 12.34 and
  // give one line.
  if (primo.isEmpty() || secondo.isEmpty() || primo == secondo) {
    return {primo.isEmpty() ? secondo : primo};
  }
  return {primo, secondo};
}

}  // namespace

QString TestoMetri(double metri, const QLocale& locale) {
  return locale.toString(metri, 'f', 2);
}

std::vector<std::vector<CellaChitarra>> CelleChitarra(const Profilo& profilo,
                                                      const QLocale& locale) {
  // Builds a reach row of one number per reach from any optional member of TrattoProfilo, with the
  // given decimals.
  const auto numero = [&](int decimali, std::optional<double> TrattoProfilo::*campo) {
    return AiTratti(profilo, [&, campo, decimali](const TrattoProfilo& t) {
      return std::vector<QString>{Numero(t.*campo, decimali, locale)};
    });
  };
  // This order must follow RigheChitarra(); the drawer reads celle[r] under the label of righe[r].
  return {
      AiPozzetti(profilo,
                 [](const PozzettoProfilo& p) {
                   return std::vector<QString>{QString::fromStdString(p.nome)};
                 }),
      AiPozzetti(profilo,
                 [&](const PozzettoProfilo& p) {
                   return std::vector<QString>{TestoMetri(p.progressiva, locale)};
                 }),
      AiTratti(profilo,
               [&](const TrattoProfilo& t) {
                 return std::vector<QString>{TestoMetri(t.Lunghezza(), locale)};
               }),
      AiPozzetti(profilo,
                 [&](const PozzettoProfilo& p) {
                   return std::vector<QString>{Numero(p.quotaTerreno, 2, locale)};
                 }),
      AiPozzetti(
          profilo,
          [&](const PozzettoProfilo& p) { return Coppia(p.fondoArrivo, p.fondoPartenza, locale); }),
      AiPozzetti(
          profilo,
          [&](const PozzettoProfilo& p) { return Coppia(p.scavoArrivo, p.scavoPartenza, locale); }),
      numero(2, &TrattoProfilo::pendenza),
      AiTratti(profilo,
               [&](const TrattoProfilo& t) {
                 std::vector<QString> righe{QString::fromStdString(t.tubo)};
                 if (t.diametroInterno) {
                   // The inner diameter, in metres like the levels it is added to in the drawing,
                   // is written in millimetres with one decimal: 0.3 gives 300.0 in the locale's
                   // format.
                   righe.push_back(QStringLiteral("Di ") +
                                   locale.toString(*t.diametroInterno * 1000, 'f', 1));
                 }
                 return righe;
               }),
      numero(2, &TrattoProfilo::portata),
      numero(1, &TrattoProfilo::riempimento),
      numero(2, &TrattoProfilo::velocita),
  };
}
