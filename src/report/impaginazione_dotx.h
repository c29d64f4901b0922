#pragma once

#include <QString>
#include <QXmlStreamWriter>
#include <string>
#include <vector>

#include "report/relazione.h"

// What a report adds to the plain package of paragraphs and tables: pictures
// as parts of their own, and sections in either orientation, each with the
// footer.
namespace dotx {

inline const QString kSpazioR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
inline const QString kSpazioWp =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
inline const QString kSpazioA =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
inline const QString kSpazioPic =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
inline const QString kIdPiede = QStringLiteral("rId2");
// The page of Word's default template: A4, 2.5 cm at the top, 2 cm
// elsewhere.
inline constexpr double kLatoCortoA4Cm = 21.0;
inline constexpr double kLatoLungoA4Cm = 29.7;
inline constexpr double kMargineSuperioreCm = 2.5;
inline constexpr double kMargineCm = 2.0;
inline constexpr double kLarghezzaTestoVerticaleCm = kLatoCortoA4Cm - 2 * kMargineCm;

// A picture's part in the package and its relationship's id.
struct ParteImmagine {
  std::string nome;  // "word/media/immagine1.png"
  QString id;        // "rIdImmagine1"
  const Immagine* immagine;
};

// The pictures of the report, numbered in the order they stand.
std::vector<ParteImmagine> PartiImmagini(const Relazione& relazione);

// The picture of parte as an inline drawing in a centred paragraph; indice
// numbers the drawings of the document from 1.
void ScriviImmagine(QXmlStreamWriter& xml, const ParteImmagine& parte, int indice);

// A section's properties: the footer, the page in the orientation.
void ScriviProprietaSezione(QXmlStreamWriter& xml, Orientamento orientamento);

// The paragraph that ends a section with these properties.
void ChiudiSezione(QXmlStreamWriter& xml, Orientamento orientamento);

}  // namespace dotx
