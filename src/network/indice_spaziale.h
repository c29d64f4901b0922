#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <vector>

// The spatial searches of the import, on Boost.Geometry's R-trees, so that
// snapping ten thousand drawn reaches stays well under a second: each search
// looks at a few neighbours instead of every manhole or every line.

struct PuntoPiano {
  double x = 0;
  double y = 0;
};

double Distanza(PuntoPiano a, PuntoPiano b);

// Points added one by one (the manholes as they are placed), each with its
// index; the nearest within a distance.
class IndicePunti {
 public:
  IndicePunti();
  ~IndicePunti();
  IndicePunti(const IndicePunti&) = delete;
  IndicePunti& operator=(const IndicePunti&) = delete;

  void Aggiungi(PuntoPiano punto, std::size_t indice);
  void Togli(PuntoPiano punto, std::size_t indice);
  // The index of the nearest point at most `raggio` away, if any.
  std::optional<std::size_t> Vicino(PuntoPiano punto, double raggio) const;

 private:
  struct Albero;
  std::unique_ptr<Albero> albero_;
};

struct Segmento {
  PuntoPiano a, b;
};

double Distanza(PuntoPiano punto, const Segmento& segmento);

// Straight segments, all known at once: those that pass within a distance
// of a point.
class IndiceSegmenti {
 public:
  explicit IndiceSegmenti(const std::vector<Segmento>& segmenti);
  ~IndiceSegmenti();
  IndiceSegmenti(const IndiceSegmenti&) = delete;
  IndiceSegmenti& operator=(const IndiceSegmenti&) = delete;

  // The indices in `segmenti` of those at most `raggio` from the point.
  std::vector<std::size_t> Vicini(PuntoPiano punto, double raggio) const;

 private:
  struct Albero;
  std::unique_ptr<Albero> albero_;
  const std::vector<Segmento>& segmenti_;
};
