#pragma once

#include "network/rete.h"
#include "network/risultati.h"

// A small network that touches every case the project file writes: manholes
// with and without a position, ground or outlet level, reaches with every
// field set and with every field empty, a series of their own, names in
// Italian with quotes and commas, parameters among them one no version knows.
Rete ReteDiProva();

// Results for it made by hand, so that the file's tests do not hang on the
// design: the first reach computed and flagged, the second not computed.
RisultatiRete RisultatiDiProva();

// The CSV's header, exactly.
inline constexpr const char* kIntestazioneCsv =
    "tratto,monte,valle,lunghezza_m,area_totale_ha,coeff_afflusso_medio,abitanti_totali,"
    "tempo_corrivazione_min,intensita_mm_h,volume_specifico_m,coeff_udometrico_l_s_ha,"
    "portata_bianca_l_s,portata_nera_media_l_s,portata_nera_punta_l_s,portata_progetto_l_s,"
    "pendenza_permille,tubo,diametro_interno_mm,diametro_esterno_mm,portata_piena_l_s,"
    "riempimento_perc,velocita_m_s,velocita_nera_media_m_s,froude,tensione_pa,"
    "quota_terreno_monte_m,quota_terreno_valle_m,quota_fondo_monte_m,quota_fondo_valle_m,"
    "salto_monte_m,ricoprimento_monte_m,ricoprimento_valle_m,scavo_monte_m,scavo_valle_m,esito";
