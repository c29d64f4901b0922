#pragma once

#include <string>

// The general text of a number, written into input boxes: up to 15
// significant digits, no grouping, no trailing zeros, whole numbers as plain
// digits, and an exponent form such as 1E+20 or 1.5E-07 where the plain form
// would need more than 15 digits or more than four leading zeros. It always
// uses the point, so the numeric reading of the text gives the number back.
std::string TestoGenerale(double valore);
