// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operation kinds that the print dialog's menus offer, range by range.

#include <array>
#include <span>
#include <string_view>

#include "nomi.h"
#include "strutture.h"

namespace numerello::menu {

inline constexpr std::array kVoci100 = {nomi::addizioni, nomi::sottrazioni, nomi::moltiplicazioni,
                                        nomi::divisioni, nomi::miste};

inline constexpr std::array kVoci500 = {
    nomi::addizioni2,          nomi::addizioni3,          nomi::sottrazioni, nomi::moltiplicazioni,
    nomi::divisioniDividendo2, nomi::divisioniDividendo3, nomi::miste};

inline constexpr std::array kVociMigliaia = {
    nomi::addizioni2,       nomi::addizioni3, nomi::sottrazioni, nomi::moltiplicazioni1,
    nomi::moltiplicazioni2, nomi::divisioni1, nomi::divisioni2,  nomi::miste};

inline constexpr std::array kVociCentinaiaDiMigliaia = {
    nomi::addizioni2,       nomi::addizioni3,       nomi::sottrazioni,
    nomi::moltiplicazioni1, nomi::moltiplicazioni2, nomi::moltiplicazioni3,
    nomi::divisioni1,       nomi::divisioni2,       nomi::miste};

inline constexpr std::array kVociDecimali = {nomi::addizioni, nomi::sottrazioni,
                                             nomi::moltiplicazioni, nomi::moltiplicazioniPer10,
                                             nomi::divisioniPer10};

/// The items of the menus for one range value.
struct Riga {
    float limite;
    std::span<const std::string_view> voci;
};

/// Looked up in this order, by exact equality with the range value.
inline constexpr std::array<Riga, 8> kRighe = {{
    {limiti::interi100, kVoci100},
    {limiti::interi500, kVoci500},
    {limiti::interi999, kVociMigliaia},
    {limiti::interi9999, kVociMigliaia},
    {limiti::interi99999, kVociCentinaiaDiMigliaia},
    {limiti::interi999999, kVociCentinaiaDiMigliaia},
    {limiti::decimali999, kVociDecimali},
    {limiti::decimali9999, kVociDecimali},
}};
static_assert(kRighe.size() == limiti::tutti.size());

/// The menu items for a range value; none for a value that is not one of the eight ranges.
constexpr std::span<const std::string_view> vociPerLimite(float limite) {
    for (const Riga& riga : kRighe) {
        if (riga.limite == limite) {
            return riga.voci;
        }
    }
    return {};
}

}  // namespace numerello::menu
