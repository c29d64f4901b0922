#include <gtest/gtest.h>

#include <cmath>

#include "costruttori.h"
#include "hydraulics/dimensionamento.h"
#include "hydraulics/moto_uniforme.h"
#include "hydraulics/sezione_esatta.h"
#include "network/progetto_rete.h"
#include "rete_generata.h"

namespace {

Tratto& Di(Rete& rete, const std::string& nome) {
  for (Tratto& t : rete.tratti) {
    if (t.nome == nome) {
      return t;
    }
  }
  throw std::out_of_range(nome);
}

// A → B → C on flat, high ground, so that only the alignment at B sets the
// second reach's invert: both reaches at typed slopes and diameters.
Rete InLinea(double d1, double d2) {
  Rete rete;
  rete.pozzetti = {Pz("A", 100), Pz("B", 100), Pz("C", 100)};
  rete.tratti = {Tr("AB", "A", "B", 100), Tr("BC", "B", "C", 100)};
  Di(rete, "AB").pendenza = 10;
  Di(rete, "BC").pendenza = 5;
  Di(rete, "AB").diametro = d1;
  Di(rete, "BC").diametro = d2;
  rete.parametri = ParametriBase();
  return rete;
}

// Crowns or inverts in line at a manhole, never stepping up, less the
// minimum drop. The first reach ends at 100 − 1.2 − D1 − 1 m.
TEST(RegoleProgetto, AlignsCrownsOrInvertsAtAManhole) {
  const struct {
    const char* allineamento;
    double d1, d2, salto;
    double fondoMonte;  // of BC
  } casi[] = {
      {"cielo", 300, 500, 0, 97.5 + 0.3 - 0.5},  // crowns in line
      {"cielo", 500, 300, 0, 97.3},              // a smaller pipe does not step up
      {"cielo", 300, 500, 0.05, 97.3 - 0.05},
      {"fondo", 300, 500, 0, 97.5},
      {"fondo", 300, 500, 0.1, 97.4},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.allineamento) + " " + std::to_string(c.d1) + " → " +
                 std::to_string(c.d2) + ", salto " + std::to_string(c.salto));
    Rete rete = InLinea(c.d1, c.d2);
    rete.parametri["allineamento"] = c.allineamento;
    rete.parametri["salto_min_m"] = std::to_string(c.salto);
    const RisultatiRete r = ProgettaRete(rete);
    const RisultatoTratto& ab = Di(rete, r, "AB");
    const RisultatoTratto& bc = Di(rete, r, "BC");
    EXPECT_NEAR(*ab.quotaFondoValle, 100 - 1.2 - c.d1 / 1000 - 1, 1e-9);
    EXPECT_NEAR(*bc.quotaFondoMonte, c.fondoMonte, 1e-9);
    EXPECT_NEAR(*bc.saltoMonte, *ab.quotaFondoValle - c.fondoMonte, 1e-9);
    EXPECT_FALSE(ab.saltoMonte);
  }
}

// Where the ground falls faster than the maximum slope, the pipe follows
// the maximum with the minimum cover downstream; the difference is a drop
// at its upstream manhole and a deeper cover there.
TEST(RegoleProgetto, SteepGroundGivesADropUpstream) {
  Rete rete;
  rete.pozzetti = {Pz("A", 111), Pz("B", 110), Pz("C", 100)};
  rete.tratti = {Tr("AB", "A", "B", 50), Tr("BC", "B", "C", 100)};
  rete.parametri = ParametriBase();
  rete.parametri["pendenza_max_permille"] = "50";
  const RisultatiRete r = ProgettaRete(rete);
  const RisultatoTratto& ab = Di(rete, r, "AB");
  const RisultatoTratto& bc = Di(rete, r, "BC");
  EXPECT_DOUBLE_EQ(*ab.pendenza, 20);
  EXPECT_DOUBLE_EQ(*bc.pendenza, 50);
  EXPECT_NEAR(*bc.ricoprimentoValle, 1.2, 1e-9);
  EXPECT_NEAR(*bc.quotaFondoValle, *bc.quotaFondoMonte - 5, 1e-9);
  EXPECT_GT(*bc.ricoprimentoMonte, 1.2 + 4);
  EXPECT_GT(*bc.saltoMonte, 4);
  EXPECT_NEAR(*bc.saltoMonte, *ab.quotaFondoValle - *bc.quotaFondoMonte, 1e-9);
  // The first reach, on ground that falls by 2 %, keeps the minimum cover
  // at both ends and has no drop.
  EXPECT_NEAR(*ab.ricoprimentoMonte, 1.2, 1e-9);
  EXPECT_NEAR(*ab.ricoprimentoValle, 1.2, 1e-9);
}

// Two reaches join at B. The reach below takes the larger time, the summed
// areas, and a pipe not smaller than either incoming one.
TEST(RegoleProgetto, AJunctionTakesTheLargerTimeAndNoSmallerPipe) {
  const struct {
    const char* nome;
    double diametroEntrante;  // typed on AF
    const char* serie;        // of BC
    const char* tubo;
    bool insufficiente;
  } casi[] = {
      {"PortataDecide", 250, "", "PVC-U SN8 DE 400", false},
      {"SoloIlPiuGrande", 560, "", "PVC-U SN8 DE 630", false},
      {"OltreLaSerie", 800, "", "PVC-U SN8 DE 630", true},
      {"CalcestruzzoNelTronco", 800, "Calcestruzzo / gres (DN = diametro interno)", "DN 800",
       false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.nome);
    Rete rete;
    rete.pozzetti = {Pz("A", 103), Pz("F", 102), Pz("B", 101), Pz("C", 100)};
    rete.tratti = {Tr("AB", "A", "B", 300, 0.4, 0.7, 0), Tr("FB", "F", "B", 60, 0.3, 0.5, 0),
                   Tr("BC", "B", "C", 80, 0.1, 0.9, 0)};
    Di(rete, "AB").diametro = c.diametroEntrante;
    Di(rete, "BC").serie = c.serie;
    rete.parametri = ParametriBase();
    const RisultatiRete r = ProgettaRete(rete);
    const RisultatoTratto& ab = Di(rete, r, "AB");
    const RisultatoTratto& fb = Di(rete, r, "FB");
    const RisultatoTratto& bc = Di(rete, r, "BC");
    EXPECT_EQ(bc.tubo, c.tubo);
    EXPECT_EQ(bc.Esito().find("tubo insufficiente") == 0, c.insufficiente) << bc.Esito();
    EXPECT_DOUBLE_EQ(*bc.areaTotale, 0.8);
    EXPECT_DOUBLE_EQ(*bc.coeffAfflussoMedio, (0.4 * 0.7 + 0.3 * 0.5 + 0.1 * 0.9) / 0.8);
    // The long reach arrives later; t grows along BC by its travel time.
    ASSERT_GT(*ab.tempoCorrivazione, *fb.tempoCorrivazione);
    const double viaggio = 80 / *bc.velocita / 60;
    if (!c.insufficiente) {
      EXPECT_NEAR(*bc.tempoCorrivazione, *ab.tempoCorrivazione + viaggio, 1e-9);
    }
  }
}

// The internal diameter whose limit discharge is a foul peak of that many
// inhabitants, by Manning 0.013 at the slope (m/m).
double DiametroAlLimite(double abitanti, double pendenza) {
  DatiDimensionamento d;
  d.formula = Formula::Manning;
  d.coefficiente = 0.013;
  d.pendenza = pendenza;
  d.portataProgetto = 3 * 0.8 * 250 * abitanti / 86400;
  return DiametroMinimo(d)->diametroMinimo * 1000;
}

// A reach whose design discharge is fixed (foul flow only) verified with
// pipes of falling size: within the limit, above it but still on the
// rising branch, and beyond the maximum discharge.
TEST(RegoleProgetto, VerifiesTypedPipes) {
  Rete rete;
  rete.pozzetti = {Pz("A", 103), Pz("B", 100)};
  rete.tratti = {Tr("AB", "A", "B", 100, 0, 0, 5000)};
  Di(rete, "AB").pendenza = 3;
  rete.parametri = {{"tipo_rete", "nere"}, {"velocita_min_m_s", "0"}};
  const double punta = 3 * 0.8 * 250 * 5000 / 86400.0;  // l/s
  const double d70 = DiametroAlLimite(5000, 0.003);
  const struct {
    double fattore;
    const char* esito;
    bool moto;
  } casi[] = {
      {1.01, "verificato", true},
      {0.95, "riempimento", true},
      {0.70, "tubo insufficiente", false},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(c.fattore);
    Di(rete, "AB").diametro = c.fattore * d70;
    const RisultatoTratto t = ProgettaRete(rete).tratti[0];
    EXPECT_EQ(t.Esito(), c.esito);
    EXPECT_NEAR(*t.portataProgetto, punta, 1e-12);
    EXPECT_EQ(t.riempimento.has_value(), c.moto);
    EXPECT_EQ(t.velocita.has_value(), c.moto);
    EXPECT_EQ(t.froude.has_value(), c.moto);
    EXPECT_EQ(t.tensione.has_value(), c.moto);
    EXPECT_TRUE(t.portataPiena && t.velocitaNeraMedia);
    if (c.moto) {
      EXPECT_EQ(*t.riempimento > 70, c.fattore < 1);
    }
  }
}

// A storm reach whose pipe cannot carry the flow at all takes, for its
// travel time, the full section's velocity (corrivazione), or for its
// storage the full section's area (invaso).
TEST(RegoleProgetto, AnOverloadedPipeTakesTheFullSection) {
  const Condotta c{Formula::Manning, 0.013, 0.02, 0.2};
  const double areaPiena = SezioneEsatta(0.2, 1).area;
  const double velocitaPiena = c.Portata(1) / areaPiena;
  const double minuti = 10 + 150 / velocitaPiena / 60;
  const double i = 50 * std::pow(minuti / 60, 0.5 - 1);
  const double w = (40 * 2 + 150 * areaPiena) / 2e4;
  const double u = 2168 * 0.35 * std::pow(0.8 * 50 / 1000, 1 / 0.35) / std::pow(w, 0.65 / 0.35);
  const struct {
    const char* metodo;
    double portata;
  } casi[] = {{"corrivazione", 10 / 3.6 * 0.8 * i * 2}, {"invaso", u * 2}};
  for (const auto& caso : casi) {
    SCOPED_TRACE(caso.metodo);
    Rete rete;
    rete.pozzetti = {Pz("A", 103), Pz("B", 100)};
    rete.tratti = {Tr("AB", "A", "B", 150, 2, 0.8, 0)};
    Di(rete, "AB").diametro = 200;
    rete.parametri = ParametriBase();
    rete.parametri["tipo_rete"] = "bianche";
    rete.parametri["metodo"] = caso.metodo;
    const RisultatoTratto t = ProgettaRete(rete).tratti[0];
    ASSERT_EQ(t.Esito(), "tubo insufficiente");
    EXPECT_NEAR(*t.portataProgetto, caso.portata, 1e-9 * caso.portata);
    EXPECT_GT(*t.portataProgetto, *t.portataPiena);
    EXPECT_FALSE(t.velocitaNeraMedia);  // storm sewer
    if (t.tempoCorrivazione) {
      EXPECT_NEAR(*t.tempoCorrivazione, minuti, 1e-9);
      EXPECT_NEAR(*t.intensita, i, 1e-9);
    } else {
      EXPECT_NEAR(*t.volumeSpecifico, w, 1e-12);
      EXPECT_NEAR(*t.coeffUdometrico, u, 1e-9 * u);
    }
  }
}

// With the filling limit at 100 %, above the ratio where the discharge
// passes the full section's, no pipe is chosen to carry more than its full
// section.
TEST(RegoleProgetto, NoPipeIsChosenAboveItsFullSection) {
  Rete rete = GeneraRete({.tratti = 300, .seme = 3});
  rete.parametri["riempimento_max_perc"] = "100";
  const RisultatiRete r = ProgettaRete(rete);
  int sopraOttanta = 0;
  for (const RisultatoTratto& t : r.tratti) {
    ASSERT_FALSE(Ha(t, Segnalazione::TuboInsufficiente));
    EXPECT_LE(*t.portataProgetto, *t.portataPiena * (1 + 1e-9));
    sopraOttanta += *t.riempimento > 80;
  }
  EXPECT_GT(sopraOttanta, 3);  // the limit of the full section did decide
}

// Nothing drains to a reach: it takes the first candidate, with no flow in
// it, no velocity flag, and the full section's velocity for its travel time.
TEST(RegoleProgetto, AReachWithNothingToCarry) {
  Rete rete;
  rete.pozzetti = {Pz("A", 100.2), Pz("B", 100)};
  rete.tratti = {Tr("AB", "A", "B", 100, 0, 0.5, 0)};
  rete.parametri = ParametriBase();
  const RisultatoTratto t = ProgettaRete(rete).tratti[0];
  EXPECT_EQ(t.Esito(), "verificato");
  EXPECT_EQ(t.tubo, "PVC-U SN8 DE 200");
  EXPECT_EQ(*t.portataProgetto, 0);
  EXPECT_EQ(*t.riempimento, 0);
  EXPECT_EQ(*t.velocita, 0);
  EXPECT_EQ(*t.tensione, 0);
  EXPECT_FALSE(t.froude);
  EXPECT_FALSE(t.velocitaNeraMedia);
  const Condotta c{Formula::Manning, 0.013, 0.002, (200 - 2 * 5.9) / 1000};
  const double piena = c.Portata(1) / SezioneEsatta(c.diametro, 1).area;
  EXPECT_NEAR(*t.tempoCorrivazione, 10 + 100 / piena / 60, 1e-9);
}

// Which columns each type and method leaves empty.
TEST(RegoleProgetto, EmptyColumnsByTypeAndMethod) {
  const struct {
    const char* metodo;
    const char* tipo;
    double area;
    bool tempo, invaso, bianca, neraMedia;
  } casi[] = {
      {"corrivazione", "mista", 1, true, false, true, true},
      {"corrivazione", "nere", 1, false, false, false, true},
      {"corrivazione", "bianche", 1, true, false, true, false},
      {"invaso", "mista", 1, false, true, true, true},
      {"invaso", "mista", 0, false, false, true, true},  // no area: w and u empty
      {"invaso", "nere", 1, false, false, false, true},
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.metodo) + " " + c.tipo + " " + std::to_string(c.area));
    Rete rete;
    rete.pozzetti = {Pz("A", 101), Pz("B", 100)};
    rete.tratti = {Tr("AB", "A", "B", 100, c.area, 0.6, 200)};
    rete.parametri = ParametriBase();
    rete.parametri["metodo"] = c.metodo;
    rete.parametri["tipo_rete"] = c.tipo;
    const RisultatoTratto t = ProgettaRete(rete).tratti[0];
    EXPECT_EQ(t.tempoCorrivazione.has_value(), c.tempo);
    EXPECT_EQ(t.intensita.has_value(), c.tempo);
    EXPECT_EQ(t.volumeSpecifico.has_value(), c.invaso);
    EXPECT_EQ(t.coeffUdometrico.has_value(), c.invaso);
    EXPECT_EQ(t.portataBianca.has_value(), c.bianca);
    EXPECT_EQ(t.velocitaNeraMedia.has_value(), c.neraMedia);
    EXPECT_TRUE(t.areaTotale && t.coeffAfflussoMedio && t.portataNeraMedia && t.froude);
    if (c.bianca && c.area == 0) {
      EXPECT_EQ(*t.portataBianca, 0);
    }
  }
}

// The self-cleansing check: at the mean foul flow where there is one, at
// the design discharge in a storm sewer.
TEST(RegoleProgetto, MinimumVelocityAtTheMeanFoulFlow) {
  const struct {
    const char* tipo;
    double abitanti;
    bool velocitaMinima;
  } casi[] = {
      {"mista", 20, true},     // a trickle of sewage in a storm-sized pipe
      {"bianche", 20, false},  // the same pipe at its storm flow
      {"mista", 0, false},     // no sewage: checked at the storm flow
  };
  for (const auto& c : casi) {
    SCOPED_TRACE(std::string(c.tipo) + " " + std::to_string(c.abitanti));
    Rete rete;
    rete.pozzetti = {Pz("A", 102), Pz("B", 100)};
    rete.tratti = {Tr("AB", "A", "B", 100, 1.5, 0.7, c.abitanti)};
    rete.parametri = ParametriBase();
    rete.parametri["tipo_rete"] = c.tipo;
    const RisultatoTratto t = ProgettaRete(rete).tratti[0];
    ASSERT_GT(*t.velocita, 0.5);
    EXPECT_EQ(Ha(t, Segnalazione::VelocitaMinima), c.velocitaMinima) << t.Esito();
  }
}

// Every flag a verified reach can carry, in the order of the outcome.
TEST(RegoleProgetto, FlagsComeInTheirOrder) {
  Rete rete;
  rete.pozzetti = {Pz("A", 103), Pz("B", 101), Pz("C", 100, std::nullopt, std::nullopt, 99)};
  rete.tratti = {Tr("AB", "A", "B", 100, 0, 0, 4000), Tr("BC", "B", "C", 100, 0, 0, 1000)};
  Di(rete, "AB").diametro = 400;
  Di(rete, "BC").diametro = 0.95 * DiametroAlLimite(5000, 0.01);
  Di(rete, "BC").pendenza = 10;
  rete.parametri = {{"tipo_rete", "nere"},
                    {"velocita_min_m_s", "0"},
                    {"velocita_max_m_s", "0.3"},
                    {"scavo_max_m", "1"}};
  const RisultatiRete r = ProgettaRete(rete);
  EXPECT_EQ(Di(rete, r, "BC").Esito(),
            "riempimento, diametro decrescente, velocità massima, scavo, recapito");
  // Not an outlet: its own receiving level is not checked.
  EXPECT_FALSE(Ha(Di(rete, r, "AB"), Segnalazione::Recapito));
}

}  // namespace

namespace {

// An existing network checked as it is: the undersized middle reach is
// flagged, and the reaches on either side are computed as usual.
TEST(RegoleProgetto, AVerifiedNetworkFlagsItsUndersizedReach) {
  Rete rete;
  rete.pozzetti = {Pz("A", 104), Pz("B", 103), Pz("C", 102), Pz("D", 100)};
  rete.tratti = {Tr("AB", "A", "B", 100, 1, 0.6, 100), Tr("BC", "B", "C", 100, 1, 0.6, 100),
                 Tr("CD", "C", "D", 100, 1, 0.6, 100)};
  Di(rete, "AB").diametro = 500;
  Di(rete, "BC").diametro = 300;
  Di(rete, "CD").diametro = 800;
  rete.parametri = ParametriBase();
  const RisultatiRete r = ProgettaRete(rete);
  EXPECT_EQ(Di(rete, r, "AB").Esito(), "velocità minima");
  // The foul-flow velocity is still given, and checked.
  EXPECT_EQ(Di(rete, r, "BC").Esito(), "tubo insufficiente, diametro decrescente, velocità minima");
  EXPECT_FALSE(Di(rete, r, "BC").velocita);
  EXPECT_EQ(Di(rete, r, "CD").Esito(), "velocità minima");
  EXPECT_DOUBLE_EQ(*Di(rete, r, "CD").areaTotale, 3);
  EXPECT_GT(*Di(rete, r, "CD").portataProgetto, *Di(rete, r, "BC").portataProgetto);
}

}  // namespace
