/*
 * Converts between the window's text tables and the core's network, and runs the design on the
 * tables. LeggiFoglio reads every manhole and reach row into a Rete, in sheet order. A cell that
 * does not read is left empty, listed in celleErrate, and its row keeps the first such cell's
 * problem. Parameters are rewritten with the point, and the EPSG text is checked. CalcolaFoglio
 * then holds back the rows with bad cells before ProgettaRete, replaces their results with the
 * cell's problem, and drops the core errors those rows caused. FoglioDi goes the other way,
 * writing numbers with the separator it is given.
 */
#include "network_window/foglio_rete.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <set>

#include "calc/valore_numerico.h"
#include "network/progetto_rete.h"

namespace {

// The position of each entry is its column index. LeggiPozzetti maps columns 1 to 4 by that
// position onto x, y, quotaTerreno and quotaRecapito, so reordering these entries also changes
// which field a cell fills.
constexpr ColonnaIngresso kColonnePozzetti[] = {
    {"nome", "Nome", "", false},
    {"x", "x", "m", true},
    {"y", "y", "m", true},
    {"quota_terreno", "Quota terreno", "m", true},
    {"quota_recapito", "Quota recapito", "m", true},
};

// LeggiTratti reads columns 3 to 8 by position as lunghezza through diametro, and takes column 9
// as the serie text. FoglioDi writes the rows back in this same order.
constexpr ColonnaIngresso kColonneTratti[] = {
    {"nome", "Nome", "", false},
    {"pozzetto_monte", "Pozzetto di monte", "", false},
    {"pozzetto_valle", "Pozzetto di valle", "", false},
    {"lunghezza", "Lunghezza", "m", true},
    {"area", "Area", "ha", true},
    {"coeff_afflusso", "Coeff. di afflusso", "φ", true},
    {"abitanti", "Abitanti", "", true},
    {"pendenza", "Pendenza", "‰", true},
    {"diametro", "Diametro interno", "mm", true},
    {"serie", "Serie", "", false},
};

// The parameters chosen from a list; every other key holds a number.
const std::set<std::string> kParametriTesto = {"metodo", "tipo_rete", "formula", "serie",
                                               "allineamento"};

// The number of a cell: empty for an empty text, the value when it reads
// whole; false when it does not read.
bool Leggi(const std::string& testo, std::optional<double>& valore) {
  // Cleared first, so that a blank or failing text leaves no value behind from an earlier use of
  // the same optional.
  valore.reset();
  // A text made only of spaces and tabs, or an empty one, counts as read, with no value.
  if (testo.find_first_not_of(" \t") == std::string::npos) {
    return true;
  }
  const LetturaNumerica letto = LeggiNumero(testo);
  // A text that does not read whole fails, and the value stays empty.
  if (!letto.intero) {
    return false;
  }
  valore = letto.valore;
  return true;
}

// The rows as the core reads them; the cells that do not read are left
// empty and listed.
struct Lettura {
  Rete rete;
  std::vector<CellaErrata> celleErrate;
  std::map<int, std::string> problemiPozzetti;  // row → the first bad cell's problem
  std::map<int, std::string> problemiTratti;
};

// Each manhole row is appended even when it has bad cells. This keeps the manhole's index in
// l.rete equal to its sheet row, which CalcolaFoglio relies on when it looks rows up by number.
void LeggiPozzetti(const FoglioRete& foglio, Lettura& l) {
  for (int riga = 0; riga < static_cast<int>(foglio.pozzetti.size()); ++riga) {
    const RigaFoglio& celle = foglio.pozzetti[riga];
    Pozzetto pozzetto;
    pozzetto.nome = celle[kColonnaNome];
    // Slot 0 is null because the name is text, so each array index equals its column index; the
    // loop starts at 1 and never dereferences it.
    std::optional<double>* campi[] = {nullptr, &pozzetto.x, &pozzetto.y, &pozzetto.quotaTerreno,
                                      &pozzetto.quotaRecapito};
    for (int colonna = 1; colonna < static_cast<int>(std::size(campi)); ++colonna) {
      if (!Leggi(celle[colonna], *campi[colonna])) {
        l.celleErrate.push_back({{TabellaFoglio::Pozzetti, riga, colonna}, celle[colonna]});
        // try_emplace leaves an existing entry alone, so the leftmost bad cell of a row names that
        // row's problem.
        l.problemiPozzetti.try_emplace(
            riga, ProblemaCella(TabellaFoglio::Pozzetti, colonna, celle[colonna]));
      }
    }
    l.rete.pozzetti.push_back(std::move(pozzetto));
  }
}

// Works like LeggiPozzetti: every reach row is appended in sheet order, so result and row indices
// match.
void LeggiTratti(const FoglioRete& foglio, Lettura& l) {
  for (int riga = 0; riga < static_cast<int>(foglio.tratti.size()); ++riga) {
    const RigaFoglio& celle = foglio.tratti[riga];
    Tratto tratto;
    tratto.nome = celle[kColonnaNome];
    tratto.pozzettoMonte = celle[kColonnaMonte];
    tratto.pozzettoValle = celle[kColonnaValle];
    tratto.serie = celle[9];
    std::optional<double>* campi[] = {&tratto.lunghezza, &tratto.area,     &tratto.coeffAfflusso,
                                      &tratto.abitanti,  &tratto.pendenza, &tratto.diametro};
    for (int i = 0; i < static_cast<int>(std::size(campi)); ++i) {
      // Maps the field index to its column: i = 0 is column 3 (lunghezza), and i = 5 is column 8
      // (diametro).
      const int colonna = 3 + i;
      if (!Leggi(celle[colonna], *campi[i])) {
        l.celleErrate.push_back({{TabellaFoglio::Tratti, riga, colonna}, celle[colonna]});
        l.problemiTratti.try_emplace(riga,
                                     ProblemaCella(TabellaFoglio::Tratti, colonna, celle[colonna]));
      }
    }
    l.rete.tratti.push_back(std::move(tratto));
  }
}

// The parameters with their numbers written with the point, as the core
// reads them; a number that does not read goes as typed, and the core fails
// the network with its own reason.
TestiParametri ParametriLetti(const TestiParametri& testi, std::vector<std::string>& errati) {
  TestiParametri letti;
  for (const auto& [chiave, testo] : testi) {
    std::optional<double> valore;
    if (!ParametroNumerico(chiave)) {
      letti[chiave] = testo;
    } else if (Leggi(testo, valore)) {
      // A blank numeric text is kept as an empty string under its key rather than dropped.
      letti[chiave] = valore ? TestoNumero(*valore) : std::string();
    } else {
      letti[chiave] = testo;
      // The key is reported so the form can mark it, while its raw text still goes to the core.
      errati.push_back(chiave);
    }
  }
  return letti;
}

// Only whole numbers from 1 to 999999 are accepted. For example, "0" and "1.5" give no code, as do
// blank and unreadable texts. The range check comes before the cast, so the conversion to int
// always fits.
std::optional<int> Epsg(const std::string& testo) {
  std::optional<double> valore;
  if (Leggi(testo, valore) && valore && *valore >= 1 && *valore <= 999999 &&
      *valore == static_cast<int>(*valore)) {
    return static_cast<int>(*valore);
  }
  return std::nullopt;
}

Lettura LeggiFoglio(const FoglioRete& foglio, std::vector<std::string>& parametriErrati) {
  Lettura l;
  LeggiPozzetti(foglio, l);
  LeggiTratti(foglio, l);
  l.rete.parametri = ParametriLetti(foglio.parametri, parametriErrati);
  l.rete.terrenoTratti = foglio.terreno;
  l.rete.posizioniInMetri = foglio.posizioniInMetri;
  l.rete.epsg = Epsg(foglio.epsg);
  // A code that is not a whole number is marked as a cell that does not read.
  if (!l.rete.epsg && foglio.epsg.find_first_not_of(" \t") != std::string::npos) {
    parametriErrati.push_back(kChiaveEpsg);
  }
  return l;
}

// Whether a core error is one the window caused by holding back a bad cell:
// those are said by the cell's own problem instead.
bool ErroreDaCellaErrata(const ErroreRete& errore, const std::set<std::string>& tratti,
                         const std::set<std::string>& pozzetti) {
  // Matches by name only; errors about other kinds of object are always kept.
  if (errore.oggetto == ErroreRete::Oggetto::Tratto) {
    return tratti.count(errore.nome) > 0;
  }
  return errore.oggetto == ErroreRete::Oggetto::Pozzetto && pozzetti.count(errore.nome) > 0;
}

}  // namespace

// Any value other than Pozzetti yields the reaches' columns.
std::span<const ColonnaIngresso> ColonneIngresso(TabellaFoglio tabella) {
  if (tabella == TabellaFoglio::Pozzetti) {
    return kColonnePozzetti;
  }
  return kColonneTratti;
}

// colonna is not range-checked, so it must be a valid index of that table. For example, manholes
// column 3 gives "Quota terreno (m): serve un numero, …".
std::string AttesoDa(TabellaFoglio tabella, int colonna) {
  const ColonnaIngresso& c = ColonneIngresso(tabella)[colonna];
  // Tests the C string for emptiness, so a column without a unit gets no parentheses.
  std::string unita = *c.unita != '\0' ? std::string(" (") + c.unita + ")" : std::string();
  return std::string(c.titolo) + unita +
         ": serve un numero, con il punto o la virgola come separatore decimale, "
         "oppure nulla.";
}

// For example, reaches column 3 with "abc" gives "Lunghezza «abc» non è un numero". The same cell
// in the manholes table would be prefixed with "pozzetto con ".
std::string ProblemaCella(TabellaFoglio tabella, int colonna, const std::string& testo) {
  const ColonnaIngresso& c = ColonneIngresso(tabella)[colonna];
  std::string problema = std::string(c.titolo) + " «" + testo + "» non è un numero";
  if (tabella == TabellaFoglio::Pozzetti) {
    problema = "pozzetto con " + problema;
  }
  return problema;
}

bool CellaLeggibile(const std::string& testo) {
  std::optional<double> valore;
  return Leggi(testo, valore);
}

// Any key outside the five list keys counts as numeric, including keys this file does not know.
bool ParametroNumerico(const std::string& chiave) {
  return kParametriTesto.count(chiave) == 0;
}

CalcoloFoglio CalcolaFoglio(const FoglioRete& foglio) {
  CalcoloFoglio calcolo;
  Lettura l = LeggiFoglio(foglio, calcolo.parametriErrati);
  // A bad cell holds its reach back: a negative length is one the core
  // always refuses, and a manhole without ground level fails every reach
  // that touches it; the core then carries the failure downstream.
  std::set<std::string> pozzettiErrati, trattiErrati;
  // Every manhole with a bad cell loses its ground level, whatever column was bad. Its name is
  // recorded so that core errors about it can be dropped below.
  for (const auto& [riga, problema] : l.problemiPozzetti) {
    l.rete.pozzetti[riga].quotaTerreno.reset();
    pozzettiErrati.insert(l.rete.pozzetti[riga].nome);
  }
  // Starts from the reaches' own problems. A reach touching a bad manhole inherits that manhole's
  // problem only if it has none of its own, and then from the lowest manhole row, since the map
  // iterates in row order.
  std::map<int, std::string> problemi = l.problemiTratti;
  for (int riga = 0; riga < static_cast<int>(l.rete.tratti.size()); ++riga) {
    Tratto& tratto = l.rete.tratti[riga];
    for (const auto& [rigaPozzetto, problema] : l.problemiPozzetti) {
      const std::string& nome = l.rete.pozzetti[rigaPozzetto].nome;
      if (tratto.pozzettoMonte == nome || tratto.pozzettoValle == nome) {
        problemi.try_emplace(riga, problema);
      }
    }
    // Only a reach with its own bad cell gets the refused length. Reaches held back by a manhole
    // rely on the cleared ground level instead.
    if (l.problemiTratti.count(riga) > 0) {
      tratto.lunghezza = -1;
    }
    if (problemi.count(riga) > 0) {
      trattiErrati.insert(tratto.nome);
    }
  }
  calcolo.risultati = ProgettaRete(l.rete);
  for (const auto& [riga, problema] : problemi) {
    // Guards the index in case the core returns fewer results than rows.
    if (riga < static_cast<int>(calcolo.risultati.tratti.size())) {
      RisultatoTratto& risultato = calcolo.risultati.tratti[riga];
      // The whole result is reset first, so that no numbers from the held-back computation are
      // shown beside the problem.
      risultato = RisultatoTratto{};
      risultato.nonCalcolato = problema;
    }
  }
  // Errors naming a held-back reach or manhole are removed, because the row's nonCalcolato text
  // already explains them.
  std::erase_if(calcolo.risultati.errori, [&](const ErroreRete& errore) {
    return ErroreDaCellaErrata(errore, trattiErrati, pozzettiErrati);
  });
  calcolo.celleErrate = std::move(l.celleErrate);
  return calcolo;
}

// Parameter errors are discarded here. Bad cells come out empty because Leggi resets the value
// before failing.
Rete ReteDi(const FoglioRete& foglio) {
  std::vector<std::string> errati;
  return LeggiFoglio(foglio, errati).rete;
}

std::string TestoNumero(double valore, char separatoreDecimale) {
  char testo[64];
  // to_chars without a format gives the shortest text that reads back exactly. On failure the
  // range from testo to testo is empty, so the result is an empty string.
  const auto [fine, errore] = std::to_chars(std::begin(testo), std::end(testo), valore);
  std::string risultato(testo, errore == std::errc() ? fine : testo);
  // For example, 2.5 with ',' gives "2,5".
  std::replace(risultato.begin(), risultato.end(), '.', separatoreDecimale);
  return risultato;
}

FoglioRete FoglioDi(const Rete& rete, char separatoreDecimale) {
  FoglioRete foglio;
  const auto testo = [separatoreDecimale](const std::optional<double>& valore) {
    return valore ? TestoNumero(*valore, separatoreDecimale) : std::string();
  };
  for (const Pozzetto& p : rete.pozzetti) {
    foglio.pozzetti.push_back(
        {p.nome, testo(p.x), testo(p.y), testo(p.quotaTerreno), testo(p.quotaRecapito)});
  }
  for (const Tratto& t : rete.tratti) {
    foglio.tratti.push_back({t.nome, t.pozzettoMonte, t.pozzettoValle, testo(t.lunghezza),
                             testo(t.area), testo(t.coeffAfflusso), testo(t.abitanti),
                             testo(t.pendenza), testo(t.diametro), t.serie});
  }
  for (const auto& [chiave, valore] : rete.parametri) {
    std::optional<double> numero;
    // The form shows the locale's separator, as the tables do.
    foglio.parametri[chiave] = ParametroNumerico(chiave) && Leggi(valore, numero) && numero
                                   ? TestoNumero(*numero, separatoreDecimale)
                                   : valore;
  }
  // A network without a code gives an empty box.
  foglio.epsg = rete.epsg ? std::to_string(*rete.epsg) : std::string();
  foglio.terreno = rete.terrenoTratti;
  foglio.posizioniInMetri = rete.posizioniInMetri;
  return foglio;
}

// Numbering starts at the row count plus one and skips every name already taken, including ones
// generated earlier in the loop. For example, rows P1, P2 and P4 with quanti 2 start at 4, skip
// P4, and give P5 and P6. A quanti of zero or less gives none.
std::vector<std::string> NuoviNomi(const std::vector<RigaFoglio>& righe, TabellaFoglio tabella,
                                   int quanti) {
  std::set<std::string> usati;
  for (const RigaFoglio& riga : righe) {
    usati.insert(riga[kColonnaNome]);
  }
  const std::string prefisso = tabella == TabellaFoglio::Pozzetti ? "P" : "T";
  std::vector<std::string> nomi;
  for (std::size_t numero = righe.size() + 1; static_cast<int>(nomi.size()) < quanti; ++numero) {
    std::string nome = prefisso + std::to_string(numero);
    if (usati.insert(nome).second) {
      nomi.push_back(std::move(nome));
    }
  }
  return nomi;
}

// One empty text per column: five for manholes and ten for reaches.
RigaFoglio RigaVuota(TabellaFoglio tabella) {
  return RigaFoglio(ColonneIngresso(tabella).size());
}
