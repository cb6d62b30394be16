// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer keys of a job's copies, after the copies' pages: each repeats the heading, the
// copy's number and code, and stands as the sheet does (the same blocks in the same columns,
// rows in the same order), every operation followed by its result; as many to a page as fit.

#include <array>
#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <utility>
#include <vector>

#include "foglio.h"
#include "operazionicopia.h"
#include "stampante.h"

namespace numerello::lavoro {

/// Told after each finished copy or page of keys (with the copies done, counted from 1);
/// returning false stops the job.
using Avanzamento = std::function<bool(std::int64_t copia)>;

class PagineSoluzioni {
  public:
    /// `totale` is the job's number of copies; `avanzamento` is told after each page of keys.
    PagineSoluzioni(Stampante& stampante, const Avanzamento& avanzamento, std::int64_t totale,
                    std::string intestazione = {})
        : stampante_(stampante),
          avanzamento_(avanzamento),
          totale_(totale),
          intestazione_(std::move(intestazione)) {}

    /// Prints the key of copy `numero`; `affiancate` when the sheet has its two columns side
    /// by side. False when the job must stop.
    bool aggiungi(std::int64_t numero, const Copia& copia, const OperazioniCopia& operazioni,
                  bool affiancate = true);

    /// Ends the last page of keys; false when the job must stop.
    bool chiudi();

  private:
    /// Makes room for `altezza` more points, on a new page when this one has not got them;
    /// false when the job must stop.
    bool spazio(double altezza);
    void stampa(std::span<const VoceStampata> voci);
    void stampa(std::initializer_list<VoceStampata> voci);
    bool avanza();

    Stampante& stampante_;
    const Avanzamento& avanzamento_;
    std::int64_t totale_;
    std::string intestazione_;
    double y_ = 0.0;  ///< height used on the current page of keys
    std::vector<VoceStampata> voci_;
};

}  // namespace numerello::lavoro
