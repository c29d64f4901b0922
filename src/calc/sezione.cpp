#include "calc/sezione.h"

#include <cmath>

#include "calc/errori.h"
#include "calc/variabili_pubbliche.h"
#include "hydraulics/formule.h"

namespace {

// The textbook's constants, kept as written: the half-full angle is
// therefore 3.1416 and the full-section angle is not 2π computed.
constexpr double kMezzoPiGreco = 1.5708;
constexpr double kPiGreco = 3.141592654;
constexpr double kAngoloPieno = 6.283185308;

double RadiceQuadrata(double x) {
  if (x < 0) {
    throw ErroreVirgolaMobile("radice quadrata di un numero negativo");
  }
  return std::sqrt(x);
}

// atan(x / sqrt(1 - x²)), the arcsine of x from the two functions the
// method allows; 1.5708 minus it is the arccosine.
double Arcoseno(double x) {
  const double t = Controllato((-x) * x + 1, "1 - x²");
  const double s = RadiceQuadrata(t);
  return Controllato(std::atan(Controllato(x / s, "x / s")), "arcotangente");
}

}  // namespace

void CalcolaAngolo(double raggio, Intero16 riga, double& angolo) {
  const double h = Stato().Altezza(riga);
  const double r = raggio;
  const double x1 = Controllato((r - h) / r, "(r - h) / r");
  const double x2 = Controllato((h - r) / r, "(h - r) / r");
  // Four separate tests; for a positive radius at most one holds.
  if (h == 0) {
    angolo = 0;
  }
  if (h != 0 && h <= r) {
    const double a = Arcoseno(x1);
    angolo = Controllato(((-a) - (-kMezzoPiGreco)) * 2, "angolo");
  }
  if (h > r && h < 2 * r) {
    const double meta = kPiGreco / 2;
    const double a = Arcoseno(x2);
    angolo = Controllato((meta - ((-a) - (-kMezzoPiGreco))) * 2 - (-kPiGreco), "angolo");
  }
  // A depth at or above the diameter is the full section: the series may end
  // up to half a step above it, and that row must not keep the previous angle.
  if (h >= 2 * r) {
    angolo = kAngoloPieno;
  }
}

void CalcolaSezione(double raggio, Intero16 riga, double angolo) {
  VariabiliPubbliche& v = Stato();
  const double r = raggio;
  const double theta = angolo;
  const double s = Controllato(std::sin(theta), "seno");
  const double r2 = Controllato(std::pow(r, 2), "r²");
  v.Area(riga) = Controllato((r2 / 2) * (theta - s), "area");
  v.ContornoBagnato(riga) = Controllato(theta * r, "contorno bagnato");
  v.RaggioIdraulico(riga) = Controllato(v.Area(riga) / v.ContornoBagnato(riga), "raggio idraulico");
  const double radiceR = RadiceQuadrata(v.RaggioIdraulico(riga));
  if (v.Formula == Formula::Bazin) {
    v.CoeffChezy(riga) = Controllato(
        (radiceR * kNumeratoreBazin) / (RadiceQuadrata(v.RaggioIdraulico(riga)) + v.CoeffBazin),
        "coefficiente di Chézy");
    v.Velocita(riga) =
        Controllato(v.CoeffChezy(riga) * radiceR * RadiceQuadrata(v.Pendenza), "velocità");
  } else {
    // The other laws give the velocity; Chézy's coefficient is the one it implies.
    v.Velocita(riga) = Controllato(
        VelocitaUniforme(v.Formula, v.CoeffBazin, v.RaggioIdraulico(riga), v.Pendenza), "velocità");
    v.CoeffChezy(riga) = Controllato(v.Velocita(riga) / (radiceR * RadiceQuadrata(v.Pendenza)),
                                     "coefficiente di Chézy");
  }
  v.Portata(riga) = Controllato(v.Velocita(riga) * v.Area(riga), "portata");
}
