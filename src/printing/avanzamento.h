// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the progress window of a print job says (schermo.h keeps that window on the screen).

#include <QString>
#include <cstdint>

namespace numerello {

/// The progress text after copy `copia` of `totale` (the copies asked for; an infinity when
/// endless). Totals of a trillion and more are written as a power of ten, "circa 1,0 × 10¹⁵⁰",
/// so the text stays short.
QString testoAvanzamento(std::int64_t copia, double totale);

/// A total of copies as the progress text writes it.
QString totaleCopie(double totale);

}  // namespace numerello
