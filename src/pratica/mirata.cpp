// SPDX-License-Identifier: GPL-3.0-or-later
#include "mirata.h"

#include <array>
#include <cstddef>
#include <initializer_list>
#include <utility>

#include "occasioni.h"
#include "ricette.h"
#include "smista.h"

namespace numerello {

namespace {

// ---- The slips each kind gives ----

// A set of slips, one bit each in the order of `Svista`.
struct Sviste {
    // Bit i is set when the slip whose value is i belongs to the set. The mask has 32 bits, so
    // every `Svista` value must be below 32 for the shifts below to be defined.
    std::uint32_t bit = 0;

    // Sets the bit of each listed slip, so listing a slip twice changes nothing. An empty brace
    // list reaches this constructor too, because there is no default constructor, and gives the
    // empty set that `piu` and `meno` start from.
    constexpr Sviste(std::initializer_list<Svista> sviste) {
        for (Svista s : sviste) {
            bit |= std::uint32_t{1} << static_cast<unsigned>(s);
        }
    }
    // The right shift binds tighter than `&`, so this moves the slip's bit to the bottom and tests
    // it alone.
    constexpr bool ha(Svista s) const { return (bit >> static_cast<unsigned>(s) & 1U) != 0; }
    // Union of the two sets. For example, {riportoDimenticato} with {tabellina} gives a mask with
    // both bits set.
    constexpr Sviste piu(Sviste altre) const {
        Sviste s{};
        s.bit = bit | altre.bit;
        return s;
    }
    // Clears one slip's bit. Removing a slip that is not in the set returns the same mask.
    constexpr Sviste meno(Svista s) const {
        Sviste r{};
        r.bit = bit & ~(std::uint32_t{1} << static_cast<unsigned>(s));
        return r;
    }
};

using S = Svista;

// What each kind of operation gives the chance for, as the coach's faulty procedures run on them.
// A slip outside a kind's set is one its operations never give; those in it are given by at least
// 1 operation in 25 (a zero that lends, in the subtractions up to 500 and 999, is the rarest).
constexpr Sviste kAddizioni = {S::riportoDimenticato, S::riportoDoppio,  S::riportoScritto,
                               S::sommaTuttaSotto,    S::cifreScambiate, S::colonnaSpostata};
// Borrow slips take the place of carry slips. Swapped digits and a column off are shared with the
// additions.
constexpr Sviste kSottrazioni = {S::zeroMenoN,         S::prestitoSulloZero,     S::zeroFaZero,
                                 S::minoreDalMaggiore, S::prestitoNonRestituito, S::cifreScambiate,
                                 S::colonnaSpostata};
// Up to 100 the minuends have two digits at most: no zero of theirs is ever asked to lend.
constexpr Sviste kSottrazioniFino100 = kSottrazioni.meno(S::prestitoSulloZero);
// By one digit there is one partial product: nothing to shift, nothing one column off.
constexpr Sviste kPerUnaCifra = {S::riportoDimenticato, S::riportoMoltiplicato, S::tabellina,
                                 S::cifreScambiate};
// Only with a multi-digit multiplier is there more than one partial product, so only then can one
// be left unshifted or one column off.
constexpr Sviste kPerPiuCifre = kPerUnaCifra.piu({S::parzialeNonSpostato, S::colonnaSpostata});
// Decimal factors add the misplaced comma to everything a multi-digit multiplication can give.
constexpr Sviste kDecimaliPerDecimali = kPerPiuCifre.piu({S::virgolaSpostata});
// By 10, 100 or 1.000 in a row: only the comma moves.
constexpr Sviste kPerPotenzaDi10 = {S::virgolaSpostata, S::cifreScambiate};
// The four division slips come with the two slips every written result can give.
constexpr Sviste kDivisioni = {S::zeroNelQuoziente,  S::cifraAbbassata, S::restoTroppoGrande,
                               S::cifraDelQuoziente, S::cifreScambiate, S::colonnaSpostata};

// `limite` is compared with a `Fascia`'s limit by exact equality. The static_assert below checks
// at compile time that each row matches a real range.
struct RigaOfferte {
    float limite;
    Tipo tipo;
    Sviste sviste;
};

// clang-format off
constexpr std::array kOfferte = std::to_array<RigaOfferte>({
    {limiti::interi100,    Tipo::add2,  kAddizioni},
    {limiti::interi100,    Tipo::add3,  kAddizioni},
    {limiti::interi100,    Tipo::sott,  kSottrazioniFino100},
    {limiti::interi100,    Tipo::molt1, kPerUnaCifra},
    {limiti::interi100,    Tipo::div1,  kDivisioni},

    {limiti::interi500,    Tipo::add2,  kAddizioni},
    {limiti::interi500,    Tipo::add3,  kAddizioni},
    {limiti::interi500,    Tipo::sott,  kSottrazioni},
    {limiti::interi500,    Tipo::molt1, kPerUnaCifra},
    {limiti::interi500,    Tipo::div1,  kDivisioni},
    {limiti::interi500,    Tipo::div2,  kDivisioni},

    {limiti::interi999,    Tipo::add2,  kAddizioni},
    {limiti::interi999,    Tipo::add3,  kAddizioni},
    {limiti::interi999,    Tipo::sott,  kSottrazioni},
    {limiti::interi999,    Tipo::molt1, kPerUnaCifra},
    {limiti::interi999,    Tipo::molt2, kPerPiuCifre},
    {limiti::interi999,    Tipo::div1,  kDivisioni},
    {limiti::interi999,    Tipo::div2,  kDivisioni},

    {limiti::interi9999,   Tipo::add2,  kAddizioni},
    {limiti::interi9999,   Tipo::add3,  kAddizioni},
    {limiti::interi9999,   Tipo::sott,  kSottrazioni},
    {limiti::interi9999,   Tipo::molt1, kPerUnaCifra},
    {limiti::interi9999,   Tipo::molt2, kPerPiuCifre},
    {limiti::interi9999,   Tipo::div1,  kDivisioni},
    {limiti::interi9999,   Tipo::div2,  kDivisioni},

    {limiti::interi99999,  Tipo::add2,  kAddizioni},
    {limiti::interi99999,  Tipo::add3,  kAddizioni},
    {limiti::interi99999,  Tipo::sott,  kSottrazioni},
    {limiti::interi99999,  Tipo::molt1, kPerUnaCifra},
    {limiti::interi99999,  Tipo::molt2, kPerPiuCifre},
    {limiti::interi99999,  Tipo::molt3, kPerPiuCifre},
    {limiti::interi99999,  Tipo::div1,  kDivisioni},
    {limiti::interi99999,  Tipo::div2,  kDivisioni},

    {limiti::interi999999, Tipo::add2,  kAddizioni},
    {limiti::interi999999, Tipo::add3,  kAddizioni},
    {limiti::interi999999, Tipo::sott,  kSottrazioni},
    {limiti::interi999999, Tipo::molt1, kPerUnaCifra},
    {limiti::interi999999, Tipo::molt2, kPerPiuCifre},
    {limiti::interi999999, Tipo::molt3, kPerPiuCifre},
    {limiti::interi999999, Tipo::div1,  kDivisioni},
    {limiti::interi999999, Tipo::div2,  kDivisioni},

    {limiti::decimali999,  Tipo::add2,  kAddizioni},
    {limiti::decimali999,  Tipo::sott,  kSottrazioni},
    {limiti::decimali999,  Tipo::molt1, kDecimaliPerDecimali},
    {limiti::decimali999,  Tipo::molt2, kPerPotenzaDi10},
    {limiti::decimali999,  Tipo::div1,  kPerPotenzaDi10},

    {limiti::decimali9999, Tipo::add2,  kAddizioni},
    {limiti::decimali9999, Tipo::sott,  kSottrazioni},
    {limiti::decimali9999, Tipo::molt1, kDecimaliPerDecimali},
    {limiti::decimali9999, Tipo::molt2, kPerPotenzaDi10},
    {limiti::decimali9999, Tipo::div1,  kPerPotenzaDi10},
});
// clang-format on

// One row for each kind a range offers on its own, none for the others: the mixed sets are
// worked out from their steps.
constexpr bool offerteComplete() {
    // Runs at compile time over every range and every kind, counting the table rows with that
    // limit and that kind.
    for (const Fascia& f : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            int righe = 0;
            for (const RigaOfferte& r : kOfferte) {
                righe += static_cast<int>(r.limite == f.limite && r.tipo == d.tipo);
            }
            // `miste` never has a row: `tipiDeiPosti` gives each mixed slot its step's kind, and
            // `puoEsercitare` looks those kinds up instead.
            const bool attesa = d.tipo != Tipo::miste && f.offre(d.tipo);
            // A missing row, a duplicate row, or a row for a kind the range does not offer makes
            // the count differ, and the check fails.
            if (righe != (attesa ? 1 : 0)) {
                return false;
            }
        }
    }
    return true;
}
// With this assert the build fails instead of `daOccasione` silently answering false for a
// forgotten kind.
static_assert(offerteComplete(), "one row per single kind offered by each range");

// Returns the slip set of the only row for this range and kind. When no row matches, as for
// `miste`, the answer is false.
bool daOccasione(const Fascia& fascia, Tipo tipo, Svista svista) {
    for (const RigaOfferte& r : kOfferte) {
        if (r.limite == fascia.limite && r.tipo == tipo) {
            return r.sviste.ha(svista);
        }
    }
    return false;
}

// The kind each slot of a page of `tipo` is drawn with: the kind itself, or a mixed set's step.
std::array<Tipo, Lista::kUltimo + 1> tipiDeiPosti(const Fascia& fascia, Tipo tipo) {
    // Indexed by slot number, so `tipi[k]` is the kind slot k is drawn with.
    std::array<Tipo, Lista::kUltimo + 1> tipi{};
    tipi.fill(tipo);
    // Each used step overwrites its slots from `primo` to `ultimo` with its own kind. If
    // `trovaMiste` finds nothing, every slot stays `miste`, and `daOccasione` then gives false for
    // each of them.
    if (tipo == Tipo::miste) {
        if (const Miste* miste = trovaMiste(fascia)) {
            for (const PassoMisto& passo : miste->usati()) {
                for (int k = passo.primo; k <= passo.ultimo; ++k) {
                    tipi[static_cast<std::size_t>(k)] = passo.tipo;
                }
            }
        }
    }
    return tipi;
}

// ---- What the mascot says ----

struct RigaMascotte {
    // One mascot line, tied to the slip it is about.
    Svista svista;
    std::string_view frase;
};

// clang-format off
constexpr std::array<RigaMascotte, kSviste> kMascotte = {{
    {S::riportoDimenticato, "Oggi tanti riporti: non lasciarne indietro nemmeno uno!"},
    {S::riportoDoppio, "Oggi tanti riporti: ognuno si conta una volta sola!"},
    {S::riportoScritto, "Oggi tanti riporti: sotto scrivi le unità, il riporto va nella colonna dopo!"},
    {S::sommaTuttaSotto, "Oggi colonne che fanno più di 9: sotto va una cifra sola, l'altra si riporta!"},
    {S::zeroMenoN, "Oggi tanti zeri in alto: quando lo zero è sopra, serve un prestito!"},
    {S::prestitoSulloZero, "Oggi prestiti che passano dallo zero: lo zero diventa 9 e chiede 1 alla cifra dopo!"},
    {S::zeroFaZero, "Oggi tanti zeri nelle sottrazioni: guarda bene chi sta sopra e chi sta sotto!"},
    {S::minoreDalMaggiore, "Oggi tanti prestiti: si toglie sempre la cifra di sotto da quella di sopra!"},
    {S::prestitoNonRestituito, "Oggi tanti prestiti: chi presta, poi ha 1 in meno!"},
    {S::riportoMoltiplicato, "Oggi riporti nelle moltiplicazioni: prima moltiplichi, poi aggiungi il riporto!"},
    {S::tabellina, "Oggi ripassiamo le tabelline, una cifra alla volta!"},
    {S::parzialeNonSpostato, "Oggi tanti prodotti parziali: ognuno fa un passo a sinistra!"},
    {S::virgolaSpostata, "Oggi tante virgole: contiamo bene i posti!"},
    {S::zeroNelQuoziente, "Oggi zeri nel quoziente: se il divisore non ci sta, scrivi 0!"},
    {S::cifraAbbassata, "Oggi tante cifre da abbassare: una alla volta, tutte quante!"},
    {S::restoTroppoGrande, "Oggi occhio ai resti: il resto è sempre più piccolo del divisore!"},
    {S::cifraDelQuoziente, "Oggi cifre del quoziente da provare: moltiplica e controlla!"},
    {S::cifreScambiate, "Oggi risultati da scrivere con cura: ogni cifra al suo posto!"},
    {S::colonnaSpostata, "Oggi si incolonna con cura: ogni cifra nella sua colonna!"},
}};
// clang-format on

constexpr bool mascotteInOrdine() {
    // `fraseMascotte` indexes this array by the slip's value, so row i must hold slip i. This
    // check fails at compile time otherwise.
    for (std::size_t i = 0; i < kMascotte.size(); ++i) {
        if (static_cast<std::size_t>(kMascotte[i].svista) != i) {
            return false;
        }
    }
    return true;
}
static_assert(mascotteInOrdine(), "one line per slip, in the order of Svista");

// A slot index from 0 to n - 1, uniform, from one 24-bit draw.
std::size_t estraiIndice(Casuale& casuale, std::size_t n) {
    // The 64-bit product cannot overflow. Shifting by `Casuale::kBit` maps a draw below 2^kBit
    // onto 0 … n−1. For example, if kBit were 24, n = 3 and the draw 2^23 would give (3·2^23) >>
    // 24 = 1.
    return static_cast<std::size_t>((std::uint64_t{casuale.estrai24()} * n) >> Casuale::kBit);
}

}  // namespace

// The range must offer the kind at all. A single kind is settled by its table row.
bool puoEsercitare(const Fascia& fascia, Tipo tipo, Svista svista) {
    if (!fascia.offre(tipo)) {
        return false;
    }
    if (tipo != Tipo::miste) {
        return daOccasione(fascia, tipo, svista);
    }
    // A mixed page can practise the slip only if at least `kOccasioniMirate` of its slots are
    // drawn with a kind that can give it.
    const auto tipi = tipiDeiPosti(fascia, tipo);
    int posti = 0;
    for (int k = Lista::kPrimo; k <= Lista::kUltimo; ++k) {
        posti += daOccasione(fascia, tipi[static_cast<std::size_t>(k)], svista) ? 1 : 0;
    }
    return posti >= kOccasioniMirate;
}

// Returns the first slip of `sviste`, in the caller's order, that this page can practise. It
// returns `nullopt` for an empty span or when none fits.
std::optional<Svista> svistaDaAllenare(const Fascia& fascia, Tipo tipo,
                                       std::span<const Svista> sviste) {
    for (Svista s : sviste) {
        if (puoEsercitare(fascia, tipo, s)) {
            return s;
        }
    }
    return std::nullopt;
}

PaginaMirata paginaMirata(Lista& lista, const Fascia& fascia, Tipo tipo, Svista svista,
                          Casuale& casuale, Cambio cambio) {
    // When the range does not offer the kind, the default page is returned and the list is left
    // untouched.
    PaginaMirata pagina;
    if (!fascia.offre(tipo)) {
        return pagina;
    }
    // The page as any page of the kind.
    smistaConCambio(lista, fascia, tipo, Lista::kPrimo, dati(tipo).ultimo, casuale, cambio);
    // These are the slots that gave no chance on the first draw but whose kind could give one.
    // Only these are worth drawing again.
    std::array<int, Lista::kUltimo> senza{};  // the slots that give no chance and could
    std::size_t quantiSenza = 0;
    const auto tipi = tipiDeiPosti(fascia, tipo);
    for (int k = Lista::kPrimo; k <= Lista::kUltimo; ++k) {
        if (occasioni(svista, lista[k]) > 0) {
            ++pagina.conOccasione;
        } else if (daOccasione(fascia, tipi[static_cast<std::size_t>(k)], svista)) {
            senza[quantiSenza++] = k;
        }
    }
    // This check comes after the counting, so a page that cannot be aimed still reports how many
    // chances it got by luck. The list then stays as it was drawn.
    if (!puoEsercitare(fascia, tipo, svista)) {
        pagina.stato = StatoMirato::senzaOccasioni;
        return pagina;
    }
    // Slots drawn again in random order, so that the practice is spread over the page.
    while (pagina.conOccasione < kOccasioniMirate && quantiSenza > 0 &&
           pagina.estrazioni < kEstrazioniMirate) {
        // Picks a random candidate so the aimed operations do not cluster at the top of the page.
        const std::size_t i = estraiIndice(casuale, quantiSenza);
        const int k = senza[i];
        // Moves the last candidate into the freed place, so the chosen slot leaves the list in
        // constant time. The order of the list does not matter, since picks are random.
        senza[i] = senza[--quantiSenza];
        const Tipo suo = tipi[static_cast<std::size_t>(k)];
        // The same slot is drawn again until it gives a chance. `estrazioni` counts draws across
        // all slots, so one stubborn slot can use up the whole budget.
        while (pagina.estrazioni < kEstrazioniMirate) {
            smistaConCambio(lista, fascia, suo, k, k, casuale, cambio);
            ++pagina.estrazioni;
            if (occasioni(svista, lista[k]) > 0) {
                ++pagina.conOccasione;
                break;
            }
        }
    }
    // `nonRaggiunta` means the slip could be practised, but the draws ran out first.
    pagina.stato =
        pagina.conOccasione >= kOccasioniMirate ? StatoMirato::mirata : StatoMirato::nonRaggiunta;
    return pagina;
}

std::string_view fraseMascotte(Svista svista) {
    // Indexes by the slip's value; the static_assert on `kMascotte` keeps row and slip together.
    return kMascotte[static_cast<std::size_t>(svista)].frase;
}

std::string rigaSenzaOccasioni(const Fascia& fascia, Tipo tipo, Svista svista) {
    // An empty string means the page can be aimed and nothing needs to be said.
    if (puoEsercitare(fascia, tipo, svista)) {
        return {};
    }
    // The line names the range's caption for the kind and the slip's label, and tells the pupil
    // the page was drawn as usual.
    return "In «" + std::string(fascia.didascalia(tipo)) +
           "» non capita abbastanza: " + std::string(etichetta(svista, false)) +
           ". La pagina è come sempre.";
}

}  // namespace numerello
