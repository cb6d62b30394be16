// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A sheet's heading, split into the lines it takes.

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "stampante.h"

namespace numerello::lavoro {

/// The most lines a heading takes; a longer one ends with an ellipsis.
inline constexpr std::size_t kMaxRigheIntestazione = 3;
inline constexpr std::string_view kPuntini = "\u2026";

/// The blank for the pupil's name: at least this long (a name and a surname), in millimetres.
inline constexpr double kNomeMinimoMm = 60.0;

/// The line where the pupil writes name, class and date, under the heading, in the current
/// font: its blanks span `larghezza` after the heading's indent, the name's the longest.
std::string rigaNome(const Stampante& stampante, double larghezza);

/// Prints the heading's lines in the heading's font, then, when asked, the name line in the
/// same font and with the same indent, as wide as the page.
void stampaIntestazione(Stampante& stampante, const std::vector<std::string>& righe, bool rigaNome);

/// The heading split into lines that fit `larghezza` in the current font, each with the
/// heading's indent; words stay whole unless one alone is too wide.
std::vector<std::string> righeIntestazione(const Stampante& stampante, const std::string& testo,
                                           double larghezza);

}  // namespace numerello::lavoro
