// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recipes as the worksheet rules give them, and the check of one operation read back
// against its recipe: shared by the tests of the dispatcher and of every page drawn through it.

#include <cmath>
#include <cstdint>
#include <string>

#include "copione.h"
#include "strutture.h"

namespace numerello::prova::ricette {

// The four kinds of operation a recipe can describe; controlla picks its checks by this value and
// by nothing else.
enum class Tipo { addizione, sottrazione, moltiplicazione, divisione };

// The recipes as the worksheet rules give them: range, code, kind and its four arguments.
struct Attesa {
    // The range value that names the recipe; d999 and d9999 differ from l999 and l9999 only by
    // their fraction, so whole-number and decimal ranges with the same bound stay apart.
    float limite;
    const char* codice;
    Tipo tipo;
    // The meaning of the four arguments depends on tipo: addition reads maximum, threshold,
    // minimum and addend count; subtraction maximum and minimum minuend; multiplication maximum,
    // minimum and the digits bar from a1, a3 and a4; division maximum, minimum dividend and the
    // divisor's lower and upper bounds.
    std::int64_t a1, a2, a3, a4;
    // When true, operands may be written with a ","; controlla then switches each kind to its
    // decimal bounds.
    bool decimali;
    // Only multiplication reads it: the multiplier must then be exactly 10, 100 or 1000, and the
    // remaining multiplier checks are skipped.
    bool per10;
};

constexpr float l100 = 100.0f, l500 = 500.0f, l999 = 999.0f, l9999 = 9999.0f, l99999 = 99999.0f,
                l999999 = 999999.0f, d999 = 999.1f, d9999 = 9999.1f;
// One-letter aliases so that each row of the table fits on a line.
constexpr auto A = Tipo::addizione, S = Tipo::sottrazione, M = Tipo::moltiplicazione,
               D = Tipo::divisione;

// clang-format off
constexpr Attesa kAttese[] = {
    {l100, "+2", A, 100, 10, 1, 2, false, false},       {l100, "+3", A, 100, 10, 1, 3, false, false},
    {l100, "-", S, 100, 50, 0, 0, false, false},        {l100, "x1", M, 100, 10, 2, 9, false, false},
    {l100, ":1", D, 100, 10, 1, 9, false, false},
    {l500, "+2", A, 500, 100, 10, 2, false, false},     {l500, "+3", A, 500, 50, 10, 3, false, false},
    {l500, "-", S, 500, 400, 0, 0, false, false},       {l500, "x1", M, 500, 10, 2, 9, false, false},
    {l500, ":1", D, 500, 10, 1, 99, false, false},      {l500, ":2", D, 500, 200, 10, 999, false, false},
    {l999, "+2", A, 999, 100, 10, 2, false, false},     {l999, "+3", A, 999, 50, 10, 3, false, false},
    {l999, "-", S, 999, 400, 0, 0, false, false},       {l999, "x1", M, 999, 30, 2, 9, false, false},
    {l999, "x2", M, 999, 10, 2, 99, false, false},      {l999, ":1", D, 999, 10, 1, 9, false, false},
    {l999, ":2", D, 999, 100, 10, 99, false, false},
    {l9999, "+2", A, 9999, 1000, 100, 2, false, false}, {l9999, "+3", A, 9999, 1000, 100, 3, false, false},
    {l9999, "-", S, 9999, 1000, 0, 0, false, false},    {l9999, "x1", M, 9999, 100, 2, 9, false, false},
    {l9999, "x2", M, 9999, 100, 2, 99, false, false},   {l9999, ":1", D, 9999, 1000, 1, 9, false, false},
    {l9999, ":2", D, 9999, 1000, 10, 99, false, false},
    {l99999, "+2", A, 99999, 1000, 100, 2, false, false}, {l99999, "+3", A, 99999, 1000, 100, 3, false, false},
    {l99999, "-", S, 99999, 10000, 0, 0, false, false},   {l99999, "x1", M, 99999, 1000, 2, 9, false, false},
    {l99999, "x2", M, 99999, 100, 2, 99, false, false},   {l99999, "x3", M, 99999, 100, 100, 999, false, false},
    {l99999, ":1", D, 99999, 10000, 1, 9, false, false},  {l99999, ":2", D, 99999, 10000, 10, 99, false, false},
    {l999999, "+2", A, 999999, 10000, 1000, 2, false, false},
    {l999999, "+3", A, 999999, 10000, 1000, 3, false, false},
    {l999999, "-", S, 999999, 100000, 0, 0, false, false},
    {l999999, "x1", M, 999999, 1000, 2, 9, false, false},
    {l999999, "x2", M, 999999, 500, 2, 99, false, false},
    {l999999, "x3", M, 999999, 100, 100, 999, false, false},
    {l999999, ":1", D, 999999, 100000, 1, 9, false, false},
    {l999999, ":2", D, 999999, 100000, 10, 99, false, false},
    {d999, "+2", A, 999, 1, 1, 2, true, false},         {d999, "-", S, 999, 1, 0, 0, true, false},
    {d999, "x1", M, 999, 1, 1, 9, true, false},         {d999, "x2", M, 999, 99, 9, 1, true, true},
    {d999, ":1", D, 999, 99, 9, 1, true, false},
    {d9999, "+2", A, 9999, 10, 10, 2, true, false},     {d9999, "-", S, 9999, 1000, 0, 0, true, false},
    {d9999, "x1", M, 999, 1, 10, 9, true, false},       {d9999, "x2", M, 9999, 999, 99, 1, true, true},
    {d9999, ":1", D, 9999, 999, 99, 1, true, false},
};
// clang-format on

constexpr Millesimi K = kMille;
// The remainder by 10 of x rounded to a whole number, halves to the even neighbour: worked
// out on its own here, in double precision in the default rounding mode, so that a fault in the
// program's rounding shows.
inline int arrotondato10(Millesimi x) {
    // Example: 25500 thousandths gives 25.5, which rounds to 26, so the result is 6; 24500 rounds
    // to 24 and 29600 to 30, which gives 0.
    const double intero = std::nearbyint(static_cast<double>(x) / static_cast<double>(K));
    return static_cast<int>(std::fmod(intero, 10.0));
}

// Checks one operation read back against its recipe; returns what is wrong, or "".
inline std::string controlla(const Attesa& r, const Letta& op) {
    // v[0] and v[1] are read below without a size check; leggi guarantees at least two operands,
    // and exactly two for every sign but "+".
    const auto& v = op.operandi;
    // Checked before the kind, so a comma in a whole-number range fails whatever the operation.
    for (bool virgola : op.decimale) {
        if (virgola && !r.decimali) {
            return "a decimal operand in a whole-number range";
        }
    }
    switch (r.tipo) {
        case Tipo::addizione: {
            // Example for range 100 "+2": each addend must lie in 1..99 (1000..99000 thousandths),
            // the sum must stay below 101000, and one of the first two addends must exceed 10.
            const std::int64_t massimo = r.a1, soglia = r.a2, minimo = r.a3, addendi = r.a4;
            if (op.segno != '+')
                return "not an addition";
            if (!r.decimali && static_cast<std::int64_t>(v.size()) != addendi)
                return "addends";
            // A decimal addition accepts two or three addends whatever a4 says.
            if (r.decimali && v.size() != 2 && v.size() != 3)
                return "addends";
            Millesimi somma = 0;
            for (Millesimi a : v) {
                somma += a;
                if (!r.decimali && (a < minimo * K || a > (massimo - 1) * K))
                    return "addend bounds";
                if (r.decimali && (a <= 0 || a > (massimo + 1) * K))
                    return "decimal addend bounds";
            }
            if (!(somma < (massimo + 1) * K))
                return "sum too large";
            // Only the first two addends are weighed against the threshold; a third never
            // satisfies it.
            if (!(v[0] > soglia * K || v[1] > soglia * K))
                return "threshold";
            return "";
        }
        case Tipo::sottrazione: {
            const std::int64_t massimo = r.a1, minimo = r.a2;
            if (op.segno != '-')
                return "not a subtraction";
            // Checked before the bounds, so 40 - 50 reports a negative result rather than a bound.
            if (v[0] < v[1])
                return "negative result";
            if (!r.decimali && (v[0] < minimo * K || v[0] > (massimo - 1) * K))
                return "minuend";
            if (!r.decimali && (v[1] < K || v[1] > massimo * K))
                return "subtrahend";
            // In a decimal range only the minuend's upper bound is checked.
            if (r.decimali && v[0] > (massimo + 1) * K)
                return "decimal minuend";
            return "";
        }
        case Tipo::moltiplicazione: {
            const std::int64_t massimo = r.a1, minimo = r.a3, cifre = r.a4;
            if (op.segno != 'x')
                return "not a multiplication";
            const Millesimi m = v[0], n = v[1];
            // Both factors are in thousandths, so the product is in millionths and every bound
            // below is scaled by K * K; 12 x 3 gives 36000000, below 101000000.
            const Millesimi p = m * n;  // millionths
            if (!(p < (massimo + 1) * K * K))
                return "product too large";
            if (massimo > 100 && !(p > 100 * K * K))
                return "product not above 100";
            // Example: 29,6 rounds to 30 and is refused, while 25 leaves 5 and passes.
            if (arrotondato10(m) == 0)
                return "multiplicand rounds to a multiple of 10";
            if (r.per10) {
                if (n != 10 * K && n != 100 * K && n != 1000 * K)
                    return "not by 10, 100, 1000";
                if (op.decimale[1])
                    return "multiplier written with decimals";
                return "";
            }
            if (arrotondato10(n) == 0)
                return "multiplier rounds to a multiple of 10";
            // With a4 = 9 the multiplier must exceed 1.9; with a4 = 99 it must exceed 10.9, so it
            // has at least two whole digits.
            if (!(10 * n > (cifre + 10) * K))
                return "multiplier below the digits bar";
            if (!r.decimali) {
                if (m < minimo * K || m > (massimo - 1) * K)
                    return "multiplicand bounds";
                if (n < 2 * K || n > (cifre + 1) * K)
                    return "multiplier bounds";
            } else if (m < minimo * K || n < minimo * K || m > massimo * K || n > massimo * K) {
                return "decimal factor bounds";
            }
            return "";
        }
        case Tipo::divisione: {
            const std::int64_t massimo = r.a1, minimo = r.a2, divmin = r.a3, divmax = r.a4;
            if (op.segno != ':')
                return "not a division";
            const Millesimi a = v[0], n = v[1];
            // Applies to every division, decimal or not.
            if (op.decimale[1])
                return "divisor written with decimals";
            if (r.decimali) {
                if (n != 10 * K && n != 100 * K && n != 1000 * K)
                    return "not by 10, 100, 1000";
                // K * a > n says the quotient a / n is above 0.001 without dividing.
                if (!(K * a > n))
                    return "quotient not above 0.001";
                if (a > (massimo + 1) * K)
                    return "dividend bounds";
                return "";
            }
            if (!(a > n))
                return "dividend not above the divisor";
            // Example: a divisor of 20 or 19.6 rounds to a multiple of 10 and is refused.
            if (arrotondato10(n) == 0)
                return "divisor a multiple of 10";
            if (massimo == 500) {
                // In range 500 the ":2" recipe (a4 = 999) caps the dividend at 499, ":1" at a4 - 1
                // = 98, and the divisor stays 2..9 whatever a3 and a4 say.
                const std::int64_t alto = divmax == 999 ? 500 : divmax;
                if (a < minimo * K || a > (alto - 1) * K)
                    return "500 dividend bounds";
                if (n < 2 * K || n > 9 * K)
                    return "500 divisor bounds";
                return "";
            }
            if (a < minimo * K || a > (massimo - 1) * K)
                return "dividend bounds";
            // Example for range 999 ":2": the divisor must lie in 11..99.
            if (n < (divmin + 1) * K || n > divmax * K)
                return "divisor bounds";
            return "";
        }
    }
    // Reached only if tipo holds a value outside the four enumerators.
    return "unknown kind";
}

inline std::string nomeRiga(const Attesa& r) {
    // The range prints through std::to_string, so it carries six decimal places.
    return "range " + std::to_string(r.limite) + " code \"" + r.codice + "\"";
}

}  // namespace numerello::prova::ricette
