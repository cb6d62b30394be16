// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt printer backend, printing the worksheet job to PDF files that are read back with pdfinfo
// and pdftotext.

#include <QFontMetricsF>
#include <QImage>
#include <QPrinter>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>
#include <random>

#include "foglio.h"
#include "lavoro.h"
#include "nomi.h"
#include "pdf.h"
#include "stampanteqt.h"
#include "strutture.h"

using namespace numerello;

namespace {

// Sends the printer's output to the PDF file and gives it the page size together with the margins
// chosen by StampanteQt::impaginazione, so each test lays out its page the way the real backend
// would.
void prepara(QPrinter& printer, const QString& file, QPageSize::PageSizeId formato) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(StampanteQt::impaginazione(QPageSize(formato)));
}

// Gives the A4 layout's margins in points. The tests add these to positions measured from the
// printable area's corner to get page coordinates, which are the coordinates pdftotext and
// pdftoppm report.
QMarginsF marginiPt() {
    return StampanteQt::impaginazione(QPageSize(QPageSize::A4)).margins(QPageLayout::Point);
}

// simplified() trims the text and turns each run of spaces, tabs and newlines into one space. Text
// extracted from the PDF then matches an operation string even when the extractor spaced or
// wrapped it differently.
QString spaziUnici(QString t) {
    return t.simplified();
}

/// A job of `copie` copies in range `limite`, block `b` of each of kind `tipi[b]` (the last
/// one for the blocks after it).
Foglio foglioDi(const std::string& intestazione, double copie, int blocchi, bool dueColonne,
                float limite, std::initializer_list<std::string_view> tipi) {
    Foglio foglio;
    foglio.limite = limite;
    foglio.intestazione = intestazione;
    foglio.copie = copie;
    foglio.blocchi = blocchi;
    foglio.dueColonne = dueColonne;
    // Fills every slot of foglio.tipi, not just the first blocchi. Once b passes the end of the
    // list, the index stays at tipi.size() - 1. With {sottrazioni}, every slot gets sottrazioni;
    // with four kinds, slots 0 to 3 take them in order and any later slot repeats the fourth.
    for (std::size_t b = 0; b < foglio.tipi.size(); ++b) {
        foglio.tipi[b] = std::string(*(tipi.begin() + std::min(b, tipi.size() - 1)));
    }
    return foglio;
}

}  // namespace

// Each test prints through StampanteQt to a PDF in cartella_. It then reads the file back as page
// counts, words with their boxes in points, or page images, and compares what it finds with what
// was asked for.
class TestStampanteQt : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void dueCopieDueColonne();
    void righeNonPerse_data();
    void righeNonPerse();
    void colonnaAlPosto();
    void lineaECursore();
    void scrittaEGrigio();
    void nessunaPaginaVuotaInFondo();
    void nienteDaStampare();
    void intestazioneQualsiasi_data();
    void intestazioneQualsiasi();
    void marginiDellaStampante_data();
    void marginiDellaStampante();
    void larghezzeDelCarattere_data();
    void larghezzeDelCarattere();
    void larghezzeDiMoltiTesti_data();
    void larghezzeDiMoltiTesti();

  private:
    QTemporaryDir cartella_;
};

void TestStampanteQt::initTestCase() {
    QVERIFY(cartella_.isValid());
    // The text and page checks run these poppler tools as external processes, so the whole test
    // case fails at once if either is missing rather than failing test by test.
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QFAIL("pdfinfo and pdftotext (poppler-utils) are needed");
    }
}

void TestStampanteQt::dueCopieDueColonne() {
    const QString file = cartella_.filePath(QStringLiteral("due-copie.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    StampanteQt stampante(printer);

    const std::array<std::string_view, 4> menu = {nomi::addizioni2, nomi::sottrazioni,
                                                  nomi::moltiplicazioni2, nomi::divisioni2};
    // Starts with one list. The block callback always appends to the last list, and the copy
    // callback opens a new one. The checks below read generate[p] for page p, so the first copy's
    // operations go into this starting list.
    std::vector<QStringList> generate(1);  // operations invented for each copy
    // A range whose two columns stand side by side with room to write every result.
    Foglio foglio = foglioDi("Verifica di aritmetica", 2.0, 4, true, limiti::interi999,
                             {menu[0], menu[1], menu[2], menu[3]});
    // A fixed seed makes the two copies' operations the same on every run, so a failure can be
    // reproduced.
    foglio.semeLavoro = 42;
    const auto esito = lavoro::stampaFoglio(
        stampante, foglio,
        [&](std::int64_t) {
            generate.emplace_back();
            return true;
        },
        [&](const Copia& copia, int blocco, Lista& lista, Casuale& casuale) {
            lavoro::generaBlocco(copia, blocco, lista, casuale);
            for (const auto& t : lista) {
                generate.back() << QString::fromStdString(t);
            }
        });
    QCOMPARE(esito, lavoro::EsitoStampa::completato);
    QCOMPARE(prova::pagine(file), 2);
    const QStringList pagine = prova::testoPagine(file);
    QCOMPARE(pagine.size(), 2);
    for (int p = 0; p < 2; ++p) {
        const QString testo = spaziUnici(pagine[p]);
        QVERIFY(testo.startsWith(QStringLiteral("Verifica di aritmetica")));
        for (int h = 1; h <= 8; ++h) {
            QVERIFY2(testo.contains(QStringLiteral("%1)").arg(h)), qPrintable(testo));
        }
        // Each copy must have produced 80 operations, each ending in " =". Every one of them must
        // be found in its own page's extracted text.
        QCOMPARE(generate[std::size_t(p)].size(), 80);
        for (const QString& operazione : generate[std::size_t(p)]) {
            QVERIFY(operazione.endsWith(QStringLiteral(" =")));
            QVERIFY2(testo.contains(operazione), qPrintable(operazione + " missing in: " + testo));
        }
    }
    // The two copies must differ, so the second copy's operations were not a repeat of the first.
    QVERIFY(generate[0] != generate[1]);
}

void TestStampanteQt::righeNonPerse_data() {
    QTest::addColumn<int>("formato");
    QTest::addColumn<bool>("piuPagine");
    QTest::newRow("A4") << int(QPageSize::A4) << false;
    QTest::newRow("A5: does not fit on one page") << int(QPageSize::A5) << true;
    QTest::newRow("A6: needs several pages") << int(QPageSize::A6) << true;
}

void TestStampanteQt::righeNonPerse() {
    // Four blocks in one column make 47 lines; a page too short for them continues on the next
    // one and no line is lost or drawn below the bottom margin.
    QFETCH(int, formato);
    QFETCH(bool, piuPagine);
    // The row's page-size id is part of the name, so each data row writes its own file.
    const QString file = cartella_.filePath(QStringLiteral("righe-%1.pdf").arg(formato));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::PageSizeId(formato));
    StampanteQt stampante(printer);
    QStringList generate;
    // One column and four blocks of subtractions in the range up to 9999. The file's page count
    // then depends only on the paper size in the data row.
    Foglio foglio =
        foglioDi("Intestazione", 1.0, 4, false, limiti::interi9999, {nomi::sottrazioni});
    foglio.semeLavoro = 7;
    const auto esito = lavoro::stampaFoglio(
        stampante, foglio, {}, [&](const Copia& copia, int blocco, Lista& lista, Casuale& casuale) {
            lavoro::generaBlocco(copia, blocco, lista, casuale);
            // Takes entries 1 to 10 of each block's list and skips entry 0. That gives 4 blocks ×
            // 10 = 40 operations, which the size check below expects.
            for (int k = 1; k <= 10; ++k) {
                generate << QString::fromStdString(lista[k]);
            }
        });
    QCOMPARE(esito, lavoro::EsitoStampa::completato);
    const int pagine = prova::pagine(file);
    // The printer's own page count must agree with the pages pdfinfo finds in the file.
    QCOMPARE(pagine, stampante.pagine());
    QCOMPARE(pagine > 1, piuPagine);

    const QString testo = spaziUnici(prova::testoPagine(file).join(QLatin1Char(' ')));
    QVERIFY(testo.contains(QStringLiteral("Intestazione")));
    for (int n = 1; n <= 4; ++n) {
        QVERIFY(testo.contains(QStringLiteral("%1)").arg(n)));
    }
    QCOMPARE(generate.size(), 40);
    for (const QString& operazione : generate) {
        QVERIFY2(testo.contains(operazione), qPrintable(operazione));
    }

    std::vector<prova::Pagina> formati;
    const auto parole = prova::parole(file, &formati);
    QCOMPARE(int(formati.size()), pagine);
    int numeroParole = 0;
    for (const auto& parola : parole) {
        const auto& pagina = formati.at(std::size_t(parola.pagina));
        // Every word must lie between the top and bottom margins, with 1 point of slack for
        // rounding. This check is what catches lines that spilled past the bottom margin instead
        // of moving to a new page.
        QVERIFY2(parola.yMin >= marginiPt().top() - 1.0, qPrintable(parola.testo));
        QVERIFY2(parola.yMax <= pagina.altezza - marginiPt().bottom() + 1.0,
                 qPrintable(parola.testo));
        ++numeroParole;
    }
    // Each of the 40 operations yields several words (numbers, sign and "="), so more than 120
    // words shows that the bodies were printed and not only the headings.
    QVERIFY(numeroParole > 40 * 3);
}

void TestStampanteQt::colonnaAlPosto() {
    // An item with a position starts there, in points from the left margin, whatever the width
    // of the items before it; one without follows the item before it.
    const QString file = cartella_.filePath(QStringLiteral("colonne.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    // The column position is in points from the left margin. The expected x of "2)" and "DESTRA"
    // is therefore marginiPt().left() + 250.
    constexpr double kColonna = 250.0;
    {
        // The scope ends the StampanteQt before the PDF is read back.
        StampanteQt stampante(printer);
        stampante.nomeCarattere("Arial");
        stampante.dimensioneCarattere(15.0f);
        // Both rows put a positioned item at 250 points. The first follows a short text and the
        // second a long one, yet both must land at the same x, within 1 point.
        const std::array corta = {VoceStampata{"   1)"}, VoceStampata{"2)", kColonna}};
        stampante.riga(corta);
        const std::array lunga = {VoceStampata{"        123.456 + 234.567 ="},
                                  VoceStampata{"DESTRA", kColonna}, VoceStampata{" SEGUE"}};
        stampante.riga(lunga);
        QVERIFY(stampante.fineDocumento());
    }
    const auto parole = prova::parole(file);
    const auto trovata = [&](const QString& parola) {
        return std::find_if(parole.begin(), parole.end(),
                            [&](const prova::Parola& p) { return p.testo == parola; });
    };
    const double attesoPt = marginiPt().left() + kColonna;
    for (const QString& parola : {QStringLiteral("2)"), QStringLiteral("DESTRA")}) {
        const auto it = trovata(parola);
        QVERIFY2(it != parole.end(), qPrintable(parola));
        QVERIFY2(std::abs(it->xMin - attesoPt) < 1.0,
                 qPrintable(QStringLiteral("%1 at %2 pt, expected %3 pt")
                                .arg(parola)
                                .arg(it->xMin)
                                .arg(attesoPt)));
    }
    const auto destra = trovata(QStringLiteral("DESTRA"));
    const auto segue = trovata(QStringLiteral("SEGUE"));
    QVERIFY(segue != parole.end());
    // A blank of 15 points of Arial is about 4 points wide.
    QVERIFY2(segue->xMin > destra->xMax + 2.0 && segue->xMin < destra->xMax + 6.0,
             qPrintable(QStringLiteral("%1 after %2").arg(segue->xMin).arg(destra->xMax)));
}

void TestStampanteQt::lineaECursore() {
    // A rule is drawn where it is asked for, in points from the printable area's corner, on the
    // page of the next line; the cursor says how far down that line starts.
    const QString file = cartella_.filePath(QStringLiteral("linea.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    {
        StampanteQt stampante(printer);
        // The cursor counts down from the top of the printable area. It is 0 on a fresh page,
        // moves one interlinea after each line, and goes back to 0 after nuovaPagina.
        QCOMPARE(stampante.cursore(), 0.0);
        stampante.nomeCarattere("Arial");
        stampante.dimensioneCarattere(15.0f);
        const std::array voci = {VoceStampata{"Riga"}};
        stampante.riga(voci);
        QCOMPARE(stampante.cursore(), stampante.interlinea());
        QVERIFY(stampante.nuovaPagina());
        QCOMPARE(stampante.cursore(), 0.0);
        // A horizontal rule 2 points thick from x 100 to 300 at y 200, measured in points from the
        // printable area's corner. Drawing it must not open a third page.
        stampante.linea(100.0, 200.0, 300.0, 200.0, 2.0);
        QCOMPARE(stampante.pagine(), 2);
        QVERIFY(stampante.fineDocumento());
    }
    const QString immagine = cartella_.filePath(QStringLiteral("linea"));
    // -f 2 with -singlefile renders only page 2 into linea.pgm. At 72 dpi, one pixel is one point,
    // so the point coordinates used below can be used directly as pixel coordinates.
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-r"),
                                QStringLiteral("72"), QStringLiteral("-gray"),
                                QStringLiteral("-singlefile"), file, immagine}),
             0);
    const QImage pagina(immagine + QStringLiteral(".pgm"));
    QVERIFY(!pagina.isNull());
    // A pixel counts as dark when its grey value is below 128, halfway down the 0 to 255 scale.
    const auto scuro = [&](double x, double y) {
        return qGray(pagina.pixel(qRound(marginiPt().left() + x), qRound(marginiPt().top() + y))) <
               128;
    };
    // The checks look at two points on the rule, one 5 points below it, and one beyond each end (x
    // 80 and 320). Together these test the rule's position, thickness and length.
    QVERIFY(scuro(200.0, 200.0));
    QVERIFY(scuro(110.0, 200.0));
    QVERIFY(!scuro(200.0, 205.0));
    QVERIFY(!scuro(80.0, 200.0));
    QVERIFY(!scuro(320.0, 200.0));
}

void TestStampanteQt::scrittaEGrigio() {
    // A text written at a place starts there with its baseline where asked, on the page of the
    // next line, without moving the cursor; grey lines are grey and black ones black again.
    const QString file = cartella_.filePath(QStringLiteral("scritta.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    {
        StampanteQt stampante(printer);
        stampante.nomeCarattere("Arial");
        stampante.dimensioneCarattere(20.0f);
        const std::array voci = {VoceStampata{"Riga"}};
        stampante.riga(voci);
        QVERIFY(stampante.nuovaPagina());
        // Writes "7" at 20 points with its baseline 300 points down on page 2. The font is then
        // changed to 8 points before "Piccolo" is written.
        stampante.scrivi(150.0, 300.0, "7");
        stampante.dimensioneCarattere(8.0f);
        stampante.scrivi(40.0, 100.0, "Piccolo");
        // scrivi does not move the cursor, so after two texts on the new page it is still 0.
        QCOMPARE(stampante.cursore(), 0.0);
        // With grey 0.7, the first rule should render near 0.7 × 255 ≈ 178. Setting grey back to
        // 0.0 must make the next rule black again.
        stampante.grigio(0.7);
        stampante.linea(100.0, 400.0, 300.0, 400.0, 3.0);
        stampante.grigio(0.0);
        stampante.linea(100.0, 450.0, 300.0, 450.0, 3.0);
        QCOMPARE(stampante.pagine(), 2);
        QVERIFY(stampante.fineDocumento());
    }
    const auto parole = prova::parole(file);
    const auto sette = std::find_if(parole.begin(), parole.end(), [](const prova::Parola& p) {
        return p.testo == QLatin1String("7");
    });
    QVERIFY(sette != parole.end());
    QCOMPARE(sette->pagina, 1);
    // The "7" must start within 1.5 points of the 150 points asked for, counted from the left
    // margin.
    QVERIFY(std::abs(sette->xMin - (marginiPt().left() + 150.0)) < 1.5);
    // The baseline at 300 points: the box's top is an ascent above it, its bottom a descent
    // below.
    QVERIFY(sette->yMin < marginiPt().top() + 300.0 - 12.0);
    QVERIFY(sette->yMax > marginiPt().top() + 300.0 && sette->yMax < marginiPt().top() + 306.0);
    const auto piccolo = std::find_if(parole.begin(), parole.end(), [](const prova::Parola& p) {
        return p.testo == QLatin1String("Piccolo");
    });
    QVERIFY(piccolo != parole.end());
    // An 8-point text has a box under 10 points tall. This shows that dimensioneCarattere took
    // effect between the two calls to scrivi.
    QVERIFY(piccolo->yMax - piccolo->yMin < 10.0);

    const QString immagine = cartella_.filePath(QStringLiteral("scritta"));
    QCOMPARE(QProcess::execute(QStringLiteral("pdftoppm"),
                               {QStringLiteral("-f"), QStringLiteral("2"), QStringLiteral("-r"),
                                QStringLiteral("72"), QStringLiteral("-gray"),
                                QStringLiteral("-singlefile"), file, immagine}),
             0);
    const QImage pagina(immagine + QStringLiteral(".pgm"));
    QVERIFY(!pagina.isNull());
    const auto grigio = [&](double x, double y) {
        return qGray(pagina.pixel(qRound(marginiPt().left() + x), qRound(marginiPt().top() + y)));
    };
    QVERIFY(std::abs(grigio(200.0, 400.0) - 178) < 20);
    QVERIFY(grigio(200.0, 450.0) < 40);
    // Halfway between the two rules, at y 425, the page must be nearly white. This shows that
    // neither 3-point rule spread toward the other.
    QVERIFY(grigio(200.0, 425.0) > 240);
}

void TestStampanteQt::nessunaPaginaVuotaInFondo() {
    const QString file = cartella_.filePath(QStringLiteral("tre-copie.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    StampanteQt stampante(printer);
    const auto esito = lavoro::stampaFoglio(
        stampante, foglioDi("Tre copie", 3.0, 2, false, limiti::interi100, {nomi::addizioni}));
    QCOMPARE(esito, lavoro::EsitoStampa::completato);
    // Three copies must make three pages, each carrying its heading, with no blank page after the
    // last copy.
    QCOMPARE(stampante.pagine(), 3);
    QCOMPARE(prova::pagine(file), 3);
    const QStringList pagine = prova::testoPagine(file);
    QCOMPARE(pagine.size(), 3);
    for (const QString& p : pagine) {
        QVERIFY(p.contains(QStringLiteral("Tre copie")));
    }
}

void TestStampanteQt::nienteDaStampare() {
    const QString file = cartella_.filePath(QStringLiteral("vuoto.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    StampanteQt stampante(printer);
    // With zero copies there is nothing to print. The job still reports completion, no page is
    // started, and the PDF file is never created.
    const auto esito = lavoro::stampaFoglio(
        stampante, foglioDi("Niente", 0.0, 1, false, limiti::interi100, {nomi::addizioni}));
    QCOMPARE(esito, lavoro::EsitoStampa::completato);
    QCOMPARE(stampante.pagine(), 0);
    QVERIFY(!QFile::exists(file));
}

void TestStampanteQt::intestazioneQualsiasi_data() {
    QTest::addColumn<QString>("comando");
    // The rows cover empty headings, very long ones, mixed scripts with right-to-left text and an
    // emoji, and control characters including a NUL. Every row must still print one page.
    QTest::newRow("empty") << QString();
    QTest::newRow("5000 letters") << QString(5000, QLatin1Char('A'));
    QTest::newRow("mixed scripts") << QStringLiteral(
        "Compito \u00e8 \u0627\u0644\u0639\u0631\u0628\u064a\u0629 \u4e2d\u6587 "
        "\u0420\u0443\u0441\u0441\u043a\u0438\u0439 \U0001F600 \u05e2\u05d1\u05e8\u05d9\u05ea");
    QTest::newRow("long mixed scripts")
        << QStringLiteral("\u4e2d\u6587 \u0627\u0644\u0639\u0631\u0628\u064a\u0629 \U0001F600 ")
               .repeated(800);
    QTest::newRow("control characters") << QStringLiteral("a\tb\nc\rd\u0000e\u200f");
}

void TestStampanteQt::intestazioneQualsiasi() {
    QFETCH(QString, comando);
    const QString file = cartella_.filePath(QStringLiteral("intestazione.pdf"));
    // All rows write to the same path. Removing the file first means a file left by an earlier row
    // cannot satisfy the page count.
    QFile::remove(file);
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    StampanteQt stampante(printer);
    const auto esito = lavoro::stampaFoglio(
        stampante,
        foglioDi(comando.toStdString(), 1.0, 2, true, limiti::decimali999, {nomi::addizioni}));
    QCOMPARE(esito, lavoro::EsitoStampa::completato);
    QCOMPARE(prova::pagine(file), 1);
    // Right-to-left headings may reorder the extracted text, but every operation is there.
    QCOMPARE(prova::testoPagine(file).join(QString()).count(QLatin1Char('=')), 40);
}

void TestStampanteQt::marginiDellaStampante_data() {
    QTest::addColumn<QMarginsF>("minimi");
    QTest::addColumn<QMarginsF>("attesi");
    // The sheets' own margins: the foot stands on the bottom one, 10 mm from the edge.
    QTest::newRow("a PDF, no least margins") << QMarginsF() << QMarginsF(12.0, 6.0, 12.0, 10.0);
    QTest::newRow("an office printer, 4.2 mm all round")
        << QMarginsF(4.2, 4.2, 4.2, 4.2) << QMarginsF(12.0, 6.0, 12.0, 10.0);
    // Each side takes the larger of the sheet's margin and the printer's least margin. For
    // example, (3, 8, 3, 16) against (12, 6, 12, 10) gives (12, 8, 12, 16).
    QTest::newRow("a printer that cannot print the last 16 mm")
        << QMarginsF(3.0, 8.0, 3.0, 16.0) << QMarginsF(12.0, 8.0, 12.0, 16.0);
}

void TestStampanteQt::marginiDellaStampante() {
    // Where the printer reports a printable area, the page stays inside it (and the foot with
    // it).
    QFETCH(QMarginsF, minimi);
    QFETCH(QMarginsF, attesi);
    const QPageLayout layout = StampanteQt::impaginazione(QPageSize(QPageSize::A4), minimi);
    // The layout is kept in millimetres. The expected margins are therefore compared in
    // millimetres, while the other tests convert to points.
    QCOMPARE(layout.units(), QPageLayout::Millimeter);
    QCOMPARE(layout.margins(), attesi);
}

void TestStampanteQt::larghezzeDelCarattere_data() {
    QTest::addColumn<QString>("testo");
    QTest::newRow("a digit") << QStringLiteral("7");
    QTest::newRow("the space") << QStringLiteral(" ");
    QTest::newRow("an operation") << QStringLiteral("1.234 + 56 =");
    QTest::newRow("a letter with an accent") << QStringLiteral("\u00e8");
    QTest::newRow("nothing") << QString();
}

void TestStampanteQt::larghezzeDelCarattere() {
    // Widths are remembered per font: after the font changed and came back, in between two
    // measures of the same text, each is the width a fresh measure in the font in effect gives.
    QFETCH(QString, testo);
    const std::string utf8 = testo.toStdString();
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, cartella_.filePath(QStringLiteral("larghezze.pdf")), QPageSize::A4);
    StampanteQt stampante(printer);
    // Qt measures in device pixels. Dividing by logicalDpiY / 72 turns a width into points, the
    // unit stampante.larghezza reports.
    const double scala = printer.logicalDpiY() / 72.0;
    const auto attesa = [&](const char* nome, double punti) {
        QFont font(QString::fromLatin1(nome));
        font.setPointSizeF(punti);
        return QFontMetricsF(font, &printer).horizontalAdvance(testo) / scala;
    };
    struct Passo {
        const char* nome;
        float punti;
    };
    // The font goes Arial 12, Arial 30, Comic Sans MS 30, then back to Arial 12. The return to
    // Arial 12 after two other fonts is the case where a width remembered from another font could
    // be handed back.
    for (const Passo passo : {Passo{"Arial", 12.0f}, Passo{"Arial", 30.0f},
                              Passo{"Comic Sans MS", 30.0f}, Passo{"Arial", 12.0f}}) {
        stampante.nomeCarattere(passo.nome);
        stampante.dimensioneCarattere(passo.punti);
        // Each text is measured twice in the same font. The first measure may fill what the
        // printer remembers, and the second must give the same width.
        for (int volta = 0; volta < 2; ++volta) {
            QCOMPARE(stampante.larghezza(utf8), attesa(passo.nome, passo.punti));
        }
    }
    // Arial 12 is in effect here, so any text that is not blank must come out narrower than in
    // Arial 30. Blank and empty texts are skipped.
    if (!testo.trimmed().isEmpty()) {
        QVERIFY(stampante.larghezza(utf8) < attesa("Arial", 30.0f));
    }
}

void TestStampanteQt::larghezzeDiMoltiTesti_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<double>("punti");
    QTest::newRow("Arial, operations") << QStringLiteral("Arial") << 15.0;
    QTest::newRow("Arial, keys") << QStringLiteral("Arial") << 11.0;
    QTest::newRow("Arial, large print") << QStringLiteral("Arial") << 24.0;
    QTest::newRow("Comic Sans MS, headings") << QStringLiteral("Comic Sans MS") << 18.0;
}

void TestStampanteQt::larghezzeDiMoltiTesti() {
    // A job measures thousands of texts in a few fonts, and a long job measures them from what
    // it learnt of the font: each width is still the one a fresh measure of the whole text
    // gives, kerning and rounding included, for operations, results, signs in any order and
    // texts with letters.
    QFETCH(QString, nome);
    QFETCH(double, punti);
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, cartella_.filePath(QStringLiteral("molti.pdf")), QPageSize::A4);
    StampanteQt stampante(printer);
    stampante.nomeCarattere(nome.toStdString());
    stampante.dimensioneCarattere(static_cast<float>(punti));
    QFont font(nome);
    font.setPointSizeF(punti);
    const QFontMetricsF metriche(font, &printer);
    const double scala = printer.logicalDpiY() / 72.0;

    // A fixed seed gives the same 3000 texts on every run, so a failing text can be found again by
    // its index.
    std::mt19937 casuale(27);
    const auto numero = [&casuale] {
        const int n = std::uniform_int_distribution<int>(0, 999999)(casuale);
        // Puts a point every three digits from the right. For example, 123456 becomes "123.456"
        // and 1234 becomes "1.234", while 999 has no point because the loop starts at i = 0.
        std::string t = std::to_string(n);
        // Thousands separated by points, as the sheets write them.
        for (int i = static_cast<int>(t.size()) - 3; i > 0; i -= 3) {
            t.insert(static_cast<std::size_t>(i), 1, '.');
        }
        return t;
    };
    const std::string segni = "0123456789 .,+-x:=()";
    const std::array<std::string, 4> operazioni = {" + ", " - ", " x ", " : "};
    for (int i = 0; i < 3000; ++i) {
        std::string testo;
        // A quarter of the texts are operations, and i / 4 % 4 cycles through the four signs.
        // Another quarter is random strings of 2 to 14 characters from segni. The rest are texts
        // with letters.
        switch (i % 4) {
            case 0:
            case 1:
                testo =
                    numero() + operazioni[static_cast<std::size_t>(i / 4 % 4)] + numero() + " =";
                break;
            case 2: {
                const auto lunghezza = std::uniform_int_distribution<std::size_t>(2, 14)(casuale);
                for (std::size_t c = 0; c < lunghezza; ++c) {
                    testo += segni[std::uniform_int_distribution<std::size_t>(
                        0, segni.size() - 1)(casuale)];
                }
                break;
            }
            default:
                // Adds an em dash and the pairs "AV" and "fi", which a font may kern or join.
                // These test that the width is taken from the whole text, not only from single
                // characters.
                testo = "Copia " + numero() + ", pagina " + numero() + " \u2014 AV Te fi";
        }
        const double attesa = metriche.horizontalAdvance(QString::fromStdString(testo)) / scala;
        // The widths are compared exactly, without a tolerance. On failure, both values are
        // printed to 17 significant digits so that even a difference in the last bits shows.
        if (stampante.larghezza(testo) != attesa) {
            QFAIL(qPrintable(QStringLiteral("\"%1\" (text %2): %3 instead of %4")
                                 .arg(QString::fromStdString(testo))
                                 .arg(i)
                                 .arg(stampante.larghezza(testo), 0, 'g', 17)
                                 .arg(attesa, 0, 'g', 17)));
        }
    }
}

QTEST_MAIN(TestStampanteQt)
#include "tst_stampanteqt.moc"
