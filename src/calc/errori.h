#pragma once

#include <stdexcept>
#include <string>

// Run-time errors of the calculation and grid path. None of them is handled
// where it arises: they travel up to the event that started the work.
class ErroreEsecuzione : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// An array index outside 0 … 1005.
class ErroreIndice : public ErroreEsecuzione {
 public:
  using ErroreEsecuzione::ErroreEsecuzione;
};

// A 16-bit count or index that does not fit.
class ErroreOverflow : public ErroreEsecuzione {
 public:
  using ErroreEsecuzione::ErroreEsecuzione;
};

// An invalid operation, a division by zero or an overflow in real arithmetic.
class ErroreVirgolaMobile : public ErroreEsecuzione {
 public:
  using ErroreEsecuzione::ErroreEsecuzione;
};

// Returns x when it is a finite number; otherwise raises the floating-point
// error, so that no NaN or infinity is ever stored.
double Controllato(double x, const char* operazione);
