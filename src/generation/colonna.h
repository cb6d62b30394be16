// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Operations in column, as a pupil works them on squared paper: every digit in its square,
// carries and borrows small above, the rules under the operands, partial products, and
// divisions in the Italian layout with the partial remainders under the dividend. Each
// operation gives one grid: the printed squares make the blank exercise, and the pupil's
// squares, written in, make the worked key. All arithmetic is on digits and whole numbers.
//
// The comma sits on the grid line between the units and the tenths, at the foot of the line,
// as pupils are taught to write it on squared paper: so every square keeps one digit, every
// column keeps one place value, and the digits of a decimal multiplication stay right-aligned
// with its partial products as the pupil works them, the comma set aside until the result.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "regole.h"
#include "risolutore.h"

namespace numerello {

/// Who writes a square: printed on the sheet, or left blank for the pupil and written in the key.
enum class Mano : std::uint8_t { stampa, alunno };

/// One square of the grid.
struct Quadretto {
    /// '0' to '9'; the signs '+', '-', 'x'; 'r' before a division's remainder; '-' also as the
    /// dash a pupil puts in the empty places of a shifted partial product; ' ' for an empty
    /// square.
    char carattere = ' ';
    Mano mano = Mano::stampa;  ///< who writes `carattere` (an empty square has nothing to write)
    /// A carry, or the digit a borrow leaves: written small in the upper part of its square.
    bool piccolo = false;
    /// A comma at the foot of the grid line on the right of this square.
    bool virgola = false;
    Mano manoVirgola = Mano::stampa;  ///< who writes the comma
    /// Key only: the digit is struck out, because it lent one to the digit on its right; what
    /// it became is written small in the square above it.
    bool barrato = false;
    /// Key only: a small 1 at the upper left of the digit, the ten it received from the left;
    /// on a small digit above a struck one, the ten it received before it lent one.
    bool unoDavanti = false;

    friend bool operator==(const Quadretto&, const Quadretto&) = default;
};

/// A straight rule along the grid lines. x counts the vertical grid lines from the left edge
/// (0 to `colonne`), y the horizontal ones from the top edge (0 to `righe`); one of the pairs
/// is equal. A rule under row r lies on y = r + 1.
struct Tratto {
    int x0 = 0;
    int y0 = 0;
    int x1 = 0;
    int y1 = 0;
    friend bool operator==(const Tratto&, const Tratto&) = default;
};

/// Squares `da` to `a - 1` of row `riga`: where a number is written.
struct Fila {
    int riga = 0;
    int da = 0;
    int a = 0;
    friend bool operator==(const Fila&, const Fila&) = default;
};

/// The four operations.
enum class Genere : std::uint8_t { addizione, sottrazione, moltiplicazione, divisione };

/// An operation in column: `righe` x `colonne` squares, row by row from the top left, the
/// rules, and where its numbers are written.
///
/// Layouts (row 0 on top):
/// - addition and subtraction: row 0 for carries or borrows (small), one row per operand with
///   the sign in column 0 beside every operand after the first, a rule under the last operand
///   across the whole width, the result row;
/// - multiplication: by one digit, row 0 for the carries, multiplicand, multiplier with "x" in
///   column 0, rule, result; by several digits, multiplicand, multiplier, rule, one partial
///   product per digit of the multiplier from the units up (each one square further left, the
///   places it leaves on the right dashed), a second rule, result;
/// - division: the dividend's digits from column 0, a vertical rule on its right down the
///   whole grid, the divisor on the right of the rule with a rule under it, the quotient
///   under that rule and "r" with the final remainder under the quotient; under the dividend,
///   one row per subtraction: its remainder under the digits it came from, followed by the
///   digits brought down beside it (a quotient digit of 0 brings down one more digit on the
///   same row); the last of these rows ends with the final remainder. The grid has at least
///   a row under the dividend per quotient digit, and at least three rows.
struct Griglia {
    Genere genere = Genere::addizione;
    int righe = 0;
    int colonne = 0;
    std::vector<Quadretto> quadretti;  ///< righe * colonne, row by row
    std::vector<Tratto> tratti;
    std::vector<Fila> operandi;  ///< addends, minuend and subtrahend, factors, dividend and divisor
    /// The pupil's intermediate numbers in working order: the partial products of a
    /// multiplication by several digits; the remainders under a division's dividend (the
    /// digits brought down beside each are not part of it). Empty for the other operations.
    std::vector<Fila> passi;
    Fila risultato;             ///< the result, or a division's quotient
    std::optional<Fila> resto;  ///< a division's final remainder, after the "r"

    const Quadretto& operator()(int riga, int colonna) const {
        return quadretti[static_cast<std::size_t>(riga * colonne + colonna)];
    }
    Quadretto& operator()(int riga, int colonna) {
        return quadretti[static_cast<std::size_t>(riga * colonne + colonna)];
    }
};

/// An addition of two or three addends (whole numbers or decimals, in thousandths, none
/// negative): right-aligned by place value, comma under comma. nullopt for another count of
/// addends or a negative one.
std::optional<Griglia> addizioneInColonna(std::span<const Millesimi> addendi);

/// A subtraction, comma under comma, the minuend's missing decimals filled with zeros by the
/// pupil; nullopt when the subtrahend is larger or a term negative.
std::optional<Griglia> sottrazioneInColonna(Millesimi minuendo, Millesimi sottraendo);

/// A multiplication: the factors right-aligned with their commas as written, the comma of the
/// product placed after counting the decimals of both. nullopt for a negative factor or a
/// product beyond 18 digits.
std::optional<Griglia> moltiplicazioneInColonna(Millesimi moltiplicando, Millesimi moltiplicatore);

/// A whole division with quotient and remainder in the Italian layout; nullopt for a divisor
/// of 0 or beyond 10^17, or a negative dividend.
std::optional<Griglia> divisioneInColonna(std::int64_t dividendo, std::int64_t divisore);

/// Whether an operation text, exactly as the program writes it, is worked in column: any
/// addition or subtraction, and any multiplication or whole division, except those by 10, 100
/// or 1.000, which are mental work and stay in a row. A division with a decimal term also
/// stays in a row, and so does a text that is not an operation.
bool inColonna(std::string_view operazione);

/// The worked grid of an operation text ("1.234 x 56 =", "655,66 + 83,17 =", "457 : 8 ="), or
/// nullopt when `inColonna` says it stays in a row.
std::optional<Griglia> incolonna(std::string_view operazione);

/// The number written in `fila` with its comma, in millionths, the pupil's squares included;
/// dashes and empty squares are skipped. nullopt when it holds no digit.
std::optional<std::int64_t> leggiFila(const Griglia& griglia, const Fila& fila);

/// The result read off the worked grid, as the solver gives it: a division has quotient and
/// remainder.
std::optional<RisultatoEsatto> leggiRisultato(const Griglia& griglia);

/// The grid as lines of text, for reading in tests and logs: three characters a square (the
/// grid line on its left: ',' for a comma, '|' for a vertical rule; a mark: '1' for a small 1
/// before the digit, '/' for a struck digit; the character), and a line of '-' under the
/// squares that a rule underlines. Without `soluzioni`, the blank exercise.
std::vector<std::string> testoGriglia(const Griglia& griglia, bool soluzioni);

}  // namespace numerello
