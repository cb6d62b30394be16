// SPDX-License-Identifier: GPL-3.0-or-later
#include "regole.h"

#include <array>

namespace numerello {

namespace {

constexpr std::array<std::int64_t, 4> kPotenze10 = {1, 10, 100, 1000};

// Whole part 1 + floor(k * num / (den * 2^24)) of a decimal-magnitude draw, on exact values.
std::int64_t parteIntera(std::int64_t num, std::int64_t den) {
    const auto k = static_cast<std::int64_t>(casuale().estrai24());
    return 1 + (k * num) / (den * static_cast<std::int64_t>(Casuale::kScala));
}

}  // namespace

Millesimi estraiFrazione() {
    const auto decimali = static_cast<std::size_t>(estraiIntero(1, 4));
    const auto k = static_cast<std::int64_t>(casuale().estrai24());
    // u * 10^d = k * 10^d / 2^24 exactly: a whole quotient and a remainder in 2^24ths.
    const std::int64_t scalato = k * kPotenze10[decimali];
    std::int64_t quoziente = scalato >> Casuale::kBit;
    const std::int64_t resto = scalato & static_cast<std::int64_t>(Casuale::kScala - 1);
    const auto meta = static_cast<std::int64_t>(Casuale::kScala / 2);
    if (resto > meta || (resto == meta && quoziente % 2 == 1)) {
        ++quoziente;
    }
    return quoziente * kPotenze10[3 - decimali];
}

Millesimi estraiGrandezzaDecimi(std::int64_t m, Millesimi& frazione) {
    const std::int64_t caso = estraiIntero(1, 5);
    frazione = estraiFrazione();
    switch (caso) {
        case 1:
            return interi(parteIntera(m, 100)) + frazione;
        case 2:
            return interi(parteIntera(m, 10)) + frazione;
        case 3:
            return interi(parteIntera(m, 1)) + frazione;
        default:
            return frazione;
    }
}

Millesimi estraiGrandezzaLimiti(std::int64_t b1, std::int64_t b2, std::int64_t b3) {
    const std::int64_t caso = estraiIntero(1, 5);
    const Millesimi frazione = estraiFrazione();
    switch (caso) {
        case 1:
            return interi(parteIntera(b1, 1)) + frazione;
        case 2:
            return interi(parteIntera(b2, 1)) + frazione;
        case 3:
            return interi(parteIntera(b3, 1)) + frazione;
        default:
            return frazione;
    }
}

int resto10(Millesimi x) {
    std::int64_t intero = x / kMille;
    const std::int64_t resto = x % kMille;
    if (resto > kMille / 2 || (resto == kMille / 2 && intero % 2 == 1)) {
        ++intero;
    }
    return static_cast<int>(intero % 10);
}

void scriviIntero(std::string& testo, std::int64_t n) {
    // Digits are produced from the right, into a small buffer: no allocation beyond the text.
    std::array<char, 32> cifre{};
    std::size_t fine = cifre.size();
    int nelGruppo = 0;
    do {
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
    while (decimali % 10 == 0) {
        decimali /= 10;
        --quante;
    }
    testo.push_back(',');
    for (int i = quante - 1; i >= 0; --i) {
        testo.push_back(
            static_cast<char>('0' + (decimali / kPotenze10[static_cast<std::size_t>(i)]) % 10));
    }
}

}  // namespace numerello
