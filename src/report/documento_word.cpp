#include "report/documento_word.h"

#include <optional>

#include "calc/colonne.h"
#include "report/errore_word.h"
#include "report/passo.h"
#include "report/tabelle_report.h"

namespace {

const char* const kCarattereTesto = "Courier new";
constexpr float kPuntiTesto = 10;

// A running word processor, or one started now; the message and nothing
// when neither works.
std::optional<word::Applicazione> OttieniWord(SessioneWord& sessione,
                                              const AvvisoUtente& mostraMessaggio) {
  try {
    return sessione.Attach();
  } catch (const ErroreWord&) {
  }
  try {
    return sessione.Create();
  } catch (const std::exception& e) {
    mostraMessaggio(e.what());
    return std::nullopt;
  }
}

void ScriviIntestazione(const word::Applicazione& app, const Separatori& separatori) {
  for (const LineaIntestazione& linea : LineeIntestazione()) {
    Prova([&] {
      app.Selection().TypeText(linea.titoloRelazione +
                               FormattaMaschera(linea.valore, linea.mascheraRelazione, separatori) +
                               kACapo);
    });
  }
}

}  // namespace

void DocumentoWord(SessioneWord& sessione, const Separatori& separatori,
                   const AvvisoUtente& mostraMessaggio) {
  const std::optional<word::Applicazione> app = OttieniWord(sessione, mostraMessaggio);
  if (!app) {
    return;
  }
  Prova([&] { app->Visible(true); });
  Prova([&] { app->Application().WindowState(word::kFinestraMassimizzata); });
  Prova([&] { app->Documents().Add(); });
  Prova([&] { sessione.Global().Selection().Font().Name(kCarattereTesto); });
  Prova([&] { sessione.Global().Selection().Font().Size(kPuntiTesto); });
  ScriviIntestazione(*app, separatori);
  Prova([&] { app->Selection().TypeText(kACapo); });
  Prova([&] { sessione.Global().Selection().ParagraphFormat().Alignment(word::kAllineaCentro); });
  ScriviTabelle(sessione, *app, separatori);
  FormattaIntestazioni(sessione);
  if (const std::optional<std::string> errore = sessione.Consegna()) {
    mostraMessaggio(*errore);
  }
}
