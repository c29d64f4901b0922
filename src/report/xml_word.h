#pragma once

#include <QString>
#include <QXmlStreamWriter>
#include <string>

#include "report/relazione.h"

// Pieces of WordprocessingML shared by the parts of the package.
namespace dotx {

inline const QString kSpazioW =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

// A length in twentieths of a point, as the format measures it.
int Twip(double centimetri);

void ScriviCarattere(QXmlStreamWriter& xml, const Carattere& carattere);  // a w:rPr
void ScriviParagrafo(QXmlStreamWriter& xml, const std::string& testo, const Carattere& carattere,
                     Allineamento allineamento);
void ScriviTabella(QXmlStreamWriter& xml, const Tabella& tabella);

}  // namespace dotx
