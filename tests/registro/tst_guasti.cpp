// SPDX-License-Identifier: GPL-3.0-or-later
// The register when things go wrong, on real files and real processes: a pupil removed leaves no
// byte of theirs in the file; read-only, damaged, foreign and newer files each give one clear
// line, and a damaged file is kept aside; a writer killed at random moments loses no page whose
// save had returned; a full disk loses no earlier page; two writers at once both save; a file
// held too long by another Numerello says so.
//
// The writers are this program started again as a child: tst_guasti --figlio <what> ...

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QRandomGenerator>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/resource.h>
#include <unistd.h>
#include <csignal>
#include <cstdio>
#include <map>
#include <memory>

#include "pagine.h"
#include "registro.h"

using namespace numerello;
using prova::paginaDiProva;

namespace {

// Fixed class and pupil that `prepara` creates and that the child writers look up by name.
constexpr const char* kClasse = "4A";
// A distinctive name, so its bytes can be searched for in the register's files after the pupil is
// removed.
constexpr const char* kAlunno = "Ermenegilda Quaglierini";
// The user "nobody", for a read-only file when the tests run as root (who may write anything).
constexpr uid_t kNessuno = 65534;

// `attesa` goes to `Registro::apri` next to the path; `occupato` shows a save then waits about
// that many milliseconds before giving up. Failure is logged and gives nullptr.
std::unique_ptr<Registro> apri(const QString& percorso, int attesa = 10000) {
    auto r = Registro::apri({percorso, attesa});
    if (!r.ok())
        qWarning() << r.errore().messaggio;
    return r.ok() ? std::move(r).valore() : nullptr;
}

// A register with one class and one pupil; the pupil's id.
std::int64_t prepara(const QString& percorso) {
    // Dereferences each result directly, so it expects opening, creating the class and adding the
    // pupil all to succeed on a new file.
    auto r = apri(percorso);
    const auto c = r->creaClasse(QString::fromUtf8(kClasse));
    return r->aggiungiAlunno(c->id, QString::fromUtf8(kAlunno))->id;
}

// A missing file gives empty bytes, so `tuttiIByte` works whether or not the -wal and -shm files
// exist.
QByteArray byteDi(const QString& percorso) {
    QFile f(percorso);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// Every byte the register keeps on the disk: the file, its log and its shared index.
QByteArray tuttiIByte(const QString& percorso) {
    return byteDi(percorso) + byteDi(percorso + QStringLiteral("-wal")) +
           byteDi(percorso + QStringLiteral("-shm"));
}

// Uses a connection named "i" inside its own block, so the `QSqlDatabase` and query are gone
// before `removeDatabase`; an intact file gives "ok".
QString integrita(const QString& percorso) {
    QString esito;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("i"));
        db.setDatabaseName(percorso);
        if (!db.open())
            return db.lastError().text();
        QSqlQuery q(db);
        if (q.exec(QStringLiteral("PRAGMA integrity_check")) && q.next()) {
            esito = q.value(0).toString();
        } else {
            esito = q.lastError().text();
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("i"));
    return esito;
}

// The children are this same test program, started again with --figlio.
QString programma() {
    return QCoreApplication::applicationFilePath();
}

// -----------------------------------------------------------------------------------------------
// The children

// Saves pages from `da` on, each twice (a first check, then a second): after each save that
// returned, writes "n tentativi" on its standard output.
int scrivi(const QString& percorso, std::uint64_t da, std::uint64_t quante) {
    // Exit status 2 when the register won't open and 3 after a failed save, whose line starts with
    // "errore", then the `Guasto` value and the message.
    auto r = apri(percorso);
    if (!r)
        return 2;
    const auto c = r->trovaClasse(QString::fromUtf8(kClasse));
    const auto a = r->trovaAlunno(c->id, QString::fromUtf8(kAlunno));
    for (std::uint64_t n = da; n < da + quante; ++n) {
        // Each page is saved with one check and then with two; the id is the same for both, so the
        // second save replaces the first.
        for (int t = 1; t <= 2; ++t) {
            const auto fatto = r->salva(a->id, paginaDiProva(n, t));
            if (!fatto.ok()) {
                std::printf("errore %d %s\n", static_cast<int>(fatto.errore().guasto),
                            qPrintable(fatto.errore().messaggio));
                return 3;
            }
            std::printf("%llu %d\n", static_cast<unsigned long long>(n), t);
            // Flushed after each line, so a child killed with SIGKILL has already handed over the
            // line of every save that returned; buffered lines would die with it and the parent
            // would count fewer saves.
            std::fflush(stdout);
        }
    }
    return 0;
}

// Saves pages with no file allowed to grow past `limite` bytes, until a save fails.
int pieno(const QString& percorso, rlim_t limite) {
    // Ignoring SIGXFSZ makes a write past the limit fail with an error instead of ending the
    // process, so the save itself reports the failure.
    std::signal(SIGXFSZ, SIG_IGN);
    // Soft and hard limits are both set, so the child cannot raise its own limit again.
    const rlimit l{limite, limite};
    if (setrlimit(RLIMIT_FSIZE, &l) != 0)
        return 2;
    // Starts at page 1000, clear of the pages 0 to 29 the parent saved, and asks for far more
    // pages than the limit leaves room for.
    return scrivi(percorso, 1000, 100000);
}

// Opens the register (as the user `uid`, when given) and says what came of it.
int apriSoltanto(const QString& percorso, const char* uid) {
    if (uid != nullptr) {
        const auto u = static_cast<uid_t>(std::strtoul(uid, nullptr, 10));
        // The group is changed first, since after giving up the user id the process may no longer
        // change its group.
        if (setgid(u) != 0 || setuid(u) != 0)
            return 2;
    }
    auto r = Registro::apri({percorso, 500});
    if (r.ok()) {
        std::printf("ok\n");
        return 0;
    }
    // Exit status is 0 on either outcome; the parent reads the result from the one line on
    // standard output: the `Guasto` value, a space, the message.
    std::printf("%d %s\n", static_cast<int>(r.errore().guasto), qPrintable(r.errore().messaggio));
    return 0;
}

// Arguments as "tst_guasti --figlio <what> <path> ...": "scrivi" needs a first page and a count,
// "pieno" a byte limit, "apri" an optional user id.
int figlio(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    const std::string_view cosa = argc > 2 ? argv[2] : "";
    const QString percorso = argc > 3 ? QString::fromLocal8Bit(argv[3]) : QString();
    if (cosa == "scrivi" && argc == 6) {
        return scrivi(percorso, std::strtoull(argv[4], nullptr, 10),
                      std::strtoull(argv[5], nullptr, 10));
    }
    if (cosa == "pieno" && argc == 5)
        return pieno(percorso, std::strtoull(argv[4], nullptr, 10));
    if (cosa == "apri" && argc >= 4)
        return apriSoltanto(percorso, argc > 4 ? argv[4] : nullptr);
    // Any other combination of words and counts ends with status 2.
    return 2;
}

// The pages a writer child left: each equal to one of the two versions it saves; the latest
// version whose save returned is there, or the one after it.
void controllaPagine(const QString& percorso, const QByteArray& uscita, int* salvate) {
    QCOMPARE(integrita(percorso), QStringLiteral("ok"));
    auto r = apri(percorso);
    QVERIFY(r);
    std::map<std::uint64_t, int> ultime;
    // Lines are "n t" in the order saved, so the map keeps the latest check count per page;
    // "errore" lines and the empty piece after the final newline are skipped.
    for (const QByteArray& riga : uscita.split('\n')) {
        const QList<QByteArray> parti = riga.split(' ');
        if (parti.size() != 2 || parti[0] == "errore")
            continue;
        ultime[parti[0].toULongLong()] = parti[1].toInt();
    }
    for (const auto& [n, t] : ultime) {
        // Looked up by the id of `paginaDiProva(n)`, which is the same whatever the count of
        // checks.
        const auto p = r->pagina(paginaDiProva(n).identificativo);
        QVERIFY2(p.ok(), qPrintable(QStringLiteral("pagina %1 perduta").arg(n)));
        // The next version is accepted because a save may reach the file while the child dies
        // before printing: after "7 1", page 7 may hold one check or two.
        QVERIFY2(*p == paginaDiProva(n, t) || *p == paginaDiProva(n, t + 1),
                 qPrintable(QStringLiteral("pagina %1 diversa").arg(n)));
    }
    *salvate += static_cast<int>(ultime.size());
}

}  // namespace

class TestGuasti : public QObject {
    Q_OBJECT

  private slots:
    void eliminaSenzaTraccia_data();
    void eliminaSenzaTraccia();
    void fileDifettosi_data();
    void fileDifettosi();
    void occupato();
    void dueScrittori();
    void uccisoMentreScrive();
    void discoPieno();

  private:
    // One folder for the whole test object; `nuovoFile` hands out r1.sqlite, r2.sqlite and so on,
    // so each test starts on a file of its own.
    QTemporaryDir cartella_;
    int file_ = 0;
    QString nuovoFile() { return cartella_.filePath(QStringLiteral("r%1.sqlite").arg(++file_)); }
};

void TestGuasti::eliminaSenzaTraccia_data() {
    QTest::addColumn<int>("pagine");
    QTest::addColumn<bool>("altraFinestra");
    QTest::addColumn<bool>("classeIntera");
    QTest::newRow("un alunno senza pagine") << 0 << false << false;
    QTest::newRow("un alunno con 300 pagine") << 300 << false << false;
    QTest::newRow("con un'altra finestra aperta sul registro") << 40 << true << false;
    QTest::newRow("la sua classe eliminata") << 40 << false << true;
}

void TestGuasti::eliminaSenzaTraccia() {
    QFETCH(int, pagine);
    QFETCH(bool, altraFinestra);
    QFETCH(bool, classeIntera);
    const QString percorso = nuovoFile();
    const std::int64_t alunno = prepara(percorso);
    auto r = apri(percorso);
    // The second connection stays open through the removal, so the check covers a register that
    // another window still has open.
    std::unique_ptr<Registro> altra = altraFinestra ? apri(percorso) : nullptr;
    const auto altraClasse = r->creaClasse(QStringLiteral("5B"));
    const auto resta = r->aggiungiAlunno(altraClasse->id, QStringLiteral("Bartolomeo Rimane"));
    for (int n = 0; n < pagine; ++n) {
        QVERIFY(r->salva(alunno, paginaDiProva(static_cast<std::uint64_t>(n), 2)).ok());
    }
    // Page 100000 belongs to the pupil who stays and has an id apart from pages 0 to 299, so it
    // must survive the removal.
    QVERIFY(r->salva(resta->id, paginaDiProva(100000)).ok());
    // Renamed once: the old name must go too.
    QVERIFY(r->rinominaAlunno(alunno, QStringLiteral("Ermenegilda Q.")).ok());
    QVERIFY(r->rinominaAlunno(alunno, QString::fromUtf8(kAlunno)).ok());
    if (altra)
        QCOMPARE(altra->alunni(r->trovaClasse(QString::fromUtf8(kClasse))->id)->size(), 1u);

    // Every trace is first required to be present, so its absence afterwards shows the removal
    // wiped it rather than that it was never written.
    const QList<QByteArray> tracce = {"Quaglierini", "quaglierini", "Ermenegilda Q."};
    const QByteArray prima = tuttiIByte(percorso);
    for (const QByteArray& t : tracce)
        QVERIFY2(prima.contains(t), t.constData());

    if (classeIntera) {
        QVERIFY(r->eliminaClasse(r->trovaClasse(QString::fromUtf8(kClasse))->id).ok());
    } else {
        QVERIFY(r->eliminaAlunno(alunno).ok());
    }
    const QByteArray dopo = tuttiIByte(percorso);
    for (const QByteArray& t : tracce)
        QVERIFY2(!dopo.contains(t), t.constData());
    QVERIFY(dopo.contains("Bartolomeo Rimane"));
    // A page of the removed pupil is now not found at all.
    QCOMPARE(r->pagina(paginaDiProva(0).identificativo).errore().guasto, Guasto::nonTrovato);
    QVERIFY(*r->pagina(paginaDiProva(100000).identificativo) == paginaDiProva(100000));
    // Also once every connection is closed.
    altra.reset();
    r.reset();
    const QByteArray chiuso = tuttiIByte(percorso);
    for (const QByteArray& t : tracce)
        QVERIFY2(!chiuso.contains(t), t.constData());
    // The file must still pass SQLite's integrity check after the removal.
    QCOMPARE(integrita(percorso), QStringLiteral("ok"));
}

void TestGuasti::fileDifettosi_data() {
    QTest::addColumn<QString>("difetto");
    QTest::addColumn<int>("guasto");
    QTest::addColumn<QString>("parola");  // a word of the message
    QTest::newRow("in sola lettura") << "solaLettura" << int(Guasto::solaLettura) << "sola lettura";
    QTest::newRow("in una cartella in sola lettura")
        << "cartella" << int(Guasto::solaLettura) << "sola lettura";
    QTest::newRow("non è un database") << "rumore" << int(Guasto::danneggiato) << "danneggiato";
    QTest::newRow("una pagina del file rovinata")
        << "rovinato" << int(Guasto::danneggiato) << "danneggiato";
    QTest::newRow("un database di un altro programma")
        << "estraneo" << int(Guasto::danneggiato) << "danneggiato";
    QTest::newRow("di una versione più nuova")
        << "nuovo" << int(Guasto::versioneNuova) << "versione più nuova";
}

void TestGuasti::fileDifettosi() {
    QFETCH(QString, difetto);
    QFETCH(int, guasto);
    QFETCH(QString, parola);
    // A folder of its own, that another user can enter.
    const QString dir = cartella_.filePath(QStringLiteral("difetto-") + difetto);
    QVERIFY(QDir().mkpath(dir));
    // Adds execute rights for group and others to the parent folder, so a child running as another
    // user can reach `dir`.
    QFile::setPermissions(cartella_.path(), QFile::permissions(cartella_.path()) |
                                                QFileDevice::ExeOther | QFileDevice::ExeGroup);
    const QString percorso = dir + QStringLiteral("/registro.sqlite");
    const bool root = geteuid() == 0;

    if (difetto == QLatin1String("rumore")) {
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QByteArray rumore(20000, '\0');
        // 5000 words of 4 bytes fill the 20000 bytes; the fixed seed 7 gives the same noise on
        // every run.
        QRandomGenerator(7).fillRange(reinterpret_cast<quint32*>(rumore.data()), 5000);
        f.write(rumore);
    } else if (difetto == QLatin1String("estraneo")) {
        {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("e"));
            db.setDatabaseName(percorso);
            QVERIFY(db.open());
            // A valid SQLite file holding a table the register does not know, which the data row
            // expects to be called damaged.
            QSqlQuery(db).exec(QStringLiteral("CREATE TABLE ricette (nome TEXT)"));
        }
        QSqlDatabase::removeDatabase(QStringLiteral("e"));
    } else if (difetto != QLatin1String("cartella")) {
        // Every other defect starts from a real register holding 60 pages of three checks each.
        const std::int64_t alunno = prepara(percorso);
        auto r = apri(percorso);
        for (std::uint64_t n = 0; n < 60; ++n)
            QVERIFY(r->salva(alunno, paginaDiProva(n, 3)).ok());
        r.reset();
        if (difetto == QLatin1String("nuovo")) {
            QSqlDatabase db =
                QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("n"));
            db.setDatabaseName(percorso);
            QVERIFY(db.open());
            // Changes the stored version number so the child meets a file it must take for one
            // written by a newer version.
            QVERIFY(QSqlQuery(db).exec(QStringLiteral("UPDATE versione SET numero = 99")));
            db.close();
            db = QSqlDatabase();
            QSqlDatabase::removeDatabase(QStringLiteral("n"));
        } else if (difetto == QLatin1String("rovinato")) {
            // Scribble over the heads of pages in the middle of the file, where the pages'
            // records are.
            QFile f(percorso);
            QVERIFY(f.open(QIODevice::ReadWrite));
            // The file must be longer than the last offset written below, so the scribbles land
            // inside existing data.
            QVERIFY(f.size() > 12 * 4096);
            for (int pagina = 4; pagina < 12; ++pagina) {
                f.seek(pagina * 4096);
                f.write(QByteArray(12, '\xFF'));
            }
        }
    }
    // Owner has full rights; others may list and enter the folder but not write in it.
    QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner |
                                   QFileDevice::ExeOwner | QFileDevice::ReadOther |
                                   QFileDevice::ExeOther);
    QStringList argomenti = {QStringLiteral("--figlio"), QStringLiteral("apri"), percorso};
    if (difetto == QLatin1String("solaLettura") || difetto == QLatin1String("cartella")) {
        if (difetto == QLatin1String("solaLettura")) {
            QFile::setPermissions(percorso, QFileDevice::ReadOwner | QFileDevice::ReadOther);
        } else {
            // The "cartella" case has no file at all, and no one may write in the folder, so the
            // register cannot be created there.
            QFile::setPermissions(dir, QFileDevice::ReadOwner | QFileDevice::ExeOwner |
                                           QFileDevice::ReadOther | QFileDevice::ExeOther);
        }
        // Root may write anything: the child opens the file as a user who may not.
        if (root)
            argomenti << QString::number(kNessuno);
    }
    // Read before the child runs; for "cartella" there is no file, so this is empty.
    const QByteArray originale = byteDi(percorso);

    QProcess p;
    p.start(programma(), argomenti);
    QVERIFY(p.waitForFinished(30000));
    const QString uscita = QString::fromUtf8(p.readAllStandardOutput()).trimmed();
    QCOMPARE(p.exitCode(), 0);
    // The line must start with the expected `Guasto` value followed by a space.
    QVERIFY2(uscita.startsWith(QString::number(guasto) + QLatin1Char(' ')), qPrintable(uscita));
    QVERIFY2(uscita.contains(parola), qPrintable(uscita));
    QVERIFY(!uscita.contains(QLatin1Char('\n')));

    if (guasto == int(Guasto::danneggiato)) {
        // Kept aside, byte for byte, and a new register starts in its place.
        QVERIFY(!QFile::exists(percorso));
        const QStringList accanto =
            QDir(dir).entryList({QStringLiteral("registro.danneggiato-*")}, QDir::Files);
        QVERIFY2(!accanto.filter(QStringLiteral(".sqlite")).isEmpty(),
                 qPrintable(accanto.join(' ')));
        const QString aParte =
            dir + QLatin1Char('/') +
            accanto.filter(QRegularExpression(QStringLiteral("\\.sqlite$"))).first();
        QVERIFY2(uscita.contains(aParte), qPrintable(uscita));
        QCOMPARE(byteDi(aParte), originale);
        // Owner write rights come back so a new register can be created in the folder.
        QFile::setPermissions(
            dir, QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
        auto nuovo = apri(percorso);
        QVERIFY(nuovo);
        QVERIFY(nuovo->classi()->empty());
        // Damaged again: the first one kept aside stays as it was.
        nuovo.reset();
        QFile f(percorso);
        QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(QByteArray(5000, '\x01'));
        f.close();
        // A second damage within a 500 ms wait must again be reported as damaged and must not
        // overwrite the copy already kept aside.
        QCOMPARE(Registro::apri({percorso, 500}).errore().guasto, Guasto::danneggiato);
        QCOMPARE(byteDi(aParte), originale);
    } else {
        // Left as it was.
        QCOMPARE(byteDi(percorso), originale);
    }
    // Full owner rights again, so `QTemporaryDir` can remove the folder at the end.
    QFile::setPermissions(dir,
                          QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
}

void TestGuasti::occupato() {
    const QString percorso = nuovoFile();
    const std::int64_t alunno = prepara(percorso);
    // The register is opened with a 300 ms wait, so the blocked save gives up quickly.
    auto r = apri(percorso, 300);
    // Another Numerello holds the file for writing.
    {
        QSqlDatabase altro =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("o"));
        altro.setDatabaseName(percorso);
        QVERIFY(altro.open());
        QSqlQuery q(altro);
        // BEGIN IMMEDIATE takes SQLite's write lock at once and keeps it until COMMIT, while other
        // connections may still read.
        QVERIFY(q.exec(QStringLiteral("BEGIN IMMEDIATE")));
        QElapsedTimer tempo;
        tempo.start();
        const auto fatto = r->salva(alunno, paginaDiProva(1));
        QCOMPARE(fatto.errore().guasto, Guasto::occupato);
        QVERIFY(fatto.errore().messaggio.contains(QStringLiteral("occupato")));
        // 250 ms against the 300 ms wait leaves room for timer granularity while showing that the
        // save did wait before failing.
        QVERIFY(tempo.elapsed() >= 250);
        // Reading goes on meanwhile.
        QVERIFY(r->classi().ok());
        // Releases the lock so the same save succeeds below; the connection's block closes before
        // `removeDatabase`.
        QVERIFY(q.exec(QStringLiteral("COMMIT")));
    }
    QSqlDatabase::removeDatabase(QStringLiteral("o"));
    QVERIFY(r->salva(alunno, paginaDiProva(1)).ok());
}

void TestGuasti::dueScrittori() {
    const QString percorso = nuovoFile();
    prepara(percorso);
    QProcess uno;
    QProcess due;
    // The two children write disjoint ranges, pages 0 to 149 and 5000 to 5149, so they compete
    // only for the file, never for a page.
    uno.start(programma(), {QStringLiteral("--figlio"), QStringLiteral("scrivi"), percorso,
                            QStringLiteral("0"), QStringLiteral("150")});
    due.start(programma(), {QStringLiteral("--figlio"), QStringLiteral("scrivi"), percorso,
                            QStringLiteral("5000"), QStringLiteral("150")});
    QVERIFY(uno.waitForFinished(120000));
    QVERIFY(due.waitForFinished(120000));
    const QByteArray u1 = uno.readAllStandardOutput();
    const QByteArray u2 = due.readAllStandardOutput();
    QCOMPARE(uno.exitCode(), 0);
    QCOMPARE(due.exitCode(), 0);
    int salvate = 0;
    controllaPagine(percorso, u1 + u2, &salvate);
    // 150 distinct pages from each child.
    QCOMPARE(salvate, 300);
    auto r = apri(percorso);
    const auto c = r->trovaClasse(QString::fromUtf8(kClasse));
    QCOMPARE(*r->quantePagine(r->trovaAlunno(c->id, QString::fromUtf8(kAlunno))->id), 300);
}

void TestGuasti::uccisoMentreScrive() {
    const QString percorso = nuovoFile();
    prepara(percorso);
    // A fresh seed each run, printed so a failing run's kill times can be repeated.
    const quint32 seme = QRandomGenerator::global()->generate();
    qInfo("seme %u", seme);
    QRandomGenerator caso(seme);
    int salvate = 0;
    constexpr int kGiri = 40;
    for (int giro = 0; giro < kGiri; ++giro) {
        QProcess p;
        // Each round starts at `giro * 100000`, so no round saves a page another round saved.
        p.start(programma(), {QStringLiteral("--figlio"), QStringLiteral("scrivi"), percorso,
                              QString::number(giro * 100000), QStringLiteral("100000")});
        QVERIFY(p.waitForStarted());
        // Between 30 ms and 0.4 s, in microseconds, so the kill lands at a different point of the
        // writing each round.
        QThread::usleep(caso.bounded(30'000, 400'000));
        ::kill(static_cast<pid_t>(p.processId()), SIGKILL);
        QVERIFY(p.waitForFinished(10000));
        controllaPagine(percorso, p.readAllStandardOutput(), &salvate);
        // Stops at the first failed round, logging the round and the seed needed to run it again.
        if (QTest::currentTestFailed()) {
            qWarning("giro %d, seme %u", giro, seme);
            return;
        }
    }
    qInfo("%d pagine salvate in %d giri", salvate, kGiri);
    QVERIFY(salvate > 0);
}

void TestGuasti::discoPieno() {
    const QString percorso = nuovoFile();
    const std::int64_t alunno = prepara(percorso);
    {
        auto r = apri(percorso);
        for (std::uint64_t n = 0; n < 30; ++n)
            QVERIFY(r->salva(alunno, paginaDiProva(n, 2)).ok());
    }
    // The size of the main file alone; the child's limit is that plus 2 MiB.
    const qint64 grandezza = QFileInfo(percorso).size();
    QProcess p;
    p.start(programma(), {QStringLiteral("--figlio"), QStringLiteral("pieno"), percorso,
                          QString::number(grandezza + 2 * 1024 * 1024)});
    QVERIFY(p.waitForFinished(120000));
    const QByteArray uscita = p.readAllStandardOutput();
    // The child stops at its first failed save, so its last line must be the error.
    const QByteArray ultima = uscita.trimmed().split('\n').last();
    QVERIFY2(ultima.startsWith("errore " + QByteArray::number(int(Guasto::discoPieno)) + " "),
             ultima.constData());
    QVERIFY2(QString::fromUtf8(ultima).contains(QStringLiteral("disco è pieno")),
             ultima.constData());
    int salvate = 0;
    controllaPagine(percorso, uscita, &salvate);
    qInfo("%d pagine salvate prima del disco pieno", salvate);
    // More than five pages must fit in the 2 MiB before the disk counts as full.
    QVERIFY(salvate > 5);
    // The pages from before the child are all there too.
    auto r = apri(percorso);
    for (std::uint64_t n = 0; n < 30; ++n) {
        // Every page saved before the child, with its two checks, must be unchanged.
        QVERIFY(*r->pagina(paginaDiProva(n).identificativo) == paginaDiProva(n, 2));
    }
}

int main(int argc, char* argv[]) {
    // A child is recognized before any application or test object exists, so it never runs the
    // tests; `figlio` creates its own application.
    if (argc > 1 && std::string_view(argv[1]) == "--figlio")
        return figlio(argc, argv);
    QCoreApplication app(argc, argv);
    TestGuasti test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_guasti.moc"
