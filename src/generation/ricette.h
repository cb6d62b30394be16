// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The recipes: for each range and operation code, which generator invents the operations and
// with which arguments; and for each whole-number range, the fixed steps of the mixed set.

#include <array>
#include <cstdint>
#include <span>
#include <string_view>
#include <type_traits>

#include "catalogo.h"
#include "generatori.h"
#include "strutture.h"

namespace numerello {

enum class Generatore : std::uint8_t {
    nessuno,
    addizioni,
    sottrazioni,
    moltiplicazioni,
    divisioni
};

/// One row of the recipe table. `argomenti` are the generator's arguments ahead of `primo`, in
/// its own parameter order (unused ones are 0):
///   addizioni:       massimo, soglia, minimo, addendi
///   sottrazioni:     massimo, minimo
///   moltiplicazioni: massimo, medio, minimo, cifre
///   divisioni:       massimo, minimo, divmin, divmax
/// A row with `Generatore::nessuno` records that the range has no recipe for those codes.
struct Ricetta {
    float limite;
    std::array<std::string_view, 2> codici;
    Generatore generatore;
    std::array<std::int32_t, 4> argomenti;
    bool decimali;
    bool per10;
};

namespace detail {
using G = Generatore;
using T = Tipo;
namespace l = limiti;
namespace c = codici;
}  // namespace detail

// clang-format off
inline constexpr std::array kRicette = [] {
    using namespace detail;
    return std::array{
        //      range            codes               generator            1st     2nd     3rd   4th   dec    per10
        Ricetta{l::interi100,    {c::add2, {}},      G::addizioni,        {100,    10,     1,    2},   false, false},
        Ricetta{l::interi100,    {c::add3, {}},      G::addizioni,        {100,    10,     1,    3},   false, false},
        Ricetta{l::interi100,    {c::sott, {}},      G::sottrazioni,      {100,    50,     0,    0},   false, false},
        Ricetta{l::interi100,    {c::molt1, {}},     G::moltiplicazioni,  {100,    10,     2,    9},   false, false},
        Ricetta{l::interi100,    {c::molt2, c::molt3}, G::nessuno,        {},                          false, false},
        Ricetta{l::interi100,    {c::div1, {}},      G::divisioni,        {100,    10,     1,    9},   false, false},
        Ricetta{l::interi100,    {c::div2, {}},      G::nessuno,          {},                          false, false},

        Ricetta{l::interi500,    {c::add2, {}},      G::addizioni,        {500,    100,    10,   2},   false, false},
        Ricetta{l::interi500,    {c::add3, {}},      G::addizioni,        {500,    50,     10,   3},   false, false},
        Ricetta{l::interi500,    {c::sott, {}},      G::sottrazioni,      {500,    400,    0,    0},   false, false},
        Ricetta{l::interi500,    {c::molt1, {}},     G::moltiplicazioni,  {500,    10,     2,    9},   false, false},
        Ricetta{l::interi500,    {c::molt2, c::molt3}, G::nessuno,        {},                          false, false},
        Ricetta{l::interi500,    {c::div1, {}},      G::divisioni,        {500,    10,     1,    99},  false, false},
        Ricetta{l::interi500,    {c::div2, {}},      G::divisioni,        {500,    200,    10,   999}, false, false},

        Ricetta{l::interi999,    {c::add2, {}},      G::addizioni,        {999,    100,    10,   2},   false, false},
        Ricetta{l::interi999,    {c::add3, {}},      G::addizioni,        {999,    50,     10,   3},   false, false},
        Ricetta{l::interi999,    {c::sott, {}},      G::sottrazioni,      {999,    400,    0,    0},   false, false},
        Ricetta{l::interi999,    {c::molt1, {}},     G::moltiplicazioni,  {999,    30,     2,    9},   false, false},
        Ricetta{l::interi999,    {c::molt2, {}},     G::moltiplicazioni,  {999,    10,     2,    99},  false, false},
        Ricetta{l::interi999,    {c::molt3, {}},     G::nessuno,          {},                          false, false},
        Ricetta{l::interi999,    {c::div1, {}},      G::divisioni,        {999,    10,     1,    9},   false, false},
        Ricetta{l::interi999,    {c::div2, {}},      G::divisioni,        {999,    100,    10,   99},  false, false},

        Ricetta{l::interi9999,   {c::add2, {}},      G::addizioni,        {9999,   1000,   100,  2},   false, false},
        Ricetta{l::interi9999,   {c::add3, {}},      G::addizioni,        {9999,   1000,   100,  3},   false, false},
        Ricetta{l::interi9999,   {c::sott, {}},      G::sottrazioni,      {9999,   1000,   0,    0},   false, false},
        Ricetta{l::interi9999,   {c::molt1, {}},     G::moltiplicazioni,  {9999,   100,    2,    9},   false, false},
        Ricetta{l::interi9999,   {c::molt2, {}},     G::moltiplicazioni,  {9999,   100,    2,    99},  false, false},
        Ricetta{l::interi9999,   {c::molt3, {}},     G::nessuno,          {},                          false, false},
        Ricetta{l::interi9999,   {c::div1, {}},      G::divisioni,        {9999,   1000,   1,    9},   false, false},
        Ricetta{l::interi9999,   {c::div2, {}},      G::divisioni,        {9999,   1000,   10,   99},  false, false},

        Ricetta{l::interi99999,  {c::add2, {}},      G::addizioni,        {99999,  1000,   100,  2},   false, false},
        Ricetta{l::interi99999,  {c::add3, {}},      G::addizioni,        {99999,  1000,   100,  3},   false, false},
        Ricetta{l::interi99999,  {c::sott, {}},      G::sottrazioni,      {99999,  10000,  0,    0},   false, false},
        Ricetta{l::interi99999,  {c::molt1, {}},     G::moltiplicazioni,  {99999,  1000,   2,    9},   false, false},
        Ricetta{l::interi99999,  {c::molt2, {}},     G::moltiplicazioni,  {99999,  100,    2,    99},  false, false},
        Ricetta{l::interi99999,  {c::molt3, {}},     G::moltiplicazioni,  {99999,  100,    100,  999}, false, false},
        Ricetta{l::interi99999,  {c::div1, {}},      G::divisioni,        {99999,  10000,  1,    9},   false, false},
        Ricetta{l::interi99999,  {c::div2, {}},      G::divisioni,        {99999,  10000,  10,   99},  false, false},

        Ricetta{l::interi999999, {c::add2, {}},      G::addizioni,        {999999, 10000,  1000, 2},   false, false},
        Ricetta{l::interi999999, {c::add3, {}},      G::addizioni,        {999999, 10000,  1000, 3},   false, false},
        Ricetta{l::interi999999, {c::sott, {}},      G::sottrazioni,      {999999, 100000, 0,    0},   false, false},
        Ricetta{l::interi999999, {c::molt1, {}},     G::moltiplicazioni,  {999999, 1000,   2,    9},   false, false},
        Ricetta{l::interi999999, {c::molt2, {}},     G::moltiplicazioni,  {999999, 500,    2,    99},  false, false},
        Ricetta{l::interi999999, {c::molt3, {}},     G::moltiplicazioni,  {999999, 100,    100,  999}, false, false},
        Ricetta{l::interi999999, {c::div1, {}},      G::divisioni,        {999999, 100000, 1,    9},   false, false},
        Ricetta{l::interi999999, {c::div2, {}},      G::divisioni,        {999999, 100000, 10,   99},  false, false},

        Ricetta{l::decimali999,  {c::add2, {}},      G::addizioni,        {999,    1,      1,    2},   true,  false},
        Ricetta{l::decimali999,  {c::add3, {}},      G::nessuno,          {},                          false, false},
        Ricetta{l::decimali999,  {c::sott, {}},      G::sottrazioni,      {999,    1,      0,    0},   true,  false},
        Ricetta{l::decimali999,  {c::molt1, {}},     G::moltiplicazioni,  {999,    1,      1,    9},   true,  false},
        Ricetta{l::decimali999,  {c::molt2, {}},     G::moltiplicazioni,  {999,    99,     9,    1},   true,  true},
        Ricetta{l::decimali999,  {c::molt3, {}},     G::nessuno,          {},                          false, false},
        Ricetta{l::decimali999,  {c::div1, {}},      G::divisioni,        {999,    99,     9,    1},   true,  false},
        Ricetta{l::decimali999,  {c::div2, c::miste}, G::nessuno,         {},                          false, false},

        Ricetta{l::decimali9999, {c::add2, {}},      G::addizioni,        {9999,   10,     10,   2},   true,  false},
        Ricetta{l::decimali9999, {c::add3, {}},      G::nessuno,          {},                          false, false},
        Ricetta{l::decimali9999, {c::sott, {}},      G::sottrazioni,      {9999,   1000,   0,    0},   true,  false},
        Ricetta{l::decimali9999, {c::molt1, {}},     G::moltiplicazioni,  {999,    1,      10,   9},   true,  false},
        Ricetta{l::decimali9999, {c::molt2, {}},     G::moltiplicazioni,  {9999,   999,    99,   1},   true,  true},
        Ricetta{l::decimali9999, {c::molt3, {}},     G::nessuno,          {},                          false, false},
        Ricetta{l::decimali9999, {c::div1, {}},      G::divisioni,        {9999,   999,    99,   1},   true,  false},
        Ricetta{l::decimali9999, {c::div2, c::miste}, G::nessuno,         {},                          false, false},
    };
}();
// clang-format on

/// One step of a mixed set: slots `primo` to `ultimo` get operations of kind `tipo`.
struct PassoMisto {
    int primo;
    int ultimo;
    Tipo tipo;
};

/// The mixed set of a whole-number range: its steps in call order, covering slots 1 to 10.
struct Miste {
    float limite;
    std::array<PassoMisto, 8> passi;
    std::size_t quanti;

    std::span<const PassoMisto> usati() const { return {passi.data(), quanti}; }
};

// clang-format off
inline constexpr std::array kMiste = [] {
    using namespace detail;
    return std::array{
        Miste{l::interi100,    {{{1, 2, T::add2}, {3, 3, T::add3}, {4, 6, T::sott}, {7, 8, T::molt1},
                                 {9, 10, T::div1}}}, 5},
        Miste{l::interi500,    {{{1, 2, T::add2}, {3, 3, T::add3}, {4, 6, T::sott}, {7, 8, T::molt1},
                                 {9, 9, T::div1}, {10, 10, T::div2}}}, 6},
        Miste{l::interi999,    {{{1, 2, T::add2}, {3, 3, T::add3}, {4, 6, T::sott}, {7, 7, T::molt1},
                                 {8, 8, T::molt2}, {9, 9, T::div1}, {10, 10, T::div2}}}, 7},
        Miste{l::interi9999,   {{{1, 2, T::add2}, {3, 3, T::add3}, {4, 6, T::sott}, {7, 7, T::molt1},
                                 {8, 8, T::molt2}, {9, 9, T::div1}, {10, 10, T::div2}}}, 7},
        Miste{l::interi99999,  {{{1, 1, T::add2}, {2, 2, T::add3}, {3, 4, T::sott}, {5, 5, T::molt1},
                                 {6, 6, T::molt2}, {7, 7, T::molt3}, {8, 8, T::div1},
                                 {9, 10, T::div2}}}, 8},
        Miste{l::interi999999, {{{1, 1, T::add2}, {2, 2, T::add3}, {3, 4, T::sott}, {5, 5, T::molt1},
                                 {6, 6, T::molt2}, {7, 7, T::molt3}, {8, 8, T::div1},
                                 {9, 10, T::div2}}}, 8},
    };
}();
// clang-format on

namespace detail {

inline constexpr std::int16_t kNessuna = -1;

// Per range of the catalogue (in its order) and per kind, the row of kRicette that makes it, or
// kNessuna. Worked out once from the tables, so that a call compares no value and no text.
inline constexpr auto kRigheRicette = [] {
    std::array<std::array<std::int16_t, kTipi>, kFasce.size()> righe{};
    for (std::size_t f = 0; f < kFasce.size(); ++f) {
        righe[f].fill(kNessuna);
        for (std::size_t i = 0; i < kRicette.size(); ++i) {
            const Ricetta& r = kRicette[i];
            for (const std::string_view c : r.codici) {
                const auto tipo = tipoPerCodice(c);
                if (r.limite == kFasce[f].limite && tipo && r.generatore != Generatore::nessuno) {
                    righe[f][indice(*tipo)] = static_cast<std::int16_t>(i);
                }
            }
        }
    }
    return righe;
}();

// Per range of the catalogue, the row of kMiste with its mixed set, or kNessuna.
inline constexpr auto kRigheMiste = [] {
    std::array<std::int16_t, kFasce.size()> righe{};
    for (std::size_t f = 0; f < kFasce.size(); ++f) {
        righe[f] = kNessuna;
        for (std::size_t i = 0; i < kMiste.size(); ++i) {
            if (kMiste[i].limite == kFasce[f].limite) {
                righe[f] = static_cast<std::int16_t>(i);
            }
        }
    }
    return righe;
}();

// The row of a range of the catalogue; kFasce.size() for a range that is not one of its rows.
inline std::size_t riga(const Fascia& fascia) {
    for (std::size_t f = 0; f < kFasce.size(); ++f) {
        if (&kFasce[f] == &fascia) {
            return f;
        }
    }
    return kFasce.size();
}

}  // namespace detail

/// The recipe of a single kind in a range of the catalogue, or nullptr when the range has none
/// (the mixed kind has a set of steps instead: trovaMiste).
inline const Ricetta* trovaRicetta(const Fascia& fascia, Tipo tipo) {
    const std::size_t f = detail::riga(fascia);
    if (f == kFasce.size()) {
        return nullptr;
    }
    const std::int16_t r = detail::kRigheRicette[f][indice(tipo)];
    return r == detail::kNessuna ? nullptr : &kRicette[static_cast<std::size_t>(r)];
}

/// The mixed set of a range of the catalogue, or nullptr (the decimal ranges have none).
inline const Miste* trovaMiste(const Fascia& fascia) {
    const std::size_t f = detail::riga(fascia);
    if (f == kFasce.size()) {
        return nullptr;
    }
    const std::int16_t m = detail::kRigheMiste[f];
    return m == detail::kNessuna ? nullptr : &kMiste[static_cast<std::size_t>(m)];
}

namespace detail {

// The checks below look rows up by value rather than through the pointer-returning lookups:
// with -fsanitize=undefined GCC 12 no longer treats a pointer to a table row compared with
// nullptr as a constant expression.
constexpr bool haFascia(float limite) {
    for (const Fascia& f : kFasce) {
        if (f.limite == limite) {
            return true;
        }
    }
    return false;
}

constexpr bool haMiste(float limite) {
    for (const Miste& m : kMiste) {
        if (m.limite == limite) {
            return true;
        }
    }
    return false;
}

constexpr Generatore generatorePer(float limite, std::string_view codice) {
    for (const Ricetta& r : kRicette) {
        for (const std::string_view& c : r.codici) {
            if (r.limite == limite && c == codice) {
                return r.generatore;
            }
        }
    }
    return Generatore::nessuno;
}

// Every row belongs to a range of the catalogue, and each range has exactly one row for each
// code: the table says of every pair what it makes, or that it makes nothing.
constexpr bool ricetteComplete() {
    for (const Ricetta& r : kRicette) {
        if (!haFascia(r.limite)) {
            return false;
        }
    }
    for (const Fascia& f : kFasce) {
        for (const std::string_view codice : codici::tutti) {
            int righe = 0;
            for (const Ricetta& r : kRicette) {
                for (const std::string_view& c : r.codici) {
                    righe += static_cast<int>(r.limite == f.limite && c == codice);
                }
            }
            if (codice == codici::miste ? righe > 1 : righe != 1) {
                return false;
            }
        }
    }
    return true;
}

// A range offers exactly the kinds that have a recipe in it: a generator for a single kind,
// a mixed set for the mixed kind.
constexpr bool offerteComeRicette() {
    for (const Fascia& f : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            const bool haRicetta = d.tipo == Tipo::miste
                                       ? haMiste(f.limite)
                                       : generatorePer(f.limite, d.codice) != Generatore::nessuno;
            if (haRicetta != f.offre(d.tipo)) {
                return false;
            }
        }
    }
    return true;
}

// The steps of a mixed set fill slots 1 to 10 in turn, each with a kind that the range offers
// on its own.
constexpr bool misteComplete() {
    for (const Miste& m : kMiste) {
        if (!haFascia(m.limite) || m.quanti > m.passi.size()) {
            return false;
        }
        const auto offerto = [&m](Tipo tipo) {
            for (const Fascia& f : kFasce) {
                if (f.limite == m.limite) {
                    return f.offre(tipo);
                }
            }
            return false;
        };
        int prossimo = Lista::kPrimo;
        for (std::size_t i = 0; i < m.quanti; ++i) {
            const PassoMisto& p = m.passi[i];
            if (p.primo != prossimo || p.ultimo < p.primo || p.tipo == Tipo::miste ||
                !offerto(p.tipo)) {
                return false;
            }
            prossimo = p.ultimo + 1;
        }
        if (prossimo != Lista::kUltimo + 1) {
            return false;
        }
    }
    return true;
}

}  // namespace detail

static_assert(detail::ricetteComplete(), "one recipe row per range and code");
static_assert(detail::offerteComeRicette(),
              "a range offers a kind exactly when the kind has a recipe in that range");
static_assert(detail::misteComplete(), "each mixed set fills slots 1 to 10 with offered kinds");

/// Calls `azione` with the generator that a recipe row describes, built from its own copy of
/// the row's arguments; does nothing for a row without a recipe.
template <class Azione>
void conGeneratore(const Ricetta& ricetta, Azione&& azione) {
    const auto [a1, a2, a3, a4] = ricetta.argomenti;
    switch (ricetta.generatore) {
        case Generatore::addizioni:
            azione(Addizioni{a1, a2, a3, a4, ricetta.decimali});
            break;
        case Generatore::sottrazioni:
            azione(Sottrazioni{a1, a2, ricetta.decimali});
            break;
        case Generatore::moltiplicazioni:
            azione(Moltiplicazioni{a1, a2, a3, a4, ricetta.decimali, ricetta.per10});
            break;
        case Generatore::divisioni:
            azione(Divisioni::crea(a1, a2, a3, a4, ricetta.decimali));
            break;
        case Generatore::nessuno:
            break;
    }
}

/// Makes the generator call of one recipe for slots `primo` to `ultimo` of `lista`; with a
/// "cambio" choice the additions and subtractions keep only the draws that meet it, at most
/// kTentativiCambio a slot (`conBanali`: see ConCambio). False when a slot got no such draw.
inline bool chiama(Lista& lista, const Ricetta& ricetta, int primo, int ultimo, Casuale& casuale,
                   Cambio cambio = Cambio::comeCapita, bool conBanali = false) {
    bool fatto = true;
    conGeneratore(ricetta, [&](const auto& generatore) {
        using G = std::decay_t<decltype(generatore)>;
        constexpr bool conCambio = std::is_same_v<G, Addizioni> || std::is_same_v<G, Sottrazioni>;
        if constexpr (conCambio) {
            if (cambio != Cambio::comeCapita) {
                fatto =
                    riempiEntro(lista, ConCambio<G>{generatore, cambio == Cambio::con, conBanali},
                                primo, ultimo, casuale, kTentativiCambio);
                return;
            }
        }
        riempi(lista, generatore, primo, ultimo, casuale);
    });
    return fatto;
}

}  // namespace numerello
