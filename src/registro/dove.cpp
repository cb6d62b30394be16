// SPDX-License-Identifier: GPL-3.0-or-later
#include "dove.h"

#include <QFileInfo>
#include <QSettings>
#include <QUrl>

#include "registro.h"

namespace numerello {

namespace {

// The file the lab's administrator writes; fileDiSistema() uses it only while
// NUMERELLO_REGISTRO_CONF is unset or empty.
constexpr const char* kFileDiSistema = "/etc/numerello/registro.conf";

// The user's settings: one key per field.
struct Chiave {
    const char* nome;
};
constexpr Chiave kLuogo{"registro/luogo"};
constexpr Chiave kHost{"registro/host"};
constexpr Chiave kPorta{"registro/porta"};
constexpr Chiave kDatabase{"registro/database"};
constexpr Chiave kUtente{"registro/utente"};

QString chiave(Chiave c) {
    return QString::fromLatin1(c.nome);
}

}  // namespace

QString DoveRegistro::uri() const {
    if (luogo == Luogo::computer)
        return {};
    if (!uriImposto.isEmpty())
        return uriImposto;
    QUrl url;
    url.setScheme(QStringLiteral("postgresql"));
    url.setHost(host);
    url.setPort(porta);
    url.setUserName(utente);
    url.setPath(QLatin1Char('/') + database);
    return url.toString(QUrl::FullyEncoded);
}

QString fileDiSistema() {
    const QString altro = qEnvironmentVariable("NUMERELLO_REGISTRO_CONF");
    return altro.isEmpty() ? QString::fromLatin1(kFileDiSistema) : altro;
}

DoveRegistro doveRegistro(const DoveRegistro& utente, const QString& file) {
    // A missing or unreadable system-wide file leaves the user's own choice in force.
    if (!QFileInfo(file).isReadable())
        return utente;
    const QSettings sistema(file, QSettings::IniFormat);
    const QString server = sistema.value(QStringLiteral("registro/server")).toString().trimmed();
    // Only a value with a PostgreSQL scheme counts; a blank or other value also falls back to the
    // user's choice.
    if (!eServer(server))
        return utente;
    DoveRegistro dove;
    dove.luogo = DoveRegistro::Luogo::server;
    // Marks the choice as fixed by the system-wide file, so the user's setting cannot replace it.
    dove.imposto = true;
    dove.uriImposto = server;
    const QUrl url(server);
    dove.host = url.host();
    // QUrl reports no port when the URI names none; 5432 is used then.
    dove.porta = url.port(5432);
    // The URI's path without its leading slash: "/registro" gives "registro".
    dove.database = url.path().mid(1);
    dove.utente = url.userName();
    return dove;
}

DoveRegistro sceltaUtente() {
    // Organisation and application are both "numerello", so every program of ours reads the same
    // settings.
    const QSettings s(QStringLiteral("numerello"), QStringLiteral("numerello"));
    DoveRegistro dove;
    if (s.value(chiave(kLuogo)).toString() == QLatin1String("server"))
        dove.luogo = DoveRegistro::Luogo::server;
    dove.host = s.value(chiave(kHost)).toString();
    // An absent key gives the same defaults as a fresh DoveRegistro: port 5432, database
    // "registro", luogo computer.
    dove.porta = s.value(chiave(kPorta), 5432).toInt();
    dove.database = s.value(chiave(kDatabase), QStringLiteral("registro")).toString();
    dove.utente = s.value(chiave(kUtente)).toString();
    return dove;
}

void salvaSceltaUtente(const DoveRegistro& dove) {
    QSettings s(QStringLiteral("numerello"), QStringLiteral("numerello"));
    // Stored as the words "server" and "computer"; sceltaUtente reads any word but "server" as
    // this computer.
    s.setValue(chiave(kLuogo), dove.luogo == DoveRegistro::Luogo::server
                                   ? QStringLiteral("server")
                                   : QStringLiteral("computer"));
    s.setValue(chiave(kHost), dove.host);
    s.setValue(chiave(kPorta), dove.porta);
    s.setValue(chiave(kDatabase), dove.database);
    s.setValue(chiave(kUtente), dove.utente);
}

}  // namespace numerello
