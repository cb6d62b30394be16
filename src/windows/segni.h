// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a check shows alike in row and column practice: the marks (a tick for right, a cross
// for wrong, a ring for what is still to do, each with its colour, so that it reads without its
// colour too) and the teacher's line of the page's slips.

#include <QRectF>

#include <cstdint>

class QLabel;
class QPainter;
class QString;

namespace numerello {

enum class Forma : std::uint8_t { spunta, croce, cerchio };

/// The ink of each mark.
inline constexpr std::uint32_t kColoreGiusto = 0x001E8C1E;     // (30, 140, 30)
inline constexpr std::uint32_t kColoreSbagliato = 0x001414D2;  // (210, 20, 20)
inline constexpr std::uint32_t kColoreDaFare = 0x00707070;     // (112, 112, 112)

/// Draws the shape in `r` with the painter's pen.
void disegnaForma(QPainter& pittore, Forma forma, const QRectF& r);

/// Makes `riga` the teacher's line of a page's slips, as both practices show it: "Sviste: "
/// and the coach's summary, in its lettering, on several lines if need be; an empty summary
/// leaves the text empty.
void scriviSviste(QLabel* riga, const QString& riassunto);

}  // namespace numerello
