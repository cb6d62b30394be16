// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One operation in column on squared paper, on screen: drawn by the same painter as the
// sheets, with the pupil's squares to write in. A digit typed goes into the square under the
// cursor and the cursor moves on as on paper (the result from right to left, each partial
// product one square further left, in a division the quotient digit, then the remainder with
// the next digit brought down); the carries go into the small squares above when the pupil
// clicks there, or in turn when the teacher asks for them. The comma key puts the result's
// comma on the right of the square under the cursor. A check marks every written square right
// or wrong, by colour and by a sign; a step shown writes its squares in a colour of its own.

#include "colonna.h"
#include "passi.h"

#include <QWidget>

#include <cstdint>
#include <vector>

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

/// Everything of one operation in column: the worked grid and its steps, and what has been
/// written, shown and marked so far.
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

    explicit Lavagna(Griglia lavorata);
    std::size_t indice(int riga, int colonna) const {
        return static_cast<std::size_t>(riga * soluzione.colonne + colonna);
    }
    /// Whether anything was written by the pupil.
    bool scrittaQualcosa() const;
};

class GrigliaColonna : public QWidget {
    Q_OBJECT
  public:
    /// The largest square on screen, in pixels.
    static constexpr int kLatoMassimo = 30;

    explicit GrigliaColonna(QWidget* parent);

    /// The operation to show and write in (none: an empty paper). Not owned.
    void setLavagna(Lavagna* lavagna);
    Lavagna* lavagna() const { return lavagna_; }
    /// Carries and borrows count as squares to write, and the cursor stops on them.
    void setRiportiObbligatori(bool obbligatori);

    /// The square under the cursor.
    Posto cursore() const;
    void setCursore(Posto posto);
    /// Where a square is drawn, in the widget.
    QRect rettangolo(int riga, int colonna) const;
    /// Whether the pupil writes this square.
    bool scrivibile(int riga, int colonna) const;
    /// Whether a square written empty is marked as missing.
    bool obbligatorio(int riga, int colonna) const;

    /// Marks every written square right or wrong, and every required one left empty.
    Conto controlla();
    /// The first step whose squares are not all written right; -1 when none is left.
    int passoSeguente() const;
    /// Writes the worked squares of a step, in the colour of what is shown.
    void mostraPasso(int passo);
    /// Empties the pupil's squares and marks.
    void svuota();

  signals:
    /// The pupil wrote or rubbed out something.
    void scritto();

  protected:
    void paintEvent(QPaintEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool focusNextPrevChild(bool avanti) override;

  private:
    /// Puts the cursor on the first square of the work, when nothing is written yet.
    void alPrimo();
    int lato() const;
    QPoint origine() const;
    /// The squares the cursor goes through, in the order of the steps.
    std::vector<Posto> ordine() const;
    /// The next (or previous) square of the order after the cursor; false at the end.
    bool sposta(bool avanti);
    /// The nearest square to write in a direction.
    void spostaVerso(int dRiga, int dColonna);
    void scriviCifra(char cifra);
    void cancella(const Posto& posto);
    void toccato(const Posto& posto);

    Lavagna* lavagna_ = nullptr;
    bool riportiObbligatori_ = false;
};

}  // namespace numerello
