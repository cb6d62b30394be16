// SPDX-License-Identifier: GPL-3.0-or-later
#include "regole.h"

#include <array>

namespace numerello {

// The digits come from n % 10, so n must be 0 or more; the do-while writes "0" for zero.
void scriviIntero(std::string& testo, std::int64_t n) {
    // Digits are produced from the right, into a small buffer: no allocation beyond the text.
    std::array<char, 32> cifre{};
    std::size_t fine = cifre.size();
    int nelGruppo = 0;
    do {
        // The dot goes in only before a fourth digit, so none leads: 999 gives "999", 1234567
        // gives "1.234.567".
        if (nelGruppo == 3) {
            cifre[--fine] = '.';
            nelGruppo = 0;
        }
        cifre[--fine] = static_cast<char>('0' + n % 10);
        n /= 10;
        ++nelGruppo;
    } while (n > 0);
    testo.append(cifre.data() + fine, cifre.size() - fine);
}

void scriviDecimale(std::string& testo, Millesimi x) {
    scriviIntero(testo, x / kMille);
    std::int64_t decimali = x % kMille;
    if (decimali == 0) {
        return;
    }
    int quante = 3;
    // Trailing zeros are stripped; the loop ends because decimals is nonzero here.
    while (decimali % 10 == 0) {
        decimali /= 10;
        --quante;
    }
    testo.push_back(',');
    // Leading zeros stay: 12050 has decimals 50, which is stripped to 5 with two places, giving
    // "12,05".
    for (int i = quante - 1; i >= 0; --i) {
        testo.push_back(static_cast<char>(
            '0' + (decimali / detail::kPotenze10[static_cast<std::size_t>(i)]) % 10));
    }
}

}  // namespace numerello
