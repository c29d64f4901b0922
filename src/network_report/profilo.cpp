/*
 * Builds the longitudinal profile of a chain of reaches: it follows reaches downstream from
 * manhole to manhole, picks the longest such chain from a head, and lays the chosen reaches end to
 * end as distances, manholes, inverts and a ground line. Uscenti maps each manhole to the reaches
 * leaving it. Percorso walks that map until a manhole with zero or several exits, or a reach
 * already taken. ComponiProfilo then turns each reach into a TrattoProfilo with TrattoDi, carrying
 * the running distance from one reach to the next. Results are looked up by the reach's index, and
 * an index past the results reads as a default-constructed result.
 */
#include "network_report/profilo.h"

#include <algorithm>
#include <map>
#include <set>

namespace {

// Millimetres per metre; the design results give diameters in mm, the profile wants metres.
constexpr double kMmPerM = 1000;

// Manhole name → the reaches leaving it, by rising index.
std::map<std::string, std::vector<std::size_t>> Uscenti(const Rete& rete) {
  std::map<std::string, std::vector<std::size_t>> uscenti;
  for (std::size_t i = 0; i < rete.tratti.size(); ++i) {
    // Indices are pushed in rising order, so each list comes out sorted without a sort; a manhole
    // that is no reach's upstream end gets no entry at all.
    uscenti[rete.tratti[i].pozzettoMonte].push_back(i);
  }
  return uscenti;
}

// The computed length; the typed one for a reach that was not computed.
double LunghezzaTratto(const Rete& rete, const RisultatiRete& risultati, std::size_t i) {
  // The bound is checked first because the results may be shorter than the reaches; with neither a
  // computed nor a typed length the reach counts 0 m and adds no distance.
  if (i < risultati.tratti.size() && risultati.tratti[i].lunghezza) {
    return *risultati.tratti[i].lunghezza;
  }
  return rete.tratti[i].lunghezza.value_or(0);
}

std::optional<double> InMetri(const std::optional<double>& millimetri) {
  if (!millimetri) {
    return std::nullopt;
  }
  // For example 315 mm gives 0.315 m; a missing diameter stays missing.
  return *millimetri / kMmPerM;
}

const RisultatoTratto& Risultato(const RisultatiRete& risultati, std::size_t i) {
  // A static default-constructed result stands in for indices past the results; it is static
  // because it is returned by reference and must outlive the call.
  static const RisultatoTratto kVuoto{};
  return i < risultati.tratti.size() ? risultati.tratti[i] : kVuoto;
}

TrattoProfilo TrattoDi(const Rete& rete, const RisultatiRete& risultati, std::size_t i,
                       double inizio) {
  const RisultatoTratto& r = Risultato(risultati, i);
  TrattoProfilo tratto;
  tratto.nome = rete.tratti[i].nome;
  tratto.indice = i;
  tratto.inizio = inizio;
  tratto.fine = inizio + LunghezzaTratto(rete, risultati, i);
  tratto.fondoMonte = r.quotaFondoMonte;
  tratto.fondoValle = r.quotaFondoValle;
  tratto.diametroInterno = InMetri(r.diametroInterno);
  // A missing outer diameter falls back to the inner one, so a pipe with only its bore still draws
  // with a wall.
  tratto.diametroEsterno = InMetri(r.diametroEsterno ? r.diametroEsterno : r.diametroInterno);
  if (r.riempimento && tratto.diametroInterno) {
    // The fill is a percentage of the inner diameter: 60 % of 0.4 m gives a depth of 0.24 m.
    // Without either value the depth stays empty.
    tratto.tirante = *r.riempimento / 100 * *tratto.diametroInterno;
  }
  tratto.pendenza = r.pendenza;
  tratto.portata = r.portataProgetto;
  tratto.riempimento = r.riempimento;
  tratto.velocita = r.velocita;
  tratto.tubo = r.tubo;
  tratto.gravita = GravitaEsito(r);
  tratto.esito = r.Esito();
  return tratto;
}

// The ground between the manholes of a reach, as sampled, inside its length.
void AggiungiTerrenoTratto(const Rete& rete, const TrattoProfilo& tratto,
                           std::vector<PuntoProfilo>& terreno) {
  std::vector<PuntoProfilo> punti;
  for (const PuntoTerreno& punto : rete.terrenoTratti) {
    if (punto.tratto == tratto.nome && punto.progressiva > 0 &&
        punto.progressiva < tratto.Lunghezza()) {
      punti.push_back({tratto.inizio + punto.progressiva, punto.quota});
    }
  }
  // Sampled points may be typed in any order; sorting keeps the ground line rising in distance.
  // Points at equal distances keep no fixed order.
  std::sort(punti.begin(), punti.end(), [](const PuntoProfilo& a, const PuntoProfilo& b) {
    return a.progressiva < b.progressiva;
  });
  terreno.insert(terreno.end(), punti.begin(), punti.end());
}

}  // namespace

// A reach not computed is an error whatever its flags. Any of the three blocking flags returns an
// error at once; the other four only raise a verified reach to a warning.
Gravita GravitaEsito(const RisultatoTratto& risultato) {
  if (risultato.nonCalcolato) {
    return Gravita::Errore;
  }
  Gravita gravita = Gravita::Verificato;
  for (Segnalazione segnalazione : risultato.segnalazioni) {
    switch (segnalazione) {
      case Segnalazione::TuboInsufficiente:
      case Segnalazione::Riempimento:
      case Segnalazione::Recapito:
        return Gravita::Errore;
      case Segnalazione::DiametroDecrescente:
      case Segnalazione::VelocitaMassima:
      case Segnalazione::VelocitaMinima:
      case Segnalazione::Scavo:
        gravita = Gravita::Avviso;
        break;
    }
  }
  return gravita;
}

std::string Profilo::Descrizione() const {
  // An empty profile has no manholes to name, so it reads as an empty string.
  if (pozzetti.empty()) {
    return {};
  }
  return "da " + pozzetti.front().nome + " a " + pozzetti.back().nome;
}

namespace {

// The path from tratto, with the reaches leaving each manhole found once for
// all the paths of a network.
std::vector<std::size_t> Percorso(const Rete& rete,
                                  const std::map<std::string, std::vector<std::size_t>>& uscenti,
                                  std::size_t tratto) {
  std::vector<std::size_t> percorso;
  std::set<std::size_t> visti;
  // visti.insert(i).second is false for a reach already taken, so a ring ends the walk instead of
  // looping; a starting index past the reaches gives an empty path.
  for (std::size_t i = tratto; i < rete.tratti.size() && visti.insert(i).second;) {
    percorso.push_back(i);
    const auto successivi = uscenti.find(rete.tratti[i].pozzettoValle);
    // The walk stops at an outlet (nothing leaves the downstream manhole) or at a branching (more
    // than one reach leaves it).
    if (successivi == uscenti.end() || successivi->second.size() != 1) {
      break;
    }
    i = successivi->second.front();
  }
  return percorso;
}

}  // namespace

std::vector<std::size_t> PercorsoDa(const Rete& rete, std::size_t tratto) {
  // The map of reaches leaving each manhole is built for this single path; PercorsoPrincipale
  // builds it once and shares it among all its heads.
  return Percorso(rete, Uscenti(rete), tratto);
}

std::vector<std::size_t> PercorsoPrincipale(const Rete& rete, const RisultatiRete& risultati) {
  // Manholes that receive a reach; a reach starting from one of them is not a head and is skipped
  // below.
  std::set<std::string> conArrivi;
  for (const Tratto& tratto : rete.tratti) {
    conArrivi.insert(tratto.pozzettoValle);
  }
  const auto uscenti = Uscenti(rete);
  std::vector<std::size_t> migliore;
  // Starting below zero lets even a head path of 0 m be kept.
  double lunghezzaMigliore = -1;
  for (std::size_t i = 0; i < rete.tratti.size(); ++i) {
    if (conArrivi.count(rete.tratti[i].pozzettoMonte) != 0) {
      continue;
    }
    std::vector<std::size_t> percorso = Percorso(rete, uscenti, i);
    double lunghezza = 0;
    for (std::size_t j : percorso) {
      lunghezza += LunghezzaTratto(rete, risultati, j);
    }
    // The strict comparison keeps the earlier head on a tie.
    if (lunghezza > lunghezzaMigliore) {
      lunghezzaMigliore = lunghezza;
      migliore = std::move(percorso);
    }
  }
  return migliore;
}

std::variant<std::vector<std::size_t>, std::string> PercorsoDaNome(const Rete& rete,
                                                                   const std::string& nome) {
  // The first reach with the name wins; later reaches with the same name are never reached.
  for (std::size_t i = 0; i < rete.tratti.size(); ++i) {
    if (rete.tratti[i].nome == nome) {
      return PercorsoDa(rete, i);
    }
  }
  return "Il tratto " + nome + " non esiste nella rete.";
}

Profilo ComponiProfilo(const Rete& rete, const RisultatiRete& risultati,
                       const std::vector<std::size_t>& percorso) {
  // emplace keeps the first manhole of a repeated name. The pointers stay valid only while
  // rete.pozzetti is untouched, which holds for this call.
  std::map<std::string, const Pozzetto*> pozzetti;
  for (const Pozzetto& pozzetto : rete.pozzetti) {
    pozzetti.emplace(pozzetto.nome, &pozzetto);
  }
  const auto terrenoDi = [&](const std::string& nome) -> std::optional<double> {
    const auto trovato = pozzetti.find(nome);
    return trovato == pozzetti.end() ? std::nullopt : trovato->second->quotaTerreno;
  };
  Profilo profilo;
  double progressiva = 0;
  for (std::size_t i : percorso) {
    const Tratto& dato = rete.tratti[i];
    TrattoProfilo tratto = TrattoDi(rete, risultati, i, progressiva);
    const RisultatoTratto& r = Risultato(risultati, i);
    // Only the first reach adds its upstream manhole; for each later reach the previous reach's
    // downstream manhole stands in, and the name in dato.pozzettoMonte is not compared with it.
    if (profilo.pozzetti.empty()) {
      profilo.pozzetti.push_back({dato.pozzettoMonte, 0, terrenoDi(dato.pozzettoMonte)});
    }
    PozzettoProfilo& monte = profilo.pozzetti.back();
    // The departure invert and excavation go onto the manhole shared with the previous reach, so a
    // drop shows there as two inverts.
    monte.fondoPartenza = tratto.fondoMonte;
    monte.scavoPartenza = r.scavoMonte;
    if (monte.quotaTerreno) {
      // The manhole's ground is added before the reach's interior samples, keeping the ground line
      // in rising distance.
      profilo.terreno.push_back({monte.progressiva, *monte.quotaTerreno});
    }
    AggiungiTerrenoTratto(rete, tratto, profilo.terreno);
    PozzettoProfilo valle{dato.pozzettoValle, tratto.fine, terrenoDi(dato.pozzettoValle)};
    valle.fondoArrivo = tratto.fondoValle;
    valle.scavoArrivo = r.scavoValle;
    profilo.pozzetti.push_back(valle);
    // The next reach starts where this one ends.
    progressiva = tratto.fine;
    profilo.tratti.push_back(std::move(tratto));
  }
  // The loop adds ground only at each reach's upstream manhole, so the last manhole's ground
  // closes the line here.
  if (!profilo.pozzetti.empty() && profilo.pozzetti.back().quotaTerreno) {
    profilo.terreno.push_back(
        {profilo.pozzetti.back().progressiva, *profilo.pozzetti.back().quotaTerreno});
  }
  return profilo;
}
