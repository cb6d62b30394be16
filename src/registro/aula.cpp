// SPDX-License-Identifier: GPL-3.0-or-later
#include "aula.h"

#include <QSysInfo>

namespace numerello {

namespace {

// Errors that say the server will never take this page: it stays on this machine.
bool maiInviabile(Guasto g) {
    return g == Guasto::paginaNonValida || g == Guasto::nonTrovato;
}

// Pages sent per reading of the queue.
constexpr int kBlocco = 64;

}  // namespace

RegistroAula::RegistroAula(OpzioniRegistro server, std::unique_ptr<Registro> locale, int pausa,
                           QString nome)
    : opzioni_(std::move(server)),
      locale_(std::move(locale)),
      pausa_(pausa),
      nome_(nome.isEmpty() ? QSysInfo::machineHostName() : std::move(nome)) {}

bool RegistroAula::collega() {
    if (server_)
        return true;
    if (tentato_.isValid() && tentato_.elapsed() < pausa_)
        return false;
    tentato_.start();
    auto r = Registro::apri(opzioni_);
    if (!r.ok()) {
        ultimoErrore_ = r.errore();
        return false;
    }
    server_ = std::move(r).valore();
    return true;
}

void RegistroAula::perso(const ErroreRegistro& e) {
    ultimoErrore_ = e;
    server_.reset();
    tentato_.start();
}

Risultato<RegistroAula::Salvataggio> RegistroAula::salva(const QString& classe,
                                                         const Alunno& alunno,
                                                         const PaginaPratica& pagina) {
    Salvataggio esito;
    // Nothing overtakes an older page still waiting.
    const auto attesa = inAttesa();
    if (attesa.ok() && *attesa > 0 && collega())
        invia();
    const auto ancora = inAttesa();
    if (ancora.ok() && *ancora == 0 && collega()) {
        const auto fatto = server_->salva(alunno.id, pagina);
        if (fatto.ok()) {
            esito.sulServer = true;
            return esito;
        }
        if (fatto.errore().guasto == Guasto::paginaNonValida)
            return fatto.errore();
        perso(fatto.errore());
    }
    esito.perche = ultimoErrore_;
    // This machine's register, under a class and pupil of the same names.
    auto c = locale_->trovaClasse(classe);
    if (!c.ok() && c.errore().guasto == Guasto::nonTrovato)
        c = locale_->creaClasse(classe);
    if (!c.ok())
        return c.errore();
    auto a = locale_->trovaAlunno(c->id, alunno.nome);
    if (!a.ok() && a.errore().guasto == Guasto::nonTrovato)
        a = locale_->aggiungiAlunno(c->id, alunno.nome);
    if (!a.ok())
        return a.errore();
    const auto fatto = locale_->salvaDaInviare(a->id, alunno.id, pagina);
    if (!fatto.ok())
        return fatto.errore();
    return esito;
}

Risultato<int> RegistroAula::invia() {
    int inviate = 0;
    if (!collega())
        return ultimoErrore_.value_or(ErroreRegistro{});
    // The teacher sees what waits here until it has all arrived; a machine without the right
    // to say so still sends its pages.
    const auto attesa = inAttesa();
    if (attesa.ok() && *attesa > 0)
        server_->segnalaMacchina(nome_, *attesa, piuVecchia());
    for (;;) {
        const auto blocco = locale_->daInviare(kBlocco);
        if (!blocco.ok())
            return blocco.errore();
        if (blocco->empty()) {
            if (attesa.ok() && *attesa > 0)
                server_->segnalaMacchina(nome_, 0, std::nullopt);
            return inviate;
        }
        for (const Registro::DaInviare& d : *blocco) {
            const auto pagina = locale_->pagina(d.identificativo);
            if (pagina.ok()) {
                const auto fatto = server_->salva(d.alunnoServer, *pagina);
                if (!fatto.ok() && !maiInviabile(fatto.errore().guasto)) {
                    perso(fatto.errore());
                    return fatto.errore();
                }
                if (fatto.ok())
                    ++inviate;
            }
            // Out of the queue only once the server has it (or never will).
            if (const auto tolta = locale_->inviata(d.numero); !tolta.ok())
                return tolta.errore();
        }
    }
}

Risultato<int> RegistroAula::inAttesa() const {
    return locale_->quanteDaInviare();
}

std::optional<std::int64_t> RegistroAula::piuVecchia() const {
    const auto prima = locale_->daInviare(1);
    if (!prima.ok() || prima->empty())
        return std::nullopt;
    return prima->front().salvata;
}

}  // namespace numerello
