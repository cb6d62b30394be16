// SPDX-License-Identifier: GPL-3.0-or-later
// The shared number rules, checked exactly with a scripted random source.

#include <gtest/gtest.h>

#include "copione.h"
#include "regole.h"
#include "strutture.h"

namespace numerello {
namespace {

using prova::Copione;
using prova::per;

constexpr double kUltimo = 16777215.0 / 16777216.0;  // the largest draw, 1 - 2^-24

struct CasoIntero {
    std::int64_t lo, hi;
    double u;
    std::int64_t atteso;
};

// The cases fit floor(lo + u · (hi − lo)). For example, 1 + 0.75 · 99 = 75.25 gives 75, 2 + 999 ·
// kUltimo ≈ 1000.99994 gives 1000, and 100000 + 0.5 · 899999 = 549999.5 gives 549999.
TEST(EstraiIntero, TakesTheFloorOfTheScaledDraw) {
    const CasoIntero casi[] = {
        {1, 5, 0.0, 1},     {1, 5, kUltimo, 4},  // [1, 5) never yields 5
        {1, 5, 0.25, 2},    {1, 5, 0.75, 4},     // exact quarter boundaries
        {7, 8, 0.0, 7},     {7, 8, kUltimo, 7},  // [lo, lo + 1) always yields lo
        {1, 100, 0.75, 75}, {2, 1001, kUltimo, 1000}, {100000, 999999, 0.5, 549999},
    };
    for (const auto& c : casi) {
        Copione copione{c.u};
        EXPECT_EQ(estraiIntero(copione, c.lo, c.hi), c.atteso)
            << "[" << c.lo << ", " << c.hi << ") u=" << c.u;
    }
}

struct CasoFrazione {
    int decimali;
    double u;
    Millesimi atteso;
    const char* perche;
};

// The first draw picks 1 to 3 decimals from [1, 4). The second is the fraction, rounded half to
// even at that many decimals and returned in thousandths: 0.0625 at three decimals is 62.5, giving
// 62, and 0.1875 is 187.5, giving 188.
TEST(EstraiFrazione, RoundsHalvesToEven) {
    const CasoFrazione casi[] = {
        {2, 0.125, 120, "0.125 to two decimals is 0.12"},
        {2, 0.375, 380, "0.375 to two decimals is 0.38"},
        {1, 0.25, 200, "2.5 tenths go to 2"},
        {1, 0.75, 800, "7.5 tenths go to 8"},
        {3, 0.0625, 62, "62.5 thousandths go to 62"},
        {3, 0.1875, 188, "187.5 thousandths go to 188"},
        {1, 0.03125, 0, "below 0.05 the fraction is 0"},
        {1, 15938355.0 / 16777216.0, 900, "just below 0.95 stays at 0.9"},
        {1, 15938356.0 / 16777216.0, 1000, "just above 0.95 rounds up to 1"},
        {3, kUltimo, 1000, "the largest draw rounds up to 1"},
        {3, 0.0, 0, "a zero draw is 0"},
    };
    // 0.95 · 2^24 = 15938355.2, so the two neighbouring draws fall just below and just above 9.5
    // tenths.
    for (const auto& c : casi) {
        Copione copione{per(c.decimali, 1, 4), c.u};
        EXPECT_EQ(estraiFrazione(copione), c.atteso) << c.perche;
        // Each fraction takes exactly two draws.
        EXPECT_EQ(copione.rimasti(), 0U);
    }
}

// With a real seeded source over 20000 draws, every value stays within 0 to kMille and both ends
// occur. Rounding up to a whole 1 is therefore not only a scripted corner.
TEST(EstraiFrazione, ReachesZeroAndOneOnItsOwn) {
    Casuale casuale(7);
    bool zero = false;
    bool uno = false;
    for (int i = 0; i < 20000; ++i) {
        const Millesimi f = estraiFrazione(casuale);
        ASSERT_GE(f, 0);
        ASSERT_LE(f, kMille);
        zero = zero || f == 0;
        uno = uno || f == kMille;
    }
    EXPECT_TRUE(zero);
    EXPECT_TRUE(uno);
}

struct CasoGrandezza {
    const char* nome;
    int caso;
    double u;          // the draw of the whole part (cases 1 to 3)
    Millesimi atteso;  // with the fraction 0.5
};

// The whole part is 1 + floor(u · bound), where the bound is the maximum over 100, over 10, or the
// maximum itself for cases 1 to 3. Thus 1 + floor(kUltimo · 9.99) = 10 gives 10500, and case 4
// leaves only the fraction, 500.
TEST(EstraiGrandezza, FormByTenthsOfTheMaximum) {
    const CasoGrandezza casi[] = {
        {"case 1: u * 999 / 100", 1, 0.5, 5500},   // floor(4.995) = 4
        {"case 1 at the top", 1, kUltimo, 10500},  // up to 10
        {"case 2: u * 999 / 10", 2, 0.5, 50500},   // floor(49.95) = 49
        {"case 3: u * 999", 3, kUltimo, 999500},   // floor(998.99...) = 998
        {"case 3 at the bottom", 3, 0.0, 1500},   {"case 4: the fraction alone", 4, -1.0, 500},
    };
    for (const auto& c : casi) {
        // A negative u marks case 4, whose script has no whole-part draw. Scripts run case,
        // decimals, fraction, then the whole part.
        Copione copione = c.u < 0 ? Copione{per(c.caso, 1, 5), per(1, 1, 4), 0.5}
                                  : Copione{per(c.caso, 1, 5), per(1, 1, 4), 0.5, c.u};
        // Starts at -1 so the check below shows the fraction was written through the
        // out-parameter.
        Millesimi frazione = -1;
        EXPECT_EQ(estraiGrandezzaDecimi(copione, 999, frazione), c.atteso) << c.nome;
        EXPECT_EQ(frazione, 500) << c.nome;
        EXPECT_EQ(copione.rimasti(), 0U) << c.nome;
    }
}

// This form takes its three bounds directly. Case 3 with u = 0.5 is 1 + floor(499.5) = 500, so the
// result is 500500.
TEST(EstraiGrandezza, FormByThreeBounds) {
    const CasoGrandezza casi[] = {
        {"case 1: u * 9", 1, kUltimo, 9500},
        {"case 2: u * 99", 2, 0.5, 50500},  // floor(49.5) = 49
        {"case 3: u * 999", 3, 0.5, 500500},
        {"case 4: the fraction alone", 4, -1.0, 500},
    };
    for (const auto& c : casi) {
        Copione copione = c.u < 0 ? Copione{per(c.caso, 1, 5), per(1, 1, 4), 0.5}
                                  : Copione{per(c.caso, 1, 5), per(1, 1, 4), 0.5, c.u};
        EXPECT_EQ(estraiGrandezzaLimiti(copione, 9, 99, 999), c.atteso) << c.nome;
        EXPECT_EQ(copione.rimasti(), 0U) << c.nome;
    }
}

// The thousandths are rounded to a whole number half to even, and the last digit is taken. So
// 13500 gives 14 and then 4, 10500 gives 10 and then 0, 9499 gives 9, and 999999000 gives 999999
// and then 9.
TEST(Resto10, RoundsHalvesToEvenFirst) {
    const std::pair<Millesimi, int> casi[] = {
        {25000, 5}, {12500, 2}, {13500, 4}, {9500, 0},      {10500, 0}, {11500, 2},
        {400, 0},   {500, 0},   {600, 1},   {20500, 0},     {10300, 0}, {99900, 0},
        {15500, 6}, {9499, 9},  {0, 0},     {999999000, 9},
    };
    for (const auto& [x, atteso] : casi) {
        EXPECT_EQ(resto10(x), atteso) << x << " thousandths";
    }
}

// A dot goes every three digits from the right, and there is none below 1000.
TEST(Testi, WholeNumbersGroupThousandsWithDots) {
    const std::pair<std::int64_t, const char*> casi[] = {
        {7, "7"},
        {999, "999"},
        {1000, "1.000"},
        {10000, "10.000"},
        {100000, "100.000"},
        {999999, "999.999"},
        {1000000, "1.000.000"},
    };
    for (const auto& [n, atteso] : casi) {
        std::string testo;
        scriviIntero(testo, n);
        EXPECT_EQ(testo, atteso);
    }
}

// The whole part is grouped as in scriviIntero. The comma appears only with a nonzero fraction,
// and trailing zeros are dropped: 2100 gives 2,1, 1 gives 0,001, and 1000500 gives 1.000,5.
TEST(Testi, DecimalsUseACommaAndDropTrailingZeros) {
    const std::pair<Millesimi, const char*> casi[] = {
        {5000, "5"},     {1000, "1"},          {0, "0"},        {500, "0,5"},
        {2100, "2,1"},   {1000500, "1.000,5"}, {12500, "12,5"}, {750, "0,75"},
        {10100, "10,1"}, {999999, "999,999"},  {1, "0,001"},    {50, "0,05"},
    };
    for (const auto& [x, atteso] : casi) {
        std::string testo;
        scriviDecimale(testo, x);
        EXPECT_EQ(testo, atteso) << x << " thousandths";
    }
}

// The number is appended to the existing text rather than replacing it.
TEST(Testi, AppendToWhatIsThere) {
    std::string testo = "12 + ";
    scriviDecimale(testo, 7250);
    EXPECT_EQ(testo, "12 + 7,25");
}

}  // namespace
}  // namespace numerello
