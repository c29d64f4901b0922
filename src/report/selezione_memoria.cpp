#include "report/selezione_memoria.h"

#include <algorithm>
#include <variant>
#include <vector>

#include "report/testo_memoria.h"

namespace memoria {

namespace {

// The paragraphs that a position lies among: a cell's, or one body paragraph.
Paragrafo& ParagrafoIn(Documento& documento, const Posizione& posizione) {
  Blocco& blocco = documento.corpo.at(posizione.blocco);
  if (auto* tabella = std::get_if<Tabella>(&blocco)) {
    return tabella->celle.at(posizione.riga)
        .at(posizione.colonna)
        .paragrafi.at(posizione.paragrafo);
  }
  return std::get<Paragrafo>(blocco);
}

template <class Contenitore>
void Sostituisci(Contenitore& contenitore, std::size_t indice, std::vector<Paragrafo>&& nuovi) {
  auto posto = contenitore.erase(contenitore.begin() + static_cast<std::ptrdiff_t>(indice));
  contenitore.insert(posto, std::make_move_iterator(nuovi.begin()),
                     std::make_move_iterator(nuovi.end()));
}

// Every line from the top: one per body paragraph, one per table row.
std::vector<Posizione> Linee(const Documento& documento) {
  std::vector<Posizione> linee;
  for (std::size_t blocco = 0; blocco < documento.corpo.size(); ++blocco) {
    const auto* tabella = std::get_if<Tabella>(&documento.corpo[blocco]);
    const std::size_t righe = tabella != nullptr ? tabella->celle.size() : 1;
    for (std::size_t riga = 0; riga < righe; ++riga) {
      linee.push_back(Posizione{blocco, riga});
    }
  }
  return linee;
}

// Applies fai to every paragraph of the selected rows.
void PerOgniParagrafoSelezionato(Documento& documento, const std::function<void(Paragrafo&)>& fai) {
  const Selezione& selezione = documento.selezione;
  auto& tabella = std::get<Tabella>(documento.corpo.at(selezione.punto.blocco));
  for (std::size_t riga = selezione.punto.riga; riga <= *selezione.ultimaRiga; ++riga) {
    for (Cella& cella : tabella.celle.at(riga)) {
      std::for_each(cella.paragrafi.begin(), cella.paragrafi.end(), fai);
    }
  }
}

}  // namespace

bool SelezioneInTabella(const Documento& documento) {
  const std::size_t blocco = documento.selezione.punto.blocco;
  return blocco < documento.corpo.size() &&
         std::holds_alternative<Tabella>(documento.corpo[blocco]);
}

void ScriviTesto(Documento& documento, std::string_view testo) {
  Selezione& selezione = documento.selezione;
  selezione.ultimaRiga.reset();
  Posizione& punto = selezione.punto;
  std::vector<Paragrafo> nuovi =
      Digita(ParagrafoIn(documento, punto), punto.scostamento, testo, selezione.carattere);
  const std::size_t aggiunti = nuovi.size() - 1;
  if (auto* tabella = std::get_if<Tabella>(&documento.corpo[punto.blocco])) {
    Sostituisci(tabella->celle[punto.riga][punto.colonna].paragrafi, punto.paragrafo,
                std::move(nuovi));
    punto.paragrafo += aggiunti;
  } else {
    std::vector<Blocco> blocchi(std::make_move_iterator(nuovi.begin()),
                                std::make_move_iterator(nuovi.end()));
    auto posto =
        documento.corpo.erase(documento.corpo.begin() + static_cast<std::ptrdiff_t>(punto.blocco));
    documento.corpo.insert(posto, std::make_move_iterator(blocchi.begin()),
                           std::make_move_iterator(blocchi.end()));
    punto.blocco += aggiunti;
  }
}

int ScendiRighe(Documento& documento, int righe) {
  Selezione& selezione = documento.selezione;
  const std::size_t riga = selezione.ultimaRiga.value_or(selezione.punto.riga);
  const std::vector<Posizione> linee = Linee(documento);
  const auto qui = std::find_if(linee.begin(), linee.end(), [&](const Posizione& linea) {
    return linea.blocco == selezione.punto.blocco && linea.riga == riga;
  });
  const auto da = static_cast<long>(qui - linee.begin());
  const long a = std::clamp(da + righe, 0L, static_cast<long>(linee.size()) - 1);
  selezione.punto = linee[static_cast<std::size_t>(a)];
  selezione.ultimaRiga.reset();
  selezione.carattere = CarattereIniziale(ParagrafoIn(documento, selezione.punto));
  return static_cast<int>(a - da);
}

void SelezionaRighe(Documento& documento, std::size_t blocco, std::size_t prima,
                    std::size_t ultima) {
  documento.selezione.punto = Posizione{blocco, prima};
  documento.selezione.ultimaRiga = ultima;
}

void CambiaCarattere(Documento& documento, const std::function<void(Carattere&)>& cambia) {
  if (documento.selezione.ultimaRiga) {
    PerOgniParagrafoSelezionato(documento, [&](Paragrafo& paragrafo) {
      cambia(paragrafo.marca);
      for (Frammento& frammento : paragrafo.frammenti) {
        cambia(frammento.carattere);
      }
    });
    return;
  }
  cambia(documento.selezione.carattere);
  Paragrafo& paragrafo = ParagrafoIn(documento, documento.selezione.punto);
  if (paragrafo.frammenti.empty()) {
    cambia(paragrafo.marca);
  }
}

void Allinea(Documento& documento, Allineamento allineamento) {
  if (documento.selezione.ultimaRiga) {
    PerOgniParagrafoSelezionato(
        documento, [&](Paragrafo& paragrafo) { paragrafo.allineamento = allineamento; });
    return;
  }
  ParagrafoIn(documento, documento.selezione.punto).allineamento = allineamento;
}

}  // namespace memoria
