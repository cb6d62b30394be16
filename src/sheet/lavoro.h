// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worksheet print job: for every copy a heading and one to four blocks of ten freshly
// invented operations, in one or two columns, with the copy's number and code at its foot, and
// when asked the answer keys; written to a Stampante.

#include <cstdint>

#include "chiavi.h"
#include "foglio.h"
#include "operazionicopia.h"
#include "stampante.h"

namespace numerello::lavoro {

/// How a print job ended.
enum class EsitoStampa {
    completato,  ///< every copy printed and the document ended
    annullato,   ///< stopped by the progress callback; the document was not ended
    guasto,      ///< the printer could not go on or could not end the document
};

/// Prints a worksheet job: every copy on its own page with its number and code at the foot,
/// then, when asked, the answer keys of all copies, several to a page. `avanzamento` is told
/// after each copy and after each page of keys (with the number of copies done); returning
/// false stops the job without ending the document. Each copy draws from its own seed, so the job
/// touches no random source of its caller's.
EsitoStampa stampaFoglio(Stampante& stampante, const Foglio& foglio,
                         const Avanzamento& avanzamento = {},
                         const GeneraBlocco& genera = generaBlocco);

}  // namespace numerello::lavoro
