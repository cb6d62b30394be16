// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The coach: given an operation and a pupil's wrong answer, it looks for the slip that explains
// the answer. Each known slip is a faulty version of the column procedure (a carry forgotten, a
// borrow never paid back, a partial product not shifted, a zero left out of a quotient...); the
// coach runs every faulty version that fits the operation, and when one of them gives exactly
// what the pupil wrote, it names that slip with one kind sentence about the place to look at.
// When none does, it says nothing: a wrong guess is not a diagnosis. A right answer is never
// blamed.
//
// When several slips give the same answer, the one named is the first in the table of slips
// (`kRighe` in allenatore.cpp), which lists them in the order of preference: the faulty steps
// of the operation's own procedure first (carries, borrows, table facts, shifts, the comma, the
// quotient), then the slips of writing that any operation can suffer (two digits swapped, a
// number one column off). Within one slip, a slip in one place is preferred to the same slip
// made everywhere, and a place the pupil reaches earlier to one reached later: the right first
// in an addition, a subtraction or a multiplication, the left first in a division.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "colonna.h"
#include "risolutore.h"

namespace numerello {

/// The slips the coach knows.
enum class Svista : std::uint8_t {
    riportoDimenticato,     ///< a carry not added to the next column
    riportoDoppio,          ///< a carry added twice
    riportoScritto,         ///< the carry written in the result and the units digit carried
    sommaTuttaSotto,        ///< a column's two-digit sum written whole, nothing carried
    zeroMenoN,              ///< 0 - n written as n
    prestitoSulloZero,      ///< a 0 that lends becomes 9, but the borrow stops there
    zeroFaZero,             ///< 0 - n or n - 0 written as 0
    minoreDalMaggiore,      ///< the smaller digit taken from the larger, without borrowing
    prestitoNonRestituito,  ///< a borrow taken, the digit on the left never lowered
    riportoMoltiplicato,    ///< the carry added to a digit before multiplying it: (a + c) x b
    tabellina,              ///< a table fact wrong in a partial product
    parzialeNonSpostato,    ///< a partial product written without its shift to the left
    virgolaSpostata,        ///< the comma of the result in the wrong place
    zeroNelQuoziente,       ///< a zero left out of the quotient
    cifraAbbassata,         ///< a digit of the dividend brought down twice, or not at all
    restoTroppoGrande,  ///< the last quotient digit one short, the remainder not below the divisor
    cifraDelQuoziente,  ///< one quotient digit one more or one less
    cifreScambiate,     ///< two neighbouring digits of the result swapped
    colonnaSpostata,    ///< a number or partial product one column off
};
inline constexpr int kSviste = 19;

/// Where the pupil should look.
enum class Dove : std::uint8_t {
    colonna,           ///< a column: `indice` is its place (0 units, 1 tens, -1 tenths...)
    coppia,            ///< two neighbouring columns: `indice` is the place of the right one
    operando,          ///< a term: `indice` 0 for the first addend, the minuend, the dividend
    prodottoParziale,  ///< a partial product: `indice` 0 for the first one
    quoziente,
    resto,
    virgola,
};

struct Luogo {
    Dove dove = Dove::colonna;
    int indice = 0;
    friend bool operator==(const Luogo&, const Luogo&) = default;
};

/// The pupil's work as the coach reads it: the final result and, when the work was done in a
/// column grid, the intermediate numbers written in it (the partial products of a
/// multiplication, from the first; `nullopt` for a row left blank). Values in millionths, as
/// `leggiFila` reads them.
struct LavoroAlunno {
    RisultatoEsatto risultato;
    std::vector<std::optional<std::int64_t>> intermedi;
};

/// The `posto` of a slip made at every place it could be.
inline constexpr int kOvunque = -1;

/// A slip found: which one, where, and the result its faulty procedure gives.
struct Diagnosi {
    Svista svista = Svista::riportoDimenticato;
    Luogo luogo;
    RisultatoEsatto risultato;  ///< what the faulty procedure gives (the pupil's result)
    /// The partial products of a multiplication by several digits as the faulty procedure
    /// writes them (the right ones when the slip leaves them alone), in millionths; empty for
    /// the other operations.
    std::vector<std::int64_t> intermedi;
    /// The sentence for the pupil: "Guarda le decine: forse hai dimenticato il riporto?"
    std::string frase;
    /// Where the slip was made alone, numbered within the slip (one number per place, whatever
    /// the outcomes made there: a forgotten carry's column, a zero of the quotient, a digit of a
    /// partial product), or `kOvunque` when it was made at every place it could be.
    int posto = kOvunque;
};

/// The slip that explains `lavoro` as an answer to `operazione` (a text as the program writes
/// it, "326 + 48 ="), or nullopt: when the answer is right, when no known slip gives it, or
/// when the text is not an operation (or has a term of a thousand million or more). Intermediate
/// numbers in `lavoro.intermedi` must agree with those of the faulty procedure wherever the pupil
/// wrote them.
std::optional<Diagnosi> diagnostica(std::string_view operazione, const LavoroAlunno& lavoro);
/// The same for an operation already read.
std::optional<Diagnosi> diagnostica(const Operazione& operazione, const LavoroAlunno& lavoro);

/// The same for an answer typed after "=" in row practice ("364", "57 resto 1"): read as the
/// practice reader reads it; nullopt also when it is blank or unreadable.
std::optional<Diagnosi> diagnostica(std::string_view operazione, std::string_view risposta);
std::optional<Diagnosi> diagnostica(const Operazione& operazione, std::string_view risposta);

/// The pupil's work read off a column grid that the pupil filled in: the result and the
/// partial products, through `leggiRisultato` and `leggiFila`; nullopt when the result row
/// holds no digit.
std::optional<LavoroAlunno> lavoroDallaGriglia(const Griglia& griglia);

/// Every outcome of every faulty procedure that fits `operazione` and differs from the right
/// result, in the order of preference (the first that matches an answer is the diagnosis).
/// Outcomes repeat when two slips give the same result. Empty for a text that is not an
/// operation.
std::vector<Diagnosi> esitiSbagliati(std::string_view operazione);
std::vector<Diagnosi> esitiSbagliati(const Operazione& operazione);

/// The same for one slip only: its faulty procedures alone are run.
std::vector<Diagnosi> esitiSbagliati(std::string_view operazione, Svista svista);

/// The label of a slip for a teacher's summary, singular or plural: "riporto dimenticato",
/// "riporti dimenticati".
std::string_view etichetta(Svista svista, bool plurale);

/// The short name of a slip, as the command line writes it: "riporto-dimenticato".
std::string_view nomeBreve(Svista svista);

/// The slip a short name names; nullopt for a name that is none of them.
std::optional<Svista> svistaDaNome(std::string_view nome);

/// The teacher's summary of the slips seen on a page: "2 riporti dimenticati, 1 prestito non
/// restituito". The most frequent first, ties in the order of the table; empty for no slips.
std::string riassunto(std::span<const Svista> sviste);

}  // namespace numerello
