// SPDX-License-Identifier: GPL-3.0-or-later
// The dispatcher: every recipe checked on a large sample read back from the texts, the mixed
// sets slot by slot, and every range and code without a recipe.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "copione.h"
#include "ricette_attese.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

using prova::Letta;

// The recipes and the check of an operation against its recipe.
using namespace prova::ricette;
using prova::ricette::Tipo;

// For each expected recipe row, fills slots 1 to 10 up to 300 times from one seeded source, reads
// every text back and checks it with controlla. A row stops after five failures, so one broken
// recipe cannot flood the output.
TEST(Smista, EveryRecipeKeepsItsRulesOnALargeSample) {
    Casuale casuale(20261212);
    Lista lista;
    for (const Attesa& r : kAttese) {
        SCOPED_TRACE(nomeRiga(r));
        int fallite = 0;
        for (int volta = 0; volta < 300 && fallite < 5; ++volta) {
            // Slots are cleared first, so a slot the fill skips cannot pass with the previous
            // round's text.
            for (int k = 1; k <= 10; ++k) {
                lista[k].clear();
            }
            prova::smistaCodice(lista, r.limite, r.codice, 1, 10, casuale);
            for (int k = 1; k <= 10; ++k) {
                const std::string& testo = lista[k];
                const auto letta = prova::leggi(testo);
                if (!letta) {
                    ADD_FAILURE() << "malformed: \"" << testo << "\"";
                    ++fallite;
                    continue;
                }
                const std::string errore = controlla(r, *letta);
                if (!errore.empty()) {
                    ADD_FAILURE() << errore << ": \"" << testo << "\"";
                    ++fallite;
                }
            }
        }
    }
}

// Whether the column digits of the operands, comma under comma from the thousandths, carry
// (an addition) or borrow (a subtraction) anywhere: worked out digit by digit with the
// carry or borrow passed on, as the pupil does.
bool cambia(const Letta& op) {
    // This is a copy, because the loop divides each operand by 10 column by column.
    std::vector<Millesimi> v = op.operandi;
    int riporto = 0;
    bool cambio = false;
    // Twenty columns run past the last digit; zero columns with no carry change nothing.
    for (int colonna = 0; colonna < 20; ++colonna) {
        int cifre = 0;
        // Addition sums the column's digits plus the carry. For 76500 + 1500, the tenths column
        // gives 5 + 5 = 10, a carry.
        if (op.segno == '+') {
            cifre = riporto;
            for (Millesimi& x : v) {
                cifre += static_cast<int>(x % 10);
                x /= 10;
            }
            riporto = cifre / 10;
        } else {
            // Subtraction uses two operands only: the minuend digit less the incoming borrow. A 0
            // digit with a borrow gives -1, which borrows again, so 100 - 1 borrows through each
            // zero.
            const int m = static_cast<int>(v[0] % 10) - riporto;
            const int s = static_cast<int>(v[1] % 10);
            v[0] /= 10;
            v[1] /= 10;
            riporto = m < s ? 1 : 0;
        }
        // Any carry or borrow in any column makes the result true.
        cambio = cambio || riporto > 0;
    }
    return cambio;
}

// For each addition or subtraction row and both forced choices, every text must keep its recipe.
// It must also show a carry or borrow exactly when Cambio::con was asked.
TEST(Smista, CambioKeepsTheRulesAndMeetsTheChoiceOnALargeSample) {
    for (const Attesa& r : kAttese) {
        if (r.tipo != Tipo::addizione && r.tipo != Tipo::sottrazione) {
            continue;
        }
        for (const Cambio cambio : {Cambio::senza, Cambio::con}) {
            SCOPED_TRACE(nomeRiga(r) + (cambio == Cambio::senza ? " senza" : " con"));
            // The source is reseeded for each choice, so senza and con start from the same state.
            Casuale casuale(4242);
            Lista lista;
            const Fascia* fascia = fasciaPerLimite(r.limite);
            const auto tipo = tipoPerCodice(r.codice);
            ASSERT_TRUE(fascia != nullptr && tipo);
            int fallite = 0;
            for (int volta = 0; volta < 100 && fallite < 5; ++volta) {
                for (int k = 1; k <= 10; ++k) {
                    lista[k].clear();
                }
                smistaConCambio(lista, *fascia, *tipo, 1, 10, casuale, cambio);
                for (int k = 1; k <= 10; ++k) {
                    const auto letta = prova::leggi(lista[k]);
                    ASSERT_TRUE(letta) << "\"" << lista[k] << "\"";
                    const std::string errore = controlla(r, *letta);
                    const bool conCambio = cambia(*letta);
                    if (!errore.empty() || conCambio != (cambio == Cambio::con)) {
                        ADD_FAILURE()
                            << (errore.empty() ? "cambio" : errore) << ": \"" << lista[k] << "\"";
                        ++fallite;
                    }
                }
            }
        }
    }
}

// Under Cambio::senza, every addition and subtraction in a mixed set must be free of carries and
// borrows, while other kinds go unchecked. The span 1, 1 still gets all ten slots written, since
// mixed fills ignore the caller's span.
TEST(Smista, CambioInTheMixedSetsTouchesOnlyAdditionsAndSubtractions) {
    for (const Fascia& fascia : kFasce) {
        if (!fascia.offre(numerello::Tipo::miste)) {
            continue;
        }
        SCOPED_TRACE(fascia.nome);
        Casuale casuale(99);
        Lista lista;
        for (int volta = 0; volta < 50; ++volta) {
            smistaConCambio(lista, fascia, numerello::Tipo::miste, 1, 1, casuale, Cambio::senza);
            for (int k = 1; k <= 10; ++k) {
                const auto letta = prova::leggi(lista[k]);
                ASSERT_TRUE(letta);
                if (letta->segno == '+' || letta->segno == '-') {
                    EXPECT_FALSE(cambia(*letta)) << lista[k];
                }
            }
        }
    }
}

// Two sources with the same seed go through smista and through smistaConCambio with comeCapita.
// The lists must match after each of five rounds, for every range and kind.
TEST(Smista, CambioComeCapitaDrawsWhatTheDispatcherAlwaysDrew) {
    // The default leaves every seed's operations as they were.
    for (const Fascia& fascia : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            Casuale a(777);
            Casuale b(777);
            Lista la;
            Lista lb;
            for (int volta = 0; volta < 5; ++volta) {
                smista(la, fascia, d.tipo, 1, d.ultimo, a);
                smistaConCambio(lb, fascia, d.tipo, 1, d.ultimo, b, Cambio::comeCapita);
                ASSERT_TRUE(std::equal(la.begin(), la.end(), lb.begin()))
                    << fascia.nome << " " << d.codice;
            }
        }
    }
}

TEST(Smista, EveryKindCanMeetEveryCambio) {
    for (const Fascia& fascia : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            for (const Cambio cambio : {Cambio::comeCapita, Cambio::senza, Cambio::con}) {
                // A kind the range does not offer is exempt; each offered kind must allow all
                // three choices.
                EXPECT_TRUE(!fascia.offre(d.tipo) || cambioPossibile(fascia, d.tipo, cambio))
                    << fascia.nome << " " << d.codice;
            }
        }
    }
}

TEST(Smista, EachCallerDrawsFromItsOwnSource) {
    // Two callers filling their lists in turn get what each gets alone: nothing is shared.
    const Fascia& fascia = *fasciaPerLimite(l9999);
    const auto dasola = [&fascia](std::uint64_t seme, numerello::Tipo tipo) {
        Casuale casuale(seme);
        Lista lista;
        smista(lista, fascia, tipo, 1, 10, casuale);
        // smista is called twice because each caller below fills twice. Both calls overwrite slots
        // 1 to 10, so the result is the second fill drawn after the first.
        smista(lista, fascia, tipo, 1, 10, casuale);
        return std::vector<std::string>(lista.begin(), lista.end());
    };
    Casuale primo(1);
    Casuale secondo(2);
    Lista primaLista;
    Lista secondaLista;
    // The two fills alternate, so any state kept outside the two sources would make these lists
    // differ from the lone ones.
    for (int volta = 0; volta < 2; ++volta) {
        smista(primaLista, fascia, numerello::Tipo::miste, 1, 10, primo);
        smista(secondaLista, fascia, numerello::Tipo::div2, 1, 10, secondo);
    }
    EXPECT_EQ(std::vector<std::string>(primaLista.begin(), primaLista.end()),
              dasola(1, numerello::Tipo::miste));
    EXPECT_EQ(std::vector<std::string>(secondaLista.begin(), secondaLista.end()),
              dasola(2, numerello::Tipo::div2));
}

// How often a text matching `cerca` appears in `volte` fills of a recipe.
template <class Predicato>
int conta(Casuale& casuale, float limite, const char* codice, int volte, Predicato cerca) {
    // Every element of the list is read after each fill, and a text that does not parse counts as
    // no match.
    Lista lista;
    int trovate = 0;
    for (int i = 0; i < volte; ++i) {
        prova::smistaCodice(lista, limite, codice, 1, 10, casuale);
        for (const std::string& testo : lista) {
            const auto letta = prova::leggi(testo);
            trovate += (letta && cerca(*letta)) ? 1 : 0;
        }
    }
    return trovate;
}

// Each check needs only one match across its fills. Operands are compared scaled by K, so a
// product of two operands is scaled by K · K.
TEST(Smista, WhatCanOccurDoesOccur) {
    Casuale casuale(99);
    EXPECT_GT(conta(casuale, l100, "-", 300,
                    [](const Letta& l) { return l.operandi[0] == l.operandi[1]; }),
              0)
        << "equal operands such as 64 - 64";
    EXPECT_GT(conta(casuale, l100, "+2", 300,
                    [](const Letta& l) { return l.operandi[0] + l.operandi[1] == 100 * K; }),
              0)
        << "a sum of exactly 100";
    EXPECT_GT(
        conta(casuale, l100, "+2", 300, [](const Letta& l) { return l.operandi[1] <= 10 * K; }), 0)
        << "a small second addend such as 76 + 1";
    EXPECT_GT(conta(casuale, l100, "x1", 300,
                    [](const Letta& l) { return l.operandi[0] * l.operandi[1] < 100 * K * K; }),
              0)
        << "small products in the 100 range";
    EXPECT_GT(conta(casuale, d999, "+2", 300,
                    [](const Letta& l) { return !l.decimale[0] || !l.decimale[1]; }),
              0)
        << "a whole addend in a decimal addition";
    EXPECT_GT(conta(casuale, d999, "-", 300,
                    [](const Letta& l) { return !l.decimale[0] || !l.decimale[1]; }),
              0)
        << "a whole operand in a decimal subtraction";
    EXPECT_GT(conta(casuale, d999, "x1", 300,
                    [](const Letta& l) { return l.decimale[0] && l.decimale[1]; }),
              0)
        << "two decimal factors";
    // At d999, code x2 must produce each multiplier, 10, 100 and 1000, within 100 fills.
    for (const std::int64_t per : {10, 100, 1000}) {
        EXPECT_GT(conta(casuale, d999, "x2", 100,
                        [per](const Letta& l) { return l.operandi[1] == per * K; }),
                  0)
            << "multiplier " << per;
    }
}

TEST(Smista, DecimalAdditionsHaveTwoOrThreeAddendsAboutEqually) {
    Casuale casuale(3);
    // 1000 fills of ten slots give 10000 additions, and the bounds accept 5000 ± 1000 three-addend
    // ones.
    const int tre =
        conta(casuale, d9999, "+2", 1000, [](const Letta& l) { return l.operandi.size() == 3; });
    // 10000 operations; three addends about half of the time.
    EXPECT_GT(tre, 4000);
    EXPECT_LT(tre, 6000);
}

// --- Mixed sets ---------------------------------------------------------------------------------

struct SlotMisto {
    char segno;
    int addendi;                  // for additions
    std::int64_t minimoSecondo;   // the lowest second operand the slot's kind allows
    std::int64_t massimoSecondo;  // and the highest
};

struct CasoMiste {
    float limite;
    std::array<SlotMisto, 10> slot;
};

// A zero massimoSecondo means the second operand goes unchecked, and addendi matters only for '+'.
constexpr SlotMisto piu2{'+', 2, 0, 0}, piu3{'+', 3, 0, 0}, meno{'-', 0, 0, 0};
constexpr SlotMisto per1{'x', 0, 2, 9}, per2{'x', 0, 11, 99}, per3{'x', 0, 101, 999};
constexpr SlotMisto diviso1{':', 0, 2, 9}, diviso2{':', 0, 11, 99};

TEST(Smista, MixedSetsFillEverySlotWithItsKind) {
    // Ranges up to 9999 give two two-addend additions, one three-addend addition, three
    // subtractions, two multiplications and two divisions. From 999 up, the second multiplication
    // and division become two-digit. From 99999 up, one two-addend addition and one subtraction
    // give way to a three-digit multiplication and a second two-digit division.
    const CasoMiste casi[] = {
        {l100, {piu2, piu2, piu3, meno, meno, meno, per1, per1, diviso1, diviso1}},
        {l500, {piu2, piu2, piu3, meno, meno, meno, per1, per1, diviso1, diviso1}},
        {l999, {piu2, piu2, piu3, meno, meno, meno, per1, per2, diviso1, diviso2}},
        {l9999, {piu2, piu2, piu3, meno, meno, meno, per1, per2, diviso1, diviso2}},
        {l99999, {piu2, piu3, meno, meno, per1, per2, per3, diviso1, diviso2, diviso2}},
        {l999999, {piu2, piu3, meno, meno, per1, per2, per3, diviso1, diviso2, diviso2}},
    };
    Casuale casuale(11);
    Lista lista;
    for (const auto& caso : casi) {
        for (int volta = 0; volta < 50; ++volta) {
            for (int k = 1; k <= 10; ++k) {
                // Prefilled with "prima", so any slot the mixed fill skips fails to read as an
                // operation.
                lista[k] = "prima";
            }
            prova::smistaCodice(lista, caso.limite, "m", 1, 1,
                                casuale);  // the caller's span does not matter
            for (int k = 1; k <= 10; ++k) {
                const auto& atteso = caso.slot[static_cast<std::size_t>(k - 1)];
                const auto letta = prova::leggi(lista[k]);
                ASSERT_TRUE(letta) << "range " << caso.limite << " slot " << k << ": " << lista[k];
                EXPECT_EQ(letta->segno, atteso.segno) << "range " << caso.limite << " slot " << k;
                if (atteso.segno == '+') {
                    EXPECT_EQ(letta->operandi.size(), static_cast<std::size_t>(atteso.addendi));
                }
                // Only multiplications and divisions carry bounds on the second operand.
                if (atteso.massimoSecondo > 0) {
                    EXPECT_GE(letta->operandi[1], atteso.minimoSecondo * K)
                        << "range " << caso.limite << " slot " << k << ": " << lista[k];
                    EXPECT_LE(letta->operandi[1], atteso.massimoSecondo * K)
                        << "range " << caso.limite << " slot " << k << ": " << lista[k];
                }
            }
        }
    }
}

// The mixed set ignores the span 3 to 7. In range 500, slot 9 divides a dividend of at most 98 and
// slot 10 one from 200 to 499. That is the 500 cap under which 200 + floor(300 · u) tops out at
// 499.
TEST(Smista, The500MixedSetDividesByDividendSizeInItsLastTwoSlots) {
    Casuale casuale(5);
    Lista lista;
    for (int volta = 0; volta < 200; ++volta) {
        prova::smistaCodice(lista, l500, "m", 3, 7, casuale);
        const auto nove = prova::leggi(lista[9]);
        const auto dieci = prova::leggi(lista[10]);
        ASSERT_TRUE(nove && dieci);
        EXPECT_LE(nove->operandi[0], 98 * K) << "two-digit dividend: " << lista[9];
        EXPECT_GE(dieci->operandi[0], 200 * K) << "three-digit dividend: " << lista[10];
        EXPECT_LE(dieci->operandi[0], 499 * K) << "999 stands for 500: " << lista[10];
    }
}

// --- What makes no call ------------------------------------------------------------------------

class ListaFerma : public ::testing::Test {
  protected:
    void SetUp() override { prova::segnaLista(lista); }
    // Checks that all ten slots still hold their markers; come says which call broke them.
    void invariata(const std::string& come) const {
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(lista[k], prova::segno(k)) << come << ", slot " << k;
        }
    }
    Lista lista;
    // One seeded source serves every call within a test.
    Casuale casuale{2026};
};

TEST_F(ListaFerma, RangesAndCodesWithoutARecipeLeaveTheListAsItWas) {
    // Each pair is a known range and a known code with no recipe together. Every call must leave
    // all ten slots as marked.
    const std::pair<float, const char*> senza[] = {
        {l100, "x2"}, {l100, "x3"},  {l100, ":2"},  {l500, "x2"},  {l500, "x3"},
        {l999, "x3"}, {l9999, "x3"}, {d999, "+3"},  {d999, "x3"},  {d999, ":2"},
        {d999, "m"},  {d9999, "+3"}, {d9999, "x3"}, {d9999, ":2"}, {d9999, "m"},
    };
    for (const auto& [limite, codice] : senza) {
        prova::smistaCodice(lista, limite, codice, 1, 10, casuale);
        invariata("range " + std::to_string(limite) + " code " + codice);
    }
}

TEST(Smista, UnknownRangesAndCodesNameNothingToFill) {
    // The dispatcher takes a row of the catalogue and a kind: a value or a code that names
    // neither cannot reach it.
    const float limitiSconosciuti[] = {
        0.0f, static_cast<float>(999.1 + 1e-4), 999.2f, 1000.0f, -100.0f, 9999.0999f + 0.001f};
    // Only the exact stored float matches. 999.1 + 0.0001 cast to float, 999.2f, 0, 1000 and -100
    // all miss.
    for (float limite : limitiSconosciuti) {
        EXPECT_EQ(fasciaPerLimite(limite), nullptr) << "range " << limite;
    }
    // Codes match exactly, so a different case, a surrounding space, an empty code, a lone sign or
    // an unknown digit all miss.
    for (const char* codice : {"X1", "x1 ", "", " +2", "+", "M", "x4", ":3", "m "}) {
        EXPECT_FALSE(tipoPerCodice(codice)) << "code \"" << codice << "\"";
    }
}

TEST_F(ListaFerma, ARangeOutsideTheCatalogueLeavesTheListAsItWas) {
    // A copy of a row is not the row: the recipes belong to the catalogue's own rows.
    for (const Fascia& f : kFasce) {
        // The copy holds equal values at another address, and smista with it must write nothing
        // for any kind.
        const Fascia copia = f;
        for (const DatiTipo& d : kDatiTipi) {
            smista(lista, copia, d.tipo, 1, 10, casuale);
        }
        invariata("a copy of range " + std::string(f.nome));
    }
}

TEST(Smista, DecimalRangesMatchOnlyTheirSinglePrecisionValues) {
    // 999.1 as a double is not the stored single-precision range value.
    const double comeDouble = 999.1;
    // As a float, 999.1 is stored as 999.0999755859375, which differs from the double 999.1.
    // Likewise, 9999.1 becomes 9999.099609375.
    EXPECT_NE(static_cast<double>(limiti::decimali999), comeDouble);
    EXPECT_EQ(static_cast<double>(limiti::decimali999), 999.0999755859375);
    EXPECT_EQ(static_cast<double>(limiti::decimali9999), 9999.099609375);
}

TEST_F(ListaFerma, ASingleKindRewritesOnlyTheNamedSlots) {
    casuale = Casuale(1);
    // Only slots 3 to 5 must hold operations; the rest keep their markers.
    prova::smistaCodice(lista, l999, "x2", 3, 5, casuale);
    for (int k = 1; k <= 10; ++k) {
        if (k >= 3 && k <= 5) {
            ASSERT_TRUE(prova::leggi(lista[k])) << lista[k];
        } else {
            EXPECT_EQ(lista[k], prova::segno(k));
        }
    }
}

TEST_F(ListaFerma, ASpanOutsideTheListIsIgnored) {
    // {0, 10} and {1, 11} each reach one slot outside 1 to 10, and {7, 3} runs backwards. Each
    // whole call is skipped rather than trimmed to the valid slots.
    for (const auto& [primo, ultimo] : {std::pair{0, 10}, {1, 11}, {7, 3}}) {
        prova::smistaCodice(lista, l100, "+2", primo, ultimo, casuale);
    }
    invariata("spans outside 1 to 10");
}

}  // namespace
}  // namespace numerello
