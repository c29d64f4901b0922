/*
 * Turns two CSV texts into manhole and reach tables. Each text loses a leading marker, takes its
 * separator from the header line, and is split into fields. The file whose header has
 * pozzetto_monte is taken as the reaches and the other as the manholes, whichever order they come
 * in. Columns are matched by header name to the input fields, and absent optional columns stay
 * empty. A failure returns an Italian message in the variant instead of tables; parameters, EPSG
 * and ground points are not filled.
 */
#include "network_window/importa_csv.h"

#include <algorithm>
#include <vector>

namespace {

using Righe = std::vector<std::vector<std::string>>;

// The fields of a CSV text, quoted fields and doubled quotes as RFC 4180
// has them; empty lines are skipped. Hand-written: Qt has no CSV reader and
// the rule is a dozen lines.
Righe Campi(std::string_view testo, char separatore) {
  Righe righe;
  std::vector<std::string> riga;
  std::string campo;
  bool virgolette = false;
  // vuota stays true until the line has any character other than CR, so a truly empty line gives
  // no row. A line holding only a separator still gives two empty fields.
  bool vuota = true;
  const auto chiudiRiga = [&] {
    if (!vuota || !campo.empty() || !riga.empty()) {
      riga.push_back(std::move(campo));
      righe.push_back(std::move(riga));
    }
    riga.clear();
    campo.clear();
    vuota = true;
  };
  for (std::size_t i = 0; i < testo.size(); ++i) {
    const char c = testo[i];
    if (virgolette) {
      // Inside quotes a doubled quote gives one quote character. A lone quote closes the quoting,
      // and a separator or newline within quotes stays in the field.
      if (c == '"' && i + 1 < testo.size() && testo[i + 1] == '"') {
        campo += '"';
        ++i;
      } else if (c == '"') {
        virgolette = false;
      } else {
        campo += c;
      }
    } else if (c == '"') {
      // A quote also opens quoting in the middle of a field; the characters before it are kept.
      virgolette = true;
      vuota = false;
    } else if (c == separatore) {
      riga.push_back(std::move(campo));
      campo.clear();
      vuota = false;
    } else if (c == '\n') {
      chiudiRiga();
    } else if (c != '\r') {
      campo += c;
      vuota = false;
    }
  }
  // Closes a last line that has no newline; a trailing empty line adds nothing.
  chiudiRiga();
  return righe;
}

std::string_view SenzaMarca(std::string_view testo) {
  constexpr std::string_view kMarca = "\xEF\xBB\xBF";
  return testo.starts_with(kMarca) ? testo.substr(kMarca.size()) : testo;
}

// `;` when the header has one, as spreadsheets write where the comma is the
// decimal separator; `,` otherwise.
char Separatore(std::string_view testo) {
  // With no newline the whole text is the header. For example, "nome;x;y" gives ';'.
  const std::string_view intestazione = testo.substr(0, testo.find('\n'));
  return intestazione.find(';') != std::string_view::npos ? ';' : ',';
}

// Trims spaces and tabs at both ends; an all-blank text gives an empty string.
std::string Pulito(std::string testo) {
  const auto inizio = testo.find_first_not_of(" \t");
  const auto fine = testo.find_last_not_of(" \t");
  return inizio == std::string::npos ? std::string() : testo.substr(inizio, fine - inizio + 1);
}

Righe Leggi(std::string_view testo) {
  // The marker is removed before the separator is chosen, so the header is the first line that
  // gets inspected.
  testo = SenzaMarca(testo);
  return Campi(testo, Separatore(testo));
}

bool HaCampo(const Righe& righe, const char* campo) {
  return !righe.empty() &&
         std::any_of(righe.front().begin(), righe.front().end(),
                     [campo](const std::string& nome) { return Pulito(nome) == campo; });
}

// The rows of one table, its columns found by the header; an Italian message
// when the header lacks a column the table needs.
std::variant<std::vector<RigaFoglio>, std::string> LeggiTabella(const Righe& righe,
                                                                TabellaFoglio tabella,
                                                                const char* nomeFile) {
  const std::span<const ColonnaIngresso> colonne = ColonneIngresso(tabella);
  // -1 marks a field with no column in the header. If a name appears twice, the later column wins,
  // because the loop overwrites.
  std::vector<int> posizioni(colonne.size(), -1);
  if (!righe.empty()) {
    for (std::size_t i = 0; i < righe.front().size(); ++i) {
      for (std::size_t c = 0; c < colonne.size(); ++c) {
        if (Pulito(righe.front()[i]) == colonne[c].campo) {
          posizioni[c] = static_cast<int>(i);
        }
      }
    }
  }
  // Manholes need only the name. Reaches also need both manhole columns, which are the first three
  // entries of kColonneTratti.
  const int obbligatorie = tabella == TabellaFoglio::Tratti ? 3 : 1;
  for (int c = 0; c < obbligatorie; ++c) {
    if (posizioni[c] < 0) {
      return std::string("Il file dei ") + nomeFile + " non ha la colonna «" + colonne[c].campo +
             "» nell'intestazione.";
    }
  }
  std::vector<RigaFoglio> tabellaLetta;
  // Data starts after the header. Cells beyond a short row stay empty, extra columns are ignored,
  // and a header-only file gives an empty table.
  for (std::size_t r = 1; r < righe.size(); ++r) {
    RigaFoglio riga = RigaVuota(tabella);
    for (std::size_t c = 0; c < colonne.size(); ++c) {
      const int i = posizioni[c];
      if (i >= 0 && i < static_cast<int>(righe[r].size())) {
        riga[c] = Pulito(righe[r][i]);
      }
    }
    tabellaLetta.push_back(std::move(riga));
  }
  return tabellaLetta;
}

}  // namespace

std::variant<FoglioRete, std::string> ImportaCsv(const std::string& primo,
                                                 const std::string& secondo) {
  Righe a = Leggi(primo);
  Righe b = Leggi(secondo);
  // After the swap, b is the file meant to hold the reaches.
  if (HaCampo(a, "pozzetto_monte")) {
    std::swap(a, b);
  }
  if (!HaCampo(b, "pozzetto_monte")) {
    return std::string(
        "Nessuno dei due file ha la colonna «pozzetto_monte»: serve un file dei pozzetti e uno "
        "dei tratti, con i nomi dei campi nell'intestazione.");
  }
  auto pozzetti = LeggiTabella(a, TabellaFoglio::Pozzetti, "pozzetti");
  if (auto* errore = std::get_if<std::string>(&pozzetti)) {
    return *errore;
  }
  auto tratti = LeggiTabella(b, TabellaFoglio::Tratti, "tratti");
  if (auto* errore = std::get_if<std::string>(&tratti)) {
    return *errore;
  }
  FoglioRete foglio;
  foglio.pozzetti = std::move(std::get<0>(pozzetti));
  foglio.tratti = std::move(std::get<0>(tratti));
  return foglio;
}
