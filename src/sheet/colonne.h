// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A copy in column on squared paper: a light grey grid over the writing area, each operation in
// a cell of its own with its number, every digit in a square; the key draws the same cells
// worked out. Operations that stay in a row (by 10, 100, 1.000) are written in a row in their
// cell.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "disegnogriglia.h"
#include "foglio.h"
#include "operazionicopia.h"
#include "stampante.h"

namespace numerello::lavoro {

/// The room of a cell's number, left of its operation, and between two cells side by side, in
/// millimetres: two small squares or one large one. Rows of cells are one square apart.
inline constexpr double kSpazioNumero = 10.0;
inline constexpr int kRigheTraCelle = 1;
/// The largest size of a cell's number, in points.
inline constexpr double kPuntiMassimiNumero = 12.0;

/// Where a column page's squares are, in points from the top left of the printable area.
struct Quadrettatura {
    double x = 0.0;  ///< left edge of the first column of squares
    double y = 0.0;  ///< top edge of the first row
    double lato = 0.0;
    int colonne = 0;
    int righe = 0;
};

/// Told after each finished page; false stops the job.
using PaginaFatta = std::function<bool()>;

/// How the job's options ask a copy's operations to be written in column.
ModoColonna modoColonna(const Foglio& foglio, const Copia& copia);

/// The title of every page of a copy's key: "Soluzioni", the copy's number and its code.
std::string titoloChiave(std::int64_t numero, std::optional<std::int64_t> totale,
                         const std::string& codice);

/// Prints copy `numero` of a job of `totale` copies in column: as many pages as it takes, each
/// ending with its foot (which names the page when there are several) and a new page. With
/// `soluzione` it prints the copy's key instead: the same cells worked out at the same places
/// on the same pages, every page under the title "Soluzioni", the copy's number and its code.
/// Returns false when the printer cannot go on or `paginaFatta` says stop.
bool stampaCopiaInColonna(Stampante& stampante, const Foglio& foglio, const Copia& copia,
                          const OperazioniCopia& operazioni, std::int64_t numero,
                          std::optional<std::int64_t> totale, bool soluzione,
                          const PaginaFatta& paginaFatta = {});

}  // namespace numerello::lavoro
