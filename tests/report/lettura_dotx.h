#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <variant>
#include <vector>

// A .dotx package read back on its own terms: unzipped and parsed, with each
// text's font resolved against the document defaults.

struct FrammentoLetto {
  std::string testo;
  std::string carattere;
  double punti = 0;
  std::string immagine;  // the relationship id of a picture drawn in it
};

struct ParagrafoLetto {
  std::string allineamento;  // w:jc, "" when absent
  // The orientation of the section this paragraph ends, "landscape" or
  // "portrait"; empty when it ends none.
  std::string fineSezione;
  std::string immagine;  // the relationship id of a picture drawn in it
  std::string carattereMarca;
  double puntiMarca = 0;
  std::vector<FrammentoLetto> frammenti;

  std::string Testo() const;
};

struct CellaLetta {
  int larghezza = 0;  // twips
  std::vector<ParagrafoLetto> paragrafi;

  std::string Testo() const;
};

struct RigaLetta {
  bool intestazione = false;
  std::vector<CellaLetta> celle;
};

struct TabellaLetta {
  std::string allineamento;
  std::string disposizione;  // w:tblLayout
  std::vector<int> griglia;  // twips
  std::vector<RigaLetta> righe;

  std::string Testo(std::size_t riga, std::size_t colonna) const;  // from 1, as Word counts
};

using BloccoLetto = std::variant<ParagrafoLetto, TabellaLetta>;

struct DocumentoLetto {
  std::map<std::string, std::string> tipi;        // part name → content type
  std::map<std::string, std::string> estensioni;  // extension → content type
  std::map<std::string, std::string> relazioni;   // the document's: id → target
  std::string ultimaSezione;                      // the orientation of the body's own section
  std::string caratterePredefinito;
  double puntiPredefiniti = 0;
  std::vector<BloccoLetto> corpo;

  std::vector<TabellaLetta> Tabelle() const;
  std::vector<ParagrafoLetto> Paragrafi() const;  // of the body only
  // The orientation of the section each block of the body stands in.
  std::vector<std::string> SezioniDeiBlocchi() const;
};

// Raises std::runtime_error when the package or a part cannot be read.
DocumentoLetto LeggiDotx(const std::filesystem::path& percorso);

// The footer's one paragraph: its text with a tab as '\t' and each field as
// its instruction in braces ("{PAGE}"), and the font of its runs (the last
// one's, and whether all had it).
struct PiePaginaLetto {
  std::string testo;
  std::string carattere;
  double punti = 0;
  bool uniforme = true;
};
PiePaginaLetto LeggiPiePagina(const std::filesystem::path& percorso);

// One part of the package (e.g. "word/document.xml"), byte for byte.
std::string LeggiParte(const std::filesystem::path& percorso, const char* nome);
