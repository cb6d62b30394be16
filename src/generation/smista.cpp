// SPDX-License-Identifier: GPL-3.0-or-later
#include "smista.h"

#include "generatori.h"
#include "ricette.h"

namespace numerello {

namespace {

/// smista, telling whether every slot met the "cambio" choice.
bool smistaEsito(Lista& lista, const Fascia& fascia, Tipo tipo, int primo, int ultimo,
                 Casuale& casuale, Cambio cambio, bool conBanali = false) {
    // Starts true, so a kind or mixed set that the range does not offer counts as met and leaves
    // the list untouched.
    bool fatto = true;
    if (tipo == Tipo::miste) {
        // The mixed set fills all ten slots, whatever span the caller names.
        if (const Miste* miste = trovaMiste(fascia)) {
            for (const PassoMisto& passo : miste->usati()) {
                if (const Ricetta* ricetta = trovaRicetta(fascia, passo.tipo)) {
                    // The call comes before the &&, so every later step still fills its slots
                    // after an earlier step has missed the choice; fatto only records the miss.
                    fatto = chiama(lista, *ricetta, passo.primo, passo.ultimo, casuale, cambio,
                                   conBanali) &&
                            fatto;
                }
            }
        }
        return fatto;
    }
    if (const Ricetta* ricetta = trovaRicetta(fascia, tipo)) {
        fatto = chiama(lista, *ricetta, primo, ultimo, casuale, cambio, conBanali);
    }
    return fatto;
}

/// The seed of the trial draw of cambioPossibile.
constexpr std::uint64_t kSemeProva = 2026;

}  // namespace

void smista(Lista& lista, const Fascia& fascia, Tipo tipo, int primo, int ultimo,
            Casuale& casuale) {
    // The outcome is dropped, since comeCapita has no choice to miss.
    smistaEsito(lista, fascia, tipo, primo, ultimo, casuale, Cambio::comeCapita);
}

void smistaConCambio(Lista& lista, const Fascia& fascia, Tipo tipo, int primo, int ultimo,
                     Casuale& casuale, Cambio cambio, bool conBanali) {
    smistaEsito(lista, fascia, tipo, primo, ultimo, casuale, cambio, conBanali);
}

bool cambioPossibile(const Fascia& fascia, Tipo tipo, Cambio cambio) {
    if (cambio == Cambio::comeCapita) {
        return true;
    }
    // A scratch list and a generator seeded with kSemeProva keep the trial away from caller state
    // and give the same answer on every call; it spans slots 1 to 10 with conBanali left false.
    Lista lista;
    Casuale casuale(kSemeProva);
    return smistaEsito(lista, fascia, tipo, Lista::kPrimo, Lista::kUltimo, casuale, cambio);
}

}  // namespace numerello
