// SPDX-License-Identifier: GPL-3.0-or-later
// SIGTERM, SIGINT, SIGHUP and SIGQUIT: with no job the program is asked to end at once; a running
// job stops, its temporary file goes, and only then is the program asked to end. A job stops only
// when asked: a printer that fails is a failure, also while the keys are drawn.

#include <sys/resource.h>
#include <QBuffer>
#include <QDir>
#include <QLineEdit>
#include <QPdfWriter>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>
#include <csignal>

#include "destinazioni.h"
#include "dialogo.h"
#include "ganci.h"
#include "interruzione.h"
#include "nomi.h"
#include "stampa.h"
#include "strutture.h"

using namespace numerello;

class TestInterruzione : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() {
        // Signals ignored when a program starts stay ignored; this test raises them, so they are
        // caught also when the test itself was started in the background of a shell.
        for (const int segnale : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
            std::signal(segnale, SIG_DFL);
        }
        Interruzione::installa();
    }
    void cleanup();
    void senzaLavoro_data();
    void senzaLavoro();
    void lavoroInterrotto_data();
    void lavoroInterrotto();
    void guastoNonInterruzione_data();
    void guastoNonInterruzione();
};

namespace {

Foglio foglioConChiavi(bool soluzioni) {
    Foglio f;
    f.limite = limiti::interi999999;
    f.intestazione = "Verifica";
    f.blocchi = 4;
    f.tipi.fill(std::string(nomi::sottrazioni));
    f.dueColonne = true;
    f.copie = 30;
    f.semeLavoro = 9;
    f.soluzioni = soluzioni;
    return f;
}

/// The job drawn as a PDF on `uscita`.
destinazioni::Resoconto disegnaSu(QIODevice& uscita, const Foglio& f) {
    QPdfWriter pdf(&uscita);
    pdf.setResolution(1200);
    pdf.setPageLayout(StampanteQt::impaginazione(QPageSize(QPageSize::A4)));
    return destinazioni::disegna(
        pdf, f, [](std::int64_t) { return true; }, false);
}

}  // namespace

void TestInterruzione::cleanup() {
    if (Stampa* s = prova::aperta()) {
        s->close();
    }
    QTRY_VERIFY(prova::aperta() == nullptr);
    ripristinaGanci();
    Interruzione::dimentica();
}

void TestInterruzione::senzaLavoro_data() {
    QTest::addColumn<int>("segnale");
    QTest::addColumn<int>("codice");
    // Two rows of each: the handler is in place again after the first signal was handled.
    QTest::newRow("SIGINT") << SIGINT << 130;
    QTest::newRow("SIGTERM") << SIGTERM << 143;
    QTest::newRow("SIGINT again") << SIGINT << 130;
    QTest::newRow("SIGTERM again") << SIGTERM << 143;
    QTest::newRow("SIGHUP: the terminal closed") << SIGHUP << 129;
    QTest::newRow("SIGQUIT") << SIGQUIT << 131;
}

void TestInterruzione::senzaLavoro() {
    QFETCH(int, segnale);
    QFETCH(int, codice);
    QSignalSpy uscite(&Interruzione::installa(), &Interruzione::uscita);
    QVERIFY(!Interruzione::chiesta());
    QCOMPARE(std::raise(segnale), 0);
    QVERIFY(Interruzione::chiesta());
    QTRY_COMPARE(uscite.count(), 1);
    QCOMPARE(uscite.front().front().toInt(), codice);
    QTest::qWait(20);
    QCOMPARE(uscite.count(), 1);
}

void TestInterruzione::lavoroInterrotto_data() {
    QTest::addColumn<int>("dopoMs");
    QTest::newRow("before the progress window shows") << 100;
    QTest::newRow("while the progress window shows") << 700;
}

void TestInterruzione::lavoroInterrotto() {
    QFETCH(int, dopoMs);
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("fogli.pdf"));
    QStringList avvisi;
    ganci().stampantePredefinita = [] { return QPrinterInfo(); };
    ganci().domanda = [](QWidget*, const QString&, const QString&) { return true; };
    ganci().filePdf = [file](QWidget*) { return file; };
    ganci().avviso = [&avvisi](QWidget*, const QString&, const QString& testo) { avvisi << testo; };
    const auto fileNellaCartella = [&cartella] {
        return QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden);
    };

    Stampa::mostra(Qt::white, limiti::interi999999);
    Stampa* s = prova::aperta();
    QVERIFY(s != nullptr);
    prova::trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("1e9"));

    QStringList allUscita{QStringLiteral("not asked")};
    QSignalSpy uscite(&Interruzione::installa(), &Interruzione::uscita);
    connect(&Interruzione::installa(), &Interruzione::uscita, this,
            [&] { allUscita = fileNellaCartella(); });
    QStringList durante;
    QTimer::singleShot(dopoMs, this, [&] {
        durante = fileNellaCartella();
        std::raise(SIGTERM);
    });
    QElapsedTimer orologio;
    orologio.start();
    prova::trova<QPushButton>(s, "cmdok")->click();

    QVERIFY2(orologio.elapsed() < 60000, "the job did not stop");
    // The job was writing its temporary file when the signal came, and it is gone now.
    QCOMPARE(durante.size(), 1);
    QVERIFY(durante.front().startsWith(QStringLiteral(".numerello-")));
    QVERIFY(fileNellaCartella().isEmpty());
    QVERIFY(avvisi.isEmpty());
    // The program is asked to end only after the job has cleaned up.
    QTRY_COMPARE(uscite.count(), 1);
    QCOMPARE(uscite.front().front().toInt(), 143);
    QVERIFY(allUscita.isEmpty());
    disconnect(&Interruzione::installa(), &Interruzione::uscita, this, nullptr);
}

void TestInterruzione::guastoNonInterruzione_data() {
    QTest::addColumn<bool>("nelleChiavi");
    QTest::newRow("the disk fills with the copies") << false;
    QTest::newRow("the disk fills with the answer keys") << true;
}

void TestInterruzione::guastoNonInterruzione() {
    QFETCH(bool, nelleChiavi);
    // Room for the copies and not for their keys: half-way between the two documents.
    QBuffer copie;
    QBuffer tutto;
    copie.open(QIODevice::WriteOnly);
    tutto.open(QIODevice::WriteOnly);
    QCOMPARE(disegnaSu(copie, foglioConChiavi(false)).esito,
             destinazioni::EsitoDestinazione::fatto);
    QCOMPARE(disegnaSu(tutto, foglioConChiavi(true)).esito, destinazioni::EsitoDestinazione::fatto);
    QVERIFY(tutto.size() > copie.size() + 10000);
    const qint64 spazio = nelleChiavi ? (copie.size() + tutto.size()) / 2 : copie.size() / 2;

    // A file that cannot grow beyond that, as on a full disk: a file size limit on this process
    // for the time of the job, its signal ignored so that the writes fail instead.
    const QTemporaryDir cartella;
    QFile file(cartella.filePath(QStringLiteral("pieno.pdf")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    rlimit prima{};
    QCOMPARE(::getrlimit(RLIMIT_FSIZE, &prima), 0);
    const auto gestorePrima = std::signal(SIGXFSZ, SIG_IGN);
    const rlimit limite{static_cast<rlim_t>(spazio), prima.rlim_max};
    QCOMPARE(::setrlimit(RLIMIT_FSIZE, &limite), 0);
    const auto risultato = disegnaSu(file, foglioConChiavi(true));
    ::setrlimit(RLIMIT_FSIZE, &prima);
    std::signal(SIGXFSZ, gestorePrima);
    QCOMPARE(risultato.esito, destinazioni::EsitoDestinazione::guasto);
    QVERIFY(!Interruzione::chiesta());
}

QTEST_MAIN(TestInterruzione)
#include "tst_interruzione.moc"
