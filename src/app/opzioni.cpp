// SPDX-License-Identifier: GPL-3.0-or-later
#include "opzioni.h"

#include <algorithm>
#include <stdexcept>

namespace numerello::rigacomando {

namespace {

/// The names under which help is asked for.
bool nomeDellAiuto(std::string_view nome) {
    return nome == "h" || nome == "help";
}

}  // namespace

// Each option of the table gets one unset entry, in the table's order, before any argument is
// read. The arguments are then read left to right, and a value taken from the next argument makes
// the loop skip that argument.
Opzioni::Opzioni(const Comando& comando, std::span<const std::string> argomenti) {
    for (const Opzione& opzione : comando.opzioni()) {
        voci_.push_back(Voce{opzione, false, {}});
    }
    bool soloAltri = false;
    for (std::size_t i = 0; i < argomenti.size(); ++i) {
        const std::string& argomento = argomenti[i];
        const std::size_t trattini = argomento.starts_with("--")  ? 2
                                     : argomento.starts_with('-') ? 1
                                                                  : 0;
        // Once "--" has been seen, every argument lands here, a later "--" too. A lone "-" has one
        // dash but is never an option.
        if (soloAltri || trattini == 0 || argomento == "-") {
            altri_.push_back(argomento);
            continue;
        }
        if (argomento == "--") {
            soloAltri = true;
            continue;
        }
        const std::size_t uguale = argomento.find('=');
        const bool conUguale = uguale != std::string::npos;
        // The name lies between the dashes and any '='. For "--intestazione=3a" the '=' is at 14,
        // so the name is the 12 characters from 2, "intestazione", and the value is "3a".
        const std::string_view nome = std::string_view(argomento).substr(
            trattini, conUguale ? uguale - trattini : std::string_view::npos);
        // Help is recognised before the table is searched, so it needs no entry in the table.
        if (nomeDellAiuto(nome)) {
            aiuto_ = true;
            if (conUguale) {
                segna(Guasto::Tipo::valoreNonVoluto, "help");
            }
            continue;
        }
        Voce* voce = cerca(nome);
        if (voce == nullptr) {
            segna(Guasto::Tipo::sconosciuta, nome);
            continue;
        }
        // Marked as given even when its value then turns out to be missing.
        voce->data = true;
        const bool conValore = !voce->opzione.valore.empty();
        if (conValore && conUguale) {
            voce->valori.push_back(argomento.substr(uguale + 1));
        } else if (conValore && i + 1 < argomenti.size()) {
            voce->valori.push_back(argomenti[++i]);
        } else if (conValore) {
            segna(Guasto::Tipo::valoreMancante, voce->opzione.nome);
        } else if (conUguale) {
            segna(Guasto::Tipo::valoreNonVoluto, voce->opzione.nome);
        }
    }
}

void Opzioni::segna(Guasto::Tipo tipo, std::string_view nome) {
    // An unknown option is told before any other fault; otherwise the first fault counts.
    if (!guasto_ || (tipo == Guasto::Tipo::sconosciuta && guasto_->tipo != tipo)) {
        // A later unknown option never replaces an earlier unknown one, because the types then
        // match.
        guasto_ = Guasto{tipo, std::string(nome)};
    }
}

Opzioni::Voce* Opzioni::cerca(std::string_view nome) {
    const auto trovata = std::find_if(voci_.begin(), voci_.end(),
                                      [nome](const Voce& v) { return v.opzione.nome == nome; });
    // The pointer points into voci_, which grows only in the constructor's first loop, so it stays
    // valid while the arguments are read.
    return trovata != voci_.end() ? &*trovata : nullptr;
}

const Opzioni::Voce& Opzioni::voce(std::string_view nome) const {
    const auto trovata = std::find_if(voci_.begin(), voci_.end(),
                                      [nome](const Voce& v) { return v.opzione.nome == nome; });
    if (trovata == voci_.end()) {
        throw std::logic_error("opzione fuori dalla tavola del comando");
    }
    return *trovata;
}

}  // namespace numerello::rigacomando
