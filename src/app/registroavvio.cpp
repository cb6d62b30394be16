// SPDX-License-Identifier: GPL-3.0-or-later
// `numerello registro ...` in the program: the arguments read without Qt, the register's part
// loaded only for a command that can run.
#include <algorithm>

#include "parti.h"
#include "registrocomando.h"
#include "scrittura.h"

namespace numerello::registrocomando {

int avvia(int argc, char* argv[]) {
    std::vector<std::string> argomenti(argv + std::min(argc, 2), argv + argc);
    const Richiesta richiesta = leggi(argomenti);
    if (const auto* aiuto = std::get_if<Aiuto>(&richiesta)) {
        const int errore = comandi::scrivi(stdout, aiuto->testo);
        return errore == 0 ? comandi::kFatto : comandi::uscitaNonScritta(errore);
    }
    if (const auto* errore = std::get_if<Errore>(&richiesta)) {
        comandi::scrivi(stderr, errore->messaggio + "\n");
        return comandi::kArgomentiNonValidi;
    }
    return parti::esegui(parti::Parte::registro, argc, argv);
}

}  // namespace numerello::registrocomando
