// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number rules that the four generators share: how a number is drawn, how a decimal
// operand is built, how the remainder by 10 is taken and how numbers and operations are written.
//
// Every operand has at most three decimals, so values are kept as whole thousandths. The draws,
// sums, products and tests are then exact: a value that lies on a test's boundary is decided as
// the rule states it on exact numbers, with no floating-point rounding either way.

#include <cstdint>
#include <string>

#include "casuale.h"

namespace numerello {

/// A number in thousandths: 12.5 is 12500, 7 is 7000.
using Millesimi = std::int64_t;
inline constexpr Millesimi kMille = 1000;

/// A whole number as thousandths.
constexpr Millesimi interi(std::int64_t n) {
    return n * kMille;
}

/// Whole-number draw in [lo, hi): lo + floor((hi - lo) * u).
inline std::int64_t estraiIntero(std::int64_t lo, std::int64_t hi) {
    const auto k = static_cast<std::int64_t>(casuale().estrai24());
    return lo + (((hi - lo) * k) >> Casuale::kBit);
}

/// Fraction draw: 1, 2 or 3 decimals with equal chance, then u rounded to that many decimals,
/// halves to the even neighbour. From 0 to 1, both included.
Millesimi estraiFrazione();

/// Decimal-magnitude draw, form by tenths of a maximum `m`: 1 + floor(u * m / 100, / 10 or / 1)
/// plus a fraction in cases 1 to 3, the fraction alone in case 4. The fraction is also stored
/// in `frazione`.
Millesimi estraiGrandezzaDecimi(std::int64_t m, Millesimi& frazione);

/// Decimal-magnitude draw, form by three bounds: 1 + floor(u * b1, b2 or b3) plus a fraction in
/// cases 1 to 3, the fraction alone in case 4.
Millesimi estraiGrandezzaLimiti(std::int64_t b1, std::int64_t b2, std::int64_t b3);

/// x mod 10, where x is first rounded to a whole number, halves to the even neighbour.
int resto10(Millesimi x);

/// Appends the whole-number text of `n` (n >= 0): "." between groups of three digits.
void scriviIntero(std::string& testo, std::int64_t n);

/// Appends the decimal text of `x`: the whole part as `scriviIntero` ("0" when zero), then ","
/// and up to three decimals without trailing zeros; a whole value has no ",".
void scriviDecimale(std::string& testo, Millesimi x);

}  // namespace numerello
