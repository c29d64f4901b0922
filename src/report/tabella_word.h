#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>

#include "report/documento_memoria.h"

namespace word {

class Istanza;

// What every object of the word processor refers to: its instance and the
// document that holds it.
struct Riferimento {
  Istanza* istanza = nullptr;
  int documento = 0;

  memoria::Documento& Doc() const;
};

// The objects of a table, named after Word's and with Word's members. Rows
// and columns are counted from 1, as Word counts them; every call checks its
// arguments against the table as it is at that moment.

class IntervalloCella {
 public:
  IntervalloCella(Riferimento rif, int tabella, std::size_t riga, std::size_t colonna)
      : rif_(rif), tabella_(tabella), riga_(riga), colonna_(colonna) {}
  void InsertAfter(std::string_view testo) const;

 private:
  Riferimento rif_;
  int tabella_;
  std::size_t riga_;
  std::size_t colonna_;
};

class Cella {
 public:
  Cella(Riferimento rif, int tabella, std::size_t riga, std::size_t colonna)
      : rif_(rif), tabella_(tabella), riga_(riga), colonna_(colonna) {}
  IntervalloCella Range() const;

 private:
  Riferimento rif_;
  int tabella_;
  std::size_t riga_;
  std::size_t colonna_;
};

class Colonna {
 public:
  Colonna(Riferimento rif, int tabella, std::size_t colonna)
      : rif_(rif), tabella_(tabella), colonna_(colonna) {}
  // stile: 0 changes only this column, 1 also the columns to its right,
  // proportionally, so that the table keeps its width.
  void SetWidth(float punti, std::int32_t stile) const;

 private:
  Riferimento rif_;
  int tabella_;
  std::size_t colonna_;
};

class Colonne {
 public:
  Colonne(Riferimento rif, int tabella) : rif_(rif), tabella_(tabella) {}
  Colonna Item(std::int32_t indice) const;

 private:
  Riferimento rif_;
  int tabella_;
};

class Riga {
 public:
  Riga(Riferimento rif, int tabella, std::size_t riga)
      : rif_(rif), tabella_(tabella), riga_(riga) {}
  void Select() const;

 private:
  Riferimento rif_;
  int tabella_;
  std::size_t riga_;
};

// Rows prima … ultima of a table: all of them, or those of the selection.
class Righe {
 public:
  Righe(Riferimento rif, int tabella, std::size_t prima, std::size_t ultima)
      : rif_(rif), tabella_(tabella), prima_(prima), ultima_(ultima) {}
  Riga Item(std::int32_t indice) const;
  // valore: -1 true, 0 false, 9999998 toggle.
  void HeadingFormat(std::int32_t valore) const;

 private:
  Riferimento rif_;
  int tabella_;
  std::size_t prima_;
  std::size_t ultima_;
};

class Tabella {
 public:
  Tabella(Riferimento rif, int tabella) : rif_(rif), tabella_(tabella) {}
  // The row comes as a real number and is rounded, as Word rounds it.
  Cella Cell(double riga, std::int16_t colonna) const;
  Colonne Columns() const;
  Righe Rows() const;

 private:
  Riferimento rif_;
  int tabella_;
};

}  // namespace word
