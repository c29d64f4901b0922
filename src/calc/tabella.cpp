#include "calc/tabella.h"

#include <algorithm>
#include <memory>

#include "calc/errori.h"
#include "calc/sezione.h"
#include "calc/variabili_pubbliche.h"

namespace {

constexpr double kMillimetriPerRaggio = 2000;  // diameter in mm to radius in m
constexpr double kMillimetriPerMetro = 1000;
// The depths of maximum velocity and discharge, as multiples of the radius.
constexpr double kAltezzaVelocitaMassima = 1.618;
constexpr double kAltezzaPortataMassima = 1.898;

void ControllaIngressi(const VariabiliPubbliche& v) {
  for (double ingresso : {v.Diametro, v.IncrementoAltezza, v.Pendenza, v.CoeffBazin}) {
    Controllato(ingresso, "dato non finito");
  }
}

void CalcolaRiga(VariabiliPubbliche& v, double altezza) {
  v.Altezza(v.Riga) = Controllato(altezza, "altezza");
  CalcolaAngolo(v.Raggio, v.Riga, v.Angolo);
  CalcolaSezione(v.Raggio, v.Riga, v.Angolo);
}

void CalcolaRighe(VariabiliPubbliche& v) {
  v.Raggio = Controllato(v.Diametro / kMillimetriPerRaggio, "raggio");
  v.PassoAltezza = Controllato(v.IncrementoAltezza / kMillimetriPerMetro, "passo");
  const double q = Controllato((v.Raggio + v.Raggio) / v.PassoAltezza, "numero di passi");
  v.NumeroPassi = ArrotondaIntero16(q);

  // Each depth is the row number times the step, never a running sum. The
  // rounded step count may put the last depth up to half a step above the
  // pipe: that row is the full section, at the diameter's depth.
  const double diametro = v.Raggio * 2;
  const Intero16 ultimaRiga = v.NumeroPassi;
  for (v.Riga = 1; v.Riga <= ultimaRiga; ++v.Riga) {
    CalcolaRiga(v, std::min(static_cast<double>(v.Riga) * v.PassoAltezza, diametro));
  }
  v.Riga = v.NumeroPassi + 1;
  CalcolaRiga(v, v.Raggio * kAltezzaVelocitaMassima);
  v.Riga = v.NumeroPassi + 2;
  CalcolaRiga(v, v.Raggio * kAltezzaPortataMassima);
}

}  // namespace

void CalcolaTabella(const std::function<void()>& riempiGriglia) {
  VariabiliPubbliche& v = Stato();
  ControllaIngressi(v);
  // A fault half-way must not leave a table that is neither the old one nor
  // the new one, which the report would then show: the state goes back to
  // the last completed computation, as after invalid input.
  const auto prima = std::make_unique<VariabiliPubbliche>(v);
  try {
    CalcolaRighe(v);
    v.UltimaTabella = IngressiTabella{v.Formula, v.Diametro, v.CoeffBazin, v.Pendenza};
  } catch (const ErroreEsecuzione&) {
    v = *prima;
    throw;
  }
  riempiGriglia();
}
