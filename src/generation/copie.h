// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading the number of copies that the user typed: plain C++, so that the print dialog, the
// command line and the fuzzers share one reader.

#include <string_view>

namespace numerello {

/// The number of copies in a copies text: the number the text begins with, blanks, tabs and line
/// feeds skipped anywhere, "." as the decimal point, an optional sign and exponent; 0 when the
/// text does not begin with a number. A number too large for a double gives an infinity of its
/// sign, one too small gives zero: which of the two is decided by the size of the number, not by
/// how it is written.
double copieDaTesto(std::u16string_view testo);

}  // namespace numerello
