// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The layout of the register's file and the steps that bring an older file up to date. The same
// SQL serves SQLite and PostgreSQL; the few words they spell differently are one small table.
// Tests use these to build a file as an older Numerello left it.

#include <QSqlDatabase>
#include <QString>

#include <span>
#include <string_view>

namespace numerello::schema {

enum class Motore { sqlite, postgres };

/// The database behind a connection (from its Qt driver).
Motore motore(const QSqlDatabase& db);

/// `sql` with the words that differ between databases (`{id}`, `{inizia}`...) spelled for
/// `motore`.
QString testo(std::string_view sql, Motore motore);

/// One step of the layout: the statements that bring a file from the version before to
/// `versione`.
struct Passo {
    int versione;
    std::span<const std::string_view> istruzioni;
};

/// Every step, oldest first; the last one's version is the layout this program writes.
std::span<const Passo> passi();
int versioneAttuale();

/// The version of the layout in the file: 0 for an empty file; -1 when the file holds tables
/// but is not a register.
int versione(QSqlDatabase& db);

/// Applies the steps after the file's version up to `finoA` (the current one by default), each
/// in its own transaction with the version it reaches. False (and the database's error in
/// `errore`) when a step fails; that step leaves nothing behind.
bool aggiorna(QSqlDatabase& db, int finoA, QSqlError* errore);

}  // namespace numerello::schema
