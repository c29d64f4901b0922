#pragma once

#include <optional>

#include "hydraulics/moto_uniforme.h"
#include "network/parametri.h"

// The design discharge of one reach in one pipe. Through the velocity
// (corrivazione) or the wetted area (invaso) the discharge depends on itself,
// so it is sought as a depth: at a filling ratio y the pipe carries Q(y) and
// the catchment asks F(y); the design discharge is where the two meet. One
// unknown per pipe, with no solver nested in another.

// What the catchment of a reach asks, apart from the pipe. SI units.
struct CaricoTratto {
  Metodo metodo = Metodo::Corrivazione;
  bool bianca = false;     // a storm flow is computed (not `nere`, area > 0)
  double portataNera = 0;  // m³/s, the foul peak, added as it is
  double lunghezza = 0;    // m
  // Corrivazione: the time at the upstream end and the rain curve.
  double tempoMonte = 0;  // min
  double a = 0, n = 1, nBreve = 1;
  double portataPerIntensita = 0;  // m³/s per mm/h: (10/3.6)·φ·A / 1000
  // Invaso: W = volumeFisso + L·Ω over 10⁴·A; u = fattoreU / w^esponenteU.
  double volumeFisso = 0;  // m³, w0·A plus the storage upstream
  double areaM2 = 0;       // m², 10⁴·A
  double fattoreU = 0;     // 2168·n·(φ·a/1000)^(1/n), l/(s·ha)·m^((1−n)/n)
  double esponenteU = 0;   // (1 − n)/n
  double areaHa = 0;

  // Nothing drains to the reach: the design discharge is 0.
  bool Nullo() const { return !bianca && portataNera == 0; }
};

// The storm flow's intermediate values at a velocity or a wetted area.
struct PioggiaTratto {
  double portataBianca = 0;    // m³/s
  double tempoValle = 0;       // min, corrivazione
  double intensita = 0;        // mm/h, corrivazione
  double volumeSpecifico = 0;  // m, invaso
  double coeffUdometrico = 0;  // l/(s·ha), invaso
};

// The storm flow at the velocity V (m/s) and the wetted area Ω (m²) of the
// pipe; F = it plus the foul peak.
PioggiaTratto Pioggia(const CaricoTratto& carico, double velocita, double areaBagnata);

// The catchment's demand at a filling ratio of the pipe, against what the
// pipe carries there.
struct Bilancio {
  double portataTubo = 0;       // m³/s, Q(y)
  double portataRichiesta = 0;  // m³/s, F(y)
  double Scarto() const { return portataTubo / portataRichiesta - 1; }
};
Bilancio BilancioA(const Condotta& condotta, const CaricoTratto& carico, double riempimento);

// The pipe at its limit discharge: the filling limit, or lower where the
// discharge there exceeds the full section's. The pipe suffices where the
// balance there is not negative.
struct AlLimite {
  double riempimento = 0;
  double scarto = 0;  // Q/F − 1 at that depth
};
AlLimite ProvaAlLimite(const Condotta& condotta, const CaricoTratto& carico, double limite);

// The largest depth y ≤ sopra where Q(y) = F(y), given Q ≥ F at sopra; none
// when the search fails.
std::optional<double> RiempimentoDiProgetto(const Condotta& condotta, const CaricoTratto& carico,
                                            double sopra, double scartoSopra);

// The depth of uniform flow for a plain discharge (m³/s, > 0), below the
// depth sopra where the pipe carries at least that much.
std::optional<double> RiempimentoPerPortata(const Condotta& condotta, double portata, double sopra);
