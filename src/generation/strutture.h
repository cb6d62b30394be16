// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every part of exercise generation shares: the list of ten operation texts that each
// caller owns, the range values, the operation codes and the "cambio" choice. The dispatcher that
// fills the list is in smista.h.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace numerello {

/// The ten operation texts, slots 1 to 10. Empty at start and never cleared: a generator
/// rewrites only the slots it is asked to fill, and a kind the range does not offer leaves the
/// list as it was.
class Lista {
  public:
    static constexpr int kPrimo = 1;
    static constexpr int kUltimo = 10;

    /// Slot 1 to 10.
    const std::string& operator[](int slot) const { return testi_[indice(slot)]; }
    std::string& operator[](int slot) { return testi_[indice(slot)]; }

    auto begin() const { return testi_.begin(); }
    auto end() const { return testi_.end(); }

  private:
    static std::size_t indice(int slot) { return static_cast<std::size_t>(slot - kPrimo); }
    std::array<std::string, kUltimo> testi_{};
};

/// The eight ranges, as the start window lists them. The two decimal ranges are stored as the
/// single-precision values of 999.1 and 9999.1.
namespace limiti {
inline constexpr float interi100 = 100.0f;
inline constexpr float interi500 = 500.0f;
inline constexpr float interi999 = 999.0f;
inline constexpr float interi9999 = 9999.0f;
inline constexpr float interi99999 = 99999.0f;
inline constexpr float interi999999 = 999999.0f;
inline constexpr float decimali999 = 999.1f;
inline constexpr float decimali9999 = 9999.1f;
inline constexpr std::array<float, 8> tutti = {interi100,   interi500,   interi999,
                                               interi9999,  interi99999, interi999999,
                                               decimali999, decimali9999};
}  // namespace limiti

/// The operation codes, compared exactly (case counts).
namespace codici {
inline constexpr std::string_view add2 = "+2";
inline constexpr std::string_view add3 = "+3";
inline constexpr std::string_view sott = "-";
inline constexpr std::string_view molt1 = "x1";
inline constexpr std::string_view molt2 = "x2";
inline constexpr std::string_view molt3 = "x3";
inline constexpr std::string_view div1 = ":1";
inline constexpr std::string_view div2 = ":2";
inline constexpr std::string_view miste = "m";
inline constexpr std::array<std::string_view, 9> tutti = {add2,  add3, sott, molt1, molt2,
                                                          molt3, div1, div2, miste};
}  // namespace codici

/// "Cambio": whether the additions and subtractions carry or borrow in some column. With
/// `comeCapita` they are whatever the generators draw; `senza` keeps only those without a
/// carry or borrow in any column, `con` only those with at least one. Multiplications and
/// divisions are never affected.
enum class Cambio : std::uint8_t { comeCapita, senza, con };

/// The most draws for one slot under a "cambio" choice.
inline constexpr long kTentativiCambio = 200'000;

}  // namespace numerello
