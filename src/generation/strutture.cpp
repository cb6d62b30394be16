// SPDX-License-Identifier: GPL-3.0-or-later
#include "strutture.h"

#include <chrono>

#include "casuale.h"
#include "generatori.h"
#include "ricette.h"

namespace numerello {

Lista& operazioni() {
    static Lista lista;
    return lista;
}

float& limite() {
    static float valore = 0.0f;
    return valore;
}

void semina(std::uint64_t seme) {
    casuale().semina(seme);
}

void seminaDallOrologio() {
    const auto adesso = std::chrono::steady_clock::now().time_since_epoch().count() ^
                        std::chrono::system_clock::now().time_since_epoch().count();
    semina(static_cast<std::uint64_t>(adesso));
}

void smista(float limite, std::string_view codice, int primo, int ultimo) {
    if (codice == codici::miste) {
        // The mixed set fills all ten slots, whatever span the caller names.
        if (const Miste* miste = trovaMiste(limite)) {
            for (const Passo& passo : miste->usati()) {
                if (const Ricetta* ricetta = trovaRicetta(limite, passo.codice)) {
                    chiama(*ricetta, passo.primo, passo.ultimo);
                }
            }
        }
        return;
    }
    if (const Ricetta* ricetta = trovaRicetta(limite, codice)) {
        chiama(*ricetta, primo, ultimo);
    }
}

}  // namespace numerello
