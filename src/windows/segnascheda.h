// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// "Segna una scheda": a printed copy marked into the register by the teacher. She types the
// copy's code, picks the pupil, and sees the copy's operations with their right results; she
// types only what the pupil wrote where it is wrong (Enter moves on; blank is right, "-" not
// done), the coach names the slips as she types, and the copy is kept in the register as paper
// work, one page per column of ten. For a class set the next pupil follows; after the last one,
// the class's slips.

#include "registro.h"
#include "segnatura.h"

#include <QWidget>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

class QComboBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;

namespace numerello {

class SegnaScheda : public QWidget {
    Q_OBJECT
  public:
    static constexpr QSize kDimensione{820, 720};

    /// Opens on `registro` (which must outlive the window) with class `classe`, or the first.
    explicit SegnaScheda(Registro& registro, std::optional<std::int64_t> classe = {},
                         QWidget* parent = nullptr);

    /// Reads a copy's code and shows its operations; false, with one line in the status line,
    /// when the code is refused.
    bool leggi(const QString& codice);
    /// Keeps the marked copy for the pupil chosen and moves to the next pupil; false, with the
    /// reason in the status line, when nothing was kept.
    bool salva();
    bool scegliClasse(std::int64_t classe);
    bool scegliAlunno(std::int64_t alunno);
    std::optional<std::int64_t> alunnoScelto() const;

    /// The line at the foot: what was last done, or why not.
    QString stato() const;
    /// The slips of the class set marked so far, shown after its last pupil.
    QString svisteClasse() const;

  signals:
    /// A copy was kept in the register for `alunno`.
    void schedaSalvata(std::int64_t alunno);

  private:
    void costruisci();
    void riempiAlunni();
    void mostraScheda();
    void aggiornaRiga(int riga);
    void dici(const QString& riga, bool errore = false);

    Registro& registro_;
    std::vector<Classe> classi_;
    std::vector<Alunno> alunni_;
    std::optional<SchedaCarta> scheda_;
    /// Per pupil of the class set, the slips of the copies kept in this window.
    std::map<std::int64_t, std::vector<Svista>> sviste_;

    QComboBox* cbclasse;
    QComboBox* cbalunno;
    QLineEdit* txtcodice;
    QPushButton* cmdleggi;
    QLabel* lblscheda;
    QTableWidget* tabsegni;
    QPushButton* cmdsalva;
    QLabel* lblclasse;
    QLabel* lblstato;
};

}  // namespace numerello
