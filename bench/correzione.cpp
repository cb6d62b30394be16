// SPDX-License-Identifier: GPL-3.0-or-later
// How long checking a pupil's page of ten operations takes, as the "Correggi" button does it:
// finding each operation again among the lines, solving it exactly and reading the answer.
// Pages for every range and kind, right and with lines added, changed and wrong, and the
// solver and the reader alone.

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "correzione.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace {

using namespace numerello;

struct Pagina {
    std::vector<std::string> operazioni;
    std::string giusta;       // every answer right, as the program writes numbers
    std::string pasticciata;  // a name on top, one operation rewritten, one line gone, one wrong
};

Pagina pagina(float limite, std::string_view codice) {
    Casuale casuale(7);
    Lista lista;
    smista(lista, *fasciaPerLimite(limite), *tipoPerCodice(codice), 1, 10, casuale);
    Pagina p;
    p.pasticciata = "Giulia\r\n";
    for (int slot = Lista::kPrimo; slot <= Lista::kUltimo; ++slot) {
        const std::string& op = lista[slot];
        p.operazioni.push_back(op);
        const auto risultato = risolvi(op);
        const std::string risposta = risultato ? testoRisultato(*risultato) : "";
        p.giusta += op + " " + risposta + "\r\n";
        switch (slot) {
            case 3:
                p.pasticciata += "1" + op + " " + risposta + "\r\n";
                break;
            case 5:
                break;
            case 7:
                p.pasticciata += op + " " + risposta + "1\r\n";
                break;
            default:
                p.pasticciata += op + "\r\n" + risposta + "\r\n";
                break;
        }
    }
    return p;
}

void correggiPagina(benchmark::State& stato, float limite, std::string_view codice,
                    bool pasticciata) {
    const Pagina p = pagina(limite, codice);
    const std::string& testo = pasticciata ? p.pasticciata : p.giusta;
    for (auto _ : stato) {
        const Correzione c = correggi(p.operazioni, testo);
        benchmark::DoNotOptimize(c.operazioni.data());
    }
}

void soloRisolutore(benchmark::State& stato) {
    const Pagina p = pagina(limiti::interi999999, codici::miste);
    for (auto _ : stato) {
        for (const std::string& op : p.operazioni) {
            auto r = risolvi(op);
            benchmark::DoNotOptimize(r);
        }
    }
}

void soloLettore(benchmark::State& stato) {
    const std::vector<std::string> risposte = {
        "68",    "1.234",  "6912",      "12,50",         "0,125",
        "9 r 5", "9 r. 5", "9 resto 5", "9 con resto 5", " 999.999 "};
    for (auto _ : stato) {
        for (const std::string& r : risposte) {
            auto letta = leggiRisposta(r);
            benchmark::DoNotOptimize(letta);
        }
    }
}

struct Tipo {
    const char* nome;
    float limite;
    std::string_view codice;
};

const bool registrati = [] {
    const Tipo tipi[] = {
        {"100/+2", limiti::interi100, codici::add2},
        {"500/:2", limiti::interi500, codici::div2},
        {"999/x2", limiti::interi999, codici::molt2},
        {"9999/:1", limiti::interi9999, codici::div1},
        {"99999/x3", limiti::interi99999, codici::molt3},
        {"999999/m", limiti::interi999999, codici::miste},
        {"d999/x2", limiti::decimali999, codici::molt2},
        {"d9999/:1", limiti::decimali9999, codici::div1},
    };
    for (const Tipo& t : tipi) {
        for (const bool pasticciata : {false, true}) {
            const std::string nome =
                std::string("correggi/") + t.nome + (pasticciata ? "/pasticciata" : "/giusta");
            benchmark::RegisterBenchmark(nome.c_str(), correggiPagina, t.limite, t.codice,
                                         pasticciata);
        }
    }
    benchmark::RegisterBenchmark("risolvi/dieci", soloRisolutore);
    benchmark::RegisterBenchmark("leggiRisposta/dieci", soloLettore);
    return true;
}();

}  // namespace

BENCHMARK_MAIN();
