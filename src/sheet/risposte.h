// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answers a sheet's key prints, and the results as the teacher's copy writes them in.

#include <string>
#include <string_view>

namespace numerello::lavoro {

/// The result of an operation text as the key prints it, the solver's; empty when the text is
/// not an operation.
std::string risultatoDi(std::string_view operazione);

/// `risultato` as a pupil writes it after "=": a division's " resto " is written " r "
/// ("57 r 1"). The teacher's copy writes its results so, in the room left for the pupil's.
std::string scrittoDallAlunno(std::string_view risultato);

/// The characters of `risultato` as a pupil writes it (scrittoDallAlunno): the room to write
/// it by hand counts these.
int caratteriScritti(std::string_view risultato);

}  // namespace numerello::lavoro
