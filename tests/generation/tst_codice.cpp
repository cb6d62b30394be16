// SPDX-License-Identifier: GPL-3.0-or-later
// Copy codes: round trips, every typing error a check symbol must catch, what a person may type,
// refused codes, and the operations a seed produces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <random>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "codice.h"
#include "copione.h"
#include "strutture.h"

namespace numerello {
namespace {

// The printed symbols, in value order.
constexpr std::string_view kAlfabeto = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";

CodiceCopia copiaACaso(std::mt19937& g) {
    CodiceCopia copia;
    copia.fascia = std::uniform_int_distribution<int>(0, 7)(g);
    copia.blocchi = std::uniform_int_distribution<int>(1, 4)(g);
    copia.dueColonne = std::bernoulli_distribution(0.5)(g);
    const int voci = static_cast<int>(kFasce[std::size_t(copia.fascia)].menu.size());
    for (int b = 0; b < copia.blocchi; ++b) {
        copia.tipi[std::size_t(b)] = std::uniform_int_distribution<int>(0, voci - 1)(g);
    }
    copia.seme = static_cast<std::uint32_t>(g());
    const int disposizione = std::uniform_int_distribution<int>(0, 2)(g);
    copia.inColonna = disposizione > 0;
    copia.quadrettiGrandi = disposizione == 2;
    copia.cambio = std::uniform_int_distribution<int>(0, 2)(g);
    return copia;
}

/// The twelve symbols of a code, without the hyphens.
std::string simboli(const std::string& codice) {
    std::string s;
    std::copy_if(codice.begin(), codice.end(), std::back_inserter(s),
                 [](char c) { return c != '-'; });
    return s;
}

std::vector<std::string> codiciDiProva(int quanti) {
    std::mt19937 g(20261213);
    std::vector<std::string> codici;
    for (int i = 0; i < quanti; ++i) {
        codici.push_back(codifica(copiaACaso(g)));
    }
    return codici;
}

TEST(Codice, RoundTripOverRandomSettings) {
    std::mt19937 g(7);
    for (int i = 0; i < 200000; ++i) {
        const CodiceCopia copia = copiaACaso(g);
        const std::string testo = codifica(copia);
        ASSERT_EQ(testo.size(), 14u) << testo;
        ASSERT_EQ(testo[4], '-') << testo;
        ASSERT_EQ(testo[9], '-') << testo;
        for (const char c : simboli(testo)) {
            ASSERT_NE(kAlfabeto.find(c), std::string_view::npos) << testo;
        }
        const auto letta = decodifica(testo);
        ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta)) << testo;
        ASSERT_EQ(std::get<CodiceCopia>(letta), copia) << testo;
    }
}

TEST(Codice, ExtremeSettingsRoundTrip) {
    const CodiceCopia estremi[] = {
        {0, 1, false, {0, 0, 0, 0}, 0u},
        {5, 4, true, {8, 8, 8, 8}, 0xFFFFFFFFu},  // the longest menu, all last items
        {7, 4, true, {4, 4, 4, 4}, 0xFFFFFFFFu},  // the last range
        {4, 1, true, {8, 0, 0, 0}, 0xFFFFFFFFu},  //
        {0, 4, false, {0, 0, 0, 0}, 0u},          //
        {0, 4, false, {4, 4, 4, 4}, 0u},          //
        {3, 3, true, {7, 0, 7, 0}, 0x80000000u},  //
    };
    for (const CodiceCopia& copia : estremi) {
        const auto letta = decodifica(codifica(copia));
        ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta)) << codifica(copia);
        EXPECT_EQ(std::get<CodiceCopia>(letta), copia) << codifica(copia);
    }
}

TEST(Codice, DifferentCopiesHaveDifferentCodes) {
    std::mt19937 g(11);
    std::set<std::string> visti;
    std::set<std::tuple<int, int, bool, std::array<int, 4>, std::uint32_t>> copie;
    for (int i = 0; i < 50000; ++i) {
        const CodiceCopia c = copiaACaso(g);
        if (copie.emplace(c.fascia, c.blocchi, c.dueColonne, c.tipi, c.seme).second) {
            EXPECT_TRUE(visti.insert(codifica(c)).second) << codifica(c);
        }
    }
}

// Codes already on paper must keep naming the same copy.
TEST(Codice, PrintedCodesKeepTheirMeaning) {
    struct Caso {
        CodiceCopia copia;
        const char* testo;
    };
    const Caso casi[] = {
        {{0, 1, false, {0, 0, 0, 0}, 0u}, "0000-8000-000H"},
        {{5, 4, true, {1, 7, 0, 8}, 0xDEADBEEFu}, "X39D-QFAV-FQFS"},
        {{7, 2, false, {4, 2, 0, 0}, 0xFFFFFFFFu}, "04BG-FZZZ-ZZZE"},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(codifica(caso.copia), caso.testo)
            << "The code format changed: codes printed by earlier versions would name other "
               "copies.";
        const auto letta = decodifica(caso.testo);
        ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta)) << caso.testo;
        EXPECT_EQ(std::get<CodiceCopia>(letta), caso.copia) << caso.testo;
    }
    // The same copies' codes of the first version, whose seeds gave other operations (repeats
    // on a copy were allowed): refused with their message.
    for (const char* vecchio : {"0000-4000-000T", "X39D-KFAV-FQF3", "04BG-BZZZ-ZZZM"}) {
        const auto letta = decodifica(vecchio);
        ASSERT_TRUE(std::holds_alternative<ErroreCodice>(letta)) << vecchio;
        EXPECT_EQ(std::get<ErroreCodice>(letta), ErroreCodice::versione) << vecchio;
    }
}

TEST(Codice, EverySingleSymbolChangeIsRefused) {
    for (const std::string& codice : codiciDiProva(300)) {
        const std::string originale = simboli(codice);
        for (std::size_t i = 0; i < originale.size(); ++i) {
            for (const char c : kAlfabeto) {
                if (c == originale[i]) {
                    continue;
                }
                std::string sbagliato = originale;
                sbagliato[i] = c;
                const auto letta = decodifica(sbagliato);
                ASSERT_TRUE(std::holds_alternative<ErroreCodice>(letta))
                    << codice << " -> " << sbagliato;
                EXPECT_EQ(std::get<ErroreCodice>(letta), ErroreCodice::controllo) << sbagliato;
            }
        }
    }
}

// Adjacent swaps are the common slip; the check catches swaps at any distance as well.
TEST(Codice, EverySwapOfTwoSymbolsIsRefused) {
    for (const std::string& codice : codiciDiProva(300)) {
        const std::string originale = simboli(codice);
        for (std::size_t i = 0; i < originale.size(); ++i) {
            for (std::size_t j = i + 1; j < originale.size(); ++j) {
                if (originale[i] == originale[j]) {
                    continue;
                }
                std::string sbagliato = originale;
                std::swap(sbagliato[i], sbagliato[j]);
                const auto letta = decodifica(sbagliato);
                ASSERT_TRUE(std::holds_alternative<ErroreCodice>(letta))
                    << codice << " -> " << sbagliato;
                EXPECT_EQ(std::get<ErroreCodice>(letta), ErroreCodice::controllo) << sbagliato;
            }
        }
    }
}

// What a person may type for a printed code.
TEST(Codice, ReadsWhatAPersonTypes) {
    const auto minuscolo = [](std::string s) {
        for (char& c : s) {
            c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        }
        return s;
    };
    const auto sostituisci = [](std::string s, char da, char a) {
        std::replace(s.begin(), s.end(), da, a);
        return s;
    };
    const std::vector<std::string (*)(const std::string&)> modi = {
        [](const std::string& s) { return simboli(s); },
        [](const std::string& s) {
            std::string r = s;
            std::replace(r.begin(), r.end(), '-', ' ');
            return r;
        },
        [](const std::string& s) { return "  " + s + " \n"; },
        [](const std::string& s) {
            std::string r;
            for (const char c : simboli(s)) {
                r += c;
                r += "- ";
            }
            return r;
        },
        [](const std::string& s) { return "\t" + s.substr(0, 7) + "--" + s.substr(7) + "\r\n"; },
    };
    int conZeroEUno = 0;
    for (const std::string& codice : codiciDiProva(500)) {
        const CodiceCopia attesa = std::get<CodiceCopia>(decodifica(codice));
        std::vector<std::string> varianti = {minuscolo(codice)};
        for (const auto modo : modi) {
            varianti.push_back(modo(codice));
            varianti.push_back(minuscolo(modo(codice)));
        }
        if (codice.find('0') != std::string::npos && codice.find('1') != std::string::npos) {
            ++conZeroEUno;
        }
        varianti.push_back(sostituisci(sostituisci(codice, '0', 'O'), '1', 'I'));
        varianti.push_back(sostituisci(sostituisci(codice, '0', 'o'), '1', 'l'));
        varianti.push_back(sostituisci(codice, '1', 'L'));
        varianti.push_back(sostituisci(codice, '1', 'i'));
        for (const std::string& variante : varianti) {
            const auto letta = decodifica(variante);
            ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta))
                << codice << " typed as '" << variante << "'";
            EXPECT_EQ(std::get<CodiceCopia>(letta), attesa) << variante;
        }
    }
    EXPECT_GT(conZeroEUno, 50);  // the look-alike rows were really tried
}

/// `testo` (eleven symbols) completed with the one check symbol that passes the check.
std::string conControllo(const std::string& testo) {
    for (const char c : kAlfabeto) {
        const auto letta = decodifica(testo + c);
        if (!std::holds_alternative<ErroreCodice>(letta) ||
            std::get<ErroreCodice>(letta) != ErroreCodice::controllo) {
            return testo + c;
        }
    }
    throw std::logic_error("no check symbol passes for " + testo);
}

/// The number that a code's eleven data symbols write in base 32.
std::uint64_t numeroDi(const std::string& codice) {
    const std::string s = simboli(codice);
    std::uint64_t numero = 0;
    for (std::size_t i = 0; i < 11; ++i) {
        numero = numero * 32 + kAlfabeto.find(s[i]);
    }
    return numero;
}

/// The code that writes `numero`, with the check symbol that passes.
std::string codiceDi(std::uint64_t numero) {
    std::string dati(11, '0');
    for (int i = 10; i >= 0; --i) {
        dati[std::size_t(i)] = kAlfabeto[numero % 32];
        numero /= 32;
    }
    return conControllo(dati);
}

/// A code moved by `passi` versions: the version sits just above the seed's 32 bits.
std::string altraVersione(const std::string& codice, int passi) {
    return codiceDi(static_cast<std::uint64_t>(static_cast<std::int64_t>(numeroDi(codice)) +
                                               passi * (std::int64_t{1} << 32)));
}

/// The code of `copia` with block `blocco`'s kind index set to `tipo`, which no menu of the
/// range may have: the number grows by the same step for each kind index.
std::string tipoOltreIlMenu(CodiceCopia copia, std::size_t blocco, int tipo) {
    copia.tipi[blocco] = 0;
    const std::uint64_t zero = numeroDi(codifica(copia));
    copia.tipi[blocco] = 1;
    const std::uint64_t passo = numeroDi(codifica(copia)) - zero;
    return codiceDi(zero + static_cast<std::uint64_t>(tipo) * passo);
}

TEST(Codice, RefusedCodes) {
    const std::string buono = codifica({2, 3, true, {1, 4, 6, 0}, 123456789u});
    const std::string inColonna = codifica({2, 3, true, {1, 4, 6, 0}, 123456789u, true, true});
    struct Caso {
        std::string testo;
        ErroreCodice errore;
    };
    const Caso casi[] = {
        {"", ErroreCodice::lunghezza},
        {" - -  ", ErroreCodice::lunghezza},
        {"7KQ2-M9XD-4T", ErroreCodice::lunghezza},
        {buono.substr(0, 13), ErroreCodice::lunghezza},
        {buono + "0", ErroreCodice::lunghezza},
        {buono + buono, ErroreCodice::lunghezza},
        {std::string(100000, 'A'), ErroreCodice::lunghezza},
        {"7KQ2-M9XD-4TU", ErroreCodice::carattere},
        {"7KQ2_M9XD_4TQA", ErroreCodice::carattere},
        {"7KQ2.M9XD.4TQA", ErroreCodice::carattere},
        {"7KQ2-M9XD-4TQ\xC3\xA0", ErroreCodice::carattere},  // à
        {std::string("7KQ2-M9XD\0-4TQA", 15), ErroreCodice::carattere},
        {"Scheda 3 di 25", ErroreCodice::lunghezza},  // every letter is one a code may have
        {"Scheda 3/25", ErroreCodice::carattere},
        {altraVersione(buono, 1), ErroreCodice::versione},   // a later version
        {altraVersione(buono, -1), ErroreCodice::versione},  // no version before the first
        // the same for a column sheet, and beyond the last layout
        {altraVersione(inColonna, 1), ErroreCodice::versione},
        {altraVersione(inColonna, -1), ErroreCodice::versione},
        {altraVersione(buono, 3 * 23), ErroreCodice::versione},
        {"0000-0000-0000", ErroreCodice::versione},
        {conControllo("ZZZZZZZZZZZ"), ErroreCodice::impostazioni},  // beyond the last setting
        // kinds beyond the print menu: "fino a 100" has 5 items, the decimal ranges 5, the
        // thousands ranges 8
        {tipoOltreIlMenu({0, 1, false, {}, 42u}, 0, 5), ErroreCodice::impostazioni},
        {tipoOltreIlMenu({0, 1, true, {}, 42u}, 0, 8), ErroreCodice::impostazioni},
        {tipoOltreIlMenu({6, 3, true, {1, 2, 3, 0}, 7u}, 1, 5), ErroreCodice::impostazioni},
        {tipoOltreIlMenu({7, 4, false, {4, 4, 4, 4}, 9u}, 3, 6), ErroreCodice::impostazioni},
        {tipoOltreIlMenu({3, 2, false, {7, 0, 0, 0}, 9u}, 1, 8), ErroreCodice::impostazioni},
    };
    // The kind step lands on the kind it names while that kind is in the menu.
    const auto ultimaVoce = decodifica(tipoOltreIlMenu({6, 3, true, {1, 2, 3, 0}, 7u}, 1, 4));
    ASSERT_TRUE(std::holds_alternative<CodiceCopia>(ultimaVoce));
    EXPECT_EQ(std::get<CodiceCopia>(ultimaVoce), (CodiceCopia{6, 3, true, {1, 4, 3, 0}, 7u}));
    for (const Caso& caso : casi) {
        const auto letta = decodifica(caso.testo);
        ASSERT_TRUE(std::holds_alternative<ErroreCodice>(letta)) << caso.testo;
        EXPECT_EQ(std::get<ErroreCodice>(letta), caso.errore) << caso.testo;
    }
    EXPECT_TRUE(std::holds_alternative<CodiceCopia>(decodifica(buono)));
}

TEST(Codice, EveryRefusalHasItsOwnMessage) {
    const ErroreCodice errori[] = {ErroreCodice::lunghezza, ErroreCodice::carattere,
                                   ErroreCodice::controllo, ErroreCodice::versione,
                                   ErroreCodice::impostazioni};
    std::set<std::string_view> messaggi;
    for (const ErroreCodice errore : errori) {
        EXPECT_FALSE(messaggio(errore).empty());
        messaggi.insert(messaggio(errore));
    }
    EXPECT_EQ(messaggi.size(), std::size(errori));
}

// A column sheet's code names its layout and squares beside the operations' version; the same
// settings in a row keep the code they always had.
TEST(Codice, ColumnSheets) {
    const CodiceCopia casi[] = {
        {0, 1, false, {0, 0, 0, 0}, 0u},
        {5, 4, true, {1, 7, 0, 8}, 0xDEADBEEFu},
        {7, 2, false, {4, 2, 0, 0}, 0xFFFFFFFFu},
    };
    // The version field sits just above the seed's 32 bits: 23 versions for each layout.
    constexpr std::uint64_t kPasso = std::uint64_t{23} << 32;
    for (const CodiceCopia& inRiga : casi) {
        for (const bool grandi : {false, true}) {
            CodiceCopia inColonna = inRiga;
            inColonna.inColonna = true;
            inColonna.quadrettiGrandi = grandi;
            const std::string testo = codifica(inColonna);
            EXPECT_EQ(numeroDi(testo) - numeroDi(codifica(inRiga)), (grandi ? 2 : 1) * kPasso)
                << testo;
            const auto letta = decodifica(testo);
            ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta)) << testo;
            EXPECT_EQ(std::get<CodiceCopia>(letta), inColonna) << testo;
        }
    }
}

TEST(Codice, CambioChoices) {
    // "Come capita" keeps the codes as they were; the other two choices take 7 and 14
    // versions more in the same layout, so a program without them refuses their codes.
    constexpr std::uint64_t kPasso = std::uint64_t{7} << 32;
    CodiceCopia base{3, 2, true, {1, 2, 0, 0}, 0x12345678u};
    for (const bool colonna : {false, true}) {
        base.inColonna = colonna;
        for (const int cambio : {1, 2}) {
            // The codes of the first version of each choice.
            CodiceCopia conCambio = base;
            conCambio.cambio = cambio;
            if (kVersioniOperazioni[std::size_t(cambio)] != kPrimaVersioneOperazioni) {
                conCambio.versione = kPrimaVersioneOperazioni;
            }
            const std::string testo = codifica(conCambio);
            EXPECT_EQ(numeroDi(testo) - numeroDi(codifica(base)),
                      static_cast<std::uint64_t>(cambio) * kPasso)
                << testo;
            const auto letta = decodifica(testo);
            ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta)) << testo;
            EXPECT_EQ(std::get<CodiceCopia>(letta), conCambio) << testo;
        }
    }
    CodiceCopia troppo = base;
    troppo.cambio = 3;
    EXPECT_FALSE(valida(troppo));
    troppo.cambio = -1;
    EXPECT_FALSE(valida(troppo));
}

TEST(Codice, VersionsOfACambioChoice) {
    // "Senza cambio" is in its third version (no subtraction that needs no working): its codes
    // of the second version are still read, with their version, and written back the same; a
    // later version, or one before the second, is refused. The other choices stay at 2.
    EXPECT_EQ(kVersioniOperazioni, (std::array<int, 3>{2, 3, 2}));
    constexpr std::uint64_t kUna = std::uint64_t{1} << 32;
    for (const bool colonna : {false, true}) {
        CodiceCopia senza{3, 2, true, {1, 2, 0, 0}, 0x12345678u, colonna, false, 1};
        CodiceCopia vecchia = senza;
        vecchia.versione = 2;
        const std::string nuovo = codifica(senza);
        const std::string vecchio = codifica(vecchia);
        EXPECT_EQ(numeroDi(nuovo) - numeroDi(vecchio), kUna);
        const auto letta = decodifica(vecchio);
        ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta)) << vecchio;
        EXPECT_EQ(std::get<CodiceCopia>(letta), vecchia);
        EXPECT_EQ(codifica(std::get<CodiceCopia>(letta)), vecchio);
        EXPECT_EQ(std::get<CodiceCopia>(decodifica(nuovo)), senza);
        for (const std::string& rifiutato :
             {codiceDi(numeroDi(nuovo) + kUna), codiceDi(numeroDi(vecchio) - kUna)}) {
            const auto r = decodifica(rifiutato);
            ASSERT_TRUE(std::holds_alternative<ErroreCodice>(r)) << rifiutato;
            EXPECT_EQ(std::get<ErroreCodice>(r), ErroreCodice::versione) << rifiutato;
        }
        // Versions no code names: a later one, one before the second, and the current one
        // other than as 0.
        for (const int versione : {4, 1, 3}) {
            CodiceCopia ignota = senza;
            ignota.versione = versione;
            EXPECT_FALSE(valida(ignota)) << versione;
        }
    }
}

TEST(Codice, TargetedCopies) {
    // A targeted copy takes the version after the "cambio" choices' in its layout, and the top
    // 8 bits of its seed field name the slip and the "cambio": every slip, choice and layout
    // round-trips, and its code is never one of an ordinary copy.
    constexpr std::uint64_t kUna = std::uint64_t{1} << 32;
    std::mt19937 g(35);
    for (int mirata = 0; mirata < kSvisteNelCodice; ++mirata) {
        for (int cambio = 0; cambio < 3; ++cambio) {
            for (int disposizione = 0; disposizione < 3; ++disposizione) {
                CodiceCopia c = copiaACaso(g);
                c.inColonna = disposizione > 0;
                c.quadrettiGrandi = disposizione == 2;
                c.cambio = cambio;
                c.mirata = mirata;
                c.seme &= (std::uint32_t{1} << kBitSemeMirato) - 1;
                const std::string testo = codifica(c);
                const auto letta = decodifica(testo);
                ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta)) << testo;
                EXPECT_EQ(std::get<CodiceCopia>(letta), c) << testo;
                CodiceCopia ordinaria = c;
                ordinaria.mirata = kNessunaMirata;
                // Same settings and layout: the version 21 steps above that of "as they come"
                // version 0, whatever the "cambio".
                ordinaria.cambio = 0;
                ordinaria.seme = 0;
                const std::uint64_t versioni =
                    numeroDi(testo) / kUna -
                    (numeroDi(codifica(ordinaria)) / kUna - std::uint64_t(kVersioniOperazioni[0]));
                EXPECT_EQ(versioni, 21U) << testo;
            }
        }
    }
    // A later targeted version (the top bits past the slips and choices of version 1), and the
    // one free version after the targeted one, are codes of another version of the program.
    CodiceCopia c{2, 1, false, {3, 0, 0, 0}, 12345u};
    c.mirata = 0;
    const std::uint64_t numero = numeroDi(codifica(c));
    for (const std::uint64_t altro :
         {numero + (std::uint64_t{3} * kSvisteNelCodice << kBitSemeMirato), numero + kUna}) {
        const auto r = decodifica(codiceDi(altro));
        ASSERT_TRUE(std::holds_alternative<ErroreCodice>(r)) << codiceDi(altro);
        EXPECT_EQ(std::get<ErroreCodice>(r), ErroreCodice::versione);
    }
    // Targeted settings no code can name.
    CodiceCopia semeLungo = c;
    semeLungo.seme = std::uint32_t{1} << kBitSemeMirato;
    CodiceCopia svistaOltre = c;
    svistaOltre.mirata = kSvisteNelCodice;
    CodiceCopia svistaNegativa = c;
    svistaNegativa.mirata = -2;
    CodiceCopia versioneCorrente = c;
    versioneCorrente.versione = kVersioneMirata;
    for (const CodiceCopia& invalida : {semeLungo, svistaOltre, svistaNegativa, versioneCorrente}) {
        EXPECT_FALSE(valida(invalida)) << invalida.mirata << " " << invalida.seme;
    }
}

TEST(Codice, SettingsNoCodeCanName) {
    const CodiceCopia invalide[] = {
        {8, 1, false, {0, 0, 0, 0}, 1u},               // a ninth range
        {-1, 1, false, {0, 0, 0, 0}, 1u},              //
        {0, 0, false, {0, 0, 0, 0}, 1u},               // no blocks
        {0, 5, false, {0, 0, 0, 0}, 1u},               // five blocks
        {0, 2, false, {0, 0, 3, 0}, 1u},               // an unused block with a kind
        {0, 1, false, {0, 0, 0, 1}, 1u},               //
        {0, 4, false, {0, 9, 0, 0}, 1u},               // a tenth menu item
        {0, 4, false, {0, 0, -1, 0}, 1u},              //
        {0, 1, false, {5, 0, 0, 0}, 1u},               // "fino a 100" has five items
        {6, 2, false, {0, 5, 0, 0}, 1u},               // so have the decimal ranges
        {2, 3, false, {0, 0, 8, 0}, 1u},               // "fino a 999" has eight
        {2, 1, false, {0, 0, 0, 0}, 1u, false, true},  // large squares on a row sheet
    };
    for (const CodiceCopia& copia : invalide) {
        EXPECT_FALSE(valida(copia)) << copia.fascia << " " << copia.blocchi;
        EXPECT_THROW(codifica(copia), std::invalid_argument);
    }
}

struct Foglio {
    std::string codice;
    std::vector<std::string> operazioni;
};

std::vector<std::string> operazioniDellaCopia(std::uint32_t seme, float limite,
                                              const std::vector<std::string_view>& tipi) {
    Casuale casuale = casualeDellaCopia(seme);
    Lista lista;
    std::vector<std::string> testi;
    for (const std::string_view tipo : tipi) {
        prova::smistaCodice(lista, limite, tipo, 1, 10, casuale);
        testi.insert(testi.end(), lista.begin(), lista.end());
    }
    return testi;
}

// A copy's operations come from its seed alone: its code read back later gives the same
// operations, whatever was drawn in between, for seeds from the lowest to the highest.
TEST(SemeDellaCopia, ACodeRemakesItsCopy) {
    const std::vector<std::string_view> tipi = {"+2", "x2", ":2", "m"};
    const float limite = limiti::interi9999;
    const std::vector<std::uint32_t> semi = {0u,           1u,           0x7fff'ffffu,
                                             0x8000'0000u, 0xffff'ffffu, 2'026u};
    std::vector<Foglio> fogli;
    for (const std::uint32_t seme : semi) {
        fogli.push_back(
            {codifica({3, 4, true, {0, 4, 6, 7}, seme}), operazioniDellaCopia(seme, limite, tipi)});
    }
    ASSERT_NE(fogli[0].operazioni, fogli[1].operazioni);
    Casuale altra = Casuale::dallOrologio();
    Lista altre;
    prova::smistaCodice(altre, limite, "-", 1, 10, altra);
    for (auto it = fogli.rbegin(); it != fogli.rend(); ++it) {
        const auto letta = decodifica(it->codice);
        ASSERT_TRUE(std::holds_alternative<CodiceCopia>(letta)) << it->codice;
        EXPECT_EQ(operazioniDellaCopia(std::get<CodiceCopia>(letta).seme, limite, tipi),
                  it->operazioni)
            << it->codice;
    }
}

// What one seed produces, pinned for a few recipes.
TEST(SemeDellaCopia, WhatASeedProduces) {
    struct Caso {
        float limite;
        std::string_view tipo;
        std::vector<std::string> attese;
    };
    const Caso casi[] = {
        {limiti::interi100,
         "+2",
         {"13 + 57 =", "62 + 13 =", "29 + 4 =", "50 + 15 =", "41 + 50 =", "32 + 13 =", "7 + 50 =",
          "51 + 30 =", "25 + 75 =", "37 + 57 ="}},
        {limiti::interi9999,
         ":2",
         {"2.133 : 62 =", "5.344 : 71 =", "6.546 : 22 =", "3.587 : 13 =", "5.509 : 23 =",
          "4.715 : 55 =", "3.850 : 22 =", "3.374 : 88 =", "1.553 : 55 =", "6.649 : 69 ="}},
        {limiti::interi999999,
         "x3",
         {"592 x 349 =", "3.283 x 102 =", "4.555 x 208 =", "1.609 x 578 =", "1.416 x 303 =",
          "1.566 x 586 =", "2.807 x 138 =", "156 x 905 =", "1.839 x 447 =", "2.604 x 188 ="}},
        {limiti::decimali999,
         "+2",
         {"13,32 + 51,062 =", "211,63 + 0,3 + 63,588 =", "98,84 + 12,19 + 0,537 =",
          "30,467 + 36,6 + 0,4 =", "29,241 + 584,059 =", "0,932 + 68,256 + 453,155 =",
          "0,801 + 26 + 5,347 =", "463,958 + 100,18 + 3,9 =", "2,068 + 3,2 =",
          "18,6 + 0,95 + 0,95 ="}},
        {limiti::decimali9999,
         "x2",
         {"145,5 x 10 =", "624,588 x 10 =", "357,6 x 10 =", "283,241 x 10 =", "0,6 x 1.000 =",
          "0,932 x 1.000 =", "0,55 x 1.000 =", "16,205 x 100 =", "407,9 x 10 =", "28,5 x 10 ="}},
        {limiti::interi500,
         "m",
         {"71 + 291 =", "312 + 73 =", "150 + 25 + 255 =", "414 - 207 =", "449 - 159 =",
          "412 - 132 =", "67 x 7 =", "141 x 2 =", "96 : 3 =", "321 : 8 ="}},
    };
    for (const Caso& caso : casi) {
        EXPECT_EQ(operazioniDellaCopia(0x2026u, caso.limite, {caso.tipo}), caso.attese)
            << "Range " << caso.limite << ", kind " << caso.tipo
            << ": the seed produced other operations. Codes already printed would remake a "
               "different sheet: increase kVersioneOperazioni in codice.h (so that they are "
               "refused), then update the operations expected here.";
    }
}

}  // namespace
}  // namespace numerello
