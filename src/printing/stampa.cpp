// SPDX-License-Identifier: GPL-3.0-or-later
#include "stampa.h"

#include <QPointer>

namespace numerello {

void Stampa::mostra(const QColor& sfondo) {
    // QPointer turns null once the dialog deletes itself on close, so the next call builds a new
    // one.
    static QPointer<Stampa> aperta;
    // The colour only takes effect when the dialog is created; an open dialog keeps its
    // background.
    if (!aperta) {
        aperta = new Stampa(sfondo);
    }
    aperta->show();
    aperta->raise();
    aperta->activateWindow();
}

Stampa::Stampa(const QColor& sfondo, QWidget* parent) : QDialog(parent) {
    // Closing frees the dialog, which clears `aperta` above.
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(QStringLiteral("Stampa"));
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, sfondo);
    setPalette(tavolozza);
}

}  // namespace numerello
