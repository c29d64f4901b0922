#include "report/xml_word.h"

#include <cmath>

namespace dotx {

namespace {

constexpr double kTwipPerPollice = 1440;
constexpr double kCentimetriPerPollice = 2.54;
const QString kBordo = QStringLiteral("single");
const QString kSpessoreBordo = QStringLiteral("4");  // eighths of a point: Word's thin line

QString ValoreAllineamento(Allineamento allineamento) {
  return allineamento == Allineamento::Centro ? QStringLiteral("center") : QStringLiteral("left");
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

QString Testo(const std::string& testo) {
  return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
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
void ScriviTesto(QXmlStreamWriter& xml, const QString& testo) {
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

void ScriviProprietaTabella(QXmlStreamWriter& xml, const Tabella& tabella) {
  int larghezza = 0;
  for (double colonna : tabella.larghezzeCm) {
    larghezza += Twip(colonna);
  }
  xml.writeStartElement(kSpazioW, QStringLiteral("tblPr"));
  Misura(xml, QStringLiteral("tblW"), larghezza);
  Valore(xml, QStringLiteral("jc"), ValoreAllineamento(tabella.allineamento));
  ScriviBordi(xml);
  xml.writeEmptyElement(kSpazioW, QStringLiteral("tblLayout"));
  xml.writeAttribute(kSpazioW, QStringLiteral("type"), QStringLiteral("fixed"));
  xml.writeStartElement(kSpazioW, QStringLiteral("tblCellMar"));
  Misura(xml, QStringLiteral("left"), Twip(tabella.margineCellaCm));
  Misura(xml, QStringLiteral("right"), Twip(tabella.margineCellaCm));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeStartElement(kSpazioW, QStringLiteral("tblGrid"));
  for (double colonna : tabella.larghezzeCm) {
    xml.writeEmptyElement(kSpazioW, QStringLiteral("gridCol"));
    xml.writeAttribute(kSpazioW, QStringLiteral("w"), QString::number(Twip(colonna)));
  }
  xml.writeEndElement();
}

// A row shorter than the table is filled with empty cells.
void ScriviRiga(QXmlStreamWriter& xml, const Tabella& tabella, std::size_t riga) {
  const bool intestazione = static_cast<int>(riga) < tabella.righeIntestazione;
  const Carattere& carattere =
      intestazione ? tabella.carattereIntestazione : tabella.carattereCorpo;
  xml.writeStartElement(kSpazioW, QStringLiteral("tr"));
  if (intestazione) {
    xml.writeStartElement(kSpazioW, QStringLiteral("trPr"));
    Vuoto(xml, QStringLiteral("tblHeader"));
    xml.writeEndElement();
  }
  const std::vector<std::string>& testi = tabella.righe[riga];
  for (std::size_t colonna = 0; colonna < tabella.larghezzeCm.size(); ++colonna) {
    xml.writeStartElement(kSpazioW, QStringLiteral("tc"));
    xml.writeStartElement(kSpazioW, QStringLiteral("tcPr"));
    Misura(xml, QStringLiteral("tcW"), Twip(tabella.larghezzeCm[colonna]));
    xml.writeEndElement();
    ScriviParagrafo(xml, colonna < testi.size() ? testi[colonna] : std::string(), carattere,
                    tabella.allineamento);
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

}  // namespace

int Twip(double centimetri) {
  return static_cast<int>(std::lround(centimetri / kCentimetriPerPollice * kTwipPerPollice));
}

void ScriviCarattere(QXmlStreamWriter& xml, const Carattere& carattere) {
  xml.writeStartElement(kSpazioW, QStringLiteral("rPr"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("rFonts"));
  for (const char* insieme : {"ascii", "hAnsi", "cs"}) {
    xml.writeAttribute(kSpazioW, QString::fromLatin1(insieme), Testo(carattere.nome));
  }
  const QString mezziPunti = QString::number(std::lround(carattere.punti * 2));
  Valore(xml, QStringLiteral("sz"), mezziPunti);
  Valore(xml, QStringLiteral("szCs"), mezziPunti);
  xml.writeEndElement();
}

// The paragraph mark carries the font too: it sets the height of an empty
// line.
void ScriviParagrafo(QXmlStreamWriter& xml, const std::string& testo, const Carattere& carattere,
                     Allineamento allineamento) {
  xml.writeStartElement(kSpazioW, QStringLiteral("p"));
  xml.writeStartElement(kSpazioW, QStringLiteral("pPr"));
  Valore(xml, QStringLiteral("jc"), ValoreAllineamento(allineamento));
  ScriviCarattere(xml, carattere);
  xml.writeEndElement();
  if (!testo.empty()) {
    xml.writeStartElement(kSpazioW, QStringLiteral("r"));
    ScriviCarattere(xml, carattere);
    ScriviTesto(xml, Testo(testo));
    xml.writeEndElement();
  }
  xml.writeEndElement();
}

void ScriviTabella(QXmlStreamWriter& xml, const Tabella& tabella) {
  xml.writeStartElement(kSpazioW, QStringLiteral("tbl"));
  ScriviProprietaTabella(xml, tabella);
  for (std::size_t riga = 0; riga < tabella.righe.size(); ++riga) {
    ScriviRiga(xml, tabella, riga);
  }
  xml.writeEndElement();
}

}  // namespace dotx
