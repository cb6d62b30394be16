// SPDX-License-Identifier: GPL-3.0-or-later
// The steps of an operation worked in column: a table of operations of every kind (carries,
// borrows across zeros, decimals, multiplications by several digits with a 0 in the
// multiplier, divisions with a 0 in the quotient) with the sentences a teacher would say and
// the squares each step writes; on every recipe's texts, the steps write each of the pupil's
// squares exactly once and nothing else; the sentence of the operations that stay in a row.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "colonna.h"
#include "passi.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

// A step as the test writes it: its sentence and its squares ("3,2" a square, "3,2," a comma).
struct PassoAtteso {
    // Position in the list that passi() returns, compared with this expectation. A case may skip
    // steps, so the indices need not follow each other, but each must be below the real count; the
    // test asserts that before indexing.
    std::size_t indice;
    std::string frase;
    // Squares in the exact order the step writes them. A third member set to true, as in {3, 2,
    // true}, marks the comma at that square rather than a digit, and an empty list means the step
    // writes nothing.
    std::vector<Posto> posti;
};

struct Caso {
    const char* nome;
    const char* operazione;
    // Zero turns the count check off in the test; every row here gives a real count.
    std::size_t quanti;  // how many steps
    // Only some steps of each operation are listed; scriveTuttoEUnaVolta covers the rest as a
    // whole.
    std::vector<PassoAtteso> attesi;
};

// Built once, on the first call, as a function-local static, so the parameterised test and the
// instantiation's name generator index the same rows. In "47 + 38 =", 7 + 8 = 15 writes 5 at row
// 3, column 2 and the carry 1 at row 0, column 1, above the tens.
const std::vector<Caso>& casi() {
    static const std::vector<Caso> tabella = {
        {"addition with a carry",
         "47 + 38 =",
         2,
         {{0, "Unità: 7 + 8 = 15, scrivi 5 e riporti 1", {{3, 2}, {0, 1}}},
          {1, "Decine: 1 + 4 + 3 = 8, scrivi 8", {{3, 1}}}}},
        {"three addends, a carry of 2 and one into a new column",
         "958 + 67 + 5 =",
         4,
         {{0, "Unità: 8 + 7 + 5 = 20, scrivi 0 e riporti 2", {{4, 3}, {0, 2}}},
          {3, "Migliaia: c'è solo il riporto 1, scrivi 1", {{4, 0}}}}},
        {"decimal addition: a lone hundredth, then the comma",
         "12,5 + 3,75 =",
         5,
         {{0, "Centesimi: c'è solo il 5, scrivi 5", {{3, 4}}},
          {2, "Metti la virgola sotto le altre virgole", {{3, 2, true}}},
          {4, "Decine: c'è solo l'1, scrivi 1", {{3, 1}}}}},
        {"subtraction with a borrow across a zero",
         "503 - 278 =",
         3,
         {{0,
           "Unità: 3 - 8 non si può: prendo 1 dalle decine, 13 - 8 = 5, scrivi 5",
           {{0, 1}, {3, 2}}},
          {1,
           "Decine: lo 0 non ha niente da prestare: prendo 1 dalle centinaia, il 10 ne presta "
           "1 e resta 9; 9 - 7 = 2, scrivi 2",
           {{0, 0}, {3, 1}}},
          {2, "Centinaia: il 5 ha prestato 1 e diventa 4; 4 - 2 = 2, scrivi 2", {{3, 0}}}}},
        {"subtraction down to a zero in front, which is not written",
         "1.000 - 1 =",
         4,
         {{3,
           "Migliaia: l'1 ha prestato 1 e diventa 0; c'è solo lo 0: lo 0 davanti non si scrive",
           {}}}},
        {"decimal subtraction: the minuend's zero first",
         "12,5 - 3,75 =",
         6,
         {{0,
           "Aggiungi uno zero al minuendo: così ha tanti decimali quanti il sottraendo",
           {{1, 3}}},
          {3, "Metti la virgola sotto le altre virgole", {{3, 1, true}}}}},
        {"multiplication by one digit: the last product written whole",
         "47 x 6 =",
         2,
         {{0, "7 x 6 = 42, scrivi 2 e riporti 4", {{3, 2}, {0, 1}}},
          {1, "4 x 6 = 24, più 4 di riporto fa 28, scrivi 28", {{3, 1}, {3, 0}}}}},
        {"decimal product by one digit",
         "0,75 x 3 =",
         4,
         {{2, "0 x 3 = 0, più 2 di riporto fa 2, scrivi 2", {{3, 1}}},
          {3,
           "I fattori hanno 2 decimali: metti la virgola prima delle ultime 2 cifre",
           {{3, 1, true}}}}},
        {"multiplication by two digits",
         "347 x 56 =",
         11,
         {{3, "Ora il 5, una casella più a sinistra: 7 x 5 = 35, scrivi 5 e riporti 3", {{4, 3}}},
          {6, "Ora somma i prodotti parziali: c'è solo il 2, scrivi 2", {{5, 4}}},
          {7, "Somma: 8 + 5 = 13, scrivi 3 e riporti 1", {{5, 3}, {2, 2}}}}},
        {"multiplication with a 0 in the multiplier",
         "1.234 x 506 =",
         15,
         {{4,
           "Ora lo 0, una casella più a sinistra: per 0 fa sempre 0, scrivi 0000",
           {{4, 5}, {4, 4}, {4, 3}, {4, 2}}}}},
        {"decimal product by two digits: the comma last",
         "2,5 x 1,3 =",
         8,
         {{7,
           "I fattori hanno 1 + 1 = 2 decimali: metti la virgola prima delle ultime 2 cifre",
           {{5, 1, true}}}}},
        {"a decimal product that needs a zero in front",
         "0,25 x 0,3 =",
         4,
         {{2, "0 x 3 = 0, scrivi 0", {{3, 2}}},
          {3,
           "I fattori hanno 2 + 1 = 3 decimali: metti la virgola prima delle ultime 3 cifre, "
           "con 0 davanti",
           {{3, 1}, {3, 1, true}}}}},
        {"division by one digit",
         "457 : 8 =",
         5,
         {{0, "Nel 45 l'8 ci sta 5 volte (5 x 8 = 40): scrivi 5 nel quoziente", {{1, 3}}},
          {1, "45 - 40 = 5, scrivi 5 e abbassa il 7", {{1, 1}, {1, 2}}},
          {4, "Il resto è 1: scrivilo dopo la r", {{2, 4}}}}},
        {"division with a 0 in the quotient",
         "4.215 : 7 =",
         6,
         {{1, "42 - 42 = 0, scrivi 0 e abbassa l'1", {{1, 1}, {1, 2}}},
          {2,
           "Nell'1 il 7 non ci sta: scrivi 0 nel quoziente e abbassa anche il 5",
           {{1, 5}, {1, 3}}}}},
        {"a dividend smaller than the divisor",
         "5 : 7 =",
         3,
         {{0, "Nel 5 il 7 non ci sta: scrivi 0 nel quoziente", {{1, 1}}},
          {1, "Resta 5, scrivilo sotto", {{1, 0}}}}},
        {"division by two digits with a 0 in the quotient",
         "9.876 : 32 =",
         6,
         {{3, "Nel 276 il 32 ci sta 8 volte (8 x 32 = 256): scrivi 8 nel quoziente", {{1, 6}}},
          {5, "Il resto è 20: scrivilo dopo la r", {{2, 5}, {2, 6}}}}},
    };
    return tabella;
}

// The squares the steps write, each once, are exactly the pupil's squares of the grid; writing
// the worked characters in step order gives back the key.
std::string scriveTuttoEUnaVolta(const Griglia& g, const std::vector<Passo>& tutti) {
    // Row and column of every digit square already written. It catches a square written by two
    // steps and, in the second pass, one written by none; commas are kept out of it.
    std::set<std::pair<int, int>> visti;
    for (const Passo& p : tutti) {
        // A step with no sentence fails at once, before any of its squares is looked at.
        if (p.frase.empty()) {
            return "a step without a sentence";
        }
        for (const Posto& q : p.posti) {
            // A comma entry is only checked against the key's comma flag at that square. The
            // continue skips the ownership and duplicate checks, so more than one step may name
            // the same comma.
            if (q.virgola) {
                if (!g(q.riga, q.colonna).virgola) {
                    return "a comma where the key has none";
                }
                continue;
            }
            // dellAlunno decides which squares the pupil fills; a step that writes any other
            // square, such as an operand's, fails.
            if (!dellAlunno(g, q.riga, q.colonna)) {
                return "a square that is not the pupil's";
            }
            // insert sets second to false when the pair is already in the set, which is the case
            // of a square written twice.
            if (!visti.insert({q.riga, q.colonna}).second) {
                return "a square written twice";
            }
        }
    }
    // Second pass over every square of the grid: each pupil square must be in visti, and each
    // comma the key gives to the pupil must appear as a comma entry in some step.
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            if (dellAlunno(g, r, c) && visti.count({r, c}) == 0) {
                return "square " + std::to_string(r) + "," + std::to_string(c) + " left out";
            }
            const Quadretto& q = g(r, c);
            // Searches every step for a Posto equal to {r, c, true}, so a digit written at the
            // same square does not count as the comma.
            const bool virgolaScritta =
                std::any_of(tutti.begin(), tutti.end(), [&](const Passo& p) {
                    return std::find(p.posti.begin(), p.posti.end(), Posto{r, c, true}) !=
                           p.posti.end();
                });
            // Commas of any other hand than Mano::alunno are not required of any step.
            if (q.virgola && q.manoVirgola == Mano::alunno && !virgolaScritta) {
                return "comma " + std::to_string(r) + "," + std::to_string(c) + " left out";
            }
        }
    }
    // The empty string means every check passed; callers compare against "" so that a failure
    // prints its reason.
    return {};
}

// The parameter is a row index into casi().
class Tabella : public testing::TestWithParam<std::size_t> {};

TEST_P(Tabella, StepsAndSentences) {
    const Caso& caso = casi()[GetParam()];
    SCOPED_TRACE(caso.operazione);
    // incolonna gives nothing for a text it cannot lay out in column; ASSERT_TRUE then ends the
    // case, since every row here must lay out.
    const auto g = incolonna(caso.operazione);
    ASSERT_TRUE(g);
    const std::vector<Passo> tutti = passi(*g);
    // Coverage of the whole grid comes first, then the count, then the listed sentences and
    // squares.
    EXPECT_EQ(scriveTuttoEUnaVolta(*g, tutti), "");
    if (caso.quanti > 0) {
        EXPECT_EQ(tutti.size(), caso.quanti);
    }
    for (const PassoAtteso& atteso : caso.attesi) {
        // ASSERT_LT stops the case before tutti is indexed past its end when fewer steps come out
        // than the table expects.
        ASSERT_LT(atteso.indice, tutti.size());
        EXPECT_EQ(tutti[atteso.indice].frase, atteso.frase);
        // The sentence streamed with the failure names the step whose squares differ.
        EXPECT_EQ(tutti[atteso.indice].posti, atteso.posti) << atteso.frase;
    }
}

// One test per row, from 0 to the table size. The lambda turns each row's name into a test name by
// replacing every non-alphanumeric byte with '_', since gtest names allow only letters, digits and
// underscores: "addition with a carry" becomes "addition_with_a_carry". The cast to unsigned char
// keeps isalnum defined for bytes above 127.
INSTANTIATE_TEST_SUITE_P(Operazioni, Tabella, testing::Range<std::size_t>(0, casi().size()),
                         [](const testing::TestParamInfo<std::size_t>& riga) {
                             std::string nome = casi()[riga.param].nome;
                             for (char& c : nome) {
                                 if (!std::isalnum(static_cast<unsigned char>(c))) {
                                     c = '_';
                                 }
                             }
                             return nome;
                         });

TEST(Passi, EveryRecipeWritesEachSquareOnce) {
    // Fixed seed 29, so the random texts are the same on every run and a failure can be repeated.
    Casuale casuale(29);
    Lista lista;
    for (const Fascia& fascia : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            // Only the types this range offers are drawn.
            if (!fascia.offre(d.tipo)) {
                continue;
            }
            for (int volta = 0; volta < 40; ++volta) {
                // Each of the 40 rounds refills lista with new texts for this range and type, and
                // every text is then checked.
                smista(lista, fascia, d.tipo, Lista::kPrimo, dati(d.tipo).ultimo, casuale);
                for (const std::string& testo : lista) {
                    const auto g = incolonna(testo);
                    // A text that cannot be laid out in column must have a sentence in a row
                    // instead; a text with neither fails.
                    if (!g) {
                        EXPECT_TRUE(passoInRiga(testo)) << testo;
                        continue;
                    }
                    EXPECT_EQ(scriveTuttoEUnaVolta(*g, passi(*g)), "") << testo;
                }
            }
        }
    }
}

TEST(Passi, InARow) {
    // Multiplying by 100 moves the comma 2 places right: 45,6 becomes 4560, written with the
    // thousands point as 4.560.
    EXPECT_EQ(passoInRiga("45,6 x 100 ="), "Per 100 la virgola va 2 posti a destra: 4.560");
    // Dividing 3.400 by 1.000 moves the comma 3 places left: 3400 becomes 3,400, written without
    // trailing zeros as 3,4.
    EXPECT_EQ(passoInRiga("3.400 : 1.000 ="), "Diviso 1.000 la virgola va 3 posti a sinistra: 3,4");
    EXPECT_EQ(passoInRiga("7,5 x 10 ="), "Per 10 la virgola va 1 posto a destra: 75");
    // Multiplying by 6 gives no sentence in a row; that operation is worked in column, as in the
    // table above.
    EXPECT_FALSE(passoInRiga("47 x 6 ="));
    EXPECT_FALSE(passoInRiga("non è un'operazione"));
}

}  // namespace
}  // namespace numerello
