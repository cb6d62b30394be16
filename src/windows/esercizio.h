// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A way of practising the page of the operations window: the ten operations typed in a row
// after "=", or worked one at a time in column. The window hosts several and shows one at a
// time; each keeps its own answers while the other is shown.

#include "quaderno.h"

#include <QRect>

#include <functional>
#include <string>
#include <utility>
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

    /// The page the exercise writes its checks into (the window's, shared by its exercises),
    /// and what to call after every check.
    void collega(Quaderno* quaderno, std::function<void()> controllata) {
        quaderno_ = quaderno;
        dopoControllo_ = std::move(controllata);
    }

  protected:
    Esercizio() = default;
    Esercizio(const Esercizio&) = default;
    Esercizio& operator=(const Esercizio&) = default;

    /// The page to write checks into: the window's, or one of the exercise's own until the
    /// window gives it one.
    Quaderno& quaderno() { return quaderno_ != nullptr ? *quaderno_ : proprio_; }
    /// Tells the window of a check.
    void controllata() {
        if (dopoControllo_) {
            dopoControllo_();
        }
    }

  private:
    Quaderno* quaderno_ = nullptr;
    Quaderno proprio_;
    std::function<void()> dopoControllo_;
};

}  // namespace numerello
