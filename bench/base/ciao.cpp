// SPDX-License-Identifier: GPL-3.0-or-later
// The least a window costs with the libraries the program's windows use: a Qt hello-world
// linked with Qt Widgets, Qt's print support, Qt SVG and CUPS, showing one small window. Its
// start to the window's first map is what the program's start window is measured against
// (base_mappata).

#include <cups/cups.h>

#include <QApplication>
#include <QLabel>
#include <QPrinter>
#include <QSvgRenderer>

int main(int argc, char* argv[]) {
    QApplication app(argc, argv);
    QLabel finestra(QStringLiteral("Ciao"));
    finestra.setWindowTitle(QStringLiteral("Ciao"));
    finestra.show();
    // Touches each library, so that none is dropped from the program as unused.
    if (argc > 5) {
        QPrinter printer;
        QSvgRenderer disegno;
        cupsGetDefault();
    }
    return QApplication::exec();
}
