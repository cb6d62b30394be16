// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What the windows and the printing code need from exercise generation: the shared list of
// ten operation texts, the chosen range, the dispatcher and the seeding of the random source.

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace numerello {

/// The ten operation texts, slots 1 to 10. Empty at start and never cleared: a generator
/// rewrites only the slots it is asked to fill.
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

/// The program's one list of operations.
Lista& operazioni();

/// The chosen range, 0 until the user picks one; compared only for exact equality with the
/// values in `limiti`.
float& limite();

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

/// Fills slots `primo` to `ultimo` of `operazioni()` with operations of the kind `codice` for
/// the range `limite`; with the mixed code "m" it fills all ten slots of a whole-number range.
/// A range or code without a recipe leaves the list as it was.
void smista(float limite, std::string_view codice, int primo, int ultimo);

/// Seeds the program's random source (the same seed gives the same operations).
void semina(std::uint64_t seme);

/// Seeds the program's random source from the clock, as the windows do when they load.
void seminaDallOrologio();

}  // namespace numerello
