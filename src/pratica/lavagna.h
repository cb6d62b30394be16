// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One operation in column as a pupil works it, without a window: the worked grid and its steps,
// what has been written, shown and marked so far, and the cursor. A digit goes into the square
// under the cursor and the cursor moves on as on paper (the result from right to left, each
// partial product one square further left, in a division the quotient digit, then the remainder
// with the next digit brought down); carries and borrows are stops of the cursor only when the
// teacher asks for them. A check marks every written square right or wrong and every required
// one left empty; a step shown writes its squares as the program's.

#include <cstdint>
#include <vector>

#include "colonna.h"
#include "passi.h"

namespace numerello {

/// Who wrote a square.
enum class Chi : std::uint8_t { nessuno, alunno, mostrato };
/// The mark a check leaves on a square.
enum class Marchio : std::uint8_t { nessuno, giusto, sbagliato, manca };

/// How a check went.
struct Conto {
    int giusti = 0;
    int sbagliati = 0;
    int mancanti = 0;
    /// Squares the program wrote (a step shown) among those the pupil had to write.
    int mostrati = 0;
    bool giusta() const { return sbagliati == 0 && mancanti == 0 && mostrati == 0; }
};

struct Lavagna {
    Griglia soluzione;
    std::vector<Passo> passi;
    /// The grid as written: the printed squares, and the pupil's squares as written so far.
    Griglia scritta;
    std::vector<Chi> chi;        ///< per square, row by row
    std::vector<Marchio> segni;  ///< per square, row by row
    Posto cursore;
    /// The last step shown, its squares lit; -1 for none.
    int illuminato = -1;
    /// Carries and borrows count as squares to write, and the cursor stops on them.
    bool riportiObbligatori = false;
    /// The digit just written was the last of the work: the cursor had nowhere to go, and one
    /// more digit is one too many (it does not overwrite the last).
    bool allaFine = false;

    explicit Lavagna(Griglia lavorata);
    std::size_t indice(int riga, int colonna) const {
        return static_cast<std::size_t>(riga * soluzione.colonne + colonna);
    }
    /// Whether anything was written by the pupil.
    bool scrittaQualcosa() const;
    /// Whether the pupil writes this square.
    bool scrivibile(int riga, int colonna) const;
    /// Whether a square written empty is marked as missing.
    bool obbligatorio(int riga, int colonna) const;
    /// The squares the cursor goes through, in the order of the steps.
    std::vector<Posto> ordine() const;

    /// Puts the cursor on the first square of the work, when nothing is written yet.
    void alPrimo();
    /// Puts the cursor on a square the pupil writes; false (nothing done) for another.
    bool metti(Posto posto);
    /// The next (or previous) square of the order after the cursor; false at the end.
    bool sposta(bool avanti);
    /// The nearest square to write in a direction.
    void spostaVerso(int dRiga, int dColonna);

    /// A digit typed: written under the cursor, which moves on; false when nothing changed.
    bool scriviCifra(char cifra);
    /// The comma key: the result's comma on the right of the square under the cursor, or taken
    /// away when it is there; false when the cursor is not on the result.
    bool scriviVirgola();
    /// Delete: the square under the cursor rubbed out.
    void cancella();
    /// Backspace: as in a line of text, the digit under the cursor, else the one before.
    void indietro();

    /// Marks every written square right or wrong, and every required one left empty.
    Conto controlla();
    /// The first step whose squares are not all written right; -1 when none is left.
    int passoSeguente() const;
    /// Writes the worked squares of a step as the program's.
    void mostraPasso(int passo);
    /// Empties the pupil's squares and marks.
    void svuota();

  private:
    void cancella(const Posto& posto);
    void tocca(const Posto& posto);
};

}  // namespace numerello
