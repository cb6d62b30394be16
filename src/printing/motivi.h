// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Why a system call failed, said in Italian on one line: the messages of the command line and
// of the print dialog never show the system's own English text.

#include <string>

namespace numerello {

/// The reason of a system error number (errno), in Italian: from a table for the errors a
/// file or an output meets; any other as "errore di sistema N".
std::string motivoDiSistema(int numero);

}  // namespace numerello
