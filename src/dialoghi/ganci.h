// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Everything the print dialog asks of the user or of the system outside its own window goes
// through these hooks and those of the print queues (ganciCoda() in invio.h), so that tests can
// answer in place of a person or of the print system.

#include <QPrinterInfo>
#include <QString>
#include <functional>

#include "invio.h"

class QPrintPreviewDialog;
class QWidget;

namespace numerello {

struct Ganci {
    /// Tells the user something went wrong (a warning message box).
    std::function<void(QWidget* genitore, const QString& titolo, const QString& testo)> avviso;
    /// Asks a yes/no question; true for yes.
    std::function<bool(QWidget* genitore, const QString& titolo, const QString& testo)> domanda;
    /// Asks where to save a PDF file; empty when the user gives up.
    std::function<QString(QWidget* genitore)> filePdf;
    /// The system's default printer; null when there is none or the print system is not there.
    std::function<QPrinterInfo()> stampantePredefinita;
    /// Shows a print preview until the user closes it (from it the user may print or save).
    std::function<void(QPrintPreviewDialog& anteprima)> anteprima;
};

/// The hooks in use. They start as the real message boxes, file dialog and print system; tests
/// may replace any of them, and `ripristinaGanci` puts the real ones back, those of the print
/// queues too.
Ganci& ganci();
void ripristinaGanci();

}  // namespace numerello
