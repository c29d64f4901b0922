/*
 * Builds a fixed network and a fixed set of results that mix present and absent values: names
 * containing quotes, commas and guillemets, a reach with only its name set, an empty parameter
 * value and an extra parameter key.
 */
#include "rete_di_prova.h"

#include <string>

Rete ReteDiProva() {
  Rete rete;
  // The third manhole lacks its first two numbers and the fourth lacks its last two, so both
  // layouts of missing values appear.
  rete.pozzetti = {
      {"P1", 1000.5, 2000.25, 105.2, std::nullopt},
      {"P2", 1040.5, 2030.25, 104.0, std::nullopt},
      {"Pozzetto «Via Roma», 3", std::nullopt, std::nullopt, 103.1, 99.5},
      {"P4", 1100.0, 2100.0, std::nullopt, std::nullopt},
  };
  // Length, slope, diameter and series are left unset on this reach.
  Tratto primo;
  primo.nome = "T1";
  primo.pozzettoMonte = "P1";
  primo.pozzettoValle = "P2";
  primo.area = 1.25;
  primo.coeffAfflusso = 0.6;
  primo.abitanti = 120;
  Tratto secondo;
  secondo.nome = "Tratto \"B\", via Roma";
  secondo.pozzettoMonte = "P2";
  secondo.pozzettoValle = "Pozzetto «Via Roma», 3";
  secondo.lunghezza = 55.5;
  secondo.area = 0.1 + 0.2;  // a number with all 17 digits
  secondo.coeffAfflusso = 0.85;
  secondo.abitanti = 0;
  secondo.pendenza = 3.5;
  secondo.diametro = 400;
  secondo.serie = "Calcestruzzo";
  Tratto vuoto;  // every field empty but the name
  vuoto.nome = "T3";
  rete.tratti = {primo, secondo, vuoto};
  rete.parametri = {{"metodo", "invaso"},
                    {"a", "45.3"},
                    {"n", "0.33"},
                    {"riempimento_max_perc", ""},
                    {"chiave_di_domani", "qualcosa"}};
  return rete;
}

RisultatiRete RisultatiDiProva() {
  RisultatiRete risultati;
  // The flow has more digits than a double holds, so only its rounded value is stored.
  RisultatoTratto calcolato;
  calcolato.segnalazioni = {Segnalazione::TuboInsufficiente, Segnalazione::VelocitaMinima};
  calcolato.lunghezza = 50;
  calcolato.areaTotale = 1.25;
  calcolato.portataProgetto = 123.456789012345678;
  calcolato.tubo = "PVC-U SN8 (SDR 34)";
  calcolato.diametroInterno = 376.6;
  calcolato.riempimento = 71.25;
  calcolato.quotaFondoMonte = 103.05;
  RisultatoTratto nonCalcolato;
  nonCalcolato.nonCalcolato = "il pozzetto «X» non esiste";
  // The second row carries only its reason for not being computed, and the third is left
  // default-constructed.
  risultati.tratti = {calcolato, nonCalcolato, RisultatoTratto{}};
  return risultati;
}
