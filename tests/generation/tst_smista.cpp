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
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

using prova::Letta;

enum class Tipo { addizione, sottrazione, moltiplicazione, divisione };

// The recipes as the worksheet rules give them: range, code, kind and its four arguments.
struct Attesa {
    float limite;
    const char* codice;
    Tipo tipo;
    std::int64_t a1, a2, a3, a4;
    bool decimali;
    bool per10;
};

constexpr float l100 = 100.0f, l500 = 500.0f, l999 = 999.0f, l9999 = 9999.0f, l99999 = 99999.0f,
                l999999 = 999999.0f, d999 = 999.1f, d9999 = 9999.1f;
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
int arrotondato10(Millesimi x) {
    const double intero = std::nearbyint(static_cast<double>(x) / static_cast<double>(K));
    return static_cast<int>(std::fmod(intero, 10.0));
}

// Checks one operation read back against its recipe; returns what is wrong, or "".
std::string controlla(const Attesa& r, const Letta& op) {
    const auto& v = op.operandi;
    for (bool virgola : op.decimale) {
        if (virgola && !r.decimali) {
            return "a decimal operand in a whole-number range";
        }
    }
    switch (r.tipo) {
        case Tipo::addizione: {
            const std::int64_t massimo = r.a1, soglia = r.a2, minimo = r.a3, addendi = r.a4;
            if (op.segno != '+')
                return "not an addition";
            if (!r.decimali && static_cast<std::int64_t>(v.size()) != addendi)
                return "addends";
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
            if (!(v[0] > soglia * K || v[1] > soglia * K))
                return "threshold";
            return "";
        }
        case Tipo::sottrazione: {
            const std::int64_t massimo = r.a1, minimo = r.a2;
            if (op.segno != '-')
                return "not a subtraction";
            if (v[0] < v[1])
                return "negative result";
            if (!r.decimali && (v[0] < minimo * K || v[0] > (massimo - 1) * K))
                return "minuend";
            if (!r.decimali && (v[1] < K || v[1] > massimo * K))
                return "subtrahend";
            if (r.decimali && v[0] > (massimo + 1) * K)
                return "decimal minuend";
            return "";
        }
        case Tipo::moltiplicazione: {
            const std::int64_t massimo = r.a1, minimo = r.a3, cifre = r.a4;
            if (op.segno != 'x')
                return "not a multiplication";
            const Millesimi m = v[0], n = v[1];
            const Millesimi p = m * n;  // millionths
            if (!(p < (massimo + 1) * K * K))
                return "product too large";
            if (massimo > 100 && !(p > 100 * K * K))
                return "product not above 100";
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
            if (op.decimale[1])
                return "divisor written with decimals";
            if (r.decimali) {
                if (n != 10 * K && n != 100 * K && n != 1000 * K)
                    return "not by 10, 100, 1000";
                if (!(K * a > n))
                    return "quotient not above 0.001";
                if (a > (massimo + 1) * K)
                    return "dividend bounds";
                return "";
            }
            if (!(a > n))
                return "dividend not above the divisor";
            if (arrotondato10(n) == 0)
                return "divisor a multiple of 10";
            if (massimo == 500) {
                const std::int64_t alto = divmax == 999 ? 500 : divmax;
                if (a < minimo * K || a > (alto - 1) * K)
                    return "500 dividend bounds";
                if (n < 2 * K || n > 9 * K)
                    return "500 divisor bounds";
                return "";
            }
            if (a < minimo * K || a > (massimo - 1) * K)
                return "dividend bounds";
            if (n < (divmin + 1) * K || n > divmax * K)
                return "divisor bounds";
            return "";
        }
    }
    return "unknown kind";
}

std::string nomeRiga(const Attesa& r) {
    return "range " + std::to_string(r.limite) + " code \"" + r.codice + "\"";
}

TEST(Smista, EveryRecipeKeepsItsRulesOnALargeSample) {
    Casuale casuale(20261212);
    Lista lista;
    for (const Attesa& r : kAttese) {
        SCOPED_TRACE(nomeRiga(r));
        int fallite = 0;
        for (int volta = 0; volta < 300 && fallite < 5; ++volta) {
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
    std::vector<Millesimi> v = op.operandi;
    int riporto = 0;
    bool cambio = false;
    for (int colonna = 0; colonna < 20; ++colonna) {
        int cifre = 0;
        if (op.segno == '+') {
            cifre = riporto;
            for (Millesimi& x : v) {
                cifre += static_cast<int>(x % 10);
                x /= 10;
            }
            riporto = cifre / 10;
        } else {
            const int m = static_cast<int>(v[0] % 10) - riporto;
            const int s = static_cast<int>(v[1] % 10);
            v[0] /= 10;
            v[1] /= 10;
            riporto = m < s ? 1 : 0;
        }
        cambio = cambio || riporto > 0;
    }
    return cambio;
}

TEST(Smista, CambioKeepsTheRulesAndMeetsTheChoiceOnALargeSample) {
    for (const Attesa& r : kAttese) {
        if (r.tipo != Tipo::addizione && r.tipo != Tipo::sottrazione) {
            continue;
        }
        for (const Cambio cambio : {Cambio::senza, Cambio::con}) {
            SCOPED_TRACE(nomeRiga(r) + (cambio == Cambio::senza ? " senza" : " con"));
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
        smista(lista, fascia, tipo, 1, 10, casuale);
        return std::vector<std::string>(lista.begin(), lista.end());
    };
    Casuale primo(1);
    Casuale secondo(2);
    Lista primaLista;
    Lista secondaLista;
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
    for (const std::int64_t per : {10, 100, 1000}) {
        EXPECT_GT(conta(casuale, d999, "x2", 100,
                        [per](const Letta& l) { return l.operandi[1] == per * K; }),
                  0)
            << "multiplier " << per;
    }
}

TEST(Smista, DecimalAdditionsHaveTwoOrThreeAddendsAboutEqually) {
    Casuale casuale(3);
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

constexpr SlotMisto piu2{'+', 2, 0, 0}, piu3{'+', 3, 0, 0}, meno{'-', 0, 0, 0};
constexpr SlotMisto per1{'x', 0, 2, 9}, per2{'x', 0, 11, 99}, per3{'x', 0, 101, 999};
constexpr SlotMisto diviso1{':', 0, 2, 9}, diviso2{':', 0, 11, 99};

TEST(Smista, MixedSetsFillEverySlotWithItsKind) {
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
    void invariata(const std::string& come) const {
        for (int k = 1; k <= 10; ++k) {
            EXPECT_EQ(lista[k], prova::segno(k)) << come << ", slot " << k;
        }
    }
    Lista lista;
    Casuale casuale{2026};
};

TEST_F(ListaFerma, RangesAndCodesWithoutARecipeLeaveTheListAsItWas) {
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
    for (float limite : limitiSconosciuti) {
        EXPECT_EQ(fasciaPerLimite(limite), nullptr) << "range " << limite;
    }
    for (const char* codice : {"X1", "x1 ", "", " +2", "+", "M", "x4", ":3", "m "}) {
        EXPECT_FALSE(tipoPerCodice(codice)) << "code \"" << codice << "\"";
    }
}

TEST_F(ListaFerma, ARangeOutsideTheCatalogueLeavesTheListAsItWas) {
    // A copy of a row is not the row: the recipes belong to the catalogue's own rows.
    for (const Fascia& f : kFasce) {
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
    EXPECT_NE(static_cast<double>(limiti::decimali999), comeDouble);
    EXPECT_EQ(static_cast<double>(limiti::decimali999), 999.0999755859375);
    EXPECT_EQ(static_cast<double>(limiti::decimali9999), 9999.099609375);
}

TEST_F(ListaFerma, ASingleKindRewritesOnlyTheNamedSlots) {
    casuale = Casuale(1);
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
    for (const auto& [primo, ultimo] : {std::pair{0, 10}, {1, 11}, {7, 3}}) {
        prova::smistaCodice(lista, l100, "+2", primo, ultimo, casuale);
    }
    invariata("spans outside 1 to 10");
}

}  // namespace
}  // namespace numerello
