#pragma once

#include <string>

// The general text of a number, written into input boxes: up to 15
// significant digits, no grouping, no trailing zeros, whole numbers as plain
// digits, and an exponent form such as 1E+20 or 1.5E-07 for magnitudes from
// 1E+15 up and below 0.0001 (0.0001 is plain, 0.00001 is 1E-05). It always
// uses the point, so the numeric reading of the text gives the number back.
std::string TestoGenerale(double valore);
