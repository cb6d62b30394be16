// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The life of a print job's temporary PDF files, from birth to removal: named
// ".numerello-PROCESS-XXXXXX.pdf" in the folder they are drawn in (or given no name at all),
// registered while they live so that a hard end of the program removes them from its signal
// handler, removed when the job is done with them, and swept from a folder when a job that was
// ended the hard way (SIGKILL, a power cut) left them behind.
//
// Whoever may write that folder may rename, remove or replace what is in it while a job runs
// (a user's folder that root writes a PDF into). So the folder is opened once, and every later
// step is taken inside the folder so opened and on the file's own descriptor: nothing is looked
// up by path again, and no step follows a symbolic link that was put in the file's place.

#include <QByteArray>
#include <QString>
#include <optional>
#include <string>
#include <string_view>

#include "nometemporaneo.h"

namespace numerello::temporanei {

/// Names a job's temporary file while it lives: togliRegistrati() removes it. A few at a time
/// (a further one is not named).
class Registrato {
  public:
    /// The file `nome` in the open folder `cartella`.
    Registrato(int cartella, const QByteArray& nome);
    ~Registrato();
    Registrato(const Registrato&) = delete;
    Registrato& operator=(const Registrato&) = delete;

  private:
    int posto_ = -1;
};

/// Removes every file registered now. Only what is safe in a signal handler: for a program that
/// ends at once.
void togliRegistrati() noexcept;

/// A job's temporary PDF, open: removed when the job is done with it, and also when a second
/// signal ends the program at once. One without a name was never in a folder, or left it at
/// once.
struct Temporaneo {
    Temporaneo() = default;
    Temporaneo(const Temporaneo&) = delete;
    Temporaneo& operator=(const Temporaneo&) = delete;
    ~Temporaneo();

    /// The file stays, under the name it was given since.
    void tieni();

    /// Whether `nome` in the folder is still this file, as the job made it: not removed,
    /// renamed away or replaced (by another file or a link) by someone else.
    bool alSuoPosto() const;

    /// Its path, for a program that is handed the file by name (a print queue).
    QByteArray percorso() const;

    std::optional<Registrato> daTogliere;
    QByteArray percorsoCartella;  ///< the folder as it was named
    int cartella = -1;            ///< the folder, open; every step is taken inside it
    QByteArray nome;              ///< its name in the folder, while it has one
    int descrittore = -1;
};

/// Opens a new temporary PDF file in `cartella` (its path as the file system's bytes), named
/// ".numerello-PROCESS-XXXXXX.pdf" (the name that a later sweep knows) or, `senzaNome`, with no
/// name in the folder; the system's error number when it cannot, otherwise 0. The folder is
/// swept first of what jobs ended the hard way left there.
int apriTemporaneo(Temporaneo& temporaneo, const QByteArray& cartella, bool senzaNome);

}  // namespace numerello::temporanei
