// SPDX-License-Identifier: GPL-3.0-or-later
// The register on the tests' PostgreSQL server as a school uses it: prepared by its
// administrator (again and again without harm), the pupils' machines allowed to add pages and
// read the class lists and refused everything else by the server itself, one clear line for
// each way of naming a server wrongly, and many machines saving at once with every page kept
// exactly once.

#include <QProcess>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QtTest>

#include <memory>

#include "pagine.h"
#include "registro.h"
#include "server.h"
#include "simulazione.h"

using namespace numerello;
using prova::paginaDiProva;

namespace {

// Thirty pupil processes of a hundred pages each. Every page is built with 2 and sent twice, and
// the final check expects 30 × 100 × 2 = 6000 rows in tentativi, so the resend must add nothing.
constexpr int kProcessi = 30;
constexpr int kPaginePerProcesso = 100;

// A statement run as a role of the server, through 127.0.0.1 with its password; the SQLSTATE
// of its error, empty when it worked.
QString comeRuolo(const QString& database, const QString& ruolo, const QString& sql) {
    // One fixed connection name serves every call. The inner scope destroys the QSqlDatabase
    // handle before removeDatabase, so no live copy remains when the name is dropped.
    const QString nome = QStringLiteral("ruolo");
    QString codice;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(QStringLiteral("127.0.0.1"));
        db.setPort(prova::serverDiProva().porta);
        db.setUserName(ruolo);
        // Each role's password is its name followed by "-prova", which matches the roles that
        // nuovaScuola creates.
        db.setPassword(ruolo + QStringLiteral("-prova"));
        db.setDatabaseName(database);
        if (!db.open()) {
            // A failed login comes back as text rather than an SQLSTATE. It can equal neither
            // "42501" nor an empty string, so the comparing test fails and shows the reason.
            codice = QStringLiteral("nessun collegamento: ") + db.lastError().text();
        } else {
            QSqlQuery q(db);
            if (!q.exec(sql))
                codice = q.lastError().nativeErrorCode();
        }
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return codice;
}

// A database prepared by the administrator, with a class of two pupils and a page of each, and
// the login roles of a pupils' machine and of a teacher.
struct Scuola {
    QString database;
    // These ids stay 0 when building the school fails, and initTestCase checks anna > 0.
    std::int64_t anna = 0;
    std::int64_t luca = 0;
};

Scuola nuovaScuola() {
    Scuola s;
    s.database = prova::nuovoDatabase();
    const auto fatto = Registro::preparaServer({prova::uriDiProva(s.database)});
    if (!fatto.ok())
        qWarning() << fatto.errore().messaggio;
    // The DO block creates both roles only when aula is missing. A second school database made
    // later in the same cluster therefore reuses the existing roles instead of failing.
    prova::comeAmministratore(
        s.database,
        {QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                        "'aula') THEN CREATE ROLE aula LOGIN PASSWORD 'aula-prova' IN ROLE "
                        "numerello_alunni; CREATE ROLE maestra LOGIN PASSWORD 'maestra-prova' IN "
                        "ROLE numerello_insegnanti; END IF; END $$")});
    // The class, the pupils and their pages are created as the teacher's role with her password,
    // not as the administrator.
    auto r = Registro::apri({prova::uriDiProva(s.database, QStringLiteral("maestra")), 5000,
                             QStringLiteral("maestra-prova")});
    if (!r.ok()) {
        qWarning() << r.errore().messaggio;
        return s;
    }
    // Anna's page is built with 2 and Luca's with the default. preparaDiNuovo later expects Anna's
    // page back as paginaDiProva(1, 2).
    const auto c = (*r)->creaClasse(QStringLiteral("3A"));
    s.anna = (*r)->aggiungiAlunno(c->id, QStringLiteral("Anna"))->id;
    s.luca = (*r)->aggiungiAlunno(c->id, QStringLiteral("Luca"))->id;
    (*r)->salva(s.anna, paginaDiProva(1, 2));
    (*r)->salva(s.luca, paginaDiProva(2));
    return s;
}

}  // namespace

class TestRegistroServer : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void preparaDiNuovo();
    void alunniRifiutati_data();
    void alunniRifiutati();
    void alunniSalvano();
    void serverSbagliati_data();
    void serverSbagliati();
    void tantiInsieme();
    void copiaAvantiEIndietro();

  private:
    Scuola scuola_;
};

void TestRegistroServer::initTestCase() {
    QVERIFY2(prova::serverDiProva().presente(), "NUMERELLO_POSTGRES names no running server");
    // nuovaScuola only logs its errors, so the id check below is what stops the class when setup
    // failed.
    scuola_ = nuovaScuola();
    QVERIFY(scuola_.anna > 0);
}

void TestRegistroServer::preparaDiNuovo() {
    // Run again, the layout, the roles and the rows stay as they were.
    for (int volta = 0; volta < 2; ++volta) {
        const auto fatto = Registro::preparaServer({prova::uriDiProva(scuola_.database)});
        QVERIFY2(fatto.ok(), qPrintable(fatto.ok() ? QString() : fatto.errore().messaggio));
        QCOMPARE(*fatto, Registro::versioneSchema());
    }
    auto r = Registro::apri({prova::uriDiProva(scuola_.database)});
    QVERIFY(r.ok());
    QVERIFY((*r)->suServer());
    QCOMPARE(*(*r)->quantePagine(scuola_.anna), 1);
    // The page is looked up by the identifier of paginaDiProva(1) and must equal the page saved
    // with 2. The identifier therefore does not depend on the second argument.
    QVERIFY(*(*r)->pagina(paginaDiProva(1).identificativo) == paginaDiProva(1, 2));
}

// Each row is a statement the pupils' role must be refused. Rows beginning with SELECT are also
// run as the teacher, who must be allowed.
void TestRegistroServer::alunniRifiutati_data() {
    QTest::addColumn<QString>("sql");
    QTest::newRow("leggere le risposte di un altro alunno")
        << QStringLiteral("SELECT risposta FROM esiti");
    QTest::newRow("leggere i verdetti") << QStringLiteral("SELECT verdetto, svista FROM esiti");
    QTest::newRow("leggere le operazioni") << QStringLiteral("SELECT testo FROM operazioni");
    QTest::newRow("leggere le pagine intere") << QStringLiteral("SELECT * FROM pagine");
    QTest::newRow("leggere i controlli") << QStringLiteral("SELECT * FROM tentativi");
    QTest::newRow("eliminare una pagina") << QStringLiteral("DELETE FROM pagine");
    QTest::newRow("eliminare un controllo") << QStringLiteral("DELETE FROM tentativi");
    QTest::newRow("cambiare un verdetto") << QStringLiteral("UPDATE esiti SET verdetto = 'giusta'");
    QTest::newRow("cambiare una risposta") << QStringLiteral("UPDATE esiti SET risposta = '1'");
    QTest::newRow("dare la pagina a un altro") << QStringLiteral("UPDATE pagine SET alunno = 1");
    QTest::newRow("svuotare le risposte") << QStringLiteral("TRUNCATE esiti");
    QTest::newRow("eliminare una tabella") << QStringLiteral("DROP TABLE pagine");
    QTest::newRow("cambiare una tabella")
        << QStringLiteral("ALTER TABLE esiti DROP COLUMN verdetto");
    QTest::newRow("creare una tabella") << QStringLiteral("CREATE TABLE mia (x INTEGER)");
    QTest::newRow("aggiungere una classe")
        << QStringLiteral("INSERT INTO classi (nome, chiave) VALUES ('X', 'x')");
    QTest::newRow("rinominare un alunno") << QStringLiteral("UPDATE alunni SET nome = 'Ugo'");
    QTest::newRow("eliminare un alunno") << QStringLiteral("DELETE FROM alunni");
    QTest::newRow("cambiare la versione") << QStringLiteral("UPDATE versione SET numero = 1");
    QTest::newRow("togliere un computer dall'elenco") << QStringLiteral("DELETE FROM macchine");
}

void TestRegistroServer::alunniRifiutati() {
    QFETCH(QString, sql);
    // Refused by the server for lack of rights (insufficient_privilege), not by a mistake.
    QCOMPARE(comeRuolo(scuola_.database, QStringLiteral("aula"), sql), QStringLiteral("42501"));
    // The teacher may read.
    if (sql.startsWith(QLatin1String("SELECT"))) {
        // An empty SQLSTATE means the teacher's read succeeded.
        QCOMPARE(comeRuolo(scuola_.database, QStringLiteral("maestra"), sql), QString());
    }
}

void TestRegistroServer::alunniSalvano() {
    const QString uri = prova::uriDiProva(scuola_.database, QStringLiteral("aula"));
    auto r = Registro::apri({uri, 5000, QStringLiteral("aula-prova")});
    QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.errore().messaggio));
    // The class lists, to choose a name.
    const auto classe = (*r)->trovaClasse(QStringLiteral("3a"));
    QVERIFY(classe.ok());
    QCOMPARE((*r)->alunni(classe->id)->size(), std::size_t{2});
    // A page, sent again, and again with later checks: kept once, all its checks there.
    for (int controlli : {1, 1, 3, 3, 2}) {
        const auto fatto = (*r)->salva(scuola_.anna, paginaDiProva(7, controlli));
        QVERIFY2(fatto.ok(), qPrintable(fatto.ok() ? QString() : fatto.errore().messaggio));
    }
    // Another pupil's page cannot be taken over.
    QCOMPARE((*r)->salva(scuola_.anna, paginaDiProva(2)).errore().guasto, Guasto::paginaNonValida);
    // Nor read back.
    const auto letta = (*r)->pagina(paginaDiProva(2).identificativo);
    // The refusal comes back as nonPermesso with a one-line message.
    QCOMPARE(letta.errore().guasto, Guasto::nonPermesso);
    QVERIFY2(!letta.errore().messaggio.contains(QLatin1Char('\n')),
             qPrintable(letta.errore().messaggio));
    // The pupils' role is also refused the class table, which the teacher reads below.
    QCOMPARE((*r)->tabellaClasse(classe->id).errore().guasto, Guasto::nonPermesso);
    // A machine says how many pages it holds, and says it again.
    {
        // aula-07 reports 3 waiting pages and then 12, with the same oldest time. aula-08 reports
        // none and no time.
        const auto s = (*r)->segnalaMacchina(QStringLiteral("aula-07"), 3, 1765000000000);
        QVERIFY2(s.ok(), qPrintable(s.ok() ? QString() : s.errore().messaggio));
    }
    QVERIFY((*r)->segnalaMacchina(QStringLiteral("aula-07"), 12, 1'765'000'000'000).ok());
    QVERIFY((*r)->segnalaMacchina(QStringLiteral("aula-08"), 0, std::nullopt).ok());

    auto maestra = Registro::apri({prova::uriDiProva(scuola_.database, QStringLiteral("maestra")),
                                   5000, QStringLiteral("maestra-prova")});
    QVERIFY(maestra.ok());
    // Anna has two pages: page 1 from nuovaScuola and page 7, kept once despite five saves.
    QCOMPARE(*(*maestra)->quantePagine(scuola_.anna), 2);
    QVERIFY(*(*maestra)->pagina(paginaDiProva(7).identificativo) == paginaDiProva(7, 3));
    QVERIFY((*maestra)->tabellaClasse(classe->id).ok());
    const auto macchine = (*maestra)->macchineInAttesa();
    QVERIFY(macchine.ok());
    // Only aula-07 is listed, with its latest count of 12. aula-08, with nothing waiting, is left
    // out.
    QCOMPARE(macchine->size(), std::size_t{1});
    QCOMPARE(macchine->front().nome, QStringLiteral("aula-07"));
    QCOMPARE(macchine->front().inAttesa, 12);
    QCOMPARE(macchine->front().piuVecchia, std::optional<std::int64_t>(1'765'000'000'000));
}

void TestRegistroServer::serverSbagliati_data() {
    QTest::addColumn<QString>("uri");
    QTest::addColumn<QString>("parola");
    // The expected Guasto is stored as an int and compared as an int in serverSbagliati.
    QTest::addColumn<int>("guasto");
    const QString porta = QString::number(prova::serverDiProva().porta);
    const QString db = scuola_.database;
    // A .invalid name never resolves, so the host cannot be reached.
    QTest::newRow("un host che non c'è")
        << QStringLiteral("postgresql://aula@numerello-nessuno.invalid/registro") << QString()
        << static_cast<int>(Guasto::nonRaggiungibile);
    // Nothing listens on port 1 of this machine, so the connection is refused at once.
    QTest::newRow("una porta dove non c'è nessuno")
        << QStringLiteral("postgresql://aula@127.0.0.1:1/%1").arg(db) << QStringLiteral("x")
        << static_cast<int>(Guasto::nonRaggiungibile);
    QTest::newRow("la password sbagliata")
        << QStringLiteral("postgresql://aula@127.0.0.1:%1/%2").arg(porta, db)
        << QStringLiteral("sbagliata") << static_cast<int>(Guasto::accessoNegato);
    QTest::newRow("un utente che non c'è")
        << QStringLiteral("postgresql://nessuno@127.0.0.1:%1/%2").arg(porta, db)
        << QStringLiteral("x") << static_cast<int>(Guasto::accessoNegato);
    QTest::newRow("un altro computer senza cifratura")
        << QStringLiteral("postgresql://aula@10.1.2.3:%1/%2?sslmode=disable").arg(porta, db)
        << QStringLiteral("x") << static_cast<int>(Guasto::senzaCifratura);
    QTest::newRow("un altro computer, cifratura solo se c'è")
        << QStringLiteral("postgresql://aula@registro.scuola.invalid/r?sslmode=prefer")
        << QStringLiteral("x") << static_cast<int>(Guasto::senzaCifratura);
    // A fresh database with no register and a database that does not exist both report
    // senzaRegistro.
    QTest::newRow("un database senza il registro")
        << prova::uriDiProva(prova::nuovoDatabase()) << QString()
        << static_cast<int>(Guasto::senzaRegistro);
    QTest::newRow("un database che non c'è")
        << prova::uriDiProva(QStringLiteral("nessuno")) << QString()
        << static_cast<int>(Guasto::senzaRegistro);
    // This database is prepared and then given version 99, which must be reported as
    // versioneNuova.
    const QString nuovo = prova::nuovoDatabase();
    Registro::preparaServer({prova::uriDiProva(nuovo)});
    prova::comeAmministratore(nuovo, {QStringLiteral("UPDATE versione SET numero = 99")});
    QTest::newRow("un registro di un Numerello più nuovo")
        << prova::uriDiProva(nuovo) << QString() << static_cast<int>(Guasto::versioneNuova);
    // A database holding only another program's table counts as having no register.
    const QString altro = prova::nuovoDatabase();
    prova::comeAmministratore(altro, {QStringLiteral("CREATE TABLE conti (x INTEGER)")});
    QTest::newRow("un database di un altro programma")
        << prova::uriDiProva(altro) << QString() << static_cast<int>(Guasto::senzaRegistro);
}

void TestRegistroServer::serverSbagliati() {
    QFETCH(QString, uri);
    QFETCH(QString, parola);
    QFETCH(int, guasto);
    const auto r = Registro::apri({uri, 3000, parola});
    QVERIFY(!r.ok());
    const QString& messaggio = r.errore().messaggio;
    QCOMPARE(static_cast<int>(r.errore().guasto), guasto);
    // Every message is one line beginning with "Il ", and it never contains the password that was
    // given.
    QVERIFY2(!messaggio.contains(QLatin1Char('\n')), qPrintable(messaggio));
    QVERIFY2(messaggio.startsWith(QLatin1String("Il ")), qPrintable(messaggio));
    if (!parola.isEmpty())
        QVERIFY2(!messaggio.contains(parola), qPrintable(messaggio));
}

void TestRegistroServer::tantiInsieme() {
    // Each process a pupils' machine: its own pupil, 100 pages, each sent twice.
    std::vector<std::unique_ptr<QProcess>> processi;
    const QString uri = prova::uriDiProva(scuola_.database, QStringLiteral("aula"));
    // The administrator's connection creates a separate class, so the count at the end covers only
    // these pupils.
    auto maestra = Registro::apri({prova::uriDiProva(scuola_.database)});
    QVERIFY(maestra.ok());
    const auto classe = (*maestra)->creaClasse(QStringLiteral("Laboratorio"));
    std::vector<std::int64_t> alunni;
    for (int i = 0; i < kProcessi; ++i) {
        alunni.push_back(
            (*maestra)->aggiungiAlunno(classe->id, QStringLiteral("Alunno %1").arg(i))->id);
    }
    // Each child is this same test binary started with --scrivi, which main sends to scrivi.
    // PGPASSWORD gives the aula role its password, since the URI carries none.
    for (int i = 0; i < kProcessi; ++i) {
        auto p = std::make_unique<QProcess>();
        // The children's warnings go straight to this test's error output.
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("PGPASSWORD"), QStringLiteral("aula-prova"));
        p->setProcessEnvironment(ambiente);
        // All thirty processes are started before any is awaited, so their saves overlap on the
        // server.
        p->start(QCoreApplication::applicationFilePath(),
                 {QStringLiteral("--scrivi"), uri, QString::number(alunni[std::size_t(i)]),
                  QString::number(i)});
        processi.push_back(std::move(p));
    }
    for (auto& p : processi) {
        // Each process may take up to 300000 ms, five minutes.
        QVERIFY(p->waitForFinished(300000));
        QCOMPARE(p->exitCode(), 0);
    }
    // Each pupil must hold exactly 100 pages, although every page was sent twice.
    for (int i = 0; i < kProcessi; ++i)
        QCOMPARE(*(*maestra)->quantePagine(alunni[std::size_t(i)]), kPaginePerProcesso);
    // The administrator counts the Laboratorio class's rows in tentativi on the server. Any count
    // other than 6000 raises an exception, and the QVERIFY fails.
    QVERIFY(prova::comeAmministratore(
        scuola_.database,
        {QStringLiteral("DO $$ BEGIN IF (SELECT COUNT(*) FROM tentativi t JOIN pagine p ON p.id "
                        "= t.pagina JOIN alunni a ON a.id = p.alunno JOIN classi c ON c.id = "
                        "a.classe WHERE c.nome = 'Laboratorio') <> %1 THEN RAISE EXCEPTION "
                        "'controlli doppi o persi'; END IF; END $$")
             .arg(kProcessi * kPaginePerProcesso * 2)}));
}

void TestRegistroServer::copiaAvantiEIndietro() {
    QTemporaryDir cartella;
    auto file = Registro::apri({cartella.filePath(QStringLiteral("classe.sqlite"))});
    QVERIFY(file.ok());
    OpzioniSimulazione o;
    o.pagine = 20;
    // A fixed seed keeps the simulated class the same on every run.
    o.seme = 36;
    o.alunni = 5;
    const auto simulata = simula(**file, QStringLiteral("4B"), o);
    QVERIFY(simulata.ok());
    // A page checked again and again in column, with slips.
    const auto primo = (*file)->alunni(simulata->classe.id)->front();
    // One extra page for the first pupil makes the total 5 × 20 + 1 = 101.
    QVERIFY((*file)->salva(primo.id, paginaDiProva(77, 4, Disposizione::inColonna)).ok());

    const QString uri = prova::uriDiProva(prova::nuovoDatabase());
    QVERIFY(Registro::preparaServer({uri}).ok());
    auto server = Registro::apri({uri});
    QVERIFY(server.ok());
    // Both runs report 5 pupils and 101 pages, so the totals count everything copied, not only new
    // rows.
    for (int volta = 0; volta < 2; ++volta) {
        const auto fatto = copia(**file, **server);
        QVERIFY2(fatto.ok(), qPrintable(fatto.ok() ? QString() : fatto.errore().messaggio));
        QCOMPARE(fatto->alunni, 5);
        QCOMPARE(fatto->pagine, 5 * 20 + 1);
    }
    // And back into a new file, twice.
    auto ritorno = Registro::apri({cartella.filePath(QStringLiteral("ritorno.sqlite"))});
    // Copying twice into the new file must also succeed without duplicates, which the per-pupil
    // comparison below checks.
    QVERIFY(copia(**server, **ritorno).ok());
    QVERIFY(copia(**server, **ritorno).ok());
    const auto classe = (*ritorno)->trovaClasse(QStringLiteral("4B"));
    QVERIFY(classe.ok());
    const auto originali = *(*file)->alunni(simulata->classe.id);
    const auto tornati = *(*ritorno)->alunni(classe->id);
    QCOMPARE(tornati.size(), originali.size());
    for (std::size_t i = 0; i < originali.size(); ++i) {
        QCOMPARE(tornati[i].nome, originali[i].nome);
        // 1000 is far more than the 21 pages any pupil has, so every page is compared.
        const auto prima = *(*file)->ultimePagine(originali[i].id, 1000);
        const auto dopo = *(*ritorno)->ultimePagine(tornati[i].id, 1000);
        QCOMPARE(dopo.size(), prima.size());
        QVERIFY(dopo == prima);
    }
    // The teacher's table reads the same from the file, the server and the copy back.
    const std::int64_t adesso = 1'800'000'000'000;
    // Flattens every row's cells into triples of pages, checked pages and slip count, which
    // compare directly across registers.
    const auto tabella = [&](Registro& r, std::int64_t c) {
        std::vector<std::array<int, 3>> righe;
        // The table kept while it is read: a range-for keeps only the last temporary alive.
        const auto letta = r.tabellaClasse(c, adesso);
        for (const RigaTabella& riga : letta->righe) {
            for (const CasellaTabella& k : riga.tipi)
                righe.push_back({k.pagine, k.controllate, k.volteSvista});
        }
        return righe;
    };
    QCOMPARE(tabella(**ritorno, classe->id), tabella(**file, simulata->classe.id));
    QCOMPARE(tabella(**server, (*server)->trovaClasse(QStringLiteral("4B"))->id),
             tabella(**file, simulata->classe.id));
}

// A pupils' machine for `tantiInsieme`: --scrivi URI ALUNNO N saves pages N*1000... twice each.
int scrivi(const QStringList& argomenti) {
    // The URI names the aula role, and PGPASSWORD, set by the parent, supplies its password.
    auto r = Registro::apri({argomenti[2], 10000});
    if (!r.ok()) {
        qWarning() << r.errore().messaggio;
        return 1;
    }
    const std::int64_t alunno = argomenti[3].toLongLong();
    // N = 0 gives pages 100000 to 100099 and N = 29 gives 129000 to 129099, so no two processes
    // share a page.
    const auto base = argomenti[4].toULongLong() * 1000 + 100000;
    // The second pass sends the same hundred pages again, and the server must keep each one once.
    for (int volta = 0; volta < 2; ++volta) {
        for (int k = 0; k < kPaginePerProcesso; ++k) {
            const auto fatto = (*r)->salva(alunno, paginaDiProva(base + std::uint64_t(k), 2));
            if (!fatto.ok()) {
                qWarning() << fatto.errore().messaggio;
                return 1;
            }
        }
    }
    return 0;
}

int main(int argc, char* argv[]) {
    QCoreApplication app(argc, argv);
    // Exactly five arguments starting with --scrivi mark a child process. Any other command line
    // runs the test class.
    if (argc == 5 && QByteArray(argv[1]) == "--scrivi")
        return scrivi(app.arguments());
    TestRegistroServer test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_registroserver.moc"
