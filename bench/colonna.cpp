// SPDX-License-Identifier: GPL-3.0-or-later
// How long working a page of operations in column takes: forty operation texts of one range
// and kind turned into worked grids, the results read back off them, and the grids drawn as
// text, for every range and kind.

#include <benchmark/benchmark.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "colonna.h"
#include "smista.h"
#include "strutture.h"

namespace {

using namespace numerello;

// A page of a column sheet: forty operations.
constexpr int kPagina = 40;

// Forty texts as the dispatcher makes them, ten at a time.
std::vector<std::string> pagina(const Fascia& fascia, Tipo tipo) {
    Casuale casuale(7);
    Lista lista;
    std::vector<std::string> testi;
    while (static_cast<int>(testi.size()) < kPagina) {
        smista(lista, fascia, tipo, Lista::kPrimo, dati(tipo).ultimo, casuale);
        testi.insert(testi.end(), lista.begin(), lista.end());
    }
    testi.resize(kPagina);
    return testi;
}

void incolonnaPagina(benchmark::State& stato, const Fascia* fascia, Tipo tipo) {
    const std::vector<std::string> testi = pagina(*fascia, tipo);
    int inColonna = 0;
    for (auto _ : stato) {
        inColonna = 0;
        for (const std::string& testo : testi) {
            const auto griglia = incolonna(testo);
            inColonna += griglia ? 1 : 0;
            benchmark::DoNotOptimize(griglia);
        }
    }
    stato.counters["in column"] = inColonna;
    stato.SetItemsProcessed(kPagina * stato.iterations());
}

// What a key needs besides the grid: the result read back off it, as a check.
void leggiPagina(benchmark::State& stato, const Fascia* fascia, Tipo tipo) {
    std::vector<Griglia> griglie;
    for (const std::string& testo : pagina(*fascia, tipo)) {
        if (auto griglia = incolonna(testo)) {
            griglie.push_back(std::move(*griglia));
        }
    }
    for (auto _ : stato) {
        for (const Griglia& griglia : griglie) {
            benchmark::DoNotOptimize(leggiRisultato(griglia));
        }
    }
    stato.SetItemsProcessed(static_cast<std::int64_t>(griglie.size()) * stato.iterations());
}

void testoPagina(benchmark::State& stato, const Fascia* fascia, Tipo tipo) {
    std::vector<Griglia> griglie;
    for (const std::string& testo : pagina(*fascia, tipo)) {
        if (auto griglia = incolonna(testo)) {
            griglie.push_back(std::move(*griglia));
        }
    }
    for (auto _ : stato) {
        for (const Griglia& griglia : griglie) {
            benchmark::DoNotOptimize(testoGriglia(griglia, true));
        }
    }
    stato.SetItemsProcessed(static_cast<std::int64_t>(griglie.size()) * stato.iterations());
}

const bool registrati = [] {
    for (const Fascia& fascia : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            if (!fascia.offre(d.tipo)) {
                continue;
            }
            // Benchmarks are named after the range as it is typed ("9.999", "decimali-999").
            const std::string nome = std::string(fascia.nome) + "/" + std::string(d.codice);
            benchmark::RegisterBenchmark(("incolonna/" + nome).c_str(), incolonnaPagina, &fascia,
                                         d.tipo)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    const Fascia* grande = fasciaPerLimite(limiti::interi999999);
    const Fascia* decimale = fasciaPerLimite(limiti::decimali9999);
    for (const auto& [fascia, tipo] :
         {std::pair{grande, Tipo::miste}, std::pair{decimale, Tipo::molt1}}) {
        const std::string nome = std::string(fascia->nome) + "/" + std::string(codice(tipo));
        benchmark::RegisterBenchmark(("leggi/" + nome).c_str(), leggiPagina, fascia, tipo)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("testo/" + nome).c_str(), testoPagina, fascia, tipo)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
