/*
 * Holds the texts of the flags and the table of result columns, and builds a reach's outcome text.
 * Each column pairs its names, unit and decimals with a plain function pointer that reads one
 * field from a RisultatoTratto. Leggi serves the numeric columns, and Tubo and EsitoDi serve the
 * two text columns, which keeps the table constexpr. Callers walk it through ColonneRisultati.
 */
#include "network/risultati.h"

#include <array>

namespace {

struct TestiSegnalazione {
  const char* testo;
  const char* spiegazione;
};

// Indexed by the enum's value, so entries must stay in the order of Segnalazione, and a new flag
// needs an entry in the matching position.
constexpr TestiSegnalazione kSegnalazioni[] = {
    {"tubo insufficiente",
     "Nessun tubo della serie porta la portata di progetto entro i limiti, oppure il tubo "
     "imposto non la porta affatto."},
    {"riempimento",
     "Con il diametro imposto la portata di progetto supera quella al grado di riempimento "
     "massimo."},
    {"diametro decrescente",
     "Il diametro imposto è minore di quello di un tratto che entra nel pozzetto di monte."},
    {"velocità massima", "La velocità alla portata di progetto supera la velocità massima."},
    {"velocità minima",
     "La velocità alla portata nera media (alla portata di progetto dove questa manca) è "
     "inferiore alla velocità minima."},
    {"scavo", "A un estremo la profondità di scavo supera quella massima."},
    {"recapito",
     "Il tratto termina in uno scarico la cui quota di recapito è più alta della quota di "
     "fondo di valle."},
};

const TestiSegnalazione& Testi(Segnalazione s) {
  return kSegnalazioni[static_cast<std::size_t>(s)];
}

// The member pointer is a template argument, so each instance is an ordinary function whose
// address fits ColonnaRisultato::numero.
template <std::optional<double> RisultatoTratto::*campo>
std::optional<double> Leggi(const RisultatoTratto& r) {
  return r.*campo;
}

// Text columns leave numero null and are read through testo instead.
std::string Tubo(const RisultatoTratto& r) {
  return r.tubo;
}

std::string EsitoDi(const RisultatoTratto& r) {
  return r.Esito();
}

using T = RisultatoTratto;
using C = ColonnaRisultato;
constexpr C::Tipo kTesto = C::Tipo::Testo;
constexpr C::Tipo kNumero = C::Tipo::Numero;

// The order here is the CSV header's order after the reach and its manholes; every reader of the
// columns follows it, so reordering changes them all.
constexpr ColonnaRisultato kColonne[] = {
    {"lunghezza_m", "Lunghezza", "m", 2, kNumero, Leggi<&T::lunghezza>},
    {"area_totale_ha", "Area totale", "ha", 4, kNumero, Leggi<&T::areaTotale>},
    {"coeff_afflusso_medio", "Coeff. di afflusso medio", "", 3, kNumero,
     Leggi<&T::coeffAfflussoMedio>},
    {"abitanti_totali", "Abitanti totali", "", 0, kNumero, Leggi<&T::abitantiTotali>},
    {"tempo_corrivazione_min", "Tempo di corrivazione", "min", 2, kNumero,
     Leggi<&T::tempoCorrivazione>},
    {"intensita_mm_h", "Intensità di pioggia", "mm/h", 2, kNumero, Leggi<&T::intensita>},
    {"volume_specifico_m", "Volume specifico di invaso", "m", 4, kNumero,
     Leggi<&T::volumeSpecifico>},
    {"coeff_udometrico_l_s_ha", "Coeff. udometrico", "l/(s·ha)", 2, kNumero,
     Leggi<&T::coeffUdometrico>},
    {"portata_bianca_l_s", "Portata meteorica", "l/s", 2, kNumero, Leggi<&T::portataBianca>},
    {"portata_nera_media_l_s", "Portata nera media", "l/s", 3, kNumero,
     Leggi<&T::portataNeraMedia>},
    {"portata_nera_punta_l_s", "Portata nera di punta", "l/s", 3, kNumero,
     Leggi<&T::portataNeraPunta>},
    {"portata_progetto_l_s", "Portata di progetto", "l/s", 2, kNumero, Leggi<&T::portataProgetto>},
    {"pendenza_permille", "Pendenza", "‰", 2, kNumero, Leggi<&T::pendenza>},
    {"tubo", "Tubo", "", 0, kTesto, nullptr, Tubo},
    {"diametro_interno_mm", "Diametro interno", "mm", 1, kNumero, Leggi<&T::diametroInterno>},
    {"diametro_esterno_mm", "Diametro esterno", "mm", 1, kNumero, Leggi<&T::diametroEsterno>},
    {"portata_piena_l_s", "Portata a sezione piena", "l/s", 2, kNumero, Leggi<&T::portataPiena>},
    {"riempimento_perc", "Grado di riempimento", "%", 1, kNumero, Leggi<&T::riempimento>},
    {"velocita_m_s", "Velocità", "m/s", 2, kNumero, Leggi<&T::velocita>},
    {"velocita_nera_media_m_s", "Velocità alla portata nera media", "m/s", 2, kNumero,
     Leggi<&T::velocitaNeraMedia>},
    {"froude", "Numero di Froude", "", 2, kNumero, Leggi<&T::froude>},
    {"tensione_pa", "Tensione tangenziale", "Pa", 2, kNumero, Leggi<&T::tensione>},
    {"quota_terreno_monte_m", "Quota terreno a monte", "m", 3, kNumero,
     Leggi<&T::quotaTerrenoMonte>},
    {"quota_terreno_valle_m", "Quota terreno a valle", "m", 3, kNumero,
     Leggi<&T::quotaTerrenoValle>},
    {"quota_fondo_monte_m", "Quota di fondo a monte", "m", 3, kNumero, Leggi<&T::quotaFondoMonte>},
    {"quota_fondo_valle_m", "Quota di fondo a valle", "m", 3, kNumero, Leggi<&T::quotaFondoValle>},
    {"salto_monte_m", "Salto nel pozzetto di monte", "m", 3, kNumero, Leggi<&T::saltoMonte>},
    {"ricoprimento_monte_m", "Ricoprimento a monte", "m", 2, kNumero, Leggi<&T::ricoprimentoMonte>},
    {"ricoprimento_valle_m", "Ricoprimento a valle", "m", 2, kNumero, Leggi<&T::ricoprimentoValle>},
    {"scavo_monte_m", "Profondità di scavo a monte", "m", 2, kNumero, Leggi<&T::scavoMonte>},
    {"scavo_valle_m", "Profondità di scavo a valle", "m", 2, kNumero, Leggi<&T::scavoValle>},
    {"esito", "Esito", "", 0, kTesto, nullptr, EsitoDi},
};

}  // namespace

const char* TestoSegnalazione(Segnalazione segnalazione) {
  return Testi(segnalazione).testo;
}

const char* SpiegazioneSegnalazione(Segnalazione segnalazione) {
  return Testi(segnalazione).spiegazione;
}

// A reach that was not computed shows only its reason, whatever flags it holds. Otherwise flags
// are joined in their stored order: {VelocitaMassima, Scavo} gives "velocità massima, scavo".
std::string RisultatoTratto::Esito() const {
  if (nonCalcolato) {
    return "non calcolato: " + *nonCalcolato;
  }
  if (segnalazioni.empty()) {
    return "verificato";
  }
  std::string esito;
  for (const Segnalazione s : segnalazioni) {
    if (!esito.empty()) {
      esito += ", ";
    }
    esito += TestoSegnalazione(s);
  }
  return esito;
}

// A view over the static table, valid for the whole run.
std::span<const ColonnaRisultato> ColonneRisultati() {
  return kColonne;
}
