#include "report/parti_dotx.h"

#include <QXmlStreamWriter>
#include <variant>

#include "report/xml_word.h"

namespace dotx {

namespace {

const QString kSpazioTipi =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/content-types");
const QString kSpazioRelazioni =
    QStringLiteral("http://schemas.openxmlformats.org/package/2006/relationships");
const QString kRelazioneDocumento = QStringLiteral(
    "http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument");
const QString kRelazioneStili =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/styles");
const QString kRelazionePiede =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/footer");
// The namespace of the relationship ids that parts refer to.
const QString kSpazioR =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships");
const QString kIdStili = QStringLiteral("rId1");
const QString kIdPiede = QStringLiteral("rId2");
// A template: the word processor opens it as a new, untitled document.
const QString kTipoModello = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
const QString kTipoStili =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
const QString kTipoPiede =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");
// Single line spacing, no space between paragraphs: one paragraph, one line.
const QString kInterlinea = QStringLiteral("240");
// Word's distance of the (absent) header and footer from the page's edge.
const QString kDistanzaTestataPiede = QStringLiteral("708");
// The page of Word's default template: A4 portrait, 2.5 cm at the top, 2 cm
// elsewhere; its font for whatever carries none of its own.
constexpr double kLarghezzaA4Cm = 21.0;
constexpr double kAltezzaA4Cm = 29.7;
constexpr double kMargineSuperioreCm = 2.5;
constexpr double kMargineCm = 2.0;
const Carattere kCarattereModello{"Times New Roman", 10};

// A part in the making: the XML text and its writer.
class Parte {
 public:
  Parte() : xml_(&testo_) { xml_.writeStartDocument(QStringLiteral("1.0"), true); }
  QXmlStreamWriter& xml() { return xml_; }
  QByteArray Fine() {
    xml_.writeEndDocument();
    return testo_;
  }

 private:
  QByteArray testo_;
  QXmlStreamWriter xml_;
};

void Elemento(QXmlStreamWriter& xml, const QString& nome,
              std::initializer_list<std::pair<QString, QString>> attributi) {
  xml.writeEmptyElement(nome);
  for (const auto& [chiave, valore] : attributi) {
    xml.writeAttribute(chiave, valore);
  }
}

struct Relazione1 {
  QString id, tipo, destinazione;
};

QByteArray ParteRelazioni(std::initializer_list<Relazione1> relazioni) {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeDefaultNamespace(kSpazioRelazioni);
  xml.writeStartElement(kSpazioRelazioni, QStringLiteral("Relationships"));
  for (const Relazione1& r : relazioni) {
    Elemento(xml, QStringLiteral("Relationship"),
             {{QStringLiteral("Id"), r.id},
              {QStringLiteral("Type"), r.tipo},
              {QStringLiteral("Target"), r.destinazione}});
  }
  xml.writeEndElement();
  return parte.Fine();
}

void AttributoW(QXmlStreamWriter& xml, const char* nome, const QString& valore) {
  xml.writeAttribute(kSpazioW, QString::fromLatin1(nome), valore);
}

QString TwipTesto(double centimetri) {
  return QString::number(Twip(centimetri));
}

void ScriviSezione(QXmlStreamWriter& xml) {
  xml.writeStartElement(kSpazioW, QStringLiteral("sectPr"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("footerReference"));
  AttributoW(xml, "type", QStringLiteral("default"));
  xml.writeAttribute(kSpazioR, QStringLiteral("id"), kIdPiede);
  xml.writeEmptyElement(kSpazioW, QStringLiteral("pgSz"));
  AttributoW(xml, "w", TwipTesto(kLarghezzaA4Cm));
  AttributoW(xml, "h", TwipTesto(kAltezzaA4Cm));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("pgMar"));
  AttributoW(xml, "top", TwipTesto(kMargineSuperioreCm));
  AttributoW(xml, "right", TwipTesto(kMargineCm));
  AttributoW(xml, "bottom", TwipTesto(kMargineCm));
  AttributoW(xml, "left", TwipTesto(kMargineCm));
  AttributoW(xml, "header", kDistanzaTestataPiede);
  AttributoW(xml, "footer", kDistanzaTestataPiede);
  AttributoW(xml, "gutter", QStringLiteral("0"));
  xml.writeEndElement();
}

void ScriviStile(QXmlStreamWriter& xml, const char* tipo, const char* id, const char* nome) {
  xml.writeStartElement(kSpazioW, QStringLiteral("style"));
  AttributoW(xml, "type", QString::fromLatin1(tipo));
  AttributoW(xml, "default", QStringLiteral("1"));
  AttributoW(xml, "styleId", QString::fromLatin1(id));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("name"));
  AttributoW(xml, "val", QString::fromLatin1(nome));
  xml.writeEndElement();
}

}  // namespace

QByteArray TipiContenuto() {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeDefaultNamespace(kSpazioTipi);
  xml.writeStartElement(kSpazioTipi, QStringLiteral("Types"));
  Elemento(xml, QStringLiteral("Default"),
           {{QStringLiteral("Extension"), QStringLiteral("rels")},
            {QStringLiteral("ContentType"),
             QStringLiteral("application/vnd.openxmlformats-package.relationships+xml")}});
  Elemento(xml, QStringLiteral("Default"),
           {{QStringLiteral("Extension"), QStringLiteral("xml")},
            {QStringLiteral("ContentType"), QStringLiteral("application/xml")}});
  Elemento(xml, QStringLiteral("Override"),
           {{QStringLiteral("PartName"), QStringLiteral("/word/document.xml")},
            {QStringLiteral("ContentType"), kTipoModello}});
  Elemento(xml, QStringLiteral("Override"),
           {{QStringLiteral("PartName"), QStringLiteral("/word/styles.xml")},
            {QStringLiteral("ContentType"), kTipoStili}});
  Elemento(xml, QStringLiteral("Override"),
           {{QStringLiteral("PartName"), QStringLiteral("/word/footer1.xml")},
            {QStringLiteral("ContentType"), kTipoPiede}});
  xml.writeEndElement();
  return parte.Fine();
}

QByteArray RelazioniPacchetto() {
  return ParteRelazioni(
      {{QStringLiteral("rId1"), kRelazioneDocumento, QStringLiteral("word/document.xml")}});
}

QByteArray RelazioniDocumento() {
  return ParteRelazioni({{kIdStili, kRelazioneStili, QStringLiteral("styles.xml")},
                         {kIdPiede, kRelazionePiede, QStringLiteral("footer1.xml")}});
}

// The document's default font, so that whatever carries no font of its own
// has the template's.
QByteArray Stili() {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeNamespace(kSpazioW, QStringLiteral("w"));
  xml.writeStartElement(kSpazioW, QStringLiteral("styles"));
  xml.writeStartElement(kSpazioW, QStringLiteral("docDefaults"));
  xml.writeStartElement(kSpazioW, QStringLiteral("rPrDefault"));
  ScriviCarattere(xml, kCarattereModello);
  xml.writeEndElement();
  xml.writeStartElement(kSpazioW, QStringLiteral("pPrDefault"));
  xml.writeStartElement(kSpazioW, QStringLiteral("pPr"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("spacing"));
  AttributoW(xml, "after", QStringLiteral("0"));
  AttributoW(xml, "line", kInterlinea);
  AttributoW(xml, "lineRule", QStringLiteral("auto"));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  ScriviStile(xml, "paragraph", "Normal", "Normal");
  ScriviStile(xml, "table", "TableNormal", "Normal Table");
  xml.writeEndElement();
  return parte.Fine();
}

// A body may not end with a table: an empty paragraph follows the last one,
// in its body font and alignment.
QByteArray CorpoDocumento(const Relazione& relazione) {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeNamespace(kSpazioW, QStringLiteral("w"));
  xml.writeNamespace(kSpazioR, QStringLiteral("r"));
  xml.writeStartElement(kSpazioW, QStringLiteral("document"));
  xml.writeStartElement(kSpazioW, QStringLiteral("body"));
  for (const Blocco& blocco : relazione.corpo) {
    if (const auto* tabella = std::get_if<Tabella>(&blocco)) {
      ScriviTabella(xml, *tabella);
    } else {
      const auto& paragrafo = std::get<Paragrafo>(blocco);
      ScriviParagrafo(xml, paragrafo.testo, paragrafo.carattere, paragrafo.allineamento);
    }
  }
  if (!relazione.corpo.empty()) {
    if (const auto* ultima = std::get_if<Tabella>(&relazione.corpo.back())) {
      ScriviParagrafo(xml, {}, ultima->carattereCorpo, ultima->allineamento);
    }
  }
  ScriviSezione(xml);
  xml.writeEndElement();
  xml.writeEndElement();
  return parte.Fine();
}

QByteArray PiePagina(const struct PiePagina& piede) {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeNamespace(kSpazioW, QStringLiteral("w"));
  xml.writeStartElement(kSpazioW, QStringLiteral("ftr"));
  xml.writeStartElement(kSpazioW, QStringLiteral("p"));
  xml.writeStartElement(kSpazioW, QStringLiteral("pPr"));
  xml.writeStartElement(kSpazioW, QStringLiteral("tabs"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("tab"));
  AttributoW(xml, "val", QStringLiteral("right"));
  AttributoW(xml, "pos", TwipTesto(kLarghezzaA4Cm - 2 * kMargineCm));
  xml.writeEndElement();
  ScriviCarattere(xml, piede.carattere);
  xml.writeEndElement();
  const auto testo = [&](const QString& t) {
    xml.writeStartElement(kSpazioW, QStringLiteral("r"));
    ScriviCarattere(xml, piede.carattere);
    if (t == QStringLiteral("\t")) {
      xml.writeEmptyElement(kSpazioW, QStringLiteral("tab"));
    } else {
      xml.writeStartElement(kSpazioW, QStringLiteral("t"));
      xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
      xml.writeCharacters(t);
      xml.writeEndElement();
    }
    xml.writeEndElement();
  };
  // A field with the text shown until the word processor updates it.
  const auto campo = [&](const char* istruzione) {
    xml.writeStartElement(kSpazioW, QStringLiteral("fldSimple"));
    AttributoW(xml, "instr", QStringLiteral(" %1 ").arg(QString::fromLatin1(istruzione)));
    testo(QStringLiteral("1"));
    xml.writeEndElement();
  };
  testo(QString::fromStdString(piede.data));
  testo(QStringLiteral("\t"));
  testo(QStringLiteral("Pagina "));
  campo("PAGE");
  testo(QStringLiteral(" di "));
  campo("NUMPAGES");
  xml.writeEndElement();
  xml.writeEndElement();
  return parte.Fine();
}

}  // namespace dotx
