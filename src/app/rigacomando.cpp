// SPDX-License-Identifier: GPL-3.0-or-later
#include "rigacomando.h"

#include <sys/stat.h>
#include <unistd.h>
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QDir>
#include <QFile>
#include <QFileInfo>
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

QString q(std::string_view testo) {
    return QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size()));
}

std::string u(const QString& testo) {
    return byteDi(testo);
}

/// A valid UTF-8 sequence at the start of a text: its length in bytes (0 when the first byte
/// begins none) and the character it stands for.
struct SequenzaUtf8 {
    std::size_t lunghezza = 0;
    char32_t carattere = 0;
};

SequenzaUtf8 sequenzaUtf8(std::string_view testo) {
    const auto b = [testo](std::size_t i) { return static_cast<unsigned char>(testo[i]); };
    // Leading byte: the length, the bits it carries and the least character of that length
    // (a longer form than needed is not valid UTF-8).
    struct Inizio {
        unsigned char maschera, valore;
        std::size_t lunghezza;
        char32_t minimo;
    };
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
    if (inizio == kInizi.end() || testo.size() < inizio->lunghezza) {
        return {};
    }
    char32_t carattere = b(0) & static_cast<unsigned char>(~inizio->maschera);
    for (std::size_t i = 1; i < inizio->lunghezza; ++i) {
        if ((b(i) & 0xc0) != 0x80) {
            return {};
        }
        carattere = (carattere << 6) | (b(i) & 0x3fu);
    }
    if (carattere < inizio->minimo || carattere > 0x10ffff ||
        (carattere >= 0xd800 && carattere <= 0xdfff)) {
        return {};
    }
    return {inizio->lunghezza, carattere};
}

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

void aggiungiUtf8(std::string& byte, char32_t c) {
    const auto parte = [](char32_t bit) { return static_cast<char>(bit); };
    if (c < 0x80) {
        byte += parte(c);
    } else if (c < 0x800) {
        byte += parte(0xc0 | (c >> 6));
        byte += parte(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        byte += parte(0xe0 | (c >> 12));
        byte += parte(0x80 | ((c >> 6) & 0x3f));
        byte += parte(0x80 | (c & 0x3f));
    } else {
        byte += parte(0xf0 | (c >> 18));
        byte += parte(0x80 | ((c >> 12) & 0x3f));
        byte += parte(0x80 | ((c >> 6) & 0x3f));
        byte += parte(0x80 | (c & 0x3f));
    }
}

/// The lone surrogates that stand for bytes that are not UTF-8.
constexpr char16_t kByteGrezzo = 0xdc00;

/// "a, b, c o d"
std::string elenco(const std::vector<std::string>& voci, std::string_view ultima = " o ") {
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

std::string nomiFasce() {
    std::vector<std::string> nomi;
    for (const Fascia& f : kFasce) {
        nomi.emplace_back(f.nome);
    }
    return elenco(nomi);
}

std::string tipoConCodice(std::string_view didascalia, Tipo tipo) {
    return std::string(didascalia) + " (" + std::string(codice(tipo)) + ")";
}

/// The kinds of the operations window in a range, with their codes.
std::string tipiFinestra(const Fascia& f) {
    std::vector<std::string> voci;
    for (const Offerta& offerta : f.offerte) {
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
    std::string_view nome;
    std::string_view valore;  ///< empty for a switch
    std::string_view aiuto;
};

namespace o {
constexpr Opzione intervallo{"intervallo", "INTERVALLO",
                             "l'intervallo dei numeri (vedi sotto); obbligatorio"};
constexpr Opzione tipo{"tipo", "TIPO",
                       "il tipo di operazioni, come lo scrive la finestra o col suo codice; "
                       "obbligatorio"};
constexpr Opzione quante{"quante", "N", "quante operazioni scrivere (10 se non indicato)"};
constexpr Opzione risultati{"soluzioni", "", "scrive anche il risultato dopo \" = \""};
constexpr Opzione seme{"seme", "S", "un numero intero: lo stesso seme dà le stesse operazioni"};
constexpr Opzione operazioni{"operazioni", "N", "10, 20, 30 o 40 operazioni per scheda (10)"};
constexpr Opzione colonne{"colonne", "N", "1 o 2 colonne (1)"};
constexpr Opzione tipi{"tipi", "T1,T2,...",
                       "il tipo di ogni blocco di dieci, come nei menu di stampa o col codice, "
                       "separati da virgole; uno solo vale per tutti i blocchi; obbligatorio"};
constexpr Opzione inColonna{"in-colonna", "",
                            "le operazioni in colonna, sui quadretti (altrimenti in riga)"};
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
constexpr Opzione pdf{"pdf", "FILE",
                      "scrive un file PDF invece di stampare (- per lo standard output; vedi "
                      "sotto)"};
constexpr Opzione stampante{"stampante", "CODA",
                            "stampa sulla coda indicata invece che su quella predefinita"};
}  // namespace o

enum class Nome { operazioni, scheda, ristampa };

struct Comando {
    Nome nome;
    std::string_view parola;
    std::string_view sintesi;
    std::string_view descrizione;
    std::span<const Opzione> opzioni;
    std::string_view esempio;
};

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
                                       o::duePerFoglio, o::seme,
                                       o::pdf,          o::stampante};
constexpr std::array kOpzioniRistampa = {
    o::inColonna,          o::quadretti,        o::hdau,
    o::senzaHdau,          o::divisioniScritte, o::intestazione,
    o::soluzioni,          o::caratteriGrandi,  o::nome,
    o::soluzioniSulFoglio, o::duePerFoglio,     o::pdf,
    o::stampante};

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
            "[--nome] [--due-per-foglio] [--seme S] [--pdf FILE | --stampante CODA]",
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
            "[--due-per-foglio] [--pdf FILE | --stampante CODA]",
            "stampa di nuovo le copie di cui si danno i codici (scritti in fondo a ogni copia)",
            kOpzioniRistampa, "numerello ristampa 03TV-XHWQ-RF4P --soluzioni --pdf copia.pdf"},
};

constexpr std::string_view kAiutoBreve = "numerello --help";

std::string testoAiuto() {
    std::string t =
        "Uso: numerello [COMANDO [OPZIONI]]\n\n"
        "Senza argomenti Numerello apre le sue finestre. Con un comando lavora senza "
        "finestre e senza schermo.\n\nComandi:\n";
    for (const Comando& c : kComandi) {
        t += "  ";
        t += c.parola;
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
        testa.resize(std::max<std::size_t>(testa.size() + 2, 28), ' ');
        t += testa;
        t += opzione.aiuto;
        t += '\n';
    }
    t += "  -h, --help                mostra questo aiuto\n";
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
    explicit Lettore(const Comando& comando) : comando_(comando) {}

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

std::string minuscolo(const QString& testo) {
    return u(testo.trimmed().toLower());
}

std::string minuscolo(std::string_view testo) {
    return minuscolo(q(testo));
}

/// The kind that a range offers under a text: its code, its caption in the operations window
/// or its print menu item, in any case.
std::optional<Tipo> tipoDelTesto(const Fascia& f, const QString& testo) {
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
std::optional<std::uint64_t> intero(const QString& testo, std::uint64_t minimo,
                                    std::uint64_t massimo) {
    const std::string cifre = u(testo);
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

std::string citato(const QString& testo) {
    return "\u00ab" + inUnaRiga(u(testo)) + "\u00bb";
}

/// The kind of a file that is not a regular one, as the messages name it.
std::string_view specie(mode_t modo) {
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

/// Checks that a PDF can be written at `file`: its folder exists and is writable, and what is
/// there already may be replaced. Only a regular file that may be written is replaced: a
/// symbolic link is refused rather than followed (in a shared folder it may lead anywhere, and
/// replacing it would break it), as are special files and files protected from writing (also
/// for root). "-" is standard output.
std::optional<std::string> controllaPdf(const QString& file) {
    if (file.isEmpty()) {
        return "--pdf vuole il nome di un file";
    }
    if (file == u"-") {
        return std::nullopt;
    }
    if (!utf8Valido(u(file))) {
        // Decoded, such a name would name another file.
        return citato(file) +
               " ha byte che non sono UTF-8, la codifica dei nomi dei file qui; --pdf vuole un "
               "nome scritto in UTF-8";
    }
    const QFileInfo info(file);
    const QByteArray percorso = QFile::encodeName(file);
    struct stat stato {};
    const bool esiste = ::lstat(percorso.constData(), &stato) == 0;
    if (esiste && S_ISLNK(stato.st_mode)) {
        return citato(file) +
               " \u00e8 un collegamento simbolico e --pdf non scrive attraverso i "
               "collegamenti; si pu\u00f2 indicare il file a cui porta, " +
               citato(QDir::toNativeSeparators(info.symLinkTarget()));
    }
    if (info.isDir()) {
        return citato(file) + " \u00e8 una cartella; --pdf vuole il nome di un file";
    }
    // The folder as given (a relative one from the working folder, whose name, read as text,
    // could name another folder); its absolute path only in the messages.
    const QString cartella = info.path();
    const std::string cartellaDetta = citato(QDir::toNativeSeparators(info.absolutePath()));
    const QFileInfo infoCartella(cartella);
    if (!infoCartella.isDir()) {
        return "la cartella " + cartellaDetta + " di --pdf non esiste";
    }
    const QByteArray percorsoCartella = QFile::encodeName(cartella);
    if (::access(percorsoCartella.constData(), W_OK | X_OK) != 0) {
        return "nella cartella " + cartellaDetta +
               " non si pu\u00f2 scrivere: " + motivoDiSistema(errno);
    }
    // The name and the temporary file beside it must fit the file system's limits: said now,
    // not when the finished document takes its name.
    const long lunghezzaMassima = ::pathconf(percorsoCartella.constData(), _PC_NAME_MAX);
    const auto nomeMassimo =
        static_cast<std::size_t>(lunghezzaMassima > 0 ? lunghezzaMassima : NAME_MAX);
    const std::size_t lunghezzaNome = u(info.fileName()).size();
    if (lunghezzaNome > nomeMassimo) {
        return citato(file) + " ha un nome troppo lungo: " + std::to_string(lunghezzaNome) +
               " byte, e qui un nome ne pu\u00f2 avere al massimo " + std::to_string(nomeMassimo);
    }
    constexpr std::size_t kNomeTemporaneo = 40;  // ".numerello-PROCESSO-XXXXXX.pdf"
    if (static_cast<std::size_t>(percorsoCartella.size()) + 1 +
            std::max(lunghezzaNome, kNomeTemporaneo) >=
        PATH_MAX) {
        return citato(file) +
               " ha un percorso troppo lungo: un percorso pu\u00f2 avere al "
               "massimo " +
               std::to_string(PATH_MAX - 1) + " byte";
    }
    if (esiste && !S_ISREG(stato.st_mode)) {
        return citato(file) + " \u00e8 " + std::string(specie(stato.st_mode)) +
               ", non un file; --pdf scrive solo file normali";
    }
    if (esiste && ((stato.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
                   ::access(percorso.constData(), W_OK) != 0)) {
        return citato(file) +
               " \u00e8 protetto dalla scrittura e --pdf non lo sostituisce; se va sostituito, "
               "prima lo si rende scrivibile (chmod u+w)";
    }
    // In a folder with the sticky bit (as /tmp) only the owner of a file, of the folder or the
    // administrator may replace it.
    struct stat statoCartella {};
    if (esiste && ::stat(percorsoCartella.constData(), &statoCartella) == 0 &&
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

struct Letti {
    const QCommandLineParser& parser;
    const Lettore& lettore;

    bool c(std::string_view nome) const { return parser.isSet(q(nome)); }
    QString v(std::string_view nome) const { return parser.value(q(nome)); }
};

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

std::variant<Uscita, Errore> leggiUscita(const Letti& l) {
    const bool pdf = l.c(o::pdf.nome);
    const bool coda = l.c(o::stampante.nome);
    if (pdf && coda) {
        return l.lettore.errore("--pdf e --stampante vanno scelte una sola alla volta");
    }
    if (pdf) {
        const QString file = l.v(o::pdf.nome);
        if (const auto problema = controllaPdf(file)) {
            return l.lettore.errore(*problema);
        }
        return Uscita{Uscita::Verso::pdf, u(file)};
    }
    if (coda) {
        const QString nome = l.v(o::stampante.nome).trimmed();
        if (nome.isEmpty()) {
            return l.lettore.errore("--stampante vuole il nome di una coda di stampa");
        }
        return Uscita{Uscita::Verso::stampante, u(nome)};
    }
    return Uscita{};
}

/// --in-colonna and --quadretti; an error for squares of another size or without columns.
std::optional<Errore> leggiDisposizione(const Letti& l, Foglio& foglio) {
    foglio.inColonna = l.c(o::inColonna.nome);
    if (!l.c(o::quadretti.nome)) {
        return std::nullopt;
    }
    if (!foglio.inColonna) {
        return l.lettore.errore("--quadretti vale solo con --in-colonna");
    }
    const auto lato = intero(l.v(o::quadretti.nome), 5, 10);
    if (!lato || (*lato != 5 && *lato != 10)) {
        return l.lettore.errore("--quadretti " + citato(l.v(o::quadretti.nome)) +
                                " non va bene; si può scegliere 5 (mm) o 10 (1 cm)");
    }
    foglio.quadretti = static_cast<int>(*lato);
    return std::nullopt;
}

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
    if (l.c(o::quante.nome)) {
        const auto quante = intero(l.v(o::quante.nome), 1, kMassimoQuante);
        if (!quante) {
            return l.lettore.errore("--quante " + citato(l.v(o::quante.nome)) +
                                    " non va bene; serve un numero intero da 1 a " +
                                    numeroConPunti(kMassimoQuante));
        }
        r.quante = static_cast<int>(*quante);
    }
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
    foglio.intestazione = l.c(o::intestazione.nome) ? u(l.v(o::intestazione.nome))
                                                    : std::string(kIntestazionePredefinita);
    foglio.soluzioni = l.c(o::soluzioni.nome);
    foglio.caratteriGrandi = l.c(o::caratteriGrandi.nome);
    foglio.rigaNome = l.c(o::nome.nome);
    foglio.soluzioniSulFoglio = l.c(o::soluzioniSulFoglio.nome);
    foglio.dueSchedePerFoglio = l.c(o::duePerFoglio.nome);
    foglio.divisioniScritte = l.c(o::divisioniScritte.nome);
    const bool hdau = l.c(o::hdau.nome);
    const bool senzaHdau = l.c(o::senzaHdau.nome);
    if (hdau && senzaHdau) {
        return l.lettore.errore("--hdau e --senza-hdau insieme: se ne sceglie uno");
    }
    if (hdau || senzaHdau) {
        foglio.hdau = hdau;
    }
    if (!inColonna && (hdau || senzaHdau || foglio.divisioniScritte)) {
        const char* opzione = hdau ? "--hdau" : senzaHdau ? "--senza-hdau" : "--divisioni-scritte";
        return l.lettore.errore(std::string(opzione) + " vale solo con --in-colonna");
    }
    if (inColonna && foglio.caratteriGrandi && foglio.quadretti == kQuadrettiPiccoli) {
        return l.lettore.errore(
            "in colonna i caratteri grandi vogliono i quadretti da 1 cm: "
            "togli --quadretti 5 o --caratteri-grandi");
    }
    return std::nullopt;
}

/// The values of --cambio, as the dialog's choices.
constexpr std::array<std::string_view, 3> kValoriCambio = {"come-capita", "senza", "con"};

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
    for (const QString& valore : l.parser.values(q(o::tipi.nome))) {
        for (const QString& voce : valore.split(u',')) {
            const auto tipo = tipoDelTesto(f, voce);
            const auto nelMenu = std::find_if(f.menu.begin(), f.menu.end(), [&](const VoceMenu& v) {
                return tipo && v.tipo == *tipo;
            });
            if (nelMenu == f.menu.end()) {
                return l.lettore.errore("i menu di stampa dell'intervallo " + nome +
                                        " non hanno il tipo " + citato(voce.trimmed()) +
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
        foglio.blocchi = std::clamp(static_cast<int>(tipi.size()), 1, kMaxBlocchi);
    }
    if (tipi.size() == 1) {
        tipi.assign(static_cast<std::size_t>(foglio.blocchi), tipi.front());
    }
    if (tipi.size() != static_cast<std::size_t>(foglio.blocchi)) {
        return l.lettore.errore("--tipi d\u00e0 " + std::to_string(tipi.size()) + " tipi per " +
                                std::to_string(foglio.blocchi * 10) +
                                " operazioni; serve un tipo per tutti i blocchi o uno per ogni "
                                "blocco di dieci (" +
                                std::to_string(foglio.blocchi) + ")");
    }
    for (std::size_t b = 0; b < tipi.size(); ++b) {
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
    if (const auto errore = leggiAspetto(l, foglio, foglio.inColonna)) {
        return *errore;
    }
    if (l.c(o::cambio.nome)) {
        const std::string valore = u(l.v(o::cambio.nome));
        const auto it = std::find(kValoriCambio.begin(), kValoriCambio.end(), valore);
        if (it == kValoriCambio.end()) {
            return l.lettore.errore("--cambio " + citato(l.v(o::cambio.nome)) +
                                    " non va bene; si pu\u00f2 scegliere come-capita, senza o "
                                    "con");
        }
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

Richiesta leggiRistampa(const Letti& l) {
    Ristampa r;
    const QStringList codici = l.parser.positionalArguments();
    if (codici.isEmpty()) {
        return l.lettore.errore(
            "manca il codice di almeno una copia (come 03TV-XHWQ-RF4P, in fondo alla copia)");
    }
    Foglio& foglio = r.foglio;
    for (const QString& testo : codici) {
        auto letta = leggiCodice(u(testo));
        if (const auto* errore = std::get_if<ErroreCodice>(&letta)) {
            return l.lettore.errore("codice " + citato(testo) + " rifiutato. " +
                                    std::string(messaggio(*errore)));
        }
        foglio.daRifare.push_back(std::move(std::get<Copia>(letta)));
    }
    if (const auto errore = leggiDisposizione(l, foglio)) {
        return *errore;
    }
    // In column from the codes, or from --in-colonna: as the copies will be printed.
    bool inColonna = false;
    for (std::size_t numero = 1; numero <= foglio.daRifare.size(); ++numero) {
        inColonna = inColonna || copia(foglio, static_cast<std::int64_t>(numero)).inColonna;
    }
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

/// Why QCommandLineParser refused the arguments, in Italian.
Errore erroreDiLettura(const QCommandLineParser& parser, const QStringList& argomenti,
                       const Comando& comando, const Lettore& lettore) {
    std::vector<std::string> nomi;
    for (const Opzione& opzione : comando.opzioni) {
        nomi.push_back("--" + std::string(opzione.nome));
    }
    nomi.emplace_back("--help");
    const QStringList sconosciute = parser.unknownOptionNames();
    if (!sconosciute.isEmpty()) {
        return lettore.errore("opzione --" + inUnaRiga(u(sconosciute.front())) +
                              " sconosciuta; le opzioni sono " + elenco(nomi, " e "));
    }
    // The other refusals are a switch given a value and a value missing at the end.
    for (const QString& argomento : argomenti) {
        for (const Opzione& opzione : comando.opzioni) {
            const QString nome = q(opzione.nome);
            if (opzione.valore.empty() &&
                (argomento.startsWith(QStringLiteral("--") + nome + u'=') ||
                 argomento.startsWith(QStringLiteral("-") + nome + u'='))) {
                return lettore.errore("--" + std::string(opzione.nome) + " non vuole un valore");
            }
        }
    }
    QString ultimo = argomenti.last();
    while (ultimo.startsWith(u'-')) {
        ultimo.remove(0, 1);
    }
    return lettore.errore("manca il valore dopo --" + inUnaRiga(u(ultimo)));
}

}  // namespace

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
    static constexpr std::array kNascosti = {
        Intervallo{0x80, 0x9f},     Intervallo{0x61c, 0x61c},   Intervallo{0x200e, 0x200f},
        Intervallo{0x202a, 0x202e}, Intervallo{0x2066, 0x2069},
    };
    static constexpr std::string_view kCifre = "0123456789abcdef";
    const auto esadecimale = [](std::string& riga, char32_t valore, int cifre) {
        for (int i = cifre - 1; i >= 0; --i) {
            riga += kCifre[(valore >> (4 * i)) & 0xf];
        }
    };
    std::string riga;
    riga.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size();) {
        const SequenzaUtf8 s = sequenzaUtf8(testo.substr(i));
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

QString argomentoDi(std::string_view byte) {
    QString testo;
    testo.reserve(static_cast<qsizetype>(byte.size()));
    for (std::size_t i = 0; i < byte.size();) {
        const SequenzaUtf8 s = sequenzaUtf8(byte.substr(i));
        if (s.lunghezza == 0) {
            testo +=
                QChar(static_cast<char16_t>(kByteGrezzo + static_cast<unsigned char>(byte[i])));
            ++i;
            continue;
        }
        testo += QStringView(QChar::fromUcs4(s.carattere));
        i += s.lunghezza;
    }
    return testo;
}

std::string byteDi(const QString& testo) {
    std::string byte;
    byte.reserve(static_cast<std::size_t>(testo.size()));
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const char16_t c = testo[i].unicode();
        if (c >= kByteGrezzo + 0x80 && c <= kByteGrezzo + 0xff) {
            byte += static_cast<char>(c - kByteGrezzo);
        } else if (QChar::isHighSurrogate(c) && i + 1 < testo.size() &&
                   testo[i + 1].isLowSurrogate()) {
            aggiungiUtf8(byte, QChar::surrogateToUcs4(c, testo[i + 1].unicode()));
            ++i;
        } else {
            aggiungiUtf8(byte, QChar::isSurrogate(c) ? char32_t{0xfffd} : char32_t{c});
        }
    }
    return byte;
}

std::string versione() {
#ifdef NUMERELLO_VERSIONE
    return "numerello " NUMERELLO_VERSIONE;
#else
    return "numerello";
#endif
}

Richiesta leggi(const QStringList& argomenti) {
    if (argomenti.size() <= 1) {
        return Finestre{};
    }
    const QString primo = argomenti.at(1);
    if (primo == u"-h" || primo == u"--help" || primo == u"-help") {
        return Testo{testoAiuto()};
    }
    if (primo == u"-v" || primo == u"--version" || primo == u"-version") {
        return Testo{versione() + "\n"};
    }
    const auto* comando = std::find_if(kComandi.begin(), kComandi.end(),
                                       [&](const Comando& c) { return q(c.parola) == primo; });
    if (comando == kComandi.end()) {
        std::vector<std::string> parole;
        for (const Comando& c : kComandi) {
            parole.emplace_back(c.parola);
        }
        return Errore{"numerello: comando " + citato(primo) + " sconosciuto; i comandi sono " +
                      elenco(parole, " e ") + " (" + std::string(kAiutoBreve) + ")"};
    }
    const Lettore lettore(*comando);

    QCommandLineParser parser;
    parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
    parser.setOptionsAfterPositionalArgumentsMode(QCommandLineParser::ParseAsOptions);
    for (const Opzione& opzione : comando->opzioni) {
        QCommandLineOption qo(q(opzione.nome), q(opzione.aiuto));
        if (!opzione.valore.empty()) {
            qo.setValueName(q(opzione.valore));
        }
        parser.addOption(qo);
    }
    parser.addOption(
        QCommandLineOption({QStringLiteral("h"), QStringLiteral("help")}, QStringLiteral("aiuto")));

    QStringList resto = argomenti.mid(2);
    resto.prepend(argomenti.at(0));
    if (!parser.parse(resto)) {
        return erroreDiLettura(parser, resto, *comando, lettore);
    }
    if (parser.isSet(QStringLiteral("help"))) {
        return Testo{testoAiuto(*comando)};
    }
    if (comando->nome != Nome::ristampa && !parser.positionalArguments().isEmpty()) {
        return lettore.errore(
            "argomento " + citato(parser.positionalArguments().front()) +
            " inatteso; le opzioni si scrivono come --intervallo 999 (numerello " +
            std::string(comando->parola) + " --help)");
    }

    const Letti letti{parser, lettore};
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
