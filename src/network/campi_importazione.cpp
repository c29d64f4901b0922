/*
 * Finds, in an OGR layer's definition, the source fields an import reads, and reads their values
 * from each feature. ControllaChiavi first rejects any map key that is not a known key. TrovaCampi
 * then resolves each key of one kind to a field index and name once per layer. LeggiTesto and
 * LeggiValore use those indices on every feature, and treat the index −1 as a field left empty.
 */
#include "network/campi_importazione.h"
#include "network/virgolette.h"

#include <ogrsf_frmts.h>

#include <algorithm>
#include <cmath>
#include <iterator>

#include "calc/valore_numerico.h"

namespace {

// Gives the layer's field names quoted and comma-separated for the error text, or "nessuno" when
// the layer has no fields.
std::string ElencoCampi(const OGRFeatureDefn& definizione) {
  std::string elenco;
  for (int i = 0; i < definizione.GetFieldCount(); ++i) {
    elenco += (i > 0 ? ", " : "") + Virgolette(definizione.GetFieldDefn(i)->GetNameRef());
  }
  return elenco.empty() ? "nessuno" : elenco;
}

std::vector<std::string> Chiavi() {
  std::vector<std::string> chiavi(std::begin(kChiaviCampiTratti), std::end(kChiaviCampiTratti));
  chiavi.insert(chiavi.end(), std::begin(kChiaviCampiPozzetti), std::end(kChiaviCampiPozzetti));
  return chiavi;
}

bool Numerico(OGRFieldType tipo) {
  return tipo == OFTReal || tipo == OFTInteger || tipo == OFTInteger64;
}

}  // namespace

std::optional<ErroreImportazione> ControllaChiavi(const CampiImportazione& campi) {
  const std::vector<std::string> chiavi = Chiavi();
  // Stops at the first unknown key; the error lists every known key.
  for (const auto& [chiave, campo] : campi) {
    if (std::ranges::count(chiavi, chiave) > 0) {
      continue;
    }
    std::string note;
    for (const std::string& nota : chiavi) {
      note += (note.empty() ? "" : ", ") + nota;
    }
    return ErroreImportazione{
        ErroreImportazione::Tipo::Uso,
        "La chiave " + Virgolette(chiave) + " non è tra quelle dei campi: " + note + "."};
  }
  return std::nullopt;
}

std::variant<CampiStrato, ErroreImportazione> TrovaCampi(const OGRFeatureDefn& definizione,
                                                         const std::string& strato,
                                                         std::span<const char* const> chiavi,
                                                         const CampiImportazione& campi) {
  CampiStrato trovati;
  for (const std::string chiave : chiavi) {
    const auto mappato = campi.find(chiave);
    // An unmapped key uses the text after its first dot, so "tratti.x" looks for "x". A key
    // without a dot gets npos + 1 = 0 and uses the whole key.
    const std::string nome =
        mappato != campi.end() ? mappato->second : chiave.substr(chiave.find('.') + 1);
    // OGR finds a field's name in any case.
    const int indice = nome.empty() ? -1 : definizione.GetFieldIndex(nome.c_str());
    // Only a mapped field the layer lacks is an error. A key's default field that is absent just
    // leaves its values empty.
    if (indice < 0 && mappato != campi.end() && !nome.empty()) {
      return ErroreImportazione{ErroreImportazione::Tipo::Uso,
                                "Lo strato " + Virgolette(strato) + " non ha il campo " +
                                    Virgolette(nome) + " indicato per " + chiave +
                                    "; i suoi campi: " + ElencoCampi(definizione) + "."};
    }
    trovati.indici.push_back(indice);
    // When found, the layer's own spelling of the name is kept, whatever case was asked for.
    trovati.nomi.push_back(indice < 0 ? nome : definizione.GetFieldDefn(indice)->GetNameRef());
  }
  return trovati;
}

std::string LeggiTesto(const OGRFeature& elemento, int indice) {
  if (indice < 0 || !elemento.IsFieldSetAndNotNull(indice)) {
    return {};
  }
  std::string testo = elemento.GetFieldAsString(indice);
  // Trims only spaces and tabs at both ends; a text of nothing else reads as empty.
  const auto inizio = testo.find_first_not_of(" \t");
  if (inizio == std::string::npos) {
    return {};
  }
  return testo.substr(inizio, testo.find_last_not_of(" \t") - inizio + 1);
}

ValoreLetto LeggiValore(const OGRFeature& elemento, int indice) {
  if (indice < 0 || !elemento.IsFieldSetAndNotNull(indice)) {
    return {};
  }
  if (Numerico(elemento.GetFieldDefnRef(indice)->GetType())) {
    const double valore = elemento.GetFieldAsDouble(indice);
    // An infinite or NaN number in a numeric field counts as a value that did not read.
    return std::isfinite(valore) ? ValoreLetto{valore, true} : ValoreLetto{std::nullopt, false};
  }
  const std::string testo = LeggiTesto(elemento, indice);
  // An empty text is no number but still read; only a text that LeggiNumero rejects gives letto
  // false.
  if (testo.empty()) {
    return {};
  }
  const LetturaNumerica letto = LeggiNumero(testo);
  if (!letto.intero || !std::isfinite(letto.valore)) {
    return {std::nullopt, false};
  }
  return {letto.valore, true};
}
