// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Practice in column: the operations of the page one at a time on squared paper, over the text
// box. "Controlla" marks the squares of the operation shown; "Un passo" writes the next step
// with its sentence; "Tutta" plays the whole operation step by step at a child's pace, and
// pressed again ("Ferma"), during the play or after it, gives the pupil's own work back. A
// wrong operation that a known slip explains gets the coach's sentence from the mascot, and the
// slip of each operation's latest check goes into the teacher's summary of the page, a line at
// the foot of the paper. The multiplications and divisions by 10, 100 and 1.000 stay in a row,
// as on paper: their line has one box for the result. The score
// of the page counts the operations checked right without help.

#include "allenatore.h"
#include "correzione.h"
#include "esercizio.h"
#include "grigliacolonna.h"

#include <QObject>
#include <QString>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class QCheckBox;
class QFrame;
class QLabel;
class QLineEdit;
class QPushButton;
class QTimer;

namespace numerello {

class Casella;
class Fumetto;

class PraticaColonna : public QObject, public Esercizio {
    Q_OBJECT
  public:
    /// The pace of "Tutta" for a child: one step every so often.
    static constexpr std::chrono::milliseconds kRitmo{1800};

    /// Adds the column practice to a window, over its text box; hidden until attiva().
    /// The mascot speaks through the window's bubble.
    PraticaColonna(QWidget* finestra, Casella* casella, Fumetto* fumetto);

    void nuoveOperazioni(std::vector<std::string> operazioni) override;
    bool risposteScritte() const override;
    void attiva(bool attivo) override;
    void setPostoMascotte(const QRect& posto) override;

    /// The operation shown, from 0.
    std::size_t attuale() const { return attuale_; }
    void vaiA(std::size_t operazione);
    /// The verdicts of the page so far (an operation not checked yet is `vuota`).
    const Correzione& correzione() const { return correzione_; }
    /// The pace of "Tutta" (tests make it quick).
    void setRitmo(std::chrono::milliseconds ritmo);
    /// Whether "Tutta" is playing.
    bool suona() const;

  protected:
    /// The window resized: the paper takes the room there is.
    bool eventFilter(QObject* oggetto, QEvent* event) override;

  private:
    struct Voce {
        std::string testo;
        std::optional<Operazione> letta;  ///< read once from `testo`
        /// The pupil's work as it was when "Tutta" began: "Ferma" gives it back.
        std::optional<Lavagna> primaDiTutta;
        std::unique_ptr<Lavagna> lavagna;  ///< none for an operation that stays in a row
        QString risposta;                  ///< the answer of one in a row
        bool aiutata = false;              ///< a step was shown
        std::optional<Svista> svista;      ///< the slip the coach found at the latest check
        bool controllata = false;          ///< checked at least once
    };

    void controllaClick();
    void passoClick();
    void tuttaClick();
    void avanzaTutta();
    void fermaTutta();
    void mostra();
    void mostraPunteggio();
    void mostraSviste();
    void dici(const QString& frase);
    /// Places the paper and its buttons: over the text box in the window's designed size, in
    /// the room a larger window adds when that gives the paper more room.
    void colloca();

    QWidget* finestra_;
    Casella* casella_;
    QRect postoMascotte_;
    bool attivo_ = false;

    QFrame* pannello;
    QPushButton* cmdprima;
    QPushButton* cmddopo;
    QLabel* lblnumero;
    QLabel* lblpunteggiocolonna;
    GrigliaColonna* griglia;
    QWidget* riga;
    QLabel* lbloperazione;
    QLineEdit* txtriga;
    QLabel* lblsegnoriga;
    QLabel* lblfrase;
    QLabel* lblsvistecolonna;
    QPushButton* cmdcontrolla;
    QPushButton* cmdpasso;
    QPushButton* cmdtutta;
    QCheckBox* chkriporti;
    Fumetto* fumetto;
    QTimer* tempo;

    std::vector<Voce> operazioni_;
    std::size_t attuale_ = 0;
    Correzione correzione_;
    bool controllata_ = false;
    int passoTutta_ = 0;
};

}  // namespace numerello
