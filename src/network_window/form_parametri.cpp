/*
 * Builds the parameter form from kGruppi. A key that has choices gets a combo box; every other key
 * gets a line edit showing the core's default as placeholder. The form holds no values of its own:
 * each edit goes to DocumentoRete through ImpostaParametri. The form then redraws from the
 * document when it signals a single changed key, a replaced document, or a recomputation, which
 * marks the boxes the core flagged. Each redraw of a key also re-runs Abilita, which turns the
 * rain boxes on or off from the network type and method.
 */
#include "network_window/form_parametri.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QVBoxLayout>
#include <vector>

#include "calc/valore_numerico.h"
#include "hydraulics/formule.h"
#include "hydraulics/serie_tubazioni.h"
#include "network/parametri.h"
#include "network_window/documento_rete.h"
#include "network_window/foglio_rete.h"

namespace {

struct Campo {
  const char* chiave;
  const char* etichetta;
};

struct Gruppo {
  const char* titolo;
  std::vector<Campo> campi;
};

// The order here is the display order. Each key also becomes the widget's object name and the key
// sent to the document, and this includes kChiaveEpsg.
const Gruppo kGruppi[] = {
    {"Pioggia",
     {{"tipo_rete", "Tipo di rete"},
      {"metodo", "Metodo"},
      {"a", "a (mm/hⁿ)"},
      {"n", "n (durate da 1 h)"},
      {"n_breve", "n per durate sotto 1 h"},
      {"tempo_accesso_min", "Tempo di accesso (min)"},
      {"w0_m3_ha", "Piccoli invasi w0 (m³/ha)"}}},
    {"Acque nere",
     {{"dotazione_l_ab_g", "Dotazione (l/(ab·giorno))"},
      {"coeff_restituzione", "Coeff. di restituzione α"},
      {"coeff_punta", "Coeff. di punta Cp"}}},
    {"Tubazioni e resistenza",
     {{"formula", "Formula"},
      {"coefficiente", "Coefficiente"},
      {"serie", "Serie"},
      {"dn_minimo_mm", "Diametro nominale minimo (mm)"}}},
    {"Limiti",
     {{"riempimento_max_perc", "Riempimento massimo (%)"},
      {"velocita_min_m_s", "Velocità minima (m/s)"},
      {"velocita_max_m_s", "Velocità massima (m/s)"},
      {"pendenza_min_permille", "Pendenza minima (‰)"},
      {"pendenza_max_permille", "Pendenza massima (‰)"},
      {"scavo_max_m", "Scavo massimo (m)"}}},
    {"Quote",
     {{"ricoprimento_min_m", "Ricoprimento minimo (m)"},
      {"allineamento", "Allineamento ai pozzetti"},
      {"salto_min_m", "Salto minimo (m)"},
      {kChiaveEpsg, "Sistema di riferimento (EPSG)"}}},
};

// The rain's boxes, off for a foul network; the storage box, off for
// corrivazione.
const char* const kChiaviPioggia[] = {"metodo",  "a", "n", "n_breve", "tempo_accesso_min",
                                      "w0_m3_ha"};
// Applied to a flagged box in Segna and cleared with an empty style sheet.
const char* const kSegno = "QLineEdit, QComboBox { border: 2px solid #d46a00; }";

// An empty list means the key has no choices, and Crea then gives it a line edit. The order of the
// items sets the combo's indices, and the first one is the fallback in Mostra.
QStringList Scelte(const std::string& chiave) {
  QStringList scelte;
  if (chiave == "metodo") {
    scelte << NomeMetodo(Metodo::Corrivazione) << NomeMetodo(Metodo::Invaso);
  } else if (chiave == "tipo_rete") {
    scelte << NomeTipoRete(TipoRete::Mista) << NomeTipoRete(TipoRete::Bianche)
           << NomeTipoRete(TipoRete::Nere);
  } else if (chiave == "allineamento") {
    scelte << NomeAllineamento(AllineamentoTubi::Cielo)
           << NomeAllineamento(AllineamentoTubi::Fondo);
  } else if (chiave == "formula") {
    for (const LeggeResistenza& legge : LeggiResistenza()) {
      scelte << QString::fromUtf8(legge.nome);
    }
  } else if (chiave == "serie") {
    for (const Serie& serie : SerieTubazioni()) {
      scelte << QString::fromUtf8(serie.nome);
    }
  }
  return scelte;
}

QString Da(const std::string& testo) {
  return QString::fromStdString(testo);
}

}  // namespace

// predefiniti_ is filled from a default ParametriRete before Crea reads it for placeholders. Crea
// must run before MostraTutto, because Mostra only finds the widgets that Crea stored.
FormParametri::FormParametri(DocumentoRete& documento, QWidget* genitore)
    : QWidget(genitore), documento_(documento), predefiniti_(TestiDi(ParametriRete{})) {
  Crea();
  MostraTutto();
  connect(&documento_, &DocumentoRete::ParametroCambiato, this, &FormParametri::Mostra);
  connect(&documento_, &DocumentoRete::Sostituito, this, &FormParametri::MostraTutto);
  connect(&documento_, &DocumentoRete::Ricalcolato, this, &FormParametri::Segna);
}

// Line edits are looked up first, then lists. A key with neither gives null.
QWidget* FormParametri::Campo(const std::string& chiave) const {
  if (const auto casella = caselle_.find(chiave); casella != caselle_.end()) {
    return casella->second;
  }
  const auto lista = liste_.find(chiave);
  return lista == liste_.end() ? nullptr : lista->second;
}

void FormParametri::Crea() {
  // Every widget is parented to the form or to its group box, so Qt deletes them with the form.
  auto* colonna = new QVBoxLayout(this);
  for (const Gruppo& gruppo : kGruppi) {
    auto* riquadro = new QGroupBox(QString::fromUtf8(gruppo.titolo), this);
    auto* righe = new QFormLayout(riquadro);
    for (const auto& [chiave, etichetta] : gruppo.campi) {
      const QStringList scelte = Scelte(chiave);
      QWidget* campo = nullptr;
      if (!scelte.isEmpty()) {
        auto* lista = new QComboBox(riquadro);
        lista->addItems(scelte);
        // activated fires only on a user's choice, not on the setCurrentIndex in Mostra, so
        // redrawing from the document does not send the value back.
        connect(lista, &QComboBox::activated, this, [this, lista, chiave = std::string(chiave)] {
          if (chiave == "formula") {
            SceltaFormula();
          } else {
            documento_.ImpostaParametri({{chiave, lista->currentText().toStdString()}});
          }
        });
        liste_[chiave] = lista;
        campo = lista;
      } else {
        auto* casella = new QLineEdit(riquadro);
        casella->setAlignment(Qt::AlignRight);
        const auto predefinito = predefiniti_.find(chiave);
        if (predefinito != predefiniti_.end()) {
          // The default as a number is written in the locale, as the tables are.
          const LetturaNumerica numero = LeggiNumero(predefinito->second);
          casella->setPlaceholderText(
              numero.intero && !predefinito->second.empty()
                  ? Da(TestoNumero(numero.valore, QLocale().decimalPoint().front().toLatin1()))
                  : Da(predefinito->second));
        }
        // The text goes to the document as typed, unread. Reading it as a number happens only when
        // the sheet is computed.
        connect(casella, &QLineEdit::editingFinished, this,
                [this, casella, chiave = std::string(chiave)] {
                  documento_.ImpostaParametri({{chiave, casella->text().toStdString()}});
                });
        caselle_[chiave] = casella;
        campo = casella;
      }
      campo->setObjectName(QString::fromUtf8(chiave));
      righe->addRow(QString::fromUtf8(etichetta), campo);
    }
    colonna->addWidget(riquadro);
  }
  // The stretch keeps the groups packed at the top of the column.
  colonna->addStretch();
}

// A law picked from the list brings the preset the calculator opens it on;
// both are one step.
void FormParametri::SceltaFormula() {
  QComboBox* lista = liste_.at("formula");
  const std::optional<Formula> formula = FormulaDiNome(lista->currentText().toStdString());
  // A name that maps to no formula sends nothing, leaving the document as it was.
  if (!formula) {
    return;
  }
  const LeggeResistenza& legge = Legge(*formula);
  // The coefficient is the law's preset at its predefinita index, written in the locale's
  // separator like the other boxes.
  const double coefficiente = legge.preimpostazioni[legge.predefinita].valore;
  const char separatore = QLocale().decimalPoint().front().toLatin1();
  documento_.ImpostaParametri({{"formula", lista->currentText().toStdString()},
                               {"coefficiente", TestoNumero(coefficiente, separatore)}});
}

void FormParametri::Mostra(const std::string& chiave) {
  const QString testo = Da(documento_.Parametro(chiave));
  if (const auto casella = caselle_.find(chiave); casella != caselle_.end()) {
    // The text is set only when it differs, because setText moves the cursor to the end of a box
    // the user may be editing.
    if (casella->second->text() != testo) {
      casella->second->setText(testo);
    }
  } else if (const auto lista = liste_.find(chiave); lista != liste_.end()) {
    // The list's signals are blocked while its index is set, so nothing connected to it reacts to
    // a redraw.
    const QSignalBlocker blocco(lista->second);
    // An empty text shows the core's default.
    const auto predefinito = predefiniti_.find(chiave);
    const QString mostrato =
        testo.isEmpty() && predefinito != predefiniti_.end() ? Da(predefinito->second) : testo;
    // findText gives -1 for a text not in the list, and std::max turns that into the first choice.
    lista->second->setCurrentIndex(std::max(0, lista->second->findText(mostrato)));
  }
  // Runs after every key, so a change to tipo_rete or metodo from undo also updates which boxes
  // are enabled.
  Abilita();
}

void FormParametri::MostraTutto() {
  for (const auto& [chiave, casella] : caselle_) {
    Mostra(chiave);
  }
  for (const auto& [chiave, lista] : liste_) {
    Mostra(chiave);
  }
}

void FormParametri::Abilita() {
  const bool nere = liste_.at("tipo_rete")->currentText() == NomeTipoRete(TipoRete::Nere);
  for (const char* chiave : kChiaviPioggia) {
    Campo(chiave)->setEnabled(!nere);
  }
  const bool invaso = liste_.at("metodo")->currentText() == NomeMetodo(Metodo::Invaso);
  Campo("w0_m3_ha")->setEnabled(!nere && invaso);
}

void FormParametri::Segna() {
  // SegnoParametro gives null for an unflagged key. The tooltip and style change together, and
  // only when the message differs, so a repeated recomputation with the same marks touches
  // nothing.
  const auto segna = [this](const std::string& chiave, QWidget* campo) {
    const std::string* segno = documento_.SegnoParametro(chiave);
    const QString suggerimento = segno != nullptr ? Da(*segno) : QString();
    if (campo->toolTip() != suggerimento) {
      campo->setToolTip(suggerimento);
      campo->setStyleSheet(segno != nullptr ? kSegno : "");
    }
  };
  for (const auto& [chiave, casella] : caselle_) {
    segna(chiave, casella);
  }
  for (const auto& [chiave, lista] : liste_) {
    segna(chiave, lista);
  }
}
