// SPDX-License-Identifier: GPL-3.0-or-later
// The command line, read: which command, then its options split by the tokenizer (opzioni.h)
// and read by the command's reader (lettori.h); the commands and options are a table
// (tavola.h), the help is made from it (aiuto.h), UTF-8 and the quoting of the user's texts
// are in utf8.h, and what a --pdf name means and whether it can be written in controllopdf.h.
#include "rigacomando.h"

#include <algorithm>
#include <span>

#include "aiuto.h"
#include "lettori.h"
#include "opzioni.h"
#include "tavola.h"
#include "utf8.h"

namespace numerello::rigacomando {

std::vector<std::string> argomentiDi(int argc, const char* const argv[]) {
    std::vector<std::string> argomenti;
    argomenti.reserve(static_cast<std::size_t>(std::max(argc, 0)));
    for (int i = 0; i < argc; ++i) {
        argomenti.emplace_back(argv[i] != nullptr ? argv[i] : "");
    }
    return argomenti;
}

std::string versione() {
#ifdef NUMERELLO_VERSIONE
    return "numerello " NUMERELLO_VERSIONE;
#else
    return "numerello";
#endif
}

Richiesta leggi(const std::vector<std::string>& argomenti) {
    if (argomenti.size() <= 1) {
        return Finestre{};
    }
    const std::string& primo = argomenti[1];
    if (primo == "-h" || primo == "--help" || primo == "-help") {
        return Testo{testoAiuto()};
    }
    if (primo == "-v" || primo == "--version" || primo == "-version") {
        return Testo{versione() + "\n"};
    }
    const auto* comando = std::find_if(kComandi.begin(), kComandi.end(),
                                       [&](const Comando& c) { return c.parola == primo; });
    if (comando == kComandi.end()) {
        std::vector<std::string> parole;
        for (const Comando& c : kComandi) {
            parole.emplace_back(c.parola);
        }
        return Errore{"numerello: comando " + citato(primo) + " sconosciuto; i comandi sono " +
                      elenco(parole, " e ") + " (" + std::string(kAiutoBreve) + ")"};
    }
    const Opzioni opzioni(*comando, std::span(argomenti).subspan(2));
    if (const auto& guasto = opzioni.guasto()) {
        return erroreDiLettura(*guasto, *comando);
    }
    if (opzioni.aiuto()) {
        return Testo{testoAiuto(*comando)};
    }
    const Letti letti{opzioni, *comando};
    if (!comando->conArgomenti && !opzioni.altri().empty()) {
        return letti.errore("argomento " + citato(opzioni.altri().front()) +
                            " inatteso; le opzioni si scrivono come --intervallo 999 (numerello " +
                            std::string(comando->parola) + " --help)");
    }
    return comando->leggi(letti);
}

}  // namespace numerello::rigacomando
