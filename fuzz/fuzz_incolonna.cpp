// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an operation text for the column layout: it never crashes or overflows; a grid
// it gives has every square, rule and number inside it, its worked result is the solver's,
// and the typed operation gives the same grid as its text.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "colonna.h"
#include "operazione.h"
#include "risolutore.h"

namespace {

bool dentro(const numerello::Griglia& g, const numerello::Fila& f) {
    return f.riga >= 0 && f.riga < g.righe && f.da >= 0 && f.da <= f.a && f.a <= g.colonne;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace numerello;
    const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
    for (const ModoColonna modo : {ModoColonna{}, ModoColonna{true, true}}) {
        const auto g = incolonna(testo, modo);
        const auto op = leggiOperazione(testo);
        if (!g) {
            if (op && !op->inRiga && risolvi(*op) && op->genere != Genere::moltiplicazione &&
                op->genere != Genere::divisione && op->termini.size() == 2 &&
                op->termini[0] < 1'000'000'000'000 && op->termini[1] < 1'000'000'000'000) {
                std::abort();  // a small addition or subtraction with a result is always laid out
            }
            continue;
        }
        if (!op || op->inRiga) {
            std::abort();
        }
        const auto tipizzata = incolonna(*op, modo);
        if (!tipizzata || testoGriglia(*tipizzata, true) != testoGriglia(*g, true)) {
            std::abort();
        }
        if (g->righe <= 0 || g->colonne <= 0 ||
            g->quadretti.size() != static_cast<std::size_t>(g->righe * g->colonne)) {
            std::abort();
        }
        for (const Tratto& t : g->tratti) {
            if (t.x0 < 0 || t.x1 > g->colonne || t.y0 < 0 || t.y1 > g->righe ||
                (t.x0 != t.x1 && t.y0 != t.y1)) {
                std::abort();
            }
        }
        for (const auto* file : {&g->operandi, &g->intermedi, &g->prodotti}) {
            for (const Fila& f : *file) {
                if (!dentro(*g, f)) {
                    std::abort();
                }
            }
        }
        if (!dentro(*g, g->risultato) || (g->resto && !dentro(*g, *g->resto))) {
            std::abort();
        }
        const auto giusto = risolvi(*op);
        const auto letto = leggiRisultato(*g);
        if (!giusto || !letto || letto->milionesimi != giusto->milionesimi ||
            letto->resto != giusto->resto) {
            std::abort();
        }
        (void)testoGriglia(*g, true);
        (void)testoGriglia(*g, false);
    }
    return 0;
}
