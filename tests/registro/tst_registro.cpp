// SPDX-License-Identifier: GPL-3.0-or-later
// The register on real files: pages kept and read back equal, classes and pupils, lists of names,
// the layout brought up to date from every older version, the class table, a pupil's series and
// slips that persist, the CSV export. With NUMERELLO_POSTGRES the same table runs against a
// register on the tests' PostgreSQL server, each test on a database of its own.

#include <QBuffer>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include "allenatore.h"
#include "pagine.h"
#include "registro.h"
#include "schema.h"
#include "server.h"
#include "simulazione.h"

using namespace numerello;
using prova::paginaDiProva;

// Lets a std::vector of pages travel through a QTest data column: addColumn and QFETCH carry
// values as QVariant, which needs the type registered.
Q_DECLARE_METATYPE(std::vector<numerello::PaginaPratica>)

namespace {

// Opens or creates the register at the given path or URI and hands back the open register, or a
// null pointer after logging the reason. Some tests check the pointer with QVERIFY and others
// dereference it at once, so a failed opening makes the test stop.
std::unique_ptr<Registro> apri(const QString& percorso) {
    auto r = Registro::apri({percorso, 2000});
    if (!r.ok())
        qWarning() << r.errore().messaggio;
    // The result is moved so the owned register leaves it; on failure nothing is moved and the
    // caller gets null.
    return r.ok() ? std::move(r).valore() : nullptr;
}

// The statements that made a file's tables, in a comparable order.
QStringList tabelle(const QString& percorso) {
    // Reads the CREATE statements back from sqlite_master under a private connection name, so it
    // does not clash with the register's own connection on the same file.
    QStringList sql;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("x"));
        db.setDatabaseName(percorso);
        db.open();
        QSqlQuery q(db);
        // Rows with a NULL sql column, such as SQLite's automatic indexes, have no statement to
        // compare and are skipped.
        q.exec(QStringLiteral("SELECT sql FROM sqlite_master WHERE sql IS NOT NULL"));
        while (q.next())
            sql << q.value(0).toString();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("x"));
    // Sorting makes the list independent of the order sqlite_master returns, so two files compare
    // equal when they hold the same statements.
    sql.sort();
    return sql;
}

}  // namespace

class TestRegistro : public QObject {
    Q_OBJECT

  private slots:
    void paginaRilettaUguale_data();
    void paginaRilettaUguale();
    void paginaSalvataUnaVolta();
    void paginaDiUnAltroAlunno();
    void classiEAlunni();
    void allenamentoMirato();
    void fileSoloDelProprietario();
    void migrazioni_data();
    void migrazioni();
    void elenchi_data();
    void elenchi();
    void importaTuttoONiente();
    void tabellaClasse();
    void serieAlunno();
    void persistenti_data();
    void persistenti();
    void esportaCsv();
    void piuPagineTutteONessuna();
    void simulazione();

  private:
    // Holds every file register made by nuovoFile; the directory and its files go when the test
    // object is destroyed.
    QTemporaryDir cartella_;
    // Counts the files made so far, so each call gets its own name: r1.sqlite, r2.sqlite and so
    // on.
    int file_ = 0;
    // The path or URI that nuovoFile handed out last, kept so a test can reopen the same register
    // after closing it.
    QString ultimo_;
    /// A new register: a file, or a database on the tests' server prepared by its administrator.
    QString nuovoFile() {
        // With the test server present, each call takes a fresh database and prepares it. A failed
        // preparation is only logged; the next apri on that URI then fails and the test stops
        // there.
        if (prova::serverDiProva().presente()) {
            ultimo_ = prova::uriDiProva(prova::nuovoDatabase());
            const auto preparato = Registro::preparaServer({ultimo_});
            if (!preparato.ok())
                qWarning() << preparato.errore().messaggio;
        } else {
            // The prefix ++ numbers the first file 1, and no name is ever used twice within a run.
            ultimo_ = cartella_.filePath(QStringLiteral("r%1.sqlite").arg(++file_));
        }
        return ultimo_;
    }
    // Tests of file permissions and of SQLite layouts check this and skip themselves on the
    // server.
    static bool suServer() { return prova::serverDiProva().presente(); }
};

// Each row is a list of versions of one page, saved in that order; only the last version is
// expected back.
void TestRegistro::paginaRilettaUguale_data() {
    QTest::addColumn<std::vector<PaginaPratica>>("versioni");
    QTest::newRow("in riga, un controllo") << std::vector{paginaDiProva(1)};
    QTest::newRow("in colonna, quadretti, aiuti e sviste")
        << std::vector{paginaDiProva(2, 1, Disposizione::inColonna)};
    QTest::newRow("in colonna, cinque controlli")
        << std::vector{paginaDiProva(3, 5, Disposizione::inColonna)};
    QTest::newRow("su carta, con il codice") << std::vector{paginaDiProva(4, 2)};
    QTest::newRow("mostrata, mai controllata") << std::vector{paginaDiProva(5, 0)};
    // All three versions share identifier 6, so each save replaces the one before and only the
    // third check should be read back.
    QTest::newRow("controllata di nuovo: conta l'ultima versione")
        << std::vector{paginaDiProva(6, 1), paginaDiProva(6, 2), paginaDiProva(6, 3)};
    // Puts characters that matter to SQL text and CSV (decimal commas, typographic and straight
    // quotes, semicolons, an accent) into an operation and an answer, plus a slip placed at a
    // negative position, to show they survive a round trip.
    PaginaPratica strana = paginaDiProva(7, 2, Disposizione::inColonna);
    strana.operazioni[0] = "1,5 + 2,75 =";
    strana.tentativi[1].esiti[0].risposta = "4,25 “virgolette”, ; \"e\" à";
    strana.tentativi[1].esiti[0].svista = Svista::colonnaSpostata;
    strana.tentativi[1].esiti[0].luogo = {Dove::virgola, -2};
    QTest::newRow("testi con virgole, virgolette e accenti") << std::vector{strana};
}

// Saves every version for one pupil, then reads the page back twice: at once from the same
// register and after reopening from storage.
void TestRegistro::paginaRilettaUguale() {
    QFETCH(std::vector<PaginaPratica>, versioni);
    auto r = apri(nuovoFile());
    QVERIFY(r);
    auto classe = r->creaClasse(QStringLiteral("3ª B"));
    QVERIFY(classe.ok());
    auto alunno = r->aggiungiAlunno(classe->id, QStringLiteral("Anna"));
    QVERIFY(alunno.ok());
    for (const PaginaPratica& p : versioni)
        QVERIFY(r->salva(alunno->id, p).ok());
    auto letta = r->pagina(versioni.back().identificativo);
    QVERIFY2(letta.ok(), qPrintable(letta.ok() ? QString() : letta.errore().messaggio));
    // Only the last version must equal what is read; earlier versions of the same identifier are
    // overwritten.
    QVERIFY(*letta == versioni.back());
    // Read back again from a new opening of the file.
    r.reset();
    r = apri(ultimo_);
    auto ultime = r->ultimePagine(alunno->id, 10);
    QVERIFY(ultime.ok());
    // Exactly one page even after several saves of the same identifier, so repeated saves do not
    // add rows.
    QCOMPARE(ultime->size(), std::size_t{1});
    QVERIFY(ultime->front() == versioni.back());
}

// Three saves of page 9 and one of page 10 must leave two pages: saving the same page again is not
// a second page.
void TestRegistro::paginaSalvataUnaVolta() {
    auto r = apri(nuovoFile());
    const auto c = r->creaClasse(QStringLiteral("4A"));
    const auto a = r->aggiungiAlunno(c->id, QStringLiteral("Luca"));
    for (int i = 0; i < 3; ++i)
        QVERIFY(r->salva(a->id, paginaDiProva(9)).ok());
    QVERIFY(r->salva(a->id, paginaDiProva(10)).ok());
    QCOMPARE(*r->quantePagine(a->id), 2);
    // The latest pages, newest first.
    const auto ultime = r->ultimePagine(a->id, 1);
    QCOMPARE(ultime->size(), std::size_t{1});
    QCOMPARE(ultime->front().identificativo, paginaDiProva(10).identificativo);
    // An identifier that is not one is refused, and nothing is kept.
    PaginaPratica senza = paginaDiProva(11);
    // A string of digits alone is not accepted as an identifier; the save fails with
    // paginaNonValida and the count stays at 2.
    senza.identificativo = "12";
    const auto rifiutata = r->salva(a->id, senza);
    QVERIFY(!rifiutata.ok());
    QCOMPARE(rifiutata.errore().guasto, Guasto::paginaNonValida);
    QCOMPARE(*r->quantePagine(a->id), 2);
}

// An identifier belongs to one pupil: Sara's save of page 1 is refused, and Luca's copy, with its
// single check, is read back unchanged rather than replaced by Sara's two-check version.
void TestRegistro::paginaDiUnAltroAlunno() {
    auto r = apri(nuovoFile());
    const auto c = r->creaClasse(QStringLiteral("4A"));
    const auto a = r->aggiungiAlunno(c->id, QStringLiteral("Luca"));
    const auto b = r->aggiungiAlunno(c->id, QStringLiteral("Sara"));
    QVERIFY(r->salva(a->id, paginaDiProva(1)).ok());
    const auto altra = r->salva(b->id, paginaDiProva(1, 2));
    QCOMPARE(altra.errore().guasto, Guasto::paginaNonValida);
    QVERIFY(*r->pagina(paginaDiProva(1).identificativo) == paginaDiProva(1));
    // A pupil id that does not exist gives nonTrovato instead of a page with no owner.
    QCOMPARE(r->salva(999, paginaDiProva(2)).errore().guasto, Guasto::nonTrovato);
}

// The first block closes its register at the closing brace, so the second half reads the choice
// from storage.
void TestRegistro::allenamentoMirato() {
    // On for a new pupil; the teacher's choice is kept for that pupil alone, in the file.
    const QString file = nuovoFile();
    std::int64_t anna = 0;
    std::int64_t ugo = 0;
    {
        auto r = apri(file);
        QVERIFY(r);
        const auto classe = r->creaClasse(QStringLiteral("3ª B"));
        anna = r->aggiungiAlunno(classe->id, QStringLiteral("Anna"))->id;
        ugo = r->aggiungiAlunno(classe->id, QStringLiteral("Ugo"))->id;
        QCOMPARE(*r->allenamentoMirato(anna), true);
        QVERIFY(r->setAllenamentoMirato(anna, false).ok());
        QCOMPARE(*r->allenamentoMirato(anna), false);
        QCOMPARE(*r->allenamentoMirato(ugo), true);
        // No such pupil: said, and nothing written.
        QCOMPARE(r->allenamentoMirato(anna + ugo + 100).errore().guasto, Guasto::nonTrovato);
        QCOMPARE(r->setAllenamentoMirato(anna + ugo + 100, false).errore().guasto,
                 Guasto::nonTrovato);
    }
    auto r = apri(file);
    QCOMPARE(*r->allenamentoMirato(anna), false);
    QCOMPARE(*r->allenamentoMirato(ugo), true);
    // The choice can be turned back on as well as off.
    QVERIFY(r->setAllenamentoMirato(anna, true).ok());
    QCOMPARE(*r->allenamentoMirato(anna), true);
}

// Checks the name rules for classes and pupils together with cascading removal.
void TestRegistro::classiEAlunni() {
    auto r = apri(nuovoFile());
    // Leading and trailing spaces are dropped and runs of inner spaces become one, as the stored
    // name shows.
    const auto c = r->creaClasse(QStringLiteral("  3ª   B "));
    QCOMPARE(c->nome, QStringLiteral("3ª B"));
    // Names are compared without regard to case, so "3ª b" clashes with the existing "3ª B".
    QCOMPARE(r->creaClasse(QStringLiteral("3ª b")).errore().guasto, Guasto::nomeDoppio);
    // Blank names, a 61-character name and a name with a slash are each refused with
    // nomeNonValido.
    QCOMPARE(r->creaClasse(QStringLiteral("   ")).errore().guasto, Guasto::nomeNonValido);
    QCOMPARE(r->creaClasse(QString(61, QLatin1Char('x'))).errore().guasto, Guasto::nomeNonValido);
    QCOMPARE(r->creaClasse(QStringLiteral("4/A")).errore().guasto, Guasto::nomeNonValido);
    const auto d = r->creaClasse(QStringLiteral("2A"));
    QCOMPARE(r->classi()->size(), std::size_t{2});
    // Classes come back with "2A" ahead of "3ª B", in name order.
    QCOMPARE(r->classi()->front().nome, QStringLiteral("2A"));
    QVERIFY(r->rinominaClasse(d->id, QStringLiteral("2 A")).ok());
    QCOMPARE(r->rinominaClasse(d->id, QStringLiteral("3ª B")).errore().guasto, Guasto::nomeDoppio);
    // The lookup, like the duplicate check, ignores case and sees the renamed "2 A".
    QCOMPARE(r->trovaClasse(QStringLiteral("2 a"))->id, d->id);
    QCOMPARE(r->trovaClasse(QStringLiteral("5C")).errore().guasto, Guasto::nonTrovato);

    const auto zoe = r->aggiungiAlunno(c->id, QStringLiteral("Zoe"));
    const auto anna = r->aggiungiAlunno(c->id, QStringLiteral("Anna"));
    // Pupil names clash without regard to case, but only within one class, as the next line shows.
    QCOMPARE(r->aggiungiAlunno(c->id, QStringLiteral("ANNA")).errore().guasto, Guasto::nomeDoppio);
    // The same name in another class is another pupil.
    QVERIFY(r->aggiungiAlunno(d->id, QStringLiteral("Anna")).ok());
    QCOMPARE(r->aggiungiAlunno(424242, QStringLiteral("Ugo")).errore().guasto, Guasto::nonTrovato);
    const auto alunni = r->alunni(c->id);
    QCOMPARE(alunni->size(), std::size_t{2});
    // Pupils come back in name order: Anna before Zoe, though Zoe was added first.
    QCOMPARE(alunni->front().nome, QStringLiteral("Anna"));
    QVERIFY(r->rinominaAlunno(zoe->id, QStringLiteral("Zoe Bianchi")).ok());
    QCOMPARE(r->rinominaAlunno(zoe->id, QStringLiteral("anna")).errore().guasto,
             Guasto::nomeDoppio);
    QCOMPARE(r->trovaAlunno(c->id, QStringLiteral("zoe bianchi"))->id, zoe->id);
    QVERIFY(r->salva(anna->id, paginaDiProva(1)).ok());
    // Removing a pupil takes its pages too, so the page read after it is nonTrovato, and a second
    // removal finds nothing.
    QVERIFY(r->eliminaAlunno(anna->id).ok());
    QCOMPARE(r->pagina(paginaDiProva(1).identificativo).errore().guasto, Guasto::nonTrovato);
    QCOMPARE(r->eliminaAlunno(anna->id).errore().guasto, Guasto::nonTrovato);
    // Removing a class removes its pupils and their pages.
    QVERIFY(r->salva(zoe->id, paginaDiProva(2)).ok());
    // Zoe's page is saved first so the class removal has pupils and pages to cascade to.
    QVERIFY(r->eliminaClasse(c->id).ok());
    QCOMPARE(r->pagina(paginaDiProva(2).identificativo).errore().guasto, Guasto::nonTrovato);
    QVERIFY(r->alunni(c->id)->empty());
    QCOMPARE(r->classi()->size(), std::size_t{1});
}

// Every file the register leaves on disk must be readable and writable only by its owner; the mask
// ignores execute bits and the separate user bits.
void TestRegistro::fileSoloDelProprietario() {
    if (suServer())
        QSKIP("a file's permissions: on the server its roles say who reads what");
    const QString percorso = nuovoFile();
    auto r = apri(percorso);
    const auto c = r->creaClasse(QStringLiteral("1A"));
    QVERIFY(r->aggiungiAlunno(c->id, QStringLiteral("Ada")).ok());
    const auto soloIo = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
    const auto altri = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                       QFileDevice::WriteOther;
    // The -wal and -shm companions appear when SQLite runs in write-ahead-log mode, and they carry
    // the same data, so each is checked like the main file.
    for (const char* coda : {"", "-wal", "-shm"}) {
        const QString f = percorso + QString::fromLatin1(coda);
        QVERIFY2(QFile::exists(f), qPrintable(f));
        QCOMPARE(QFile::permissions(f) & (soloIo | altri), soloIo);
    }
    // A file that others could read becomes its owner's only at the next opening.
    r.reset();
    // Widening the main file's rights and reopening shows the opening itself narrows them back.
    QFile::setPermissions(percorso, soloIo | QFileDevice::ReadGroup | QFileDevice::ReadOther);
    r = apri(percorso);
    QCOMPARE(QFile::permissions(percorso) & (soloIo | altri), soloIo);
}

// -----------------------------------------------------------------------------------------------
// The layout from every older version: the tables as an older Numerello left them, with records,
// brought up to date with nothing lost.

void TestRegistro::migrazioni_data() {
    // One row for each layout older than the current one, from 0 to versioneAttuale() minus 1.
    QTest::addColumn<int>("da");
    for (int v = 0; v < schema::versioneAttuale(); ++v) {
        QTest::addRow("dalla versione %d", v) << v;
    }
}

// Builds a file at an older layout with schema::aggiorna, fills it with rows written as that
// layout stores them, then lets apri bring it up to date.
void TestRegistro::migrazioni() {
    if (suServer())
        QSKIP("the layout of a file: the server's is made by prepara-server, tested there");
    QFETCH(int, da);
    const QString vecchio = nuovoFile();
    // The page the inserted rows describe, field by field, so that after the migration reading it
    // by identifier must give back an equal page.
    const PaginaPratica pagina = [] {
        PaginaPratica p;
        p.identificativo = nuovoIdentificativo(1, 2);
        p.iniziata = 1'700'000'000'000;
        p.intervallo = "100";
        p.tipo = Tipo::sott;
        p.operazioni = {"81 - 37 ="};
        EsitoOperazione e;
        e.verdetto = Verdetto::sbagliata;
        e.risposta = "56";
        e.svista = Svista::minoreDalMaggiore;
        e.luogo = {Dove::colonna, 0};
        e.quadretti = {{2, 3, '5', false, false}, {2, 4, '6', false, true}};
        p.tentativi = {{1'700'000'060'000, Disposizione::inColonna, 0, 60'000, {e}}};
        return p;
    }();
    {
        // A separate connection, closed by the braces and removed after them, so the file is free
        // before the register opens it.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("v"));
        db.setDatabaseName(vecchio);
        QVERIFY(db.open());
        // Stops at version da, not at the current layout, so the file looks as an older program
        // left it.
        QVERIFY(schema::aggiorna(db, da, nullptr));
        QCOMPARE(schema::versione(db), da);
        QSqlQuery q(db);
        const QStringList righe = {
            QStringLiteral("INSERT INTO classi (id, nome, chiave) VALUES (7, '5B', '5b')"),
            QStringLiteral("INSERT INTO alunni (id, classe, nome, chiave) VALUES (3, 7, 'Ugo', "
                           "'ugo')"),
            QStringLiteral("INSERT INTO pagine (id, identificativo, alunno, iniziata, intervallo, "
                           "tipo, supporto, codice, tentativi) VALUES (1, '%1', 3, 1700000000000, "
                           "'100', '-', 'schermo', '', 1)")
                .arg(QString::fromStdString(pagina.identificativo)),
            QStringLiteral(
                "INSERT INTO operazioni (pagina, indice, testo) VALUES (1, 0, '81 - 37 =')"),
            QStringLiteral("INSERT INTO tentativi (pagina, numero, quando, disposizione, "
                           "operazione, millisecondi) VALUES (1, 0, 1700000060000, 'colonna', 0, "
                           "60000)"),
            QStringLiteral("INSERT INTO esiti (pagina, numero, indice, verdetto, col_punto, "
                           "risposta, quadretti, svista, dove, luogo, aiuto, millisecondi) VALUES "
                           "(1, 0, 0, 'sbagliata', 0, '56', '2,3,5,0;2,4,6,2', "
                           "'minoreDalMaggiore', 'colonna', 0, 0, 0)"),
            // From version 4 a check says how many operations it holds, and the rows the latest
            // check reads are marked.
            QStringLiteral("UPDATE tentativi SET esiti = 1"),
            QStringLiteral("UPDATE esiti SET ultimo = 1"),
        };
        // Version 1 has classes and pupils, version 2 pages too.
        const int quante = da >= 4 ? 8 : da >= 2 ? 6 : da >= 1 ? 2 : 0;
        for (int i = 0; i < quante; ++i)
            QVERIFY2(q.exec(righe[i]), qPrintable(righe[i]));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("v"));

    auto r = apri(vecchio);
    QVERIFY(r);
    // The fresh register is a temporary that lives until the end of the comparison, so its path is
    // still valid; it makes the reference layout the migrated file must match.
    QCOMPARE(tabelle(vecchio), tabelle(apri(nuovoFile())->percorso()));
    if (da >= 1) {
        // The ids given in the inserts, 7 and 3, must survive the migration.
        QCOMPARE(r->trovaClasse(QStringLiteral("5B"))->id, 7);
        QCOMPARE(r->trovaAlunno(7, QStringLiteral("ugo"))->id, 3);
        // "Allenamento mirato" is on for the pupils a register had already.
        QCOMPARE(*r->allenamentoMirato(3), true);
    }
    if (da >= 2) {
        QVERIFY(*r->pagina(pagina.identificativo) == pagina);
        // The teacher's table reads the page's latest check.
        const auto t = r->tabellaClasse(7, pagina.iniziata + 1000);
        const CasellaTabella& k = t->righe.front().tipi[indice(Tipo::sott)];
        QCOMPARE(k.controllate, 1);
        QCOMPARE(k.svistaFrequente, std::optional{Svista::minoreDalMaggiore});
    }
    // The file works as a new one from here on.
    const auto c = r->creaClasse(QStringLiteral("1A"));
    const auto a = r->aggiungiAlunno(c->id, QStringLiteral("Eva"));
    QVERIFY(r->salva(a->id, paginaDiProva(3, 2, Disposizione::inColonna)).ok());
}

// -----------------------------------------------------------------------------------------------
// Lists of names

void TestRegistro::elenchi_data() {
    // The raw bytes of a list file, given to leggiElenco as they would be read.
    QTest::addColumn<QByteArray>("contenuto");
    QTest::addColumn<QStringList>("nomi");
    // Line numbers start at 1; each entry pairs a repeated line with the first line that had the
    // name.
    QTest::addColumn<QString>("doppioni");  // "riga:primaRiga" each
    // Line numbers that held no name, in ascending order.
    QTest::addColumn<QList<int>>("vuote");
    QTest::addColumn<bool>("csv");
    // False when leggiElenco is expected to report an error; the other columns are then not
    // checked.
    QTest::addColumn<bool>("buono");

    // Turns UTF-8 literals into a QStringList, so accented names in the expected values are
    // decoded the same way as the input.
    const auto n = [](std::initializer_list<const char*> l) {
        QStringList s;
        for (const char* x : l)
            s << QString::fromUtf8(x);
        return s;
    };
    QTest::newRow("un nome a riga")
        << QByteArray("Anna Rossi\nLuca Bianchi\n") << n({"Anna Rossi", "Luca Bianchi"}) << ""
        << QList<int>{} << false << true;
    QTest::newRow("righe vuote e spazi riportati")
        << QByteArray("\n  Anna   Rossi \r\n\t\r\nLuca\n\n") << n({"Anna Rossi", "Luca"}) << ""
        << QList<int>{1, 3, 5} << false << true;
    QTest::newRow("doppioni senza badare a maiuscole")
        << QByteArray("Anna\nLuca\nANNA\nanna \n") << n({"Anna", "Luca"}) << "3:1 4:1"
        << QList<int>{} << false << true;
    // The UTF-8 byte-order mark is dropped, and the last line counts though no newline ends it.
    QTest::newRow("con BOM, ultima riga senza a capo")
        << QByteArray("\xEF\xBB\xBFNicolò\nZoë") << n({"Nicolò", "Zoë"}) << "" << QList<int>{}
        << false << true;
    // Bytes that are not valid UTF-8 are read as Latin-1.
    QTest::newRow("Latin-1 da un vecchio foglio di calcolo")
        << QByteArray("Nicol\xF2\nAndr\xE8") << n({"Nicolò", "Andrè"}) << "" << QList<int>{}
        << false << true;
    // Without a recognised header a comma is part of the name, and the file is not treated as CSV.
    QTest::newRow("virgole senza testata: un nome a riga")
        << QByteArray("Rossi, Anna\nBianchi, Luca\n") << n({"Rossi, Anna", "Bianchi, Luca"}) << ""
        << QList<int>{} << false << true;
    QTest::newRow("CSV con la colonna nome")
        << QByteArray("numero;Nome;note\n1;Anna Rossi;x\n2;;\n3;\"Luca; detto \"\"Lu\"\"\";\n")
        << n({"Anna Rossi", "Luca; detto \"Lu\""}) << "" << QList<int>{3} << true << true;
    QTest::newRow("CSV con nome e cognome")
        << QByteArray("Cognome,Nome\nRossi,Anna\nBianchi,Luca\nrossi,anna\n")
        << n({"Anna Rossi", "Luca Bianchi"}) << "4:2" << QList<int>{} << true << true;
    // A quoted field may span lines; the newline inside becomes a space, giving "Anna Maria".
    QTest::newRow("CSV con la colonna alunno e un a capo tra virgolette")
        << QByteArray("Alunno\tClasse\n\"Anna\nMaria\"\t3B\nLuca\t3B\n")
        << n({"Anna Maria", "Luca"}) << "" << QList<int>{} << true << true;
    // A list with no names is an error, though its blank lines are still found.
    QTest::newRow("vuoto: niente da importare")
        << QByteArray("\n \n") << QStringList{} << "" << QList<int>{1, 2} << false << false;
    // One bad line makes the whole list an error, even when the other lines are good.
    QTest::newRow("un nome troppo lungo: niente")
        << QByteArray("Anna\n" + QByteArray(61, 'x')) << QStringList{} << "" << QList<int>{}
        << false << false;
    QTest::newRow("caratteri di controllo: niente")
        << QByteArray(
               "Anna\nLu\x01"
               "ca\n")
        << QStringList{} << "" << QList<int>{} << false << false;
    QTest::newRow("una barra nel nome: niente")
        << QByteArray("Anna/Luca\n") << QStringList{} << "" << QList<int>{} << false << false;
    // The length 10 keeps the NUL bytes that a plain string literal would cut off.
    QTest::newRow("un file binario: niente")
        << QByteArray("\x89PNG\r\n\x1a\n\0\0", 10) << QStringList{} << "" << QList<int>{} << false
        << false;
}

// Reads one list with leggiElenco and compares every field of the result with the row.
void TestRegistro::elenchi() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, nomi);
    QFETCH(QString, doppioni);
    QFETCH(QList<int>, vuote);
    QFETCH(bool, csv);
    QFETCH(bool, buono);
    const Elenco e = leggiElenco(contenuto);
    QCOMPARE(e.errore.isEmpty(), buono);
    if (!buono)
        return;
    QCOMPARE(e.nomi, nomi);
    QStringList d;
    // Formats each duplicate as "riga:primaRiga" and joins them with spaces, the form the data
    // column uses.
    for (const auto& x : e.doppioni)
        d << QStringLiteral("%1:%2").arg(x.riga).arg(x.primaRiga);
    QCOMPARE(d.join(QLatin1Char(' ')), doppioni);
    QCOMPARE(QList<int>(e.righeVuote.begin(), e.righeVuote.end()), vuote);
    QCOMPARE(e.csv, csv);
}

// Imports a list into a class that already holds Luca and checks that a bad list changes nothing.
void TestRegistro::importaTuttoONiente() {
    auto r = apri(nuovoFile());
    const auto c = r->creaClasse(QStringLiteral("3B"));
    QVERIFY(r->aggiungiAlunno(c->id, QStringLiteral("Luca")).ok());
    const auto fatto = r->importa(c->id, leggiElenco("Anna\n\nluca\nEva\nanna\n"));
    QVERIFY(fatto.ok());
    QCOMPARE(fatto->aggiunti.size(), std::size_t{2});
    // The already-present name is reported as the list spelled it, not as stored.
    QCOMPARE(fatto->giaPresenti, QStringList{QStringLiteral("luca")});
    QCOMPARE(fatto->doppioni.size(), std::size_t{1});
    QCOMPARE(fatto->righeVuote, std::vector<int>{2});
    QCOMPARE(r->alunni(c->id)->size(), std::size_t{3});
    // A bad list adds nothing, not even its good names.
    const auto rifiutato = r->importa(c->id, leggiElenco("Piero\nSilvia\n" + QByteArray(70, 'y')));
    QCOMPARE(rifiutato.errore().guasto, Guasto::elencoNonValido);
    // The error names the offending line so the teacher can find it.
    QVERIFY(rifiutato.errore().messaggio.contains(QStringLiteral("riga 3")));
    QCOMPARE(r->alunni(c->id)->size(), std::size_t{3});
    // A class that is not there: nothing.
    QCOMPARE(r->importa(99, leggiElenco("Piero\n")).errore().guasto, Guasto::nonTrovato);
}

// -----------------------------------------------------------------------------------------------
// What the teacher reads

namespace {

// One day in milliseconds, the unit every timestamp here uses: 24 × 60 × 60 × 1000 = 86,400,000.
constexpr std::int64_t kGiorno = 24LL * 60 * 60 * 1000;

// A page of one kind with the given verdicts (G right, S wrong, V left blank) and slips.
PaginaPratica paginaCon(std::uint64_t n, Tipo tipo, std::int64_t quando, const char* verdetti,
                        std::optional<Svista> svista = {}) {
    // All pages use 77 as the first part of the identifier, so n alone makes them distinct; every
    // operation has the same text, and the single check comes one second after the page began.
    PaginaPratica p;
    p.identificativo = nuovoIdentificativo(77, n);
    p.iniziata = quando;
    p.intervallo = "999";
    p.tipo = tipo;
    Tentativo t;
    t.quando = quando + 1000;
    for (const char* v = verdetti; *v != '\0'; ++v) {
        p.operazioni.push_back("326 + 48 =");
        EsitoOperazione e;
        e.verdetto = *v == 'G'   ? Verdetto::giusta
                     : *v == 'S' ? Verdetto::sbagliata
                                 : Verdetto::vuota;
        // A slip is recorded only on wrong answers; right and blank answers never carry one.
        if (*v == 'S')
            e.svista = svista;
        t.esiti.push_back(e);
    }
    p.tentativi.push_back(t);
    return p;
}

}  // namespace

// Builds two pupils' pages across several fortnights and reads the class table at the moment
// adesso.
void TestRegistro::tabellaClasse() {
    auto r = apri(nuovoFile());
    const auto c = r->creaClasse(QStringLiteral("3B"));
    const auto anna = r->aggiungiAlunno(c->id, QStringLiteral("Anna"));
    const auto luca = r->aggiungiAlunno(c->id, QStringLiteral("Luca"));
    // The table's moment; each page is placed a whole number of days before or after it.
    const std::int64_t adesso = 1'765'000'000'000;
    // Anna: additions, 3 of 4 right this fortnight, 1 of 4 the one before; an old page with two
    // carries forgotten; a blank answer not judged.
    QVERIFY(r->salva(anna->id,
                     paginaCon(1, Tipo::add2, adesso - 3 * kGiorno, "GGSV", Svista::riportoDoppio))
                .ok());
    QVERIFY(r->salva(anna->id, paginaCon(2, Tipo::add2, adesso - 10 * kGiorno, "GV")).ok());
    // Anna's additions in the last fortnight (GGSV and GV) give 3 right of 4 judged, the blank not
    // counted; the page 20 days back gives 1 of 4, and the one 90 days back counts only towards
    // pages and slips.
    QVERIFY(r->salva(anna->id, paginaCon(3, Tipo::add2, adesso - 20 * kGiorno, "GSSS")).ok());
    QVERIFY(r->salva(anna->id, paginaCon(4, Tipo::add2, adesso - 90 * kGiorno, "SSG",
                                         Svista::riportoDimenticato))
                .ok());
    // A page checked again: its latest check counts (all right now).
    PaginaPratica rifatta = paginaCon(5, Tipo::sott, adesso - kGiorno, "SS", Svista::zeroMenoN);
    QVERIFY(r->salva(anna->id, rifatta).ok());
    // Saving the page again with a second check appended replaces the first save, so the second
    // check is what the table reads.
    rifatta.tentativi.push_back(paginaCon(5, Tipo::sott, adesso - kGiorno, "GG").tentativi[0]);
    QVERIFY(r->salva(anna->id, rifatta).ok());
    // Checked again with one answer mended: the other answer, the same in both checks, still
    // counts from the latest check.
    PaginaPratica mezza = paginaCon(7, Tipo::sott, adesso - 2 * kGiorno, "SG", Svista::zeroMenoN);
    // The S answer of the first check becomes G, so the slip recorded in the first check must not
    // appear.
    mezza.tentativi.push_back(paginaCon(7, Tipo::sott, adesso - 2 * kGiorno, "GG").tentativi[0]);
    QVERIFY(r->salva(luca->id, mezza).ok());
    QVERIFY(*r->pagina(mezza.identificativo) == mezza);
    // Not yet shown at the table's moment.
    QVERIFY(r->salva(luca->id, paginaCon(6, Tipo::add2, adesso + kGiorno, "SS")).ok());

    const auto t = r->tabellaClasse(c->id, adesso);
    QVERIFY(t.ok());
    QCOMPARE(t->righe.size(), std::size_t{2});
    QCOMPARE(t->righe[0].alunno.nome, QStringLiteral("Anna"));
    const CasellaTabella& add = t->righe[0].tipi[indice(Tipo::add2)];
    // All four addition pages are counted as pages, including the one 90 days old.
    QCOMPARE(add.pagine, 4);
    QCOMPARE(add.controllate, 4);
    QCOMPARE(add.giuste, 3);
    // 3 right of 4 judged gives 0.75.
    QCOMPARE(*add.quota(), 0.75);
    QVERIFY(add.tendenza);
    // The trend is this fortnight's share minus the previous one's: 0.75 − 0.25 = 0.5.
    QCOMPARE(*add.tendenza, 0.5);
    // Slips count across all of Anna's pages: riportoDimenticato twice on the old page beats
    // riportoDoppio once, hence 2.
    QCOMPARE(add.svistaFrequente, std::optional{Svista::riportoDimenticato});
    QCOMPARE(add.volteSvista, 2);
    const CasellaTabella& sott = t->righe[0].tipi[indice(Tipo::sott)];
    QCOMPARE(sott.pagine, 1);
    QCOMPARE(*sott.quota(), 1.0);
    // Subtraction has no page in the fortnight before, so there is no trend; its latest check is
    // all right, so no slip.
    QVERIFY(!sott.tendenza);
    QVERIFY(!sott.svistaFrequente);
    const CasellaTabella& vuota = t->righe[1].tipi[indice(Tipo::add2)];
    QCOMPARE(vuota.pagine, 1);
    // Luca's page after the moment counts as a page but gives no share.
    QVERIFY(!vuota.quota());
    const CasellaTabella& mezzaCasella = t->righe[1].tipi[indice(Tipo::sott)];
    // Both answers of the latest check count, 2 of 2 right.
    QCOMPARE(mezzaCasella.controllate, 2);
    QCOMPARE(mezzaCasella.giuste, 2);
    QVERIFY(!mezzaCasella.svistaFrequente);
    // The moment is left out here; an unknown class gives nonTrovato.
    QCOMPARE(r->tabellaClasse(99).errore().guasto, Guasto::nonTrovato);
}

// Groups a pupil's answers by week by default, and by day when a step is given.
void TestRegistro::serieAlunno() {
    auto r = apri(nuovoFile());
    const auto c = r->creaClasse(QStringLiteral("3B"));
    const auto a = r->aggiungiAlunno(c->id, QStringLiteral("Anna"));
    // Monday 2025-12-01 00:00 UTC, then the Sunday of that week and the Monday after.
    const std::int64_t lunedi = 1'764'547'200'000;
    QVERIFY(
        r->salva(a->id, paginaCon(1, Tipo::add2, lunedi, "GS", Svista::riportoDimenticato)).ok());
    // One second past the start of the sixth day after Monday still falls in Monday's week, so
    // both addition pages share one step.
    QVERIFY(r->salva(a->id, paginaCon(2, Tipo::add2, lunedi + 6 * kGiorno + 1000, "GGSV")).ok());
    QVERIFY(r->salva(a->id,
                     paginaCon(3, Tipo::div1, lunedi + 7 * kGiorno, "SS", Svista::zeroNelQuoziente))
                .ok());
    const auto s = r->serie(a->id);
    QVERIFY(s.ok());
    const auto& add = s->quote[indice(Tipo::add2)];
    QCOMPARE(add.size(), std::size_t{1});
    QCOMPARE(add[0].inizio, lunedi);
    // The week's two addition pages judge 2 + 3 = 5 answers, 1 + 2 = 3 of them right; the blank
    // answer is not judged.
    QCOMPARE(add[0].controllate, 5);
    QCOMPARE(add[0].giuste, 3);
    const auto& div = s->quote[indice(Tipo::div1)];
    QCOMPARE(div.size(), std::size_t{1});
    QCOMPARE(div[0].inizio, lunedi + 7 * kGiorno);
    QCOMPARE(s->sviste.size(), std::size_t{2});
    // The first week has 2 wrong answers, only one of which carries a named slip.
    QCOMPARE(s->sviste[0].sbagliate, 2);
    QCOMPARE(s->sviste[0].volte[static_cast<std::size_t>(Svista::riportoDimenticato)], 1);
    QCOMPARE(s->sviste[1].volte[static_cast<std::size_t>(Svista::zeroNelQuoziente)], 2);
    // By day: three steps.
    QCOMPARE(r->serie(a->id, kGiorno)->sviste.size(), std::size_t{3});
    QCOMPARE(r->serie(a->id, kGiorno)->quote[indice(Tipo::add2)].size(), std::size_t{2});
}

// Slips that persist, from histories of answers: each a page of row practice whose operations and
// answers are given; "=" for a right answer. The coach names the slip of each wrong answer as the
// window would.
void TestRegistro::persistenti_data() {
    // Each page is a semicolon-separated list of "operation|answer" pairs, and the pages are saved
    // in list order.
    QTest::addColumn<QStringList>("pagine");  // "operazione|risposta;..." per page, oldest first
    QTest::addColumn<QString>("attese");      // the teacher's sentences, joined by " / "

    // 326 + 48 = 374, 59 + 27 = 86, 147 + 25 = 172 carry once; 326 + 42 does not carry.
    const QString d1 = QStringLiteral("326 + 48 =|364");
    // The wrong answers d1, d2 and d3 each miss the carry of their sum; g1 and g2 are the same
    // sums answered right.
    const QString d2 = QStringLiteral("59 + 27 =|76");
    const QString d3 = QStringLiteral("147 + 25 =|162");
    const QString g1 = QStringLiteral("326 + 48 =|=");
    const QString g2 = QStringLiteral("59 + 27 =|=");
    const QString senza = QStringLiteral("326 + 42 =|=");
    // Each Persistenza lists a slip, how many times it appeared, and out of how many operations
    // that could show it: two of four, and three of ten.
    const Persistenza due{Svista::riportoDimenticato, 2, 4};
    const Persistenza tre{Svista::riportoDimenticato, 3, 10};

    QTest::newRow("una svista sola non è un'abitudine")
        << QStringList{d1 + ";" + g1 + ";" + g2} << QString();
    // Carrying operations are d1, g2, d2 and g1: four chances, two slips.
    QTest::newRow("due volte su quattro occasioni")
        << QStringList{d1 + ";" + senza + ";" + g2, d2 + ";" + senza + ";" + g1}
        << QString::fromStdString(descrizione(due));
    // The three non-carrying sums on the first page are not chances; d1, d3, g1 and g2 make four,
    // with two slips.
    QTest::newRow("le operazioni senza occasione non contano")
        << QStringList{d1 + ";" + senza + ";" + senza + ";" + senza, d3 + ";" + g1 + ";" + g2}
        << QString::fromStdString(descrizione(due));
    // The two slips come before ten right carrying answers, so the last ten chances hold none and
    // no sentence is expected.
    QTest::newRow("solo le ultime dieci occasioni")
        << QStringList{d1 + ";" + d2, g1 + ";" + g2 + ";" + g1 + ";" + g2 + ";" + g1,
                       g1 + ";" + g2 + ";" + g1 + ";" + g2 + ";" + g1}
        << QString();
    // The pages give 4 + 4 + 2 = 10 chances in all, with slips at d1, d2 and d3: three of ten.
    QTest::newRow("tre volte fra le ultime dieci")
        << QStringList{d1 + ";" + d2 + ";" + g1 + ";" + g2, d3 + ";" + g1 + ";" + g2 + ";" + g1,
                       g2 + ";" + g1}
        << QString::fromStdString(descrizione(tre));
}

// Turns each text page into a saved page and compares the sentences the register reports with the
// expected ones.
void TestRegistro::persistenti() {
    QFETCH(QStringList, pagine);
    QFETCH(QString, attese);
    auto r = apri(nuovoFile());
    const auto c = r->creaClasse(QStringLiteral("3B"));
    const auto a = r->aggiungiAlunno(c->id, QStringLiteral("Anna"));
    std::uint64_t n = 0;
    for (const QString& testo : pagine) {
        PaginaPratica p;
        p.identificativo = nuovoIdentificativo(5, ++n);
        // Start times one second apart, in list order, so the pages have a defined order by time.
        p.iniziata = 1'765'000'000'000 + static_cast<std::int64_t>(n) * 1000;
        Tentativo t;
        for (const QString& coppia : testo.split(QLatin1Char(';'))) {
            const QStringList parti = coppia.split(QLatin1Char('|'));
            const std::string operazione = parti[0].toStdString();
            p.operazioni.push_back(operazione);
            EsitoOperazione e;
            if (parti[1] == QLatin1String("=")) {
                e.verdetto = Verdetto::giusta;
            } else {
                e.verdetto = Verdetto::sbagliata;
                e.risposta = parti[1].toStdString();
                // Names the slip from the operation and the answer; the check stops the test if
                // the data is not a forgotten carry.
                const auto d = diagnostica(operazione, e.risposta);
                QVERIFY2(d && d->svista == Svista::riportoDimenticato, qPrintable(coppia));
                e.svista = d->svista;
                e.luogo = d->luogo;
            }
            t.esiti.push_back(e);
        }
        // A first check all wrong and blank, which the latest check replaces.
        Tentativo prima = t;
        for (EsitoOperazione& e : prima.esiti) {
            e = {};
            e.verdetto = Verdetto::sbagliata;
            e.risposta = "1";
            e.svista = Svista::riportoDimenticato;
        }
        p.tentativi = {prima, t};
        QVERIFY(r->salva(a->id, p).ok());
    }
    const auto persistenti = r->persistenti(a->id);
    QVERIFY(persistenti.ok());
    QStringList frasi;
    for (const SvistaPersistente& s : *persistenti)
        frasi << QString::fromStdString(s.frase);
    QCOMPARE(frasi.join(QStringLiteral(" / ")), attese);
}

// Exports a class, then one pupil, into in-memory buffers.
void TestRegistro::esportaCsv() {
    auto r = apri(nuovoFile());
    const auto c = r->creaClasse(QStringLiteral("3B"));
    // A name beginning with "=" is one a spreadsheet would take as a formula.
    const auto a = r->aggiungiAlunno(c->id, QStringLiteral("=Rossi, Anna"));
    const auto b = r->aggiungiAlunno(c->id, QStringLiteral("Luca"));
    QVERIFY(r->salva(a->id, paginaDiProva(1, 2, Disposizione::inColonna)).ok());
    QVERIFY(r->salva(b->id, paginaDiProva(2, 1)).ok());
    QBuffer tutto;
    tutto.open(QIODevice::WriteOnly);
    QVERIFY(r->esportaCsv(c->id, std::nullopt, tutto).ok());
    QList<QByteArray> righe = tutto.data().split('\n');
    // The output ends with a newline, so splitting leaves one empty piece at the end.
    QCOMPARE(righe.takeLast(), QByteArray());
    // One header line and 30 data lines; Luca has 10 of them, so Anna's page gives the other 20.
    QCOMPARE(righe.size(), 1 + 30);
    QVERIFY(righe[0].startsWith("classe,alunno,pagina,iniziata,"));
    // A name that a spreadsheet would run as a formula is quoted and made plain text.
    QVERIFY2(righe[1].startsWith("3B,\"'=Rossi, Anna\","), righe[1].constData());
    QCOMPARE(std::count_if(righe.begin(), righe.end(),
                           [](const QByteArray& riga) { return riga.contains("Luca"); }),
             10);
    QBuffer uno;
    uno.open(QIODevice::WriteOnly);
    QVERIFY(r->esportaCsv(c->id, b->id, uno).ok());
    // Exporting Luca alone gives a header line and his 10 lines, each ending in a newline.
    QCOMPARE(uno.data().count('\n'), 11);
    QVERIFY(uno.data().contains("326 + 48 ="));
}

// Saves a list of pages in one call; one bad identifier refuses the whole list.
void TestRegistro::piuPagineTutteONessuna() {
    auto r = apri(nuovoFile());
    const auto c = r->creaClasse(QStringLiteral("3B"));
    const auto a = r->aggiungiAlunno(c->id, QStringLiteral("Anna"));
    std::vector<PaginaPratica> pagine = {paginaDiProva(1), paginaDiProva(2, 3), paginaDiProva(3)};
    pagine[2].identificativo = "non esadecimale";
    QCOMPARE(r->salva(a->id, pagine).errore().guasto, Guasto::paginaNonValida);
    // Nothing from the refused list remains, not even the two good pages before the bad one.
    QCOMPARE(*r->quantePagine(a->id), 0);
    pagine.pop_back();
    QVERIFY(r->salva(a->id, pagine).ok());
    QCOMPARE(*r->quantePagine(a->id), 2);
    QVERIFY(*r->pagina(pagine[1].identificativo) == pagine[1]);
}

// Simulated practice: the same seed, the same pages; every slip named is the coach's own reading
// of the answer; column pages carry squares; habits that stay show as persistent slips.
void TestRegistro::simulazione() {
    // Simulates pages twice with the same seed and compares them, then fills a register with six
    // simulated pupils.
    const std::int64_t fine = 1'765'000'000'000;
    const auto pagine = pagineSimulate(42, 200, fine);
    QVERIFY(pagine == pagineSimulate(42, 200, fine));
    QVERIFY(pagineSimulate(42, 20, fine) != pagineSimulate(43, 20, fine));
    int sviste = 0;
    int inColonna = 0;
    int scritte = 0;
    int conQuadretti = 0;
    for (const PaginaPratica& p : pagine) {
        // Each page starts within the 300 days that end at fine.
        QVERIFY(p.iniziata <= fine && p.iniziata > fine - 300 * kGiorno);
        QCOMPARE(p.operazioni.size(), std::size_t{10});
        const Tentativo& t = *p.ultimo();
        inColonna += t.disposizione == Disposizione::inColonna ? 1 : 0;
        for (std::size_t k = 0; k < t.esiti.size(); ++k) {
            const EsitoOperazione& e = t.esiti[k];
            if (e.svista) {
                ++sviste;
                const auto d = diagnostica(p.operazioni[k], e.risposta);
                QVERIFY2(d && d->svista == *e.svista, p.operazioni[k].c_str());
            }
            // Divisions by 10, 100 or 1.000 are mental work: no grid.
            if (t.disposizione == Disposizione::inColonna && e.verdetto != Verdetto::vuota) {
                ++scritte;
                conQuadretti += e.quadretti.empty() ? 0 : 1;
            }
        }
    }
    QVERIFY(sviste > 50);
    QVERIFY(inColonna > 10);
    QVERIFY(conQuadretti > scritte * 9 / 10);
    auto r = apri(nuovoFile());
    OpzioniSimulazione o;
    o.pagine = 120;
    o.seme = 3;
    o.alunni = 6;
    o.fine = fine;
    // Six pupils of 120 pages each give 720 pages.
    const auto fatto = simula(*r, QStringLiteral("5A"), o);
    QVERIFY(fatto.ok());
    QCOMPARE(fatto->alunni, 6);
    QCOMPARE(fatto->pagine, 720);
    int persistenti = 0;
    for (const Alunno& a : *r->alunni(fatto->classe.id))
        persistenti += !r->persistenti(a.id)->empty();
    // At least three of the six pupils must show a slip that persists.
    QVERIFY(persistenti >= 3);
    // Again with the same seed: the same pages, kept once.
    QVERIFY(simula(*r, QStringLiteral("5A"), o).ok());
    // Running the same seed again adds no pages: the first pupil still has 120, as identical pages
    // replace themselves.
    QCOMPARE(*r->quantePagine(r->alunni(fatto->classe.id)->front().id), 120);
}

// The tests need no windows, so the main function builds a QCoreApplication rather than a GUI
// application.
QTEST_GUILESS_MAIN(TestRegistro)
#include "tst_registro.moc"
