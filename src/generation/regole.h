// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The number rules that the four generators share: how a number is drawn from the caller's
// random source, how a decimal operand is built, how the remainder by 10 is taken and how numbers
// and operations are written.
//
// Every operand has at most three decimals, so values are kept as whole thousandths. The draws,
// sums, products and tests are then exact: a value that lies on a test's boundary is decided as
// the rule states it on exact numbers, with no floating-point rounding either way.

#include <array>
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
inline std::int64_t estraiIntero(Casuale& casuale, std::int64_t lo, std::int64_t hi) {
    const auto k = static_cast<std::int64_t>(casuale.estrai24());
    return lo + (((hi - lo) * k) >> Casuale::kBit);
}

namespace detail {

inline constexpr std::array<std::int64_t, 4> kPotenze10 = {1, 10, 100, 1000};

// Whole part 1 + floor(k * num / (den * 2^24)) of a decimal-magnitude draw, on exact values.
inline std::int64_t parteIntera(Casuale& casuale, std::int64_t num, std::int64_t den) {
    const auto k = static_cast<std::int64_t>(casuale.estrai24());
    return 1 + (k * num) / (den * static_cast<std::int64_t>(Casuale::kScala));
}

}  // namespace detail

/// Fraction draw: 1, 2 or 3 decimals with equal chance, then u rounded to that many decimals,
/// halves to the even neighbour. From 0 to 1, both included.
inline Millesimi estraiFrazione(Casuale& casuale) {
    const auto decimali = static_cast<std::size_t>(estraiIntero(casuale, 1, 4));
    const auto k = static_cast<std::int64_t>(casuale.estrai24());
    // u * 10^d = k * 10^d / 2^24 exactly: a whole quotient and a remainder in 2^24ths.
    const std::int64_t scalato = k * detail::kPotenze10[decimali];
    std::int64_t quoziente = scalato >> Casuale::kBit;
    const std::int64_t resto = scalato & static_cast<std::int64_t>(Casuale::kScala - 1);
    const auto meta = static_cast<std::int64_t>(Casuale::kScala / 2);
    // Up when above the half, or on the half from an odd quotient. Written without branches:
    // the outcome is a coin toss, which a branch predictor cannot learn.
    quoziente +=
        static_cast<std::int64_t>((resto > meta) | ((resto == meta) & (quoziente % 2 == 1)));
    return quoziente * detail::kPotenze10[3 - decimali];
}

/// Decimal-magnitude draw, form by tenths of a maximum `m`: 1 + floor(u * m / 100, / 10 or / 1)
/// plus a fraction in cases 1 to 3, the fraction alone in case 4. The fraction is also stored
/// in `frazione`.
inline Millesimi estraiGrandezzaDecimi(Casuale& casuale, std::int64_t m, Millesimi& frazione) {
    const std::int64_t caso = estraiIntero(casuale, 1, 5);
    frazione = estraiFrazione(casuale);
    switch (caso) {
        case 1:
            return interi(detail::parteIntera(casuale, m, 100)) + frazione;
        case 2:
            return interi(detail::parteIntera(casuale, m, 10)) + frazione;
        case 3:
            return interi(detail::parteIntera(casuale, m, 1)) + frazione;
        default:
            return frazione;
    }
}

/// Decimal-magnitude draw, form by three bounds: 1 + floor(u * b1, b2 or b3) plus a fraction in
/// cases 1 to 3, the fraction alone in case 4.
inline Millesimi estraiGrandezzaLimiti(Casuale& casuale, std::int64_t b1, std::int64_t b2,
                                       std::int64_t b3) {
    const std::int64_t caso = estraiIntero(casuale, 1, 5);
    const Millesimi frazione = estraiFrazione(casuale);
    switch (caso) {
        case 1:
            return interi(detail::parteIntera(casuale, b1, 1)) + frazione;
        case 2:
            return interi(detail::parteIntera(casuale, b2, 1)) + frazione;
        case 3:
            return interi(detail::parteIntera(casuale, b3, 1)) + frazione;
        default:
            return frazione;
    }
}

/// x mod 10, where x is first rounded to a whole number, halves to the even neighbour.
inline int resto10(Millesimi x) {
    std::int64_t intero = x / kMille;
    const std::int64_t resto = x % kMille;
    if (resto > kMille / 2 || (resto == kMille / 2 && intero % 2 == 1)) {
        ++intero;
    }
    return static_cast<int>(intero % 10);
}

/// Appends the whole-number text of `n` (n >= 0): "." between groups of three digits.
void scriviIntero(std::string& testo, std::int64_t n);

/// Appends the decimal text of `x`: the whole part as `scriviIntero` ("0" when zero), then ","
/// and up to three decimals without trailing zeros; a whole value has no ",".
void scriviDecimale(std::string& testo, Millesimi x);

/// Appends `x` as a decimal text, or, for a whole operand, as a whole-number text.
inline void scriviNumero(std::string& testo, Millesimi x, bool decimale) {
    if (decimale) {
        scriviDecimale(testo, x);
    } else {
        scriviIntero(testo, x / kMille);
    }
}

}  // namespace numerello
