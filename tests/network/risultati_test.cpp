/*
 * Checks the text side of a reach's result: the outcome string, built from a reason for not
 * computing or from the flags; the label and sentence of each flag; and the table of columns that
 * exports every numeric result and the two texts. Each test fills a RisultatoTratto by hand, so no
 * test depends on the design code.
 */
#include "network/risultati.h"

#include <gtest/gtest.h>

#include <cctype>
#include <set>

namespace {

// With no reason and no flags the outcome is "verificato". Flags are joined by ", " in the order
// they are stored. A reach not computed reads "non calcolato: " followed by its reason.
TEST(Risultati, OutcomeReadsTheFlagsInOrder) {
  const struct {
    std::optional<std::string> nonCalcolato;
    std::vector<Segnalazione> segnalazioni;
    const char* esito;
  } casi[] = {
      {std::nullopt, {}, "verificato"},
      {std::nullopt, {Segnalazione::Scavo}, "scavo"},
      {std::nullopt,
       {Segnalazione::TuboInsufficiente, Segnalazione::DiametroDecrescente,
        Segnalazione::VelocitaMinima, Segnalazione::Recapito},
       "tubo insufficiente, diametro decrescente, velocità minima, recapito"},
      {"il pozzetto di monte «P1» non esiste",
       {},
       "non calcolato: il pozzetto di monte «P1» non esiste"},
  };
  for (const auto& c : casi) {
    RisultatoTratto r;
    r.nonCalcolato = c.nonCalcolato;
    r.segnalazioni = c.segnalazioni;
    EXPECT_EQ(r.Esito(), c.esito);
  }
}

TEST(Risultati, EveryFlagHasItsTextAndASentence) {
  const char* testi[] = {"tubo insufficiente",
                         "riempimento",
                         "diametro decrescente",
                         "velocità massima",
                         "velocità minima",
                         "scavo",
                         "recapito"};
  // The loop casts the values 0 to 6 to Segnalazione and pairs each with testi at the same index,
  // so the expected texts follow the enum's order.
  for (int i = 0; i < 7; ++i) {
    const auto s = static_cast<Segnalazione>(i);
    EXPECT_STREQ(TestoSegnalazione(s), testi[i]);
    const std::string frase = SpiegazioneSegnalazione(s);
    // Each explanation must begin with a capital letter and end with a full stop, so it reads as a
    // sentence.
    EXPECT_TRUE(std::isupper(static_cast<unsigned char>(frase.front())) && frase.back() == '.')
        << frase;
  }
}

// Every number of a result appears in exactly one column, the texts in the
// columns `tubo` and `esito`; names fit a CSV header and a GIS field.
TEST(Risultati, ColumnsShowEveryResultOnce) {
  RisultatoTratto r;
  double valore = 1;
  // The 30 numeric fields get the distinct values 1, 2, … 30. A column that reads the wrong field,
  // or two columns that read the same field, then shows up as a repeated value in visti.
  for (auto* campo :
       {&r.lunghezza,         &r.areaTotale,        &r.coeffAfflussoMedio, &r.abitantiTotali,
        &r.tempoCorrivazione, &r.intensita,         &r.volumeSpecifico,    &r.coeffUdometrico,
        &r.portataBianca,     &r.portataNeraMedia,  &r.portataNeraPunta,   &r.portataProgetto,
        &r.pendenza,          &r.diametroInterno,   &r.diametroEsterno,    &r.portataPiena,
        &r.riempimento,       &r.velocita,          &r.velocitaNeraMedia,  &r.froude,
        &r.tensione,          &r.quotaTerrenoMonte, &r.quotaTerrenoValle,  &r.quotaFondoMonte,
        &r.quotaFondoValle,   &r.saltoMonte,        &r.ricoprimentoMonte,  &r.ricoprimentoValle,
        &r.scavoMonte,        &r.scavoValle}) {
    *campo = valore++;
  }
  r.tubo = "DN 300";
  r.segnalazioni = {Segnalazione::Scavo};
  std::set<double> visti;
  std::set<std::string> nomi;
  std::vector<std::string> testi;
  for (const ColonnaRisultato& c : ColonneRisultati()) {
    SCOPED_TRACE(c.nome);
    // Names must be unique and use only lowercase letters, digits and underscores.
    EXPECT_TRUE(nomi.insert(c.nome).second);
    for (const char* p = c.nome; *p; ++p) {
      EXPECT_TRUE(std::islower(static_cast<unsigned char>(*p)) || std::isdigit(*p) || *p == '_');
    }
    EXPECT_GT(std::string(c.titolo).size(), 0u);
    if (c.tipo == ColonnaRisultato::Tipo::Testo) {
      ASSERT_TRUE(c.testo);
      testi.push_back(c.nome);
      // Text columns are collected as name then value, so the expected vector below checks both
      // their order and what each one reads.
      testi.push_back(c.testo(r));
    } else {
      ASSERT_TRUE(c.numero);
      EXPECT_TRUE(visti.insert(*c.numero(r)).second);
    }
  }
  // Thirty distinct values mean each of the 30 fields set above is read by exactly one numeric
  // column.
  EXPECT_EQ(visti.size(), 30u);
  EXPECT_EQ(testi, (std::vector<std::string>{"tubo", "DN 300", "esito", "scavo"}));
  EXPECT_STREQ(ColonneRisultati().back().nome, "esito");
  EXPECT_STREQ(ColonneRisultati().front().nome, "lunghezza_m");
}

}  // namespace
