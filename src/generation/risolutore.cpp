// SPDX-License-Identifier: GPL-3.0-or-later
#include "risolutore.h"

namespace numerello {

std::optional<Risultato> risolvi(std::string_view) {
    return std::nullopt;
}

std::string testoRisultato(const Risultato&) {
    return {};
}

std::optional<Risultato> leggiRisposta(std::string_view) {
    return std::nullopt;
}

Giudizio giudica(const Risultato&, std::string_view risposta) {
    return risposta.find_first_not_of(" \t\r\n") == std::string_view::npos ? Giudizio::vuoto
                                                                           : Giudizio::sbagliato;
}

}  // namespace numerello
