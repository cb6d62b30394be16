// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The shape of a window, checked the same way for every window from a table of rows: where each
// control stands, and the lines of the outline drawn round the window's contents. A test's
// `_data()` function adds the columns with colonnePosti() or colonneContorno() and one row per
// control or line; the test function shows its window and calls controllaPosto() or
// controllaContorno().

#include "aspetto.h"

#include <QColor>
#include <QLine>
#include <QRect>
#include <QTest>
#include <QWidget>
#include <algorithm>

namespace aiuti {

/// The two colours of the sunken outlines: grey where the light does not fall, white where it
/// does.
inline const QColor kGrigioContorno(128, 128, 128);
inline const QColor kBiancoContorno(255, 255, 255);

/// The columns of a table of places: the control's object name and its geometry in its window.
inline void colonnePosti() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto");
}

/// The control of this row stands at its place, inside the window's client area.
inline void controllaPosto(const QWidget& finestra) {
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    const auto* w = finestra.findChild<QWidget*>(nome);
    QVERIFY2(w != nullptr, qPrintable(nome));
    QCOMPARE(w->geometry(), posto);
    // Everything the window shows lies inside its client area.
    QVERIFY(finestra.rect().contains(w->geometry()));
}

/// The columns of a table of outline lines: the line's object name, its stroke and its colour.
inline void colonneContorno() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QLine>("tratto");
    QTest::addColumn<QColor>("colore");
}

/// The line of this row: its stroke and colour, two pixels thick, drawn inside its own widget,
/// which is no wider than the line and lets the mouse through to what lies under it.
inline void controllaContorno(const QWidget& finestra) {
    QFETCH(QString, nome);
    QFETCH(QLine, tratto);
    QFETCH(QColor, colore);
    const auto* linea = finestra.findChild<numerello::Linea*>(nome);
    QVERIFY2(linea != nullptr, qPrintable(nome));
    QCOMPARE(linea->tratto(), tratto);
    QCOMPARE(linea->colore(), colore);
    QCOMPARE(linea->spessore(), 2);
    QVERIFY(linea->geometry().contains(tratto.p1()));
    QVERIFY(linea->geometry().contains(tratto.p2()));
    QCOMPARE(std::min(linea->width(), linea->height()), 2);
    QVERIFY(linea->testAttribute(Qt::WA_TransparentForMouseEvents));
}

}  // namespace aiuti
