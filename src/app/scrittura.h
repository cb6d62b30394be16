// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the commands write: standard output and standard error, the exit statuses, and what the
// user is told when standard output cannot be written. Shared by the program and its printing
// part.

#include <cstdio>
#include <string>
#include <string_view>

namespace numerello::comandi {

/// Exit statuses of the commands.
inline constexpr int kFatto = 0;
inline constexpr int kStampaNonRiuscita = 1;
inline constexpr int kArgomentiNonValidi = 2;

/// Writes to a stream; the system's error number when it could not be written, else 0.
int scrivi(std::FILE* flusso, const std::string& testo);

/// Says on standard error why standard output could not be written (the system's error
/// number), and returns kStampaNonRiuscita; a reader that has gone ends the program quietly.
int uscitaNonScritta(int errore);

}  // namespace numerello::comandi
