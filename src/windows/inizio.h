// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The start window: the user picks one of the eight ranges; the window says which, and the
// program goes on to the operations window dressed for that range. Under the range list the
// pupil says who is practising, a class and a name, or "Ospite", whose practice is kept
// nowhere; the choice is remembered for the next start.

#include "aspetto.h"
#include "catalogo.h"

#include <QList>
#include <QListWidget>
#include <QString>
#include <QStringList>
#include <QWidget>

class QComboBox;
class QLabel;

namespace numerello {

/// A class and its pupils' names, as the start window offers them.
struct ClasseAlunni {
    QString classe;
    QStringList alunni;
};

/// Who is practising: a pupil of a class, or a guest (no class, no name), whose pages are kept
/// nowhere.
struct ChiPratica {
    QString classe;
    QString alunno;
    bool ospite() const { return alunno.isEmpty(); }
    friend bool operator==(const ChiPratica&, const ChiPratica&) = default;
};

/// The name the pupil list shows for practising as a guest.
inline constexpr char kOspite[] = "Ospite";

class Inizio : public QWidget {
    Q_OBJECT
  public:
    /// Creates the window as it first appears, in the middle of the screen, and fills the range
    /// list with nothing selected.
    explicit Inizio(QWidget* parent = nullptr);

    /// The classes and pupils to choose from (none: only "Ospite"). The remembered choice is
    /// chosen again when it is still there; else the first class and "Ospite".
    void setClassi(const QList<ClasseAlunni>& classi);
    /// One line on why the register is not available, shown small under the choice of pupil
    /// (empty: none). Practice then goes on as "Ospite".
    void setAvviso(const QString& riga);
    /// Who is chosen now.
    ChiPratica chi() const;
    /// Where the choice is remembered between starts (the program's settings file).
    static ChiPratica ricordato();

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
    void classeScelta(int indice);

    /// The selected row of the range list, or -1 when none is selected.
    int indiceScelto() const;

    QListWidget* lst;
    QPushButton* cmdvai;
    /// Beside the go button, pressed with no range chosen: "Scegli prima un intervallo".
    QLabel* lblscegli;
    QPushButton* cmdinfo;
    QPushButton* cmdesci;
    /// Who is practising: the class, the pupil ("Ospite" first), and the register's trouble.
    QLabel* lblchi;
    QComboBox* cbclasse;
    QComboBox* cbalunno;
    QLabel* lblregistro;
    QList<ClasseAlunni> classi_;
    Riquadro* Picture1;
    Scritta* Image3;
    Scritta* Image2;
    Scritta* Image1;
};

}  // namespace numerello
