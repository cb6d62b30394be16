// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The sunken outlines of the windows, in one place: each segment in twips with its name and
// colour (grey on the shaded edges, white on the lit ones), and the width they are drawn at.

#include "aspetto.h"

#include <array>

namespace numerello::contorni {

/// The width in pixels of every outline line.
inline constexpr int kSpessore = 2;

/// The start window: around the list and the mascot, with notches for the picture buttons
/// (bottom right) and the signature (bottom left).
inline constexpr std::array<Segmento, 8> kInizio = {{
    {"Line1", 120, 120, 10800, 120, colori::grigio},
    {"Line2", 10800, 4560, 10800, 120, colori::bianco},
    {"Line3", 9120, 4560, 10800, 4560, colori::bianco},
    {"Line4", 9120, 5400, 9120, 4560, colori::bianco},
    {"Line5", 1560, 5400, 9120, 5400, colori::bianco},
    {"Line6", 1560, 5160, 1560, 5400, colori::grigio},
    {"Line7", 120, 5160, 1560, 5160, colori::bianco},
    {"Line8", 120, 120, 120, 5160, colori::grigio},
}};

/// The operations window: the same frame with a wider notch for its three picture buttons.
inline constexpr std::array<Segmento, 8> kQuizza = {{
    {"Line1", 120, 120, 10800, 120, colori::grigio},
    {"Line2", 10800, 4560, 10800, 120, colori::bianco},
    {"Line3", 8280, 4560, 10800, 4560, colori::bianco},
    {"Line4", 8280, 5400, 8280, 4560, colori::bianco},
    {"Line5", 1560, 5400, 8280, 5400, colori::bianco},
    {"Line6", 120, 120, 120, 5160, colori::grigio},
    {"Line7", 120, 5160, 1560, 5160, colori::bianco},
    {"Line8", 1560, 5400, 1560, 5160, colori::grigio},
}};

/// The About window: a frame with a notch for its OK button.
inline constexpr std::array<Segmento, 6> kInfo = {{
    {"Line2", 120, 120, 6360, 120, colori::grigio},
    {"Line3", 6360, 2400, 6360, 120, colori::bianco},
    {"Line4", 5400, 2400, 6360, 2400, colori::bianco},
    {"Line5", 5400, 2880, 5400, 2400, colori::bianco},
    {"Line6", 120, 2880, 5400, 2880, colori::bianco},
    {"Line7", 120, 120, 120, 2880, colori::grigio},
}};

}  // namespace numerello::contorni
