// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The destinations that Qt's print support makes: a print preview's printer and a printer
// chosen in Qt's printer dialog. They need Qt Widgets; the PDF files and the print queues of
// destinazioni.h do not.

#include <QPageSize>
#include <QPrinterInfo>

#include "destinazioni.h"

class QPrinter;
class QPrintPreviewDialog;

namespace numerello::destinazioni {

/// The paper of a printer: its default size, or A4 when it has none (or for a null printer).
QPageSize formatoDi(const QPrinterInfo& stampante);

/// Sets up `printer` for worksheets: the sheets' page layout on `formato`, title and creator.
void prepara(QPrinter& printer, const QPageSize& formato);

/// Whether `printer` is recording the pages of a print preview now.
bool inAnteprima(const QPrinter& printer);

/// Draws the job on a printer that is already set up (a preview's, one from Qt's printer
/// dialog, or a PDF printer). Its page size is kept; its margins become the sheets' margins. A
/// preview's printer gets at most kCopieAnteprima copies.
Resoconto disegna(QPrinter& printer, const Foglio& foglio,
                  const lavoro::Avanzamento& avanzamento = {});

/// Why the paper's orientation cannot be chosen: the tooltip of the choices made unavailable.
QString motivoVerticale();

/// Makes the paper's orientation unavailable wherever a preview offers it: its tool bar, and
/// Qt's page setup and printer properties opened from it. The sheets are laid out on upright
/// paper whatever the printer says, so turning the paper would change nothing.
void soloVerticale(QPrintPreviewDialog& anteprima);

}  // namespace numerello::destinazioni
