// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an operation text for the steps: they never crash; every square a step writes is
// inside the grid, and the steps together write each of the pupil's squares exactly once; the
// one step of an operation in a row is there exactly when the operation stays in a row by 10,
// 100 or 1.000.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>
#include <vector>

#include "colonna.h"
#include "operazione.h"
#include "passi.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace numerello;
    const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
    const auto op = leggiOperazione(testo);
    const auto inRiga = passoInRiga(testo);
    if (inRiga && (!op || !op->inRiga || inRiga->empty() || passoInRiga(*op) != inRiga)) {
        std::abort();
    }
    const auto g = incolonna(testo);
    if (!g) {
        return 0;
    }
    std::vector<int> scritti(g->quadretti.size(), 0);
    for (const Passo& passo : passi(*g)) {
        if (passo.frase.empty()) {
            std::abort();
        }
        for (const Posto& p : passo.posti) {
            if (p.riga < 0 || p.riga >= g->righe || p.colonna < 0 || p.colonna >= g->colonne) {
                std::abort();
            }
            if (!p.virgola) {
                ++scritti[static_cast<std::size_t>(p.riga * g->colonne + p.colonna)];
            }
        }
    }
    for (int r = 0; r < g->righe; ++r) {
        for (int c = 0; c < g->colonne; ++c) {
            const int volte = scritti[static_cast<std::size_t>(r * g->colonne + c)];
            if (volte > 1 || (dellAlunno(*g, r, c) && volte != 1)) {
                std::abort();
            }
        }
    }
    return 0;
}
