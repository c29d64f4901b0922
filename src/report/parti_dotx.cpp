/*
 * Builds the XML parts of a word-processing package: content types, package and document
 * relationships, styles, body and footer. Each part is written through a Parte, which owns a byte
 * buffer and the QXmlStreamWriter that fills it, and comes back as bytes from Fine. TipiContenuto,
 * RelazioniDocumento and CorpoDocumento each derive the picture list from PartiImmagini on the
 * same Relazione, which keeps the png default, the image relationships and the drawings in the
 * body in step. The content type chosen for document.xml is what makes the package a template or a
 * document.
 */
#include "report/parti_dotx.h"

#include <QXmlStreamWriter>
#include <variant>

#include "report/impaginazione_dotx.h"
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
// The id under which document.xml refers to its styles part; the footer's relationship uses
// kIdPiede.
const QString kIdStili = QStringLiteral("rId1");
// A template: the word processor opens it as a new, untitled document.
const QString kTipoModello = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template.main+xml");
const QString kTipoDocumento = QStringLiteral(
    "application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml");
const QString kRelazioneImmagine =
    QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/relationships/image");
const QString kTipoStili =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.styles+xml");
const QString kTipoPiede =
    QStringLiteral("application/vnd.openxmlformats-officedocument.wordprocessingml.footer+xml");
// Single line spacing, no space between paragraphs: one paragraph, one line.
const QString kInterlinea = QStringLiteral("240");
// The font of Word's default template, for whatever carries none of its own.
const Carattere kCarattereModello{"Times New Roman", 10};

// A part in the making: the XML text and its writer.
class Parte {
 public:
  // The writer is bound to testo_ by pointer, so testo_ must be declared before xml_, members
  // being built in declaration order; the declaration is written as version 1.0, standalone.
  Parte() : xml_(&testo_) { xml_.writeStartDocument(QStringLiteral("1.0"), true); }
  QXmlStreamWriter& xml() { return xml_; }
  // writeEndDocument closes every element still open; call this once, at the end, since it returns
  // the buffer the writer fills.
  QByteArray Fine() {
    xml_.writeEndDocument();
    return testo_;
  }

 private:
  QByteArray testo_;
  QXmlStreamWriter xml_;
};

// Writes an empty element whose attributes carry no namespace, in the order given; used for the
// package parts, not for WordprocessingML.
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

// One Relationship per entry, in the order given, under the relationships namespace declared as
// default so the elements have no prefix.
QByteArray ParteRelazioni(const std::vector<Relazione1>& relazioni) {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeDefaultNamespace(kSpazioRelazioni);
  xml.writeStartElement(kSpazioRelazioni, QStringLiteral("Relationships"));
  for (const Relazione1& relazione : relazioni) {
    Elemento(xml, QStringLiteral("Relationship"),
             {{QStringLiteral("Id"), relazione.id},
              {QStringLiteral("Type"), relazione.tipo},
              {QStringLiteral("Target"), relazione.destinazione}});
  }
  xml.writeEndElement();
  return parte.Fine();
}

// An attribute in the w namespace, which the writer prefixes with w: once that namespace has been
// declared.
void AttributoW(QXmlStreamWriter& xml, const char* nome, const QString& valore) {
  xml.writeAttribute(kSpazioW, QString::fromLatin1(nome), valore);
}

// Centimetres converted by Twip, written as the decimal text that WordprocessingML measures
// expect.
QString TwipTesto(double centimetri) {
  return QString::number(Twip(centimetri));
}

// Marks a style as the default of its type, with its id and shown name; Stili uses it for the
// default paragraph and table styles.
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

// The two Defaults cover every .rels and .xml part; png is added only when the report has
// pictures; the Overrides give the three word parts their own types.
QByteArray TipiContenuto(const Relazione& relazione, Pacchetto pacchetto) {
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
  if (!PartiImmagini(relazione).empty()) {
    Elemento(xml, QStringLiteral("Default"),
             {{QStringLiteral("Extension"), QStringLiteral("png")},
              {QStringLiteral("ContentType"), QStringLiteral("image/png")}});
  }
  // The only place the package kind matters: the template type opens untitled, the document type
  // opens as itself.
  Elemento(xml, QStringLiteral("Override"),
           {{QStringLiteral("PartName"), QStringLiteral("/word/document.xml")},
            {QStringLiteral("ContentType"),
             pacchetto == Pacchetto::Modello ? kTipoModello : kTipoDocumento}});
  Elemento(xml, QStringLiteral("Override"),
           {{QStringLiteral("PartName"), QStringLiteral("/word/styles.xml")},
            {QStringLiteral("ContentType"), kTipoStili}});
  Elemento(xml, QStringLiteral("Override"),
           {{QStringLiteral("PartName"), QStringLiteral("/word/footer1.xml")},
            {QStringLiteral("ContentType"), kTipoPiede}});
  xml.writeEndElement();
  return parte.Fine();
}

// The package root names word/document.xml as its main document; this rId1 belongs to the
// package's relationships and does not clash with the document's own rId1.
QByteArray RelazioniPacchetto() {
  return ParteRelazioni(
      {{QStringLiteral("rId1"), kRelazioneDocumento, QStringLiteral("word/document.xml")}});
}

// Targets are relative to the document's folder, word/.
QByteArray RelazioniDocumento(const Relazione& relazione) {
  // Styles and footer come first, then one relationship per picture; a picture's part name starts
  // with "word/", cut off to make the target relative, so "word/a.png" gives "a.png".
  std::vector<Relazione1> relazioni = {{kIdStili, kRelazioneStili, QStringLiteral("styles.xml")},
                                       {kIdPiede, kRelazionePiede, QStringLiteral("footer1.xml")}};
  for (const ParteImmagine& immagine : PartiImmagini(relazione)) {
    relazioni.push_back(
        {immagine.id, kRelazioneImmagine,
         QString::fromStdString(immagine.nome.substr(std::string("word/").size()))});
  }
  return ParteRelazioni(relazioni);
}

// The document's default font, so that whatever carries no font of its own
// has the template's.
QByteArray Stili() {
  // rPrDefault gets the template font; pPrDefault gets single spacing with nothing after, so each
  // Paragrafo fills one line.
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
// in its body font and alignment. The namespaces of drawings are declared
// only where there are pictures, so that a report of paragraphs and tables
// is written as it always was.
QByteArray CorpoDocumento(const Relazione& relazione) {
  Parte parte;
  QXmlStreamWriter& xml = parte.xml();
  xml.writeNamespace(kSpazioW, QStringLiteral("w"));
  xml.writeNamespace(kSpazioR, QStringLiteral("r"));
  if (!PartiImmagini(relazione).empty()) {
    xml.writeNamespace(kSpazioWp, QStringLiteral("wp"));
    xml.writeNamespace(kSpazioA, QStringLiteral("a"));
    xml.writeNamespace(kSpazioPic, QStringLiteral("pic"));
  }
  xml.writeStartElement(kSpazioW, QStringLiteral("document"));
  xml.writeStartElement(kSpazioW, QStringLiteral("body"));
  // The n-th Immagine block of the body is written with the n-th entry of this list and drawing
  // number n + 1, disegni counting the pictures written so far.
  const std::vector<ParteImmagine> immagini = PartiImmagini(relazione);
  // The orientation of the section now being written; the report opens in portrait.
  Orientamento orientamento = Orientamento::Verticale;
  int disegni = 0;
  for (const Blocco& blocco : relazione.corpo) {
    if (const auto* tabella = std::get_if<Tabella>(&blocco)) {
      ScriviTabella(xml, *tabella);
    } else if (const auto* paragrafo = std::get_if<Paragrafo>(&blocco)) {
      ScriviParagrafo(xml, paragrafo->testo, paragrafo->carattere, paragrafo->allineamento);
    } else if (std::holds_alternative<Immagine>(blocco)) {
      ScriviImmagine(xml, immagini[static_cast<std::size_t>(disegni)], disegni + 1);
      ++disegni;
    } else {
      ChiudiSezione(xml, orientamento);
      orientamento = std::get<Sezione>(blocco).orientamento;
    }
  }
  // Only the last block is checked; an empty corpo gets no paragraph, only the section properties.
  if (!relazione.corpo.empty()) {
    if (const auto* ultima = std::get_if<Tabella>(&relazione.corpo.back())) {
      ScriviParagrafo(xml, {}, ultima->carattereCorpo, ultima->allineamento);
    }
  }
  ScriviProprietaSezione(xml, orientamento);
  xml.writeEndElement();
  xml.writeEndElement();
  return parte.Fine();
}

// A single paragraph with a right tab stop at the portrait text width, so the page count lands at
// that position in every section, landscape ones included.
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
  AttributoW(xml, "pos", TwipTesto(kLarghezzaTestoVerticaleCm));
  xml.writeEndElement();
  // Run properties inside pPr set the font of the paragraph mark; every run below repeats them.
  ScriviCarattere(xml, piede.carattere);
  xml.writeEndElement();
  // A lone tab becomes a w:tab element; any other text a w:t with xml:space preserve, so the
  // spaces of "Pagina " and " di " are kept.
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
    // The instruction is padded with spaces, as in " PAGE ".
    AttributoW(xml, "instr", QStringLiteral(" %1 ").arg(QString::fromLatin1(istruzione)));
    // "1" is the text shown until the fields are updated.
    testo(QStringLiteral("1"));
    xml.writeEndElement();
  };
  // Runs in order: date, tab to the right stop, "Pagina ", PAGE, " di ", NUMPAGES, giving for
  // instance "Pagina 3 di 7" once updated.
  testo(QString::fromStdString(piede.data));
  testo(QStringLiteral("\t"));
  testo(QStringLiteral("Pagina "));
  campo("PAGE");
  testo(QStringLiteral(" di "));
  campo("NUMPAGES");
  // Closes the paragraph, then ftr.
  xml.writeEndElement();
  xml.writeEndElement();
  return parte.Fine();
}

}  // namespace dotx
