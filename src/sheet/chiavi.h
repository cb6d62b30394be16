// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer keys of a job's row copies, after the copies' pages, to be marked at a glance:
// each copy's key under its title (its number, or "Ristampa", and its code) holds its columns
// of ten in the sheet's order, every operation flush right against one line of "=" and its
// result apart in bold in a column of its own. Keys of one-column sheets stand two or three
// across the page, the two columns of a two-column sheet side by side; as many to a page as fit,
// and every page, and every column of a page, starts with the title of the copy it shows.

#include <array>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <vector>

#include "foglio.h"
#include "operazionicopia.h"
#include "stampante.h"

namespace numerello::lavoro {

/// Told after each finished copy or page of keys (with the copies done, counted from 1);
/// returning false stops the job.
using Avanzamento = std::function<bool(std::int64_t copia)>;

/// The most columns of ten a page of keys holds side by side.
inline constexpr int kMaxColonneChiavi = 3;

class PagineSoluzioni {
  public:
    /// `totale` is the job's number of copies; `avanzamento` is told after each page of keys.
    PagineSoluzioni(Stampante& stampante, const Avanzamento& avanzamento, std::int64_t totale)
        : stampante_(stampante), avanzamento_(avanzamento), totale_(totale) {}

    /// Adds the key of a copy called `titolo` ("Scheda 3 di 25", "Ristampa"); `affiancate` when
    /// the sheet's two columns stand side by side in the key. Full pages are printed as they
    /// fill. False when the job must stop.
    bool aggiungi(const std::string& titolo, const Copia& copia, const OperazioniCopia& operazioni,
                  bool affiancate = true);

    /// Prints the last page of keys; false when the job must stop.
    bool chiudi();

  private:
    using Riga = std::vector<VoceStampata>;  ///< items placed from the left of their column

    /// Prints the page filled so far and starts an empty one; false when the job must stop.
    bool stampaPagina();

    Stampante& stampante_;
    const Avanzamento& avanzamento_;
    std::int64_t totale_;
    int colonnePagina_ = 0;                  ///< the keys across the page being filled; 0: empty
    double larghezzaColonna_ = 0.0;          ///< the room of each of them
    std::vector<std::vector<Riga>> pagina_;  ///< the lines of each, top to bottom
    std::size_t colonnaCorrente_ = 0;        ///< the one being filled
};

}  // namespace numerello::lavoro
