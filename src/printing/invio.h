// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Handing a finished PDF document to a CUPS print queue.

#include <QString>

namespace numerello {

/// Queues the PDF file `file` on the CUPS printer `stampante` under the job title `titolo`.
/// Returns an empty text when the printer accepted the job, otherwise the reason it gave.
QString inviaAllaStampante(const QString& stampante, const QString& file, const QString& titolo);

/// Whether a CUPS queue would print a job now.
struct StatoCoda {
    bool inPausa = false;       ///< the queue is stopped (paused or disabled)
    bool accettaLavori = true;  ///< false when the queue rejects new jobs
    QString motivo;             ///< the queue's state message, when it has one
    bool pronta() const { return !inPausa && accettaLavori; }
};

/// The state of the CUPS queue `stampante`; a queue the print system does not know reads as
/// ready (sending will then say what is wrong).
StatoCoda statoCoda(const QString& stampante);

}  // namespace numerello
