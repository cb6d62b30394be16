// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Running what the command line asks for, without windows.

#include <string>
#include <vector>

#include "foglio.h"
#include "rigacomando.h"

namespace numerello::comandi {

/// Exit statuses of the commands.
inline constexpr int kFatto = 0;
inline constexpr int kStampaNonRiuscita = 1;
inline constexpr int kArgomentiNonValidi = 2;

/// The lines that `numerello operazioni` writes, without line ends.
std::vector<std::string> righeOperazioni(const rigacomando::Operazioni& richiesta);

/// The print job that `numerello scheda` asks for; the job seed is the --seme given, or drawn
/// from a source seeded from the clock.
Foglio foglioDi(const rigacomando::Scheda& richiesta);

/// Opens /dev/null on those of descriptors 0, 1 and 2 that are closed, so that no file the
/// program opens later takes their number (a PDF meant for standard output would be written
/// into it); what was closed stays closed for the commands, which say so. To be called first
/// thing in main, before Qt opens anything; esegui() calls it too, and later calls do nothing.
void apriDescrittoriChiusi();

/// Runs the program with arguments (`argc` > 1): reads them, runs the command, writes to standard
/// output and standard error, and returns the exit status.
int esegui(int argc, char* argv[]);

}  // namespace numerello::comandi
