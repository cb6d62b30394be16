// SPDX-License-Identifier: GPL-3.0-or-later
// One operation read once from its text: kind, terms and whether it stays in a row, for every
// shape the program writes and for texts it never writes; and over every recipe's own texts,
// the one rule of what stays in a row agrees with the solver (a division in a row has an exact
// decimal, one in column quotient and remainder) and with the column layout.

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "colonna.h"
#include "operazione.h"
#include "passi.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

struct Caso {
    const char* nome;
    const char* testo;
    std::optional<Operazione> atteso;
};

const Caso kCasi[] = {
    {"two addends", "326 + 48 =", Operazione{Genere::addizione, {326'000, 48'000}, false}},
    {"three addends",
     "1.234 + 5 + 67 =", Operazione{Genere::addizione, {1'234'000, 5'000, 67'000}, false}},
    {"decimal subtraction",
     "12,5 - 3,75 =", Operazione{Genere::sottrazione, {12'500, 3'750}, false}},
    {"multiplication in column",
     "347 x 56 =", Operazione{Genere::moltiplicazione, {347'000, 56'000}, false}},
    {"multiplication by 100 in a row",
     "45,6 x 100 =", Operazione{Genere::moltiplicazione, {45'600, 100'000}, true}},
    {"by 1.000 written first, in a row",
     "1.000 x 7 =", Operazione{Genere::moltiplicazione, {1'000'000, 7'000}, true}},
    {"whole division in column",
     "457 : 8 =", Operazione{Genere::divisione, {457'000, 8'000}, false}},
    {"division by 10 in a row",
     "12,5 : 10 =", Operazione{Genere::divisione, {12'500, 10'000}, true}},
    {"division with a decimal in a row",
     "7,5 : 3 =", Operazione{Genere::divisione, {7'500, 3'000}, true}},
    {"division by 1.000 of a whole number in a row",
     "4.000 : 1.000 =", Operazione{Genere::divisione, {4'000'000, 1'000'000}, true}},
    {"three terms of a subtraction", "9 - 1 - 1 =", std::nullopt},
    {"two signs", "9 + 1 - 1 =", std::nullopt},
    {"no equals", "9 + 1", std::nullopt},
    {"a leading zero", "09 + 1 =", std::nullopt},
    {"a trailing decimal zero", "9,50 + 1 =", std::nullopt},
    {"thousands point misplaced", "12.34 + 1 =", std::nullopt},
    {"one term", "9 =", std::nullopt},
    {"an unknown sign", "9 * 1 =", std::nullopt},
    {"a term beyond 64 bits", "99.999.999.999.999.999 + 1 =", std::nullopt},
};

class Lettura : public testing::TestWithParam<Caso> {};

TEST_P(Lettura, LeggeUnaVolta) {
    const Caso& c = GetParam();
    EXPECT_EQ(leggiOperazione(c.testo), c.atteso) << c.testo;
}

INSTANTIATE_TEST_SUITE_P(Testi, Lettura, testing::ValuesIn(kCasi),
                         [](const testing::TestParamInfo<Caso>& i) {
                             std::string nome;
                             for (const char* p = i.param.nome; *p != 0; ++p) {
                                 nome += std::isalnum(static_cast<unsigned char>(*p)) ? *p : '_';
                             }
                             return nome;
                         });

// Over every range and kind, many pages: each text is read, its row-or-column rule agrees with
// the solver's kind of result and with the column layout, and the typed and text forms of the
// solver, the layout and the in-row step give the same.
TEST(Operazione, UnaRegolaPerTutti) {
    Casuale casuale(20261213);
    int lette = 0;
    int inRiga = 0;
    for (const Fascia& fascia : kFasce) {
        for (const Offerta& offerta : fascia.offerte) {
            if (!offerta.offerta()) {
                continue;
            }
            for (int pagina = 0; pagina < 20; ++pagina) {
                Lista lista;
                smista(lista, fascia, offerta.tipo, Lista::kPrimo, Lista::kUltimo, casuale);
                for (const std::string& testo : lista) {
                    const auto op = leggiOperazione(testo);
                    ASSERT_TRUE(op.has_value()) << testo;
                    ++lette;
                    inRiga += op->inRiga ? 1 : 0;
                    const auto r = risolvi(*op);
                    ASSERT_TRUE(r.has_value()) << testo;
                    EXPECT_EQ(risolvi(testo), r) << testo;
                    if (op->genere == Genere::divisione) {
                        EXPECT_EQ(r->conResto, !op->inRiga) << testo;
                    }
                    const auto g = incolonna(*op);
                    EXPECT_EQ(g.has_value(), !op->inRiga) << testo;
                    EXPECT_EQ(incolonna(testo).has_value(), g.has_value()) << testo;
                    EXPECT_EQ(passoInRiga(*op), passoInRiga(testo)) << testo;
                    EXPECT_EQ(quozienteDecimale(*op), quozienteDecimale(testo)) << testo;
                }
            }
        }
    }
    EXPECT_GT(lette, 1000);
    EXPECT_GT(inRiga, 100);
}

}  // namespace
}  // namespace numerello
