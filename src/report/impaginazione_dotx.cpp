#include "report/impaginazione_dotx.h"

#include <cmath>
#include <variant>

#include "report/xml_word.h"

namespace dotx {

namespace {

// Word's distance of the header and footer from the page's edge.
const QString kDistanzaTestataPiede = QStringLiteral("708");
// The page of Word's default template: A4, 2.5 cm at the top, 2 cm elsewhere.
constexpr double kLatoCortoA4Cm = 21.0;
constexpr double kLatoLungoA4Cm = 29.7;
constexpr double kMargineSuperioreCm = 2.5;
constexpr double kMargineCm = 2.0;
constexpr double kEmuPerCm = 360000;

void AttributoW(QXmlStreamWriter& xml, const char* nome, const QString& valore) {
  xml.writeAttribute(kSpazioW, QString::fromLatin1(nome), valore);
}

QString TwipTesto(double centimetri) {
  return QString::number(Twip(centimetri));
}

QString Emu(double centimetri) {
  return QString::number(std::llround(centimetri * kEmuPerCm));
}

void Estensione(QXmlStreamWriter& xml, const QString& spazio, const QString& nome,
                double larghezzaCm, double altezzaCm) {
  xml.writeEmptyElement(spazio, nome);
  xml.writeAttribute(QStringLiteral("cx"), Emu(larghezzaCm));
  xml.writeAttribute(QStringLiteral("cy"), Emu(altezzaCm));
}

void ScriviFoto(QXmlStreamWriter& xml, const ParteImmagine& parte, double larghezzaCm,
                double altezzaCm) {
  xml.writeStartElement(kSpazioPic, QStringLiteral("pic"));
  xml.writeStartElement(kSpazioPic, QStringLiteral("nvPicPr"));
  xml.writeEmptyElement(kSpazioPic, QStringLiteral("cNvPr"));
  xml.writeAttribute(QStringLiteral("id"), QStringLiteral("0"));
  xml.writeAttribute(QStringLiteral("name"), QString::fromStdString(parte.nome));
  xml.writeEmptyElement(kSpazioPic, QStringLiteral("cNvPicPr"));
  xml.writeEndElement();
  xml.writeStartElement(kSpazioPic, QStringLiteral("blipFill"));
  xml.writeEmptyElement(kSpazioA, QStringLiteral("blip"));
  xml.writeAttribute(kSpazioR, QStringLiteral("embed"), parte.id);
  xml.writeStartElement(kSpazioA, QStringLiteral("stretch"));
  xml.writeEmptyElement(kSpazioA, QStringLiteral("fillRect"));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeStartElement(kSpazioPic, QStringLiteral("spPr"));
  xml.writeStartElement(kSpazioA, QStringLiteral("xfrm"));
  xml.writeEmptyElement(kSpazioA, QStringLiteral("off"));
  xml.writeAttribute(QStringLiteral("x"), QStringLiteral("0"));
  xml.writeAttribute(QStringLiteral("y"), QStringLiteral("0"));
  Estensione(xml, kSpazioA, QStringLiteral("ext"), larghezzaCm, altezzaCm);
  xml.writeEndElement();
  xml.writeStartElement(kSpazioA, QStringLiteral("prstGeom"));
  xml.writeAttribute(QStringLiteral("prst"), QStringLiteral("rect"));
  xml.writeEmptyElement(kSpazioA, QStringLiteral("avLst"));
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
}

void ScriviCampo(QXmlStreamWriter& xml, const char* istruzione, const Carattere& carattere) {
  xml.writeStartElement(kSpazioW, QStringLiteral("fldSimple"));
  AttributoW(xml, "instr", QString::fromLatin1(istruzione));
  xml.writeStartElement(kSpazioW, QStringLiteral("r"));
  ScriviCarattere(xml, carattere);
  xml.writeTextElement(kSpazioW, QStringLiteral("t"), QStringLiteral("1"));
  xml.writeEndElement();
  xml.writeEndElement();
}

void ScriviSpezzone(QXmlStreamWriter& xml, const QString& testo, const Carattere& carattere) {
  xml.writeStartElement(kSpazioW, QStringLiteral("r"));
  ScriviCarattere(xml, carattere);
  xml.writeStartElement(kSpazioW, QStringLiteral("t"));
  xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
  xml.writeCharacters(testo);
  xml.writeEndElement();
  xml.writeEndElement();
}

}  // namespace

std::vector<ParteImmagine> PartiImmagini(const Relazione& relazione) {
  std::vector<ParteImmagine> parti;
  for (const Blocco& blocco : relazione.corpo) {
    if (const auto* immagine = std::get_if<Immagine>(&blocco)) {
      const QString numero = QString::number(parti.size() + 1);
      parti.push_back({"word/media/immagine" + numero.toStdString() + ".png",
                       QStringLiteral("rIdImmagine") + numero, immagine});
    }
  }
  return parti;
}

bool HaRiferimenti(const Relazione& relazione) {
  return relazione.piePagina.has_value() || !PartiImmagini(relazione).empty();
}

void ScriviImmagine(QXmlStreamWriter& xml, const ParteImmagine& parte, int indice) {
  const Immagine& immagine = *parte.immagine;
  const double larghezza = immagine.larghezzaCm;
  const double altezza =
      immagine.larghezzaPx > 0 ? larghezza * immagine.altezzaPx / immagine.larghezzaPx : 0;
  xml.writeStartElement(kSpazioW, QStringLiteral("p"));
  xml.writeStartElement(kSpazioW, QStringLiteral("pPr"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("jc"));
  AttributoW(xml, "val", QStringLiteral("center"));
  xml.writeEndElement();
  xml.writeStartElement(kSpazioW, QStringLiteral("r"));
  xml.writeStartElement(kSpazioW, QStringLiteral("drawing"));
  xml.writeStartElement(kSpazioWp, QStringLiteral("inline"));
  for (const char* distanza : {"distT", "distB", "distL", "distR"}) {
    xml.writeAttribute(QString::fromLatin1(distanza), QStringLiteral("0"));
  }
  Estensione(xml, kSpazioWp, QStringLiteral("extent"), larghezza, altezza);
  xml.writeEmptyElement(kSpazioWp, QStringLiteral("docPr"));
  xml.writeAttribute(QStringLiteral("id"), QString::number(indice));
  xml.writeAttribute(QStringLiteral("name"), QStringLiteral("Immagine ") + QString::number(indice));
  xml.writeAttribute(QStringLiteral("descr"), QString::fromStdString(immagine.descrizione));
  xml.writeStartElement(kSpazioA, QStringLiteral("graphic"));
  xml.writeStartElement(kSpazioA, QStringLiteral("graphicData"));
  xml.writeAttribute(QStringLiteral("uri"), kSpazioPic);
  ScriviFoto(xml, parte, larghezza, altezza);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndElement();
}

void ScriviProprietaSezione(QXmlStreamWriter& xml, Orientamento orientamento, bool piede) {
  const bool orizzontale = orientamento == Orientamento::Orizzontale;
  xml.writeStartElement(kSpazioW, QStringLiteral("sectPr"));
  if (piede) {
    xml.writeEmptyElement(kSpazioW, QStringLiteral("footerReference"));
    AttributoW(xml, "type", QStringLiteral("default"));
    xml.writeAttribute(kSpazioR, QStringLiteral("id"), kIdPiede);
  }
  xml.writeEmptyElement(kSpazioW, QStringLiteral("pgSz"));
  AttributoW(xml, "w", TwipTesto(orizzontale ? kLatoLungoA4Cm : kLatoCortoA4Cm));
  AttributoW(xml, "h", TwipTesto(orizzontale ? kLatoCortoA4Cm : kLatoLungoA4Cm));
  if (orizzontale) {
    AttributoW(xml, "orient", QStringLiteral("landscape"));
  }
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

void ChiudiSezione(QXmlStreamWriter& xml, Orientamento orientamento, bool piede) {
  xml.writeStartElement(kSpazioW, QStringLiteral("p"));
  xml.writeStartElement(kSpazioW, QStringLiteral("pPr"));
  ScriviProprietaSezione(xml, orientamento, piede);
  xml.writeEndElement();
  xml.writeEndElement();
}

QByteArray Piede(const PiePagina& piede) {
  QByteArray testo;
  QXmlStreamWriter xml(&testo);
  xml.writeStartDocument(QStringLiteral("1.0"), true);
  xml.writeNamespace(kSpazioW, QStringLiteral("w"));
  xml.writeStartElement(kSpazioW, QStringLiteral("ftr"));
  xml.writeStartElement(kSpazioW, QStringLiteral("p"));
  xml.writeStartElement(kSpazioW, QStringLiteral("pPr"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("jc"));
  AttributoW(xml, "val", QStringLiteral("center"));
  ScriviCarattere(xml, piede.carattere);
  xml.writeEndElement();
  QString prima = QString::fromStdString(piede.testo);
  ScriviSpezzone(xml,
                 prima.isEmpty() ? QStringLiteral("Pagina ") : prima + QStringLiteral(" — Pagina "),
                 piede.carattere);
  ScriviCampo(xml, "PAGE", piede.carattere);
  ScriviSpezzone(xml, QStringLiteral(" di "), piede.carattere);
  ScriviCampo(xml, "NUMPAGES", piede.carattere);
  xml.writeEndElement();
  xml.writeEndElement();
  xml.writeEndDocument();
  return testo;
}

}  // namespace dotx
