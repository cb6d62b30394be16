// SPDX-License-Identifier: GPL-3.0-or-later
#include "risposte.h"

#include "risolutore.h"

namespace numerello::lavoro {

std::string risultatoDi(std::string_view operazione) {
    const auto risultato = risolvi(operazione);
    return risultato ? testoRisultato(*risultato) : std::string();
}

}  // namespace numerello::lavoro
