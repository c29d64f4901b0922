/*
 * Tests GeoPackage reading and saving. Each test saves a network into its own CartellaProva, then
 * reopens it with ApriGeoPackage, looks at it through GDAL (Modifica) or the ogrinfo tool, or
 * damages it first. ConfrontaReti compares two networks field by field in order. Tables of cases
 * drive the parameterized tests, covering broken files, coordinate systems and failing saves, each
 * with the message fragment it expects. The failure cases also check that the file's bytes and the
 * folder's listing stay unchanged.
 */
#include "network/geopackage.h"

#include <gdal_priv.h>
#include <gtest/gtest.h>
#include <ogrsf_frmts.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <functional>
#include <map>
#include <sstream>

#include "file_di_prova.h"
#include "rete_di_prova.h"
#include "rete_generata.h"

namespace {

// Equality is exact even on doubles, since a save followed by a read must give back every value
// unchanged. Each ASSERT on sizes returns from this helper before the loop could index past the
// shorter list.
void ConfrontaReti(const Rete& letta, const Rete& attesa) {
  ASSERT_EQ(letta.pozzetti.size(), attesa.pozzetti.size());
  for (std::size_t i = 0; i < attesa.pozzetti.size(); ++i) {
    const Pozzetto& a = attesa.pozzetti[i];
    const Pozzetto& l = letta.pozzetti[i];
    SCOPED_TRACE(a.nome);
    EXPECT_EQ(l.nome, a.nome);
    EXPECT_EQ(l.x, a.x);
    EXPECT_EQ(l.y, a.y);
    EXPECT_EQ(l.quotaTerreno, a.quotaTerreno);
    EXPECT_EQ(l.quotaRecapito, a.quotaRecapito);
  }
  ASSERT_EQ(letta.tratti.size(), attesa.tratti.size());
  for (std::size_t i = 0; i < attesa.tratti.size(); ++i) {
    const Tratto& a = attesa.tratti[i];
    const Tratto& l = letta.tratti[i];
    SCOPED_TRACE(a.nome);
    EXPECT_EQ(l.nome, a.nome);
    EXPECT_EQ(l.pozzettoMonte, a.pozzettoMonte);
    EXPECT_EQ(l.pozzettoValle, a.pozzettoValle);
    EXPECT_EQ(l.lunghezza, a.lunghezza);
    EXPECT_EQ(l.area, a.area);
    EXPECT_EQ(l.coeffAfflusso, a.coeffAfflusso);
    EXPECT_EQ(l.abitanti, a.abitanti);
    EXPECT_EQ(l.pendenza, a.pendenza);
    EXPECT_EQ(l.diametro, a.diametro);
    EXPECT_EQ(l.serie, a.serie);
  }
  EXPECT_EQ(letta.parametri, attesa.parametri);
  ASSERT_EQ(letta.terrenoTratti.size(), attesa.terrenoTratti.size());
  for (std::size_t i = 0; i < attesa.terrenoTratti.size(); ++i) {
    const PuntoTerreno& a = attesa.terrenoTratti[i];
    const PuntoTerreno& l = letta.terrenoTratti[i];
    EXPECT_EQ(l.tratto, a.tratto) << i;
    EXPECT_EQ(l.progressiva, a.progressiva) << i;
    EXPECT_EQ(l.quota, a.quota) << i;
  }
  EXPECT_EQ(letta.epsg, attesa.epsg);
  EXPECT_EQ(letta.posizioniInMetri, attesa.posizioniInMetri);
}

// A failed open becomes one test failure and an empty Rete, so the comparison that follows fails
// on sizes instead of std::get throwing.
Rete Apri(const std::string& percorso) {
  auto aperta = ApriGeoPackage(percorso);
  if (const auto* messaggio = std::get_if<std::string>(&aperta)) {
    ADD_FAILURE() << *messaggio;
    return {};
  }
  return std::get<Rete>(std::move(aperta));
}

// An empty string means the file opened; callers search the message for an expected fragment.
std::string MessaggioApertura(const std::string& percorso) {
  auto aperta = ApriGeoPackage(percorso);
  const auto* messaggio = std::get_if<std::string>(&aperta);
  return messaggio == nullptr ? std::string() : *messaggio;
}

// Changes a saved file with GDAL, as a GIS would.
void Modifica(const std::string& percorso, const std::function<void(GDALDataset&)>& modifica) {
  // GDAL needs its drivers registered before Open can recognize a GeoPackage.
  GDALAllRegister();
  // Quiet: writing a line into the manholes' layer, on purpose, warns.
  CPLPushErrorHandler(CPLQuietErrorHandler);
  // The guard pops the quiet handler on every way out, including the early return an ASSERT makes
  // when Open fails.
  struct Ripristino {
    ~Ripristino() { CPLPopErrorHandler(); }
  } ripristino;
  // Because file is declared after ripristino, it is closed and flushed first, so any warning
  // raised on close is still silenced.
  GDALDatasetUniquePtr file(GDALDataset::Open(percorso.c_str(), GDAL_OF_VECTOR | GDAL_OF_UPDATE));
  ASSERT_TRUE(file);
  modifica(*file);
}

OGRLayer& Strato(GDALDataset& file, const char* nome) {
  OGRLayer* strato = file.GetLayerByName(nome);
  EXPECT_NE(strato, nullptr) << nome;
  return *strato;
}

void EliminaStrato(GDALDataset& file, const char* nome) {
  // DeleteLayer takes an index, so the layer is looked up by comparing the name at each index.
  for (int i = 0; i < file.GetLayerCount(); ++i) {
    if (std::string(file.GetLayer(i)->GetName()) == nome) {
      ASSERT_EQ(file.DeleteLayer(i), OGRERR_NONE);
    }
  }
}

void EliminaCampo(GDALDataset& file, const char* strato, const char* campo) {
  OGRLayer& s = Strato(file, strato);
  ASSERT_EQ(s.DeleteField(s.GetLayerDefn()->GetFieldIndex(campo)), OGRERR_NONE);
}

// Replaces a field with one of another type, every feature holding `valore`.
void CambiaTipo(GDALDataset& file, const char* strato, const char* campo, OGRFieldType tipo,
                const char* valore) {
  // The old field is removed first so that a field of the same name can be created with the new
  // type.
  EliminaCampo(file, strato, campo);
  OGRLayer& s = Strato(file, strato);
  OGRFieldDefn definizione(campo, tipo);
  ASSERT_EQ(s.CreateField(&definizione), OGRERR_NONE);
  // Reading restarts from the first feature, then each feature gets the text `valore`, which
  // SetField converts to the new field type.
  s.ResetReading();
  for (auto& elemento : s) {
    elemento->SetField(campo, valore);
    ASSERT_EQ(s.SetFeature(elemento.get()), OGRERR_NONE);
  }
}

// --- Round trip -------------------------------------------------------------

TEST(GeoPackage, RoundTripKeepsEveryValueAndEveryEmptyField) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  Rete rete = ReteDiProva();
  // An EPSG code is set so that the round trip also covers the coordinate system.
  rete.epsg = 3003;
  ASSERT_EQ(SalvaGeoPackage(rete, RisultatiDiProva(), percorso), "");
  ConfrontaReti(Apri(percorso), rete);
  // Contenuto returns sorted names, so a listing holding only the project shows that the save left
  // nothing else behind.
  EXPECT_EQ(cartella.Contenuto(), std::vector<std::string>{"progetto.gpkg"})
      << "no temporary file left";

  // Saved again over itself, without results: the same network.
  ASSERT_EQ(SalvaGeoPackage(Apri(percorso), {}, percorso), "");
  // Comparing against the first network shows that dropping the results changed none of the
  // network's values.
  ConfrontaReti(Apri(percorso), rete);
}

TEST(GeoPackage, ResultsGoIntoRisFieldsOfTheirTypes) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  const RisultatiRete risultati = RisultatiDiProva();
  ASSERT_EQ(SalvaGeoPackage(ReteDiProva(), risultati, percorso), "");
  // The saved file is read through GDAL directly, so field types and NULLs are checked as another
  // program would see them.
  Modifica(percorso, [&](GDALDataset& file) {
    OGRLayer& tratti = Strato(file, "tratti");
    std::size_t i = 0;
    for (auto& elemento : tratti) {
      // Features are expected in the order of the results; at() throws if the layer holds more
      // features than there are results.
      const RisultatoTratto& risultato = risultati.tratti.at(i++);
      for (const ColonnaRisultato& colonna : ColonneRisultati()) {
        const std::string campo = std::string("ris_") + colonna.nome;
        SCOPED_TRACE(campo);
        const int indice = elemento->GetFieldIndex(campo.c_str());
        ASSERT_GE(indice, 0);
        const OGRFieldType tipo = elemento->GetFieldDefnRef(indice)->GetType();
        if (colonna.tipo == ColonnaRisultato::Tipo::Testo) {
          EXPECT_EQ(tipo, OFTString);
          const std::string testo = colonna.testo(risultato);
          // An empty text result must be stored as NULL, not as an empty string; a missing number
          // must likewise be NULL.
          EXPECT_EQ(elemento->IsFieldSetAndNotNull(indice), !testo.empty());
          EXPECT_EQ(elemento->GetFieldAsString(indice), testo);
        } else {
          EXPECT_EQ(tipo, OFTReal);
          const auto numero = colonna.numero(risultato);
          ASSERT_EQ(elemento->IsFieldSetAndNotNull(indice), numero.has_value());
          if (numero) {
            EXPECT_EQ(elemento->GetFieldAsDouble(indice), *numero);
          }
        }
      }
    }
    // Equal counts check from the other side that no result was left without a feature.
    EXPECT_EQ(i, risultati.tratti.size());
  });
}

// The ground between manholes: names as the reaches', full-precision
// numbers, rows in their order, also rows a window keeps for a reach of
// another name or beyond its ends.
Rete ReteConTerreno() {
  Rete rete = ReteDiProva();
  // The rows cover 0.1 + 0.2, which as a double is not 0.3 and so tests full precision; a name
  // holding quotes and a comma; a position of -1 and one of 1e6 beyond the reach's ends; and a
  // name no reach has.
  rete.terrenoTratti = {{"T1", 1.5, 104.9},
                        {"T1", 3.0, 0.1 + 0.2},
                        {"Tratto \"B\", via Roma", 2.25, 103.75},
                        {"T1", -1, 104.0},
                        {"non c'è", 1e6, -12.5}};
  return rete;
}

TEST(GeoPackage, TheGroundBetweenManholesSurvivesASaveAndGoesWithoutRows) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  const Rete rete = ReteConTerreno();
  ASSERT_EQ(SalvaGeoPackage(rete, RisultatiDiProva(), percorso), "");
  ConfrontaReti(Apri(percorso), rete);
  // Saving what was read back, without results, must keep every ground row as well.
  ASSERT_EQ(SalvaGeoPackage(Apri(percorso), {}, percorso), "");
  ConfrontaReti(Apri(percorso), rete);

  // Rows cleared: the table goes rather than keeping the old ones.
  Rete senza = rete;
  senza.terrenoTratti.clear();
  ASSERT_EQ(SalvaGeoPackage(senza, {}, percorso), "");
  ConfrontaReti(Apri(percorso), senza);
  // GetLayerByName gives nullptr when the layer is absent.
  Modifica(percorso,
           [](GDALDataset& f) { EXPECT_EQ(f.GetLayerByName("terreno_tratti"), nullptr); });
}

// --- What GDAL's own ogrinfo sees ---------------------------------------------

// Layer → its geometry and its fields as "nome: Tipo", from `ogrinfo -so -al`.
struct Schema {
  // Text after "Geometry: ", such as "Point", "Line String" or "None".
  std::string geometria;
  // Kept in the order ogrinfo prints them, so the tests' comparisons also check field order.
  std::vector<std::string> campi;
};

// Parses line by line. "Layer name: " (12 characters) starts a layer, "Geometry: " (10) sets its
// geometry, and any other line counts as a field when its first space is the one after ": ", it
// does not start with "Extent" and " (" follows the colon. The field is kept up to " (", so "nome:
// String (0.0)" gives "nome: String". Lines such as "Feature Count: 3" are skipped because a space
// comes before the colon.
std::map<std::string, Schema> SchemaOgrinfo(const std::string& percorso) {
  const EsitoProcesso ogrinfo =
      Esegui(std::string(ZEZU_OGRINFO) + " -so -al " + PerShell(percorso));
  // EXPECT rather than ASSERT: on failure an empty map is still returned, and the callers' size
  // ASSERT stops the test.
  EXPECT_EQ(ogrinfo.codice, 0) << ogrinfo.errori;
  std::map<std::string, Schema> strati;
  std::istringstream righe(ogrinfo.uscita);
  std::string riga, strato;
  while (std::getline(righe, riga)) {
    if (riga.rfind("Layer name: ", 0) == 0) {
      strato = riga.substr(12);
    } else if (riga.rfind("Geometry: ", 0) == 0) {
      strati[strato].geometria = riga.substr(10);
    } else if (const auto fine = riga.find(": ");
               !strato.empty() && fine != std::string::npos && riga.find(' ') > fine &&
               riga.rfind("Extent", 0) != 0 && riga.find(" (", fine) != std::string::npos) {
      strati[strato].campi.push_back(riga.substr(0, riga.find(" (", fine)));
    }
  }
  return strati;
}

TEST(GeoPackage, OgrinfoReadsExactlyTheProjectsLayersAndFields) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  ASSERT_EQ(SalvaGeoPackage(ReteDiProva(), RisultatiDiProva(), percorso), "");

  // The project's fields come first, then one ris_ field per column in ColonneRisultati order; the
  // vector comparison makes that order part of the check.
  std::vector<std::string> campiTratti = {
      "nome: String",   "pozzetto_monte: String", "pozzetto_valle: String", "lunghezza: Real",
      "area: Real",     "coeff_afflusso: Real",   "abitanti: Real",         "pendenza: Real",
      "diametro: Real", "serie: String"};
  for (const ColonnaRisultato& colonna : ColonneRisultati()) {
    const bool testo = colonna.tipo == ColonnaRisultato::Tipo::Testo;
    campiTratti.push_back(std::string("ris_") + colonna.nome + (testo ? ": String" : ": Real"));
  }
  const auto schema = SchemaOgrinfo(percorso);
  // The network from ReteDiProva has no ground rows, so it gets no terreno_tratti layer; the next
  // test expects four layers.
  ASSERT_EQ(schema.size(), 3u);
  EXPECT_EQ(schema.at("pozzetti").geometria, "Point");
  EXPECT_EQ(
      schema.at("pozzetti").campi,
      (std::vector<std::string>{"nome: String", "quota_terreno: Real", "quota_recapito: Real"}));
  EXPECT_EQ(schema.at("tratti").geometria, "Line String");
  EXPECT_EQ(schema.at("tratti").campi, campiTratti);
  EXPECT_EQ(schema.at("parametri").geometria, "None");
  EXPECT_EQ(schema.at("parametri").campi,
            (std::vector<std::string>{"chiave: String", "valore: String"}));
}

TEST(GeoPackage, OgrinfoReadsTheGroundTable) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  ASSERT_EQ(SalvaGeoPackage(ReteConTerreno(), RisultatiDiProva(), percorso), "");
  const auto schema = SchemaOgrinfo(percorso);
  ASSERT_EQ(schema.size(), 4u);
  EXPECT_EQ(schema.at("terreno_tratti").geometria, "None");
  EXPECT_EQ(schema.at("terreno_tratti").campi,
            (std::vector<std::string>{"tratto: String", "progressiva: Real", "quota: Real"}));
  // PerShell quotes the whole SQL filter for the shell, so its single quotes, double quotes and
  // comma reach ogrinfo intact and the row is found by its exact name.
  const std::string righe =
      Esegui(std::string(ZEZU_OGRINFO) + " -q " + PerShell(percorso) + " terreno_tratti -where " +
             PerShell("tratto = 'Tratto \"B\", via Roma'"))
          .uscita;
  EXPECT_NE(righe.find("progressiva (Real) = 2.25"), std::string::npos) << righe;
  EXPECT_NE(righe.find("quota (Real) = 103.75"), std::string::npos) << righe;
}

TEST(GeoPackage, OgrinfoSeesTheLinesBetweenManholesAndNulls) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  ASSERT_EQ(SalvaGeoPackage(ReteDiProva(), RisultatiDiProva(), percorso), "");
  // Prints the features of one layer whose nome equals the given name.
  const auto Elemento = [&](const char* strato, const std::string& nome) {
    return Esegui(std::string(ZEZU_OGRINFO) + " -q " + PerShell(percorso) + " " + strato +
                  " -where " + PerShell("nome = '" + nome + "'"))
        .uscita;
  };
  const std::string primo = Elemento("tratti", "T1");
  EXPECT_NE(primo.find("LINESTRING (1000.5 2000.25,1040.5 2030.25)"), std::string::npos) << primo;
  // An empty length and an empty series must come out as NULL, not as 0 or an empty string.
  EXPECT_NE(primo.find("lunghezza (Real) = (null)"), std::string::npos) << primo;
  EXPECT_NE(primo.find("serie (String) = (null)"), std::string::npos) << primo;
  EXPECT_NE(primo.find("ris_tubo (String) = PVC-U SN8 (SDR 34)"), std::string::npos) << primo;
  EXPECT_NE(primo.find("ris_esito (String) = tubo insufficiente, velocità minima"),
            std::string::npos)
      << primo;
  const std::string senzaPosizione = Elemento("tratti", "Tratto \"B\", via Roma");
  // A reach without a position is expected as an empty line rather than a NULL geometry, and a
  // manhole as an empty point.
  EXPECT_NE(senzaPosizione.find("LINESTRING EMPTY"), std::string::npos) << senzaPosizione;
  const std::string pozzetto = Elemento("pozzetti", "Pozzetto «Via Roma», 3");
  EXPECT_NE(pozzetto.find("POINT EMPTY"), std::string::npos) << pozzetto;
  EXPECT_NE(pozzetto.find("quota_recapito (Real) = 99.5"), std::string::npos) << pozzetto;
}

// --- Files that are not a project --------------------------------------------

struct FileGuasto {
  const char* nome;
  // Builds the broken file at the path. An ASSERT failing inside returns only from this lambda,
  // and the test goes on with whatever file is there.
  std::function<void(const std::string& percorso)> prepara;
  const char* frammento;  // what the message must say
};

// Saves the test network with its results, then edits the file through GDAL the way another
// program would.
void ProgettoModificato(const std::string& percorso,
                        const std::function<void(GDALDataset&)>& modifica) {
  ASSERT_EQ(SalvaGeoPackage(ReteDiProva(), RisultatiDiProva(), percorso), "");
  Modifica(percorso, modifica);
}

// Inesistente prepares nothing, so the path does not exist; Cartella puts a folder where the file
// should be.
const FileGuasto kFileGuasti[] = {
    {"Inesistente", [](const std::string&) {}, "non esiste"},
    {"TestoSemplice", [](const std::string& p) { ScriviFile(p, "nome,quota\nP1,100\n"); },
     "non è un GeoPackage"},
    {"Troncato",
     [](const std::string& p) {
       ASSERT_EQ(SalvaGeoPackage(GeneraRete({.tratti = 400}), {}, p), "");
       // Halving the size cuts off the file's second half, which must be reported as damage.
       std::filesystem::resize_file(p, std::filesystem::file_size(p) / 2);
     },
     "danneggiato"},
    {"PaginaAzzerata",
     [](const std::string& p) {
       ASSERT_EQ(SalvaGeoPackage(GeneraRete({.tratti = 400}), {}, p), "");
       std::string byte = LeggiFile(p);
       // Keeps the size but overwrites the second half with 'x' bytes.
       std::fill(byte.begin() + static_cast<std::ptrdiff_t>(byte.size() / 2), byte.end(), 'x');
       ScriviFile(p, byte);
     },
     "danneggiato"},
    {"Cartella", [](const std::string& p) { std::filesystem::create_directory(p); },
     "non è un file"},
    {"ChiaveDoppia",
     [](const std::string& p) {
       // Adds a second row with key "a", which the saved parameters already hold, as the expected
       // message shows.
       ProgettoModificato(p, [](GDALDataset& f) {
         OGRLayer& parametri = Strato(f, "parametri");
         OGRFeature doppia(parametri.GetLayerDefn());
         doppia.SetField("chiave", "a");
         doppia.SetField("valore", "60");
         ASSERT_EQ(parametri.CreateFeature(&doppia), OGRERR_NONE);
       });
     },
     "La chiave «a» compare più volte nella tabella «parametri»"},
    {"SenzaTratti",
     [](const std::string& p) {
       ProgettoModificato(p, [](GDALDataset& f) { EliminaStrato(f, "tratti"); });
     },
     "manca lo strato «tratti»"},
    {"SenzaParametri",
     [](const std::string& p) {
       ProgettoModificato(p, [](GDALDataset& f) { EliminaStrato(f, "parametri"); });
     },
     "manca lo strato «parametri»"},
    {"SenzaPendenza",
     [](const std::string& p) {
       ProgettoModificato(p, [](GDALDataset& f) { EliminaCampo(f, "tratti", "pendenza"); });
     },
     "manca il campo «pendenza» dello strato «tratti»"},
    {"SenzaChiave",
     [](const std::string& p) {
       ProgettoModificato(p, [](GDALDataset& f) { EliminaCampo(f, "parametri", "chiave"); });
     },
     "manca il campo «chiave» dello strato «parametri»"},
    {"QuotaInTesto",
     [](const std::string& p) {
       ProgettoModificato(p, [](GDALDataset& f) {
         CambiaTipo(f, "pozzetti", "quota_terreno", OFTString, "cento");
       });
     },
     "«quota_terreno» dello strato «pozzetti» non è numerico"},
    {"PozzettoNonPunto",
     [](const std::string& p) {
       ProgettoModificato(p, [](GDALDataset& f) {
         OGRLayer& pozzetti = Strato(f, "pozzetti");
         // The feature with FID 1 is the manhole P1 named in the expected message; it gets a line
         // instead of a point.
         OGRFeatureUniquePtr primo(pozzetti.GetFeature(1));
         OGRLineString linea;
         linea.addPoint(0, 0);
         linea.addPoint(1, 1);
         primo->SetGeometry(&linea);
         ASSERT_EQ(pozzetti.SetFeature(primo.get()), OGRERR_NONE);
       });
     },
     "pozzetto «P1» non è un punto"},
};

// A project whose ground table another program has written: with the given
// fields, and one row holding `valori` (nullptr for NULL).
void TerrenoScritto(const std::string& percorso,
                    std::vector<std::pair<const char*, OGRFieldType>> campi,
                    std::vector<const char*> valori) {
  // The ground table is made here with no geometry (wkbNone), because the saved test network has
  // none of its own.
  ProgettoModificato(percorso, [&](GDALDataset& f) {
    OGRLayer* terreno = f.CreateLayer("terreno_tratti", nullptr, wkbNone);
    ASSERT_NE(terreno, nullptr);
    for (const auto& [nome, tipo] : campi) {
      OGRFieldDefn campo(nome, tipo);
      ASSERT_EQ(terreno->CreateField(&campo), OGRERR_NONE);
    }
    OGRFeature riga(terreno->GetLayerDefn());
    for (std::size_t i = 0; i < valori.size(); ++i) {
      // A nullptr value leaves the field unset, so it reads as NULL; values match fields by
      // position.
      if (valori[i] != nullptr) {
        riga.SetField(static_cast<int>(i), valori[i]);
      }
    }
    ASSERT_EQ(terreno->CreateFeature(&riga), OGRERR_NONE);
  });
}

const FileGuasto kTerreniGuasti[] = {
    {"TerrenoSenzaQuota",
     [](const std::string& p) {
       TerrenoScritto(p, {{"tratto", OFTString}, {"progressiva", OFTReal}}, {"T1", "2"});
     },
     "manca il campo «quota» dello strato «terreno_tratti»"},
    {"TerrenoQuotaInTesto",
     [](const std::string& p) {
       TerrenoScritto(p, {{"tratto", OFTString}, {"progressiva", OFTReal}, {"quota", OFTString}},
                      {"T1", "2", "cento"});
     },
     "«quota» dello strato «terreno_tratti» non è numerico"},
    {"TerrenoRigaSenzaProgressiva",
     [](const std::string& p) {
       TerrenoScritto(p, {{"tratto", OFTString}, {"progressiva", OFTReal}, {"quota", OFTReal}},
                      {"T1", nullptr, "100"});
     },
     "«terreno_tratti» ha una riga senza tratto, progressiva o quota"},
};

class FileNonProgetto : public testing::TestWithParam<FileGuasto> {};

TEST_P(FileNonProgetto, GivesOneItalianMessageAndChangesNothing) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  GetParam().prepara(percorso);
  // The bytes and the listing are taken before opening, so the checks below show that opening only
  // reads.
  const std::string prima = LeggiFile(percorso);
  const auto contenutoPrima = cartella.Contenuto();

  const std::string messaggio = MessaggioApertura(percorso);
  EXPECT_NE(messaggio.find(GetParam().frammento), std::string::npos) << messaggio;
  // The message must fit on one line.
  EXPECT_EQ(messaggio.find('\n'), std::string::npos) << "one line: " << messaggio;
  EXPECT_TRUE(LeggiFile(percorso) == prima) << "the file changed";
  EXPECT_EQ(cartella.Contenuto(), contenutoPrima);
}

// The same test runs on both tables under different prefixes, each case named after its nome.
INSTANTIATE_TEST_SUITE_P(GeoPackage, FileNonProgetto, testing::ValuesIn(kFileGuasti),
                         [](const auto& info) { return std::string(info.param.nome); });
INSTANTIATE_TEST_SUITE_P(TerrenoTratti, FileNonProgetto, testing::ValuesIn(kTerreniGuasti),
                         [](const auto& info) { return std::string(info.param.nome); });

// --- Files of other versions and other programs ------------------------------

// Without `serie`, with INTEGER fields, and with a manhole whose geometry is
// NULL rather than empty, as other programs write them.
TEST(GeoPackage, AFileOfAnotherProgramReads) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  ProgettoModificato(percorso, [](GDALDataset& f) {
    EliminaCampo(f, "tratti", "serie");
    // An INTEGER 250 must read as 250.0, and the Integer64 field below as 98.0.
    CambiaTipo(f, "tratti", "abitanti", OFTInteger, "250");
    CambiaTipo(f, "pozzetti", "quota_recapito", OFTInteger64, "98");
    OGRLayer& pozzetti = Strato(f, "pozzetti");
    OGRFeatureUniquePtr secondo(pozzetti.GetFeature(2));
    // Clearing the geometry makes it NULL, which must read as a manhole with no position, like an
    // empty point.
    secondo->SetGeometryDirectly(nullptr);
    ASSERT_EQ(pozzetti.SetFeature(secondo.get()), OGRERR_NONE);
  });
  const Rete rete = Apri(percorso);
  ASSERT_EQ(rete.tratti.size(), 3u);
  for (const Tratto& tratto : rete.tratti) {
    EXPECT_EQ(tratto.serie, "") << tratto.nome;
    EXPECT_EQ(tratto.abitanti, 250.0) << tratto.nome;
  }
  EXPECT_EQ(rete.pozzetti.at(0).quotaRecapito, 98.0);
  EXPECT_EQ(rete.pozzetti.at(0).x, 1000.5);
  EXPECT_EQ(rete.pozzetti.at(1).x, std::nullopt);
  EXPECT_EQ(rete.pozzetti.at(1).y, std::nullopt);
}

TEST(GeoPackage, SavingKeepsTheLayersAndFieldsOfOtherPrograms) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  ProgettoModificato(percorso, [](GDALDataset& f) {
    OGRLayer& tratti = Strato(f, "tratti");
    OGRFieldDefn materiale("materiale_rilievo", OFTString);
    ASSERT_EQ(tratti.CreateField(&materiale), OGRERR_NONE);
    // A field of the layer's own kind, starting with ris_.
    OGRFieldDefn vecchio("ris_colonna_di_ieri", OFTReal);  // results are the project's own
    ASSERT_EQ(tratti.CreateField(&vecchio), OGRERR_NONE);
    for (auto& elemento : tratti) {
      elemento->SetField("materiale_rilievo",
                         ("gres di " + std::string(elemento->GetFieldAsString("nome"))).c_str());
      elemento->SetField("ris_colonna_di_ieri", 1.5);
      ASSERT_EQ(tratti.SetFeature(elemento.get()), OGRERR_NONE);
    }
    OGRLayer& pozzetti = Strato(f, "pozzetti");
    OGRFieldDefn chiusino("chiusino", OFTInteger);
    ASSERT_EQ(pozzetti.CreateField(&chiusino), OGRERR_NONE);
    OGRFeatureUniquePtr primo(pozzetti.GetFeature(1));
    primo->SetField("chiusino", 600);
    ASSERT_EQ(pozzetti.SetFeature(primo.get()), OGRERR_NONE);
    OGRLayer* rilievi = f.CreateLayer("rilievi", nullptr, wkbPoint);
    ASSERT_NE(rilievi, nullptr);
    OGRFieldDefn nota("nota", OFTString);
    ASSERT_EQ(rilievi->CreateField(&nota), OGRERR_NONE);
    for (double x : {10.0, 20.0}) {
      OGRFeature punto(rilievi->GetLayerDefn());
      punto.SetField("nota", "caditoia");
      OGRPoint posizione(x, 5);
      punto.SetGeometry(&posizione);
      ASSERT_EQ(rilievi->CreateFeature(&punto), OGRERR_NONE);
    }
  });

  // The designer renames a reach and adds one, then saves.
  Rete rete = Apri(percorso);
  // Renaming the third reach, adding T4 copied from the first and swapping the first two shows the
  // save matches reaches by name, not by position. T1 keeps "gres di T1" after moving, while the
  // renamed reach and the new one get NULL.
  rete.tratti.at(2).nome = "T3 rinominato";
  rete.tratti.push_back(rete.tratti.at(0));
  rete.tratti.back().nome = "T4";
  std::swap(rete.tratti.at(0), rete.tratti.at(1));
  ASSERT_EQ(SalvaGeoPackage(rete, {}, percorso), "");
  ConfrontaReti(Apri(percorso), rete);

  Modifica(percorso, [](GDALDataset& f) {
    OGRLayer& tratti = Strato(f, "tratti");
    // Every ris_ field is treated as the project's, so one that no current column names is removed
    // by the save.
    EXPECT_LT(tratti.GetLayerDefn()->GetFieldIndex("ris_colonna_di_ieri"), 0);
    std::map<std::string, std::string> materiali;
    for (auto& elemento : tratti) {
      materiali[elemento->GetFieldAsString("nome")] =
          elemento->IsFieldSetAndNotNull(elemento->GetFieldIndex("materiale_rilievo"))
              ? elemento->GetFieldAsString("materiale_rilievo")
              : "(null)";
    }
    EXPECT_EQ(materiali, (std::map<std::string, std::string>{
                             {"T1", "gres di T1"},
                             {"Tratto \"B\", via Roma", "gres di Tratto \"B\", via Roma"},
                             {"T3 rinominato", "(null)"},
                             {"T4", "(null)"}}));
    OGRLayer& pozzetti = Strato(f, "pozzetti");
    OGRFeatureUniquePtr primo(pozzetti.GetFeature(1));
    EXPECT_EQ(primo->GetFieldAsInteger("chiusino"), 600);
    // The other program's field keeps its Integer type and is not turned into Real.
    EXPECT_EQ(primo->GetFieldDefnRef(primo->GetFieldIndex("chiusino"))->GetType(), OFTInteger);
    OGRLayer& rilievi = Strato(f, "rilievi");
    EXPECT_EQ(rilievi.GetFeatureCount(), 2);
    // wkbFlatten drops any Z or M flag, so a 2D or 3D point layer both compare as wkbPoint.
    EXPECT_EQ(wkbFlatten(rilievi.GetGeomType()), wkbPoint);
  });
}

// --- Coordinate systems -------------------------------------------------------

struct CasoSistema {
  const char* nome;
  std::optional<int> epsg;
  bool inMetri;
};

// Without a system, positions count as metres; degrees (4326) and US feet (2263) do not.
const CasoSistema kSistemi[] = {
    {"Nessuno", std::nullopt, true}, {"MonteMarioItalia1", 3003, true}, {"Utm33N", 32633, true},
    {"GradiWgs84", 4326, false},     {"PiediNewYork", 2263, false},
};

class Sistema : public testing::TestWithParam<CasoSistema> {};

TEST_P(Sistema, IsWrittenAndReadWithItsUnit) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  Rete rete = ReteDiProva();
  rete.epsg = GetParam().epsg;
  ASSERT_EQ(SalvaGeoPackage(rete, {}, percorso), "");
  const Rete letta = Apri(percorso);
  EXPECT_EQ(letta.epsg, GetParam().epsg);
  EXPECT_EQ(letta.posizioniInMetri, GetParam().inMetri);
  if (GetParam().epsg) {
    const EsitoProcesso ogrinfo =
        Esegui(std::string(ZEZU_OGRINFO) + " -so " + PerShell(percorso) + " tratti");
    // ogrinfo prints the layer's WKT with a line such as ID["EPSG",3003].
    EXPECT_NE(ogrinfo.uscita.find("ID[\"EPSG\"," + std::to_string(*GetParam().epsg) + "]"),
              std::string::npos)
        << ogrinfo.uscita;
  }
}

INSTANTIATE_TEST_SUITE_P(GeoPackage, Sistema, testing::ValuesIn(kSistemi),
                         [](const auto& info) { return std::string(info.param.nome); });

// The GeoPackage's own "undefined" systems: 0 (geographic) and -1
// (Cartesian) both say nothing about the unit, so positions stay metres.
class SistemaIndefinito : public testing::TestWithParam<int> {};

TEST_P(SistemaIndefinito, MeansMetres) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  Rete rete = ReteDiProva();
  rete.epsg = 3003;
  ASSERT_EQ(SalvaGeoPackage(rete, {}, percorso), "");
  const std::string srs = std::to_string(GetParam());
  Modifica(percorso, [&](GDALDataset& f) {
    for (const char* tabella : {"gpkg_geometry_columns", "gpkg_contents"}) {
      // Rewrites srs_id in both GeoPackage metadata tables for the two spatial layers, going round
      // GDAL's own system handling.
      f.ExecuteSQL(("UPDATE " + std::string(tabella) + " SET srs_id = " + srs +
                    " WHERE table_name IN ('pozzetti', 'tratti')")
                       .c_str(),
                   nullptr, nullptr);
    }
  });
  const Rete letta = Apri(percorso);
  EXPECT_EQ(letta.epsg, std::nullopt);
  EXPECT_TRUE(letta.posizioniInMetri);
}

INSTANTIATE_TEST_SUITE_P(GeoPackage, SistemaIndefinito, testing::Values(0, -1),
                         [](const auto& info) {
                           // Test names allow only letters, digits and underscores, so -1 becomes
                           // Meno1.
                           return info.param < 0 ? std::string("Meno1") : std::string("Zero");
                         });

// --- Saves that fail ------------------------------------------------------------

// Caps the size of any file this process writes, as a full disk would, for
// as long as it lives.
class DiscoPieno {
 public:
  explicit DiscoPieno(rlim_t byte) {
    getrlimit(RLIMIT_FSIZE, &prima_);
    gestore_ = std::signal(SIGXFSZ, SIG_IGN);  // a failed write, not a killed process
    // Only the soft limit is lowered and the hard one is kept, which lets the destructor raise it
    // back without privileges.
    rlimit limite = prima_;
    limite.rlim_cur = byte;
    setrlimit(RLIMIT_FSIZE, &limite);
  }
  ~DiscoPieno() {
    // The limit is restored before the handler, so a write that goes over it in between cannot
    // kill the process.
    setrlimit(RLIMIT_FSIZE, &prima_);
    std::signal(SIGXFSZ, gestore_);
  }

 private:
  rlimit prima_{};
  void (*gestore_)(int) = nullptr;
};

struct SalvataggioFallito {
  const char* nome;
  // Saves into the folder where a project has been saved as progetto.gpkg
  // (and prepared); gives the message.
  std::function<std::string(CartellaProva&)> salva;
  const char* frammento;
};

const SalvataggioFallito kSalvataggiFalliti[] = {
    {"DiscoPienoAMeta",
     [](CartellaProva& c) {
       // The cap is three times the present file. The 4000-reach network needs more than that, so
       // the save must stop part way, and the old file must survive. The limit lasts until this
       // lambda returns.
       const auto dimensione = std::filesystem::file_size(c / "progetto.gpkg");
       const Rete grande = GeneraRete({.tratti = 4000});
       DiscoPieno disco(dimensione * 3);
       return SalvaGeoPackage(grande, {}, c / "progetto.gpkg");
     },
     "il file che c'era è rimasto com'era"},
    {"CartellaInesistente",
     [](CartellaProva& c) { return SalvaGeoPackage(ReteDiProva(), {}, c / "manca/progetto.gpkg"); },
     "Non si può scrivere nella cartella"},
    {"SopraUnFileNonGeoPackage",
     [](CartellaProva& c) {
       ScriviFile(c / "relazione.gpkg", "non un progetto");
       // A file that exists but is not a GeoPackage must be refused, not overwritten.
       return SalvaGeoPackage(ReteDiProva(), {}, c / "relazione.gpkg");
     },
     "esiste e non è un GeoPackage"},
    {"SistemaSconosciuto",
     [](CartellaProva& c) {
       Rete rete = ReteDiProva();
       // An EPSG code unknown to the coordinate library, which the message must quote.
       rete.epsg = 999999;
       return SalvaGeoPackage(rete, {}, c / "progetto.gpkg");
     },
     "EPSG:999999"},
};

class SalvataggioNonRiuscito : public testing::TestWithParam<SalvataggioFallito> {};

TEST_P(SalvataggioNonRiuscito, LeavesTheOldFileAndNoTemporaryFile) {
  CartellaProva cartella;
  const std::string percorso = cartella / "progetto.gpkg";
  // This saved project, with its results, is the file every case must leave byte for byte as it
  // was.
  ASSERT_EQ(SalvaGeoPackage(GeneraRete({.tratti = 400}), RisultatiDiProva(), percorso), "");
  const std::string prima = LeggiFile(percorso);
  const std::string messaggio = GetParam().salva(cartella);
  EXPECT_NE(messaggio.find(GetParam().frammento), std::string::npos) << messaggio;
  EXPECT_EQ(messaggio.find('\n'), std::string::npos) << messaggio;
  EXPECT_TRUE(LeggiFile(percorso) == prima) << "the file changed";
  auto contenuto = cartella.Contenuto();
  // Only the case that writes relazione.gpkg creates it, so it is removed before checking that
  // nothing else was left.
  std::erase(contenuto, "relazione.gpkg");
  EXPECT_EQ(contenuto, std::vector<std::string>{"progetto.gpkg"});
  // Reading the file back must still give the same generated network.
  ConfrontaReti(Apri(percorso), GeneraRete({.tratti = 400}));
}

INSTANTIATE_TEST_SUITE_P(GeoPackage, SalvataggioNonRiuscito, testing::ValuesIn(kSalvataggiFalliti),
                         [](const auto& info) { return std::string(info.param.nome); });

TEST(GeoPackage, SavingThroughALinkReplacesTheFileAndKeepsTheLink) {
  CartellaProva cartella;
  std::filesystem::create_directory(cartella / "progetti");
  const std::string reale = cartella / "progetti/rete.gpkg";
  ASSERT_EQ(SalvaGeoPackage(ReteDiProva(), {}, reale), "");
  // collegamento.gpkg is a symbolic link to the real file in the progetti folder.
  std::filesystem::create_symlink(reale, cartella / "collegamento.gpkg");
  Rete rete = ReteDiProva();
  rete.tratti.pop_back();
  ASSERT_EQ(SalvaGeoPackage(rete, {}, cartella / "collegamento.gpkg"), "");
  // The link is still a link, so the save replaced the file it points to, not the link itself.
  EXPECT_TRUE(std::filesystem::is_symlink(cartella / "collegamento.gpkg"));
  // The real file holds the network with one reach fewer.
  ConfrontaReti(Apri(reale), rete);
}

}  // namespace
