// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line reader in the test's own process: each list of arguments and what it reads
// as, written out as one line of text (the command and its settings, or the error).

#include <QTemporaryDir>
#include <QTest>
#include <algorithm>
#include <string>

#include "catalogo.h"
#include "rigacomando.h"

using namespace numerello;
using namespace numerello::rigacomando;

namespace {

// Reads the std::string's bytes as UTF-8 into a QString, so descriptions built from parsed values
// compare as text with the expected rows.
QString s(const std::string& testo) {
    return QString::fromStdString(testo);
}

// An absent seed is written "-" rather than a number, so a row can tell "no --seme given" apart
// from every seed the option accepts, 0 included.
QString seme(const std::optional<std::uint64_t>& valore) {
    return valore ? QString::number(*valore) : QStringLiteral("-");
}

// Booleans are spelled true/false so the expected lines read the same whatever Qt would print for
// a bool.
QString vero(bool valore) {
    return valore ? QStringLiteral("true") : QStringLiteral("false");
}

// Each output kind gets a fixed tag; only the PDF and print-queue kinds append the stored name, so
// "uscita=pdf:@/s.pdf" checks the path and "uscita=coda:PDF" checks the queue name after trimming.
QString uscita(const Uscita& u) {
    switch (u.verso) {
        case Uscita::Verso::predefinita:
            return QStringLiteral("predefinita");
        case Uscita::Verso::pdf:
            return QStringLiteral("pdf:") + s(u.nome);
        case Uscita::Verso::standardOutput:
            return QStringLiteral("standard output");
        case Uscita::Verso::stampante:
            return QStringLiteral("coda:") + s(u.nome);
    }
    // Reached only for a value outside the four enumerators, and then the description ends in an
    // empty output field.
    return {};
}

/// What the arguments read as, in one line.
QString descrivi(const Richiesta& richiesta) {
    // The alternatives are tried one by one and the first that matches builds the whole line;
    // Ristampa is left for the end, where std::get throws std::bad_variant_access if the request
    // holds anything not checked before it.
    if (std::holds_alternative<Finestre>(richiesta)) {
        return QStringLiteral("finestre");
    }
    if (const auto* t = std::get_if<Testo>(&richiesta)) {
        // Only the first line of a help or version text is compared, so "--help" matches on "Uso:
        // numerello [COMANDO [OPZIONI]]" and later help lines may change without touching these
        // rows.
        return QStringLiteral("testo: ") + s(t->testo).section(u'\n', 0, 0);
    }
    if (const auto* e = std::get_if<Errore>(&richiesta)) {
        return QStringLiteral("errore: ") + s(e->messaggio);
    }
    if (const auto* o = std::get_if<Operazioni>(&richiesta)) {
        // The limit is printed in 'g' form with up to seven significant digits, so 999 reads "999"
        // and 9999 reads "9999"; the kind is shown by its code, built from the code's bytes and
        // length, which is why "Sottrazioni" given by caption reads "tipo=-".
        return QStringLiteral("operazioni limite=%1 tipo=%2 quante=%3 soluzioni=%4 seme=%5")
            .arg(QString::number(double(o->fascia->limite), 'g', 7))
            .arg(QString::fromUtf8(codice(o->tipo).data(), qsizetype(codice(o->tipo).size())))
            .arg(o->quante)
            .arg(vero(o->soluzioni))
            .arg(seme(o->seme));
    }
    if (const auto* k = std::get_if<Scheda>(&richiesta)) {
        const numerello::Foglio& f = k->foglio;
        // The sheet keeps only its limit, so the range is looked up again from it; the pointer is
        // used without a null check, so every Scheda reaching here needs a limit fasciaPerLimite
        // knows.
        const numerello::Fascia* fascia = numerello::fasciaPerLimite(f.limite);
        QStringList tipi;
        // Each block's kind becomes its position in the range's print menu, found by comparing
        // captions; with "--tipi Sottrazioni" and three blocks at 500 every block finds index 2,
        // giving "tipi=2,2,2".
        for (int b = 0; b < f.blocchi; ++b) {
            const auto voce = std::find_if(
                fascia->menu.begin(), fascia->menu.end(),
                [&](const numerello::VoceMenu& v) { return v.testo == f.tipi[std::size_t(b)]; });
            // Subtracting the menu's begin gives the index; a caption not in the menu would yield
            // the menu's size.
            tipi << QString::number(voce - fascia->menu.begin());
        }
        return QStringLiteral(
                   "scheda fascia=%1 blocchi=%2 colonne=%3 tipi=%4 copie=%5 intestazione=%6 "
                   "soluzioni=%7 seme=%8 uscita=%9")
            .arg(numerello::indiceDi(*fascia))
            .arg(f.blocchi)
            .arg(f.dueColonne ? 2 : 1)
            .arg(tipi.join(u','))
            .arg(f.copie)
            .arg(s(f.intestazione))
            .arg(vero(f.soluzioni))
            .arg(seme(k->seme))
            .arg(uscita(k->uscita));
    }
    // Every other alternative returned above, so a Ristampa is what remains.
    const auto& r = std::get<Ristampa>(richiesta);
    // A reprint's copy count is the number of codes waiting to be redone, and no seed is printed
    // for it.
    return QStringLiteral("ristampa copie=%1 intestazione=%2 soluzioni=%3 uscita=%4")
        .arg(r.foglio.daRifare.size())
        .arg(s(r.foglio.intestazione))
        .arg(vero(r.foglio.soluzioni))
        .arg(uscita(r.uscita));
}

}  // namespace

// QTest calls each slot ending in _data first to fill its table, then the slot of the same name
// once per row, with QFETCH reading that row's columns.
class TestLettura : public QObject {
    Q_OBJECT
  private slots:
    void leggi_data();
    void leggi();
    void inUnaRiga_data();
    void inUnaRiga();
    void argomentiComeDati_data();
    void argomentiComeDati();

  private:
    // Made once with the test object and shared by every row; its path replaces "@" so rows can
    // name files in a folder that exists.
    QTemporaryDir cartella_;
};

void TestLettura::leggi_data() {
    QTest::addColumn<QStringList>("argomenti");  // after the program's name; @ is a folder
    QTest::addColumn<QString>("letto");

    // With nothing after the program's name the reader asks for the windows.
    QTest::newRow("no arguments: the windows") << QStringList{} << "finestre";
    QTest::newRow("--help") << QStringList{"--help"} << "testo: Uso: numerello [COMANDO [OPZIONI]]";
    // NUMERELLO_VERSIONE is joined to the literal at compile time, so this row follows whatever
    // version the build defines.
    QTest::newRow("-v") << QStringList{"-v"} << "testo: numerello " NUMERELLO_VERSIONE;
    // "Sottrazioni" is matched by caption and stored as its code "-"; quante defaults to 10 and no
    // seed is set.
    QTest::newRow("operazioni: kind by caption, defaults")
        << QStringList{"operazioni", "--intervallo", "999", "--tipo", "Sottrazioni"}
        << "operazioni limite=999 tipo=- quante=10 soluzioni=false seme=-";
    // "--intervallo=9999" shows the = form and "-tipo" the single dash; the seed is the largest
    // unsigned 64-bit value and is kept exactly.
    QTest::newRow("operazioni: all options, = and single dashes")
        << QStringList{"operazioni",
                       "--intervallo=9999",
                       "-tipo",
                       "+3",
                       "--quante",
                       "25",
                       "--soluzioni",
                       "--seme",
                       "18446744073709551615"}
        << "operazioni limite=9999 tipo=+3 quante=25 soluzioni=true "
           "seme=18446744073709551615";
    // 100000 is the upper bound of --quante and is accepted; the next row tries one more.
    QTest::newRow("operazioni: the largest --quante")
        << QStringList{"operazioni", "--intervallo", "100", "--tipo", "m", "--quante", "100000"}
        << "operazioni limite=100 tipo=m quante=100000 soluzioni=false seme=-";
    QTest::newRow("operazioni: one more than the largest")
        << QStringList{"operazioni", "--intervallo", "100", "--tipo", "m", "--quante", "100001"}
        << "errore: numerello operazioni: --quante \u00ab100001\u00bb non va bene; serve un "
           "numero intero da 1 a 100.000";
    // One past the largest 64-bit value is refused, and the message gives the whole accepted
    // range.
    QTest::newRow("operazioni: --seme beyond 64 bits")
        << QStringList{"operazioni", "--intervallo",        "100", "--tipo", "m",
                       "--seme",     "18446744073709551616"}
        << "errore: numerello operazioni: --seme \u00ab18446744073709551616\u00bb non va bene; "
           "serve un numero intero da 0 a 18446744073709551615";
    // 30 operations make three blocks of ten, and one kind given for all of them repeats into each
    // block.
    QTest::newRow("scheda: one kind for three blocks, two columns, to a PDF")
        << QStringList{"scheda", "--intervallo", "500",   "--operazioni", "30", "--colonne", "2",
                       "--tipi", "Sottrazioni",  "--pdf", "@/s.pdf"}
        << "scheda fascia=1 blocchi=3 colonne=2 tipi=2,2,2 copie=1 intestazione=Calcola le "
           "seguenti operazioni: "
           "soluzioni=false seme=- uscita=pdf:@/s.pdf";
    // Repeated --tipi lists are joined: "+2,-" and "x1" give three kinds and so three blocks, at
    // menu positions 0, 1 and 2 of the range 100; " PDF " is stored as "PDF".
    QTest::newRow("scheda: blocks from the kinds, a heading, keys, a queue")
        << QStringList{"scheda",         "--intervallo", "100",     "--tipi", "+2,-",
                       "--tipi",         "x1",           "--copie", "25",     "--intestazione",
                       "Classe 3\u00aa", "--soluzioni",  "--seme",  "7",      "--stampante",
                       " PDF "}
        << "scheda fascia=0 blocchi=3 colonne=1 tipi=0,1,2 copie=25 intestazione=Classe 3\u00aa "
           "soluzioni=true seme=7 uscita=coda:PDF";
    // A lone "-" after --pdf is standard output, while a "-" after --tipi is the subtraction kind.
    QTest::newRow("scheda: --pdf - is standard output")
        << QStringList{"scheda", "--intervallo", "100", "--tipi", "-", "--pdf", "-"}
        << "scheda fascia=0 blocchi=1 colonne=1 tipi=1 copie=1 intestazione=Calcola le seguenti "
           "operazioni: soluzioni=false "
           "seme=- uscita=standard output";
    QTest::newRow("scheda: --pdf and --stampante")
        << QStringList{"scheda", "--intervallo", "100",         "--tipi", "-",
                       "--pdf",  "@/s.pdf",      "--stampante", "PDF"}
        << "errore: numerello scheda: --pdf e --stampante vanno scelte una sola alla volta";
    // Five kinds fit neither "one kind for every block" nor "one per block of ten" for 40
    // operations, which make four blocks.
    QTest::newRow("scheda: five kinds")
        << QStringList{"scheda", "--intervallo", "100", "--tipi", "+2,-,x1,:1,m"}
        << "errore: numerello scheda: --tipi d\u00e0 5 tipi per 40 operazioni; serve un tipo "
           "per tutti i blocchi o uno per ogni blocco di dieci (4)";
    QTest::newRow("ristampa: a code in lower case without hyphens, to a PDF")
        << QStringList{"ristampa", "03tvxhwqrf4p", "--pdf", "@/c.pdf"}
        << "ristampa copie=1 intestazione=Calcola le seguenti operazioni: soluzioni=false "
           "uscita=pdf:@/c.pdf";
    // The line break inside the code is written back as the two characters \n, keeping the error
    // on one line.
    QTest::newRow("ristampa: a code with a line break")
        << QStringList{"ristampa", "004E\n5HG6"}
        << "errore: numerello ristampa: codice \u00ab004E\\n5HG6\u00bb rifiutato. Il codice "
           "deve avere 12 caratteri, lettere e cifre (trattini e spazi non contano).";
    QTest::newRow("unknown command with a line break")
        << QStringList{"stampa\nora"}
        << "errore: numerello: comando \u00abstampa\\nora\u00bb sconosciuto; i comandi sono "
           "operazioni, scheda e ristampa (numerello --help)";

    // How options and their values are told from the other arguments.
    const QStringList sottrazioni{"operazioni", "--intervallo", "999", "--tipo", "Sottrazioni"};
    // Both values are read; the later 2 replaces the earlier 3.
    QTest::newRow("options: the last of a repeated one counts")
        << sottrazioni + QStringList{"--quante", "3", "--quante", "2"}
        << "operazioni limite=999 tipo=- quante=2 soluzioni=false seme=-";
    // The argument after an option that takes a value is that value even when it starts with
    // dashes, so "--soluzioni" becomes the heading and the switch stays off.
    QTest::newRow("options: the next argument is the value, dashes and all")
        << QStringList{"ristampa", "03tvxhwqrf4p", "--intestazione", "--soluzioni"}
        << "ristampa copie=1 intestazione=--soluzioni soluzioni=false uscita=predefinita";
    // After "--" nothing is read as an option, so "--seme" is an unexpected argument.
    QTest::newRow("options: after -- only arguments")
        << sottrazioni + QStringList{"--", "--seme"}
        << "errore: numerello operazioni: argomento \u00ab--seme\u00bb inatteso; le opzioni si "
           "scrivono come --intervallo 999 (numerello operazioni --help)";
    QTest::newRow("options: - alone is an argument")
        << sottrazioni + QStringList{"-"}
        << "errore: numerello operazioni: argomento \u00ab-\u00bb inatteso; le opzioni si "
           "scrivono come --intervallo 999 (numerello operazioni --help)";
    // The unknown --boh is reported, not the --quante left without a value after it.
    QTest::newRow("options: an unknown one is said before a missing value")
        << sottrazioni + QStringList{"--boh", "--quante"}
        << "errore: numerello operazioni: opzione --boh sconosciuta; le opzioni sono "
           "--intervallo, --tipo, --quante, --soluzioni, --seme e --help";
    // A refusal names the option really at fault: an unknown one first, otherwise the first
    // fault in the order of the arguments; a value is never taken for an option.
    QTest::newRow("fault: --help given a value, before other options")
        << QStringList{"scheda", "--help=1", "--intervallo", "100"}
        << "errore: numerello scheda: --help non vuole un valore";
    // "-h=x" reads as --help with a value and is refused even though it comes last.
    QTest::newRow("fault: -h given a value, last")
        << sottrazioni + QStringList{"-h=x"}
        << "errore: numerello operazioni: --help non vuole un valore";
    // "--nome=x" is the heading's value, so the only fault is --pdf at the end with nothing after
    // it.
    QTest::newRow("fault: a switch written as a value is the value")
        << QStringList{"scheda", "--intestazione", "--nome=x", "--pdf"}
        << "errore: numerello scheda: manca il valore dopo --pdf";
    // The switch given a value is the first fault in order; --intervallo before it had its value,
    // and the missing value of --copie comes later.
    QTest::newRow("fault: the switch given a value, not the option before it")
        << QStringList{"scheda", "--intervallo", "100", "--soluzioni=s\u00ec", "--copie"}
        << "errore: numerello scheda: --soluzioni non vuole un valore";
    // A single-dash option is named with two dashes, the way the option table spells it.
    QTest::newRow("fault: a single dash names the option as the table does")
        << QStringList{"scheda", "-nome=x"}
        << "errore: numerello scheda: --nome non vuole un valore";
    // The missing value is blamed on -pdf itself, written --pdf, not on the code before it.
    QTest::newRow("fault: a missing value named by its option, not by the argument before")
        << QStringList{"ristampa", "03tvxhwqrf4p", "-pdf"}
        << "errore: numerello ristampa: manca il valore dopo --pdf";
    // The value of --intestazione is taken whole, "=1" included, and --soluzioni stays off.
    QTest::newRow("fault: the value of --intestazione may look like a switch with a value")
        << QStringList{"ristampa", "03tvxhwqrf4p", "--intestazione", "--soluzioni=1"}
        << "ristampa copie=1 intestazione=--soluzioni=1 soluzioni=false uscita=predefinita";
    // Both faults are in the arguments; the unknown option is reported even though the switch with
    // a value comes first.
    QTest::newRow("fault: an unknown option is said before a switch given a value")
        << sottrazioni + QStringList{"--soluzioni=1", "--boh=2"}
        << "errore: numerello operazioni: opzione --boh sconosciuta; le opzioni sono "
           "--intervallo, --tipo, --quante, --soluzioni, --seme e --help";
    // --nome, accepted by scheda in other rows, is unknown to operazioni and reported as such.
    QTest::newRow("fault: a switch of another command is unknown here")
        << sottrazioni + QStringList{"--nome=x"}
        << "errore: numerello operazioni: opzione --nome sconosciuta; le opzioni sono "
           "--intervallo, --tipo, --quante, --soluzioni, --seme e --help";
    // No-break, em and tab spaces around values are dropped, and captions compare regardless of
    // case.
    QTest::newRow("names in capitals between tabs and no-break spaces")
        << QStringList{"operazioni", "--intervallo", "\u00a09999 ", "--tipo", "\u2003SOTTRAZIONI\t"}
        << "operazioni limite=9999 tipo=- quante=10 soluzioni=false seme=-";
    // " Addizioni " is accepted after trimming; the message quotes "boh" without its no-break
    // spaces and lists the print menu of 100.
    QTest::newRow("scheda: a kind quoted without the spaces around it")
        << QStringList{"scheda", "--intervallo", "100", "--tipi", " Addizioni ,\u00a0boh\u00a0"}
        << "errore: numerello scheda: i menu di stampa dell'intervallo 100 non hanno il tipo "
           "\u00abboh\u00bb; si pu\u00f2 scegliere Addizioni (+2), Sottrazioni (-), "
           "Moltiplicazioni (x1), Divisioni (:1) o Miste (m)";
}

void TestLettura::leggi() {
    QFETCH(QStringList, argomenti);
    QFETCH(QString, letto);
    // Both the arguments and the expected line get the folder path in place of "@", so paths in
    // the output compare exactly.
    for (QString& a : argomenti) {
        a.replace(u'@', cartella_.path());
    }
    letto.replace(u'@', cartella_.path());
    // The first element stands for the program's name, as in argv; each argument follows as its
    // UTF-8 bytes.
    std::vector<std::string> byte{"numerello"};
    for (const QString& a : argomenti) {
        byte.push_back(a.toStdString());
    }
    QCOMPARE(descrivi(rigacomando::leggi(byte)), letto);
}

// Each row pairs raw bytes with the single line expected back, both compared as bytes.
void TestLettura::inUnaRiga_data() {
    QTest::addColumn<QByteArray>("testo");
    QTest::addColumn<QByteArray>("riga");
    // Printable UTF-8, accents and guillemets included, comes back unchanged.
    QTest::newRow("plain text, accents and \u00ab\u00bb stay") << QByteArray(
                                                                      "Luned\xc3\xac \xc2\xab"
                                                                      "4\xc2\xaa B\xc2\xbb")
                                                               << QByteArray(
                                                                      "Luned\xc3\xac \xc2\xab"
                                                                      "4\xc2\xaa B\xc2\xbb");
    // Line breaks and tabs become backslash escapes, so the result never spans more than one line.
    QTest::newRow("line breaks and tabs as C writes them")
        << QByteArray("a\nb\r\tc") << QByteArray("a\\nb\\r\\tc");
    // Escape and delete become \x and two hex digits, so an escape sequence is shown instead of
    // acting on a terminal.
    QTest::newRow("escape and delete")
        << QByteArray("x\x1b[2J\x7f") << QByteArray("x\\x1b[2J\\x7f");
    QTest::newRow("right-to-left override")
        << QByteArray("\xe2\x80\xae+3") << QByteArray("\\u202e+3");
    QTest::newRow("isolates, marks and the pop")
        << QByteArray(
               "\xe2\x81\xa6"
               "a\xe2\x81\xa9\xe2\x80\x8e\xe2\x80\x8f\xe2\x80\xac")
        << QByteArray("\\u2066a\\u2069\\u200e\\u200f\\u202c");
    QTest::newRow("C1 controls (NEL, CSI)") << QByteArray(
                                                   "a\xc2\x85"
                                                   "b\xc2\x9b"
                                                   "2J")
                                            << QByteArray("a\\u0085b\\u009b2J");
    // Bytes that do not form UTF-8 are written one by one as \x and hex, a lead byte cut off at
    // the end included.
    QTest::newRow("bytes that are not UTF-8")
        << QByteArray("x\xff.pdf\xc3") << QByteArray("x\\xff.pdf\\xc3");
    QTest::newRow("an over-long form of a slash")
        << QByteArray("\xc0\xaf") << QByteArray("\\xc0\\xaf");
    QTest::newRow("an encoded surrogate")
        << QByteArray("\xed\xb3\xbf") << QByteArray("\\xed\\xb3\\xbf");
    // A valid four-byte character is printable and passes through unchanged.
    QTest::newRow("a character beyond the BMP stays")
        << QByteArray("\xf0\x9f\x98\x80") << QByteArray("\xf0\x9f\x98\x80");
    QTest::newRow("line and paragraph separators") << QByteArray(
                                                          "a\xe2\x80\xa8"
                                                          "b\xe2\x80\xa9")
                                                   << QByteArray("a\\u2028b\\u2029");
    QTest::newRow("a leading byte order mark, and one inside") << QByteArray(
                                                                      "\xef\xbb\xbf"
                                                                      "a\xef\xbb\xbf.pdf")
                                                               << QByteArray("\\ufeffa\\ufeff.pdf");
    QTest::newRow("characters that show as nothing") << QByteArray(
                                                            "a\xc2\xad"
                                                            "b\xe2\x80\x8b"
                                                            "c\xe2\x81\xa0")
                                                     << QByteArray("a\\u00adb\\u200bc\\u2060");
    // The joiners stay, unlike the invisible characters of the row before, which are escaped.
    QTest::newRow("joiners of scripts and emoji stay")
        << QByteArray("\xe2\x80\x8c\xe2\x80\x8d") << QByteArray("\xe2\x80\x8c\xe2\x80\x8d");
}

void TestLettura::inUnaRiga() {
    QFETCH(QByteArray, testo);
    QFETCH(QByteArray, riga);
    // The conversion works on std::string bytes in and out, so the comparison is bytewise, not on
    // decoded text.
    QCOMPARE(QByteArray::fromStdString(rigacomando::inUnaRiga(testo.toStdString())), riga);
}

void TestLettura::argomentiComeDati_data() {
    QTest::addColumn<QByteArray>("byte");
    QTest::newRow("UTF-8") << QByteArray("sched\xc3\xa8.pdf");
    QTest::newRow("a byte that is not UTF-8") << QByteArray("x\xff.pdf");
    QTest::newRow("Latin-1 accents") << QByteArray("luned\xec \xe0");
    QTest::newRow("a cut sequence at the end") << QByteArray("ab\xe2\x80");
    QTest::newRow("the replacement character itself") << QByteArray("x\xef\xbf\xbd.pdf");
    QTest::newRow("beyond the BMP") << QByteArray("\xf0\x9f\x98\x80");
}

void TestLettura::argomentiComeDati() {
    // The bytes of a value come back as they were given, and a PDF name with bytes that are
    // not UTF-8 is refused rather than read as the name of another file.
    QFETCH(QByteArray, byte);
    // The row's bytes are kept as they are, with no decoding on the way in.
    const std::string valore = byte.toStdString();
    // The same bytes serve as heading and queue name; every row, valid UTF-8 or not, must read as
    // a Ristampa with both values kept byte for byte.
    const auto riletta = rigacomando::leggi(
        {"numerello", "ristampa", "03tvxhwqrf4p", "--intestazione", valore, "--stampante", valore});
    const auto* ristampa = std::get_if<Ristampa>(&riletta);
    QVERIFY(ristampa != nullptr);
    QCOMPARE(QByteArray::fromStdString(ristampa->foglio.intestazione), byte);
    QCOMPARE(QByteArray::fromStdString(ristampa->uscita.nome), byte);

    // The file name is "x" in the test folder with the row's bytes appended, so any invalid byte
    // lands inside the name.
    const std::string file = cartella_.filePath(QStringLiteral("x")).toStdString() + valore;
    const auto pdf = rigacomando::leggi({"numerello", "ristampa", "03tvxhwqrf4p", "--pdf", file});
    // Decoding turns invalid bytes into replacement characters, so re-encoding differs from the
    // input only when it was not valid UTF-8; the row holding a replacement character itself
    // round-trips and counts as valid.
    const bool valido = QString::fromUtf8(byte).toUtf8() == byte;
    if (valido) {
        QVERIFY(std::holds_alternative<Ristampa>(pdf));
        QCOMPARE(QByteArray::fromStdString(std::get<Ristampa>(pdf).uscita.nome),
                 QByteArray::fromStdString(file));
    } else {
        QVERIFY(std::holds_alternative<Errore>(pdf));
        // A refused name must be refused for its bytes, with "non sono UTF-8" in the message.
        QVERIFY(std::get<Errore>(pdf).messaggio.find("non sono UTF-8") != std::string::npos);
    }
}

// QTEST_GUILESS_MAIN gives the test a main with a QCoreApplication, so no display is needed.
QTEST_GUILESS_MAIN(TestLettura)
#include "tst_lettura.moc"
