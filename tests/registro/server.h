// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tests' PostgreSQL server (started by the CTest fixture `postgres`, named by the folder in
// NUMERELLO_POSTGRES): a new database for each register, prepared as a school's administrator
// prepares hers, and connections as its superuser to look behind the register's back.

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QVariant>

#include <unistd.h>

namespace numerello::prova {

struct ServerDiProva {
    QString socket;
    int porta = 0;
    bool presente() const { return porta > 0; }
};

/// The tests' server, or none when the tests run without it.
inline const ServerDiProva& serverDiProva() {
    static const ServerDiProva s = [] {
        ServerDiProva letto;
        const QString cartella = qEnvironmentVariable("NUMERELLO_POSTGRES");
        QFile ambiente(cartella + QStringLiteral("/ambiente"));
        if (cartella.isEmpty() || !ambiente.open(QIODevice::ReadOnly))
            return letto;
        for (const QByteArray& riga : ambiente.readAll().split('\n')) {
            const QString testo = QString::fromUtf8(riga);
            if (testo.startsWith(QStringLiteral("PGHOST=")))
                letto.socket = testo.mid(7);
            else if (testo.startsWith(QStringLiteral("PGPORT=")))
                letto.porta = testo.mid(7).toInt();
        }
        return letto;
    }();
    return s;
}

/// Runs statements as the server's superuser in `database`; false at the first that fails.
inline bool comeAmministratore(const QString& database, const QStringList& istruzioni,
                               QString* errore = nullptr) {
    const QString nome = QStringLiteral("amministratore");
    bool ok = true;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome);
        db.setHostName(serverDiProva().socket);
        db.setPort(serverDiProva().porta);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(database);
        ok = db.open();
        QSqlQuery q(db);
        for (const QString& sql : istruzioni) {
            if (!ok)
                break;
            ok = q.exec(sql);
        }
        if (!ok && errore != nullptr)
            *errore = q.lastError().text() + db.lastError().text();
        db.close();
    }
    QSqlDatabase::removeDatabase(nome);
    return ok;
}

/// The URI of database `database` on the tests' server, as `utente` (the superuser on the
/// socket; another role through 127.0.0.1 with its password).
inline QString uriDiProva(const QString& database,
                          const QString& utente = QStringLiteral("postgres")) {
    if (utente == QLatin1String("postgres")) {
        return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=postgres")
            .arg(database, serverDiProva().socket)
            .arg(serverDiProva().porta);
    }
    return QStringLiteral("postgresql://%1@127.0.0.1:%2/%3")
        .arg(utente)
        .arg(serverDiProva().porta)
        .arg(database);
}

/// A new empty database on the tests' server, by a name no other test of any run uses.
inline QString nuovoDatabase() {
    static int contatore = 0;
    const QString nome =
        QStringLiteral("r_%1_%2").arg(static_cast<long>(getpid())).arg(++contatore);
    QString errore;
    if (!comeAmministratore(QStringLiteral("postgres"),
                            {QStringLiteral("CREATE DATABASE %1").arg(nome)}, &errore)) {
        qWarning("%s", qPrintable(errore));
    }
    return nome;
}

}  // namespace numerello::prova
