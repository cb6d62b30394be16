// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The teacher's password for the school's server, kept only when she asks and only in the
// desktop's keyring (never in a file of ours or a log). A desktop without a keyring service
// simply keeps nothing, and says so.

#include <QString>

#include <optional>

namespace numerello {

/// The keyring's entry for `utente` on the server named by `uri` (a URI without a password).
QString voceParola(const QString& uri, const QString& utente);

/// The password kept under `voce`, if the keyring answers and holds one.
std::optional<QString> leggiParola(const QString& voce);

/// Keeps `parola` under `voce`; empty when kept, else one Italian line on why it was not.
QString tieniParola(const QString& voce, const QString& parola);

/// Forgets what is kept under `voce` (nothing happens when nothing is).
void dimenticaParola(const QString& voce);

}  // namespace numerello
