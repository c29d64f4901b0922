#include "network/progetto_rete.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

#include "hydraulics/serie_tubazioni.h"
#include "hydraulics/sezione_esatta.h"
#include "network/parametri.h"
#include "network/topologia.h"
#include "network/tubo_rete.h"

namespace {

constexpr double kMillimetriPerMetro = 1000;
constexpr double kLitriPerMetroCubo = 1000;
constexpr double kPerMille = 1000;
constexpr double kPercento = 100;
constexpr double kMetriQuadriPerEttaro = 1e4;
constexpr double kSecondiPerGiorno = 86400;
constexpr double kDensita = 1000;  // kg/m³
// 1 mm/h of rain on 1 ha is 10/3.6 l/s.
constexpr double kLitriSecondoPerMmOraEttaro = 10 / 3.6;
// The invaso method's constant of u = 2168·n·(φ·a)^(1/n) / w^((1−n)/n).
constexpr double kCostanteInvaso = 2168;

// What a computed reach hands on to the reaches below it.
struct Valle {
  bool calcolato = false;
  double area = 0;        // ha, cumulative
  double areaPerPhi = 0;  // ha, Σ φ·A
  double abitanti = 0;
  double tempoValle = 0;    // min
  double volumeInvaso = 0;  // m³, Σ L·Ω down to its end
  double diametro = 0;      // m, internal
  double fondoValle = 0;    // m
};

// The pipe a reach is designed or verified with.
struct TuboScelto {
  std::string nome;
  double diametro = 0;  // m, internal
  double esterno = 0;   // m
  bool imposto = false;
  std::optional<AlLimite> prova;  // the sized pipe's, from its choice
};

// The flow found in the chosen pipe.
struct Moto {
  std::optional<double> riempimento;  // y of the design discharge, when it lies on the branch
  bool insufficiente = false;
  bool oltreLimite = false;
};

// A reach's ground between its manholes: (progressiva, quota) rows.
using TerrenoTratto = std::vector<std::pair<double, double>>;

// The rows of terreno_tratti by reach index, grouped once so that no reach
// scans them all. A duplicated reach name takes them to its first reach;
// the checks report the duplicate.
std::vector<TerrenoTratto> TerrenoPerTratto(const Rete& rete) {
  std::vector<TerrenoTratto> terreno(rete.tratti.size());
  if (rete.terrenoTratti.empty()) {
    return terreno;
  }
  std::unordered_map<std::string_view, std::size_t> indici;
  for (std::size_t t = 0; t < rete.tratti.size(); ++t) {
    indici.try_emplace(rete.tratti[t].nome, t);
  }
  for (const PuntoTerreno& punto : rete.terrenoTratti) {
    const auto trovato = indici.find(punto.tratto);
    if (trovato != indici.end() && std::isfinite(punto.quota)) {
      terreno[trovato->second].emplace_back(punto.progressiva, punto.quota);
    }
  }
  return terreno;
}

class Progetto {
 public:
  Progetto(const Rete& rete, const ParametriRete& p, const TopologiaRete& topologia,
           RisultatiRete& risultati)
      : rete_(rete),
        p_(p),
        topo_(topologia),
        ris_(risultati),
        valle_(rete.tratti.size()),
        terreno_(TerrenoPerTratto(rete)) {}

  void Esegui() {
    for (const std::size_t t : topo_.ordine) {
      if (topo_.motivi[t]) {
        continue;
      }
      const std::size_t escluso = MonteNonCalcolato(t);
      if (escluso != kNessuno) {
        ris_.tratti[t].nonCalcolato =
            "il tratto a monte «" + rete_.tratti[escluso].nome + "» non è calcolato";
        continue;
      }
      CalcolaTratto(t);
      ControllaFiniti(t);
    }
  }

 private:
  // Values far outside practice (a length of 1e300 m, a diameter of a
  // billionth of a millimetre) can leave the finite numbers; such a reach is
  // not computed rather than shown with infinities, and stops those below.
  void ControllaFiniti(std::size_t t) {
    RisultatoTratto& r = ris_.tratti[t];
    for (const ColonnaRisultato& c : ColonneRisultati()) {
      if (c.numero && c.numero(r) && !std::isfinite(*c.numero(r))) {
        const std::string motivo = std::string("i suoi dati danno valori non finiti (") + c.nome +
                                   "): sono fuori dal campo dei valori calcolabili";
        ris_.errori.push_back({ErroreRete::Oggetto::Tratto, rete_.tratti[t].nome, "",
                               "Tratto «" + rete_.tratti[t].nome + "»: " + motivo + "."});
        r = RisultatoTratto{};
        r.nonCalcolato = motivo;
        valle_[t].calcolato = false;
        return;
      }
    }
  }

  std::size_t MonteNonCalcolato(std::size_t t) const {
    for (const std::size_t k : topo_.entranti[t]) {
      if (!valle_[k].calcolato) {
        return k;
      }
    }
    return kNessuno;
  }

  void CalcolaTratto(std::size_t t) {
    const Tratto& tr = rete_.tratti[t];
    RisultatoTratto& r = ris_.tratti[t];
    Valle& v = valle_[t];
    const double lunghezza = topo_.lunghezze[t];
    r.lunghezza = lunghezza;
    const Monte monte = Accumula(t, r, v);
    const double neraMedia = PortateNere(v.abitanti, r);

    const double terrenoMonte = *rete_.pozzetti[topo_.monte[t]].quotaTerreno;
    const double terrenoValle = *rete_.pozzetti[topo_.valle[t]].quotaTerreno;
    const double pendenza = Pendenza(tr, terrenoMonte, terrenoValle, lunghezza);
    r.pendenza = pendenza * kPerMille;

    const CaricoTratto carico =
        Carico(v.area, *r.coeffAfflussoMedio, *r.portataNeraPunta / kLitriPerMetroCubo, lunghezza,
               monte.tempo, monte.volume);
    const TuboScelto tubo = ScegliTubo(tr, carico, pendenza, monte.diametro, r);
    r.tubo = tubo.nome;
    r.diametroInterno = tubo.diametro * kMillimetriPerMetro;
    r.diametroEsterno = tubo.esterno * kMillimetriPerMetro;
    v.diametro = tubo.diametro;

    const Condotta condotta{p_.formula, p_.coefficiente, pendenza, tubo.diametro};
    const Moto moto = MotoIn(condotta, carico, tubo, r);
    const double areaBagnata = Flussi(condotta, carico, moto, neraMedia / kLitriPerMetroCubo, r);
    v.tempoValle = r.tempoCorrivazione.value_or(0);
    v.volumeInvaso = monte.volume + lunghezza * areaBagnata;
    const double scavo = Livelli(t, tubo, pendenza, lunghezza, terrenoMonte, terrenoValle, r, v);
    Segnala(t, tubo, monte.diametro, moto, neraMedia, scavo, r);
    v.calcolato = true;
  }

  // What the reaches entering its upstream manhole hand on to a reach.
  struct Monte {
    double tempo = 0;     // min, the larger of the access time and their t at the end
    double volume = 0;    // m³, Σ L·Ω of every reach above
    double diametro = 0;  // m, their largest internal diameter
  };

  // The cumulative area, φ and inhabitants, and what comes from upstream.
  Monte Accumula(std::size_t t, RisultatoTratto& r, Valle& v) const {
    const Tratto& tr = rete_.tratti[t];
    v.area = tr.area.value_or(0);
    v.areaPerPhi = v.area * tr.coeffAfflusso.value_or(0);
    v.abitanti = tr.abitanti.value_or(0);
    Monte monte{p_.tempoAccesso};
    for (const std::size_t k : topo_.entranti[t]) {
      const Valle& m = valle_[k];
      v.area += m.area;
      v.areaPerPhi += m.areaPerPhi;
      v.abitanti += m.abitanti;
      monte.tempo = std::max(monte.tempo, m.tempoValle);
      monte.volume += m.volumeInvaso;
      monte.diametro = std::max(monte.diametro, m.diametro);
    }
    r.areaTotale = v.area;
    r.coeffAfflussoMedio = v.area > 0 ? v.areaPerPhi / v.area : 0;
    r.abitantiTotali = v.abitanti;
    return monte;
  }

  // The mean and peak foul flows, l/s; the mean is returned.
  double PortateNere(double abitanti, RisultatoTratto& r) const {
    double media = 0;
    if (p_.tipo != TipoRete::Bianche) {
      media = p_.coeffRestituzione * p_.dotazione * abitanti / kSecondiPerGiorno;
    }
    r.portataNeraMedia = media;
    r.portataNeraPunta = p_.coeffPunta * media;
    return media;
  }

  double Pendenza(const Tratto& tr, double terrenoMonte, double terrenoValle,
                  double lunghezza) const {
    if (tr.pendenza) {
      return *tr.pendenza / kPerMille;
    }
    double i = std::max((terrenoMonte - terrenoValle) / lunghezza, p_.pendenzaMinima / kPerMille);
    if (p_.pendenzaMassima) {
      i = std::min(i, *p_.pendenzaMassima / kPerMille);
    }
    return i;
  }

  CaricoTratto Carico(double area, double phi, double neraPunta, double lunghezza,
                      double tempoMonte, double volumeMonte) const {
    CaricoTratto c;
    c.metodo = p_.metodo;
    c.bianca = p_.tipo != TipoRete::Nere && area > 0 && phi > 0;
    c.portataNera = neraPunta;
    c.lunghezza = lunghezza;
    c.tempoMonte = tempoMonte;
    c.a = p_.a.value_or(0);
    c.n = p_.n.value_or(1);
    c.nBreve = p_.nBreve.value_or(c.n);
    c.portataPerIntensita = kLitriSecondoPerMmOraEttaro * phi * area / kLitriPerMetroCubo;
    c.areaHa = area;
    c.areaM2 = area * kMetriQuadriPerEttaro;
    c.volumeFisso = p_.w0 * area + volumeMonte;
    c.fattoreU = kCostanteInvaso * c.n * std::pow(phi * c.a / kMillimetriPerMetro, 1 / c.n);
    c.esponenteU = (1 - c.n) / c.n;
    return c;
  }

  const Serie& SerieDi(const Tratto& tr) const {
    const std::string& nome = tr.serie.empty() ? p_.serie : tr.serie;
    for (const Serie& s : SerieTubazioni()) {
      if (nome == s.nome) {
        return s;
      }
    }
    return SerieTubazioni().front();  // names are checked before
  }

  // The typed pipe, or the first candidate of the series whose limit
  // discharge carries the design discharge; the largest, flagged, when none.
  TuboScelto ScegliTubo(const Tratto& tr, const CaricoTratto& carico, double pendenza,
                        double diametroMonte, RisultatoTratto& r) const {
    if (tr.diametro) {
      const double d = *tr.diametro / kMillimetriPerMetro;
      return {"diametro imposto", d, d, true, std::nullopt};
    }
    const Serie& serie = SerieDi(tr);
    const auto scelto = [](const Tubo& t, std::optional<AlLimite> prova) {
      const double esterno = t.diametroEsterno > 0 ? t.diametroEsterno : t.diametroInterno;
      return TuboScelto{t.nome, t.diametroInterno / kMillimetriPerMetro,
                        esterno / kMillimetriPerMetro, false, prova};
    };
    for (const Tubo& t : serie.tubi) {
      const double nominale = t.diametroEsterno > 0 ? t.diametroEsterno : t.diametroInterno;
      const double interno = t.diametroInterno / kMillimetriPerMetro;
      if (nominale < p_.dnMinimo || interno < diametroMonte) {
        continue;
      }
      if (carico.Nullo()) {
        return scelto(t, std::nullopt);
      }
      const AlLimite prova = Prova({p_.formula, p_.coefficiente, pendenza, interno}, carico);
      if (prova.scarto >= 0) {
        return scelto(t, prova);
      }
    }
    r.segnalazioni.push_back(Segnalazione::TuboInsufficiente);
    return scelto(serie.tubi.back(), std::nullopt);
  }

  // Whether the pipe's limit discharge carries the design discharge: what it
  // carries at the limit depth is at least what the catchment asks there.
  AlLimite Prova(const Condotta& c, const CaricoTratto& carico) const {
    return ProvaAlLimite(c, carico, p_.riempimentoMassimo / kPercento);
  }

  Moto MotoIn(const Condotta& c, const CaricoTratto& carico, const TuboScelto& tubo,
              const RisultatoTratto& r) const {
    Moto m;
    if (carico.Nullo()) {
      m.riempimento = 0;
      return m;
    }
    const bool giaInsufficiente =
        !r.segnalazioni.empty() && r.segnalazioni.front() == Segnalazione::TuboInsufficiente;
    if (!giaInsufficiente) {
      const AlLimite prova = tubo.prova ? *tubo.prova : Prova(c, carico);
      if (prova.scarto >= 0) {
        m.riempimento = RiempimentoDiProgetto(c, carico, prova.riempimento, prova.scarto);
        return m;
      }
      m.oltreLimite = tubo.imposto;
    }
    // The pipe does not suffice: the root on the rising branch, up to the
    // depth of the maximum discharge, if it lies there.
    const PortataMassima massimo = MassimoPortata(c);
    const double scarto = BilancioA(c, carico, massimo.riempimento).Scarto();
    if (scarto >= 0) {
      m.riempimento = RiempimentoDiProgetto(c, carico, massimo.riempimento, scarto);
    }
    m.insufficiente = !m.riempimento;
    return m;
  }

  // The flows and the state of uniform flow in the chosen pipe; the wetted
  // area of the design discharge, which the storage below it adds up.
  double Flussi(const Condotta& c, const CaricoTratto& carico, const Moto& moto, double neraMedia,
                RisultatoTratto& r) const {
    const double portataPiena = c.Portata(1);
    r.portataPiena = portataPiena * kLitriPerMetroCubo;
    const SezioneBagnata piena = SezioneEsatta(c.diametro, 1);
    double velocita = portataPiena / piena.area;
    double areaBagnata = piena.area;
    std::optional<SezioneBagnata> sezione;
    if (moto.riempimento && *moto.riempimento > 0) {
      sezione = SezioneEsatta(c.diametro, *moto.riempimento);
      velocita = VelocitaUniforme(c.formula, c.coefficiente, sezione->raggioIdraulico, c.pendenza);
      areaBagnata = sezione->area;
    } else if (moto.riempimento) {
      areaBagnata = 0;  // nothing flows: the travel time takes the full section's velocity
    }
    const PioggiaTratto pioggia = Pioggia(carico, velocita, areaBagnata);
    const double portata = pioggia.portataBianca + carico.portataNera;
    RiportaPioggia(r, carico, pioggia);
    r.portataProgetto = portata * kLitriPerMetroCubo;
    if (sezione) {
      r.riempimento = *moto.riempimento * kPercento;
      r.velocita = velocita;
      r.froude = velocita / std::sqrt(kGravita * sezione->area / sezione->larghezza);
      r.tensione = kDensita * kGravita * sezione->raggioIdraulico * c.pendenza;
    } else if (moto.riempimento) {
      r.riempimento = 0;
      r.velocita = 0;
      r.tensione = 0;
    }
    if (neraMedia > 0) {
      r.velocitaNeraMedia = VelocitaAPortata(c, neraMedia, moto);
    }
    return areaBagnata;
  }

  void RiportaPioggia(RisultatoTratto& r, const CaricoTratto& carico,
                      const PioggiaTratto& p) const {
    if (p_.tipo == TipoRete::Nere) {
      return;
    }
    r.portataBianca = p.portataBianca * kLitriPerMetroCubo;
    if (p_.metodo == Metodo::Corrivazione) {
      r.tempoCorrivazione = p.tempoValle;
      r.intensita = p.intensita;
    } else if (carico.areaM2 > 0) {
      r.volumeSpecifico = p.volumeSpecifico;
      r.coeffUdometrico = p.coeffUdometrico;
    }
  }

  // The velocity of uniform flow at a discharge below the design one, or
  // up to the pipe's maximum where the design discharge is not on the branch.
  static std::optional<double> VelocitaAPortata(const Condotta& c, double portata,
                                                const Moto& moto) {
    double sopra = moto.riempimento.value_or(0);
    if (sopra == 0 || c.Portata(sopra) < portata) {
      const PortataMassima massimo = MassimoPortata(c);
      if (massimo.portata < portata) {
        return std::nullopt;
      }
      sopra = massimo.riempimento;
    }
    const std::optional<double> y = RiempimentoPerPortata(c, portata, sopra);
    if (!y) {
      return std::nullopt;
    }
    return portata / SezioneEsatta(c.diametro, *y).area;
  }

  // The rows strictly between the reach's ends: the ends are the manholes'
  // own levels, whatever a row there says.
  template <typename F>
  void PerOgniPunto(std::size_t t, double lunghezza, F&& f) const {
    for (const auto& [progressiva, quota] : terreno_[t]) {
      if (progressiva > 0 && progressiva < lunghezza) {
        f(progressiva, quota);
      }
    }
  }

  // The levels; returns the deepest excavation along the reach, at its ends
  // or under the ground between them.
  double Livelli(std::size_t t, const TuboScelto& tubo, double pendenza, double lunghezza,
                 double terrenoMonte, double terrenoValle, RisultatoTratto& r, Valle& v) const {
    const double mezzi = (tubo.diametro + tubo.esterno) / 2;
    const double caduta = pendenza * lunghezza;
    // The highest upstream invert that keeps the minimum cover at both ends
    // and over every sampled point of the ground between them.
    double fondoMonte = std::min(terrenoMonte - p_.ricoprimentoMinimo - mezzi,
                                 terrenoValle + caduta - p_.ricoprimentoMinimo - mezzi);
    PerOgniPunto(t, lunghezza, [&](double progressiva, double quota) {
      fondoMonte =
          std::min(fondoMonte, quota + pendenza * progressiva - p_.ricoprimentoMinimo - mezzi);
    });
    std::optional<double> fondoEntrante;
    double cieloEntrante = std::numeric_limits<double>::infinity();
    for (const std::size_t k : topo_.entranti[t]) {
      const Valle& m = valle_[k];
      fondoEntrante = std::min(fondoEntrante.value_or(m.fondoValle), m.fondoValle);
      cieloEntrante = std::min(cieloEntrante, m.fondoValle + m.diametro);
    }
    if (fondoEntrante) {
      double allineato = *fondoEntrante;
      if (p_.allineamento == AllineamentoTubi::Cielo) {
        allineato = std::min(allineato, cieloEntrante - tubo.diametro);
      }
      fondoMonte = std::min(fondoMonte, allineato - p_.saltoMinimo);
      r.saltoMonte = *fondoEntrante - fondoMonte;
    }
    const double fondoValle = fondoMonte - caduta;
    v.fondoValle = fondoValle;
    r.quotaTerrenoMonte = terrenoMonte;
    r.quotaTerrenoValle = terrenoValle;
    r.quotaFondoMonte = fondoMonte;
    r.quotaFondoValle = fondoValle;
    r.ricoprimentoMonte = terrenoMonte - fondoMonte - mezzi;
    r.ricoprimentoValle = terrenoValle - fondoValle - mezzi;
    const double sporgenza = (tubo.esterno - tubo.diametro) / 2;
    r.scavoMonte = terrenoMonte - fondoMonte + sporgenza;
    r.scavoValle = terrenoValle - fondoValle + sporgenza;
    double scavo = std::max(*r.scavoMonte, *r.scavoValle);
    PerOgniPunto(t, lunghezza, [&](double progressiva, double quota) {
      scavo = std::max(scavo, quota - (fondoMonte - pendenza * progressiva) + sporgenza);
    });
    return scavo;
  }

  // The flags, in the order the outcome lists them; "tubo insufficiente" of
  // a sized reach is already there.
  void Segnala(std::size_t t, const TuboScelto& tubo, double diametroMonte, const Moto& moto,
               double neraMedia, double scavo, RisultatoTratto& r) const {
    auto& s = r.segnalazioni;
    if (tubo.imposto && moto.insufficiente) {
      s.push_back(Segnalazione::TuboInsufficiente);
    } else if (moto.oltreLimite) {
      s.push_back(Segnalazione::Riempimento);
    }
    if (tubo.imposto && tubo.diametro < diametroMonte) {
      s.push_back(Segnalazione::DiametroDecrescente);
    }
    const bool scorre = r.velocita && *r.portataProgetto > 0;
    if (scorre && *r.velocita > p_.velocitaMassima) {
      s.push_back(Segnalazione::VelocitaMassima);
    }
    // Self-cleansing at the mean dry-weather flow; at the design discharge
    // where there is none.
    const std::optional<double> pulizia = neraMedia > 0 ? r.velocitaNeraMedia
                                          : scorre      ? r.velocita
                                                        : std::nullopt;
    if (pulizia && *pulizia < p_.velocitaMinima) {
      s.push_back(Segnalazione::VelocitaMinima);
    }
    if (p_.scavoMassimo && scavo > *p_.scavoMassimo) {
      s.push_back(Segnalazione::Scavo);
    }
    const std::optional<double>& recapito = rete_.pozzetti[topo_.valle[t]].quotaRecapito;
    if (topo_.alloScarico[t] && recapito && *recapito > *r.quotaFondoValle) {
      s.push_back(Segnalazione::Recapito);
    }
  }

  const Rete& rete_;
  const ParametriRete& p_;
  const TopologiaRete& topo_;
  RisultatiRete& ris_;
  std::vector<Valle> valle_;
  std::vector<TerrenoTratto> terreno_;
};

}  // namespace

RisultatiRete ProgettaRete(const Rete& rete) {
  RisultatiRete risultati;
  risultati.tratti.resize(rete.tratti.size());
  TopologiaRete topologia = AnalizzaRete(rete);
  risultati.errori = std::move(topologia.errori);
  const auto parametri = LeggiParametriPerChiave(rete.parametri);
  if (const auto* problema = std::get_if<ProblemaParametri>(&parametri)) {
    risultati.errori.push_back({ErroreRete::Oggetto::Parametri, "", problema->chiave,
                                "Parametri: " + problema->messaggio + "."});
    for (RisultatoTratto& r : risultati.tratti) {
      r.nonCalcolato = problema->messaggio;
    }
    return risultati;
  }
  for (std::size_t t = 0; t < rete.tratti.size(); ++t) {
    if (topologia.motivi[t]) {
      risultati.tratti[t].nonCalcolato = topologia.motivi[t];
    }
  }
  Progetto(rete, std::get<ParametriRete>(parametri), topologia, risultati).Esegui();
  return risultati;
}
