// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigacomando.h"

#include <sys/stat.h>
#include <unistd.h>
#include <algorithm>
#include <cerrno>
#include <charconv>
#include <climits>
#include <span>
#include <string_view>
#include <system_error>

#include "catalogo.h"
#include "codice.h"
#include "motivi.h"
#include "regole.h"
#include "strutture.h"

namespace numerello::rigacomando {

namespace {

// ---------------------------------------------------------------------------------------------
// Texts.

/// A valid UTF-8 sequence at the start of a text: its length in bytes (0 when the first byte
/// begins none) and the character it stands for.
struct SequenzaUtf8 {
    // Bytes taken by the sequence; 0 marks an invalid or missing one, and every caller checks it
    // before using `carattere`.
    std::size_t lunghezza = 0;
    char32_t carattere = 0;
};

// Decodes only the first character. Example: "é" is 0xc3 0xa9; 0xc3 & 0xe0 is 0xc0, so the length
// is 2, the leading bits give 0x03, then (0x03 << 6) | 0x29 is 0xe9.
SequenzaUtf8 sequenzaUtf8(std::string_view testo) {
    const auto b = [testo](std::size_t i) { return static_cast<unsigned char>(testo[i]); };
    // Leading byte: the length, the bits it carries and the least character of that length
    // (a longer form than needed is not valid UTF-8).
    struct Inizio {
        unsigned char maschera, valore;
        std::size_t lunghezza;
        char32_t minimo;
    };
    // The first mask that matches wins; continuation bytes 0x80 to 0xbf and bytes 0xf8 to 0xff
    // match none and are refused.
    static constexpr std::array kInizi = {
        Inizio{0x80, 0x00, 1, 0x0},
        Inizio{0xe0, 0xc0, 2, 0x80},
        Inizio{0xf0, 0xe0, 3, 0x800},
        Inizio{0xf8, 0xf0, 4, 0x10000},
    };
    if (testo.empty()) {
        return {};
    }
    const auto* inizio = std::find_if(kInizi.begin(), kInizi.end(), [&](const Inizio& i) {
        return (b(0) & i.maschera) == i.valore;
    });
    // A sequence cut short by the end of the text is invalid.
    if (inizio == kInizi.end() || testo.size() < inizio->lunghezza) {
        return {};
    }
    char32_t carattere = b(0) & static_cast<unsigned char>(~inizio->maschera);
    for (std::size_t i = 1; i < inizio->lunghezza; ++i) {
        // Each following byte must have the form 10xxxxxx.
        if ((b(i) & 0xc0) != 0x80) {
            return {};
        }
        carattere = (carattere << 6) | (b(i) & 0x3fu);
    }
    // Refuses overlong forms (0xc0 0x80 decodes to 0, below the minimum 0x80), values beyond
    // U+10FFFF and the surrogates U+D800 to U+DFFF.
    if (carattere < inizio->minimo || carattere > 0x10ffff ||
        (carattere >= 0xd800 && carattere <= 0xdfff)) {
        return {};
    }
    return {inizio->lunghezza, carattere};
}

// Walks the text one sequence at a time; an empty text is valid, and the first bad byte makes the
// whole text invalid.
bool utf8Valido(std::string_view testo) {
    for (std::size_t i = 0; i < testo.size();) {
        const SequenzaUtf8 s = sequenzaUtf8(testo.substr(i));
        if (s.lunghezza == 0) {
            return false;
        }
        i += s.lunghezza;
    }
    return true;
}

/// Whether a character is white space at the ends of a value: the C controls \t to \r, NEL and
/// Unicode's separators (the no-break spaces among them).
bool spazio(char32_t c) {
    struct Intervallo {
        char32_t da, a;
    };
    // Inclusive ranges: tab to carriage return, space, NEL, no-break space, and the Unicode space
    // and line separators.
    static constexpr std::array kSpazi = {
        Intervallo{0x09, 0x0d},     Intervallo{0x20, 0x20},     Intervallo{0x85, 0x85},
        Intervallo{0xa0, 0xa0},     Intervallo{0x1680, 0x1680}, Intervallo{0x2000, 0x200a},
        Intervallo{0x2028, 0x2029}, Intervallo{0x202f, 0x202f}, Intervallo{0x205f, 0x205f},
        Intervallo{0x3000, 0x3000},
    };
    return std::any_of(kSpazi.begin(), kSpazi.end(),
                       [c](const Intervallo& i) { return c >= i.da && c <= i.a; });
}

/// A value without the white space at its ends; bytes that are not UTF-8 are not space.
std::string_view senzaSpazi(std::string_view testo) {
    // From the front, character by character.
    while (!testo.empty()) {
        const SequenzaUtf8 s = sequenzaUtf8(testo);
        if (s.lunghezza == 0 || !spazio(s.carattere)) {
            break;
        }
        testo.remove_prefix(s.lunghezza);
    }
    // From the back: the last valid sequence that ends the text.
    while (!testo.empty()) {
        std::size_t lunghezza = 0;
        // Tries suffixes of 1 to 4 bytes, shortest first, for one that is exactly one valid
        // sequence. Example: a text ending in U+00A0 (0xc2 0xa0): the 1-byte suffix 0xa0 is a
        // continuation byte and fails, the 2-byte one decodes with length 2 and is removed.
        for (std::size_t l = 1; l <= std::min<std::size_t>(4, testo.size()); ++l) {
            if (sequenzaUtf8(testo.substr(testo.size() - l)).lunghezza == l) {
                lunghezza = l;
                break;
            }
        }
        // An invalid final byte, or a character that is not space, stops the trimming, so bytes
        // that are not UTF-8 stay at the end.
        if (lunghezza == 0 ||
            !spazio(sequenzaUtf8(testo.substr(testo.size() - lunghezza)).carattere)) {
            break;
        }
        testo.remove_suffix(lunghezza);
    }
    return testo;
}

/// The parts of a text between commas, empty ones too.
std::vector<std::string_view> partiTraVirgole(std::string_view testo) {
    // "a,,b," gives "a", "", "b", ""; an empty text gives one empty part, since a part is pushed
    // before the search result is tested.
    std::vector<std::string_view> parti;
    for (std::size_t inizio = 0;;) {
        const std::size_t virgola = testo.find(',', inizio);
        // When no comma is left, virgola is npos and substr takes the rest of the text.
        parti.push_back(testo.substr(inizio, virgola - inizio));
        if (virgola == std::string_view::npos) {
            return parti;
        }
        inizio = virgola + 1;
    }
}

/// "a, b, c o d"
std::string elenco(const std::vector<std::string>& voci, std::string_view ultima = " o ") {
    // {"a", "b", "c"} gives "a, b o c"; one item stands alone and an empty list gives an empty
    // text.
    std::string testo;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (i > 0) {
            testo += i + 1 == voci.size() ? ultima : std::string_view(", ");
        }
        testo += voci[i];
    }
    return testo;
}

std::string numeroConPunti(std::int64_t n) {
    std::string testo;
    scriviIntero(testo, n);
    return testo;
}

// Every range of kFasce by name, joined as "a, b o c" for the help and the error messages.
std::string nomiFasce() {
    std::vector<std::string> nomi;
    for (const Fascia& f : kFasce) {
        nomi.emplace_back(f.nome);
    }
    return elenco(nomi);
}

// For example a caption followed by its code in parentheses, so the user sees both forms
// tipoDelTesto accepts.
std::string tipoConCodice(std::string_view didascalia, Tipo tipo) {
    return std::string(didascalia) + " (" + std::string(codice(tipo)) + ")";
}

/// The kinds of the operations window in a range, with their codes.
std::string tipiFinestra(const Fascia& f) {
    std::vector<std::string> voci;
    for (const Offerta& offerta : f.offerte) {
        // Only the offers whose offerta() is true, the same filter tipoDelTesto applies, so what
        // is listed is what is accepted.
        if (offerta.offerta()) {
            voci.push_back(tipoConCodice(offerta.didascalia, offerta.tipo));
        }
    }
    return elenco(voci);
}

/// The items of the print menus in a range, with their codes.
std::string tipiMenu(const Fascia& f) {
    std::vector<std::string> voci;
    for (const VoceMenu& v : f.menu) {
        voci.push_back(tipoConCodice(v.testo, v.tipo));
    }
    return elenco(voci);
}

// ---------------------------------------------------------------------------------------------
// The commands and their options.

struct Opzione {
    // Written after "--" or "-" in the arguments and looked up by Opzioni::posto; two options of
    // one command must not share it.
    std::string_view nome;
    std::string_view valore;  ///< empty for a switch
    // The help text after the option in testoAiuto(const Comando&).
    std::string_view aiuto;
};

namespace o {
constexpr Opzione intervallo{"intervallo", "INTERVALLO",
                             "l'intervallo dei numeri (vedi sotto); obbligatorio"};
constexpr Opzione tipo{"tipo", "TIPO",
                       "il tipo di operazioni, come lo scrive la finestra o col suo codice; "
                       "obbligatorio"};
constexpr Opzione quante{"quante", "N", "quante operazioni scrivere (10 se non indicato)"};
// Shares the name "soluzioni" with o::soluzioni; each command lists only one of the two, so posto
// finds the right one for it.
constexpr Opzione risultati{"soluzioni", "", "scrive anche il risultato dopo \" = \""};
constexpr Opzione seme{"seme", "S", "un numero intero: lo stesso seme dà le stesse operazioni"};
constexpr Opzione operazioni{"operazioni", "N", "10, 20, 30 o 40 operazioni per scheda (10)"};
constexpr Opzione colonne{"colonne", "N", "1 o 2 colonne (1)"};
constexpr Opzione tipi{"tipi", "T1,T2,...",
                       "il tipo di ogni blocco di dieci, come nei menu di stampa o col codice, "
                       "separati da virgole; uno solo vale per tutti i blocchi; obbligatorio"};
constexpr Opzione inColonna{"in-colonna", "",
                            "le operazioni in colonna, sui quadretti (altrimenti in riga)"};
// The value is read by leggiDisposizione, which accepts only 5 or 10.
constexpr Opzione quadretti{"quadretti", "5|10",
                            "con --in-colonna, quadretti da 5 mm o da 1 cm (1 cm fino a 500, "
                            "5 mm per gli altri intervalli)"};
constexpr Opzione hdau{"hdau", "",
                       "in colonna, i nomi dei posti (k h da u, d c m) sopra le colonne (gi\u00e0 "
                       "fino a 100 e fino a 500)"};
constexpr Opzione senzaHdau{"senza-hdau", "",
                            "in colonna, nessun nome dei posti sopra le colonne, anche fino a 100 "
                            "e fino a 500"};
constexpr Opzione divisioniScritte{"divisioni-scritte", "",
                                   "in colonna, le divisioni con le sottrazioni scritte sotto il "
                                   "dividendo"};
constexpr Opzione cambio{"cambio", "MODO",
                         "come-capita, senza o con: addizioni e sottrazioni come capita (se non "
                         "indicato), senza cambio o con il cambio"};
constexpr Opzione copie{"copie", "N", "quante copie, ognuna con operazioni nuove (1)"};
constexpr Opzione intestazione{"intestazione", "TESTO",
                               "la riga in cima a ogni copia (quella della finestra Stampa se "
                               "non indicata)"};
constexpr Opzione soluzioni{"soluzioni", "", "stampa anche le soluzioni dopo le copie"};
constexpr Opzione caratteriGrandi{"caratteri-grandi", "",
                                  "caratteri grandi (20 punti o pi\u00f9), con le pagine che "
                                  "servono per ogni copia"};
constexpr Opzione nome{"nome", "", "una riga per nome, classe e data sotto l'intestazione"};
constexpr Opzione soluzioniSulFoglio{"soluzioni-sul-foglio", "",
                                     "dopo le copie, ogni copia con i risultati scritti dopo "
                                     "\"=\", per l'insegnante"};
constexpr Opzione duePerFoglio{"due-per-foglio", "",
                               "due copie per foglio, una sopra l'altra con una riga tratteggiata "
                               "per tagliarle, quando ogni copia sta in mezza pagina"};
constexpr Opzione senzaQr{"senza-qr", "",
                          "nessun codice QR accanto al codice in fondo a ogni copia"};
constexpr Opzione pdf{"pdf", "FILE",
                      "scrive un file PDF invece di stampare (- per lo standard output; vedi "
                      "sotto)"};
constexpr Opzione stampante{"stampante", "CODA",
                            "stampa sulla coda indicata invece che su quella predefinita"};
}  // namespace o

// Picks the reader in leggi and the extra help sections in testoAiuto.
enum class Nome { operazioni, scheda, ristampa };

struct Comando {
    Nome nome;
    std::string_view parola;
    std::string_view sintesi;
    std::string_view descrizione;
    // The command's options; an option's place in this span is its place in Opzioni's vectors,
    // with help one place after the last.
    std::span<const Opzione> opzioni;
    std::string_view esempio;
};

// The order of each list is the order of its options in the command's help and in the "le opzioni
// sono" error message.
constexpr std::array kOpzioniOperazioni = {o::intervallo, o::tipo, o::quante, o::risultati,
                                           o::seme};
constexpr std::array kOpzioniScheda = {o::intervallo,   o::operazioni,
                                       o::colonne,      o::inColonna,
                                       o::quadretti,    o::hdau,
                                       o::senzaHdau,    o::divisioniScritte,
                                       o::tipi,         o::cambio,
                                       o::copie,        o::intestazione,
                                       o::soluzioni,    o::caratteriGrandi,
                                       o::nome,         o::soluzioniSulFoglio,
                                       o::duePerFoglio, o::senzaQr,
                                       o::seme,         o::pdf,
                                       o::stampante};
constexpr std::array kOpzioniRistampa = {
    o::inColonna,          o::quadretti,        o::hdau,
    o::senzaHdau,          o::divisioniScritte, o::intestazione,
    o::soluzioni,          o::caratteriGrandi,  o::nome,
    o::soluzioniSulFoglio, o::duePerFoglio,     o::pdf,
    o::stampante,          o::senzaQr};

// Searched by word in leggi; the order is that of the general help's commands and examples.
constexpr std::array kComandi = {
    Comando{Nome::operazioni, "operazioni",
            "--intervallo INTERVALLO --tipo TIPO [--quante N] [--soluzioni] [--seme S]",
            "scrive operazioni di un tipo, una per riga, come la finestra delle operazioni",
            kOpzioniOperazioni,
            "numerello operazioni --intervallo 999 --tipo Sottrazioni --quante 5 --soluzioni"},
    Comando{Nome::scheda, "scheda",
            "--intervallo INTERVALLO --tipi T1,T2,... [--operazioni 10|20|30|40] "
            "[--colonne 1|2] [--in-colonna [--quadretti 5|10] [--hdau | --senza-hdau] "
            "[--divisioni-scritte]] "
            "[--cambio come-capita|senza|con] [--copie N] "
            "[--intestazione TESTO] [--soluzioni] [--soluzioni-sul-foglio] [--caratteri-grandi] "
            "[--nome] [--due-per-foglio] [--senza-qr] [--seme S] [--pdf FILE | --stampante CODA]",
            "stampa schede di esercizi come la finestra Stampa, sulla stampante predefinita, "
            "su una coda o in un PDF",
            kOpzioniScheda,
            "numerello scheda --intervallo 9.999 --operazioni 20 --colonne 2 "
            "--tipi \"Addizioni a 2 addendi,Sottrazioni\" --copie 25 --soluzioni --pdf "
            "schede.pdf"},
    Comando{Nome::ristampa, "ristampa",
            "CODICE [CODICE ...] [--in-colonna [--quadretti 5|10] [--hdau | --senza-hdau] "
            "[--divisioni-scritte]] "
            "[--intestazione TESTO] "
            "[--soluzioni] [--soluzioni-sul-foglio] [--caratteri-grandi] [--nome] "
            "[--due-per-foglio] [--senza-qr] [--pdf FILE | --stampante CODA]",
            "stampa di nuovo le copie di cui si danno i codici (scritti in fondo a ogni copia)",
            kOpzioniRistampa, "numerello ristampa 03TV-XHWQ-RF4P --soluzioni --pdf copia.pdf"},
};

constexpr std::string_view kAiutoBreve = "numerello --help";

// The general help: the commands, the global switches, an example per command and the exit
// statuses.
std::string testoAiuto() {
    std::string t =
        "Uso: numerello [COMANDO [OPZIONI]]\n\n"
        "Senza argomenti Numerello apre le sue finestre. Con un comando lavora senza "
        "finestre e senza schermo.\n\nComandi:\n";
    for (const Comando& c : kComandi) {
        t += "  ";
        t += c.parola;
        // Pads each command word to 12 columns; the words here are at most 10 characters, so the
        // subtraction stays positive.
        t.append(12 - c.parola.size(), ' ');
        t += c.descrizione;
        t += '\n';
    }
    t += "\nOpzioni:\n"
         "  -h, --help     mostra questo aiuto; numerello COMANDO --help mostra le opzioni del "
         "comando\n"
         "  -v, --version  mostra la versione\n\nEsempi:\n";
    for (const Comando& c : kComandi) {
        t += "  ";
        t += c.esempio;
        t += '\n';
    }
    t +=
        "\nStato d'uscita: 0 fatto, 1 stampa non riuscita, 2 argomenti non validi, 128 + il numero "
        "del segnale se interrotto (130 con Ctrl+C; 141, in silenzio, se chi legge l'uscita la "
        "chiude prima della fine).\n";
    return t;
}

// The help of one command: its synopsis, each option with its help, then notes chosen by what the
// command takes.
std::string testoAiuto(const Comando& c) {
    std::string t = "Uso: numerello ";
    t += c.parola;
    t += ' ';
    t += c.sintesi;
    t += "\n\n";
    t += c.descrizione;
    t += ".\n\nOpzioni:\n";
    for (const Opzione& opzione : c.opzioni) {
        std::string testa = "  --";
        testa += opzione.nome;
        if (!opzione.valore.empty()) {
            testa += ' ';
            testa += opzione.valore;
        }
        // Pads the head to 28 columns, always leaving at least two spaces: "  --quadretti 5|10"
        // (18 bytes) becomes 28, a longer head just gets two spaces.
        testa.resize(std::max<std::size_t>(testa.size() + 2, 28), ' ');
        t += testa;
        t += opzione.aiuto;
        t += '\n';
    }
    t += "  -h, --help                mostra questo aiuto\n";
    // The PDF note only for commands that list --pdf, that is scheda and ristampa.
    if (std::any_of(c.opzioni.begin(), c.opzioni.end(),
                    [](const Opzione& opzione) { return opzione.nome == o::pdf.nome; })) {
        t += "\nFile PDF: un file che c'\u00e8 gi\u00e0 viene sostituito, con i suoi permessi, "
             "solo se \u00e8 un file normale e scrivibile; collegamenti simbolici, file protetti "
             "dalla scrittura (anche per root) e file speciali sono rifiutati. Con --pdf - il PDF "
             "va sullo standard output, che non deve essere un terminale (per esempio: "
             "numerello ";
        t += c.parola;
        t += " ... --pdf - | lp).\n";
    }
    if (c.nome == Nome::ristampa) {
        t += "\nCodici: un carattere sbagliato o due scambiati si riconoscono sempre; due "
             "caratteri sbagliati possono passare inosservati e rifare un'altra copia.\n";
    }
    // ristampa takes no range or kind, so only operazioni and scheda list them: operazioni the
    // window's kinds, scheda the print menus' items, matching what each reader accepts.
    if (c.nome != Nome::ristampa) {
        t += "\nIntervalli: " + nomiFasce() + " (anche senza il punto delle migliaia).\n";
        t += c.nome == Nome::operazioni ? "\nTipi di ogni intervallo (nome o codice):\n"
                                        : "\nTipi dei menu di stampa (nome o codice):\n";
        for (const Fascia& f : kFasce) {
            t += "  ";
            t += f.nome;
            t += ": ";
            t += c.nome == Nome::operazioni ? tipiFinestra(f) : tipiMenu(f);
            t += '\n';
        }
    }
    t += "\nEsempio:\n  ";
    t += c.esempio;
    t += '\n';
    return t;
}

// ---------------------------------------------------------------------------------------------
// Reading values.

/// Errors of one command, prefixed with its name.
class Lettore {
  public:
    // Keeps a reference to the command, which must outlive it; here it is always an entry of
    // kComandi.
    explicit Lettore(const Comando& comando) : comando_(comando) {}

    // Prefixes the command: for scheda, "manca --tipi" becomes "numerello scheda: manca --tipi".
    Errore errore(std::string_view testo) const {
        std::string m = "numerello ";
        m += comando_.parola;
        m += ": ";
        m += testo;
        return {std::move(m)};
    }

  private:
    const Comando& comando_;
};

/// A name as it is compared with the catalogue's, whose names are ASCII: without the space at
/// its ends, its capitals small (the Kelvin sign, whose small letter is k, too); other
/// characters stay, and match none of the catalogue's.
std::string minuscolo(std::string_view testo) {
    // U+212A, three bytes in UTF-8, replaced by a single 'k'.
    constexpr std::string_view kKelvin = "\u212a";
    std::string piccolo;
    const std::string_view nome = senzaSpazi(testo);
    // Byte by byte: ASCII capitals are lowered, other bytes copied, so " Sottrazioni " becomes
    // "sottrazioni" and "È" stays as it is.
    for (std::size_t i = 0; i < nome.size(); ++i) {
        const char c = nome[i];
        if (c >= 'A' && c <= 'Z') {
            piccolo += static_cast<char>(c - 'A' + 'a');
        } else if (nome.substr(i, kKelvin.size()) == kKelvin) {
            piccolo += 'k';
            i += kKelvin.size() - 1;
        } else {
            piccolo += c;
        }
    }
    return piccolo;
}

/// The kind that a range offers under a text: its code, its caption in the operations window
/// or its print menu item, in any case.
std::optional<Tipo> tipoDelTesto(const Fascia& f, std::string_view testo) {
    // The window's offers first, by code or caption, then the menu items by text; the first match
    // wins.
    const std::string cercato = minuscolo(testo);
    for (const Offerta& offerta : f.offerte) {
        if (offerta.offerta() && (cercato == minuscolo(codice(offerta.tipo)) ||
                                  cercato == minuscolo(offerta.didascalia))) {
            return offerta.tipo;
        }
    }
    for (const VoceMenu& v : f.menu) {
        if (cercato == minuscolo(v.testo)) {
            return v.tipo;
        }
    }
    return std::nullopt;
}

/// A whole number written with digits only, from `minimo` to `massimo`.
std::optional<std::uint64_t> intero(std::string_view cifre, std::uint64_t minimo,
                                    std::uint64_t massimo) {
    // Digits only, so signs, spaces and an empty text are refused before parsing; std::from_chars
    // then refuses what overflows 64 bits. "007" gives 7.
    if (cifre.empty() ||
        !std::all_of(cifre.begin(), cifre.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t valore = 0;
    const auto [fine, errore] = std::from_chars(cifre.data(), cifre.data() + cifre.size(), valore);
    if (errore != std::errc{} || fine != cifre.data() + cifre.size() || valore < minimo ||
        valore > massimo) {
        return std::nullopt;
    }
    return valore;
}

std::string citato(std::string_view testo) {
    return "\u00ab" + inUnaRiga(testo) + "\u00bb";
}

/// The kind of a file that is not a regular one, as the messages name it.
std::string_view specie(mode_t modo) {
    // Only reached for files that exist and are not regular; the first kind that matches names it
    // in the message.
    if (S_ISFIFO(modo)) {
        return "una pipe con nome (FIFO)";
    }
    if (S_ISCHR(modo) || S_ISBLK(modo)) {
        return "un dispositivo";
    }
    if (S_ISSOCK(modo)) {
        return "un socket";
    }
    return "un file speciale";
}

// ---------------------------------------------------------------------------------------------
// Paths, as the file system reads them: bytes, '/' between the names.

/// A path without "." and empty names, its ".." taken back where a name comes before them
/// (above the root they go), without a '/' at the end: "a/./b/../c/" is "a/c".
std::string percorsoPulito(std::string_view percorso) {
    // A name is read up to each '/' or the end: barra is clamped to the size and the loop runs
    // while inizio <= size, so the last name is read even without a trailing slash.
    const bool assoluto = percorso.starts_with('/');
    std::vector<std::string_view> nomi;
    std::size_t inizio = 0;
    while (inizio <= percorso.size()) {
        const std::size_t barra = std::min(percorso.find('/', inizio), percorso.size());
        const std::string_view nome = percorso.substr(inizio, barra - inizio);
        inizio = barra + 1;
        // Empty names come from "//" and from a leading or trailing '/'.
        if (nome.empty() || nome == ".") {
            continue;
        }
        // A ".." drops the name before it; with nothing to drop it is kept on a relative path
        // ("../../a" stays) and dropped on an absolute one ("/../a" is "/a").
        if (nome == ".." && !nomi.empty() && nomi.back() != "..") {
            nomi.pop_back();
        } else if (nome != ".." || !assoluto) {
            nomi.push_back(nome);
        }
    }
    std::string pulito = assoluto ? "/" : "";
    for (std::size_t i = 0; i < nomi.size(); ++i) {
        pulito += i > 0 ? "/" : "";
        pulito += nomi[i];
    }
    // A relative path that cleans to nothing, such as "a/..", becomes ".".
    return pulito.empty() ? "." : pulito;
}

/// The folder of a path as it is written: "." for a bare name, "/" for a name in the root.
std::string cartellaDi(const std::string& percorso) {
    // "a/b" gives "a", "/b" gives "/", "b" gives "."; "a/" gives "a", the path before its trailing
    // slash.
    const std::size_t barra = percorso.rfind('/');
    if (barra == std::string::npos) {
        return ".";
    }
    return barra == 0 ? "/" : percorso.substr(0, barra);
}

/// A path from the root: a relative one from the working folder, cleaned; a '/' at the end
/// stays, so that its folder is the path itself.
std::string assoluto(const std::string& percorso) {
    std::string intero;
    if (!percorso.starts_with('/')) {
        // If getcwd fails, intero stays empty here.
        std::array<char, PATH_MAX> lavoro{};
        if (::getcwd(lavoro.data(), lavoro.size()) != nullptr) {
            intero = lavoro.data();
        }
        // "." alone is the working folder itself, so nothing is appended.
        if (percorso != ".") {
            intero += intero.ends_with('/') ? "" : "/";
            intero += percorso;
        }
    } else {
        intero = percorso;
    }
    if (intero == "/") {
        return intero;
    }
    std::string pulito = percorsoPulito(intero);
    // The trailing slash is put back: "out/" becomes "<working folder>/out/", and cartellaDi of it
    // is the folder "out" itself.
    if (intero.ends_with('/') && pulito != "/") {
        pulito += '/';
    }
    return pulito;
}

/// Where a symbolic link leads, from the root.
std::string destinazione(const std::string& collegamento) {
    std::array<char, PATH_MAX> letto{};
    // readlink does not end the text with a NUL, so the string is built from the returned length;
    // a failed or empty read gives an empty text.
    const ssize_t lunghezza = ::readlink(collegamento.c_str(), letto.data(), letto.size());
    if (lunghezza <= 0) {
        return {};
    }
    const std::string meta(letto.data(), static_cast<std::size_t>(lunghezza));
    if (meta.starts_with('/')) {
        return percorsoPulito(meta);
    }
    // A relative target is taken from the link's own folder: a link "/tmp/x.pdf" to "../y.pdf"
    // leads to "/y.pdf".
    return percorsoPulito(cartellaDi(assoluto(collegamento)) + "/" + meta);
}

/// Whether a path names a folder (through symbolic links).
bool cartellaEsistente(const std::string& percorso) {
    struct stat stato {};
    // stat follows symbolic links, so a link to a folder counts as a folder.
    return ::stat(percorso.c_str(), &stato) == 0 && S_ISDIR(stato.st_mode);
}

/// Checks that a PDF can be written at `file`: its folder exists and is writable, and what is
/// there already may be replaced. Only a regular file that may be written is replaced: a
/// symbolic link is refused rather than followed (in a shared folder it may lead anywhere, and
/// replacing it would break it), as are special files and files protected from writing (also
/// for root). "-" is standard output.
std::optional<std::string> controllaPdf(const std::string& file) {
    // Each check returns its own message and the first that fails wins; nullopt means the file may
    // be written.
    if (file.empty()) {
        return "--pdf vuole il nome di un file";
    }
    if (file == "-") {
        return std::nullopt;
    }
    if (!utf8Valido(file)) {
        // Decoded, such a name would name another file.
        return citato(file) +
               " ha byte che non sono UTF-8, la codifica dei nomi dei file qui; --pdf vuole un "
               "nome scritto in UTF-8";
    }
    const char* percorso = file.c_str();
    struct stat stato {};
    // lstat, not stat, so that a symbolic link is seen as a link rather than as what it leads to.
    const bool esiste = ::lstat(percorso, &stato) == 0;
    if (esiste && S_ISLNK(stato.st_mode)) {
        return citato(file) +
               " \u00e8 un collegamento simbolico e --pdf non scrive attraverso i "
               "collegamenti; si pu\u00f2 indicare il file a cui porta, " +
               citato(destinazione(file));
    }
    // Links are already refused above, so here the path itself names a folder.
    if (cartellaEsistente(file)) {
        return citato(file) + " \u00e8 una cartella; --pdf vuole il nome di un file";
    }
    // The folder as given (a relative one from the working folder, whose name, read as text,
    // could name another folder); its absolute path only in the messages.
    const std::string cartella = cartellaDi(file);
    // The folder from the absolute path, for the message only; the checks use `cartella` as given.
    const std::string cartellaDetta = citato(cartellaDi(assoluto(file)));
    if (!cartellaEsistente(cartella)) {
        return "la cartella " + cartellaDetta + " di --pdf non esiste";
    }
    const char* percorsoCartella = cartella.c_str();
    // access checks with the real user's permissions: write to create the file and search to reach
    // it.
    if (::access(percorsoCartella, W_OK | X_OK) != 0) {
        return "nella cartella " + cartellaDetta +
               " non si pu\u00f2 scrivere: " + motivoDiSistema(errno);
    }
    // The name and the temporary file beside it must fit the file system's limits: said now,
    // not when the finished document takes its name.
    const long lunghezzaMassima = ::pathconf(percorsoCartella, _PC_NAME_MAX);
    // pathconf gives -1 when it cannot say, and then NAME_MAX applies.
    const auto nomeMassimo =
        static_cast<std::size_t>(lunghezzaMassima > 0 ? lunghezzaMassima : NAME_MAX);
    // The bytes after the last '/': rfind gives npos without one, npos + 1 is 0 and the whole name
    // counts. "out/schede.pdf" gives 10.
    const std::size_t lunghezzaNome = file.size() - (file.rfind('/') + 1);
    if (lunghezzaNome > nomeMassimo) {
        return citato(file) + " ha un nome troppo lungo: " + std::to_string(lunghezzaNome) +
               " byte, e qui un nome ne pu\u00f2 avere al massimo " + std::to_string(nomeMassimo);
    }
    constexpr std::size_t kNomeTemporaneo = 40;  // ".numerello-PROCESSO-XXXXXX.pdf"
    // The folder, a '/' and the longer of the name and the temporary name must stay below
    // PATH_MAX.
    if (cartella.size() + 1 + std::max(lunghezzaNome, kNomeTemporaneo) >= PATH_MAX) {
        return citato(file) +
               " ha un percorso troppo lungo: un percorso pu\u00f2 avere al "
               "massimo " +
               std::to_string(PATH_MAX - 1) + " byte";
    }
    // Something that exists and is not a regular file (a FIFO, a device, a socket) is refused.
    if (esiste && !S_ISREG(stato.st_mode)) {
        return citato(file) + " \u00e8 " + std::string(specie(stato.st_mode)) +
               ", non un file; --pdf scrive solo file normali";
    }
    // A file with no write bit is refused even for root, for whom access(W_OK) would still
    // succeed.
    if (esiste &&
        ((stato.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 || ::access(percorso, W_OK) != 0)) {
        return citato(file) +
               " \u00e8 protetto dalla scrittura e --pdf non lo sostituisce; se va sostituito, "
               "prima lo si rende scrivibile (chmod u+w)";
    }
    // In a folder with the sticky bit (as /tmp) only the owner of a file, of the folder or the
    // administrator may replace it.
    struct stat statoCartella {};
    // Only for an existing file, when the folder has the sticky bit and the user is neither root,
    // nor the file's owner, nor the folder's owner.
    if (esiste && ::stat(percorsoCartella, &statoCartella) == 0 &&
        (statoCartella.st_mode & S_ISVTX) != 0 && ::geteuid() != 0 && stato.st_uid != ::geteuid() &&
        statoCartella.st_uid != ::geteuid()) {
        return citato(file) +
               " \u00e8 di un altro utente, in una cartella dove ognuno sostituisce solo i "
               "propri file; si pu\u00f2 scegliere un altro nome";
    }
    return std::nullopt;
}

// ---------------------------------------------------------------------------------------------
// The commands.

// ---------------------------------------------------------------------------------------------
// The options of a command, read from its arguments.

/// The options found among a command's arguments, their values and the other arguments. An
/// option is written --nome or -nome, -h and --help too; an option's value follows as
/// --nome=VALORE or as the next argument, whatever that is. Options may come after the other
/// arguments; after "--" every argument is one of the others, and "-" alone always is.
class Opzioni {
  public:
    /// Reads the arguments that follow the command's name.
    Opzioni(const Comando& comando, std::span<const std::string> argomenti);

    /// Whether every option was known, every switch came without a value and every value
    /// was there.
    bool lette() const { return !errore_; }
    /// The names of the unknown options, in the order given.
    const std::vector<std::string>& sconosciute() const { return sconosciute_; }
    /// The arguments that are not options or their values, in the order given.
    const std::vector<std::string>& altri() const { return altri_; }

    // The name must be one of the command's options or "h"/"help": any other makes value() throw
    // std::bad_optional_access.
    bool data(std::string_view nome) const { return date_[posto(nome).value()]; }
    /// The option's last value; empty when it was not given.
    std::string valore(std::string_view nome) const {
        // The last value given wins: "--seme 1 --seme 2" reads as "2".
        const auto& tutti = valori(nome);
        return tutti.empty() ? std::string() : tutti.back();
    }
    const std::vector<std::string>& valori(std::string_view nome) const {
        return valori_[posto(nome).value()];
    }

  private:
    /// The place of an option among the command's; help's is after them.
    std::optional<std::size_t> posto(std::string_view nome) const {
        // A linear search of the command's options by name.
        const auto& opzioni = comando_.opzioni;
        const auto trovata =
            std::find_if(opzioni.begin(), opzioni.end(),
                         [nome](const Opzione& opzione) { return opzione.nome == nome; });
        if (trovata != opzioni.end()) {
            return static_cast<std::size_t>(trovata - opzioni.begin());
        }
        // Help has the place after the last option, which is why date_ and valori_ hold one more
        // entry than the options.
        if (nome == "h" || nome == "help") {
            return opzioni.size();
        }
        return std::nullopt;
    }

    const Comando& comando_;
    std::vector<bool> date_;
    std::vector<std::vector<std::string>> valori_;
    std::vector<std::string> sconosciute_;
    std::vector<std::string> altri_;
    bool errore_ = false;
};

Opzioni::Opzioni(const Comando& comando, std::span<const std::string> argomenti)
    : comando_(comando), date_(comando.opzioni.size() + 1), valori_(comando.opzioni.size() + 1) {
    bool soloAltri = false;
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        const std::string& argomento = argomenti[i];
        // "--nome" has two dashes, "-nome" one, anything else none.
        const std::size_t trattini = argomento.starts_with("--")  ? 2
                                     : argomento.starts_with('-') ? 1
                                                                  : 0;
        // Arguments without a dash, "-" alone, and everything after "--" are kept in order among
        // the others.
        if (soloAltri || trattini == 0 || argomento == "-") {
            altri_.push_back(argomento);
            continue;
        }
        if (argomento == "--") {
            soloAltri = true;
            continue;
        }
        // An '=' splits name and value: "--seme=5" gives name "seme" and value "5"; "--=5" gives
        // an empty name, which is unknown.
        const std::size_t uguale = argomento.find('=');
        const std::string_view nome = std::string_view(argomento).substr(
            trattini, uguale == std::string::npos ? std::string::npos : uguale - trattini);
        const auto trovata = posto(nome);
        // An unknown option is recorded and reading goes on, so every unknown name is collected.
        if (!trovata) {
            sconosciute_.emplace_back(nome);
            errore_ = true;
            continue;
        }
        date_[*trovata] = true;
        // Help's place has no entry in the options, so it never takes a value and "--help=x" is an
        // error.
        const bool conValore =
            *trovata < comando.opzioni.size() && !comando.opzioni[*trovata].valore.empty();
        if (conValore && uguale != std::string::npos) {
            valori_[*trovata].push_back(argomento.substr(uguale + 1));
        } else if (conValore && i + 1 < argomenti.size()) {
            valori_[*trovata].push_back(argomenti[++i]);
        } else if (conValore || uguale != std::string::npos) {
            // A value missing at the end, or a switch given one.
            errore_ = true;
        }
    }
}

struct Letti {
    const Opzioni& opzioni;
    const Lettore& lettore;

    // c: whether the option was given; v: its last value, empty when it was not given.
    bool c(std::string_view nome) const { return opzioni.data(nome); }
    std::string v(std::string_view nome) const { return opzioni.valore(nome); }
};

// The range is required; its value is lowered and trimmed by minuscolo before the lookup, so "
// MILLE " and "mille" are read alike.
std::variant<const Fascia*, Errore> leggiFascia(const Letti& l) {
    if (!l.c(o::intervallo.nome)) {
        return l.lettore.errore("manca --intervallo; si pu\u00f2 scegliere " + nomiFasce());
    }
    const Fascia* f = fasciaPerNome(minuscolo(l.v(o::intervallo.nome)));
    if (f == nullptr) {
        return l.lettore.errore("intervallo " + citato(l.v(o::intervallo.nome)) +
                                " sconosciuto; si pu\u00f2 scegliere " + nomiFasce());
    }
    return f;
}

// An absent seed is an empty optional, not an error; a given one must be digits only, from 0 to
// UINT64_MAX.
std::variant<std::optional<std::uint64_t>, Errore> leggiSeme(const Letti& l) {
    if (!l.c(o::seme.nome)) {
        return std::optional<std::uint64_t>{};
    }
    const auto seme = intero(l.v(o::seme.nome), 0, UINT64_MAX);
    if (!seme) {
        return l.lettore.errore("--seme " + citato(l.v(o::seme.nome)) +
                                " non va bene; serve un numero intero da 0 a " +
                                std::to_string(UINT64_MAX));
    }
    return seme;
}

// --pdf and --stampante exclude each other; with neither, the result is a default-constructed
// Uscita.
std::variant<Uscita, Errore> leggiUscita(const Letti& l) {
    const bool pdf = l.c(o::pdf.nome);
    const bool coda = l.c(o::stampante.nome);
    if (pdf && coda) {
        return l.lettore.errore("--pdf e --stampante vanno scelte una sola alla volta");
    }
    if (pdf) {
        std::string file = l.v(o::pdf.nome);
        // The file is checked now, so a bad path fails before any sheet is made.
        if (const auto problema = controllaPdf(file)) {
            return l.lettore.errore(*problema);
        }
        return Uscita{Uscita::Verso::pdf, std::move(file)};
    }
    if (coda) {
        // A name of only white space is trimmed to nothing and refused.
        const std::string nome(senzaSpazi(l.v(o::stampante.nome)));
        if (nome.empty()) {
            return l.lettore.errore("--stampante vuole il nome di una coda di stampa");
        }
        return Uscita{Uscita::Verso::stampante, nome};
    }
    return Uscita{};
}

/// --in-colonna and --quadretti; an error for squares of another size or without columns.
std::optional<Errore> leggiDisposizione(const Letti& l, Foglio& foglio) {
    // Set whether or not --quadretti is given, since leggiAspetto and the sheet read it.
    foglio.inColonna = l.c(o::inColonna.nome);
    if (!l.c(o::quadretti.nome)) {
        return std::nullopt;
    }
    if (!foglio.inColonna) {
        return l.lettore.errore("--quadretti vale solo con --in-colonna");
    }
    // The range 5 to 10 refuses other text; the test after it leaves only 5 and 10, so "7" is
    // refused.
    const auto lato = intero(l.v(o::quadretti.nome), 5, 10);
    if (!lato || (*lato != 5 && *lato != 10)) {
        return l.lettore.errore("--quadretti " + citato(l.v(o::quadretti.nome)) +
                                " non va bene; si può scegliere 5 (mm) o 10 (1 cm)");
    }
    foglio.quadretti = static_cast<int>(*lato);
    return std::nullopt;
}

// Reads in a fixed order (range, kind, count, solutions, seed); the first error stops the reading.
Richiesta leggiOperazioni(const Letti& l) {
    const auto fascia = leggiFascia(l);
    if (const auto* e = std::get_if<Errore>(&fascia)) {
        return *e;
    }
    const Fascia& f = *std::get<const Fascia*>(fascia);
    Operazioni r;
    r.fascia = &f;
    const std::string nome(f.nome);
    if (!l.c(o::tipo.nome)) {
        return l.lettore.errore("manca --tipo; nell'intervallo " + nome +
                                " si pu\u00f2 scegliere " + tipiFinestra(f));
    }
    const auto tipo = tipoDelTesto(f, l.v(o::tipo.nome));
    if (!tipo) {
        return l.lettore.errore("l'intervallo " + nome + " non ha il tipo " +
                                citato(l.v(o::tipo.nome)) + "; si pu\u00f2 scegliere " +
                                tipiFinestra(f));
    }
    r.tipo = *tipo;
    // Without --quante, Operazioni keeps its own default count.
    if (l.c(o::quante.nome)) {
        const auto quante = intero(l.v(o::quante.nome), 1, kMassimoQuante);
        if (!quante) {
            return l.lettore.errore("--quante " + citato(l.v(o::quante.nome)) +
                                    " non va bene; serve un numero intero da 1 a " +
                                    numeroConPunti(kMassimoQuante));
        }
        r.quante = static_cast<int>(*quante);
    }
    // In this command --soluzioni is o::risultati, the results after " = ".
    r.soluzioni = l.c(o::risultati.nome);
    const auto seme = leggiSeme(l);
    if (const auto* e = std::get_if<Errore>(&seme)) {
        return *e;
    }
    r.seme = std::get<std::optional<std::uint64_t>>(seme);
    return r;
}

/// What both commands share: the heading, the keys, how the copies look and how column sheets
/// are written; an error when the column options cannot be met. `inColonna`: whether any copy
/// is in column.
std::optional<Errore> leggiAspetto(const Letti& l, Foglio& foglio, bool inColonna) {
    // Fills every look option of the sheet; without --intestazione the default heading is used.
    foglio.intestazione = l.c(o::intestazione.nome) ? l.v(o::intestazione.nome)
                                                    : std::string(kIntestazionePredefinita);
    foglio.soluzioni = l.c(o::soluzioni.nome);
    foglio.caratteriGrandi = l.c(o::caratteriGrandi.nome);
    foglio.rigaNome = l.c(o::nome.nome);
    foglio.soluzioniSulFoglio = l.c(o::soluzioniSulFoglio.nome);
    foglio.dueSchedePerFoglio = l.c(o::duePerFoglio.nome);
    foglio.codiceQr = !l.c(o::senzaQr.nome);
    foglio.divisioniScritte = l.c(o::divisioniScritte.nome);
    const bool hdau = l.c(o::hdau.nome);
    const bool senzaHdau = l.c(o::senzaHdau.nome);
    if (hdau && senzaHdau) {
        return l.lettore.errore("--hdau e --senza-hdau insieme: se ne sceglie uno");
    }
    // Set only when one of the two is given; otherwise the sheet's default stays.
    if (hdau || senzaHdau) {
        foglio.hdau = hdau;
    }
    if (!inColonna && (hdau || senzaHdau || foglio.divisioniScritte)) {
        // The message names the first of the three given, in the order hdau, senza-hdau,
        // divisioni-scritte.
        const char* opzione = hdau ? "--hdau" : senzaHdau ? "--senza-hdau" : "--divisioni-scritte";
        return l.lettore.errore(std::string(opzione) + " vale solo con --in-colonna");
    }
    // Reads foglio.quadretti, which leggiDisposizione must already have set; both callers run it
    // first.
    if (inColonna && foglio.caratteriGrandi && foglio.quadretti == kQuadrettiPiccoli) {
        return l.lettore.errore(
            "in colonna i caratteri grandi vogliono i quadretti da 1 cm: "
            "togli --quadretti 5 o --caratteri-grandi");
    }
    return std::nullopt;
}

/// The values of --cambio, as the dialog's choices.
constexpr std::array<std::string_view, 3> kValoriCambio = {"come-capita", "senza", "con"};

// Range first, since the kinds and the limit depend on it; then kinds, blocks, layout, copies,
// look, change, seed and output, the first error winning.
Richiesta leggiScheda(const Letti& l) {
    const auto fascia = leggiFascia(l);
    if (const auto* e = std::get_if<Errore>(&fascia)) {
        return *e;
    }
    const Fascia& f = *std::get<const Fascia*>(fascia);
    Scheda r;
    Foglio& foglio = r.foglio;
    foglio.limite = f.limite;
    const std::string nome(f.nome);

    if (!l.c(o::tipi.nome)) {
        return l.lettore.errore("manca --tipi; nei menu di stampa dell'intervallo " + nome +
                                " si pu\u00f2 scegliere " + tipiMenu(f));
    }
    std::vector<int> tipi;
    // Every --tipi given and every part between commas: "--tipi A,B --tipi C" gives three kinds.
    for (const std::string& valore : l.opzioni.valori(o::tipi.nome)) {
        for (const std::string_view voce : partiTraVirgole(valore)) {
            const auto tipo = tipoDelTesto(f, voce);
            // A kind found by tipoDelTesto must also be a print menu item, so a window-only kind
            // is refused; the item's index in the menu is kept.
            const auto nelMenu = std::find_if(f.menu.begin(), f.menu.end(), [&](const VoceMenu& v) {
                return tipo && v.tipo == *tipo;
            });
            if (nelMenu == f.menu.end()) {
                return l.lettore.errore("i menu di stampa dell'intervallo " + nome +
                                        " non hanno il tipo " + citato(senzaSpazi(voce)) +
                                        "; si pu\u00f2 scegliere " + tipiMenu(f));
            }
            tipi.push_back(static_cast<int>(nelMenu - f.menu.begin()));
        }
    }

    if (l.c(o::operazioni.nome)) {
        const auto operazioni = intero(l.v(o::operazioni.nome), 10, 40);
        if (!operazioni || *operazioni % 10 != 0) {
            return l.lettore.errore("--operazioni " + citato(l.v(o::operazioni.nome)) +
                                    " non va bene; si pu\u00f2 scegliere 10, 20, 30 o 40");
        }
        foglio.blocchi = static_cast<int>(*operazioni / 10);
    } else {
        // Without --operazioni there is one block per kind, from 1 to kMaxBlocchi: three kinds
        // give three blocks, 30 operations.
        foglio.blocchi = std::clamp(static_cast<int>(tipi.size()), 1, kMaxBlocchi);
    }
    // A single kind is repeated for every block.
    if (tipi.size() == 1) {
        tipi.assign(static_cast<std::size_t>(foglio.blocchi), tipi.front());
    }
    // Neither one kind nor one per block: "--operazioni 40" with two kinds is refused as "dà 2
    // tipi per 40 operazioni".
    if (tipi.size() != static_cast<std::size_t>(foglio.blocchi)) {
        return l.lettore.errore("--tipi d\u00e0 " + std::to_string(tipi.size()) + " tipi per " +
                                std::to_string(foglio.blocchi * 10) +
                                " operazioni; serve un tipo per tutti i blocchi o uno per ogni "
                                "blocco di dieci (" +
                                std::to_string(foglio.blocchi) + ")");
    }
    for (std::size_t b = 0; b < tipi.size(); ++b) {
        // The sheet gets each menu item's text, not its code.
        foglio.tipi[b] = f.menu[static_cast<std::size_t>(tipi[b])].testo;
    }

    if (l.c(o::colonne.nome)) {
        const auto colonne = intero(l.v(o::colonne.nome), 1, 2);
        if (!colonne) {
            return l.lettore.errore("--colonne " + citato(l.v(o::colonne.nome)) +
                                    " non va bene; si pu\u00f2 scegliere 1 o 2");
        }
        foglio.dueColonne = *colonne == 2;
    }
    if (const auto errore = leggiDisposizione(l, foglio)) {
        return *errore;
    }
    if (l.c(o::copie.nome)) {
        const auto copie = intero(l.v(o::copie.nome), 1, kMassimoCopie);
        if (!copie) {
            return l.lettore.errore("--copie " + citato(l.v(o::copie.nome)) +
                                    " non va bene; serve un numero intero da 1 a " +
                                    numeroConPunti(kMassimoCopie));
        }
        foglio.copie = static_cast<double>(*copie);
    }
    // After leggiDisposizione, so leggiAspetto sees the chosen squares.
    if (const auto errore = leggiAspetto(l, foglio, foglio.inColonna)) {
        return *errore;
    }
    if (l.c(o::cambio.nome)) {
        const std::string valore = l.v(o::cambio.nome);
        const auto it = std::find(kValoriCambio.begin(), kValoriCambio.end(), valore);
        if (it == kValoriCambio.end()) {
            return l.lettore.errore("--cambio " + citato(l.v(o::cambio.nome)) +
                                    " non va bene; si pu\u00f2 scegliere come-capita, senza o "
                                    "con");
        }
        // The value's place in kValoriCambio becomes the Cambio, so Cambio's enumerators must keep
        // that order.
        foglio.cambio = static_cast<Cambio>(it - kValoriCambio.begin());
    }
    const auto seme = leggiSeme(l);
    if (const auto* e = std::get_if<Errore>(&seme)) {
        return *e;
    }
    r.seme = std::get<std::optional<std::uint64_t>>(seme);
    const auto uscita = leggiUscita(l);
    if (const auto* e = std::get_if<Errore>(&uscita)) {
        return *e;
    }
    r.uscita = std::get<Uscita>(uscita);
    return r;
}

// The codes are the positional arguments, the only ones any command accepts; each must be read, or
// the whole request fails.
Richiesta leggiRistampa(const Letti& l) {
    Ristampa r;
    const std::vector<std::string>& codici = l.opzioni.altri();
    if (codici.empty()) {
        return l.lettore.errore(
            "manca il codice di almeno una copia (come 03TV-XHWQ-RF4P, in fondo alla copia)");
    }
    Foglio& foglio = r.foglio;
    for (const std::string& testo : codici) {
        auto letta = leggiCodice(testo);
        if (const auto* errore = std::get_if<ErroreCodice>(&letta)) {
            return l.lettore.errore("codice " + citato(testo) + " rifiutato. " +
                                    std::string(messaggio(*errore)));
        }
        // Each accepted code becomes a copy to print again, in the order given.
        foglio.daRifare.push_back(std::move(std::get<Copia>(letta)));
    }
    if (const auto errore = leggiDisposizione(l, foglio)) {
        return *errore;
    }
    // In column from the codes, or from --in-colonna: as the copies will be printed.
    bool inColonna = false;
    // Copies are numbered from 1; one copy in column is enough to allow the column options.
    for (std::size_t numero = 1; numero <= foglio.daRifare.size(); ++numero) {
        inColonna = inColonna || copia(foglio, static_cast<std::int64_t>(numero)).inColonna;
    }
    // Given whether any copy is in column, from the codes or from --in-colonna.
    if (const auto errore = leggiAspetto(l, foglio, inColonna)) {
        return *errore;
    }
    const auto uscita = leggiUscita(l);
    if (const auto* e = std::get_if<Errore>(&uscita)) {
        return *e;
    }
    r.uscita = std::get<Uscita>(uscita);
    return r;
}

/// Why the options could not be read, in Italian. `argomenti`: the program's name and the
/// command's arguments.
Errore erroreDiLettura(const Opzioni& opzioni, const std::vector<std::string>& argomenti,
                       const Comando& comando, const Lettore& lettore) {
    // The list of the command's options and --help, for the message about an unknown one.
    std::vector<std::string> nomi;
    for (const Opzione& opzione : comando.opzioni) {
        nomi.push_back("--" + std::string(opzione.nome));
    }
    nomi.emplace_back("--help");
    const std::vector<std::string>& sconosciute = opzioni.sconosciute();
    // An unknown option is reported first, the first one given.
    if (!sconosciute.empty()) {
        return lettore.errore("opzione --" + inUnaRiga(sconosciute.front()) +
                              " sconosciuta; le opzioni sono " + elenco(nomi, " e "));
    }
    // The other refusals are a switch given a value and a value missing at the end.
    for (const std::string& argomento : argomenti) {
        // A switch written "--nome=..." or "-nome=..." is the next cause checked.
        for (const Opzione& opzione : comando.opzioni) {
            const std::string nome = std::string(opzione.nome) + '=';
            if (opzione.valore.empty() &&
                (argomento.starts_with("--" + nome) || argomento.starts_with("-" + nome))) {
                return lettore.errore("--" + std::string(opzione.nome) + " non vuole un valore");
            }
        }
    }
    // Otherwise the last argument is an option whose value is missing; its leading dashes are
    // dropped, so a final "--seme" gives "manca il valore dopo --seme". The program's name in the
    // list keeps it from being empty.
    std::string_view ultimo = argomenti.back();
    ultimo.remove_prefix(std::min(ultimo.find_first_not_of('-'), ultimo.size()));
    return lettore.errore("manca il valore dopo --" + inUnaRiga(ultimo));
}

}  // namespace

// Writes text on one line for a message: control and invisible characters as escapes, bytes that
// are not UTF-8 as "\x..", everything else unchanged.
std::string inUnaRiga(std::string_view testo) {
    // The control characters as C writes them in strings; the rest of the text as it is.
    struct Sequenza {
        char carattere;
        std::string_view scritta;
    };
    static constexpr std::array kSequenze = {
        Sequenza{'\n', "\\n"}, Sequenza{'\r', "\\r"}, Sequenza{'\t', "\\t"},
        Sequenza{'\v', "\\v"}, Sequenza{'\f', "\\f"},
    };
    // Characters that a terminal does not show as themselves: the C1 controls, and the marks
    // that turn the direction of what follows (a name could show as another).
    struct Intervallo {
        char32_t da, a;
    };
    // Inclusive ranges: the C1 controls and the marks that change the direction of the text after
    // them.
    static constexpr std::array kNascosti = {
        Intervallo{0x80, 0x9f},     Intervallo{0x61c, 0x61c},   Intervallo{0x200e, 0x200f},
        Intervallo{0x202a, 0x202e}, Intervallo{0x2066, 0x2069},
    };
    static constexpr std::string_view kCifre = "0123456789abcdef";
    // Writes a fixed number of lowercase hex digits, high digit first: 0x1b with 2 digits gives
    // "1b".
    const auto esadecimale = [](std::string& riga, char32_t valore, int cifre) {
        for (int i = cifre - 1; i >= 0; --i) {
            riga += kCifre[(valore >> (4 * i)) & 0xf];
        }
    };
    std::string riga;
    riga.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size();) {
        const SequenzaUtf8 s = sequenzaUtf8(testo.substr(i));
        // A byte that begins no valid sequence: 0xff becomes "\xff", and reading goes on with the
        // next byte.
        if (s.lunghezza == 0) {
            // A byte that is not UTF-8.
            riga += "\\x";
            esadecimale(riga, static_cast<unsigned char>(testo[i]), 2);
            ++i;
            continue;
        }
        const char32_t c = s.carattere;
        const auto* sequenza = std::find_if(
            kSequenze.begin(), kSequenze.end(),
            [c](const Sequenza& q) { return static_cast<unsigned char>(q.carattere) == c; });
        if (sequenza != kSequenze.end()) {
            riga += sequenza->scritta;
        } else if (c < 0x20 || c == 0x7f) {
            riga += "\\x";
            esadecimale(riga, c, 2);
        } else if (std::any_of(kNascosti.begin(), kNascosti.end(),
                               [c](const Intervallo& n) { return c >= n.da && c <= n.a; })) {
            riga += "\\u";
            esadecimale(riga, c, 4);
        } else {
            riga += testo.substr(i, s.lunghezza);
        }
        i += s.lunghezza;
    }
    return riga;
}

// Null entries become empty strings; a negative argc gives an empty list.
std::vector<std::string> argomentiDi(int argc, const char* const argv[]) {
    std::vector<std::string> argomenti;
    argomenti.reserve(static_cast<std::size_t>(std::max(argc, 0)));
    for (int i = 0; i < argc; ++i) {
        argomenti.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return argomenti;
}

// NUMERELLO_VERSIONE, when defined at build time, is joined to "numerello " by string literal
// concatenation.
std::string versione() {
#ifdef NUMERELLO_VERSIONE
    return "numerello " NUMERELLO_VERSIONE;
#else
    return "numerello";
#endif
}

// argomenti[0] is the program's name, argomenti[1] the command; with no command the windows open.
Richiesta leggi(const std::vector<std::string>& argomenti) {
    if (argomenti.size() <= 1) {
        return Finestre{};
    }
    const std::string& primo = argomenti[1];
    // Also "-help" and "-version", as any option may be written with one dash.
    if (primo == "-h" || primo == "--help" || primo == "-help") {
        return Testo{testoAiuto()};
    }
    if (primo == "-v" || primo == "--version" || primo == "-version") {
        return Testo{versione() + "\n"};
    }
    const auto* comando = std::find_if(kComandi.begin(), kComandi.end(),
                                       [&](const Comando& c) { return c.parola == primo; });
    if (comando == kComandi.end()) {
        std::vector<std::string> parole;
        for (const Comando& c : kComandi) {
            parole.emplace_back(c.parola);
        }
        return Errore{"numerello: comando " + citato(primo) + " sconosciuto; i comandi sono " +
                      elenco(parole, " e ") + " (" + std::string(kAiutoBreve) + ")"};
    }
    const Lettore lettore(*comando);

    // The command's own arguments begin after the program's name and the command.
    const Opzioni opzioni(*comando, std::span(argomenti).subspan(2));
    if (!opzioni.lette()) {
        // The program's name followed by the command's arguments, without the command's word, as
        // erroreDiLettura expects.
        std::vector<std::string> resto(argomenti.begin() + 2, argomenti.end());
        resto.insert(resto.begin(), argomenti.front());
        return erroreDiLettura(opzioni, resto, *comando, lettore);
    }
    // Help is answered only once the options read well, so "--help --foo" is an error about
    // "--foo".
    if (opzioni.data("help")) {
        return Testo{testoAiuto(*comando)};
    }
    // Only ristampa takes positional arguments, its codes.
    if (comando->nome != Nome::ristampa && !opzioni.altri().empty()) {
        return lettore.errore(
            "argomento " + citato(opzioni.altri().front()) +
            " inatteso; le opzioni si scrivono come --intervallo 999 (numerello " +
            std::string(comando->parola) + " --help)");
    }

    const Letti letti{opzioni, lettore};
    switch (comando->nome) {
        case Nome::operazioni:
            return leggiOperazioni(letti);
        case Nome::scheda:
            return leggiScheda(letti);
        case Nome::ristampa:
            return leggiRistampa(letti);
    }
    return Finestre{};
}

}  // namespace numerello::rigacomando
