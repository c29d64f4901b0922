#include "network/dtm.h"

#include <cpl_conv.h>
#include <gdal_priv.h>
#include <ogr_spatialref.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "network/gdal_rete.h"
#include "network/virgolette.h"

// The terrain model is read once, the cells the network needs, and sampled
// from memory: a network of ten thousand reaches asks for
// hundreds of thousands of samples, which one GDAL read each would make
// slow. GDAL has no bilinear sampling of given points with this border and
// nodata rule (its warper resamples whole grids), hence the few lines here.

namespace {

// More samples than this are a terrain model in another unit than the
// network (degrees against metres) rather than a real request.
constexpr std::size_t kCampioniMassimi = 20'000'000;

struct Deleter {
  void operator()(OGRCoordinateTransformation* t) const {
    OGRCoordinateTransformation::DestroyCT(t);
  }
};
using Trasformazione = std::unique_ptr<OGRCoordinateTransformation, Deleter>;

// Why a point has no level.
enum class Campione { Ok, Fuori, SenzaDato };

// The two cells along one axis whose centres enclose a coordinate (in
// cells, 0 at the raster's edge) and the second one's weight. Within half a
// cell of the border the border cell's value holds; beyond the raster there
// is none.
struct Asse {
  int primo = 0;
  int secondo = 0;
  double peso = 0;
};

std::optional<Asse> AsseDi(double coordinata, int celle) {
  if (!(coordinata >= 0 && coordinata <= celle)) {  // also NaN: a point not transformed
    return std::nullopt;
  }
  const double centri = std::clamp(coordinata - 0.5, 0.0, static_cast<double>(celle - 1));
  Asse asse;
  asse.primo = std::min(static_cast<int>(centri), std::max(celle - 2, 0));
  asse.secondo = std::min(asse.primo + 1, celle - 1);
  asse.peso = centri - asse.primo;
  return asse;
}

// The points to sample: in the network's system, then in the raster's cells.
struct Punti {
  std::vector<double> x, y;
  std::size_t Aggiungi(double px, double py) {
    x.push_back(px);
    y.push_back(py);
    return x.size() - 1;
  }
};

// The cells of band 1 that the points need, in square tiles of our own,
// each read in one go and only when a point falls on it: a network spread
// thin over a large raster reads what lies under it, not the whole window.
// As float where the band holds nothing finer.
class Celle {
 public:
  // An empty text when read.
  std::string Leggi(GDALRasterBand& banda, const Punti& punti) {
    larghezza_ = banda.GetXSize();
    altezza_ = banda.GetYSize();
    tessereInRiga_ = (larghezza_ + kLato - 1) / kLato;
    const int tessereInColonna = (altezza_ + kLato - 1) / kLato;
    tessere_.resize(static_cast<std::size_t>(tessereInRiga_) *
                    static_cast<std::size_t>(tessereInColonna));
    int ha = 0;
    const double nodata = banda.GetNoDataValue(&ha);
    nodata_ = ha ? std::optional<double>(nodata) : std::nullopt;
    scala_ = banda.GetScale();
    scostamento_ = banda.GetOffset();
    doppia_ = Fine(banda.GetRasterDataType());
    std::vector<bool> servono(tessere_.size());
    for (std::size_t i = 0; i < punti.x.size(); ++i) {
      const auto ax = AsseDi(punti.x[i], larghezza_);
      const auto ay = AsseDi(punti.y[i], altezza_);
      if (ax && ay) {
        for (const int colonna : {ax->primo, ax->secondo}) {
          for (const int riga : {ay->primo, ay->secondo}) {
            servono[Tessera(colonna, riga)] = true;
          }
        }
      }
    }
    for (std::size_t t = 0; t < tessere_.size(); ++t) {
      if (servono[t] && !LeggiTessera(banda, t)) {
        return "non si legge per intero";
      }
    }
    return {};
  }

  // The level at a point in cells: bilinear between the four nearest
  // centres; none when any of the four is nodata, even at zero weight.
  Campione Quota(double x, double y, double& quota) const {
    const auto ax = AsseDi(x, larghezza_);
    const auto ay = AsseDi(y, altezza_);
    if (!ax || !ay) {
      return Campione::Fuori;
    }
    double z[2][2];
    const int righe[2] = {ay->primo, ay->secondo};
    const int colonne[2] = {ax->primo, ax->secondo};
    for (int r = 0; r < 2; ++r) {
      for (int c = 0; c < 2; ++c) {
        z[r][c] = Cella(colonne[c], righe[r]);
        if (std::isnan(z[r][c])) {
          return Campione::SenzaDato;
        }
      }
    }
    const double sopra = z[0][0] + ax->peso * (z[0][1] - z[0][0]);
    const double sotto = z[1][0] + ax->peso * (z[1][1] - z[1][0]);
    quota = (sopra + ay->peso * (sotto - sopra)) * scala_ + scostamento_;
    return Campione::Ok;
  }

 private:
  static constexpr int kLato = 256;  // cells along a tile's side

  struct Valori {
    std::vector<float> singola;
    std::vector<double> doppia;
  };

  // Types a float holds exactly stay float: half the memory.
  static bool Fine(GDALDataType tipo) {
    return !(tipo == GDT_Byte || tipo == GDT_UInt16 || tipo == GDT_Int16 || tipo == GDT_Float32);
  }

  std::size_t Tessera(int colonna, int riga) const {
    return static_cast<std::size_t>(riga / kLato) * static_cast<std::size_t>(tessereInRiga_) +
           static_cast<std::size_t>(colonna / kLato);
  }

  // A tile's width: the last of a row may be narrower.
  int Larghezza(std::size_t t) const {
    const int x0 = static_cast<int>(t % static_cast<std::size_t>(tessereInRiga_)) * kLato;
    return std::min(kLato, larghezza_ - x0);
  }

  bool LeggiTessera(GDALRasterBand& banda, std::size_t t) {
    const int x0 = static_cast<int>(t % static_cast<std::size_t>(tessereInRiga_)) * kLato;
    const int y0 = static_cast<int>(t / static_cast<std::size_t>(tessereInRiga_)) * kLato;
    const int w = Larghezza(t), h = std::min(kLato, altezza_ - y0);
    const std::size_t n = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
    Valori& valori = tessere_[t];
    void* dati = nullptr;
    if (doppia_) {
      valori.doppia.resize(n);
      dati = valori.doppia.data();
    } else {
      valori.singola.resize(n);
      dati = valori.singola.data();
    }
    const GDALDataType tipo = doppia_ ? GDT_Float64 : GDT_Float32;
    const bool letta = banda.RasterIO(GF_Read, x0, y0, w, h, dati, w, h, tipo, 0, 0) == CE_None;
    // The cells are held here now: GDAL's cached copy of them would double
    // the memory of a large terrain model.
    banda.FlushCache();
    return letta;
  }

  // A cell's value, NaN for nodata.
  double Cella(int colonna, int riga) const {
    const std::size_t t = Tessera(colonna, riga);
    const std::size_t i =
        static_cast<std::size_t>(riga % kLato) * static_cast<std::size_t>(Larghezza(t)) +
        static_cast<std::size_t>(colonna % kLato);
    return doppia_ ? Valore(tessere_[t].doppia[i]) : Valore(tessere_[t].singola[i]);
  }

  template <typename T>
  double Valore(T valore) const {
    if (nodata_ && valore == static_cast<T>(*nodata_)) {
      return std::nan("");
    }
    return valore;
  }

  int larghezza_ = 0, altezza_ = 0;
  int tessereInRiga_ = 0;
  std::vector<Valori> tessere_;
  bool doppia_ = false;
  std::optional<double> nodata_;
  double scala_ = 1, scostamento_ = 0;
};

// The terrain model opened: its band, its georeferencing, and how the
// network's positions reach it.
struct Modello {
  GDALDatasetUniquePtr file;
  GDALRasterBand* banda = nullptr;
  double inversa[6] = {};      // from the raster's system to cells
  Trasformazione versoRaster;  // none: the same system, or one of the two unknown
  double passo = 0;            // Δ, in the network's units
};

std::optional<std::string> ApriFile(const std::string& percorso, Modello& m) {
  std::error_code errore;
  if (!std::filesystem::exists(percorso, errore)) {
    return "Il file " + Virgolette(percorso) + " non esiste.";
  }
  {
    // An ASCII grid's levels are its printed decimals: GDAL reads them as
    // 32-bit floats unless told, which turns 100.805 into 100.8050003.
    CPLConfigOptionSetter decimali("AAIGRID_DATATYPE", "Float64", true);
    m.file.reset(GDALDataset::Open(percorso.c_str(), GDAL_OF_RASTER | GDAL_OF_READONLY));
  }
  const std::string nome = "Il modello del terreno " + Virgolette(percorso);
  if (!m.file || m.file->GetRasterCount() < 1) {
    return nome + " non si apre: non è un raster che GDAL legge.";
  }
  m.banda = m.file->GetRasterBand(1);
  double diretta[6];
  if (m.file->GetGeoTransform(diretta) != CE_None || !GDALInvGeoTransform(diretta, m.inversa)) {
    return nome + " non è georiferito: le sue celle non hanno una posizione.";
  }
  m.passo = std::min(std::hypot(diretta[1], diretta[4]), std::hypot(diretta[2], diretta[5]));
  return std::nullopt;
}

// The transformation from the network's system to the raster's, when both
// are known and differ; Δ then measured in the network's units at the
// raster's centre, since a raster in degrees has cells of no length.
std::optional<std::string> Collega(const Rete& rete, Modello& m) {
  const OGRSpatialReference* delRaster = m.file->GetSpatialRef();
  if (!rete.epsg || delRaster == nullptr || delRaster->IsEmpty()) {
    return std::nullopt;
  }
  OGRSpatialReference progetto;
  if (progetto.importFromEPSG(*rete.epsg) != OGRERR_NONE) {
    return "Il sistema di riferimento EPSG:" + std::to_string(*rete.epsg) + " non è conosciuto.";
  }
  progetto.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  OGRSpatialReference raster(*delRaster);
  raster.SetAxisMappingStrategy(OAMS_TRADITIONAL_GIS_ORDER);
  if (progetto.IsSame(&raster)) {
    return std::nullopt;
  }
  m.versoRaster.reset(OGRCreateCoordinateTransformation(&progetto, &raster));
  Trasformazione versoProgetto(OGRCreateCoordinateTransformation(&raster, &progetto));
  if (!m.versoRaster || !versoProgetto) {
    return "Il modello del terreno e il progetto sono in sistemi di riferimento tra cui non si "
           "trasforma.";
  }
  // The centre cell's corner and its two neighbours, in the network's system.
  double diretta[6];
  m.file->GetGeoTransform(diretta);
  const double c = m.banda->GetXSize() / 2, r = m.banda->GetYSize() / 2;
  double x[3], y[3];
  const double celle[3][2] = {{c, r}, {c + 1, r}, {c, r + 1}};
  for (int i = 0; i < 3; ++i) {
    GDALApplyGeoTransform(diretta, celle[i][0], celle[i][1], &x[i], &y[i]);
  }
  int riusciti[3] = {};
  if (!versoProgetto->Transform(3, x, y, nullptr, riusciti) || !riusciti[0] || !riusciti[1] ||
      !riusciti[2]) {
    return "Il centro del modello del terreno non ha posizione nel sistema del progetto.";
  }
  m.passo = std::min(std::hypot(x[1] - x[0], y[1] - y[0]), std::hypot(x[2] - x[0], y[2] - y[0]));
  return std::nullopt;
}

// What is asked of the raster: manholes and the points along reaches.
struct Richiesta {
  double passo = 0;
  Punti punti;
  struct Pozzetto {
    std::size_t indice;
    std::size_t punto;
  };
  std::vector<Pozzetto> pozzetti;
  struct Tratto {
    std::size_t indice;
    std::size_t inizio, fine;  // its points
  };
  std::vector<Tratto> tratti;
  std::vector<std::string> messaggi;
};

std::string NomePozzetto(const Rete& rete, std::size_t i) {
  return "Pozzetto " + Virgolette(rete.pozzetti[i].nome) + ": ";
}

std::string NomeTratto(const Rete& rete, std::size_t t) {
  return "Tratto " + Virgolette(rete.tratti[t].nome) + ": ";
}

bool Posizionato(const Pozzetto& p) {
  return p.x && p.y;
}

void ChiediPozzetti(const Rete& rete, bool sostituisci, Richiesta& q) {
  for (std::size_t i = 0; i < rete.pozzetti.size(); ++i) {
    const Pozzetto& p = rete.pozzetti[i];
    if (p.quotaTerreno && !sostituisci) {
      continue;
    }
    if (!Posizionato(p)) {
      q.messaggi.push_back(NomePozzetto(rete, i) +
                           "non ha una posizione, la quota del terreno resta com'era.");
      continue;
    }
    q.pozzetti.push_back({i, q.punti.Aggiungi(*p.x, *p.y)});
  }
}

// Every Δ strictly below the plan distance between the reach's manholes.
// A duplicated name takes its first manhole (and its first reach), as the
// project file does; the design reports the duplicate.
std::optional<std::string> ChiediTratti(const Rete& rete, double passo, Richiesta& q) {
  std::unordered_map<std::string_view, const Pozzetto*> pozzetti;
  for (const Pozzetto& p : rete.pozzetti) {
    pozzetti.try_emplace(p.nome, &p);
  }
  std::unordered_set<std::string_view> visti;
  for (std::size_t t = 0; t < rete.tratti.size(); ++t) {
    const Tratto& tratto = rete.tratti[t];
    if (!visti.insert(tratto.nome).second) {
      continue;
    }
    const auto monte = pozzetti.find(tratto.pozzettoMonte);
    const auto valle = pozzetti.find(tratto.pozzettoValle);
    if (monte == pozzetti.end() || valle == pozzetti.end() || !Posizionato(*monte->second) ||
        !Posizionato(*valle->second)) {
      q.messaggi.push_back(NomeTratto(rete, t) +
                           "i suoi pozzetti non hanno una posizione, il terreno lungo il tratto "
                           "non è campionato.");
      continue;
    }
    const double x0 = *monte->second->x, y0 = *monte->second->y;
    const double dx = *valle->second->x - x0, dy = *valle->second->y - y0;
    const double lunghezza = std::hypot(dx, dy);
    const std::size_t inizio = q.punti.x.size();
    for (std::size_t k = 1; static_cast<double>(k) * passo < lunghezza; ++k) {
      const double frazione = static_cast<double>(k) * passo / lunghezza;
      q.punti.Aggiungi(x0 + frazione * dx, y0 + frazione * dy);
      if (q.punti.x.size() > kCampioniMassimi) {
        return "Il modello del terreno ha celle troppo piccole per la rete (" +
               std::to_string(kCampioniMassimi) +
               " punti non bastano): è forse in un sistema di riferimento diverso dal progetto?";
      }
    }
    q.tratti.push_back({t, inizio, q.punti.x.size()});
  }
  return std::nullopt;
}

// From the network's system to the raster's cells, all points at once.
void InCelle(const Modello& m, Punti& punti) {
  const std::size_t n = punti.x.size();
  std::vector<int> riusciti(n, 1);
  if (m.versoRaster && n > 0) {
    m.versoRaster->Transform(n, punti.x.data(), punti.y.data(), nullptr, riusciti.data());
  }
  for (std::size_t i = 0; i < n; ++i) {
    if (!riusciti[i]) {
      punti.x[i] = punti.y[i] = std::nan("");
      continue;
    }
    double colonna, riga;
    GDALApplyGeoTransform(const_cast<double*>(m.inversa), punti.x[i], punti.y[i], &colonna, &riga);
    punti.x[i] = colonna;
    punti.y[i] = riga;
  }
}

std::string Motivo(Campione c) {
  return c == Campione::Fuori ? "è fuori dal modello del terreno"
                              : "cade su celle senza dato del modello del terreno";
}

void Campiona(const Rete& rete, const Richiesta& q, const Celle& celle, QuoteDtm& quote) {
  const Punti& punti = q.punti;
  for (const auto& [i, punto] : q.pozzetti) {
    double quota = 0;
    const Campione c = celle.Quota(punti.x[punto], punti.y[punto], quota);
    if (c != Campione::Ok) {
      quote.messaggi.push_back(NomePozzetto(rete, i) + Motivo(c) +
                               ", la quota del terreno resta com'era.");
    } else if (rete.pozzetti[i].quotaTerreno != quota) {
      quote.quote.push_back({i, quota});
    }
  }
  std::vector<PuntoTerreno> lungo;
  for (const auto& [t, inizio, fine] : q.tratti) {
    lungo.clear();
    Campione c = Campione::Ok;
    for (std::size_t p = inizio; p < fine && c == Campione::Ok; ++p) {
      double quota = 0;
      c = celle.Quota(punti.x[p], punti.y[p], quota);
      lungo.push_back({rete.tratti[t].nome, 0, quota});
    }
    if (c != Campione::Ok) {
      quote.messaggi.push_back(NomeTratto(rete, t) + "un punto lungo il tratto " + Motivo(c) +
                               ", il terreno lungo il tratto resta com'era.");
      continue;
    }
    quote.trattiCampionati.push_back(rete.tratti[t].nome);
    for (std::size_t k = 0; k < lungo.size(); ++k) {
      lungo[k].progressiva = static_cast<double>(k + 1) * q.passo;
    }
    quote.punti.insert(quote.punti.end(), lungo.begin(), lungo.end());
  }
}

}  // namespace

std::variant<QuoteDtm, std::string> QuoteDaDtm(const Rete& rete, const std::string& raster,
                                               bool sostituisci) {
  InizializzaGdal();
  ErroriGdal errori;  // GDAL's own words stay off the terminal; ours say what failed
  Modello modello;
  if (auto problema = ApriFile(raster, modello)) {
    return *problema;
  }
  if (auto problema = Collega(rete, modello)) {
    return *problema;
  }
  Richiesta richiesta;
  richiesta.passo = modello.passo;
  ChiediPozzetti(rete, sostituisci, richiesta);
  if (rete.posizioniInMetri) {
    if (auto problema = ChiediTratti(rete, modello.passo, richiesta)) {
      return *problema;
    }
  } else {
    richiesta.messaggi.push_back(
        "Il terreno lungo i tratti non è campionato: le posizioni del progetto non sono in metri.");
  }
  InCelle(modello, richiesta.punti);
  Celle celle;
  if (const std::string problema = celle.Leggi(*modello.banda, richiesta.punti);
      !problema.empty()) {
    return "Il modello del terreno " + Virgolette(raster) + " " + problema + ".";
  }
  QuoteDtm quote;
  quote.messaggi = std::move(richiesta.messaggi);
  Campiona(rete, richiesta, celle, quote);
  return quote;
}

void ApplicaQuoteDtm(Rete& rete, const QuoteDtm& quote) {
  for (const QuoteDtm::QuotaPozzetto& q : quote.quote) {
    rete.pozzetti[q.pozzetto].quotaTerreno = q.quota;
  }
  const std::unordered_set<std::string_view> campionati(quote.trattiCampionati.begin(),
                                                        quote.trattiCampionati.end());
  std::erase_if(rete.terrenoTratti,
                [&](const PuntoTerreno& p) { return campionati.count(p.tratto) > 0; });
  rete.terrenoTratti.insert(rete.terrenoTratti.end(), quote.punti.begin(), quote.punti.end());
}
