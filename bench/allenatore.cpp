// SPDX-License-Identifier: GPL-3.0-or-later
// How long the coach takes to name a slip in the largest ranges: for each kind, forty
// operations, each with a wrong answer that no slip gives (the coach runs every faulty
// procedure before it falls silent: its slowest case) and with the least preferred slip's own
// answer. The baseline is the practice check of the same answers, which the coach follows.

#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "allenatore.h"
#include "casuale.h"
#include "catalogo.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace {

using namespace numerello;

constexpr int kPagina = 40;

struct Domanda {
    std::string operazione;
    std::string risposta;
};

// Forty operations as the dispatcher makes them, each with a wrong answer: one that no slip
// gives (the right result plus a little) or the last slip's own.
std::vector<Domanda> pagina(const Fascia& fascia, Tipo tipo, bool daUnaSvista) {
    Casuale casuale(7);
    Lista lista;
    std::vector<Domanda> domande;
    while (static_cast<int>(domande.size()) < kPagina) {
        smista(lista, fascia, tipo, Lista::kPrimo, dati(tipo).ultimo, casuale);
        for (const std::string& testo : lista) {
            RisultatoEsatto r = *risolvi(testo);
            if (daUnaSvista) {
                const std::vector<Diagnosi> esiti = esitiSbagliati(testo);
                if (esiti.empty()) {
                    continue;
                }
                r = esiti.back().risultato;
            } else {
                r.milionesimi += 7 * kMilione + 1;
            }
            domande.push_back({testo, testoRisultato(r)});
        }
    }
    domande.resize(kPagina);
    return domande;
}

void diagnosticaPagina(benchmark::State& stato, const Fascia* fascia, Tipo tipo, bool daUnaSvista) {
    const std::vector<Domanda> domande = pagina(*fascia, tipo, daUnaSvista);
    int trovate = 0;
    for (auto _ : stato) {
        trovate = 0;
        for (const Domanda& d : domande) {
            const auto diagnosi = diagnostica(d.operazione, std::string_view(d.risposta));
            trovate += diagnosi ? 1 : 0;
            benchmark::DoNotOptimize(diagnosi);
        }
    }
    stato.counters["found"] = trovate;
    stato.counters["per answer"] = benchmark::Counter(
        static_cast<double>(kPagina),
        benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    stato.SetItemsProcessed(kPagina * stato.iterations());
}

// The baseline: the practice check of the same answers.
void giudicaPagina(benchmark::State& stato, const Fascia* fascia, Tipo tipo) {
    const std::vector<Domanda> domande = pagina(*fascia, tipo, false);
    for (auto _ : stato) {
        for (const Domanda& d : domande) {
            const auto giusto = risolvi(d.operazione);
            benchmark::DoNotOptimize(giudica(*giusto, d.risposta, quozienteDecimale(d.operazione)));
        }
    }
    stato.SetItemsProcessed(kPagina * stato.iterations());
}

const bool registrati = [] {
    for (const Fascia* fascia :
         {fasciaPerLimite(limiti::interi999999), fasciaPerLimite(limiti::decimali9999)}) {
        for (const DatiTipo& d : kDatiTipi) {
            if (!fascia->offre(d.tipo)) {
                continue;
            }
            const std::string nome = std::string(fascia->nome) + "/" + std::string(d.codice);
            benchmark::RegisterBenchmark(("nessuna/" + nome).c_str(), diagnosticaPagina, fascia,
                                         d.tipo, false)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("ultima/" + nome).c_str(), diagnosticaPagina, fascia,
                                         d.tipo, true)
                ->Unit(benchmark::kMicrosecond);
            benchmark::RegisterBenchmark(("giudica/" + nome).c_str(), giudicaPagina, fascia, d.tipo)
                ->Unit(benchmark::kMicrosecond);
        }
    }
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
