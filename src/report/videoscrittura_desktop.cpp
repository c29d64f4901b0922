#include "report/videoscrittura_desktop.h"

#include <fcntl.h>
#include <unistd.h>

#include <QObject>
#include <QProcess>
#include <QStandardPaths>
#include <memory>
#include <set>

namespace {

const char* const kLibreOffice = "soffice";
const char* const kApriPredefinito = "xdg-open";
const char* const kTipiRegistrati = "xdg-mime";
const char* const kTipoModello =
    "application/vnd.openxmlformats-officedocument.wordprocessingml.template";
const char* const kNuovoDaModello = "-n";
// A launcher that fails does so at once; a word processor that starts keeps
// running. This is also the longest the window waits.
constexpr int kAttesaAvvioMs = 1000;
constexpr int kAttesaInterrogazioneMs = 3000;
// Where close_range is missing (Linux before 5.11), the descriptors marked
// one by one.
constexpr int kDescrittoriControllati = 1024;

const char* const kNessunLibreOffice = "LibreOffice (soffice) non è installato";

std::string Testo(const QString& testo) {
  return testo.toStdString();
}

// QProcess::startDetached cannot tell a launcher that fails at once (an
// xdg-open without a handler, a soffice that cannot start) from one that
// works: measured, it returns true for a program that exits with 1. So the
// program is started by QProcess::start and watched for a second. But a
// QProcess kills its program when it is destroyed (measured: a program
// still running is gone 0.1 s after): a word processor still running after
// the wait is kept here for the rest of the run, never destroyed, so that it
// outlives this program too; one that ends meanwhile is let go.
void Tieni(std::unique_ptr<QProcess> processo) {
  static auto* tenuti = new std::set<QProcess*>;  // never destroyed, on purpose
  QProcess* tenuto = processo.release();
  tenuti->insert(tenuto);
  QObject::connect(tenuto, &QProcess::finished, tenuto, [tenuto] {
    tenuti->erase(tenuto);
    tenuto->deleteLater();
  });
}

// In the child, between fork and exec, so only calls that are safe there: a
// session of its own, so that the terminal's signals do not reach it; and
// the files this program holds open without close-on-exec, which would stay
// open in the word processor for as long as it runs, closed at exec (not at
// once: QProcess still needs its own until then).
void Stacca() {
  setsid();
  if (close_range(3, ~0U, CLOSE_RANGE_CLOEXEC) != 0) {
    for (int descrittore = 3; descrittore < kDescrittoriControllati; ++descrittore) {
      fcntl(descrittore, F_SETFD, FD_CLOEXEC);
    }
  }
}

// Starts a program with nothing of this one's terminal and files, and
// watches it for a second. Empty when it runs on or ended well;
// otherwise what became of it.
std::string Avvia(const QString& programma, const QStringList& argomenti) {
  auto processo = std::make_unique<QProcess>();
  processo->setStandardInputFile(QProcess::nullDevice());
  processo->setStandardOutputFile(QProcess::nullDevice());
  processo->setStandardErrorFile(QProcess::nullDevice());
  processo->setChildProcessModifier(Stacca);
  processo->start(programma, argomenti);
  const std::string nome = Testo(programma);
  if (!processo->waitForStarted()) {
    return nome + " non si è potuto avviare";
  }
  if (!processo->waitForFinished(kAttesaAvvioMs)) {
    Tieni(std::move(processo));
    return {};
  }
  if (processo->exitStatus() == QProcess::CrashExit) {
    return nome + " è stato interrotto da un segnale";
  }
  if (processo->exitCode() != 0) {
    return nome + " è terminato con il codice " + std::to_string(processo->exitCode());
  }
  return {};
}

// What a program wrote on standard output, when it ends well within the
// wait; otherwise it is stopped and the answer is empty.
QString Risposta(const QString& programma, const QStringList& argomenti) {
  QProcess processo;
  processo.setStandardInputFile(QProcess::nullDevice());
  processo.setStandardErrorFile(QProcess::nullDevice());
  processo.start(programma, argomenti);
  if (!processo.waitForFinished(kAttesaInterrogazioneMs)) {
    processo.kill();
    processo.waitForFinished();
    return {};
  }
  const bool riuscito = processo.exitStatus() == QProcess::NormalExit && processo.exitCode() == 0;
  return riuscito ? QString::fromLocal8Bit(processo.readAllStandardOutput()) : QString();
}

}  // namespace

// An empty entry of the search path would mean the working folder: never
// searched. With no folder at all Qt would search PATH, so none is asked.
QString VideoscritturaDesktop::Trova(const char* nome) const {
  const QStringList cartelle =
      QString::fromStdString(percorsoRicerca_).split(u':', Qt::SkipEmptyParts);
  return cartelle.isEmpty() ? QString() : QStandardPaths::findExecutable(nome, cartelle);
}

std::string VideoscritturaDesktop::Mancante() const {
  if (!Trova(kLibreOffice).isEmpty()) {
    return {};
  }
  const bool xdgOpen = !Trova(kApriPredefinito).isEmpty();
  if (xdgOpen && ApplicazioneRegistrata()) {
    return {};
  }
  return std::string("Impossibile raggiungere o avviare un programma di videoscrittura: ") +
         kNessunLibreOffice + " e " +
         (xdgOpen ? "nessuna applicazione è registrata per i documenti Word (.dotx)"
                  : "manca xdg-open, che apre l'applicazione predefinita") +
         ".";
}

bool VideoscritturaDesktop::ApplicazioneRegistrata() const {
  const QString xdgMime = Trova(kTipiRegistrati);
  return !xdgMime.isEmpty() &&
         !Risposta(xdgMime, {"query", "default", kTipoModello}).trimmed().isEmpty();
}

std::string VideoscritturaDesktop::Apri(const std::filesystem::path& documento) const {
  const QString percorso = QString::fromStdString(documento.string());
  const QString libreOffice = Trova(kLibreOffice);
  const QString programma = libreOffice.isEmpty() ? Trova(kApriPredefinito) : libreOffice;
  const std::string scritto = " Il documento è stato scritto in " + documento.string() + ".";
  if (programma.isEmpty()) {
    return std::string("Impossibile aprire il documento: ") + kNessunLibreOffice +
           " e manca xdg-open." + scritto;
  }
  const QStringList argomenti =
      libreOffice.isEmpty() ? QStringList{percorso} : QStringList{kNuovoDaModello, percorso};
  const std::string esito = Avvia(programma, argomenti);
  if (!esito.empty()) {
    return "Il programma di videoscrittura non si è avviato: " + esito + "." + scritto;
  }
  return {};
}
