// SPDX-License-Identifier: GPL-3.0-or-later
// How long one fill of ten slots takes for every recipe and every mixed set, how many draws and
// attempts an accepted operation costs, and how much of the time the bare draws and tests take.

#include <benchmark/benchmark.h>

#include <string>

#include "casuale.h"
#include "catalogo.h"
#include "generatori.h"
#include "ricette.h"
#include "smista.h"
#include "strutture.h"

namespace {

using namespace numerello;

// Benchmarks are named after the range as it is typed ("9.999", "decimali-999").
std::string nomeLimite(float limite) {
    const Fascia* fascia = fasciaPerLimite(limite);
    return fascia != nullptr ? std::string(fascia->nome) : std::to_string(limite);
}

// A seeded source with a count of its draws, used only while draws are counted, outside the
// timed loops.
class ConteggioEstrazioni : public Sorgente {
  public:
    ConteggioEstrazioni() { contata_.usa(this); }
    ConteggioEstrazioni(const ConteggioEstrazioni&) = delete;
    ConteggioEstrazioni& operator=(const ConteggioEstrazioni&) = delete;
    std::uint32_t estrai24() override {
        ++estratte_;
        return vera_.estrai24();
    }
    std::uint64_t estratte() const { return estratte_; }
    /// The source to draw from: its draws are counted.
    Casuale& casuale() { return contata_; }

  private:
    Casuale vera_{1};
    Casuale contata_;
    std::uint64_t estratte_ = 0;
};

constexpr int kRiempimentiContati = 200;

// One call of the dispatcher that fills ten slots, as a kind button makes it.
void riempiDieci(benchmark::State& stato, const Fascia* fascia, Tipo tipo) {
    Lista lista;
    {
        ConteggioEstrazioni conteggio;
        for (int i = 0; i < kRiempimentiContati; ++i) {
            smista(lista, *fascia, tipo, 1, 10, conteggio.casuale());
        }
        stato.counters["draws/op"] =
            static_cast<double>(conteggio.estratte()) / (10.0 * kRiempimentiContati);
    }
    Casuale casuale(1);
    for (auto _ : stato) {
        smista(lista, *fascia, tipo, 1, 10, casuale);
        benchmark::DoNotOptimize(lista[10].data());
    }
}

// The same fill with draws and tests only: no text, no list, no dispatch. The attempts are
// counted here, where the loop is the benchmark's own.
void soloEstrazioni(benchmark::State& stato, const Ricetta& ricetta) {
    Casuale casuale(1);
    std::uint64_t tentativi = 0;
    for (auto _ : stato) {
        conGeneratore(ricetta, [&tentativi, &casuale](const auto& generatore) {
            for (int accettate = 0; accettate < 10; ++tentativi) {
                const auto candidato = generatore.tenta(casuale);
                benchmark::DoNotOptimize(&candidato);
                accettate += generatore.passa(candidato) ? 1 : 0;
            }
        });
    }
    stato.counters["attempts/op"] =
        static_cast<double>(tentativi) / (10.0 * static_cast<double>(stato.iterations()));
}

const bool registrati = [] {
    for (const Ricetta& ricetta : kRicette) {
        if (ricetta.generatore == Generatore::nessuno) {
            continue;
        }
        const std::string nome = nomeLimite(ricetta.limite) + "/" + std::string(ricetta.codici[0]);
        benchmark::RegisterBenchmark(("smista/" + nome).c_str(), riempiDieci,
                                     fasciaPerLimite(ricetta.limite),
                                     *tipoPerCodice(ricetta.codici[0]))
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("bare/" + nome).c_str(), soloEstrazioni, ricetta)
            ->Unit(benchmark::kMicrosecond);
    }
    for (const Miste& miste : kMiste) {
        benchmark::RegisterBenchmark(("smista/" + nomeLimite(miste.limite) + "/m").c_str(),
                                     riempiDieci, fasciaPerLimite(miste.limite), Tipo::miste)
            ->Unit(benchmark::kMicrosecond);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
