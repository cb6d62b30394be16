// SPDX-License-Identifier: GPL-3.0-or-later
#include "registrazione.h"

#include <QCoreApplication>

namespace numerello {

Registro* RegistroFinestre::registro() {
    if (registro_ == nullptr) {
        Risultato<std::unique_ptr<Registro>> aperto = Registro::apri(opzioni_);
        if (aperto.ok()) {
            registro_ = std::move(aperto.valore());
            errore_.clear();
        } else {
            errore_ = aperto.errore().messaggio;
        }
    }
    return registro_.get();
}

void RegistroFinestre::setOpzioni(OpzioniRegistro opzioni) {
    registro_.reset();
    errore_.clear();
    opzioni_ = std::move(opzioni);
}

QList<ClasseAlunni> RegistroFinestre::classi() {
    Registro* r = registro();
    if (r == nullptr) {
        return {};
    }
    const Risultato<std::vector<Classe>> classi = r->classi();
    if (!classi.ok()) {
        errore_ = classi.errore().messaggio;
        return {};
    }
    QList<ClasseAlunni> offerte;
    for (const Classe& c : *classi) {
        const Risultato<std::vector<Alunno>> alunni = r->alunni(c.id);
        if (!alunni.ok()) {
            errore_ = alunni.errore().messaggio;
            return {};
        }
        ClasseAlunni voce{c.nome, {}};
        for (const Alunno& a : *alunni) {
            voce.alunni << a.nome;
        }
        offerte << voce;
    }
    return offerte;
}

namespace {

void chiudiRegistroDelleFinestre() {
    registroDelleFinestre().chiudi();
}

}  // namespace

RegistroFinestre& registroDelleFinestre() {
    static RegistroFinestre registri;
    // Closed while Qt is still there: the application's end closes it.
    static const bool chiusoAllaFine = [] {
        qAddPostRoutine(chiudiRegistroDelleFinestre);
        return true;
    }();
    (void)chiusoAllaFine;
    return registri;
}

Risultato<Fatto> salvaPagina(Registro& registro, const ChiPratica& chi,
                             const PaginaPratica& pagina) {
    if (chi.ospite()) {
        return Fatto{};
    }
    const Risultato<Classe> classe = registro.trovaClasse(chi.classe);
    if (!classe.ok()) {
        return classe.errore();
    }
    const Risultato<Alunno> alunno = registro.trovaAlunno(classe->id, chi.alunno);
    if (!alunno.ok()) {
        return alunno.errore();
    }
    return registro.salva(alunno->id, pagina);
}

std::vector<Svista> svisteDaAllenare(Registro& registro, const ChiPratica& chi) {
    if (chi.ospite()) {
        return {};
    }
    const Risultato<Classe> classe = registro.trovaClasse(chi.classe);
    if (!classe.ok()) {
        return {};
    }
    const Risultato<Alunno> alunno = registro.trovaAlunno(classe->id, chi.alunno);
    if (!alunno.ok()) {
        return {};
    }
    const Risultato<bool> mirato = registro.allenamentoMirato(alunno->id);
    if (!mirato.ok() || !*mirato) {
        return {};
    }
    const Risultato<std::vector<SvistaPersistente>> persistenti = registro.persistenti(alunno->id);
    if (!persistenti.ok()) {
        return {};
    }
    std::vector<Svista> sviste;
    for (const SvistaPersistente& p : *persistenti) {
        sviste.push_back(p.persistenza.svista);
    }
    return sviste;
}

Salvataggio::Salvataggio(RegistroFinestre& registri, ChiPratica chi, QObject* parent)
    : QObject(parent), registri_(registri), chi_(std::move(chi)) {
    setObjectName(QStringLiteral("salvataggio"));
}

void Salvataggio::salva(const PaginaPratica& pagina) {
    if (chi_.ospite()) {
        return;
    }
    Registro* r = registri_.registro();
    if (r == nullptr) {
        emit nonSalvata(registri_.errore());
        return;
    }
    const Risultato<Fatto> fatto = salvaPagina(*r, chi_, pagina);
    if (!fatto.ok()) {
        emit nonSalvata(fatto.errore().messaggio);
    }
}

}  // namespace numerello
