#include "window/scrivi_su_file.h"

#include <gtest/gtest.h>
#include <sys/resource.h>

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QLineEdit>
#include <QLocale>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <csignal>
#include <functional>
#include <memory>

#include "calc/variabili_pubbliche.h"
#include "report/tabella_testo.h"
#include "window/form_principale.h"

namespace {

QByteArray Leggi(const QString& percorso) {
  QFile file(percorso);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

class ScriviSuFile : public ::testing::Test {
 protected:
  void SetUp() override {
    AzzeraStato();
    form = std::make_unique<FormPrincipale>();
    form->show();
    const QLocale locale = QLocale::system();
    separatori = {locale.decimalPoint().toStdString(), locale.groupSeparator().toStdString()};
  }

  // Clicks "Scrivi su file" and hands the modal window that opens to risposta.
  void Clicca(const std::function<void(QWidget*)>& risposta) {
    QTimer::singleShot(0, [risposta] {
      QWidget* modale = QApplication::activeModalWidget();
      ASSERT_NE(modale, nullptr) << "no dialog opened";
      risposta(modale);
    });
    QTest::mouseClick(form->Command4, Qt::LeftButton);
  }

  // Answers the save dialog with a file of the temporary folder.
  void Salva(const QString& nome, bool cambiaTipo = false) {
    Clicca([&](QWidget* modale) {
      auto* dialogo = qobject_cast<QFileDialog*>(modale);
      ASSERT_NE(dialogo, nullptr);
      proposto = dialogo->selectedFiles().value(0);
      if (cambiaTipo) {
        // As the user does: the file-type list, one down.
        auto* tipo = dialogo->findChild<QComboBox*>("fileTypeCombo");
        ASSERT_NE(tipo, nullptr);
        QTest::keyClick(tipo, Qt::Key_Down);
        ASSERT_EQ(dialogo->selectedNameFilter(), "CSV per fogli di calcolo (*.csv)");
      }
      dialogo->selectFile(cartella.filePath(nome));
      static_cast<QDialog*>(dialogo)->accept();  // the dialog's own accept checks the name
    });
  }

  std::unique_ptr<FormPrincipale> form;
  Separatori separatori;
  QTemporaryDir cartella;
  QString proposto;
};

TEST_F(ScriviSuFile, WritesTheTableAsTextProposingTheFileName) {
  Salva("tabella.txt");
  EXPECT_TRUE(proposto.endsWith("/CIRCOLARE.txt")) << proposto.toStdString();
  EXPECT_EQ(Leggi(cartella.filePath("tabella.txt")).toStdString(), TabellaTesto(separatori));
  EXPECT_EQ(form->Text5->text(), "CIRCOLARE");
  EXPECT_EQ(Stato().NomeFile, "CIRCOLARE");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files), QStringList{"tabella.txt"});
}

TEST_F(ScriviSuFile, WritesCsvWhenChosen) {
  Salva("tabella", true);
  EXPECT_EQ(Leggi(cartella.filePath("tabella.csv")).toStdString(), TabellaCsv(separatori));
}

TEST_F(ScriviSuFile, BlankTableIsToldAndNothingWritten) {
  QTest::keyClick(form->Text2, Qt::Key_A, Qt::ControlModifier);
  QTest::keyClicks(form->Text2, "x");
  QString messaggio;
  Clicca([&](QWidget* modale) {
    auto* box = qobject_cast<QMessageBox*>(modale);
    ASSERT_NE(box, nullptr) << "a message, not the save dialog";
    messaggio = box->text();
    box->accept();
  });
  EXPECT_TRUE(messaggio.startsWith(QString::fromUtf8("La tabella è vuota")))
      << messaggio.toStdString();
  EXPECT_EQ(form->Text2->text(), "x");
}

// The dialog proposes the name inside a folder that exists: the Documents
// folder when there is one, the home folder on a machine without it.
TEST_F(ScriviSuFile, TheProposedFolderExists) {
  const QByteArray casa = qgetenv("HOME");
  const QByteArray configurazione = qgetenv("XDG_CONFIG_HOME");
  QTemporaryDir nuovaCasa;
  qputenv("HOME", nuovaCasa.path().toUtf8());
  qputenv("XDG_CONFIG_HOME", (nuovaCasa.path() + "/.config").toUtf8());
  const auto cartellaDelDialogo = [this] {
    QString cartellaDialogo;
    Clicca([&](QWidget* modale) {
      auto* dialogo = qobject_cast<QFileDialog*>(modale);
      ASSERT_NE(dialogo, nullptr);
      cartellaDialogo = QFileInfo(dialogo->selectedFiles().value(0)).absolutePath();
      dialogo->reject();
    });
    return cartellaDialogo;
  };
  EXPECT_EQ(cartellaDelDialogo(), QDir(nuovaCasa.path()).absolutePath()) << "no Documents folder";
  ASSERT_TRUE(QDir(nuovaCasa.path()).mkdir("Documents"));
  EXPECT_EQ(cartellaDelDialogo(), QDir(nuovaCasa.path()).absoluteFilePath("Documents"));
  qputenv("HOME", casa);
  if (configurazione.isNull()) {
    qunsetenv("XDG_CONFIG_HOME");
  } else {
    qputenv("XDG_CONFIG_HOME", configurazione);
  }
}

TEST(ScritturaSicura, AFailedWriteLeavesNothingUnderTheUsersName) {
  QTemporaryDir cartella;
  const QString percorso = cartella.filePath("tabella.txt");
  ASSERT_EQ(ScriviFileSicuro(percorso, "vecchio contenuto\n"), "");
  // A full disk, for real: a file size limit makes the write fail half-way.
  rlimit prima{};
  getrlimit(RLIMIT_FSIZE, &prima);
  const auto gestore = std::signal(SIGXFSZ, SIG_IGN);
  rlimit limite = prima;
  limite.rlim_cur = 1000;
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &limite), 0);
  const QString errore = ScriviFileSicuro(percorso, QByteArray(100000, 'x'));
  setrlimit(RLIMIT_FSIZE, &prima);
  std::signal(SIGXFSZ, gestore);
  EXPECT_FALSE(errore.isEmpty());
  EXPECT_EQ(Leggi(percorso), "vecchio contenuto\n");
  EXPECT_EQ(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden), QStringList{"tabella.txt"})
      << "no temporary file is left behind";

  // A name that is taken by a folder.
  ASSERT_TRUE(QDir(cartella.path()).mkdir("cartella"));
  EXPECT_FALSE(ScriviFileSicuro(cartella.filePath("cartella"), "x").isEmpty());
}

}  // namespace
