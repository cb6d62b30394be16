// SPDX-License-Identifier: GPL-3.0-or-later
// How long checking the ten lines of the operations window takes: solving ten operation texts,
// reading ten pupil's answers, and both together, for every range and kind.

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <utility>

#include "casuale.h"
#include "catalogo.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace {

using namespace numerello;

// Benchmarks are named after the range as it is typed ("9.999", "decimali-999").
std::string nomeLimite(float limite) {
    const Fascia* fascia = fasciaPerLimite(limite);
    return fascia != nullptr ? std::string(fascia->nome) : std::to_string(limite);
}

// Ten lines as a kind button makes them, and ten answers as a pupil might write them: the
// right result, in the forms pupils use, on most lines; a wrong one and a blank one.
struct Dieci {
    std::array<std::string, 10> operazioni;
    std::array<std::string, 10> risposte;
};

Dieci prepara(float limite, std::string_view codice) {
    Casuale casuale(7);
    Lista lista;
    smista(lista, *fasciaPerLimite(limite), *tipoPerCodice(codice), 1, 10, casuale);
    Dieci dieci;
    for (int i = 0; i < 10; ++i) {
        const auto slot = static_cast<std::size_t>(i);
        dieci.operazioni[slot] = lista[i + 1];
        const auto r = risolvi(dieci.operazioni[slot]);
        std::string risposta = r ? testoRisultato(*r) : "";
        if (risposta.find(" resto ") != std::string::npos && i % 2 == 0) {
            risposta.replace(risposta.find(" resto "), 7, " r. ");
        }
        dieci.risposte[slot] = i == 3 ? "  1.234,5 " : i == 7 ? "" : "  " + risposta;
    }
    return dieci;
}

void risolviDieci(benchmark::State& stato, float limite, std::string_view codice) {
    const Dieci dieci = prepara(limite, codice);
    for (auto _ : stato) {
        for (const std::string& op : dieci.operazioni) {
            benchmark::DoNotOptimize(risolvi(op));
        }
    }
    stato.SetItemsProcessed(10 * stato.iterations());
}

void giudicaDieci(benchmark::State& stato, float limite, std::string_view codice) {
    const Dieci dieci = prepara(limite, codice);
    std::array<RisultatoEsatto, 10> attesi{};
    for (std::size_t i = 0; i < 10; ++i) {
        attesi[i] = risolvi(dieci.operazioni[i]).value_or(RisultatoEsatto{});
    }
    for (auto _ : stato) {
        for (std::size_t i = 0; i < 10; ++i) {
            benchmark::DoNotOptimize(giudica(attesi[i], dieci.risposte[i]));
        }
    }
    stato.SetItemsProcessed(10 * stato.iterations());
}

// What the operations window does when the pupil asks for a check: solve and judge ten lines.
void correggiDieci(benchmark::State& stato, float limite, std::string_view codice) {
    const Dieci dieci = prepara(limite, codice);
    int giuste = 0;
    for (auto _ : stato) {
        giuste = 0;
        for (std::size_t i = 0; i < 10; ++i) {
            const auto r = risolvi(dieci.operazioni[i]);
            giuste += r && giudica(*r, dieci.risposte[i]) == Giudizio::giusto ? 1 : 0;
        }
        benchmark::DoNotOptimize(giuste);
    }
    stato.counters["right"] = giuste;
}

const bool registrati = [] {
    for (float limite : limiti::tutti) {
        for (std::string_view codice : codici::tutti) {
            if (!fasciaPerLimite(limite)->offre(*tipoPerCodice(codice))) {
                continue;  // no recipe for this range and code
            }
            const std::string nome = nomeLimite(limite) + "/" + std::string(codice);
            benchmark::RegisterBenchmark(("correggi/" + nome).c_str(), correggiDieci, limite,
                                         codice);
        }
    }
    for (const auto& [limite, codice] : {std::pair{limiti::interi999999, codici::miste},
                                         std::pair{limiti::decimali9999, codici::molt1}}) {
        const std::string nome = nomeLimite(limite) + "/" + std::string(codice);
        benchmark::RegisterBenchmark(("risolvi/" + nome).c_str(), risolviDieci, limite, codice);
        benchmark::RegisterBenchmark(("giudica/" + nome).c_str(), giudicaDieci, limite, codice);
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
