// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows and the register: the one register file the windows share, opened when first
// needed and kept open while the program runs, and the saving of every page a pupil checks for
// the pupil chosen in the start window. A guest's pages are kept nowhere.

#include "inizio.h"
#include "registro.h"

#include <QObject>
#include <QString>

#include <memory>
#include <vector>

namespace numerello {

/// The register of the windows.
class RegistroFinestre {
  public:
    explicit RegistroFinestre(OpzioniRegistro opzioni = {}) : opzioni_(std::move(opzioni)) {}

    /// The open register, opened now when it is not (a register that could not be opened is
    /// tried again at the next call); nullptr when it cannot be, and errore() says why.
    Registro* registro();
    /// Why the register could not be opened, in one Italian line; empty when it is open.
    const QString& errore() const { return errore_; }
    /// Closes the register, and opens the next one with these options.
    void setOpzioni(OpzioniRegistro opzioni);
    /// Closes the register (the next call to registro() opens it again).
    void chiudi() { registro_.reset(); }

    /// The classes and their pupils, as the start window offers them; empty with errore() set
    /// when the register cannot be read.
    QList<ClasseAlunni> classi();

  private:
    OpzioniRegistro opzioni_;
    std::unique_ptr<Registro> registro_;
    QString errore_;
};

/// The register the program's windows use: the user's, in the data folder.
RegistroFinestre& registroDelleFinestre();

/// Keeps a page checked by `chi` in `registro`: under the pupil of that class with that name;
/// a guest's page is kept nowhere (and the register is not touched). Errors as the register's
/// (nonTrovato when the class or the pupil is no longer there).
Risultato<Fatto> salvaPagina(Registro& registro, const ChiPratica& chi,
                             const PaginaPratica& pagina);

/// The slips a page for `chi` practises on screen ("Allenamento mirato"): the pupil's persistent
/// slips, the most frequent first; none for a guest, for a pupil the teacher turned it off for, or
/// when the register cannot say (the pages are then drawn at random, as ever).
std::vector<Svista> svisteDaAllenare(Registro& registro, const ChiPratica& chi);

/// Saves every page checked in an operations window for who is practising there: its slot takes
/// the window's checked pages.
class Salvataggio : public QObject {
    Q_OBJECT
  public:
    Salvataggio(RegistroFinestre& registri, ChiPratica chi, QObject* parent = nullptr);
    const ChiPratica& chi() const { return chi_; }

  public slots:
    /// Keeps the page for the pupil (nothing for a guest); says why when it cannot.
    void salva(const numerello::PaginaPratica& pagina);

  signals:
    /// A page could not be kept: the register's line.
    void nonSalvata(const QString& riga);

  private:
    RegistroFinestre& registri_;
    ChiPratica chi_;
};

}  // namespace numerello
