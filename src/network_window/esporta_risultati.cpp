/*
 * Puts a header row and one row per reach into a single table section and hands it to CsvSezioni
 * with the given separators. The header holds the reach's name, its upstream and downstream
 * manholes and each result column's name. Each reach row holds the same three cells from the sheet
 * and then that reach's results.
 */
#include "network_window/esporta_risultati.h"

#include "report/tabella_testo.h"

std::string CsvRisultatiFoglio(const FoglioRete& foglio, const RisultatiRete& risultati,
                               const Separatori& separatori) {
  SezioneFile tabella{SezioneFile::Forma::Tabella, {}};
  RigaFile intestazione = {std::string("tratto"), std::string("monte"), std::string("valle")};
  for (const ColonnaRisultato& colonna : ColonneRisultati()) {
    intestazione.emplace_back(std::string(colonna.nome));
  }
  tabella.righe.push_back(std::move(intestazione));
  // Only rows present in both the sheet and the results are written, so sheet rows past the last
  // computation are left out.
  for (std::size_t i = 0; i < foglio.tratti.size() && i < risultati.tratti.size(); ++i) {
    const RigaFoglio& celle = foglio.tratti[i];
    RigaFile riga = {celle[kColonnaNome], celle[kColonnaMonte], celle[kColonnaValle]};
    for (const ColonnaRisultato& colonna : ColonneRisultati()) {
      if (colonna.tipo == ColonnaRisultato::Tipo::Testo) {
        riga.emplace_back(colonna.testo(risultati.tratti[i]));
      } else if (const std::optional<double> valore = colonna.numero(risultati.tratti[i])) {
        riga.emplace_back(NumeroFile{*valore, ""});
      } else {
        riga.emplace_back(std::string());
      }
    }
    tabella.righe.push_back(std::move(riga));
  }
  return CsvSezioni({tabella}, separatori);
}
