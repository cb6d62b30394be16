// SPDX-License-Identifier: GPL-3.0-or-later
// The QR codes of the copies read back as a scanner would see them: each PDF page rendered at
// 300 dpi (pdftoppm) and decoded with ZBar (zbarimg) gives the very code printed in its foot,
// on every layout, on A4 and Letter, from the print dialog's job, its preview and the command
// line; without the QR code there is none, and the page is otherwise the same.

#include <QDir>
#include <QImage>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <algorithm>

#include "anteprima.h"
#include "destinazioni.h"
#include "destinazioniqt.h"
#include "fogliqr.h"
#include "pdf.h"
#include "piede.h"

using namespace numerello;
using prova::Parola;

namespace {

struct Carta {
    const char* nome;
    QPageSize::PageSizeId id;
};
constexpr std::array kCarte = {Carta{"A4", QPageSize::A4}, Carta{"Letter", QPageSize::Letter}};

/// The resolution of an office scan.
constexpr int kDpiScansione = 300;

/// A copy's code as printed.
const QRegularExpression kCodice(QStringLiteral("^[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}$"));

/// Words of the foot are in 7-point type; the titles of keys, which name codes too, are larger.
constexpr double kAltezzaMassimaPiede = 9.5;

/// Renders every page of `pdf` into `cartella` as grey images, in page order (plain PGM files:
/// encoding PNG would take most of the time).
QStringList immagini(const QString& pdf, const QString& cartella, int dpi) {
    const QString radice = QDir(cartella).filePath(QStringLiteral("pagina"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"), pdf, radice});
    if (!p.waitForFinished(120000) || p.exitCode() != 0) {
        qWarning("pdftoppm failed: %s", p.readAllStandardError().constData());
        return {};
    }
    QStringList file = QDir(cartella).entryList({QStringLiteral("pagina-*.pgm")}, QDir::Files);
    // pdftoppm pads the page numbers to one width, so the names sort in page order.
    std::sort(file.begin(), file.end());
    for (QString& f : file) {
        f = QDir(cartella).filePath(f);
    }
    return file;
}

/// What ZBar reads on each page of `pdf` rendered at `dpi`: the texts of its QR codes, sorted.
/// An empty list when rendering or reading failed.
std::vector<QStringList> letti(const QString& pdf, int dpi) {
    const QTemporaryDir cartella;
    const QStringList pagine = immagini(pdf, cartella.path(), dpi);
    if (pagine.isEmpty()) {
        return {};
    }
    QProcess p;
    p.start(QStringLiteral("zbarimg"),
            QStringList{QStringLiteral("--xml"), QStringLiteral("-q")} + pagine);
    // 4: no symbol was found on any page.
    if (!p.waitForFinished(120000) || (p.exitCode() != 0 && p.exitCode() != 4)) {
        qWarning("zbarimg failed: %s", p.readAllStandardError().constData());
        return {};
    }
    const QString xml = QString::fromUtf8(p.readAllStandardOutput());
    std::vector<QStringList> codici(static_cast<std::size_t>(pagine.size()));
    static const QRegularExpression elemento(
        QStringLiteral(
            R"re(<source href='([^']*)'>|<symbol type='([^']*)'[^>]*>.*?<data><!\[CDATA\[(.*?)\]\]></data>)re"),
        QRegularExpression::DotMatchesEverythingOption);
    qsizetype pagina = -1;
    for (auto it = elemento.globalMatch(xml); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            pagina = pagine.indexOf(m.captured(1));
            continue;
        }
        if (pagina < 0) {
            return {};
        }
        codici[static_cast<std::size_t>(pagina)]
            << (m.captured(2) == QLatin1String("QR-Code") ? m.captured(3)
                                                          : QStringLiteral("?") + m.captured(2));
    }
    for (QStringList& c : codici) {
        c.sort();
    }
    return codici;
}

/// The codes printed in the feet of each page, sorted.
std::vector<QStringList> scritti(const std::vector<Parola>& parole, int pagine) {
    std::vector<QStringList> codici(static_cast<std::size_t>(pagine));
    for (const Parola& p : parole) {
        if (kCodice.match(p.testo).hasMatch() && p.yMax - p.yMin < kAltezzaMassimaPiede) {
            codici[static_cast<std::size_t>(p.pagina)] << p.testo;
        }
    }
    for (QStringList& c : codici) {
        c.sort();
    }
    return codici;
}

QString salva(const QTemporaryDir& cartella, const Foglio& foglio, QPageSize::PageSizeId formato,
              const QString& nome) {
    const QString file = cartella.filePath(nome + QStringLiteral(".pdf"));
    const auto risultato = destinazioni::salvaPdf(foglio, file, QPageSize(formato));
    return risultato.esito == destinazioni::EsitoDestinazione::fatto ? file : QString();
}

QString elenco(const std::vector<QStringList>& codici) {
    QStringList pagine;
    for (const QStringList& c : codici) {
        pagine << QLatin1Char('[') + c.join(QLatin1Char(' ')) + QLatin1Char(']');
    }
    return pagine.join(QLatin1Char(' '));
}

/// Where a QR code may stand on a page, in points: left of the number of each foot with a code,
/// on the foot's line, with a little to spare.
std::vector<QRectF> postiQr(const std::vector<Parola>& parole, int pagina) {
    std::vector<QRectF> posti;
    const double lato = lavoro::kLatoQrMm * kPuntiPerMillimetro;
    for (const Parola& codice : parole) {
        if (codice.pagina != pagina || !kCodice.match(codice.testo).hasMatch() ||
            codice.yMax - codice.yMin >= kAltezzaMassimaPiede) {
            continue;
        }
        // The number is the foot's first word after the name blank.
        double numero = codice.xMin;
        for (const Parola& p : parole) {
            if (p.pagina == pagina && std::abs(p.yMax - codice.yMax) < 0.5 &&
                p.testo != QLatin1String("Nome") && !p.testo.startsWith(QLatin1Char('_'))) {
                numero = std::min(numero, p.xMin);
            }
        }
        constexpr double kAgio = 3.0;
        posti.emplace_back(QPointF(numero - 2.0 * lato, codice.yMax - lato - kAgio),
                           QPointF(numero, codice.yMax + kAgio));
    }
    return posti;
}

}  // namespace

class TestQrLetto : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void letto_data();
    void letto();
    void senzaQr_data();
    void senzaQr();
    void rigaComando_data();
    void rigaComando();
    void anteprima_data();
    void anteprima();

  private:
    QTemporaryDir cartella_;
};

void TestQrLetto::initTestCase() {
    QVERIFY(cartella_.isValid());
    QVERIFY2(!QStandardPaths::findExecutable(QStringLiteral("zbarimg")).isEmpty(),
             "zbarimg (Debian package zbar-tools) is needed");
    QVERIFY(!QStandardPaths::findExecutable(QStringLiteral("pdftoppm")).isEmpty());
}

void TestQrLetto::letto_data() {
    QTest::addColumn<int>("foglio");  // among prova::fogliQr()
    QTest::addColumn<int>("carta");
    const std::vector<prova::FoglioDiProva> fogli = prova::fogliQr();
    for (std::size_t f = 0; f < fogli.size(); ++f) {
        for (std::size_t c = 0; c < kCarte.size(); ++c) {
            QTest::newRow((fogli[f].nome + ", " + kCarte[c].nome).c_str())
                << static_cast<int>(f) << static_cast<int>(c);
        }
    }
}

void TestQrLetto::letto() {
    // Every page reads as the codes its feet print, one QR code for each: the pupils' copies,
    // the teacher's, the worked keys of column copies, copies made again from their codes; the
    // pages of keys of row copies have no foot and no QR code.
    QFETCH(int, foglio);
    QFETCH(int, carta);
    const Foglio f = prova::fogliQr()[static_cast<std::size_t>(foglio)].foglio;
    const QString file = salva(cartella_, f, kCarte[static_cast<std::size_t>(carta)].id,
                               QStringLiteral("letto-%1-%2").arg(foglio).arg(carta));
    QVERIFY(!file.isEmpty());
    const int pagine = prova::pagine(file);
    const std::vector<QStringList> attesi = scritti(prova::parole(file), pagine);
    const auto conCodice = std::count_if(attesi.begin(), attesi.end(),
                                         [](const QStringList& c) { return !c.isEmpty(); });
    QVERIFY(conCodice > 0);
    const std::vector<QStringList> visti = letti(file, kDpiScansione);
    QVERIFY2(visti == attesi,
             qPrintable(QStringLiteral("read %1, printed %2").arg(elenco(visti), elenco(attesi))));
}

void TestQrLetto::senzaQr_data() {
    letto_data();
}

void TestQrLetto::senzaQr() {
    // Without the QR code nothing is read, every word stands where it stood, and the pages look
    // the same but where the QR codes were.
    QFETCH(int, foglio);
    QFETCH(int, carta);
    const Foglio f = prova::fogliQr()[static_cast<std::size_t>(foglio)].foglio;
    Foglio senza = f;
    senza.codiceQr = false;
    const auto id = kCarte[static_cast<std::size_t>(carta)].id;
    const QString conQr =
        salva(cartella_, f, id, QStringLiteral("con-%1-%2").arg(foglio).arg(carta));
    const QString senzaQr =
        salva(cartella_, senza, id, QStringLiteral("senza-%1-%2").arg(foglio).arg(carta));
    QVERIFY(!conQr.isEmpty() && !senzaQr.isEmpty());
    const int pagine = prova::pagine(conQr);
    QCOMPARE(prova::pagine(senzaQr), pagine);
    const std::vector<QStringList> nessuno(static_cast<std::size_t>(pagine));
    QVERIFY(letti(senzaQr, kDpiScansione) == nessuno);

    const std::vector<Parola> parole = prova::parole(conQr);
    const std::vector<Parola> paroleSenza = prova::parole(senzaQr);
    QCOMPARE(paroleSenza.size(), parole.size());
    for (std::size_t i = 0; i < parole.size(); ++i) {
        const Parola& a = parole[i];
        const Parola& b = paroleSenza[i];
        QVERIFY2(a.pagina == b.pagina && a.testo == b.testo && a.xMin == b.xMin &&
                     a.yMin == b.yMin && a.xMax == b.xMax && a.yMax == b.yMax,
                 qPrintable(a.testo + QStringLiteral(" / ") + b.testo));
    }

    // Pixel by pixel at 72 dpi, a pixel a point.
    const QTemporaryDir con;
    const QTemporaryDir senzaDir;
    const QStringList immaginiCon = immagini(conQr, con.path(), 72);
    const QStringList immaginiSenza = immagini(senzaQr, senzaDir.path(), 72);
    QCOMPARE(immaginiCon.size(), pagine);
    QCOMPARE(immaginiSenza.size(), pagine);
    std::vector<prova::Pagina> formati;
    prova::parole(conQr, &formati);
    for (int p = 0; p < pagine; ++p) {
        const QImage a(immaginiCon[p]);
        const QImage b(immaginiSenza[p]);
        QCOMPARE(a.size(), b.size());
        const double scala = a.width() / formati[static_cast<std::size_t>(p)].larghezza;
        const std::vector<QRectF> posti = postiQr(parole, p);
        int diversi = 0;
        for (int y = 0; y < a.height(); ++y) {
            for (int x = 0; x < a.width(); ++x) {
                if (a.pixel(x, y) == b.pixel(x, y)) {
                    continue;
                }
                ++diversi;
                const QPointF punto(x / scala, y / scala);
                const bool nelPosto = std::any_of(
                    posti.begin(), posti.end(), [&](const QRectF& r) { return r.contains(punto); });
                QVERIFY2(nelPosto,
                         qPrintable(
                             QStringLiteral("page %1: pixel %2, %3 differs").arg(p).arg(x).arg(y)));
            }
        }
        QCOMPARE(diversi > 0, !posti.empty());
    }
}

void TestQrLetto::rigaComando_data() {
    QTest::addColumn<QStringList>("argomenti");
    QTest::addColumn<bool>("qr");
    const QStringList scheda = {"scheda",      "--intervallo", "999", "--tipi",
                                "Sottrazioni", "--operazioni", "20",  "--copie",
                                "2",           "--seme",       "35"};
    QTest::newRow("scheda") << scheda << true;
    QTest::newRow("scheda --senza-qr") << (scheda + QStringList{"--senza-qr"}) << false;
    QTest::newRow("scheda --in-colonna --soluzioni-sul-foglio")
        << (scheda + QStringList{"--in-colonna", "--soluzioni-sul-foglio"}) << true;
    // The codes of the two copies of the sheet above.
    QTest::newRow("ristampa") << QStringList{"ristampa", "%1", "%2"} << true;
    QTest::newRow("ristampa --senza-qr")
        << QStringList{"ristampa", "%1", "%2", "--senza-qr"} << false;
}

void TestQrLetto::rigaComando() {
    // The command line prints the QR codes, and --senza-qr leaves them out, for new sheets and
    // for copies printed again from their codes.
    QFETCH(QStringList, argomenti);
    QFETCH(bool, qr);
    Foglio f = prova::foglioQr(limiti::interi999, 2, nomi::sottrazioni, 2, 35);
    // The codes the sheet above prints (its job seed is the --seme).
    const QString primo = QString::fromStdString(codiceDi(copia(f, 1)));
    const QString secondo = QString::fromStdString(codiceDi(copia(f, 2)));
    for (QString& a : argomenti) {
        a = a == QLatin1String("%1") ? primo : a == QLatin1String("%2") ? secondo : a;
    }
    const QString file = cartella_.filePath(
        QStringLiteral("riga-%1.pdf").arg(QString::fromLatin1(QTest::currentDataTag()).size()));
    QProcess p;
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA), argomenti + QStringList{"--pdf", file});
    QVERIFY(p.waitForFinished(120000));
    QVERIFY2(p.exitCode() == 0, p.readAllStandardError().constData());
    const int pagine = prova::pagine(file);
    QVERIFY(pagine >= 2);
    const std::vector<QStringList> attesi = scritti(prova::parole(file), pagine);
    QVERIFY(std::none_of(attesi.begin(), attesi.end(),
                         [](const QStringList& c) { return c.isEmpty(); }));
    if (argomenti.contains(primo)) {
        QCOMPARE(attesi, (std::vector<QStringList>{{primo}, {secondo}}));
    }
    const std::vector<QStringList> visti = letti(file, kDpiScansione);
    const std::vector<QStringList> nessuno(static_cast<std::size_t>(pagine));
    QVERIFY2(visti == (qr ? attesi : nessuno),
             qPrintable(QStringLiteral("read %1, printed %2").arg(elenco(visti), elenco(attesi))));
}

void TestQrLetto::anteprima_data() {
    QTest::addColumn<int>("foglio");  // among prova::fogliQr()
    const std::vector<prova::FoglioDiProva> fogli = prova::fogliQr();
    for (std::size_t f = 0; f < fogli.size(); ++f) {
        if (fogli[f].nome == "large print with the name line" ||
            fogli[f].nome == "two copies per page" || fogli[f].nome == "teacher's copy in column") {
            QTest::newRow(fogli[f].nome.c_str()) << static_cast<int>(f);
        }
    }
}

void TestQrLetto::anteprima() {
    // The print preview shows the QR codes on every page, its later pages too (a preview
    // records each page apart, and what a page draws must be set up on it anew), as the saved
    // PDF file has them.
    QFETCH(int, foglio);
    Foglio f = prova::fogliQr()[static_cast<std::size_t>(foglio)].foglio;
    f.copie = 3;
    const QString salvato =
        salva(cartella_, f, QPageSize::A4, QStringLiteral("salvato-%1").arg(foglio));
    QVERIFY(!salvato.isEmpty());
    QPrinter printer(QPrinter::HighResolution);
    destinazioni::prepara(printer, QPageSize(QPageSize::A4));
    QPrintPreviewWidget widget(&printer);
    connect(&widget, &QPrintPreviewWidget::paintRequested,
            [&f](QPrinter* p) { destinazioni::disegna(*p, f); });
    widget.updatePreview();
    const int pagine = prova::pagine(salvato);
    QCOMPARE(widget.pageCount(), pagine);
    const QString mostrato = cartella_.filePath(QStringLiteral("anteprima-%1.pdf").arg(foglio));
    QVERIFY(prova::pdfAnteprima(widget, printer, mostrato));
    const std::vector<QStringList> attesi = scritti(prova::parole(salvato), pagine);
    QVERIFY(std::all_of(attesi.begin(), attesi.end(),
                        [](const QStringList& c) { return !c.isEmpty(); }));
    const std::vector<QStringList> visti = letti(mostrato, kDpiScansione);
    QVERIFY2(visti == attesi,
             qPrintable(QStringLiteral("read %1, printed %2").arg(elenco(visti), elenco(attesi))));
}

QTEST_MAIN(TestQrLetto)
#include "tst_qrletto.moc"
