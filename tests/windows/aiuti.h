// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Helpers shared by the window tests: finding the open windows, letting closed windows be
// destroyed, and going from the start window to the operations window as a user would.

#include "inizio.h"
#include "navigazione.h"
#include "quizza.h"

#include <QApplication>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

namespace aiuti {

/// The object names of the operations window's kind buttons and labels, top to bottom.
inline constexpr const char* kPulsanti[] = {"cmdadd2",  "cmdadd3",  "cmdsott",
                                            "cmdmolt1", "cmdmolt2", "cmdmolt3",
                                            "cmddiv1",  "cmddiv2",  "cmdmis"};
inline constexpr const char* kEtichette[] = {"lbladd2",  "lbladd3",  "lblsott",
                                             "lblmolt1", "lblmolt2", "lblmolt3",
                                             "lbldiv1",  "lbldiv2",  "lblmis"};

/// A window's control by its object name; a missing one ends the test program, since every
/// test after it would only report the same absence.
template <typename Controllo = QWidget>
Controllo* figlio(const QObject* finestra, const char* nome) {
    auto* trovato = finestra->findChild<Controllo*>(QString::fromLatin1(nome));
    if (trovato == nullptr) {
        qFatal("%s has no %s", qPrintable(finestra->objectName()), nome);
    }
    return trovato;
}

/// The visible top-level windows of a class.
template <typename Finestra>
QList<Finestra*> aperte() {
    QList<Finestra*> trovate;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<Finestra*>(w); f != nullptr && f->isVisible()) {
            trovate.append(f);
        }
    }
    return trovate;
}

/// Every top-level window of a class, visible or not, that still exists.
template <typename Finestra>
int esistenti() {
    int n = 0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<Finestra*>(w) != nullptr) {
            ++n;
        }
    }
    return n;
}

/// Lets closed windows (deleted on close) be destroyed.
inline void distruggiChiuse() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

/// Closes and destroys every window, for a clean start of the next test.
inline void chiudiTutto() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->close();
    }
    distruggiChiuse();
}

/// Clicks the row of the range list as the user would.
inline void scegli(numerello::Inizio* inizio, int riga) {
    auto* lista = figlio<QListWidget>(inizio, "lst");
    const QRect posto = lista->visualItemRect(lista->item(riga));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, posto.center());
}

/// Picks the range in the start window, presses go and returns the operations window it
/// opened (nullptr when none opened).
inline numerello::Quizza* vai(numerello::Inizio* inizio, int riga) {
    scegli(inizio, riga);
    QTest::mouseClick(figlio<QPushButton>(inizio, "cmdvai"), Qt::LeftButton);
    distruggiChiuse();
    const QList<numerello::Quizza*> quizze = aperte<numerello::Quizza>();
    return quizze.size() == 1 ? quizze.front() : nullptr;
}

/// A fresh start window, shown, with the program's way on to the other windows.
inline numerello::Inizio* nuovoInizio() {
    return numerello::apriInizio();
}

}  // namespace aiuti
