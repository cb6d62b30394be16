// SPDX-License-Identifier: GPL-3.0-or-later
// When an operation gives the chance for a slip: chances counted by hand, and on large samples
// from every range and kind the rule agrees with the coach (an operation gives the chance
// exactly when the slip's faulty procedure changes its answer) and with a teacher's own rules
// for the common slips (a column that carries, a column that borrows, a zero that lends, a zero
// in the quotient, a table fact). Then persistence as a table of answer histories, and the
// sentences a teacher reads.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "allenatore.h"
#include "campioni.h"
#include "casuale.h"
#include "catalogo.h"
#include "occasioni.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

// ---- Chances counted by hand ----

struct CasoOccasioni {
    // Each row names a slip and gives the chances counted by hand; nome only labels the failure
    // trace, and occasioni must match both the single-slip count and the all-slips array.
    const char* nome;
    const char* operazione;
    Svista svista;
    int occasioni;
};

// clang-format off
const std::vector<CasoOccasioni> kOccasioni = {
    {"a column that carries", "326 + 48 =", Svista::riportoDimenticato, 1},
    {"no column carries", "326 + 42 =", Svista::riportoDimenticato, 0},
    {"three columns carry: three chances", "456 + 789 =", Svista::riportoDimenticato, 3},
    {"a carry between decimals", "655,66 + 83,17 =", Svista::riportoDimenticato, 2},
    {"three addends, two carrying columns", "58 + 67 + 12 =", Svista::riportoDimenticato, 2},
    {"a carry counted twice needs a carry that comes in", "326 + 48 =", Svista::riportoDoppio, 1},
    {"nothing comes in: nothing to count twice", "326 + 42 =", Svista::riportoDoppio, 0},
    {"a whole sum written below, not in the last column", "56 + 67 =", Svista::sommaTuttaSotto,
     1},
    {"an addition gives no chance to borrow", "326 + 48 =", Svista::prestitoNonRestituito, 0},
    {"two columns borrow", "503 - 127 =", Svista::prestitoNonRestituito, 2},
    {"the smaller digit from the larger where a column borrows", "503 - 127 =",
     Svista::minoreDalMaggiore, 2},
    {"no column borrows", "987 - 123 =", Svista::minoreDalMaggiore, 0},
    {"a zero that lends", "503 - 127 =", Svista::prestitoSulloZero, 1},
    {"two zeros that lend", "5.004 - 1.237 =", Svista::prestitoSulloZero, 2},
    {"a zero that does not lend", "503 - 102 =", Svista::prestitoSulloZero, 0},
    {"0 - n in the tens", "503 - 127 =", Svista::zeroMenoN, 1},
    {"one digit times another with carries", "457 x 8 =", Svista::riportoDimenticato, 3},
    {"no carry in the product", "123 x 3 =", Svista::riportoDimenticato, 0},
    {"carries in two partial products and in their sum", "1.234 x 56 =",
     Svista::riportoDimenticato, 7},
    {"each table fact a chance", "123 x 3 =", Svista::tabellina, 3},
    {"table facts of two partial products", "1.234 x 56 =", Svista::tabellina, 8},
    {"a zero of the multiplier is no table fact", "234 x 105 =", Svista::tabellina, 6},
    // 69 goes on top in the grid: one partial product, two carries.
    {"the longer factor on top", "5 x 69 =", Svista::riportoDimenticato, 2},
    {"a partial product to shift", "1.234 x 56 =", Svista::parzialeNonSpostato, 1},
    {"one digit: nothing to shift", "457 x 8 =", Svista::parzialeNonSpostato, 0},
    {"a comma in the product", "2,6 x 7,2 =", Svista::virgolaSpostata, 1},
    {"no comma in the product", "26 x 72 =", Svista::virgolaSpostata, 0},
    {"by 100 the comma moves", "0,75 x 100 =", Svista::virgolaSpostata, 1},
    {"a zero in the quotient", "4.215 : 7 =", Svista::zeroNelQuoziente, 1},
    {"two zeros in the quotient", "6.300 : 3 =", Svista::zeroNelQuoziente, 2},
    {"no zero in the quotient", "457 : 8 =", Svista::zeroNelQuoziente, 0},
    {"one digit to bring down", "457 : 8 =", Svista::cifraAbbassata, 1},
    {"a division gives no chance to carry", "457 : 8 =", Svista::riportoDimenticato, 0},
    {"two pairs of digits to swap", "326 + 48 =", Svista::cifreScambiate, 2},
    {"not an operation", "non è un'operazione", Svista::riportoDimenticato, 0},
    {"empty", "", Svista::cifreScambiate, 0},
};
// clang-format on

TEST(Occasioni, CountedByHand) {
    // The all-slips array is indexed by the enum value of the slip, so both forms of the count
    // must agree with the hand count for every row, including texts that are not operations and
    // the empty text.
    for (const CasoOccasioni& c : kOccasioni) {
        SCOPED_TRACE(std::string(c.nome) + ": " + c.operazione);
        EXPECT_EQ(occasioni(c.svista, c.operazione), c.occasioni);
        EXPECT_EQ(tutteLeOccasioni(c.operazione)[static_cast<std::size_t>(c.svista)], c.occasioni);
    }
}

// ---- Against the coach and a teacher's rules, on every range and kind ----

using prova::Campione;
using prova::nome;

// Both sample-based tests go through this wrapper, so they pass the same second argument to
// prova::campioni and differ only in how many lists per kind they ask for.
std::vector<Campione> campioni(int listePerTipo) {
    return prova::campioni(listePerTipo, 34);
}

// An operation read back as a teacher reads it: its terms (digits without the comma, all with
// the same count of decimals) and its sign.
struct Termini {
    // Stays '+' when the text has one term; with several signs only the last one read is kept.
    char segno = '+';
    std::vector<std::int64_t> numeri;  // in millionths
};

// Drops the final " =" and then splits on spaces, each term being followed by space, sign, space.
// For "326 + 48 =": resto is "326 + 48", the space at 3 gives the term 326 and the sign '+',
// removing four characters leaves "48", which has no space and ends the loop. An unreadable term
// throws from value(), which fails the test.
Termini termini(std::string_view testo) {
    Termini t;
    std::string_view resto = testo.substr(0, testo.size() - 2);
    while (true) {
        const auto spazio = resto.find(' ');
        t.numeri.push_back(leggiRisposta(resto.substr(0, spazio)).value().milionesimi);
        if (spazio == std::string_view::npos) {
            break;
        }
        t.segno = resto[spazio + 1];
        resto.remove_prefix(spazio + 3);
    }
    return t;
}

// The terms as whole numbers of the smallest unit any of them uses: comma under comma.
std::vector<std::int64_t> incolonnati(const std::vector<std::int64_t>& numeri) {
    // Starts from a whole unit (kMilione millionths) and divides by ten until every term is a
    // multiple, so the result keeps exactly the decimals the terms need. For 655,66 + 83,17
    // (655'660'000 and 83'170'000) the unit stops at 10'000, giving 65566 and 8317. The loop
    // always ends, at worst at a unit of 1, and a zero term never lowers it.
    std::int64_t unita = kMilione;
    for (std::int64_t n : numeri) {
        while (n % unita != 0) {
            unita /= 10;
        }
    }
    std::vector<std::int64_t> interi;
    for (std::int64_t n : numeri) {
        interi.push_back(n / unita);
    }
    return interi;
}

// Digit k counted from the right, k = 0 being the units.
int cifra(std::int64_t n, int k) {
    for (int i = 0; i < k; ++i) {
        n /= 10;
    }
    return static_cast<int>(n % 10);
}

// Walks 18 columns from the units and counts each column whose carry out is positive, the leftmost
// one included. For 456 + 789: 15, 14 and 12 each carry one, giving 3. With three addends a carry
// of 2 still counts as one column.
int colonneCheRiportano(const std::vector<std::int64_t>& addendi) {
    int quante = 0;
    int riporto = 0;
    for (int k = 0; k < 18; ++k) {
        int somma = riporto;
        for (std::int64_t a : addendi) {
            somma += cifra(a, k);
        }
        riporto = somma / 10;
        quante += riporto > 0 ? 1 : 0;
    }
    return quante;
}

struct Prestiti {
    int colonne = 0;  // columns that borrow
    int zeri = 0;     // zeros of the minuend asked to lend
};

// The zero check must come before prestito is updated, because it needs the borrow coming from the
// column on the right. For 503 - 127: the units borrow (3 < 7), the tens have a 0 with a borrow
// coming in, so it lends, and 0 - 1 < 2 borrows again, while the hundreds (5 - 1 against 1) do
// not, giving two columns and one zero.
Prestiti prestiti(std::int64_t minuendo, std::int64_t sottraendo) {
    Prestiti p;
    int prestito = 0;
    for (int k = 0; k < 18; ++k) {
        const int sopra = cifra(minuendo, k);
        p.zeri += sopra == 0 && prestito == 1 ? 1 : 0;
        prestito = sopra - prestito < cifra(sottraendo, k) ? 1 : 0;
        p.colonne += prestito;
    }
    return p;
}

// Zero for n = 0. Each pair of nonzero digits is one table fact, so 234 x 105 gives 3 x 2 = 6.
int cifreNonZero(std::int64_t n) {
    int quante = 0;
    for (; n > 0; n /= 10) {
        quante += n % 10 != 0 ? 1 : 0;
    }
    return quante;
}

// Only exactly 10, 100 and 1.000, in millionths; multiplications by these are left out of the
// digit rules.
bool perPotenzaDi10(std::int64_t n) {
    return n == 10 * kMilione || n == 100 * kMilione || n == 1000 * kMilione;
}

// How many digits of `sopra` times `cifra` give a carry to the next digit (the last one too).
int cifreCheRiportano(std::int64_t sopra, int per) {
    int quante = 0;
    int riporto = 0;
    for (; sopra > 0; sopra /= 10) {
        // The carry out of each digit is (digit x per + carry in) / 10. For 457 x 8: 56, 45 and 36
        // carry 5, 4 and 3, giving 3; for 69 x 5: 45 and 34 give 2.
        riporto = (static_cast<int>(sopra % 10) * per + riporto) / 10;
        quante += riporto > 0 ? 1 : 0;
    }
    return quante;
}

// The digits of a factor as written in column, with its comma: 0,75 is 3 squares.
int squadretti(std::int64_t milionesimi) {
    std::int64_t interi = milionesimi / kMilione;
    int quante = 1;
    for (; interi >= 10; interi /= 10) {
        ++quante;
    }
    // Counts at least one integer square (the 0 of 0,75), then one square per decimal digit,
    // shifting the fraction left until nothing is left. For 750'000 the fraction becomes 500'000
    // and then 0, adding two squares.
    for (std::int64_t parte = milionesimi % kMilione; parte != 0; parte = (parte * 10) % kMilione) {
        ++quante;
    }
    return quante;
}

// For each sample the coach's set of faulty answers names some slips, and a slip must have a
// positive count exactly when it is among them; conOccasioni collects every slip seen with a
// chance, so the sample must cover all kSviste slips.
TEST(Occasioni, AChanceIsExactlyWhereTheCoachsFaultyProcedureChangesTheAnswer) {
    std::set<Svista> conOccasioni;
    for (const Campione& c : campioni(8)) {
        SCOPED_TRACE(nome(c));
        std::set<Svista> delCoach;
        for (const Diagnosi& d : esitiSbagliati(c.operazione)) {
            delCoach.insert(d.svista);
        }
        const OccasioniPerSvista quante = tutteLeOccasioni(c.operazione);
        for (int s = 0; s < kSviste; ++s) {
            const auto svista = static_cast<Svista>(s);
            // The slip's label goes with the failure message, since the trace only names the
            // sample.
            EXPECT_EQ(quante[static_cast<std::size_t>(s)] > 0, delCoach.count(svista) == 1)
                << etichetta(svista, false);
            EXPECT_EQ(occasioni(svista, c.operazione), quante[static_cast<std::size_t>(s)]);
            if (quante[static_cast<std::size_t>(s)] > 0) {
                conOccasioni.insert(svista);
            }
        }
    }
    // The sample gives the chance for every slip somewhere.
    EXPECT_EQ(static_cast<int>(conOccasioni.size()), kSviste);
}

// Each sign has its own hand rule; controllate counts the samples actually checked, so the test
// cannot pass while skipping almost all of them.
TEST(Occasioni, AgreeWithATeachersRules) {
    int controllate = 0;
    for (const Campione& c : campioni(8)) {
        SCOPED_TRACE(nome(c));
        const Termini t = termini(c.operazione);
        const OccasioniPerSvista quante = tutteLeOccasioni(c.operazione);
        const auto di = [&quante](Svista s) { return quante[static_cast<std::size_t>(s)]; };
        if (t.segno == '+') {
            EXPECT_EQ(di(Svista::riportoDimenticato), colonneCheRiportano(incolonnati(t.numeri)));
            ++controllate;
        } else if (t.segno == '-') {
            const std::vector<std::int64_t> n = incolonnati(t.numeri);
            const Prestiti p = prestiti(n[0], n[1]);
            EXPECT_EQ(di(Svista::minoreDalMaggiore), p.colonne);
            EXPECT_EQ(di(Svista::prestitoNonRestituito), p.colonne);
            EXPECT_EQ(di(Svista::prestitoSulloZero), p.zeri);
            ++controllate;
        } else if (t.segno == 'x' && !perPotenzaDi10(t.numeri[0]) && !perPotenzaDi10(t.numeri[1])) {
            // Each factor is made whole on its own, dropping its comma, because table facts and
            // carries do not depend on where the comma is: 2,6 becomes 26.
            const std::vector<std::int64_t> f = incolonnati({t.numeri[0]});
            const std::vector<std::int64_t> g = incolonnati({t.numeri[1]});
            EXPECT_EQ(di(Svista::tabellina), cifreNonZero(f[0]) * cifreNonZero(g[0]));
            // The factor with more squares goes on top: by one digit, its carries are chances.
            const bool primoSopra = squadretti(t.numeri[0]) >= squadretti(t.numeri[1]);
            const std::int64_t sopra = primoSopra ? f[0] : g[0];
            const std::int64_t sotto = primoSopra ? g[0] : f[0];
            // Carries are checked only when the bottom factor has one digit; with more digits the
            // sum of partial products also carries.
            if (sotto < 10) {
                EXPECT_EQ(di(Svista::riportoDimenticato),
                          cifreCheRiportano(sopra, static_cast<int>(sotto)));
            }
            ++controllate;
        } else if (t.segno == ':') {
            // Only divisions in column, those with a remainder, are checked. The loop stops before
            // the leading digit of the quotient, so that digit is never counted as a zero: 4.215 :
            // 7 gives 602, one zero, and 6.300 : 3 gives 2100, two zeros.
            const auto giusto = risolvi(c.operazione).value();
            if (giusto.conResto) {
                std::int64_t q = giusto.milionesimi / kMilione;
                int zeri = 0;
                for (; q >= 10; q /= 10) {
                    zeri += q % 10 == 0 ? 1 : 0;
                }
                EXPECT_EQ(di(Svista::zeroNelQuoziente), zeri);
                ++controllate;
            }
        }
    }
    EXPECT_GT(controllate, 1000);
}

// ---- Persistence ----

Traccia giusta(const char* operazione) {
    // A right answer carries no slip.
    return {operazione, Verdetto::giusta, std::nullopt};
}

// A wrong answer with the slip the coach names for it.
Traccia sbagliata(const char* operazione, const char* risposta) {
    // When the coach finds no slip for the answer, the trace keeps an empty slip, which the
    // history must not count.
    const auto d = diagnostica(operazione, std::string_view(risposta));
    return {operazione, Verdetto::sbagliata,
            d ? std::optional<Svista>(d->svista) : std::optional<Svista>()};
}

// Carries: 326 + 48 gives the chance, 326 + 42 does not.
const char* const kRiporto = "326 + 48 =";
const char* const kSenzaRiporto = "326 + 42 =";

Traccia riportoDimenticato() {
    // 364 is 326 + 48 with the carry from the units dropped: 14 writes 4, then 2 + 4 gives 6 in
    // the tens.
    return sbagliata(kRiporto, "364");
}

// Copies the same trace volte times.
std::vector<Traccia> ripeti(const Traccia& t, int volte) {
    return std::vector<Traccia>(static_cast<std::size_t>(volte), t);
}

// Joins the histories in the order given.
std::vector<Traccia> unite(std::initializer_list<std::vector<Traccia>> parti) {
    std::vector<Traccia> tutte;
    for (const auto& p : parti) {
        tutte.insert(tutte.end(), p.begin(), p.end());
    }
    return tutte;
}

// attese is the whole expected list, in order.
struct CasoStoria {
    const char* nome;
    std::vector<Traccia> storia;
    std::vector<Persistenza> attese;
};

TEST(Occasioni, SlipsThatPersist) {
    // The slip, then how many times it happened, then over how many chances: the sentence reads "2
    // volte su 6".
    const Persistenza dueSuSei{Svista::riportoDimenticato, 2, 6};
    // By these cases a slip persists only when it happens at least twice within the latest ten
    // chances for it. Answers to operations without a chance, blank or changed answers and wrong
    // answers no slip explains neither add chances nor add slips. Ties keep the order of the
    // coach's table.
    const std::vector<CasoStoria> casi = {
        {"nothing practised", {}, {}},
        {"a slip once is a slip", unite({{riportoDimenticato()}, ripeti(giusta(kRiporto), 5)}), {}},
        {"twice among the chances",
         unite({{riportoDimenticato()}, ripeti(giusta(kRiporto), 4), {riportoDimenticato()}}),
         {dueSuSei}},
        {"twice in a row", ripeti(riportoDimenticato(), 2), {{Svista::riportoDimenticato, 2, 2}}},
        {"twice, then ten right chances: passed",
         unite({ripeti(riportoDimenticato(), 2), ripeti(giusta(kRiporto), 10)}),
         {}},
        {"twice, then nine right chances: one is out of the latest ten",
         unite({ripeti(riportoDimenticato(), 2), ripeti(giusta(kRiporto), 9)}),
         {}},
        {"twice, then eight right chances: both within the latest ten",
         unite({ripeti(riportoDimenticato(), 2), ripeti(giusta(kRiporto), 8)}),
         {{Svista::riportoDimenticato, 2, 10}}},
        {"the window is the latest ten chances",
         unite({ripeti(giusta(kRiporto), 30), ripeti(riportoDimenticato(), 3),
                ripeti(giusta(kRiporto), 7)}),
         {{Svista::riportoDimenticato, 3, 10}}},
        {"operations without a chance do not count",
         unite({{riportoDimenticato()},
                ripeti(giusta(kSenzaRiporto), 20),
                ripeti(giusta(kRiporto), 4),
                ripeti(giusta(kSenzaRiporto), 20),
                {riportoDimenticato()},
                ripeti(giusta(kSenzaRiporto), 20)}),
         {dueSuSei}},
        {"answers not done are not made, nor chances",
         unite({{riportoDimenticato()},
                ripeti(Traccia{kRiporto, Verdetto::vuota, std::nullopt}, 12),
                ripeti(Traccia{kRiporto, Verdetto::cambiata, std::nullopt}, 3),
                ripeti(giusta(kRiporto), 4),
                {riportoDimenticato()}}),
         {dueSuSei}},
        {"a blank with a slip written on it is still not done",
         unite({ripeti(Traccia{kRiporto, Verdetto::vuota, Svista::riportoDimenticato}, 3),
                {riportoDimenticato()}}),
         {}},
        {"a wrong answer no slip explains is not a slip",
         unite({{riportoDimenticato()}, ripeti(sbagliata(kRiporto, "375"), 3)}),
         {}},
        {"two slips: the more frequent first",
         unite({ripeti(sbagliata("503 - 127 =", "476"), 2), ripeti(riportoDimenticato(), 3)}),
         {{Svista::riportoDimenticato, 3, 3}, {Svista::prestitoSulloZero, 2, 2}}},
        {"two slips as frequent: in the order of the coach's table",
         unite({ripeti(sbagliata("503 - 127 =", "476"), 2), ripeti(riportoDimenticato(), 2)}),
         {{Svista::riportoDimenticato, 2, 2}, {Svista::prestitoSulloZero, 2, 2}}},
        // 456 + 789 gives the chance for both carries slips: the right answers count for both.
        {"one operation, a chance for several slips",
         unite({ripeti(sbagliata("456 + 789 =", "1.255"), 2), ripeti(giusta("456 + 789 ="), 3)}),
         {{Svista::riportoDoppio, 2, 5}}},
    };
    for (const CasoStoria& c : casi) {
        SCOPED_TRACE(c.nome);
        // Compares the whole list, so both order and counts matter.
        EXPECT_EQ(svistePersistenti(c.storia), c.attese);
    }
}

TEST(Occasioni, AsATeacherSaysIt) {
    // The number of times and chances are written as given, with "volta" for one. Swapped digits
    // read "dove poteva capitare", while the other slips read "dove serviva".
    const std::vector<std::pair<Persistenza, const char*>> casi = {
        {{Svista::riportoDimenticato, 4, 6}, "dimentica il riporto: 4 volte su 6 dove serviva"},
        {{Svista::zeroNelQuoziente, 2, 10},
         "dimentica lo zero nel quoziente: 2 volte su 10 dove serviva"},
        {{Svista::cifreScambiate, 3, 10}, "scambia due cifre: 3 volte su 10 dove poteva capitare"},
        {{Svista::tabellina, 1, 1}, "sbaglia le tabelline: 1 volta su 1 dove serviva"},
    };
    for (const auto& [p, frase] : casi) {
        EXPECT_EQ(descrizione(p), frase);
    }
    // Every slip has its own sentence.
    std::set<std::string> frasi;
    for (int s = 0; s < kSviste; ++s) {
        // The numbers are the same for every slip, so only the slip's own wording can make the
        // sentences differ.
        frasi.insert(descrizione({static_cast<Svista>(s), 2, 10}));
    }
    EXPECT_EQ(static_cast<int>(frasi.size()), kSviste);
}

}  // namespace
}  // namespace numerello
