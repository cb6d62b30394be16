// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A printed copy found again from its code, to be marked into the register: its operations
// drawn again from the code's seed, column by column in the order of the sheet.

#include <string>
#include <string_view>
#include <variant>

#include "segnatura.h"

namespace numerello {

/// The copy that `codice` names, with its operations, or the one line that says why the code
/// is refused ("Codice «03TV-XHWQ-RF4X» rifiutato: ...").
std::variant<SchedaCarta, std::string> leggiSchedaCarta(std::string_view codice);

}  // namespace numerello
