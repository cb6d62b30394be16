// SPDX-License-Identifier: GPL-3.0-or-later
#include "pagina.h"

namespace numerello {

std::string nuovoIdentificativo(std::uint64_t alto, std::uint64_t basso) {
    static constexpr char kCifre[] = "0123456789abcdef";
    std::string testo(32, '0');
    for (int i = 0; i < 16; ++i) {
        // Nibble i of each word goes to position 15 - i of its half, so the most significant digit
        // comes first: alto = 0x1a gives fourteen zeros, then "1a".
        testo[static_cast<std::size_t>(15 - i)] = kCifre[(alto >> (4 * i)) & 0xF];
        testo[static_cast<std::size_t>(31 - i)] = kCifre[(basso >> (4 * i)) & 0xF];
    }
    return testo;
}

}  // namespace numerello
