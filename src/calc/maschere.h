#pragma once

#include <string>
#include <string_view>

// The separators of the user's locale, as the masks write them.
struct Separatori {
  std::string decimale;
  std::string migliaia;
};

// A number as text under a mask such as "###0.0", "##0.###0" or "###,##0":
// rounded to as many decimal places as the mask has placeholders after the
// point, every one of them printed so that columns align; the value taken at
// 15 significant digits and halves rounded away from zero (1.005 under "#0.#0"
// is 1.01); integer digits never cut, at least one shown; grouping by three
// where the integer part has a comma; no minus sign on a value that rounds to
// zero. The value must be finite.
std::string FormattaMaschera(double valore, std::string_view maschera,
                             const Separatori& separatori);

// The most decimals a widened mask shows.
inline constexpr int kDecimaliMassimiEsatti = 10;

// The mask itself when it shows the value exactly (taken at 15 significant
// digits); otherwise the mask with just as many more decimal places as the
// value needs, up to kDecimaliMassimiEsatti: "###,##0" for 593.2 becomes
// "###,##0.0", "#0.###0" for 0.00035 becomes "#0.###00". For the inputs the
// headings name, which a fixed mask would round into a value nobody typed.
std::string MascheraEsatta(double valore, std::string_view maschera);
