#include "report/scrittura_dotx.h"

#include <zip.h>

#include <QByteArray>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "report/errore_word.h"
#include "report/parti_dotx.h"

namespace {

struct ParteNominata {
  const char* nome;
  QByteArray testo;
};

[[noreturn]] void Fallisci(const std::filesystem::path& percorso, const std::string& motivo) {
  throw ErroreWord("Impossibile scrivere il documento " + percorso.string() + ": " + motivo + ".");
}

std::string MotivoZip(zip_t* archivio) {
  return zip_error_strerror(zip_get_error(archivio));
}

// The archive, dropped without writing unless it was closed.
struct ChiudiArchivio {
  void operator()(zip_t* archivio) const { zip_discard(archivio); }
};
using Archivio = std::unique_ptr<zip_t, ChiudiArchivio>;

Archivio Apri(const std::filesystem::path& percorso) {
  int codice = 0;
  zip_t* archivio = zip_open(percorso.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &codice);
  if (archivio == nullptr) {
    zip_error_t errore;
    zip_error_init_with_code(&errore, codice);
    const std::string motivo = zip_error_strerror(&errore);
    zip_error_fini(&errore);
    Fallisci(percorso, motivo);
  }
  return Archivio(archivio);
}

// libzip reads the buffers only when the archive is closed: they must live
// until then.
void Aggiungi(zip_t* archivio, const ParteNominata& parte, const std::filesystem::path& percorso) {
  zip_source_t* sorgente = zip_source_buffer(archivio, parte.testo.constData(),
                                             static_cast<zip_uint64_t>(parte.testo.size()), 0);
  if (sorgente == nullptr) {
    Fallisci(percorso, MotivoZip(archivio));
  }
  if (zip_file_add(archivio, parte.nome, sorgente, ZIP_FL_ENC_UTF_8 | ZIP_FL_OVERWRITE) < 0) {
    zip_source_free(sorgente);
    Fallisci(percorso, MotivoZip(archivio));
  }
}

}  // namespace

void ScriviDotx(const memoria::Documento& documento, const std::filesystem::path& percorso) {
  const std::vector<ParteNominata> parti = {
      {"[Content_Types].xml", dotx::TipiContenuto()},
      {"_rels/.rels", dotx::RelazioniPacchetto()},
      {"word/document.xml", dotx::CorpoDocumento(documento)},
      {"word/_rels/document.xml.rels", dotx::RelazioniDocumento()},
      {"word/styles.xml", dotx::Stili(documento)},
  };
  Archivio archivio = Apri(percorso);
  for (const ParteNominata& parte : parti) {
    Aggiungi(archivio.get(), parte, percorso);
  }
  if (zip_close(archivio.get()) != 0) {
    Fallisci(percorso, MotivoZip(archivio.get()));
  }
  archivio.release();
}
