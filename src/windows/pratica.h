// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Practice in the operations window: the pupil writes the results after each "=" and presses
// "Correggi" (or Ctrl+Enter); a hint under the box says so until the first check. Each
// operation gets a mark beside its line, in a margin of its own at the right of the text, and a
// line below the box tells the score; all ten right, and the range's mascot says so. An answer
// changed after a check greys its mark until the next one. "Soluzioni", once the page has been
// checked, shows the ten results beside the box for the teacher. The pupil's text is never
// changed; a kind click takes everything away with the operations (asking first when answers
// were written).
//
// The coach speaks beside a wrong answer when a known slip explains it: its sentence is in the
// tooltip of the line's cross, and the mascot says it for the first such line. With the
// solutions shown, a line beside the bulb sums up for the teacher the slips of the page.

#include "correzione.h"
#include "esercizio.h"
#include "fumetto.h"
#include "operazione.h"
#include "segni.h"

#include <QObject>
#include <QRect>
#include <QString>
#include <QWidget>

#include <optional>
#include <string>
#include <utility>
#include <vector>

class QLabel;
class QPushButton;
class QShortcut;

namespace numerello {

class Casella;

/// Where a mark is drawn: the operation's verdict and the mark's place in the margin.
struct Segno {
    Verdetto esito;
    QRect posto;
    /// Right, but with a point for the decimal mark: a mark of its own.
    bool colPunto = false;
    /// The answer or the operation changed since the check: the mark is greyed.
    bool vecchio = false;
    /// The operation's line is gone: a wedge between the lines where it stood.
    bool tolta = false;
};

/// The margin beside the text box's writing area where the marks stand, one beside each checked
/// line. A click in it puts the cursor at the end of the line beside it.
class Margine : public QWidget {
    Q_OBJECT
  public:
    /// The margin's width in pixels.
    static constexpr int kLarghezza = 26;

    explicit Margine(Casella* casella);
    /// The verdicts to mark, the lines they belong to, which ones are out of date, and the
    /// coach's sentence for each wrong answer it can explain (empty for the others).
    void imposta(const Correzione& correzione, const std::vector<bool>& vecchi,
                 const std::vector<QString>& consigli);
    /// The marks as they are drawn now, in the order of the operations.
    std::vector<Segno> segni() const;
    /// The words of a mark's tooltip.
    QString parole(std::size_t operazione) const;

  protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    bool event(QEvent* event) override;
    bool eventFilter(QObject* oggetto, QEvent* event) override;

  private:
    /// Stands right of the writing area, left of the scroll bar when there is one.
    void colloca();

    Casella* casella_;
    Correzione correzione_;
    std::vector<bool> vecchi_;
    std::vector<QString> consigli_;
};

/// The results for the teacher, on a card beside the text box, each on the height of its line.
/// The card lies against the left of the box, over the edge of the mascot's picture, where it
/// covers no control and none of the pupil's text.
class SchedaSoluzioni : public QWidget {
    Q_OBJECT
  public:
    SchedaSoluzioni(QWidget* parent, Casella* casella);
    /// The results to show, and the lines they belong to; the card fits the widest result.
    void imposta(const Correzione& correzione);
    /// The results as they are drawn now: text and rectangle in the card.
    std::vector<std::pair<QString, QRect>> righe() const;

  protected:
    void paintEvent(QPaintEvent* event) override;

  private:
    Casella* casella_;
    Correzione correzione_;
};

class Pratica : public QObject, public Esercizio {
    Q_OBJECT
  public:
    /// Adds the practice controls to a window, around its text box; the mascot speaks through
    /// the window's bubble.
    Pratica(QWidget* finestra, Casella* casella, Fumetto* fumetto);

    /// Where the mascot stands in the window: the bubble points at it and the solutions card
    /// keeps clear of it.
    void setPostoMascotte(const QRect& posto) override;

    /// The text box has just been filled with these operations: marks, score, bubble and
    /// solutions of the old ones go.
    void nuoveOperazioni(std::vector<std::string> operazioni) override;

    /// Shows the text box and the practice controls as they were left, or hides them (another
    /// exercise takes the place).
    void attiva(bool attivo) override;
    /// The control that the hint and the teacher's summary of slips stand against, on their
    /// right (the bulb, unless another button stands between).
    void setConfine(QWidget* confine);

    /// The last check (or, before any, the operations with no verdict yet).
    const Correzione& correzione() const { return correzione_; }
    /// Whether marks and score are shown.
    bool corretta() const { return corretta_; }
    /// Whether the box holds something of the pupil's that a new page or leaving would lose:
    /// its text is neither the page as it came nor blank.
    bool risposteScritte() const override;

  private:
    void correggiClick();
    void soluzioniClick(bool mostra);
    void testoCambiato();
    void mostraPunteggio();
    /// The teacher's summary of the slips, beside the bulb while the solutions are shown.
    void mostraSviste();

    Casella* casella_;
    QRect postoMascotte_;
    QPushButton* cmdcorreggi;
    QPushButton* cmdsoluzioni;
    QLabel* lblpunteggio;
    QLabel* lblaiuto;
    QLabel* lblsviste;
    Margine* margine;
    SchedaSoluzioni* soluzioni;
    Fumetto* fumetto;
    QWidget* confine_;
    std::vector<QShortcut*> scorciatoie_;

    std::vector<std::string> operazioni_;
    /// The operations read once from their texts, for the coach.
    std::vector<std::optional<Operazione>> lette_;
    Correzione correzione_;
    /// Per operation, whether its answer or line changed since the last check.
    std::vector<bool> vecchi_;
    /// Per operation, the coach's sentence on its answer at the last check (empty for none).
    std::vector<QString> consigli_;
    /// The slips the coach found at the last check, for the teacher.
    QString sviste_;
    /// The operation the mascot is talking about, if any.
    std::optional<std::size_t> consigliata_;
    bool corretta_ = false;
    /// Whether the text box and the controls are shown (no other exercise in their place).
    bool attivo_ = true;
    /// The text of the box as the operations came.
    QString pagina_;
};

}  // namespace numerello
