// SPDX-License-Identifier: GPL-3.0-or-later
// The catalogue of ranges: its lookups, and that what each range offers is exactly what the
// dispatcher can make for it.

#include <gtest/gtest.h>

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "catalogo.h"
#include "copione.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

// The row text expected for each range index from 0 to 7, in list order; indices 6 and 7 are the
// two decimal ranges.
constexpr std::array<const char*, 8> kVoci = {
    "- Interi fino a 100",   "- Interi fino a 500",     "- Interi fino a 999",
    "- Interi fino a 9.999", "- Interi fino a 99.999",  "- Interi fino a 999.999",
    "- Decimali fino a 999", "- Decimali fino a 9.999",
};

// Each row gives a range whose voce is that row's text, and indiceDi turns the range back into the
// same row; the indices just outside the list, -1 and 8, give null.
TEST(Catalogo, RangesByListRow) {
    for (int i = 0; i < 8; ++i) {
        const Fascia* f = fasciaPerIndice(i);
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(f->voce, kVoci[static_cast<std::size_t>(i)]) << i;
        EXPECT_EQ(indiceDi(*f), i);
    }
    EXPECT_EQ(fasciaPerIndice(-1), nullptr);
    EXPECT_EQ(fasciaPerIndice(8), nullptr);
}

// Each range is found by its limit. The decimal limits are written out as exact float values, so
// the lookup is checked against what a float actually holds. Values between limits or beyond the
// last, such as 0, 999.2 and 1000, find no range.
TEST(Catalogo, RangesByValue) {
    const std::array<float, 8> valori = {
        100.0f, 500.0f, 999.0f, 9999.0f, 99999.0f, 999999.0f, 999.0999755859375f, 9999.099609375f};
    for (std::size_t i = 0; i < valori.size(); ++i) {
        const Fascia* f = fasciaPerLimite(valori[i]);
        ASSERT_NE(f, nullptr) << i;
        EXPECT_EQ(indiceDi(*f), static_cast<int>(i));
    }
    EXPECT_EQ(fasciaPerLimite(0.0f), nullptr);
    EXPECT_EQ(fasciaPerLimite(999.2f), nullptr);
    EXPECT_EQ(fasciaPerLimite(1000.0f), nullptr);
}

// A typed name and the range index it must give.
struct Nome {
    const char* testo;
    int indice;  // -1: no range
};

class NomiFasce : public ::testing::TestWithParam<Nome> {};

// A negative expected index means the name must give null; otherwise the found range must map back
// to that index.
TEST_P(NomiFasce, RangeByTypedName) {
    const Fascia* f = fasciaPerNome(GetParam().testo);
    if (GetParam().indice < 0) {
        EXPECT_EQ(f, nullptr);
    } else {
        ASSERT_NE(f, nullptr);
        EXPECT_EQ(indiceDi(*f), GetParam().indice);
    }
}

// Integer names are read with or without the dot before the thousands ("9.999" and "9999" both
// give 3). Decimal ranges need the lowercase "decimali-" prefix. Empty text, an unknown limit, a
// misplaced or trailing dot, a missing hyphen, a capital letter and a comma are all refused.
INSTANTIATE_TEST_SUITE_P(Catalogo, NomiFasce,
                         ::testing::Values(Nome{"100", 0}, Nome{"500", 1}, Nome{"999", 2},
                                           Nome{"9.999", 3}, Nome{"9999", 3}, Nome{"99.999", 4},
                                           Nome{"99999", 4}, Nome{"999.999", 5}, Nome{"999999", 5},
                                           Nome{"decimali-999", 6}, Nome{"decimali-9.999", 7},
                                           Nome{"decimali-9999", 7}, Nome{"", -1}, Nome{"1000", -1},
                                           Nome{"99.99", -1}, Nome{"9.9.99", -1}, Nome{"999.", -1},
                                           Nome{"decimali999", -1}, Nome{"Decimali-999", -1},
                                           Nome{"999,1", -1}));

// Which kinds each range turns off, as the operations window shows them.
const std::array<std::vector<Tipo>, 8> kSpenti = {{
    {Tipo::molt2, Tipo::molt3, Tipo::div2},
    {Tipo::molt2, Tipo::molt3},
    {Tipo::molt3},
    {Tipo::molt3},
    {},
    {},
    {Tipo::add3, Tipo::molt3, Tipo::div2, Tipo::miste},
    {Tipo::add3, Tipo::molt3, Tipo::div2, Tipo::miste},
}};

// Counts the slots from kPrimo to kUltimo that no longer carry the mark left by prova::segnaLista,
// that is, the slots the dispatcher wrote since then.
int riscritti(const Lista& lista) {
    int n = 0;
    for (int k = Lista::kPrimo; k <= Lista::kUltimo; ++k) {
        n += prova::segnato(lista, k) ? 0 : 1;
    }
    return n;
}

// Checks every range against every kind. offre and an empty caption must both agree with kSpenti.
// smista must then rewrite ten slots for an offered kind and leave every slot marked for a kind
// that is turned off. The fixed seed makes every run draw the same operations.
TEST(Catalogo, OfferedKindsAreExactlyThoseTheDispatcherMakes) {
    Casuale casuale(8);
    Lista lista;
    for (const Fascia& f : kFasce) {
        const auto& spenti = kSpenti[static_cast<std::size_t>(indiceDi(f))];
        for (const DatiTipo& d : kDatiTipi) {
            const bool spento = std::find(spenti.begin(), spenti.end(), d.tipo) != spenti.end();
            EXPECT_EQ(f.offre(d.tipo), !spento) << f.voce << " " << d.codice;
            EXPECT_EQ(f.didascalia(d.tipo).empty(), spento) << f.voce << " " << d.codice;
            // The list is re-marked before each call; otherwise the slots written for the previous
            // kind would be counted again for a kind that is turned off, and its expected 0 would
            // fail.
            prova::segnaLista(lista);
            smista(lista, f, d.tipo, Lista::kPrimo, d.ultimo, casuale);
            EXPECT_EQ(riscritti(lista), spento ? 0 : 10) << f.voce << " " << d.codice;
        }
    }
}

// Each menu item's caption must lead back to its kind two ways: through its own range's
// tipoPerDidascalia and through the global vocePerTesto. Dispatching that kind up to its own last
// slot must then fill all ten slots.
TEST(Catalogo, EveryPrintMenuItemFillsTheListInItsRange) {
    Casuale casuale(9);
    Lista lista;
    for (const Fascia& f : kFasce) {
        ASSERT_FALSE(f.menu.empty());
        for (const VoceMenu& v : f.menu) {
            EXPECT_EQ(f.tipoPerDidascalia(v.testo), v.tipo) << v.testo;
            const VoceMenu* trovata = vocePerTesto(v.testo);
            ASSERT_NE(trovata, nullptr);
            EXPECT_EQ(trovata->tipo, v.tipo);
            prova::segnaLista(lista);
            smista(lista, f, v.tipo, Lista::kPrimo, dati(v.tipo).ultimo, casuale);
            EXPECT_EQ(riscritti(lista), 10) << f.voce << " " << v.testo;
        }
    }
}

// The codes are listed in index order, so each code's position equals indice of the kind it names.
// Codifying the kind must give the same text back. A wrong case, a trailing space, empty text and
// a bare "+" name no kind.
TEST(Catalogo, KindsByCode) {
    const std::array<const char*, 9> codiciAttesi = {"+2", "+3", "-",  "x1", "x2",
                                                     "x3", ":1", ":2", "m"};
    for (std::size_t k = 0; k < codiciAttesi.size(); ++k) {
        const auto tipo = tipoPerCodice(codiciAttesi[k]);
        ASSERT_TRUE(tipo.has_value()) << codiciAttesi[k];
        EXPECT_EQ(indice(*tipo), k);
        EXPECT_EQ(codice(*tipo), codiciAttesi[k]);
    }
    EXPECT_EQ(dati(Tipo::miste).ultimo, 1);
    EXPECT_EQ(dati(Tipo::div2).ultimo, 10);
    for (const char* sbagliato : {"X1", "x1 ", "", "M", "+"}) {
        EXPECT_FALSE(tipoPerCodice(sbagliato).has_value()) << sbagliato;
    }
}

// Range 0 accepts both the short print-menu caption and the longer window label. Captions of kinds
// a range does not offer, and the empty text, give nullopt.
TEST(Catalogo, KindsByCaptionInOneRange) {
    const Fascia& cento = kFasce[0];
    EXPECT_EQ(cento.tipoPerDidascalia("Addizioni"), Tipo::add2);              // print menu
    EXPECT_EQ(cento.tipoPerDidascalia("Addizioni a 2 addendi"), Tipo::add2);  // window label
    EXPECT_EQ(cento.tipoPerDidascalia("Addizioni a 3 addendi"), Tipo::add3);
    EXPECT_EQ(cento.tipoPerDidascalia("Divisioni"), Tipo::div1);
    EXPECT_EQ(cento.tipoPerDidascalia("Moltiplicazioni 2 cifre al moltiplicatore"), std::nullopt);
    EXPECT_EQ(cento.tipoPerDidascalia(""), std::nullopt);
    const Fascia& decimali = kFasce[7];
    EXPECT_EQ(decimali.tipoPerDidascalia("Moltiplicazioni per 10 - 100 - 1.000"), Tipo::molt2);
    EXPECT_EQ(decimali.tipoPerDidascalia("Miste"), std::nullopt);
    EXPECT_EQ(decimali.tipoPerDidascalia("Divisioni 1 cifra al divisore"), std::nullopt);
}

// The menus of ranges 0 and 6 are compared whole. The other ranges are pinned by menu size and by
// one item: item 4 of range 1, whose caption names div1.
TEST(Catalogo, PrintMenusOfTheRanges) {
    const auto testi = [](const Fascia& f) {
        std::vector<std::string> t;
        for (const VoceMenu& v : f.menu) {
            t.emplace_back(v.testo);
        }
        return t;
    };
    EXPECT_EQ(testi(kFasce[0]),
              (std::vector<std::string>{"Addizioni", "Sottrazioni", "Moltiplicazioni", "Divisioni",
                                        "Miste"}));
    EXPECT_EQ(testi(kFasce[6]),
              (std::vector<std::string>{"Addizioni", "Sottrazioni", "Moltiplicazioni",
                                        "Moltiplicazioni per 10 - 100 - 1.000",
                                        "Divisioni per 10 - 100 - 1.000"}));
    EXPECT_EQ(kFasce[4].menu.size(), 9u);
    EXPECT_EQ(kFasce[2].menu.size(), 8u);
    EXPECT_EQ(kFasce[1].menu[4].testo, "Divisioni 2 cifre al dividendo");
    EXPECT_EQ(kFasce[1].menu[4].tipo, Tipo::div1);
}

}  // namespace
}  // namespace numerello
