/*
 * Tests that turn a map of key-to-text parameters into network design parameters and back.
 * LeggiParametri gives the parameters or a message, and LeggiParametriPerChiave gives the same
 * message together with the offending key. TestiDi writes every key, so its output reads back to
 * identical texts.
 */
#include "network/parametri.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Minimal texts with the rain curve's a and n, which the default mixed network requires.
TestiParametri ConCurva() {
  return {{"a", "45.5"}, {"n", "0.4"}};
}

// The defaults of the project, where a key is missing or empty.
TEST(Parametri, DefaultsOfItalianPractice) {
  TestiParametri testi = ConCurva();
  // A key holding only blanks is treated as missing and takes its default of 40.
  testi["w0_m3_ha"] = "  ";
  const ParametriRete p = std::get<ParametriRete>(LeggiParametri(testi));
  EXPECT_EQ(p.metodo, Metodo::Corrivazione);
  EXPECT_EQ(p.tipo, TipoRete::Mista);
  EXPECT_EQ(*p.a, 45.5);
  EXPECT_EQ(*p.n, 0.4);
  // nBreve, scavoMassimo and pendenzaMassima stay empty unless given.
  EXPECT_FALSE(p.nBreve);
  EXPECT_EQ(p.tempoAccesso, 10);
  EXPECT_EQ(p.w0, 40);
  EXPECT_EQ(p.dotazione, 250);
  EXPECT_EQ(p.coeffRestituzione, 0.8);
  EXPECT_EQ(p.coeffPunta, 3);
  EXPECT_EQ(p.formula, Formula::Manning);
  EXPECT_EQ(p.coefficiente, 0.013);
  EXPECT_EQ(p.serie, "PVC-U SN8 (SDR 34)");
  EXPECT_EQ(p.dnMinimo, 200);
  EXPECT_EQ(p.riempimentoMassimo, 70);
  EXPECT_EQ(p.velocitaMinima, 0.5);
  EXPECT_EQ(p.velocitaMassima, 4);
  EXPECT_EQ(p.ricoprimentoMinimo, 1.2);
  EXPECT_FALSE(p.scavoMassimo);
  EXPECT_EQ(p.pendenzaMinima, 2);
  EXPECT_FALSE(p.pendenzaMassima);
  EXPECT_EQ(p.allineamento, AllineamentoTubi::Cielo);
  EXPECT_EQ(p.saltoMinimo, 0);
}

// What the file stores reads back as the same parameters, every key
// written and numbers with the point.
TEST(Parametri, TextsReadBackUnchanged) {
  ParametriRete p;
  p.metodo = Metodo::Invaso;
  p.tipo = TipoRete::Bianche;
  p.a = 38.25;
  p.n = 0.31;
  p.nBreve = 0.55;
  p.formula = Formula::ColebrookWhite;
  p.coefficiente = 0.75;
  p.serie = "Calcestruzzo / gres (DN = diametro interno)";
  p.scavoMassimo = 4.5;
  p.pendenzaMassima = 80;
  p.allineamento = AllineamentoTubi::Fondo;
  p.saltoMinimo = 0.02;
  // A value with endless decimals checks that the written text keeps every digit needed to read
  // back the same double.
  p.riempimentoMassimo = 1.0 / 3 * 100;
  const TestiParametri testi = TestiDi(p);
  // One text per key of kChiaviParametri: none is left out and none is added.
  EXPECT_EQ(testi.size(), std::size(kChiaviParametri));
  for (const char* chiave : kChiaviParametri) {
    EXPECT_TRUE(testi.contains(chiave)) << chiave;
  }
  EXPECT_EQ(testi.at("a"), "38.25");
  EXPECT_EQ(testi.at("formula"), "Colebrook-White");
  const ParametriRete q = std::get<ParametriRete>(LeggiParametri(testi));
  EXPECT_EQ(TestiDi(q), testi);
  EXPECT_EQ(q.riempimentoMassimo, p.riempimentoMassimo);  // every digit kept
  // An empty a is written as an empty text, not as 0.
  EXPECT_EQ(TestiDi(ParametriRete{}).at("a"), "");
}

// A change to the valid texts, the key that must be blamed, and a fragment of the message.
struct Errore {
  const char* nome;
  std::function<void(TestiParametri&)> modifica;
  const char* chiave;
  const char* messaggio;
};

// 1e999 overflows to infinity and is refused as not a number. Reversed slopes blame the minimum. n
// = 0 and a fill of 120% are out of range. Bazin without a coefficient blames the missing key.
const Errore kErrori[] = {
    {"BiancheSenzaA",
     [](TestiParametri& t) {
       t.erase("a");
       t["tipo_rete"] = "bianche";
     },
     "a", "la curva di pioggia richiede «a» e «n» per le reti bianche e miste"},
    {"MistaSenzaN", [](TestiParametri& t) { t["n"] = ""; }, "n",
     "la curva di pioggia richiede «a» e «n» per le reti bianche e miste"},
    {"LeggeSconosciuta",
     [](TestiParametri& t) {
       t["formula"] = "Chézy";
       t["coefficiente"] = "60";
     },
     "formula", "formula di resistenza sconosciuta: «Chézy»"},
    {"SerieSconosciuta", [](TestiParametri& t) { t["serie"] = "Ghisa sferoidale"; }, "serie",
     "serie di tubazioni sconosciuta: «Ghisa sferoidale»"},
    {"MetodoSconosciuto", [](TestiParametri& t) { t["metodo"] = "razionale"; }, "metodo",
     "metodo sconosciuto: «razionale»"},
    {"TipoSconosciuto", [](TestiParametri& t) { t["tipo_rete"] = "pluviali"; }, "tipo_rete",
     "tipo di rete sconosciuto: «pluviali»"},
    {"AllineamentoSconosciuto", [](TestiParametri& t) { t["allineamento"] = "asse"; },
     "allineamento", "allineamento sconosciuto: «asse»"},
    {"FormulaSenzaCoefficiente", [](TestiParametri& t) { t["formula"] = "Bazin"; }, "coefficiente",
     "la formula «Bazin» richiede il «coefficiente»"},
    {"NumeroIlleggibile", [](TestiParametri& t) { t["tempo_accesso_min"] = "12 minuti"; },
     "tempo_accesso_min", "il parametro «tempo_accesso_min» non è un numero: «12 minuti»"},
    {"NumeroInfinito", [](TestiParametri& t) { t["a"] = "1e999"; }, "a",
     "il parametro «a» non è un numero: «1e999»"},
    {"PendenzeRovesciate",
     [](TestiParametri& t) {
       t["pendenza_min_permille"] = "10";
       t["pendenza_max_permille"] = "5";
     },
     "pendenza_min_permille", "la pendenza minima supera la pendenza massima"},
    {"RiempimentoOltreCento", [](TestiParametri& t) { t["riempimento_max_perc"] = "120"; },
     "riempimento_max_perc", "fuori dall'intervallo ammesso"},
    {"EsponenteNullo", [](TestiParametri& t) { t["n"] = "0"; }, "n",
     "fuori dall'intervallo ammesso"},
};

class ErroriParametri : public testing::TestWithParam<Errore> {};

TEST_P(ErroriParametri, NameTheKeyAndWhatIsWrong) {
  TestiParametri testi = ConCurva();
  GetParam().modifica(testi);
  const auto letti = LeggiParametriPerChiave(testi);
  ASSERT_TRUE(std::holds_alternative<ProblemaParametri>(letti));
  const ProblemaParametri& p = std::get<ProblemaParametri>(letti);
  EXPECT_EQ(p.chiave, GetParam().chiave);
  EXPECT_NE(p.messaggio.find(GetParam().messaggio), std::string::npos) << p.messaggio;
  // Both entry points must report the same message.
  EXPECT_EQ(std::get<std::string>(LeggiParametri(testi)), p.messaggio);
}

INSTANTIATE_TEST_SUITE_P(Casi, ErroriParametri, testing::ValuesIn(kErrori),
                         [](const testing::TestParamInfo<Errore>& info) {
                           return info.param.nome;
                         });

// Texts that are not the defaults but read: a foul network needs no rain
// curve, a coefficient alone is Manning's, blanks around a text are left.
TEST(Parametri, AcceptedTexts) {
  // A foul network is accepted with no a and n.
  EXPECT_TRUE(std::holds_alternative<ParametriRete>(LeggiParametri({{"tipo_rete", "nere"}})));
  const ParametriRete manning = std::get<ParametriRete>(
      LeggiParametri({{"a", "40"}, {"n", "0.5"}, {"coefficiente", " 0.011 "}}));
  EXPECT_EQ(manning.formula, Formula::Manning);
  EXPECT_EQ(manning.coefficiente, 0.011);
  const ParametriRete kutter = std::get<ParametriRete>(LeggiParametri({{"a", "40"},
                                                                       {"n", "0.5"},
                                                                       {"formula", "Kutter"},
                                                                       {"coefficiente", "0.27"},
                                                                       {"metodo", " invaso"}}));
  // The leading blank in " invaso" is ignored as well.
  EXPECT_EQ(kutter.formula, Formula::Kutter);
  EXPECT_EQ(kutter.metodo, Metodo::Invaso);
}

}  // namespace
