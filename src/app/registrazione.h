// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows and the register: the one register file the windows share, opened when first
// needed and kept open while the program runs, and the saving of every page a pupil checks for
// the pupil chosen in the start window. A guest's pages are kept nowhere.
//
// In a school's lab the register lives on the school's server: pages go there through
// `RegistroAula`, and a page the server does not take waits in this computer's own register
// until it answers again. The class lists come from the server, and from this computer's copy
// of them (kept at every reading) when it does not answer; the server's number of each pupil is
// kept beside this computer's register so that a page queued before the server answered once
// still reaches the right pupil.

#include "aula.h"
#include "inizio.h"
#include "registro.h"

#include <QHash>
#include <QObject>
#include <QString>

#include <memory>
#include <optional>
#include <vector>

namespace numerello {

/// The register of the windows.
class RegistroFinestre {
  public:
    /// `opzioni`: this computer's register; `server`: the school's server's options (an empty
    /// `percorso`: none, the register lives on this computer).
    explicit RegistroFinestre(OpzioniRegistro opzioni = {}, OpzioniRegistro server = {})
        : opzioni_(std::move(opzioni)), server_(std::move(server)) {}

    /// The open register, opened now when it is not (a register that could not be opened is
    /// tried again at the next call); nullptr when it cannot be, and errore() says why. On a
    /// school's server: this computer's own register (its copy of the lists, its queue).
    Registro* registro();
    /// Whether pages go to a school's server.
    bool suServer() const { return !server_.percorso.isEmpty(); }
    const OpzioniRegistro& server() const { return server_; }
    /// The lab's register (nullptr when the register lives on this computer, or this computer's
    /// own cannot be opened).
    RegistroAula* aula();
    /// Closes the registers, and saves to this server from now on (an empty `percorso`: none).
    void setServer(OpzioniRegistro server);
    /// The teacher's register on the school's server, opened with her own role and password
    /// (never kept by this object beyond the connection); errors as the server's.
    Risultato<Registro*> accediInsegnante(const QString& utente, const QString& parola);
    /// The teacher's register while she is connected, else nullptr.
    Registro* insegnante() { return insegnante_.get(); }
    void esciInsegnante() { insegnante_.reset(); }
    /// The server's URI for a user (the pupils' machines' own URI with that user in it).
    QString uriPer(const QString& utente) const;

    /// The server's number of a pupil, from what was read of the server (this run or before), or
    /// asked of the server now; none when it was never known.
    std::optional<std::int64_t> alunnoSulServer(const ChiPratica& chi);
    /// Why the register could not be opened, in one Italian line; empty when it is open.
    const QString& errore() const { return errore_; }
    /// Closes the register, and opens the next one with these options.
    void setOpzioni(OpzioniRegistro opzioni);
    /// Closes the register (the next call to registro() opens it again).
    void chiudi() {
        insegnante_.reset();
        aula_.reset();
        registro_.reset();
    }

    /// The classes and their pupils, as the start window offers them; empty with errore() set
    /// when the register cannot be read.
    QList<ClasseAlunni> classi();

  private:
    QList<ClasseAlunni> classiDa(Registro& r);
    QList<ClasseAlunni> classiDalServer(Registro& server);
    QString chiaveNumeri(std::int64_t alunnoLocale) const;
    void ricordaNumero(const QString& classe, const QString& alunno, std::int64_t numero);

    OpzioniRegistro opzioni_;
    OpzioniRegistro server_;
    std::unique_ptr<Registro> registro_;
    std::unique_ptr<RegistroAula> aula_;
    std::unique_ptr<Registro> insegnante_;
    QString errore_;
};

/// The register the program's windows use: the user's, in the data folder, or the school's
/// server where the register lives there (`doveRegistro`).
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
    /// On a school's server: pages wait on this computer (one discreet line), or none waits any
    /// more (an empty line).
    void inAttesa(const QString& riga);

  private:
    void salvaInAula(const PaginaPratica& pagina);

    RegistroFinestre& registri_;
    ChiPratica chi_;
};

}  // namespace numerello
