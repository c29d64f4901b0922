#pragma once

#include <string>
#include <vector>

#include "calc/maschere.h"
#include "lettura_dotx.h"

// What every report shows, read from the document.

inline const std::vector<std::string> kTitoli = {"ALTEZZA",     "AREA",      "CONT.BAGNATO",
                                                 "R.IDRAULICO", "VELOCITA'", "PORTATA"};
inline const std::vector<std::string> kUnita = {"(cm)", "(mq)",     "(m)",
                                                "(m)",  "(cm/sec)", "(l/sec)"};
inline constexpr int kLarghezzaColonnaTwip = 1417;  // 2.5 cm

// Rows 1 and 2 hold the headings and units, flagged as heading rows in
// Arial 7; every other row is not flagged and is in Courier new 10.
void AttendiIntestazioni(const TabellaLetta& tabella);

// Row riga (from 1) holds the six values of array index indice.
void AttendiValori(const TabellaLetta& tabella, std::size_t riga, int indice,
                   const Separatori& separatori);

// Six columns of 2.5 cm, fixed, the table centred.
void AttendiForma(const TabellaLetta& tabella);

void AttendiCarattere(const ParagrafoLetto& paragrafo, const std::string& nome, double punti);
