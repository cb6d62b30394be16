// SPDX-License-Identifier: GPL-3.0-or-later
#include "registro.h"

#include <QAtomicInteger>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QLocale>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QStandardPaths>
#include <QUrl>
#include <QUrlQuery>
#include <QVariant>

#include <algorithm>
#include <map>

#include "nomiregistro.h"
#include "schema.h"

namespace numerello {

namespace {

using schema::Motore;

// ---------------------------------------------------------------------------------------------
// How the program's values are written in the file: by name, so that a list reordered in a later
// version reads the same.

template <typename E, std::size_t N>
struct Nomi {
    // Position i holds the word for the enum value i, so each list must follow its enum's
    // declaration order.
    std::array<std::string_view, N> nomi;
    QString nome(E valore) const {
        const std::string_view n = nomi[static_cast<std::size_t>(valore)];
        return QString::fromLatin1(n.data(), std::ssize(n));
    }
    // Linear search from the first word; a text matching none, such as a word written by a newer
    // version, gives nullopt, and each reader picks its own fallback.
    std::optional<E> valore(const QString& testo) const {
        for (std::size_t i = 0; i < N; ++i) {
            if (testo == QLatin1String(nomi[i].data(), std::ssize(nomi[i]))) {
                return static_cast<E>(i);
            }
        }
        return std::nullopt;
    }
};

constexpr Nomi<Verdetto, 4> kVerdetti{{"giusta", "sbagliata", "vuota", "cambiata"}};
constexpr Nomi<Disposizione, 2> kDisposizioni{{"riga", "colonna"}};
constexpr Nomi<Supporto, 2> kSupporti{{"schermo", "carta"}};
constexpr Nomi<Dove, 7> kDove{
    {"colonna", "coppia", "operando", "prodottoParziale", "quoziente", "resto", "virgola"}};
constexpr Nomi<Svista, kSviste> kSvisteNomi{{
    "riportoDimenticato",  "riportoDoppio",     "riportoScritto",
    "sommaTuttaSotto",     "zeroMenoN",         "prestitoSulloZero",
    "zeroFaZero",          "minoreDalMaggiore", "prestitoNonRestituito",
    "riportoMoltiplicato", "tabellina",         "parzialeNonSpostato",
    "virgolaSpostata",     "zeroNelQuoziente",  "cifraAbbassata",
    "restoTroppoGrande",   "cifraDelQuoziente", "cifreScambiate",
    "colonnaSpostata",
}};
// Checks only the counts; that the words stand in the enums' order is up to each list.
static_assert(kVerdetti.nomi.size() == 4 && kSvisteNomi.nomi.size() == kSviste);

QString nomeTipo(Tipo tipo) {
    const std::string_view codice = dati(tipo).codice;
    return QString::fromLatin1(codice.data(), std::ssize(codice));
}

// Scans kDatiTipi for the stored code; an unknown code gives nullopt, which leggiPagine turns into
// add2 and the teacher's tables skip.
std::optional<Tipo> tipoDaNome(const QString& nome) {
    for (const DatiTipo& d : kDatiTipi) {
        if (nome == QLatin1String(d.codice.data(), std::ssize(d.codice)))
            return d.tipo;
    }
    return std::nullopt;
}

// The help taken, as bits.
constexpr int kPasso = 1;
constexpr int kTutta = 2;
constexpr int kSoluzioni = 4;

// One bit per kind of help: passo with soluzioni gives 1 | 4 = 5, and aiutoDaBit(5) gives back
// passo and soluzioni without tutta.
int bitAiuto(const Aiuto& a) {
    return (a.passo ? kPasso : 0) | (a.tutta ? kTutta : 0) | (a.soluzioni ? kSoluzioni : 0);
}

Aiuto aiutoDaBit(int bit) {
    return {(bit & kPasso) != 0, (bit & kTutta) != 0, (bit & kSoluzioni) != 0};
}

// The squares written in a column grid as one text: "riga,colonna,carattere,segni" per square,
// separated by ";" (segni: 1 a comma, 2 shown by a step).
QString testoQuadretti(const std::vector<QuadrettoScritto>& quadretti) {
    // Starts as an empty, non-null text, so that a grid with no squares is bound as "" and not as
    // NULL.
    QString testo = QStringLiteral("");
    for (const QuadrettoScritto& q : quadretti) {
        if (!testo.isEmpty())
            testo += QLatin1Char(';');
        // A square at riga 2, colonna 3 holding '7', with a comma and shown by a step, becomes
        // "2,3,7,3".
        testo += QString::number(q.riga) + QLatin1Char(',') + QString::number(q.colonna) +
                 QLatin1Char(',') + QLatin1Char(q.carattere) + QLatin1Char(',') +
                 QString::number((q.virgola ? 1 : 0) | (q.mostrato ? 2 : 0));
    }
    return testo;
}

std::vector<QuadrettoScritto> quadrettiDaTesto(const QString& testo) {
    std::vector<QuadrettoScritto> quadretti;
    if (testo.isEmpty())
        return quadretti;
    for (const QString& voce : testo.split(QLatin1Char(';'))) {
        const QStringList parti = voce.split(QLatin1Char(','));
        // An entry without four parts, or with a character field longer than one, is skipped and
        // the rest of the grid is still read.
        if (parti.size() != 4 || parti[2].size() != 1)
            continue;
        QuadrettoScritto q;
        q.riga = static_cast<std::int16_t>(parti[0].toInt());
        q.colonna = static_cast<std::int16_t>(parti[1].toInt());
        // The character goes back to a single byte; a character outside Latin-1 comes back as 0.
        q.carattere = parti[2][0].toLatin1();
        const int segni = parti[3].toInt();
        q.virgola = (segni & 1) != 0;
        q.mostrato = (segni & 2) != 0;
        quadretti.push_back(q);
    }
    return quadretti;
}

// Never a null QString: Qt binds that as NULL, and the texts of a page are never NULL.
QString daStd(const std::string& s) {
    return s.empty() ? QStringLiteral("") : QString::fromStdString(s);
}

// NULL and missing values come back as an empty string.
std::string aStd(const QVariant& v) {
    return v.toString().toStdString();
}

// ---------------------------------------------------------------------------------------------
// Errors: one line for each thing that can go wrong.

struct Messaggio {
    Guasto guasto;
    const char* testo;
};
constexpr std::array kMessaggi = std::to_array<Messaggio>({
    {Guasto::solaLettura, "Il registro %1 è in sola lettura: non si può scriverci."},
    {Guasto::occupato,
     "Il registro è occupato da troppo tempo da un altro Numerello: riprova fra poco."},
    {Guasto::danneggiato,
     "Il registro era danneggiato: è stato messo da parte come %1 e ne verrà cominciato uno "
     "nuovo."},
    {Guasto::versioneNuova,
     "Il registro %1 è di una versione più nuova di Numerello: aggiorna il programma per usarlo."},
    {Guasto::discoPieno,
     "Il disco è pieno: quest'ultima modifica non è stata salvata, il resto del registro è "
     "intatto."},
    {Guasto::senzaDatabase,
     "Il registro %1 non si può aprire: manca il supporto SQLite di Qt (libqt6sql6-sqlite)."},
    {Guasto::nonTrovato, "Non trovato nel registro: %1."},
    {Guasto::nomeNonValido, "Nome non valido: %1."},
    {Guasto::nomeDoppio, "C'è già %1."},
    {Guasto::elencoNonValido, "L'elenco non è stato importato: %1"},
    {Guasto::paginaNonValida, "La pagina non si può salvare: %1."},
    {Guasto::altro, "Il registro non ha potuto completare l'operazione (%1)."},
    {Guasto::nonRaggiungibile,
     "Il server del registro %1 non risponde: si continua su questo computer e le pagine "
     "partiranno quando risponde."},
    {Guasto::accessoNegato,
     "Il server del registro %1 non ha accettato l'utente o la password: controllali (intanto "
     "si continua su questo computer)."},
    {Guasto::senzaRegistro,
     "Il server %1 non ha il registro di questa versione di Numerello: l'amministratore deve "
     "eseguire «numerello registro prepara-server»."},
    {Guasto::serverVecchio,
     "Il server %1 è troppo vecchio per il registro: serve PostgreSQL 12 o più nuovo."},
    {Guasto::senzaCifratura,
     "Il server %1 è su un altro computer: il collegamento deve essere cifrato (sslmode=require "
     "o più sicuro)."},
    {Guasto::nonPermesso, "Il server del registro non permette a questo utente di farlo (%1)."},
});

// Finds the line for `guasto`; the detail is put in only where the line has a %1, and line breaks
// become spaces so the message stays on one line. A guasto without a line gives its detail as the
// message.
ErroreRegistro errore(Guasto guasto, const QString& dettaglio = {}) {
    for (const Messaggio& m : kMessaggi) {
        if (m.guasto == guasto) {
            QString testo = QString::fromUtf8(m.testo);
            if (testo.contains(QLatin1String("%1")))
                testo = testo.arg(dettaglio);
            testo.replace(QLatin1Char('\n'), QLatin1Char(' '));
            return {guasto, testo, {}};
        }
    }
    return {guasto, dettaglio, {}};
}

// SQLite's result codes (the low byte of an extended code) and what they mean to the user.
struct CodiceSqlite {
    int codice;
    Guasto guasto;
};
// Compared with the low byte of the code, so an extended code whose low byte is 5 still reads as
// occupato.
constexpr std::array kCodici = std::to_array<CodiceSqlite>({
    {5, Guasto::occupato},      // SQLITE_BUSY
    {6, Guasto::occupato},      // SQLITE_LOCKED
    {8, Guasto::solaLettura},   // SQLITE_READONLY
    {11, Guasto::danneggiato},  // SQLITE_CORRUPT
    {13, Guasto::discoPieno},   // SQLITE_FULL
    {26, Guasto::danneggiato},  // SQLITE_NOTADB
});
// A write refused by the system (a file grown past what the system allows, a full quota) comes
// back as SQLITE_IOERR_WRITE rather than SQLITE_FULL: to the user it is the same.
constexpr int kIoerrWrite = 10 | (3 << 8);

// PostgreSQL's error classes (SQLSTATE) and what they mean to the user. An error without one
// comes from the client's side: the connection is gone.
struct CodicePostgres {
    std::string_view prefisso;
    Guasto guasto;
};
constexpr std::array kCodiciPostgres = std::to_array<CodicePostgres>({
    {"08", Guasto::nonRaggiungibile},     // connection exception
    {"57P", Guasto::nonRaggiungibile},    // the server shutting down, or cannot connect now
    {"53", Guasto::discoPieno},           // insufficient resources
    {"42501", Guasto::nonPermesso},       // insufficient privilege
    {"28", Guasto::accessoNegato},        // invalid authorisation
    {"25P03", Guasto::nonRaggiungibile},  // idle in transaction too long
});

// No SQLSTATE, or a connection error, means the server was lost. Otherwise the first prefix in
// table order that matches decides: "08006" gives nonRaggiungibile, "42501" nonPermesso, "42P01"
// altro.
Guasto guastoPostgres(const QSqlError& e) {
    const QString codice = e.nativeErrorCode();
    if (codice.isEmpty() || e.type() == QSqlError::ConnectionError)
        return Guasto::nonRaggiungibile;
    for (const CodicePostgres& c : kCodiciPostgres) {
        if (codice.startsWith(QLatin1String(c.prefisso.data(), std::ssize(c.prefisso))))
            return c.guasto;
    }
    return Guasto::altro;
}

// A non-numeric code gives altro. The write error is tested before the table; its low byte is 10,
// and 778 & 0xFF = 10 matches no entry, so without this test it would be altro.
Guasto guastoDi(const QSqlError& e) {
    bool ok = false;
    const int codice = e.nativeErrorCode().toInt(&ok);
    if (!ok)
        return Guasto::altro;
    if (codice == kIoerrWrite)
        return Guasto::discoPieno;
    for (const CodiceSqlite& c : kCodici) {
        if ((codice & 0xFF) == c.codice)
            return c.guasto;
    }
    return Guasto::altro;
}

}  // namespace

// ---------------------------------------------------------------------------------------------

struct Registro::Dati {
    // Qt's name for this connection, unique within the process through gConnessioni.
    QString connessione;
    // The absolute file path, or for a server the user@host:port/database text built without the
    // password; it is what error messages name.
    QString percorso;
    Motore motore = Motore::sqlite;

    // Asks Qt not to open the connection again: a closed one stays closed.
    QSqlDatabase db() const { return QSqlDatabase::database(connessione, false); }

    // The handle must be gone, at the inner scope's end, before removeDatabase; otherwise Qt finds
    // the connection still in use.
    ~Dati() {
        {
            QSqlDatabase d = db();
            d.close();
        }
        QSqlDatabase::removeDatabase(connessione);
    }

    // Turns a driver error into the user's message, using the SQLSTATE table for PostgreSQL and
    // SQLite's numeric codes otherwise.
    ErroreRegistro errore(const QSqlError& e) const {
        const Guasto g = motore == Motore::postgres ? guastoPostgres(e) : guastoDi(e);
        switch (g) {
            case Guasto::nonRaggiungibile:
            case Guasto::accessoNegato:
                return numerello::errore(g, percorso);
            case Guasto::nonPermesso:
                // Only the first line of the server's text goes into the message.
                return numerello::errore(g, e.databaseText().section(QLatin1Char('\n'), 0, 0));
            case Guasto::solaLettura:
            case Guasto::versioneNuova:
            case Guasto::senzaDatabase:
                return numerello::errore(g, percorso);
            case Guasto::danneggiato:
                // The danneggiato message says the file was moved aside, which only apri does; an
                // error met later is reported as altro with the driver's text.
                return numerello::errore(Guasto::altro, e.text());
            case Guasto::altro:
                return numerello::errore(g, e.text());
            default:
                return numerello::errore(g);
        }
    }

    /// A statement ready to run, with `{...}` words spelled for this database.
    QSqlQuery prepara(std::string_view sql) const {
        QSqlQuery q(db());
        // Rows are read once, in order, so Qt need not keep those already read.
        q.setForwardOnly(true);
        // schema::testo spells the `{...}` words for this engine before the statement is prepared.
        q.prepare(schema::testo(sql, motore));
        return q;
    }

    /// Runs `fai` in one writing transaction: all of it is kept, or none.
    template <typename T, typename F>
    Risultato<T> scrivi(F&& fai) const {
        // Opens the transaction with the engine's own spelling of "{inizia}"; a failure here runs
        // nothing of `fai`.
        QSqlQuery q(db());
        if (!q.exec(schema::testo("{inizia}", motore)))
            return errore(q.lastError());
        // `fai` prepares its statements on the same connection, so all of them fall inside this
        // transaction.
        Risultato<T> risultato = fai();
        if (!risultato.ok()) {
            // A failing `fai` rolls back and its own error is returned; the outcome of the
            // ROLLBACK is not checked.
            q.exec(QStringLiteral("ROLLBACK"));
            return risultato;
        }
        // A COMMIT that fails gives its own error and is followed by a ROLLBACK, so nothing of
        // `fai` stays.
        if (!q.exec(QStringLiteral("COMMIT"))) {
            ErroreRegistro e = errore(q.lastError());
            q.exec(QStringLiteral("ROLLBACK"));
            return e;
        }
        return risultato;
    }
};

namespace {

using Dati = Registro::Dati;

// Binds the values by position from 0, in the order given; the statement must have exactly that
// many placeholders.
bool esegui(QSqlQuery& q, std::initializer_list<QVariant> valori) {
    int i = 0;
    for (const QVariant& v : valori)
        q.bindValue(i++, v);
    return q.exec();
}

bool ordinePerNome(const QString& a, const QString& b) {
    // Compares the case-folded names in the user's locale; names that still tie, such as "anna"
    // and "Anna", fall back to an exact comparison, so the sort always puts them in the same
    // order.
    const int c = QString::localeAwareCompare(a.toCaseFolded(), b.toCaseFolded());
    return c != 0 ? c < 0 : a < b;
}

bool identificativoValido(const std::string& id) {
    // Exactly 32 characters, each a digit or a lowercase letter a–f; uppercase hexadecimal is
    // refused.
    return id.size() == 32 && std::all_of(id.begin(), id.end(), [](char c) {
               return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f');
           });
}

// Weeks begin on Monday: 1970-01-05 00:00 UTC.
constexpr std::int64_t kOrigineSerie = 4LL * 24 * 60 * 60 * 1000;

// The latest attempt of each page, with what it said of each operation.
constexpr std::string_view kUltimi =
    " FROM pagine p JOIN esiti e ON e.pagina = p.id AND e.ultimo = 1 ";
// Only results judged right or wrong count in rates and histories; empty and changed answers are
// left out.
constexpr std::string_view kGiudicata = " e.verdetto IN ('giusta', 'sbagliata') ";

// Pages read back: the rows of `pagine` chosen by `dove`, with everything they hold.
Risultato<std::vector<PaginaPratica>> leggiPagine(const Dati& d, std::string_view dove,
                                                  std::initializer_list<QVariant> valori) {
    // `dove` is appended as written, so it carries the WHERE, ORDER and LIMIT; `valori` fill its
    // placeholders in order.
    std::string sql =
        "SELECT id, identificativo, iniziata, intervallo, tipo, supporto, codice, tentativi "
        "FROM pagine ";
    sql += dove;
    QSqlQuery q = d.prepara(sql);
    if (!esegui(q, valori))
        return d.errore(q.lastError());
    // Every page row is read before the per-page queries run, each page keeping its row id for
    // them.
    std::vector<std::pair<qint64, PaginaPratica>> pagine;
    while (q.next()) {
        PaginaPratica p;
        p.identificativo = aStd(q.value(1));
        p.iniziata = q.value(2).toLongLong();
        p.intervallo = aStd(q.value(3));
        p.tipo = tipoDaNome(q.value(4).toString()).value_or(Tipo::add2);
        p.supporto = kSupporti.valore(q.value(5).toString()).value_or(Supporto::schermo);
        p.codice = aStd(q.value(6));
        // The stored count of checks sizes the list; a negative count gives none, and rows for
        // checks past it are ignored.
        p.tentativi.resize(static_cast<std::size_t>(std::max(0, q.value(7).toInt())));
        pagine.emplace_back(q.value(0).toLongLong(), std::move(p));
    }
    // These three statements are prepared once and run again for each page with its id.
    QSqlQuery op =
        d.prepara("SELECT indice, testo FROM operazioni WHERE pagina = ? ORDER BY indice");
    QSqlQuery te = d.prepara(
        "SELECT numero, quando, disposizione, operazione, millisecondi, esiti FROM tentativi "
        "WHERE pagina = ? ORDER BY numero");
    QSqlQuery es = d.prepara(
        "SELECT numero, indice, verdetto, col_punto, risposta, quadretti, svista, dove, luogo, "
        "aiuto, millisecondi FROM esiti WHERE pagina = ? ORDER BY numero, indice");
    std::vector<PaginaPratica> risultato;
    risultato.reserve(pagine.size());
    for (auto& [id, p] : pagine) {
        if (!esegui(op, {id}))
            return d.errore(op.lastError());
        while (op.next())
            p.operazioni.push_back(aStd(op.value(1)));
        if (!esegui(te, {id}))
            return d.errore(te.lastError());
        // -1 marks a check that has no row in `tentativi`; such a check keeps the size it copies
        // from the one before.
        std::vector<int> quanti(p.tentativi.size(), -1);
        while (te.next()) {
            const auto n = static_cast<std::size_t>(te.value(0).toInt());
            if (n >= p.tentativi.size())
                continue;
            Tentativo& t = p.tentativi[n];
            t.quando = te.value(1).toLongLong();
            t.disposizione =
                kDisposizioni.valore(te.value(2).toString()).value_or(Disposizione::inRiga);
            t.operazione = te.value(3).toInt();
            t.millisecondi = te.value(4).toLongLong();
            quanti[n] = te.value(5).toInt();
        }
        if (!esegui(es, {id}))
            return d.errore(es.lastError());
        // Each check starts from what the one before said, and its own rows change that.
        std::size_t preparati = 0;
        // Fills checks in order up to `fino`: each starts as a copy of the one before and is cut
        // to its stored size. Rows are stored only for operations a check changed, so the copy
        // supplies the rest. Example: check 0 has rows for operations 0–2 and check 1 only for
        // operation 1; check 1 copies all three, then its one row replaces operation 1.
        const auto prepara = [&](std::size_t fino) {
            for (; preparati < std::min(fino, p.tentativi.size()); ++preparati) {
                std::vector<EsitoOperazione>& esiti = p.tentativi[preparati].esiti;
                if (preparati > 0)
                    esiti = p.tentativi[preparati - 1].esiti;
                if (quanti[preparati] >= 0)
                    esiti.resize(static_cast<std::size_t>(quanti[preparati]));
            }
        };
        while (es.next()) {
            const auto n = static_cast<std::size_t>(es.value(0).toInt());
            const auto i = static_cast<std::size_t>(es.value(1).toInt());
            if (n >= p.tentativi.size())
                continue;
            // Check n is filled from check n−1 before its own rows are applied; rows come ordered
            // by numero, so check n−1 already holds all of its rows.
            prepara(n + 1);
            std::vector<EsitoOperazione>& esiti = p.tentativi[n].esiti;
            // A row whose index lies beyond the stored count still widens the list, so it is not
            // lost.
            if (esiti.size() <= i)
                esiti.resize(i + 1);
            EsitoOperazione& e = esiti[i];
            // Cleared before filling, so nothing copied from the check before survives in this
            // row, and a NULL svista leaves it empty.
            e = {};
            e.verdetto = kVerdetti.valore(es.value(2).toString()).value_or(Verdetto::vuota);
            e.colPunto = es.value(3).toInt() != 0;
            e.risposta = aStd(es.value(4));
            e.quadretti = quadrettiDaTesto(es.value(5).toString());
            if (!es.value(6).isNull())
                e.svista = kSvisteNomi.valore(es.value(6).toString());
            e.luogo.dove = kDove.valore(es.value(7).toString()).value_or(Dove::colonna);
            e.luogo.indice = es.value(8).toInt();
            e.aiuto = aiutoDaBit(es.value(9).toInt());
            e.millisecondi = es.value(10).toLongLong();
        }
        // Checks after the last row with results still get their copies.
        prepara(p.tentativi.size());
        risultato.push_back(std::move(p));
    }
    return risultato;
}

// A CSV field: quoted when it holds a separator, a quote or a line break. A text a spreadsheet
// would run as a formula (a name beginning with "=") gets a leading apostrophe.
QString campoCsv(QString testo, bool testoLibero = false) {
    // A free text beginning with =, +, -, @, a tab or a carriage return gets a leading apostrophe:
    // "=SOMMA(A1)" becomes "'=SOMMA(A1)".
    if (testoLibero && !testo.isEmpty() && QStringLiteral("=+-@\t\r").contains(testo.front())) {
        testo.prepend(QLatin1Char('\''));
    }
    // Quoted when it holds a comma, a quote or a line break, with inner quotes doubled: Rossi,
    // "Anna" becomes "Rossi, ""Anna""".
    if (testo.contains(QLatin1Char(',')) || testo.contains(QLatin1Char('"')) ||
        testo.contains(QLatin1Char('\n')) || testo.contains(QLatin1Char('\r'))) {
        testo.replace(QLatin1String("\""), QLatin1String("\"\""));
        return QLatin1Char('"') + testo + QLatin1Char('"');
    }
    return testo;
}

QString dataIso(qint64 ms) {
    // ISO 8601 in UTC, with milliseconds, whatever the machine's time zone.
    return QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs);
}

// Moves a damaged file (and its log) aside under a name no file has yet.
QString mettiDaParte(const QString& percorso) {
    // The new name is the old base name, ".danneggiato-", the UTC time to the second, and the old
    // suffix. A name already taken gets "-2", "-3" and so on before the suffix, up to 999.
    const QFileInfo info(percorso);
    const QString base = info.dir().filePath(
        info.completeBaseName() + QStringLiteral(".danneggiato-") +
        QDateTime::currentDateTimeUtc().toString(QStringLiteral("yyyyMMdd-HHmmss")));
    const QString estensione =
        info.suffix().isEmpty() ? QString() : QLatin1Char('.') + info.suffix();
    for (int n = 1; n < 1000; ++n) {
        const QString nuovo =
            base + (n == 1 ? QString() : QLatin1Char('-') + QString::number(n)) + estensione;
        // A name counts as taken when its log exists too, so a moved file is never paired with
        // another file's log.
        if (QFileInfo::exists(nuovo) || QFileInfo::exists(nuovo + QStringLiteral("-wal"))) {
            continue;
        }
        // QFile::rename never replaces an existing file.
        if (!QFile::rename(percorso, nuovo))
            return {};
        // The log goes with the file, so the copy set aside keeps the changes not yet written into
        // it; the shared-memory index is only removed, since SQLite builds it again from the log.
        QFile::rename(percorso + QStringLiteral("-wal"), nuovo + QStringLiteral("-wal"));
        QFile::remove(percorso + QStringLiteral("-shm"));
        return nuovo;
    }
    return {};
}

constexpr QFileDevice::Permissions kSoloProprietario =
    QFileDevice::ReadOwner | QFileDevice::WriteOwner;
// Any permission for group or others, tested on files left from before.
constexpr QFileDevice::Permissions kAltri = QFileDevice::ReadGroup | QFileDevice::WriteGroup |
                                            QFileDevice::ExeGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther | QFileDevice::ExeOther;

// Shared by every Registro in the process; each connection takes the next number, atomically, so
// names never repeat across threads.
QAtomicInteger<int> gConnessioni;

}  // namespace

// ---------------------------------------------------------------------------------------------

Registro::Registro(std::unique_ptr<Dati> dati) : d_(std::move(dati)) {}
Registro::~Registro() = default;

QString Registro::percorsoPredefinito() {
    // The data folder of the program named "numerello", whichever program of ours asks (the
    // windows, the command line, a test).
    return QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) +
           QStringLiteral("/numerello/registro.sqlite");
}

int Registro::versioneSchema() {
    return schema::versioneAttuale();
}

QString Registro::percorso() const {
    return d_->percorso;
}

bool Registro::suServer() const {
    return d_->motore == Motore::postgres;
}

// Only these two schemes mean a server; any other text, the empty one included, is a file path.
bool eServer(const QString& percorso) {
    return percorso.startsWith(QLatin1String("postgresql://")) ||
           percorso.startsWith(QLatin1String("postgres://"));
}

namespace {

// The oldest PostgreSQL the register's SQL runs on.
constexpr int kVersionePostgres = 120000;

// A server on this machine: its socket, or its loopback address.
bool suQuestoComputer(const QString& host) {
    static const QStringList kLocali = {QStringLiteral("localhost"), QStringLiteral("127.0.0.1"),
                                        QStringLiteral("::1"), QStringLiteral("[::1]")};
    // An empty host, or one beginning with '/' or '@', is a local socket for libpq; the loopback
    // names are compared ignoring case.
    return host.isEmpty() || host.startsWith(QLatin1Char('/')) ||
           host.startsWith(QLatin1Char('@')) || kLocali.contains(host, Qt::CaseInsensitive);
}

// Connects to the server named by a URI (what the URI leaves out, libpq takes from the PG
// environment variables). TLS is required unless the server is on this machine.
Risultato<Fatto> collegaServer(Dati& d, const OpzioniRegistro& opzioni) {
    // Checked first, so a machine without the driver gets its own message rather than a failed
    // connection.
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL"))) {
        return ErroreRegistro{Guasto::senzaDatabase,
                              QStringLiteral("Il registro sul server non si può aprire: manca il "
                                             "supporto PostgreSQL di Qt (libqt6sql6-psql)."),
                              {}};
    }
    // Strict parsing: a malformed URI is caught by isValid() below.
    const QUrl url(opzioni.percorso, QUrl::StrictMode);
    const QUrlQuery query(url);
    const auto voce = [&](const char* nome) {
        return query.queryItemValue(QString::fromLatin1(nome), QUrl::FullyDecoded);
    };
    const auto oppure = [](const QString& a, const QString& b) { return a.isEmpty() ? b : a; };
    // The URI's host, else ?host=, else PGHOST; this one is used only for the description and the
    // TLS rule, while the connection itself gets no PGHOST.
    const QString host = oppure(oppure(url.host(), voce("host")), qEnvironmentVariable("PGHOST"));
    // QUrl gives -1 for a URI without a port, so only a positive port counts; ?port= comes second.
    const QString porta =
        oppure(url.port() > 0 ? QString::number(url.port()) : QString(), voce("port"));
    // "/registro" gives "registro"; with no path, ?dbname= is used.
    const QString database = oppure(url.path().mid(1), voce("dbname"));
    const QString utente = oppure(url.userName(QUrl::FullyDecoded), voce("user"));
    // The sslmode in the URI wins over PGSSLMODE; with neither set the mode stays empty.
    const QString modo = oppure(voce("sslmode"), qEnvironmentVariable("PGSSLMODE"));
    // What others see of the server: never its password.
    d.percorso = QStringLiteral("%1%2%3%4")
                     .arg(utente.isEmpty() ? QString() : utente + QLatin1Char('@'),
                          host.isEmpty() ? QStringLiteral("localhost") : host,
                          porta.isEmpty() ? QString() : QLatin1Char(':') + porta,
                          database.isEmpty() ? QString() : QLatin1Char('/') + database);
    // Tested after the description is built, so even this error names the server.
    if (!url.isValid() || !eServer(opzioni.percorso))
        return errore(Guasto::nonRaggiungibile, d.percorso);

    // Further settings of the URI go to libpq as they are, if they are plain words.
    static const QRegularExpression kParola(QStringLiteral("^[A-Za-z0-9_./:+-]*$"));
    QStringList impostazioni;
    for (const auto& [chiave, valore] : query.queryItems(QUrl::FullyDecoded)) {
        // These five items are set on the connection separately and are not passed again as
        // options.
        if (QStringList{QStringLiteral("host"), QStringLiteral("port"), QStringLiteral("dbname"),
                        QStringLiteral("user"), QStringLiteral("password")}
                .contains(chiave)) {
            continue;
        }
        // Options are joined with ';' into one text, so a key or value with any other character (a
        // space, ';', '=') ends the attempt rather than being passed on.
        if (!kParola.match(chiave).hasMatch() || !kParola.match(valore).hasMatch())
            return errore(Guasto::nonRaggiungibile, d.percorso);
        impostazioni << chiave + QLatin1Char('=') + valore;
    }
    static const QStringList kCifrato = {QStringLiteral("require"), QStringLiteral("verify-ca"),
                                         QStringLiteral("verify-full")};
    // A remote server with no sslmode gets sslmode=require; one with disable, allow or prefer is
    // refused with senzaCifratura.
    if (!suQuestoComputer(host)) {
        if (modo.isEmpty())
            impostazioni << QStringLiteral("sslmode=require");
        else if (!kCifrato.contains(modo))
            return errore(Guasto::senzaCifratura, d.percorso);
    }
    // In whole seconds, at least 2: attesa 10000 gives 10, and 1500 gives 1500 / 1000 = 1, raised
    // to 2.
    impostazioni << QStringLiteral("connect_timeout=%1").arg(std::max(2, opzioni.attesa / 1000));
    impostazioni << QStringLiteral("application_name=numerello");
    // A network that drops without a word is noticed within seconds, not minutes.
    impostazioni << QStringLiteral("tcp_user_timeout=%1").arg(std::max(2000, opzioni.attesa));
    // An idle connection is probed after 5 s, then twice 2 s apart, so a silent peer is dropped
    // after about 9 s.
    impostazioni << QStringLiteral("keepalives_idle=5") << QStringLiteral("keepalives_interval=2")
                 << QStringLiteral("keepalives_count=2");

    // Set before the connection opens, so d.errore reads later errors by their SQLSTATE.
    d.motore = Motore::postgres;
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), d.connessione);
    // Only the URI's or the query's host; when both are empty libpq chooses, from PGHOST or its
    // own default.
    db.setHostName(oppure(url.host(), voce("host")));
    if (!porta.isEmpty())
        db.setPort(porta.toInt());
    db.setDatabaseName(database);
    db.setUserName(utente);
    // A password given in the options wins over one written in the URI.
    db.setPassword(oppure(opzioni.parola, url.password(QUrl::FullyDecoded)));
    db.setConnectOptions(impostazioni.join(QLatin1Char(';')));
    // A failed open is sorted by the driver's text. A text with "database" and "does not exist"
    // gives senzaRegistro; another listed phrase, such as a missing role, gives accessoNegato;
    // anything else nonRaggiungibile.
    if (!db.open()) {
        const QString testo = db.lastError().text();
        static const std::array kAccesso = {"password authentication failed",
                                            "no password supplied", "authentication failed",
                                            "does not exist", "permission denied"};
        for (const char* frase : kAccesso) {
            if (testo.contains(QLatin1String(frase))) {
                return errore(testo.contains(QLatin1String("database")) &&
                                      testo.contains(QLatin1String("does not exist"))
                                  ? Guasto::senzaRegistro
                                  : Guasto::accessoNegato,
                              d.percorso);
            }
        }
        return errore(Guasto::nonRaggiungibile, d.percorso);
    }
    QSqlQuery q(db);
    // server_version_num is a plain number: 110009 is below 120000 and refused, 160002 passes.
    if (!q.exec(QStringLiteral("SHOW server_version_num")) || !q.next())
        return d.errore(q.lastError());
    if (q.value(0).toInt() < kVersionePostgres)
        return errore(Guasto::serverVecchio, d.percorso);
    return Fatto{};
}

// Always succeeds; the shape of a result lets callers take the value directly.
Risultato<std::unique_ptr<Dati>> nuoviDati() {
    auto d = std::make_unique<Dati>();
    d->connessione =
        QStringLiteral("numerello-registro-%1").arg(gConnessioni.fetchAndAddOrdered(1));
    return d;
}

}  // namespace

Risultato<int> Registro::preparaServer(const OpzioniRegistro& opzioni) {
    auto d = std::move(nuoviDati()).valore();
    if (auto r = collegaServer(*d, opzioni); !r.ok())
        return r.errore();
    QSqlDatabase db = d->db();
    // A negative version is refused as senzaRegistro, and a version newer than this program's
    // leaves the server untouched.
    const int versione = schema::versione(db);
    if (versione < 0)
        return errore(Guasto::senzaRegistro, d->percorso);
    if (versione > schema::versioneAttuale())
        return errore(Guasto::versioneNuova, d->percorso);
    QSqlError e;
    // Brings the layout up to this program's version; schema::aggiorna fills `e` when it fails.
    if (!schema::aggiorna(db, schema::versioneAttuale(), &e))
        return d->errore(e);
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("SELECT current_database()")) || !q.next())
        return d->errore(q.lastError());
    // The database's own name as a quoted identifier, inner quotes doubled: regi"stro becomes
    // "regi""stro".
    const QString nome = QLatin1Char('"') +
                         q.value(0).toString().replace(QLatin1String("\""), QLatin1String("\"\"")) +
                         QLatin1Char('"');
    // All rights are granted in one transaction: a failing statement rolls back those before it.
    if (!q.exec(QStringLiteral("BEGIN")))
        return d->errore(q.lastError());
    for (std::string_view istruzione : schema::diritti()) {
        QString sql = QString::fromUtf8(istruzione.data(), std::ssize(istruzione));
        // Each statement names the current database through this placeholder.
        sql.replace(QLatin1String("CURRENT_DATABASE_PLACEHOLDER"), nome);
        if (!q.exec(sql)) {
            ErroreRegistro errore = d->errore(q.lastError());
            q.exec(QStringLiteral("ROLLBACK"));
            return errore;
        }
    }
    if (!q.exec(QStringLiteral("COMMIT")))
        return d->errore(q.lastError());
    // The layout version now on the server.
    return schema::versioneAttuale();
}

Risultato<std::unique_ptr<Registro>> Registro::apri(const OpzioniRegistro& opzioni) {
    if (eServer(opzioni.percorso)) {
        // On a server the layout is made and brought up to date by `preparaServer` only.
        auto d = std::move(nuoviDati()).valore();
        if (auto r = collegaServer(*d, opzioni); !r.ok())
            return r.errore();
        QSqlDatabase db = d->db();
        const int versione = schema::versione(db);
        // On a server the version must be exactly this program's: a newer one gives versioneNuova,
        // any other senzaRegistro, whose message sends the administrator to prepara-server.
        if (versione > schema::versioneAttuale())
            return errore(Guasto::versioneNuova, d->percorso);
        if (versione != schema::versioneAttuale())
            return errore(Guasto::senzaRegistro, d->percorso);
        // Drops this handle before the Registro takes the connection, so no copy of it outlives
        // the Dati that removes it.
        db = QSqlDatabase();
        return std::unique_ptr<Registro>(new Registro(std::move(d)));
    }
    // An empty path means the default file; the absolute path is what errors name and the
    // connection opens.
    const QString percorso =
        QFileInfo(opzioni.percorso.isEmpty() ? percorsoPredefinito() : opzioni.percorso)
            .absoluteFilePath();
    const QFileInfo info(percorso);
    if (!QSqlDatabase::isDriverAvailable(QStringLiteral("QSQLITE"))) {
        return errore(Guasto::senzaDatabase, percorso);
    }
    QDir cartella = info.dir();
    // A missing folder is made with its parents, readable only by its owner; failing to make it is
    // reported as read-only.
    if (!cartella.exists()) {
        if (!QDir().mkpath(cartella.path()))
            return errore(Guasto::solaLettura, percorso);
        QFile::setPermissions(cartella.path(), kSoloProprietario | QFileDevice::ExeOwner);
    }
    const QFileInfo infoCartella(cartella.path());
    // A new file is created, with owner-only permissions, before SQLite opens it. If creating
    // fails because another process made it meanwhile, opening goes on.
    if (!info.exists()) {
        if (!infoCartella.isWritable())
            return errore(Guasto::solaLettura, percorso);
        // Created readable by its owner only before SQLite opens it: its log files take the
        // same permissions.
        QFile nuovo(percorso);
        if (!nuovo.open(QIODevice::WriteOnly | QIODevice::NewOnly, kSoloProprietario) &&
            !QFileInfo::exists(percorso)) {
            return errore(Guasto::solaLettura, percorso);
        }
    } else {
        if (!info.isWritable())
            return errore(Guasto::solaLettura, percorso);
        // A folder that cannot be written is accepted only when the log file already exists, since
        // SQLite's write-ahead log lives beside the file.
        if (!infoCartella.isWritable() && !QFileInfo::exists(percorso + QStringLiteral("-wal"))) {
            return errore(Guasto::solaLettura, percorso);
        }
        // A file from before: readable by its owner only from now on.
        for (const QString& f :
             {percorso, percorso + QStringLiteral("-wal"), percorso + QStringLiteral("-shm")}) {
            // Narrowed only where group or others have any permission, and only on files with the
            // same owner as the register.
            if (QFileInfo::exists(f) && (QFile::permissions(f) & kAltri) &&
                QFileInfo(f).ownerId() == info.ownerId()) {
                QFile::setPermissions(f, kSoloProprietario);
            }
        }
    }

    auto d = std::make_unique<Dati>();
    d->percorso = percorso;
    d->connessione =
        QStringLiteral("numerello-registro-%1").arg(gConnessioni.fetchAndAddOrdered(1));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), d->connessione);
        db.setDatabaseName(percorso);
        // SQLite waits this many milliseconds for a lock before giving up; a negative wait becomes
        // 0.
        db.setConnectOptions(
            QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(std::max(0, opzioni.attesa)));
        if (!db.open())
            return d->errore(db.lastError());
    }
    QSqlDatabase db = d->db();
    // The engine is asked of the open connection itself.
    d->motore = schema::motore(db);

    // Whether the file is a database at all, and a sound one: a damaged file is moved aside
    // before anything is written to it.
    const auto danneggiato = [&]() -> ErroreRegistro {
        // Releases the handle and the Dati, closing and removing the connection, before the file
        // is renamed. spostatoIn stays empty when the move failed, and the message then names the
        // original path.
        db = QSqlDatabase();
        d.reset();
        const QString altrove = mettiDaParte(percorso);
        ErroreRegistro e = errore(Guasto::danneggiato, altrove.isEmpty() ? percorso : altrove);
        e.spostatoIn = altrove;
        return e;
    };
    QSqlQuery q(db);
    // quick_check(1) reports "ok" or the first problem found. A failure with a corrupt or
    // not-a-database code counts as damage; any other failure, such as a lock, is reported and the
    // file is left as it is.
    if (!q.exec(QStringLiteral("PRAGMA quick_check(1)")) || !q.next()) {
        if (guastoDi(q.lastError()) == Guasto::danneggiato) {
            // The query lets go of the connection first, so danneggiato() can remove it.
            q = QSqlQuery();
            return danneggiato();
        }
        return d->errore(q.lastError());
    }
    if (q.value(0).toString() != QLatin1String("ok")) {
        q = QSqlQuery();
        return danneggiato();
    }
    // A file of another program, or of a newer Numerello, is left as it is.
    const int versione = schema::versione(db);
    // A file with no register version is treated as damaged and moved aside; a newer version is
    // left untouched and refused.
    if (versione < 0) {
        q = QSqlQuery();
        return danneggiato();
    }
    if (versione > schema::versioneAttuale())
        return errore(Guasto::versioneNuova, percorso);
    // Foreign keys keep no page without its pupil; deleted records are overwritten, not only
    // unlinked; the write-ahead log lets a window read while another saves. A save that has
    // returned outlives the program however it ends; synchronising the log only at checkpoints
    // keeps a save within a few milliseconds, at the price of the last seconds of work after a
    // power cut (the file stays sound).
    for (const char* pragma : {"PRAGMA foreign_keys = ON", "PRAGMA secure_delete = ON",
                               "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"}) {
        // Run before any update of the layout, so schema::aggiorna already works with foreign keys
        // on and the write-ahead log.
        if (!q.exec(QString::fromLatin1(pragma)))
            return d->errore(q.lastError());
    }
    // Only an older layout is updated; one at this version is opened as it is.
    if (versione < schema::versioneAttuale()) {
        QSqlError e;
        if (!schema::aggiorna(db, schema::versioneAttuale(), &e))
            return d->errore(e);
    }
    // Query and handle are released before the connection passes to the Registro.
    q = QSqlQuery();
    db = QSqlDatabase();
    return std::unique_ptr<Registro>(new Registro(std::move(d)));
}

// ---------------------------------------------------------------------------------------------
// Classes

Risultato<std::vector<Classe>> Registro::classi() const {
    // Sorted here with ordinePerNome, not in SQL, so SQLite and PostgreSQL give the same order.
    QSqlQuery q = d_->prepara("SELECT id, nome FROM classi");
    if (!q.exec())
        return d_->errore(q.lastError());
    std::vector<Classe> classi;
    while (q.next())
        classi.push_back({q.value(0).toLongLong(), q.value(1).toString()});
    std::sort(classi.begin(), classi.end(),
              [](const Classe& a, const Classe& b) { return ordinePerNome(a.nome, b.nome); });
    return classi;
}

Risultato<Classe> Registro::trovaClasse(const QString& nome) const {
    // Looked up by key: "  classe  3A " and "Classe 3a" find the same class.
    QSqlQuery q = d_->prepara("SELECT id, nome FROM classi WHERE chiave = ?");
    if (!esegui(q, {chiaveNome(nome)}))
        return d_->errore(q.lastError());
    if (!q.next())
        return errore(Guasto::nonTrovato, QStringLiteral("la classe «%1»").arg(nome));
    return Classe{q.value(0).toLongLong(), q.value(1).toString()};
}

Risultato<Classe> Registro::creaClasse(const QString& nome) {
    // A name is checked before any transaction opens; inside it, the key is checked for a
    // duplicate before the insert, and the cleaned name is what gets stored.
    if (auto perche = nomeNonValido(nome))
        return errore(Guasto::nomeNonValido, *perche);
    return d_->scrivi<Classe>([&]() -> Risultato<Classe> {
        QSqlQuery c = d_->prepara("SELECT id FROM classi WHERE chiave = ?");
        if (!esegui(c, {chiaveNome(nome)}))
            return d_->errore(c.lastError());
        if (c.next()) {
            return errore(Guasto::nomeDoppio,
                          QStringLiteral("una classe «%1»").arg(pulisciNome(nome)));
        }
        QSqlQuery q = d_->prepara("INSERT INTO classi (nome, chiave) VALUES (?, ?) RETURNING id");
        if (!esegui(q, {pulisciNome(nome), chiaveNome(nome)}) || !q.next()) {
            return d_->errore(q.lastError());
        }
        return Classe{q.value(0).toLongLong(), pulisciNome(nome)};
    });
}

Risultato<Fatto> Registro::rinominaClasse(std::int64_t classe, const QString& nome) {
    if (auto perche = nomeNonValido(nome))
        return errore(Guasto::nomeNonValido, *perche);
    return d_->scrivi<Fatto>([&]() -> Risultato<Fatto> {
        // Excludes the class itself, so renaming to a name differing only in case or spacing is
        // allowed.
        QSqlQuery c = d_->prepara("SELECT id FROM classi WHERE chiave = ? AND id <> ?");
        if (!esegui(c, {chiaveNome(nome), QVariant::fromValue(classe)})) {
            return d_->errore(c.lastError());
        }
        if (c.next()) {
            return errore(Guasto::nomeDoppio,
                          QStringLiteral("una classe «%1»").arg(pulisciNome(nome)));
        }
        QSqlQuery q = d_->prepara("UPDATE classi SET nome = ?, chiave = ? WHERE id = ?");
        if (!esegui(q, {pulisciNome(nome), chiaveNome(nome), QVariant::fromValue(classe)})) {
            return d_->errore(q.lastError());
        }
        // No row changed means no such class; the transaction is rolled back and nonTrovato
        // returned.
        if (q.numRowsAffected() == 0)
            return errore(Guasto::nonTrovato, QStringLiteral("la classe"));
        return Fatto{};
    });
}

namespace {

// After removing records, the log that still holds their old pages is copied into the file
// (where SQLite has overwritten them) and emptied.
void svuotaLog(const Dati& d) {
    // Only for SQLite; the checkpoint's result is not checked, so the removal stands even when
    // emptying the log fails.
    if (d.motore != Motore::sqlite)
        return;
    QSqlQuery q(d.db());
    q.exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
}

}  // namespace

Risultato<Fatto> Registro::eliminaClasse(std::int64_t classe) {
    Risultato<Fatto> r = d_->scrivi<Fatto>([&]() -> Risultato<Fatto> {
        QSqlQuery q = d_->prepara("DELETE FROM classi WHERE id = ?");
        if (!esegui(q, {QVariant::fromValue(classe)}))
            return d_->errore(q.lastError());
        if (q.numRowsAffected() == 0)
            return errore(Guasto::nonTrovato, QStringLiteral("la classe"));
        return Fatto{};
    });
    // The log is emptied only after the removal has been committed.
    if (r.ok())
        svuotaLog(*d_);
    return r;
}

// ---------------------------------------------------------------------------------------------
// Pupils

Risultato<std::vector<Alunno>> Registro::alunni(std::int64_t classe) const {
    // Pupils of one class, sorted with ordinePerNome like the classes.
    QSqlQuery q = d_->prepara("SELECT id, nome FROM alunni WHERE classe = ?");
    if (!esegui(q, {QVariant::fromValue(classe)}))
        return d_->errore(q.lastError());
    std::vector<Alunno> alunni;
    while (q.next())
        alunni.push_back({q.value(0).toLongLong(), classe, q.value(1).toString()});
    std::sort(alunni.begin(), alunni.end(),
              [](const Alunno& a, const Alunno& b) { return ordinePerNome(a.nome, b.nome); });
    return alunni;
}

Risultato<Alunno> Registro::trovaAlunno(std::int64_t classe, const QString& nome) const {
    QSqlQuery q = d_->prepara("SELECT id, nome FROM alunni WHERE classe = ? AND chiave = ?");
    if (!esegui(q, {QVariant::fromValue(classe), chiaveNome(nome)}))
        return d_->errore(q.lastError());
    if (!q.next())
        return errore(Guasto::nonTrovato, QStringLiteral("l'alunno «%1»").arg(nome));
    return Alunno{q.value(0).toLongLong(), classe, q.value(1).toString()};
}

namespace {

Risultato<Alunno> inserisciAlunno(const Dati& d, std::int64_t classe, const QString& nome) {
    // The class is looked up first, so a missing class gives nonTrovato instead of a failed
    // insert.
    QSqlQuery c = d.prepara("SELECT id FROM classi WHERE id = ?");
    if (!esegui(c, {QVariant::fromValue(classe)}))
        return d.errore(c.lastError());
    if (!c.next())
        return errore(Guasto::nonTrovato, QStringLiteral("la classe"));
    QSqlQuery q =
        d.prepara("INSERT INTO alunni (classe, nome, chiave) VALUES (?, ?, ?) RETURNING id");
    if (!esegui(q, {QVariant::fromValue(classe), pulisciNome(nome), chiaveNome(nome)}) ||
        !q.next()) {
        return d.errore(q.lastError());
    }
    return Alunno{q.value(0).toLongLong(), classe, pulisciNome(nome)};
}

// Whether another pupil of the class has the same key; `tranne` excludes one id (the pupil being
// renamed), and callers that exclude none pass -1. A failed query also returns false and fills
// `e`, so callers test e.isValid() after false.
bool alunnoEsiste(const Dati& d, std::int64_t classe, const QString& nome, std::int64_t tranne,
                  QSqlError* e) {
    QSqlQuery c = d.prepara("SELECT id FROM alunni WHERE classe = ? AND chiave = ? AND id <> ?");
    if (!esegui(c, {QVariant::fromValue(classe), chiaveNome(nome), QVariant::fromValue(tranne)})) {
        *e = c.lastError();
        return false;
    }
    return c.next();
}

}  // namespace

Risultato<Alunno> Registro::aggiungiAlunno(std::int64_t classe, const QString& nome) {
    if (auto perche = nomeNonValido(nome))
        return errore(Guasto::nomeNonValido, *perche);
    return d_->scrivi<Alunno>([&]() -> Risultato<Alunno> {
        QSqlError e;
        // The duplicate check and the insert run in one transaction.
        if (alunnoEsiste(*d_, classe, nome, -1, &e)) {
            return errore(Guasto::nomeDoppio,
                          QStringLiteral("un alunno «%1» nella classe").arg(pulisciNome(nome)));
        }
        if (e.isValid())
            return d_->errore(e);
        return inserisciAlunno(*d_, classe, nome);
    });
}

Risultato<Fatto> Registro::rinominaAlunno(std::int64_t alunno, const QString& nome) {
    if (auto perche = nomeNonValido(nome))
        return errore(Guasto::nomeNonValido, *perche);
    return d_->scrivi<Fatto>([&]() -> Risultato<Fatto> {
        // The pupil's class is read first, since names need be unique only within a class.
        QSqlQuery c = d_->prepara("SELECT classe FROM alunni WHERE id = ?");
        if (!esegui(c, {QVariant::fromValue(alunno)}))
            return d_->errore(c.lastError());
        if (!c.next())
            return errore(Guasto::nonTrovato, QStringLiteral("l'alunno"));
        QSqlError e;
        if (alunnoEsiste(*d_, c.value(0).toLongLong(), nome, alunno, &e)) {
            return errore(Guasto::nomeDoppio,
                          QStringLiteral("un alunno «%1» nella classe").arg(pulisciNome(nome)));
        }
        if (e.isValid())
            return d_->errore(e);
        QSqlQuery q = d_->prepara("UPDATE alunni SET nome = ?, chiave = ? WHERE id = ?");
        if (!esegui(q, {pulisciNome(nome), chiaveNome(nome), QVariant::fromValue(alunno)})) {
            return d_->errore(q.lastError());
        }
        return Fatto{};
    });
}

Risultato<bool> Registro::allenamentoMirato(std::int64_t alunno) const {
    QSqlQuery q = d_->prepara("SELECT mirato FROM alunni WHERE id = ?");
    if (!esegui(q, {QVariant::fromValue(alunno)}))
        return d_->errore(q.lastError());
    if (!q.next())
        return errore(Guasto::nonTrovato, QStringLiteral("l'alunno"));
    // Stored as an integer: any value but 0 reads as on.
    return q.value(0).toInt() != 0;
}

Risultato<Fatto> Registro::setAllenamentoMirato(std::int64_t alunno, bool acceso) {
    return d_->scrivi<Fatto>([&]() -> Risultato<Fatto> {
        QSqlQuery q = d_->prepara("UPDATE alunni SET mirato = ? WHERE id = ?");
        // Written as 1 or 0; an unknown pupil changes no row and gives nonTrovato.
        if (!esegui(q, {acceso ? 1 : 0, QVariant::fromValue(alunno)}))
            return d_->errore(q.lastError());
        if (q.numRowsAffected() == 0)
            return errore(Guasto::nonTrovato, QStringLiteral("l'alunno"));
        return Fatto{};
    });
}

Risultato<Fatto> Registro::eliminaAlunno(std::int64_t alunno) {
    Risultato<Fatto> r = d_->scrivi<Fatto>([&]() -> Risultato<Fatto> {
        QSqlQuery q = d_->prepara("DELETE FROM alunni WHERE id = ?");
        if (!esegui(q, {QVariant::fromValue(alunno)}))
            return d_->errore(q.lastError());
        if (q.numRowsAffected() == 0)
            return errore(Guasto::nonTrovato, QStringLiteral("l'alunno"));
        return Fatto{};
    });
    if (r.ok())
        svuotaLog(*d_);
    return r;
}

Risultato<Importazione> Registro::importa(std::int64_t classe, const Elenco& elenco) {
    // Every name is checked before anything is written; one transaction then adds them all, and
    // any error leaves none added.
    if (!elenco.errore.isEmpty())
        return errore(Guasto::elencoNonValido, elenco.errore);
    for (const QString& nome : elenco.nomi) {
        if (auto perche = nomeNonValido(nome))
            return errore(Guasto::elencoNonValido, *perche);
    }
    return d_->scrivi<Importazione>([&]() -> Risultato<Importazione> {
        Importazione fatto;
        fatto.doppioni = elenco.doppioni;
        fatto.righeVuote = elenco.righeVuote;
        for (const QString& nome : elenco.nomi) {
            QSqlError e;
            // A name already in the class is listed in giaPresenti and skipped; the list's own
            // duplicates and empty lines are passed on as found.
            if (alunnoEsiste(*d_, classe, nome, -1, &e)) {
                fatto.giaPresenti.push_back(pulisciNome(nome));
                continue;
            }
            if (e.isValid())
                return d_->errore(e);
            Risultato<Alunno> a = inserisciAlunno(*d_, classe, nome);
            if (!a.ok())
                return a.errore();
            fatto.aggiunti.push_back(std::move(a).valore());
        }
        return fatto;
    });
}

// ---------------------------------------------------------------------------------------------
// Pages

namespace {

bool identificativoValido(const std::string& id);

// One page written inside a transaction that the caller opened.
Risultato<Fatto> scriviPagina(const Dati& d, std::int64_t alunno, const PaginaPratica& pagina) {
    // Checked first, since the identifier is what makes a page sent twice be kept once.
    if (!identificativoValido(pagina.identificativo)) {
        return errore(Guasto::paginaNonValida,
                      QStringLiteral("il suo identificativo non è di 32 cifre esadecimali"));
    }
    const QVariant idAlunno = QVariant::fromValue(alunno);
    // An unknown pupil gives nonTrovato before anything is inserted.
    QSqlQuery a = d.prepara("SELECT id FROM alunni WHERE id = ?");
    if (!esegui(a, {idAlunno}))
        return d.errore(a.lastError());
    if (!a.next())
        return errore(Guasto::nonTrovato, QStringLiteral("l'alunno"));

    // Kept once however often it is sent: the first sending adds the page, a later one only
    // the checks made since, and nothing is ever changed or removed but the count of checks and
    // which row each operation's latest check reads.
    QSqlQuery i = d.prepara(
        "INSERT INTO pagine (identificativo, alunno, iniziata, intervallo, tipo, supporto, "
        "codice, tentativi) VALUES (?, ?, ?, ?, ?, ?, ?, ?) ON CONFLICT (identificativo) DO "
        "NOTHING RETURNING id");
    // The number of checks the page holds now; it replaces the stored count when the page is sent
    // again.
    const QVariant tentativi = static_cast<int>(pagina.tentativi.size());
    if (!esegui(i, {daStd(pagina.identificativo), idAlunno, QVariant::fromValue(pagina.iniziata),
                    daStd(pagina.intervallo), nomeTipo(pagina.tipo),
                    kSupporti.nome(pagina.supporto), daStd(pagina.codice), tentativi})) {
        return d.errore(i.lastError());
    }
    QVariant id;
    std::size_t primo = 0;  // the first check not kept yet
    // A row comes back only when the page was inserted; an identifier already present returns
    // none.
    const bool nuova = i.next();
    if (nuova) {
        id = i.value(0);
    } else {
        QSqlQuery c = d.prepara(
            "SELECT id, alunno, tentativi FROM pagine WHERE identificativo = ?{bloccando}");
        if (!esegui(c, {daStd(pagina.identificativo)}))
            return d.errore(c.lastError());
        if (!c.next())
            return d.errore(c.lastError());
        // The same identifier under another pupil is refused, and the whole transaction is rolled
        // back.
        if (c.value(1).toLongLong() != alunno) {
            return errore(Guasto::paginaNonValida,
                          QStringLiteral("è già nel registro di un altro alunno"));
        }
        id = c.value(0);
        // Checks already stored: with 3 stored and 5 sent, only checks 3 and 4 are written; with 5
        // stored, nothing is.
        primo = static_cast<std::size_t>(std::max(0, c.value(2).toInt()));
        if (primo >= pagina.tentativi.size())
            return Fatto{};
        QSqlQuery u = d.prepara("UPDATE pagine SET tentativi = ? WHERE id = ?");
        if (!esegui(u, {tentativi, id}))
            return d.errore(u.lastError());
    }

    QSqlQuery o = d.prepara("INSERT INTO operazioni (pagina, indice, testo) VALUES (?, ?, ?)");
    // Operations are written only with a new page; a page sent again keeps those it has.
    for (std::size_t k = 0; nuova && k < pagina.operazioni.size(); ++k) {
        if (!esegui(o, {id, static_cast<int>(k), daStd(pagina.operazioni[k])})) {
            return d.errore(o.lastError());
        }
    }
    QSqlQuery t = d.prepara(
        "INSERT INTO tentativi (pagina, numero, quando, disposizione, operazione, "
        "millisecondi, esiti) VALUES (?, ?, ?, ?, ?, ?, ?)");
    QSqlQuery e = d.prepara(
        "INSERT INTO esiti (pagina, numero, indice, verdetto, col_punto, risposta, "
        "quadretti, svista, dove, luogo, aiuto, millisecondi, ultimo) VALUES (?, ?, ?, ?, ?, ?, "
        "?, ?, ?, ?, ?, ?, ?)");
    // An operation's row is written only by a check that changed it; the latest check reads,
    // for each operation, the row of the check that last did.
    const std::size_t ultimo = pagina.tentativi.empty() ? 0 : pagina.tentativi.size() - 1;
    // For each operation, the earliest check from which its result stays the same through the last
    // check: that check's row is the one read. Results A, B, B, B over checks 0–3 give 1; A, A, A,
    // A give 0.
    std::vector<std::size_t> ultimaRiga;
    if (!pagina.tentativi.empty()) {
        const auto& finali = pagina.tentativi.back().esiti;
        ultimaRiga.assign(finali.size(), ultimo);
        for (std::size_t k = 0; k < finali.size(); ++k) {
            for (std::size_t n = ultimo; n > 0; --n) {
                const auto& prima = pagina.tentativi[n - 1].esiti;
                const auto& questa = pagina.tentativi[n].esiti;
                // The walk back stops at a check lacking the operation or holding a different
                // result.
                if (k >= prima.size() || k >= questa.size() || prima[k] != questa[k])
                    break;
                ultimaRiga[k] = n - 1;
            }
        }
    }
    // An operation that a new check changed: the row an older check left for it is no longer
    // the one read.
    if (primo > 0) {
        // On a page sent again, an operation whose final row is among the new checks loses the
        // mark on its older row. Example: 2 checks stored, operation 0's final row at check 0; new
        // check 2 changes it, so ultimaRiga is 2 ≥ 2, and the row with numero < 2 is unmarked.
        QSqlQuery v = d.prepara(
            "UPDATE esiti SET ultimo = 0 WHERE pagina = ? AND indice = ? AND numero < ? AND "
            "ultimo = 1");
        for (std::size_t k = 0; k < ultimaRiga.size(); ++k) {
            if (ultimaRiga[k] >= primo &&
                !esegui(v, {id, static_cast<int>(k), static_cast<int>(primo)})) {
                return d.errore(v.lastError());
            }
        }
    }
    for (std::size_t n = primo; n < pagina.tentativi.size(); ++n) {
        const Tentativo& tt = pagina.tentativi[n];
        // The count of results goes with each check, so leggiPagine can size it.
        if (!esegui(t, {id, static_cast<int>(n), QVariant::fromValue(tt.quando),
                        kDisposizioni.nome(tt.disposizione), tt.operazione,
                        QVariant::fromValue(tt.millisecondi), static_cast<int>(tt.esiti.size())})) {
            return d.errore(t.lastError());
        }
        for (std::size_t k = 0; k < tt.esiti.size(); ++k) {
            const EsitoOperazione& es = tt.esiti[k];
            // A result equal to the previous check's is not written; leggiPagine copies it forward
            // instead.
            if (n > 0 && k < pagina.tentativi[n - 1].esiti.size() &&
                pagina.tentativi[n - 1].esiti[k] == es) {
                continue;
            }
            // Marked as read when this is the row ultimaRiga chose for the operation.
            const bool letta = n <= ultimo && k < ultimaRiga.size() && ultimaRiga[k] == n;
            // No slip is bound as NULL, which leggiPagine reads as none.
            const QVariant svista = es.svista ? QVariant(kSvisteNomi.nome(*es.svista)) : QVariant();
            if (!esegui(e,
                        {id, static_cast<int>(n), static_cast<int>(k), kVerdetti.nome(es.verdetto),
                         es.colPunto ? 1 : 0, daStd(es.risposta), testoQuadretti(es.quadretti),
                         svista, kDove.nome(es.luogo.dove), es.luogo.indice, bitAiuto(es.aiuto),
                         QVariant::fromValue(es.millisecondi), letta ? 1 : 0})) {
                return d.errore(e.lastError());
            }
        }
    }
    return Fatto{};
}

}  // namespace

Risultato<Fatto> Registro::salva(std::int64_t alunno, const PaginaPratica& pagina) {
    // One page, saved the same way as several.
    return salva(alunno, std::span<const PaginaPratica>(&pagina, 1));
}

Risultato<Fatto> Registro::salva(std::int64_t alunno, std::span<const PaginaPratica> pagine) {
    // All pages in one transaction: any refused page leaves none of them saved.
    return d_->scrivi<Fatto>([&]() -> Risultato<Fatto> {
        for (const PaginaPratica& p : pagine) {
            Risultato<Fatto> fatto = scriviPagina(*d_, alunno, p);
            if (!fatto.ok())
                return fatto;
        }
        return Fatto{};
    });
}

Risultato<Fatto> Registro::salvaDaInviare(std::int64_t alunno, std::int64_t alunnoServer,
                                          const PaginaPratica& pagina) {
    // The page and its queue entry commit together, so no page waits without its entry and no
    // entry lacks its page.
    return d_->scrivi<Fatto>([&]() -> Risultato<Fatto> {
        Risultato<Fatto> fatto = scriviPagina(*d_, alunno, pagina);
        if (!fatto.ok())
            return fatto;
        QSqlQuery q = d_->prepara(
            "INSERT INTO da_inviare (identificativo, alunno_server, salvata) VALUES (?, ?, ?)");
        // `alunnoServer` is kept as given, for sending later; `salvata` is the time of saving in
        // milliseconds since 1970.
        if (!esegui(q, {daStd(pagina.identificativo), QVariant::fromValue(alunnoServer),
                        QVariant::fromValue(QDateTime::currentMSecsSinceEpoch())})) {
            return d_->errore(q.lastError());
        }
        return Fatto{};
    });
}

Risultato<std::vector<Registro::DaInviare>> Registro::daInviare(int quante) const {
    QSqlQuery q = d_->prepara(
        "SELECT numero, identificativo, alunno_server, salvata FROM da_inviare ORDER BY numero "
        "LIMIT ?");
    // In order of numero, at most `quante`; a negative count becomes 0, and nothing is returned.
    if (!esegui(q, {std::max(0, quante)}))
        return d_->errore(q.lastError());
    std::vector<DaInviare> pagine;
    while (q.next()) {
        pagine.push_back({q.value(0).toLongLong(), aStd(q.value(1)), q.value(2).toLongLong(),
                          q.value(3).toLongLong()});
    }
    return pagine;
}

Risultato<int> Registro::quanteDaInviare() const {
    QSqlQuery q = d_->prepara("SELECT COUNT(*) FROM da_inviare");
    if (!q.exec() || !q.next())
        return d_->errore(q.lastError());
    return q.value(0).toInt();
}

Risultato<Fatto> Registro::inviata(std::int64_t numero) {
    // Removing a number no longer queued is not an error.
    QSqlQuery q = d_->prepara("DELETE FROM da_inviare WHERE numero = ?");
    if (!esegui(q, {QVariant::fromValue(numero)}))
        return d_->errore(q.lastError());
    return Fatto{};
}

Risultato<Fatto> Registro::segnalaMacchina(const QString& nome, int inAttesa,
                                           std::optional<std::int64_t> piuVecchia) {
    // One row per machine name: a later report replaces the counts and the time.
    QSqlQuery q = d_->prepara(
        "INSERT INTO macchine (nome, in_attesa, piu_vecchia, aggiornata) VALUES (?, ?, ?, ?) ON "
        "CONFLICT (nome) DO UPDATE SET in_attesa = excluded.in_attesa, piu_vecchia = "
        "excluded.piu_vecchia, aggiornata = excluded.aggiornata");
    // With no waiting page, a null of type qint64 is bound, so the column gets NULL.
    if (!esegui(q, {nome, inAttesa,
                    piuVecchia ? QVariant::fromValue(*piuVecchia)
                               : QVariant(QMetaType::fromType<qint64>()),
                    QVariant::fromValue(QDateTime::currentMSecsSinceEpoch())})) {
        return d_->errore(q.lastError());
    }
    return Fatto{};
}

Risultato<std::vector<Registro::Macchina>> Registro::macchineInAttesa() const {
    // Only machines with pages waiting, by their oldest page, then by name.
    QSqlQuery q = d_->prepara(
        "SELECT nome, in_attesa, piu_vecchia, aggiornata FROM macchine WHERE in_attesa > 0 ORDER "
        "BY piu_vecchia, nome");
    if (!q.exec())
        return d_->errore(q.lastError());
    std::vector<Macchina> macchine;
    while (q.next()) {
        Macchina m{q.value(0).toString(), q.value(1).toInt(), {}, q.value(3).toLongLong()};
        // NULL leaves piuVecchia empty.
        if (!q.value(2).isNull())
            m.piuVecchia = q.value(2).toLongLong();
        macchine.push_back(std::move(m));
    }
    return macchine;
}

Risultato<PaginaPratica> Registro::pagina(const std::string& identificativo) const {
    // Read through leggiPagine, so the page comes back whole, with every check filled in.
    auto pagine = leggiPagine(*d_, "WHERE identificativo = ?", {daStd(identificativo)});
    if (!pagine.ok())
        return pagine.errore();
    if (pagine->empty())
        return errore(Guasto::nonTrovato, QStringLiteral("la pagina"));
    return std::move(pagine->front());
}

Risultato<std::vector<PaginaPratica>> Registro::ultimePagine(std::int64_t alunno,
                                                             int quante) const {
    // Newest first; pages begun at the same time are ordered by row id. A negative count returns
    // none.
    return leggiPagine(*d_, "WHERE alunno = ? ORDER BY iniziata DESC, id DESC LIMIT ?",
                       {QVariant::fromValue(alunno), std::max(0, quante)});
}

Risultato<int> Registro::quantePagine(std::int64_t alunno) const {
    QSqlQuery q = d_->prepara("SELECT COUNT(*) FROM pagine WHERE alunno = ?");
    if (!esegui(q, {QVariant::fromValue(alunno)}) || !q.next())
        return d_->errore(q.lastError());
    return q.value(0).toInt();
}

// ---------------------------------------------------------------------------------------------
// What the teacher reads

Risultato<TabellaClasse> Registro::tabellaClasse(std::int64_t classe,
                                                 std::optional<std::int64_t> adesso) const {
    TabellaClasse tabella;
    QSqlQuery c = d_->prepara("SELECT id, nome FROM classi WHERE id = ?");
    if (!esegui(c, {QVariant::fromValue(classe)}))
        return d_->errore(c.lastError());
    if (!c.next())
        return errore(Guasto::nonTrovato, QStringLiteral("la classe"));
    tabella.classe = {c.value(0).toLongLong(), c.value(1).toString()};
    // Taken from the caller when given, else the current time.
    tabella.adesso = adesso.value_or(QDateTime::currentMSecsSinceEpoch());
    auto alunni = this->alunni(classe);
    if (!alunni.ok())
        return alunni.errore();
    // Maps each pupil's id to their row, in the order of alunni().
    std::map<qint64, std::size_t> riga;
    for (const Alunno& a : *alunni) {
        riga[a.id] = tabella.righe.size();
        tabella.righe.push_back({a, {}});
    }
    // Null for a pupil not in the class or a type this program does not know, so such rows are
    // skipped.
    const auto casella = [&](const QSqlQuery& q) -> CasellaTabella* {
        const auto r = riga.find(q.value(0).toLongLong());
        const auto tipo = tipoDaNome(q.value(1).toString());
        if (r == riga.end() || !tipo)
            return nullptr;
        return &tabella.righe[r->second].tipi[indice(*tipo)];
    };
    const QVariant idClasse = QVariant::fromValue(classe);

    // Pages per pupil and type, over all time.
    QSqlQuery p = d_->prepara(
        "SELECT p.alunno, p.tipo, COUNT(*) FROM pagine p JOIN alunni a ON a.id = p.alunno "
        "WHERE a.classe = ? GROUP BY p.alunno, p.tipo");
    if (!esegui(p, {idClasse}))
        return d_->errore(p.lastError());
    while (p.next()) {
        if (CasellaTabella* k = casella(p))
            k->pagine = p.value(2).toInt();
    }

    // The last fortnight (0) and the one before (1).
    const qint64 fine = tabella.adesso;
    // Fortnight 0 runs from `meta` to `fine`, fortnight 1 from `inizio` to just before `meta`.
    const qint64 meta = fine - kDueSettimane;
    const qint64 inizio = meta - kDueSettimane;
    std::string sql =
        "SELECT p.alunno, p.tipo, CASE WHEN p.iniziata >= ? THEN 0 ELSE 1 END AS quindicina, "
        "SUM(CASE WHEN e.verdetto = 'giusta' THEN 1 ELSE 0 END), COUNT(*)";
    sql += kUltimi;
    sql +=
        "JOIN alunni a ON a.id = p.alunno WHERE a.classe = ? AND p.iniziata >= ? AND "
        "p.iniziata <= ? AND";
    sql += kGiudicata;
    sql += "GROUP BY p.alunno, p.tipo, quindicina";
    QSqlQuery f = d_->prepara(sql);
    // Bound in the order of the placeholders: `meta` for the CASE, then the class, then the range.
    if (!esegui(f, {QVariant::fromValue(meta), idClasse, QVariant::fromValue(inizio),
                    QVariant::fromValue(fine)})) {
        return d_->errore(f.lastError());
    }
    struct Quindicine {
        std::array<int, 2> giuste{};
        std::array<int, 2> controllate{};
    };
    std::map<CasellaTabella*, Quindicine> quindicine;
    while (f.next()) {
        if (CasellaTabella* k = casella(f)) {
            // The CASE yields only 0 or 1, so n indexes the two fortnights.
            const auto n = static_cast<std::size_t>(f.value(2).toInt());
            quindicine[k].giuste[n] = f.value(3).toInt();
            quindicine[k].controllate[n] = f.value(4).toInt();
        }
    }
    for (auto& [k, q] : quindicine) {
        // The cell shows the last fortnight only; the one before is used just for the trend.
        k->giuste = q.giuste[0];
        k->controllate = q.controllate[0];
        // Needs judged checks in both fortnights: 8 of 10 now and 5 of 10 before give 0.8 − 0.5 =
        // 0.3.
        if (q.controllate[0] > 0 && q.controllate[1] > 0) {
            k->tendenza = static_cast<double>(q.giuste[0]) / q.controllate[0] -
                          static_cast<double>(q.giuste[1]) / q.controllate[1];
        }
    }

    // Slips over the latest result of every page, with no time limit.
    sql = "SELECT p.alunno, p.tipo, e.svista, COUNT(*)";
    sql += kUltimi;
    sql +=
        "JOIN alunni a ON a.id = p.alunno WHERE a.classe = ? AND e.svista IS NOT NULL "
        "GROUP BY p.alunno, p.tipo, e.svista";
    QSqlQuery s = d_->prepara(sql);
    if (!esegui(s, {idClasse}))
        return d_->errore(s.lastError());
    while (s.next()) {
        CasellaTabella* k = casella(s);
        const auto svista = kSvisteNomi.valore(s.value(2).toString());
        if (k == nullptr || !svista)
            continue;
        const int volte = s.value(3).toInt();
        // Ties go to the slip the coach lists first.
        if (volte > k->volteSvista ||
            (volte == k->volteSvista && k->svistaFrequente && *svista < *k->svistaFrequente)) {
            k->svistaFrequente = svista;
            k->volteSvista = volte;
        }
    }
    return tabella;
}

Risultato<SerieAlunno> Registro::serie(std::int64_t alunno, std::int64_t passo) const {
    // A step of at least 1 ms, so the division in SQL never divides by zero.
    passo = std::max<std::int64_t>(passo, 1);
    SerieAlunno serie;
    const QVariant id = QVariant::fromValue(alunno);
    const QVariant origine = QVariant::fromValue(kOrigineSerie);
    const QVariant lunghezza = QVariant::fromValue(passo);

    // Each page falls into step (iniziata − origin) / passo, an integer division; with a week as
    // the step, every step begins on a Monday at 00:00 UTC.
    std::string sql =
        "SELECT p.tipo, (p.iniziata - ?) / ? AS passo, SUM(CASE WHEN e.verdetto = 'giusta' THEN "
        "1 ELSE 0 END), COUNT(*)";
    sql += kUltimi;
    sql += "WHERE p.alunno = ? AND";
    sql += kGiudicata;
    sql += "GROUP BY p.tipo, passo ORDER BY passo";
    QSqlQuery q = d_->prepara(sql);
    if (!esegui(q, {origine, lunghezza, id}))
        return d_->errore(q.lastError());
    while (q.next()) {
        const auto tipo = tipoDaNome(q.value(0).toString());
        if (!tipo)
            continue;
        // The step's start in milliseconds, then all judged results (column 3), then the right
        // ones (column 2).
        serie.quote[indice(*tipo)].push_back({kOrigineSerie + q.value(1).toLongLong() * passo,
                                              q.value(3).toInt(), q.value(2).toInt()});
    }

    // Wrong results per step and slip, those without a slip included as NULL.
    sql = "SELECT (p.iniziata - ?) / ? AS passo, e.svista, COUNT(*)";
    sql += kUltimi;
    sql +=
        "WHERE p.alunno = ? AND e.verdetto = 'sbagliata' GROUP BY passo, e.svista ORDER BY "
        "passo";
    QSqlQuery s = d_->prepara(sql);
    if (!esegui(s, {origine, lunghezza, id}))
        return d_->errore(s.lastError());
    while (s.next()) {
        const std::int64_t inizio = kOrigineSerie + s.value(0).toLongLong() * passo;
        // Rows come ordered by step, so one step's rows are consecutive; a new point begins when
        // the step changes.
        if (serie.sviste.empty() || serie.sviste.back().inizio != inizio) {
            serie.sviste.push_back({inizio, 0, {}});
        }
        PuntoSviste& punto = serie.sviste.back();
        const int volte = s.value(2).toInt();
        // sbagliate counts every wrong result; volte counts only those with a known slip.
        punto.sbagliate += volte;
        if (!s.value(1).isNull()) {
            if (auto svista = kSvisteNomi.valore(s.value(1).toString())) {
                punto.volte[static_cast<std::size_t>(*svista)] += volte;
            }
        }
    }
    return serie;
}

Risultato<std::vector<Traccia>> Registro::storia(std::int64_t alunno) const {
    // The text of each operation with the latest result, oldest page first, and by operation
    // within a page.
    std::string sql = "SELECT o.testo, e.verdetto, e.svista";
    sql += kUltimi;
    sql += "JOIN operazioni o ON o.pagina = p.id AND o.indice = e.indice WHERE p.alunno = ? AND";
    sql += kGiudicata;
    sql += "ORDER BY p.iniziata, p.id, e.indice";
    QSqlQuery q = d_->prepara(sql);
    if (!esegui(q, {QVariant::fromValue(alunno)}))
        return d_->errore(q.lastError());
    std::vector<Traccia> storia;
    while (q.next()) {
        Traccia t;
        t.operazione = aStd(q.value(0));
        t.verdetto = kVerdetti.valore(q.value(1).toString()).value_or(Verdetto::vuota);
        if (!q.value(2).isNull())
            t.svista = kSvisteNomi.valore(q.value(2).toString());
        storia.push_back(std::move(t));
    }
    return storia;
}

Risultato<std::vector<SvistaPersistente>> Registro::persistenti(std::int64_t alunno) const {
    // Built from storia(), in its order.
    auto storia = this->storia(alunno);
    if (!storia.ok())
        return storia.errore();
    std::vector<SvistaPersistente> risultato;
    for (const Persistenza& p : svistePersistenti(*storia)) {
        risultato.push_back({p, descrizione(p)});
    }
    return risultato;
}

Risultato<Fatto> Registro::esportaCsv(std::int64_t classe, std::optional<std::int64_t> alunno,
                                      QIODevice& uscita) const {
    QSqlQuery c = d_->prepara("SELECT nome FROM classi WHERE id = ?");
    if (!esegui(c, {QVariant::fromValue(classe)}))
        return d_->errore(c.lastError());
    if (!c.next())
        return errore(Guasto::nonTrovato, QStringLiteral("la classe"));
    const QString nomeClasse = c.value(0).toString();
    auto alunni = this->alunni(classe);
    if (!alunni.ok())
        return alunni.errore();
    // Each row joined with commas, UTF-8, ended by CR LF; a short write means failure.
    const auto scrivi = [&](const QStringList& campi) {
        const QByteArray riga = campi.join(QLatin1Char(',')).toUtf8() + "\r\n";
        return uscita.write(riga) == riga.size();
    };
    static const QStringList kTestata =
        QStringLiteral(
            "classe,alunno,pagina,iniziata,intervallo,tipo,supporto,codice,tentativo,ultimo,"
            "controllata,disposizione,controllo_di,millisecondi_pagina,operazione,testo,risposta,"
            "verdetto,col_punto,svista,dove,luogo,un_passo,tutta,soluzioni,millisecondi,quadretti")
            .split(QLatin1Char(','));
    // A header that cannot be written gives discoPieno, as does any row.
    if (!scrivi(kTestata))
        return errore(Guasto::discoPieno);
    const auto sino = [](bool b) { return b ? QStringLiteral("1") : QStringLiteral("0"); };
    for (const Alunno& a : *alunni) {
        // With a pupil given, only that pupil of the class is exported.
        if (alunno && a.id != *alunno)
            continue;
        // Every page read back whole, as the windows would see it.
        const auto pagine =
            leggiPagine(*d_, "WHERE alunno = ? ORDER BY iniziata, id", {QVariant::fromValue(a.id)});
        if (!pagine.ok())
            return pagine.errore();
        for (const PaginaPratica& p : *pagine) {
            const std::string_view tipo = dati(p.tipo).didascalia;
            for (std::size_t n = 0; n < p.tentativi.size(); ++n) {
                const Tentativo& t = p.tentativi[n];
                for (std::size_t k = 0; k < t.esiti.size(); ++k) {
                    const EsitoOperazione& e = t.esiti[k];
                    // One row per check and operation; every check lists all its operations,
                    // unchanged ones included. Counts start from 1, and an operazione of -1 leaves
                    // its field empty.
                    const QStringList campi = {
                        campoCsv(nomeClasse, true),
                        campoCsv(a.nome, true),
                        daStd(p.identificativo),
                        dataIso(p.iniziata),
                        campoCsv(daStd(p.intervallo), true),
                        campoCsv(QString::fromUtf8(tipo.data(), std::ssize(tipo))),
                        kSupporti.nome(p.supporto),
                        campoCsv(daStd(p.codice), true),
                        QString::number(n + 1),
                        sino(n + 1 == p.tentativi.size()),
                        dataIso(t.quando),
                        kDisposizioni.nome(t.disposizione),
                        t.operazione < 0 ? QString() : QString::number(t.operazione + 1),
                        QString::number(t.millisecondi),
                        QString::number(k + 1),
                        k < p.operazioni.size() ? campoCsv(daStd(p.operazioni[k]), true)
                                                : QString(),
                        campoCsv(daStd(e.risposta), true),
                        kVerdetti.nome(e.verdetto),
                        sino(e.colPunto),
                        e.svista ? kSvisteNomi.nome(*e.svista) : QString(),
                        e.svista ? kDove.nome(e.luogo.dove) : QString(),
                        e.svista ? QString::number(e.luogo.indice) : QString(),
                        sino(e.aiuto.passo),
                        sino(e.aiuto.tutta),
                        sino(e.aiuto.soluzioni),
                        QString::number(e.millisecondi),
                        campoCsv(testoQuadretti(e.quadretti)),
                    };
                    if (!scrivi(campi))
                        return errore(Guasto::discoPieno);
                }
            }
        }
    }
    return Fatto{};
}

// ---------------------------------------------------------------------------------------------
// Copying a register

Risultato<Copiatura> copia(const Registro& da, Registro& a) {
    // Classes and pupils are matched by name and made when missing; any other error stops the
    // copy.
    Copiatura fatto;
    auto classi = da.classi();
    if (!classi.ok())
        return classi.errore();
    for (const Classe& c : *classi) {
        auto verso = a.trovaClasse(c.nome);
        // Only nonTrovato leads to creating; any other error is returned.
        if (!verso.ok() && verso.errore().guasto == Guasto::nonTrovato)
            verso = a.creaClasse(c.nome);
        if (!verso.ok())
            return verso.errore();
        ++fatto.classi;
        auto alunni = da.alunni(c.id);
        if (!alunni.ok())
            return alunni.errore();
        for (const Alunno& alunno : *alunni) {
            auto altro = a.trovaAlunno(verso->id, alunno.nome);
            if (!altro.ok() && altro.errore().guasto == Guasto::nonTrovato)
                altro = a.aggiungiAlunno(verso->id, alunno.nome);
            if (!altro.ok())
                return altro.errore();
            ++fatto.alunni;
            auto quante = da.quantePagine(alunno.id);
            if (!quante.ok())
                return quante.errore();
            // Asks for as many pages as the pupil has, so all come back, newest first.
            auto pagine = da.ultimePagine(alunno.id, *quante);
            if (!pagine.ok())
                return pagine.errore();
            // Oldest first, as they were made.
            std::reverse(pagine->begin(), pagine->end());
            // Pages are kept by identifier, so copying again adds only new checks; a page already
            // under another pupil stops the copy.
            if (auto r = a.salva(altro->id, *pagine); !r.ok())
                return r.errore();
            fatto.pagine += static_cast<int>(pagine->size());
        }
    }
    return fatto;
}

}  // namespace numerello
