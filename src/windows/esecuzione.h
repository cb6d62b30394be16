// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Running a print job from a window: the progress window with "Annulla", the window held still
// meanwhile, the preview and its quirks, and what the user is told when a job goes wrong. The
// print dialog describes the job (a Foglio); this runs it.

#include <QString>
#include <functional>

#include "destinazioni.h"
#include "foglio.h"
#include "lavoro.h"

class QWidget;

namespace numerello {

class Esecuzione {
  public:
    /// Jobs of `finestra`, whose title the messages and the progress window carry.
    Esecuzione(QWidget& finestra, QString titolo);

    /// Whether a job is running: the window then neither closes nor starts another.
    bool inCorso() const { return inCorso_; }

    /// Prints on the default printer; without one, offers to save a PDF, and on a paused queue
    /// asks first. True when the job was done.
    bool stampa(const Foglio& f);
    /// Asks for a file and saves the job there as PDF.
    void salvaPdf(const Foglio& f);
    /// Shows the job in a preview, from which it can be printed as well.
    void anteprima(const Foglio& f);

  private:
    using Lavoro = std::function<destinazioni::Resoconto(const lavoro::Avanzamento&)>;
    /// Runs a job towards a destination with the progress window and the window held still.
    /// `totale` is the number of copies asked for (infinity when endless), for the progress text.
    destinazioni::Resoconto esegui(const Lavoro& lavoro, double totale);
    /// Tells the user how a job went wrong; true when it was done.
    bool riferisci(const destinazioni::Resoconto& risultato);

    QWidget& finestra_;
    QString titolo_;
    bool inCorso_ = false;
};

}  // namespace numerello
