// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Allenamento mirato": a page of the kind the pupil chose, drawn so that most of its
// operations give the chance for one slip. The page is drawn as every page is, through the
// kind's recipes; then operations that give no chance for the slip are drawn again, one slot
// at a time and through the same recipe, until enough of them do. No rule of the kind is bent:
// every operation on the page is one its recipe could have drawn, and the slots left alone are
// as random as on any page.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "allenatore.h"
#include "casuale.h"
#include "catalogo.h"
#include "strutture.h"

namespace numerello {

/// How many operations of a targeted page give the chance for its slip, at least.
inline constexpr int kOccasioniMirate = 6;
/// The most operations drawn again for one targeted page. A kind that gives the chance at
/// all gives it in at least 1 draw in 25, so at most about 150 draws make a page; the bound
/// stops a choice of "cambio" that rules the slip out (no carry, no carry to forget).
inline constexpr int kEstrazioniMirate = 1000;

/// Whether kind `tipo` of `fascia` can give the chance for `svista` on a targeted page: from the
/// table of the slips each kind gives (a mixed set, when at least kOccasioniMirate of its slots
/// are of kinds that give it). False for a kind the range does not offer.
bool puoEsercitare(const Fascia& fascia, Tipo tipo, Svista svista);

/// How a targeted page came out.
enum class StatoMirato : std::uint8_t {
    mirata,          ///< at least kOccasioniMirate operations give the chance
    senzaOccasioni,  ///< the kind cannot give that chance: an ordinary page was drawn
    nonRaggiunta,    ///< not reached within kEstrazioniMirate draws (a "cambio" against it)
    nonOfferto,      ///< the range does not offer the kind: the list is as it was
};

struct PaginaMirata {
    StatoMirato stato = StatoMirato::nonOfferto;
    int conOccasione = 0;  ///< the page's operations that give the chance
    int estrazioni = 0;    ///< operations drawn again
};

/// Fills `lista` with a page of kind `tipo` for `fascia` (all of it, as smista does) that
/// practises `svista`, drawing from `casuale` with the "cambio" choice `cambio`.
PaginaMirata paginaMirata(Lista& lista, const Fascia& fascia, Tipo tipo, Svista svista,
                          Casuale& casuale, Cambio cambio = Cambio::comeCapita);

/// The slip a page of kind `tipo` of `fascia` practises for a pupil whose persistent slips are
/// `sviste` (the most frequent first): the first of them the kind can give the chance for; none
/// when the kind can give none of them, and the page is drawn as any other.
std::optional<Svista> svistaDaAllenare(const Fascia& fascia, Tipo tipo,
                                       std::span<const Svista> sviste);

/// What the mascot says of a targeted page: one friendly line about what it practises.
std::string_view fraseMascotte(Svista svista);

/// The line shown where a page cannot practise a slip: "Le «Sottrazioni» non danno occasione
/// di: riporto dimenticato. La pagina è come sempre."; empty when it can.
std::string rigaSenzaOccasioni(const Fascia& fascia, Tipo tipo, Svista svista);

}  // namespace numerello
