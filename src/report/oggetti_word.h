#pragma once

#include <cstdint>
#include <optional>
#include <string_view>

#include "report/documento_memoria.h"
#include "report/tabella_word.h"

// The word processor as the report drives it: Word's objects and members,
// one call at a time, on the documents of one running instance. Every call
// may fail with ErroreWord, as an automation call may.
namespace word {

// Word's enumeration values that the report passes.
inline constexpr std::int32_t kFinestraMassimizzata = 1;       // wdWindowStateMaximize
inline constexpr std::int32_t kAllineaSinistra = 0;            // wdAlignParagraphLeft
inline constexpr std::int32_t kAllineaCentro = 1;              // wdAlignParagraphCenter
inline constexpr std::int32_t kUnitaRiga = 5;                  // wdLine
inline constexpr std::int32_t kSposta = 0;                     // wdMove
inline constexpr std::int32_t kInvertiIntestazione = 9999998;  // wdToggle
inline constexpr std::int32_t kAdattaProporzionale = 1;        // wdAdjustProportional

// Selection.Range: the place of the insertion point.
class Intervallo {
 public:
  Intervallo(Riferimento rif, memoria::Posizione posizione) : rif_(rif), posizione_(posizione) {}
  int Documento() const { return rif_.documento; }
  const memoria::Posizione& Posizione() const { return posizione_; }

 private:
  Riferimento rif_;
  memoria::Posizione posizione_;
};

class Tabelle {
 public:
  explicit Tabelle(Riferimento rif) : rif_(rif) {}
  Tabella Add(const Intervallo& dove, std::int32_t righe, std::int32_t colonne) const;
  Tabella Item(std::int32_t posizione) const;

 private:
  Riferimento rif_;
};

class Documento {
 public:
  explicit Documento(Riferimento rif) : rif_(rif) {}
  Tabelle Tables() const;

 private:
  Riferimento rif_;
};

class Documenti {
 public:
  explicit Documenti(Istanza& istanza) : istanza_(&istanza) {}
  Documento Add() const;

 private:
  Istanza* istanza_;
};

class Carattere {
 public:
  explicit Carattere(Riferimento rif) : rif_(rif) {}
  void Name(std::string_view nome) const;
  void Size(float punti) const;

 private:
  Riferimento rif_;
};

class FormatoParagrafo {
 public:
  explicit FormatoParagrafo(Riferimento rif) : rif_(rif) {}
  void Alignment(std::int32_t allineamento) const;

 private:
  Riferimento rif_;
};

class Selezione {
 public:
  explicit Selezione(Riferimento rif) : rif_(rif) {}
  void TypeText(std::string_view testo) const;
  FormatoParagrafo ParagraphFormat() const;
  Carattere Font() const;
  Intervallo Range() const;
  Righe Rows() const;  // fails outside a table
  // Only lines (unit 5) and moving (extend 0 or omitted) are available.
  std::int32_t MoveDown(std::int32_t unita, std::int16_t quante,
                        std::optional<std::int32_t> estendi = std::nullopt) const;

 private:
  Riferimento rif_;
};

class Applicazione {
 public:
  explicit Applicazione(Istanza& istanza) : istanza_(&istanza) {}
  void Visible(bool visibile) const;
  Applicazione Application() const;
  void WindowState(std::int32_t stato) const;
  Documenti Documents() const;
  Selezione Selection() const;

 private:
  Istanza* istanza_;
};

// Word's global object: the active document's selection, the active
// document, and the unit conversion.
class Globale {
 public:
  explicit Globale(Istanza& istanza) : istanza_(&istanza) {}
  Selezione Selection() const;
  Documento ActiveDocument() const;
  float CentimetersToPoints(float centimetri) const;

 private:
  Istanza* istanza_;
};

}  // namespace word
