// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start window: the user picks one of the eight ranges and goes on to the operations
// window, dressed for that range.

#include "aspetto.h"

#include <QListWidget>
#include <QWidget>

namespace numerello {

class Inizio : public QWidget {
    Q_OBJECT
  public:
    /// Creates the window as it first appears, in the middle of the screen, and fills the range
    /// list with nothing selected.
    explicit Inizio(QWidget* parent = nullptr);

    QListWidget* lst;
    QPushButton* cmdvai;
    QPushButton* cmdinfo;
    QPushButton* cmdesci;
    Riquadro* Picture1;
    Scritta* Image3;
    Scritta* Image2;
    Scritta* Image1;

    Linea* Line1;
    Linea* Line2;
    Linea* Line3;
    Linea* Line4;
    Linea* Line5;
    Linea* Line6;
    Linea* Line7;
    Linea* Line8;

  protected:
    void keyPressEvent(QKeyEvent* event) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

  private:
    void load();
    void cmdvaiClick();
    void cmdinfoClick();
    void cmdesciClick();

    /// The selected row of the range list, or -1 when none is selected.
    int indiceScelto() const;
};

}  // namespace numerello
