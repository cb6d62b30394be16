// SPDX-License-Identifier: GPL-3.0-or-later
// How long the register's questions about slips take: the chances one operation gives for every
// slip (one run of every faulty procedure of the coach), and the slips that persist in a pupil's
// history of 200 pages of mixed practice, with a wrong answer in four made from the coach's own
// slips. The baseline is the coach's list of wrong outcomes, which the chances are counted from.

#include <benchmark/benchmark.h>

#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "allenatore.h"
#include "casuale.h"
#include "catalogo.h"
#include "occasioni.h"
#include "smista.h"
#include "strutture.h"

namespace {

using namespace numerello;

std::vector<std::string> operazioni(Tipo tipo, int pagine) {
    Casuale casuale(34);
    Lista lista;
    std::vector<std::string> tutte;
    const Fascia& fascia = *fasciaPerLimite(limiti::interi999999);
    for (int p = 0; p < pagine; ++p) {
        smista(lista, fascia, tipo, Lista::kPrimo, dati(tipo).ultimo, casuale);
        tutte.insert(tutte.end(), lista.begin(), lista.end());
    }
    return tutte;
}

void tutteLeOccasioniMiste(benchmark::State& state) {
    const std::vector<std::string> testi = operazioni(Tipo::miste, 10);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(tutteLeOccasioni(testi[i++ % testi.size()]));
    }
}

// Baseline: the coach's wrong outcomes of the same operations.
void esitiSbagliatiMisti(benchmark::State& state) {
    const std::vector<std::string> testi = operazioni(Tipo::miste, 10);
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(esitiSbagliati(testi[i++ % testi.size()]));
    }
}

// 200 pages of mixed practice; every fourth answer wrong with the first slip the coach has for
// it, the others right.
std::vector<Traccia> storia() {
    std::vector<Traccia> tracce;
    int n = 0;
    for (const std::string& testo : operazioni(Tipo::miste, 200)) {
        Traccia t{testo, Verdetto::giusta, std::nullopt};
        if (n++ % 4 == 0) {
            const std::vector<Diagnosi> esiti = esitiSbagliati(testo);
            if (!esiti.empty()) {
                t.verdetto = Verdetto::sbagliata;
                t.svista = esiti.front().svista;
            }
        }
        tracce.push_back(std::move(t));
    }
    return tracce;
}

void persistentiIn200Pagine(benchmark::State& state) {
    const std::vector<Traccia> tracce = storia();
    for (auto _ : state) {
        benchmark::DoNotOptimize(svistePersistenti(tracce));
    }
    state.counters["persistent"] = static_cast<double>(svistePersistenti(tracce).size());
}

BENCHMARK(tutteLeOccasioniMiste)->Unit(benchmark::kMicrosecond);
BENCHMARK(esitiSbagliatiMisti)->Unit(benchmark::kMicrosecond);
BENCHMARK(persistentiIn200Pagine)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
