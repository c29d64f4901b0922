/*
 * Composes the network's report as a list of blocks and writes it as a document or template.
 * ComponiRelazioneRete calls the section builders in a fixed order, each appending to the same
 * body vector: title, parameters, the two reach tables, flags and errors, then the main path's
 * profile as a PNG picture. Sezione blocks placed between them switch the page orientation for
 * what follows. The reach tables take their columns from ColonneRisultati, split at the first
 * level column.
 */
#include "network_report/relazione_rete.h"

#include <QBuffer>
#include <QImage>
#include <span>

#include "network_report/esporta_profilo.h"
#include "network_report/profilo.h"
#include "network_report/righe_parametri.h"
#include "report/scrittura_dotx.h"

namespace {

// Fonts by role, in points: the title largest, table cells at 8 and the crowded reach tables at 6.
const Carattere kTitolo{"Arial", 16};
const Carattere kCapitolo{"Arial", 13};
const Carattere kParagrafo{"Arial", 11};
const Carattere kTesto{"Arial", 10};
const Carattere kCella{"Arial", 8};
const Carattere kCellaStretta{"Arial", 6};
const Carattere kPiede{"Arial", 8};
// The width between the margins of an A4 page, portrait and landscape.
constexpr double kLarghezzaVerticaleCm = 17;
constexpr double kLarghezzaOrizzontaleCm = 25.7;
// A near-zero cell margin in cm, so the many narrow columns of the reach tables keep room for
// their text.
constexpr double kMargineStrettoCm = 0.05;
// The picture of the profile: sharp enough to read its band when enlarged.
constexpr int kPixelProfilo = 3000;
constexpr double kPuntiProfilo = 200;
// Light compression: a line drawing packs well even so, and is written
// several times faster.
constexpr int kQualitaPng = 80;
// Where the levels begin among the result columns.
const char* const kPrimaColonnaQuote = "quota_terreno_monte_m";

Paragrafo Testo(std::string testo, const Carattere& carattere = kTesto,
                Allineamento allineamento = Allineamento::Sinistra) {
  return Paragrafo{std::move(testo), carattere, allineamento};
}

std::string Utf8(const QString& testo) {
  // Qt's toStdString yields UTF-8, the encoding the report's strings carry.
  return testo.toStdString();
}

void Parametri(std::vector<Blocco>& corpo, const TestiParametri& testi, const QLocale& locale) {
  corpo.push_back(Testo("Parametri di progetto", kCapitolo));
  const ParametriRelazione parametri = RigheParametri(testi, locale);
  // When the parameters do not read, one sentence stands in for all the groups and no table is
  // written.
  if (!parametri.errore.empty()) {
    corpo.push_back(Testo("I parametri non si leggono: " + parametri.errore +
                          ". Nessun tratto è stato calcolato."));
    return;
  }
  for (const GruppoParametri& gruppo : parametri.gruppi) {
    // An empty paragraph spaces each group from the one before.
    corpo.push_back(Testo(""));
    corpo.push_back(Testo(gruppo.titolo, kParagrafo));
    Tabella tabella;
    tabella.righe.push_back({"Parametro", "Valore", "Unità", "Fonte"});
    tabella.righeIntestazione = 1;
    for (const RigaParametro& riga : gruppo.righe) {
      tabella.righe.push_back({riga.nome, riga.valore, riga.unita, riga.fonte});
    }
    // The four widths add up to 17 cm, the portrait width between the margins.
    tabella.larghezzeCm = {6, 2.6, 2, 6.4};
    tabella.carattereIntestazione = kCella;
    tabella.carattereCorpo = kCella;
    tabella.allineamento = Allineamento::Sinistra;
    corpo.push_back(tabella);
  }
}

std::string TestoCella(const ColonnaRisultato& colonna, const RisultatoTratto& risultato,
                       const QLocale& locale) {
  // Text columns give their text as it is; numeric columns are formatted in the locale with the
  // column's decimals, e.g. 1.5 with two decimals in an Italian locale reads "1,50". A missing
  // number leaves the cell empty.
  if (colonna.tipo == ColonnaRisultato::Tipo::Testo) {
    return colonna.testo(risultato);
  }
  const std::optional<double> valore = colonna.numero(risultato);
  return valore ? Utf8(locale.toString(*valore, 'f', colonna.decimali)) : std::string();
}

// One of the two halves of the reach table: the reach's name (and, for the
// levels, its manholes), then the columns.
Tabella TabellaTratti(const Rete& rete, const RisultatiRete& risultati,
                      std::span<const ColonnaRisultato> colonne, bool pozzetti,
                      const QLocale& locale) {
  Tabella tabella;
  // Two heading rows, titles and units, grown in step so their cells line up column by column.
  std::vector<std::string> titoli{"Tratto"}, unita{""};
  if (pozzetti) {
    titoli.insert(titoli.end(), {"Pozzetto di monte", "Pozzetto di valle"});
    unita.insert(unita.end(), {"", ""});
  }
  for (const ColonnaRisultato& colonna : colonne) {
    titoli.push_back(colonna.titolo);
    unita.push_back(colonna.unita);
  }
  tabella.righe = {titoli, unita};
  tabella.righeIntestazione = 2;
  for (std::size_t i = 0; i < rete.tratti.size(); ++i) {
    const Tratto& tratto = rete.tratti[i];
    std::vector<std::string> riga{tratto.nome};
    if (pozzetti) {
      riga.insert(riga.end(), {tratto.pozzettoMonte, tratto.pozzettoValle});
    }
    // A reach past the results is read from a default-constructed result, so its row still has a
    // cell for every column.
    const RisultatoTratto vuoto;
    const RisultatoTratto& risultato = i < risultati.tratti.size() ? risultati.tratti[i] : vuoto;
    for (const ColonnaRisultato& colonna : colonne) {
      riga.push_back(TestoCella(colonna, risultato, locale));
    }
    tabella.righe.push_back(std::move(riga));
  }
  // The outcome, last, takes what the numbers leave.
  const std::size_t numeri = titoli.size() - (pozzetti ? 1 : 0);
  // Only the second table reserves 5 cm for its last column, the outcome; the other columns share
  // the rest equally. With 12 titles there, 11 columns share 20.7 cm, about 1.88 cm each; the
  // first table's columns share the whole 25.7 cm.
  const double esito = pozzetti ? 5 : 0;
  const double larghezza = (kLarghezzaOrizzontaleCm - esito) / static_cast<double>(numeri);
  tabella.larghezzeCm.assign(numeri, larghezza);
  if (pozzetti) {
    tabella.larghezzeCm.push_back(esito);
  }
  tabella.carattereIntestazione = kCellaStretta;
  tabella.carattereCorpo = kCellaStretta;
  tabella.margineCellaCm = kMargineStrettoCm;
  return tabella;
}

void TabelleTratti(std::vector<Blocco>& corpo, const Rete& rete, const RisultatiRete& risultati,
                   const QLocale& locale) {
  const std::span<const ColonnaRisultato> colonne = ColonneRisultati();
  std::size_t quote = 0;
  // The index of the first level column; when no column has that name, quote equals the size, the
  // first table gets every column and the second only the names and manholes.
  while (quote < colonne.size() && std::string(colonne[quote].nome) != kPrimaColonnaQuote) {
    ++quote;
  }
  corpo.push_back(Testo("Tabella di calcolo della rete: portate e tubazioni", kCapitolo));
  corpo.push_back(TabellaTratti(rete, risultati, colonne.first(quote), false, locale));
  corpo.push_back(Testo(""));
  corpo.push_back(Testo("Tabella di calcolo della rete: quote ed esito", kCapitolo));
  corpo.push_back(TabellaTratti(rete, risultati, colonne.subspan(quote), true, locale));
}

// Each reach that is not verified, in a sentence or two; then the network's
// errors that name no reach.
void Segnalazioni(std::vector<Blocco>& corpo, const Rete& rete, const RisultatiRete& risultati) {
  corpo.push_back(Testo("Segnalazioni ed errori", kCapitolo));
  bool nessuna = true;
  // Both sizes bound the loop, so reaches without a result get no sentence here.
  for (std::size_t i = 0; i < rete.tratti.size() && i < risultati.tratti.size(); ++i) {
    const Tratto& tratto = rete.tratti[i];
    const RisultatoTratto& r = risultati.tratti[i];
    // Reaches computed without any flag are verified and need no sentence.
    if (!r.nonCalcolato && r.segnalazioni.empty()) {
      continue;
    }
    std::string frase = "Tratto " + tratto.nome + ", da " + tratto.pozzettoMonte + " a " +
                        tratto.pozzettoValle + " (" + r.Esito() + ")";
    if (r.nonCalcolato) {
      // A reach not computed gets its outcome only, with no flag explanations.
      frase += '.';
    } else {
      frase += ':';
      for (Segnalazione segnalazione : r.segnalazioni) {
        frase += " " + std::string(SpiegazioneSegnalazione(segnalazione));
      }
    }
    nessuna = false;
    corpo.push_back(Testo(frase));
  }
  for (const ErroreRete& errore : risultati.errori) {
    // Errors about a reach are left out here; the sentences above already cover reaches that
    // failed.
    if (errore.oggetto != ErroreRete::Oggetto::Tratto) {
      nessuna = false;
      corpo.push_back(Testo(errore.messaggio));
    }
  }
  // The closing sentence appears only when neither a reach nor the network produced a line.
  if (nessuna) {
    corpo.push_back(Testo("Tutti i tratti sono verificati."));
  }
}

void ProfiloPrincipale(std::vector<Blocco>& corpo, const Rete& rete, const RisultatiRete& risultati,
                       const DatiRelazione& dati) {
  DisegnoProfilo disegno;
  disegno.profilo = ComponiProfilo(rete, risultati, PercorsoPrincipale(rete, risultati));
  // With no path there is nothing to draw: no landscape section and no heading are added.
  if (disegno.profilo.tratti.empty()) {
    return;
  }
  disegno.intestazione = {dati.progetto, dati.data};
  disegno.locale = dati.locale;
  corpo.push_back(Sezione{Orientamento::Orizzontale});
  const std::string descrizione =
      "Profilo longitudinale del percorso principale, " + disegno.profilo.Descrizione();
  corpo.push_back(Testo(descrizione, kCapitolo));
  const QImage immagine = ImmagineProfilo(disegno, kPixelProfilo, kPuntiProfilo);
  QByteArray png;
  QBuffer buffer(&png);
  // The buffer writes into the png byte array, so the picture never touches a file.
  buffer.open(QIODevice::WriteOnly);
  immagine.save(&buffer, "PNG", kQualitaPng);
  // The PNG bytes travel in a string, with the pixel size and the landscape page width in cm, and
  // the heading's text passed along with them.
  corpo.push_back(Immagine{png.toStdString(), immagine.width(), immagine.height(),
                           kLarghezzaOrizzontaleCm, descrizione});
}

}  // namespace

Relazione ComponiRelazioneRete(const Rete& rete, const RisultatiRete& risultati,
                               const DatiRelazione& dati) {
  Relazione relazione;
  std::vector<Blocco>& corpo = relazione.corpo;
  corpo.push_back(
      Testo("RELAZIONE DI CALCOLO DELLA RETE DI FOGNATURA", kTitolo, Allineamento::Centro));
  corpo.push_back(Testo(Utf8(dati.progetto), kCapitolo, Allineamento::Centro));
  corpo.push_back(Testo("Data: " + Utf8(dati.data), kParagrafo, Allineamento::Centro));
  corpo.push_back(Testo(""));
  Parametri(corpo, rete.parametri, dati.locale);
  // The reach tables need the landscape width; the flags return to portrait, and the profile opens
  // its own landscape section afterwards.
  corpo.push_back(Sezione{Orientamento::Orizzontale});
  TabelleTratti(corpo, rete, risultati, dati.locale);
  corpo.push_back(Sezione{Orientamento::Verticale});
  Segnalazioni(corpo, rete, risultati);
  ProfiloPrincipale(corpo, rete, risultati, dati);
  // The footer carries the date.
  relazione.piede = PiePagina{Utf8(dati.data), kPiede};
  return relazione;
}

std::string ScriviRelazioneRete(const Rete& rete, const RisultatiRete& risultati,
                                const DatiRelazione& dati, const std::filesystem::path& percorso) {
  const Relazione relazione = ComponiRelazioneRete(rete, risultati, dati);
  // The extension is compared exactly, so only a lower-case ".dotx" writes a template; any other
  // path is written as a .docx document.
  return percorso.extension() == ".dotx" ? ScriviDotx(relazione, percorso)
                                         : ScriviDocx(relazione, percorso);
}
