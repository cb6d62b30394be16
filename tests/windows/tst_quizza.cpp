// SPDX-License-Identifier: GPL-3.0-or-later
// The operations window: how it first appears, the kind buttons and labels filling the text box,
// a kind that is off, the About window and the print dialog it opens, and going back.

#include "aiuti.h"
#include "aspetto.h"
#include "forma.h"
#include "info.h"
#include "inizio.h"
#include "quizza.h"
#include "stampa.h"
#include "strutture.h"

#include <QClipboard>
#include <QFontMetricsF>
#include <QMessageBox>
#include <QMimeData>
#include <QPointer>
#include <QSet>
#include <QSvgRenderer>
#include <QTest>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QTimer>
#include <memory>

using numerello::Inizio;
using numerello::Quizza;
using numerello::Tipo;

namespace {

// What the kind with this seed writes into the window's list, read back slot by slot.
QStringList testiDellaLista(const Quizza& quizza) {
    QStringList testi;
    // Entries 1 through 10 are read, so the list is taken as numbered from 1 and entry 0 is never
    // looked at. The tests compare this list with the ten lines in the text box, in the same
    // order.
    for (int slot = 1; slot <= 10; ++slot) {
        testi.append(QString::fromStdString(quizza.operazioni()[slot]));
    }
    return testi;
}

/// A source that gives the same draws over and over.
class Ciclo : public numerello::Sorgente {
  public:
    explicit Ciclo(std::vector<std::uint32_t> estrazioni) : estrazioni_(std::move(estrazioni)) {}
    // Hands out the stored draws in order and then starts again from the first. A list of n draws
    // therefore repeats with period n: with three draws, the fourth call gives the first one
    // again.
    std::uint32_t estrai24() override {
        const std::uint32_t k = estrazioni_[prossima_];
        // The modulo wraps the index back to 0 after the last draw, so the sequence never runs off
        // the end of the vector.
        prossima_ = (prossima_ + 1) % estrazioni_.size();
        return k;
    }

  private:
    std::vector<std::uint32_t> estrazioni_;
    // Index of the next draw to hand out. It is kept in [0, size) by the wrap in estrai24.
    std::size_t prossima_ = 0;
};

/// The draw that makes the whole-number draw in [lo, hi) give `valore`: the middle of its share.
std::uint32_t per(std::int64_t valore, std::int64_t lo, std::int64_t hi) {
    // Each value in [lo, hi) owns an equal share of kScala, and this returns the middle of the
    // share for `valore`. Example: per(3, 1, 4) gives (2·2+1)·kScala/(2·3) = 5/6 of kScala, which
    // is the middle of the third share, [2/3, 1).
    return static_cast<std::uint32_t>((2 * (valore - lo) + 1) * numerello::Casuale::kScala /
                                      static_cast<std::uint64_t>(2 * (hi - lo)));
}

/// The fraction draw of `millesimi` thousandths, three decimals.
std::vector<std::uint32_t> frazione(std::int64_t millesimi) {
    // Rounds the scaled fraction up, so that k·1000/kScala never falls below `millesimi`. Example:
    // millesimi 111 gives the smallest k with k/kScala ≥ 0.111.
    const auto k =
        (static_cast<std::uint64_t>(millesimi) * numerello::Casuale::kScala + 999) / 1000;
    // The first draw lands on 3 in [1, 4), the three decimals of the doc comment. The second draw
    // carries the thousandths.
    return {per(3, 1, 4), static_cast<std::uint32_t>(k)};
}

// A point in the blank right end of a label, away from its text.
QPoint postoVuoto(const QWidget* etichetta) {
    // For a kind label of 241×17 (see geometria_data) this is the point (238, 8): three pixels in
    // from the right edge, halfway down.
    return QPoint(etichetta->width() - 3, etichetta->height() / 2);
}

}  // namespace

// Qt Test runs each private slot as a test. A slot ending in _data fills the rows that its
// same-named slot then runs once per row.
class TestQuizza : public QObject {
    Q_OBJECT

  private slots:
    // Runs once, before the first test function.
    void initTestCase() { numerello::preparaAspetto(); }
    // Runs after every test function, and after every row of a data-driven one. No window from one
    // case is left open for the next.
    void cleanup() { aiuti::chiudiTutto(); }

    void statoIniziale();
    void geometria_data();
    void geometria();
    void contorno_data();
    void contorno();
    void tipi_data();
    void tipi();
    void tipoPremutoDueVolte();
    void etichetta_data();
    void etichetta();
    void etichettaDiUnTipoSpento();
    void infoUnaSolaColColore();
    void stampaColColore();
    void esci_data();
    void esci();
    void incollaSenzaTesto();
    void invioPremeIlTipo();
    void fuocoVisibile_data();
    void fuocoVisibile();
    void rigaDecimalePiuLunga();
    void finestraPerLIntervallo_data();
    void finestraPerLIntervallo();
    void mascotteDistinte();
    void domandaPrimaDiUscire_data();
    void domandaPrimaDiUscire();
    void chiusuraDelProgrammaNonChiede();
};

void TestQuizza::statoIniziale() {
    // Built directly rather than through the start window, so no range has been chosen yet. That
    // is why the label, the box and the mascot are all empty below.
    QPointer<Quizza> quizza = new Quizza;
    quizza->show();
    QCOMPARE(quizza->objectName(), QStringLiteral("quizza"));
    QCOMPARE(quizza->windowTitle(), QStringLiteral("Numerello"));
    QCOMPARE(quizza->size(), QSize(730, 370));
    QCOMPARE(numerello::sfondo(quizza), QColor(255, 192, 255));
    QCOMPARE(numerello::sfondo(aiuti::figlio<numerello::Riquadro>(quizza, "pic")),
             QColor(255, 192, 255));
    // With no range chosen, the picture frame holds a null image.
    QVERIFY(aiuti::figlio<numerello::Riquadro>(quizza, "pic")->immagine().isNull());
    // It can be maximised or made larger, never smaller than designed.
    QVERIFY(quizza->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(quizza->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    // The minimum equals the designed size checked above, so the window can grow but never shrink
    // below 730×370.
    QCOMPARE(quizza->minimumSize(), QSize(730, 370));
    QVERIFY(quizza->maximumWidth() >= 3840 && quizza->maximumHeight() >= 2160);
    QVERIFY(!quizza->windowIcon().isNull());

    QVERIFY(aiuti::figlio<numerello::Etichetta>(quizza, "lbl")->text().isEmpty());
    QCOMPARE(
        aiuti::figlio<numerello::Etichetta>(quizza, "lbl")->alignment() & Qt::AlignHorizontal_Mask,
        Qt::AlignHCenter);
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(quizza, "lbl")->font().family(),
             QStringLiteral("Comic Sans MS"));
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(quizza, "lbl")->font().pointSizeF(), 12.0);
    QVERIFY(!aiuti::figlio<numerello::Etichetta>(quizza, "lbl")->autoFillBackground());

    QVERIFY(aiuti::figlio<numerello::Casella>(quizza, "txt")->text().isEmpty());
    QVERIFY(!aiuti::figlio<numerello::Casella>(quizza, "txt")->isReadOnly());
    // Lines never scroll sideways: a long one wraps, and the box scrolls down when it must.
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->verticalScrollBarPolicy(),
             Qt::ScrollBarAsNeeded);
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->lineWrapMode(),
             QPlainTextEdit::WidgetWidth);
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->horizontalScrollBarPolicy(),
             Qt::ScrollBarAlwaysOff);
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->palette().color(QPalette::Base),
             QColor(192, 255, 255));
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->palette().color(QPalette::Text),
             QColor(0, 0, 192));
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->font().family(),
             QStringLiteral("MS Sans Serif"));
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->font().pointSizeF(), 9.75);

    QCOMPARE(aiuti::figlio<numerello::Scritta>(quizza, "Image1")->testo(),
             QStringLiteral("QUIZZA OPERAZIONI"));
    QCOMPARE(aiuti::figlio<numerello::Scritta>(quizza, "Image1")->inchiostro(), QColor(255, 0, 0));
    QCOMPARE(aiuti::figlio<numerello::Scritta>(quizza, "Image2")->testo(),
             QStringLiteral("Numerello"));

    struct Pulsante {
        const char* nome;
        const char* suggerimento;
    };
    // The three picture buttons are found by object name. Each carries the same Italian word as
    // tooltip and as accessible name, an icon, and the yellow face.
    for (const Pulsante& p : {Pulsante{"cmdstampa", "Stampa"}, Pulsante{"cmdinfo", "Info"},
                              Pulsante{"cmdesci", "Esci"}}) {
        auto* b = quizza->findChild<QPushButton*>(QString::fromLatin1(p.nome));
        QVERIFY2(b != nullptr, p.nome);
        QCOMPARE(b->toolTip(), QString::fromLatin1(p.suggerimento));
        QCOMPARE(b->accessibleName(), QString::fromLatin1(p.suggerimento));
        QVERIFY(!b->icon().isNull());
        QCOMPARE(numerello::facciaPulsante(b), QColor(255, 255, 0));
    }

    const QStringList didascalie = {"Addizioni a 2 addendi",
                                    "Addizioni a 3 addendi",
                                    "Sottrazioni",
                                    "Moltiplicazioni 1 cifra al moltiplicatore",
                                    "Moltiplicazioni 2 cifre al moltiplicatore",
                                    "Moltiplicazioni 3 cifre al moltiplicatore",
                                    "Divisioni 1 cifra al divisore",
                                    "Divisioni 2 cifre al divisore",
                                    "Miste"};
    // Walks every kind by its index, which also indexes `didascalie`. The button has no text and
    // no icon: its caption lives on the label beside it and reaches the button only as its
    // accessible name.
    for (int i = 0; i < numerello::kTipi; ++i) {
        const auto tipo = static_cast<Tipo>(i);
        QPushButton* b = quizza->pulsante(tipo);
        numerello::Etichetta* e = quizza->etichetta(tipo);
        QVERIFY(b->isEnabled());
        QVERIFY(b->text().isEmpty());
        QVERIFY(b->icon().isNull());
        QCOMPARE(numerello::facciaPulsante(b), QColor(255, 255, 0));
        QCOMPARE(e->text(), didascalie[i]);
        QCOMPARE(b->accessibleName(), didascalie[i]);
        QCOMPARE(e->font().family(), QStringLiteral("MS Sans Serif"));
        QCOMPARE(e->font().pointSizeF(), 9.75);
        QVERIFY(!e->autoFillBackground());
    }
}

void TestQuizza::geometria_data() {
    // Declares the columns (object name, expected rectangle) that controllaPosto reads for each
    // row.
    aiuti::colonnePosti();
    QTest::newRow("pic") << "pic" << QRect(16, 64, 217, 249);
    QTest::newRow("lbl") << "lbl" << QRect(240, 64, 201, 25);
    QTest::newRow("txt") << "txt" << QRect(240, 96, 201, 177);
    QTest::newRow("Image1: banner") << "Image1" << QRect(232, 24, 268, 23);
    QTest::newRow("Image2: signature") << "Image2" << QRect(8, 352, 82, 11);
    QTest::newRow("cmdstampa") << "cmdstampa" << QRect(560, 312, 49, 49);
    QTest::newRow("cmdinfo") << "cmdinfo" << QRect(616, 312, 49, 49);
    QTest::newRow("cmdesci") << "cmdesci" << QRect(672, 312, 49, 49);
    QTest::newRow("cmdregistro: top right, inside the outline")
        << "cmdregistro" << QRect(664, 16, 49, 49);
    const auto& pulsanti = aiuti::kPulsanti;
    const auto& etichette = aiuti::kEtichette;
    // The kind rows are 24 px apart starting at 80, so the ninth sits at 80 + 8×24 = 272. A button
    // 25 wide at x 448 ends at 472, and its label starts at 480.
    const int alti[] = {80, 104, 128, 152, 176, 200, 224, 248, 272};
    for (int i = 0; i < 9; ++i) {
        QTest::addRow("%s", pulsanti[i]) << pulsanti[i] << QRect(448, alti[i], 25, 17);
        QTest::addRow("%s", etichette[i]) << etichette[i] << QRect(480, alti[i], 241, 17);
    }
}

void TestQuizza::geometria() {
    QPointer<Quizza> quizza = new Quizza;
    quizza->show();
    // The window is shown before the check; each row of geometria_data names one child and its
    // expected rectangle.
    aiuti::controllaPosto(*quizza);
}

void TestQuizza::contorno_data() {
    aiuti::colonneContorno();
    const QColor& grigio = aiuti::kGrigioContorno;
    const QColor& bianco = aiuti::kBiancoContorno;
    // The lines trace one closed path: top (8,8)–(720,8), then the right side down to 304, and the
    // notch in to 552 and down to 360. From there the bottom runs to 104, the signature box goes
    // up to 344 and across to 8, and the left side returns to (8,8).
    QTest::newRow("Line1: top") << "Line1" << QLine(8, 8, 720, 8) << grigio;
    QTest::newRow("Line2: right") << "Line2" << QLine(720, 304, 720, 8) << bianco;
    QTest::newRow("Line3: notch top") << "Line3" << QLine(552, 304, 720, 304) << bianco;
    QTest::newRow("Line4: notch side") << "Line4" << QLine(552, 360, 552, 304) << bianco;
    QTest::newRow("Line5: bottom") << "Line5" << QLine(104, 360, 552, 360) << bianco;
    QTest::newRow("Line6: left") << "Line6" << QLine(8, 8, 8, 344) << grigio;
    QTest::newRow("Line7: signature top") << "Line7" << QLine(8, 344, 104, 344) << bianco;
    QTest::newRow("Line8: signature side") << "Line8" << QLine(104, 360, 104, 344) << grigio;
}

void TestQuizza::contorno() {
    // Held by unique_ptr and never shown. The window is deleted when the test returns rather than
    // by cleanup.
    const std::unique_ptr<Quizza> quizza = std::make_unique<Quizza>();
    aiuti::controllaContorno(*quizza);
}

void TestQuizza::tipi_data() {
    QTest::addColumn<int>("indice");  // range, from the start window's list
    QTest::addColumn<QString>("pulsante");
    QTest::addColumn<QString>("operatore");  // what every operation of the kind contains
    // Each row gives a start-window range index, the kind button to press, and the text every
    // generated line must contain. For mixed kinds only a space is required, because the operator
    // varies from line to line.
    QTest::newRow("99.999: additions of 2") << 4 << "cmdadd2"
                                            << " + ";
    QTest::newRow("99.999: additions of 3") << 4 << "cmdadd3"
                                            << " + ";
    QTest::newRow("99.999: subtractions") << 4 << "cmdsott"
                                          << " - ";
    QTest::newRow("99.999: multiplications x1") << 4 << "cmdmolt1"
                                                << " x ";
    QTest::newRow("99.999: multiplications x2") << 4 << "cmdmolt2"
                                                << " x ";
    QTest::newRow("99.999: multiplications x3") << 4 << "cmdmolt3"
                                                << " x ";
    QTest::newRow("99.999: divisions :1") << 4 << "cmddiv1"
                                          << " : ";
    QTest::newRow("99.999: divisions :2") << 4 << "cmddiv2"
                                          << " : ";
    QTest::newRow("99.999: mixed, last slot 1") << 4 << "cmdmis"
                                                << " ";
    QTest::newRow("100: mixed") << 0 << "cmdmis"
                                << " ";
    QTest::newRow("500: divisions by dividend") << 1 << "cmddiv2"
                                                << " : ";
    QTest::newRow("decimals to 999: by 10, 100, 1000") << 6 << "cmdmolt2"
                                                       << " x ";
    QTest::newRow("decimals to 9.999: additions") << 7 << "cmdadd2"
                                                  << " + ";
}

void TestQuizza::tipi() {
    QFETCH(int, indice);
    QFETCH(QString, pulsante);
    QFETCH(QString, operatore);
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), indice);
    QVERIFY(!quizza.isNull());
    auto* b = quizza->findChild<QPushButton*>(pulsante);
    QVERIFY(b != nullptr);

    // The box is filled by hand first, so the checks below prove that the click replaces the box
    // instead of appending to it.
    aiuti::figlio<numerello::Casella>(quizza, "txt")->setText(QStringLiteral("scritto a mano\r\n"));
    // casuale() is assigned through, which puts a freshly seeded generator into the window before
    // the click.
    quizza->casuale() = numerello::Casuale(20261212);
    QTest::mouseClick(b, Qt::LeftButton);
    const QString testo = aiuti::figlio<numerello::Casella>(quizza, "txt")->text();

    // Ten lines, each ended by CR LF (the tenth too), so an empty eleventh line.
    const QStringList righe = testo.split(QStringLiteral("\r\n"));
    // Splitting on CR LF yields ten lines plus the empty piece after the last terminator.
    QCOMPARE(righe.size(), 11);
    QVERIFY(righe.back().isEmpty());
    QCOMPARE(testo.count(QLatin1Char('\n')), 10);
    QCOMPARE(testo.count(QLatin1Char('\r')), 10);
    // The box lines must equal list slots 1–10 in order, so the box shows exactly what the window
    // stored.
    QCOMPARE(righe.mid(0, 10), testiDellaLista(*quizza));
    for (int i = 0; i < 10; ++i) {
        QVERIFY2(righe[i].endsWith(QStringLiteral(" =")), qPrintable(righe[i]));
        QVERIFY2(righe[i].contains(operatore), qPrintable(righe[i]));
    }
    QVERIFY(!testo.contains(QStringLiteral("scritto a mano")));
    // The box shows ten lines of text.
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->document()->blockCount(), 11);

    // The same seed gives the same operations.
    quizza->casuale() = numerello::Casuale(20261212);
    // The same seed and the same click must reproduce the text exactly. This shows the output
    // depends only on the seed, not on what the box held before.
    QTest::mouseClick(b, Qt::LeftButton);
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->text(), testo);
}

void TestQuizza::tipoPremutoDueVolte() {
    // Range 0. The seed is set once, and the two clicks then draw one after the other from the
    // same generator.
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 0);
    QVERIFY(!quizza.isNull());
    quizza->casuale() = numerello::Casuale(1);
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdsott"), Qt::LeftButton);
    const QString primo = aiuti::figlio<numerello::Casella>(quizza, "txt")->text();
    // Not reseeded, so the second click continues the sequence and must differ. Eleven pieces mean
    // ten lines; appending to the first result would have given 21.
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdsott"), Qt::LeftButton);
    const QString secondo = aiuti::figlio<numerello::Casella>(quizza, "txt")->text();
    // Replaced, not appended.
    QCOMPARE(secondo.split(QStringLiteral("\r\n")).size(), 11);
    QVERIFY(secondo != primo);
}

void TestQuizza::etichetta_data() {
    QTest::addColumn<int>("tipo");
    // Four kinds spread over the nine, including the first and the mixed one.
    QTest::newRow("lbladd2") << static_cast<int>(Tipo::add2);
    QTest::newRow("lblsott") << static_cast<int>(Tipo::sott);
    QTest::newRow("lbldiv1") << static_cast<int>(Tipo::div1);
    QTest::newRow("lblmis") << static_cast<int>(Tipo::miste);
}

void TestQuizza::etichetta() {
    QFETCH(int, tipo);
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 3);
    QVERIFY(!quizza.isNull());
    const auto t = static_cast<Tipo>(tipo);

    // Seed 77 is set before both the button click and the label click, so equal text shows that
    // the label ran the same generation as the button.
    quizza->casuale() = numerello::Casuale(77);
    QTest::mouseClick(quizza->pulsante(t), Qt::LeftButton);
    const QString dalPulsante = aiuti::figlio<numerello::Casella>(quizza, "txt")->text();
    // Cleared between the two clicks, so whatever the box holds afterwards was written by the
    // label click.
    aiuti::figlio<numerello::Casella>(quizza, "txt")->setText(QString());

    // A click on the blank end of the label does what the button does.
    quizza->casuale() = numerello::Casuale(77);
    numerello::Etichetta* e = quizza->etichetta(t);
    // The click lands at postoVuoto, past the caption's text.
    QTest::mouseClick(e, Qt::LeftButton, {}, postoVuoto(e));
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->text(), dalPulsante);
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")
                 ->text()
                 .split(QStringLiteral("\r\n"))
                 .size(),
             11);
}

void TestQuizza::etichettaDiUnTipoSpento() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 0);  // x2, x3 and :2 are off
    QVERIFY(!quizza.isNull());
    quizza->casuale() = numerello::Casuale(5);
    // A click on an enabled kind first gives a baseline text and list to compare against.
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdadd2"), Qt::LeftButton);
    const QString prima = aiuti::figlio<numerello::Casella>(quizza, "txt")->text();
    const QStringList lista = testiDellaLista(*quizza);

    for (numerello::Etichetta* e : {aiuti::figlio<numerello::Etichetta>(quizza, "lblmolt2"),
                                    aiuti::figlio<numerello::Etichetta>(quizza, "lblmolt3"),
                                    aiuti::figlio<numerello::Etichetta>(quizza, "lbldiv2")}) {
        // In range 0 these three labels show no caption. A click in their middle must leave both
        // the box and the stored list as they were.
        QVERIFY(e->text().isEmpty());
        QTest::mouseClick(e, Qt::LeftButton, {}, QPoint(e->width() / 2, e->height() / 2));
        QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->text(), prima);
        QCOMPARE(testiDellaLista(*quizza), lista);
    }
    // The button of an off kind does nothing as well.
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdmolt2"), Qt::LeftButton);
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->text(), prima);
}

void TestQuizza::infoUnaSolaColColore() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 0);
    QVERIFY(!quizza.isNull());
    // The first click opens the About window; Info::aperta gives the one currently open.
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdinfo"), Qt::LeftButton);
    QPointer<numerello::Info> info = numerello::Info::aperta();
    QVERIFY(!info.isNull());
    QVERIFY(info->isVisible());
    QCOMPARE(numerello::sfondo(info), QColor(0, 255, 255));
    // A second click reuses that window: still one Info in existence, and aperta returns the same
    // object.
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdinfo"), Qt::LeftButton);
    QCOMPARE(aiuti::esistenti<numerello::Info>(), 1);
    QCOMPARE(numerello::Info::aperta(), info.data());

    // Back at the start window the About window stays open with its colour, and opening it
    // from there neither makes a second one nor recolours it.
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdesci"), Qt::LeftButton);
    // distruggiChiuse deletes the windows that were closed. The QPointers then show which windows
    // are gone: the operations window is, the About window is not.
    aiuti::distruggiChiuse();
    QVERIFY(!info.isNull());
    QVERIFY(info->isVisible());
    const QList<Inizio*> inizi = aiuti::aperte<Inizio>();
    QCOMPARE(inizi.size(), 1);
    QTest::mouseClick(aiuti::figlio<QPushButton>(inizi.front(), "cmdinfo"), Qt::LeftButton);
    QCOMPARE(aiuti::esistenti<numerello::Info>(), 1);
    QCOMPARE(numerello::Info::aperta(), info.data());
    QCOMPARE(numerello::sfondo(info), QColor(0, 255, 255));

    // A range with another colour recolours the open window.
    QPointer<Quizza> altra = aiuti::vai(inizi.front(), 1);
    QVERIFY(!altra.isNull());
    QTest::mouseClick(aiuti::figlio<QPushButton>(altra, "cmdinfo"), Qt::LeftButton);
    QCOMPARE(numerello::Info::aperta(), info.data());
    QCOMPARE(numerello::sfondo(info), QColor(128, 255, 128));
}

void TestQuizza::stampaColColore() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 3);
    QVERIFY(!quizza.isNull());
    // In range 3 the print dialog opens as exactly one Stampa, with window colour (255,192,128).
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdstampa"), Qt::LeftButton);
    const QList<numerello::Stampa*> stampe = aiuti::aperte<numerello::Stampa>();
    QCOMPARE(stampe.size(), 1);
    QCOMPARE(stampe.front()->palette().color(QPalette::Window), QColor(255, 192, 128));
    // The operations window stays open and usable.
    QVERIFY(quizza->isVisible());
}

void TestQuizza::esci_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("exit button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("Escape while typing in the text box") << 2;
}

void TestQuizza::esci() {
    QFETCH(int, modo);
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 6);
    QVERIFY(!quizza.isNull());
    // 0 clicks Esci, 1 presses Escape on the window, and 2 types into the box and then presses
    // Escape there.
    switch (modo) {
        case 0:
            QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdesci"), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(quizza, Qt::Key_Escape);
            break;
        default:
            // The text is typed without any kind click before it, and the window is still expected
            // to close with no question.
            QTest::keyClicks(aiuti::figlio<numerello::Casella>(quizza, "txt"),
                             QStringLiteral("12 + 3"));
            QTest::keyClick(aiuti::figlio<numerello::Casella>(quizza, "txt"), Qt::Key_Escape);
            break;
    }
    // After leaving, the operations window must be deleted, and exactly one start window must be
    // open with nothing selected in its list.
    aiuti::distruggiChiuse();
    QVERIFY(quizza.isNull());
    QCOMPARE(aiuti::aperte<Inizio>().size(), 1);
    QVERIFY(aiuti::figlio<QListWidget>(aiuti::aperte<Inizio>().front(), "lst")
                ->selectedItems()
                .isEmpty());
}

void TestQuizza::incollaSenzaTesto() {
    // An empty clipboard used to end the program on paste into the text box.
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 0);
    QVERIFY(!quizza.isNull());
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdadd2"), Qt::LeftButton);
    const QString prima = aiuti::figlio<numerello::Casella>(quizza, "txt")->text();
    // An empty QMimeData leaves the clipboard with no text at all.
    QGuiApplication::clipboard()->setMimeData(new QMimeData);
    aiuti::figlio<numerello::Casella>(quizza, "txt")->setFocus();
    // Three ways to paste: Ctrl+V, Shift+Insert, and a middle click on the viewport. Each must
    // leave the text unchanged and the window open.
    QTest::keyClick(aiuti::figlio<numerello::Casella>(quizza, "txt"), Qt::Key_V,
                    Qt::ControlModifier);
    QTest::keyClick(aiuti::figlio<numerello::Casella>(quizza, "txt"), Qt::Key_Insert,
                    Qt::ShiftModifier);
    QTest::mouseClick(aiuti::figlio<numerello::Casella>(quizza, "txt")->viewport(),
                      Qt::MiddleButton);
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->text(), prima);
    QVERIFY(quizza->isVisible());
}

void TestQuizza::invioPremeIlTipo() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 4);
    QVERIFY(!quizza.isNull());
    // Focus only reaches widgets in the active window, so the wait comes before setFocus and the
    // hasFocus check.
    QVERIFY(QTest::qWaitForWindowActive(quizza));
    aiuti::figlio<QPushButton>(quizza, "cmdsott")->setFocus();
    QVERIFY(aiuti::figlio<QPushButton>(quizza, "cmdsott")->hasFocus());
    // Return on the focused subtraction button fills the box with ten lines, each containing " -
    // ".
    QTest::keyClick(aiuti::figlio<QPushButton>(quizza, "cmdsott"), Qt::Key_Return);
    const QStringList righe =
        aiuti::figlio<numerello::Casella>(quizza, "txt")->text().split(QStringLiteral("\r\n"));
    QCOMPARE(righe.size(), 11);
    for (int i = 0; i < 10; ++i) {
        QVERIFY2(righe[i].contains(QStringLiteral(" - ")), qPrintable(righe[i]));
    }
    // Enter also presses a picture button that has the focus.
    aiuti::figlio<QPushButton>(quizza, "cmdinfo")->setFocus();
    // Keypad Enter, marked with KeypadModifier, on the focused Info button must open exactly one
    // About window.
    QTest::keyClick(aiuti::figlio<QPushButton>(quizza, "cmdinfo"), Qt::Key_Enter,
                    Qt::KeypadModifier);
    QCOMPARE(aiuti::aperte<numerello::Info>().size(), 1);
}

void TestQuizza::fuocoVisibile_data() {
    QTest::addColumn<QString>("nome");
    QTest::newRow("cmdstampa") << "cmdstampa";
    QTest::newRow("cmdinfo") << "cmdinfo";
    QTest::newRow("cmdesci") << "cmdesci";
    QTest::newRow("kind button cmdadd2") << "cmdadd2";
    QTest::newRow("kind button cmdmis") << "cmdmis";
}

void TestQuizza::fuocoVisibile() {
    QFETCH(QString, nome);
    // Shown without a range, so every kind button is enabled, as statoIniziale checks.
    QPointer<Quizza> quizza = new Quizza;
    quizza->show();
    QVERIFY(QTest::qWaitForWindowActive(quizza));
    auto* pulsante = quizza->findChild<QPushButton*>(nome);
    QVERIFY(pulsante != nullptr);
    // Focus is first put on the box, so the first grab shows the button without focus.
    aiuti::figlio<numerello::Casella>(quizza, "txt")->setFocus();
    const QImage senza = pulsante->grab().toImage();
    pulsante->setFocus();
    QVERIFY(pulsante->hasFocus());
    const QImage con = pulsante->grab().toImage();
    QCOMPARE(con.size(), senza.size());
    // The focus shows as dark pixels where the face was yellow: a plain mark, not a hint.
    int scuriNuovi = 0;
    for (int y = 0; y < con.height(); ++y) {
        for (int x = 0; x < con.width(); ++x) {
            // Counts pixels that were light without focus (gray above 200) and are dark with it
            // (gray below 80).
            if (qGray(senza.pixel(x, y)) > 200 && qGray(con.pixel(x, y)) < 80) {
                ++scuriNuovi;
            }
        }
    }
    // At least 40 on a picture button, and as much for its size on a small kind button.
    const int minimo = std::min(40, (con.width() + con.height()) / 2);
    // A 49×49 picture button gives (49+49)/2 = 49, so the minimum is 40. A 25×17 kind button gives
    // (25+17)/2 = 21, so its minimum is 21.
    QVERIFY2(scuriNuovi >= minimo, qPrintable(QString::number(scuriNuovi)));
}

// Each range's window is wide enough for its widest lines: where the box grows, what lies
// right of it moves over, and the window and its outline grow with it; nothing overlaps and
// everything stays inside.
void TestQuizza::finestraPerLIntervallo_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<bool>("allargata");
    // Ranges 0 to 7. Rows from index 3 on expect a box wider than the designed 201.
    for (int indice = 0; indice < 8; ++indice) {
        QTest::addRow("range %d", indice) << indice << (indice >= 3);
    }
}

void TestQuizza::finestraPerLIntervallo() {
    QFETCH(int, indice);
    QFETCH(bool, allargata);
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), indice);
    QVERIFY(!quizza.isNull());
    auto* txt = aiuti::figlio<numerello::Casella>(quizza, "txt");
    // The growth is measured on the box itself. If the box were 261 wide, crescita would be 60:
    // the window 790 wide, Esci at x 732, and the right outline line at x 780.
    const int crescita = txt->width() - 201;
    QCOMPARE(crescita > 0, allargata);
    QCOMPARE(quizza->width(), 730 + crescita);
    QCOMPARE(aiuti::figlio<QWidget>(quizza, "lbl")->width(), txt->width());
    QCOMPARE(aiuti::figlio<QWidget>(quizza, "cmdesci")->x(), 672 + crescita);
    QCOMPARE(aiuti::figlio<QWidget>(quizza, "cmdregistro")->x(), 664 + crescita);
    // The top-right button must stay left of the moved right outline line.
    QVERIFY(aiuti::figlio<QWidget>(quizza, "cmdregistro")->geometry().right() < 720 + crescita);
    QCOMPARE(aiuti::figlio<numerello::Linea>(quizza, "Line2")->tratto(),
             QLine(720 + crescita, 304, 720 + crescita, 8));
    QCOMPARE(aiuti::figlio<numerello::Linea>(quizza, "Line1")->tratto(),
             QLine(8, 8, 720 + crescita, 8));
    // Each kind button moves right by crescita, and its left edge stays past the box's right edge.
    // Each label must fit inside the window.
    for (int i = 0; i < 9; ++i) {
        auto* pulsante = aiuti::figlio<QPushButton>(quizza, aiuti::kPulsanti[i]);
        QCOMPARE(pulsante->x(), 448 + crescita);
        QVERIFY(pulsante->geometry().left() > txt->geometry().right());
        QVERIFY(quizza->rect().contains(
            aiuti::figlio<QWidget>(quizza, aiuti::kEtichette[i])->geometry()));
    }
    // Only direct children are checked, since their geometry is in the window's own coordinates.
    for (QWidget* w : quizza->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QVERIFY2(quizza->rect().contains(w->geometry()), qPrintable(w->objectName()));
    }
}

void TestQuizza::rigaDecimalePiuLunga() {
    // The longest addition of the decimals to 9.999: three addends of four whole digits and
    // three decimals each (their sum stays below 10.000). Digits are equally wide, so these
    // stand for every such line.
    const std::string piuLunga = "1.111,111 + 1.111,111 + 7.777,777 =";
    // Range 7, the decimals to 9.999.
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 7);
    QVERIFY(!quizza.isNull());
    // The box's rectangle is taken before the click, to show the long lines do not resize or move
    // it.
    const QRect posto = aiuti::figlio<numerello::Casella>(quizza, "txt")->geometry();
    // The window's source is made to draw that addition in every slot: three addends, each of
    // the magnitude case 1 + floor(u * 9.999) with a fraction of three decimals.
    std::vector<std::uint32_t> estrazioni = {per(3, 2, 4)};
    // The first draw picks 3 from [2, 4). Each addend then takes per(3, 1, 5), the two draws from
    // frazione, and its whole part from [1, 10000). For 1111 that last draw is
    // (2·1110+1)·kScala/(2·9999). The list holds 1 + 3·4 = 13 draws.
    for (const auto& [intera, millesimi] : {std::pair{1111, 111}, {1111, 111}, {7777, 777}}) {
        estrazioni.push_back(per(3, 1, 5));
        for (const std::uint32_t k : frazione(millesimi)) {
            estrazioni.push_back(k);
        }
        estrazioni.push_back(per(intera, 1, 10000));
    }
    // The 13 draws wrap around, so each of the ten slots consumes the same cycle and writes the
    // same line.
    Ciclo ciclo(estrazioni);
    // ciclo is plugged in for the single click only, and usa(nullptr) is called right after it,
    // while ciclo still exists.
    quizza->casuale().usa(&ciclo);
    aiuti::figlio<QPushButton>(quizza, "cmdadd2")->click();
    quizza->casuale().usa(nullptr);
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->text(),
             QString::fromStdString(piuLunga + "\r\n").repeated(10));
    // The box keeps the rectangle it had before the click.
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->geometry(), posto);
    QTextDocument* documento = aiuti::figlio<numerello::Casella>(quizza, "txt")->document();
    QCOMPARE(documento->blockCount(), 11);
    // The width a line can use: the viewport width less the document margin on both sides.
    const qreal spazio = aiuti::figlio<numerello::Casella>(quizza, "txt")->viewport()->width() -
                         2 * documento->documentMargin();
    for (QTextBlock blocco = documento->begin(); blocco.isValid(); blocco = blocco.next()) {
        QVERIFY(blocco.layout() != nullptr);
        QCOMPARE(blocco.layout()->lineCount(), 1);  // the "=" never drops to a line of its own
    }
    QFontMetricsF misura(aiuti::figlio<numerello::Casella>(quizza, "txt")->font());
    // The measured width of the longest line must fit within that space, which is consistent with
    // the single-line layout checked above.
    QVERIFY2(
        misura.horizontalAdvance(QString::fromStdString(piuLunga)) <= spazio,
        qPrintable(QString::number(misura.horizontalAdvance(QString::fromStdString(piuLunga)))));
    // At the box's own size: the box is wide enough for the range.
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->font().pointSizeF(), 9.75);
}

void TestQuizza::mascotteDistinte() {
    // Each range shows its own mascot, one that can be drawn.
    QSet<QString> viste;
    // Each range is opened on its own, and chiudiTutto closes it before the next one starts.
    for (int indice = 0; indice < 8; ++indice) {
        QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), indice);
        QVERIFY(!quizza.isNull());
        const QString risorsa =
            aiuti::figlio<numerello::Riquadro>(quizza, "pic")->immagine().risorsa;
        // The mascot must load as an SVG that QSvgRenderer accepts.
        QVERIFY2(QSvgRenderer(risorsa).isValid(), qPrintable(risorsa));
        viste.insert(risorsa);
        aiuti::chiudiTutto();
    }
    // Eight different resources across eight ranges, so no two ranges share a mascot.
    QCOMPARE(viste.size(), 8);
}

// Leaving with answers written since the last kind click asks first; with nothing written it
// goes back as always.
void TestQuizza::domandaPrimaDiUscire_data() {
    QTest::addColumn<bool>("conEscape");    // Escape, or the Esci button
    QTest::addColumn<bool>("scritto");      // answers typed after the kind click
    QTest::addColumn<QString>("risposta");  // the button pressed in the question
    // Six rows: nothing typed with both ways out, then typed with both answers for both ways.
    QTest::newRow("Esci, nothing typed") << false << false << QString();
    QTest::newRow("Escape, nothing typed") << true << false << QString();
    QTest::newRow("Esci, typed, No") << false << true << QStringLiteral("no");
    QTest::newRow("Esci, typed, Si") << false << true << QStringLiteral("si");
    QTest::newRow("Escape, typed, No") << true << true << QStringLiteral("no");
    QTest::newRow("Escape, typed, Si") << true << true << QStringLiteral("si");
}

void TestQuizza::domandaPrimaDiUscire() {
    QFETCH(bool, conEscape);
    QFETCH(bool, scritto);
    QFETCH(QString, risposta);
    // Range 2. The cmdadd2 click below fills the box before anything is typed.
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 2);
    QVERIFY(!quizza.isNull());
    auto* txt = aiuti::figlio<numerello::Casella>(quizza, "txt");
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdadd2"), Qt::LeftButton);
    if (scritto) {
        // The cursor is put at the end of the first line, after its " =", where " 12" is typed as
        // an answer.
        QTextCursor fine(txt->document()->firstBlock());
        fine.movePosition(QTextCursor::EndOfBlock);
        txt->setTextCursor(fine);
        QTest::keyClicks(txt, QStringLiteral(" 12"));
    }
    const QString testo = txt->text();

    // The question, when it comes, is answered by the button of the row.
    QString domanda;
    QStringList pulsanti;
    // The zero-delay timer runs once control reaches an event loop. When a question appears, that
    // is the message box's own loop, so the lambda sees it as the active modal widget and clicks
    // the button named by `risposta`. Without a question it finds no modal widget and returns.
    QTimer::singleShot(0, this, [&] {
        auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (scatola == nullptr) {
            return;
        }
        domanda = scatola->text();
        for (QAbstractButton* b : scatola->buttons()) {
            pulsanti << b->text();
        }
        QCOMPARE(scatola->objectName(), QStringLiteral("domandaUscita"));
        // No is the default button, so Enter in the question keeps the window.
        QCOMPARE(scatola->defaultButton()->objectName(), QStringLiteral("no"));
        scatola->findChild<QPushButton*>(risposta)->click();
    });
    if (conEscape) {
        QTest::keyClick(txt, Qt::Key_Escape);
    } else {
        QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdesci"), Qt::LeftButton);
    }
    // Closed windows are deleted, so the QPointer and the start-window count below reflect the
    // outcome.
    aiuti::distruggiChiuse();

    if (scritto) {
        QCOMPARE(domanda,
                 QStringLiteral("Vuoi davvero uscire? Le risposte scritte andranno perse."));
        QCOMPARE(pulsanti.size(), 2);
        QVERIFY(pulsanti.contains(QStringLiteral("S\u00ec")));
        QVERIFY(pulsanti.contains(QStringLiteral("No")));
    } else {
        QVERIFY(domanda.isEmpty());
    }
    // Example: typed and "no" gives esce false, so the operations window stays alive and no start
    // window is open.
    const bool esce = !scritto || risposta == QStringLiteral("si");
    QCOMPARE(quizza.isNull(), esce);
    QCOMPARE(aiuti::aperte<Inizio>().size(), esce ? 1 : 0);
    if (!esce) {
        QVERIFY(quizza->isVisible());
        QCOMPARE(txt->text(), testo);  // nothing lost
        // A new page, agreed to, starts afresh: leaving then asks nothing.
        QTimer::singleShot(0, this, [] {
            auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            QVERIFY(scatola != nullptr);
            QCOMPARE(scatola->objectName(), QStringLiteral("domandaCambio"));
            scatola->findChild<QPushButton*>(QStringLiteral("si"))->click();
        });
        // With answers typed, this kind click asks domandaCambio. Once "si" is clicked, no modal
        // widget remains, and the box holds fresh operations with nothing typed, so Esci then
        // leaves without asking.
        QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdsott"), Qt::LeftButton);
        QVERIFY(QApplication::activeModalWidget() == nullptr);
        QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdesci"), Qt::LeftButton);
        aiuti::distruggiChiuse();
        QVERIFY(quizza.isNull());
        QCOMPARE(aiuti::aperte<Inizio>().size(), 1);
    }
}

// The program closing the window (going back, or ending on a signal) never stops to ask.
void TestQuizza::chiusuraDelProgrammaNonChiede() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 0);
    QVERIFY(!quizza.isNull());
    auto* txt = aiuti::figlio<numerello::Casella>(quizza, "txt");
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdadd2"), Qt::LeftButton);
    // A kind click followed by typing is the same state that makes Esci ask in
    // domandaPrimaDiUscire.
    QTest::keyClicks(txt, QStringLiteral("5"));
    bool chiesto = false;
    // If any modal widget shows up while the windows close, this records it and closes it, so the
    // test cannot hang.
    QTimer::singleShot(0, this, [&] {
        if (auto* scatola = QApplication::activeModalWidget()) {
            chiesto = true;
            scatola->close();
        }
    });
    // Every top-level window is asked to close. The expectation is no question, and the operations
    // window gone once the closed windows are deleted.
    QApplication::closeAllWindows();
    aiuti::distruggiChiuse();
    QVERIFY(!chiesto);
    QVERIFY(quizza.isNull());
}

// QTEST_MAIN supplies main, which creates the application and runs every test slot. The moc
// include provides the meta-object code that Q_OBJECT needs for a class declared in a .cpp file.
QTEST_MAIN(TestQuizza)
#include "tst_quizza.moc"
