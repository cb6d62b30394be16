// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Texts of the command line as bytes that are mostly UTF-8: reading a character, the white space
// at the ends of a value, and a text of the user's as an error message shows it.

#include <cstddef>
#include <string>
#include <string_view>

namespace numerello::rigacomando {

/// A valid UTF-8 sequence at the start of a text: its length in bytes (0 when the first byte
/// begins none) and the character it stands for.
struct SequenzaUtf8 {
    std::size_t lunghezza = 0;
    char32_t carattere = 0;
};

SequenzaUtf8 sequenzaUtf8(std::string_view testo);

/// Whether the whole text is valid UTF-8.
bool utf8Valido(std::string_view testo);

/// A value without the white space at its ends (the C controls \t to \r, NEL and Unicode's
/// separators, the no-break spaces among them); bytes that are not UTF-8 are not space.
std::string_view senzaSpazi(std::string_view testo);

/// A text of the user's quoted in a message: «text», on one line (inUnaRiga).
std::string citato(std::string_view testo);

}  // namespace numerello::rigacomando
