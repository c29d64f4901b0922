#include "report/testo_memoria.h"

#include <algorithm>

namespace memoria {

namespace {

void Accoda(Paragrafo& paragrafo, std::string_view testo, const Carattere& carattere) {
  if (testo.empty()) {
    return;
  }
  if (!paragrafo.frammenti.empty() && paragrafo.frammenti.back().carattere == carattere) {
    paragrafo.frammenti.back().testo += testo;
  } else {
    paragrafo.frammenti.push_back(Frammento{std::string(testo), carattere});
  }
}

}  // namespace

std::size_t Lunghezza(const Paragrafo& paragrafo) {
  std::size_t lunghezza = 0;
  for (const Frammento& frammento : paragrafo.frammenti) {
    lunghezza += frammento.testo.size();
  }
  return lunghezza;
}

const Carattere& CarattereIniziale(const Paragrafo& paragrafo) {
  return paragrafo.frammenti.empty() ? paragrafo.marca : paragrafo.frammenti.front().carattere;
}

const Carattere& CarattereFinale(const Paragrafo& paragrafo) {
  return paragrafo.frammenti.empty() ? paragrafo.marca : paragrafo.frammenti.back().carattere;
}

std::pair<Paragrafo, Paragrafo> Dividi(const Paragrafo& paragrafo, std::size_t scostamento) {
  Paragrafo prima{{}, paragrafo.allineamento, paragrafo.marca};
  Paragrafo dopo = prima;
  std::size_t inizio = 0;
  for (const Frammento& frammento : paragrafo.frammenti) {
    const std::size_t taglio =
        std::min(frammento.testo.size(), scostamento - std::min(scostamento, inizio));
    Accoda(prima, std::string_view(frammento.testo).substr(0, taglio), frammento.carattere);
    Accoda(dopo, std::string_view(frammento.testo).substr(taglio), frammento.carattere);
    inizio += frammento.testo.size();
  }
  return {prima, dopo};
}

std::vector<Paragrafo> Digita(const Paragrafo& paragrafo, std::size_t& scostamento,
                              std::string_view testo, const Carattere& carattere) {
  auto [corrente, resto] = Dividi(paragrafo, scostamento);
  std::vector<Paragrafo> paragrafi;
  for (std::size_t fine = testo.find(kFineParagrafo); fine != std::string_view::npos;
       fine = testo.find(kFineParagrafo)) {
    Accoda(corrente, testo.substr(0, fine), carattere);
    corrente.marca = carattere;
    paragrafi.push_back(std::move(corrente));
    corrente = Paragrafo{{}, paragrafo.allineamento, paragrafo.marca};
    testo.remove_prefix(fine + 1);
  }
  Accoda(corrente, testo, carattere);
  scostamento = Lunghezza(corrente);
  for (const Frammento& frammento : resto.frammenti) {
    Accoda(corrente, frammento.testo, frammento.carattere);
  }
  paragrafi.push_back(std::move(corrente));
  return paragrafi;
}

}  // namespace memoria
