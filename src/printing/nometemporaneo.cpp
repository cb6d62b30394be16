// SPDX-License-Identifier: GPL-3.0-or-later
#include "nometemporaneo.h"

#include <cstdlib>

namespace numerello::temporanei {

std::string modelloNome(long processo) {
    return ".numerello-" + std::to_string(processo) + "-XXXXXX.pdf";
}

std::string cartellaTemporanea() {
    const char* cartella = std::getenv("TMPDIR");
    return cartella != nullptr && *cartella != '\0' ? std::string(cartella) : std::string("/tmp");
}

}  // namespace numerello::temporanei
