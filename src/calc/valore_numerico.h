#pragma once

#include <string_view>

// The numeric value of a text: its longest leading numeric prefix read as a
// double, with the point or the comma as decimal separator whatever the
// locale. Blanks before and inside the number are skipped; then an optional
// sign, digits with at most one separator ("1.000,5" stops at the comma: 1),
// an optional exponent (E or e, optional sign,
// digits). "&H" and "&O" introduce hexadecimal and octal whole numbers. No
// prefix gives 0; a prefix beyond the double range gives infinity of its sign.
// It never fails and reads in time linear in the text.
double ValoreNumerico(std::string_view testo);

// The same reading, and whether it took the whole text (blanks aside): false
// when it stopped early, as on "1.000,5" (read as 1) or on a word (read as
// 0). An empty text is read whole.
struct LetturaNumerica {
  double valore;
  bool intero;
};
LetturaNumerica LeggiNumero(std::string_view testo);
