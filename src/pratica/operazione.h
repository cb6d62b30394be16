// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One operation as the program writes it ("326 + 48 =", "12,5 x 100 =", "457 : 8 ="), read
// once from its text: its kind, its terms, and whether a pupil works it in a row or in column.
// The solver, the column layout, the steps and the coach all take it as read.

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "regole.h"

namespace numerello {

/// The four operations.
enum class Genere : std::uint8_t { addizione, sottrazione, moltiplicazione, divisione };

struct Operazione {
    Genere genere = Genere::addizione;
    /// The terms in thousandths, as written: two, or three addends.
    std::vector<Millesimi> termini;
    /// Multiplied or divided by 10, 100 or 1.000, or a division with a decimal term: mental
    /// work, done in a row. Every other operation is worked in column.
    bool inRiga = false;
    friend bool operator==(const Operazione&, const Operazione&) = default;
};

/// 10, 100 or 1.000.
constexpr bool perPotenzaDi10(Millesimi termine) {
    return termine == interi(10) || termine == interi(100) || termine == interi(1000);
}

/// The operation of a text exactly as the program writes it: terms joined by " + ", " - ",
/// " x " or " : " (three terms only with "+"), then " =". A term has its whole part with "."
/// between groups of three digits and no leading zero (or "0"), then maybe "," and one to three
/// decimals of which the last is not 0. nullopt for any other text, or a term beyond 64 bits.
std::optional<Operazione> leggiOperazione(std::string_view testo);

}  // namespace numerello
