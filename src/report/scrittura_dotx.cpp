/*
 * Writes a Relazione as a zip package through libzip, either as a template or as a document. Parti
 * builds every XML part and picture in memory first; ScriviPacchetto then adds each one to a new
 * archive and closes it. The result is an empty string on success, otherwise a message naming the
 * path and libzip's reason.
 */
#include "report/scrittura_dotx.h"

#include <zip.h>

#include <QByteArray>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/impaginazione_dotx.h"
#include "report/parti_dotx.h"

namespace {

struct ParteNominata {
  std::string nome;
  QByteArray testo;
};

std::string Errore(const std::filesystem::path& percorso, const std::string& motivo) {
  return "Impossibile scrivere il documento " + percorso.string() + ": " + motivo + ".";
}

std::string MotivoZip(zip_t* archivio) {
  return zip_error_strerror(zip_get_error(archivio));
}

// For failures of zip_open, when no archive exists to carry the error.
std::string MotivoCodice(int codice) {
  zip_error_t errore;
  zip_error_init_with_code(&errore, codice);
  std::string motivo = zip_error_strerror(&errore);
  zip_error_fini(&errore);
  return motivo;
}

// The archive, dropped without writing unless it was closed.
struct ChiudiArchivio {
  // Runs on every early return; on success the pointer is released after zip_close, which has
  // already freed the archive.
  void operator()(zip_t* archivio) const { zip_discard(archivio); }
};
using Archivio = std::unique_ptr<zip_t, ChiudiArchivio>;

// A part this large (the tables of a large network's report) is deflated at
// zlib's fastest level: several times faster, a few per cent larger. The
// calculator's parts stay far below it.
constexpr qsizetype kParteGrande = 1 << 20;
constexpr zip_uint32_t kLivelloVeloce = 1;

// libzip reads the buffers only when the archive is closed: they must live
// until then.
bool Aggiungi(zip_t* archivio, const ParteNominata& parte) {
  // With freep 0 libzip never frees the bytes, which stay owned by the QByteArray.
  zip_source_t* sorgente = zip_source_buffer(archivio, parte.testo.constData(),
                                             static_cast<zip_uint64_t>(parte.testo.size()), 0);
  if (sorgente == nullptr) {
    return false;
  }
  const zip_int64_t indice =
      zip_file_add(archivio, parte.nome.c_str(), sorgente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE);
  if (indice < 0) {
    // A source is freed here only on failure; once added, the archive owns it.
    zip_source_free(sorgente);
    return false;
  }
  // Parts under 1 MiB keep libzip's default compression; larger ones are set to deflate at level
  // 1.
  return parte.testo.size() < kParteGrande ||
         zip_set_file_compression(archivio, static_cast<zip_uint64_t>(indice), ZIP_CM_DEFLATE,
                                  kLivelloVeloce) == 0;
}

std::vector<ParteNominata> Parti(const Relazione& relazione, dotx::Pacchetto pacchetto) {
  // The parts are added in this order, the content types first.
  std::vector<ParteNominata> parti = {
      {"[Content_Types].xml", dotx::TipiContenuto(relazione, pacchetto)},
      {"_rels/.rels", dotx::RelazioniPacchetto()},
      {"word/document.xml", dotx::CorpoDocumento(relazione)},
      {"word/_rels/document.xml.rels", dotx::RelazioniDocumento(relazione)},
      {"word/styles.xml", dotx::Stili()},
      {"word/footer1.xml", dotx::PiePagina(relazione.piede)},
  };
  for (const dotx::ParteImmagine& immagine : dotx::PartiImmagini(relazione)) {
    const std::string& png = immagine.immagine->png;
    parti.push_back({immagine.nome, QByteArray(png.data(), static_cast<qsizetype>(png.size()))});
  }
  return parti;
}

std::string ScriviPacchetto(const Relazione& relazione, const std::filesystem::path& percorso,
                            dotx::Pacchetto pacchetto) {
  // Built before the archive opens and kept alive through zip_close, which reads the buffers.
  const std::vector<ParteNominata> parti = Parti(relazione, pacchetto);
  int codice = 0;
  // ZIP_TRUNCATE makes the new archive replace whatever file stands at the path.
  Archivio archivio(zip_open(percorso.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codice));
  if (!archivio) {
    return Errore(percorso, MotivoCodice(codice));
  }
  for (const ParteNominata& parte : parti) {
    if (!Aggiungi(archivio.get(), parte)) {
      return Errore(percorso, MotivoZip(archivio.get()));
    }
  }
  // libzip writes a temporary file and renames it into place only here.
  if (zip_close(archivio.get()) != 0) {
    return Errore(percorso, MotivoZip(archivio.get()));
  }
  // On success zip_close has freed the archive, so the deleter must not discard it again.
  archivio.release();
  return {};
}

}  // namespace

std::string ScriviDotx(const Relazione& relazione, const std::filesystem::path& percorso) {
  return ScriviPacchetto(relazione, percorso, dotx::Pacchetto::Modello);
}

std::string ScriviDocx(const Relazione& relazione, const std::filesystem::path& percorso) {
  return ScriviPacchetto(relazione, percorso, dotx::Pacchetto::Documento);
}
