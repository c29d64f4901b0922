#pragma once

#include <optional>
#include <span>
#include <string>

#include "hydraulics/dimensionamento.h"
#include "hydraulics/serie_tubazioni.h"
#include "hydraulics/verifica.h"

// The design check of the table's pipe and the sizing for the same design
// discharge, together: what the panel, the report and the files show.

// The choices of the series list: the free internal diameter first, then the
// commercial series.
inline constexpr const char* kDiametroLibero = "Diametro interno libero";
int NumeroSceltePerSerie();
const char* NomeSceltaSerie(int scelta);

// The pipe proposed for the design discharge, and how it would run; with a
// minimum discharge, the minimum velocity's verdict is that of the flow at
// the minimum discharge.
struct TuboProposto {
  std::string nome;            // "PVC-U SN8 DE 315", or the free diameter's name
  double diametroEsterno = 0;  // mm; 0 where the series names its internal diameter
  double diametroInterno = 0;  // mm
  std::optional<MotoDiProgetto> moto;
};

// The panel's inputs of the check, in their tab order.
enum class IngressoProgetto {
  Portata,
  PortataMinima,
  VelocitaMinima,
  VelocitaMassima,
  RiempimentoMassimo
};

// An input the check cannot use: the box, and the Italian line that names
// it and says why.
struct ErroreProgetto {
  IngressoProgetto ingresso;
  const char* testo;
};

// The first input, in tab order, that the check cannot use; none when the
// design discharge, the minimum discharge (when given) and the limits can
// all be used. A minimum velocity of 0 sets no lower limit. The pipe's own
// inputs (diameter, slope, law, coefficient) are the table's and not judged
// here.
std::optional<ErroreProgetto> ErroreDatiProgetto(const DatiVerifica& dati,
                                                 std::optional<double> portataMinima);

struct Progetto {
  DatiVerifica dati;
  // The check at the design discharge; with a minimum discharge, the minimum
  // velocity's verdict is that of the flow at the minimum discharge.
  RisultatoVerifica verifica;
  std::optional<double> portataMinima;       // l/s, when given
  std::optional<MotoDiProgetto> motoMinimo;  // the table's pipe at the minimum discharge
  // The smallest internal diameter within the filling limit; none only where
  // the numbers leave the doubles.
  std::optional<RisultatoDimensionamento> dimensionamento;
  int scelta = 0;  // in the series list
  // The first pipe of the chosen series at or above the smallest diameter;
  // the free diameter is that diameter rounded up to the tenth of a
  // millimetre, so that it can be typed. None when no pipe is large enough.
  std::optional<TuboProposto> proposta;
};

// None when the check has no result: an input that ErroreDatiProgetto
// rejects, or a coefficient, slope or diameter that is not a positive
// number. A series choice outside the list counts as the free diameter.
std::optional<Progetto> CalcolaProgetto(const DatiVerifica& dati, int scelta,
                                        std::optional<double> portataMinima = std::nullopt);
