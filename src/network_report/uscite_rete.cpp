/*
 * Checks and writes the command-line outputs, the profile drawing and the report. ControllaUscite
 * checks extensions and option pairing before anything is written. ScriviUscite then starts an
 * offscreen Qt GUI application when none exists, builds one header from the project file's stem
 * and today's short date, and writes each output asked for. It collects every failure message
 * instead of stopping at the first.
 */
#include "network_report/uscite_rete.h"

#include <QDate>
#include <QGuiApplication>
#include <QLocale>
#include <algorithm>
#include <filesystem>
#include <memory>
#include <variant>

#include "network_report/esporta_profilo.h"
#include "network_report/relazione_rete.h"

namespace {

std::string Estensione(const std::string& percorso) {
  std::string estensione = std::filesystem::path(percorso).extension().string();
  // Lower-cased so ".PDF" and ".pdf" are accepted alike.
  std::transform(estensione.begin(), estensione.end(), estensione.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  return estensione;
}

// Painting text needs a GUI application; the tool never needs a display.
std::unique_ptr<QGuiApplication> ApplicazioneSenzaSchermo() {
  // An application already running is reused; the null pointer leaves nothing to destroy at the
  // end.
  if (QGuiApplication::instance() != nullptr) {
    return nullptr;
  }
  // Set before the application is built so Qt picks the offscreen platform and needs no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  // Static because a Qt application keeps using argc and argv for as long as it lives.
  static int argc = 1;
  static char nome[] = "zezu-rete";
  static char* argv[] = {nome, nullptr};
  return std::make_unique<QGuiApplication>(argc, argv);
}

std::string ScriviProfilo(const Rete& rete, const RisultatiRete& risultati,
                          const UsciteRete& uscite, const Intestazione& intestazione) {
  std::vector<std::size_t> percorso;
  if (uscite.da) {
    auto trovato = PercorsoDaNome(rete, *uscite.da);
    if (const auto* errore = std::get_if<std::string>(&trovato)) {
      return *errore;
    }
    percorso = std::get<std::vector<std::size_t>>(trovato);
  } else {
    percorso = PercorsoPrincipale(rete, risultati);
  }
  DisegnoProfilo disegno;
  disegno.profilo = ComponiProfilo(rete, risultati, percorso);
  disegno.intestazione = intestazione;
  // Called only when a profile path was given, so the dereference has a value.
  return EsportaProfilo(disegno, *uscite.profilo);
}

}  // namespace

std::string ControllaUscite(const UsciteRete& uscite) {
  if (uscite.profilo) {
    const std::string estensione = Estensione(*uscite.profilo);
    if (estensione != ".pdf" && estensione != ".svg" && estensione != ".dxf") {
      return "Il profilo si scrive in un file .pdf, .svg o .dxf: " + *uscite.profilo + ".";
    }
  } else if (uscite.da) {
    return "L'opzione --da sceglie il tratto del profilo: serve anche --profilo.";
  }
  // Only .docx is accepted here, in any letter case.
  if (uscite.relazione && Estensione(*uscite.relazione) != ".docx") {
    return "La relazione si scrive in un file .docx: " + *uscite.relazione + ".";
  }
  return {};
}

std::vector<std::string> ScriviUscite(const Rete& rete, const RisultatiRete& risultati,
                                      const std::string& progetto, const UsciteRete& uscite) {
  if (!uscite.profilo && !uscite.relazione) {
    return {};
  }
  // Held until the function returns, so the application outlives every drawing below.
  const auto applicazione = ApplicazioneSenzaSchermo();
  const QLocale locale;
  const Intestazione intestazione{
      QString::fromStdString(std::filesystem::path(progetto).stem().string()),
      locale.toString(QDate::currentDate(), QLocale::ShortFormat)};
  std::vector<std::string> errori;
  if (uscite.profilo) {
    if (std::string errore = ScriviProfilo(rete, risultati, uscite, intestazione);
        !errore.empty()) {
      errori.push_back(errore);
    }
  }
  if (uscite.relazione) {
    // The report reuses the profile's header, so both outputs show the same project name and date.
    const DatiRelazione dati{intestazione.progetto, intestazione.data, locale};
    if (std::string errore = ScriviRelazioneRete(rete, risultati, dati, *uscite.relazione);
        !errore.empty()) {
      errori.push_back(errore);
    }
  }
  return errori;
}
