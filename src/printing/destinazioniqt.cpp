// SPDX-License-Identifier: GPL-3.0-or-later
#include "destinazioniqt.h"

#include <QPaintEngine>
#include <QPrinter>

#include "stampanteqt.h"

namespace numerello::destinazioni {

// A null printer, or one whose default size is invalid, falls back to A4.
QPageSize formatoDi(const QPrinterInfo& stampante) {
    QPageSize formato = stampante.isNull() ? QPageSize() : stampante.defaultPageSize();
    return formato.isValid() ? formato : QPageSize(QPageSize::A4);
}

void prepara(QPrinter& printer, const QPageSize& formato) {
    printer.setDocName(titoloLavoro());
    printer.setCreator(QStringLiteral("Numerello"));
    // The least margins are read from the printer as it stands before this layout is applied.
    printer.setPageLayout(StampanteQt::impaginazione(formato, marginiMinimi(printer)));
}

bool inAnteprima(const QPrinter& printer) {
    // A preview records its pages as pictures.
    return printer.paintEngine() != nullptr &&
           printer.paintEngine()->type() == QPaintEngine::Picture;
}

// Whether the job is a preview is judged from the paint engine, so a print-preview dialog's
// printer keeps its drawn pages when stopped.
Resoconto disegna(QPrinter& printer, const Foglio& foglio, const lavoro::Avanzamento& avanzamento) {
    // A printer forgets a dropped job, so that nothing of it is printed.
    const StampanteQt::Lavorazione lavorazione{
        [&printer] { printer.abort(); },
        [&printer] {
            // A printer in either state means the drawing failed, so the job is dropped.
            return printer.printerState() == QPrinter::Error ||
                   printer.printerState() == QPrinter::Aborted;
        }};
    return disegna(printer, foglio, avanzamento, inAnteprima(printer), lavorazione);
}

}  // namespace numerello::destinazioni
