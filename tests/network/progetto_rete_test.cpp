#include "network/progetto_rete.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>

#include "costruttori.h"
#include "hydraulics/moto_uniforme.h"
#include "hydraulics/serie_tubazioni.h"
#include "hydraulics/sezione_esatta.h"
#include "network/parametri.h"
#include "rete_generata.h"

namespace {

constexpr double kLitriPerPiedeCubo = 28.316846592;
constexpr double kEttariPerAcro = 0.40468564224;
constexpr double kMetriPerPollice = 0.0254;

// A storm sewer of two reaches in series, worked by hand in US units with
// Q = C·i·A at a constant 5 in/h: 4 ac at C = 0.6, then 3 ac at C = 0.7;
// two 24-inch pipes, n = 0.013, at 1 % and then 0.3 %. The book's figures:
// Q = 12.00 and 22.50 ft³/s, full capacities 22.68 and 12.42 ft³/s, so the
// second pipe is overloaded. A constant intensity is the curve with n = 1.
TEST(ProgettaRete, ReproducesThePublishedStormSewer) {
  Rete rete;
  rete.pozzetti = {Pz("1", 110), Pz("2", 105), Pz("3", 100)};
  rete.tratti = {Tr("1-2", "1", "2", 120, 4 * kEttariPerAcro, 0.6, 0),
                 Tr("2-3", "2", "3", 120, 3 * kEttariPerAcro, 0.7, 0)};
  rete.tratti[0].pendenza = 10;
  rete.tratti[1].pendenza = 3;
  for (Tratto& t : rete.tratti) {
    t.diametro = 24 * kMetriPerPollice * 1000;
  }
  rete.parametri = {{"tipo_rete", "bianche"}, {"a", std::to_string(5 * 25.4)}, {"n", "1"}};
  const RisultatiRete r = ProgettaRete(rete);
  ASSERT_TRUE(r.errori.empty());
  const struct {
    double portata, piena;
    bool sovraccarico;
  } libro[] = {{12.00, 22.68, false}, {22.50, 12.42, true}};
  for (std::size_t i = 0; i < 2; ++i) {
    SCOPED_TRACE(rete.tratti[i].nome);
    const RisultatoTratto& t = r.tratti[i];
    EXPECT_NEAR(*t.portataProgetto / kLitriPerPiedeCubo, libro[i].portata, 0.01 * libro[i].portata);
    EXPECT_NEAR(*t.portataPiena / kLitriPerPiedeCubo, libro[i].piena, 0.01 * libro[i].piena);
    EXPECT_EQ(Ha(t, Segnalazione::TuboInsufficiente), libro[i].sovraccarico);
    EXPECT_EQ(t.tubo, "diametro imposto");
    EXPECT_DOUBLE_EQ(*t.diametroEsterno, *t.diametroInterno);
    // Overloaded beyond its maximum: the flow is computed, the state in the
    // pipe is not.
    EXPECT_EQ(t.riempimento.has_value(), !libro[i].sovraccarico);
    EXPECT_EQ(t.velocita.has_value(), !libro[i].sovraccarico);
    EXPECT_FALSE(Ha(t, Segnalazione::Riempimento));
  }
  EXPECT_EQ(r.tratti[1].Esito(), "tubo insufficiente");
}

// The rules of the design, recomputed for every reach of generated networks
// from the printed formulas and the results of the reaches above it.
struct Caso {
  const char* nome;
  const char* metodo;
  const char* tipo;
  Formula formula;
};

class ReteGenerata : public testing::TestWithParam<Caso> {
 protected:
  void SetUp() override {
    const Caso& c = GetParam();
    rete_ = GeneraRete({.tratti = 400, .trattiPerAlbero = 80, .seme = 5});
    rete_.parametri["metodo"] = c.metodo;
    rete_.parametri["tipo_rete"] = c.tipo;
    rete_.parametri["formula"] = Legge(c.formula).nome;
    const std::string coeff = Legge(c.formula).preimpostazioni[1].testo;
    rete_.parametri["coefficiente"] = coeff.substr(0, coeff.find(':'));
    // Every pipe is a candidate, so that the one before the choice is
    // often there to compare.
    rete_.parametri["dn_minimo_mm"] = "0";
    for (std::size_t i = 0; i < rete_.tratti.size(); ++i) {
      entranti_[rete_.tratti[i].pozzettoValle].push_back(i);
    }
    // Branches in plastic, and a typed slope here and there.
    for (std::size_t i = 0; i < rete_.tratti.size(); ++i) {
      if (i % 3 == 0 && Entranti(i).empty()) {
        rete_.tratti[i].serie = "PVC-U SN4 (SDR 41)";
      }
      if (i % 11 == 3) {
        rete_.tratti[i].pendenza = 4;
      }
    }
    p_ = std::get<ParametriRete>(LeggiParametri(rete_.parametri));
    r_ = ProgettaRete(rete_);
    for (const Pozzetto& p : rete_.pozzetti) {
      terreno_[p.nome] = *p.quotaTerreno;
    }
  }

  const std::vector<std::size_t>& Entranti(std::size_t t) {
    return entranti_[rete_.tratti[t].pozzettoMonte];
  }

  Condotta CondottaDi(std::size_t t) const {
    const RisultatoTratto& r = r_.tratti[t];
    return {p_.formula, p_.coefficiente, *r.pendenza / 1000, *r.diametroInterno / 1000};
  }

  // Σ L·Ω of the reach and of every reach above it, m³.
  double Invaso(std::size_t t) {
    const RisultatoTratto& r = r_.tratti[t];
    const double omega = SezioneEsatta(*r.diametroInterno / 1000, *r.riempimento / 100).area;
    double w = *r.lunghezza * omega;
    for (const std::size_t k : Entranti(t)) {
      w += Invaso(k);
    }
    return w;
  }

  // The storm flow the catchment asks at the velocity V and wetted area Ω,
  // m³/s, written apart from the design.
  double Richiesta(std::size_t t, double velocita, double omega) {
    const RisultatoTratto& r = r_.tratti[t];
    const double area = *r.areaTotale, phi = *r.coeffAfflussoMedio;
    double bianca = 0;
    if (p_.metodo == Metodo::Corrivazione) {
      double tMonte = p_.tempoAccesso;
      for (const std::size_t k : Entranti(t)) {
        tMonte = std::max(tMonte, *r_.tratti[k].tempoCorrivazione);
      }
      const double ore = (tMonte + *r.lunghezza / velocita / 60) / 60;
      const double n = ore < 1 ? *p_.nBreve : *p_.n;
      bianca = 10 / 3.6 * phi * (*p_.a * std::pow(ore, n - 1)) * area;
    } else {
      double w = p_.w0 * area + *r.lunghezza * omega;
      for (const std::size_t k : Entranti(t)) {
        w += Invaso(k);
      }
      const double n = *p_.n;
      const double u =
          2168 * n * std::pow(phi * *p_.a / 1000, 1 / n) / std::pow(w / (1e4 * area), (1 - n) / n);
      bianca = u * area;
    }
    return (p_.tipo == TipoRete::Nere ? 0 : bianca) + *r.portataNeraPunta;
  }

  Rete rete_;
  ParametriRete p_;
  RisultatiRete r_;
  std::map<std::string, std::vector<std::size_t>> entranti_;
  std::map<std::string, double> terreno_;
};

TEST_P(ReteGenerata, SumsAndFoulFlowsAccumulateDownstream) {
  for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
    SCOPED_TRACE(rete_.tratti[t].nome);
    const RisultatoTratto& r = r_.tratti[t];
    ASSERT_FALSE(r.nonCalcolato);
    double area = *rete_.tratti[t].area;
    double phiA = area * *rete_.tratti[t].coeffAfflusso;
    double abitanti = *rete_.tratti[t].abitanti;
    for (const std::size_t k : Entranti(t)) {
      area += *r_.tratti[k].areaTotale;
      phiA += *r_.tratti[k].areaTotale * *r_.tratti[k].coeffAfflussoMedio;
      abitanti += *r_.tratti[k].abitantiTotali;
    }
    EXPECT_NEAR(*r.areaTotale, area, 1e-12 * area);
    EXPECT_NEAR(*r.coeffAfflussoMedio, phiA / area, 1e-12);
    EXPECT_DOUBLE_EQ(*r.abitantiTotali, abitanti);
    const double media = p_.tipo == TipoRete::Bianche ? 0 : 0.8 * 250 * abitanti / 86400;
    EXPECT_NEAR(*r.portataNeraMedia, media, 1e-12);
    EXPECT_NEAR(*r.portataNeraPunta, 3 * media, 1e-12);
  }
}

// At the depth found, the pipe carries what the catchment asks at that
// depth's velocity and wetted area, to the solver's accuracy.
TEST_P(ReteGenerata, DesignDischargeIsTheRootOfItsOwnEquation) {
  for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
    SCOPED_TRACE(rete_.tratti[t].nome);
    const RisultatoTratto& r = r_.tratti[t];
    ASSERT_TRUE(r.riempimento) << r.Esito();
    const Condotta c = CondottaDi(t);
    const double y = *r.riempimento / 100;
    const SezioneBagnata s = SezioneEsatta(c.diametro, y);
    const double portata = c.Portata(y) * 1000;
    EXPECT_NEAR(*r.portataProgetto, portata, 1e-8 * portata);
    EXPECT_NEAR(*r.portataProgetto, Richiesta(t, portata / 1000 / s.area, s.area), 1e-8 * portata);
    EXPECT_NEAR(*r.velocita, portata / 1000 / s.area, 1e-9);
    EXPECT_NEAR(*r.portataPiena, c.Portata(1) * 1000, 1e-9 * portata);
    EXPECT_NEAR(*r.tensione, 1000 * 9.81 * s.raggioIdraulico * c.pendenza, 1e-9);
    EXPECT_NEAR(*r.portataProgetto, r.portataBianca.value_or(0) + *r.portataNeraPunta,
                1e-9 * portata);
    // The largest root: from it up to the filling limit the pipe carries
    // more than the catchment asks (corrivazione also has one at 0).
    const double limite = p_.riempimentoMassimo / 100;
    for (int k = 1; k <= 10; ++k) {
      const double sopra = y + (limite - y) * k / 10;
      const SezioneBagnata s2 = SezioneEsatta(c.diametro, sopra);
      const double q = c.Portata(sopra);
      EXPECT_GE(q * 1000 * (1 + 1e-9), Richiesta(t, q / s2.area, s2.area)) << sopra;
    }
  }
}

// The pipe of a sized reach is the first candidate that carries its design
// discharge within the filling limit; the candidate before it does not.
TEST_P(ReteGenerata, EachReachTakesTheFirstSufficientPipe) {
  int confrontati = 0;
  for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
    SCOPED_TRACE(rete_.tratti[t].nome);
    const RisultatoTratto& r = r_.tratti[t];
    ASSERT_FALSE(Ha(r, Segnalazione::TuboInsufficiente));
    EXPECT_LE(*r.riempimento, p_.riempimentoMassimo * (1 + 1e-9));
    double monte = 0;
    for (const std::size_t k : Entranti(t)) {
      monte = std::max(monte, *r_.tratti[k].diametroInterno);
    }
    EXPECT_GE(*r.diametroInterno, monte);
    const std::string nomeSerie = rete_.tratti[t].serie.empty() ? p_.serie : rete_.tratti[t].serie;
    const Serie& serie = *std::find_if(SerieTubazioni().begin(), SerieTubazioni().end(),
                                       [&](const Serie& s) { return nomeSerie == s.nome; });
    const Tubo* precedente = nullptr;
    for (const Tubo& tubo : serie.tubi) {
      if (tubo.nome == r.tubo) {
        break;
      }
      const double nominale =
          tubo.diametroEsterno > 0 ? tubo.diametroEsterno : tubo.diametroInterno;
      if (nominale >= p_.dnMinimo && tubo.diametroInterno >= monte) {
        precedente = &tubo;
      }
    }
    if (precedente == nullptr) {
      continue;
    }
    // At its filling limit the smaller pipe carries less than the catchment
    // asks there, so its own design discharge would lie above the limit.
    Condotta c = CondottaDi(t);
    c.diametro = precedente->diametroInterno / 1000;
    const double y = p_.riempimentoMassimo / 100;
    const SezioneBagnata s = SezioneEsatta(c.diametro, y);
    const double porta = c.Portata(y);
    EXPECT_LT(porta * 1000, Richiesta(t, porta / s.area, s.area)) << precedente->nome;
    ++confrontati;
  }
  if (p_.tipo != TipoRete::Nere) {
    EXPECT_GT(confrontati, 100);
  }
}

TEST_P(ReteGenerata, LevelsKeepTheCoverAndNeverStepUp) {
  for (std::size_t t = 0; t < rete_.tratti.size(); ++t) {
    SCOPED_TRACE(rete_.tratti[t].nome);
    const RisultatoTratto& r = r_.tratti[t];
    const Tratto& tr = rete_.tratti[t];
    const double l = *r.lunghezza, i = *r.pendenza / 1000;
    if (tr.pendenza) {
      EXPECT_DOUBLE_EQ(*r.pendenza, *tr.pendenza);
    } else {
      const double terreno = (terreno_[tr.pozzettoMonte] - terreno_[tr.pozzettoValle]) / l * 1000;
      EXPECT_DOUBLE_EQ(*r.pendenza, std::clamp(terreno, 2.0, 50.0));
    }
    EXPECT_NEAR(*r.quotaFondoValle, *r.quotaFondoMonte - i * l, 1e-9);
    EXPECT_GE(*r.ricoprimentoMonte, 1.2 - 1e-9);
    EXPECT_GE(*r.ricoprimentoValle, 1.2 - 1e-9);
    const double mezzi = (*r.diametroInterno + *r.diametroEsterno) / 2000;
    EXPECT_NEAR(*r.ricoprimentoMonte, terreno_[tr.pozzettoMonte] - *r.quotaFondoMonte - mezzi,
                1e-9);
    EXPECT_NEAR(*r.scavoValle,
                terreno_[tr.pozzettoValle] - *r.quotaFondoValle +
                    (*r.diametroEsterno - *r.diametroInterno) / 2000,
                1e-9);
    double fondoEntrante = INFINITY;
    for (const std::size_t k : Entranti(t)) {
      fondoEntrante = std::min(fondoEntrante, *r_.tratti[k].quotaFondoValle);
      // Crowns aligned: the crown is not above an incoming one.
      EXPECT_LE(*r.quotaFondoMonte + *r.diametroInterno / 1000,
                *r_.tratti[k].quotaFondoValle + *r_.tratti[k].diametroInterno / 1000 + 1e-9);
    }
    if (std::isfinite(fondoEntrante)) {
      EXPECT_LE(*r.quotaFondoMonte, fondoEntrante);
      EXPECT_NEAR(*r.saltoMonte, fondoEntrante - *r.quotaFondoMonte, 1e-9);
    } else {
      EXPECT_FALSE(r.saltoMonte);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(
    MetodiTipiLeggi, ReteGenerata,
    testing::Values(Caso{"CorrivazioneMistaManning", "corrivazione", "mista", Formula::Manning},
                    Caso{"CorrivazioneBiancheBazin", "corrivazione", "bianche", Formula::Bazin},
                    Caso{"CorrivazioneNereColebrook", "corrivazione", "nere",
                         Formula::ColebrookWhite},
                    Caso{"InvasoBiancheStrickler", "invaso", "bianche", Formula::GaucklerStrickler},
                    Caso{"InvasoMistaKutter", "invaso", "mista", Formula::Kutter}),
    [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

}  // namespace
