// SPDX-License-Identifier: GPL-3.0-or-later
// The shared pieces of the windows: twips to pixels, colour numbers, clickable labels, the
// text box's line breaks and the outline lines.

#include "aspetto.h"

#include <QSignalSpy>
#include <QTest>

using numerello::Twip;

class TestAspetto : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test function, so every widget built below exists only after
    // `numerello::preparaAspetto` has run.
    void initTestCase() { numerello::preparaAspetto(); }

    void pixel_data();
    void pixel();
    void colore_data();
    void colore();
    void etichettaVuotaCliccabile_data();
    void etichettaVuotaCliccabile();
    void casellaACapo_data();
    void casellaACapo();
    void linea_data();
    void linea();
};

void TestAspetto::pixel_data() {
    QTest::addColumn<int>("twip");
    QTest::addColumn<int>("pixel");
    QTest::newRow("zero") << 0 << 0;
    QTest::newRow("one pixel") << 15 << 1;
    QTest::newRow("window width 10950") << 10950 << 730;
    QTest::newRow("window height 5550") << 5550 << 370;
    QTest::newRow("picture box width 2600 rounds down") << 2600 << 173;
    QTest::newRow("7 twips round down") << 7 << 0;
    QTest::newRow("8 twips round up") << 8 << 1;
}

void TestAspetto::pixel() {
    QFETCH(int, twip);
    QFETCH(int, pixel);
    QCOMPARE(numerello::pixel(twip), pixel);
}

// The number holds red in its lowest byte, then green, then blue: 8454016 is 0x80FF80, so red 0x80
// = 128, green 255 and blue 128.
void TestAspetto::colore_data() {
    QTest::addColumn<uint>("bbggrr");
    QTest::addColumn<QColor>("rgb");
    QTest::newRow("yellow 0x0000FFFF") << 0x0000FFFFu << QColor(255, 255, 0);
    QTest::newRow("cyan 0x00FFFF00") << 0x00FFFF00u << QColor(0, 255, 255);
    QTest::newRow("8454016 light green") << 8454016u << QColor(128, 255, 128);
    QTest::newRow("8438015 orange") << 8438015u << QColor(255, 192, 128);
    QTest::newRow("lilac 0x00FFC0C0") << 0x00FFC0C0u << QColor(192, 192, 255);
    QTest::newRow("text blue 0x00C00000") << 0x00C00000u << QColor(0, 0, 192);
    QTest::newRow("underline blue 0x00FF0000") << 0x00FF0000u << QColor(0, 0, 255);
}

void TestAspetto::colore() {
    QFETCH(uint, bbggrr);
    QFETCH(QColor, rgb);
    QCOMPARE(numerello::colore(bbggrr), rgb);
}

// The label is 3615 twips wide, that is 241 px, so a release at x 230 still lands inside it even
// past the caption, while x 300 is beyond its right edge; the press is always at (5, 8).
void TestAspetto::etichettaVuotaCliccabile_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QPoint>("rilascio");
    QTest::addColumn<int>("clic");
    QTest::newRow("empty caption, released inside") << "" << QPoint(100, 8) << 1;
    QTest::newRow("caption, released in the blank part") << "Sottrazioni" << QPoint(230, 8) << 1;
    QTest::newRow("released outside: no click") << "" << QPoint(300, 8) << 0;
}

void TestAspetto::etichettaVuotaCliccabile() {
    QFETCH(QString, testo);
    QFETCH(QPoint, rilascio);
    QFETCH(int, clic);
    QWidget finestra;
    finestra.resize(400, 100);
    auto* e = new numerello::Etichetta(&finestra, "lblprova", Twip{0, 0, 3615, 255}, testo);
    finestra.show();
    QSignalSpy clicks(e, &numerello::Etichetta::clicked);
    QTest::mousePress(e, Qt::LeftButton, {}, QPoint(5, 8));
    QTest::mouseRelease(e, Qt::LeftButton, {}, rilascio);
    QCOMPARE(clicks.count(), clic);
    // An unfilled background lets whatever lies behind the label show through its blank part.
    QVERIFY(!e->autoFillBackground());
}

// `text()` gives lines joined by CR LF even when they were set with a bare LF; an empty document
// still counts one block, and a trailing CR LF opens a second, empty one.
void TestAspetto::casellaACapo_data() {
    QTest::addColumn<QString>("scritto");
    QTest::addColumn<QString>("letto");
    QTest::addColumn<int>("righe");
    QTest::newRow("empty") << ""
                           << "" << 1;
    QTest::newRow("one line ended by CR LF") << "1 + 2 =\r\n"
                                             << "1 + 2 =\r\n"
                                             << 2;
    QTest::newRow("two lines") << "a\r\nb"
                               << "a\r\nb" << 2;
    QTest::newRow("a bare LF reads back as CR LF") << "a\nb"
                                                   << "a\r\nb" << 2;
}

void TestAspetto::casellaACapo() {
    QFETCH(QString, scritto);
    QFETCH(QString, letto);
    QFETCH(int, righe);
    QWidget finestra;
    numerello::Casella casella(&finestra, "txt", Twip{0, 0, 3015, 2655});
    casella.setText(scritto);
    QCOMPARE(casella.text(), letto);
    QCOMPARE(casella.document()->blockCount(), righe);
    // Lines are shown broken, never as a stray carriage-return character.
    QVERIFY(!casella.toPlainText().contains(QLatin1Char('\r')));
}

// In the first row 120 and 10800 twips are 8 and 720 px: the rectangle starts at 8 - 2 / 2 = 7 and
// spans 720 - 8 + 2 = 714, and its 2 px of height also start at 7. The second row shows that
// endpoints given bottom to top still yield the same top edge, 7.
void TestAspetto::linea_data() {
    QTest::addColumn<int>("x1");
    QTest::addColumn<int>("y1");
    QTest::addColumn<int>("x2");
    QTest::addColumn<int>("y2");
    QTest::addColumn<int>("spessore");
    QTest::addColumn<QRect>("posto");
    QTest::newRow("horizontal, 2 px") << 120 << 120 << 10800 << 120 << 2 << QRect(7, 7, 714, 2);
    QTest::newRow("vertical drawn upwards, 2 px")
        << 10800 << 4560 << 10800 << 120 << 2 << QRect(719, 7, 2, 298);
    QTest::newRow("horizontal, 3 px")
        << 1680 << 1080 << 5760 << 1080 << 3 << QRect(111, 71, 275, 3);
}

void TestAspetto::linea() {
    QFETCH(int, x1);
    QFETCH(int, y1);
    QFETCH(int, x2);
    QFETCH(int, y2);
    QFETCH(int, spessore);
    QFETCH(QRect, posto);
    QWidget finestra;
    const numerello::Segmento segmento{"Line1", x1, y1, x2, y2, numerello::colori::grigio};
    numerello::Linea linea(&finestra, segmento, spessore);
    QCOMPARE(linea.geometry(), posto);
    QCOMPARE(linea.objectName(), QStringLiteral("Line1"));
    QCOMPARE(linea.colore(), QColor(128, 128, 128));
    // The pixels it paints are its colour.
    const QImage immagine = linea.grab().toImage();
    QCOMPARE(immagine.pixelColor(immagine.width() / 2, immagine.height() / 2),
             QColor(128, 128, 128));
}

QTEST_MAIN(TestAspetto)
#include "tst_aspetto.moc"
