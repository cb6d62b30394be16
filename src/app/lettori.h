// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The readers of the commands: from the options that the tokenizer found to a request, with
// the settings checked as the dialog checks them, or the one line that says what is wrong.

#include <string>
#include <string_view>

#include "opzioni.h"
#include "rigacomando.h"
#include "tavola.h"

namespace numerello::rigacomando {

/// The options of one command as its reader sees them.
struct Letti {
    const Opzioni& opzioni;
    const Comando& comando;

    /// Whether the option was given.
    bool c(std::string_view nome) const { return opzioni.data(nome); }
    /// Its last value.
    std::string v(std::string_view nome) const { return opzioni.valore(nome); }
    /// An error of this command, prefixed with its name.
    Errore errore(std::string_view testo) const;
};

/// Why the arguments of `comando` could not be split into options, in Italian: the option at
/// fault named.
Errore erroreDiLettura(const Guasto& guasto, const Comando& comando);

}  // namespace numerello::rigacomando
