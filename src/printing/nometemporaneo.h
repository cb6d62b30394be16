// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where a print job's temporary PDF is made and under which name: plain C++, so that the
// command-line reader checks a --pdf path against the very name the printing part will make
// beside it.

#include <string>
#include <string_view>

namespace numerello::temporanei {

/// How every temporary PDF's name begins: a later sweep knows them by it.
inline constexpr std::string_view kInizioNome = ".numerello-";

/// The name of a temporary PDF of the process `processo` in its folder,
/// ".numerello-PROCESSO-XXXXXX.pdf", `casuali` being its six random letters and digits.
std::string nomeTemporaneo(long processo, std::string_view casuali);

/// The same name with "XXXXXX" for the random letters: as long as every name the process makes.
std::string modelloNome(long processo);

/// The folder of the temporary files that belong to no folder of the user's (a PDF for
/// standard output, a job for a print queue): $TMPDIR as its bytes are, or /tmp when it is not
/// set or empty. Not resolved: a folder that is missing is named as it was given.
std::string cartellaTemporanea();

}  // namespace numerello::temporanei
