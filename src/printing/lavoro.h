// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worksheet print job: for every copy a heading and one to four blocks of ten freshly
// invented operations, in one or two columns, written to a Stampante.

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "casuale.h"
#include "catalogo.h"
#include "copie.h"
#include "foglio.h"
#include "stampante.h"
#include "strutture.h"

namespace numerello::lavoro {

/// How `genera` calls the dispatcher for one menu text.
struct Chiamata {
    std::string_view testo;   ///< menu text, compared exactly
    std::string_view codice;  ///< operation code passed to smista
    int ultimo;               ///< last slot passed to smista (the first is always 1)
};

/// The call of the dispatcher for a menu text; none for a text outside the table.
std::optional<Chiamata> chiamataPerMenu(std::string_view testo);

/// The dispatcher as the job calls it (smista): list, range, kind, first and last slot, source.
using Smistatore = std::function<void(Lista&, const Fascia&, Tipo, int, int, Casuale&)>;

/// Fills `lista` for the block whose menu shows `testo`, drawing from `casuale`; a text outside
/// the table leaves the list as it was.
void generaDaMenu(std::string_view testo, const Fascia& fascia, Lista& lista, Casuale& casuale,
                  const Smistatore& smistatore = smista);

/// The number of copies in a copies text (see copie.h).
using numerello::copieDaTesto;

/// Zone jumps between the two columns of a row, from the left operation text alone.
int saltiSeparatore(std::string_view operazione);

/// The settings of one job, read from the print dialog when OK is pressed.
struct Foglio {
    std::string comando;  ///< heading, UTF-8, taken as it is
    double copie = 0.0;
    int blocchi = 1;  ///< 1 to 4
    bool dueColonne = false;
};

/// Fills the job's operation list for block `ind` (0 to 3).
using Genera = std::function<void(int ind)>;
/// Told after each finished copy (counted from 1); returning false stops the job.
using Avanzamento = std::function<bool(std::int64_t copia)>;

enum class Esito {
    completato,  ///< every copy printed and the document ended
    annullato,   ///< stopped by the progress callback; the document was not ended
    guasto,      ///< the printer could not go on or could not end the document
};

/// Prints `foglio.copie` copies (those counted from 1 while the count is not above it), each
/// block being `lista` as `genera` leaves it, with no seeds, codes or keys.
Esito stampaFogli(Stampante& stampante, const Foglio& foglio, Lista& lista, const Genera& genera,
                  const Avanzamento& avanzamento = {});

/// Fills `lista` for block `blocco` (0 to 3) of a copy, drawing from `casuale`: the job makes
/// each copy's source from the copy's seed (casualeDellaCopia) before its first block.
using GeneraBlocco =
    std::function<void(const Copia& copia, int blocco, Lista& lista, Casuale& casuale)>;

/// The dispatcher called for the copy's kind of that block in the copy's range.
void generaBlocco(const Copia& copia, int blocco, Lista& lista, Casuale& casuale);

/// Prints a worksheet job: every copy on its own page with its number and code at the foot,
/// then, when asked, the answer keys of all copies, several to a page. `avanzamento` is told
/// after each copy and after each page of keys (with the number of copies done); returning
/// false stops the job without ending the document.
Esito stampaFoglio(Stampante& stampante, const numerello::Foglio& foglio,
                   const Avanzamento& avanzamento = {}, const GeneraBlocco& genera = generaBlocco);

}  // namespace numerello::lavoro
