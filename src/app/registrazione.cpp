// SPDX-License-Identifier: GPL-3.0-or-later
#include "registrazione.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QUrl>
#include <QUrlQuery>

#include "dove.h"

namespace numerello {

namespace {

// How long a pupils' machine leaves a server that did not answer before trying it again: the
// pupil waits for the server at most once in this while.
constexpr int kPausaServer = 60000;
// How long a pupils' machine waits for the server to answer, in milliseconds: a moment, not more.
constexpr int kAttesaServer = 3000;

// The discreet lines of a lab whose server does not answer.
constexpr const char* kSenzaServer =
    "Il server della scuola non risponde: le pagine restano su questo computer e saranno "
    "inviate più tardi.";
constexpr const char* kPagineInAttesa =
    "Pagine tenute su questo computer: saranno inviate al "
    "server della scuola.";

}  // namespace

// On a server, this is the computer's local copy held by the classroom register. Otherwise the
// register is opened on first use. A failed open leaves the pointer null and the message in
// errore_, and the open is tried again on the next call.
Registro* RegistroFinestre::registro() {
    if (suServer()) {
        RegistroAula* a = aula();
        return a == nullptr ? nullptr : &a->locale();
    }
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
    chiudi();
    // The previous options' error is cleared along with them.
    errore_.clear();
    opzioni_ = std::move(opzioni);
}

void RegistroFinestre::setServer(OpzioniRegistro server) {
    chiudi();
    errore_.clear();
    server_ = std::move(server);
}

// Built once, only when working on a server. Its local register is opened from opzioni_, and a
// failure to open it leaves the message in errore_ and returns nullptr.
RegistroAula* RegistroFinestre::aula() {
    if (!suServer()) {
        return nullptr;
    }
    if (aula_ == nullptr) {
        Risultato<std::unique_ptr<Registro>> locale = Registro::apri(opzioni_);
        if (!locale.ok()) {
            errore_ = locale.errore().messaggio;
            return nullptr;
        }
        aula_ = std::make_unique<RegistroAula>(server_, std::move(locale.valore()), kPausaServer);
    }
    return aula_.get();
}

QList<ClasseAlunni> RegistroFinestre::classi() {
    if (suServer()) {
        RegistroAula* a = aula();
        if (a == nullptr) {
            return {};
        }
        // Connects, and sends what waits here since the last run.
        a->invia();
        if (Registro* server = a->server()) {
            errore_.clear();
            return classiDalServer(*server);
        }
        // This computer's copy of the lists; its own error, if it cannot be read, says more.
        errore_.clear();
        QList<ClasseAlunni> copia = classiDa(a->locale());
        // The "server not answering" line is set only when the local copy was read without error.
        // An error reading it takes precedence.
        if (errore_.isEmpty()) {
            errore_ = QString::fromUtf8(kSenzaServer);
        }
        return copia;
    }
    Registro* r = registro();
    if (r == nullptr) {
        return {};
    }
    return classiDa(*r);
}

// The teacher's address: any "user" query item of the server path is removed and the user is set
// in the authority. For example, "?user=a&b=c" becomes "?b=c" with "u@" before the host, fully
// percent-encoded.
QString RegistroFinestre::uriPer(const QString& utente) const {
    QUrl url(server_.percorso);
    QUrlQuery domanda(url);
    domanda.removeAllQueryItems(QStringLiteral("user"));
    url.setQuery(domanda);
    url.setUserName(utente);
    return url.toString(QUrl::FullyEncoded);
}

Risultato<Registro*> RegistroFinestre::accediInsegnante(const QString& utente,
                                                        const QString& parola) {
    // Dropped first, so a failed login leaves no earlier teacher connection behind.
    insegnante_.reset();
    Risultato<std::unique_ptr<Registro>> aperto =
        Registro::apri({uriPer(utente), server_.attesa, parola});
    if (!aperto.ok()) {
        return aperto.errore();
    }
    insegnante_ = std::move(aperto.valore());
    return insegnante_.get();
}

// The key is the first 16 hex digits of the SHA-256 of the server path, then "/", then the local
// pupil id, for example "<16 hex>/42". QSettings treats the part before "/" as a group.
QString RegistroFinestre::chiaveNumeri(std::int64_t alunnoLocale) const {
    // One group per server, so that another server's numbers are never taken for this one's.
    const QByteArray server =
        QCryptographicHash::hash(server_.percorso.toUtf8(), QCryptographicHash::Sha256)
            .toHex()
            .left(16);
    return QString::fromLatin1(server) + QLatin1Char('/') + QString::number(alunnoLocale);
}

namespace {

// The server's numbers of the pupils, beside this computer's register (numbers only: the names
// stay in the register).
QString fileNumeri(const Registro& locale) {
    // aula.ini lies in the same folder as the local register's file.
    return QFileInfo(locale.percorso()).absolutePath() + QStringLiteral("/aula.ini");
}

}  // namespace

// Does nothing without a classroom register. The class and the pupil are created in the local copy
// when missing, so the local id exists. The file is written only when the stored number differs,
// then synced and made readable by its owner only.
void RegistroFinestre::ricordaNumero(const QString& classe, const QString& alunno,
                                     std::int64_t numero) {
    if (aula_ == nullptr) {
        return;
    }
    Registro& locale = aula_->locale();
    Risultato<Classe> c = locale.trovaClasse(classe);
    if (!c.ok() && c.errore().guasto == Guasto::nonTrovato) {
        c = locale.creaClasse(classe);
    }
    if (!c.ok()) {
        return;
    }
    Risultato<Alunno> a = locale.trovaAlunno(c->id, alunno);
    if (!a.ok() && a.errore().guasto == Guasto::nonTrovato) {
        a = locale.aggiungiAlunno(c->id, alunno);
    }
    if (!a.ok()) {
        return;
    }
    QSettings numeri(fileNumeri(locale), QSettings::IniFormat);
    const QString chiave = chiaveNumeri(a->id);
    // A missing key reads as 0.
    if (numeri.value(chiave).toLongLong() != numero) {
        numeri.setValue(chiave, static_cast<qlonglong>(numero));
        numeri.sync();
        QFile::setPermissions(numeri.fileName(), QFile::ReadOwner | QFile::WriteOwner);
    }
}

std::optional<std::int64_t> RegistroFinestre::alunnoSulServer(const ChiPratica& chi) {
    RegistroAula* a = aula();
    if (a == nullptr || chi.ospite()) {
        return std::nullopt;
    }
    Registro& locale = a->locale();
    const Risultato<Classe> c = locale.trovaClasse(chi.classe);
    if (c.ok()) {
        const Risultato<Alunno> alunno = locale.trovaAlunno(c->id, chi.alunno);
        if (alunno.ok()) {
            const QSettings numeri(fileNumeri(locale), QSettings::IniFormat);
            const qlonglong numero = numeri.value(chiaveNumeri(alunno->id)).toLongLong();
            // Only positive numbers count, because an absent entry reads as 0.
            if (numero > 0) {
                return numero;
            }
        }
    }
    // Never read from the server yet: asked now, when it answers.
    if (Registro* server = a->server()) {
        const Risultato<Classe> sc = server->trovaClasse(chi.classe);
        if (sc.ok()) {
            const Risultato<Alunno> sa = server->trovaAlunno(sc->id, chi.alunno);
            if (sa.ok()) {
                // Remembered, so the next save finds the number locally without asking the server.
                ricordaNumero(chi.classe, chi.alunno, sa->id);
                return sa->id;
            }
        }
    }
    return std::nullopt;
}

// When reading the server's lists fails, errore_ is already set and the empty list is returned.
// Failures while copying numbers afterwards are ignored, and the lists already read are still
// returned.
QList<ClasseAlunni> RegistroFinestre::classiDalServer(Registro& server) {
    QList<ClasseAlunni> offerte = classiDa(server);
    if (!errore_.isEmpty()) {
        return offerte;
    }
    // This computer's copy of the lists, with the server's numbers, for the days it does not
    // answer.
    const Risultato<std::vector<Classe>> classi = server.classi();
    if (!classi.ok()) {
        return offerte;
    }
    for (const Classe& c : *classi) {
        const Risultato<std::vector<Alunno>> alunni = server.alunni(c.id);
        if (!alunni.ok()) {
            continue;
        }
        for (const Alunno& a : *alunni) {
            ricordaNumero(c.nome, a.nome, a.id);
        }
    }
    return offerte;
}

// Any failure discards everything read so far and leaves the message in errore_. Success does not
// clear errore_, so callers clear it before calling.
QList<ClasseAlunni> RegistroFinestre::classiDa(Registro& r) {
    const Risultato<std::vector<Classe>> classi = r.classi();
    if (!classi.ok()) {
        errore_ = classi.errore().messaggio;
        return {};
    }
    QList<ClasseAlunni> offerte;
    for (const Classe& c : *classi) {
        const Risultato<std::vector<Alunno>> alunni = r.alunni(c.id);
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
    // One instance for the process, built on first call: empty local options, and the server from
    // the user's choice with kAttesaServer as its wait.
    static RegistroFinestre registri(
        {}, OpzioniRegistro{doveRegistro(sceltaUtente()).uri(), kAttesaServer});
    // Closed while Qt is still there: the application's end closes it.
    static const bool chiusoAllaFine = [] {
        // Registered once through the static initializer, so the register is closed at the
        // application's end while Qt is still running.
        qAddPostRoutine(chiudiRegistroDelleFinestre);
        return true;
    }();
    (void)chiusoAllaFine;
    return registri;
}

Risultato<Fatto> salvaPagina(Registro& registro, const ChiPratica& chi,
                             const PaginaPratica& pagina) {
    // A guest's page counts as done without being stored.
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

// Every failure, and a pupil without targeted training, gives an empty list. Errors here are never
// reported.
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

// Guests are never saved. Failures are told through nonSalvata rather than returned.
void Salvataggio::salva(const PaginaPratica& pagina) {
    if (chi_.ospite()) {
        return;
    }
    if (registri_.suServer()) {
        salvaInAula(pagina);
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

void Salvataggio::salvaInAula(const PaginaPratica& pagina) {
    RegistroAula* aula = registri_.aula();
    if (aula == nullptr) {
        emit nonSalvata(registri_.errore());
        return;
    }
    const std::optional<std::int64_t> numero = registri_.alunnoSulServer(chi_);
    // No server number, either remembered or obtainable now.
    if (!numero) {
        // A pupil this computer never saw on the server (it has not answered since the lists
        // were made here): kept on this computer only.
        const Risultato<Fatto> fatto = salvaPagina(aula->locale(), chi_, pagina);
        if (!fatto.ok()) {
            emit nonSalvata(fatto.errore().messaggio);
        } else {
            emit inAttesa(QString::fromUtf8(kPagineInAttesa));
        }
        return;
    }
    const Risultato<RegistroAula::Salvataggio> esito =
        aula->salva(chi_.classe, Alunno{*numero, 0, chi_.alunno}, pagina);
    if (!esito.ok()) {
        emit nonSalvata(esito.errore().messaggio);
        return;
    }
    // An empty text means the page reached the server, so listeners can clear any earlier waiting
    // line.
    emit inAttesa(esito->sulServer ? QString() : QString::fromUtf8(kPagineInAttesa));
}

}  // namespace numerello
