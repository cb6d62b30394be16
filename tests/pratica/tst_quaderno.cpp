// SPDX-License-Identifier: GPL-3.0-or-later
// The page being practised: a new page forgets the old one's help, times and checks; a check in
// a row records every operation with the help taken; a check in column records one operation
// and keeps the others' latest; the time on each operation in column runs only while it is
// shown; and the end of a check (all right, the coach's words, or nothing) is the same for both.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "quaderno.h"

namespace numerello {
namespace {

const std::vector<std::string> kOperazioni = {"326 + 48 =", "47 + 38 =", "7 + 8 ="};

Quaderno nuovo() {
    Quaderno q;
    q.inizia("00000000000000000000000000000001", 1000, "999", Tipo::add2, kOperazioni);
    return q;
}

EsitoOperazione esito(Verdetto v, std::string risposta = {}) {
    EsitoOperazione e;
    e.verdetto = v;
    e.risposta = std::move(risposta);
    return e;
}

TEST(Quaderno, Riga) {
    Quaderno q = nuovo();
    EXPECT_FALSE(q.controllaRiga(2000, {esito(Verdetto::giusta)}, {""}));
    EXPECT_TRUE(q.pagina().tentativi.empty());
    q.soluzioniMostrate();
    ASSERT_TRUE(q.controllaRiga(2500,
                                {esito(Verdetto::giusta, "374"), esito(Verdetto::sbagliata, " 75 "),
                                 esito(Verdetto::sbagliata, "16")},
                                {"", "", ""}));
    const Tentativo& t = *q.pagina().ultimo();
    EXPECT_EQ(t.disposizione, Disposizione::inRiga);
    EXPECT_EQ(t.operazione, -1);
    EXPECT_EQ(t.quando, 2500);
    EXPECT_EQ(t.millisecondi, 1500);
    for (const EsitoOperazione& e : t.esiti) {
        EXPECT_TRUE(e.aiuto.soluzioni);
        EXPECT_FALSE(e.aiuto.passo);
    }
    // Wrong answers that no slip explains: the bubble goes.
    EXPECT_FALSE(q.fine().tutteGiuste);
    EXPECT_TRUE(q.fine().testo.empty());
    // The first wrong answer that the coach explains is the one the mascot speaks of.
    q.controllaRiga(2600,
                    {esito(Verdetto::giusta, "374"), esito(Verdetto::sbagliata, " 75 "),
                     esito(Verdetto::sbagliata, "16")},
                    {"", "Guarda le decine: forse hai dimenticato il riporto?", "altro"});
    EXPECT_EQ(q.fine().consigliata, std::optional<std::size_t>(1));
    EXPECT_EQ(q.fine().testo, "47 + 38 = 75\nGuarda le decine: forse hai dimenticato il riporto?");
    q.controllaRiga(2700,
                    {esito(Verdetto::giusta), esito(Verdetto::giusta), esito(Verdetto::giusta)},
                    {"", "", ""});
    EXPECT_TRUE(q.fine().tutteGiuste);
    EXPECT_EQ(q.fine().testo, kTutteGiuste);
    EXPECT_EQ(q.pagina().tentativi.size(), 3u);
}

TEST(Quaderno, Colonna) {
    Quaderno q = nuovo();
    q.guarda(0, 1000);
    q.aiuta(Disposizione::inColonna, 0, {.passo = true});
    q.aiuta(Disposizione::inColonna, 0, {.tutta = true});
    EXPECT_FALSE(q.controllaColonna(3000, 3, esito(Verdetto::giusta), ""));
    ASSERT_TRUE(q.controllaColonna(4000, 0, esito(Verdetto::vuota, "374"), ""));
    q.guarda(1, 5000);
    q.smetti(6000);  // back to the row: no time runs
    q.guarda(1, 9000);
    ASSERT_TRUE(q.controllaColonna(9500, 1, esito(Verdetto::sbagliata, "75"), "Guarda"));
    const Tentativo& t = *q.pagina().ultimo();
    EXPECT_EQ(t.disposizione, Disposizione::inColonna);
    EXPECT_EQ(t.operazione, 1);
    ASSERT_EQ(t.esiti.size(), 3u);
    // The first operation keeps its own latest check, with its help and time.
    EXPECT_EQ(t.esiti[0].risposta, "374");
    EXPECT_TRUE(t.esiti[0].aiuto.passo);
    EXPECT_TRUE(t.esiti[0].aiuto.tutta);
    EXPECT_EQ(t.esiti[0].millisecondi, 3000);  // as at its own check
    EXPECT_EQ(t.esiti[1].millisecondi, 1000 + 500);
    EXPECT_FALSE(t.esiti[1].aiuto.qualcuno());
    EXPECT_EQ(t.esiti[2].verdetto, Verdetto::vuota);
    EXPECT_EQ(q.fine().testo, "47 + 38 = 75\nGuarda");
    EXPECT_TRUE(q.controllataInColonna(0));
    EXPECT_FALSE(q.controllataInColonna(2));
    // Help in column is not help in a row.
    EXPECT_FALSE(q.aiuto(Disposizione::inRiga, 0).qualcuno());
}

TEST(Quaderno, NuovaPagina) {
    Quaderno q = nuovo();
    q.aiuta(Disposizione::inColonna, 0, {.passo = true});
    q.controllaRiga(2000, std::vector<EsitoOperazione>(3), {"", "", ""});
    q.assicura(kOperazioni);
    EXPECT_EQ(q.pagina().tentativi.size(), 1u);
    q.assicura({"1 + 1 ="});
    EXPECT_EQ(q.pagina().operazioni, std::vector<std::string>{"1 + 1 ="});
    EXPECT_TRUE(q.pagina().tentativi.empty());
    EXPECT_EQ(q.pagina().intervallo, "999");
    EXPECT_FALSE(q.aiuto(Disposizione::inColonna, 0).qualcuno());
    EXPECT_TRUE(q.fine().testo.empty());
}

}  // namespace
}  // namespace numerello
