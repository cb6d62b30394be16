// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Making a copy's operations: from a kind menu's text to the dispatcher's call, and the ten
// operations of every block (and column) of a copy, drawn again from the copy's seed.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "foglio.h"
#include "strutture.h"

namespace numerello::lavoro {

/// How the dispatcher is called for one menu text.
struct Chiamata {
    std::string_view testo;   ///< menu text, compared exactly
    std::string_view codice;  ///< operation code passed to smista
    int ultimo;               ///< last slot passed to smista (the first is always 1)
};

/// The call of the dispatcher for a menu text; none for a text outside the table.
std::optional<Chiamata> chiamataPerMenu(std::string_view testo);

/// The dispatcher as the job calls it: range, code, first and last slot.
using Smistatore = std::function<void(float, std::string_view, int, int)>;

/// Fills the operation list for the block whose menu shows `testo`; a text outside the table
/// leaves the list as it was.
void generaDaMenu(std::string_view testo, float limite, const Smistatore& smista);

/// Fills the operation list for block `blocco` (0 to 3) of a copy.
using GeneraBlocco = std::function<void(const Copia& copia, int blocco)>;

/// The dispatcher called for the copy's kind of that block in the copy's range.
void generaBlocco(const Copia& copia, int blocco);

/// The operations of one copy, block by block: the left column (or the only one) and the
/// right one.
struct OperazioniCopia {
    int blocchi = 1;
    bool dueColonne = false;
    std::array<std::array<std::string, Lista::kUltimo>, kMaxBlocchi> sinistra{};
    std::array<std::array<std::string, Lista::kUltimo>, kMaxBlocchi> destra{};
};

/// Makes a copy's operations: seeds the random source with the copy's seed, then fills the
/// blocks in the order the sheet has always drawn them (in two columns the first call of a
/// block fills the right column and the second the left one).
void generaCopia(const Copia& copia, const GeneraBlocco& genera, OperazioniCopia& operazioni);

}  // namespace numerello::lavoro
