// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The CUPS print queues: which there are, their paper and state, and handing a finished PDF
// document to one of them.

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <functional>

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

/// The names of the print queues the print system knows ("coda/istanza" for an instance), as
/// Qt's printer dialog lists them; empty when there is none or no print system answers.
QStringList nomiCode();

/// Whether the print system knows the queue `coda` ("coda" or "coda/istanza").
bool codaEsiste(const QString& coda);

/// The default print queue; empty when there is none or no print system answers.
QString codaPredefinita();

/// The default paper of the queue `coda`, as its description (PPD) and the user's options for it
/// set it; an invalid size when it does not say.
QPageSize formatoCoda(const QString& coda);

/// What a print job asks of the print system goes through these hooks, so that tests can answer
/// in place of it.
struct GanciCoda {
    /// Queues a finished PDF file on a printer; empty when accepted, otherwise the reason.
    std::function<QString(const QString& stampante, const QString& file, const QString& titolo)>
        invia;
    /// Whether a print queue would print now (paused or disabled queues hold jobs).
    std::function<StatoCoda(const QString& stampante)> statoCoda;
};

/// The hooks in use; they start as the real print system. `ripristinaGanciCoda` puts the real
/// ones back.
GanciCoda& ganciCoda();
void ripristinaGanciCoda();

}  // namespace numerello
