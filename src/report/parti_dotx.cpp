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
// A template: the word processor opens it as a new, untitled document.
const QString kTipoModello = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
const QString kTipoStili =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
// Single line spacing, no space between paragraphs: one paragraph, one line.
const QString kInterlinea = QStringLiteral("240");
// Word's distance of the (absent) header and footer from the page's edge.
const QString kDistanzaTestataPiede = QStringLiteral("708");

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

QByteArray Relazione(const QString& tipo, const QString& destinazione) {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeDefaultNamespace(kSpazioRelazioni);
  xml.writeStartElement(kSpazioRelazioni, QStringLiteral("Relationships"));
  Elemento(xml, QStringLiteral("Relationship"),
           {{QStringLiteral("Id"), QStringLiteral("rId1")},
            {QStringLiteral("Type"), tipo},
            {QStringLiteral("Target"), destinazione}});
  xml.writeEndElement();
  return parte.Fine();
}

void AttributoW(QXmlStreamWriter& xml, const char* nome, const QString& valore) {
  xml.writeAttribute(kSpazioW, QString::fromLatin1(nome), valore);
}

QString TwipTesto(float punti) {
  return QString::number(Twip(punti));
}

void ScriviSezione(QXmlStreamWriter& xml, const memoria::Pagina& pagina) {
  xml.writeStartElement(kSpazioW, QStringLiteral("sectPr"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("pgSz"));
  AttributoW(xml, "w", TwipTesto(pagina.larghezza));
  AttributoW(xml, "h", TwipTesto(pagina.altezza));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("pgMar"));
  AttributoW(xml, "top", TwipTesto(pagina.margineSuperiore));
  AttributoW(xml, "right", TwipTesto(pagina.margineDestro));
  AttributoW(xml, "bottom", TwipTesto(pagina.margineInferiore));
  AttributoW(xml, "left", TwipTesto(pagina.margineSinistro));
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
  xml.writeEndElement();
  return parte.Fine();
}

QByteArray RelazioniPacchetto() {
  return Relazione(kRelazioneDocumento, QStringLiteral("word/document.xml"));
}

QByteArray RelazioniDocumento() {
  return Relazione(kRelazioneStili, QStringLiteral("styles.xml"));
}

// The document's default font, so that whatever carries no font of its own,
// empty paragraphs included, has the template's.
QByteArray Stili(const memoria::Documento& documento) {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeNamespace(kSpazioW, QStringLiteral("w"));
  xml.writeStartElement(kSpazioW, QStringLiteral("styles"));
  xml.writeStartElement(kSpazioW, QStringLiteral("docDefaults"));
  xml.writeStartElement(kSpazioW, QStringLiteral("rPrDefault"));
  ScriviCarattere(xml, documento.predefinito);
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

QByteArray CorpoDocumento(const memoria::Documento& documento) {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeNamespace(kSpazioW, QStringLiteral("w"));
  xml.writeStartElement(kSpazioW, QStringLiteral("document"));
  xml.writeStartElement(kSpazioW, QStringLiteral("body"));
  for (const memoria::Blocco& blocco : documento.corpo) {
    if (const auto* tabella = std::get_if<memoria::Tabella>(&blocco)) {
      ScriviTabella(xml, *tabella);
    } else {
      ScriviParagrafo(xml, std::get<memoria::Paragrafo>(blocco));
    }
  }
  ScriviSezione(xml, documento.pagina);
  xml.writeEndElement();
  xml.writeEndElement();
  return parte.Fine();
}

}  // namespace dotx
