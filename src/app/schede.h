// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printing commands, `scheda` and `ristampa`: worksheets to a printer, a print queue or a
// PDF, on Qt Gui and CUPS. The program loads them as its printing part (partestampa.cpp) only
// when one of them is asked for.

#include "foglio.h"
#include "rigacomando.h"
#include "scrittura.h"

namespace numerello::comandi {

/// The print job that `numerello scheda` asks for; the job seed is the --seme given, or drawn
/// from a source seeded from the clock.
Foglio foglioDi(const rigacomando::Scheda& richiesta);

/// Runs the `scheda` or `ristampa` that the program read from its arguments, and returns the
/// exit status: progress and messages on standard error, a PDF for standard output on it.
int stampaSchede(const rigacomando::Richiesta& richiesta);

}  // namespace numerello::comandi
