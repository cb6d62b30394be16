// SPDX-License-Identifier: GPL-3.0-or-later
#include "operazionicopia.h"

#include <algorithm>
#include <cstddef>

#include "casuale.h"
#include "catalogo.h"
#include "codice.h"

namespace numerello::lavoro {

std::optional<Chiamata> chiamataPerMenu(std::string_view testo) {
    // A menu text names the same kind in every range, so a text left in an open dialog when
    // another range is chosen still prints its kind, with the new range's recipe.
    const VoceMenu* voce = vocePerTesto(testo);
    if (voce == nullptr) {
        return std::nullopt;
    }
    const DatiTipo& d = dati(voce->tipo);
    return Chiamata{voce->testo, d.codice, d.ultimo};
}

void generaDaMenu(std::string_view testo, const Fascia& fascia, Lista& lista, Casuale& casuale,
                  const Smistatore& smistatore) {
    if (const VoceMenu* voce = vocePerTesto(testo)) {
        smistatore(lista, fascia, voce->tipo, Lista::kPrimo, dati(voce->tipo).ultimo, casuale);
    }
}

void generaBlocco(const Copia& copia, int blocco, Lista& lista, Casuale& casuale) {
    const Fascia* fascia = fasciaPerLimite(copia.limite);
    if (blocco < 0 || blocco >= kMaxBlocchi || fascia == nullptr) {
        return;
    }
    generaDaMenu(copia.tipi[static_cast<std::size_t>(blocco)], *fascia, lista, casuale);
}

void generaCopia(const Copia& copia, const GeneraBlocco& genera, OperazioniCopia& operazioni_) {
    Lista lista;
    Casuale casuale = casualeDellaCopia(copia.seme);
    operazioni_.blocchi = std::clamp(copia.blocchi, 1, kMaxBlocchi);
    operazioni_.dueColonne = copia.dueColonne;
    for (int b = 0; b < operazioni_.blocchi; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (copia.dueColonne) {
            genera(copia, b, lista, casuale);
            std::copy(lista.begin(), lista.end(), operazioni_.destra[i].begin());
        }
        genera(copia, b, lista, casuale);
        std::copy(lista.begin(), lista.end(), operazioni_.sinistra[i].begin());
    }
}

}  // namespace numerello::lavoro
