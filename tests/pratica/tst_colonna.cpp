// SPDX-License-Identifier: GPL-3.0-or-later
// Operations in column: a table of operations worked by hand (every carry and borrow pattern,
// zeros in the multiplier and the quotient, decimals with different places), the layouts a
// teacher checks drawn as text, which texts stay in a row, and every recipe's own texts
// worked in column: each step checked as arithmetic and the result equal to the solver's.

#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "colonna.h"
#include "ricette.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

// ---- Reading a grid ----

// A row of the grid as written in the key, one character a square, the comma after its square.
std::string scritta(const Griglia& g, const Fila& f) {
    // Walks the half-open column range [da, a) of the row. A comma is written only after a square
    // that is not the last, so a comma flag on the final square never shows. With squares '7'
    // (comma), '1', '0' the text is "7,10".
    std::string testo;
    for (int c = f.da; c < f.a; ++c) {
        testo.push_back(g(f.riga, c).carattere);
        if (g(f.riga, c).virgola && c + 1 < f.a) {
            testo.push_back(',');
        }
    }
    return testo;
}

// The small digits of the row above the first operand, one character a square, without the
// blanks at the end.
std::string rigaPiccola(const Griglia& g) {
    std::string testo;
    // The small-digit row is the one just above the first operand. If that operand sits on row 0
    // the index is -1, the loop never runs and the text stays empty.
    const int riga = g.operandi.front().riga - 1;
    for (int c = 0; c < g.colonne && riga >= 0; ++c) {
        testo.push_back(g(riga, c).carattere);
    }
    // When the text is all blanks or empty, find_last_not_of gives npos. npos + 1 wraps to 0, so
    // erase(0) empties the string; " 11  " becomes " 11".
    testo.erase(testo.find_last_not_of(' ') + 1);
    return testo;
}

// One text per intermediate row, in the grid's order: partial products top to bottom for a
// multiplication, remainders for a division.
std::vector<std::string> intermediScritti(const Griglia& g) {
    std::vector<std::string> intermedi;
    for (const Fila& f : g.intermedi) {
        intermedi.push_back(scritta(g, f));
    }
    return intermedi;
}

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

// Any non-digit square reads as 0: a blank left of a shorter operand, a dash or a sign. The checks
// below can then sum whole columns without testing which squares hold digits.
int valoreCifra(const Griglia& g, int riga, int colonna) {
    const char c = g(riga, colonna).carattere;
    return cifra(c) ? c - '0' : 0;
}

// The digits of a row, without comma or dashes, as a whole number.
std::int64_t cifreDi(const Griglia& g, const Fila& f) {
    // Only digits count, so the comma flag and dashes drop out: the row "300,1677" reads 3001677.
    // Decimal places are therefore compared as plain digit strings, and a leading 0 adds nothing.
    std::int64_t n = 0;
    for (int c = f.da; c < f.a; ++c) {
        if (cifra(g(f.riga, c).carattere)) {
            n = n * 10 + (g(f.riga, c).carattere - '0');
        }
    }
    return n;
}

// ---- Hand-worked operations ----

struct Caso {
    // One hand-worked case. Each expected text is compared with the grid read through scritta,
    // rigaPiccola or intermediScritti. resto is nullptr for everything but a division.
    const char* nome;
    const char* operazione;
    const char* risultato;               // as the result row reads, comma included
    // In a subtraction a struck digit shows what it became after lending. In "1.000 - 1" the
    // thousands 1 becomes 0 and each struck 0 becomes 9, giving "099".
    const char* piccoli;                 // row 0: carries or what borrowing digits became
    std::vector<const char*> intermedi;  // partial products, or a division's remainders
    const char* resto;                   // a division's final remainder
};

// clang-format off
const std::vector<Caso> kCasi = {
    {"addition without carry", "45 + 23 =", "68", "", {}, nullptr},
    {"addition with one carry", "326 + 48 =", "374", "  1", {}, nullptr},
    {"chain of carries out of the top digit", "999 + 1 =", "1000", " 11", {}, nullptr},
    {"three addends, carry out of the top digit", "98 + 1 + 1 =", "100", " 1", {}, nullptr},
    {"three addends, carries of 2", "99 + 99 + 99 =", "297", " 2", {}, nullptr},
    {"decimals with carries", "655,66 + 83,17 =", "738,83", " 1  1", {}, nullptr},
    {"decimals with 2 and 1 places", "2,23 + 71,1 + 0,6 =", "73,93", "", {}, nullptr},
    {"decimal and whole addend", "7 + 2,25 =", "9,25", "", {}, nullptr},
    {"subtraction without borrowing", "478 - 417 =", "61", "", {}, nullptr},
    {"subtraction with one borrow", "77 - 18 =", "59", "6", {}, nullptr},
    {"borrowing across zeros", "1.000 - 1 =", "999", "099", {}, nullptr},
    {"a digit that receives and lends", "5.132 - 1.747 =", "3385", "402", {}, nullptr},
    {"subtraction to zero", "99 - 99 =", "0", "", {}, nullptr},
    {"decimals, minuend with more places", "58,64 - 0,7 =", "57,94", " 7", {}, nullptr},
    {"decimals, minuend filled with a zero", "7 - 2,5 =", "4,5", "6", {}, nullptr},
    {"decimals, borrowing across the comma", "1.000,5 - 0,75 =", "999,75", "09994", {}, nullptr},
    {"by one digit without carry", "111.111 x 9 =", "999999", "", {}, nullptr},
    {"by one digit, carry out of the top digit", "25 x 4 =", "100", " 2", {}, nullptr},
    {"by one digit, chain of carries", "1.111 x 9 =", "9999", "", {}, nullptr},
    {"by one digit, carries", "457 x 8 =", "3656", " 45", {}, nullptr},
    {"by two digits", "1.234 x 56 =", "69104", "", {"7404", "6170"}, nullptr},
    {"zero in the multiplier", "234 x 105 =", "24570", "", {"1170", "000", "234"}, nullptr},
    {"decimal by decimal", "52,661 x 5,7 =", "300,1677", "", {"368627", "263305"}, nullptr},
    {"the factor with more digits on top", "2,6 x 72,01 =", "187,226", "",
     {"43206", "14402"}, nullptr},
    {"zero in the lower factor", "72,01 x 2,06 =", "148,3406", "",
     {"43206", "0000", "14402"}, nullptr},
    {"by one, the long factor on top", "1 x 788,47 =", "788,47", "", {}, nullptr},
    {"decimal product with a zero in front", "0,5 x 0,3 =", "0,15", "  1", {}, nullptr},
    {"first partial dividend of two digits", "457 : 8 =", "57", "", {"5", "1"}, "1"},
    {"first partial dividend of one digit", "65 : 4 =", "16", "", {"2", "1"}, "1"},
    {"zero in the quotient", "4.215 : 7 =", "602", "", {"0", "1"}, "1"},
    {"two-digit divisor, zeros in the quotient", "99.998 : 99 =", "1010", "", {"0", "0"}, "8"},
    {"two-digit divisor, last digit zero", "998 : 99 =", "10", "", {"0"}, "8"},
    {"exact division", "999.999 : 9 =", "111111", "", {"0", "0", "0", "0", "0", "0"}, "0"},
    {"dividend smaller than the divisor", "3 : 5 =", "0", "", {"3"}, "3"},
};
// clang-format on

TEST(Colonna, HandWorkedOperations) {
    // SCOPED_TRACE names the failing case, because every case runs inside this one test.
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(std::string(c.nome) + ": " + c.operazione);
        const auto g = incolonna(c.operazione);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(scritta(*g, g->risultato), c.risultato);
        // Divisions, and multiplications with partial products, keep no carries in the row above
        // the first operand. The carries from summing the partials sit under the rule, so their
        // piccoli are "" and that row is not compared.
        if (g->genere != Genere::divisione &&
            !(g->genere == Genere::moltiplicazione && !g->intermedi.empty())) {
            EXPECT_EQ(rigaPiccola(*g), c.piccoli);
        }
        // Converts the expected C strings so the two vectors compare element by element.
        std::vector<std::string> attesi(c.intermedi.begin(), c.intermedi.end());
        EXPECT_EQ(intermediScritti(*g), attesi);
        // A final remainder must exist exactly when the case gives one, which in this table means
        // exactly the divisions.
        ASSERT_EQ(g->resto.has_value(), c.resto != nullptr);
        if (c.resto != nullptr) {
            EXPECT_EQ(scritta(*g, *g->resto), c.resto);
        }
        // The grid's own reading of its result must agree with the solver's answer for the same
        // text.
        EXPECT_EQ(leggiRisultato(*g), risolvi(c.operazione));
    }
}

// ---- Layouts as a teacher checks them ----

struct Disegno {
    // One layout as text. esercizio is the blank sheet from testoGriglia(g, false) and chiave is
    // the key from testoGriglia(g, true). A default modo gives no headings and no written
    // subtractions in divisions.
    const char* nome;
    const char* operazione;
    ModoColonna modo;
    std::vector<std::string> esercizio;
    std::vector<std::string> chiave;
};

// Three characters a square: the grid line on its left (',' a comma, '|' a rule), a mark
// ('1' a small 1 before the digit, '/' a struck digit) and the square; '-' lines are rules.
// clang-format off
const std::vector<Disegno> kDisegni = {
    {"addition: the sign on the right, room for one more digit", "326 + 48 =", {},
     {"",
      "     3  2  6  +",
      "        4  8  =",
      "-------------",
      ""},
     {"        1",
      "     3  2  6  +",
      "        4  8  =",
      "-------------",
      "     3  7  4"}},
    {"subtraction: borrowing across zeros", "1.000 - 1 =", {},
     {"",
      "  1  0  0  0  -",
      "           1  =",
      "-------------",
      ""},
     {"  0  9  9",
      " /1 /0 /0 10  -",
      "           1  =",
      "-------------",
      "     9  9  9"}},
    {"decimals comma under comma", "7 - 2,5 =", {},
     {"",
      "  7     -",
      "  2, 5  =",
      "-------",
      ""},
     {"  6",
      " /7,10  -",
      "  2, 5  =",
      "-------",
      "  4, 5"}},
    {"multiplication by two digits", "1.234 x 56 =", {},
     {"        1  2  3  4  x",
      "              5  6  =",
      "-------------------",
      "",
      "",
      "",
      "-------------------",
      ""},
     {"        1  2  3  4  x",
      "              5  6  =",
      "-------------------",
      "        1",
      "        7  4  0  4",
      "     6  1  7  0  -",
      "-------------------",
      "     6  9  1  0  4"}},
    {"the carries of adding the partial products", "999 x 99 =", {},
     {"        9  9  9  x",
      "           9  9  =",
      "----------------",
      "",
      "",
      "",
      "----------------",
      ""},
     {"        9  9  9  x",
      "           9  9  =",
      "----------------",
      "  1  1  1",
      "     8  9  9  1",
      "  8  9  9  1  -",
      "----------------",
      "  9  8  9  0  1"}},
    {"decimal multiplication", "2,5 x 0,3 =", {},
     {"",
      "        2, 5  x",
      "        0, 3  =",
      "-------------",
      ""},
     {"        1",
      "        2, 5  x",
      "        0, 3  =",
      "-------------",
      "     0, 7  5"}},
    {"division", "457 : 8 =", {},
     {"  4  5  7| 8",
      "         |---------",
      "         |",
      "         | r",
      "         |"},
     {"  4  5  7| 8",
      "         |---------",
      "     5  7| 5  7",
      "        1| r  1",
      "         |"}},
    {"division with a zero in the quotient", "4.215 : 7 =", {},
     {"  4  2  1  5| 7",
      "            |------------",
      "            |",
      "            | r",
      "            |",
      "            |"},
     {"  4  2  1  5| 7",
      "            |------------",
      "     0  1  5| 6  0  2",
      "           1| r  1",
      "            |",
      "            |"}},
    {"division by two digits, a zero brought down beside a remainder", "99.998 : 99 =", {},
     {"  9  9  9  9  8| 9  9",
      "               |------------",
      "               |",
      "               | r",
      "               |",
      "               |"},
     {"  9  9  9  9  8| 9  9",
      "               |------------",
      "     0  9  9   | 1  0  1  0",
      "           0  8| r  8",
      "               |",
      "               |"}},
    {"headings: addition", "326 + 48 =", {.hdau = true, .divisioniScritte = false},
     {"  k  h da  u",
      "",
      "     3  2  6  +",
      "        4  8  =",
      "-------------",
      ""},
     {"  k  h da  u",
      "        1",
      "     3  2  6  +",
      "        4  8  =",
      "-------------",
      "     3  7  4"}},
    {"headings: decimals", "12,5 + 3,25 =", {.hdau = true, .divisioniScritte = false},
     {"  h da  u  d  c",
      "",
      "     1  2, 5     +",
      "        3, 2  5  =",
      "----------------",
      ""},
     {"  h da  u  d  c",
      "",
      "     1  2, 5     +",
      "        3, 2  5  =",
      "----------------",
      "     1  5, 7  5"}},
    {"headings: subtraction", "1.000 - 1 =", {.hdau = true, .divisioniScritte = false},
     {"  k  h da  u",
      "",
      "  1  0  0  0  -",
      "           1  =",
      "-------------",
      ""},
     {"  k  h da  u",
      "  0  9  9",
      " /1 /0 /0 10  -",
      "           1  =",
      "-------------",
      "     9  9  9"}},
    {"headings: multiplication by one digit", "457 x 8 =", {.hdau = true, .divisioniScritte = false},
     {"  k  h da  u",
      "",
      "     4  5  7  x",
      "           8  =",
      "-------------",
      ""},
     {"  k  h da  u",
      "     4  5",
      "     4  5  7  x",
      "           8  =",
      "-------------",
      "  3  6  5  6"}},
    {"headings: none, nor their row, on a multiplication with decimals", "2,5 x 1,2 =",
     {.hdau = true, .divisioniScritte = false},
     {"        2, 5  x",
      "        1, 2  =",
      "-------------",
      "",
      "",
      "",
      "-------------",
      ""},
     {"        2, 5  x",
      "        1, 2  =",
      "-------------",
      "     1",
      "        5  0",
      "     2  5  -",
      "-------------",
      "     3, 0  0"}},
    {"headings: division, over the dividend", "4.215 : 7 =", {.hdau = true, .divisioniScritte = false},
     {"  k  h da  u",
      "  4  2  1  5| 7",
      "            |------------",
      "            |",
      "            | r",
      "            |",
      "            |"},
     {"  k  h da  u",
      "  4  2  1  5| 7",
      "            |------------",
      "     0  1  5| 6  0  2",
      "           1| r  1",
      "            |",
      "            |"}},
    {"written subtractions", "457 : 8 =", {.hdau = false, .divisioniScritte = true},
     {"  4  5  7| 8",
      "         |---------",
      "         |",
      "         | r",
      "         |",
      "         |",
      "         |",
      "         |"},
     {"  4  5  7| 8",
      "         |---------",
      "  4  0   | 5  7",
      "-------  |",
      "     5  7| r  1",
      "     5  6|",
      "   ------|",
      "        1|",
      "         |",
      "         |"}},
    {"written subtractions, a zero in the quotient", "4.215 : 7 =", {.hdau = false, .divisioniScritte = true},
     {"  4  2  1  5| 7",
      "            |------------",
      "            |",
      "            | r",
      "            |",
      "            |",
      "            |",
      "            |",
      "            |",
      "            |"},
     {"  4  2  1  5| 7",
      "            |------------",
      "  4  2      | 6  0  2",
      "-------     |",
      "     0  1  5| r  1",
      "        1  4|",
      "      ------|",
      "           1|",
      "            |",
      "            |",
      "            |",
      "            |"}},
};
// clang-format on

TEST(Colonna, LayoutsAsATeacherChecksThem) {
    // Both drawings of each layout are compared whole, including the trailing empty rows left for
    // the pupil.
    for (const Disegno& d : kDisegni) {
        SCOPED_TRACE(std::string(d.nome) + ": " + d.operazione);
        const auto g = incolonna(d.operazione, d.modo);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(testoGriglia(*g, false), d.esercizio);
        // In the key " /1 /0 /0 10  -" the three leading digits are struck, and the last square
        // shows the mark '1' before its 0, so it reads as ten.
        EXPECT_EQ(testoGriglia(*g, true), d.chiave);
    }
}

// ---- Which texts go in column ----

TEST(Colonna, WhatStaysInARow) {
    struct Riga {
        const char* operazione;
        bool inColonna;
    };
    // Each text here is either worked in column or refused. Multiplications and divisions by 10,
    // 100 and 1.000 are refused, and so are a decimal dividend in "1,5 : 4" and a decimal divisor
    // in "12 : 0,5". Also refused: a text without "=", "1234" without the dot that "1.000"
    // carries, division by zero and a negative difference.
    const Riga righe[] = {
        {"45 + 23 =", true},      {"2,23 + 71,1 + 0,6 =", true},
        {"58,64 - 0,7 =", true},  {"25 x 4 =", true},
        {"52,661 x 5,7 =", true}, {"457 : 8 =", true},
        {"3 : 5 =", true},        {"0,75 x 1.000 =", false},
        {"86,7 x 10 =", false},   {"8,08 x 100 =", false},
        {"10 x 7 =", false},      {"4,15 : 100 =", false},
        {"7 : 10 =", false},      {"238,5 : 1.000 =", false},
        {"1,5 : 4 =", false},     {"12 : 0,5 =", false},
        {"45 + 23", false},       {"", false},
        {"1234 + 1 =", false},    {"5 : 0 =", false},
        {"1 - 2 =", false},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.operazione);
        EXPECT_EQ(incolonna(r.operazione).has_value(), r.inColonna);
    }
}

TEST(Colonna, TermsOutsideTheDomain) {
    // The builders also refuse terms directly. One addend and four addends are rejected, while the
    // table above works two and three. A negative addend, a negative difference, a negative
    // factor, a zero divisor and a negative dividend are rejected too.
    const Millesimi uno[] = {1000};
    const Millesimi negativo[] = {1000, -1};
    const Millesimi quattro[] = {1, 2, 3, 4};
    EXPECT_FALSE(addizioneInColonna(uno));
    EXPECT_FALSE(addizioneInColonna(negativo));
    EXPECT_FALSE(addizioneInColonna(quattro));
    EXPECT_FALSE(sottrazioneInColonna(1000, 2000));
    EXPECT_FALSE(moltiplicazioneInColonna(-1000, 2000));
    EXPECT_FALSE(divisioneInColonna(7, 0));
    EXPECT_FALSE(divisioneInColonna(-7, 2));
}

// ---- Every recipe, worked in column ----

// Checks that every step written in the key is arithmetic; returns what is wrong, or "".
// The addition and subtraction layouts: the operands one under another from the row under the
// small digits, the sign in the last column, the result under them.
std::string controllaAddizione(const Griglia& g) {
    // su is the small-digit row. The operands fill rows su+1 to su+quanti, then comes the rule,
    // then the result. With two operands and no headings that gives rows 0, 1–2, 3 and 4; headings
    // shift everything down by one.
    const int quanti = static_cast<int>(g.operandi.size());
    const int su = g.operandi.front().riga - 1;
    const int rigaRisultato = g.risultato.riga;
    if (rigaRisultato != su + quanti + 1) {
        return "result row";
    }
    int riporto = 0;
    // The last column holds the sign, so the walk starts one column left of it. It runs right to
    // left, adding each operand's digit to the carry.
    for (int c = g.colonne - 2; c >= 0; --c) {
        int somma = riporto;
        for (int i = 1; i <= quanti; ++i) {
            somma += valoreCifra(g, su + i, c);
        }
        if (valoreCifra(g, rigaRisultato, c) != somma % 10) {
            return "result digit";
        }
        riporto = somma / 10;
        bool cifraSopra = false;
        for (int i = 1; i <= quanti && c > 0; ++i) {
            cifraSopra = cifraSopra || cifra(g(su + i, c - 1).carattere);
        }
        // A carry goes over column c-1 only if some operand has a digit there. In "999 + 1" the
        // tens and hundreds get a 1, but the carry into the empty leftmost column is not written
        // (" 11"). That carry still shows up as the result's leading 1.
        const char atteso = riporto > 0 && cifraSopra ? static_cast<char>('0' + riporto) : ' ';
        if (c > 0 && g(su, c - 1).carattere != atteso) {
            return "carry";
        }
    }
    // A carry still pending after column 0 means the result did not fit in the grid.
    return riporto == 0 ? "" : "carry beyond the grid";
}

std::string controllaSottrazione(const Griglia& g) {
    // When a column takes ten, its left neighbour must be struck, because that neighbour lent.
    // haRicevuto carries this fact one column left on each step.
    bool haRicevuto = false;  // whether the column on the right received ten
    const int rigaM = g.operandi[0].riga;
    const int rigaS = g.operandi[1].riga;
    if (rigaS != rigaM + 1 || g.risultato.riga != rigaS + 1) {
        return "rows";
    }
    for (int c = g.colonne - 2; c >= 0; --c) {
        const Quadretto& m = g(rigaM, c);
        const Quadretto& sopra = g(rigaM - 1, c);
        if (m.barrato != haRicevuto) {
            return "a digit struck without lending, or lending unmarked";
        }
        // What the pupil subtracts from: the small digit above a struck one, plus the ten
        // marked by a small 1.
        // A struck 0 has received its ten before lending one: the 9 above it says so.
        int valore = m.barrato ? sopra.carattere - '0' : valoreCifra(g, rigaM, c);
        const bool unoDavanti = m.unoDavanti || sopra.unoDavanti;
        valore += unoDavanti ? 10 : 0;
        // A column counts as having received if it has a '1' mark, or if it is a struck 0. In
        // "1.000 - 1" the units give 10-1=9, each struck 0 gives 9-0=9, and the struck 1 gives
        // 0-0=0. The leftmost result square is blank and reads as 0.
        const bool riceve = unoDavanti || (m.barrato && m.carattere == '0');
        const int differenza = valore - valoreCifra(g, rigaS, c);
        if (differenza < 0 || differenza > 9 || valoreCifra(g, g.risultato.riga, c) != differenza) {
            return "result digit";
        }
        haRicevuto = riceve;
    }
    // If the leftmost column still received ten, the lending had nowhere to come from.
    return haRicevuto ? "borrow beyond the minuend" : "";
}

// By one digit: the carries above the multiplicand, and each digit of the product.
std::string controllaRiporti(const Griglia& g) {
    // The multiplier is a single digit here, and the product is always the grid's last row.
    const Fila& a = g.operandi[0];
    const int b = static_cast<int>(cifreDi(g, g.operandi[1]));
    const int rigaRisultato = g.righe - 1;
    int riporto = 0;
    for (int c = g.colonne - 2; c >= 0; --c) {
        const int prodotto = valoreCifra(g, a.riga, c) * b + riporto;
        if (valoreCifra(g, rigaRisultato, c) != prodotto % 10) {
            return "product digit";
        }
        riporto = prodotto / 10;
        // Carries go above the multiplicand's next digit only while that digit exists. In "457 x
        // 8": 7·8=56 writes 6 and carries 5 above the 5; 5·8+5=45 writes 5 and carries 4 above the
        // 4; 4·8+4=36 writes 6. Its carry 3 is not written, and it becomes the product's leading
        // digit in the blank column.
        if (c - 1 >= a.da) {
            const char atteso = riporto > 0 ? static_cast<char>('0' + riporto) : ' ';
            if (g(a.riga - 1, c - 1).carattere != atteso ||
                (riporto > 0 && !g(a.riga - 1, c - 1).piccolo)) {
                return "carry";
            }
        }
    }
    return riporto == 0 ? "" : "carry beyond the grid";
}

std::string controllaMoltiplicazione(const Griglia& g) {
    // Commas drop out, so "52,661 x 5,7" is checked as 52661 × 57 = 3001677 against the result's
    // digits. The digit count of b comes from its value, so "0,3" counts as one digit.
    const std::int64_t a = cifreDi(g, g.operandi[0]);
    const std::int64_t b = cifreDi(g, g.operandi[1]);
    const std::string cifreB = std::to_string(b);
    // The operand widths in squares are compared, so the factor with more digits must be printed
    // on top.
    if (g.operandi[0].a - g.operandi[0].da < g.operandi[1].a - g.operandi[1].da) {
        return "the factor with fewer digits on top";
    }
    if (g.intermedi.empty()) {
        // A single-digit multiplier has no partial products and is checked by its carries. A
        // longer multiplier must have its partials.
        return cifreB.size() == 1 ? controllaRiporti(g) : "partial products missing";
    }
    if (g.intermedi.size() != cifreB.size()) {
        return "one partial product per digit";
    }
    std::int64_t somma = 0;
    std::int64_t peso = 1;
    // Partial i belongs to b's i-th digit from the right and has weight 10^i. For "234 x 105" the
    // partials are 1170, 000 and 234, and 1170 + 0·10 + 234·100 = 24570. Each partial must end i
    // columns left of the sign column, with dashes in the squares it leaves free.
    for (std::size_t i = 0; i < g.intermedi.size(); ++i, peso *= 10) {
        const Fila& p = g.intermedi[i];
        if (cifreDi(g, p) != a * (cifreB[cifreB.size() - 1 - i] - '0')) {
            return "partial product";
        }
        if (p.a != g.colonne - 1 - static_cast<int>(i)) {
            return "partial product not shifted";
        }
        for (int c = p.a; c < g.colonne - 1; ++c) {
            if (g(p.riga, c).carattere != '-') {
                return "shifted places not dashed";
            }
        }
        somma += cifreDi(g, p) * peso;
    }
    return somma == cifreDi(g, g.risultato) ? "" : "sum of the partial products";
}

std::string controllaDivisione(const Griglia& g) {
    const Fila& dividendo = g.operandi[0];
    const std::int64_t divisore = cifreDi(g, g.operandi[1]);
    // primaFine is the column of the first partial dividend's last digit, because the first
    // remainder ends just after it. The quotient then has one digit for that column and one for
    // each digit brought down. In "457 : 8" the first partial dividend is 45, primaFine is 1, and
    // the quotient is "57".
    const int primaFine = g.intermedi.front().a - 1;
    if (g.risultato.a - g.risultato.da != dividendo.a - primaFine) {
        return "one quotient digit per digit brought down";
    }
    const int su = dividendo.riga;
    // The first partial dividend is read from the dividend's columns 0 to primaFine.
    std::int64_t parziale = cifreDi(g, {su, 0, primaFine + 1});
    std::size_t passo = 0;
    int rigaDiLavoro = su;
    // In written-subtraction mode each remainder has a product row just above it, and that row
    // must sit below the current working row.
    const bool scritte = !g.prodotti.empty();
    if (scritte && g.prodotti.size() != g.intermedi.size()) {
        return "one product per remainder";
    }
    for (int c = primaFine; c < dividendo.a; ++c) {
        if (c > primaFine) {
            // A brought-down digit is written on the row of the latest remainder, beside it, and
            // must match the dividend's digit in that column.
            if (g(rigaDiLavoro, c).carattere != g(su, c).carattere) {
                return "digit brought down";
            }
            parziale = parziale * 10 + valoreCifra(g, su, c);
        }
        const int q = valoreCifra(g, g.risultato.riga, g.risultato.da + (c - primaFine));
        if (q != parziale / divisore) {
            return "quotient digit";
        }
        // A zero quotient digit writes no new remainder, except at the first step; the next digit
        // is brought down beside the unchanged remainder. In "99.998 : 99": 99 gives 1 rest 0,
        // then 09 gives 0, 099 gives 1 rest 0, 08 gives 0, and the final remainder is 8. Only the
        // two 0 remainders are written.
        if (q > 0 || c == primaFine) {
            if (passo == g.intermedi.size() || g.intermedi[passo].a != c + 1) {
                return "remainder not under its digits";
            }
            const std::int64_t resto = cifreDi(g, g.intermedi[passo]);
            // The remainder must be smaller than the divisor, so each quotient digit is the
            // largest one that fits.
            if (resto != parziale - q * divisore || resto >= divisore) {
                return "partial remainder";
            }
            if (scritte) {
                const Fila& prodotto = g.prodotti[passo];
                if (cifreDi(g, prodotto) != q * divisore || prodotto.a != c + 1 ||
                    prodotto.riga != g.intermedi[passo].riga - 1 || prodotto.riga <= rigaDiLavoro) {
                    return "written product";
                }
            }
            parziale = resto;
            rigaDiLavoro = g.intermedi[passo++].riga;
        }
    }
    // Every written remainder must have been used by some step.
    if (passo != g.intermedi.size()) {
        return "remainders left over";
    }
    return cifreDi(g, *g.resto) == parziale ? "" : "final remainder";
}

// The operands are printed (but for the zeros a pupil adds to a minuend); every number of
// the result and the steps, and every small digit, is the pupil's; every number lies inside
// the grid.
std::string controllaMani(const Griglia& g) {
    // The pupil's rows are the remainders or partial products, the written products, the result
    // and the final remainder. Operands are checked only for fitting and for being printed.
    std::vector<Fila> filePupillo = g.intermedi;
    filePupillo.insert(filePupillo.end(), g.prodotti.begin(), g.prodotti.end());
    filePupillo.push_back(g.risultato);
    if (g.resto) {
        filePupillo.push_back(*g.resto);
    }
    std::vector<Fila> tutte = filePupillo;
    tutte.insert(tutte.end(), g.operandi.begin(), g.operandi.end());
    for (const Fila& f : tutte) {
        // A row must lie inside the grid and cover at least one square.
        if (f.riga < 0 || f.riga >= g.righe || f.da < 0 || f.a > g.colonne || f.da >= f.a) {
            return "a number outside the grid";
        }
    }
    for (const Fila& f : filePupillo) {
        for (int c = f.da; c < f.a; ++c) {
            // Every square of a pupil's row is the pupil's and holds a character, so the blank
            // exercise can hide all of it.
            if (g(f.riga, c).mano != Mano::alunno || g(f.riga, c).carattere == ' ') {
                return "a square of the pupil's printed or empty";
            }
        }
    }
    for (const Fila& f : g.operandi) {
        for (int c = f.da; c < f.a; ++c) {
            const Quadretto& q = g(f.riga, c);
            // An operand's 0 may be the pupil's, as in "7 - 2,5", where the minuend gains a 0
            // after its comma and is struck to 10.
            if (q.mano != Mano::stampa && q.carattere != '0') {
                return "an operand's digit left to the pupil";
            }
        }
    }
    for (const Quadretto& q : g.quadretti) {
        // Small digits are carries or what struck digits became, so the pupil writes them all.
        if (q.piccolo && q.mano != Mano::alunno) {
            return "a printed small digit";
        }
    }
    return "";
}

std::string controlla(const Griglia& g) {
    // Each kind of operation has its own arithmetic check. An empty text means every step agrees.
    switch (g.genere) {
        case Genere::addizione:
            return controllaAddizione(g);
        case Genere::sottrazione:
            return controllaSottrazione(g);
        case Genere::moltiplicazione:
            return controllaMoltiplicazione(g);
        case Genere::divisione:
            return controllaDivisione(g);
    }
    // Reached only if genere holds a value outside the four cases.
    return "unknown operation";
}

// The texts of one range and kind: the one place that asks the dispatcher for them.
std::vector<std::string> campione(const Fascia& fascia, Tipo tipo, int riempimenti) {
    // The fixed seed makes every run draw the same texts.
    Casuale casuale(17);
    Lista lista;
    std::vector<std::string> testi;
    for (int i = 0; i < riempimenti; ++i) {
        // Each call refills the list for the kind's whole range, and its texts are appended. The
        // test below expects ten texts in column for each filling.
        smista(lista, fascia, tipo, Lista::kPrimo, dati(tipo).ultimo, casuale);
        testi.insert(testi.end(), lista.begin(), lista.end());
    }
    return testi;
}

// The full check uses 300 fillings. The layout comparison uses a tenth of them.
constexpr int kRiempimenti = 300;

TEST(Colonna, EveryRecipeWorkedInColumn) {
    for (const Fascia& fascia : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            // Only the kinds a range offers are sampled.
            if (!fascia.offre(d.tipo)) {
                continue;
            }
            SCOPED_TRACE(std::string(fascia.nome) + " " + std::string(d.codice));
            int inColonna = 0;
            for (const std::string& testo : campione(fascia, d.tipo, kRiempimenti)) {
                const auto g = incolonna(testo);
                if (!g) {
                    continue;
                }
                ++inColonna;
                SCOPED_TRACE(testo);
                // ASSERT stops at the first wrong text. Both trace scopes name the range, the kind
                // and the text.
                ASSERT_EQ(controlla(*g), "");
                ASSERT_EQ(controllaMani(*g), "");
                ASSERT_EQ(leggiRisultato(*g), risolvi(testo));
            }
            // Only the multiplications and divisions by 10, 100 and 1.000 stay in a row.
            const Ricetta* ricetta = trovaRicetta(fascia, d.tipo);
            // Recipes with decimals for molt2 or div1 must put none of their texts in column.
            // Every other recipe must put every text in column.
            const bool perDieci = ricetta != nullptr && ricetta->decimali &&
                                  (d.tipo == Tipo::molt2 || d.tipo == Tipo::div1);
            EXPECT_EQ(inColonna, perDieci ? 0 : 10 * kRiempimenti);
        }
    }
}

// ---- Nothing given away ----

// What the exercise shows of an operation: its sign and how many digits each operand has
// before and after its comma ("1.234 x 56 =" is "x 4,0 2,0").
std::string forma(std::string_view testo) {
    // Counts digits before and after the comma for each number. The count is closed at the space
    // that follows the number, and the thousands dot counts nothing. The sign is moved to the
    // front, so texts with the same sign and digit counts get the same key.
    std::string f;
    std::size_t prima = 0;
    std::size_t dopo = 0;
    bool virgola = false;
    for (const char c : testo) {
        if (cifra(c)) {
            ++(virgola ? dopo : prima);
        } else if (c == ',') {
            virgola = true;
        } else if (c == ' ' && (prima > 0 || dopo > 0)) {
            f += std::to_string(prima) + "," + std::to_string(dopo) + " ";
            prima = dopo = 0;
            virgola = false;
        } else if (c == '+' || c == '-' || c == 'x' || c == ':') {
            f.insert(f.begin(), c);
        }
    }
    return f;
}

// The blank exercise with every printed digit made a 9: its squares, rules and signs.
std::vector<std::string> disegnoVuoto(const Griglia& g) {
    // Turning every printed digit into a 9 leaves only the shape of the sheet. Two texts with the
    // same digit counts then compare equal only if their squares, rules and signs match.
    std::vector<std::string> righe = testoGriglia(g, false);
    for (std::string& r : righe) {
        for (char& c : r) {
            c = cifra(c) ? '9' : c;
        }
    }
    return righe;
}

// The blank sheet must be the same for all texts of one shape. Otherwise its layout would hint at
// the answer, such as the result's length or zeros in a quotient.
TEST(Colonna, TheExerciseDependsOnlyOnTheOperands) {
    const ModoColonna modi[] = {
        {}, {.hdau = true, .divisioniScritte = false}, {.hdau = false, .divisioniScritte = true}};
    for (const ModoColonna& modo : modi) {
        for (const Fascia& fascia : kFasce) {
            for (const DatiTipo& d : kDatiTipi) {
                if (!fascia.offre(d.tipo)) {
                    continue;
                }
                SCOPED_TRACE(std::string(fascia.nome) + " " + std::string(d.codice) +
                             (modo.hdau ? " hdau" : "") +
                             (modo.divisioniScritte ? " scritte" : ""));
                // The map keeps, for each shape, the first text seen and its blank drawing.
                std::map<std::string, std::pair<std::string, std::vector<std::string>>> visti;
                for (const std::string& testo : campione(fascia, d.tipo, kRiempimenti / 10)) {
                    const auto g = incolonna(testo, modo);
                    if (!g) {
                        continue;
                    }
                    ASSERT_EQ(controlla(*g), "") << testo;
                    ASSERT_EQ(controllaMani(*g), "") << testo;
                    // try_emplace keeps the first entry. A later text of the same shape must draw
                    // exactly like it.
                    const auto [voce, nuovo] =
                        visti.try_emplace(forma(testo), testo, disegnoVuoto(*g));
                    if (!nuovo) {
                        ASSERT_EQ(disegnoVuoto(*g), voce->second.second)
                            << testo << " drawn unlike " << voce->second.first;
                    }
                }
            }
        }
    }
}

TEST(Colonna, TheBlankExerciseHidesEveryStep) {
    // For each hand-worked case, nothing the pupil must write is printed, and every number lies
    // inside the grid.
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(c.operazione);
        const auto g = incolonna(c.operazione);
        ASSERT_TRUE(g.has_value());
        EXPECT_EQ(controllaMani(*g), "");
    }
}

}  // namespace
}  // namespace numerello
