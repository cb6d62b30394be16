// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Running the built program as a user would, with no screen in its environment.

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

namespace numerello::prova {

/// One run of the program: how it ended and what it wrote.
struct Esecuzione {
    int stato = -1;  ///< exit status; -1 when it did not end normally
    QString uscita;  ///< standard output
    QString errori;  ///< standard error
};

/// Waits for a started program to end (killing it after `attesaMs`) and collects what it wrote.
inline Esecuzione attendi(QProcess& p, int attesaMs = 120000) {
    Esecuzione esecuzione;
    if (!p.waitForFinished(attesaMs)) {
        p.kill();
        p.waitForFinished();
        return esecuzione;
    }
    if (p.exitStatus() == QProcess::NormalExit) {
        esecuzione.stato = p.exitCode();
    }
    esecuzione.uscita = QString::fromUtf8(p.readAllStandardOutput());
    esecuzione.errori = QString::fromUtf8(p.readAllStandardError());
    return esecuzione;
}

/// Runs the program with `argomenti`, with no display variables set.
inline Esecuzione avvia(const QStringList& argomenti, int attesaMs = 120000) {
    QProcess p;
    QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
    for (const char* variabile : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
        ambiente.remove(QString::fromLatin1(variabile));
    }
    p.setProcessEnvironment(ambiente);
    p.start(QStringLiteral(NUMERELLO_PROGRAMMA), argomenti);
    return attendi(p, attesaMs);
}

}  // namespace numerello::prova
