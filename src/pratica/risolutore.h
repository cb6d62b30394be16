// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The exact solver of operation texts and the reader of a pupil's answers. Values are whole
// millionths in 64 bits: a product of two numbers with three decimals has up to six, and every
// result is exact, with no floating point.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "operazione.h"

namespace numerello {

/// An exact result; values in millionths (a product of two decimals has up to six decimals).
struct RisultatoEsatto {
    std::int64_t milionesimi = 0;  ///< the result; for a whole division, the quotient
    std::int64_t resto = 0;        ///< remainder of a whole division, 0 otherwise
    bool conResto = false;         ///< a whole division: quotient and remainder
    friend bool operator==(const RisultatoEsatto&, const RisultatoEsatto&) = default;
};

/// One whole unit in millionths.
inline constexpr std::int64_t kMilione = 1'000'000;

/// The result of an operation text as the program writes it ("45 + 23 =", "1.234 x 56 =",
/// "0,75 x 1.000 =", "457 : 8 =", "12,5 : 100 ="); nullopt when the text is not such an
/// operation. A division by 10, 100 or 1000, or one with a decimal operand, gives the exact
/// decimal; any other division gives quotient and remainder (both in millionths). Also nullopt
/// for a result below zero, a division by zero, a decimal quotient with more than six decimals,
/// or a value beyond 64 bits anywhere along the way.
std::optional<RisultatoEsatto> risolvi(std::string_view operazione);
/// The same for an operation already read.
std::optional<RisultatoEsatto> risolvi(const Operazione& operazione);

/// The result in the program's number format: "1.234,5", "0,001234", "9 resto 5", "9".
std::string testoRisultato(const RisultatoEsatto& risultato);

/// For a whole division that does not come out even, its exact decimal quotient in millionths
/// ("7.198 : 4 =" gives 1.799,5) when it has at most six decimals; nullopt for any other text.
std::optional<std::int64_t> quozienteDecimale(std::string_view operazione);
std::optional<std::int64_t> quozienteDecimale(const Operazione& operazione);

/// A pupil's answer read as a number or as quotient and remainder: "1.234", "1234", "5 265",
/// "12,50", "12.5", "8.955.", "67,", "12, 5", "= 67", "9 r 5", "9 r. 5", "9r5", "9 r=5",
/// "9 resto 5", "9 resto: 5", "9, resto 5", "9 con resto 5", "9 con il resto di 5",
/// "9 e resto 5", "9 (r 5)", "Q 9 R 5" (any case), with blanks around. Points that can be
/// thousands points are ("12.500" is 12500, "1.234" is 1234); otherwise one point is the decimal
/// mark ("12.5", "0.123", "1234.567"). A single space (or a no-break one) before a group of three
/// digits is a thousands space, and one point or comma at the very end is dropped. nullopt when
/// it is blank, none of these forms, finer than millionths or beyond 64 bits. A remainder form
/// gives `conResto`; a plain number does not.
std::optional<RisultatoEsatto> leggiRisposta(std::string_view risposta);

/// How a pupil's answer compares with the exact result.
enum class Giudizio {
    vuoto,
    giusto,
    /// Right, but with a point for the decimal mark where it cannot be a thousands point:
    /// "100.45" for 100,45, "12.5" for 12,5. ("11.604" is eleven thousand six hundred and four.)
    giustoColPunto,
    sbagliato,
};

/// Blank (nothing but spaces, tabs and line ends) is `vuoto`; an answer that reads as the exact
/// result is `giusto` (for a whole division, the quotient alone is right when the remainder is 0,
/// and so is `quoziente`, its exact decimal quotient, when given); an answer that reads as an
/// Italian number is judged as that number alone; one that does not, and that answers only when
/// a point is read as the decimal mark, is `giustoColPunto`; everything else is `sbagliato`.
Giudizio giudica(const RisultatoEsatto& atteso, std::string_view risposta,
                 std::optional<std::int64_t> quoziente = std::nullopt);

}  // namespace numerello
