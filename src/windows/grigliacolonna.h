// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One operation in column on squared paper, on screen: the view of a `Lavagna`, drawn by the
// same painter as the sheets, with the pupil's squares to write in. Keys and clicks go to the
// operation's model (a digit under the cursor, the comma of the result, rubbing out, moving);
// the carries go into the small squares above when the pupil clicks there, or in turn when the
// teacher asks for them. A check's marks show by colour and by a sign; a step shown writes its
// squares in a colour of its own.

#include "lavagna.h"

#include <QWidget>

#include <cstdint>
#include <vector>

namespace numerello {

class GrigliaColonna : public QWidget {
    Q_OBJECT
  public:
    /// The largest square on screen, in pixels: reached only in a window larger than designed.
    /// On a 24-inch screen of 1920 x 1080 it is about 1.8 cm, which a child sitting at arm's
    /// length from the screen sees as large as the 1 cm square of an exercise book on the desk;
    /// larger, a grid would ask for the eyes to travel, not help them.
    static constexpr int kLatoMassimo = 64;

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
    int lato() const;
    QPoint origine() const;
    /// The pupil wrote or rubbed out: the paper is drawn again and the practice told.
    void toccato();

    Lavagna* lavagna_ = nullptr;
    bool riportiObbligatori_ = false;
};

}  // namespace numerello
