// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// SIGTERM, SIGINT (Ctrl+C in a terminal), SIGHUP (the terminal closed) and SIGQUIT end the
// program tidily: a print job that runs stops at its next copy and takes its temporary file with
// it, and then the program ends; with no job running it ends at once. The first signal decides
// the exit status. A second signal that comes while the program has not answered the first ends
// it the hard way, but still removes the jobs' temporary files. A signal ignored when the program
// started (nohup, a background job of a shell) stays ignored.
//
// Until the handler is in place (the first tenth of a second or so, while Qt starts) a signal
// ends the program as it ends any program: with the same status a shell reports, 128 plus its
// number, and nothing left behind, since no job makes a file before the handler is set.

#include <QObject>

class QSocketNotifier;

namespace numerello {

class Interruzione : public QObject {
    Q_OBJECT
  public:
    /// Catches the four signals from now on (those not ignored); later calls return the same
    /// object. Needs a QCoreApplication.
    static Interruzione& installa();

    /// Whether a signal asked the program to stop. Safe to ask at any time, also from a job
    /// that handles no events; false when installa() was never called.
    static bool chiesta();

    /// The exit status for an interrupted program: 128 plus the first signal's number.
    static int codice();

    /// Forgets an interrupt, as if none had come (for tests that raise signals).
    static void dimentica();

    /// Marks a job that polls chiesta() and cleans up after itself: while one lives, a signal
    /// only asks it to stop, and `uscita` waits until it has ended.
    class Lavoro {
      public:
        Lavoro();
        ~Lavoro();
        Lavoro(const Lavoro&) = delete;
        Lavoro& operator=(const Lavoro&) = delete;
    };

  signals:
    /// Time to end the program with status `codice`: a signal came while no job ran, or the
    /// job that ran has now ended. The program connects it to closing its windows and leaving.
    void uscita(int codice);

  private:
    Interruzione();
    void arrivata();
    void annuncia();

    QSocketNotifier* notifica_ = nullptr;
    bool annunciata_ = false;
};

}  // namespace numerello
