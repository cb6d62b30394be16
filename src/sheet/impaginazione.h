// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a copy is laid out on its page: the heading's lines, each block's type size and, in two
// columns, where the right column starts.

#include <array>
#include <string>
#include <vector>

#include "foglio.h"
#include "operazionicopia.h"
#include "piede.h"
#include "stampante.h"

namespace numerello::lavoro {

/// A copy is made smaller to fit its page down to this size; on smaller paper it goes on to
/// the next page instead, since smaller type is hard for children to read.
inline constexpr float kPuntiMinimiPagina = 12.0f;
/// The smallest size a two-column block is set at to fit the width.
inline constexpr float kPuntiMinimi = 4.0f;
/// The step of the sizes tried when a copy does not fit.
inline constexpr float kPassoPunti = 0.5f;

/// The layout of one copy.
struct Piano {
    std::vector<std::string> intestazione;  ///< the heading's lines
    std::array<float, kMaxBlocchi> punti{};
    std::array<double, kMaxBlocchi> colonnaDestra{};  ///< points from the left margin
};

/// Lays a copy out on the page: two-column blocks as large as fits the width (up to the usual
/// size), then every block small enough that the copy fits the page's height above the foot.
/// `apertura` is the height of the line the copy opens with; `piede` is the copy's foot.
/// The printer's font is changed.
Piano pianifica(Stampante& stampante, const std::string& intestazione, const OperazioniCopia& copia,
                double apertura, const Piede& piede);

}  // namespace numerello::lavoro
