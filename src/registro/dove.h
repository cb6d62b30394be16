// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Where the register lives: "su questo computer" (the default, a file in the user's data
// folder) or "sul server della scuola". A lab's administrator names the server once for every
// user in a system-wide file, which the user's own setting cannot override:
//
//     [registro]
//     server = postgresql://aula@registro.scuola.lan:5432/registro
//
// (/etc/numerello/registro.conf; NUMERELLO_REGISTRO_CONF names another file, for tests.)

#include <QString>

namespace numerello {

struct DoveRegistro {
    enum class Luogo { computer, server };
    Luogo luogo = Luogo::computer;
    QString host;
    int porta = 5432;
    QString database = QStringLiteral("registro");
    QString utente;
    /// Set by the system-wide file: the user cannot change it.
    bool imposto = false;
    /// As the system-wide file wrote it, when it did.
    QString uriImposto;

    /// The server's connection URI (empty for this computer). TLS is asked for by the register
    /// itself unless the host is this machine.
    QString uri() const;
    friend bool operator==(const DoveRegistro&, const DoveRegistro&) = default;
};

/// The system-wide file: NUMERELLO_REGISTRO_CONF when set, else /etc/numerello/registro.conf.
QString fileDiSistema();

/// Where the register lives: the system-wide file's server when it names one, else the user's
/// own choice `utente`.
DoveRegistro doveRegistro(const DoveRegistro& utente, const QString& file = fileDiSistema());

/// The user's own choice, kept in the program's settings (never a password).
DoveRegistro sceltaUtente();
void salvaSceltaUtente(const DoveRegistro& dove);

}  // namespace numerello
