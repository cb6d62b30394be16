// SPDX-License-Identifier: GPL-3.0-or-later
// The register's part: `numerello registro ...` on Qt Core and Qt SQL.
#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QSaveFile>

#include <cerrno>
#include <cstdio>

#include "parti.h"
#include "registro.h"
#include "registrocomando.h"
#include "rigacomando.h"
#include "scrittura.h"
#include "simulazione.h"

namespace numerello::comandi {

namespace {

using registrocomando::Comando;
using Azione = Comando::Azione;

// Exit statuses besides kFatto and kArgomentiNonValidi: the register could not do it.
constexpr int kRegistroNonRiuscito = 1;

QString daUtf8(const std::string& s) {
    return QString::fromStdString(s);
}

// Passes the text through rigacomando::inUnaRiga and wraps the result in «».
QString citato(const QString& s) {
    return QStringLiteral("«%1»").arg(
        QString::fromStdString(rigacomando::inUnaRiga(s.toStdString())));
}

// Writes "numerello registro <azione>: <message>" on standard error and returns
// kRegistroNonRiuscito. kNomi is indexed by the numeric value of c.azione, so its five names have
// to stay in the order of Azione's enumerators.
int fallito(const Comando& c, const QString& messaggio) {
    static constexpr std::array<const char*, 5> kNomi = {"importa", "riassunto", "esporta",
                                                         "elimina", "simula"};
    scrivi(stderr, std::string("numerello registro ") + kNomi[static_cast<std::size_t>(c.azione)] +
                       ": " + messaggio.toStdString() + "\n");
    return kRegistroNonRiuscito;
}

int fallito(const Comando& c, const ErroreRegistro& e) {
    return fallito(c, e.messaggio);
}

// All of a command's output goes through here in one write. A write error reported by scrivi
// becomes uscitaNonScritta's status instead of kFatto.
int scriviUscita(const QString& testo) {
    const int errore = scrivi(stdout, testo.toStdString());
    return errore == 0 ? kFatto : uscitaNonScritta(errore);
}

// Rounded to the nearest whole percent: 0.666 gives lround(66.6) = 67, so "67%".
QString percento(double quota) {
    return QString::number(static_cast<int>(std::lround(quota * 100))) + QLatin1Char('%');
}

QString testoTipo(Tipo tipo) {
    const std::string_view d = dati(tipo).didascalia;
    // The length is passed explicitly because a string_view need not end in a null character.
    return QString::fromUtf8(d.data(), std::ssize(d));
}

// ---------------------------------------------------------------------------------------------

int importa(Registro& r, const Comando& c) {
    QFile file;
    // "-" reads the list from standard input instead of a named file.
    const bool standard = c.file == "-";
    if (standard) {
        file.open(stdin, QIODevice::ReadOnly);
    } else {
        file.setFileName(daUtf8(c.file));
        if (!file.open(QIODevice::ReadOnly)) {
            return fallito(c, QStringLiteral("non si legge %1: %2")
                                  .arg(citato(daUtf8(c.file)), file.errorString()));
        }
    }
    // At most 2 << 20 = 2 097 152 bytes are read. Anything past that is not part of the list.
    const QByteArray contenuto = file.read(2 << 20);
    const Elenco elenco = leggiElenco(contenuto);
    if (!elenco.errore.isEmpty()) {
        return fallito(c, QStringLiteral("l'elenco non è stato importato: ") + elenco.errore);
    }
    QString uscita;
    // A class that does not exist is created, and its creation is reported first in the output.
    // Any other lookup error ends the command.
    auto classe = r.trovaClasse(daUtf8(c.classe));
    if (!classe.ok() && classe.errore().guasto == Guasto::nonTrovato) {
        classe = r.creaClasse(daUtf8(c.classe));
        if (classe.ok())
            uscita += QStringLiteral("Classe %1 creata.\n").arg(classe->nome);
    }
    if (!classe.ok())
        return fallito(c, classe.errore());
    const auto fatto = r.importa(classe->id, elenco);
    if (!fatto.ok())
        return fallito(c, fatto.errore());
    // One pupil reads "1 alunno importato"; three read "3 alunni importati".
    uscita += QStringLiteral("%1: %2 %3.\n")
                  .arg(classe->nome)
                  .arg(fatto->aggiunti.size())
                  .arg(fatto->aggiunti.size() == 1 ? QStringLiteral("alunno importato")
                                                   : QStringLiteral("alunni importati"));
    for (const Elenco::Doppione& d : fatto->doppioni) {
        uscita += QStringLiteral("Riga %1: %2 ripetuto (come alla riga %3), importato una volta.\n")
                      .arg(d.riga)
                      .arg(citato(d.nome))
                      .arg(d.primaRiga);
    }
    if (!fatto->righeVuote.empty()) {
        QStringList righe;
        for (int n : fatto->righeVuote)
            righe << QString::number(n);
        uscita +=
            QStringLiteral("Righe vuote saltate: %1.\n").arg(righe.join(QStringLiteral(", ")));
    }
    if (!fatto->giaPresenti.isEmpty()) {
        QStringList nomi;
        for (const QString& n : fatto->giaPresenti)
            nomi << citato(n);
        uscita += QStringLiteral("Già nella classe, lasciati come erano: %1.\n")
                      .arg(nomi.join(QStringLiteral(", ")));
    }
    // Nothing is written until every part of the import has succeeded. A failure returns before
    // this point, so its message on standard error is the only output.
    return scriviUscita(uscita);
}

// The class table, one row per pupil and kind practised.
QString tabella(Registro& r, const Classe& classe, QString* errore) {
    // On failure, *errore is set and an empty string is returned; callers check errore, not the
    // text. The date in the heading is t->adesso shown in local time as dd/MM/yyyy.
    const auto t = r.tabellaClasse(classe.id);
    if (!t.ok()) {
        *errore = t.errore().messaggio;
        return {};
    }
    QString testo =
        QStringLiteral(
            "Classe %1: %2 alunni; giuste e tendenza delle ultime due "
            "settimane (fino al %3)\n")
            .arg(classe.nome)
            .arg(t->righe.size())
            .arg(QDateTime::fromMSecsSinceEpoch(t->adesso).toString(QStringLiteral("dd/MM/yyyy")));
    // The name column is at least as wide as the heading "Alunno" (6), widened to the longest
    // name, plus two spaces. The width counts QString units.
    int larghezza = 6;
    for (const RigaTabella& riga : t->righe)
        larghezza = std::max(larghezza, static_cast<int>(riga.alunno.nome.size()));
    const auto colonne = [&](const QString& alunno, const QString& tipo, const QString& pagine,
                             const QString& giuste, const QString& tendenza,
                             const QString& svista) {
        // trimmed() drops the padding left when the last columns are empty, as in the "nessuna
        // pagina" row.
        return (alunno.leftJustified(larghezza + 2) + tipo.leftJustified(44) +
                pagine.rightJustified(6) + giuste.rightJustified(8) + tendenza.rightJustified(10) +
                QStringLiteral("  ") + svista)
                   .trimmed() +
               QLatin1Char('\n');
    };
    testo += colonne(QStringLiteral("Alunno"), QStringLiteral("Tipo"), QStringLiteral("Pagine"),
                     QStringLiteral("Giuste"), QStringLiteral("Tendenza"),
                     QStringLiteral("Svista più frequente"));
    for (const RigaTabella& riga : t->righe) {
        bool qualcosa = false;
        // One row per kind that has pages, in the order of kDatiTipi; riga.tipi is indexed by
        // indice(d.tipo).
        for (const DatiTipo& d : kDatiTipi) {
            const CasellaTabella& k = riga.tipi[indice(d.tipo)];
            if (k.pagine == 0)
                continue;
            qualcosa = true;
            // The trend is shown in whole points with an explicit sign for non-negative values:
            // 0.123 gives "+12" and -0.05 gives "-5".
            const QString tendenza =
                k.tendenza ? QStringLiteral("%1%2")
                                 .arg(*k.tendenza >= 0 ? QStringLiteral("+") : QString())
                                 .arg(std::lround(*k.tendenza * 100))
                           : QStringLiteral("—");
            QString svista = QStringLiteral("—");
            if (k.svistaFrequente) {
                const std::string_view e = etichetta(*k.svistaFrequente, false);
                svista = QStringLiteral("%1 (%2)")
                             .arg(QString::fromUtf8(e.data(), std::ssize(e)))
                             .arg(k.volteSvista);
            }
            testo +=
                colonne(riga.alunno.nome, testoTipo(d.tipo), QString::number(k.pagine),
                        k.quota() ? percento(*k.quota()) : QStringLiteral("—"), tendenza, svista);
        }
        // A pupil with no pages in any kind still gets one row, so every pupil appears.
        if (!qualcosa)
            testo += colonne(riga.alunno.nome, QStringLiteral("nessuna pagina"), {}, {}, {}, {});
        // The persistent mistakes are indented under the name column. Failing to read them for any
        // pupil discards the whole table.
        const auto persistenti = r.persistenti(riga.alunno.id);
        if (!persistenti.ok()) {
            *errore = persistenti.errore().messaggio;
            return {};
        }
        for (const SvistaPersistente& s : *persistenti) {
            testo += QString(larghezza + 2, QLatin1Char(' ')) + QStringLiteral("persiste: ") +
                     QString::fromStdString(s.frase) + QLatin1Char('\n');
        }
    }
    return testo;
}

// With no class named, every class of the register is shown, and an empty register is reported as
// a normal result. Tables are separated by a blank line. The first failing table stops the command
// before anything is written.
int riassunto(Registro& r, const Comando& c) {
    std::vector<Classe> classi;
    if (c.classe.empty()) {
        auto tutte = r.classi();
        if (!tutte.ok())
            return fallito(c, tutte.errore());
        classi = *tutte;
        if (classi.empty())
            return scriviUscita(QStringLiteral("Il registro non ha classi.\n"));
    } else {
        auto classe = r.trovaClasse(daUtf8(c.classe));
        if (!classe.ok())
            return fallito(c, classe.errore());
        classi.push_back(*classe);
    }
    QString uscita;
    for (const Classe& classe : classi) {
        QString errore;
        const QString t = tabella(r, classe, &errore);
        if (!errore.isEmpty())
            return fallito(c, errore);
        if (!uscita.isEmpty())
            uscita += QLatin1Char('\n');
        uscita += t;
    }
    return scriviUscita(uscita);
}

int esporta(Registro& r, const Comando& c) {
    auto classe = r.trovaClasse(daUtf8(c.classe));
    if (!classe.ok())
        return fallito(c, classe.errore());
    // Left empty, the export covers the whole class; a named pupil restricts it to that pupil's
    // id.
    std::optional<std::int64_t> alunno;
    if (!c.alunno.empty()) {
        auto a = r.trovaAlunno(classe->id, daUtf8(c.alunno));
        if (!a.ok())
            return fallito(c, a.errore());
        alunno = a->id;
    }
    // "-" writes to standard output. A full disk there is reported as a failed write, with errno
    // or EIO when errno is zero, rather than as a register message.
    if (c.file == "-") {
        QFile uscita;
        uscita.open(stdout, QIODevice::WriteOnly);
        const auto fatto = r.esportaCsv(classe->id, alunno, uscita);
        uscita.flush();
        if (!fatto.ok()) {
            if (fatto.errore().guasto == Guasto::discoPieno)
                return uscitaNonScritta(errno ? errno : EIO);
            return fallito(c, fatto.errore());
        }
        return kFatto;
    }
    // The record of pupils: readable by its owner only, and written whole or not at all.
    QSaveFile file(daUtf8(c.file));
    if (!file.open(QIODevice::WriteOnly)) {
        return fallito(
            c,
            QStringLiteral("non si scrive %1: %2").arg(citato(daUtf8(c.file)), file.errorString()));
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const auto fatto = r.esportaCsv(classe->id, alunno, file);
    // Returning without commit() leaves the target file as it was, because an uncommitted
    // QSaveFile is discarded.
    if (!fatto.ok())
        return fallito(c, fatto.errore());
    // commit() is where the written data replaces the named file; its failure is reported with the
    // path.
    if (!file.commit()) {
        return fallito(
            c,
            QStringLiteral("non si scrive %1: %2").arg(citato(daUtf8(c.file)), file.errorString()));
    }
    return kFatto;
}

int elimina(Registro& r, const Comando& c) {
    auto classe = r.trovaClasse(daUtf8(c.classe));
    if (!classe.ok())
        return fallito(c, classe.errore());
    auto a = r.trovaAlunno(classe->id, daUtf8(c.alunno));
    if (!a.ok())
        return fallito(c, a.errore());
    // The page count is read before the deletion, because afterwards nothing of the pupil is left
    // to count.
    const auto pagine = r.quantePagine(a->id);
    if (!pagine.ok())
        return fallito(c, pagine.errore());
    const auto fatto = r.eliminaAlunno(a->id);
    if (!fatto.ok())
        return fallito(c, fatto.errore());
    return scriviUscita(QStringLiteral("%1 eliminato da %2 con %3 pagine: nel registro non resta "
                                       "niente di suo.\n")
                            .arg(citato(a->nome), classe->nome)
                            .arg(*pagine));
}

int simula(Registro& r, const Comando& c) {
    OpzioniSimulazione o;
    o.pagine = c.pagine;
    o.seme = c.seme;
    o.alunni = c.alunni;
    // Qualified as numerello::simula because an unqualified call here would find this local
    // function of the same name.
    const auto fatto = numerello::simula(r, daUtf8(c.classe), o);
    if (!fatto.ok())
        return fallito(c, fatto.errore());
    return scriviUscita(QStringLiteral("%1: %2 alunni, %3 pagine, %4 operazioni simulate.\n")
                            .arg(fatto->classe.nome)
                            .arg(fatto->alunni)
                            .arg(fatto->pagine)
                            .arg(fatto->operazioni));
}

int esegui(const Comando& c) {
    // The second field is the wait, the same field that registrazione.cpp fills with a wait in
    // milliseconds.
    auto registro = Registro::apri({daUtf8(c.registro), 5000});
    if (!registro.ok())
        return fallito(c, registro.errore());
    // The register stays owned by registro until esegui returns, so r is valid for the whole
    // switch.
    Registro& r = **registro;
    switch (c.azione) {
        case Azione::importa:
            return importa(r, c);
        case Azione::riassunto:
            return riassunto(r, c);
        case Azione::esporta:
            return esporta(r, c);
        case Azione::elimina:
            return elimina(r, c);
        case Azione::simula:
            return simula(r, c);
    }
    // Reached only with an azione value outside the five enumerators.
    return kArgomentiNonValidi;
}

}  // namespace

}  // namespace numerello::comandi

extern "C" int numerello_parte(int argc, char* argv[],
                               const numerello::rigacomando::Richiesta* /*letta*/) {
    using namespace numerello;
    // The program has answered help and wrong arguments already.
    std::vector<std::string> argomenti(argv + std::min(argc, 2), argv + argc);
    const registrocomando::Richiesta richiesta = registrocomando::leggi(argomenti);
    const auto* comando = std::get_if<registrocomando::Comando>(&richiesta);
    if (comando == nullptr)
        return comandi::kArgomentiNonValidi;
    // The Qt application is built only once the command is known and before the register is
    // opened. It lives until esegui returns.
    QCoreApplication app(argc, argv);
    return comandi::esegui(*comando);
}
