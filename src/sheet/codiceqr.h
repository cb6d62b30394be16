// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A copy's code as a QR code, so that a scanned sheet tells which copy it is: the code's squares
// (modules) worked out by libqrencode, and the rectangles that draw them.

#include <cstddef>
#include <string_view>
#include <vector>

#include "stampante.h"

namespace numerello::lavoro {

/// The modules of a QR code, row by row from the top left.
struct MatriceQr {
    int lato = 0;  ///< modules a side; 0 when there is no code
    std::vector<bool> scuri;

    bool scuro(int riga, int colonna) const {
        return scuri[static_cast<std::size_t>(riga * lato + colonna)];
    }
};

/// The QR code of `testo` with a quarter of its words for error correction (level Q), so that a
/// pencil mark across it still leaves it readable: a copy's code ("03TV-XHWQ-RF4P") takes the
/// smallest symbol, 21 modules a side. An empty matrix when `testo` cannot be encoded.
MatriceQr matriceQr(std::string_view testo);

/// The dark modules of `matrice` as filled rectangles, each run of a row in one, and the same
/// run in the rows below it in the same one, with the symbol's top left corner at (x, y) and
/// modules `modulo` points a side.
std::vector<Rettangolo> rettangoliQr(const MatriceQr& matrice, double x, double y, double modulo);

}  // namespace numerello::lavoro
