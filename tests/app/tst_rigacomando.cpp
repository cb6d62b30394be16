// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, run as a user runs it: the built program with no screen, its output read back.

#include <dirent.h>
#include <fcntl.h>
#include <grp.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <cstdint>
#include <optional>

#include "codice.h"
#include "pdf.h"
#include "programma.h"

using numerello::prova::avvia;

namespace {

// ---------------------------------------------------------------------------------------------
// An oracle of its own for the results: values as whole millionths, read from the texts.

constexpr std::int64_t kMilione = 1000000;

/// "1.234,5" -> 1234500000 (millionths); nullopt for anything else.
std::optional<std::int64_t> milionesimi(const QString& testo) {
    // The integer part must group digits in threes with dots and optional decimals follow a comma,
    // one to six of them; a sign, a surrounding space or anything else makes the match fail.
    static const QRegularExpression numero(
        QStringLiteral(R"(^(\d{1,3}(?:\.\d{3})*)(?:,(\d{1,6}))?$)"));
    const auto m = numero.match(testo);
    if (!m.hasMatch()) {
        return std::nullopt;
    }
    // Dots are only thousands separators here, so removing them leaves the plain integer.
    QString intera = m.captured(1);
    intera.remove(QLatin1Char('.'));
    QString decimali = m.captured(2);
    // Decimals are padded on the right to six digits, so ",5" becomes 500000 millionths and ",05"
    // becomes 50000; no decimals give 0.
    decimali = decimali.leftJustified(6, QLatin1Char('0'));
    return intera.toLongLong() * kMilione + decimali.toLongLong();
}

/// Checks "a op b [op c] = risultato" with exact arithmetic; an empty text when it holds.
QString controllaRisultato(const QString& riga) {
    // A line must split into exactly two sides at " = "; a line with no result, or with a second "
    // = ", is reported.
    const QStringList lati = riga.split(QStringLiteral(" = "));
    if (lati.size() != 2) {
        return QStringLiteral("no result: ") + riga;
    }
    // Tokens alternate number and sign: even positions are operands and odd ones signs, so "1 + 2
    // + 3" gives three operands and the sign "+", and a line mixing signs is rejected.
    const QStringList parti = lati[0].split(QLatin1Char(' '));
    std::vector<std::int64_t> operandi;
    QString segno;
    for (int i = 0; i < parti.size(); ++i) {
        if (i % 2 == 1) {
            if (!segno.isEmpty() && segno != parti[i]) {
                return QStringLiteral("mixed signs: ") + riga;
            }
            segno = parti[i];
            continue;
        }
        const auto v = milionesimi(parti[i]);
        if (!v) {
            return QStringLiteral("bad operand: ") + riga;
        }
        operandi.push_back(*v);
    }
    const QString risultato = lati[1];
    // Addition and subtraction fold from the left: "9 - 2 - 3" expects 4, compared in millionths.
    if (segno == u"+" || segno == u"-") {
        std::int64_t atteso = operandi[0];
        for (std::size_t i = 1; i < operandi.size(); ++i) {
            atteso += segno == u"+" ? operandi[i] : -operandi[i];
        }
        return milionesimi(risultato) == atteso ? QString() : QStringLiteral("wrong: ") + riga;
    }
    // Products and quotients are only written with two operands.
    if (operandi.size() != 2) {
        return QStringLiteral("two operands expected: ") + riga;
    }
    const std::int64_t a = operandi[0];
    const std::int64_t b = operandi[1];
    // For example 1,5 x 2 is 1500000 and 2000000 millionths; each divided by 1000 gives 1500 and
    // 2000, whose product 3000000 is 3 in millionths.
    if (segno == u"x") {
        // Operands have at most three decimals: thousandths times thousandths are millionths.
        const std::int64_t atteso = (a / 1000) * (b / 1000);
        return milionesimi(risultato) == atteso ? QString() : QStringLiteral("wrong: ") + riga;
    }
    if (segno == u":") {
        // A divisor of exactly 10, 100 or 1000, or any operand with decimals, calls for a decimal
        // quotient; otherwise the division is whole, with a remainder.
        const bool perPotenza = b == 10 * kMilione || b == 100 * kMilione || b == 1000 * kMilione;
        const bool decimale = a % kMilione != 0 || b % kMilione != 0;
        if (perPotenza || decimale) {
            // Exact decimal quotient: a / b in millionths.
            const std::int64_t atteso = a / (b / kMilione);
            return a % (b / kMilione) == 0 && milionesimi(risultato) == atteso
                       ? QString()
                       : QStringLiteral("wrong: ") + riga;
        }
        // A whole division is written "q resto r" or just "q"; without " resto " the remainder
        // counts as 0.
        const QStringList qr = risultato.split(QStringLiteral(" resto "));
        const auto quoziente = milionesimi(qr[0]);
        const auto resto = qr.size() == 2 ? milionesimi(qr[1]) : std::optional<std::int64_t>(0);
        // The quotient must be whole, and a remainder written out must not be zero, since a zero
        // remainder is left unwritten.
        if (!quoziente || !resto || *quoziente % kMilione != 0 || (qr.size() == 2 && *resto == 0)) {
            return QStringLiteral("bad quotient: ") + riga;
        }
        const std::int64_t q = *quoziente / kMilione;
        // 17 : 5 = 3 resto 2 checks 3 × 5000000 + 2000000 = 17000000 and 2000000 < 5000000, all in
        // millionths.
        return q * b + *resto == a && *resto < b ? QString() : QStringLiteral("wrong: ") + riga;
    }
    return QStringLiteral("unknown sign: ") + riga;
}

/// The files in a folder, hidden ones too.
QStringList contenuto(const QString& cartella) {
    // Hidden entries are listed too, so temporary files whose names start with a dot count as
    // leftovers.
    return QDir(cartella).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden);
}

/// The operation texts of a printed page, in reading order.
QStringList operazioniStampate(const QString& pagina) {
    // Only lines ending in " =" count, so an answered line like "3 + 4 = 7" is not taken for an
    // operation; surrounding spaces are dropped and the capture keeps the " =".
    static const QRegularExpression operazione(QStringLiteral(R"(^\s*(\S.* =)\s*$)"),
                                               QRegularExpression::MultilineOption);
    QStringList trovate;
    for (auto it = operazione.globalMatch(pagina); it.hasNext();) {
        trovate.append(it.next().captured(1));
    }
    return trovate;
}

/// Bytes as a printf format that writes them (every byte in octal).
QString formatoPrintf(const QByteArray& byte) {
    // Each byte becomes a backslash and three octal digits, so 255 reads \377, and the shell's
    // printf turns the text back into exactly those bytes.
    QString formato;
    for (const char c : byte) {
        formato +=
            QStringLiteral("\\%1").arg(static_cast<unsigned char>(c), 3, 8, QLatin1Char('0'));
    }
    return formato;
}

/// The program run by the shell, its last argument `ultimo` given as raw bytes (QProcess would
/// pass it as UTF-8), or with `ultimo` as its working folder.
numerello::prova::Esecuzione avviaConByte(const QStringList& argomenti, const QByteArray& ultimo,
                                          bool cartellaDiLavoro = false) {
    // The bytes travel as a printf format of plain ASCII, which QProcess passes without change,
    // and the shell rebuilds the raw bytes before exec.
    const QString formato = formatoPrintf(ultimo);
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    // Without DISPLAY the program has no screen to open, as on a terminal without graphics.
    ambiente.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(ambiente);
    // In the first script the shell enters the folder named by the bytes and gives up with status
    // 99 if it cannot; in the second it appends the bytes as the last argument; in both $0 is the
    // program, the other arguments follow, and exec puts the program in the shell's place.
    p.start(
        QStringLiteral("sh"),
        QStringList{
            "-c",
            cartellaDiLavoro
                ? QStringLiteral("cd \"$(printf \"$1\")\" || exit 99; shift; exec \"$0\" \"$@\"")
                : QStringLiteral("b=$(printf \"$1\"); shift; exec \"$0\" \"$@\" \"$b\""),
            QStringLiteral(NUMERELLO_PROGRAMMA), formato} +
            argomenti);
    return numerello::prova::attendi(p);
}

/// The names in a folder as the file system's bytes, sorted (Qt would decode them, and a
/// leading U+FEFF would be lost).
QList<QByteArray> nomiInCartella(const QByteArray& cartella) {
    QList<QByteArray> nomi;
    // The folder is opened by its bytes; one that cannot be opened yields an empty list.
    DIR* dir = ::opendir(cartella.constData());
    if (dir == nullptr) {
        return nomi;
    }
    while (const dirent* voce = ::readdir(dir)) {
        const QByteArray nome(voce->d_name);
        if (nome != "." && nome != "..") {
            nomi.append(nome);
        }
    }
    ::closedir(dir);
    // Sorting bytewise makes the result independent of the order readdir returns.
    std::sort(nomi.begin(), nomi.end());
    return nomi;
}

// Splits output into lines, dropping only the empty item a final newline leaves: "a\nb\n" gives
// two lines and an empty output gives none.
QStringList righe(const QString& uscita) {
    QStringList r = uscita.split(QLatin1Char('\n'));
    if (!r.isEmpty() && r.last().isEmpty()) {
        r.removeLast();
    }
    return r;
}

}  // namespace

// Each slot runs the built program as a separate process, through QProcess or a shell, and checks
// its status, standard output, standard error and the files it leaves.
class TstRigaComando : public QObject {
    Q_OBJECT

  private slots:
    void operazioni_data();
    void operazioni();
    void stessoSemeStesseOperazioni();
    void aiutoEVersione_data();
    void aiutoEVersione();
    void sintesiCompleta_data();
    void sintesiCompleta();
    void argomentiSbagliati_data();
    void argomentiSbagliati();
    void scheda_data();
    void scheda();
    void ristampaDaiCodiciStampati();
    void inColonna();
    void aspettoNellaRistampa();
    void codaCheNonEsiste();
    void interruzione_data();
    void interruzione();
    void avanziTolti();
    void destinazioniPdf_data();
    void destinazioniPdf();
    void permessiMantenuti();
    void cartellaDiLavoroNonUtf8();
    void pdfSulloStandardOutput();
    void uscitaNonScrivibile_data();
    void uscitaNonScrivibile();
    void lettoreChiuso_data();
    void lettoreChiuso();
    void pdfSulloStandardOutputInterrotto_data();
    void pdfSulloStandardOutputInterrotto();
    void discoPieno_data();
    void discoPieno();
    void altroUtente();
    void nomiComeDati_data();
    void nomiComeDati();
    void cartelleNominate_data();
    void cartelleNominate();
    void cartellaDiQtNonScrivibile();
};

void TstRigaComando::operazioni_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("quante");
    QTest::addColumn<QString>("forma");  // every operation text matches it
    QTest::addColumn<bool>("soluzioni");

    // n matches a whole number with dots between groups of three; d adds up to three decimals
    // after a comma.
    const QString n = QStringLiteral(R"(\d{1,3}(?:\.\d{3})*)");
    const QString d = QStringLiteral(R"(\d{1,3}(?:\.\d{3})*(?:,\d{1,3})?)");
    QTest::newRow("999: subtractions with results")
        << QStringList{"operazioni", "--intervallo", "999", "--tipo", "Sottrazioni", "--soluzioni"}
        << 10 << QStringLiteral("^%1 - %1 =$").arg(n) << true;
    // "+3" is given by its code rather than its caption, and without --soluzioni each line ends at
    // " =".
    QTest::newRow("9999 without the point: +3 by code, 25 of them")
        << QStringList{"operazioni", "--intervallo", "9999", "--tipo", "+3", "--quante", "25"} << 25
        << QStringLiteral("^%1 \\+ %1 \\+ %1 =$").arg(n) << false;
    QTest::newRow("500: divisions with a 3-digit dividend, by caption")
        << QStringList{"operazioni",  "--intervallo=500", "--tipo=Divisioni 3 cifre al dividendo",
                       "--soluzioni", "--quante",         "30"}
        << 30 << QStringLiteral("^%1 : %1 =$").arg(n) << true;
    QTest::newRow("100: print menu caption in lower case")
        << QStringList{"operazioni", "--intervallo",    "100",
                       "--tipo",     "moltiplicazioni", "--soluzioni"}
        << 10 << QStringLiteral("^%1 x %1 =$").arg(n) << true;
    // The mixed set may use any of the four signs, and an addition may have a third addend.
    QTest::newRow("100: mixed set, 7 lines")
        << QStringList{"operazioni", "--intervallo", "100", "--tipo",
                       "Miste",      "--quante",     "7",   "--soluzioni"}
        << 7 << QStringLiteral("^%1 [-+x:] %1( \\+ %1)? =$").arg(n) << true;
    QTest::newRow("999.999: 3-digit multipliers")
        << QStringList{"operazioni", "--intervallo", "999.999", "--tipo", "x3", "--soluzioni"} << 10
        << QStringLiteral("^%1 x %1 =$").arg(n) << true;
    QTest::newRow("decimali-9.999: decimal products")
        << QStringList{"operazioni", "--intervallo", "decimali-9.999", "--tipo",
                       "x1",         "--soluzioni",  "--quante",       "40"}
        << 40 << QStringLiteral("^%1 x %1 =$").arg(d) << true;
    // Every divisor is 10, 100 or 1.000, written with the dot the program uses for thousands.
    QTest::newRow("Decimali-999: divisions by 10, 100, 1000")
        << QStringList{"operazioni",
                       "--intervallo",
                       "Decimali-999",
                       "--tipo",
                       "Divisioni per 10 - 100 - 1.000",
                       "--soluzioni",
                       "--quante",
                       "40"}
        << 40 << QStringLiteral("^%1 : 1(0|00|\\.000) =$").arg(d) << true;
    QTest::newRow("decimali-9999: additions with two or three addends")
        << QStringList{"operazioni", "--intervallo", "decimali-9999", "--tipo",
                       "Addizioni",  "--soluzioni",  "--quante",      "40"}
        << 40 << QStringLiteral("^%1 \\+ %1( \\+ %1)? =$").arg(d) << true;
}

void TstRigaComando::operazioni() {
    QFETCH(QStringList, argomenti);
    QFETCH(int, quante);
    QFETCH(QString, forma);
    QFETCH(bool, soluzioni);

    const auto esito = avvia(argomenti);
    // Every row must succeed with nothing on standard error, and the line count must equal
    // --quante or its default of 10.
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.stato, 0);
    const QStringList lette = righe(esito.uscita);
    QCOMPARE(lette.size(), quante);
    const QRegularExpression operazione(forma);
    for (const QString& riga : lette) {
        // With keys each line reads "operation = result"; the part before " = " plus " =" is
        // matched against the form, and the whole line goes to controllaRisultato for exact
        // arithmetic.
        const QString testo = soluzioni ? riga.section(QStringLiteral(" = "), 0, 0) + " =" : riga;
        QVERIFY2(operazione.match(testo).hasMatch(), qPrintable(riga));
        if (soluzioni) {
            const QString problema = controllaRisultato(riga);
            QVERIFY2(problema.isEmpty(), qPrintable(problema));
        }
    }
}

// The same seed must give identical output and a different seed a different set; with no --quante
// there are ten lines.
void TstRigaComando::stessoSemeStesseOperazioni() {
    const QStringList base{"operazioni", "--intervallo", "99.999", "--tipo", "Miste", "--seme"};
    const auto primo = avvia(base + QStringList{"42"});
    const auto secondo = avvia(base + QStringList{"42"});
    const auto altro = avvia(base + QStringList{"43"});
    QCOMPARE(primo.stato, 0);
    QCOMPARE(righe(primo.uscita).size(), 10);
    QCOMPARE(secondo.uscita, primo.uscita);
    QVERIFY(altro.uscita != primo.uscita);
}

void TstRigaComando::aiutoEVersione_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("contiene");

    // "." does not cross a line break, so the three commands must stand on consecutive lines, in
    // this order.
    QTest::newRow("--help lists the commands")
        << QStringList{"--help"} << QStringLiteral("operazioni.*\\n.*scheda.*\\n.*ristampa");
    QTest::newRow("-h") << QStringList{"-h"} << QStringLiteral("^Uso: numerello");
    QTest::newRow("--version") << QStringList{"--version"}
                               << QStringLiteral("^numerello \\d+\\.\\d+");
    QTest::newRow("operazioni --help lists the ranges and kinds")
        << QStringList{"operazioni", "--help"}
        << QStringLiteral("decimali-9\\.999: .*Divisioni per 10 - 100 - 1\\.000 \\(:1\\)");
    // --help wins even when another option carries a value the command would refuse, such as
    // --copie 0.
    QTest::newRow("scheda --help, even with other options")
        << QStringList{"scheda", "--copie", "0", "--help"} << QStringLiteral("--stampante CODA");
    QTest::newRow("ristampa -h") << QStringList{"ristampa", "-h"} << QStringLiteral("CODICE");
    // The slips must stand on the one line starting "Sviste (--mirata):", in this order, with
    // others possibly between them.
    QTest::newRow("scheda --help lists the slips of --mirata")
        << QStringList{"scheda", "--help"}
        << QStringLiteral(
               "\nSviste \\(--mirata\\): riporto-dimenticato, [^\\n]*prestito-sullo-zero, "
               "[^\\n]*zero-nel-quoziente, [^\\n]* o colonna-spostata\\.\\n");
    QTest::newRow("ristampa --help: two wrong symbols may go unnoticed")
        << QStringList{"ristampa", "--help"}
        << QStringLiteral(
               "\\nCodici: [^\\n]*due caratteri sbagliati possono passare "
               "inosservati[^\\n]*\\n");
}

void TstRigaComando::aiutoEVersione() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, contiene);

    const auto esito = avvia(argomenti);
    // Help and version go to standard output with status 0 and nothing on standard error.
    QCOMPARE(esito.stato, 0);
    QCOMPARE(esito.errori, QString());
    QVERIFY2(QRegularExpression(contiene).match(esito.uscita).hasMatch(), qPrintable(esito.uscita));
}

void TstRigaComando::sintesiCompleta_data() {
    QTest::addColumn<QString>("comando");
    QTest::newRow("scheda") << QStringLiteral("scheda");
    QTest::newRow("ristampa") << QStringLiteral("ristampa");
    QTest::newRow("operazioni") << QStringLiteral("operazioni");
}

void TstRigaComando::sintesiCompleta() {
    // The usage line names every option the help lists under it.
    QFETCH(QString, comando);
    const auto esito = avvia({comando, QStringLiteral("--help")});
    QCOMPARE(esito.stato, 0);
    // The usage line is the help's first line, and the option list is everything after
    // "Opzioni:\n".
    const QString uso = esito.uscita.section(QLatin1Char('\n'), 0, 0);
    const QString opzioni = esito.uscita.section(QStringLiteral("Opzioni:\n"), 1);
    // An option line starts with two spaces and a double-dash name of lowercase letters and
    // hyphens.
    static const QRegularExpression opzione(QStringLiteral("^  (--[a-z-]+)"),
                                            QRegularExpression::MultilineOption);
    int viste = 0;
    for (auto it = opzione.globalMatch(opzioni); it.hasNext();) {
        const QString nome = it.next().captured(1);
        if (nome == QLatin1String("--help")) {
            continue;
        }
        ++viste;
        // The name must be followed in the usage by a space or "]", so a name is not taken as
        // present just because a longer one starts with it.
        QVERIFY2(uso.contains(nome + QLatin1Char(' ')) || uso.contains(nome + QLatin1Char(']')),
                 qPrintable(nome + QStringLiteral(" missing from: ") + uso));
    }
    // At least five options must be seen, so a help whose layout no longer matches the pattern
    // cannot pass with nothing checked.
    QVERIFY(viste >= 5);
}

void TstRigaComando::argomentiSbagliati_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("messaggio");  // a part of the one line on standard error

    // op and scheda are valid starts; most rows add one fault to them, and scheda writes into "@",
    // the test's folder.
    const QStringList op{"operazioni", "--intervallo", "999", "--tipo", "Sottrazioni"};
    const QStringList scheda{"scheda",    "--intervallo", "100",         "--tipi",
                             "Addizioni", "--pdf",        "@/schede.pdf"};

    QTest::newRow("unknown command")
        << QStringList{"stampa"}
        << QStringLiteral(
               "comando \u00abstampa\u00bb sconosciuto; i comandi sono operazioni, "
               "scheda e ristampa");
    // 1000 is no range; the message lists the ranges that exist, with dots for thousands.
    QTest::newRow("unknown range")
        << QStringList{"operazioni", "--intervallo", "1000", "--tipo", "+2"}
        << QStringLiteral(
               "intervallo \u00ab1000\u00bb sconosciuto; si pu\u00f2 scegliere 100, "
               "500, 999, 9.999, 99.999, 999.999, decimali-999 o decimali-9.999");
    QTest::newRow("range missing")
        << QStringList{"operazioni", "--tipo", "+2"} << QStringLiteral("manca --intervallo");
    QTest::newRow("kind the range does not offer")
        << QStringList{"operazioni", "--intervallo", "100", "--tipo", "x3"}
        << QStringLiteral(
               "l'intervallo 100 non ha il tipo \u00abx3\u00bb; si pu\u00f2 scegliere "
               "Addizioni a 2 addendi (+2), Addizioni a 3 addendi (+3), Sottrazioni (-), "
               "Moltiplicazioni (x1), Divisioni (:1) o Miste (m)");
    QTest::newRow("no mixed set in the decimal ranges")
        << QStringList{"operazioni", "--intervallo", "decimali-999", "--tipo", "Miste"}
        << QStringLiteral("non ha il tipo \u00abMiste\u00bb");
    QTest::newRow("kind missing") << QStringList{"operazioni", "--intervallo", "500"}
                                  << QStringLiteral("manca --tipo");
    // Both zero and a negative count are outside 1 to 100.000, but the negative is refused as a
    // value that does not read.
    QTest::newRow("--quante 0") << op + QStringList{"--quante", "0"}
                                << QStringLiteral("serve un numero intero da 1 a 100.000");
    QTest::newRow("--quante -3") << op + QStringList{"--quante=-3"}
                                 << QStringLiteral("--quante \u00ab-3\u00bb non va bene");
    QTest::newRow("--quante too many")
        << op + QStringList{"--quante", "100001"} << QStringLiteral("da 1 a 100.000");
    QTest::newRow("--seme not a number") << op + QStringList{"--seme", "dieci"}
                                         << QStringLiteral("--seme \u00abdieci\u00bb non va bene");
    QTest::newRow("unknown option") << op + QStringList{"--colore", "rosso"}
                                    << QStringLiteral(
                                           "opzione --colore sconosciuta; le opzioni "
                                           "sono --intervallo, --tipo");
    QTest::newRow("value missing at the end")
        << QStringList{"operazioni", "--tipo", "+2", "--intervallo"}
        << QStringLiteral("manca il valore dopo --intervallo");
    QTest::newRow("a switch given a value") << op + QStringList{"--soluzioni=s\u00ec"}
                                            << QStringLiteral("--soluzioni non vuole un valore");
    QTest::newRow("stray word") << op + QStringList{"dieci"}
                                << QStringLiteral("argomento \u00abdieci\u00bb inatteso");

    // A sheet takes 10, 20, 30 or 40 operations; 0, 50 and 15 are all refused.
    QTest::newRow("0 operations") << scheda + QStringList{"--operazioni", "0"}
                                  << QStringLiteral("si pu\u00f2 scegliere 10, 20, 30 o 40");
    QTest::newRow("50 operations") << scheda + QStringList{"--operazioni", "50"}
                                   << QStringLiteral("--operazioni \u00ab50\u00bb non va bene");
    QTest::newRow("15 operations")
        << scheda + QStringList{"--operazioni", "15"} << QStringLiteral("10, 20, 30 o 40");
    QTest::newRow("3 columns") << scheda + QStringList{"--colonne", "3"}
                               << QStringLiteral("si pu\u00f2 scegliere 1 o 2");
    // --quadretti and --senza-hdau apply only with --in-colonna.
    QTest::newRow("squares without columns")
        << scheda + QStringList{"--quadretti", "5"}
        << QStringLiteral("--quadretti vale solo con --in-colonna");
    QTest::newRow("place headings both on and off")
        << scheda + QStringList{"--in-colonna", "--hdau", "--senza-hdau"}
        << QStringLiteral("--hdau e --senza-hdau insieme");
    QTest::newRow("no place headings without columns")
        << scheda + QStringList{"--senza-hdau"}
        << QStringLiteral("--senza-hdau vale solo con --in-colonna");
    QTest::newRow("squares of 7 mm") << scheda + QStringList{"--in-colonna", "--quadretti", "7"}
                                     << QStringLiteral("si può scegliere 5 (mm) o 10 (1 cm)");
    QTest::newRow("0 copies") << scheda + QStringList{"--copie", "0"}
                              << QStringLiteral("serve un numero intero da 1 a 100.000");
    QTest::newRow("2.5 copies") << scheda + QStringList{"--copie", "2.5"}
                                << QStringLiteral("--copie \u00ab2.5\u00bb non va bene");
    QTest::newRow("copies in letters")
        << scheda + QStringList{"--copie", "tre"} << QStringLiteral("--copie \u00abtre\u00bb");
    QTest::newRow("negative copies")
        << scheda + QStringList{"--copie", "-1"} << QStringLiteral("--copie \u00ab-1\u00bb");
    QTest::newRow("kind not in the print menus of 100")
        << QStringList{"scheda",       "--intervallo", "100",         "--tipi",
                       "Addizioni,+3", "--pdf",        "@/schede.pdf"}
        << QStringLiteral(
               "i menu di stampa dell'intervallo 100 non hanno il tipo \u00ab+3\u00bb; "
               "si pu\u00f2 scegliere Addizioni (+2), Sottrazioni (-), "
               "Moltiplicazioni (x1), Divisioni (:1) o Miste (m)");
    QTest::newRow("two kinds for thirty operations")
        << QStringList{"scheda", "--intervallo", "999",   "--operazioni", "30",
                       "--tipi", "+2,-",         "--pdf", "@/schede.pdf"}
        << QStringLiteral("--tipi d\u00e0 2 tipi per 30 operazioni");
    QTest::newRow("kinds missing")
        << QStringList{"scheda", "--intervallo", "999"} << QStringLiteral("manca --tipi");
    // These three rows rely on the folder set up in argomentiSbagliati: no "manca" inside it, "@"
    // itself being a folder, and "chiusa" without write permission.
    QTest::newRow("PDF folder that does not exist")
        << QStringList{"scheda", "--intervallo",      "100", "--tipi", "-",
                       "--pdf",  "@/manca/schede.pdf"}
        << QStringLiteral("di --pdf non esiste");
    QTest::newRow("PDF onto a folder")
        << QStringList{"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", "@"}
        << QStringLiteral("\u00e8 una cartella; --pdf vuole il nome di un file");
    QTest::newRow("PDF in a folder that cannot be written")
        << QStringList{"scheda", "--intervallo",       "100", "--tipi", "-",
                       "--pdf",  "@/chiusa/schede.pdf"}
        << QStringLiteral("non si pu\u00f2 scrivere");
    QTest::newRow("PDF and printer at once")
        << scheda + QStringList{"--stampante", "PDF"} << QStringLiteral("una sola alla volta");
    QTest::newRow("reprint without codes")
        << QStringList{"ristampa", "--pdf", "@/copia.pdf"} << QStringLiteral("manca il codice");
    // A good code with one symbol changed, and a good code followed by one of another version.
    const std::string buono = numerello::codifica({3, 2, true, {0, 2, 0, 0}, 987654321u});
    std::string sbagliato = buono;
    sbagliato[5] = sbagliato[5] == 'A' ? 'B' : 'A';
    QTest::newRow("reprint: wrong check symbol")
        << QStringList{"ristampa", QString::fromStdString(sbagliato), "--pdf", "@/copia.pdf"}
        << QStringLiteral("codice \u00ab%1\u00bb rifiutato. Il codice non \u00e8 corretto")
               .arg(QString::fromStdString(sbagliato));
    // The good code comes first, so the message must name the second one.
    QTest::newRow("reprint: a code of another version, after a good one")
        << QStringList{"ristampa", QString::fromStdString(buono), "0000-0000-0000", "--pdf",
                       "@/copia.pdf"}
        << QStringLiteral(
               "\u00ab0000-0000-0000\u00bb rifiutato. Il codice \u00e8 stato creato "
               "da una versione di Numerello che inventa operazioni diverse");
    // Line breaks, tabs, escape, direction marks and C1 controls in a value are written as
    // escapes, keeping the error on one line.
    QTest::newRow("a range with line breaks, on one line")
        << QStringList{"operazioni", "--intervallo", "99\n9\r\n", "--tipo", "+2"}
        << QStringLiteral("intervallo \u00ab99\\n9\\r\\n\u00bb sconosciuto");
    QTest::newRow("an option name with a line break and a tab")
        << op + QStringList{"--colo\nre\t", "rosso"}
        << QStringLiteral("opzione --colo\\nre\\t sconosciuta");
    QTest::newRow("a kind with an escape character")
        << QStringList{"operazioni", "--intervallo", "100", "--tipo", "x\x1b[2J"}
        << QStringLiteral("non ha il tipo \u00abx\\x1b[2J\u00bb");
    QTest::newRow("a kind that turns the text right to left")
        << QStringList{"operazioni", "--intervallo", "100", "--tipo", "\u202e+3"}
        << QStringLiteral("non ha il tipo \u00ab\\u202e+3\u00bb");
    QTest::newRow("a heading-like kind with isolates and a C1 control")
        << QStringList{"operazioni", "--intervallo", "100", "--tipo", "\u2066x\u2069\u0085\u009b2J"}
        << QStringLiteral("\u00ab\\u2066x\\u2069\\u0085\\u009b2J\u00bb");
    // The message is checked only up to its first two slip names.
    QTest::newRow("--mirata: a slip with no such name")
        << scheda + QStringList{"--mirata", "riporto"}
        << QStringLiteral(
               "--mirata \u00abriporto\u00bb non va bene; si pu\u00f2 scegliere "
               "riporto-dimenticato, riporto-doppio, ");
    QTest::newRow("--mirata: a slip no chosen kind can give")
        << QStringList{"scheda",   "--intervallo",        "999",   "--tipi",      ":1,:2",
                       "--mirata", "prestito-sullo-zero", "--pdf", "@/schede.pdf"}
        << QStringLiteral(
               "--mirata prestito-sullo-zero: nessuno dei tipi scelti d\u00e0 abbastanza "
               "occasioni di prestito sullo zero sbagliato");
    // At 100 subtractions alone give too few chances of a borrow across a zero.
    QTest::newRow("--mirata: a borrow across a zero up to 100, where no zero lends")
        << scheda + QStringList{"--tipi", "-", "--mirata", "prestito-sullo-zero"}
        << QStringLiteral("nessuno dei tipi scelti");
    QTest::newRow("--mirata: a forgotten carry in additions without carrying")
        << scheda + QStringList{"--cambio", "senza", "--mirata", "riporto-dimenticato"}
        << QStringLiteral(
               "--mirata riporto-dimenticato: nessuno dei tipi scelti d\u00e0 abbastanza "
               "occasioni di riporto dimenticato");
    QTest::newRow("--mirata without its slip")
        << scheda + QStringList{"--mirata"} << QStringLiteral("manca il valore dopo --mirata");
    QTest::newRow("--mirata is not an option of ristampa")
        << QStringList{"ristampa", "07G8-C0CQ-RF4C", "--mirata", "tabellina"}
        << QStringLiteral("opzione --mirata sconosciuta");
    QTest::newRow("reprint: not a code")
        << QStringList{"ristampa", "Scheda 3 di 25"} << QStringLiteral("deve avere 12 caratteri");
}

void TstRigaComando::argomentiSbagliati() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, messaggio);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // "chiusa" gets read and search permission for its owner only, so nothing can be written
    // inside it by a user the permissions bind.
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("chiusa")));
    QVERIFY(QFile::setPermissions(cartella.filePath(QStringLiteral("chiusa")),
                                  QFileDevice::ReadOwner | QFileDevice::ExeOwner));
    // root ignores folder permissions, so that row is skipped when running as root.
    if (QString::fromLatin1(QTest::currentDataTag()).contains(u"cannot be written") &&
        geteuid() == 0) {
        QSKIP("root may write in any folder");
    }
    for (QString& a : argomenti) {
        a.replace(QLatin1Char('@'), cartella.path());
    }

    const auto esito = avvia(argomenti);
    // A bad argument ends with status 2, nothing on standard output and exactly one line on
    // standard error.
    QCOMPARE(esito.stato, 2);
    QCOMPARE(esito.uscita, QString());
    QVERIFY2(esito.errori.endsWith(QLatin1Char('\n')) && esito.errori.count(QLatin1Char('\n')) == 1,
             qPrintable(esito.errori));
    QVERIFY2(esito.errori.startsWith(QStringLiteral("numerello")), qPrintable(esito.errori));
    QVERIFY2(esito.errori.contains(messaggio), qPrintable(esito.errori));
    // Only "chiusa" may remain: no PDF and no temporary file was made before the refusal.
    QCOMPARE(contenuto(cartella.path()), QStringList{QStringLiteral("chiusa")});
}

void TstRigaComando::scheda_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("copie");
    QTest::addColumn<QStringList>("forme");  // operation forms, each with its count per copy
    QTest::addColumn<QList<int>>("perCopia");
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<bool>("soluzioni");

    const QString n = QStringLiteral(R"(\d{1,3}(?:\.\d{3})*)");
    const QString d = QStringLiteral(R"(\d{1,3}(?:\.\d{3})*(?:,\d{1,3})?)");
    const QString base = QStringLiteral("Calcola le seguenti operazioni:");

    // One kind at 100 with no --operazioni gives one block of ten per copy.
    QTest::newRow("100: ten additions, one column, two copies")
        << QStringList{"scheda", "--intervallo", "100", "--tipi", "Addizioni", "--copie", "2"} << 2
        << QStringList{QStringLiteral("^%1 \\+ %1 =$").arg(n)} << QList<int>{10} << base << false;
    // 20 operations in two columns print 40 texts per copy, 20 of each kind.
    QTest::newRow("9.999: 20 in two columns, additions and subtractions, a heading")
        << QStringList{"scheda",
                       "--intervallo",
                       "9.999",
                       "--operazioni",
                       "20",
                       "--colonne",
                       "2",
                       "--tipi",
                       "+2,Sottrazioni",
                       "--copie",
                       "3",
                       "--intestazione",
                       "Compito per luned\u00ec, classe 4\u00aa B"}
        << 3
        << QStringList{QStringLiteral("^%1 \\+ %1 =$").arg(n), QStringLiteral("^%1 - %1 =$").arg(n)}
        << QList<int>{20, 20} << QStringLiteral("Compito per luned\u00ec, classe 4\u00aa B")
        << false;
    QTest::newRow("decimali-999: 40 by 10, 100, 1000 from one code, with keys")
        << QStringList{"scheda", "--intervallo", "decimali-999", "--operazioni",
                       "40",     "--tipi",       "x2",           "--soluzioni"}
        << 1 << QStringList{QStringLiteral("^%1 x 1(0|00|\\.000) =$").arg(d)} << QList<int>{40}
        << base << true;
    // Three kinds with no --operazioni give three blocks, 30 rows, and in two columns each row
    // holds two texts: 60 per copy.
    QTest::newRow("500: 30 divisions in two columns, the kinds inferred from --tipi")
        << QStringList{"scheda",
                       "--intervallo",
                       "500",
                       "--colonne",
                       "2",
                       "--tipi",
                       "Divisioni 2 cifre al dividendo,divisioni 3 cifre al dividendo,:1",
                       "--copie",
                       "2",
                       "--soluzioni"}
        << 2 << QStringList{QStringLiteral("^%1 : %1 =$").arg(n)} << QList<int>{60} << base << true;
}

void TstRigaComando::scheda() {
    QFETCH(QStringList, argomenti);
    QFETCH(int, copie);
    QFETCH(QStringList, forme);
    QFETCH(QList<int>, perCopia);
    QFETCH(QString, intestazione);
    QFETCH(bool, soluzioni);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("schede.pdf"));
    // Every row writes its PDF into a fresh folder, so leftovers can be seen.
    const auto esito = avvia(argomenti + QStringList{"--pdf", pdf});
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.stato, 0);
    QCOMPARE(esito.uscita, QString());
    // Written beside the target and renamed: nothing else is left in the folder.
    QCOMPARE(contenuto(cartella.path()), QStringList{QStringLiteral("schede.pdf")});

    const QStringList pagine = numerello::prova::testoPagine(pdf);
    // The first copie pages are the copies, in order; keys, when asked, come after them.
    QVERIFY(pagine.size() >= copie);
    for (int c = 0; c < copie; ++c) {
        const QString& pagina = pagine[c];
        QVERIFY2(pagina.contains(intestazione), qPrintable(pagina));
        QVERIFY2(pagina.contains(QStringLiteral("Scheda %1 di %2").arg(c + 1).arg(copie)),
                 qPrintable(pagina));
        const QStringList lette = operazioniStampate(pagina);
        int attese = 0;
        // Each form is counted on its own and the total must equal the texts found, so no
        // operation of an unexpected form slips through.
        for (int f = 0; f < forme.size(); ++f) {
            const QRegularExpression forma(forme[f]);
            const auto quante = std::count_if(lette.begin(), lette.end(), [&](const QString& o) {
                return forma.match(o).hasMatch();
            });
            QCOMPARE(int(quante), perCopia[f]);
            attese += perCopia[f];
        }
        QCOMPARE(lette.size(), attese);
    }
    // "Soluzioni" appears exactly when keys were asked, and only then are there pages beyond the
    // copies.
    const bool conChiavi = pagine.join(QString()).contains(QStringLiteral("Soluzioni"));
    QCOMPARE(conChiavi, soluzioni);
    QCOMPARE(pagine.size() > copie, soluzioni);
}

void TstRigaComando::ristampaDaiCodiciStampati() {
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString originale = cartella.filePath(QStringLiteral("originale.pdf"));
    // 30 operations in two columns, three kinds, three copies: one page each, with no keys.
    const auto stampata = avvia({"scheda", "--intervallo", "999", "--operazioni", "30", "--colonne",
                                 "2", "--tipi", "Miste,x2,:2", "--copie", "3", "--pdf", originale});
    QCOMPARE(stampata.stato, 0);
    const QStringList pagine = numerello::prova::testoPagine(originale);
    QCOMPARE(pagine.size(), 3);

    // The codes as a teacher reads them off the paper.
    static const QRegularExpression codice(
        QStringLiteral(R"(\b[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}\b)"));
    QStringList codici;
    for (const QString& pagina : pagine) {
        // The first code found on each page is taken as that copy's code.
        const auto trovato = codice.match(pagina);
        QVERIFY2(trovato.hasMatch(), qPrintable(pagina));
        codici.append(trovato.captured());
    }

    // Copies 3 and 1, in that order; the second code typed in lower case without hyphens.
    const QString rifatta = cartella.filePath(QStringLiteral("ristampa.pdf"));
    // Codes may be typed in any case and without hyphens; the reprint follows the order they are
    // given in.
    const auto ristampa = avvia(
        {"ristampa", codici[2], codici[0].toLower().remove(u'-'), "--soluzioni", "--pdf", rifatta});
    QCOMPARE(ristampa.errori, QString());
    QCOMPARE(ristampa.stato, 0);
    const QStringList nuove = numerello::prova::testoPagine(rifatta);
    QVERIFY(nuove.size() > 2);  // two copies and their keys
    // The reprint's first copy holds copy 3's operations and its second those of copy 1.
    QCOMPARE(operazioniStampate(nuove[0]), operazioniStampate(pagine[2]));
    QCOMPARE(operazioniStampate(nuove[1]), operazioniStampate(pagine[0]));
    QCOMPARE(operazioniStampate(nuove[0]).size(), 60);  // three blocks of ten rows of two
    QVERIFY(nuove[0].contains(codici[2]));
    QVERIFY(nuove[1].contains(codici[0]));
    QVERIFY(nuove.join(QString()).contains(QStringLiteral("Soluzioni")));
}

void TstRigaComando::inColonna() {
    // A column sheet and its key; its code makes the same sheet again, and a row copy's code
    // reprinted in column names the column sheet.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString originale = cartella.filePath(QStringLiteral("colonna.pdf"));
    const auto stampata = avvia({"scheda", "--intervallo", "100", "--tipi", "Sottrazioni",
                                 "--in-colonna", "--soluzioni", "--pdf", originale});
    QCOMPARE(stampata.errori, QString());
    QCOMPARE(stampata.stato, 0);
    const QStringList pagine = numerello::prova::testoPagine(originale);
    QVERIFY(pagine.size() >= 2);
    QVERIFY(pagine.last().contains(QStringLiteral("Soluzioni")));
    // No operation in a row: the digits stand in their squares.
    QVERIFY(operazioniStampate(pagine[0]).isEmpty());
    static const QRegularExpression codice(
        QStringLiteral(R"(\b[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}\b)"));
    // The first code on the first page is decoded and must name a copy with its column and
    // large-squares flags set.
    const QString letto = codice.match(pagine[0]).captured();
    const auto copia = numerello::decodifica(letto.toStdString());
    QVERIFY(std::holds_alternative<numerello::CodiceCopia>(copia));
    QVERIFY(std::get<numerello::CodiceCopia>(copia).inColonna);
    // Squares of 1 cm for the range up to 100.
    QVERIFY(std::get<numerello::CodiceCopia>(copia).quadrettiGrandi);

    const QString rifatta = cartella.filePath(QStringLiteral("ristampa.pdf"));
    QCOMPARE(avvia({"ristampa", letto, "--soluzioni", "--pdf", rifatta}).stato, 0);
    // The reprint with keys must match the original page for page.
    QCOMPARE(numerello::prova::testoPagine(rifatta), pagine);

    const QString inRiga = cartella.filePath(QStringLiteral("riga.pdf"));
    QCOMPARE(avvia({"scheda", "--intervallo", "999", "--tipi", "+2", "--pdf", inRiga}).stato, 0);
    const QString codiceRiga = codice.match(numerello::prova::testoPagine(inRiga)[0]).captured();
    // A row sheet's code reprinted with --in-colonna and 10 mm squares yields a new code naming
    // the column sheet.
    const QString incolonnata = cartella.filePath(QStringLiteral("incolonnata.pdf"));
    QCOMPARE(
        avvia({"ristampa", codiceRiga, "--in-colonna", "--quadretti", "10", "--pdf", incolonnata})
            .stato,
        0);
    const QStringList nuove = numerello::prova::testoPagine(incolonnata);
    QVERIFY(operazioniStampate(nuove[0]).isEmpty());
    const QString codiceNuovo = codice.match(nuove[0]).captured();
    QVERIFY(!codiceNuovo.isEmpty() && codiceNuovo != codiceRiga);
    const auto nuova = numerello::decodifica(codiceNuovo.toStdString());
    QVERIFY(std::holds_alternative<numerello::CodiceCopia>(nuova));
    QVERIFY(std::get<numerello::CodiceCopia>(nuova).quadrettiGrandi);

    // Large print is on 1 cm squares, as from the print dialog: 5 mm asked prints the same
    // sheet as 1 cm, and its code says 1 cm.
    QStringList grandi;
    // Seed 4 fixes the operations, so the two runs differ only in the squares asked.
    for (const char* lato : {"5", "10"}) {
        const QString file = cartella.filePath(QStringLiteral("grandi-%1.pdf").arg(lato));
        const auto fatta =
            avvia({"scheda", "--intervallo", "9.999", "--tipi", "+2", "--seme", "4", "--in-colonna",
                   "--quadretti", lato, "--caratteri-grandi", "--pdf", file});
        QCOMPARE(fatta.errori, QString());
        QCOMPARE(fatta.stato, 0);
        // Pages are joined with form feeds so the comparison also checks where pages break.
        grandi << numerello::prova::testoPagine(file).join(QStringLiteral("\f"));
    }
    QCOMPARE(grandi[0], grandi[1]);
    const auto grande = numerello::decodifica(codice.match(grandi[0]).captured().toStdString());
    QVERIFY(std::holds_alternative<numerello::CodiceCopia>(grande));
    QVERIFY(std::get<numerello::CodiceCopia>(grande).quadrettiGrandi);
}

void TstRigaComando::aspettoNellaRistampa() {
    // Large print, the name line and the teacher's copy are options of the sheet and of its
    // reprint alike; the code names only the operations.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QStringList aspetto{"--caratteri-grandi", "--nome", "--soluzioni-sul-foglio"};
    const QString originale = cartella.filePath(QStringLiteral("originale.pdf"));
    const auto stampata =
        avvia(QStringList{"scheda", "--intervallo", "100", "--operazioni", "10", "--tipi",
                          "Addizioni", "--copie", "2", "--pdf", originale} +
              aspetto);
    QCOMPARE(stampata.errori, QString());
    QCOMPARE(stampata.stato, 0);
    const QStringList pagine = numerello::prova::testoPagine(originale);
    // Two copies, then the teacher's two, each on a page of its own.
    QCOMPARE(pagine.size(), 4);
    static const QRegularExpression rigaNome(QStringLiteral("Nome _+\\s+Classe _+\\s+Data _+"));
    static const QRegularExpression codice(
        QStringLiteral(R"(\b[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}\b)"));
    // The name line is on all four pages, copies and teacher's copies alike.
    for (int p = 0; p < 4; ++p) {
        QVERIFY2(rigaNome.match(pagine[p]).hasMatch(), qPrintable(pagine[p]));
    }
    // The teacher's copy: the same operations, each followed by its result.
    QCOMPARE(operazioniStampate(pagine[0]).size(), 10);
    // The teacher's pages hold answered lines, which operazioniStampate skips, so it finds none
    // there.
    QCOMPARE(operazioniStampate(pagine[2]).size(), 0);
    // Each answered addition must sum right, and the answered texts, in order, must be copy 1's
    // operations.
    static const QRegularExpression risolta(QStringLiteral(R"((\d+ \+ \d+ =) (\d+))"));
    QStringList conRisultato;
    for (auto it = risolta.globalMatch(pagine[2]); it.hasNext();) {
        const auto m = it.next();
        const QStringList addendi = m.captured(1).split(QLatin1Char(' '));
        QCOMPARE(m.captured(2).toInt(), addendi[0].toInt() + addendi[2].toInt());
        conRisultato << m.captured(1);
    }
    QCOMPARE(conRisultato, operazioniStampate(pagine[0]));

    const QString primo = codice.match(pagine[0]).captured();
    QVERIFY(!primo.isEmpty());
    const QString rifatta = cartella.filePath(QStringLiteral("ristampa.pdf"));
    // The reprint gets the same look options as the sheet.
    const auto ristampa = avvia(QStringList{"ristampa", primo, "--pdf", rifatta} + aspetto);
    QCOMPARE(ristampa.errori, QString());
    QCOMPARE(ristampa.stato, 0);
    const QStringList nuove = numerello::prova::testoPagine(rifatta);
    // One code with --soluzioni-sul-foglio gives the copy and its teacher's page.
    QCOMPARE(nuove.size(), 2);
    QVERIFY(rigaNome.match(nuove[0]).hasMatch());
    QCOMPARE(operazioniStampate(nuove[0]), operazioniStampate(pagine[0]));
    // The reprint's teacher's page shows the first answered operation of the original.
    QVERIFY(nuove[1].contains(QString(conRisultato.value(0))));
}

void TstRigaComando::codaCheNonEsiste() {
    // A printing failure, not a bad argument: status 1, and why.
    const auto esito = avvia({"scheda", "--intervallo", "999", "--tipi", "Sottrazioni",
                              "--stampante", "numerello-coda-che-non-c-e"});
    QCOMPARE(esito.stato, 1);
    // A printing failure writes nothing to standard output, and its message opens by naming the
    // queue.
    QCOMPARE(esito.uscita, QString());
    QVERIFY2(esito.errori.startsWith(QStringLiteral(
                 "numerello: la coda di stampa \u00abnumerello-coda-che-non-c-e\u00bb non esiste")),
             qPrintable(esito.errori));
}

void TstRigaComando::interruzione_data() {
    QTest::addColumn<int>("segnale");
    QTest::addColumn<int>("secondo");  // a second signal 1 ms after the first, or 0
    QTest::newRow("Ctrl+C") << int(SIGINT) << 0;
    QTest::newRow("SIGTERM") << int(SIGTERM) << 0;
    QTest::newRow("SIGHUP: the terminal closed") << int(SIGHUP) << 0;
    QTest::newRow("SIGQUIT") << int(SIGQUIT) << 0;
    QTest::newRow("a second Ctrl+C 1 ms after the first") << int(SIGINT) << int(SIGINT);
    QTest::newRow("SIGTERM, then Ctrl+C: the first decides") << int(SIGTERM) << int(SIGINT);
}

// Stops a long scheda job with one or two signals while it draws, then checks its status and that
// nothing is left in the folder.
void TstRigaComando::interruzione() {
    QFETCH(int, segnale);
    QFETCH(int, secondo);

    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(ambiente);
    // 100000 copies of 40 operations keep the program drawing long enough to be stopped mid-job.
    p.start(
        QStringLiteral(NUMERELLO_PROGRAMMA),
        {"scheda", "--intervallo", "999.999", "--operazioni", "40", "--colonne", "2", "--tipi",
         "Miste", "--copie", "100000", "--pdf", cartella.filePath(QStringLiteral("schede.pdf"))});
    QVERIFY(p.waitForStarted());
    // Stopped while it draws: once its temporary file is there.
    QElapsedTimer attesa;
    attesa.start();
    // Polls every 20 ms, up to 60 s, until an entry appears in the folder, which must then be the
    // only one.
    while (contenuto(cartella.path()).isEmpty() && attesa.elapsed() < 60000) {
        QTest::qWait(20);
    }
    QCOMPARE(contenuto(cartella.path()).size(), 1);
    // A further 300 ms lets drawing get under way before the signal.
    QTest::qWait(300);
    ::kill(static_cast<pid_t>(p.processId()), segnale);
    // The second signal arrives 1 ms later, while the first is being handled.
    if (secondo != 0) {
        ::usleep(1000);
        ::kill(static_cast<pid_t>(p.processId()), secondo);
    }
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // The program exits on its own with 128 plus the first signal's number, the status a shell
    // reports for a death by that signal.
    QCOMPARE(p.exitCode(), 128 + segnale);
    // The message is checked only when a single signal was sent.
    if (secondo == 0) {
        QVERIFY(QString::fromUtf8(p.readAllStandardError()).contains(QStringLiteral("interrotto")));
    }
    // The temporary file is gone and no PDF was made.
    QCOMPARE(contenuto(cartella.path()), QStringList());
}

void TstRigaComando::avanziTolti() {
    // Temporary files left by jobs that were killed (SIGKILL cannot be caught) are removed by
    // the next job that writes to their folder; those of a job still running are not.
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // crea writes a small file, reopens it and moves its modification time back by the given
    // seconds; setFileTime works on an open file.
    const auto crea = [&](const QString& nome, qint64 etaSecondi) {
        QFile file(cartella.filePath(nome));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("%PDF-1.4\n");
        file.close();
        const QDateTime quando = QDateTime::currentDateTime().addSecs(-etaSecondi);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.setFileTime(quando, QFileDevice::FileModificationTime));
    };
    // A process that has ended: its number is free (or taken by a process started later).
    QProcess finito;
    // `true` exits at once, so its process number is one that no longer runs.
    finito.start(QStringLiteral("true"), {});
    QVERIFY(finito.waitForStarted());
    const auto morto = finito.processId();
    QVERIFY(finito.waitForFinished());
    QVERIFY(morto > 0);
    // Five files: one with the dead process's number, one in a form with no number, one with this
    // test's own live number, one outside the pattern, and one just written by the dead process.
    const QString delMorto = QStringLiteral(".numerello-%1-AbC123.pdf").arg(morto);
    const QString vecchioStile = QStringLiteral(".numerello-Xy9zQ1.pdf");
    const QString diUnoVivo = QStringLiteral(".numerello-%1-LiVe42.pdf").arg(::getpid());
    const QString altroNome = QStringLiteral(".numerello-appunti.pdf");
    // Left some minutes ago; one just written is left alone, whatever its process.
    const QString appenaScritto = QStringLiteral(".numerello-%1-JuSt01.pdf").arg(morto);
    crea(delMorto, 300);
    crea(vecchioStile, 3600);
    crea(diUnoVivo, 0);
    crea(altroNome, 3600);
    crea(appenaScritto, 0);

    const QString pdf = cartella.filePath(QStringLiteral("schede.pdf"));
    const auto esito = avvia({"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", pdf});
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.stato, 0);
    // Only the dead process's file and the numberless one, both minutes old, may be removed.
    QStringList attesi{altroNome, diUnoVivo, appenaScritto, QStringLiteral("schede.pdf")};
    attesi.sort();
    QStringList rimasti = contenuto(cartella.path());
    rimasti.sort();
    QCOMPARE(rimasti, attesi);
}

void TstRigaComando::destinazioniPdf_data() {
    QTest::addColumn<QString>("bersaglio");
    QTest::addColumn<QString>("messaggio");
    QTest::newRow("a FIFO") << "fifo"
                            << QStringLiteral("\u00e8 una pipe con nome (FIFO), non un file");
    QTest::newRow("a character device made with mknod")
        << "dispositivo" << QStringLiteral("\u00e8 un dispositivo, non un file");
    QTest::newRow("a symbolic link to a PDF")
        << "collegamento.pdf"
        << QStringLiteral(
               "\u00e8 un collegamento simbolico e --pdf non scrive attraverso i "
               "collegamenti; si pu\u00f2 indicare il file a cui porta");
    QTest::newRow("a dangling symbolic link")
        << "rotto.pdf" << QStringLiteral("\u00e8 un collegamento simbolico");
    QTest::newRow("a write-protected file")
        << "protetto.pdf"
        << QStringLiteral("\u00e8 protetto dalla scrittura e --pdf non lo sostituisce");
    // %FF is the byte 0xff, which is not UTF-8: decoded, the name would read as x\ufffd.pdf,
    // a file that is there and must stay as it was.
    QTest::newRow("a name with a byte that is not UTF-8")
        << "x%FF.pdf" << QStringLiteral("/x\\xff.pdf\u00bb ha byte che non sono UTF-8");
    QTest::newRow("a symbolic link whose name has a byte that is not UTF-8")
        << "y%FF.pdf" << QStringLiteral("/y\\xff.pdf\u00bb ha byte che non sono UTF-8");
    // 296 letters plus ".pdf" make 300 bytes, beyond the 255 the message gives.
    QTest::newRow("a name of 300 characters")
        << QString(296, u'n') + QStringLiteral(".pdf")
        << QStringLiteral(
               "ha un nome troppo lungo: 300 byte, e qui un nome ne pu\u00f2 avere al "
               "massimo 255");
}

void TstRigaComando::destinazioniPdf() {
    // Only a regular file that may be written is replaced; anything else is refused as a bad
    // argument, before any work, and stays as it was.
    QFETCH(QString, bersaglio);
    QFETCH(QString, messaggio);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // vero.pdf holds known content and is the link target in the rows that need one.
    const QByteArray vero = QFile::encodeName(cartella.filePath(QStringLiteral("vero.pdf")));
    QFile file(QString::fromLocal8Bit(vero));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("contenuto di prima");
    file.close();
    // %FF becomes the byte 0xff; other names pass through unchanged.
    const QByteArray nome = QByteArray::fromPercentEncoding(bersaglio.toUtf8());
    const QByteArray percorso = QFile::encodeName(cartella.path()) + '/' + nome;
    // QTemporaryDir cannot remove a name that is not UTF-8.
    const auto togli = qScopeGuard([&percorso] { ::unlink(percorso.constData()); });
    // What must stay as it was: the target, or for a name that is not UTF-8 the file that its
    // decoded name names; a name that is too long names nothing.
    QByteArray guardato = percorso;
    const bool troppoLungo = nome.size() > 255;
    // The file that the decoded name would name is created and filled; it is the one that must
    // stay unchanged.
    if (bersaglio == u"x%FF.pdf") {
        guardato = QFile::encodeName(cartella.path()) + '/' + QString::fromUtf8(nome).toUtf8();
        QFile altro(QFile::decodeName(guardato));
        QVERIFY(altro.open(QIODevice::WriteOnly));
        altro.write("un altro file");
    } else if (bersaglio == u"y%FF.pdf") {
        QCOMPARE(::symlink(vero.constData(), percorso.constData()), 0);
    } else if (troppoLungo) {
        // A name too long cannot be examined with lstat, so vero.pdf is watched instead.
        guardato = vero;
    } else if (bersaglio == u"fifo") {
        QCOMPARE(::mkfifo(percorso.constData(), 0644), 0);
    } else if (bersaglio == u"dispositivo") {
        if (geteuid() != 0) {
            QSKIP("only root makes devices");
        }
        // The same device as /dev/null, in the test's own folder.
        QCOMPARE(::mknod(percorso.constData(), S_IFCHR | 0666, makedev(1, 3)), 0);
    } else if (bersaglio == u"collegamento.pdf") {
        QCOMPARE(::symlink(vero.constData(), percorso.constData()), 0);
    } else if (bersaglio == u"rotto.pdf") {
        QCOMPARE(::symlink("non-c-e.pdf", percorso.constData()), 0);
    } else {
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.write("protetto");
        file.close();
        // The known content moves to protetto.pdf, which becomes read-only for everyone.
        QCOMPARE(::rename(vero.constData(), percorso.constData()), 0);
        QCOMPARE(::chmod(percorso.constData(), 0444), 0);
        QCOMPARE(::symlink("protetto.pdf", vero.constData()), 0);  // keeps vero.pdf there
    }
    // lstat reads the entry itself, not a link's target, so a link's own mode and inode are
    // compared.
    struct stat prima {};
    QCOMPARE(::lstat(guardato.constData(), &prima), 0);
    const QStringList primaNellaCartella = contenuto(cartella.path());

    // The path goes as raw bytes, since a name with 0xff could not be passed as text.
    const auto esito =
        avviaConByte({"scheda", "--intervallo", "100", "--tipi", "-", "--pdf"}, percorso);
    QCOMPARE(esito.stato, 2);
    QCOMPARE(esito.uscita, QString());
    QVERIFY2(esito.errori.startsWith(QStringLiteral("numerello scheda: \u00ab")),
             qPrintable(esito.errori));
    QVERIFY2(esito.errori.contains(messaggio), qPrintable(esito.errori));
    // The refusal is one line, naming the target between guillemets.
    QCOMPARE(esito.errori.count(u'\n'), 1);
    QCOMPARE(contenuto(cartella.path()), primaNellaCartella);
    struct stat dopo {};
    QCOMPARE(::lstat(guardato.constData(), &dopo), 0);
    // Same type, inode and size: the entry was neither replaced, written nor followed.
    QCOMPARE(dopo.st_mode, prima.st_mode);
    QCOMPARE(dopo.st_ino, prima.st_ino);
    QCOMPARE(dopo.st_size, prima.st_size);
    // No temporary file is left beside the target.
    QVERIFY(!contenuto(cartella.path()).join(u' ').contains(QStringLiteral(".numerello-")));
}

void TstRigaComando::permessiMantenuti() {
    // A file that is replaced keeps its permissions (here: no one else may read it).
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QString pdf = cartella.filePath(QStringLiteral("riservato.pdf"));
    QFile file(pdf);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.close();
    // 0640: owner reads and writes, group reads, others get nothing.
    QCOMPARE(::chmod(QFile::encodeName(pdf).constData(), 0640), 0);
    const auto esito = avvia({"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", pdf});
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.stato, 0);
    QCOMPARE(numerello::prova::pagine(pdf), 1);
    struct stat stato {};
    QCOMPARE(::stat(QFile::encodeName(pdf).constData(), &stato), 0);
    // 07777 keeps the permission bits and setuid, setgid and sticky, dropping the file type.
    QCOMPARE(stato.st_mode & 07777, mode_t(0640));
    // A new file can be read by everyone and written by its owner, as before.
    const QString nuovo = cartella.filePath(QStringLiteral("nuovo.pdf"));
    QCOMPARE(avvia({"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", nuovo}).stato, 0);
    QCOMPARE(::stat(QFile::encodeName(nuovo).constData(), &stato), 0);
    QCOMPARE(stato.st_mode & 07777, mode_t(0644));
}

void TstRigaComando::cartellaDiLavoroNonUtf8() {
    // A relative name is written in the working folder itself, also when that folder's name is
    // not UTF-8 (read as text, it would name the folder beside it).
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // lavoro's name ends in the byte 0xff and comeTesto's in the UTF-8 of the replacement
    // character, the name lavoro's would become if decoded and re-encoded.
    const QByteArray base = QFile::encodeName(cartella.path());
    const QByteArray lavoro = base + "/d\xff";
    const QByteArray comeTesto = base + "/d\xef\xbf\xbd";
    const QByteArray scritto = lavoro + "/schede.pdf";
    // Removes the non-UTF-8 folder and its PDF by their bytes.
    const auto togli = qScopeGuard([&] {
        ::unlink(scritto.constData());
        ::rmdir(lavoro.constData());
    });
    QCOMPARE(::mkdir(lavoro.constData(), 0755), 0);
    // The look-alike folder exists too, so a program that decoded the working folder's name would
    // write there.
    QCOMPARE(::mkdir(comeTesto.constData(), 0755), 0);
    const auto esito = avviaConByte(
        {"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", "schede.pdf"}, lavoro, true);
    QCOMPARE(esito.errori, QString());
    QCOMPARE(esito.stato, 0);
    // The PDF is in the real working folder, and the look-alike stays empty.
    QCOMPARE(::access(scritto.constData(), F_OK), 0);
    QCOMPARE(contenuto(QFile::decodeName(comeTesto)), QStringList());
}

void TstRigaComando::pdfSulloStandardOutput() {
    // --pdf - writes the whole PDF to standard output (here a file), and nothing else there.
    QTemporaryDir cartella;
    const QString pdf = cartella.filePath(QStringLiteral("uscita.pdf"));
    QProcess p;
    // Standard output goes to a file, which then holds exactly what the program wrote there.
    p.setStandardOutputFile(pdf);
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA),
            {"scheda", "--intervallo", "100", "--tipi", "-", "--copie", "2", "--soluzioni",
             "--seme", "5", "--pdf", "-"});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(p.exitCode(), 0);
    // Nothing but the PDF is written: standard error stays empty.
    QCOMPARE(p.readAllStandardError(), QByteArray());
    // The same document as a file.
    const QString daFile = cartella.filePath(QStringLiteral("file.pdf"));
    // The same seed and options written to a file give the document to compare against.
    QCOMPARE(avvia({"scheda", "--intervallo", "100", "--tipi", "-", "--copie", "2", "--soluzioni",
                    "--seme", "5", "--pdf", daFile})
                 .stato,
             0);
    // Two copies and their keys make more than two pages.
    QVERIFY(numerello::prova::pagine(pdf) > 2);
    QCOMPARE(numerello::prova::testoPagine(pdf), numerello::prova::testoPagine(daFile));
}

void TstRigaComando::uscitaNonScrivibile_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("redirezione");  // for the shell
    QTest::addColumn<int>("stato");
    QTest::addColumn<QString>("messaggio");
    const QStringList op{"operazioni", "--intervallo", "999", "--tipo", "Sottrazioni"};
    const QString nonScritto = QStringLiteral(
        "numerello: non \u00e8 stato possibile scrivere sullo standard output: %1\n");
    const QString pieno = nonScritto.arg(QStringLiteral("il disco \u00e8 pieno"));
    // Every write to /dev/full fails as if the disk were full, so the message gives a full disk
    // and the status is 1.
    QTest::newRow("operazioni > /dev/full") << op << ">/dev/full" << 1 << pieno;
    // ">&-" starts the program with descriptor 1 closed.
    QTest::newRow("operazioni with standard output closed")
        << op << ">&-" << 1 << nonScritto.arg(QStringLiteral("lo standard output \u00e8 chiuso"));
    QTest::newRow("--help > /dev/full") << QStringList{"--help"} << ">/dev/full" << 1 << pieno;
    QTest::newRow("--version > /dev/full")
        << QStringList{"--version"} << ">/dev/full" << 1 << pieno;
    QTest::newRow("scheda --pdf - > /dev/full")
        << QStringList{"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", "-"} << ">/dev/full"
        << 1 << pieno;
    // Closed, descriptor 1 would be taken by the first file the program opens.
    QTest::newRow("scheda --pdf - with standard output closed")
        << QStringList{"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", "-"} << ">&-" << 2
        << QStringLiteral(
               "numerello scheda: --pdf - scrive il PDF sullo standard output, ma lo "
               "standard output \u00e8 chiuso\n");
    // codifica({}) builds a code from default values; with descriptors 0 and 1 both closed,
    // standard output must still be found closed and named, with status 2.
    QTest::newRow("ristampa --pdf - with standard input and output closed")
        << QStringList{"ristampa", QString::fromStdString(numerello::codifica({})), "--pdf", "-"}
        << "<&- >&-" << 2
        << QStringLiteral(
               "numerello ristampa: --pdf - scrive il PDF sullo standard output, ma lo "
               "standard output \u00e8 chiuso\n");
}

void TstRigaComando::uscitaNonScrivibile() {
    // Output that cannot be written is a failure, and the user is told why.
    QFETCH(QStringList, argomenti);
    QFETCH(QString, redirezione);
    QFETCH(int, stato);
    QFETCH(QString, messaggio);
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(ambiente);
    // The redirection applies to exec, so the program starts with it already in place.
    p.start(QStringLiteral("sh"), QStringList{"-c", "exec \"$0\" \"$@\" " + redirezione,
                                              QStringLiteral(NUMERELLO_PROGRAMMA)} +
                                      argomenti);
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    // The message must be the whole of standard error, one line.
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), messaggio);
    QCOMPARE(p.exitCode(), stato);
}

void TstRigaComando::lettoreChiuso_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<QString>("lettore");
    QTest::addColumn<bool>("ignorato");  // SIGPIPE ignored from the start: only the write fails
    // 100000 lines of subtractions, and 200 copies as a PDF on standard output, are far more than
    // the reader takes before it stops.
    const QStringList op{"operazioni", "--intervallo", "999", "--tipo", "-", "--quante", "100000"};
    const QStringList scheda{"scheda",  "--intervallo", "999",   "--tipi", "-",
                             "--copie", "200",          "--pdf", "-"};
    QTest::newRow("operazioni | head -1") << op << "head -1" << false;
    QTest::newRow("operazioni | head -1, SIGPIPE ignored") << op << "head -1" << true;
    QTest::newRow("scheda --pdf - | head -c 100") << scheda << "head -c 100" << false;
    QTest::newRow("scheda --pdf - | head -c 100, SIGPIPE ignored")
        << scheda << "head -c 100" << true;
}

void TstRigaComando::lettoreChiuso() {
    // A reader that stops early ends the program quietly, by SIGPIPE, as other programs end.
    QFETCH(QStringList, argomenti);
    QFETCH(QString, lettore);
    QFETCH(bool, ignorato);
    QTemporaryDir temporanea;
    QTemporaryDir runtime;
    QVERIFY(temporanea.isValid() && runtime.isValid());
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.insert(QStringLiteral("TMPDIR"), temporanea.path());
    // Qt's runtime folder, elsewhere than the temporary folder.
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    p.setProcessEnvironment(ambiente);
    // PIPESTATUS[0] gives the program's status, not the reader's; with trap '' PIPE the ignored
    // SIGPIPE carries over to the program across exec.
    p.start(QStringLiteral("bash"),
            QStringList{"-c",
                        (ignorato ? QStringLiteral("trap '' PIPE; ") : QString()) +
                            "\"$0\" \"$@\" | " + lettore + " >/dev/null; echo \"${PIPESTATUS[0]}\"",
                        QStringLiteral(NUMERELLO_PROGRAMMA)} +
                argomenti);
    QVERIFY(p.waitForFinished(60000));
    // A reader that stops early is not reported: standard error stays empty.
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()), QString());
    // bash reports 141, 128 plus SIGPIPE's number on Linux, for a death by SIGPIPE; the rows with
    // the signal ignored expect the same status.
    QCOMPARE(QString::fromUtf8(p.readAllStandardOutput()).trimmed(), QStringLiteral("141"));
    // TMPDIR points to a fresh folder, which must stay empty.
    QCOMPARE(contenuto(temporanea.path()), QStringList());
}

void TstRigaComando::pdfSulloStandardOutputInterrotto_data() {
    QTest::addColumn<int>("segnale");
    QTest::addColumn<int>("secondo");   // a second signal 1 ms after the first, or 0
    QTest::addColumn<bool>("durante");  // while the document is drawn, not copied out
    QTest::newRow("SIGTERM while a slow reader reads") << int(SIGTERM) << 0 << false;
    QTest::newRow("Ctrl+C while a slow reader reads") << int(SIGINT) << 0 << false;
    QTest::newRow("a second Ctrl+C during the copy") << int(SIGINT) << int(SIGINT) << false;
    QTest::newRow("a double Ctrl+C while drawing") << int(SIGINT) << int(SIGINT) << true;
    QTest::newRow("SIGKILL during the copy") << int(SIGKILL) << 0 << false;
    QTest::newRow("SIGKILL while drawing") << int(SIGKILL) << 0 << true;
}

void TstRigaComando::pdfSulloStandardOutputInterrotto() {
    // --pdf - into a pipe that nobody reads: a signal ends the program at once with its status,
    // and however it ends, nothing is left in the temporary folder.
    QFETCH(int, segnale);
    QFETCH(int, secondo);
    QFETCH(bool, durante);
    QTemporaryDir temporanea;
    QTemporaryDir runtime;
    QVERIFY(temporanea.isValid() && runtime.isValid());
    int tubo[2] = {-1, -1};
    // A pipe nobody reads: the child's standard output is opened on its write end through /proc,
    // and O_CLOEXEC keeps both ends out of other children.
    QCOMPARE(::pipe2(tubo, O_CLOEXEC), 0);
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.insert(QStringLiteral("TMPDIR"), temporanea.path());
    // Qt's runtime folder, elsewhere than the temporary folder.
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    p.setProcessEnvironment(ambiente);
    // Once started, the test closes its write end, so only the program holds it, while the read
    // end stays open and unread.
    p.setStandardOutputFile(QStringLiteral("/proc/self/fd/%1").arg(tubo[1]));
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA),
            {"scheda", "--intervallo", "999.999", "--operazioni", "40", "--colonne", "2", "--tipi",
             "Miste", "--copie", durante ? "100000" : "60", "--pdf", "-"});
    QVERIFY(p.waitForStarted());
    ::close(tubo[1]);
    QElapsedTimer attesa;
    attesa.start();
    // With 100000 copies the program is still drawing a second after it started.
    if (durante) {
        QTest::qWait(1000);
    } else {
        // Copying out once the pipe is full: the reader does not read.
        int inAttesa = 0;
        // Since the test never reads, the program is blocked writing the PDF out once the bytes
        // waiting equal the pipe's capacity.
        while (attesa.elapsed() < 60000 && p.state() == QProcess::Running) {
            QCOMPARE(::ioctl(tubo[0], FIONREAD, &inAttesa), 0);
            if (inAttesa >= ::fcntl(tubo[0], F_GETPIPE_SZ)) {
                break;
            }
            QTest::qWait(20);
        }
        // Something must have reached the pipe, or the wait ended some other way.
        QVERIFY2(inAttesa > 0, "nothing was written");
        QTest::qWait(300);
    }
    // The program must still be running when signalled, so the signal finds it blocked or drawing.
    QCOMPARE(p.state(), QProcess::Running);
    ::kill(static_cast<pid_t>(p.processId()), segnale);
    if (secondo != 0) {
        ::usleep(1000);
        ::kill(static_cast<pid_t>(p.processId()), secondo);
    }
    attesa.restart();
    QVERIFY(p.waitForFinished(20000));
    // Five seconds from the signal: a blocked write must not hold up the exit.
    QVERIFY2(attesa.elapsed() < 5000, "the signal was not answered at once");
    ::close(tubo[0]);
    if (segnale == SIGKILL) {
        // SIGKILL cannot be caught, and Qt reports a crash exit.
        QCOMPARE(p.exitStatus(), QProcess::CrashExit);
    } else {
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 128 + segnale);
    }
    // The exact message is checked only for a single catchable signal.
    if (secondo == 0 && segnale != SIGKILL) {
        QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
                 QStringLiteral("numerello: interrotto; il PDF sullo standard output \u00e8 "
                                "rimasto a met\u00e0\n"));
    }
    // Checked after SIGKILL too, where no handler can remove anything.
    QCOMPARE(contenuto(temporanea.path()), QStringList());
}

void TstRigaComando::discoPieno_data() {
    QTest::addColumn<bool>("montato");    // a small file system; otherwise a file size limit
    QTest::addColumn<bool>("soluzioni");  // the space ends while the answer keys are drawn
    QTest::addColumn<bool>("standardOutput");
    QTest::addColumn<QString>("motivo");
    const QString pieno = QStringLiteral("il disco \u00e8 pieno");
    const QString limite = QStringLiteral("il file supera la dimensione massima consentita");
    QTest::newRow("a small file system, during the copies") << true << false << false << pieno;
    QTest::newRow("a small file system, during the answer keys") << true << true << false << pieno;
    QTest::newRow("a file size limit, during the answer keys") << false << true << false << limite;
    QTest::newRow("a file size limit, --pdf - during the answer keys")
        << false << true << true << limite;
}

void TstRigaComando::discoPieno() {
    // A PDF that does not fit: the user is told why, in Italian, also when the space ends while
    // the keys are drawn, and nothing is left behind (nor half a PDF on standard output).
    QFETCH(bool, montato);
    QFETCH(bool, soluzioni);
    QFETCH(bool, standardOutput);
    QFETCH(QString, motivo);
    if (montato && geteuid() != 0) {
        QSKIP("only root mounts a small file system");
    }
    QTemporaryDir cartella;
    QTemporaryDir misure;
    QTemporaryDir runtime;  // Qt's runtime folder, elsewhere than the temporary folder
    QVERIFY(cartella.isValid() && misure.isValid() && runtime.isValid());
    // Seed 7 in every run makes the measured sizes those of the run under test.
    const QStringList lavoro{
        "scheda", "--intervallo", "999.999", "--operazioni", "40",     "--colonne", "2",
        "--tipi", "Miste",        "--copie", "100",          "--seme", "7"};
    // Room for the copies and not for their keys: half-way between the two documents' sizes.
    const QString copie = misure.filePath(QStringLiteral("copie.pdf"));
    const QString tutto = misure.filePath(QStringLiteral("tutto.pdf"));
    QCOMPARE(avvia(lavoro + QStringList{"--pdf", copie}).stato, 0);
    QCOMPARE(avvia(lavoro + QStringList{"--soluzioni", "--pdf", tutto}).stato, 0);
    // With keys the limit falls half-way between the two documents, so the copies fit and the keys
    // do not: copies of 400000 bytes and a whole of 600000 give 500000; otherwise half the copies'
    // size runs out during the copies.
    const qint64 spazio = soluzioni ? (QFileInfo(copie).size() + QFileInfo(tutto).size()) / 2
                                    : QFileInfo(copie).size() / 2;
    // A tmpfs of spazio bytes is mounted over the folder; if mounting fails the row is skipped.
    if (montato && QProcess::execute(QStringLiteral("mount"),
                                     {"-t", "tmpfs", "-o", QStringLiteral("size=%1").arg(spazio),
                                      "tmpfs", cartella.path()}) != 0) {
        QSKIP("no small file system can be mounted here");
    }

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    // TMPDIR points into the small folder, so the temporary file is what fills it.
    ambiente.insert(QStringLiteral("TMPDIR"), cartella.path());
    ambiente.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    p.setProcessEnvironment(ambiente);
    if (!montato) {
        // The limit is set in the child before exec, soft and hard alike, so writes past spazio
        // bytes fail with EFBIG.
        p.setChildProcessModifier([spazio] {
            const rlimit limite{static_cast<rlim_t>(spazio), static_cast<rlim_t>(spazio)};
            ::setrlimit(RLIMIT_FSIZE, &limite);
        });
    }
    const QString uscita = misure.filePath(QStringLiteral("uscita.pdf"));
    if (standardOutput) {
        p.setStandardOutputFile(uscita);
    }
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA),
            lavoro + QStringList{"--soluzioni", "--pdf",
                                 standardOutput ? QStringLiteral("-")
                                                : cartella.filePath(QStringLiteral("schede.pdf"))});
    const bool finito = p.waitForFinished(120000);
    // The listing is taken before unmounting, since afterwards the folder shows what lies under
    // the mount.
    const QStringList rimasti = contenuto(cartella.path());
    if (montato) {
        // Unmounted before any check, so a failed check does not leave the mount in place.
        QProcess::execute(QStringLiteral("umount"), {cartella.path()});
    }
    QVERIFY(finito);
    QCOMPARE(p.exitStatus(), QProcess::NormalExit);
    QCOMPARE(QString::fromUtf8(p.readAllStandardError()),
             QStringLiteral("numerello: %1: il documento non \u00e8 venuto completo; non \u00e8 "
                            "stato salvato n\u00e9 inviato\n")
                 .arg(motivo));
    // A document that does not fit ends with status 1, with nothing left in the folder.
    QCOMPARE(p.exitCode(), 1);
    QCOMPARE(rimasti, QStringList());
    if (standardOutput) {
        // Not one byte of the half-made PDF reached standard output.
        QCOMPARE(QFileInfo(uscita).size(), 0);
    }
}

void TstRigaComando::altroUtente() {
    // In a folder with the sticky bit, another user's file cannot be replaced: said before the
    // work, as a bad argument; a new name in the same folder is fine.
    if (geteuid() != 0) {
        QSKIP("the test makes a file of another user: only root can");
    }
    constexpr uid_t kNessuno = 65534;
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // Others get read and search on the test folder, so the other user can reach the folders
    // inside.
    QVERIFY(QFile::setPermissions(
        cartella.path(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner |
                             QFileDevice::ReadOther | QFileDevice::ExeOther));
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("condivisa")));
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("casa")));
    const QString condivisa = cartella.filePath(QStringLiteral("condivisa"));
    // 01777: anyone may write in condivisa, and the sticky bit lets only a file's owner replace or
    // remove it.
    QCOMPARE(::chmod(QFile::encodeName(condivisa).constData(), 01777), 0);
    QCOMPARE(
        ::chmod(QFile::encodeName(cartella.filePath(QStringLiteral("casa"))).constData(), 0777), 0);
    const QString altrui = condivisa + QStringLiteral("/altrui.pdf");
    QFile file(altrui);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("di root");
    file.close();
    // altrui.pdf is root's and writable by everyone, so only the sticky bit stands against its
    // replacement.
    QCOMPARE(::chmod(QFile::encodeName(altrui).constData(), 0666), 0);

    // Runs the program as kNessuno with no supplementary groups, HOME and TMPDIR in casa and no
    // XDG_RUNTIME_DIR, and returns its status and standard error.
    const auto comeNessuno = [&](const QString& pdf) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("DISPLAY"));
        ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        ambiente.insert(QStringLiteral("HOME"), cartella.filePath(QStringLiteral("casa")));
        ambiente.insert(QStringLiteral("TMPDIR"), cartella.filePath(QStringLiteral("casa")));
        p.setProcessEnvironment(ambiente);
        p.setChildProcessModifier([] {
            // Groups go first and the group before the user, since after setuid the process may no
            // longer change them; any failure ends the child with 99, which no check accepts.
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNessuno) != 0 ||
                ::setuid(kNessuno) != 0) {
                ::_exit(99);
            }
        });
        p.start(QStringLiteral(NUMERELLO_PROGRAMMA),
                {"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", pdf});
        p.waitForFinished(60000);
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    const auto [stato, errori] = comeNessuno(altrui);
    QCOMPARE(stato, 2);
    QVERIFY2(errori.contains(QStringLiteral("\u00e8 di un altro utente, in una cartella dove "
                                            "ognuno sostituisce solo i propri file")),
             qPrintable(errori));
    QCOMPARE(errori.count(u'\n'), 1);
    QVERIFY(file.open(QIODevice::ReadOnly));
    // The file keeps its content.
    QCOMPARE(file.readAll(), QByteArray("di root"));
    file.close();
    // A new name in the same folder is written with status 0.
    QCOMPARE(comeNessuno(condivisa + QStringLiteral("/mio.pdf")).first, 0);
    QStringList attesi{QStringLiteral("altrui.pdf"), QStringLiteral("mio.pdf")};
    QCOMPARE(contenuto(condivisa), attesi);
}

void TstRigaComando::nomiComeDati_data() {
    // A --pdf name is the file of exactly those bytes: an invisible character is part of it,
    // and only "-" itself is standard output. A file "a.pdf" stands in the folder and must stay.
    QTest::addColumn<QString>("nome");
    QTest::addColumn<bool>("standardOutput");
    QTest::newRow("- alone is standard output") << QStringLiteral("-") << true;
    QTest::newRow("U+FEFF before a name that is there") << QStringLiteral("\ufeffa.pdf") << false;
    QTest::newRow("U+FEFF alone") << QStringLiteral("\ufeff") << false;
    QTest::newRow("U+FEFF before -") << QStringLiteral("\ufeff-") << false;
    QTest::newRow("U+FEFF after the name") << QStringLiteral("a.pdf\ufeff") << false;
    QTest::newRow("a zero-width space inside") << QStringLiteral("a\u200b.pdf") << false;
    QTest::newRow("a word joiner first") << QStringLiteral("\u2060a.pdf") << false;
    QTest::newRow("a soft hyphen inside") << QStringLiteral("a\u00ad.pdf") << false;
    QTest::newRow("a no-break space first") << QStringLiteral("\u00a0a.pdf") << false;
    QTest::newRow("a line separator inside") << QStringLiteral("a\u2028.pdf") << false;
    QTest::newRow("a right-to-left override first") << QStringLiteral("\u202efdp.a") << false;
    QTest::newRow("a space before -") << QStringLiteral(" -") << false;
    QTest::newRow("- and a space") << QStringLiteral("- ") << false;
}

void TstRigaComando::nomiComeDati() {
    QFETCH(QString, nome);
    QFETCH(bool, standardOutput);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    const QByteArray percorso = QFile::encodeName(cartella.path());
    QFile esistente(cartella.filePath(QStringLiteral("a.pdf")));
    QVERIFY(esistente.open(QIODevice::WriteOnly));
    esistente.write("di prima");
    esistente.close();
    // The name's UTF-8 bytes are the exact file name the program must create.
    const QByteArray byte = nome.toUtf8();
    const QByteArray scritto = percorso + '/' + byte;
    // QTemporaryDir would look for a name decoded, without its U+FEFF.
    const auto togli = qScopeGuard([&scritto] { ::unlink(scritto.constData()); });

    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    p.setProcessEnvironment(ambiente);
    // Relative names are resolved in the test's folder.
    p.setWorkingDirectory(cartella.path());
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA),
            {"scheda", "--intervallo", "100", "--tipi", "-", "--seme", "1", "--pdf", nome});
    QVERIFY(p.waitForFinished(60000));
    QCOMPARE(p.readAllStandardError(), QByteArray());
    QCOMPARE(p.exitCode(), 0);
    const QByteArray uscita = p.readAllStandardOutput();
    QList<QByteArray> attesi{QByteArray("a.pdf")};
    if (standardOutput) {
        // "-" alone sends the PDF to standard output, and no file is made.
        QVERIFY(uscita.startsWith("%PDF"));
    } else {
        QCOMPARE(uscita, QByteArray());
        attesi.append(byte);
        std::sort(attesi.begin(), attesi.end());
        struct stat stato {};
        QCOMPARE(::stat(scritto.constData(), &stato), 0);
        // More than 1000 bytes: a real document, not an empty file.
        QVERIFY(stato.st_size > 1000);
    }
    // The folder holds a.pdf and, for a file name, exactly the bytes given.
    QCOMPARE(nomiInCartella(percorso), attesi);
    QVERIFY(esistente.open(QIODevice::ReadOnly));
    // a.pdf keeps its content in every row.
    QCOMPARE(esistente.readAll(), QByteArray("di prima"));
}

void TstRigaComando::cartelleNominate_data() {
    // Where a folder is at fault the message names it, never as «», and says what is wrong with
    // it. Run by the shell: $D is the test's folder, and the prelude sets up the rest (a TMPDIR
    // with the byte 0xff, a working folder deleted under the program).
    QTest::addColumn<QString>("preludio");
    QTest::addColumn<QString>("pdf");
    QTest::addColumn<int>("stato");
    QTest::addColumn<QString>("messaggio");  ///< `@` for the test's folder; empty: no message
    // The rows show that --pdf - depends on TMPDIR but not on the working folder, while a file
    // name depends on the working folder.
    QTest::newRow("TMPDIR missing, a PDF for standard output")
        << "export TMPDIR=\"$D/manca\""
        << "-" << 1
        << QStringLiteral(
               "numerello: nella cartella \u00ab@/manca\u00bb non si pu\u00f2 "
               "scrivere il PDF: il file o la cartella non esiste");
    QTest::newRow("TMPDIR with a byte that is not UTF-8, there")
        << "t=\"$D/t$(printf '\\377')\"; mkdir \"$t\"; export TMPDIR=\"$t\""
        << "-" << 0 << QString();
    // The missing folder is named with its 0xff byte written as \xff.
    QTest::newRow("TMPDIR with a byte that is not UTF-8, missing")
        << "export TMPDIR=\"$D/m$(printf '\\377')\""
        << "-" << 1
        << QStringLiteral(
               "numerello: nella cartella \u00ab@/m\\xff\u00bb non si pu\u00f2 "
               "scrivere il PDF: il file o la cartella non esiste");
    // The shell's working folder is removed after cd, so the program starts in a folder that no
    // longer exists.
    QTest::newRow("the working folder deleted")
        << "mkdir \"$D/w\"; cd \"$D/w\"; rmdir \"$D/w\""
        << "a.pdf" << 2
        << QStringLiteral(
               "numerello scheda: la cartella di lavoro non c'\u00e8 pi\u00f9 "
               "(\u00e8 stata cancellata); --pdf vuole un file in una cartella che "
               "c'\u00e8");
    QTest::newRow("the working folder deleted, a PDF for standard output")
        << "mkdir \"$D/w\"; cd \"$D/w\"; rmdir \"$D/w\""
        << "-" << 0 << QString();
    // 5000 letters in one folder name make the path longer than PATH_MAX.
    const QString lunga = QStringLiteral("@/") + QString(5000, u'd') + QStringLiteral("/x.pdf");
    QTest::newRow("a folder path longer than PATH_MAX")
        << ":" << lunga << 2
        << QStringLiteral("numerello scheda: \u00ab") + lunga +
               QStringLiteral(
                   "\u00bb ha un percorso troppo lungo: un percorso pu\u00f2 avere al "
                   "massimo 4095 byte");
    // 300 letters exceed the 255 bytes one name may have.
    QTest::newRow("a folder whose name is too long")
        << ":" << QStringLiteral("@/") + QString(300, u'd') + QStringLiteral("/x.pdf") << 2
        << QStringLiteral("numerello scheda: la cartella \u00ab@/") + QString(300, u'd') +
               QStringLiteral(
                   "\u00bb di --pdf non si pu\u00f2 raggiungere: il nome \u00e8 "
                   "troppo lungo");
}

void TstRigaComando::cartelleNominate() {
    QFETCH(QString, preludio);
    QFETCH(QString, pdf);
    QFETCH(int, stato);
    QFETCH(QString, messaggio);
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    pdf.replace(u'@', cartella.path());
    messaggio.replace(u'@', cartella.path());
    const QByteArray base = QFile::encodeName(cartella.path());
    // Removes by its bytes the folder that one prelude creates.
    const auto togli = qScopeGuard([&base] { ::rmdir((base + "/t\xff").constData()); });
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    ambiente.remove(QStringLiteral("DISPLAY"));
    ambiente.insert(QStringLiteral("D"), cartella.path());
    p.setProcessEnvironment(ambiente);
    // The prelude runs first in the same shell, then exec puts the program in its place, keeping
    // the working folder and the exports.
    p.start(QStringLiteral("sh"), {"-c", preludio + QStringLiteral("; exec \"$0\" \"$@\""),
                                   QStringLiteral(NUMERELLO_PROGRAMMA), "scheda", "--intervallo",
                                   "100", "--tipi", "-", "--pdf", pdf});
    QVERIFY(p.waitForFinished(60000));
    const QString errori = QString::fromUtf8(p.readAllStandardError());
    // An empty message means an empty standard error; otherwise it must be exactly the message and
    // one newline.
    QCOMPARE(errori, messaggio.isEmpty() ? QString() : messaggio + u'\n');
    QCOMPARE(p.exitCode(), stato);
    // Only the rows that succeed write, and all of them to standard output, where a PDF starts.
    QCOMPARE(p.readAllStandardOutput().startsWith("%PDF"), stato == 0);
}

void TstRigaComando::cartellaDiQtNonScrivibile() {
    // With no XDG_RUNTIME_DIR and a temporary folder it may not write in, Qt cannot make its
    // runtime folder: that is Qt's business and never reaches the user; a job that fails there
    // says so in one line.
    if (geteuid() != 0) {
        QSKIP("the test runs the program as another user: only root can");
    }
    constexpr uid_t kNessuno = 65534;
    QTemporaryDir cartella;
    QVERIFY(cartella.isValid());
    // 0755 on the test folder lets the other user reach sola and uscita.
    QCOMPARE(::chmod(QFile::encodeName(cartella.path()).constData(), 0755), 0);
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("sola")));
    QVERIFY(QDir(cartella.path()).mkdir(QStringLiteral("uscita")));
    const QString sola = cartella.filePath(QStringLiteral("sola"));
    // 0555: sola can be read and searched but written by no one other than root.
    QCOMPARE(::chmod(QFile::encodeName(sola).constData(), 0555), 0);
    QCOMPARE(
        ::chmod(QFile::encodeName(cartella.filePath(QStringLiteral("uscita"))).constData(), 0777),
        0);
    const auto comeNessuno = [&](const QString& pdf) {
        QProcess p;
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.remove(QStringLiteral("DISPLAY"));
        // Without XDG_RUNTIME_DIR and with TMPDIR in sola, Qt's runtime folder would have to be
        // made where the program cannot write.
        ambiente.remove(QStringLiteral("XDG_RUNTIME_DIR"));
        ambiente.insert(QStringLiteral("HOME"), sola);
        ambiente.insert(QStringLiteral("TMPDIR"), sola);
        p.setProcessEnvironment(ambiente);
        p.setChildProcessModifier([] {
            if (::setgroups(0, nullptr) != 0 || ::setgid(kNessuno) != 0 ||
                ::setuid(kNessuno) != 0) {
                ::_exit(99);
            }
        });
        p.start(QStringLiteral(NUMERELLO_PROGRAMMA),
                {"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", pdf});
        p.waitForFinished(60000);
        // Standard output is read and dropped; only the status and standard error are returned.
        static_cast<void>(p.readAllStandardOutput());
        return std::make_pair(p.exitCode(), QString::fromUtf8(p.readAllStandardError()));
    };
    // A PDF into a writable folder succeeds with nothing on standard error.
    const auto [stato, errori] = comeNessuno(cartella.filePath(QStringLiteral("uscita/x.pdf")));
    QCOMPARE(errori, QString());
    QCOMPARE(stato, 0);
    // --pdf - writes in TMPDIR, here sola, so it fails with status 1 and one line naming sola.
    const auto [statoUscita, erroriUscita] = comeNessuno(QStringLiteral("-"));
    QCOMPARE(statoUscita, 1);
    QCOMPARE(erroriUscita, QStringLiteral("numerello: nella cartella \u00ab") + sola +
                               QStringLiteral("\u00bb non si pu\u00f2 scrivere il PDF: permesso "
                                              "negato\n"));
}

// QTEST_GUILESS_MAIN gives the test a main with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TstRigaComando)
#include "tst_rigacomando.moc"
