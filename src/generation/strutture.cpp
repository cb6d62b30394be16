// SPDX-License-Identifier: GPL-3.0-or-later
#include "strutture.h"

#include "casuale.h"
#include "catalogo.h"
#include "generatori.h"
#include "ricette.h"

namespace numerello {

void smista(Lista& lista, const Fascia& fascia, Tipo tipo, int primo, int ultimo,
            Casuale& casuale) {
    if (tipo == Tipo::miste) {
        // The mixed set fills all ten slots, whatever span the caller names.
        if (const Miste* miste = trovaMiste(fascia)) {
            for (const Passo& passo : miste->usati()) {
                if (const Ricetta* ricetta = trovaRicetta(fascia, passo.tipo)) {
                    chiama(lista, *ricetta, passo.primo, passo.ultimo, casuale);
                }
            }
        }
        return;
    }
    if (const Ricetta* ricetta = trovaRicetta(fascia, tipo)) {
        chiama(lista, *ricetta, primo, ultimo, casuale);
    }
}

}  // namespace numerello
