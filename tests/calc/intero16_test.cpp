/*
 * Checks Intero16, a signed integer held to the range -32768 to 32767. Construction, arithmetic
 * and increment raise ErroreOverflow outside that range. ArrotondaIntero16 rounds a real to the
 * nearest Intero16, taking halves to the even neighbour, and raises when the rounded result is out
 * of range or the real is not finite.
 */
#include "calc/intero16.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "calc/errori.h"

namespace {

TEST(Intero16, ArithmeticStaysInRangeOrRaises) {
  const Intero16 massimo = 32767;
  const Intero16 minimo = -32768;
  EXPECT_EQ(massimo - 1, 32766);
  EXPECT_EQ(minimo + 1, -32767);
  // One past either end raises, and so does a product like 200 * 200 = 40000 whose operands are
  // both in range.
  EXPECT_THROW(massimo + 1, ErroreOverflow);
  EXPECT_THROW(minimo - 1, ErroreOverflow);
  EXPECT_THROW(Intero16(200) * 200, ErroreOverflow);
  EXPECT_THROW(Intero16(32768), ErroreOverflow);
  Intero16 contatore = 32766;
  ++contatore;
  EXPECT_EQ(contatore, 32767);
  // The increment raises before it stores, so the counter keeps its old value.
  EXPECT_THROW(++contatore, ErroreOverflow);
  EXPECT_EQ(contatore, 32767) << "a failed step leaves the count as it was";
}

TEST(Intero16, RealsRoundToNearestWithHalvesToEven) {
  const struct {
    double reale;
    int atteso;
  } casi[] = {
      {2.5, 2},    {3.5, 4},    {1.5, 2},       {0.5, 0},         {-2.5, -2},         {-3.5, -4},
      {33.33, 33}, {16.67, 17}, {2.4999999, 2}, {32767.4, 32767}, {-32768.5, -32768}, {-0.4, 0},
  };
  for (const auto& caso : casi) {
    EXPECT_EQ(ArrotondaIntero16(caso.reale), caso.atteso) << caso.reale;
  }
}

TEST(Intero16, RealsOutsideTheRangeRaise) {
  // The range is checked after rounding: 32767.5 rounds to 32768 and raises, while -32768.5 rounds
  // to the even -32768 and is accepted.
  for (double reale : {32767.5, -32768.51, 1e10, std::numeric_limits<double>::infinity(),
                       -std::numeric_limits<double>::infinity(), std::nan("")}) {
    EXPECT_THROW(ArrotondaIntero16(reale), ErroreOverflow) << reale;
  }
}

}  // namespace
