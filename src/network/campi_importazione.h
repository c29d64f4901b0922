#pragma once

#include <optional>
#include <span>
#include <string>
#include <variant>
#include <vector>

#include "network/importa_gis.h"

class OGRFeature;
class OGRFeatureDefn;

// The source fields the import reads, each found once per layer: the field
// the designer mapped onto a key, or else the field named after the key in
// any case.

// A layer's fields for the keys of one kind ("tratti." or "pozzetti."), in
// the order of the keys.
struct CampiStrato {
  std::vector<int> indici;  // -1: no field, the value stays empty
  std::vector<std::string> nomi;
};

// The indices, or the usage error naming a mapped field the layer lacks.
// `chiavi` are the keys of one kind; the map's other keys are not looked at.
std::variant<CampiStrato, ErroreImportazione> TrovaCampi(const OGRFeatureDefn& definizione,
                                                         const std::string& strato,
                                                         std::span<const char* const> chiavi,
                                                         const CampiImportazione& campi);

// The usage error for a key of the map that is none of the known ones.
std::optional<ErroreImportazione> ControllaChiavi(const CampiImportazione& campi);

std::string LeggiTesto(const OGRFeature& elemento, int indice);

// A number: from a numeric field as it is, from a text with the comma or the
// point. An empty field is no number; a text that does not read gives
// `letto` false and no number.
struct ValoreLetto {
  std::optional<double> valore;
  bool letto = true;
};
ValoreLetto LeggiValore(const OGRFeature& elemento, int indice);
