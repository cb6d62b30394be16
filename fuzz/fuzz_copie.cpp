// SPDX-License-Identifier: GPL-3.0-or-later
// The copies reader against a second, independent reading of the same rule: blanks, tabs and
// line feeds are dropped from the whole text first, the longest number at the start is matched
// by hand, and the C library's strtod gives its value.

#include <cerrno>
#include <cfloat>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "copie.h"

namespace {

/// Characters that look like parts of a number but are none; bytes from 0x80 up stand for
/// them, so the fuzzer meets them often.
constexpr char16_t kSosia[] = {
    u'\u00a0',  // no-break space
    u'\u2212',  // minus sign
    u'\uff11',  // fullwidth digit one
    u'\u0661',  // Arabic-Indic digit one
    u'\r',      // carriage return stops the number
    u'\u00b7',  // middle dot
    u'\u2009',  // thin space
    u'\u066b',  // Arabic decimal separator
};

std::u16string testoDa(const std::uint8_t* dati, std::size_t quanti) {
    std::u16string testo;
    testo.reserve(quanti);
    for (std::size_t i = 0; i < quanti; ++i) {
        testo += dati[i] < 0x80 ? static_cast<char16_t>(dati[i])
                                : kSosia[dati[i] % (sizeof kSosia / sizeof kSosia[0])];
    }
    return testo;
}

bool cifra(char16_t c) {
    return c >= u'0' && c <= u'9';
}

/// The number a text begins with, read the second way.
double modello(const std::u16string& testo) {
    std::string s;
    for (const char16_t c : testo) {
        if (c != u' ' && c != u'\t' && c != u'\n') {
            s += c < 0x80 ? static_cast<char>(c) : '?';
        }
    }
    std::size_t fine = 0;
    if (fine < s.size() && (s[fine] == '+' || s[fine] == '-')) {
        ++fine;
    }
    std::size_t cifre = 0;
    while (fine < s.size() && cifra(static_cast<char16_t>(s[fine]))) {
        ++fine;
        ++cifre;
    }
    if (fine < s.size() && s[fine] == '.') {
        ++fine;
        while (fine < s.size() && cifra(static_cast<char16_t>(s[fine]))) {
            ++fine;
            ++cifre;
        }
    }
    if (cifre == 0) {
        return 0.0;
    }
    if (fine < s.size() && (s[fine] == 'e' || s[fine] == 'E')) {
        std::size_t e = fine + 1;
        if (e < s.size() && (s[e] == '+' || s[e] == '-')) {
            ++e;
        }
        if (e < s.size() && cifra(static_cast<char16_t>(s[e]))) {
            while (e < s.size() && cifra(static_cast<char16_t>(s[e]))) {
                ++e;
            }
            fine = e;
        }
    }
    // strtod would also take "0x", "inf" and "nan"; the text handed to it is only the match.
    const std::string numero = s.substr(0, fine);
    return std::strtod(numero.c_str(), nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    const std::u16string testo = testoDa(dati, quanti);
    const double letto = numerello::copieDaTesto(testo);
    const double atteso = modello(testo);

    bool uguali = letto == atteso;
    // Below the smallest normal double the two readers may round to a tiny value or to zero:
    // either way no copy is printed.
    if (!uguali && std::fabs(atteso) < DBL_MIN && std::fabs(letto) < DBL_MIN) {
        uguali = true;
    }
    if (std::isnan(letto) || !uguali) {
        std::fprintf(stderr, "copieDaTesto gives %.17g, the rule gives %.17g\n", letto, atteso);
        std::abort();
    }
    return 0;
}
