// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The CUPS print queues: which there are, their paper and state, and handing a finished PDF
// document to one of them.

#include <QPageSize>
#include <QString>
#include <QStringList>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>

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

/// The paper of the user's locale (LC_PAPER): A4 in most of the world, Letter where that is the
/// custom. The paper of a job when no print queue says another.
QPageSize formatoLocale();

/// How long the program waits for the print system to answer a question before it goes on
/// without the answer: a server that accepts a connection and never answers would otherwise
/// hold a job for minutes.
inline constexpr std::chrono::seconds kAttesaServizio{5};

/// Runs `domanda` on a thread of its own and waits for it at most `limite`; false when it has
/// not finished by then, or when a signal asked the program to stop meanwhile (Interruzione).
/// A question that does not finish is left to itself: it must own all it touches.
bool finitaEntro(std::chrono::milliseconds limite, std::function<void()> domanda);

/// The answer of `domanda`, asked of the print system for at most `limite`; nullopt when it
/// did not come in time or a signal came (finitaEntro).
template <typename T>
std::optional<T> chiediEntro(std::chrono::milliseconds limite, std::function<T()> domanda) {
    const auto risposta = std::make_shared<std::optional<T>>();
    if (!finitaEntro(limite, [risposta, domanda = std::move(domanda)] { *risposta = domanda(); })) {
        return std::nullopt;
    }
    return *risposta;
}

/// The paper of the default print queue, asked of the print system for at most `limite`: the
/// locale's paper when there is no default queue or it does not say; nullopt when the print
/// system did not answer in time or a signal came meanwhile. Only the default queue is asked
/// for, not the list of every queue.
std::optional<QPageSize> formatoPredefinitoEntro(std::chrono::milliseconds limite);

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
