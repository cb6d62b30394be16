// SPDX-License-Identifier: GPL-3.0-or-later
// The exact solver and the reader of a pupil's answers: hand-worked operations up to the
// largest operands of every range, texts that are not operations, every recipe's own texts
// checked against arithmetic done here, and a table of answers as pupils write them.

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <map>
#include <optional>
#include <ostream>
#include <string>

#include "copione.h"
#include "risolutore.h"
#include "strutture.h"

namespace numerello {

// Readable failures: judgements and results by name and text.
void PrintTo(Giudizio g, std::ostream* os) {
    *os << (g == Giudizio::vuoto            ? "vuoto"
            : g == Giudizio::giusto         ? "giusto"
            : g == Giudizio::giustoColPunto ? "giusto col punto"
                                            : "sbagliato");
}
// Printers for gtest: a failed EXPECT_EQ shows a judgement by name and a result as its millionths,
// with the remainder only when conResto is set, so divisione(16, 1) prints as 16000000 resto
// 1000000.
void PrintTo(const RisultatoEsatto& r, std::ostream* os) {
    *os << r.milionesimi << (r.conResto ? " resto " + std::to_string(r.resto) : "");
}

namespace {

// Results are fixed point in millionths of a unit: 68 is 68 * M, 130,85 is 130'850'000, and 0,001
// x 0,001 gives 1.
constexpr std::int64_t M = 1'000'000;  // one unit in millionths

// A result that is a plain number: no remainder, and conResto false.
RisultatoEsatto numero(std::int64_t milionesimi) {
    return {milionesimi, 0, false};
}
// A whole division's result. Quotient and remainder are both scaled by M, and conResto is true
// even for a remainder of 0, so divisione(12, 0) differs from numero(12 * M) and is written "12".
RisultatoEsatto divisione(std::int64_t quoziente, std::int64_t resto) {
    return {quoziente * M, resto * M, true};
}

// ---- Hand-worked operations ----

struct Caso {
    const char* operazione;
    // The exact result risolvi must return, compared with EXPECT_EQ.
    RisultatoEsatto atteso;
    // The text testoRisultato must write for that result; giudica must also judge it right when a
    // pupil writes it.
    const char* testo;
};

// clang-format off
const Caso kCasi[] = {
    // Range 100
    {"45 + 23 =", numero(68 * M), "68"},
    {"99 + 1 =", numero(100 * M), "100"},
    {"98 + 1 + 1 =", numero(100 * M), "100"},
    {"12 + 70 + 3 =", numero(85 * M), "85"},
    {"99 - 99 =", numero(0), "0"},
    {"77 - 18 =", numero(59 * M), "59"},
    {"25 x 4 =", numero(100 * M), "100"},
    {"65 : 4 =", divisione(16, 1), "16 resto 1"},
    {"24 : 2 =", divisione(12, 0), "12"},
    {"98 : 9 =", divisione(10, 8), "10 resto 8"},
    // Ranges 500 and 999
    {"499 + 1 =", numero(500 * M), "500"},
    {"478 - 417 =", numero(61 * M), "61"},
    {"499 : 9 =", divisione(55, 4), "55 resto 4"},
    {"457 : 8 =", divisione(57, 1), "57 resto 1"},
    {"998 + 1 =", numero(999 * M), "999"},
    {"49 x 19 =", numero(931 * M), "931"},
    {"998 : 99 =", divisione(10, 8), "10 resto 8"},
    // Ranges 9.999 and 99.999
    {"9.998 + 1 =", numero(9'999 * M), "9.999"},
    {"1.111 x 9 =", numero(9'999 * M), "9.999"},
    {"1.234 x 56 =", numero(69'104 * M), "69.104"},
    {"9.998 : 99 =", divisione(100, 98), "100 resto 98"},
    {"99.998 - 10.000 =", numero(89'998 * M), "89.998"},
    {"99 x 999 =", numero(98'901 * M), "98.901"},
    {"99.998 : 99 =", divisione(1'010, 8), "1.010 resto 8"},
    // Range 999.999
    {"999.998 + 1 =", numero(999'999 * M), "999.999"},
    {"333.333 + 333.333 + 333.333 =", numero(999'999 * M), "999.999"},
    {"999.998 - 1 =", numero(999'997 * M), "999.997"},
    {"999.998 - 999.998 =", numero(0), "0"},
    {"111.111 x 9 =", numero(999'999 * M), "999.999"},
    {"9.999 x 99 =", numero(989'901 * M), "989.901"},
    {"999 x 999 =", numero(998'001 * M), "998.001"},
    {"999.998 : 9 =", divisione(111'110, 8), "111.110 resto 8"},
    {"999.998 : 99 =", divisione(10'100, 98), "10.100 resto 98"},
    {"999.999 : 9 =", divisione(111'111, 0), "111.111"},
    {"3 : 5 =", divisione(0, 3), "0 resto 3"},
    // Decimal range 999
    {"130,62 + 0,23 =", numero(130'850'000), "130,85"},
    {"2,23 + 71,1 + 0,6 =", numero(73'930'000), "73,93"},
    {"999,999 + 0,001 =", numero(1'000 * M), "1.000"},
    {"58,64 - 0,7 =", numero(57'940'000), "57,94"},
    {"7 - 2,5 =", numero(4'500'000), "4,5"},
    {"0 - 0 =", numero(0), "0"},
    {"999,999 - 0,001 =", numero(999'998'000), "999,998"},
    {"52,661 x 5,7 =", numero(300'167'700), "300,1677"},
    {"2,6 x 72,01 =", numero(187'226'000), "187,226"},
    {"0,001 x 0,001 =", numero(1), "0,000001"},
    {"998,999 x 998,999 =", numero(997'999'002'001), "997.999,002001"},
    {"0,75 x 1.000 =", numero(750 * M), "750"},
    {"86,7 x 10 =", numero(867 * M), "867"},
    {"8,08 x 100 =", numero(808 * M), "808"},
    {"99,999 x 1.000 =", numero(99'999 * M), "99.999"},
    {"4,15 : 100 =", numero(41'500), "0,0415"},
    {"295,4 : 10 =", numero(29'540'000), "29,54"},
    {"238,5 : 1.000 =", numero(238'500), "0,2385"},
    {"12,5 : 100 =", numero(125'000), "0,125"},
    {"7 : 10 =", numero(700'000), "0,7"},
    {"0,001 : 1.000 =", numero(1), "0,000001"},
    {"999,999 : 1.000 =", numero(999'999), "0,999999"},
    // Decimal range 9.999
    {"9.999,999 + 0,001 =", numero(10'000 * M), "10.000"},
    {"9.999,999 - 0,001 =", numero(9'999'998'000), "9.999,998"},
    {"1.000,5 - 0,5 =", numero(1'000 * M), "1.000"},
    {"9.999,999 x 1.000 =", numero(9'999'999 * M), "9.999.999"},
    {"9.999,999 : 1.000 =", numero(9'999'999), "9,999999"},
    {"9.999,999 : 10 =", numero(999'999'900), "999,9999"},
    // Decimal operands make a decimal division, which must come out exact.
    {"1,5 : 4 =", numero(375'000), "0,375"},
    {"12 : 0,5 =", numero(24 * M), "24"},
    // Far beyond every range, still exact.
    {"1.000.000 x 1.000.000 =", numero(1'000'000'000'000 * M), "1.000.000.000.000"},
};
// clang-format on

TEST(Risolutore, HandWorkedOperations) {
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.operazione);
        const auto r = risolvi(c.operazione);
        // ASSERT_TRUE ends the test at the first operation risolvi refuses, since nothing after it
        // could be checked.
        ASSERT_TRUE(r.has_value());
        EXPECT_EQ(*r, c.atteso);
        // A whole division with remainder 0 writes only the quotient, so "24 : 2 =" gives "12",
        // while "3 : 5 =" gives "0 resto 3".
        EXPECT_EQ(testoRisultato(*r), c.testo);
        EXPECT_EQ(giudica(*r, c.testo), Giudizio::giusto);
    }
}

TEST(Risolutore, TextsThatAreNotOperations) {
    // An operand of 5001 digits, far beyond any 64-bit integer, must be refused rather than read.
    const std::string lunghissimo = "1" + std::string(5000, '0') + " + 1 =";
    // The length 8 is given so the string keeps the zero byte and the text after it; built from
    // the literal alone, it would stop at the zero and be "4".
    const std::string conZero("4\0 + 1 =", 8);
    // Spacing is strict: one space on each side of the sign, one before "=", and nothing after it.
    // So "45+23 =", "45  + 23 =", "45 + 23=" and a trailing blank or line end are refused. Only
    // two or three addends, and two operands for the other signs, are read.
    const char* const testi[] = {
        "", "=", " =", "5 =", "45 + 23", "45 + 23 = ", " 45 + 23 =", "45 + 23 =\n", "45 + 23 =\r",
        "45+23 =", "45 +23 =", "45  + 23 =", "45 + 23=", "45 + 23 = 68",
        "45 * 23 =", "45 X 23 =", "45 / 23 =", "45 \xC3\x97 23 =", "45 + 23 - 1 =", "1 - 2 - 3 =",
        "1 x 2 x 3 =", "8 : 2 : 2 =", "1 + 2 + 3 + 4 =", "+ 1 =", "1 + =", "-1 + 2 =",
        // Numbers not written the program's way.
        "1234 + 1 =", "1.23 + 1 =", "1.2345 + 1 =", ".123 + 1 =", "1. + 1 =", "1..000 + 1 =",
        "01 + 1 =", "00 + 1 =", "0.123 + 1 =", "1,230 + 1 =", "1,2345 + 1 =", "1, + 1 =",
        ",5 + 1 =", "1,5,3 + 1 =", "1,0 + 1 =", "a + 1 =", "1a + 1 =", "\xEF\xBC\x91 + 1 =",
        // No result, or none the program can write.
        "3 - 5 =", "0 - 0,001 =", "5 : 0 =", "0,5 : 0 =", "1 : 0,3 =", "12,5 : 3 =", "1 : 3,001 =",
        // Beyond 64 bits somewhere along the way.
        "9.223.372.036.854.775.807 + 1 =", "9.223.372.036.854.775 + 1 =", "9.223.372.036.854 + 1 =",
        "10.000.000 x 1.000.000 =", "4.611.686.018.427.388 + 4.611.686.018.427.388 =",
        "3.074.457.345.618.259 + 3.074.457.345.618.259 + 3.074.457.345.618.259 =",
        "9.223.372.036.854 : 0,001 =", "9.223.372.036.854.775 : 7 ="};
    // Numbers must be written the program's way: a point before every group of three from four
    // digits up, no leading zero, at most three decimals, and no trailing zero after the comma, so
    // "1234", "01", "1,2345" and "1,0" are refused.
    for (const char* t : testi) {
        SCOPED_TRACE(t);
        // Each text gives no value, including negative results, division by zero, decimal
        // divisions that do not come out exact, such as "12,5 : 3 =", and sums that pass 64 bits.
        EXPECT_FALSE(risolvi(t).has_value());
    }
    // These two strings are checked apart from the array because a const char* could not carry the
    // zero byte.
    EXPECT_FALSE(risolvi(lunghissimo).has_value());
    EXPECT_FALSE(risolvi(conZero).has_value());
}

// ---- Every recipe's own texts, checked by arithmetic done here ----

// The whole-number text written here: groups of three digits joined by ".".
std::string raggruppa(std::int64_t n) {
    // Inserts a point before every group of three from the right, working leftwards so that
    // earlier inserts do not shift later positions. For 1234567 that is i = 4, then i = 1, giving
    // "1234.567" and then "1.234.567"; three digits or fewer get no point.
    std::string cifre = std::to_string(n);
    for (auto i = static_cast<std::ptrdiff_t>(cifre.size()) - 3; i > 0; i -= 3) {
        cifre.insert(static_cast<std::size_t>(i), 1, '.');
    }
    return cifre;
}

std::string decimaleAtteso(std::int64_t milionesimi) {
    // The whole part is grouped; the fraction is padded on the left to six digits, then stripped
    // of trailing zeros. 41'500 gives "0" and "041500", then "0415", so "0,0415"; 750 * M leaves
    // an empty fraction and gives "750" with no comma.
    std::string testo = raggruppa(milionesimi / M);
    std::string dec = std::to_string(milionesimi % M);
    dec.insert(0, 6 - dec.size(), '0');
    while (!dec.empty() && dec.back() == '0') {
        dec.pop_back();
    }
    return dec.empty() ? testo : testo + "," + dec;
}

// Checks one operation text against the solver; returns the kind it counted as, or "" after a
// failure.
std::string verifica(const std::string& testo) {
    // prova::leggi reads the text apart from risolvi, so the expected value is worked here from
    // its operands; both must succeed.
    const auto letta = prova::leggi(testo);
    EXPECT_TRUE(letta.has_value()) << testo;
    const auto r = risolvi(testo);
    EXPECT_TRUE(r.has_value()) << testo;
    // After a failed read or solve, the empty string tells the caller to stop, since every check
    // below needs both.
    if (!letta || !r) {
        return "";
    }
    // Sums and differences of thousandths are scaled by 1000 to reach millionths. A product of two
    // thousandths is already millionths: 2,5 x 1,3 gives 2500 * 1300 = 3'250'000, that is 3,25.
    const auto& v = letta->operandi;  // thousandths
    // The kind starts with the sign. An addition appends its count of addends, giving "+2" or
    // "+3", and a division appends " decimale", " esatta" or " con resto".
    std::string tipo(1, letta->segno);
    switch (letta->segno) {
        case '+': {
            std::int64_t s = 0;
            for (auto x : v) {
                s += x;
            }
            EXPECT_EQ(r->milionesimi, s * 1000) << testo;
            tipo += std::to_string(v.size());
            break;
        }
        case '-':
            EXPECT_EQ(r->milionesimi, (v[0] - v[1]) * 1000) << testo;
            break;
        case 'x':
            EXPECT_EQ(r->milionesimi, v[0] * v[1]) << testo;
            break;
        default: {
            // A division is decimal when either operand has decimals or the divisor is 10, 100 or
            // 1000, which are 10'000, 100'000 and 1'000'000 in thousandths. Only the other whole
            // divisions must come with a remainder.
            const bool decimale = letta->decimale[0] || letta->decimale[1] || v[1] == 10'000 ||
                                  v[1] == 100'000 || v[1] == 1'000'000;
            EXPECT_EQ(r->conResto, !decimale) << testo;
            if (decimale) {
                // Multiplied back by the divisor, the quotient gives the dividend exactly.
                EXPECT_EQ(r->milionesimi * (v[1] / 1000), v[0] * 1000) << testo;
                tipo += " decimale";
            } else {
                // Quotient and remainder must be whole units. Quotient times divisor plus
                // remainder must give the dividend, and 0 <= remainder < divisor, all in
                // thousandths. For 457 : 8, q = 57 and resto = 1, and 57 * 8'000 + 1'000 =
                // 457'000.
                const std::int64_t q = r->milionesimi / M;
                const std::int64_t resto = r->resto / M;
                EXPECT_EQ(r->milionesimi % M, 0) << testo;
                EXPECT_EQ(r->resto % M, 0) << testo;
                EXPECT_EQ(q * v[1] + resto * 1000, v[0]) << testo;
                EXPECT_GE(resto * 1000, 0) << testo;
                EXPECT_LT(resto * 1000, v[1]) << testo;
                tipo += resto == 0 ? " esatta" : " con resto";
            }
            break;
        }
    }
    // The text written here has "q resto r" only for a nonzero remainder. A zero remainder or a
    // plain number goes through decimaleAtteso, so 24 : 2 writes "12".
    const std::string atteso =
        r->conResto && r->resto != 0
            ? raggruppa(r->milionesimi / M) + " resto " + raggruppa(r->resto / M)
            : decimaleAtteso(r->milionesimi);
    EXPECT_EQ(testoRisultato(*r), atteso) << testo;
    // Every text the program writes must also be accepted as right when a pupil writes it back.
    EXPECT_EQ(giudica(*r, atteso), Giudizio::giusto) << testo;
    return tipo;
}

TEST(Risolutore, EveryRecipeOnLargeSamples) {
    // Fixed seed, so the samples repeat from run to run.
    Casuale casuale(20261213);
    std::map<std::string, int> tipi;
    int ricette = 0;
    // Every range limit is crossed with every code; the pairs with no recipe are skipped below.
    for (float limite : limiti::tutti) {
        for (std::string_view codice : codici::tutti) {
            Lista lista;
            // A first draw tells whether this range and code have a recipe; lista[1] stays empty
            // when they do not.
            prova::smistaCodice(lista, limite, codice, 1, 10, casuale);
            if (lista[1].empty()) {
                continue;  // no recipe for this range and code
            }
            ++ricette;
            // 300 fresh draws per recipe; every text must read, solve and match the arithmetic
            // done here.
            for (int giro = 0; giro < 300; ++giro) {
                prova::smistaCodice(lista, limite, codice, 1, 10, casuale);
                for (const std::string& testo : lista) {
                    const std::string tipo = verifica(testo);
                    // ASSERT ends the test at the first failing text, naming its range and code.
                    ASSERT_FALSE(tipo.empty()) << limite << " " << codice;
                    ++tipi[tipo];
                }
            }
        }
    }
    // The number of range and code pairs that have a recipe; adding or removing a recipe changes
    // it.
    EXPECT_EQ(ricette, 57);
    // Every kind of operation occurred, divisions with and without a remainder included.
    for (const char* tipo : {"+2", "+3", "-", "x", ": decimale", ": esatta", ": con resto"}) {
        EXPECT_GT(tipi[tipo], 100) << tipo;
    }
}

// ---- The results written out ----

TEST(Risolutore, ResultTexts) {
    struct Riga {
        RisultatoEsatto risultato;
        const char* testo;
    };
    // The written texts cover zero, fractions down to one millionth, thousands points, remainders,
    // a negative, and both ends of int64. The smallest prints as -9.223.372.036.854,775808, a
    // magnitude that no positive int64 can hold.
    const Riga righe[] = {
        {numero(0), "0"},
        {numero(1), "0,000001"},
        {numero(1'234), "0,001234"},
        {numero(1'234'500'000), "1.234,5"},
        {numero(1'000 * M), "1.000"},
        {numero(100'000 * M), "100.000"},
        {divisione(9, 5), "9 resto 5"},
        {divisione(9, 0), "9"},
        {divisione(1'234, 56), "1.234 resto 56"},
        {numero(-1'500'000), "-1,5"},
        {numero(std::numeric_limits<std::int64_t>::max()), "9.223.372.036.854,775807"},
        {numero(std::numeric_limits<std::int64_t>::min()), "-9.223.372.036.854,775808"},
    };
    for (const Riga& r : righe) {
        EXPECT_EQ(testoRisultato(r.risultato), r.testo);
    }
}

// ---- A pupil's answers ----

struct Risposta {
    // The exact result the answer is judged against.
    RisultatoEsatto atteso;
    // The pupil's text, as typed.
    const char* risposta;
    // The judgement giudica must give.
    Giudizio giudizio;
};

// One-letter names keep two rows on each table line: G right, S wrong, V blank.
constexpr auto G = Giudizio::giusto, S = Giudizio::sbagliato, V = Giudizio::vuoto;
// Right, with a point for the decimal mark where Italian writes a comma.
constexpr auto P = Giudizio::giustoColPunto;

// clang-format off
const Risposta kRisposte[] = {
    // Whole numbers, with or without the thousands point, blanks around.
    {numero(1'234 * M), "1234", G},             {numero(1'234 * M), "1.234", G},
    {numero(1'234 * M), "  1.234  ", G},        {numero(1'234 * M), "\t1234\r\n", G},
    {numero(1'234 * M), "01234", G},            {numero(1'234 * M), "1.234,0", G},
    {numero(1'234 * M), "1234,000", G},         {numero(1'234 * M), "1 234", G},
    {numero(1'234 * M), "1.23.4", S},           {numero(1'234 * M), "12.34", S},
    {numero(1'234 * M), "1,234", S},            {numero(1'234 * M), "1234.", G},
    {numero(1'234 * M), "1234,", G},            {numero(1'234 * M), "+1234", S},
    {numero(1'234 * M), "-1234", S},            {numero(1'234 * M), "= 1234", G},
    {numero(1'234 * M), "1234 =", S},           {numero(1'234 * M), "1.234.0", S},
    {numero(1'234 * M), "1234 r 0", S},         {numero(1'234 * M), "1235", S},
    {numero(999'999 * M), "999.999", G},        {numero(999'999 * M), "999999", G},
    {numero(999'999 * M), "999.999.", G},       {numero(999'999 * M), "9999.99", S},
    {numero(0), "0", G},                        {numero(0), "0,000", G},
    {numero(0), "00", G},                       {numero(0), "-0", S},
    // Decimals with a comma; trailing zeros; a point where it cannot be a thousands point.
    {numero(12'500'000), "12,5", G},            {numero(12'500'000), "12,50", G},
    {numero(12'500'000), "12,500000000", G},    {numero(12'500'000), "12.5", P},
    {numero(12'500'000), "12.50", P},           {numero(12'500'000), "12.500", S},
    {numero(12'500'000), "12,05", S},           {numero(12'500'000), "12", S},
    {numero(12'500'000), "125", S},             {numero(12'500'000), "12 ,5", S},
    {numero(12'500'000), "12, 5", G},           {numero(12'500'000), ",5", S},
    {numero(12'500'000), "12,5,0", S},          {numero(12'500'000), "12,5.0", S},
    {numero(12'500 * M), "12.500", G},          {numero(12'500 * M), "12500", G},
    {numero(750'000), "0,75", G},               {numero(750'000), "0.75", P},
    {numero(750'000), "0,750", G},              {numero(750'000), ",75", S},
    {numero(750'000), ".75", S},                {numero(750'000), "0,075", S},
    {numero(123'000), "0.123", P},              {numero(123'000), "0,123", G},
    {numero(1'234'500'000), "1.234,5", G},      {numero(1'234'500'000), "1234,5", G},
    {numero(1'234'500'000), "1234.5", P},       {numero(1'234'500'000), "1.234.5", S},
    {numero(1'234'500'000), "1,234.5", S},      {numero(1'234'500'000), "1.234,50", G},
    {numero(1'234'567'000), "1234.567", P},     {numero(1'234), "0,001234", G},
    {numero(1'234), "0,0012340", G},            {numero(1'234), "0,0012341", S},
    {numero(1'234), "0,00123400001", S},        {numero(1), "0,000001", G},
    {numero(1), "0,000001000000000000000000000000000000", G},
    // Whole divisions: quotient and remainder in the ways pupils write them.
    {divisione(9, 5), "9 r 5", G},              {divisione(9, 5), "9 r. 5", G},
    {divisione(9, 5), "9 resto 5", G},          {divisione(9, 5), "9 con resto 5", G},
    {divisione(9, 5), "9 R 5", G},              {divisione(9, 5), "9 Resto 5", G},
    {divisione(9, 5), "9 CON RESTO 5", G},      {divisione(9, 5), "9r5", G},
    {divisione(9, 5), "9r.5", G},               {divisione(9, 5), " 9  con \t resto  5 ", G},
    {divisione(9, 5), "9", S},                  {divisione(9, 5), "9 r 4", S},
    {divisione(9, 5), "8 r 5", S},              {divisione(9, 5), "9 5", S},
    {divisione(9, 5), "9 r", S},                {divisione(9, 5), "r 5", S},
    {divisione(9, 5), "9 con 5", S},            {divisione(9, 5), "9 conresto 5", S},
    {divisione(9, 5), "9 rest 5", S},           {divisione(9, 5), "9 resto 5 resto 1", S},
    {divisione(9, 5), "9 r 5,5", S},            {divisione(9, 5), "9,5", S},
    {divisione(9, 5), "9 r. 5.", G},            {divisione(9, 5), "9 r r 5", S},
    {divisione(9, 5), "9 r .5", S},             {divisione(9, 5), "9 e 5", S},
    {divisione(9, 5), "9 r 05", G},             {divisione(9, 5), "9,0 r 5", G},
    {divisione(9, 0), "9", G},                  {divisione(9, 0), "9 r 0", G},
    {divisione(9, 0), "9 resto 0", G},          {divisione(9, 0), "9 r 1", S},
    {divisione(9, 0), "9,5", S},                {divisione(9, 0), "10", S},
    {divisione(1'234, 56), "1.234 r 56", G},    {divisione(1'234, 56), "1234 resto 56", G},
    {divisione(1'234, 56), "1.234 r 56,5", S},  {divisione(1'234, 56), "1.234", S},
    {divisione(12, 5), "12.5 r 5", S},          {divisione(0, 3), "0 r 3", G},
    // Spaces between groups of three, a point that ends the answer, more ways to write the
    // remainder.
    {numero(5'265 * M), "5 265", G},            {numero(1'234'567 * M), "1 234 567", G},
    {numero(1'234'567 * M), "1234 567", S},     {numero(1'234'567 * M), "1 2345 67", S},
    {numero(5'265 * M), "5  265", S},           {numero(5'265 * M), "52 65", S},
    {numero(1'234'500'000), "1 234,5", G},      {numero(8'955 * M), "8.955.", G},
    {numero(8'955 * M), "8955.", G},            {numero(8'955 * M), "8.955..", S},
    {divisione(922, 1), "922 (r 1)", G},        {divisione(922, 1), "922 (resto 1)", G},
    {divisione(922, 1), "922 r1", G},           {divisione(922, 1), "922r1", G},
    {divisione(2'800, 2), "2800 e resto 2", G}, {divisione(2'800, 2), "2.800 E RESTO 2", G},
    {divisione(922, 1), "922 (r 1", S},         {divisione(922, 1), "922 ()", S},
    {divisione(922, 1), "922 e r 1", S},        {divisione(922, 1), "(922 r 1)", S},
    // A number whose points are thousands points is an Italian number, always: "482.724" is
    // four hundred eighty-two thousand, and the comma forgotten in a decimal product is wrong.
    {numero(11'604'000), "11.604", S},          {numero(11'604'000), "11,604", G},
    {numero(11'604 * M), "11.604", G},          {numero(11'604 * M), "11,604", S},
    {numero(11'604'000), "11.604.", S},         {numero(11'604'000), "11.60.4", S},
    {numero(482'724'000), "482.724", S},        {numero(482'724'000), "482,724", G},
    {numero(482'724 * M), "482.724", G},        {numero(482'724 * M), "482,724", S},
    {numero(341'952'000), "341.952", S},        {numero(6'636'000), "6.636", S},
    {numero(1'234'567'000), "1.234.567", S},    {numero(1'234'567 * M), "1.234.567", G},
    // A point where it cannot be a thousands point is the decimal mark: right, but told apart;
    // and never the number it would be with a comma elsewhere.
    {numero(100'450'000), "100.45", P},         {numero(100'450'000), "100,45", G},
    {numero(100'450 * M), "100.45", S},         {numero(12'500 * M), "12.5", S},
    {numero(750 * M), "0.75", S},               {numero(1'234'567 * M), "1234.567", S},
    // More ways pupils write: a narrow or plain no-break space between thousands, the remainder
    // after "=", ":", a comma, "con il ... di" or with the quotient marked "Q", an "=" typed
    // twice, a comma with nothing after it, a blank after the comma.
    {numero(83'603 * M), "83\u202F603", G},     {numero(83'603 * M), "83\u00A0603", G},
    {numero(83'604 * M), "83\u202F603", S},     {numero(83'603 * M), "8\u202F3603", S},
    {numero(83'603 * M), "83\u202F\u202F603", S},
    {numero(1'234'567 * M), "1\u202F234\u202F567", G},
    {divisione(9'452, 2), "9.452 r=2", G},      {divisione(9'452, 2), "9.452 r=3", S},
    {divisione(9'452, 2), "9.452 R = 2", G},    {divisione(9'452, 2), "9.452 r==2", S},
    {divisione(757, 25), "757 resto: 25", G},   {divisione(757, 25), "757 resto : 25", G},
    {divisione(757, 25), "757 resto: 24", S},   {divisione(719, 16), "719, resto 16", G},
    {divisione(719, 16), "719, resto 15", S},   {divisione(719, 16), "719,5 resto 16", S},
    {divisione(4'833, 8), "4.833 con il resto di 8", G},
    {divisione(4'833, 8), "4.833 con il resto di 9", S},
    {divisione(4'833, 8), "4.833 col resto di 8", G},
    {divisione(4'833, 8), "4.833 con il 8", S}, {divisione(4'833, 8), "4.833 di 8", S},
    {divisione(854, 5), "Q 854 R 5", G},        {divisione(854, 5), "Q 854 R 6", S},
    {divisione(854, 5), "q: 854 r: 5", G},      {divisione(854, 5), "Q854R5", G},
    {divisione(854, 5), "Q 854", S},            {divisione(854, 5), "Q R 5", S},
    {divisione(854, 0), "Q 854", G},            {numero(854 * M), "Q 854", S},
    {numero(67 * M), "= 67", G},                {numero(67 * M), "=67", G},
    {numero(67 * M), "= = 67", G},              {numero(67 * M), "= 68", S},
    {numero(67 * M), "67,", G},                 {numero(67'500'000), "67,", S},
    {numero(12'500'000), "12,  5", S},          {numero(12'500'000), "12 , 5", S},
    {numero(1'234'500'000), "1.234, 5", G},     {numero(12 * M), "12, 500", S},
    // Blank lines are not done.
    {numero(1'234 * M), "", V},                 {numero(1'234 * M), "   ", V},
    {divisione(9, 5), "\t \r\n", V},            {numero(0), " ", V},
    // Odd input: wrong, never a crash.
    {numero(12 * M), "abc", S},                 {numero(12 * M), ",", S},
    {numero(12 * M), ".", S},                   {numero(12 * M), "..", S},
    {numero(12 * M), "1,2,3", S},               {numero(12 * M), "12 13", S},
    {numero(12 * M), "12 + 0", S},              {numero(12 * M), "dodici", S},
    {numero(12 * M), "\xEF\xBC\x91\xEF\xBC\x92", S},   // fullwidth digits
    {numero(12 * M), "12\xC2\xA0", S},          {numero(12 * M), "1\xE2\x80\x8B" "2", S},
    {numero(12 * M), "99999999999999999999", S},
    {numero(12 * M), "9223372036854,775807", S},
    {numero(12 * M), "9.223.372.036.855", S},
    {divisione(9, 5), "9 r 99999999999999999999", S},
    {divisione(9, 5), "99999999999999999999 r 5", S},
    // Only digits before a thousands point: ":" comes right after "9" in the code table.
    {divisione(9, 10'000), "9 r :.000", S},     {divisione(9, 10'000), "9 r 10.000", G},
};
// clang-format on

TEST(Risposta, PupilAnswers) {
    // The table keeps these rules. A point followed by exactly three digits is always a thousands
    // point, so "12.500" is twelve thousand five hundred and wrong for 12,5. Any other point is
    // the decimal mark and gives giustoColPunto. Blank text is vuoto. A remainder may be marked r,
    // resto, con resto and more, in any letter case.
    for (const Risposta& r : kRisposte) {
        // The trace quotes the answer, so blanks around it show in the failure.
        SCOPED_TRACE(std::string("\"") + r.risposta + "\" for " + testoRisultato(r.atteso));
        EXPECT_EQ(giudica(r.atteso, r.risposta), r.giudizio);
    }
}

// The exact decimal quotient of a whole division answers it as well as quotient and remainder.
TEST(Risposta, ExactDecimalQuotient) {
    struct Riga {
        const char* operazione;
        const char* risposta;
        Giudizio giudizio;
    };
    const Riga righe[] = {
        {"7.198 : 4 =", "1.799,5", G},   {"7.198 : 4 =", "1799,5", G},
        {"7.198 : 4 =", "1.799 r 2", G}, {"7.198 : 4 =", "1799.5", P},
        {"7.198 : 4 =", "1.799", S},     {"7.198 : 4 =", "1.799,50", G},
        {"10 : 3 =", "3,333333", S},     {"10 : 3 =", "3 r 1", G},
        {"457 : 8 =", "57,125", G},      {"81 : 9 =", "9", G},
        {"81 : 9 =", "9,0", G},          {"1 : 7 =", "0,142857", S},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(std::string(r.operazione) + " " + r.risposta);
        const auto risultato = risolvi(r.operazione);
        ASSERT_TRUE(risultato.has_value());
        // quozienteDecimale gives the exact decimal quotient of a whole division that comes out
        // exactly, and giudica then accepts it too. 7.198 : 4 is 1799,5, so "1.799,5" and "1.799 r
        // 2" are both right; 10 : 3 gives nothing, so "3,333333" stays wrong.
        EXPECT_EQ(giudica(*risultato, r.risposta, quozienteDecimale(r.operazione)), r.giudizio);
    }
    EXPECT_EQ(quozienteDecimale("7.198 : 4 ="), 1'799'500'000);
    EXPECT_EQ(quozienteDecimale("10 : 3 ="), std::nullopt);
    EXPECT_EQ(quozienteDecimale("45 + 23 ="), std::nullopt);
    EXPECT_EQ(quozienteDecimale("12,5 : 100 ="), std::nullopt);  // already a decimal result
}

// The slips of decimal arithmetic that an Italian reading of the point shows up: the comma
// forgotten in a product, and the dividend written back for a division by 1000.
TEST(Risposta, ForgottenCommaIsNotAPointForTheDecimalMark) {
    struct Riga {
        const char* operazione;
        const char* risposta;
        Giudizio giudizio;
    };
    // The same digits are right or wrong by operation. "482.724" is the right product of 414 x
    // 1.166, but it reads as four hundred eighty-two thousand and so is wrong for 41,4 x 11,66,
    // whose result is 482,724. A point before fewer than three digits, as in "0.125", is taken as
    // the decimal mark.
    const Riga righe[] = {
        {"41,4 x 11,66 =", "482.724", S}, {"41,4 x 11,66 =", "482,724", G},
        {"6,24 x 54,8 =", "341.952", S},  {"6,24 x 54,8 =", "341,952", G},
        {"6.636 : 1.000 =", "6.636", S},  {"6.636 : 1.000 =", "6,636", G},
        {"414 x 1.166 =", "482.724", G},  {"12,5 : 100 =", "0.125", P},
        {"100,4 + 0,05 =", "100.45", P},  {"1.234 + 0,567 =", "1234.567", P},
        {"12,5 + 0 =", "12.5", P},        {"0,75 x 1 =", "0.75", P},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(std::string(r.operazione) + " " + r.risposta);
        const auto risultato = risolvi(r.operazione);
        ASSERT_TRUE(risultato.has_value());
        EXPECT_EQ(giudica(*risultato, r.risposta, quozienteDecimale(r.operazione)), r.giudizio);
    }
}

TEST(Risposta, AnswerWithAZeroByteIsWrong) {
    // The explicit length 3 keeps the zero byte in the view.
    EXPECT_EQ(giudica(numero(12 * M), std::string_view("12\0", 3)), Giudizio::sbagliato);
    // The literal is split so that the zero byte is followed by the digit 2 rather than forming
    // the octal escape "\02".
    EXPECT_EQ(giudica(numero(12 * M), std::string_view("1\0"
                                                       "2",
                                                       3)),
              Giudizio::sbagliato);
}

// A plain "9" reads as a number with no remainder, while "9 r 0" reads as a division with
// remainder 0. Blank text, or a remainder mark with no number after it, gives nothing.
TEST(Risposta, ReadsNumberAndRemainder) {
    EXPECT_EQ(leggiRisposta("1.234,5"), numero(1'234'500'000));
    EXPECT_EQ(leggiRisposta("9 con resto 5"), divisione(9, 5));
    EXPECT_EQ(leggiRisposta("9 r 0"), divisione(9, 0));
    EXPECT_EQ(leggiRisposta("9"), numero(9 * M));
    EXPECT_EQ(leggiRisposta("  "), std::nullopt);
    EXPECT_EQ(leggiRisposta("9 r"), std::nullopt);
}

}  // namespace
}  // namespace numerello
