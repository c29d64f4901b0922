#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "network/rete.h"
#include "network/risultati.h"

// The longitudinal profile of a path, from a reach down to its outlet, as a
// plain value: what the drawing, its exports and the report show of it.
// Levels in metres above the datum of the survey, distances in metres from
// the path's head.

// How an outcome reads at a glance, as the window colours it: green,
// amber, red.
enum class Gravita { Verificato, Avviso, Errore };
Gravita GravitaEsito(const RisultatoTratto& risultato);

struct PuntoProfilo {
  double progressiva = 0;  // m from the path's head
  double quota = 0;        // m
};

struct PozzettoProfilo {
  std::string nome;
  double progressiva = 0;
  std::optional<double> quotaTerreno;
  // The inverts of the reach arriving and of the one leaving; they differ at
  // a drop. Empty at the head and at the end of the path.
  std::optional<double> fondoArrivo = std::nullopt, fondoPartenza = std::nullopt;
  std::optional<double> scavoArrivo = std::nullopt, scavoPartenza = std::nullopt;
};

struct TrattoProfilo {
  std::string nome;
  std::size_t indice = 0;                                  // in the network's reaches
  double inizio = 0, fine = 0;                             // m along the path
  std::optional<double> fondoMonte, fondoValle;            // m
  std::optional<double> diametroInterno, diametroEsterno;  // m
  std::optional<double> tirante;      // the normal depth of the design discharge, m
  std::optional<double> pendenza;     // ‰
  std::optional<double> portata;      // l/s
  std::optional<double> riempimento;  // %
  std::optional<double> velocita;     // m/s
  std::string tubo;
  Gravita gravita = Gravita::Verificato;
  std::string esito;

  double Lunghezza() const { return fine - inizio; }
};

struct Profilo {
  std::vector<TrattoProfilo> tratti;      // from the head down
  std::vector<PozzettoProfilo> pozzetti;  // one more than the reaches; none when empty
  std::vector<PuntoProfilo> terreno;      // the ground line, by rising distance

  double Lunghezza() const { return tratti.empty() ? 0 : tratti.back().fine; }
  // "da P1 a P9"
  std::string Descrizione() const;
};

// The reaches, by their index in the network, from the head reach down to
// the outlet: downstream from manhole to manhole until an outlet, a manhole
// with more than one reach leaving it, or a ring.
std::vector<std::size_t> PercorsoDa(const Rete& rete, std::size_t tratto);

// The longest path in metres from any head to its outlet; between paths of
// the same length, the one whose head reach comes first in the network.
// Empty when the network has no head (no reaches, or only rings).
std::vector<std::size_t> PercorsoPrincipale(const Rete& rete, const RisultatiRete& risultati);

// The path from the reach named nome, or the Italian message when no reach
// has that name.
std::variant<std::vector<std::size_t>, std::string> PercorsoDaNome(const Rete& rete,
                                                                   const std::string& nome);

// The profile along the path, from the network and its design.
Profilo ComponiProfilo(const Rete& rete, const RisultatiRete& risultati,
                       const std::vector<std::size_t>& percorso);
