// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Finding the open print dialog and its controls, as the dialog tests do.

#include <QApplication>
#include <QString>
#include <QWidget>

#include "stampa.h"

namespace numerello::prova {

/// The print dialog that is open, or nullptr.
inline Stampa* aperta() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* s = qobject_cast<Stampa*>(w)) {
            return s;
        }
    }
    return nullptr;
}

/// The dialog's control of that object name; a missing control ends the test run.
template <typename T>
T* trova(Stampa* s, const char* nome) {
    T* w = s->findChild<T*>(QString::fromLatin1(nome));
    if (w == nullptr) {
        qFatal("control %s not found", nome);
    }
    return w;
}

}  // namespace numerello::prova
