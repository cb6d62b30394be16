// SPDX-License-Identifier: GPL-3.0-or-later
// The Qt printer backend, printing to PDF files that are read back with pdfinfo and pdftotext.

#include <QFontMetricsF>
#include <QPrinter>
#include <QTemporaryDir>
#include <QtTest>

#include "lavoro.h"
#include "nomi.h"
#include "pdf.h"
#include "stampanteqt.h"
#include "strutture.h"

using namespace numerello;

namespace {

void prepara(QPrinter& printer, const QString& file, QPageSize::PageSizeId formato) {
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    printer.setPageLayout(StampanteQt::impaginazione(QPageSize(formato)));
}

QMarginsF marginiPt() {
    return StampanteQt::impaginazione(QPageSize(QPageSize::A4)).margins(QPageLayout::Point);
}

QString spaziUnici(QString t) {
    return t.simplified();
}

}  // namespace

class TestStampanteQt : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void dueCopieDueColonne();
    void righeNonPerse_data();
    void righeNonPerse();
    void salti_data();
    void salti();
    void colonneAllineate_data();
    void colonneAllineate();
    void nessunaPaginaVuotaInFondo();
    void nienteDaStampare();
    void intestazioneQualsiasi_data();
    void intestazioneQualsiasi();

  private:
    QTemporaryDir cartella_;
};

void TestStampanteQt::initTestCase() {
    QVERIFY(cartella_.isValid());
    if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty() ||
        QStandardPaths::findExecutable(QStringLiteral("pdfinfo")).isEmpty()) {
        QFAIL("pdfinfo and pdftotext (poppler-utils) are needed");
    }
}

void TestStampanteQt::dueCopieDueColonne() {
    Casuale casuale(42);
    Lista lista;
    const Fascia& fascia = *fasciaPerLimite(limiti::interi999999);
    const QString file = cartella_.filePath(QStringLiteral("due-copie.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    StampanteQt stampante(printer);

    const std::array<std::string_view, 4> menu = {nomi::addizioni2, nomi::sottrazioni,
                                                  nomi::moltiplicazioni2, nomi::divisioni2};
    std::vector<QStringList> generate(1);  // operations invented for each copy
    const lavoro::Foglio foglio{"Verifica di aritmetica", 2.0, 4, true};
    const auto esito = lavoro::stampaFogli(
        stampante, foglio, lista,
        [&](int ind) {
            lavoro::generaDaMenu(menu[std::size_t(ind)], fascia, lista, casuale);
            for (const auto& t : lista) {
                generate.back() << QString::fromStdString(t);
            }
        },
        [&](std::int64_t) {
            generate.emplace_back();
            return true;
        });
    QCOMPARE(esito, lavoro::Esito::completato);
    QCOMPARE(prova::pagine(file), 2);
    const QStringList pagine = prova::testoPagine(file);
    QCOMPARE(pagine.size(), 2);
    for (int p = 0; p < 2; ++p) {
        const QString testo = spaziUnici(pagine[p]);
        QVERIFY(testo.startsWith(QStringLiteral("Verifica di aritmetica")));
        for (int h = 1; h <= 8; ++h) {
            QVERIFY2(testo.contains(QStringLiteral("%1)").arg(h)), qPrintable(testo));
        }
        QCOMPARE(generate[std::size_t(p)].size(), 80);
        for (const QString& operazione : generate[std::size_t(p)]) {
            QVERIFY(operazione.endsWith(QStringLiteral(" =")));
            QVERIFY2(testo.contains(operazione), qPrintable(operazione + " missing in: " + testo));
        }
    }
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
    const Fascia& fascia = *fasciaPerLimite(limiti::interi9999);
    Casuale casuale(7);
    Lista lista;
    const QString file = cartella_.filePath(QStringLiteral("righe-%1.pdf").arg(formato));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::PageSizeId(formato));
    StampanteQt stampante(printer);
    QStringList generate;
    const auto esito = lavoro::stampaFogli(
        stampante, lavoro::Foglio{"Intestazione", 1.0, 4, false}, lista, [&](int) {
            lavoro::generaDaMenu(nomi::sottrazioni, fascia, lista, casuale);
            for (int k = 1; k <= 10; ++k) {
                generate << QString::fromStdString(lista[k]);
            }
        });
    QCOMPARE(esito, lavoro::Esito::completato);
    const int pagine = prova::pagine(file);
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
        QVERIFY2(parola.yMin >= marginiPt().top() - 1.0, qPrintable(parola.testo));
        QVERIFY2(parola.yMax <= pagina.altezza - marginiPt().bottom() + 1.0,
                 qPrintable(parola.testo));
        ++numeroParole;
    }
    QVERIFY(numeroParole > 40 * 3);
}

void TestStampanteQt::salti_data() {
    QTest::addColumn<QString>("prima");
    QTest::addColumn<int>("salti");
    QTest::addColumn<QString>("seconda");
    QTest::addColumn<int>("zona");  // where the second item starts, in zones from the margin
    QTest::newRow("header: two jumps after a short item") << "   1)" << 2 << "2)" << 2;
    QTest::newRow("one jump after a short item") << "A" << 1 << "B" << 1;
    QTest::newRow("three jumps") << "A" << 3 << "B" << 3;
    // 8 blanks and 20 W are 316.7 pt at 15 pt, past the third zone: one jump reaches the 4th.
    QTest::newRow("one jump after an item longer than a zone")
        << "        WWWWWWWWWWWWWWWWWWWW" << 1 << "B" << 4;
}

void TestStampanteQt::salti() {
    // A zone is 14 average character widths: for Arial (and the metric-compatible Liberation
    // Sans) the frequency-weighted average is 904.46/2048 of the size.
    QFETCH(QString, prima);
    QFETCH(int, salti);
    QFETCH(QString, seconda);
    QFETCH(int, zona);
    const QString file = cartella_.filePath(QStringLiteral("salti.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);

    constexpr double kZonaPt = 14.0 * 15.0 * 904.46 / 2048.0;
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(15.0);
    const double larghezzaZona =
        StampanteQt::larghezzaZona(carattere, &printer) * 72.0 / printer.resolution();
    QVERIFY2(std::abs(larghezzaZona - kZonaPt) < 0.3, qPrintable(QString::number(larghezzaZona)));
    const double attesoPt = marginiPt().left() + zona * kZonaPt;

    {
        StampanteQt stampante(printer);
        stampante.nomeCarattere("Arial");
        stampante.dimensioneCarattere(15.0f);
        const std::array voci = {Voce{0, prima.toStdString()}, Voce{salti, seconda.toStdString()}};
        stampante.riga(voci);
        QVERIFY(stampante.fineDocumento());
    }
    const auto parole = prova::parole(file);
    const auto trovata = std::find_if(parole.begin(), parole.end(),
                                      [&](const prova::Parola& p) { return p.testo == seconda; });
    QVERIFY(trovata != parole.end());
    QVERIFY2(std::abs(trovata->xMin - attesoPt) < 1.0,
             qPrintable(QStringLiteral("%1 at %2 pt, expected %3 pt")
                            .arg(seconda)
                            .arg(trovata->xMin)
                            .arg(attesoPt)));
}

void TestStampanteQt::colonneAllineate_data() {
    QTest::addColumn<QString>("sinistra");
    QTest::newRow("L 7: 9 x 8 =") << "9 x 8 =";
    QTest::newRow("L 8 with colon: 84 : 4 =") << "84 : 4 =";
    QTest::newRow("L 9: 45 + 23 =") << "45 + 23 =";
    QTest::newRow("L 10: 145 + 23 =") << "145 + 23 =";
    QTest::newRow("L 11 with colon: 1.234 : 5 =") << "1.234 : 5 =";
    QTest::newRow("L 17: 45.678 + 12.345 =") << "45.678 + 12.345 =";
    QTest::newRow("L 19: 123.456 + 234.567 =") << "123.456 + 234.567 =";
}

void TestStampanteQt::colonneAllineate() {
    // The separator rule puts the right column of a row under the right block header.
    QFETCH(QString, sinistra);
    const QString file = cartella_.filePath(QStringLiteral("colonne.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    {
        StampanteQt stampante(printer);
        stampante.nomeCarattere("Arial");
        stampante.dimensioneCarattere(15.0f);
        const std::array titolo = {Voce{0, "   1)"}, Voce{2, "2)"}};
        stampante.riga(titolo);
        const std::string testo = sinistra.toStdString();
        const std::array riga = {Voce{0, "        " + testo},
                                 Voce{lavoro::saltiSeparatore(testo), "     DESTRA"}};
        stampante.riga(riga);
        QVERIFY(stampante.fineDocumento());
    }
    const auto parole = prova::parole(file);
    const auto x = [&](const QString& parola) {
        const auto it = std::find_if(parole.begin(), parole.end(),
                                     [&](const prova::Parola& p) { return p.testo == parola; });
        return it == parole.end() ? -1.0 : it->xMin;
    };
    const double titolo = x(QStringLiteral("2)"));
    QVERIFY(titolo > 0.0);
    // "     DESTRA" starts with five spaces.
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(15.0);
    const double spazi =
        QFontMetricsF(carattere, &printer).horizontalAdvance(QStringLiteral("     ")) * 72.0 /
        printer.resolution();
    QVERIFY2(std::abs(x(QStringLiteral("DESTRA")) - spazi - titolo) < 1.0,
             qPrintable(QStringLiteral("right column at %1 pt, header at %2 pt")
                            .arg(x(QStringLiteral("DESTRA")) - spazi)
                            .arg(titolo)));
}

void TestStampanteQt::nessunaPaginaVuotaInFondo() {
    const QString file = cartella_.filePath(QStringLiteral("tre-copie.pdf"));
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    StampanteQt stampante(printer);
    const Fascia& fascia = *fasciaPerLimite(limiti::interi100);
    Casuale casuale;
    Lista lista;
    const auto esito = lavoro::stampaFogli(
        stampante, lavoro::Foglio{"Tre copie", 3.0, 2, false}, lista,
        [&](int) { lavoro::generaDaMenu(nomi::addizioni, fascia, lista, casuale); });
    QCOMPARE(esito, lavoro::Esito::completato);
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
    Lista lista;
    const auto esito =
        lavoro::stampaFogli(stampante, lavoro::Foglio{"Niente", 0.0, 1, false}, lista, [](int) {});
    QCOMPARE(esito, lavoro::Esito::completato);
    QCOMPARE(stampante.pagine(), 0);
    QVERIFY(!QFile::exists(file));
}

void TestStampanteQt::intestazioneQualsiasi_data() {
    QTest::addColumn<QString>("comando");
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
    QFile::remove(file);
    QPrinter printer(QPrinter::HighResolution);
    prepara(printer, file, QPageSize::A4);
    StampanteQt stampante(printer);
    const Fascia& fascia = *fasciaPerLimite(limiti::decimali999);
    Casuale casuale;
    Lista lista;
    const auto esito = lavoro::stampaFogli(
        stampante, lavoro::Foglio{comando.toStdString(), 1.0, 2, true}, lista,
        [&](int) { lavoro::generaDaMenu(nomi::addizioni, fascia, lista, casuale); });
    QCOMPARE(esito, lavoro::Esito::completato);
    QCOMPARE(prova::pagine(file), 1);
    // Right-to-left headings may reorder the extracted text, but every operation is there.
    QCOMPARE(prova::testoPagine(file).join(QString()).count(QLatin1Char('=')), 40);
}

QTEST_MAIN(TestStampanteQt)
#include "tst_stampanteqt.moc"
