// Picture of a profile for the README: the small network of the tests,
// drawn on its A3 sheet; or the
// sheet as PDF, SVG or DXF. Usage: profilo_png FILE.png|.pdf|.svg|.dxf
#include <QGuiApplication>
#include <cstdio>

#include "network/progetto_rete.h"
#include "network_report/esporta_profilo.h"
#include "rete_profilo.h"

int main(int argc, char** argv) {
  QGuiApplication applicazione(argc, argv);
  if (argc != 2) {
    std::fputs("uso: profilo_png FILE.png\n", stderr);
    return 2;
  }
  const Rete rete = ReteConSalto();
  const RisultatiRete risultati = ProgettaRete(rete);
  DisegnoProfilo disegno;
  disegno.profilo = ComponiProfilo(rete, risultati, PercorsoPrincipale(rete, risultati));
  disegno.intestazione = {QStringLiteral("Fognatura mista di via Roma"),
                          QStringLiteral("13/12/2026")};
  disegno.locale = QLocale(QLocale::Italian, QLocale::Italy);
  const QString percorso = QString::fromLocal8Bit(argv[1]);
  if (!percorso.endsWith(QStringLiteral(".png"))) {
    const std::string errore = EsportaProfilo(disegno, argv[1]);
    std::fputs(errore.c_str(), stderr);
    return errore.empty() ? 0 : 1;
  }
  return ImmagineProfilo(disegno, 2400, 150).save(percorso) ? 0 : 1;
}
