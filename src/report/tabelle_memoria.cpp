#include "report/tabelle_memoria.h"

#include <numeric>
#include <variant>

#include "report/errore_word.h"
#include "report/testo_memoria.h"

namespace memoria {

namespace {

// Word's default padding of a cell: 0.19 cm on each side.
constexpr float kMargineCellaCm = 0.19F;

Tabella TabellaVuota(int id, int righe, int colonne, const Paragrafo& dove,
                     const Carattere& carattere, float larghezzaTesto) {
  const auto nRighe = static_cast<std::size_t>(righe);
  const auto nColonne = static_cast<std::size_t>(colonne);
  const Cella vuota{{Paragrafo{{}, dove.allineamento, carattere}}};
  Tabella tabella;
  tabella.id = id;
  tabella.celle.assign(nRighe, std::vector<Cella>(nColonne, vuota));
  tabella.intestazioni.assign(nRighe, false);
  tabella.larghezze.assign(nColonne, larghezzaTesto / static_cast<float>(colonne));
  tabella.allineamento = dove.allineamento;
  tabella.margineCella = CentimetriInPunti(kMargineCellaCm);
  return tabella;
}

}  // namespace

int AggiungiTabella(Documento& documento, const Posizione& dove, int righe, int colonne) {
  if (righe < 1 || righe > kMassimoRighe || colonne < 1 || colonne > kMassimoColonne) {
    throw ErroreWord("Il numero di righe o di colonne della tabella non è valido.");
  }
  if (dove.blocco >= documento.corpo.size()) {
    throw ErroreWord("L'intervallo non appartiene al documento.");
  }
  const auto* paragrafo = std::get_if<Paragrafo>(&documento.corpo[dove.blocco]);
  if (paragrafo == nullptr) {
    throw ErroreWord("Non si può inserire una tabella dentro una tabella.");
  }
  auto [prima, dopo] = Dividi(*paragrafo, dove.scostamento);
  const int id = ++documento.ultimaTabella;
  Tabella tabella = TabellaVuota(id, righe, colonne, *paragrafo, documento.selezione.carattere,
                                 documento.pagina.LarghezzaTesto());
  auto posto = documento.corpo.begin() + static_cast<std::ptrdiff_t>(dove.blocco);
  posto = documento.corpo.erase(posto);
  posto = documento.corpo.insert(posto, std::move(dopo));
  posto = documento.corpo.insert(posto, std::move(tabella));
  if (!prima.frammenti.empty()) {
    posto = documento.corpo.insert(posto, std::move(prima)) + 1;
  }
  documento.selezione.punto = Posizione{static_cast<std::size_t>(posto - documento.corpo.begin())};
  documento.selezione.ultimaRiga.reset();
  return id;
}

std::size_t BloccoDellaTabella(const Documento& documento, int id) {
  for (std::size_t blocco = 0; blocco < documento.corpo.size(); ++blocco) {
    const auto* tabella = std::get_if<Tabella>(&documento.corpo[blocco]);
    if (tabella != nullptr && tabella->id == id) {
      return blocco;
    }
  }
  throw ErroreWord("La tabella non esiste più.");
}

Tabella& TabellaConId(Documento& documento, int id) {
  return std::get<Tabella>(documento.corpo[BloccoDellaTabella(documento, id)]);
}

int NumeroTabelle(const Documento& documento) {
  int numero = 0;
  for (const Blocco& blocco : documento.corpo) {
    numero += std::holds_alternative<Tabella>(blocco) ? 1 : 0;
  }
  return numero;
}

int IdTabellaAlPosto(const Documento& documento, int posizione) {
  int contate = 0;
  for (const Blocco& blocco : documento.corpo) {
    const auto* tabella = std::get_if<Tabella>(&blocco);
    if (tabella != nullptr && ++contate == posizione) {
      return tabella->id;
    }
  }
  throw ErroreWord("Il membro richiesto dell'insieme non esiste.");
}

void AccodaACella(Tabella& tabella, std::size_t riga, std::size_t colonna, std::string_view testo) {
  std::vector<Paragrafo>& paragrafi = tabella.celle.at(riga).at(colonna).paragrafi;
  const Paragrafo ultimo = paragrafi.back();
  std::size_t scostamento = Lunghezza(ultimo);
  std::vector<Paragrafo> nuovi = Digita(ultimo, scostamento, testo, CarattereFinale(ultimo));
  paragrafi.pop_back();
  paragrafi.insert(paragrafi.end(), nuovi.begin(), nuovi.end());
}

void ImpostaIntestazione(Tabella& tabella, std::size_t prima, std::size_t ultima,
                         Intestazione valore) {
  bool tutte = true;
  for (std::size_t riga = prima; riga <= ultima; ++riga) {
    tutte = tutte && tabella.intestazioni.at(riga);
  }
  const bool nuovo = valore == Intestazione::Si || (valore == Intestazione::Inverti && !tutte);
  for (std::size_t riga = prima; riga <= ultima; ++riga) {
    tabella.intestazioni.at(riga) = nuovo;
  }
}

void ImpostaLarghezza(Tabella& tabella, std::size_t colonna, float punti, bool proporzionale) {
  std::vector<float>& larghezze = tabella.larghezze;
  const float vecchia = larghezze.at(colonna);
  larghezze[colonna] = punti;
  const auto destra = larghezze.begin() + static_cast<std::ptrdiff_t>(colonna) + 1;
  const float spazio = std::accumulate(destra, larghezze.end(), 0.0F);
  const float nuovoSpazio = spazio + vecchia - punti;
  if (!proporzionale || spazio <= 0 || nuovoSpazio <= 0) {
    return;
  }
  for (auto it = destra; it != larghezze.end(); ++it) {
    *it *= nuovoSpazio / spazio;
  }
}

}  // namespace memoria
