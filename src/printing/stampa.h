// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QColor>
#include <QDialog>

namespace numerello {

/// The print dialog. At most one is open at a time.
class Stampa : public QDialog {
    Q_OBJECT
public:
    /// Shows the print dialog beside the operations window, creating it with the given
    /// background colour if none is open; an open dialog is only brought to the front.
    static void mostra(const QColor& sfondo);

private:
    explicit Stampa(const QColor& sfondo, QWidget* parent = nullptr);
};

}  // namespace numerello
