// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The commands and their options, as data: what the tokenizer knows, what the help says and
// which reader makes a request of a command's arguments.
//
// A new option is one row in `o` and its name in kOpzioni (where it stands is where --help
// lists it), with its words in the synopsis of each command that takes it; a switch that only
// sets a field of the sheet names that field in its row and needs no code. A new command is
// one row in kComandi, with its bit, its reader and the request it makes (rigacomando.h).

#include <array>
#include <span>
#include <string_view>
#include <vector>

#include "foglio.h"
#include "rigacomando.h"

namespace numerello::rigacomando {

/// The commands an option belongs to: one bit per command.
inline constexpr unsigned kOperazioni = 1U << 0;
inline constexpr unsigned kScheda = 1U << 1;
inline constexpr unsigned kRistampa = 1U << 2;

struct Opzione {
    std::string_view nome;    ///< as written after "--"
    std::string_view valore;  ///< what the help calls its value; empty for a switch
    std::string_view aiuto;   ///< its line in the command's help
    unsigned comandi = 0;     ///< the commands that take it
    /// A switch that only sets this field of the sheet request; none for the others, which
    /// their command's reader reads.
    bool Foglio::*campo = nullptr;
};

namespace o {
constexpr Opzione intervallo{"intervallo", "INTERVALLO",
                             "l'intervallo dei numeri (vedi sotto); obbligatorio",
                             kOperazioni | kScheda};
constexpr Opzione tipo{"tipo", "TIPO",
                       "il tipo di operazioni, come lo scrive la finestra o col suo codice; "
                       "obbligatorio",
                       kOperazioni};
constexpr Opzione quante{"quante", "N", "quante operazioni scrivere (10 se non indicato)",
                         kOperazioni};
constexpr Opzione risultati{"soluzioni", "", "scrive anche il risultato dopo \" = \"", kOperazioni};
constexpr Opzione seme{"seme", "S", "un numero intero: lo stesso seme dà le stesse operazioni",
                       kOperazioni | kScheda};
constexpr Opzione operazioni{"operazioni", "N", "10, 20, 30 o 40 operazioni per scheda (10)",
                             kScheda};
constexpr Opzione colonne{"colonne", "N", "1 o 2 colonne (1)", kScheda};
constexpr Opzione tipi{"tipi", "T1,T2,...",
                       "il tipo di ogni blocco di dieci, come nei menu di stampa o col codice, "
                       "separati da virgole; uno solo vale per tutti i blocchi; obbligatorio",
                       kScheda};
constexpr Opzione inColonna{"in-colonna", "",
                            "le operazioni in colonna, sui quadretti (altrimenti in riga)",
                            kScheda | kRistampa};
constexpr Opzione quadretti{"quadretti", "5|10",
                            "con --in-colonna, quadretti da 5 mm o da 1 cm (1 cm fino a 500, "
                            "5 mm per gli altri intervalli; 1 cm con --caratteri-grandi)",
                            kScheda | kRistampa};
constexpr Opzione hdau{"hdau", "",
                       "in colonna, i nomi dei posti (k h da u, d c m) sopra le colonne (gi\u00e0 "
                       "fino a 100 e fino a 500)",
                       kScheda | kRistampa};
constexpr Opzione senzaHdau{"senza-hdau", "",
                            "in colonna, nessun nome dei posti sopra le colonne, anche fino a 100 "
                            "e fino a 500",
                            kScheda | kRistampa};
constexpr Opzione divisioniScritte{"divisioni-scritte", "",
                                   "in colonna, le divisioni con le sottrazioni scritte sotto il "
                                   "dividendo",
                                   kScheda | kRistampa, &Foglio::divisioniScritte};
constexpr Opzione cambio{"cambio", "MODO",
                         "come-capita, senza o con: addizioni e sottrazioni come capita (se non "
                         "indicato), senza cambio o con il cambio",
                         kScheda};
constexpr Opzione mirata{"mirata", "SVISTA",
                         "una scheda mirata: i blocchi il cui tipo d\u00e0 occasione della "
                         "svista (vedi sotto) la fanno capitare in almeno 6 operazioni su 10",
                         kScheda};
constexpr Opzione copie{"copie", "N", "quante copie, ognuna con operazioni nuove (1)", kScheda};
constexpr Opzione intestazione{"intestazione", "TESTO",
                               "la riga in cima a ogni copia (quella della finestra Stampa se "
                               "non indicata)",
                               kScheda | kRistampa};
constexpr Opzione soluzioni{"soluzioni", "", "stampa anche le soluzioni dopo le copie",
                            kScheda | kRistampa, &Foglio::soluzioni};
constexpr Opzione caratteriGrandi{"caratteri-grandi", "",
                                  "caratteri grandi (20 punti o pi\u00f9), con le pagine che "
                                  "servono per ogni copia",
                                  kScheda | kRistampa, &Foglio::caratteriGrandi};
constexpr Opzione nome{"nome", "", "una riga per nome, classe e data sotto l'intestazione",
                       kScheda | kRistampa, &Foglio::rigaNome};
constexpr Opzione soluzioniSulFoglio{"soluzioni-sul-foglio", "",
                                     "dopo le copie, ogni copia con i risultati scritti dopo "
                                     "\"=\", per l'insegnante",
                                     kScheda | kRistampa, &Foglio::soluzioniSulFoglio};
constexpr Opzione duePerFoglio{"due-per-foglio", "",
                               "due copie per foglio, una sopra l'altra con una riga tratteggiata "
                               "per tagliarle, quando ogni copia sta in mezza pagina",
                               kScheda | kRistampa, &Foglio::dueSchedePerFoglio};
constexpr Opzione senzaQr{"senza-qr", "",
                          "nessun codice QR accanto al codice in fondo a ogni copia",
                          kScheda | kRistampa};
constexpr Opzione pdf{"pdf", "FILE",
                      "scrive un file PDF invece di stampare (- per lo standard output; vedi "
                      "sotto)",
                      kScheda | kRistampa};
constexpr Opzione stampante{"stampante", "CODA",
                            "stampa sulla coda indicata invece che su quella predefinita",
                            kScheda | kRistampa};
}  // namespace o

/// Every option, in the order that the help of each command lists its own.
inline constexpr std::array kOpzioni = {
    o::intervallo,
    o::tipo,
    o::quante,
    o::risultati,
    o::operazioni,
    o::colonne,
    o::inColonna,
    o::quadretti,
    o::hdau,
    o::senzaHdau,
    o::divisioniScritte,
    o::tipi,
    o::cambio,
    o::mirata,
    o::copie,
    o::intestazione,
    o::soluzioni,
    o::caratteriGrandi,
    o::nome,
    o::soluzioniSulFoglio,
    o::duePerFoglio,
    o::senzaQr,
    o::seme,
    o::pdf,
    o::stampante,
};

/// Every option belongs to a command, no command has two options of one name or one named as
/// help is asked for, and only a switch sets a field of the sheet by itself.
constexpr bool tavolaCoerente() {
    for (std::size_t i = 0; i < kOpzioni.size(); ++i) {
        const Opzione& a = kOpzioni[i];
        if (a.comandi == 0 || a.nome == "h" || a.nome == "help" ||
            (a.campo != nullptr && !a.valore.empty())) {
            return false;
        }
        for (std::size_t j = i + 1; j < kOpzioni.size(); ++j) {
            if (a.nome == kOpzioni[j].nome && (a.comandi & kOpzioni[j].comandi) != 0) {
                return false;
            }
        }
    }
    return true;
}
static_assert(tavolaCoerente());

struct Letti;

/// What the help of a command lists after its options.
enum class TipiNellAiuto {
    nessuno,   ///< no ranges or kinds
    finestra,  ///< the ranges and the kinds of the operations window
    menu,      ///< the ranges and the kinds of the print menus
};

struct Comando {
    unsigned bit;  ///< the bit of its options in Opzione::comandi
    std::string_view parola;
    std::string_view sintesi;
    std::string_view descrizione;
    std::string_view esempio;
    TipiNellAiuto tipi;
    bool conArgomenti;      ///< takes arguments that are not options (the codes of ristampa)
    std::string_view nota;  ///< a paragraph at the end of its help; empty for none
    /// Reads the options found (and the other arguments) into a request, or an error.
    Richiesta (*leggi)(const Letti& letti);

    /// Its options, in the order of kOpzioni.
    std::vector<Opzione> opzioni() const {
        std::vector<Opzione> sue;
        for (const Opzione& opzione : kOpzioni) {
            if ((opzione.comandi & bit) != 0) {
                sue.push_back(opzione);
            }
        }
        return sue;
    }
};

/// The readers of the commands (lettori.cpp).
Richiesta leggiOperazioni(const Letti& letti);
Richiesta leggiScheda(const Letti& letti);
Richiesta leggiRistampa(const Letti& letti);

inline constexpr std::array kComandi = {
    Comando{kOperazioni, "operazioni",
            "--intervallo INTERVALLO --tipo TIPO [--quante N] [--soluzioni] [--seme S]",
            "scrive operazioni di un tipo, una per riga, come la finestra delle operazioni",
            "numerello operazioni --intervallo 999 --tipo Sottrazioni --quante 5 --soluzioni",
            TipiNellAiuto::finestra, false, "", leggiOperazioni},
    Comando{kScheda, "scheda",
            "--intervallo INTERVALLO --tipi T1,T2,... [--operazioni 10|20|30|40] "
            "[--colonne 1|2] [--in-colonna [--quadretti 5|10] [--hdau | --senza-hdau] "
            "[--divisioni-scritte]] "
            "[--cambio come-capita|senza|con] [--mirata SVISTA] [--copie N] "
            "[--intestazione TESTO] [--soluzioni] [--soluzioni-sul-foglio] [--caratteri-grandi] "
            "[--nome] [--due-per-foglio] [--senza-qr] [--seme S] [--pdf FILE | --stampante CODA]",
            "stampa schede di esercizi come la finestra Stampa, sulla stampante predefinita, "
            "su una coda o in un PDF",
            "numerello scheda --intervallo 9.999 --operazioni 20 --colonne 2 "
            "--tipi \"Addizioni a 2 addendi,Sottrazioni\" --copie 25 --soluzioni --pdf "
            "schede.pdf",
            TipiNellAiuto::menu, false, "", leggiScheda},
    Comando{kRistampa, "ristampa",
            "CODICE [CODICE ...] [--in-colonna [--quadretti 5|10] [--hdau | --senza-hdau] "
            "[--divisioni-scritte]] "
            "[--intestazione TESTO] "
            "[--soluzioni] [--soluzioni-sul-foglio] [--caratteri-grandi] [--nome] "
            "[--due-per-foglio] [--senza-qr] [--pdf FILE | --stampante CODA]",
            "stampa di nuovo le copie di cui si danno i codici (scritti in fondo a ogni copia)",
            "numerello ristampa 03TV-XHWQ-RF4P --soluzioni --pdf copia.pdf", TipiNellAiuto::nessuno,
            true,
            "Codici: un carattere sbagliato o due scambiati si riconoscono sempre; due caratteri "
            "sbagliati possono passare inosservati e rifare un'altra copia.",
            leggiRistampa},
};

}  // namespace numerello::rigacomando
