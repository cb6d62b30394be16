// SPDX-License-Identifier: GPL-3.0-or-later
// End to end on a real CUPS print queue: the print dialog prints through the default printer
// (a cups-pdf queue set up by scripts/cups-setup.sh) and the PDF it writes is read back.

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDirIterator>
#include <QLineEdit>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinterInfo>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

#include <pwd.h>
#include <unistd.h>

#include "codice.h"
#include "destinazioniqt.h"
#include "dialogo.h"
#include "foglio.h"
#include "ganci.h"
#include "invio.h"
#include "lavoro.h"
#include "pdf.h"
#include "risolutore.h"
#include "stampa.h"
#include "strutture.h"

using namespace numerello;

namespace {

using prova::aperta;
using prova::trova;

// Runs a command with LC_ALL=C, so the text checked elsewhere, such as "scheduler is running", is
// the untranslated English one. Standard output and error come back joined. The exit code is -1
// when the command does not finish within 30 seconds or does not exit normally.
QString comando(const QString& programma, const QStringList& argomenti, int* uscita = nullptr) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.insert(QStringLiteral("LC_ALL"), QStringLiteral("C"));
    p.setProcessEnvironment(ambiente);
    p.start(programma, argomenti);
    const bool finito = p.waitForFinished(30000);
    if (uscita != nullptr) {
        *uscita = finito && p.exitStatus() == QProcess::NormalExit ? p.exitCode() : -1;
    }
    return QString::fromLocal8Bit(p.readAllStandardOutput() + p.readAllStandardError());
}

bool schedulerAttivo() {
    return comando(QStringLiteral("lpstat"), {QStringLiteral("-r")})
        .contains(QStringLiteral("scheduler is running"));
}

/// Where cups-pdf may write: the Out folder of its configuration and its usual spool folders.
QStringList cartelleUscita() {
    // Candidate folders in order: the Out setting of cups-pdf's configuration with ${HOME} and
    // ${USER} filled in ("root" when USER is unset), then PDF under the home from the user
    // database, PDF under $HOME, and the two spool folders; removeDuplicates keeps the first of
    // any repeated path.
    QStringList cartelle;
    QFile conf(QStringLiteral("/etc/cups/cups-pdf.conf"));
    if (conf.open(QIODevice::ReadOnly | QIODevice::Text)) {
        // Only the first Out line that starts a line counts, and only up to its first whitespace.
        static const QRegularExpression out(QStringLiteral("^\\s*Out\\s+(\\S+)"),
                                            QRegularExpression::MultilineOption);
        const auto m = out.match(QString::fromUtf8(conf.readAll()));
        if (m.hasMatch()) {
            QString cartella = m.captured(1);
            cartella.replace(QStringLiteral("${HOME}"), QDir::homePath());
            cartella.replace(QStringLiteral("${USER}"), qEnvironmentVariable("USER", "root"));
            cartelle << cartella;
        }
    }
    // cups-pdf expands ${HOME} from the user database, which may differ from $HOME.
    if (const passwd* utente = getpwuid(getuid()); utente != nullptr && utente->pw_dir != nullptr) {
        cartelle << QDir(QFile::decodeName(utente->pw_dir)).filePath(QStringLiteral("PDF"));
    }
    cartelle << QDir::home().filePath(QStringLiteral("PDF"))
             << QStringLiteral("/var/spool/cups-pdf/ANONYMOUS")
             << QStringLiteral("/var/spool/cups-pdf/") + qEnvironmentVariable("USER", "root");
    cartelle.removeDuplicates();
    return cartelle;
}

// Full paths of the PDF files directly inside each candidate folder, without subfolders; a folder
// that does not exist adds nothing.
QSet<QString> pdfPresenti() {
    QSet<QString> presenti;
    for (const QString& cartella : cartelleUscita()) {
        QDirIterator it(cartella, {QStringLiteral("*.pdf")}, QDir::Files);
        while (it.hasNext()) {
            presenti.insert(it.next());
        }
    }
    return presenti;
}

// lpstat -o lists pending jobs: the queue counts as empty only when lpstat succeeds and prints
// nothing, so a failing lpstat reads as a busy queue.
bool codaVuota() {
    int uscita = 0;
    const QString lavori = comando(QStringLiteral("lpstat"), {QStringLiteral("-o")}, &uscita);
    return uscita == 0 && lavori.trimmed().isEmpty();
}

// The texts that the warning and question hooks receive, kept so a test can check them instead of
// a modal box stopping it.
struct Registro {
    QStringList avvisi;
    QStringList domande;
};

/// Why the end-to-end tests cannot run here, or nullptr when a scheduler answers and has a
/// default queue.
const char* senzaCoda(const QPrinterInfo& predefinita) {
    if (!schedulerAttivo()) {
        return "no CUPS scheduler answers (scripts/cups-setup.sh prepares one)";
    }
    if (predefinita.isNull()) {
        return "CUPS has no default printer (scripts/cups-setup.sh makes the cups-pdf queue one)";
    }
    return nullptr;
}

/// Waits for the one PDF file that cups-pdf writes after `prima`; empty after the timeout.
QString nuovoPdf(const QSet<QString>& prima) {
    // Polls up to 300 times with 200 ms pauses, about a minute. A file is taken only when exactly
    // one new PDF exists and the queue is empty; with two or more new files it keeps waiting and
    // in the end returns an empty string.
    QString nuovo;
    for (int i = 0; i < 300 && nuovo.isEmpty(); ++i) {
        const QSet<QString> dopo = pdfPresenti() - prima;
        if (dopo.size() == 1 && codaVuota()) {
            nuovo = *dopo.begin();
        } else {
            QTest::qWait(200);
        }
    }
    return nuovo;
}

// The hooks capture the Registro by reference, so it must outlive every call to them; each
// question is answered with salva, and every request for a PDF file name gets file.
void registra(Registro& r, bool salva, const QString& file) {
    ganci().avviso = [&r](QWidget*, const QString&, const QString& testo) { r.avvisi << testo; };
    ganci().domanda = [&r, salva](QWidget*, const QString&, const QString& testo) {
        r.domande << testo;
        return salva;
    };
    ganci().filePdf = [file](QWidget*) { return file; };
}

}  // namespace

// The three fields name queues a test has changed; they are set right after each change succeeds,
// so cleanup undoes it even when a check fails halfway through the test.
class TestCups : public QObject {
    Q_OBJECT
  private slots:
    // Each test starts from the default hooks.
    void init() { ripristinaGanci(); }
    void cleanup();
    void stampaSuCoda();
    void rigaComando_data();
    void rigaComando();
    void codaCheRifiuta();
    void rigaComandoCodaCheRifiuta();
    void soluzioniSuCoda();
    void codaInPausa_data();
    void codaInPausa();
    void senzaStampante_data();
    void senzaStampante();
    void codeComeQt();
    void anteprimaSuCoda();

  private:
    QString rifiutante_;
    QString aggiunta_;
    QString inPausa_;
};

// The queues are restored first, then any open dialog is closed and waited for, so the next test's
// aperta() starts from nothing; the hooks are reset last.
void TestCups::cleanup() {
    if (!rifiutante_.isEmpty()) {
        comando(QStringLiteral("cupsaccept"), {rifiutante_});
        rifiutante_.clear();
    }
    if (!inPausa_.isEmpty()) {
        comando(QStringLiteral("cupsenable"), {inPausa_});
        inPausa_.clear();
    }
    if (!aggiunta_.isEmpty()) {
        comando(QStringLiteral("lpadmin"), {QStringLiteral("-x"), aggiunta_});
        aggiunta_.clear();
    }
    if (Stampa* s = aperta()) {
        s->close();
    }
    QTRY_VERIFY(aperta() == nullptr);
    ripristinaGanci();
}

// Waiting for an empty queue keeps an earlier job's file from counting as new; the snapshot of
// existing PDFs is taken before anything is printed.
void TestCups::stampaSuCoda() {
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (const char* motivo = senzaCoda(predefinita)) {
        QSKIP(motivo);
    }
    QTRY_VERIFY_WITH_TIMEOUT(codaVuota(), 60000);
    const QSet<QString> prima = pdfPresenti();

    Registro registro;
    registra(registro, false, QString());
    Stampa::mostra(QColor(255, 255, 192), limiti::interi999999);
    Stampa* s = aperta();
    QVERIFY(s != nullptr);
    const QString intestazione = QStringLiteral("Verifica sulla coda di stampa");
    trova<QLineEdit>(s, "txtcom")->setText(intestazione);
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("2"));
    QTest::mouseClick(trova<QRadioButton>(s, "opt20"), Qt::LeftButton);
    QTest::mouseClick(trova<QRadioButton>(s, "optc2"), Qt::LeftButton);
    trova<QComboBox>(s, "cb1")->setCurrentIndex(2);  // "Sottrazioni"
    QTest::mouseClick(trova<QPushButton>(s, "cmdok"), Qt::LeftButton);

    // No warning and no question means the print went straight to the default queue.
    QVERIFY2(registro.avvisi.isEmpty(), qPrintable(registro.avvisi.join(QLatin1Char('\n'))));
    QVERIFY(registro.domande.isEmpty());
    QTRY_VERIFY(aperta() == nullptr);

    QTRY_VERIFY_WITH_TIMEOUT(codaVuota(), 120000);
    const QString nuovo = nuovoPdf(prima);
    QVERIFY2(!nuovo.isEmpty(), "cups-pdf wrote no new file");
    // Two copies give two pages, one per copy.
    QCOMPARE(prova::pagine(nuovo), 2);
    const QStringList pagine = prova::testoPagine(nuovo);
    QCOMPARE(pagine.size(), 2);
    // The left column of the last block of the last copy, made again from the copy's code:
    // each block of two columns draws the right column first.
    const auto codice =
        QRegularExpression(QStringLiteral("[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}")).match(pagine[1]);
    QVERIFY2(codice.hasMatch(), qPrintable(pagine[1]));
    const auto copia = copiaDaCodice(codice.captured().toStdString());
    QVERIFY(copia.has_value());
    Lista lista;
    Casuale casuale = casualeDellaCopia(copia->seme);
    // Every block is generated again from the copy's seed, twice per block as the comment above
    // says, so the list left after the last call is the last block's left column.
    for (int blocco = 0; blocco < copia->blocchi; ++blocco) {
        lavoro::generaBlocco(*copia, blocco, lista, casuale);
        lavoro::generaBlocco(*copia, blocco, lista, casuale);
    }
    QStringList ultime;
    for (const auto& t : lista) {
        ultime << QString::fromStdString(t);
    }
    // Each page starts with the heading, carries the numbered parts 1) to 4) and twenty additions
    // and twenty subtractions, each with one sign.
    for (const QString& pagina : pagine) {
        const QString testo = pagina.simplified();
        QVERIFY2(testo.startsWith(intestazione), qPrintable(testo));
        for (int h = 1; h <= 4; ++h) {
            QVERIFY(testo.contains(QStringLiteral("%1)").arg(h)));
        }
        QCOMPARE(testo.count(QStringLiteral(" + ")), 20);
        QCOMPARE(testo.count(QStringLiteral(" - ")), 20);
    }
    // Every regenerated subtraction must appear on the second page, which ties the printed page to
    // the code printed on it.
    for (const QString& operazione : ultime) {
        QVERIFY(operazione.contains(QStringLiteral(" - ")));
        QVERIFY2(pagine[1].simplified().contains(operazione), qPrintable(operazione));
    }
    QFile::remove(nuovo);
}

void TestCups::rigaComando_data() {
    QTest::addColumn<bool>("perNome");
    QTest::newRow("default queue") << false;
    QTest::newRow("queue named with --stampante") << true;
}

// The program runs without DISPLAY and QT_QPA_PLATFORM, so the sheet must print with no screen; it
// must exit with 0 and write nothing to standard error. With perNome the default queue is also
// named with --stampante, so both rows land in the same cups-pdf queue and the same checks apply.
void TestCups::rigaComando() {
    QFETCH(bool, perNome);
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (const char* motivo = senzaCoda(predefinita)) {
        QSKIP(motivo);
    }
    QTRY_VERIFY_WITH_TIMEOUT(codaVuota(), 60000);
    const QSet<QString> prima = pdfPresenti();

    // One sheet from the command line, with no screen.
    const QString intestazione = QStringLiteral("Dalla riga di comando");
    QStringList argomenti{
        "scheda", "--intervallo", "9.999",          "--operazioni",   "20",        "--colonne",
        "2",      "--tipi",       "+3,Sottrazioni", "--intestazione", intestazione};
    if (perNome) {
        argomenti << QStringLiteral("--stampante") << predefinita.printerName();
    }
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.remove(QStringLiteral("QT_QPA_PLATFORM"));
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA), argomenti);
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    QCOMPARE(p.exitCode(), 0);

    QTRY_VERIFY_WITH_TIMEOUT(codaVuota(), 120000);
    const QString nuovo = nuovoPdf(prima);
    QVERIFY2(!nuovo.isEmpty(), "cups-pdf wrote no new file");
    const QStringList pagine = prova::testoPagine(nuovo);
    QCOMPARE(pagine.size(), 1);
    const QString testo = pagine[0].simplified();
    QVERIFY2(testo.startsWith(intestazione), qPrintable(testo));
    // One sheet was asked for, so the page says it is sheet 1 of 1.
    QVERIFY(testo.contains(QStringLiteral("Scheda 1 di 1")));
    // Twenty three-addend additions (two " + " each) and twenty subtractions.
    QCOMPARE(testo.count(QStringLiteral(" + ")), 40);
    QCOMPARE(testo.count(QStringLiteral(" - ")), 20);
    QFile::remove(nuovo);
}

// cupsreject needs admin rights; without them the test is skipped. The dialog must give exactly
// one warning that names the queue and stay open with its settings, and nothing may be left
// queued.
void TestCups::codaCheRifiuta() {
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (const char* motivo = senzaCoda(predefinita)) {
        QSKIP(motivo);
    }
    int uscita = 0;
    comando(QStringLiteral("cupsreject"), {predefinita.printerName()}, &uscita);
    if (uscita != 0) {
        QSKIP("cannot make the queue reject jobs (needs lpadmin rights)");
    }
    rifiutante_ = predefinita.printerName();

    Registro registro;
    registra(registro, false, QString());
    Stampa::mostra(QColor(255, 255, 192), limiti::interi100);
    Stampa* s = aperta();
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("3"));
    QTest::mouseClick(trova<QPushButton>(s, "cmdok"), Qt::LeftButton);

    QCOMPARE(registro.avvisi.size(), 1);
    QVERIFY2(registro.avvisi[0].contains(QStringLiteral("ha rifiutato il lavoro")),
             qPrintable(registro.avvisi[0]));
    QVERIFY(registro.avvisi[0].contains(predefinita.printerName()));
    // Nothing is lost: the dialog stays open with the user's settings.
    QCOMPARE(aperta(), s);
    QCOMPARE(trova<QLineEdit>(s, "txtcop")->text(), QStringLiteral("3"));
    QVERIFY(codaVuota());
}

// Here the refusal must end the program with status 1 and its reason on standard error, with
// nothing left queued.
void TestCups::rigaComandoCodaCheRifiuta() {
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (const char* motivo = senzaCoda(predefinita)) {
        QSKIP(motivo);
    }
    int uscita = 0;
    comando(QStringLiteral("cupsreject"), {predefinita.printerName()}, &uscita);
    if (uscita != 0) {
        QSKIP("cannot make the queue reject jobs (needs lpadmin rights)");
    }
    rifiutante_ = predefinita.printerName();

    // From the command line the refusal is a printing failure: status 1 and the reason.
    QProcess p;
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA), {"scheda", "--intervallo", "100", "--tipi", "-",
                                                  "--stampante", predefinita.printerName()});
    QVERIFY(p.waitForFinished(120000));
    QCOMPARE(p.exitCode(), 1);
    const QString errori = QString::fromUtf8(p.readAllStandardError());
    QVERIFY2(errori.contains(QStringLiteral("ha rifiutato il lavoro")), qPrintable(errori));
    QVERIFY(codaVuota());
}

// The sheet is printed through destinazioni::stampa, with no dialog; the fixed semeLavoro makes
// each copy's code reproducible with copia(f, n).
void TestCups::soluzioniSuCoda() {
    // A sheet with keys reaches the queue whole: the copies, then pages of keys whose results
    // are those of the operations on the copies.
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (const char* motivo = senzaCoda(predefinita)) {
        QSKIP(motivo);
    }
    QTRY_VERIFY_WITH_TIMEOUT(codaVuota(), 60000);
    const QSet<QString> prima = pdfPresenti();

    Foglio f;
    f.limite = limiti::interi9999;
    f.intestazione = "Verifica con le soluzioni";
    f.blocchi = 2;
    f.tipi = {"Divisioni 2 cifre al divisore", "Addizioni a 3 addendi", "", ""};
    f.dueColonne = true;
    f.copie = 3;
    f.semeLavoro = 99;
    f.soluzioni = true;
    const auto risultato =
        destinazioni::stampa(f, predefinita.printerName(), destinazioni::formatoDi(predefinita));
    QCOMPARE(risultato.esito, destinazioni::EsitoDestinazione::fatto);
    const QString nuovo = nuovoPdf(prima);
    QVERIFY(!nuovo.isEmpty());
    const QStringList pagine = prova::testoPagine(nuovo);
    // The pages split at form feeds must match pdfinfo's count, so no page is lost or added by the
    // split.
    QCOMPARE(pagine.size(), prova::pagine(nuovo));
    // The first key page follows at least three pages, one or more for each of the three copies,
    // and must exist.
    int primaChiave = 0;
    while (primaChiave < pagine.size() &&
           !pagine[primaChiave].trimmed().startsWith(QStringLiteral("Soluzioni"))) {
        ++primaChiave;
    }
    QVERIFY(primaChiave >= 3 && primaChiave < pagine.size());

    // The keys, line by line: "Scheda c di 3" and the code, then each operation with its result.
    const QStringList righeChiavi =
        prova::esegui(QStringLiteral("pdftotext"),
                      {QStringLiteral("-layout"), QStringLiteral("-f"),
                       QString::number(primaChiave + 1), nuovo, QStringLiteral("-")})
            .split(QLatin1Char('\n'));
    // value(0) gives an empty string when there are no lines, so the check fails instead of
    // reading out of range.
    QCOMPARE(righeChiavi.value(0).trimmed(), QStringLiteral("Soluzioni"));
    // The copy number is a single digit, and the code is the last token on the line.
    static const QRegularExpression scheda(QStringLiteral("^Scheda (\\d) di 3\\s+(\\S+)$"));
    // Operators are -, +, x and :; a result is either a single token or "q resto r": "12 : 5 = 2
    // resto 2" gives "12 : 5" and "2 resto 2". globalMatch finds every operation on a line that
    // holds more than one.
    static const QRegularExpression risolta(
        QStringLiteral("([\\d.,]+(?: [-+x:] [\\d.,]+)+) = (\\S+ resto \\S+|\\S+)"));
    std::array<QStringList, 3> chiavi;
    std::array<QString, 3> codici;
    int c = -1;
    for (QString riga : righeChiavi) {
        riga = riga.trimmed();
        if (const auto m = scheda.match(riga); m.hasMatch()) {
            c = m.captured(1).toInt() - 1;
            codici[std::size_t(c)] = m.captured(2);
            continue;
        }
        // c >= 0 ignores any result that comes before the first "Scheda" line.
        for (auto it = risolta.globalMatch(riga); c >= 0 && it.hasNext();) {
            const auto m = it.next();
            chiavi[std::size_t(c)] << m.captured(1) + QStringLiteral(" = ") + m.captured(2);
        }
    }

    // The operations of each copy's pages and their results: the same as in its key.
    static const QRegularExpression operazione(QStringLiteral("[\\d.,]+(?: [-+x:] [\\d.,]+)+ ="));
    for (std::size_t i = 0; i < 3; ++i) {
        // The code made again from the sheet must be the one printed above that copy's keys.
        const QString codice = QString::fromStdString(codiceDi(copia(f, int(i) + 1)));
        QVERIFY(!codice.isEmpty());
        QCOMPARE(codici[i], codice);
        QStringList attesi;
        // The copy's pages are the pages before the keys that show its code, and each of them must
        // say which copy it is.
        for (int p = 0; p < primaChiave; ++p) {
            if (!pagine[p].contains(codice)) {
                continue;
            }
            QVERIFY(pagine[p].contains(QStringLiteral("Scheda %1 di 3").arg(i + 1)));
            for (auto it = operazione.globalMatch(pagine[p]); it.hasNext();) {
                const QString testo = it.next().captured();
                // The operation text ends with " =", so appending a space and the computed result
                // gives the same "operation = result" form as a key line.
                const auto r = risolvi(testo.toStdString());
                QVERIFY(r.has_value());
                attesi << testo + QLatin1Char(' ') + QString::fromStdString(testoRisultato(*r));
            }
        }
        QCOMPARE(attesi.size(), 40);
        // Both lists are sorted, since the keys and the pages need not list the operations in the
        // same order.
        attesi.sort();
        chiavi[i].sort();
        QCOMPARE(chiavi[i], attesi);
    }
    QFile::remove(nuovo);
}

void TestCups::codaInPausa_data() {
    QTest::addColumn<bool>("invia");
    QTest::newRow("the user waits") << false;
    QTest::newRow("the user sends anyway") << true;
}

// cupsdisable stops the queue, which must then read as not ready and paused. The send hook records
// the queue name in place of a real submission. The one question must mention the pause and the
// queue, with no warning; the answer decides whether something is sent and the dialog closes, or
// nothing is sent and it stays open.
void TestCups::codaInPausa() {
    // A stopped queue would hold the sheets without a word: the dialog says so before sending.
    QFETCH(bool, invia);
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (const char* motivo = senzaCoda(predefinita)) {
        QSKIP(motivo);
    }
    QTRY_VERIFY_WITH_TIMEOUT(codaVuota(), 60000);
    int uscita = 0;
    comando(QStringLiteral("cupsdisable"), {predefinita.printerName()}, &uscita);
    if (uscita != 0) {
        QSKIP("cannot pause the queue (needs lpadmin rights)");
    }
    inPausa_ = predefinita.printerName();
    QVERIFY(!statoCoda(inPausa_).pronta());
    QVERIFY(statoCoda(inPausa_).inPausa);

    Registro registro;
    registra(registro, invia, QString());
    QStringList inviati;
    ganciCoda().invia = [&](const QString& stampante, const QString&, const QString&) {
        inviati << stampante;
        return QString();
    };
    Stampa::mostra(QColor(255, 255, 192), limiti::interi100);
    Stampa* s = aperta();
    QTest::mouseClick(trova<QPushButton>(s, "cmdok"), Qt::LeftButton);

    QCOMPARE(registro.domande.size(), 1);
    QVERIFY2(registro.domande[0].contains(QStringLiteral("in pausa")),
             qPrintable(registro.domande[0]));
    QVERIFY(registro.domande[0].contains(predefinita.printerName()));
    QVERIFY(registro.avvisi.isEmpty());
    if (invia) {
        QCOMPARE(inviati, QStringList{predefinita.printerName()});
        QTRY_VERIFY(aperta() == nullptr);
    } else {
        QVERIFY(inviati.isEmpty());
        QCOMPARE(aperta(), s);
    }
    // The queue is enabled and inPausa_ cleared here, so cleanup does not enable it twice; the
    // queue must then read as ready again.
    comando(QStringLiteral("cupsenable"), {inPausa_});
    inPausa_.clear();
    QVERIFY(statoCoda(predefinita.printerName()).pronta());
}

void TestCups::senzaStampante_data() {
    QTest::addColumn<bool>("salva");
    QTest::newRow("declines to save: dialog stays") << false;
    QTest::newRow("saves as PDF instead") << true;
}

// Runs only when Qt finds no default printer. The one question must be about the missing default
// printer; declining leaves the dialog open and no file, while accepting writes a one-page PDF to
// the file that the hook gives.
void TestCups::senzaStampante() {
    QFETCH(bool, salva);
    if (!QPrinterInfo::defaultPrinter().isNull()) {
        QSKIP("a default printer answers (run with CUPS_SERVER pointing nowhere)");
    }
    // The temporary folder is removed, with the file, when the test returns.
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("fogli.pdf"));
    Registro registro;
    registra(registro, salva, file);
    Stampa::mostra(QColor(255, 255, 192), limiti::decimali9999);
    Stampa* s = aperta();
    QTest::mouseClick(trova<QPushButton>(s, "cmdok"), Qt::LeftButton);

    QCOMPARE(registro.domande.size(), 1);
    QVERIFY(registro.domande[0].contains(QStringLiteral("Non c'\u00e8 una stampante predefinita")));
    QVERIFY(registro.avvisi.isEmpty());
    if (!salva) {
        QCOMPARE(aperta(), s);
        QVERIFY(!QFile::exists(file));
        return;
    }
    QTRY_VERIFY(aperta() == nullptr);
    QCOMPARE(prova::pagine(file), 1);
    QCOMPARE(prova::testoPagine(file).value(0).count(QStringLiteral(" =")), 10);
}

void TestCups::codeComeQt() {
    // The command line finds the queues and their paper through CUPS alone; the windows through
    // Qt's print support. Both must see the same queues and the same paper, also on a queue
    // whose paper is Letter.
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (const char* motivo = senzaCoda(predefinita)) {
        QSKIP(motivo);
    }
    // The default queue's PPD and its device, read from lpstat -v after ": ", are copied into a
    // new queue whose default paper is Letter; the process id in the name keeps it from clashing
    // with another run, and lpadmin -E enables it so it accepts jobs.
    QFile descrizione(QStringLiteral("/etc/cups/ppd/%1.ppd").arg(predefinita.printerName()));
    const QString dispositivo =
        comando(QStringLiteral("lpstat"), {QStringLiteral("-v"), predefinita.printerName()})
            .section(QStringLiteral(": "), 1)
            .trimmed();
    if (!descrizione.open(QIODevice::ReadOnly) || dispositivo.isEmpty()) {
        QSKIP("cannot read the default queue's description");
    }
    QString testo = QString::fromUtf8(descrizione.readAll());
    testo.replace(QRegularExpression(QStringLiteral("(?m)^\\*DefaultPageSize: .*$")),
                  QStringLiteral("*DefaultPageSize: Letter"));
    QTemporaryDir cartella;
    QFile lettera(cartella.filePath(QStringLiteral("lettera.ppd")));
    QVERIFY(lettera.open(QIODevice::WriteOnly));
    lettera.write(testo.toUtf8());
    lettera.close();
    const QString nome =
        QStringLiteral("numerello-lettera-%1").arg(QCoreApplication::applicationPid());
    int uscita = 0;
    comando(QStringLiteral("lpadmin"),
            {QStringLiteral("-p"), nome, QStringLiteral("-E"), QStringLiteral("-v"), dispositivo,
             QStringLiteral("-P"), lettera.fileName()},
            &uscita);
    if (uscita != 0) {
        QSKIP("cannot add a queue (needs lpadmin rights)");
    }
    aggiunta_ = nome;

    // The command line's lookups must agree with Qt's print support: the same sorted queue names,
    // the same default queue and, for each queue, the same validity, size id and size in points.
    QStringList code = nomiCode();
    QStringList codeQt = QPrinterInfo::availablePrinterNames();
    code.sort();
    codeQt.sort();
    QCOMPARE(code, codeQt);
    QVERIFY(code.contains(nome));
    QCOMPARE(codaPredefinita(), QPrinterInfo::defaultPrinterName());
    for (const QString& coda : code) {
        QVERIFY(codaEsiste(coda));
        const QPageSize qt = QPrinterInfo::printerInfo(coda).defaultPageSize();
        const QPageSize nostro = formatoCoda(coda);
        QCOMPARE(nostro.isValid(), qt.isValid());
        QCOMPARE(nostro.id(), qt.id());
        QCOMPARE(nostro.rectPoints(), qt.rectPoints());
        QCOMPARE(destinazioni::formatoDi(coda).rectPoints(),
                 destinazioni::formatoDi(QPrinterInfo::printerInfo(coda)).rectPoints());
    }
    // The new queue must read as Letter, so the paper comes from the queue's own description.
    QCOMPARE(formatoCoda(nome).id(), QPageSize::Letter);
    // A name that does not exist and an empty name are no queue, and an unknown queue has no valid
    // paper size.
    QVERIFY(!codaEsiste(nome + QStringLiteral("-non-esiste")));
    QVERIFY(!codaEsiste(QString()));
    QVERIFY(!formatoCoda(nome + QStringLiteral("-non-esiste")).isValid());
}

// The sheet is first saved as a PDF file through the file hook, which is the reference for the
// printed pages. Opening the preview calls the preview hook, which triggers its Print action; that
// opens Qt's print dialog modally, so a zero timer set beforehand runs once that dialog is the
// active modal widget. A second timer queued before the properties button is clicked runs once the
// properties window is active, reads its landscape control and closes it; the print dialog is then
// accepted.
void TestCups::anteprimaSuCoda() {
    // Printed from the preview through Qt's printer dialog, every page of a column sheet with
    // keys reaches the queue as the saved PDF file has it; the printer's properties opened
    // there offer no orientation.
    const QPrinterInfo predefinita = QPrinterInfo::defaultPrinter();
    if (const char* motivo = senzaCoda(predefinita)) {
        QSKIP(motivo);
    }
    QTRY_VERIFY_WITH_TIMEOUT(codaVuota(), 60000);
    const QSet<QString> prima = pdfPresenti();
    const QTemporaryDir cartella;
    const QString salvato = cartella.filePath(QStringLiteral("salvato.pdf"));

    Registro registro;
    registra(registro, false, salvato);
    Stampa::mostra(QColor(255, 255, 192), limiti::interi999);
    Stampa* s = aperta();
    QVERIFY(s != nullptr);
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("3"));
    QTest::mouseClick(trova<QRadioButton>(s, "optcolonna"), Qt::LeftButton);
    trova<QCheckBox>(s, "chksoluzioni")->setChecked(true);
    QTest::mouseClick(trova<QPushButton>(s, "cmdpdf"), Qt::LeftButton);
    QVERIFY(QFile::exists(salvato));

    bool dialogo = false;
    bool orientamento = true;
    ganci().anteprima = [&](QPrintPreviewDialog& anteprima) {
        // Qt's printer dialog: its properties looked at and closed, then Print.
        QTimer::singleShot(0, [&] {
            auto* stampa = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
            if (stampa == nullptr) {
                return;
            }
            dialogo = true;
            QTimer::singleShot(0, [&orientamento, stampa] {
                QWidget* proprieta = QApplication::activeModalWidget();
                if (proprieta == nullptr || proprieta == stampa) {
                    return;
                }
                if (auto* orizzontale =
                        proprieta->findChild<QWidget*>(QStringLiteral("landscape"))) {
                    // Orientation counts as offered unless the landscape control is disabled and
                    // its parent's tooltip is destinazioni::motivoVerticale(); when no such
                    // control is found the flag stays true and the check below fails.
                    orientamento =
                        orizzontale->isEnabled() ||
                        orizzontale->parentWidget()->toolTip() != destinazioni::motivoVerticale();
                }
                proprieta->close();
            });
            if (auto* bottone = stampa->findChild<QPushButton*>(QStringLiteral("properties"))) {
                bottone->click();
            }
            stampa->accept();
        });
        // The Print action is found by its text translated in the QPrintPreviewDialog context, so
        // it is found under an installed translation too.
        for (QAction* azione : anteprima.findChildren<QAction*>()) {
            if (azione->text() == QCoreApplication::translate("QPrintPreviewDialog", "Print")) {
                azione->trigger();
            }
        }
    };
    QTest::mouseClick(trova<QPushButton>(s, "cmdanteprima"), Qt::LeftButton);
    // dialogo proves the print dialog opened; a false orientamento proves the properties offered
    // no landscape choice.
    QVERIFY(dialogo);
    QVERIFY(!orientamento);
    QVERIFY2(registro.avvisi.isEmpty(), qPrintable(registro.avvisi.join(QLatin1Char('\n'))));

    const QString nuovo = nuovoPdf(prima);
    QVERIFY2(!nuovo.isEmpty(), "cups-pdf wrote no new file");
    // Three copies with keys take more than three pages, and the queued PDF must have the same
    // text as the saved one, page by page.
    const QStringList attese = prova::testoPagine(salvato);
    QVERIFY(attese.size() > 3);
    QCOMPARE(prova::testoPagine(nuovo), attese);
    QFile::remove(nuovo);
}

QTEST_MAIN(TestCups)
#include "tst_cups.moc"
