#include "attese_report.h"

#include <gtest/gtest.h>

#include "calc/colonne.h"

void AttendiCarattere(const ParagrafoLetto& paragrafo, const std::string& nome, double punti) {
  EXPECT_EQ(paragrafo.carattereMarca, nome);
  EXPECT_EQ(paragrafo.puntiMarca, punti);
  for (const FrammentoLetto& frammento : paragrafo.frammenti) {
    EXPECT_EQ(frammento.carattere, nome) << frammento.testo;
    EXPECT_EQ(frammento.punti, punti) << frammento.testo;
  }
}

void AttendiIntestazioni(const TabellaLetta& tabella) {
  ASSERT_GE(tabella.righe.size(), 2u);
  for (std::size_t colonna = 1; colonna <= kTitoli.size(); ++colonna) {
    EXPECT_EQ(tabella.Testo(1, colonna), kTitoli[colonna - 1]);
    EXPECT_EQ(tabella.Testo(2, colonna), kUnita[colonna - 1]);
  }
  for (std::size_t riga = 0; riga < tabella.righe.size(); ++riga) {
    SCOPED_TRACE(testing::Message() << "row " << riga + 1);
    const bool intestazione = riga < 2;
    EXPECT_EQ(tabella.righe[riga].intestazione, intestazione);
    for (const CellaLetta& cella : tabella.righe[riga].celle) {
      for (const ParagrafoLetto& paragrafo : cella.paragrafi) {
        AttendiCarattere(paragrafo, intestazione ? "Arial" : "Courier new", intestazione ? 7 : 10);
        EXPECT_EQ(paragrafo.allineamento, "center");
      }
    }
  }
}

void AttendiValori(const TabellaLetta& tabella, std::size_t riga, int indice,
                   const Separatori& separatori) {
  for (int colonna = 1; colonna <= kColonneValori; ++colonna) {
    EXPECT_EQ(tabella.Testo(riga, static_cast<std::size_t>(colonna)),
              TestoValore(colonna, indice, separatori))
        << "row " << riga << ", column " << colonna << ", index " << indice;
  }
}

void AttendiForma(const TabellaLetta& tabella) {
  EXPECT_EQ(tabella.allineamento, "center");
  EXPECT_EQ(tabella.disposizione, "fixed");
  EXPECT_EQ(tabella.griglia, std::vector<int>(6, kLarghezzaColonnaTwip));
  for (const RigaLetta& riga : tabella.righe) {
    ASSERT_EQ(riga.celle.size(), 6u);
    for (const CellaLetta& cella : riga.celle) {
      EXPECT_EQ(cella.larghezza, kLarghezzaColonnaTwip);
    }
  }
}
