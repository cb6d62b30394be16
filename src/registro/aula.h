// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A pupils' machine in a school's lab: pages go to the school's server when it answers, and
// otherwise into the machine's own register file, where they wait and are sent, oldest first,
// as soon as the server answers again. The pupil is never stopped by the network: a server that
// does not answer is tried again only after a pause, and meanwhile pages are kept locally. A
// page sent twice (the machine stopped between the server's answer and the queue's update) is
// kept once by the server.

#include <QElapsedTimer>

#include <memory>

#include "registro.h"

namespace numerello {

class RegistroAula {
  public:
    /// `server` names the school's server; `locale` is the machine's own register.
    /// `pausa`: how long, in milliseconds, not to try a server that did not answer.
    /// `nome`: how the teacher sees this machine (its host name by default).
    RegistroAula(OpzioniRegistro server, std::unique_ptr<Registro> locale, int pausa = 10000,
                 QString nome = {});

    /// Where a page went.
    struct Salvataggio {
        bool sulServer = false;
        /// Why it stayed on this machine (the server's one line), when it did.
        std::optional<ErroreRegistro> perche;
    };

    /// Saves a page of `alunno` (the pupil as the server knows them) of class `classe`: to the
    /// server if it answers and nothing older waits, else to this machine's register (under a
    /// class and pupil of the same names), queued. An error only when neither could keep it,
    /// or the page is not one.
    Risultato<Salvataggio> salva(const QString& classe, const Alunno& alunno,
                                 const PaginaPratica& pagina);

    /// Tells the server how many pages wait here, then sends them, oldest first, until none waits
    /// or the server stops answering. How many were sent; a page the server can never take (its
    /// pupil removed there) leaves the queue and stays in this machine's register.
    Risultato<int> invia();

    /// How many pages wait, and since when the oldest (milliseconds since 1970 UTC).
    Risultato<int> inAttesa() const;
    std::optional<std::int64_t> piuVecchia() const;

    /// The server's register while connected, else none.
    Registro* server() { return server_.get(); }
    Registro& locale() { return *locale_; }

  private:
    bool collega();
    void perso(const ErroreRegistro& e);

    OpzioniRegistro opzioni_;
    std::unique_ptr<Registro> locale_;
    std::unique_ptr<Registro> server_;
    int pausa_;
    QString nome_;
    QElapsedTimer tentato_;
    std::optional<ErroreRegistro> ultimoErrore_;
};

}  // namespace numerello
