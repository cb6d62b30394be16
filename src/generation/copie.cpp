// SPDX-License-Identifier: GPL-3.0-or-later
#include "copie.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <system_error>

namespace numerello {

namespace {

bool saltato(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool cifra(char16_t c) {
    return c >= u'0' && c <= u'9';
}

/// Past this the exponent only grows further out of range, so it stops counting.
constexpr std::int64_t kEsponenteMassimo = 1'000'000'000;

}  // namespace

double copieDaTesto(std::u16string_view testo) {
    std::size_t i = 0;
    const auto guarda = [&]() -> char16_t {
        while (i < testo.size() && saltato(testo[i])) {
            ++i;
        }
        return i < testo.size() ? testo[i] : u'\0';
    };
    std::string numero;
    // The power of ten of the first significant digit, counted as the digits go by; it tells a
    // number too large for a double from one too small.
    bool significativa = false;
    std::int64_t potenza = 0;
    const auto cifre = [&](bool decimali) {
        bool lette = false;
        for (char16_t c = guarda(); cifra(c); ++i, c = guarda()) {
            numero += static_cast<char>(c);
            lette = true;
            if (decimali) {
                if (!significativa) {
                    --potenza;
                }
            } else if (significativa) {
                ++potenza;
            }
            significativa = significativa || c != u'0';
        }
        return lette;
    };

    char16_t c = guarda();
    const bool negativo = c == u'-';
    if (c == u'+' || c == u'-') {
        if (negativo) {
            numero += '-';
        }
        ++i;
    }
    bool mantissa = cifre(false);
    if (guarda() == u'.') {
        numero += '.';
        ++i;
        mantissa = cifre(true) || mantissa;
    }
    if (!mantissa) {
        return 0.0;
    }
    c = guarda();
    std::int64_t esponente = 0;
    if (c == u'e' || c == u'E') {
        // An exponent counts only when digits follow it.
        const std::size_t primaEsponente = i;
        const std::size_t lunghezza = numero.size();
        numero += 'e';
        ++i;
        c = guarda();
        const bool esponenteNegativo = c == u'-';
        if (c == u'+' || c == u'-') {
            numero += static_cast<char>(c);
            ++i;
        }
        bool lette = false;
        for (c = guarda(); cifra(c); ++i, c = guarda()) {
            numero += static_cast<char>(c);
            lette = true;
            esponente = std::min(kEsponenteMassimo, esponente * 10 + (c - u'0'));
        }
        if (!lette) {
            i = primaEsponente;
            numero.resize(lunghezza);
            esponente = 0;
        } else if (esponenteNegativo) {
            esponente = -esponente;
        }
    }

    double valore = 0.0;
    const auto [fine, errore] =
        std::from_chars(numero.data(), numero.data() + numero.size(), valore);
    (void)fine;
    if (errore == std::errc::result_out_of_range) {
        // Out of range at either end: a first significant digit at the units or above means
        // too large (endless), below the units too small (zero).
        const bool grande = significativa && potenza + esponente >= 0;
        const double limite = grande ? std::numeric_limits<double>::infinity() : 0.0;
        return negativo ? -limite : limite;
    }
    return errore == std::errc{} ? valore : 0.0;
}

}  // namespace numerello
