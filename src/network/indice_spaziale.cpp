/*
 * Provides plane distances and two Boost.Geometry R-tree indexes used to find what lies near a
 * point. IndicePunti is built up and changed one point at a time, each point stored with a
 * caller's index, and answers the nearest index within a radius. IndiceSegmenti is packed once
 * from a vector of segments and answers every segment within a radius, checking exact distance
 * against segmenti_. Both queries first take the square box around the point and then filter by
 * true distance. The trees sit behind the Albero structs, so the header does not need Boost.
 */
#include "network/indice_spaziale.h"

#include <boost/geometry.hpp>
#include <boost/geometry/index/rtree.hpp>

#include <cmath>
#include <iterator>
#include <utility>

namespace bg = boost::geometry;
namespace bgi = boost::geometry::index;

namespace {

using Punto = bg::model::d2::point_xy<double>;
using Riquadro = bg::model::box<Punto>;
using Parametri = bgi::quadratic<16>;

Punto ComePunto(PuntoPiano p) {
  return {p.x, p.y};
}

// The square has side 2·raggio: p = (10, 5) with raggio 1 gives (9, 4) to (11, 6). Every point
// within raggio lies inside it, but so do its corners, which are farther; callers therefore filter
// by distance.
Riquadro Intorno(PuntoPiano p, double raggio) {
  return {{p.x - raggio, p.y - raggio}, {p.x + raggio, p.y + raggio}};
}

}  // namespace

double Distanza(PuntoPiano a, PuntoPiano b) {
  return std::hypot(a.x - b.x, a.y - b.y);
}

double Distanza(PuntoPiano p, const Segmento& s) {
  return bg::distance(ComePunto(p), bg::model::segment<Punto>(ComePunto(s.a), ComePunto(s.b)));
}

struct IndicePunti::Albero {
  bgi::rtree<std::pair<Punto, std::size_t>, Parametri> albero;
};

IndicePunti::IndicePunti() : albero_(std::make_unique<Albero>()) {}
IndicePunti::~IndicePunti() = default;

void IndicePunti::Aggiungi(PuntoPiano punto, std::size_t indice) {
  albero_->albero.insert({ComePunto(punto), indice});
}

// Only a stored pair with both the same point and the same index is removed; if none matches, the
// tree is left as it was.
void IndicePunti::Togli(PuntoPiano punto, std::size_t indice) {
  albero_->albero.remove(std::pair{ComePunto(punto), indice});
}

std::optional<std::size_t> IndicePunti::Vicino(PuntoPiano punto, double raggio) const {
  std::optional<std::size_t> vicino;
  // Starting at raggio lets a point exactly at raggio win, through the tie branch when nothing is
  // chosen yet, while box corners beyond it never do.
  double minima = raggio;
  for (auto it = albero_->albero.qbegin(bgi::intersects(Intorno(punto, raggio)));
       it != albero_->albero.qend(); ++it) {
    const double d = Distanza(punto, PuntoPiano{it->first.x(), it->first.y()});
    // The first found wins a tie, so that the outcome does not hang on the tree.
    if (d < minima || (d == minima && (!vicino || it->second < *vicino))) {
      minima = d;
      vicino = it->second;
    }
  }
  return vicino;
}

struct IndiceSegmenti::Albero {
  bgi::rtree<std::pair<Riquadro, std::size_t>, Parametri> albero;
};

IndiceSegmenti::IndiceSegmenti(const std::vector<Segmento>& segmenti)
    : albero_(std::make_unique<Albero>()), segmenti_(segmenti) {
  std::vector<std::pair<Riquadro, std::size_t>> riquadri;
  riquadri.reserve(segmenti.size());
  for (std::size_t i = 0; i < segmenti.size(); ++i) {
    const Segmento& s = segmenti[i];
    // The segment's bounding box, built with fmin and fmax so that either end may come first.
    riquadri.push_back({Riquadro{{std::fmin(s.a.x, s.b.x), std::fmin(s.a.y, s.b.y)},
                                 {std::fmax(s.a.x, s.b.x), std::fmax(s.a.y, s.b.y)}},
                        i});
  }
  // The range constructor builds a packed tree in one pass; the class has no way to add segments
  // later, so the packing holds for its whole life.
  albero_->albero = decltype(albero_->albero)(riquadri.begin(), riquadri.end());  // packed
}

IndiceSegmenti::~IndiceSegmenti() = default;

std::vector<std::size_t> IndiceSegmenti::Vicini(PuntoPiano punto, double raggio) const {
  std::vector<std::size_t> vicini;
  for (auto it = albero_->albero.qbegin(bgi::intersects(Intorno(punto, raggio)));
       it != albero_->albero.qend(); ++it) {
    // Inclusive like Vicino: a segment exactly at raggio is returned. Results come in the tree's
    // order, not sorted by distance.
    if (Distanza(punto, segmenti_[it->second]) <= raggio) {
      vicini.push_back(it->second);
    }
  }
  return vicini;
}
