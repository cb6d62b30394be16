// SPDX-License-Identifier: GPL-3.0-or-later
// A worksheet job among what surrounds it, run as a user runs it: another user who may write the
// folder of the PDF, signals that whoever started the program ignores or sends before it is
// ready, and a print server that takes the connection and never answers.

#include <grp.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>

#include "pdf.h"
#include "programma.h"
#include "servermuto.h"

namespace {

/// The user who may write the folder and swaps the file: nobody.
constexpr uid_t kAltroUtente = 65534;

/// A long job: it runs for a while, long enough to be watched and reached by a signal.
const QStringList kLavoroLungo{"scheda", "--intervallo", "999.999", "--tipi",
                               "Miste",  "--operazioni", "40",      "--colonne",
                               "2",      "--copie",      "1000"};

/// The files in a folder, hidden ones too.
QStringList contenuto(const QString& cartella) {
    return QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

/// Waits until the folder holds a job's temporary file; false after a minute.
bool temporaneoPresente(const QString& cartella) {
    QElapsedTimer attesa;
    attesa.start();
    while (attesa.elapsed() < 60000) {
        if (contenuto(cartella).join(u' ').contains(QStringLiteral(".numerello-"))) {
            return true;
        }
        QTest::qWait(10);
    }
    return false;
}

/// In a child before it runs its program: the four signals a job answers, caught by their
/// default, whatever the test itself was started with.
void segnaliPredefiniti() {
    for (const int s : {SIGTERM, SIGINT, SIGHUP, SIGQUIT}) {
        ::signal(s, SIG_DFL);
    }
}

/// An environment for the program with no screen.
QProcessEnvironment senzaSchermo() {
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variabile : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        ambiente.remove(QString::fromLatin1(variabile));
    }
    return ambiente;
}

struct Proprieta {
    uid_t proprietario = 0;
    gid_t gruppo = 0;
    mode_t modo = 0;
    QByteArray byte;
};

Proprieta proprietaDi(const QString& file) {
    struct stat stato {};
    if (::lstat(QFile::encodeName(file).constData(), &stato) != 0) {
        return {};
    }
    QFile f(file);
    f.open(QIODevice::ReadOnly);
    return {stato.st_uid, stato.st_gid, stato.st_mode & 07777, f.readAll()};
}

bool operator==(const Proprieta& a, const Proprieta& b) {
    return a.proprietario == b.proprietario && a.gruppo == b.gruppo && a.modo == b.modo &&
           a.byte == b.byte;
}

char* toString(const Proprieta& p) {
    return qstrdup(QStringLiteral("owner %1:%2 mode %3 bytes \"%4\"")
                       .arg(p.proprietario)
                       .arg(p.gruppo)
                       .arg(p.modo, 4, 8, QLatin1Char('0'))
                       .arg(QString::fromUtf8(p.byte.left(40)))
                       .toUtf8()
                       .constData());
}

void creaFile(const QString& file, const QByteArray& byte, uid_t proprietario, mode_t modo) {
    QFile f(file);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(byte);
    f.close();
    const QByteArray percorso = QFile::encodeName(file);
    QCOMPARE(::chown(percorso.constData(), proprietario, proprietario), 0);
    QCOMPARE(::chmod(percorso.constData(), modo), 0);
}

}  // namespace

class TstDintorni : public QObject {
    Q_OBJECT

  private slots:
    void scambioConUnCollegamento_data();
    void scambioConUnCollegamento();
    void segnaliIgnorati_data();
    void segnaliIgnorati();
    void segnalePrimaDelGestore_data();
    void segnalePrimaDelGestore();
    void serverDiStampaMuto_data();
    void serverDiStampaMuto();
};

void TstDintorni::scambioConUnCollegamento_data() {
    QTest::addColumn<bool>("vecchioBersaglio");  // the user's PDF is there already, 0666
    QTest::addColumn<uint>("proprietarioVittima");
    QTest::addColumn<uint>("modoVittima");
    QTest::newRow("an old PDF of the user; a file only root reads")
        << true << uint(0) << uint(0600);
    QTest::newRow("no old PDF; a file only root reads") << false << uint(0) << uint(0600);
    QTest::newRow("an old PDF of the user; a file of a third user")
        << true << uint(4242) << uint(0640);
}

void TstDintorni::scambioConUnCollegamento() {
    // Root writes a PDF into a folder that another user may write. While the job draws, that
    // user replaces its temporary file with a link to a file they may not touch. The file the
    // link leads to keeps its owner, mode and bytes, the user's old PDF stays as it was, and the
    // job says that it could not save.
    if (::geteuid() != 0) {
        QSKIP("the test runs the job as root and the swap as another user: only root can");
    }
    QFETCH(bool, vecchioBersaglio);
    QFETCH(uint, proprietarioVittima);
    QFETCH(uint, modoVittima);

    QTemporaryDir base;
    QVERIFY(base.isValid());
    QCOMPARE(::chmod(QFile::encodeName(base.path()).constData(), 0755), 0);
    const QString cartella = base.filePath(QStringLiteral("utente"));
    QVERIFY(QDir(base.path()).mkdir(QStringLiteral("utente")));
    QCOMPARE(::chown(QFile::encodeName(cartella).constData(), kAltroUtente, kAltroUtente), 0);
    QCOMPARE(::chmod(QFile::encodeName(cartella).constData(), 0755), 0);
    const QString vittima = base.filePath(QStringLiteral("segreto.pdf"));
    creaFile(vittima, "non per gli altri\n", proprietarioVittima, modoVittima);
    const QString bersaglio = cartella + QStringLiteral("/schede.pdf");
    if (vecchioBersaglio) {
        creaFile(bersaglio, "il PDF di prima\n", kAltroUtente, 0666);
    }
    const Proprieta vittimaPrima = proprietaDi(vittima);
    const Proprieta bersaglioPrima = proprietaDi(bersaglio);

    // The other user: once the job's temporary file is there, puts a link in its place.
    QProcess scambio;
    scambio.setChildProcessModifier([] {
        if (::setgroups(0, nullptr) != 0 || ::setgid(kAltroUtente) != 0 ||
            ::setuid(kAltroUtente) != 0) {
            ::_exit(99);
        }
    });
    scambio.start(QStringLiteral("sh"),
                  {"-c",
                   "cd \"$0\" || exit 3; i=0; while [ $i -lt 1000000 ]; do "
                   "for f in .numerello-*.pdf; do if [ -f \"$f\" ] && [ ! -L \"$f\" ]; then "
                   "rm -f \"$f\" && ln -s \"$1\" \"$f\" && exit 0; fi; done; i=$((i+1)); done; "
                   "exit 1",
                   cartella, vittima});
    QVERIFY(scambio.waitForStarted());
    const auto fermaScambio = qScopeGuard([&scambio] {
        scambio.kill();
        scambio.waitForFinished();
    });

    QProcess lavoro;
    lavoro.setProcessEnvironment(senzaSchermo());
    lavoro.start(QStringLiteral(NUMERELLO_PROGRAMMA),
                 kLavoroLungo + QStringList{"--pdf", bersaglio});
    QVERIFY(lavoro.waitForStarted());
    QVERIFY(scambio.waitForFinished(120000));
    QCOMPARE(scambio.exitCode(), 0);
    const auto esito = numerello::prova::attendi(lavoro);

    QCOMPARE(proprietaDi(vittima), vittimaPrima);
    QCOMPARE(proprietaDi(bersaglio), bersaglioPrima);
    QCOMPARE(esito.stato, 1);
    QVERIFY2(esito.errori.contains(QStringLiteral("sostituito da altri")),
             qPrintable(esito.errori));
    QCOMPARE(esito.errori.count(u'\n'), 1);
    // What is left is the other user's link, which the job leaves to them.
    for (const QString& nome : contenuto(cartella)) {
        if (nome.startsWith(QStringLiteral(".numerello-"))) {
            QVERIFY(QFileInfo(cartella + u'/' + nome).isSymLink());
        }
    }
}

void TstDintorni::segnaliIgnorati_data() {
    // How the program is started: $0 is the program, the rest its arguments; standard output
    // carries the program's process number.
    QTest::addColumn<QString>("avvio");
    QTest::addColumn<int>("segnale");
    QTest::addColumn<int>("stato");  // the job's exit status
    const QString nohup = QStringLiteral("echo $$; exec nohup \"$0\" \"$@\"");
    const QString sfondo = QStringLiteral("\"$0\" \"$@\" & echo $!; wait $!");
    QTest::newRow("nohup: SIGHUP is ignored") << nohup << int(SIGHUP) << 0;
    QTest::newRow("nohup: SIGTERM still ends the job") << nohup << int(SIGTERM) << 128 + SIGTERM;
    QTest::newRow("a background job of sh: SIGINT is ignored") << sfondo << int(SIGINT) << 0;
    QTest::newRow("a background job of sh: SIGQUIT is ignored") << sfondo << int(SIGQUIT) << 0;
    QTest::newRow("a background job of sh: SIGTERM still ends the job")
        << sfondo << int(SIGTERM) << 128 + SIGTERM;
    QTest::newRow("a background job of sh: SIGHUP still ends the job")
        << sfondo << int(SIGHUP) << 128 + SIGHUP;
}

void TstDintorni::segnaliIgnorati() {
    // A signal that whoever started the program ignores stays ignored: the job goes on to its
    // end and saves its PDF. The others end it as before, leaving nothing behind.
    QFETCH(QString, avvio);
    QFETCH(int, segnale);
    QFETCH(int, stato);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("schede.pdf"));
    QProcess p;
    QProcessEnvironment ambiente = senzaSchermo();
    // nohup writes into nohup.out only what would go to a terminal; here nothing does.
    ambiente.insert(QStringLiteral("HOME"), cartella.path());
    p.setProcessEnvironment(ambiente);
    p.setWorkingDirectory(cartella.path());
    // The shell itself leaves the four signals as the test has them: caught by their default.
    p.setChildProcessModifier(segnaliPredefiniti);
    p.start(QStringLiteral("sh"), QStringList{"-c", avvio, QStringLiteral(NUMERELLO_PROGRAMMA)} +
                                      kLavoroLungo + QStringList{"--pdf", pdf});
    QVERIFY(p.waitForStarted());
    QVERIFY(p.waitForReadyRead(60000));
    bool letto = false;
    const pid_t programma = p.readLine().trimmed().toInt(&letto);
    QVERIFY(letto && programma > 0);
    QVERIFY(temporaneoPresente(cartella.path()));
    QTest::qWait(100);
    QCOMPARE(::kill(programma, segnale), 0);
    const auto esito = numerello::prova::attendi(p);
    QCOMPARE(esito.stato, stato);
    if (stato == 0) {
        QCOMPARE(esito.errori, QString());
        QCOMPARE(contenuto(cartella.path()), QStringList{QStringLiteral("schede.pdf")});
        QVERIFY(numerello::prova::pagine(pdf) >= 1000);
    } else {
        QCOMPARE(contenuto(cartella.path()), QStringList());
    }
}

void TstDintorni::segnalePrimaDelGestore_data() {
    QTest::addColumn<int>("dopo");  // milliseconds after the start
    QTest::addColumn<int>("segnale");
    for (const int dopo : {0, 10, 30, 60, 100, 200}) {
        QTest::addRow("SIGTERM after %d ms", dopo) << dopo << int(SIGTERM);
        QTest::addRow("SIGINT after %d ms", dopo) << dopo << int(SIGINT);
    }
}

void TstDintorni::segnalePrimaDelGestore() {
    // A signal in the first moments, before the program catches signals or later: the program
    // ends with the status a shell reports for any program ended by that signal (128 plus its
    // number, by its own exit or by the signal itself), and nothing is left behind: no file is
    // made until the handler is in place.
    QFETCH(int, dopo);
    QFETCH(int, segnale);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QProcess p;
    p.setProcessEnvironment(senzaSchermo());
    p.setChildProcessModifier(segnaliPredefiniti);
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA),
            kLavoroLungo + QStringList{"--pdf", cartella.filePath(QStringLiteral("s.pdf"))});
    QVERIFY(p.waitForStarted());
    ::usleep(static_cast<useconds_t>(dopo) * 1000);
    QCOMPARE(::kill(static_cast<pid_t>(p.processId()), segnale), 0);
    QVERIFY(p.waitForFinished(60000));
    if (p.exitStatus() == QProcess::NormalExit) {
        QCOMPARE(p.exitCode(), 128 + segnale);
    }
    QCOMPARE(contenuto(cartella.path()), QStringList());
}

void TstDintorni::serverDiStampaMuto_data() {
    QTest::addColumn<QString>("verso");  // "file", "-" (standard output) or "coda"
    QTest::addColumn<bool>("sigterm");   // SIGTERM while it waits for the server
    QTest::newRow("a PDF file") << "file" << false;
    QTest::newRow("a PDF on standard output") << "-" << false;
    QTest::newRow("a PDF file, SIGTERM while it waits") << "file" << true;
    QTest::newRow("a print queue: nothing sent, said in one line") << "coda" << false;
    QTest::newRow("a print queue, SIGTERM while it waits") << "coda" << true;
}

void TstDintorni::serverDiStampaMuto() {
    // A PDF never waits for a printer: a print server that never answers holds the job a few
    // seconds at most (then the PDF is made on the locale's paper, said in one line), and
    // SIGTERM ends it at once. A job for a print queue gives up as soon, with nothing sent. The
    // bound is generous: without one, the job waited two minutes for each question.
    QFETCH(QString, verso);
    QFETCH(bool, sigterm);
    const numerello::prova::ServerMuto server;
    QVERIFY(!server.indirizzo().isEmpty());
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("schede.pdf"));
    QProcess p;
    QProcessEnvironment ambiente = senzaSchermo();
    ambiente.insert(QStringLiteral("CUPS_SERVER"), server.indirizzo());
    // The locale's paper is A4 here.
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    p.setProcessEnvironment(ambiente);
    QStringList argomenti{"scheda", "--intervallo", "100", "--tipi", "-", "--copie", "2"};
    if (verso == u"coda") {
        argomenti << QStringLiteral("--stampante") << QStringLiteral("prova");
    } else if (verso == u"-") {
        p.setStandardOutputFile(pdf);
        argomenti << QStringLiteral("--pdf") << QStringLiteral("-");
    } else {
        argomenti << QStringLiteral("--pdf") << pdf;
    }
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA), argomenti);
    QVERIFY(p.waitForStarted());
    if (sigterm) {
        QTest::qWait(1000);
        QCOMPARE(::kill(static_cast<pid_t>(p.processId()), SIGTERM), 0);
    }
    constexpr int kLimiteGeneroso = 20000;
    QVERIFY2(p.waitForFinished(kLimiteGeneroso), "still waiting for the print server");
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    const QString errori = QString::fromUtf8(p.readAllStandardError());
    if (sigterm) {
        QCOMPARE(p.exitCode(), 128 + SIGTERM);
        QCOMPARE(errori, QStringLiteral("numerello: interrotto; nessun file scritto e niente "
                                        "inviato alla stampante\n"));
        QCOMPARE(contenuto(cartella.path()), QStringList());
        return;
    }
    if (verso == u"coda") {
        QCOMPARE(p.exitCode(), 1);
        QCOMPARE(errori, QStringLiteral("numerello: il servizio di stampa non ha risposto in 5 "
                                        "secondi; niente \u00e8 stato inviato alla stampante\n"));
        return;
    }
    QCOMPARE(p.exitCode(), 0);
    QCOMPARE(errori, QStringLiteral("numerello: il servizio di stampa non ha risposto in 5 "
                                    "secondi; il PDF \u00e8 fatto sulla carta A4\n"));
    std::vector<numerello::prova::Pagina> formati;
    numerello::prova::parole(pdf, &formati);
    QCOMPARE(formati.size(), std::size_t{2});
    QCOMPARE(qRound(formati[0].larghezza), 595);
    QCOMPARE(qRound(formati[0].altezza), 842);
}

QTEST_GUILESS_MAIN(TstDintorni)
#include "tst_dintorni.moc"
