// SPDX-License-Identifier: GPL-3.0-or-later
#include "risposte.h"

#include <algorithm>

#include "risolutore.h"

namespace numerello::lavoro {

std::string risultatoDi(std::string_view operazione) {
    const auto risultato = risolvi(operazione);
    return risultato ? testoRisultato(*risultato) : std::string();
}

int caratteriScritti(std::string_view risultato) {
    constexpr std::string_view kResto = " resto ";
    constexpr std::string_view kR = " r ";
    const auto caratteri = std::count_if(risultato.begin(), risultato.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    });
    const bool conResto = risultato.find(kResto) != std::string_view::npos;
    return static_cast<int>(caratteri) -
           (conResto ? static_cast<int>(kResto.size() - kR.size()) : 0);
}

}  // namespace numerello::lavoro
