// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Checking a pupil's page: the ten operations that were shown, and the text in which the pupil
// wrote the results after each "=". Every operation is found again in the text, line by line,
// and its answer is judged with the exact solver.

#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace numerello {

/// What the check says of one operation.
enum class Verdetto {
    giusta,     ///< the answer is the exact result
    sbagliata,  ///< an answer that is not the result, or that cannot be read as a number
    vuota,      ///< no answer yet: not done
    cambiata,   ///< the pupil changed or removed the operation itself: not judged
};

/// One operation as checked.
struct OperazioneCorretta {
    Verdetto esito = Verdetto::cambiata;
    /// The line of the text (from 0) that holds the operation, or -1 when no line does.
    int riga = -1;
    /// The result, as the program writes numbers ("1.234,5", "9 resto 5").
    std::string soluzione;
    /// A right answer written with a point where it can only be the decimal mark ("12.5" for
    /// 12,5).
    bool colPunto = false;
    /// The answer as the pupil wrote it (without format characters), when the operation's line
    /// was found as it was shown.
    std::string risposta;
};

/// The check of a whole page: one entry per operation shown, in their order.
struct Correzione {
    std::vector<OperazioneCorretta> operazioni;
    /// How many answers are right.
    int giuste() const;
    /// The score for the pupil: "8 su 10".
    std::string punteggio() const;
};

/// Checks `testo` against the operations that were shown (texts such as "45 + 23 =").
///
/// Invisible format characters (direction marks, zero-width spaces and joiners, the byte-order
/// mark: Unicode's category Cf) are ignored, in the text and in the operations alike.
///
/// Each line with an "=" is an operation: what stands before the first "=" must read as one of
/// the operations (blanks aside, and "X", "*", the multiplication sign or the middle dot read
/// as "x", the division sign as ":") and what follows is its answer. An answer
/// may also stand alone on the next line, under an operation that has none. Blank lines are
/// skipped. The lines are paired with the operations in order, so that a line added or
/// removed does not shift the others: a line that no operation pairs with is left out, and an
/// operation whose line was rewritten (for instance with the result written before the "=") or
/// deleted is `cambiata`.
Correzione correggi(std::span<const std::string> operazioni, std::string_view testo);

/// `testo` (UTF-8) without the characters of Unicode's category Cf.
std::string senzaFormato(std::string_view testo);

}  // namespace numerello
