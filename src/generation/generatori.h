// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The four generators. Each is a set of parameters with three steps: `tenta` draws one
// candidate from the caller's random source, `passa` is the generator's test on the drawn
// numbers, and `scrivi` writes the operation text. `riempi` runs the attempt loop that every
// generator shares, on the caller's list; the text is built only for an accepted candidate,
// which changes no draw and so no result.

#include <array>
#include <cstdint>
#include <string>
#include <type_traits>

#include "regole.h"
#include "strutture.h"

namespace numerello {

/// Additions of two or three addends with the sum within `massimo`.
struct Addizioni {
    std::int64_t massimo;
    std::int64_t soglia;
    std::int64_t minimo;
    std::int64_t addendi;
    bool decimali;

    struct Candidato {
        int quanti;
        std::array<Millesimi, 3> addendo;
        std::array<Millesimi, 3> frazione;
    };
    Candidato tenta(Casuale& casuale) const;
    bool passa(const Candidato& c) const;
    void scrivi(const Candidato& c, std::string& testo) const;
};

/// Subtractions whose result is never negative.
struct Sottrazioni {
    std::int64_t massimo;
    std::int64_t minimo;
    bool decimali;

    struct Candidato {
        Millesimi minuendo;
        Millesimi sottraendo;
    };
    Candidato tenta(Casuale& casuale) const;
    bool passa(const Candidato& c) const;
    void scrivi(const Candidato& c, std::string& testo) const;
};

/// Multiplications: whole, decimal by decimal, or decimal by 10, 100 or 1000 (`per10`).
struct Moltiplicazioni {
    std::int64_t massimo;
    std::int64_t medio;
    std::int64_t minimo;
    std::int64_t cifre;
    bool decimali;
    bool per10;

    struct Candidato {
        Millesimi moltiplicando;
        Millesimi moltiplicatore;
    };
    Candidato tenta(Casuale& casuale) const;
    bool passa(const Candidato& c) const;
    void scrivi(const Candidato& c, std::string& testo) const;
};

/// Divisions: whole, decimal by 10, 100 or 1000, or with a one-digit divisor when `massimo`
/// is 500.
struct Divisioni {
    std::int64_t massimo;
    std::int64_t minimo;
    std::int64_t divmin;
    std::int64_t divmax;
    bool decimali;

    /// The divisions as the dispatcher asks for them: with a maximum of 500 a highest dividend
    /// of 999 stands for 500 (in this call's copy only).
    static Divisioni crea(std::int64_t massimo, std::int64_t minimo, std::int64_t divmin,
                          std::int64_t divmax, bool decimali);

    struct Candidato {
        Millesimi dividendo;
        Millesimi divisore;
    };
    Candidato tenta(Casuale& casuale) const;
    bool passa(const Candidato& c) const;
    void scrivi(const Candidato& c, std::string& testo) const;
};

/// Whether an addition carries in some column: the digits of a column, from the thousandths
/// up, make ten or more (comma under comma, missing places count 0).
bool conRiporto(const Addizioni::Candidato& c);

/// Whether a subtraction borrows in some column: a digit of the minuend is smaller than the
/// subtrahend's under it (the minuend's missing decimals count 0).
bool conPrestito(const Sottrazioni::Candidato& c);

/// Whether a subtraction needs no working at all: n - n or n - 0.
bool banale(const Sottrazioni::Candidato& c);

/// A generator of additions or subtractions that keeps only the draws with (`con`) or without
/// a carry or borrow; without, no subtraction that needs no working (`banale`) unless
/// `conBanali` (as the first codes of "senza cambio" drew them).
template <class Generatore>
struct ConCambio {
    Generatore generatore;
    bool con;
    bool conBanali = false;
    using Candidato = typename Generatore::Candidato;
    Candidato tenta(Casuale& casuale) const { return generatore.tenta(casuale); }
    bool passa(const Candidato& c) const {
        if (!generatore.passa(c)) {
            return false;
        }
        if constexpr (std::is_same_v<Generatore, Addizioni>) {
            return conRiporto(c) == con;
        } else {
            return conPrestito(c) == con && (con || conBanali || !banale(c));
        }
    }
    void scrivi(const Candidato& c, std::string& testo) const { generatore.scrivi(c, testo); }
};

/// The attempt loop with a bound: as `riempi`, but a slot gets at most `tentativi` draws; false
/// (and the slots from that one on left as they were) when one got none that passed.
template <class Generatore>
bool riempiEntro(Lista& lista, const Generatore& generatore, int primo, int ultimo,
                 Casuale& casuale, long tentativi) {
    if (primo < Lista::kPrimo || primo > ultimo || ultimo > Lista::kUltimo) {
        return true;
    }
    for (int k = primo; k <= ultimo; ++k) {
        long fatti = 0;
        while (true) {
            if (fatti++ == tentativi) {
                return false;
            }
            const auto candidato = generatore.tenta(casuale);
            if (generatore.passa(candidato)) {
                std::string& testo = lista[k];
                testo.clear();
                generatore.scrivi(candidato, testo);
                break;
            }
        }
    }
    return true;
}

/// The attempt loop: draws candidates from `casuale` until slots `primo` to `ultimo` of `lista`
/// each hold an accepted one, in slot order. A span outside 1 to 10, or reversed, is ignored: no
/// slot outside the list can be written and the loop always has an end.
template <class Generatore>
void riempi(Lista& lista, const Generatore& generatore, int primo, int ultimo, Casuale& casuale) {
    if (primo < Lista::kPrimo || primo > ultimo || ultimo > Lista::kUltimo) {
        return;
    }
    int k = primo - 1;
    while (k != ultimo) {
        const auto candidato = generatore.tenta(casuale);
        if (generatore.passa(candidato)) {
            ++k;
            std::string& testo = lista[k];
            testo.clear();
            generatore.scrivi(candidato, testo);
        }
    }
}

}  // namespace numerello
