// SPDX-License-Identifier: GPL-3.0-or-later
#include "nometemporaneo.h"

#include <cstdlib>

namespace numerello::temporanei {

// Plain concatenation, so processo 4321 with casuali "a1B2c3" gives ".numerello-4321-a1B2c3.pdf".
std::string nomeTemporaneo(long processo, std::string_view casuali) {
    return std::string(kInizioNome) + std::to_string(processo) + '-' + std::string(casuali) +
           ".pdf";
}

std::string modelloNome(long processo) {
    // Six X's keep the pattern as long as every real name of the same process.
    return nomeTemporaneo(processo, "XXXXXX");
}

std::string cartellaTemporanea() {
    const char* cartella = std::getenv("TMPDIR");
    // An empty TMPDIR counts as unset.
    return cartella != nullptr && *cartella != '\0' ? std::string(cartella) : std::string("/tmp");
}

}  // namespace numerello::temporanei
