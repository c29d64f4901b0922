#pragma once

#include <QProcess>
#include <QStandardPaths>
#include <QStringList>
#include <QTemporaryDir>
#include <chrono>
#include <filesystem>
#include <string>
#include <vector>

// A real program of the system run to read back what was written
// (pdftotext, ogrinfo, soffice): its standard output, empty when it failed.
inline std::string Esegui(const std::string& programma, const std::vector<std::string>& argomenti,
                          std::chrono::milliseconds attesa = std::chrono::minutes(3)) {
  const QString trovato =
      QStandardPaths::findExecutable(QString::fromStdString(programma), {"/usr/bin", "/bin"});
  if (trovato.isEmpty()) {
    return {};
  }
  QStringList lista;
  for (const std::string& argomento : argomenti) {
    lista.append(QString::fromStdString(argomento));
  }
  QProcess processo;
  processo.start(trovato, lista);
  if (!processo.waitForFinished(static_cast<int>(attesa.count())) || processo.exitCode() != 0) {
    return {};
  }
  return processo.readAllStandardOutput().toStdString();
}

// A folder of the test, removed with it.
class Cartella {
 public:
  std::filesystem::path operator/(const std::string& nome) const {
    return std::filesystem::path(cartella_.path().toStdString()) / nome;
  }
  std::filesystem::path Percorso() const { return cartella_.path().toStdString(); }

 private:
  QTemporaryDir cartella_;
};
