#include "lettura_dotx.h"

#include <zip.h>

#include <QByteArray>
#include <QXmlStreamReader>
#include <memory>
#include <stdexcept>

namespace {

const QString kW = QStringLiteral("http://schemas.openxmlformats.org/wordprocessingml/2006/main");

struct ChiudiZip {
  void operator()(zip_t* z) const { zip_discard(z); }
};

QByteArray LeggiVoce(zip_t* archivio, const char* nome) {
  zip_stat_t informazioni;
  zip_file_t* voce =
      zip_stat(archivio, nome, 0, &informazioni) == 0 ? zip_fopen(archivio, nome, 0) : nullptr;
  if (voce == nullptr) {
    throw std::runtime_error(std::string("voce mancante: ") + nome);
  }
  QByteArray dati(static_cast<qsizetype>(informazioni.size), '\0');
  const zip_int64_t letti = zip_fread(voce, dati.data(), informazioni.size);
  zip_fclose(voce);
  if (letti != static_cast<zip_int64_t>(informazioni.size)) {
    throw std::runtime_error(std::string("voce illeggibile: ") + nome);
  }
  return dati;
}

// Calls f for each child element; f returns false for those it leaves to skip.
template <class F>
void Figli(QXmlStreamReader& xml, F&& f) {
  while (xml.readNextStartElement()) {
    if (!f(xml.name())) {
      xml.skipCurrentElement();
    }
  }
}

QString Attributo(const QXmlStreamReader& xml, const char* nome) {
  return xml.attributes().value(kW, QString::fromLatin1(nome)).toString();
}

struct Carattere {
  std::string nome;
  double punti = 0;
};

Carattere LeggiRPr(QXmlStreamReader& xml, Carattere carattere) {
  Figli(xml, [&](QStringView nome) {
    if (nome == u"rFonts") {
      carattere.nome = Attributo(xml, "ascii").toStdString();
    } else if (nome == u"sz") {
      carattere.punti = Attributo(xml, "val").toDouble() / 2;
    }
    return false;
  });
  return carattere;
}

// A section's orientation from its page: the attribute when given, else the
// longer side.
std::string LeggiSezione(QXmlStreamReader& xml) {
  std::string orientamento;
  Figli(xml, [&](QStringView nome) {
    if (nome == u"pgSz") {
      orientamento = Attributo(xml, "orient").toStdString();
      if (orientamento.empty()) {
        orientamento =
            Attributo(xml, "w").toInt() > Attributo(xml, "h").toInt() ? "landscape" : "portrait";
      }
    }
    return false;
  });
  return orientamento;
}

// The relationship id of the first picture inside the current element.
std::string CercaImmagine(QXmlStreamReader& xml) {
  std::string id;
  int profondita = 1;
  while (profondita > 0 && !xml.atEnd()) {
    const auto token = xml.readNext();
    if (token == QXmlStreamReader::StartElement) {
      ++profondita;
      if (xml.name() == u"blip" && id.empty()) {
        id = xml.attributes()
                 .value(QStringLiteral("http://schemas.openxmlformats.org/officeDocument/2006/"
                                       "relationships"),
                        QStringLiteral("embed"))
                 .toString()
                 .toStdString();
      }
    } else if (token == QXmlStreamReader::EndElement) {
      --profondita;
    }
  }
  return id;
}

FrammentoLetto LeggiRun(QXmlStreamReader& xml, const Carattere& predefinito) {
  FrammentoLetto frammento;
  Carattere carattere = predefinito;
  Figli(xml, [&](QStringView nome) {
    if (nome == u"rPr") {
      carattere = LeggiRPr(xml, predefinito);
      return true;
    }
    if (nome == u"t") {
      frammento.testo += xml.readElementText().toStdString();
      return true;
    }
    if (nome == u"drawing") {
      frammento.immagine = CercaImmagine(xml);
      return true;
    }
    frammento.testo += nome == u"tab" ? "\t" : nome == u"br" ? "\n" : "";
    return false;
  });
  frammento.carattere = carattere.nome;
  frammento.punti = carattere.punti;
  return frammento;
}

ParagrafoLetto LeggiParagrafo(QXmlStreamReader& xml, const Carattere& predefinito) {
  ParagrafoLetto paragrafo;
  Carattere marca = predefinito;
  Figli(xml, [&](QStringView nome) {
    if (nome == u"pPr") {
      Figli(xml, [&](QStringView proprieta) {
        if (proprieta == u"jc") {
          paragrafo.allineamento = Attributo(xml, "val").toStdString();
        } else if (proprieta == u"rPr") {
          marca = LeggiRPr(xml, predefinito);
          return true;
        } else if (proprieta == u"sectPr") {
          paragrafo.fineSezione = LeggiSezione(xml);
          return true;
        }
        return false;
      });
      return true;
    }
    if (nome == u"r") {
      paragrafo.frammenti.push_back(LeggiRun(xml, predefinito));
      if (paragrafo.immagine.empty()) {
        paragrafo.immagine = paragrafo.frammenti.back().immagine;
      }
      return true;
    }
    return false;
  });
  paragrafo.carattereMarca = marca.nome;
  paragrafo.puntiMarca = marca.punti;
  return paragrafo;
}

CellaLetta LeggiCella(QXmlStreamReader& xml, const Carattere& predefinito) {
  CellaLetta cella;
  Figli(xml, [&](QStringView nome) {
    if (nome == u"tcPr") {
      Figli(xml, [&](QStringView proprieta) {
        if (proprieta == u"tcW") {
          cella.larghezza = Attributo(xml, "w").toInt();
        }
        return false;
      });
      return true;
    }
    if (nome == u"p") {
      cella.paragrafi.push_back(LeggiParagrafo(xml, predefinito));
      return true;
    }
    return false;
  });
  return cella;
}

RigaLetta LeggiRiga(QXmlStreamReader& xml, const Carattere& predefinito) {
  RigaLetta riga;
  Figli(xml, [&](QStringView nome) {
    if (nome == u"trPr") {
      Figli(xml, [&](QStringView proprieta) {
        riga.intestazione = riga.intestazione || proprieta == u"tblHeader";
        return false;
      });
      return true;
    }
    if (nome == u"tc") {
      riga.celle.push_back(LeggiCella(xml, predefinito));
      return true;
    }
    return false;
  });
  return riga;
}

void LeggiProprietaTabella(QXmlStreamReader& xml, TabellaLetta& tabella) {
  Figli(xml, [&](QStringView proprieta) {
    if (proprieta == u"jc") {
      tabella.allineamento = Attributo(xml, "val").toStdString();
    } else if (proprieta == u"tblLayout") {
      tabella.disposizione = Attributo(xml, "type").toStdString();
    }
    return false;
  });
}

TabellaLetta LeggiTabella(QXmlStreamReader& xml, const Carattere& predefinito) {
  TabellaLetta tabella;
  Figli(xml, [&](QStringView nome) {
    if (nome == u"tblPr") {
      LeggiProprietaTabella(xml, tabella);
      return true;
    }
    if (nome == u"tblGrid") {
      Figli(xml, [&](QStringView) {
        tabella.griglia.push_back(Attributo(xml, "w").toInt());
        return false;
      });
      return true;
    }
    if (nome == u"tr") {
      tabella.righe.push_back(LeggiRiga(xml, predefinito));
      return true;
    }
    return false;
  });
  return tabella;
}

void Controlla(const QXmlStreamReader& xml, const char* parte) {
  if (xml.hasError()) {
    throw std::runtime_error(std::string(parte) + ": " + xml.errorString().toStdString());
  }
}

Carattere LeggiStili(const QByteArray& testo) {
  QXmlStreamReader xml(testo);
  Carattere predefinito;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == u"rPrDefault") {
      xml.readNextStartElement();  // w:rPr
      predefinito = LeggiRPr(xml, predefinito);
    }
  }
  Controlla(xml, "styles.xml");
  return predefinito;
}

std::vector<BloccoLetto> LeggiCorpo(const QByteArray& testo, const Carattere& predefinito,
                                    std::string& ultimaSezione) {
  QXmlStreamReader xml(testo);
  std::vector<BloccoLetto> corpo;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.name() != u"body") {
      continue;
    }
    Figli(xml, [&](QStringView nome) {
      if (nome == u"p") {
        corpo.emplace_back(LeggiParagrafo(xml, predefinito));
        return true;
      }
      if (nome == u"tbl") {
        corpo.emplace_back(LeggiTabella(xml, predefinito));
        return true;
      }
      if (nome == u"sectPr") {
        ultimaSezione = LeggiSezione(xml);
        return true;
      }
      return false;
    });
  }
  Controlla(xml, "document.xml");
  return corpo;
}

// The attribute chiave → valore of every element named nome.
std::map<std::string, std::string> LeggiCoppie(const QByteArray& testo, const char* parte,
                                               QStringView nome, const QString& chiave,
                                               const QString& valore) {
  QXmlStreamReader xml(testo);
  std::map<std::string, std::string> coppie;
  while (!xml.atEnd()) {
    if (xml.readNext() == QXmlStreamReader::StartElement && xml.name() == nome) {
      coppie[xml.attributes().value(chiave).toString().toStdString()] =
          xml.attributes().value(valore).toString().toStdString();
    }
  }
  Controlla(xml, parte);
  return coppie;
}

}  // namespace

std::string ParagrafoLetto::Testo() const {
  std::string testo;
  for (const FrammentoLetto& frammento : frammenti) {
    testo += frammento.testo;
  }
  return testo;
}

std::string CellaLetta::Testo() const {
  std::string testo;
  for (const ParagrafoLetto& paragrafo : paragrafi) {
    if (!testo.empty()) {
      testo += '\n';
    }
    testo += paragrafo.Testo();
  }
  return testo;
}

std::string TabellaLetta::Testo(std::size_t riga, std::size_t colonna) const {
  return righe.at(riga - 1).celle.at(colonna - 1).Testo();
}

std::vector<TabellaLetta> DocumentoLetto::Tabelle() const {
  std::vector<TabellaLetta> tabelle;
  for (const BloccoLetto& blocco : corpo) {
    if (const auto* tabella = std::get_if<TabellaLetta>(&blocco)) {
      tabelle.push_back(*tabella);
    }
  }
  return tabelle;
}

std::vector<ParagrafoLetto> DocumentoLetto::Paragrafi() const {
  std::vector<ParagrafoLetto> paragrafi;
  for (const BloccoLetto& blocco : corpo) {
    if (const auto* paragrafo = std::get_if<ParagrafoLetto>(&blocco)) {
      paragrafi.push_back(*paragrafo);
    }
  }
  return paragrafi;
}

std::vector<std::string> DocumentoLetto::SezioniDeiBlocchi() const {
  std::vector<std::string> sezioni(corpo.size(), ultimaSezione);
  std::string sezione = ultimaSezione;
  for (std::size_t i = corpo.size(); i-- > 0;) {
    if (const auto* paragrafo = std::get_if<ParagrafoLetto>(&corpo[i]);
        paragrafo != nullptr && !paragrafo->fineSezione.empty()) {
      sezione = paragrafo->fineSezione;
    }
    sezioni[i] = sezione;
  }
  return sezioni;
}

namespace {

std::unique_ptr<zip_t, ChiudiZip> ApriPacchetto(const std::filesystem::path& percorso) {
  int codice = 0;
  std::unique_ptr<zip_t, ChiudiZip> archivio(zip_open(percorso.c_str(), ZIP_RDONLY, &codice));
  if (!archivio) {
    throw std::runtime_error("pacchetto illeggibile: " + percorso.string());
  }
  return archivio;
}

}  // namespace

std::string LeggiParte(const std::filesystem::path& percorso, const char* nome) {
  return LeggiVoce(ApriPacchetto(percorso).get(), nome).toStdString();
}

PiePaginaLetto LeggiPiePagina(const std::filesystem::path& percorso) {
  QXmlStreamReader xml(LeggiVoce(ApriPacchetto(percorso).get(), "word/footer1.xml"));
  PiePaginaLetto piede;
  bool primo = true;
  while (!xml.atEnd()) {
    if (xml.readNext() != QXmlStreamReader::StartElement || xml.namespaceUri() != kW) {
      continue;
    }
    if (xml.name() == u"fldSimple") {
      piede.testo += "{" + Attributo(xml, "instr").trimmed().toStdString() + "}";
      xml.skipCurrentElement();
    } else if (xml.name() == u"r") {
      Figli(xml, [&](QStringView nome) {
        if (nome == u"rPr") {
          const Carattere c = LeggiRPr(xml, {});
          piede.uniforme =
              piede.uniforme && (primo || (c.nome == piede.carattere && c.punti == piede.punti));
          piede.carattere = c.nome;
          piede.punti = c.punti;
          primo = false;
          return true;
        }
        if (nome == u"t") {
          piede.testo += xml.readElementText().toStdString();
          return true;
        }
        if (nome == u"tab") {
          piede.testo += '\t';
        }
        return false;
      });
    }
  }
  if (xml.hasError()) {
    throw std::runtime_error("pie di pagina illeggibile");
  }
  return piede;
}

DocumentoLetto LeggiDotx(const std::filesystem::path& percorso) {
  const std::unique_ptr<zip_t, ChiudiZip> archivio = ApriPacchetto(percorso);
  DocumentoLetto documento;
  const QByteArray tipi = LeggiVoce(archivio.get(), "[Content_Types].xml");
  documento.tipi = LeggiCoppie(tipi, "[Content_Types].xml", u"Override", QStringLiteral("PartName"),
                               QStringLiteral("ContentType"));
  documento.estensioni = LeggiCoppie(tipi, "[Content_Types].xml", u"Default",
                                     QStringLiteral("Extension"), QStringLiteral("ContentType"));
  LeggiVoce(archivio.get(), "_rels/.rels");
  documento.relazioni =
      LeggiCoppie(LeggiVoce(archivio.get(), "word/_rels/document.xml.rels"), "document.xml.rels",
                  u"Relationship", QStringLiteral("Id"), QStringLiteral("Target"));
  const Carattere predefinito = LeggiStili(LeggiVoce(archivio.get(), "word/styles.xml"));
  documento.caratterePredefinito = predefinito.nome;
  documento.puntiPredefiniti = predefinito.punti;
  documento.corpo = LeggiCorpo(LeggiVoce(archivio.get(), "word/document.xml"), predefinito,
                               documento.ultimaSezione);
  return documento;
}
