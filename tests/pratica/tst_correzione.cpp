// SPDX-License-Identifier: GPL-3.0-or-later
// Checking a pupil's page: a table of pages as pupils write them (right, wrong, blank, the
// forms the answer reader accepts, results on the next line or before the "=", lines added,
// removed or rewritten) with the verdict expected for each of the ten operations.

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "correzione.h"

namespace numerello {
namespace {

// Ten operations of every kind, as the program writes them, with their results.
const std::vector<std::string> kOperazioni = {
    "45 + 23 =",         // 68
    "1.234 + 5.678 =",   // 6.912
    "478 - 417 =",       // 61
    "12 x 7 =",          // 84
    "457 : 8 =",         // 57 resto 1
    "12,5 : 100 =",      // 0,125
    "0,75 x 1.000 =",    // 750
    "81 : 9 =",          // 9
    "12,5 + 3,25 =",     // 15,75
    "100 + 200 + 300 ="  // 600
};
const std::array<const char*, 10> kGiuste = {"68",    "6.912", "61", "84",    "57 r 1",
                                             "0,125", "750",   "9",  "15,75", "600"};

// A page with each operation followed by a blank and the given answer, lines ended by CR LF as
// the text box gives them.
std::string pagina(const std::array<const char*, 10>& risposte) {
    std::string testo;
    for (std::size_t i = 0; i < kOperazioni.size(); ++i) {
        testo += kOperazioni[i] + " " + risposte[i] + "\r\n";
    }
    return testo;
}

// The right page with one answer replaced.
std::string conRisposta(std::size_t quale, const char* risposta) {
    std::array<const char*, 10> risposte = kGiuste;
    risposte[quale] = risposta;
    return pagina(risposte);
}

// The right page with one line replaced by other text (several lines, or none at all).
std::string conRiga(std::size_t quale, const std::string& righe) {
    std::string testo;
    for (std::size_t i = 0; i < kOperazioni.size(); ++i) {
        testo += i == quale ? righe : kOperazioni[i] + " " + kGiuste[i] + "\r\n";
    }
    return testo;
}

struct Caso {
    std::string nome;
    std::string testo;
    // One letter per operation: g right, p right but with a point for the decimal mark, s
    // wrong, v blank (not done), c changed.
    std::string esiti;
    // The line of each operation, when the case is about where the lines are.
    std::vector<int> righe = {};
};

void PrintTo(const Caso& caso, std::ostream* os) {
    *os << caso.nome;
}

std::vector<Caso> casi() {
    const std::vector<int> alPosto = {0, 1, 2, 3, 4, 5, 6, 7, 8, 9};
    return {
        {"tutte_giuste", pagina(kGiuste), "gggggggggg", alPosto},
        {"come_le_mostra_il_programma", pagina({"", "", "", "", "", "", "", "", "", ""}),
         "vvvvvvvvvv", alPosto},
        {"alcune_sbagliate",
         pagina({"67", "6.912", "", "84", "57", "0,125", "75", "9 r 1", "15,75", "600"}),
         "sgvgsgssgg", alPosto},
        {"senza_ritorno_a_capo_finale", pagina(kGiuste).substr(0, pagina(kGiuste).size() - 2),
         "gggggggggg", alPosto},
        {"solo_a_capo", "45 + 23 = 68\n1.234 + 5.678 = 6912\n", "ggcccccccc"},
        // Forms the reader accepts.
        {"migliaia_senza_punto", conRisposta(1, "6912"), "gggggggggg"},
        {"spazi_intorno", conRisposta(1, "   6.912   "), "gggggggggg"},
        {"spazi_e_tabulazioni", conRisposta(0, "\t68 \t"), "gggggggggg"},
        {"resto_r_punto", conRisposta(4, "57 r. 1"), "gggggggggg"},
        {"resto_per_esteso", conRisposta(4, "57 resto 1"), "gggggggggg"},
        {"con_resto", conRisposta(4, "57 con resto 1"), "gggggggggg"},
        {"quoto_esatto_con_resto_zero", conRisposta(7, "9 r 0"), "gggggggggg"},
        {"zeri_dopo_la_virgola", conRisposta(8, "15,750"), "gggggggggg"},
        {"punto_come_virgola", conRisposta(8, "15.75"), "ggggggggpg"},
        {"punto_come_virgola_dove_l_italiano_legge_migliaia", conRisposta(5, "0.125"),
         "gggggpgggg"},
        {"migliaia_con_lo_spazio", conRisposta(1, "6 912"), "gggggggggg"},
        {"punto_finale", conRisposta(1, "6.912."), "gggggggggg"},
        {"e_resto", conRisposta(4, "57 e resto 1"), "gggggggggg"},
        {"resto_tra_parentesi", conRisposta(4, "57 (r 1)"), "gggggggggg"},
        {"r_attaccato_al_resto", conRisposta(4, "57 r1"), "gggggggggg"},
        {"quoziente_decimale_esatto", conRisposta(4, "57,125"), "gggggggggg"},
        {"quoziente_decimale_troncato", conRisposta(4, "57,12"), "ggggsggggg"},
        {"uguale_scritto_due_volte", conRiga(2, "478 - 417 == 61\r\n"), "gggggggggg", alPosto},
        {"un_altro_uguale", conRisposta(2, "= 61"), "gggggggggg"},
        {"spazio_fine_delle_migliaia", conRisposta(1, "6\u202F912"), "gggggggggg"},
        {"resto_dopo_l_uguale", conRisposta(4, "57 r=1"), "gggggggggg"},
        {"resto_e_due_punti", conRisposta(4, "57 resto: 1"), "gggggggggg"},
        {"virgola_prima_del_resto", conRisposta(4, "57, resto 1"), "gggggggggg"},
        {"con_il_resto_di", conRisposta(4, "57 con il resto di 1"), "gggggggggg"},
        {"q_e_r", conRisposta(4, "Q 57 R 1"), "gggggggggg"},
        {"virgola_senza_decimali", conRisposta(0, "68,"), "gggggggggg"},
        {"spazio_dopo_la_virgola", conRisposta(8, "15, 75"), "gggggggggg"},
        // The operation retyped with other signs for "x" and ":" is still the same operation.
        {"per_col_segno_di_moltiplicazione", conRiga(3, "12 \u00D7 7 = 84\r\n"), "gggggggggg",
         alPosto},
        {"per_col_puntino", conRiga(3, "12 \u00B7 7 = 84\r\n"), "gggggggggg", alPosto},
        {"per_con_l_asterisco", conRiga(3, "12*7 = 84\r\n"), "gggggggggg", alPosto},
        {"diviso_col_segno_di_divisione", conRiga(4, "457 \u00F7 8 = 57 r 1\r\n"), "gggggggggg",
         alPosto},
        {"diviso_riscritto_al_posto_di_un_per", conRiga(3, "12 \u00F7 7 = 84\r\n"), "gggcgggggg",
         alPosto},
        {"per_riscritto_al_posto_di_un_piu", conRiga(0, "45 \u00D7 23 = 68\r\n"), "cggggggggg",
         alPosto},
        // Invisible format characters, in the answer or in the operation as written.
        {"segni_di_direzione_intorno_alla_risposta",
         conRisposta(0,
                     "\xE2\x80\x8E"
                     "68"
                     "\xE2\x80\x8F"),
         "gggggggggg"},
        {"spazio_di_larghezza_zero_tra_le_cifre",
         conRisposta(1,
                     "6\xE2\x80\x8B"
                     "912"),
         "gggggggggg"},
        {"trattino_morbido_e_unione",
         conRisposta(1,
                     "6\xC2\xAD"
                     "9\xE2\x81\xA0"
                     "12"),
         "gggggggggg"},
        {"isolamento_da_destra_a_sinistra",
         conRisposta(8,
                     "\xE2\x81\xA7"
                     "15,75"
                     "\xE2\x81\xA9"),
         "gggggggggg"},
        {"segni_nell_operazione",
         conRiga(0,
                 "\xE2\x80\x8F"
                 "45 + \xE2\x80\x8E"
                 "23 =\xE2\x80\x8F 68\r\n"),
         "gggggggggg", alPosto},
        {"segno_d_ordine_dei_byte_in_cima", "\xEF\xBB\xBF" + pagina(kGiuste), "gggggggggg",
         alPosto},
        {"zero_davanti_alla_virgola", conRisposta(5, "0,1250"), "gggggggggg"},
        // Forms that are not the result.
        {"quoziente_senza_resto", conRisposta(4, "57"), "ggggsggggg"},
        {"resto_sbagliato", conRisposta(4, "57 r 2"), "ggggsggggg"},
        {"resto_dove_non_ce", conRisposta(0, "68 r 0"), "sggggggggg"},
        {"lettere", conRisposta(2, "sessantuno"), "ggsggggggg"},
        {"due_numeri", conRisposta(2, "61 61"), "ggsggggggg"},
        {"virgola_sola", conRisposta(2, ","), "ggsggggggg"},
        {"punto_delle_migliaia_sbagliato", conRisposta(1, "69.12"), "gsgggggggg"},
        // Points that are thousands points make an Italian number, even where a comma was
        // meant: "15.750" is fifteen thousand seven hundred and fifty.
        {"virgola_dimenticata_nel_prodotto", conRisposta(6, "750.000"), "ggggggsggg"},
        {"punto_delle_migliaia_al_posto_della_virgola", conRisposta(8, "15.750"), "ggggggggsg"},
        // The operation itself.
        {"operazione_cambiata", conRiga(0, "45 + 24 = 69\r\n"), "cggggggggg", alPosto},
        {"risultato_prima_dell_uguale", conRiga(2, "478 - 417 61 =\r\n"), "ggcggggggg", alPosto},
        {"uguale_cancellato", conRiga(2, "478 - 417 61\r\n"), "ggcggggggg", alPosto},
        {"spazi_e_x_maiuscola", conRiga(3, "12X7=84\r\n"), "gggggggggg", alPosto},
        {"riga_tolta", conRiga(3, ""), "gggcgggggg", {0, 1, 2, -1, 3, 4, 5, 6, 7, 8}},
        {"testo_vuoto", "", "cccccccccc", {-1, -1, -1, -1, -1, -1, -1, -1, -1, -1}},
        {"tutto_cancellato_e_riscritto_a_caso", "ciao\r\nmaestra\r\n", "cccccccccc"},
        // Lines of the pupil's own.
        {"nome_in_cima",
         "Giulia\r\n" + pagina(kGiuste),
         "gggggggggg",
         {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"righe_vuote_in_mezzo",
         conRiga(2, "\r\n478 - 417 = 61\r\n\r\n"),
         "gggggggggg",
         {0, 1, 3, 5, 6, 7, 8, 9, 10, 11}},
        {"risultato_sulla_riga_sotto",
         conRiga(0, "45 + 23 =\r\n68\r\n"),
         "gggggggggg",
         {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        {"risultato_sotto_dopo_una_riga_vuota",
         conRiga(0, "45 + 23 =\r\n\r\n 68\r\n"),
         "gggggggggg",
         {0, 3, 4, 5, 6, 7, 8, 9, 10, 11}},
        {"riga_sotto_una_risposta_gia_data",
         conRiga(0, "45 + 23 = 6\r\n8\r\n"),
         "sggggggggg",
         {0, 2, 3, 4, 5, 6, 7, 8, 9, 10}},
        // Of two copies of an operation, the first is the one checked.
        {"operazione_copiata_due_volte",
         conRiga(2, "478 - 417 = 60\r\n478 - 417 = 61\r\n"),
         "ggsggggggg",
         {0, 1, 2, 4, 5, 6, 7, 8, 9, 10}},
    };
}

char lettera(const OperazioneCorretta& o) {
    switch (o.esito) {
        case Verdetto::giusta:
            return o.colPunto ? 'p' : 'g';
        case Verdetto::sbagliata:
            return 's';
        case Verdetto::vuota:
            return 'v';
        case Verdetto::cambiata:
            return 'c';
    }
    return '?';
}

class Pagine : public testing::TestWithParam<Caso> {};

TEST_P(Pagine, OgniOperazioneHaIlSuoEsitoESuaRiga) {
    const Caso& caso = GetParam();
    const Correzione c = correggi(kOperazioni, caso.testo);
    ASSERT_EQ(c.operazioni.size(), kOperazioni.size());
    std::string esiti;
    std::vector<int> righe;
    for (const OperazioneCorretta& controllo : c.operazioni) {
        esiti.push_back(lettera(controllo));
        righe.push_back(controllo.riga);
    }
    EXPECT_EQ(esiti, caso.esiti);
    if (!caso.righe.empty()) {
        EXPECT_EQ(righe, caso.righe);
    }
    const auto giuste = std::count_if(caso.esiti.begin(), caso.esiti.end(),
                                      [](char e) { return e == 'g' || e == 'p'; });
    EXPECT_EQ(c.giuste(), giuste);
    EXPECT_EQ(c.punteggio(), std::to_string(giuste) + " su 10");
}

INSTANTIATE_TEST_SUITE_P(Correzione, Pagine, testing::ValuesIn(casi()),
                         [](const testing::TestParamInfo<Caso>& riga) { return riga.param.nome; });

TEST(Correzione, LeSoluzioniSonoScrittePerLaMaestraComeIlProgrammaScriveINumeri) {
    const Correzione c = correggi(kOperazioni, "");
    std::vector<std::string> soluzioni;
    for (const OperazioneCorretta& controllo : c.operazioni) {
        soluzioni.push_back(controllo.soluzione);
    }
    EXPECT_EQ(soluzioni, (std::vector<std::string>{"68", "6.912", "61", "84", "57 resto 1", "0,125",
                                                   "750", "9", "15,75", "600"}));
}

TEST(Correzione, ISegniInvisibiliNelleOperazioniMostrateNonContano) {
    const std::vector<std::string> conSegni = {
        "\xE2\x80\x8E"
        "45 + 23 ="
        "\xE2\x80\x8F",
        "1.234\xE2\x80\x8B + 5.678 ="};
    const Correzione c = correggi(conSegni, "45 + 23 = 68\r\n1.234 + 5.678 = 6.912\r\n");
    ASSERT_EQ(c.operazioni.size(), 2U);
    EXPECT_EQ(c.giuste(), 2);
    EXPECT_EQ(c.operazioni[0].soluzione, "68");
    EXPECT_EQ(c.operazioni[1].soluzione, "6.912");
}

TEST(Correzione, SenzaFormatoToglieSoloICaratteriDiFormato) {
    EXPECT_EQ(senzaFormato("\xE2\x80\x8E"
                           "12"
                           "\xE2\x80\x8F"),
              "12");
    EXPECT_EQ(senzaFormato("\xF3\xA0\x80\x81"
                           "a\xF3\xA0\x81\xBF"),
              "a");  // language tags
    // Letters, spaces that show and broken bytes stay as they are.
    EXPECT_EQ(senzaFormato("\xC3\xA8 \xC2\xA0x"), "\xC3\xA8 \xC2\xA0x");
    EXPECT_EQ(senzaFormato("\xE2\x80"), "\xE2\x80");
    EXPECT_EQ(senzaFormato("\xFF\xE2\x80\x8Ez"), "\xFFz");
}

TEST(Correzione, IlPunteggioContaSoloLeGiuste) {
    const Correzione c = correggi(
        kOperazioni, pagina({"68", "6.912", "61", "84", "57 r 1", "0,125", "750", "9", "", "1"}));
    EXPECT_EQ(c.punteggio(), "8 su 10");
}

TEST(Correzione, UnTestoCheNonELOperazioneDelProgrammaNonVieneGiudicato) {
    const std::vector<std::string> strane = {"45 + 23 =", "quarantacinque =", "1 : 0 ="};
    const Correzione c = correggi(strane, "45 + 23 = 68\r\nquarantacinque = 45\r\n1 : 0 = 0\r\n");
    ASSERT_EQ(c.operazioni.size(), 3U);
    EXPECT_EQ(c.operazioni[0].esito, Verdetto::giusta);
    EXPECT_EQ(c.operazioni[1].esito, Verdetto::cambiata);
    EXPECT_EQ(c.operazioni[1].riga, 1);
    EXPECT_TRUE(c.operazioni[1].soluzione.empty());
    EXPECT_EQ(c.operazioni[2].esito, Verdetto::cambiata);
}

// Whatever a pupil types, every operation gets one verdict and at most one line of the text,
// each line serves at most one operation, in order, and an operation with no line is not
// judged.
TEST(Correzione, QualunqueTestoDaUnEsitoPerOperazioneERigheInOrdine) {
    std::mt19937 caso(20261213);
    const std::string_view lettere = "0123456789 ,.=+-x:r\n\n\n\t\r";
    std::uniform_int_distribution<std::size_t> quale(0, lettere.size() - 1);
    std::uniform_int_distribution<int> quanti(0, 120);
    std::uniform_int_distribution<std::size_t> operazione(0, kOperazioni.size() - 1);
    for (int prova = 0; prova < 5000; ++prova) {
        std::string testo;
        for (int n = quanti(caso); n > 0; --n) {
            // Now and then a whole operation, so that some lines are paired.
            if (quale(caso) == 0) {
                testo += kOperazioni[operazione(caso)];
            } else {
                testo += lettere[quale(caso)];
            }
        }
        const Correzione c = correggi(kOperazioni, testo);
        ASSERT_EQ(c.operazioni.size(), kOperazioni.size()) << testo;
        const int righe = static_cast<int>(std::count(testo.begin(), testo.end(), '\n')) + 1;
        int ultima = -1;
        for (const OperazioneCorretta& controllo : c.operazioni) {
            if (controllo.riga >= 0) {
                ASSERT_GT(controllo.riga, ultima) << testo;
                ASSERT_LT(controllo.riga, righe) << testo;
                ultima = controllo.riga;
            } else {
                ASSERT_EQ(controllo.esito, Verdetto::cambiata) << testo;
            }
        }
        ASSERT_LE(c.giuste(), static_cast<int>(kOperazioni.size()));
    }
}

TEST(Correzione, NessunaOperazioneNessunEsito) {
    const Correzione c = correggi({}, "45 + 23 = 68\r\n");
    EXPECT_TRUE(c.operazioni.empty());
    EXPECT_EQ(c.punteggio(), "0 su 0");
}

}  // namespace
}  // namespace numerello
