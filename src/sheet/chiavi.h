// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The answer keys of a job's copies, as many to a page as fit, after the copies' pages.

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
    PagineSoluzioni(Stampante& stampante, const Avanzamento& avanzamento, std::int64_t totale)
        : stampante_(stampante), avanzamento_(avanzamento), totale_(totale) {}

    /// Prints the key of copy `numero`; false when the job must stop.
    bool aggiungi(std::int64_t numero, const Copia& copia, const OperazioniCopia& operazioni);

    /// Ends the last page of keys; false when the job must stop.
    bool chiudi();

  private:
    void aggiungiColonna(int numero, const std::array<std::string, Lista::kUltimo>& testi);
    void stampa(std::span<const VoceStampata> voci);
    void stampa(std::initializer_list<VoceStampata> voci);
    bool avanza();

    Stampante& stampante_;
    const Avanzamento& avanzamento_;
    std::int64_t totale_;
    double y_ = 0.0;  ///< height used on the current page of keys
    std::vector<std::pair<std::string, std::array<std::string, Lista::kUltimo>>> righe_;
    std::vector<VoceStampata> voci_;
};

}  // namespace numerello::lavoro
