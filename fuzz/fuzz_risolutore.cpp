// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an operation text: the solver never crashes or overflows, and a result it gives
// is written as a text that the answer reader takes for exactly that result.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "risolutore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace numerello;
    const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
    const auto r = risolvi(testo);
    if (!r) {
        return 0;
    }
    // Every accepted text is an operation: it ends in " =", and solving it again agrees.
    if (testo.size() < 2 || testo.substr(testo.size() - 2) != " =" || risolvi(testo) != r) {
        std::abort();
    }
    // No result below zero; a whole division has a whole quotient and a whole remainder.
    if (r->milionesimi < 0 || r->resto < 0 || (!r->conResto && r->resto != 0)) {
        std::abort();
    }
    if (r->conResto && (r->milionesimi % kMilione != 0 || r->resto % kMilione != 0)) {
        std::abort();
    }
    const std::string scritto = testoRisultato(*r);
    const auto letto = leggiRisposta(scritto);
    if (giudica(*r, scritto) != Giudizio::giusto || !letto ||
        letto->milionesimi != r->milionesimi || letto->resto != r->resto) {
        std::abort();
    }
    return 0;
}
