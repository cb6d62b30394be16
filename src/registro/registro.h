// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The register: classes, pupils and every page of practice they checked, kept in one database
// file on the user's machine (SQLite through Qt SQL). The windows and the command line both use
// it; it draws nothing. A `Registro` is used from the thread that opened it.
//
// Every call that touches the file returns a `Risultato`: the value, or an `ErroreRegistro` with
// one Italian line for the user ("Il registro è in sola lettura: ..."). Nothing throws.

#include <QString>
#include <QStringList>

#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "allenatore.h"
#include "catalogo.h"
#include "occasioni.h"
#include "pagina.h"

class QIODevice;

namespace numerello {

/// Why the register could not do what was asked.
enum class Guasto : std::uint8_t {
    solaLettura,       ///< the file (or its folder) cannot be written
    occupato,          ///< another Numerello held the file for longer than the wait allowed
    danneggiato,       ///< the file is not a sound register: it was moved aside (see `spostatoIn`)
    versioneNuova,     ///< written by a newer Numerello: left untouched
    discoPieno,        ///< no room left while writing: nothing of that write was kept
    senzaDatabase,     ///< Qt's SQLite driver is missing, or the file cannot be opened at all
    nonTrovato,        ///< no such class, pupil or page
    nomeNonValido,     ///< an empty name, one too long, or with control characters
    nomeDoppio,        ///< the class already has a pupil (or the register a class) by that name
    elencoNonValido,   ///< a list of names that cannot be imported: nothing was imported
    paginaNonValida,   ///< a page without a proper identifier, or one kept for another pupil
    nonRaggiungibile,  ///< the school's server does not answer (or stopped answering)
    accessoNegato,     ///< the server refused the user or the password
    senzaRegistro,     ///< the server has no register of this Numerello's layout yet
    serverVecchio,     ///< the server's PostgreSQL is older than the register needs
    senzaCifratura,    ///< a server on another computer reached without TLS
    nonPermesso,       ///< the server does not let this user do it
    altro,             ///< any other failure of the database
};

/// An error with its one line for the user, in Italian and without a final newline.
struct ErroreRegistro {
    Guasto guasto = Guasto::altro;
    QString messaggio;
    /// For a damaged file: where it was moved aside (never over an existing file).
    QString spostatoIn;
};

/// A value or the error that stopped it.
template <typename T>
class Risultato {
  public:
    Risultato(T valore) : stato_(std::move(valore)) {}               // NOLINT: implicit by design
    Risultato(ErroreRegistro errore) : stato_(std::move(errore)) {}  // NOLINT
    bool ok() const { return stato_.index() == 0; }
    explicit operator bool() const { return ok(); }
    /// The value; only when `ok()`.
    const T& valore() const& { return std::get<0>(stato_); }
    T& valore() & { return std::get<0>(stato_); }
    /// From a temporary, by value: safe in `for (const Alunno& a : *registro.alunni(c))`.
    T valore() && { return std::get<0>(std::move(stato_)); }
    const T& operator*() const& { return valore(); }
    T operator*() const&& = delete;
    T& operator*() & { return valore(); }
    T operator*() && { return std::move(*this).valore(); }
    const T* operator->() const { return &valore(); }
    T* operator->() { return &valore(); }
    /// The error; only when not `ok()`.
    const ErroreRegistro& errore() const { return std::get<1>(stato_); }

  private:
    std::variant<T, ErroreRegistro> stato_;
};

/// What a call that gives nothing back gives when it works.
struct Fatto {};

struct Classe {
    std::int64_t id = 0;
    QString nome;
    friend bool operator==(const Classe&, const Classe&) = default;
};

struct Alunno {
    std::int64_t id = 0;
    std::int64_t classe = 0;
    QString nome;
    friend bool operator==(const Alunno&, const Alunno&) = default;
};

/// The longest name of a class or pupil, in characters.
inline constexpr int kLunghezzaNome = 60;

/// A list of names read from a file (one a line, or a CSV with a name column), before it is
/// imported. Names are trimmed and their inner spaces made single.
struct Elenco {
    struct Doppione {
        QString nome;
        int riga = 0;       ///< the line (from 1) of the repetition, left out
        int primaRiga = 0;  ///< the line where the name first appears, kept
    };
    QStringList nomi;            ///< the names to add, in the order of the file, once each
    std::vector<int> nomiRighe;  ///< the line (from 1) of each of `nomi`
    std::vector<Doppione> doppioni;
    std::vector<int> righeVuote;  ///< lines (from 1) with no name, left out
    bool csv = false;             ///< read as a CSV by its name column
    /// Empty when the list can be imported; otherwise why not (one Italian line), and nothing
    /// of it is imported.
    QString errore;
};

/// Reads a list of names: UTF-8 (a byte-order mark is skipped; a file that is not UTF-8 is read
/// as Latin-1), one name a line, or a CSV (comma, semicolon or tab) whose first line names a
/// column "nome", "alunno" or "alunna" (or "nome" and "cognome", joined as "Nome Cognome").
/// Duplicates are compared ignoring case and spaces.
Elenco leggiElenco(const QByteArray& contenuto);

/// What importing a list did.
struct Importazione {
    std::vector<Alunno> aggiunti;
    std::vector<Elenco::Doppione> doppioni;  ///< repeated within the list
    QStringList giaPresenti;                 ///< names the class already had, left as they were
    std::vector<int> righeVuote;
};

/// One pupil's results in one kind of page.
struct CasellaTabella {
    int pagine = 0;       ///< pages of this kind, ever
    int controllate = 0;  ///< operations judged (right or wrong) in the last two weeks
    int giuste = 0;       ///< of them, right
    /// The change of the share right, the last two weeks against the two before (-1 to 1);
    /// none when either fortnight has nothing judged.
    std::optional<double> tendenza;
    /// The slip named most often in pages of this kind, ever (ties: the coach's order).
    std::optional<Svista> svistaFrequente;
    int volteSvista = 0;
    /// The share right in the last two weeks (0 to 1); none when nothing was judged.
    std::optional<double> quota() const {
        if (controllate == 0)
            return std::nullopt;
        return static_cast<double>(giuste) / controllate;
    }
};

struct RigaTabella {
    Alunno alunno;
    std::array<CasellaTabella, kTipi> tipi;  ///< in the order of `Tipo`
};

/// A class's pupils (in order of name) by kinds of page. Only the latest attempt of each page
/// counts.
struct TabellaClasse {
    Classe classe;
    std::int64_t adesso = 0;  ///< the moment the fortnights end, milliseconds since 1970 UTC
    std::vector<RigaTabella> righe;
};

/// Two weeks, in milliseconds.
inline constexpr std::int64_t kDueSettimane = 14LL * 24 * 60 * 60 * 1000;
/// One week, in milliseconds: the default step of a pupil's series.
inline constexpr std::int64_t kSettimana = 7LL * 24 * 60 * 60 * 1000;

/// The share right of one kind in one step of time.
struct PuntoQuota {
    std::int64_t inizio = 0;  ///< the step's start, milliseconds since 1970 UTC
    int controllate = 0;
    int giuste = 0;
};

/// The slips of one step of time, all kinds together.
struct PuntoSviste {
    std::int64_t inizio = 0;
    int sbagliate = 0;                 ///< wrong answers
    std::array<int, kSviste> volte{};  ///< per slip, in the order of `Svista`
};

/// A pupil's results over time, in steps (weeks by default, starting on Monday 00:00 UTC),
/// oldest first; steps with nothing judged are left out. Pages count by when they were shown.
struct SerieAlunno {
    std::array<std::vector<PuntoQuota>, kTipi> quote;  ///< per kind, in the order of `Tipo`
    std::vector<PuntoSviste> sviste;
};

/// A slip that persists, with the teacher's sentence ("dimentica il riporto: 4 volte su 6 dove
/// serviva").
struct SvistaPersistente {
    Persistenza persistenza;
    std::string frase;
};

/// How to open a register.
struct OpzioniRegistro {
    /// The file; empty for the user's register in the data folder (`percorsoPredefinito`).
    /// A connection URI ("postgresql://utente@host:5432/registro", or "postgresql://" alone for
    /// the PG environment variables) names a school's server instead.
    QString percorso;
    /// How long to wait for another Numerello that holds the file, in milliseconds; for a
    /// server, how long to wait for it to answer.
    int attesa = 5000;
    /// The server's password, when asked; never written anywhere. Empty: the usual PostgreSQL
    /// ways (PGPASSWORD, ~/.pgpass) or none.
    QString parola = {};
};

/// Whether `percorso` names a server (a postgresql:// or postgres:// URI) rather than a file.
bool eServer(const QString& percorso);

class Registro {
  public:
    /// The user's register: "registro.sqlite" in the data folder of the program named numerello
    /// (what `QStandardPaths::AppDataLocation` gives it: ~/.local/share/numerello), whichever of
    /// our programs asks (the windows, the command line, a test); XDG_DATA_HOME moves it.
    static QString percorsoPredefinito();

    /// Opens the register, creating the file (readable by its owner only) and its folder when
    /// missing, and bringing an older file up to date. Errors: solaLettura, occupato,
    /// danneggiato (the file is moved aside first: the next opening starts a new register),
    /// versioneNuova, senzaDatabase.
    static Risultato<std::unique_ptr<Registro>> apri(const OpzioniRegistro& opzioni = {});

    ~Registro();
    Registro(const Registro&) = delete;
    Registro& operator=(const Registro&) = delete;

    /// The file this register keeps; for a server, its URI without a password.
    QString percorso() const;
    /// Whether it is kept on a school's server.
    bool suServer() const;

    /// Makes or brings up to date a school's register on the server named by `opzioni` (run by
    /// its administrator, any number of times): the layout, the roles numerello_alunni and
    /// numerello_insegnanti and their rights. Gives the layout's version.
    static Risultato<int> preparaServer(const OpzioniRegistro& opzioni);

    // Classes. Names are unique in the register, ignoring case and spaces.

    /// Every class, in order of name.
    Risultato<std::vector<Classe>> classi() const;
    Risultato<Classe> creaClasse(const QString& nome);
    Risultato<Fatto> rinominaClasse(std::int64_t classe, const QString& nome);
    /// Removes the class with its pupils and all their pages, leaving no trace in the file.
    Risultato<Fatto> eliminaClasse(std::int64_t classe);
    /// The class by that name (ignoring case and spaces); nonTrovato when none.
    Risultato<Classe> trovaClasse(const QString& nome) const;

    // Pupils. Names are unique in their class, ignoring case and spaces.

    /// The pupils of a class, in order of name.
    Risultato<std::vector<Alunno>> alunni(std::int64_t classe) const;
    Risultato<Alunno> aggiungiAlunno(std::int64_t classe, const QString& nome);
    Risultato<Fatto> rinominaAlunno(std::int64_t alunno, const QString& nome);
    /// "Elimina alunno": removes the pupil and every page of theirs, and overwrites what the
    /// file held of them (also in its write-ahead log), so that not even their name is left.
    Risultato<Fatto> eliminaAlunno(std::int64_t alunno);
    /// The pupil by that name in the class; nonTrovato when none.
    Risultato<Alunno> trovaAlunno(std::int64_t classe, const QString& nome) const;

    /// Whether the pupil's pages on screen practise the slips that persist ("Allenamento
    /// mirato"): on until the teacher turns it off. nonTrovato for no such pupil.
    Risultato<bool> allenamentoMirato(std::int64_t alunno) const;
    Risultato<Fatto> setAllenamentoMirato(std::int64_t alunno, bool acceso);

    /// Adds the names of a list to a class, all or none: an `Elenco` with an error, or a failure
    /// while writing, adds nothing. Names the class already has are reported and left alone.
    Risultato<Importazione> importa(std::int64_t classe, const Elenco& elenco);

    // Pages.

    /// Keeps a page for a pupil in one transaction, once however often it is sent: a page
    /// already kept under the same identifier gains only the checks made since (a later check of
    /// the same page); sent again with no new check, nothing changes. Nothing already kept is
    /// changed or removed, so a pupils' machine needs no right to do either. Errors:
    /// paginaNonValida (no 32-digit identifier, or the page is another pupil's), discoPieno,
    /// occupato, solaLettura; on any error the register is as it was.
    Risultato<Fatto> salva(std::int64_t alunno, const PaginaPratica& pagina);
    /// Keeps several pages of a pupil in one transaction: all of them, or none (as `salva`).
    Risultato<Fatto> salva(std::int64_t alunno, std::span<const PaginaPratica> pagine);
    /// The page with that identifier, equal to the one saved.
    Risultato<PaginaPratica> pagina(const std::string& identificativo) const;
    /// A pupil's latest pages (by when they were shown), the newest first, at most `quante`.
    Risultato<std::vector<PaginaPratica>> ultimePagine(std::int64_t alunno, int quante) const;
    /// How many pages a pupil has.
    Risultato<int> quantePagine(std::int64_t alunno) const;

    // What the teacher reads.

    /// The class table up to `adesso` (milliseconds since 1970 UTC; by default now).
    Risultato<TabellaClasse> tabellaClasse(std::int64_t classe,
                                           std::optional<std::int64_t> adesso = {}) const;
    /// A pupil's share right per kind and slips over time, in steps of `passo` milliseconds.
    Risultato<SerieAlunno> serie(std::int64_t alunno, std::int64_t passo = kSettimana) const;
    /// Every operation a pupil had judged, oldest first (the latest attempt of each page).
    Risultato<std::vector<Traccia>> storia(std::int64_t alunno) const;
    /// The slips that persist in a pupil's history (`svistePersistenti`), most frequent first.
    Risultato<std::vector<SvistaPersistente>> persistenti(std::int64_t alunno) const;

    /// Writes a class's record, or one pupil's whole record, as CSV (UTF-8, a header line, one
    /// row per operation of every attempt of every page).
    Risultato<Fatto> esportaCsv(std::int64_t classe, std::optional<std::int64_t> alunno,
                                QIODevice& uscita) const;

    // Pages waiting for the school's server (a pupils' machine's own file; see `RegistroAula`).

    /// A page that the server did not take, as `salva` for the local pupil, and queued in the
    /// same transaction for the pupil `alunnoServer` of the server.
    Risultato<Fatto> salvaDaInviare(std::int64_t alunno, std::int64_t alunnoServer,
                                    const PaginaPratica& pagina);
    struct DaInviare {
        std::int64_t numero = 0;
        std::string identificativo;
        std::int64_t alunnoServer = 0;
        std::int64_t salvata = 0;  ///< when it was queued, milliseconds since 1970 UTC
    };
    /// The oldest `quante` pages waiting, oldest first.
    Risultato<std::vector<DaInviare>> daInviare(int quante) const;
    /// How many pages wait.
    Risultato<int> quanteDaInviare() const;
    /// A page sent (or one that can never be): out of the queue, still kept in the file.
    Risultato<Fatto> inviata(std::int64_t numero);

    /// A pupils' machine that said it holds pages not sent yet.
    struct Macchina {
        QString nome;
        int inAttesa = 0;
        std::optional<std::int64_t> piuVecchia;  ///< since when the oldest waits
        std::int64_t aggiornata = 0;             ///< when the machine said so
    };
    /// What a machine says of the pages it holds (on the server).
    Risultato<Fatto> segnalaMacchina(const QString& nome, int inAttesa,
                                     std::optional<std::int64_t> piuVecchia);
    /// The machines that hold pages not sent yet, the oldest waiting first.
    Risultato<std::vector<Macchina>> macchineInAttesa() const;

    /// The version of the file's layout that this program writes.
    static int versioneSchema();

    struct Dati;

  private:
    explicit Registro(std::unique_ptr<Dati> dati);
    std::unique_ptr<Dati> d_;
};

/// What copying one register into another did.
struct Copiatura {
    int classi = 0;  ///< classes copied (made in the other register when missing)
    int alunni = 0;  ///< pupils copied (likewise)
    int pagine = 0;  ///< pages read and sent; those the other register had already are kept once
};

/// Copies every class, pupil and page (with every check and what it said) from `da` to `a`,
/// matching classes and pupils by name: copying again doubles nothing. Each pupil's pages are
/// written in one transaction.
Risultato<Copiatura> copia(const Registro& da, Registro& a);

}  // namespace numerello
