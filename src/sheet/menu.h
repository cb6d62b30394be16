// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operation kinds that the print dialog's menus offer, range by range: the texts of the
// catalogue's print menus.

#include <array>
#include <cstddef>
#include <span>
#include <string_view>
#include <utility>

#include "catalogo.h"

namespace numerello::menu {

namespace detail {

/// The texts of the print menu of the range at list row `I`.
template <std::size_t I>
inline constexpr auto kVoci = [] {
    std::array<std::string_view, kFasce[I].menu.size()> voci{};
    for (std::size_t i = 0; i < voci.size(); ++i) {
        voci[i] = kFasce[I].menu[i].testo;
    }
    return voci;
}();

template <std::size_t... I>
constexpr auto righe(std::index_sequence<I...>) {
    return std::array<std::span<const std::string_view>, sizeof...(I)>{kVoci<I>...};
}

}  // namespace detail

/// The menu texts of each range, in the order of the start window's list.
inline constexpr auto kRighe = detail::righe(std::make_index_sequence<kFasce.size()>{});

/// The menu items for a range value; none for a value that is not one of the eight ranges.
constexpr std::span<const std::string_view> vociPerLimite(float limite) {
    const Fascia* fascia = fasciaPerLimite(limite);
    return fascia == nullptr ? std::span<const std::string_view>{}
                             : kRighe[static_cast<std::size_t>(indiceDi(*fascia))];
}

}  // namespace numerello::menu
