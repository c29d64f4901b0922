#include "report/impaginazione_dotx.h"

#include <cmath>
#include <variant>

#include "report/xml_word.h"

namespace dotx {

namespace {

// Word's distance of the header and footer from the page's edge.
const QString kDistanzaTestataPiede = QStringLiteral("708");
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

void ScriviProprietaSezione(QXmlStreamWriter& xml, Orientamento orientamento) {
  const bool orizzontale = orientamento == Orientamento::Orizzontale;
  xml.writeStartElement(kSpazioW, QStringLiteral("sectPr"));
  xml.writeEmptyElement(kSpazioW, QStringLiteral("footerReference"));
  AttributoW(xml, "type", QStringLiteral("default"));
  xml.writeAttribute(kSpazioR, QStringLiteral("id"), kIdPiede);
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

void ChiudiSezione(QXmlStreamWriter& xml, Orientamento orientamento) {
  xml.writeStartElement(kSpazioW, QStringLiteral("p"));
  xml.writeStartElement(kSpazioW, QStringLiteral("pPr"));
  ScriviProprietaSezione(xml, orientamento);
  xml.writeEndElement();
  xml.writeEndElement();
}

}  // namespace dotx
