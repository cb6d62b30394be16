// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start window: the user picks one of the eight ranges; the window says which, and the
// program goes on to the operations window dressed for that range.

#include "aspetto.h"
#include "catalogo.h"

#include <QListWidget>
#include <QWidget>

class QLabel;

namespace numerello {

class Inizio : public QWidget {
    Q_OBJECT
  public:
    /// Creates the window as it first appears, in the middle of the screen, and fills the range
    /// list with nothing selected.
    explicit Inizio(QWidget* parent = nullptr);

  signals:
    /// The user chose a range and pressed go (or double-clicked the range). The window stays
    /// open: whoever goes on to the operations window closes it.
    void fasciaScelta(const numerello::Fascia& fascia);
    /// The user asked for the About window.
    void infoRichiesta();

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

    QListWidget* lst;
    QPushButton* cmdvai;
    /// Beside the go button, pressed with no range chosen: "Scegli prima un intervallo".
    QLabel* lblscegli;
    QPushButton* cmdinfo;
    QPushButton* cmdesci;
    Riquadro* Picture1;
    Scritta* Image3;
    Scritta* Image2;
    Scritta* Image1;
};

}  // namespace numerello
