// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The parts of the program that are loaded only when they are needed. The program itself reads
// the command line and writes operations without Qt; printing a worksheet loads Qt Core, Qt Gui
// and CUPS, and the windows load Qt Widgets, Qt's print support and Qt SVG, each from a part of
// its own that lies beside the program (in the build) or in its library folder (installed).

#include "rigacomando.h"

namespace numerello::parti {

enum class Parte {
    stampa,    ///< `scheda` and `ristampa`: the worksheets, on Qt Gui and CUPS
    finestre,  ///< the windows
    registro,  ///< `registro`: the register, on Qt Core and Qt SQL
};

/// Loads a part and runs it with the program's arguments and, when the program has read them
/// already, what it read; its exit status. When the part cannot be loaded, says so on standard
/// error and returns 1.
int esegui(Parte parte, int argc, char* argv[], const rigacomando::Richiesta* letta = nullptr);

}  // namespace numerello::parti

/// What each part runs: `main` for that part, with what the program read of its arguments
/// (none for the windows).
extern "C" int numerello_parte(int argc, char* argv[],
                               const numerello::rigacomando::Richiesta* letta);
