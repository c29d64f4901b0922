#pragma once

#include <QString>
#include <QXmlStreamWriter>
#include <string>
#include <vector>

#include "report/relazione.h"

// What a report adds to the plain package of paragraphs and tables: pictures
// as parts of their own, sections in either orientation, and a footer with
// the page numbers.
namespace dotx {

inline const QString kSpazioR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
inline const QString kSpazioWp =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/wordprocessingDrawing");
inline const QString kSpazioA =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/main");
inline const QString kSpazioPic =
    QStringLiteral("http://schemas.openxmlformats.org/drawingml/2006/picture");
inline const QString kIdPiede = QStringLiteral("rIdPiede");

// A picture's part in the package and its relationship's id.
struct ParteImmagine {
  std::string nome;  // "word/media/immagine1.png"
  QString id;        // "rIdImmagine1"
  const Immagine* immagine;
};

// The pictures of the report, numbered in the order they stand.
std::vector<ParteImmagine> PartiImmagini(const Relazione& relazione);

// Whether the document needs the namespaces of relationships and drawings.
bool HaRiferimenti(const Relazione& relazione);

// The picture of parte as an inline drawing in a centred paragraph; indice
// numbers the drawings of the document from 1.
void ScriviImmagine(QXmlStreamWriter& xml, const ParteImmagine& parte, int indice);

// A section's properties: the page in the orientation, the footer when the
// report has one.
void ScriviProprietaSezione(QXmlStreamWriter& xml, Orientamento orientamento, bool piede);

// The paragraph that ends a section with these properties.
void ChiudiSezione(QXmlStreamWriter& xml, Orientamento orientamento, bool piede);

// The footer part: the text on the left, "Pagina N di M" on the right.
QByteArray Piede(const PiePagina& piede);

}  // namespace dotx
