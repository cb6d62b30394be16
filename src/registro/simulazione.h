// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Plausible practice for a class, made from the coach's own slips: each pupil has a skill that
// grows over a school year and a few habitual slips whose wrong answers are those of the coach's
// faulty procedures, some fading, some staying. For pictures of the register's window, for
// benchmarks and for trying the window; the same seed gives the same pages.

#include <QString>

#include <cstdint>
#include <vector>

#include "pagina.h"
#include "registro.h"

namespace numerello {

struct OpzioniSimulazione {
    int pagine = 200;        ///< pages per pupil
    std::uint64_t seme = 1;  ///< the same seed, the same pages
    int alunni = 24;         ///< pupils made up when the class has none
    /// The end of the school year, milliseconds since 1970 UTC; the year is the 270 days before.
    std::int64_t fine = 0;
};

/// What a simulation did.
struct Simulazione {
    Classe classe;
    int alunni = 0;
    int pagine = 0;
    int operazioni = 0;
};

/// The pages of one made-up pupil, oldest first: rows and columns, checks, help, slips.
std::vector<PaginaPratica> pagineSimulate(std::uint64_t seme, int pagine, std::int64_t fine);

/// Fills the class (created when missing; made-up pupils when it has none) with `pagine` pages
/// per pupil (each pupil's pages in one transaction).
Risultato<Simulazione> simula(Registro& registro, const QString& classe,
                              const OpzioniSimulazione& opzioni);

}  // namespace numerello
