#pragma once

#include <QString>
#include <QXmlStreamWriter>
#include <string>

#include "report/documento_memoria.h"

// Pieces of WordprocessingML shared by the parts of the package.
namespace dotx {

inline const QString kSpazioW =
    QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

int Twip(float punti);
int MezziPunti(float punti);
QString Testo(const std::string& testo);

void ScriviCarattere(QXmlStreamWriter& xml, const memoria::Carattere& carattere);  // a w:rPr
void ScriviParagrafo(QXmlStreamWriter& xml, const memoria::Paragrafo& paragrafo);
void ScriviTabella(QXmlStreamWriter& xml, const memoria::Tabella& tabella);

}  // namespace dotx
