// SPDX-License-Identifier: GPL-3.0-or-later
// The coach: a table of slips worked by hand for each kind of operation (with answers that two
// slips explain, named by the preference of the table), the sentences and the teacher's
// summary, and properties on large samples from every range and kind: a right answer is never
// blamed, an answer that no slip gives gets no diagnosis, and each slip's own outcome is named
// as that slip or as one that the table prefers for the same answer.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <map>
#include <optional>
#include <random>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "allenatore.h"
#include "campioni.h"
#include "casuale.h"
#include "catalogo.h"
#include "colonna.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

// ---- Slips worked by hand ----

struct Caso {
    const char* nome;
    const char* operazione;
    const char* risposta;
    Svista svista;
    const char* frase;  // nullptr: not checked
};

// clang-format off
const std::vector<Caso> kCasi = {
    // Addition.
    {"carry forgotten", "326 + 48 =", "364", Svista::riportoDimenticato,
     "Guarda le decine: forse hai dimenticato il riporto?"},
    {"carry forgotten in every column", "456 + 789 =", "135", Svista::riportoDimenticato,
     "Guarda le decine: forse hai dimenticato il riporto?"},
    {"carry out of the top digit forgotten", "56 + 67 =", "23", Svista::riportoDimenticato,
     "Guarda le centinaia: forse hai dimenticato il riporto?"},
    {"carry forgotten between decimals", "655,66 + 83,17 =", "738,73", Svista::riportoDimenticato,
     "Guarda i decimi: forse hai dimenticato il riporto?"},
    {"carry added twice", "326 + 48 =", "384", Svista::riportoDoppio,
     "Guarda le decine: forse hai aggiunto il riporto due volte?"},
    {"carry written instead of the digit", "326 + 48 =", "401", Svista::riportoScritto,
     "Guarda le unità: forse hai scritto sotto il riporto e riportato l'altra cifra?"},
    {"whole sum of the units written", "326 + 48 =", "3614", Svista::sommaTuttaSotto,
     "Guarda le unità: forse hai scritto sotto tutta la somma della colonna invece di fare il "
     "riporto?"},
    {"whole sum written in every column", "456 + 789 =", "111.315", Svista::sommaTuttaSotto,
     nullptr},
    {"whole sum of the tens written", "456 + 789 =", "11.145", Svista::sommaTuttaSotto,
     "Guarda le decine: forse hai scritto sotto tutta la somma della colonna invece di fare il "
     "riporto?"},
    {"whole sum in a whole column of decimals", "655,66 + 83,17 =", "6.138,83",
     Svista::sommaTuttaSotto, nullptr},
    {"addition, two digits swapped", "326 + 48 =", "347", Svista::cifreScambiate,
     "Guarda le decine e le unità: forse hai scambiato due cifre?"},
    {"addend one column to the left", "326 + 48 =", "806", Svista::colonnaSpostata,
     "Guarda il secondo addendo: forse l'hai scritto spostato di una colonna?"},
    {"decimals lined up on the right", "7 + 2,25 =", "2,32", Svista::colonnaSpostata,
     "Guarda la virgola: forse non hai messo virgola sotto virgola?"},
    // Subtraction.
    {"smaller digit from the larger", "73 - 19 =", "66", Svista::minoreDalMaggiore,
     "Guarda le unità: forse hai tolto la cifra più piccola dalla più grande invece di fare un "
     "prestito?"},
    {"borrow not paid back", "73 - 19 =", "64", Svista::prestitoNonRestituito,
     "Guarda le unità: forse hai fatto il prestito ma non hai tolto 1 alla cifra a sinistra?"},
    {"two slips: smaller from larger preferred to borrow not paid back", "52 - 17 =", "45",
     Svista::minoreDalMaggiore, nullptr},
    {"borrow across a zero", "503 - 127 =", "476", Svista::prestitoSulloZero,
     "Guarda le decine: forse lo zero è diventato 9 ma non hai tolto 1 alla cifra alla sua "
     "sinistra?"},
    {"two slips: 0 - n = n preferred to smaller from larger", "40 - 17 =", "37",
     Svista::zeroMenoN,
     "Guarda le unità: forse hai scritto che 0 meno un numero fa quel numero, invece di fare un "
     "prestito?"},
    {"0 - n = n in the tens", "503 - 127 =", "426", Svista::zeroMenoN, nullptr},
    {"0 - n written 0", "40 - 17 =", "30", Svista::zeroFaZero,
     "Guarda le unità: forse hai scritto che 0 meno un numero fa 0, invece di fare un prestito?"},
    {"0 - n written 0 in the tens", "503 - 127 =", "406", Svista::zeroFaZero, nullptr},
    {"n - 0 written 0", "47 - 20 =", "20", Svista::zeroFaZero,
     "Guarda le unità: forse hai scritto che un numero meno 0 fa 0?"},
    {"n - 0 written 0 on the 0 of 0,7", "58,64 - 0,7 =", "50,94", Svista::zeroFaZero, nullptr},
    {"three slips: borrow across a zero preferred to 0 - n = 0 and borrow not paid back",
     "503 - 197 =", "406", Svista::prestitoSulloZero, nullptr},
    {"two slips: 0 - n = 0 preferred to two digits swapped", "310 - 109 =", "210",
     Svista::zeroFaZero, nullptr},
    {"borrow not paid back across the comma", "58,64 - 0,7 =", "58,94",
     Svista::prestitoNonRestituito, nullptr},
    {"subtraction, decimals lined up on the right", "58,64 - 0,7 =", "58,57",
     Svista::colonnaSpostata, "Guarda la virgola: forse non hai messo virgola sotto virgola?"},
    {"subtraction, two digits swapped", "73 - 19 =", "45", Svista::cifreScambiate, nullptr},
    // Multiplication.
    {"by one digit, carry forgotten", "457 x 8 =", "3.256", Svista::riportoDimenticato,
     "Guarda le centinaia: forse hai dimenticato il riporto?"},
    {"two slips: carry forgotten preferred to a table fact", "457 x 8 =", "3.606",
     Svista::riportoDimenticato, "Guarda le decine: forse hai dimenticato il riporto?"},
    {"carry added before multiplying", "457 x 8 =", "4.006", Svista::riportoMoltiplicato,
     "Guarda le decine: forse hai aggiunto il riporto prima di moltiplicare?"},
    {"carry added before multiplying every digit", "457 x 8 =", "9.606",
     Svista::riportoMoltiplicato, nullptr},
    {"carry added before multiplying in a partial product", "1.234 x 56 =", "69.204",
     Svista::riportoMoltiplicato,
     "Guarda il primo prodotto parziale: forse hai aggiunto il riporto prima di moltiplicare?"},
    {"two slips: carry added before multiplying preferred to a table fact", "24 x 3 =", "92",
     Svista::riportoMoltiplicato, nullptr},
    {"table fact wrong", "457 x 8 =", "3649", Svista::tabellina,
     "Guarda le unità: forse hai sbagliato una tabellina?"},
    // The factor with more digits goes on top in the grid: by one digit, one product row.
    {"longer factor on top, carry forgotten", "5 x 69 =", "305", Svista::riportoDimenticato,
     "Guarda le decine: forse hai dimenticato il riporto?"},
    {"longer factor on top, 9 x 77", "9 x 77 =", "633", Svista::riportoDimenticato,
     "Guarda le decine: forse hai dimenticato il riporto?"},
    {"longer factor on top, 6 x 95", "6 x 95 =", "540", Svista::riportoDimenticato,
     "Guarda le decine: forse hai dimenticato il riporto?"},
    {"longer factor on top, 3 x 66", "3 x 66 =", "188", Svista::riportoDimenticato,
     "Guarda le decine: forse hai dimenticato il riporto?"},
    {"longer factor on top, a comma counts as a square", "7 x 0,45 =", "2,85",
     Svista::riportoDimenticato, "Guarda i decimi: forse hai dimenticato il riporto?"},
    {"longer factor on top, two partial products", "12 x 345 =", "1.035",
     Svista::parzialeNonSpostato,
     "Guarda il secondo prodotto parziale: forse non l'hai spostato di un posto a sinistra?"},
    {"carries forgotten in a partial product", "1.234 x 56 =", "67.984",
     Svista::riportoDimenticato, "Guarda il primo prodotto parziale: forse hai dimenticato il riporto?"},
    {"table fact wrong in the second partial product", "1.234 x 56 =", "71.104",
     Svista::tabellina, "Guarda il secondo prodotto parziale: forse hai sbagliato una tabellina?"},
    {"two slips: not shifted preferred to one place off", "1.234 x 56 =", "13.574",
     Svista::parzialeNonSpostato,
     "Guarda il secondo prodotto parziale: forse non l'hai spostato di un posto a sinistra?"},
    {"partial product two places left", "1.234 x 56 =", "624.404", Svista::colonnaSpostata,
     "Guarda il secondo prodotto parziale: forse l'hai spostato di un posto di troppo o di troppo "
     "poco?"},
    {"zero of the multiplier skipped without its shift", "234 x 105 =", "3.510",
     Svista::colonnaSpostata, nullptr},
    {"comma of the product misplaced", "2,6 x 7,2 =", "187,2", Svista::virgolaSpostata,
     "Guarda la virgola: forse hai contato male le cifre dopo la virgola nei due fattori?"},
    {"comma of the product forgotten", "2,6 x 7,2 =", "1872", Svista::virgolaSpostata, nullptr},
    // In Italian a point between groups of three is a thousands point: 11.604 is 11604.
    {"comma forgotten, read as thousands", "5,802 x 2 =", "11.604", Svista::virgolaSpostata,
     nullptr},
    {"by 100, comma moved one place", "0,75 x 100 =", "7,5", Svista::virgolaSpostata,
     "Guarda la virgola: forse l'hai spostata dalla parte sbagliata o di troppi posti?"},
    {"multiplication, two digits swapped", "2,6 x 7,2 =", "17,82", Svista::cifreScambiate,
     "Guarda le unità e i decimi: forse hai scambiato due cifre?"},
    // Division.
    {"zero left out of the quotient", "4.215 : 7 =", "62 resto 1", Svista::zeroNelQuoziente,
     "Guarda il quoziente: forse hai dimenticato uno zero quando il divisore non ci stava?"},
    {"zero left out, quotient alone with no remainder to write", "6.300 : 3 =", "210",
     Svista::zeroNelQuoziente, nullptr},
    // 72 : 4 is 18 with nothing left: the whole answer, where the zero left out would leave 2.
    {"last digit never brought down, nothing left", "722 : 4 =", "18", Svista::cifraAbbassata,
     "Guarda il dividendo: forse hai dimenticato di abbassare una cifra?"},
    {"zero left out, remainder written", "722 : 4 =", "18 resto 2", Svista::zeroNelQuoziente,
     "Guarda il quoziente: forse hai dimenticato uno zero quando il divisore non ci stava?"},
    {"digit brought down twice", "457 : 8 =", "572 resto 1", Svista::cifraAbbassata,
     "Guarda il dividendo: forse hai abbassato due volte la stessa cifra?"},
    {"digit never brought down", "457 : 8 =", "5 resto 5", Svista::cifraAbbassata,
     "Guarda il dividendo: forse hai dimenticato di abbassare una cifra?"},
    {"digit brought down twice, quotient alone with no remainder to write", "6.600 : 4 =",
     "16.650", Svista::cifraAbbassata, nullptr},
    {"digit brought down twice, remainder written", "434 : 3 =", "1444 resto 2",
     Svista::cifraAbbassata, "Guarda il dividendo: forse hai abbassato due volte la stessa cifra?"},
    {"two slips: zero left out preferred to a 0 never brought down", "6.602 : 4 =",
     "165 resto 2", Svista::zeroNelQuoziente, nullptr},
    {"two slips: a 0 brought down twice preferred to a zero too many", "6.602 : 4 =",
     "16.500 resto 2", Svista::cifraAbbassata, nullptr},
    {"remainder not smaller than the divisor", "457 : 8 =", "56 resto 9",
     Svista::restoTroppoGrande, "Guarda il resto: forse è ancora più grande del divisore?"},
    {"division stopped before the last digit", "457 : 8 =", "5 resto 57", Svista::restoTroppoGrande,
     nullptr},
    {"quotient digit one off", "457 : 8 =", "58 r 1", Svista::cifraDelQuoziente,
     "Guarda il quoziente: forse una cifra è di uno in più o in meno?"},
    {"quotient digits swapped", "457 : 8 =", "75 resto 1", Svista::cifreScambiate,
     "Guarda il quoziente: forse hai scambiato due cifre?"},
    {"a zero too many in the quotient", "4.215 : 7 =", "6.002 resto 1", Svista::colonnaSpostata,
     "Guarda il quoziente: forse hai scritto uno zero di troppo quando il divisore ci stava?"},
    {"by 100, comma moved the wrong way", "12,5 : 100 =", "1.250", Svista::virgolaSpostata,
     nullptr},
};
// clang-format on

TEST(Allenatore, SlipsWorkedByHand) {
    for (const Caso& c : kCasi) {
        SCOPED_TRACE(std::string(c.nome) + ": " + c.operazione + " " + c.risposta);
        const auto d = diagnostica(c.operazione, std::string_view(c.risposta));
        ASSERT_TRUE(d.has_value());
        EXPECT_EQ(etichetta(d->svista, false), etichetta(c.svista, false));
        if (c.frase != nullptr) {
            EXPECT_EQ(d->frase, c.frase);
        }
        // The outcome of the slip is what the pupil wrote (a quotient alone as a quotient).
        const RisultatoEsatto letto = leggiRisposta(c.risposta).value();
        EXPECT_EQ(d->risultato.milionesimi, letto.milionesimi);
        if (letto.conResto) {
            EXPECT_EQ(d->risultato.resto, letto.resto);
        }
    }
}

// Right answers in every form the practice check accepts, and wrong answers that no slip gives.
TEST(Allenatore, SilentWhenNoSlipExplainsTheAnswer) {
    const std::vector<std::pair<const char*, const char*>> casi = {
        {"326 + 48 =", "374"},
        {"326 + 48 =", " 374 "},
        {"457 : 8 =", "57 r 1"},
        {"999.999 : 9 =", "111111"},
        {"7.198 : 4 =", "1.799,5"},  // the exact decimal quotient
        {"5,82 x 2 =", "11.64"},     // right, with a point for the comma
        {"326 + 48 =", "375"},       // a guess
        {"326 + 48 =", "1000"},
        {"457 : 8 =", "57 resto 2"},
        {"457 : 8 =", "57"},  // the remainder left out: not one of the slips
        // A slip explains all of an answer or none of it: a digit brought down twice gives
        // 1444 resto 2, the zero left out 62 resto 1, and the remainder is missing.
        {"434 : 3 =", "1444"},
        {"4.215 : 7 =", "62"},
        {"6.602 : 4 =", "16.650"},
        {"73 - 19 =", "55"},
        {"457 x 8 =", "3.657"},
        // A whole sum written in a column of decimals: where the comma goes is anyone's guess.
        {"655,66 + 83,17 =", "738,713"},
        {"655,66 + 83,17 =", "7387,13"},
        // n - 0 = 0 where nothing is written below: the blank is not a 0.
        {"58,64 - 0,7 =", "57,90"},
        {"473 - 19 =", "54"},
        {"326 + 48 =", ""},
        {"326 + 48 =", "tanti"},
        {"non è un'operazione", "3"},
    };
    for (const auto& [operazione, risposta] : casi) {
        SCOPED_TRACE(std::string(operazione) + " " + risposta);
        EXPECT_FALSE(diagnostica(operazione, std::string_view(risposta)).has_value());
    }
}

// The partial products written in a grid tell apart slips with the same result: the same
// product, 68.104, comes from a carry forgotten in the first partial product, or from a carry
// forgotten while adding two right partial products.
TEST(Allenatore, PartialProductsOfTheGridDecide) {
    const char* operazione = "1.234 x 56 =";
    RisultatoEsatto sbagliato;
    sbagliato.milionesimi = 68104 * kMilione;
    const auto soloRisultato = diagnostica(operazione, LavoroAlunno{sbagliato, {}});
    ASSERT_TRUE(soloRisultato.has_value());
    EXPECT_EQ(soloRisultato->frase,
              "Guarda il primo prodotto parziale: forse hai dimenticato il riporto?");
    const LavoroAlunno conParziali{sbagliato, {7404 * kMilione, 6170 * kMilione}};
    const auto d = diagnostica(operazione, conParziali);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->svista, Svista::riportoDimenticato);
    EXPECT_EQ(d->frase, "Guarda le migliaia: forse hai dimenticato il riporto?");
    // A partial product that no slip writes: nothing to say.
    const LavoroAlunno altro{sbagliato, {7405 * kMilione, std::nullopt}};
    EXPECT_FALSE(diagnostica(operazione, altro).has_value());
}

// 74.104 comes from the carry added before multiplying in the first partial product, or from a
// table fact wrong in the second: the result alone names the first, the partial products the
// one the pupil made.
TEST(Allenatore, PartialProductsTellACarryFromATableFact) {
    const char* operazione = "1.234 x 56 =";
    RisultatoEsatto sbagliato;
    sbagliato.milionesimi = 74104 * kMilione;
    const auto soloRisultato = diagnostica(operazione, LavoroAlunno{sbagliato, {}});
    ASSERT_TRUE(soloRisultato.has_value());
    EXPECT_EQ(soloRisultato->svista, Svista::riportoMoltiplicato);
    EXPECT_EQ(soloRisultato->intermedi,
              (std::vector<std::int64_t>{12404 * kMilione, 6170 * kMilione}));
    std::vector<std::int64_t> dellaTabellina;
    for (const Diagnosi& d : esitiSbagliati(operazione)) {
        if (d.svista == Svista::tabellina && d.risultato == sbagliato) {
            dellaTabellina = d.intermedi;
        }
    }
    ASSERT_EQ(dellaTabellina.size(), 2U);
    EXPECT_EQ(dellaTabellina[0], 7404 * kMilione);
    const LavoroAlunno conParziali{sbagliato, {dellaTabellina[0], dellaTabellina[1]}};
    const auto d = diagnostica(operazione, conParziali);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->svista, Svista::tabellina);
    EXPECT_EQ(d->frase, "Guarda il secondo prodotto parziale: forse hai sbagliato una tabellina?");
}

// The pupil's grid read back: the worked key is right, and a wrong square in the result makes
// the slip that it is.
TEST(Allenatore, ReadsThePupilsGrid) {
    auto g = incolonna("326 + 48 =");
    ASSERT_TRUE(g.has_value());
    const auto giusto = lavoroDallaGriglia(*g);
    ASSERT_TRUE(giusto.has_value());
    EXPECT_FALSE(diagnostica("326 + 48 =", *giusto).has_value());
    // The tens of the result: 6 instead of 7.
    const Fila& r = g->risultato;
    (*g)(r.riga, r.a - 2).carattere = '6';
    const auto sbagliato = lavoroDallaGriglia(*g);
    ASSERT_TRUE(sbagliato.has_value());
    const auto d = diagnostica("326 + 48 =", *sbagliato);
    ASSERT_TRUE(d.has_value());
    EXPECT_EQ(d->svista, Svista::riportoDimenticato);

    auto m = incolonna("1.234 x 56 =");
    ASSERT_TRUE(m.has_value());
    const auto lavoro = lavoroDallaGriglia(*m);
    ASSERT_TRUE(lavoro.has_value());
    ASSERT_EQ(lavoro->intermedi.size(), 2U);
    EXPECT_EQ(lavoro->intermedi[0], 7404 * kMilione);
}

// ---- Labels and the teacher's summary ----

TEST(Allenatore, Summary) {
    EXPECT_EQ(riassunto({}), "");
    const std::vector<Svista> pagina = {Svista::prestitoNonRestituito, Svista::riportoDimenticato,
                                        Svista::riportoDimenticato};
    EXPECT_EQ(riassunto(pagina), "2 riporti dimenticati, 1 prestito non restituito");
    // Ties in the order of the table.
    const std::vector<Svista> pari = {Svista::cifreScambiate, Svista::tabellina};
    EXPECT_EQ(riassunto(pari), "1 tabellina sbagliata, 1 scambio di cifre");
    const std::vector<Svista> nuove = {Svista::cifraAbbassata, Svista::zeroFaZero,
                                       Svista::zeroFaZero, Svista::sommaTuttaSotto,
                                       Svista::riportoMoltiplicato};
    EXPECT_EQ(riassunto(nuove),
              "2 sottrazioni con lo zero che danno zero, 1 somma della colonna scritta intera, 1 "
              "riporto aggiunto prima di moltiplicare, 1 cifra abbassata due volte o saltata");
    for (int i = 0; i < kSviste; ++i) {
        const auto s = static_cast<Svista>(i);
        EXPECT_FALSE(etichetta(s, false).empty());
        EXPECT_NE(etichetta(s, false), etichetta(s, true));
    }
}

// ---- Properties on the real generators ----

// Slips whose faulty procedures give the same answer for some operands: the diagnosis names the
// one the table prefers (the first), so each slip's own outcome may be named as its partner.
// {named, own}
const std::set<std::pair<Svista, Svista>> kEquivalenti = {
    // A single column with 0 on top: 0 - n gives n either way.
    {Svista::zeroMenoN, Svista::minoreDalMaggiore},
    // 0 - 5 gives 5 with no borrow, and 10 - 5 = 5 with a borrow not paid back.
    {Svista::zeroMenoN, Svista::prestitoNonRestituito},
    // A 0 that lends becomes 9 and is not paid back: both at once.
    {Svista::prestitoSulloZero, Svista::prestitoNonRestituito},
    {Svista::prestitoSulloZero, Svista::minoreDalMaggiore},
    // A 0 that lent, with a 9 below, written 0 and the borrow stopped: 0 - n = 0 too, and a
    // borrow not paid back.
    {Svista::prestitoSulloZero, Svista::zeroFaZero},
    {Svista::zeroFaZero, Svista::prestitoNonRestituito},
    // 0 - 9 written 0 with no borrow, where the right digit is 1 and the next one 0: 928.860 -
    // 556.659 gives 372.210 for 372.201, two digits swapped.
    {Svista::zeroFaZero, Svista::cifreScambiate},
    // When the lower digit is 5 more than the upper: b - a = 10 + a - b.
    {Svista::minoreDalMaggiore, Svista::prestitoNonRestituito},
    // A carry c left out of a column where c is one of the two factors: a x b - c is a
    // neighbouring table fact.
    {Svista::riportoDimenticato, Svista::tabellina},
    // The carry c added before multiplying a by b is a table fact one off when c x (b - 1) is
    // a, or in another partial product by chance.
    {Svista::riportoMoltiplicato, Svista::tabellina},
    // With a two-digit multiplier, the second partial product unshifted is one place off.
    {Svista::parzialeNonSpostato, Svista::colonnaSpostata},
    // Writing the carry and carrying the digit swaps two digits of the result when the next
    // column has room for it; a number one column off can give the same digits.
    {Svista::riportoScritto, Svista::cifreScambiate},
    {Svista::riportoScritto, Svista::colonnaSpostata},
    // A neighbouring table fact that changes two digits by the same amount, one up and one down.
    {Svista::tabellina, Svista::cifreScambiate},
    // In a multiplication a slip inside a partial product reaches the product through the final
    // addition, and its digits can come out as the right ones with two swapped.
    {Svista::riportoDimenticato, Svista::cifreScambiate},
    {Svista::riportoMoltiplicato, Svista::cifreScambiate},
    // A 0 of the dividend that comes down after a remainder of 0 makes a 0 of the quotient:
    // left out, it is a zero left out of the quotient; brought down twice, a zero too many.
    {Svista::zeroNelQuoziente, Svista::cifraAbbassata},
    {Svista::cifraAbbassata, Svista::colonnaSpostata},
    // Moving the comma of 0,1 or the like gives its digits in another order.
    {Svista::virgolaSpostata, Svista::cifreScambiate},
    // An addend one column left can give the sum's digits swapped: 2 + 35 + 20 with the 2 one
    // column left gives 75 for 57.
    {Svista::cifreScambiate, Svista::colonnaSpostata},
};

using prova::Campione;
using prova::nome;

std::vector<Campione> campioni(int listePerTipo) {
    return prova::campioni(listePerTipo, 2026);
}

TEST(Allenatore, RightAnswersAreNeverBlamed) {
    for (const Campione& c : campioni(10)) {
        SCOPED_TRACE(nome(c));
        const auto giusto = risolvi(c.operazione);
        ASSERT_TRUE(giusto.has_value());
        EXPECT_FALSE(diagnostica(c.operazione, testoRisultato(*giusto)).has_value());
        EXPECT_FALSE(diagnostica(c.operazione, LavoroAlunno{*giusto, {}}).has_value());
        if (const auto g = incolonna(c.operazione)) {
            const auto lavoro = lavoroDallaGriglia(*g);
            ASSERT_TRUE(lavoro.has_value());
            EXPECT_FALSE(diagnostica(c.operazione, *lavoro).has_value());
        }
        for (const Diagnosi& d : esitiSbagliati(c.operazione)) {
            EXPECT_FALSE(d.risultato == *giusto) << d.frase;
        }
    }
}

TEST(Allenatore, EachSlipIsNamedAsItselfOrAPreferredEquivalent) {
    std::set<Svista> viste;
    for (const Campione& c : campioni(2)) {
        SCOPED_TRACE(nome(c));
        const std::vector<Diagnosi> esiti = esitiSbagliati(c.operazione);
        // Each answer is diagnosed once: the outcomes that give it are checked against that.
        std::map<std::pair<std::int64_t, std::int64_t>, Diagnosi> nominate;
        for (const Diagnosi& propria : esiti) {
            viste.insert(propria.svista);
            const std::pair chiave{propria.risultato.milionesimi, propria.risultato.resto};
            auto trovata = nominate.find(chiave);
            if (trovata == nominate.end()) {
                const auto d = diagnostica(c.operazione, LavoroAlunno{propria.risultato, {}});
                ASSERT_TRUE(d.has_value()) << propria.frase;
                EXPECT_EQ(d->risultato, propria.risultato);
                trovata = nominate.emplace(chiave, *d).first;
            }
            const Diagnosi& d = trovata->second;
            if (d.svista != propria.svista) {
                EXPECT_EQ(kEquivalenti.count({d.svista, propria.svista}), 1U)
                    << etichetta(d.svista, false) << " for " << etichetta(propria.svista, false);
            }
            // With its own partial products the slip is named as one that writes them too.
            if (propria.intermedi.size() > 1 && propria.intermedi != d.intermedi) {
                std::vector<std::optional<std::int64_t>> passi(propria.intermedi.begin(),
                                                               propria.intermedi.end());
                const auto conPassi =
                    diagnostica(c.operazione, LavoroAlunno{propria.risultato, passi});
                ASSERT_TRUE(conPassi.has_value());
                EXPECT_EQ(conPassi->intermedi, propria.intermedi);
            }
        }
    }
    // Every slip shows up somewhere in the sample.
    EXPECT_EQ(static_cast<int>(viste.size()), kSviste);
}

TEST(Allenatore, AnswersThatNoSlipGivesGetNone) {
    std::mt19937_64 caso(28);
    int diagnosticate = 0;
    int provate = 0;
    int diagnosticateLunghe = 0;
    int provateLunghe = 0;
    for (const Campione& c : campioni(3)) {
        SCOPED_TRACE(nome(c));
        const auto giusto = risolvi(c.operazione);
        ASSERT_TRUE(giusto.has_value());
        std::set<std::pair<std::int64_t, std::int64_t>> delleSviste;
        for (const Diagnosi& d : esitiSbagliati(c.operazione)) {
            delleSviste.insert({d.risultato.milionesimi, d.risultato.resto});
        }
        // Wrong answers near the right one: the last digit or two changed, or any digit.
        for (int k = 0; k < 20; ++k) {
            RisultatoEsatto r = *giusto;
            const std::int64_t passo = giusto->milionesimi % kMilione == 0 ? kMilione
                                       : giusto->milionesimi % 1000 == 0   ? 1000
                                                                           : 1;
            const auto scarto = static_cast<std::int64_t>(caso() % 200) - 100;
            r.milionesimi += scarto * passo;
            if (r.milionesimi < 0 || r == *giusto) {
                continue;
            }
            ++provate;
            const auto d = diagnostica(c.operazione, LavoroAlunno{r, {}});
            const bool daUnaSvista = delleSviste.count({r.milionesimi, r.resto}) == 1;
            EXPECT_EQ(d.has_value(), daUnaSvista) << testoRisultato(r);
            diagnosticate += d ? 1 : 0;
        }
        // Wrong answers one digit longer or shorter, as a whole sum written in a column or a
        // digit brought down twice or never make them: a digit put in or taken out anywhere.
        const std::int64_t unita = giusto->milionesimi % kMilione == 0 ? kMilione : 1;
        const std::int64_t cifre = giusto->milionesimi / unita;
        const int quante = static_cast<int>(std::to_string(cifre).size());
        for (int k = 0; k < 10; ++k) {
            const auto posto = static_cast<int>(caso() % static_cast<std::uint64_t>(quante + 1));
            std::int64_t potenza = 1;
            for (int i = 0; i < posto; ++i) {
                potenza *= 10;
            }
            std::int64_t altre = 0;
            if (k % 2 == 0) {
                const auto cifra = static_cast<std::int64_t>(caso() % 10);
                altre = cifre / potenza * potenza * 10 + cifra * potenza + cifre % potenza;
            } else if (posto < quante && quante > 1) {
                altre = cifre / potenza / 10 * potenza + cifre % potenza;
            } else {
                continue;
            }
            RisultatoEsatto r = *giusto;
            r.milionesimi = altre * unita;
            if (r == *giusto) {
                continue;
            }
            ++provateLunghe;
            const auto d = diagnostica(c.operazione, LavoroAlunno{r, {}});
            const bool daUnaSvista = delleSviste.count({r.milionesimi, r.resto}) == 1;
            EXPECT_EQ(d.has_value(), daUnaSvista) << testoRisultato(r);
            diagnosticateLunghe += d ? 1 : 0;
        }
    }
    // A coach that guesses would name most of them.
    EXPECT_LT(diagnosticate * 10, provate) << diagnosticate << " of " << provate;
    EXPECT_LT(diagnosticateLunghe * 10, provateLunghe)
        << diagnosticateLunghe << " of " << provateLunghe;
}

}  // namespace
}  // namespace numerello
