#include "report/xml_word.h"

#include <cmath>

namespace dotx {

namespace {

constexpr float kTwipPerPunto = 20;
const QString kBordo = QStringLiteral("single");
const QString kSpessoreBordo = QStringLiteral("4");  // eighths of a point: Word's thin line

QString Allineamento(memoria::Allineamento allineamento) {
  switch (allineamento) {
    case memoria::Allineamento::Centro:
      return QStringLiteral("center");
    case memoria::Allineamento::Destra:
      return QStringLiteral("right");
    case memoria::Allineamento::Giustificato:
      return QStringLiteral("both");
    default:
      return QStringLiteral("left");
  }
}

void Vuoto(QXmlStreamWriter& xml, const QString& nome) {
  xml.writeEmptyElement(kSpazioW, nome);
}

void Valore(QXmlStreamWriter& xml, const QString& nome, const QString& valore) {
  xml.writeEmptyElement(kSpazioW, nome);
  xml.writeAttribute(kSpazioW, QStringLiteral("val"), valore);
}

void Misura(QXmlStreamWriter& xml, const QString& nome, int twip) {
  xml.writeEmptyElement(kSpazioW, nome);
  xml.writeAttribute(kSpazioW, QStringLiteral("w"), QString::number(twip));
  xml.writeAttribute(kSpazioW, QStringLiteral("type"), QStringLiteral("dxa"));
}

void ScriviSpezzone(QXmlStreamWriter& xml, QString& spezzone) {
  if (spezzone.isEmpty()) {
    return;
  }
  xml.writeStartElement(kSpazioW, QStringLiteral("t"));
  xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
  xml.writeCharacters(spezzone);
  xml.writeEndElement();
  spezzone.clear();
}

// A tab and a line break have elements of their own; other control
// characters cannot stand in XML and are left out.
void ScriviTestoFrammento(QXmlStreamWriter& xml, const QString& testo) {
  QString spezzone;
  for (const QChar c : testo) {
    if (c == u'\t' || c == u'\n' || c == u'\v') {
      ScriviSpezzone(xml, spezzone);
      Vuoto(xml, c == u'\t' ? QStringLiteral("tab") : QStringLiteral("br"));
    } else if (c.unicode() >= 0x20 && c.unicode() != 0xFFFE && c.unicode() != 0xFFFF) {
      spezzone.append(c);
    }
  }
  ScriviSpezzone(xml, spezzone);
}

void ScriviBordi(QXmlStreamWriter& xml) {
  xml.writeStartElement(kSpazioW, QStringLiteral("tblBorders"));
  for (const char* lato : {"top", "left", "bottom", "right", "insideH", "insideV"}) {
    Valore(xml, QString::fromLatin1(lato), kBordo);
    xml.writeAttribute(kSpazioW, QStringLiteral("sz"), kSpessoreBordo);
    xml.writeAttribute(kSpazioW, QStringLiteral("space"), QStringLiteral("0"));
    xml.writeAttribute(kSpazioW, QStringLiteral("color"), QStringLiteral("auto"));
  }
  xml.writeEndElement();
}

void ScriviProprietaTabella(QXmlStreamWriter& xml, const memoria::Tabella& tabella) {
  int larghezza = 0;
  for (float colonna : tabella.larghezze) {
    larghezza += Twip(colonna);
  }
  xml.writeStartElement(kSpazioW, QStringLiteral("tblPr"));
  Misura(xml, QStringLiteral("tblW"), larghezza);
  Valore(xml, QStringLiteral("jc"),
         tabella.allineamento == memoria::Allineamento::Giustificato
             ? QStringLiteral("left")
             : Allineamento(tabella.allineamento));
  ScriviBordi(xml);
  xml.writeEmptyElement(kSpazioW, QStringLiteral("tblLayout"));
  xml.writeAttribute(kSpazioW, QStringLiteral("type"), QStringLiteral("fixed"));
  xml.writeStartElement(kSpazioW, QStringLiteral("tblCellMar"));
  Misura(xml, QStringLiteral("left"), Twip(tabella.margineCella));
  Misura(xml, QStringLiteral("right"), Twip(tabella.margineCella));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeStartElement(kSpazioW, QStringLiteral("tblGrid"));
  for (float colonna : tabella.larghezze) {
    xml.writeEmptyElement(kSpazioW, QStringLiteral("gridCol"));
    xml.writeAttribute(kSpazioW, QStringLiteral("w"), QString::number(Twip(colonna)));
  }
  xml.writeEndElement();
}

void ScriviRiga(QXmlStreamWriter& xml, const memoria::Tabella& tabella, std::size_t riga) {
  xml.writeStartElement(kSpazioW, QStringLiteral("tr"));
  if (tabella.intestazioni[riga]) {
    xml.writeStartElement(kSpazioW, QStringLiteral("trPr"));
    Vuoto(xml, QStringLiteral("tblHeader"));
    xml.writeEndElement();
  }
  for (std::size_t colonna = 0; colonna < tabella.larghezze.size(); ++colonna) {
    xml.writeStartElement(kSpazioW, QStringLiteral("tc"));
    xml.writeStartElement(kSpazioW, QStringLiteral("tcPr"));
    Misura(xml, QStringLiteral("tcW"), Twip(tabella.larghezze[colonna]));
    xml.writeEndElement();
    for (const memoria::Paragrafo& paragrafo : tabella.celle[riga][colonna].paragrafi) {
      ScriviParagrafo(xml, paragrafo);
    }
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

}  // namespace

int Twip(float punti) {
  return static_cast<int>(std::lround(punti * kTwipPerPunto));
}

int MezziPunti(float punti) {
  return static_cast<int>(std::lround(punti * 2));
}

QString Testo(const std::string& testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

void ScriviCarattere(QXmlStreamWriter& xml, const memoria::Carattere& carattere) {
  xml.writeStartElement(kSpazioW, QStringLiteral("rPr"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("rFonts"));
  for (const char* insieme : {"ascii", "hAnsi", "cs"}) {
    xml.writeAttribute(kSpazioW, QString::fromLatin1(insieme), Testo(carattere.nome));
  }
  const QString mezziPunti = QString::number(MezziPunti(carattere.punti));
  Valore(xml, QStringLiteral("sz"), mezziPunti);
  Valore(xml, QStringLiteral("szCs"), mezziPunti);
  xml.writeEndElement();
}

void ScriviParagrafo(QXmlStreamWriter& xml, const memoria::Paragrafo& paragrafo) {
  xml.writeStartElement(kSpazioW, QStringLiteral("p"));
  xml.writeStartElement(kSpazioW, QStringLiteral("pPr"));
  Valore(xml, QStringLiteral("jc"), Allineamento(paragrafo.allineamento));
  ScriviCarattere(xml, paragrafo.marca);
  xml.writeEndElement();
  for (const memoria::Frammento& frammento : paragrafo.frammenti) {
    xml.writeStartElement(kSpazioW, QStringLiteral("r"));
    ScriviCarattere(xml, frammento.carattere);
    ScriviTestoFrammento(xml, Testo(frammento.testo));
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

void ScriviTabella(QXmlStreamWriter& xml, const memoria::Tabella& tabella) {
  xml.writeStartElement(kSpazioW, QStringLiteral("tbl"));
  ScriviProprietaTabella(xml, tabella);
  for (std::size_t riga = 0; riga < tabella.celle.size(); ++riga) {
    ScriviRiga(xml, tabella, riga);
  }
  xml.writeEndElement();
}

}  // namespace dotx
