// SPDX-License-Identifier: GPL-3.0-or-later
// The windows in a school's lab, on a real server: the start window's lists come from the
// server, and from this computer's copy of them when it does not answer; a checked page goes to
// the server, or waits on this computer without a word that stops the pupil, and reaches the
// server once, in order, when it answers again. On a throwaway cluster of its own, so that
// stopping it harms no other test.

#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include "aula.h"
#include "finestraregistro.h"
#include "pagine.h"
#include "registrazione.h"
#include "registro.h"
#include "server.h"

using namespace numerello;
using prova::paginaDiProva;

namespace {

// A server that refuses at once: nothing listens on port 1 of this machine.
const QString kServerMuto = QStringLiteral("postgresql://postgres@127.0.0.1:1/registro");

bool postgres(const char* azione) {
    return QProcess::execute(
               QStringLiteral("bash"),
               {QStringLiteral(NUMERELLO_SORGENTI "/scripts/postgres.sh"),
                QString::fromLatin1(azione), qEnvironmentVariable("NUMERELLO_POSTGRES")}) == 0;
}

}  // namespace

class TestFinestreAula : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase();
    void cleanupTestCase();
    void listeEPagineSulServer();
    void serverMutoPoiDiNuovo();
    void alunnoMaiVistoSulServer();
    void insegnante_data();
    void insegnante();

  private:
    OpzioniRegistro locale(const QString& nome) const { return {cartella_.filePath(nome)}; }
    int pagineSulServer(const QString& alunno);

    QTemporaryDir cartella_;
    QString uri_;
    QString uriAula_;
    std::unique_ptr<Registro> server_;
};

void TestFinestreAula::initTestCase() {
    QVERIFY(postgres("avvia"));
    QVERIFY(prova::serverDiProva().presente());
    const QString database = prova::nuovoDatabase();
    uri_ = prova::uriDiProva(database);
    QVERIFY(Registro::preparaServer({uri_}).ok());
    auto r = Registro::apri({uri_});
    QVERIFY2(r.ok(), qPrintable(r.ok() ? QString() : r.errore().messaggio));
    server_ = std::move(r).valore();
    const auto classe = server_->creaClasse(QStringLiteral("3A"));
    QVERIFY(classe.ok());
    for (const char* nome : {"Anna", "Bruno"})
        QVERIFY(server_->aggiungiAlunno(classe->id, QString::fromUtf8(nome)).ok());
    QVERIFY(prova::comeAmministratore(
        database,
        {QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = "
                        "'aula') THEN CREATE ROLE aula LOGIN PASSWORD 'aula-prova' IN ROLE "
                        "numerello_alunni; CREATE ROLE maestra LOGIN PASSWORD 'maestra-prova' IN "
                        "ROLE numerello_insegnanti; END IF; END $$")}));
    uriAula_ = prova::uriDiProva(database, QStringLiteral("aula"));
}

void TestFinestreAula::cleanupTestCase() {
    server_.reset();
    postgres("ferma");
}

int TestFinestreAula::pagineSulServer(const QString& alunno) {
    const auto classe = server_->trovaClasse(QStringLiteral("3A"));
    const auto a = server_->trovaAlunno(classe->id, alunno);
    return a.ok() ? *server_->quantePagine(a->id) : -1;
}

void TestFinestreAula::listeEPagineSulServer() {
    RegistroFinestre registri(locale(QStringLiteral("uno.sqlite")), {uri_});
    QVERIFY(registri.suServer());
    const QList<ClasseAlunni> classi = registri.classi();
    QCOMPARE(registri.errore(), QString());
    QCOMPARE(classi.size(), 1);
    QCOMPARE(classi[0].classe, QStringLiteral("3A"));
    QCOMPARE(classi[0].alunni, (QStringList{QStringLiteral("Anna"), QStringLiteral("Bruno")}));

    const int prima = pagineSulServer(QStringLiteral("Anna"));
    Salvataggio salvataggio(registri, {QStringLiteral("3A"), QStringLiteral("Anna")});
    QSignalSpy errori(&salvataggio, &Salvataggio::nonSalvata);
    QSignalSpy attese(&salvataggio, &Salvataggio::inAttesa);
    salvataggio.salva(paginaDiProva(101));
    QCOMPARE(errori.count(), 0);
    QCOMPARE(attese.count(), 1);
    QCOMPARE(attese[0][0].toString(), QString());
    QCOMPARE(pagineSulServer(QStringLiteral("Anna")), prima + 1);
    QCOMPARE(*registri.aula()->inAttesa(), 0);
}

void TestFinestreAula::serverMutoPoiDiNuovo() {
    const OpzioniRegistro questo = locale(QStringLiteral("due.sqlite"));
    // A first morning with the server: this computer keeps a copy of the lists.
    {
        RegistroFinestre registri(questo, {uri_});
        QCOMPARE(registri.classi().size(), 1);
    }
    const int prima = pagineSulServer(QStringLiteral("Bruno"));
    server_.reset();
    const std::vector<PaginaPratica> pagine{paginaDiProva(201), paginaDiProva(202, 2),
                                            paginaDiProva(203)};
    // The server does not answer: the lists from the copy, the pages kept here, no error.
    QVERIFY(postgres("interrompi"));
    {
        RegistroFinestre registri(questo, {uri_});
        const QList<ClasseAlunni> classi = registri.classi();
        QVERIFY(!registri.errore().isEmpty());
        QCOMPARE(classi.size(), 1);
        QCOMPARE(classi[0].alunni, (QStringList{QStringLiteral("Anna"), QStringLiteral("Bruno")}));
        Salvataggio salvataggio(registri, {QStringLiteral("3A"), QStringLiteral("Bruno")});
        QSignalSpy errori(&salvataggio, &Salvataggio::nonSalvata);
        QSignalSpy attese(&salvataggio, &Salvataggio::inAttesa);
        for (const PaginaPratica& p : pagine)
            salvataggio.salva(p);
        // The same page checked again while the server is away: one page still.
        salvataggio.salva(pagine[0]);
        QCOMPARE(errori.count(), 0);
        QCOMPARE(attese.count(), 4);
        QVERIFY(!attese.last()[0].toString().isEmpty());
        // Four sendings wait; the server keeps three pages of them.
        QCOMPARE(*registri.aula()->inAttesa(), 4);
    }
    QVERIFY(postgres("riprendi"));
    auto r = Registro::apri({uri_});
    QVERIFY(r.ok());
    server_ = std::move(r).valore();
    QCOMPARE(pagineSulServer(QStringLiteral("Bruno")), prima);
    // The server again: the next start sends what waited, each page once, oldest first.
    {
        RegistroFinestre registri(questo, {uri_});
        QCOMPARE(registri.classi().size(), 1);
        QCOMPARE(registri.errore(), QString());
        QCOMPARE(*registri.aula()->inAttesa(), 0);
        QCOMPARE(pagineSulServer(QStringLiteral("Bruno")), prima + 3);
        const auto classe = server_->trovaClasse(QStringLiteral("3A"));
        const auto bruno = server_->trovaAlunno(classe->id, QStringLiteral("Bruno"));
        const auto ultime = server_->ultimePagine(bruno->id, 3);
        QVERIFY(ultime.ok());
        QCOMPARE(ultime->size(), std::size_t{3});
        for (std::size_t i = 0; i < 3; ++i)
            QCOMPARE(ultime->at(i), pagine[2 - i]);
    }
}

void TestFinestreAula::alunnoMaiVistoSulServer() {
    // A computer that never reached the server has no lists: the pupil practises as a guest,
    // and the start window says why in its one line.
    RegistroFinestre registri(locale(QStringLiteral("tre.sqlite")), {kServerMuto});
    QVERIFY(registri.classi().isEmpty());
    QVERIFY(!registri.errore().isEmpty());
    QVERIFY(!registri.alunnoSulServer({QStringLiteral("3A"), QStringLiteral("Anna")}));
}

void TestFinestreAula::insegnante_data() {
    QTest::addColumn<QString>("utente");
    QTest::addColumn<QString>("parola");
    QTest::addColumn<bool>("entra");
    QTest::newRow("the teacher with her password") << "maestra"
                                                   << "maestra-prova" << true;
    QTest::newRow("the teacher with a wrong password") << "maestra"
                                                       << "sbagliata" << false;
    QTest::newRow("no password") << "maestra"
                                 << "" << false;
    QTest::newRow("a role the server does not know") << "bidello"
                                                     << "maestra-prova" << false;
}

void TestFinestreAula::insegnante() {
    QFETCH(QString, utente);
    QFETCH(QString, parola);
    QFETCH(bool, entra);
    // The pupils' machines name the server with their own role; the teacher's window with hers.
    RegistroFinestre registri(locale(QStringLiteral("quattro.sqlite")), {uriAula_, 3000});
    QCOMPARE(QUrl(registri.uriPer(utente)).userName(), utente);
    QVERIFY(server_
                ->segnalaMacchina(QStringLiteral("PC-03"), 2,
                                  QDateTime::currentMSecsSinceEpoch() - 3 * 3'600'000)
                .ok());
    const Risultato<Registro*> entrato = registri.accediInsegnante(utente, parola);
    QCOMPARE(entrato.ok(), entra);
    if (!entra) {
        QVERIFY(!entrato.errore().messaggio.isEmpty());
        if (!parola.isEmpty())
            QVERIFY(!entrato.errore().messaggio.contains(parola));
        QCOMPARE(registri.insegnante(), nullptr);
        return;
    }
    QVERIFY((*entrato)->suServer());
    FinestraRegistro finestra(**entrato);
    QCOMPARE(finestra.macchine(),
             QStringLiteral("Pagine non ancora arrivate al server: PC-03: 2 pagine da 3 ore."));
    // Everything arrived: the window says so at its next reading.
    QVERIFY(server_->segnalaMacchina(QStringLiteral("PC-03"), 0, std::nullopt).ok());
    finestra.aggiorna();
    QCOMPARE(finestra.macchine(),
             QStringLiteral("Tutte le pagine dei computer dell'aula sono arrivate al server."));
    registri.esciInsegnante();
    QCOMPARE(registri.insegnante(), nullptr);
}

QTEST_MAIN(TestFinestreAula)
#include "tst_finestreaula.moc"
