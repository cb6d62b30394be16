// SPDX-License-Identifier: GPL-3.0-or-later
// `numerello registro ...` as a user runs it: exit statuses, what it writes and its one-line
// Italian errors, each row on a register of its own (XDG_DATA_HOME in a temporary folder).

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "programma.h"

using numerello::prova::Esecuzione;

// Lets `QList<QStringList>` serve as the type of the "prima" data column.
Q_DECLARE_METATYPE(QList<QStringList>)

class TestComando : public QObject {
    Q_OBJECT

  private slots:
    void comandi_data();
    void comandi();
};

// Statuses across the rows follow one pattern: 0 on success, 1 when the data or a file is refused,
// 2 when the command line itself is wrong.
void TestComando::comandi_data() {
    QTest::addColumn<QByteArray>("elenco");         // written to ELENCO
    QTest::addColumn<QList<QStringList>>("prima");  // commands run first
    QTest::addColumn<bool>("danneggiato");          // the user's register is noise
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<int>("stato");
    QTest::addColumn<QString>("uscita");  // a part of standard output
    QTest::addColumn<QString>("errore");  // a part of the one line on standard error

    const QByteArray classe = "Anna\n\nLuca\nanna\n";
    // "ELENCO" and "CSV" are placeholders that `comandi` swaps for paths inside each row's
    // temporary folder.
    const QStringList importa = {"registro", "importa", "3B", "ELENCO"};
    // Two pages per pupil with a fixed seed; with the two pupils imported this gives the four
    // pages the export row counts on.
    const QStringList simula = {"registro", "simula", "3B", "--pagine", "2", "--seme", "5"};
    const QList<QStringList> niente;

    QTest::newRow("importa un elenco, doppioni e righe vuote riportati")
        << classe << niente << false << importa << 0 << "3B: 2 alunni importati."
        << "";
    QTest::newRow("importa riporta il doppione")
        << classe << niente << false << importa << 0
        << "Riga 4: «anna» ripetuto (come alla riga 1), importato una volta."
        << "";
    QTest::newRow("importa un CSV con nome e cognome")
        << QByteArray("Cognome;Nome\nRossi;Anna\n") << niente << false << importa << 0
        << "1 alunno importato"
        << "";
    QTest::newRow("importa di nuovo: già nella classe")
        << classe << QList<QStringList>{importa} << false << importa << 0
        << "Già nella classe, lasciati come erano: «Anna», «Luca»."
        << "";
    QTest::newRow("importa un nome troppo lungo: niente importato")
        << QByteArray("Anna\n" + QByteArray(61, 'x') + "\n") << niente << false << importa << 1
        << ""
        << "numerello registro importa: l'elenco non è stato importato: riga 2";
    // The import run beforehand reads only blank lines; the summary then finding no classes shows
    // that the refused list created no class.
    QTest::newRow("un elenco rifiutato non crea la classe")
        << QByteArray("\n\n") << QList<QStringList>{importa} << false
        << QStringList{"registro", "riassunto"} << 0 << "Il registro non ha classi."
        << "";
    // An absolute path under a folder that is not there, so reading it fails with status 1.
    QTest::newRow("importa un file che non c'è")
        << classe << niente << false << QStringList{"registro", "importa", "3B", "/nessuno/x.txt"}
        << 1 << ""
        << "non si legge «/nessuno/x.txt»";
    QTest::newRow("importa senza il file")
        << classe << niente << false << QStringList{"registro", "importa", "3B"} << 2 << ""
        << "uso: numerello registro importa CLASSE FILE";
    QTest::newRow("riassunto di una classe")
        << classe << QList<QStringList>{importa, simula} << false
        << QStringList{"registro", "riassunto", "3B"} << 0 << "Classe 3B: 2 alunni"
        << "";
    QTest::newRow("riassunto di ogni classe")
        << classe << QList<QStringList>{importa} << false << QStringList{"registro", "riassunto"}
        << 0 << "nessuna pagina"
        << "";
    QTest::newRow("riassunto di una classe che non c'è")
        << classe << niente << false << QStringList{"registro", "riassunto", "5C"} << 1 << ""
        << "numerello registro riassunto: Non trovato nel registro: la classe «5C».";
    QTest::newRow("esporta un alunno sullo standard output")
        << classe << QList<QStringList>{importa, simula} << false
        << QStringList{"registro", "esporta", "3B/anna", "--csv", "-"} << 0
        << "classe,alunno,pagina,iniziata,intervallo,tipo"
        << "";
    QTest::newRow("esporta una classe in un file")
        << classe << QList<QStringList>{importa, simula} << false
        << QStringList{"registro", "esporta", "3B", "--csv", "CSV"} << 0 << ""
        << "";
    QTest::newRow("esporta senza --csv")
        << classe << niente << false << QStringList{"registro", "esporta", "3B"} << 2 << ""
        << "manca --csv FILE";
    QTest::newRow("esporta un alunno che non c'è")
        << classe << QList<QStringList>{importa} << false
        << QStringList{"registro", "esporta", "3B/Ugo", "--csv", "-"} << 1 << ""
        << "l'alunno «Ugo»";
    QTest::newRow("elimina un alunno") << classe << QList<QStringList>{importa, simula} << false
                                       << QStringList{"registro", "elimina", "3B/Luca"} << 0
                                       << "«Luca» eliminato da 3B con 2 pagine"
                                       << "";
    QTest::newRow("elimina vuole anche l'alunno")
        << classe << QList<QStringList>{importa} << false
        << QStringList{"registro", "elimina", "3B"} << 2 << ""
        << "uso: numerello registro elimina CLASSE/ALUNNO";
    // Five pupils with three pages each give 15 pages, and ten operations per page give the 150
    // operations in the expected line.
    QTest::newRow("simula una classe nuova")
        << classe << niente << false
        << QStringList{"registro", "simula", "4A", "--pagine", "3", "--seme", "1", "--alunni", "5"}
        << 0 << "4A: 5 alunni, 15 pagine, 150 operazioni simulate."
        << "";
    QTest::newRow("simula senza seme")
        << classe << niente << false << QStringList{"registro", "simula", "4A", "--pagine", "3"}
        << 2 << ""
        << "simula vuole --pagine N e --seme S";
    // Zero lies outside the accepted 1 to 100000 range, so this is a usage error with status 2,
    // and the message quotes the value.
    QTest::newRow("simula zero pagine")
        << classe << niente << false
        << QStringList{"registro", "simula", "4A", "--pagine", "0", "--seme", "1"} << 2 << ""
        << "--pagine vuole un numero da 1 a 100000, non «0»";
    QTest::newRow("un'opzione di un altro comando")
        << classe << niente << false << QStringList{"registro", "riassunto", "--seme", "1"} << 2
        << ""
        << "opzione «--seme» sconosciuta per riassunto";
    QTest::newRow("un comando sconosciuto")
        << classe << niente << false << QStringList{"registro", "cancella", "3B"} << 2 << ""
        << "comando sconosciuto «cancella»";
    QTest::newRow("senza comando")
        << classe << niente << false << QStringList{"registro"} << 2 << ""
        << "numerello registro: manca il comando";
    QTest::newRow("aiuto") << classe << niente << false << QStringList{"registro", "--help"} << 0
                           << "numerello registro simula CLASSE --pagine N --seme S"
                           << "";
    // With `danneggiato` set, `comandi` overwrites the default register with 8192 bytes that are
    // not a database before running the summary.
    QTest::newRow("un registro danneggiato")
        << classe << niente << true << QStringList{"registro", "riassunto"} << 1 << ""
        << "Il registro era danneggiato: è stato messo da parte come";
    // "--registro CSV" becomes the path of a file no earlier command wrote to, so the summary
    // reads a different register from the one the import filled and finds no classes.
    QTest::newRow("un altro registro con --registro")
        << classe << QList<QStringList>{importa} << false
        << QStringList{"registro", "riassunto", "--registro", "CSV"} << 0
        << "Il registro non ha classi."
        << "";
}

void TestComando::comandi() {
    QFETCH(QByteArray, elenco);
    QFETCH(QList<QStringList>, prima);
    QFETCH(bool, danneggiato);
    QFETCH(QStringList, argomenti);
    QFETCH(int, stato);
    QFETCH(QString, uscita);
    QFETCH(QString, errore);

    // Each row gets a fresh folder, and XDG_DATA_HOME points inside it, so every row starts from
    // an empty register at "dati/numerello/registro.sqlite".
    QTemporaryDir cartella;
    qputenv("XDG_DATA_HOME", cartella.filePath(QStringLiteral("dati")).toLocal8Bit());
    const QString fileElenco = cartella.filePath(QStringLiteral("elenco.txt"));
    const QString fileCsv = cartella.filePath(QStringLiteral("uscita.csv"));
    QFile f(fileElenco);
    QVERIFY(f.open(QIODevice::WriteOnly));
    f.write(elenco);
    f.close();
    // The anchored patterns replace only arguments that are exactly ELENCO or CSV, so arguments
    // such as "3B/anna" or "--csv" are left alone.
    const auto sostituisci = [&](QStringList a) {
        a.replaceInStrings(QRegularExpression(QStringLiteral("^ELENCO$")), fileElenco);
        a.replaceInStrings(QRegularExpression(QStringLiteral("^CSV$")), fileCsv);
        return a;
    };
    // The earlier commands only set the scene; their statuses and output are not checked.
    for (const QStringList& p : prima)
        numerello::prova::avvia(sostituisci(p));
    // This runs after the earlier commands, so the noise replaces any register they made.
    if (danneggiato) {
        QVERIFY(QDir().mkpath(cartella.filePath(QStringLiteral("dati/numerello"))));
        QFile r(cartella.filePath(QStringLiteral("dati/numerello/registro.sqlite")));
        QVERIFY(r.open(QIODevice::WriteOnly));
        r.write(QByteArray(8192, '\x42'));
    }
    const Esecuzione e = numerello::prova::avvia(sostituisci(argomenti));
    QCOMPARE(e.stato, stato);
    QVERIFY2(e.uscita.contains(uscita), qPrintable(e.uscita));
    // An empty expected error means standard error must be entirely empty, not merely free of some
    // text.
    if (errore.isEmpty()) {
        QCOMPARE(e.errori, QString());
    } else {
        QVERIFY2(e.errori.contains(errore), qPrintable(e.errori));
        // Exactly one newline, and at the end, is how "one line" is checked: an error followed by
        // a second line fails here.
        QCOMPARE(e.errori.count(QLatin1Char('\n')), 1);
        QVERIFY(e.errori.endsWith(QLatin1Char('\n')));
    }
    // `argomenti` still holds the placeholders here, so this matches only a row that exports to
    // "CSV", not the row that uses "CSV" as a register path.
    if (argomenti.contains(QStringLiteral("CSV")) &&
        argomenti.contains(QStringLiteral("esporta"))) {
        // The record of a class, readable by its owner only.
        QFile csv(fileCsv);
        QVERIFY(csv.open(QIODevice::ReadOnly));
        const QList<QByteArray> righe = csv.readAll().split('\n');
        QVERIFY(righe.first().startsWith("classe,alunno,pagina"));
        // Two pupils, two pages of ten operations, one row per operation of every check.
        QVERIFY(righe.size() >= 1 + 2 * 2 * 10 + 1);
        // Only the group and others read bits are checked; the owner's bits may be anything.
        QCOMPARE(csv.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther),
                 QFileDevice::Permissions());
    }
}

// A main with no GUI application, so the tests run without a display.
QTEST_GUILESS_MAIN(TestComando)
#include "tst_comando.moc"
