// Any finite number under any of the program's masks and separators: the
// mask's decimal places, at least one integer digit, and the value itself
// rounded to those places.
#include <fuzzer/FuzzedDataProvider.h>

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

#include "calc/maschere.h"

namespace {

struct MascheraNota {
  const char* maschera;
  int decimali;
  bool raggruppa;
};

constexpr MascheraNota kMaschere[] = {
    {"###0.0", 1, false}, {"##0.###0", 4, false}, {"###0.#0", 2, false}, {"#####0.#0", 2, false},
    {"###,##0", 0, true}, {"#0.#0", 2, false},    {"#0.###0", 4, false}, {"0.0", 1, false},
    {"0.###0", 4, false}, {"###.###0", 4, false}, {"####.#0", 2, false}, {"######.#0", 2, false},
    {"####.#", 1, false}, {"###.####", 4, false}, {"####.##", 2, false}, {"######.##", 2, false},
};

struct CoppiaSeparatori {
  const char* decimale;
  const char* migliaia;
};

constexpr CoppiaSeparatori kSeparatori[] = {
    {".", ","}, {",", "."}, {"d", "_"}, {"\u066B", "\u202F"}, {",", "\u00A0"}};

bool Cifre(const std::string& testo) {
  return !testo.empty() && testo.find_first_not_of("0123456789") == std::string::npos;
}

// Splits off the grouping separators, checking they stand every three digits.
std::string SenzaGruppi(const std::string& intera, const std::string& separatore) {
  std::string cifre;
  std::size_t pos = 0;
  while (true) {
    const std::size_t prossimo = intera.find(separatore, pos);
    const std::string gruppo = intera.substr(pos, prossimo - pos);
    if (!Cifre(gruppo) || (pos > 0 && gruppo.size() != 3) || gruppo.size() > 3) {
      std::abort();
    }
    cifre += gruppo;
    if (prossimo == std::string::npos) {
      return cifre;
    }
    pos = prossimo + separatore.size();
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t dimensione) {
  FuzzedDataProvider fornitore(dati, dimensione);
  const MascheraNota& m = fornitore.PickValueInArray(kMaschere);
  const auto& sep = fornitore.PickValueInArray(kSeparatori);
  const double valore = std::bit_cast<double>(fornitore.ConsumeIntegral<std::uint64_t>());
  if (!std::isfinite(valore)) {
    return -1;
  }
  const Separatori separatori{sep.decimale, sep.migliaia};
  std::string testo = FormattaMaschera(valore, m.maschera, separatori);
  const bool negativo = testo.rfind('-', 0) == 0;
  if (negativo) {
    testo.erase(0, 1);
  }
  const std::size_t punto = m.decimali > 0 ? testo.rfind(separatori.decimale) : std::string::npos;
  if (m.decimali > 0 && punto == std::string::npos) {
    std::abort();
  }
  const std::string intera = testo.substr(0, punto);
  const std::string decimali =
      m.decimali > 0 ? testo.substr(punto + separatori.decimale.size()) : std::string();
  const std::string cifreIntere = m.raggruppa ? SenzaGruppi(intera, separatori.migliaia) : intera;
  if (!Cifre(cifreIntere) || static_cast<int>(decimali.size()) != m.decimali ||
      (m.decimali > 0 && !Cifre(decimali))) {
    std::abort();
  }
  // Read back, the text is the value to within half a unit of its last place
  // (and the 15 significant digits it was taken at, which may lie beyond the
  // double range: hence long double).
  const long double letto = std::strtold((cifreIntere + "." + decimali + "0").c_str(), nullptr);
  const long double tolleranza =
      0.5L * std::pow(10.0L, -m.decimali) * (1 + 1e-9L) + std::fabs(valore) * 1e-14L;
  if (std::fabs((negativo ? -letto : letto) - valore) > tolleranza) {
    std::abort();
  }
  if (negativo && letto == 0) {
    std::abort();  // a value that rounds to zero carries no sign
  }
  return 0;
}
