// SPDX-License-Identifier: GPL-3.0-or-later
// Targeted pages: on every range, kind and slip that the kind can give, pages drawn from many
// seeds hold at least six chances in ten and every operation keeps its recipe's rules; the table
// of the slips each kind gives agrees with large samples; a kind that cannot give a slip says so
// and draws an ordinary page; a "cambio" choice against the slip stops at the bound.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdint>
#include <iostream>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "allenatore.h"
#include "casuale.h"
#include "catalogo.h"
#include "copione.h"
#include "mirata.h"
#include "occasioni.h"
#include "ricette.h"
#include "ricette_attese.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {
namespace {

using prova::ricette::Attesa;
using prova::ricette::controlla;
using prova::ricette::kAttese;

const Attesa& attesa(const Fascia& fascia, Tipo tipo) {
    for (const Attesa& a : kAttese) {
        if (a.limite == fascia.limite && a.codice == codice(tipo)) {
            return a;
        }
    }
    throw std::invalid_argument("no recipe for that range and kind");
}

// The kind of each slot: the kind itself, or the mixed set's step.
Tipo tipoDelPosto(const Fascia& fascia, Tipo tipo, int k) {
    if (tipo == Tipo::miste) {
        for (const PassoMisto& p : trovaMiste(fascia)->usati()) {
            if (k >= p.primo && k <= p.ultimo) {
                return p.tipo;
            }
        }
    }
    return tipo;
}

std::string nome(const Fascia& fascia, Tipo tipo, Svista svista) {
    return std::string(fascia.nome) + "/" + std::string(codice(tipo)) + " for " +
           std::string(etichetta(svista, false));
}

// Every operation of the page is one its slot's recipe could draw.
void rispettaLeRegole(const Lista& lista, const Fascia& fascia, Tipo tipo) {
    for (int k = Lista::kPrimo; k <= Lista::kUltimo; ++k) {
        const auto letta = prova::leggi(lista[k]);
        ASSERT_TRUE(letta.has_value()) << lista[k];
        EXPECT_EQ(controlla(attesa(fascia, tipoDelPosto(fascia, tipo, k)), *letta), "") << lista[k];
    }
}

int conOccasione(const Lista& lista, Svista svista) {
    return static_cast<int>(std::count_if(
        lista.begin(), lista.end(), [svista](const auto& t) { return occasioni(svista, t) > 0; }));
}

TEST(Mirata, PagesHoldSixChancesInTenAndKeepTheRulesOfTheKind) {
    Casuale casuale(35);
    int pagine = 0;
    int operazioni = 0;
    int conLoro = 0;
    int massimeEstrazioni = 0;
    for (const Fascia& fascia : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            for (int s = 0; s < kSviste; ++s) {
                const auto svista = static_cast<Svista>(s);
                if (!puoEsercitare(fascia, d.tipo, svista)) {
                    continue;
                }
                SCOPED_TRACE(nome(fascia, d.tipo, svista));
                for (int volta = 0; volta < 4; ++volta) {
                    Lista lista;
                    const PaginaMirata p = paginaMirata(lista, fascia, d.tipo, svista, casuale);
                    EXPECT_EQ(p.stato, StatoMirato::mirata);
                    const int con = conOccasione(lista, svista);
                    EXPECT_GE(con, kOccasioniMirate);
                    EXPECT_EQ(p.conOccasione, con);
                    EXPECT_LE(p.estrazioni, kEstrazioniMirate);
                    rispettaLeRegole(lista, fascia, d.tipo);
                    ++pagine;
                    operazioni += Lista::kUltimo;
                    conLoro += con;
                    massimeEstrazioni = std::max(massimeEstrazioni, p.estrazioni);
                }
            }
        }
    }
    EXPECT_GT(pagine, 1000);
    std::cout << pagine << " targeted pages, " << conLoro << " of " << operazioni
              << " operations with the chance, at most " << massimeEstrazioni
              << " operations drawn again for a page\n";
}

// A page that already practises the slip is the ordinary page of the same seed: nothing is
// drawn again, and the slots of a targeted page are drawn as any page's are.
TEST(Mirata, APageThatAlreadyPractisesTheSlipIsTheOrdinaryPage) {
    const Fascia& fascia = *fasciaPerLimite(limiti::interi999999);
    int uguali = 0;
    for (std::uint64_t seme = 1; seme <= 20; ++seme) {
        Lista solita;
        Casuale prima(seme);
        smista(solita, fascia, Tipo::add3, Lista::kPrimo, Lista::kUltimo, prima);
        if (conOccasione(solita, Svista::riportoDimenticato) < kOccasioniMirate) {
            continue;
        }
        Lista mirata;
        Casuale seconda(seme);
        const PaginaMirata p =
            paginaMirata(mirata, fascia, Tipo::add3, Svista::riportoDimenticato, seconda);
        EXPECT_EQ(p.estrazioni, 0);
        EXPECT_TRUE(std::equal(solita.begin(), solita.end(), mirata.begin()));
        ++uguali;
    }
    EXPECT_GT(uguali, 15);
}

// The table of the slips each kind gives, against large samples: a kind gives the chance for
// each of its slips in about 1 operation in 25 at the least (1 in 40 allows for the sample), and
// for the others in fewer than 1 in 100.
TEST(Mirata, TheTableOfSlipsEachKindGivesAgreesWithLargeSamples) {
    Casuale casuale(3535);
    for (const Fascia& fascia : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            if (d.tipo == Tipo::miste || !fascia.offre(d.tipo)) {
                continue;
            }
            constexpr int kPagine = 60;
            std::array<int, kSviste> con{};
            for (int volta = 0; volta < kPagine; ++volta) {
                Lista lista;
                smista(lista, fascia, d.tipo, Lista::kPrimo, Lista::kUltimo, casuale);
                for (const std::string& testo : lista) {
                    const OccasioniPerSvista quante = tutteLeOccasioni(testo);
                    for (std::size_t s = 0; s < con.size(); ++s) {
                        con[s] += quante[s] > 0 ? 1 : 0;
                    }
                }
            }
            constexpr int kOperazioni = kPagine * Lista::kUltimo;
            for (int s = 0; s < kSviste; ++s) {
                const auto svista = static_cast<Svista>(s);
                SCOPED_TRACE(nome(fascia, d.tipo, svista));
                const int n = con[static_cast<std::size_t>(s)];
                if (puoEsercitare(fascia, d.tipo, svista)) {
                    EXPECT_GE(n * 40, kOperazioni) << n;
                } else {
                    EXPECT_LT(n * 100, kOperazioni) << n;
                }
            }
        }
    }
}

struct CasoTabella {
    const char* fascia;
    Tipo tipo;
    Svista svista;
    bool puo;
};

// The facts a teacher may ask about.
const std::vector<CasoTabella> kTabella = {
    {"999", Tipo::add2, Svista::riportoDimenticato, true},
    {"999", Tipo::sott, Svista::riportoDimenticato, false},
    {"999", Tipo::sott, Svista::prestitoSulloZero, true},
    {"100", Tipo::sott, Svista::prestitoSulloZero, false},
    {"999", Tipo::molt1, Svista::riportoDimenticato, true},
    {"999", Tipo::molt1, Svista::parzialeNonSpostato, false},
    {"999", Tipo::molt2, Svista::parzialeNonSpostato, true},
    {"999", Tipo::molt1, Svista::virgolaSpostata, false},
    {"decimali-999", Tipo::molt1, Svista::virgolaSpostata, true},
    {"decimali-999", Tipo::molt2, Svista::virgolaSpostata, true},
    {"decimali-999", Tipo::molt2, Svista::tabellina, false},
    {"decimali-999", Tipo::div1, Svista::zeroNelQuoziente, false},
    {"500", Tipo::div2, Svista::zeroNelQuoziente, true},
    {"100", Tipo::div1, Svista::zeroNelQuoziente, true},
    // A mixed set has at most three slots of one operation: only the slips of writing reach six.
    {"999", Tipo::miste, Svista::riportoDimenticato, false},
    {"999", Tipo::miste, Svista::cifreScambiate, true},
    {"999", Tipo::miste, Svista::colonnaSpostata, true},
    {"100", Tipo::miste, Svista::colonnaSpostata, true},
    // Not offered by the range.
    {"100", Tipo::molt2, Svista::tabellina, false},
    {"decimali-999", Tipo::miste, Svista::cifreScambiate, false},
};

TEST(Mirata, WhichSlipsAKindCanGive) {
    for (const CasoTabella& c : kTabella) {
        const Fascia* fascia = fasciaPerNome(c.fascia);
        ASSERT_NE(fascia, nullptr) << c.fascia;
        SCOPED_TRACE(nome(*fascia, c.tipo, c.svista));
        EXPECT_EQ(puoEsercitare(*fascia, c.tipo, c.svista), c.puo);
    }
}

TEST(Mirata, AKindThatCannotGiveTheChanceSaysSoAndDrawsAnOrdinaryPage) {
    const Fascia& fascia = *fasciaPerLimite(limiti::interi999);
    Lista solita;
    Casuale prima(7);
    smista(solita, fascia, Tipo::sott, Lista::kPrimo, Lista::kUltimo, prima);
    Lista lista;
    Casuale seconda(7);
    const PaginaMirata p =
        paginaMirata(lista, fascia, Tipo::sott, Svista::riportoDimenticato, seconda);
    EXPECT_EQ(p.stato, StatoMirato::senzaOccasioni);
    EXPECT_EQ(p.conOccasione, 0);
    EXPECT_EQ(p.estrazioni, 0);
    EXPECT_TRUE(std::equal(solita.begin(), solita.end(), lista.begin()));
    EXPECT_EQ(rigaSenzaOccasioni(fascia, Tipo::sott, Svista::riportoDimenticato),
              "In «Sottrazioni» non capita abbastanza: riporto dimenticato. La pagina è come "
              "sempre.");
    EXPECT_EQ(rigaSenzaOccasioni(fascia, Tipo::miste, Svista::zeroNelQuoziente),
              "In «Miste» non capita abbastanza: zero dimenticato nel quoziente. La pagina è "
              "come sempre.");
    EXPECT_EQ(rigaSenzaOccasioni(fascia, Tipo::add2, Svista::riportoDimenticato), "");
}

TEST(Mirata, AKindTheRangeDoesNotOfferLeavesTheListAsItWas) {
    Lista lista;
    prova::segnaLista(lista);
    Casuale casuale(1);
    const PaginaMirata p = paginaMirata(lista, *fasciaPerLimite(limiti::interi100), Tipo::molt2,
                                        Svista::tabellina, casuale);
    EXPECT_EQ(p.stato, StatoMirato::nonOfferto);
    for (int k = Lista::kPrimo; k <= Lista::kUltimo; ++k) {
        EXPECT_TRUE(prova::segnato(lista, k)) << k;
    }
}

// "Senza cambio" rules every carry out: the page keeps the choice and stops at the bound.
TEST(Mirata, ACambioChoiceAgainstTheSlipStopsAtTheBound) {
    const Fascia& fascia = *fasciaPerLimite(limiti::interi999);
    Lista lista;
    Casuale casuale(11);
    const PaginaMirata p =
        paginaMirata(lista, fascia, Tipo::add2, Svista::riportoDimenticato, casuale, Cambio::senza);
    EXPECT_EQ(p.stato, StatoMirato::nonRaggiunta);
    EXPECT_EQ(p.conOccasione, 0);
    EXPECT_EQ(p.estrazioni, kEstrazioniMirate);
    rispettaLeRegole(lista, fascia, Tipo::add2);
    EXPECT_EQ(conOccasione(lista, Svista::riportoDimenticato), 0);
    // "Con cambio" is on the slip's side.
    const PaginaMirata con =
        paginaMirata(lista, fascia, Tipo::add2, Svista::riportoDimenticato, casuale, Cambio::con);
    EXPECT_EQ(con.stato, StatoMirato::mirata);
}

TEST(Mirata, TheMascotSaysWhatThePagePractises) {
    EXPECT_EQ(fraseMascotte(Svista::riportoDimenticato),
              "Oggi tanti riporti: non lasciarne indietro nemmeno uno!");
    std::set<std::string_view> frasi;
    for (int s = 0; s < kSviste; ++s) {
        const std::string_view f = fraseMascotte(static_cast<Svista>(s));
        EXPECT_FALSE(f.empty());
        EXPECT_EQ(f.back(), '!');
        frasi.insert(f);
    }
    EXPECT_EQ(static_cast<int>(frasi.size()), kSviste);
}

// The slip a page practises: the most frequent persistent slip the kind can give, skipping those
// it cannot; none when it can give none of them.
struct CasoDaAllenare {
    const char* nome;
    Tipo tipo;
    std::vector<Svista> sviste;
    std::optional<Svista> attesa;
};

class DaAllenare : public ::testing::TestWithParam<CasoDaAllenare> {};

TEST_P(DaAllenare, TheFirstPersistentSlipTheKindCanGive) {
    const CasoDaAllenare& c = GetParam();
    EXPECT_EQ(svistaDaAllenare(*fasciaPerNome("999"), c.tipo, c.sviste), c.attesa);
}

INSTANTIATE_TEST_SUITE_P(
    Mirata, DaAllenare,
    ::testing::Values(CasoDaAllenare{"noPersistentSlip", Tipo::add2, {}, std::nullopt},
                      CasoDaAllenare{"theMostFrequentFirst",
                                     Tipo::add2,
                                     {Svista::riportoDoppio, Svista::riportoDimenticato},
                                     Svista::riportoDoppio},
                      CasoDaAllenare{"aSlipTheKindCannotGiveIsSkipped",
                                     Tipo::add2,
                                     {Svista::zeroNelQuoziente, Svista::riportoDimenticato},
                                     Svista::riportoDimenticato},
                      CasoDaAllenare{"noneTheKindCanGive",
                                     Tipo::div1,
                                     {Svista::riportoDimenticato, Svista::prestitoSulloZero},
                                     std::nullopt},
                      CasoDaAllenare{"aKindTheRangeDoesNotOffer",
                                     Tipo::molt3,
                                     {Svista::riportoDimenticato},
                                     std::nullopt}),
    [](const ::testing::TestParamInfo<CasoDaAllenare>& caso) {
        return std::string(caso.param.nome);
    });

}  // namespace
}  // namespace numerello
