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

/// The heading split into lines that fit `larghezza` in the current font, each with the
/// heading's indent; words stay whole unless one alone is too wide.
std::vector<std::string> righeIntestazione(const Stampante& stampante, const std::string& testo,
                                           double larghezza);

}  // namespace numerello::lavoro
