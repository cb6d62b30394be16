// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a --pdf name means, and whether a PDF can be written there: the checks that the file
// system answers before any work is done, so that a job that cannot be saved is refused at once.

#include <string>
#include <variant>

#include "rigacomando.h"

namespace numerello::rigacomando {

/// The one place that decides what a --pdf name means: "-" exactly is standard output, any
/// other name is the file of that name, its bytes exactly as given (a leading U+FEFF or any
/// other invisible character is part of the name). A file is checked with controllaPdf(); the
/// message (without the command's name) when it cannot be written.
std::variant<Uscita, std::string> uscitaPdf(const std::string& nome);

/// Why a PDF cannot be written at the file `file`; none when it can. Its folder must exist and
/// be writable, and what is there already may be replaced. Only a regular file that may be
/// written is replaced: a symbolic link is refused rather than followed (in a shared folder it
/// may lead anywhere, and replacing it would break it), as are special files and files
/// protected from writing (also for root). The name and the temporary file made beside it must
/// fit the file system's limits.
std::optional<std::string> controllaPdf(const std::string& file);

}  // namespace numerello::rigacomando
