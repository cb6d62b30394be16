// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The help texts, made from the table of commands and options, and the lists of names that
// the help and the messages share.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "catalogo.h"
#include "tavola.h"

namespace numerello::rigacomando {

/// Where the help is, as a message points to it.
inline constexpr std::string_view kAiutoBreve = "numerello --help";

/// What --help writes: the commands, the program's options, examples and exit statuses.
std::string testoAiuto();

/// What `numerello COMANDO --help` writes: the command's synopsis, options and notes.
std::string testoAiuto(const Comando& c);

/// "a, b, c o d" (`ultima` joins the last two).
std::string elenco(const std::vector<std::string>& voci, std::string_view ultima = " o ");

/// A whole number with the points of the thousands (100.000).
std::string numeroConPunti(std::int64_t n);

/// The names of the ranges, as a list.
std::string nomiFasce();

/// The kinds of the operations window in a range, with their codes.
std::string tipiFinestra(const Fascia& f);

/// The items of the print menus in a range, with their codes.
std::string tipiMenu(const Fascia& f);

/// The short names of the slips, as --mirata takes them: "riporto-dimenticato, ... o
/// colonna-spostata".
std::string nomiSviste();

}  // namespace numerello::rigacomando
