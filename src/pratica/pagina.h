// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A page of practice as a plain value: the ten operations a pupil was given and every check the
// pupil asked for, each with what was written, the verdicts, the slips the coach named and the
// help taken. The windows show a page and add checks to it; the register stores it and reads it
// back equal; a test can build one by hand and replay it.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "allenatore.h"
#include "catalogo.h"
#include "correzione.h"

namespace numerello {

/// Where the pupil worked: after "=" in a row, or square by square in column.
enum class Disposizione : std::uint8_t { inRiga, inColonna };

/// One square of a column grid as written when the operation was checked: a digit (or a dash)
/// the pupil wrote, or one a step shown wrote for them. Squares left empty are not listed.
struct QuadrettoScritto {
    std::int16_t riga = 0;
    std::int16_t colonna = 0;
    char carattere = ' ';   ///< '0' to '9', or '-'; ' ' where only the comma was written
    bool virgola = false;   ///< a comma written at the foot of the grid line on its right
    bool mostrato = false;  ///< written by a step shown, not by the pupil
    friend bool operator==(const QuadrettoScritto&, const QuadrettoScritto&) = default;
};

/// The help a pupil took on an operation up to a check.
struct Aiuto {
    bool passo = false;      ///< "Un passo"
    bool tutta = false;      ///< "Tutta"
    bool soluzioni = false;  ///< the teacher's solutions were shown
    bool qualcuno() const { return passo || tutta || soluzioni; }
    friend bool operator==(const Aiuto&, const Aiuto&) = default;
};

/// What one check said of one operation.
struct EsitoOperazione {
    Verdetto verdetto = Verdetto::vuota;
    /// Right, but with a point for the decimal mark ("12.5" for 12,5).
    bool colPunto = false;
    /// In a row, the answer as the pupil typed it; in column, the result as read off the grid, in
    /// the program's number format ("1.234", "57 resto 1"); empty when nothing was written.
    std::string risposta;
    /// In column, the squares written, row by row and left to right; empty in a row.
    std::vector<QuadrettoScritto> quadretti;
    /// The slip the coach named for a wrong answer, and where it told the pupil to look.
    std::optional<Svista> svista;
    Luogo luogo;
    Aiuto aiuto;
    /// Time spent on this operation up to the check, where the window can tell (column practice
    /// shows one operation at a time); 0 where it cannot.
    std::int64_t millisecondi = 0;
    friend bool operator==(const EsitoOperazione&, const EsitoOperazione&) = default;
};

/// One check: the state of every operation of the page as it stood then. In a row the pupil
/// checks the whole page at once (`operazione` -1); in column one operation at a time
/// (`operazione` its index), and the others keep what their own latest check in column said.
struct Tentativo {
    std::int64_t quando = 0;  ///< milliseconds since 1970-01-01 UTC
    Disposizione disposizione = Disposizione::inRiga;
    int operazione = -1;
    /// Time since the page was shown, in milliseconds.
    std::int64_t millisecondi = 0;
    std::vector<EsitoOperazione> esiti;  ///< one per operation of the page, in order
    friend bool operator==(const Tentativo&, const Tentativo&) = default;
};

/// Where a page was worked: on screen, or on a paper copy marked in later by the teacher.
enum class Supporto : std::uint8_t { schermo, carta };

struct PaginaPratica {
    /// The page's own identifier, unique on every machine: 32 lower-case hexadecimal digits.
    /// Storing a page twice under one identifier keeps it once.
    std::string identificativo;
    std::int64_t iniziata = 0;  ///< when it was shown, milliseconds since 1970-01-01 UTC
    std::string intervallo;     ///< the range as typed: `Fascia::nome` ("100", "decimali-999")
    Tipo tipo = Tipo::add2;
    Supporto supporto = Supporto::schermo;
    /// A paper copy's code; empty on screen.
    std::string codice;
    std::vector<std::string> operazioni;  ///< the texts as shown: "326 + 48 ="
    std::vector<Tentativo> tentativi;     ///< every check, oldest first

    /// The latest check, the one that counts; nullptr before any.
    const Tentativo* ultimo() const { return tentativi.empty() ? nullptr : &tentativi.back(); }
    friend bool operator==(const PaginaPratica&, const PaginaPratica&) = default;
};

/// A new identifier for a page, from the random bits given (e.g. two draws of a 64-bit engine
/// seeded from the system's entropy).
std::string nuovoIdentificativo(std::uint64_t alto, std::uint64_t basso);

}  // namespace numerello
