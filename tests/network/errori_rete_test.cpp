/*
 * Checks how ProgettaRete handles bad input. Each case alters a small valid network, designs it,
 * and compares the listed errors in order: the kind of feature, its name, its field and a piece of
 * the message. The reaches named in the case must stop with a reason starting "non calcolato: "
 * and have no results, and every other reach must still be computed. Further tests cover a length
 * taken from positions, a parameter problem, an empty network and networks scrambled at random,
 * whose computed numbers must all be finite.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <random>
#include <set>

#include "costruttori.h"
#include "network/progetto_rete.h"
#include "rete_generata.h"

namespace {

using Oggetto = ErroreRete::Oggetto;

// A, F → B → C → D → E: two heads joining at B, outlet E.
Rete Base() {
  // Only A (0, 0), C (0, 100) and D (30, 140) have positions, and every reach has length 50, so
  // positions matter only in cases that clear a length. Ground levels fall from the heads (110,
  // 109) to the outlet (100).
  Rete rete;
  rete.pozzetti = {Pz("A", 110, 0, 0),   Pz("F", 109),          Pz("B", 108),
                   Pz("C", 106, 0, 100), Pz("D", 104, 30, 140), Pz("E", 100)};
  rete.tratti = {Tr("AB", "A", "B", 50), Tr("FB", "F", "B", 50), Tr("BC", "B", "C", 50),
                 Tr("CD", "C", "D", 50), Tr("DE", "D", "E", 50)};
  rete.parametri = ParametriBase();
  return rete;
}

// Finds a reach of the input network by name, the first when names repeat. It throws instead of
// returning a dangling reference, so a case that names a missing reach fails loudly.
Tratto& Di(Rete& rete, const std::string& nome) {
  for (Tratto& t : rete.tratti) {
    if (t.nome == nome) {
      return t;
    }
  }
  throw std::out_of_range(nome);
}

// One expected error; `frammento` need only be a substring of the message.
struct Atteso {
  Oggetto oggetto;
  std::string nome, campo, frammento;
};

// A reach expected to stop, with a substring of its reason.
struct Mancato {
  std::string tratto, frammento;
};

// `errori` must match the design's errors one to one and in the same order.
struct Caso {
  const char* nome;
  std::function<void(Rete&)> modifica;
  std::vector<Atteso> errori;
  std::vector<Mancato> nonCalcolati;  // every other reach is computed
};

// The reason given to a reach below a stopped one. Cases append the upstream reach's name in «»,
// or use the bare prefix when any reach upstream will do.
const std::string kAMonte = "non calcolato: il tratto a monte ";

// Each problem of the input: its listed error, naming the feature and its
// field, the reaches it stops with their reasons, and the rest computed.
const Caso kCasi[] = {
    {"PozzettoInesistente",
     [](Rete& r) { Di(r, "BC").pozzettoValle = "X"; },
     {{Oggetto::Tratto, "BC", "pozzetto_valle", "il pozzetto di valle «X» non esiste"}},
     {{"BC", "non calcolato: il pozzetto di valle «X» non esiste"}}},
    {"PozzettoSenzaNome",
     [](Rete& r) {
       // Index 4 is D, so CD and DE now point to a manhole that no longer exists. The nameless
       // manhole is called "n. 5", counting from one.
       r.pozzetti[4].nome.clear();
       // An empty upstream name is reported as missing, not as a manhole that does not exist.
       r.tratti.push_back(Tr("XE", "", "E", 30));
     },
     {{Oggetto::Pozzetto, "", "nome", "Il pozzetto n. 5 non ha nome."},
      {Oggetto::Tratto, "CD", "pozzetto_valle", "il pozzetto di valle «D» non esiste"},
      {Oggetto::Tratto, "DE", "pozzetto_monte", "il pozzetto di monte «D» non esiste"},
      {Oggetto::Tratto, "XE", "pozzetto_monte", "manca il pozzetto di monte"}},
     {{"CD", "il pozzetto di valle «D» non esiste"},
      {"DE", "il pozzetto di monte «D» non esiste"},
      {"XE", "manca il pozzetto di monte"}}},
    {"TrattoSenzaNome",
     [](Rete& r) { Di(r, "DE").nome.clear(); },
     {{Oggetto::Tratto, "", "nome", "Il tratto n. 5 non ha nome."}},
     {{"", "il tratto non ha nome"}}},
    {"PozzettoRipetuto",
     [](Rete& r) { r.pozzetti.push_back(Pz("C", 90)); },
     {{Oggetto::Pozzetto, "C", "nome", "il nome è ripetuto"}},
     {{"BC", "il pozzetto di valle «C» ha il nome ripetuto"},
      {"CD", "il pozzetto di monte «C» ha il nome ripetuto"},
      {"DE", kAMonte + "«CD»"}}},
    {"SenzaQuotaTerreno",
     [](Rete& r) { r.pozzetti[2].quotaTerreno.reset(); },
     {{Oggetto::Pozzetto, "B", "quota_terreno", "manca la quota del terreno"}},
     {{"AB", "il pozzetto di valle «B» non ha la quota del terreno"},
      {"FB", "il pozzetto di valle «B» non ha la quota del terreno"},
      {"BC", "il pozzetto di monte «B» non ha la quota del terreno"},
      {"CD", kAMonte + "«BC»"},
      {"DE", kAMonte + "«CD»"}}},
    {"DueTrattiUscenti",
     [](Rete& r) { r.tratti.push_back(Tr("BD", "B", "D", 80)); },
     {{Oggetto::Tratto, "BC", "pozzetto_monte", "dal pozzetto «B» escono più tratti: «BC», «BD»"},
      {Oggetto::Tratto, "BD", "pozzetto_monte", "dal pozzetto «B» escono più tratti: «BC», «BD»"}},
     {{"BC", "escono più tratti"},
      {"BD", "escono più tratti"},
      {"CD", kAMonte + "«BC»"},
      {"DE", kAMonte}}},
    {"Anello",
     [](Rete& r) { Di(r, "DE").pozzettoValle = "A"; },
     {{Oggetto::Tratto, "AB", "pozzetto_valle",
       "i tratti «AB», «BC», «CD», «DE» formano un anello"},
      {Oggetto::Tratto, "BC", "pozzetto_valle", "formano un anello"},
      {Oggetto::Tratto, "CD", "pozzetto_valle", "formano un anello"},
      {Oggetto::Tratto, "DE", "pozzetto_valle", "formano un anello"}},
     {{"AB", "anello"}, {"BC", "anello"}, {"CD", "anello"}, {"DE", "anello"}}},
    // The way out of the ring is listed first at C.
    {"AnelloConUscita",
     [](Rete& r) { r.tratti.push_back(Tr("CA", "C", "A", 60)); },
     {{Oggetto::Tratto, "CD", "pozzetto_monte", "dal pozzetto «C» escono più tratti: «CD», «CA»"},
      {Oggetto::Tratto, "CA", "pozzetto_monte", "escono più tratti"},
      {Oggetto::Tratto, "AB", "pozzetto_valle", "i tratti «AB», «BC», «CA» formano un anello"},
      {Oggetto::Tratto, "BC", "pozzetto_valle", "formano un anello"},
      {Oggetto::Tratto, "CA", "pozzetto_valle", "formano un anello"}},
     {{"AB", "anello"},
      {"BC", "anello"},
      {"CA", "anello"},
      {"CD", "escono più tratti: «CD», «CA»; si trova a valle di un anello"},
      {"DE", "non calcolato: si trova a valle di un anello"}}},
    {"TrattoSuSeStesso",
     [](Rete& r) { Di(r, "DE").pozzettoValle = "D"; },
     {{Oggetto::Tratto, "DE", "pozzetto_valle", "i tratti «DE» formano un anello"}},
     {{"DE", "anello"}}},
    {"NomeTrattoRipetuto",
     [](Rete& r) { Di(r, "FB").nome = "AB"; },
     {{Oggetto::Tratto, "AB", "nome", "il nome è ripetuto"},
      {Oggetto::Tratto, "AB", "nome", "il nome è ripetuto"}},
     {{"AB", "il nome è ripetuto"}, {"BC", kAMonte + "«AB»"}, {"CD", kAMonte}, {"DE", kAMonte}}},
    {"LunghezzaNulla",
     [](Rete& r) { Di(r, "CD").lunghezza = 0; },
     {{Oggetto::Tratto, "CD", "lunghezza", "maggiore di zero"}},
     {{"CD", "la lunghezza deve essere maggiore di zero"}, {"DE", kAMonte + "«CD»"}}},
    {"AreaNegativa",
     [](Rete& r) { Di(r, "AB").area = -0.1; },
     {{Oggetto::Tratto, "AB", "area", "l'area non può essere negativa"}},
     {{"AB", "area"}, {"BC", kAMonte + "«AB»"}, {"CD", kAMonte}, {"DE", kAMonte}}},
    {"PhiOltreUno",
     [](Rete& r) { Di(r, "DE").coeffAfflusso = 1.2; },
     {{Oggetto::Tratto, "DE", "coeff_afflusso", "tra 0 e 1"}},
     {{"DE", "coefficiente di afflusso"}}},
    {"AbitantiNegativi",
     [](Rete& r) { Di(r, "DE").abitanti = -3; },
     {{Oggetto::Tratto, "DE", "abitanti", "negativi"}},
     {{"DE", "abitanti"}}},
    {"PendenzaNulla",
     [](Rete& r) { Di(r, "DE").pendenza = 0; },
     {{Oggetto::Tratto, "DE", "pendenza", "maggiore di zero"}},
     {{"DE", "pendenza"}}},
    {"PendenzaNegativa",
     [](Rete& r) { Di(r, "DE").pendenza = -2; },
     {{Oggetto::Tratto, "DE", "pendenza", "maggiore di zero"}},
     {{"DE", "pendenza"}}},
    {"DiametroNullo",
     [](Rete& r) { Di(r, "DE").diametro = 0; },
     {{Oggetto::Tratto, "DE", "diametro", "maggiore di zero"}},
     {{"DE", "diametro"}}},
    {"NumeroNonFinito",
     [](Rete& r) { Di(r, "DE").area = NAN; },
     {{Oggetto::Tratto, "DE", "area", "area"}},
     {{"DE", "area"}}},
    {"SerieSconosciuta",
     [](Rete& r) { Di(r, "DE").serie = "Ghisa"; },
     {{Oggetto::Tratto, "DE", "serie", "serie di tubazioni sconosciuta: «Ghisa»"}},
     {{"DE", "serie"}}},
    {"LunghezzaVuotaSenzaPosizioni",
     [](Rete& r) { Di(r, "DE").lunghezza.reset(); },
     {{Oggetto::Tratto, "DE", "lunghezza", "non hanno entrambi una posizione"}},
     {{"DE", "lunghezza"}}},
    {"LunghezzaDaPosizioni", [](Rete& r) { Di(r, "CD").lunghezza.reset(); }, {}, {}},
    {"PosizioniNonInMetri",
     [](Rete& r) {
       // With positions not in metres the plan distance cannot stand in for the cleared length, so
       // CD stops and DE below it stops too.
       Di(r, "CD").lunghezza.reset();
       r.posizioniInMetri = false;
     },
     {{Oggetto::Tratto, "CD", "lunghezza", "le posizioni non sono in metri"}},
     {{"CD", "lunghezza"}, {"DE", kAMonte + "«CD»"}}},
    {"ValoriFuoriScala",
     [](Rete& r) { Di(r, "CD").diametro = 1e300; },
     {{Oggetto::Tratto, "CD", "", "i suoi dati danno valori non finiti"}},
     {{"CD", "valori non finiti"}, {"DE", kAMonte + "«CD»"}}},
    {"DueProblemiInUnTratto",
     [](Rete& r) {
       // Two bad fields give two errors, but the reach's single reason joins both with "; ".
       Di(r, "DE").area = -1;
       Di(r, "DE").diametro = -1;
     },
     {{Oggetto::Tratto, "DE", "area", "area"}, {Oggetto::Tratto, "DE", "diametro", "diametro"}},
     {{"DE", "l'area non può essere negativa; il diametro deve essere maggiore di zero"}}},
};

class ErroriRete : public testing::TestWithParam<Caso> {};

// One instance per case; the network is rebuilt from Base each time, so no case sees another's
// changes.
TEST_P(ErroriRete, ListsTheProblemAndComputesTheRest) {
  const Caso& c = GetParam();
  Rete rete = Base();
  c.modifica(rete);
  const RisultatiRete r = ProgettaRete(rete);
  // Asserted so that the indexed comparison below never reads past either list.
  ASSERT_EQ(r.errori.size(), c.errori.size());
  for (std::size_t i = 0; i < c.errori.size(); ++i) {
    const ErroreRete& e = r.errori[i];
    SCOPED_TRACE(e.messaggio);
    EXPECT_EQ(e.oggetto, c.errori[i].oggetto);
    EXPECT_EQ(e.nome, c.errori[i].nome);
    EXPECT_EQ(e.campo, c.errori[i].campo);
    // A substring match, so the case lists only the part of the message that matters.
    EXPECT_NE(e.messaggio.find(c.errori[i].frammento), std::string::npos);
    // The message names the feature, or says which it is when it has no name.
    EXPECT_NE(e.messaggio.find(e.nome.empty() ? " n. " : "«" + e.nome + "»"), std::string::npos);
  }
  // Collects the stopped reaches so that the final loop can require every other reach to be
  // computed.
  std::set<std::string> mancati;
  for (const Mancato& m : c.nonCalcolati) {
    mancati.insert(m.tratto);
    const RisultatoTratto& t = Di(rete, r, m.tratto);
    EXPECT_NE(t.Esito().find(m.frammento), std::string::npos) << t.Esito();
    // rfind at position 0 checks that the reason starts with the prefix.
    EXPECT_EQ(t.Esito().rfind("non calcolato: ", 0), 0u) << t.Esito();
    // A stopped reach must carry no partial results: no flow, length, area or invert level.
    EXPECT_FALSE(t.portataProgetto || t.lunghezza || t.areaTotale || t.quotaFondoMonte);
    EXPECT_TRUE(t.tubo.empty());
  }
  // Indexes results and inputs together, relying on ProgettaRete returning one result per reach in
  // input order.
  for (std::size_t i = 0; i < rete.tratti.size(); ++i) {
    if (!mancati.contains(rete.tratti[i].nome)) {
      EXPECT_FALSE(r.tratti[i].nonCalcolato) << rete.tratti[i].nome << ": " << r.tratti[i].Esito();
      EXPECT_TRUE(r.tratti[i].portataProgetto && r.tratti[i].quotaFondoValle);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Casi, ErroriRete, testing::ValuesIn(kCasi),
                         [](const testing::TestParamInfo<Caso>& info) { return info.param.nome; });

// The cleared length comes from C (0, 100) and D (30, 140): hypot(30, 40) = 50.
TEST(ErroriRete, LengthFromPositionsIsThePlanDistance) {
  Rete rete = Base();
  Di(rete, "CD").lunghezza.reset();
  const RisultatiRete r = ProgettaRete(rete);
  EXPECT_DOUBLE_EQ(*Di(rete, r, "CD").lunghezza, 50);  // (0, 100) to (30, 140)
}

// A problem of the parameters stops every reach with the same reason, and
// is listed once under its key, beside the problems of the reaches.
TEST(ErroriRete, AParameterProblemStopsEveryReach) {
  Rete rete = Base();
  // Removing "a" breaks the rainfall curve. The reach error on DE is listed first and the
  // parameter error second.
  rete.parametri.erase("a");
  Di(rete, "DE").area = -1;
  const RisultatiRete r = ProgettaRete(rete);
  ASSERT_EQ(r.errori.size(), 2u);
  EXPECT_EQ(r.errori[1].oggetto, Oggetto::Parametri);
  EXPECT_EQ(r.errori[1].campo, "a");
  // Every reach stops with the parameter reason, even DE, whose own area problem is not what its
  // reason shows.
  for (const RisultatoTratto& t : r.tratti) {
    EXPECT_EQ(t.Esito(),
              "non calcolato: la curva di pioggia richiede «a» e «n» per le reti bianche e miste");
  }
}

// With no reach the parameters are still checked.
TEST(ErroriRete, AnEmptyNetworkListsOnlyItsParameters) {
  Rete rete;
  // With no parameters at all there is exactly one error, even though there are no reaches.
  EXPECT_EQ(ProgettaRete(rete).errori.size(), 1u);
  rete.parametri = ParametriBase();
  const RisultatiRete r = ProgettaRete(rete);
  EXPECT_TRUE(r.tratti.empty());
  EXPECT_TRUE(r.errori.empty());
}

}  // namespace

namespace {

// Networks with their inputs scrambled at random: names pointing anywhere,
// numbers negative, zero, huge or not numbers, parameters at their edges.
// The design never fails as a whole: each reach is computed with finite
// numbers, or says why not.
TEST(ErroriRete, ScrambledInputStaysFiniteOrIsExplained) {
  // A fixed seed keeps the 200 scrambled networks the same on every run.
  std::mt19937 caso(11);
  std::uniform_real_distribution<double> unif(0, 1);
  const double strani[] = {0, -1, 1e-300, 1e300, NAN, INFINITY, 1e-6, 5000};
  // About 10% of the time it gives no value, 10% a value from `strani`, and otherwise the normal
  // value.
  const auto forse = [&](double normale) -> std::optional<double> {
    const double r = unif(caso);
    if (r < 0.1) {
      return std::nullopt;
    }
    if (r < 0.2) {
      // The modulo keeps the index below 8 even if the product were to round up to 8.
      return strani[static_cast<std::size_t>(unif(caso) * std::size(strani)) % std::size(strani)];
    }
    return normale;
  };
  int calcolati = 0;
  for (int giro = 0; giro < 200; ++giro) {
    Rete rete =
        GeneraRete({.tratti = 30, .trattiPerAlbero = 10, .seme = static_cast<unsigned>(giro)});
    for (Pozzetto& p : rete.pozzetti) {
      p.quotaTerreno = forse(*p.quotaTerreno);
      p.quotaRecapito = forse(*p.quotaTerreno - 2);
    }
    for (Tratto& t : rete.tratti) {
      t.lunghezza = forse(*t.lunghezza);
      t.area = forse(*t.area);
      t.coeffAfflusso = forse(*t.coeffAfflusso);
      t.abitanti = forse(*t.abitanti);
      // Slope and diameter are set only about 30% of the time and left empty otherwise.
      t.pendenza = unif(caso) < 0.3 ? forse(5) : std::nullopt;
      t.diametro = unif(caso) < 0.3 ? forse(300) : std::nullopt;
      if (unif(caso) < 0.05) {
        // About 5% of reaches are redirected to the upstream manhole of a random reach, which can
        // create rings, reaches looping on themselves, or several reaches leaving one manhole.
        t.pozzettoValle = rete.tratti[static_cast<std::size_t>(unif(caso) * 30) % 30].pozzettoMonte;
      }
    }
    // The method, network type, maximum filling and n all cycle with `giro`, so the 200 runs mix
    // them and include the edge values 100 and 1.
    const char* metodi[] = {"corrivazione", "invaso"};
    const char* tipi[] = {"bianche", "nere", "mista"};
    rete.parametri["metodo"] = metodi[giro % 2];
    rete.parametri["tipo_rete"] = tipi[giro % 3];
    rete.parametri["riempimento_max_perc"] = giro % 5 == 0 ? "100" : "70";
    rete.parametri["n"] = giro % 7 == 0 ? "1" : "0.3";
    const RisultatiRete r = ProgettaRete(rete);
    // Even a network full of errors must give one result per reach.
    ASSERT_EQ(r.tratti.size(), rete.tratti.size());
    for (const RisultatoTratto& t : r.tratti) {
      if (t.nonCalcolato) {
        // A stopped reach must always give a non-empty reason.
        EXPECT_FALSE(t.nonCalcolato->empty());
        continue;
      }
      ++calcolati;
      // Every numeric result column that holds a value must be finite.
      for (const ColonnaRisultato& c : ColonneRisultati()) {
        if (c.numero && c.numero(t)) {
          EXPECT_TRUE(std::isfinite(*c.numero(t))) << c.nome << " " << giro;
        }
      }
    }
  }
  // At least 1000 of the 6000 reaches must be computed, so the scrambling still leaves most of the
  // design to check.
  EXPECT_GT(calcolati, 1000);
}

}  // namespace
