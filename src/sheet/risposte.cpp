// SPDX-License-Identifier: GPL-3.0-or-later
#include "risposte.h"

#include <algorithm>

#include "risolutore.h"

namespace numerello::lavoro {

std::string risultatoDi(std::string_view operazione) {
    const auto risultato = risolvi(operazione);
    // A text the solver cannot read gives an empty string, so caratteriScritti counts 0 for it.
    return risultato ? testoRisultato(*risultato) : std::string();
}

std::string scrittoDallAlunno(std::string_view risultato) {
    constexpr std::string_view kResto = " resto ";
    constexpr std::string_view kR = " r ";
    std::string scritto(risultato);
    if (const auto resto = scritto.find(kResto); resto != std::string::npos) {
        // Only the first " resto " is replaced: "57 resto 1" becomes "57 r 1".
        scritto.replace(resto, kResto.size(), kR);
    }
    return scritto;
}

int caratteriScritti(std::string_view risultato) {
    const std::string scritto = scrittoDallAlunno(risultato);
    return static_cast<int>(std::count_if(scritto.begin(), scritto.end(), [](char c) {
        // This counts UTF-8 code points: bytes of the form 10xxxxxx continue a character and are
        // skipped, so a multibyte character counts once.
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

}  // namespace numerello::lavoro
