// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A way of practising the page of the operations window: the ten operations typed in a row
// after "=", or worked one at a time in column. The window hosts several and shows one at a
// time; each keeps its own answers while the other is shown.

#include <QRect>

#include <string>
#include <vector>

namespace numerello {

class Esercizio {
  public:
    virtual ~Esercizio() = default;
    /// The window has a new page of operations: the answers, marks and score of the old one go.
    virtual void nuoveOperazioni(std::vector<std::string> operazioni) = 0;
    /// Whether something the pupil wrote would be lost by a new page or by leaving.
    virtual bool risposteScritte() const = 0;
    /// Shows the exercise's controls and lets them work, or hides them.
    virtual void attiva(bool attivo) = 0;
    /// Where the mascot stands in the window: its speech bubble points there.
    virtual void setPostoMascotte(const QRect& posto) = 0;

  protected:
    Esercizio() = default;
    Esercizio(const Esercizio&) = default;
    Esercizio& operator=(const Esercizio&) = default;
};

}  // namespace numerello
