// SPDX-License-Identifier: GPL-3.0-or-later
// The generators' tests on chosen candidates, and the attempt loop with a scripted source.

#include <gtest/gtest.h>

#include "copione.h"
#include "generatori.h"

namespace numerello {
namespace {

using prova::Copione;
using prova::per;

// Converts a decimal to thousandths, rounding half away from zero. The ±0.5 added before the
// truncating cast makes 52.661 still give 52661, although its product with 1000 falls just short
// of that. It also makes 0.0005 give 1.
constexpr Millesimi mi(double x) {
    return static_cast<Millesimi>(x * 1000.0 + (x >= 0 ? 0.5 : -0.5));
}

// --- Each generator's test on the drawn numbers -----------------------------------------------

struct CasoAddizione {
    const char* nome;
    Addizioni generatore;
    Addizioni::Candidato candidato;
    bool passa;
};

// Builds an addition candidate. Each addend goes, in thousandths, to the next slot counted by
// quanti, and every addend gets the same fraction. The default 500 keeps the fraction from ever
// being why a decimal case fails, so passing 0 tests that rule alone.
Addizioni::Candidato somma(std::initializer_list<double> addendi, Millesimi frazione = 500) {
    Addizioni::Candidato c{};
    for (double a : addendi) {
        c.addendo[static_cast<std::size_t>(c.quanti)] = mi(a);
        c.frazione[static_cast<std::size_t>(c.quanti)] = frazione;
        ++c.quanti;
    }
    return c;
}

TEST(Addizioni, TestOnTheDrawnNumbers) {
    const Addizioni entro100{100, 10, 1, 2, false};
    const Addizioni entro100tre{100, 10, 1, 3, false};
    const Addizioni decimali999{999, 1, 1, 2, true};
    // Read from the cases, entro100 lets the sum reach 100 but not 101, and one of the first two
    // addends must be above 10. decimali999 accepts a sum of 999.9 and rejects 1000, so its cap is
    // "below 1000" rather than 999.
    const CasoAddizione casi[] = {
        {"sum exactly 100 is accepted", entro100, somma({99, 1}), true},
        {"one addend above 10 is enough", entro100, somma({76, 1}), true},
        {"the second addend may be the one above 10", entro100, somma({1, 76}), true},
        {"both at or below 10", entro100, somma({5, 9}), false},
        {"10 is not above 10", entro100, somma({10, 10}), false},
        {"sum above 100", entro100, somma({50, 51}), false},
        {"a small third addend is fine", entro100tre, somma({12, 70, 3}), true},
        {"the third addend does not lift the threshold", entro100tre, somma({2, 3, 70}), false},
        {"decimals: neither of the first two above 1", decimali999, somma({0.5, 0.7}), false},
        {"decimals: one above 1", decimali999, somma({0.5, 1.2}), true},
        {"decimals: sum 999.9 is below 1000", decimali999, somma({500.5, 499.4}), true},
        {"decimals: sum exactly 1000 fails", decimali999, somma({500.5, 499.5}), false},
        {"decimals: a zero fraction fails", decimali999, somma({12, 7.5}, 0), false},
    };
    // c.nome names the failing case in the message, since all cases share one loop.
    for (const auto& c : casi) {
        EXPECT_EQ(c.generatore.passa(c.candidato), c.passa) << c.nome;
    }
}

// Only a negative difference fails: 64 - 64 = 0 and 0 - 0 pass, while 50 - 51 and 0.9 - 3.9 do
// not.
TEST(Sottrazioni, TestOnTheDrawnNumbers) {
    const Sottrazioni intere{100, 50, false};
    const Sottrazioni decimali{999, 1, true};
    EXPECT_TRUE(intere.passa({mi(64), mi(64)})) << "equal operands give 0, which is fine";
    EXPECT_FALSE(intere.passa({mi(50), mi(51)}));
    EXPECT_FALSE(decimali.passa({mi(0.9), mi(3.9)}));
    EXPECT_TRUE(decimali.passa({mi(3.9), mi(0.9)}));
    EXPECT_TRUE(decimali.passa({0, 0}));
}

struct CasoMoltiplicazione {
    const char* nome;
    Moltiplicazioni generatore;
    double moltiplicando, moltiplicatore;
    bool passa;
};

// The one-digit generators reject a multiplicand that is a multiple of 10 and a multiplier of 10.
// dueCifre and treCifre want a multiplier above 10 or 100 that does not end in 0. The decimal case
// names read the rounding as half to even, 9.5 to 10 and 12.5 to 12, the same rule Resto10
// expects.
TEST(Moltiplicazioni, TestOnTheDrawnNumbers) {
    const Moltiplicazioni entro100{100, 10, 2, 9, false, false};
    const Moltiplicazioni entro500{500, 10, 2, 9, false, false};
    const Moltiplicazioni dueCifre{999, 10, 2, 99, false, false};
    const Moltiplicazioni treCifre{99999, 100, 100, 999, false, false};
    const Moltiplicazioni decimali{999, 1, 1, 9, true, false};
    // per10 multiplies by 10, 100 or 1000. The cases round the decimal factor to a whole number,
    // half to even, and it must not end in 0: 0.5 and 9.99 fail, while 0.75 and 8.5 pass. The
    // product must lie strictly between 100 and 1000, so 1 × 100 and 1 × 1000 fail.
    const Moltiplicazioni per10{999, 99, 9, 1, true, true};
    const CasoMoltiplicazione casi[] = {
        {"product exactly 100 in the 100 range", entro100, 25, 4, true},
        {"small products in the 100 range", entro100, 3, 5, true},
        {"multiplicand a multiple of 10", entro100, 20, 3, false},
        {"multiplier 10", entro100, 7, 10, false},
        {"product above 100", entro100, 51, 2, false},
        {"product not above 100 beyond the 100 range", entro500, 3, 5, false},
        {"product above 100 in the 500 range", entro500, 34, 3, true},
        {"two digits: 10 is below the bar", dueCifre, 13, 10, false},
        {"two digits: 11 passes", dueCifre, 13, 11, true},
        {"two digits: 20 is a multiple of 10", dueCifre, 13, 20, false},
        {"two digits: 100 is a multiple of 10", dueCifre, 3, 100, false},
        {"three digits: 100 is below the bar", treCifre, 13, 100, false},
        {"three digits: 101 passes", treCifre, 13, 101, true},
        {"decimals: multiplier 1.9 is not above the bar", decimali, 60.5, 1.9, false},
        {"decimals: 9.5 rounds to 10", decimali, 9.5, 20.3, false},
        {"decimals: 12.5 rounds to 12", decimali, 12.5, 21.3, true},
        {"decimals: product below 1000", decimali, 52.661, 5.7, true},
        {"decimals: multiplier rounding to 20", decimali, 31.2, 19.6, false},
        {"by 1000: 0.75 rounds to 1", per10, 0.75, 1000, true},
        {"by 1000: 0.25 rounds to 0", per10, 0.25, 1000, false},
        {"by 1000: 0.5 rounds to 0", per10, 0.5, 1000, false},
        {"by 10: 10.3 rounds to 10", per10, 10.3, 10, false},
        {"by 100: product 100 is not above 100", per10, 1, 100, false},
        {"by 10: 99.9 rounds to 100", per10, 99.9, 10, false},
        {"by 10: 86.7", per10, 86.7, 10, true},
        {"by 100: 8.5 rounds to 8", per10, 8.5, 100, true},
        {"by 100: 9.99 rounds to 10", per10, 9.99, 100, false},
        {"by 1000: 1 gives 1000, not below 1000", per10, 1, 1000, false},
    };
    // Both factors pass through mi, so the generator sees thousandths, as the scripted fills do.
    for (const auto& c : casi) {
        EXPECT_EQ(c.generatore.passa({mi(c.moltiplicando), mi(c.moltiplicatore)}), c.passa)
            << c.nome;
    }
}

struct CasoDivisione {
    const char* nome;
    Divisioni generatore;
    double dividendo, divisore;
    bool passa;
};

// A remainder is allowed, but a dividend equal to the divisor and a divisor ending in 0 fail. In
// decimal mode the quotient must exceed one thousandth and the dividend may be smaller than the
// divisor: 0.011 : 10 = 0.0011 passes, 0.5 : 1000 = 0.0005 fails.
TEST(Divisioni, TestOnTheDrawnNumbers) {
    const Divisioni intere{100, 10, 1, 9, false};
    const Divisioni da500{500, 200, 10, 500, false};
    const Divisioni decimali{999, 99, 9, 1, true};
    const CasoDivisione casi[] = {
        {"a remainder is allowed", intere, 65, 4, true},
        {"dividend equal to the divisor", intere, 4, 4, false},
        {"divisor a multiple of 10", intere, 30, 10, false},
        {"500 mode", da500, 404, 4, true},
        {"500 mode: divisor 10", da500, 404, 10, false},
        {"decimals: 0.55 : 100", decimali, 0.55, 100, true},
        {"decimals: 1.5 : 1000", decimali, 1.5, 1000, true},
        {"decimals: the dividend may be smaller", decimali, 4.15, 100, true},
        {"decimals: 0.5 : 1000 is too small", decimali, 0.5, 1000, false},
        {"decimals: 0 : 10", decimali, 0, 10, false},
        // A quotient of exactly one thousandth is not above one thousandth.
        {"decimals: 1 : 1000 exactly", decimali, 1, 1000, false},
        {"decimals: 0.1 : 100 exactly", decimali, 0.1, 100, false},
        {"decimals: 0.01 : 10 exactly", decimali, 0.01, 10, false},
        {"decimals: 0.011 : 10", decimali, 0.011, 10, true},
    };
    for (const auto& c : casi) {
        EXPECT_EQ(c.generatore.passa({mi(c.dividendo), mi(c.divisore)}), c.passa) << c.nome;
    }
}

// --- The attempt loop and the draws, scripted --------------------------------------------------

class ConLista : public ::testing::Test {
  protected:
    // Every slot starts with its own marker, prova::segno(k), so any write shows.
    void SetUp() override { prova::segnaLista(lista); }
    // Checks that slots outside [primo, ultimo] still hold their markers. With restanoPrima(0, 0)
    // no k from 1 to 10 lies in the span, so all ten slots are checked.
    void restanoPrima(int primo, int ultimo) const {
        for (int k = 1; k <= 10; ++k) {
            if (k < primo || k > ultimo) {
                EXPECT_EQ(lista[k], prova::segno(k)) << "slot " << k;
            }
        }
    }
    Lista lista;
};

TEST_F(ConLista, RejectedAttemptsWriteNothingAndTheSpanFillsInOrder) {
    // (100, 10, 1, 2): 5 + 9 is rejected, then 76 + 1 and 99 + 1 fill slots 3 and 4.
    Copione copione{per(5, 1, 100), per(9, 1, 100),  per(76, 1, 100),
                    per(1, 1, 100), per(99, 1, 100), per(1, 1, 100)};
    riempi(lista, Addizioni{100, 10, 1, 2, false}, 3, 4, copione);
    EXPECT_EQ(lista[3], "76 + 1 =");
    EXPECT_EQ(lista[4], "99 + 1 =");
    // No draws are left over. The rejected attempt used exactly its two draws, and filling stopped
    // after slot 4 without drawing again.
    EXPECT_EQ(copione.rimasti(), 0U);
    restanoPrima(3, 4);
}

TEST_F(ConLista, DecimalAdditionDrawsItsOwnNumberOfAddends) {
    // addendi 2, but the attempt draws 3 addends: each a case, a fraction (decimals, u) and u.
    const double tre = per(3, 2, 4);
    // Each addend is scripted as case 1, two decimals, a fraction, then the whole-part draw. Case
    // 1 with maximum 999 gives 1 + floor(u · 9.99), so u = 0.5 gives 5 and u = 0 gives 1.
    const double caso1 = per(1, 1, 5);
    const double dueDecimali = per(2, 1, 4);
    Copione copione{tre,   caso1,       dueDecimali, 0.25, 0.5,  // 5.25 (floor(4.995) = 4)
                    caso1, dueDecimali, 0.5,         0.0,        // 1.5
                    caso1, dueDecimali, 0.75,        0.0};       // 1.75
    riempi(lista, Addizioni{999, 1, 1, 2, true}, 1, 1, copione);
    // The comma is the decimal mark. The first addend, 5.25, is above 1 and the sum is 8.5, so the
    // first attempt passes and all 13 scripted draws are used.
    EXPECT_EQ(lista[1], "5,25 + 1,5 + 1,75 =");
    EXPECT_EQ(copione.rimasti(), 0U);
}

// The multiplier draw comes before the multiplicand's. Case 4 skips the whole part, so the
// multiplicand is the fraction alone, 0.75, and four draws make the whole attempt.
TEST_F(ConLista, MultiplicationByTenDrawsTheMultiplierFirst) {
    Copione copione{per(3, 1, 4),                       // 1000
                    per(4, 1, 5), per(2, 1, 4), 0.75};  // case 4: the fraction 0.75
    riempi(lista, Moltiplicazioni{999, 99, 9, 1, true, true}, 2, 2, copione);
    // The dot groups the thousands of 1000. The per10 case "by 1000: 0.75 rounds to 1" passes, so
    // there is no second attempt.
    EXPECT_EQ(lista[2], "0,75 x 1.000 =");
    EXPECT_EQ(copione.rimasti(), 0U);
    restanoPrima(2, 2);
}

TEST_F(ConLista, DecimalMultiplicationDrawsEachFactorWithItsFraction) {
    // (999, 1, 1, 9): 52 + 0.661 and 5 + 0.7.
    Copione copione{per(52, 1, 999), per(3, 1, 4), 0.6611328125,
                    per(5, 1, 999),  per(1, 1, 4), 0.6875};
    riempi(lista, Moltiplicazioni{999, 1, 1, 9, true, false}, 1, 1, copione);
    EXPECT_EQ(lista[1], "52,661 x 5,7 =");
}

TEST_F(ConLista, DivisionWithMaximum500ReadsDivmax999As500ForThisCallOnly) {
    // The largest draw gives the highest dividend: 200 + floor(300 u) = 499, not 998.
    constexpr double kUltimo = 16777215.0 / 16777216.0;
    // Each round builds a new generator and a new script and expects the same text. 300 · kUltimo
    // ≈ 299.99998 floors to 299, and 4 is the divisor.
    for (int volta = 0; volta < 2; ++volta) {
        Copione copione{kUltimo, per(4, 2, 11)};
        riempi(lista, Divisioni::crea(500, 200, 10, 999, false), 1, 1, copione);
        EXPECT_EQ(lista[1], "499 : 4 =") << "call " << volta + 1;
    }
}

// 5.5 : 1000 = 0.0055 lies above one thousandth, so the first attempt passes and the divisor
// prints with no decimal part.
TEST_F(ConLista, DecimalDivisionWritesTheDivisorAsAWholeNumber) {
    // 1000; then case 1 (bound 9): 1 + floor(4.5) plus the fraction 0.5.
    Copione copione{per(3, 1, 4), per(1, 1, 5), per(1, 1, 4), 0.5, 0.5};
    riempi(lista, Divisioni::crea(999, 99, 9, 1, true), 1, 1, copione);
    EXPECT_EQ(lista[1], "5,5 : 1.000 =");
}

TEST_F(ConLista, ASpanOutsideTheListIsIgnored) {
    Copione nessunaEstrazione{};  // any draw would throw
    // Each span has an end outside 1 to 10 or ends before it starts, and the whole call is skipped
    // rather than trimmed. Even {0, 3} and {5, 11} leave slots 1 to 3 and 5 to 10 as marked.
    const std::pair<int, int> spans[] = {{0, 3}, {5, 11}, {6, 5}, {-2, -1}, {11, 11}};
    for (const auto& [primo, ultimo] : spans) {
        riempi(lista, Addizioni{100, 10, 1, 2, false}, primo, ultimo, nessunaEstrazione);
        riempi(lista, Sottrazioni{100, 50, false}, primo, ultimo, nessunaEstrazione);
        riempi(lista, Moltiplicazioni{100, 10, 2, 9, false, false}, primo, ultimo,
               nessunaEstrazione);
        riempi(lista, Divisioni::crea(100, 10, 1, 9, false), primo, ultimo, nessunaEstrazione);
    }
    // This checks all ten slots after the twenty calls.
    restanoPrima(0, 0);
}

}  // namespace
}  // namespace numerello
