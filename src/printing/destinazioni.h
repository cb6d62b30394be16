// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a worksheet job goes: any paged device (the printers of Qt's print support are drawn on
// through destinazioniqt.h), a PDF file, or a print queue through a finished PDF handed to CUPS.
// The outcomes are plain values; the print dialog and the command line say them in their own
// words. Only Qt Gui and CUPS are needed here.

#include <QMarginsF>
#include <QPageSize>
#include <QString>

#include "foglio.h"
#include "lavoro.h"
#include "stampanteqt.h"

class QPagedPaintDevice;

namespace numerello::destinazioni {

enum class EsitoDestinazione {
    fatto,          ///< printed, saved or drawn
    nienteCopie,    ///< the job has no copy (fewer than one); nothing was drawn or sent
    annullato,      ///< stopped through the progress callback; nothing was sent or saved
    nonScrivibile,  ///< the temporary file could not be made (`dettaglio`: the folder)
    guasto,         ///< drawing failed or the PDF came out incomplete; nothing was sent or saved
                    ///< (`motivo`, `errore`: "il disco è pieno" and ENOSPC when that is why)
    nonSalvato,     ///< the finished PDF could not take the target's name (`motivo`), or what is
                    ///< there must not be replaced (a link, a special or write-protected file),
                    ///< or it could not be written out to its descriptor (`errore`)
    rifiutato,      ///< the printer refused the job (`motivo`)
};

struct Resoconto {
    EsitoDestinazione esito = EsitoDestinazione::fatto;
    QString dettaglio;      ///< the folder or file concerned, in native separators
    QString motivo;         ///< the system's reason, when it gave one, in Italian
    int pagine = 0;         ///< pages drawn
    int errore = 0;         ///< the system's error number, when one is known
    bool iniziato = false;  ///< part of the document went out already (scriviPdf)
    /// The folder or file concerned as the file system's bytes, from the root where that can be
    /// known: what a message shows when it must show the name exactly (`dettaglio` is decoded).
    QByteArray percorso{};
};

/// The least margins a device can print within, in millimetres (none for a PDF).
QMarginsF marginiMinimi(const QPagedPaintDevice& dispositivo);

/// The document title of the jobs.
QString titoloLavoro();

/// The paper of a print queue: its default size, or the locale's paper (formatoLocale) when it
/// has none (or for no queue, an empty name).
QPageSize formatoDi(const QString& coda);

/// The most copies a print preview draws. A preview keeps every page it shows in memory (some
/// tens of kilobytes each), so a large job is previewed by its first copies and their keys;
/// printing and saving, also from the preview, make them all.
inline constexpr std::int64_t kCopieAnteprima = 50;

/// Whether a preview of the job shows fewer copies than the job prints.
bool anteprimaParziale(const Foglio& foglio);

/// Draws the job on a device that is already set up. Its page size is kept; its margins become
/// the sheets' margins. For a preview (`anteprima`) at most kCopieAnteprima copies are drawn, and
/// a stopped job keeps the pages drawn so far; otherwise a stopped or failed job is dropped
/// through `lavorazione`.
Resoconto disegna(QPagedPaintDevice& dispositivo, const Foglio& foglio,
                  const lavoro::Avanzamento& avanzamento, bool anteprima,
                  const StampanteQt::Lavorazione& lavorazione = {});

/// Writes the job as the PDF file `file` (its path as the file system's bytes, used exactly as
/// given) on `formato` paper: drawn into a temporary file beside it and renamed only when
/// complete, so a failed or stopped job leaves the target untouched.
Resoconto salvaPdf(const Foglio& foglio, const QByteArray& file, const QPageSize& formato,
                   const lavoro::Avanzamento& avanzamento = {});

/// The same for a name as Qt gives it (a file dialog's), encoded as the system encodes names.
Resoconto salvaPdf(const Foglio& foglio, const QString& file, const QPageSize& formato,
                   const lavoro::Avanzamento& avanzamento = {});

/// Writes the job as a PDF to the open descriptor `uscita` (standard output). It is drawn first
/// into a temporary file that has no name in any folder (made in the temporary folder,
/// temporanei::cartellaTemporanea()), so only a complete document goes out,
/// and nothing is left behind however the program ends; then it is copied out in pieces, and a
/// signal (Interruzione) stops the copy too, however slowly the other end reads. Memory does not
/// grow with the document.
Resoconto scriviPdf(const Foglio& foglio, int uscita, const QPageSize& formato,
                    const lavoro::Avanzamento& avanzamento = {});

/// Prints the job on the print queue `coda` (through ganciCoda().invia) on `formato` paper: drawn
/// into a temporary PDF first, so only a complete document reaches the printer.
Resoconto stampa(const Foglio& foglio, const QString& coda, const QPageSize& formato,
                 const lavoro::Avanzamento& avanzamento = {});

/// Where a job goes, chosen before it starts: a print queue, a PDF file or a PDF on standard
/// output, on the paper of `formato`. The print dialog and the command line both choose one and
/// run the job through invia().
struct Destinazione {
    enum class Tipo { coda, pdf, standardOutput };
    Tipo tipo = Tipo::coda;
    QString nome{};  ///< the print queue; nothing for a PDF
    QPageSize formato{};
    /// A queue that holds its jobs until someone starts it again: the user is told first.
    bool inPausa = false;
    QString motivoPausa{};  ///< why it is paused, when the queue says
    /// The PDF file: its path as the file system's bytes, used exactly as they are.
    QByteArray file{};
};

/// The print queue `coda` as a destination, with its state (ganciCoda().statoCoda).
Destinazione coda(const QString& coda, const QPageSize& formato);

/// Runs the job towards its destination: stampa(), salvaPdf() or scriviPdf() on standard output.
Resoconto invia(const Foglio& foglio, const Destinazione& destinazione,
                const lavoro::Avanzamento& avanzamento = {});

}  // namespace numerello::destinazioni
