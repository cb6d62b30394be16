// SPDX-License-Identifier: GPL-3.0-or-later
#include "utf8.h"

#include <algorithm>
#include <array>

#include "rigacomando.h"

namespace numerello::rigacomando {

namespace {

/// Whether a character is white space at the ends of a value: the C controls \t to \r, NEL and
/// Unicode's separators (the no-break spaces among them).
bool spazio(char32_t c) {
    struct Intervallo {
        char32_t da, a;
    };
    static constexpr std::array kSpazi = {
        Intervallo{0x09, 0x0d},     Intervallo{0x20, 0x20},     Intervallo{0x85, 0x85},
        Intervallo{0xa0, 0xa0},     Intervallo{0x1680, 0x1680}, Intervallo{0x2000, 0x200a},
        Intervallo{0x2028, 0x2029}, Intervallo{0x202f, 0x202f}, Intervallo{0x205f, 0x205f},
        Intervallo{0x3000, 0x3000},
    };
    return std::any_of(kSpazi.begin(), kSpazi.end(),
                       [c](const Intervallo& i) { return c >= i.da && c <= i.a; });
}

}  // namespace

SequenzaUtf8 sequenzaUtf8(std::string_view testo) {
    const auto b = [testo](std::size_t i) { return static_cast<unsigned char>(testo[i]); };
    // Leading byte: the length, the bits it carries and the least character of that length
    // (a longer form than needed is not valid UTF-8).
    struct Inizio {
        unsigned char maschera, valore;
        std::size_t lunghezza;
        char32_t minimo;
    };
    static constexpr std::array kInizi = {
        Inizio{0x80, 0x00, 1, 0x0},
        Inizio{0xe0, 0xc0, 2, 0x80},
        Inizio{0xf0, 0xe0, 3, 0x800},
        Inizio{0xf8, 0xf0, 4, 0x10000},
    };
    if (testo.empty()) {
        return {};
    }
    const auto* inizio = std::find_if(kInizi.begin(), kInizi.end(), [&](const Inizio& i) {
        return (b(0) & i.maschera) == i.valore;
    });
    if (inizio == kInizi.end() || testo.size() < inizio->lunghezza) {
        return {};
    }
    char32_t carattere = b(0) & static_cast<unsigned char>(~inizio->maschera);
    for (std::size_t i = 1; i < inizio->lunghezza; ++i) {
        if ((b(i) & 0xc0) != 0x80) {
            return {};
        }
        carattere = (carattere << 6) | (b(i) & 0x3fu);
    }
    if (carattere < inizio->minimo || carattere > 0x10ffff ||
        (carattere >= 0xd800 && carattere <= 0xdfff)) {
        return {};
    }
    return {inizio->lunghezza, carattere};
}

bool utf8Valido(std::string_view testo) {
    for (std::size_t i = 0; i < testo.size();) {
        const SequenzaUtf8 s = sequenzaUtf8(testo.substr(i));
        if (s.lunghezza == 0) {
            return false;
        }
        i += s.lunghezza;
    }
    return true;
}

std::string_view senzaSpazi(std::string_view testo) {
    // From the front, character by character.
    while (!testo.empty()) {
        const SequenzaUtf8 s = sequenzaUtf8(testo);
        if (s.lunghezza == 0 || !spazio(s.carattere)) {
            break;
        }
        testo.remove_prefix(s.lunghezza);
    }
    // From the back: the last valid sequence that ends the text.
    while (!testo.empty()) {
        std::size_t lunghezza = 0;
        for (std::size_t l = 1; l <= std::min<std::size_t>(4, testo.size()); ++l) {
            if (sequenzaUtf8(testo.substr(testo.size() - l)).lunghezza == l) {
                lunghezza = l;
                break;
            }
        }
        if (lunghezza == 0 ||
            !spazio(sequenzaUtf8(testo.substr(testo.size() - lunghezza)).carattere)) {
            break;
        }
        testo.remove_suffix(lunghezza);
    }
    return testo;
}

std::string inUnaRiga(std::string_view testo) {
    // The control characters as C writes them in strings; the rest of the text as it is.
    struct Sequenza {
        char carattere;
        std::string_view scritta;
    };
    static constexpr std::array kSequenze = {
        Sequenza{'\n', "\\n"}, Sequenza{'\r', "\\r"}, Sequenza{'\t', "\\t"},
        Sequenza{'\v', "\\v"}, Sequenza{'\f', "\\f"},
    };
    // Characters that a terminal does not show as themselves: the C1 controls, the marks that
    // turn the direction of what follows (a name could show as another), the separators of
    // lines and paragraphs (the message would look broken in two) and the characters that show
    // as nothing at all (a soft hyphen, zero-width spaces, the byte order mark), by which two
    // names that look alike differ.
    struct Intervallo {
        char32_t da, a;
    };
    static constexpr std::array kNascosti = {
        Intervallo{0x80, 0x9f},     Intervallo{0xad, 0xad},     Intervallo{0x61c, 0x61c},
        Intervallo{0x200b, 0x200b}, Intervallo{0x200e, 0x200f}, Intervallo{0x2028, 0x2029},
        Intervallo{0x202a, 0x202e}, Intervallo{0x2060, 0x2060}, Intervallo{0x2066, 0x2069},
        Intervallo{0xfeff, 0xfeff},
    };
    static constexpr std::string_view kCifre = "0123456789abcdef";
    const auto esadecimale = [](std::string& riga, char32_t valore, int cifre) {
        for (int i = cifre - 1; i >= 0; --i) {
            riga += kCifre[(valore >> (4 * i)) & 0xf];
        }
    };
    std::string riga;
    riga.reserve(testo.size());
    for (std::size_t i = 0; i < testo.size();) {
        const SequenzaUtf8 s = sequenzaUtf8(testo.substr(i));
        if (s.lunghezza == 0) {
            // A byte that is not UTF-8.
            riga += "\\x";
            esadecimale(riga, static_cast<unsigned char>(testo[i]), 2);
            ++i;
            continue;
        }
        const char32_t c = s.carattere;
        const auto* sequenza = std::find_if(
            kSequenze.begin(), kSequenze.end(),
            [c](const Sequenza& q) { return static_cast<unsigned char>(q.carattere) == c; });
        if (sequenza != kSequenze.end()) {
            riga += sequenza->scritta;
        } else if (c < 0x20 || c == 0x7f) {
            riga += "\\x";
            esadecimale(riga, c, 2);
        } else if (std::any_of(kNascosti.begin(), kNascosti.end(),
                               [c](const Intervallo& n) { return c >= n.da && c <= n.a; })) {
            riga += "\\u";
            esadecimale(riga, c, 4);
        } else {
            riga += testo.substr(i, s.lunghezza);
        }
        i += s.lunghezza;
    }
    return riga;
}

std::string citato(std::string_view testo) {
    return "\u00ab" + inUnaRiga(testo) + "\u00bb";
}

}  // namespace numerello::rigacomando
