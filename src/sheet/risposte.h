// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answers a sheet's key prints.

#include <string>
#include <string_view>

namespace numerello::lavoro {

/// The result of an operation text as the key prints it, the solver's; empty when the text is
/// not an operation.
std::string risultatoDi(std::string_view operazione);

/// The characters a pupil writes for `risultato`: a division's " resto " is written " r "
/// ("57 r 1"), so the room to write it by hand counts that.
int caratteriScritti(std::string_view risultato);

}  // namespace numerello::lavoro
