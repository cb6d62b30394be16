// SPDX-License-Identifier: GPL-3.0-or-later
// A lab whose network drops: pages saved while the school's server is stopped at once (as a
// power cut would stop it) stay on the pupils' machine and reach the server when it is back, in
// order, each kept once, and the pupil is never stopped. On a throwaway cluster of its own, so
// that stopping it harms no other test.

#include <QElapsedTimer>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

#include <memory>

#include "aula.h"
#include "pagine.h"
#include "registro.h"
#include "server.h"

using namespace numerello;
using prova::paginaDiProva;

namespace {

// Ten child processes, each playing one pupil machine, and each saving 100 distinct pages.
constexpr int kProcessi = 10;
constexpr int kPaginePerProcesso = 100;

// Runs the cluster script with an action and the cluster named by NUMERELLO_POSTGRES. Returns true
// only when the script exits with 0.
bool postgres(const char* azione) {
    return QProcess::execute(
               QStringLiteral("bash"),
               {QStringLiteral(NUMERELLO_SORGENTI "/scripts/postgres.sh"),
                QString::fromLatin1(azione), qEnvironmentVariable("NUMERELLO_POSTGRES")}) == 0;
}

// Lists page identifiers in the server's pages table ordered by their id column, which is arrival
// order. The list is empty when the connection fails to open.
QStringList identificativiSulServer(const QString& database) {
    QStringList ids;
    const QString nome = QStringLiteral("lettura");
    {
        // Uses a named connection so that it stays apart from any other connection the process
        // holds.
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(prova::serverDiProva().socket);
        db.setPort(prova::serverDiProva().porta);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(database);
        if (db.open()) {
            QSqlQuery q(db);
            q.exec(QStringLiteral("SELECT identificativo FROM pagine ORDER BY id"));
            while (q.next())
                ids << q.value(0).toString();
        }
        // The QSqlDatabase handle must be gone before removeDatabase, hence the inner scope.
        // Otherwise Qt reports the connection as still in use.
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return ids;
}

}  // namespace

class TestAula : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void serverFermato();
    void processiEInterruzioni();

  private:
    // Holds each machine's local SQLite file; the folder is removed along with the test object.
    QTemporaryDir cartella_;
    QString database_;
    // Anna is created on the server in initTestCase and then used by serverFermato.
    Alunno anna_;
};

void TestAula::initTestCase() {
    // Starts the throwaway cluster, then sets up a fresh database prepared by
    // Registro::preparaServer, with class 3A and its pupil Anna.
    QVERIFY(postgres("avvia"));
    QVERIFY(prova::serverDiProva().presente());
    database_ = prova::nuovoDatabase();
    QVERIFY(Registro::preparaServer({prova::uriDiProva(database_)}).ok());
    auto r = Registro::apri({prova::uriDiProva(database_)});
    QVERIFY(r.ok());
    const auto c = (*r)->creaClasse(QStringLiteral("3A"));
    anna_ = *(*r)->aggiungiAlunno(c->id, QStringLiteral("Anna"));
}

void TestAula::cleanupTestCase() {
    // Stops the cluster whatever the outcome, without checking the result.
    postgres("ferma");
}

void TestAula::serverFermato() {
    auto locale = Registro::apri({cartella_.filePath(QStringLiteral("aula.sqlite"))});
    QVERIFY(locale.ok());
    // The local register is moved into the lab register, and from here on it is reached only
    // through aula.locale().
    RegistroAula aula({prova::uriDiProva(database_), 2000}, std::move(locale).valore(), 0,
                      QStringLiteral("aula-01"));
    QStringList ordine;
    const auto salva = [&](std::uint64_t n) {
        const PaginaPratica p = paginaDiProva(n, 2);
        ordine << QString::fromStdString(p.identificativo);
        return aula.salva(QStringLiteral("3A"), anna_, p);
    };
    // While the server is up, each of the first 20 pages reaches it at once.
    for (std::uint64_t n = 1; n <= 20; ++n) {
        const auto s = salva(n);
        QVERIFY(s.ok());
        QVERIFY(s->sulServer);
    }
    // Stops the server abruptly. Pages 21 to 50 must still save locally, with the cause reported
    // as unreachable.
    QVERIFY(postgres("interrompi"));
    qint64 piuLento = 0;
    for (std::uint64_t n = 21; n <= 50; ++n) {
        QElapsedTimer t;
        t.start();
        const auto s = salva(n);
        // The slowest save is only logged, never asserted.
        piuLento = std::max(piuLento, t.elapsed());
        QVERIFY2(s.ok(), qPrintable(s.ok() ? QString() : s.errore().messaggio));
        QVERIFY(!s->sulServer);
        QCOMPARE(s->perche->guasto, Guasto::nonRaggiungibile);
    }
    qInfo("server fermo: il salvataggio più lento ha preso %lld ms", piuLento);
    // All 30 pages saved while the server was down are waiting, and the local register holds all
    // 30 for Anna.
    QCOMPARE(*aula.inAttesa(), 30);
    QVERIFY(aula.piuVecchia().has_value());
    QCOMPARE(*aula.locale().quantePagine(
                 aula.locale()
                     .trovaAlunno(aula.locale().trovaClasse(QStringLiteral("3A"))->id,
                                  QStringLiteral("Anna"))
                     ->id),
             30);
    QVERIFY(postgres("riprendi"));
    // The next page goes after those that waited.
    const auto s = salva(51);
    QVERIFY2(s.ok() && s->sulServer,
             qPrintable(s.ok() ? s->perche->messaggio : s.errore().messaggio));
    QCOMPARE(*aula.inAttesa(), 0);
    // The server now holds all 51 pages in the order they were saved: the 30 that waited were sent
    // before page 51.
    QCOMPARE(identificativiSulServer(database_), ordine);
    // The machine said what it held, and then that it holds nothing.
    {
        auto maestra = Registro::apri({prova::uriDiProva(database_)});
        QVERIFY((*maestra)->macchineInAttesa()->empty());
        // Runs, as administrator, a block that raises an error unless the machines table records
        // aula-01 with nothing waiting.
        QVERIFY(prova::comeAmministratore(
            database_, {QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM macchine WHERE "
                                       "nome = 'aula-01' AND in_attesa = 0) THEN RAISE "
                                       "EXCEPTION 'nessuna notizia'; END IF; END $$")}));
    }
    // A page sent again (the machine stopped before it crossed it off) is kept once.
    const auto locale2 = aula.locale().trovaAlunno(
        aula.locale().trovaClasse(QStringLiteral("3A"))->id, QStringLiteral("Anna"));
    // Queues page 30 again locally with two checks. The send reports one page, yet the server list
    // stays unchanged and the stored page equals the resent one.
    QVERIFY(aula.locale().salvaDaInviare(locale2->id, anna_.id, paginaDiProva(30, 2)).ok());
    QCOMPARE(*aula.invia(), 1);
    QCOMPARE(identificativiSulServer(database_), ordine);
    auto server = Registro::apri({prova::uriDiProva(database_)});
    QVERIFY(*(*server)->pagina(paginaDiProva(30).identificativo) == paginaDiProva(30, 2));
}

void TestAula::processiEInterruzioni() {
    // The teacher's connection creates the class, and one pupil per child, before the children
    // start.
    auto maestra = Registro::apri({prova::uriDiProva(database_)});
    QVERIFY(maestra.ok());
    const auto classe = (*maestra)->creaClasse(QStringLiteral("Laboratorio"));
    std::vector<std::unique_ptr<QProcess>> processi;
    for (int i = 0; i < kProcessi; ++i) {
        const auto a = (*maestra)->aggiungiAlunno(classe->id, QStringLiteral("Alunno %1").arg(i));
        auto p = std::make_unique<QProcess>();
        p->setProcessChannelMode(QProcess::ForwardedChannels);
        // Each child is this same executable in machine mode. Its arguments are the URI, its own
        // local file, the pupil id and its index.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--aula"), prova::uriDiProva(database_),
                  cartella_.filePath(QStringLiteral("macchina%1.sqlite").arg(i)),
                  QString::number(a->id), QString::number(i)});
        processi.push_back(std::move(p));
    }
    // Replacing the result with an error drops the teacher's register, so only the children talk
    // to the server during the stops.
    maestra = ErroreRegistro{};
    // The server stopped at moments of a fixed sequence, and started again.
    QRandomGenerator caso(36);
    for (int volta = 0; volta < 3; ++volta) {
        QThread::msleep(200 + caso.bounded(800));
        QVERIFY(postgres("interrompi"));
        QThread::msleep(300 + caso.bounded(700));
        QVERIFY(postgres("riprendi"));
    }
    for (auto& p : processi) {
        // Allows up to five minutes per child. Exit code 0 means every page was saved and nothing
        // is left waiting.
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitCode(), 0);
    }
    maestra = Registro::apri({prova::uriDiProva(database_)});
    QVERIFY(maestra.ok());
    const auto alunni = (*maestra)->alunni(classe->id);
    QCOMPARE(alunni->size(), std::size_t{kProcessi});
    for (const Alunno& a : *alunni) {
        // Each page was saved twice, first with one check and then with two, yet it counts once.
        // That gives 100 per pupil, and the latest page carries 2 attempts.
        QCOMPARE(*(*maestra)->quantePagine(a.id), kPaginePerProcesso);
        for (const PaginaPratica& p : *(*maestra)->ultimePagine(a.id, 1))
            QCOMPARE(p.tentativi.size(), std::size_t{2});
    }
}

// A pupils' machine: --aula URI FILE ALUNNO N saves 100 pages (each checked twice) and then
// sends whatever waits, trying again until the server answers.
int macchina(const QStringList& argomenti) {
    // argomenti[0] is the program and [1] is --aula, so [2] to [5] are the URI, local file, pupil
    // id and index.
    auto locale = Registro::apri({argomenti[3]});
    if (!locale.ok())
        return 2;
    RegistroAula aula({argomenti[2], 2000}, std::move(locale).valore(), 100);
    Alunno alunno{argomenti[4].toLongLong(), 0, QStringLiteral("Alunno %1").arg(argomenti[5])};
    // Child N uses numbers from N × 1000 + 500000 upward, e.g. 503000 to 503099 for N = 3. So
    // children never share a page, and they stay clear of the 1 to 51 used by serverFermato.
    const auto base = argomenti[5].toULongLong() * 1000 + 500000;
    for (int k = 0; k < kPaginePerProcesso; ++k) {
        for (int controlli : {1, 2}) {
            const auto s = aula.salva(QStringLiteral("Laboratorio"), alunno,
                                      paginaDiProva(base + std::uint64_t(k), controlli));
            // Exit codes: 1 on a failed save, 2 if the local file does not open, 3 if pages still
            // wait after 120 s.
            if (!s.ok()) {
                qWarning() << s.errore().messaggio;
                return 1;
            }
        }
        // The short pause spreads the saves over time, so the server stops fall in the middle of
        // them.
        QThread::msleep(10);
    }
    QElapsedTimer t;
    t.start();
    while (t.elapsed() < 120000) {
        const auto inviate = aula.invia();
        // The child finishes only when the send succeeded and the local queue is empty.
        if (inviate.ok() && *aula.inAttesa() == 0)
            return 0;
        QThread::msleep(200);
    }
    return 3;
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Six arguments starting with --aula select machine mode; any other run is the test itself.
    if (argc == 6 && QByteArray(argv[1]) == "--aula")
        return macchina(app.arguments());
    TestAula test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_aula.moc"
