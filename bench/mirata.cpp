// SPDX-License-Identifier: GPL-3.0-or-later
// How long a targeted page takes in the largest range: for each kind, a page drawn for a slip it
// gives (the rarest one where it matters: a zero that lends gives the chance in 1 subtraction in
// 6 there), each time from a new seed; and the rarest chance of all, in a smaller range. The
// baseline is the ordinary page of the same kind, which the targeted page draws first.

#include <benchmark/benchmark.h>

#include <cstdint>

#include "allenatore.h"
#include "casuale.h"
#include "catalogo.h"
#include "mirata.h"
#include "smista.h"
#include "strutture.h"

namespace {

using namespace numerello;

struct Caso {
    Tipo tipo;
    Svista svista;
};

constexpr Caso kCasi[] = {
    {Tipo::add2, Svista::sommaTuttaSotto},      {Tipo::add3, Svista::riportoDimenticato},
    {Tipo::sott, Svista::prestitoSulloZero},    {Tipo::molt1, Svista::riportoMoltiplicato},
    {Tipo::molt2, Svista::parzialeNonSpostato}, {Tipo::molt3, Svista::riportoDimenticato},
    {Tipo::div1, Svista::zeroNelQuoziente},     {Tipo::div2, Svista::zeroNelQuoziente},
    {Tipo::miste, Svista::cifreScambiate},
};

const Fascia& piuGrande() {
    return *fasciaPerLimite(limiti::interi999999);
}

void paginaMirataGrande(benchmark::State& state) {
    const Caso& caso = kCasi[state.range(0)];
    std::uint64_t seme = 1;
    std::int64_t estrazioni = 0;
    for (auto _ : state) {
        Lista lista;
        Casuale casuale(seme++);
        const PaginaMirata p = paginaMirata(lista, piuGrande(), caso.tipo, caso.svista, casuale);
        estrazioni += p.estrazioni;
        benchmark::DoNotOptimize(lista);
    }
    state.SetLabel(std::string(codice(caso.tipo)) + " " +
                   std::string(etichetta(caso.svista, false)));
    state.counters["drawn again"] =
        benchmark::Counter(static_cast<double>(estrazioni), benchmark::Counter::kAvgIterations);
}

// The rarest chance of the table: a zero that lends, in 1 subtraction up to 500 in 25.
void paginaMirataRara(benchmark::State& state) {
    std::uint64_t seme = 1;
    std::int64_t estrazioni = 0;
    for (auto _ : state) {
        Lista lista;
        Casuale casuale(seme++);
        const PaginaMirata p = paginaMirata(lista, *fasciaPerLimite(limiti::interi500), Tipo::sott,
                                            Svista::prestitoSulloZero, casuale);
        estrazioni += p.estrazioni;
        benchmark::DoNotOptimize(lista);
    }
    state.counters["drawn again"] =
        benchmark::Counter(static_cast<double>(estrazioni), benchmark::Counter::kAvgIterations);
}

// Baseline: the ordinary page.
void paginaSolitaGrande(benchmark::State& state) {
    const Caso& caso = kCasi[state.range(0)];
    std::uint64_t seme = 1;
    for (auto _ : state) {
        Lista lista;
        Casuale casuale(seme++);
        smista(lista, piuGrande(), caso.tipo, Lista::kPrimo, dati(caso.tipo).ultimo, casuale);
        benchmark::DoNotOptimize(lista);
    }
    state.SetLabel(std::string(codice(caso.tipo)));
}

BENCHMARK(paginaMirataGrande)->DenseRange(0, std::size(kCasi) - 1)->Unit(benchmark::kMillisecond);
BENCHMARK(paginaMirataRara)->Unit(benchmark::kMillisecond);
BENCHMARK(paginaSolitaGrande)->DenseRange(0, std::size(kCasi) - 1)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
