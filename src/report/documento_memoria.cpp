#include "report/documento_memoria.h"

namespace memoria {

namespace {

constexpr float kPuntiPerPollice = 72;
constexpr float kCentimetriPerPollice = 2.54F;

// The default template: A4 portrait, 2.5 cm at the top, 2 cm elsewhere.
constexpr float kLarghezzaA4 = 21.0F;
constexpr float kAltezzaA4 = 29.7F;
constexpr float kMargineSuperiore = 2.5F;
constexpr float kMargine = 2.0F;
const Carattere kCarattereModello{"Times New Roman", 10};

}  // namespace

float CentimetriInPunti(float centimetri) {
  return centimetri * kPuntiPerPollice / kCentimetriPerPollice;
}

Documento NuovoDocumento(int id, std::string nome) {
  Documento documento;
  documento.id = id;
  documento.nome = std::move(nome);
  documento.pagina = Pagina{CentimetriInPunti(kLarghezzaA4),      CentimetriInPunti(kAltezzaA4),
                            CentimetriInPunti(kMargineSuperiore), CentimetriInPunti(kMargine),
                            CentimetriInPunti(kMargine),          CentimetriInPunti(kMargine)};
  documento.predefinito = kCarattereModello;
  documento.corpo.emplace_back(Paragrafo{{}, Allineamento::Sinistra, kCarattereModello});
  documento.selezione.carattere = kCarattereModello;
  return documento;
}

}  // namespace memoria
