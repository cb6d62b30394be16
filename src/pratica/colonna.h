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

#include "operazione.h"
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
    Mano mano = Mano::stampa;  ///< the pupil's rules (under a division's products) are the key's
    friend bool operator==(const Tratto&, const Tratto&) = default;
};

/// Squares `da` to `a - 1` of row `riga`: where a number is written.
struct Fila {
    int riga = 0;
    int da = 0;
    int a = 0;
    friend bool operator==(const Fila&, const Fila&) = default;
};

/// How the pupils of a class write their column operations.
struct ModoColonna {
    /// The place headings above the columns: "k h da u", and "d c m" after the comma.
    bool hdau = false;
    /// Divisions with written subtractions: under each partial dividend the product of the
    /// quotient digit, a short rule and the difference, the next digit brought down beside it.
    bool divisioniScritte = false;
    friend bool operator==(const ModoColonna&, const ModoColonna&) = default;
};

/// An operation in column: `righe` x `colonne` squares, row by row from the top left, the
/// rules, and where its numbers are written.
///
/// The squares, the rules and the printed signs depend only on the kind and on how many digits
/// each operand has before and after its comma, never on the result: the blank copy does not
/// tell the pupil how long the answer is. The worked key writes in the same squares.
///
/// Layouts (row 0 on top; with `ModoColonna::hdau` an extra row 0 holds the place headings
/// and everything else is one row lower, except in a multiplication with decimals, which has
/// no headings), as Italian exercise books write them:
/// - addition and subtraction: a row for carries or borrows (small), one row per operand with
///   its sign in the square on its right ("+" or "-", "=" after the last), a rule under the
///   operands, the result row; an addition leaves one square more than its widest addend on
///   the left for the result;
/// - multiplication: the factor with more digits on top; by one digit, a row for the carries,
///   the factors, rule, result; by several digits, the factors, rule, a row for the carries of
///   adding the partial products, one partial product per digit of the lower factor from the
///   units up (each one square further left, the places it leaves on the right dashed), a
///   second rule, result; room for as many digits as both factors together;
/// - division: the dividend's digits from column 0, a vertical rule on its right down the
///   whole grid, the divisor on the right of the rule with a rule under it, room for
///   (dividend digits - divisor digits + 1) quotient digits under that rule and "r" with the
///   final remainder under the quotient; under the dividend, one row per possible quotient
///   digit: its remainder under the digits it came from, followed by the digits brought down
///   beside it (a quotient digit of 0 brings down one more digit on the same row); the last of
///   these rows ends with the final remainder. With written subtractions each step takes two
///   more rows: the product of the quotient digit under the partial dividend, a short rule,
///   then the difference with the next digit brought down.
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
    std::vector<Fila> intermedi;
    /// With written subtractions, the products written under each partial dividend.
    std::vector<Fila> prodotti;
    Fila risultato;             ///< the result, or a division's quotient
    std::optional<Fila> resto;  ///< a division's final remainder, after the "r"
    /// The place heading of each column in row 0 ("u", "da", "d"...), empty where there is
    /// none; no headings at all without `ModoColonna::hdau`.
    std::vector<std::string> testate;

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
std::optional<Griglia> addizioneInColonna(std::span<const Millesimi> addendi,
                                          ModoColonna modo = {});

/// A subtraction, comma under comma, the minuend's missing decimals filled with zeros by the
/// pupil; nullopt when the subtrahend is larger or a term negative.
std::optional<Griglia> sottrazioneInColonna(Millesimi minuendo, Millesimi sottraendo,
                                            ModoColonna modo = {});

/// A multiplication: the factors right-aligned with their commas as written, the one with more
/// digits on top (the first on a tie), the comma of the product placed after counting the
/// decimals of both. nullopt for a negative factor or a product beyond 18 digits.
std::optional<Griglia> moltiplicazioneInColonna(Millesimi moltiplicando, Millesimi moltiplicatore,
                                                ModoColonna modo = {});

/// A whole division with quotient and remainder in the Italian layout; nullopt for a divisor
/// of 0 or beyond 10^17, or a negative dividend.
std::optional<Griglia> divisioneInColonna(std::int64_t dividendo, std::int64_t divisore,
                                          ModoColonna modo = {});

/// The worked grid of an operation text ("1.234 x 56 =", "655,66 + 83,17 =", "457 : 8 ="), or
/// nullopt when it stays in a row. Any addition or subtraction is worked in column, and any
/// multiplication or whole division except those by 10, 100 or 1.000, which are mental work; a
/// division with a decimal term stays in a row too, and so does a text that is not an operation.
std::optional<Griglia> incolonna(std::string_view operazione, ModoColonna modo = {});
/// The same for an operation already read: nullopt when it stays in a row or has no result.
std::optional<Griglia> incolonna(const Operazione& operazione, ModoColonna modo = {});

/// The number written in `fila` with its comma, in millionths, the pupil's squares included;
/// dashes and empty squares are skipped. nullopt when it holds no digit.
std::optional<std::int64_t> leggiFila(const Griglia& griglia, const Fila& fila);

/// The result read off the worked grid, as the solver gives it: a division has quotient and
/// remainder.
std::optional<RisultatoEsatto> leggiRisultato(const Griglia& griglia);

/// The grid as lines of text, for reading in tests and logs: three characters a square (the
/// grid line on its left: ',' for a comma, '|' for a vertical rule; a mark: '1' for a small 1
/// before the digit, '/' for a struck digit; the character), and a line of '-' under the
/// squares that a rule underlines; the place headings, when there are, on a line of their own
/// above, each right-aligned in its three characters. Without `soluzioni`, the blank exercise.
std::vector<std::string> testoGriglia(const Griglia& griglia, bool soluzioni);

}  // namespace numerello
