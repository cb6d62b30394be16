// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The program's own commands, in plain C++ without Qt: reading the arguments, --help and --version,
// `operazioni`; for `scheda` and `ristampa` it loads the printing part (schede.h).

#include <string>
#include <vector>

#include "rigacomando.h"
#include "scrittura.h"

namespace numerello::comandi {

/// The lines that `numerello operazioni` writes, without line ends.
std::vector<std::string> righeOperazioni(const rigacomando::Operazioni& richiesta);

/// Opens /dev/null on those of descriptors 0, 1 and 2 that are closed, so that no file the
/// program opens later takes their number (a PDF meant for standard output would be written
/// into it); what was closed stays closed for the commands, which say so. To be called first
/// thing in main, before Qt opens anything; esegui() calls it too, and later calls do nothing.
void apriDescrittoriChiusi();

/// Runs the program with arguments (`argc` > 1): reads them, runs the command, writes to standard
/// output and standard error, and returns the exit status.
int esegui(int argc, char* argv[]);

}  // namespace numerello::comandi
