// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A column operation as a pupil wrote it, played again for the teacher square by square on the
// same squared paper as practice (the sheets' grid painter): each square the pupil wrote comes
// in the order the work goes (the order the cursor follows while practising), tinted right or
// wrong as a check marks it, the squares a step shown wrote in the colour of what is shown.

#include "grigliacolonna.h"
#include "pagina.h"

#include <QTimer>
#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace numerello {

class RivediColonna : public QWidget {
    Q_OBJECT
  public:
    /// Time between two squares while playing.
    static constexpr int kIntervalloMs = 450;

    explicit RivediColonna(QWidget* parent = nullptr);
    ~RivediColonna() override;

    /// The operation and what was written in it, with nothing shown yet; false (and an empty
    /// paper) when the operation is not worked in column.
    bool setOperazione(const std::string& operazione, const std::vector<QuadrettoScritto>& scritti);

    /// The written squares in the order they are played.
    const std::vector<QuadrettoScritto>& ordine() const { return ordine_; }
    /// How many of them are shown.
    int mostrati() const { return mostrati_; }
    /// Shows the first `quanti` written squares (all of them for more).
    void mostra(int quanti);
    /// Plays from an empty paper, one square every kIntervalloMs.
    void riproduci();
    void ferma();
    bool inRiproduzione() const { return orologio_.isActive(); }
    /// The paper as drawn now.
    const Lavagna* lavagna() const { return lavagna_.get(); }

  signals:
    /// Another square was shown (or the paper emptied): how many are shown of how many.
    void avanzato(int mostrati, int totale);

  private:
    void avanti();

    GrigliaColonna* griglia_;
    std::unique_ptr<Lavagna> lavagna_;
    std::vector<QuadrettoScritto> ordine_;
    int mostrati_ = 0;
    QTimer orologio_;
};

}  // namespace numerello
