// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The foot of a copy's page, in small type at the bottom right: the copy's number and code.

#include <cstdint>
#include <optional>
#include <string>
#include <utility>

#include "stampante.h"

namespace numerello::lavoro {

struct Piede {
    std::string numero;  ///< "Scheda 3 di 25"
    std::string codice;  ///< empty when the copy has none
};

/// "Scheda 3 di 25", or "Scheda 3" when the job has no end.
std::string numeroScheda(std::int64_t numero, std::optional<std::int64_t> totale);

/// The foot of page `pagina` (from 0) of a copy that takes `pagine` pages: the number is
/// followed by "pagina 2 di 2" when the copy takes more than one.
Piede piedeDellaPagina(const Piede& piede, int pagina, int pagine);

/// Where the foot's texts start, in the foot's font (in effect): the number and the code.
std::pair<double, double> postiPiede(const Stampante& stampante, const Piede& piede);

/// Prints the foot. The blocks' font is in effect afterwards, as after a copy without a foot.
void stampaPiede(Stampante& stampante, const Piede& piede);

}  // namespace numerello::lavoro
