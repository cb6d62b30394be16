// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The dispatcher: fills the caller's list for a range of the catalogue and a kind, drawing from
// the caller's random source, through the recipe of that range and kind.

#include "casuale.h"
#include "catalogo.h"
#include "strutture.h"

namespace numerello {

/// Fills slots `primo` to `ultimo` of `lista` with operations of kind `tipo` for `fascia` (a
/// row of kFasce), drawing from `casuale`: the same seed gives the same operations. The mixed
/// kind fills all ten slots of a whole-number range, whatever span is named. A kind that the
/// range does not offer leaves the list as it was.
void smista(Lista& lista, const Fascia& fascia, Tipo tipo, int primo, int ultimo, Casuale& casuale);

/// smista with a "cambio" choice: other than `comeCapita`, the additions and subtractions
/// (alone or in the mixed set) keep only the draws that meet it, for at most kTentativiCambio
/// draws a slot; a slot that none met keeps its text. `senza` keeps no subtraction that needs
/// no working (n - n, n - 0) unless `conBanali`, as the codes of its first version drew them.
void smistaConCambio(Lista& lista, const Fascia& fascia, Tipo tipo, int primo, int ultimo,
                     Casuale& casuale, Cambio cambio, bool conBanali = false);

/// Whether the kind can meet the "cambio" choice in this range: ten operations, drawn from a
/// fixed seed, each within kTentativiCambio draws. Always true for `comeCapita`.
bool cambioPossibile(const Fascia& fascia, Tipo tipo, Cambio cambio);

}  // namespace numerello
