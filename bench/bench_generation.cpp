// SPDX-License-Identifier: GPL-3.0-or-later
// How long one fill of ten slots takes for every recipe and every mixed set, how many attempts
// an accepted operation costs, and how much of the time the bare draws and tests take.

#include <benchmark/benchmark.h>

#include <string>

#include "generatori.h"
#include "ricette.h"
#include "strutture.h"

namespace {

using namespace numerello;

std::string nomeLimite(float limite) {
    if (limite == limiti::decimali999) {
        return "d999";
    }
    if (limite == limiti::decimali9999) {
        return "d9999";
    }
    return std::to_string(static_cast<long>(limite));
}

// One call of the dispatcher that fills ten slots, as a kind button makes it.
void riempiDieci(benchmark::State& stato, float limite, std::string_view codice) {
    semina(1);
    const std::uint64_t prima = tentativi();
    for (auto _ : stato) {
        smista(limite, codice, 1, 10);
        benchmark::DoNotOptimize(operazioni()[10].data());
    }
    const auto fatti = static_cast<double>(tentativi() - prima);
    stato.counters["attempts/op"] = fatti / (10.0 * static_cast<double>(stato.iterations()));
}

// The same fill with draws and tests only: no text, no list, no dispatch.
void soloEstrazioni(benchmark::State& stato, const Ricetta& ricetta) {
    semina(1);
    for (auto _ : stato) {
        conGeneratore(ricetta, [](const auto& generatore) {
            for (int accettate = 0; accettate < 10;) {
                const auto candidato = generatore.tenta();
                benchmark::DoNotOptimize(&candidato);
                accettate += generatore.passa(candidato) ? 1 : 0;
            }
        });
    }
}

const bool registrati = [] {
    for (const Ricetta& ricetta : kRicette) {
        if (ricetta.generatore == Generatore::nessuno) {
            continue;
        }
        const std::string nome = nomeLimite(ricetta.limite) + "/" + std::string(ricetta.codici[0]);
        benchmark::RegisterBenchmark(("smista/" + nome).c_str(), riempiDieci, ricetta.limite,
                                     ricetta.codici[0])
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("bare/" + nome).c_str(), soloEstrazioni, ricetta)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Miste& miste : kMiste) {
        benchmark::RegisterBenchmark(("smista/" + nomeLimite(miste.limite) + "/m").c_str(),
                                     riempiDieci, miste.limite, codici::miste)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
