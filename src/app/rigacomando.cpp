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
#include <charconv>
#include <span>
#include <string_view>
#include <system_error>

#include "catalogo.h"
#include "codice.h"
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
    return testo.toUtf8().toStdString();
}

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
constexpr std::array kOpzioniScheda = {o::intervallo,      o::operazioni,   o::colonne,
                                       o::inColonna,       o::quadretti,    o::tipi,
                                       o::copie,           o::intestazione, o::soluzioni,
                                       o::caratteriGrandi, o::nome,         o::soluzioniSulFoglio,
                                       o::duePerFoglio,    o::seme,         o::pdf,
                                       o::stampante};
constexpr std::array kOpzioniRistampa = {
    o::inColonna, o::quadretti,          o::intestazione, o::soluzioni, o::caratteriGrandi,
    o::nome,      o::soluzioniSulFoglio, o::duePerFoglio, o::pdf,       o::stampante};

constexpr std::array kComandi = {
    Comando{Nome::operazioni, "operazioni",
            "--intervallo INTERVALLO --tipo TIPO [--quante N] [--soluzioni] [--seme S]",
            "scrive operazioni di un tipo, una per riga, come la finestra delle operazioni",
            kOpzioniOperazioni,
            "numerello operazioni --intervallo 999 --tipo Sottrazioni --quante 5 --soluzioni"},
    Comando{Nome::scheda, "scheda",
            "--intervallo INTERVALLO --tipi T1,T2,... [--operazioni 10|20|30|40] "
            "[--colonne 1|2] [--in-colonna [--quadretti 5|10]] [--copie N] "
            "[--intestazione TESTO] [--soluzioni] [--soluzioni-sul-foglio] [--caratteri-grandi] "
            "[--nome] [--due-per-foglio] [--seme S] [--pdf FILE | --stampante CODA]",
            "stampa schede di esercizi come la finestra Stampa, sulla stampante predefinita, "
            "su una coda o in un PDF",
            kOpzioniScheda,
            "numerello scheda --intervallo 9.999 --operazioni 20 --colonne 2 "
            "--tipi \"Addizioni a 2 addendi,Sottrazioni\" --copie 25 --soluzioni --pdf "
            "schede.pdf"},
    Comando{Nome::ristampa, "ristampa",
            "CODICE [CODICE ...] [--in-colonna [--quadretti 5|10]] [--intestazione TESTO] "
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
        "del segnale se interrotto (130 con Ctrl+C).\n";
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
    const QString cartella = info.absolutePath();
    const QFileInfo infoCartella(cartella);
    if (!infoCartella.isDir()) {
        return "la cartella " + citato(QDir::toNativeSeparators(cartella)) + " di --pdf non esiste";
    }
    if (!infoCartella.isWritable()) {
        return "nella cartella " + citato(QDir::toNativeSeparators(cartella)) +
               " non si pu\u00f2 scrivere";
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
        return Uscita{Uscita::Tipo::pdf, u(file)};
    }
    if (coda) {
        const QString nome = l.v(o::stampante.nome).trimmed();
        if (nome.isEmpty()) {
            return l.lettore.errore("--stampante vuole il nome di una coda di stampa");
        }
        return Uscita{Uscita::Tipo::stampante, u(nome)};
    }
    return Uscita{};
}

std::optional<std::string> leggiIntestazione(const Letti& l) {
    if (!l.c(o::intestazione.nome)) {
        return std::nullopt;
    }
    return u(l.v(o::intestazione.nome));
}

/// --in-colonna and --quadretti; an error for squares of another size or without columns.
std::optional<Errore> leggiDisposizione(const Letti& l, bool& inColonna, int& quadretti) {
    inColonna = l.c(o::inColonna.nome);
    if (!l.c(o::quadretti.nome)) {
        return std::nullopt;
    }
    if (!inColonna) {
        return l.lettore.errore("--quadretti vale solo con --in-colonna");
    }
    const auto lato = intero(l.v(o::quadretti.nome), 5, 10);
    if (!lato || (*lato != 5 && *lato != 10)) {
        return l.lettore.errore("--quadretti " + citato(l.v(o::quadretti.nome)) +
                                " non va bene; si può scegliere 5 (mm) o 10 (1 cm)");
    }
    quadretti = static_cast<int>(*lato);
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

Aspetto leggiAspetto(const Letti& l) {
    return {l.c(o::caratteriGrandi.nome), l.c(o::nome.nome), l.c(o::soluzioniSulFoglio.nome),
            l.c(o::duePerFoglio.nome)};
}

Richiesta leggiScheda(const Letti& l) {
    const auto fascia = leggiFascia(l);
    if (const auto* e = std::get_if<Errore>(&fascia)) {
        return *e;
    }
    const Fascia& f = *std::get<const Fascia*>(fascia);
    Scheda r;
    r.fascia = indiceDi(f);
    r.limite = f.limite;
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
        r.blocchi = static_cast<int>(*operazioni / 10);
    } else {
        r.blocchi = std::clamp(static_cast<int>(tipi.size()), 1, 4);
    }
    if (tipi.size() == 1) {
        tipi.assign(static_cast<std::size_t>(r.blocchi), tipi.front());
    }
    if (tipi.size() != static_cast<std::size_t>(r.blocchi)) {
        return l.lettore.errore("--tipi d\u00e0 " + std::to_string(tipi.size()) + " tipi per " +
                                std::to_string(r.blocchi * 10) +
                                " operazioni; serve un tipo per tutti i blocchi o uno per ogni "
                                "blocco di dieci (" +
                                std::to_string(r.blocchi) + ")");
    }
    std::copy(tipi.begin(), tipi.end(), r.tipi.begin());

    if (l.c(o::colonne.nome)) {
        const auto colonne = intero(l.v(o::colonne.nome), 1, 2);
        if (!colonne) {
            return l.lettore.errore("--colonne " + citato(l.v(o::colonne.nome)) +
                                    " non va bene; si pu\u00f2 scegliere 1 o 2");
        }
        r.dueColonne = *colonne == 2;
    }
    if (const auto errore = leggiDisposizione(l, r.inColonna, r.quadretti)) {
        return *errore;
    }
    if (l.c(o::copie.nome)) {
        const auto copie = intero(l.v(o::copie.nome), 1, kMassimoCopie);
        if (!copie) {
            return l.lettore.errore("--copie " + citato(l.v(o::copie.nome)) +
                                    " non va bene; serve un numero intero da 1 a " +
                                    numeroConPunti(kMassimoCopie));
        }
        r.copie = static_cast<std::int64_t>(*copie);
    }
    r.intestazione = leggiIntestazione(l);
    r.soluzioni = l.c(o::soluzioni.nome);
    r.aspetto = leggiAspetto(l);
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
    for (const QString& testo : codici) {
        const auto letto = decodifica(u(testo));
        if (const auto* errore = std::get_if<ErroreCodice>(&letto)) {
            return l.lettore.errore("codice " + citato(testo) + " rifiutato. " +
                                    std::string(messaggio(*errore)));
        }
        r.copie.push_back(std::get<CodiceCopia>(letto));
    }
    if (const auto errore = leggiDisposizione(l, r.inColonna, r.quadretti)) {
        return *errore;
    }
    r.intestazione = leggiIntestazione(l);
    r.soluzioni = l.c(o::soluzioni.nome);
    r.aspetto = leggiAspetto(l);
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
    std::string riga;
    riga.reserve(testo.size());
    for (const char c : testo) {
        const auto* sequenza = std::find_if(kSequenze.begin(), kSequenze.end(),
                                            [c](const Sequenza& s) { return s.carattere == c; });
        if (sequenza != kSequenze.end()) {
            riga += sequenza->scritta;
        } else if (static_cast<unsigned char>(c) < 0x20 || c == '\x7f') {
            static constexpr std::string_view kCifre = "0123456789abcdef";
            riga += "\\x";
            riga += kCifre[static_cast<unsigned char>(c) >> 4];
            riga += kCifre[static_cast<unsigned char>(c) & 0xf];
        } else {
            riga += c;
        }
    }
    return riga;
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
