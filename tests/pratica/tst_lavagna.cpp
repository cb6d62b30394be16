// SPDX-License-Identifier: GPL-3.0-or-later
// The column work without a window: digits typed in the order of the work make a right
// operation; one key too many at the end is ignored, not written over the last digit, until the
// pupil chooses a square; a wrong digit is marked and a missing one ringed; a step shown counts
// as help; emptying the paper keeps the teacher's choice of carries.

#include <gtest/gtest.h>

#include <string>

#include "colonna.h"
#include "lavagna.h"

namespace numerello {
namespace {

Lavagna di(const char* operazione) {
    auto g = incolonna(operazione);
    EXPECT_TRUE(g.has_value()) << operazione;
    return Lavagna(std::move(*g));
}

void scrivi(Lavagna& l, const std::string& tasti) {
    for (char c : tasti) {
        l.scriviCifra(c);
    }
}

struct Caso {
    const char* operazione;
    const char* tasti;
    int giusti;
    int sbagliati;
    int mancanti;
};

class Tasti : public testing::TestWithParam<Caso> {};

TEST_P(Tasti, Controllo) {
    const Caso& c = GetParam();
    Lavagna l = di(c.operazione);
    scrivi(l, c.tasti);
    const Conto conto = l.controlla();
    EXPECT_EQ(conto.giusti, c.giusti);
    EXPECT_EQ(conto.sbagliati, c.sbagliati);
    EXPECT_EQ(conto.mancanti, c.mancanti);
}

INSTANTIATE_TEST_SUITE_P(
    Lavagna, Tasti,
    testing::Values(Caso{"47 + 38 =", "58", 2, 0, 0},
                    // 9.958 - 9.387: 571, and a fourth key that the paper has no room for.
                    Caso{"9.958 - 9.387 =", "1750", 3, 0, 0},
                    Caso{"9.958 - 9.387 =", "17509", 3, 0, 0},
                    Caso{"326 + 48 =", "463", 2, 1, 0},  // a carry forgotten
                    Caso{"326 + 48 =", "4", 1, 0, 2}));

TEST(Lavagna, UnTastoDiTroppo) {
    Lavagna l = di("9.958 - 9.387 =");
    scrivi(l, "175");
    EXPECT_TRUE(l.allaFine);
    const Posto ultimo = l.cursore;
    EXPECT_FALSE(l.scriviCifra('0'));
    EXPECT_EQ(l.scritta(ultimo.riga, ultimo.colonna).carattere, '5');
    // The pupil chooses the square again: a digit is written there.
    EXPECT_TRUE(l.metti(ultimo));
    EXPECT_TRUE(l.scriviCifra('4'));
    EXPECT_EQ(l.scritta(ultimo.riga, ultimo.colonna).carattere, '4');
    // Rubbing out goes back to writing.
    l.indietro();
    EXPECT_FALSE(l.allaFine);
    EXPECT_TRUE(l.scriviCifra('5'));
}

TEST(Lavagna, PassoMostrato) {
    Lavagna l = di("47 + 38 =");
    l.riportiObbligatori = true;
    EXPECT_EQ(l.passoSeguente(), 0);
    l.mostraPasso(0);
    EXPECT_EQ(l.passoSeguente(), 1);
    EXPECT_FALSE(l.scrittaQualcosa());
    const Conto conto = l.controlla();
    EXPECT_GT(conto.mostrati, 0);
    EXPECT_FALSE(conto.giusta());
    l.svuota();
    EXPECT_EQ(l.passoSeguente(), 0);
    EXPECT_TRUE(l.riportiObbligatori);
}

}  // namespace
}  // namespace numerello
