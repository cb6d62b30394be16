// SPDX-License-Identifier: GPL-3.0-or-later
#include "portachiavi.h"

#include <QEventLoop>

#include <qt6keychain/keychain.h>

namespace numerello {

namespace {

constexpr const char* kServizio = "numerello-registro";

constexpr const char* kSenzaPortachiavi =
    "Il portachiavi di questo computer non risponde: la parola non è stata ricordata e sarà "
    "chiesta di nuovo.";

// Runs a keyring job to its end (they answer through the event loop).
void attendi(QKeychain::Job& lavoro) {
    // The jobs live on the caller's stack, so they must not delete themselves once finished.
    lavoro.setAutoDelete(false);
    QEventLoop attesa;
    // Connected before start(), so the finish ends the local loop even if it is signalled at once.
    QObject::connect(&lavoro, &QKeychain::Job::finished, &attesa, &QEventLoop::quit);
    lavoro.start();
    attesa.exec();
}

}  // namespace

// User "u1" on a given URI gives the entry "u1 <uri>".
QString voceParola(const QString& uri, const QString& utente) {
    return utente + QLatin1Char(' ') + uri;
}

std::optional<QString> leggiParola(const QString& voce) {
    QKeychain::ReadPasswordJob lavoro(QString::fromLatin1(kServizio));
    lavoro.setKey(voce);
    attendi(lavoro);
    // An error and an empty stored text both count as no password.
    if (lavoro.error() != QKeychain::NoError || lavoro.textData().isEmpty()) {
        return std::nullopt;
    }
    return lavoro.textData();
}

QString tieniParola(const QString& voce, const QString& parola) {
    QKeychain::WritePasswordJob lavoro(QString::fromLatin1(kServizio));
    lavoro.setKey(voce);
    lavoro.setTextData(parola);
    // Only ever the keyring: never a plain file in its place.
    lavoro.setInsecureFallback(false);
    attendi(lavoro);
    // An empty string means the password was kept. Any error gives the one fixed line, whatever
    // the keyring's own reason was.
    return lavoro.error() == QKeychain::NoError ? QString() : QString::fromUtf8(kSenzaPortachiavi);
}

void dimenticaParola(const QString& voce) {
    QKeychain::DeletePasswordJob lavoro(QString::fromLatin1(kServizio));
    lavoro.setKey(voce);
    // The job's outcome is not looked at, so nothing is reported when the entry was absent or the
    // keyring did not answer.
    attendi(lavoro);
}

}  // namespace numerello
