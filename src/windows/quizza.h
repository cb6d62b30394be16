// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The operations window: one button per kind of operation, each with its label; a kind fills
// the text box with ten operations for the chosen range.

#include "aspetto.h"
#include "casuale.h"
#include "catalogo.h"
#include "strutture.h"

#include <QWidget>

namespace numerello {

class Pratica;

class Quizza : public QWidget {
    Q_OBJECT
  public:
    /// Creates the window as it first appears, in the middle of the screen, with its own random
    /// source seeded from the clock.
    explicit Quizza(QWidget* parent = nullptr);

    /// Dresses the window for a range: its colour, mascot and caption, the range label, and
    /// the kinds the range offers with their captions (the others off: grey, disabled, blank).
    /// The kinds then write operations of that range.
    void veste(const Fascia& fascia);

    /// The range the window is dressed for; none before veste().
    const Fascia* fascia() const { return fascia_; }
    /// The ten operations the kinds last wrote (empty texts before the first).
    const Lista& operazioni() const { return lista_; }
    /// The window's random source: the kinds draw from it.
    Casuale& casuale() { return casuale_; }

    /// The kind button and the label beside it.
    QPushButton* pulsante(Tipo tipo) const;
    Etichetta* etichetta(Tipo tipo) const;

    /// Sets the caption of a kind's label; the button, which has no caption of its own, is
    /// named after it for screen readers.
    void setDidascalia(Tipo tipo, const QString& didascalia);

    Riquadro* pic;
    Etichetta* lbl;
    Casella* txt;
    Scritta* Image1;
    Scritta* Image2;
    QPushButton* cmdstampa;
    QPushButton* cmdinfo;
    QPushButton* cmdesci;

    QPushButton* cmdadd2;
    QPushButton* cmdadd3;
    QPushButton* cmdsott;
    QPushButton* cmdmolt1;
    QPushButton* cmdmolt2;
    QPushButton* cmdmolt3;
    QPushButton* cmddiv1;
    QPushButton* cmddiv2;
    QPushButton* cmdmis;

    Etichetta* lbladd2;
    Etichetta* lbladd3;
    Etichetta* lblsott;
    Etichetta* lblmolt1;
    Etichetta* lblmolt2;
    Etichetta* lblmolt3;
    Etichetta* lbldiv1;
    Etichetta* lbldiv2;
    Etichetta* lblmis;

    Linea* Line1;
    Linea* Line2;
    Linea* Line3;
    Linea* Line4;
    Linea* Line5;
    Linea* Line6;
    Linea* Line7;
    Linea* Line8;

    /// Practice: checking the results the pupil writes into the text box.
    Pratica* pratica;

  signals:
    /// A kind has filled the text box with ten new operations.
    void operazioniNuove();

  protected:
    void keyPressEvent(QKeyEvent* event) override;

  private:
    void load();
    void tipoClick(Tipo tipo);
    void etichettaClick(Tipo tipo);
    void cmdstampaClick();
    void cmdinfoClick();
    void cmdesciClick();

    const Fascia* fascia_ = nullptr;  ///< the range the window is dressed for
    Lista lista_;
    Casuale casuale_;
};

}  // namespace numerello
