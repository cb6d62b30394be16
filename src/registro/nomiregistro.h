// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Names of classes and pupils as the register keeps and compares them.

#include <QString>

#include <optional>

namespace numerello {

/// A name trimmed, with single inner spaces and composed accents.
QString pulisciNome(const QString& nome);

/// What two names that are the same pupil share: the cleaned name, case-folded.
QString chiaveNome(const QString& nome);

/// Why a name cannot be kept ("è vuoto", "... è più lungo di 60 caratteri"), or none.
std::optional<QString> nomeNonValido(const QString& nome);

}  // namespace numerello
