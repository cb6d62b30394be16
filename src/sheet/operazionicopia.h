// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Making a copy's operations: from a kind menu's text to the dispatcher's call, and the ten
// operations of every block (and column) of a copy, drawn again from the copy's seed.

#include <array>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "casuale.h"
#include "catalogo.h"
#include "foglio.h"
#include "smista.h"
#include "strutture.h"

namespace numerello::lavoro {

/// The dispatcher as the job calls it (smista): list, range, kind, first and last slot, source.
using Smistatore = std::function<void(Lista&, const Fascia&, Tipo, int, int, Casuale&)>;

/// Fills `lista` for the block whose menu shows `testo`, drawing from `casuale`; a text outside
/// the table leaves the list as it was.
void generaDaMenu(std::string_view testo, const Fascia& fascia, Lista& lista, Casuale& casuale,
                  const Smistatore& smistatore = smista);

/// Fills `lista` for block `blocco` (0 to 3) of a copy, drawing from `casuale`.
using GeneraBlocco =
    std::function<void(const Copia& copia, int blocco, Lista& lista, Casuale& casuale)>;

/// The dispatcher called for the copy's kind of that block in the copy's range, with the
/// copy's "cambio".
void generaBlocco(const Copia& copia, int blocco, Lista& lista, Casuale& casuale);

/// The "cambio" choices as the dialog and the messages name them.
inline constexpr std::array<std::string_view, 3> kTestiCambio = {"come capita", "senza cambio",
                                                                 "con il cambio"};
std::string_view testoCambio(Cambio cambio);

/// The one line that says why the job cannot be printed with its "cambio" choice (a kind of
/// one of its copies that cannot meet it), or none when every kind can. Asked before printing.
std::optional<std::string> cambioImpossibile(const Foglio& foglio);

/// Whether a block of `tipo` can practise `svista` under the "cambio" choice: its kind can give
/// the chance (puoEsercitare), and a targeted page drawn from a fixed seed under that choice
/// reaches its share (without carrying, no carry can be forgotten).
bool puoMirare(const Fascia& fascia, Tipo tipo, Svista svista, Cambio cambio);

/// The one line that names the blocks of a targeted sheet whose kind cannot give the chance for
/// its slip (puoMirare), and says they are drawn as always; none for an ordinary sheet or when
/// every block can. Said before printing.
std::optional<std::string> nonMirati(const Foglio& foglio);

/// The operations of one copy, block by block: the left column (or the only one) and the
/// right one.
struct OperazioniCopia {
    int blocchi = 1;
    bool dueColonne = false;
    // Empty texts by default construction: clang 14 crashes on a braced default here when it
    // builds the command-line reader's fuzz target, which links this library.
    std::array<std::array<std::string, Lista::kUltimo>, kMaxBlocchi> sinistra;
    std::array<std::array<std::string, Lista::kUltimo>, kMaxBlocchi> destra;
};

/// How many times a block is drawn again for operations already on the copy; after that a
/// repeat stays, so that a kind with few operations still makes its sheet.
inline constexpr int kTentativiSenzaRipetizioni = 20;

/// Makes a copy's operations: a list and a random source of the copy's own, made from its
/// seed, then the blocks filled in the order the sheet has always drawn them (in two columns the
/// first call of a block fills the right column and the second the left one). An operation
/// already on the copy is replaced by the same slot of the block drawn again, up to
/// kTentativiSenzaRipetizioni times, so that a copy has no repeats while its kinds can avoid
/// them (a mixed block keeps its mix: each slot keeps its kind of operation).
void generaCopia(const Copia& copia, const GeneraBlocco& genera, OperazioniCopia& operazioni);

}  // namespace numerello::lavoro
