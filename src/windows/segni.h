// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The marks of a check, drawn alike by row and column practice: a tick for right, a cross for
// wrong, a ring for what is still to do, each with its colour, so that it reads without its
// colour too.

#include <QRectF>

#include <cstdint>

class QPainter;

namespace numerello {

enum class Forma : std::uint8_t { spunta, croce, cerchio };

/// The ink of each mark.
inline constexpr std::uint32_t kColoreGiusto = 0x001E8C1E;     // (30, 140, 30)
inline constexpr std::uint32_t kColoreSbagliato = 0x001414D2;  // (210, 20, 20)
inline constexpr std::uint32_t kColoreDaFare = 0x00707070;     // (112, 112, 112)

/// Draws the shape in `r` with the painter's pen.
void disegnaForma(QPainter& pittore, Forma forma, const QRectF& r);

}  // namespace numerello
