// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The life of a print job's temporary PDF files, from birth to removal: named
// ".numerello-PROCESS-XXXXXX.pdf" in the folder they are drawn in (or given no name at all),
// registered while they live so that a hard end of the program removes them from its signal
// handler, removed when the job is done with them, and swept from a folder when a job that was
// ended the hard way (SIGKILL, a power cut) left them behind.

#include <QByteArray>
#include <QString>
#include <optional>

namespace numerello::temporanei {

/// Names a job's temporary file while it lives: togliRegistrati() removes it. A few at a time
/// (a further one is not named).
class Registrato {
  public:
    explicit Registrato(const QString& file);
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

    std::optional<Registrato> daTogliere;
    QByteArray nome;  ///< its path, while it has one
    int descrittore = -1;
};

/// Opens a new temporary PDF file in `cartella` (its path as the file system's bytes), named
/// ".numerello-PROCESS-XXXXXX.pdf" (the name that a later sweep knows) or, `senzaNome`, taken out
/// of the folder at once; the system's error number when it cannot, otherwise 0. The folder is
/// swept first of what jobs ended the hard way left there.
int apriTemporaneo(Temporaneo& temporaneo, const QByteArray& cartella, bool senzaNome);

}  // namespace numerello::temporanei
