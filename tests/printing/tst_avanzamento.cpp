// SPDX-License-Identifier: GPL-3.0-or-later
// The progress text of a print job: totals written in full up to the trillions, as a power of
// ten beyond; and a window kept on its screen.

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QtTest>
#include <limits>

#include "avanzamento.h"
#include "schermo.h"

using namespace numerello;

class TestAvanzamento : public QObject {
    Q_OBJECT
  private slots:
    void testo_data();
    void testo();
    void nelloSchermo_data();
    void nelloSchermo();
};

void TestAvanzamento::testo_data() {
    QTest::addColumn<qint64>("copia");
    QTest::addColumn<double>("totale");
    QTest::addColumn<QString>("atteso");
    const QString inizio = QStringLiteral("Preparazione dei fogli: copia ");
    QTest::newRow("few") << qint64(3) << 5.0 << inizio + "3 di 5";
    QTest::newRow("fraction dropped") << qint64(1) << 2.9 << inizio + "1 di 2";
    QTest::newRow("thousands grouped")
        << qint64(1234) << 99999999.0 << inizio + "1.234 di 99.999.999";
    QTest::newRow("just below a trillion")
        << qint64(1) << 999999999999.0 << inizio + "1 di 999.999.999.999";
    QTest::newRow("a trillion") << qint64(1) << 1e12
                                << inizio + QString::fromUtf8("1 di circa 1,0 × 10¹²");
    QTest::newRow("1e150") << qint64(7) << 1e150
                           << inizio + QString::fromUtf8("7 di circa 1,0 × 10¹⁵⁰");
    QTest::newRow("2.46e300") << qint64(7) << 2.46e300
                              << inizio + QString::fromUtf8("7 di circa 2,5 × 10³⁰⁰");
    // 9.96e15 has mantissa 9.96, which rounds to 10,0 at one decimal, so the text moves to the
    // next power and reads 1,0 × 10¹⁶ rather than 10,0 × 10¹⁵.
    QTest::newRow("rounds up to the next power")
        << qint64(7) << 9.96e15 << inizio + QString::fromUtf8("7 di circa 1,0 × 10¹⁶");
    QTest::newRow("largest double") << qint64(1) << std::numeric_limits<double>::max()
                                    << inizio + QString::fromUtf8("1 di circa 1,8 × 10³⁰⁸");
    // An infinite total keeps only the copy number, with no "di" part.
    QTest::newRow("endless") << qint64(12345) << std::numeric_limits<double>::infinity()
                             << inizio + "12.345";
}

void TestAvanzamento::testo() {
    QFETCH(qint64, copia);
    QFETCH(double, totale);
    QFETCH(QString, atteso);
    QCOMPARE(testoAvanzamento(copia, totale), atteso);
}

void TestAvanzamento::nelloSchermo_data() {
    QTest::addColumn<QRect>("posto");
    QTest::newRow("already inside") << QRect(10, 10, 200, 100);
    QTest::newRow("off the right edge") << QRect(700, 10, 300, 100);
    QTest::newRow("wider than the screen") << QRect(100, 100, 3000, 100);
    QTest::newRow("above and left") << QRect(-500, -400, 200, 100);
}

// The window is shown and exposed before the call, so its frame geometry is known.
// tieniNelloSchermo must leave the whole frame inside the screen's available area; on failure the
// message gives the position and size it ended with.
void TestAvanzamento::nelloSchermo() {
    QFETCH(QRect, posto);
    QWidget finestra;
    finestra.setGeometry(posto);
    finestra.show();
    QVERIFY(QTest::qWaitForWindowExposed(&finestra));
    tieniNelloSchermo(&finestra);
    const QRect area = finestra.screen()->availableGeometry();
    QVERIFY2(area.contains(finestra.frameGeometry()), qPrintable(QStringLiteral("%1,%2 %3x%4")
                                                                     .arg(finestra.x())
                                                                     .arg(finestra.y())
                                                                     .arg(finestra.width())
                                                                     .arg(finestra.height())));
    // A window that already fits must not be moved or resized at all.
    if (area.contains(posto)) {
        QCOMPARE(finestra.geometry(), posto);
    }
}

QTEST_MAIN(TestAvanzamento)
#include "tst_avanzamento.moc"
