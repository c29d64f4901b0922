#pragma once

#include <optional>
#include <span>
#include <string>
#include <vector>

#include "network/rete.h"

// What the design gives for each reach, and the columns that show it: the
// command line's CSV, the project file's `ris_` fields, the window's result
// columns and the report all read the columns from here.

// The flags of a reach, in the order its outcome lists them.
enum class Segnalazione {
  TuboInsufficiente,    // "tubo insufficiente"
  Riempimento,          // "riempimento"
  DiametroDecrescente,  // "diametro decrescente"
  VelocitaMassima,      // "velocità massima"
  VelocitaMinima,       // "velocità minima"
  Scavo,                // "scavo"
  Recapito,             // "recapito"
};

const char* TestoSegnalazione(Segnalazione segnalazione);
// One sentence that explains the flag, for a tooltip or the report.
const char* SpiegazioneSegnalazione(Segnalazione segnalazione);

struct RisultatoTratto {
  // Empty when the reach was computed; otherwise the reason, and every
  // number below is empty.
  std::optional<std::string> nonCalcolato;
  std::vector<Segnalazione> segnalazioni;

  std::optional<double> lunghezza;           // m
  std::optional<double> areaTotale;          // ha
  std::optional<double> coeffAfflussoMedio;  // φ
  std::optional<double> abitantiTotali;
  std::optional<double> tempoCorrivazione;  // min, at the downstream end
  std::optional<double> intensita;          // mm/h
  std::optional<double> volumeSpecifico;    // m
  std::optional<double> coeffUdometrico;    // l/(s·ha)
  std::optional<double> portataBianca;      // l/s
  std::optional<double> portataNeraMedia;   // l/s
  std::optional<double> portataNeraPunta;   // l/s
  std::optional<double> portataProgetto;    // l/s
  std::optional<double> pendenza;           // ‰
  std::string tubo;  // the series' name of the pipe, or "diametro imposto"
  std::optional<double> diametroInterno;    // mm
  std::optional<double> diametroEsterno;    // mm; the internal one where none is given
  std::optional<double> portataPiena;       // l/s
  std::optional<double> riempimento;        // %
  std::optional<double> velocita;           // m/s
  std::optional<double> velocitaNeraMedia;  // m/s
  std::optional<double> froude;
  std::optional<double> tensione;  // Pa
  std::optional<double> quotaTerrenoMonte, quotaTerrenoValle;  // m
  std::optional<double> quotaFondoMonte, quotaFondoValle;      // m
  std::optional<double> saltoMonte;                            // m; empty at a head
  std::optional<double> ricoprimentoMonte, ricoprimentoValle;  // m
  std::optional<double> scavoMonte, scavoValle;                // m

  // "verificato", the flags joined by ", ", or "non calcolato: " and the
  // reason.
  std::string Esito() const;
};

// A problem of the network, for the window to mark and list: the feature it
// names (a reach, a manhole, or the parameters) and the field, when one.
struct ErroreRete {
  enum class Oggetto { Tratto, Pozzetto, Parametri };
  Oggetto oggetto;
  std::string nome;   // the reach's or manhole's name; empty for the parameters
  std::string campo;  // the field of the project file, or empty
  std::string messaggio;  // one Italian sentence naming the feature
};

struct RisultatiRete {
  std::vector<RisultatoTratto> tratti;  // one per reach, in the network's order
  std::vector<ErroreRete> errori;
};

// A column of the results: its name in the CSV header (and, behind "ris_",
// in the project file), its Italian heading and unit for the window and the
// report, the decimals it is shown with, and how it is read from a result.
struct ColonnaRisultato {
  const char* nome;     // "portata_progetto_l_s"
  const char* titolo;   // "Portata di progetto"
  const char* unita;    // "l/s"; empty for none
  int decimali;         // shown with this many decimals
  enum class Tipo { Numero, Testo } tipo = Tipo::Numero;
  std::optional<double> (*numero)(const RisultatoTratto&) = nullptr;
  std::string (*testo)(const RisultatoTratto&) = nullptr;
};

// The CSV header's columns after tratto, monte and valle, in its order.
std::span<const ColonnaRisultato> ColonneRisultati();
