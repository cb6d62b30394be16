// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's register window on a class that practised: opening the window on a register of
// 30 pupils x 200 pages (about 60,000 operations) and on one ten times that (30 pupils x 2000
// pages), and showing a pupil's view with its two charts drawn. The registers are made once by
// the register's simulation and kept beside the benchmark (bench-registro-*.sqlite) for the next
// runs. Target: under 150 ms for each.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QChartView>
#include <QDateTime>
#include <QFileInfo>
#include <QListWidget>

#include <cstdio>
#include <map>
#include <memory>

#include "aspetto.h"
#include "finestraregistro.h"
#include "registro.h"
#include "simulazione.h"

using namespace numerello;

namespace {

constexpr int kAlunni = 30;

// The register of 30 pupils with `pagine` pages each, made once.
Registro& registroDi(int pagine) {
    static std::map<int, std::unique_ptr<Registro>> aperti;
    auto& r = aperti[pagine];
    if (r == nullptr) {
        const QString percorso =
            QStringLiteral("bench-registro-%1x%2.sqlite").arg(kAlunni).arg(pagine);
        const bool cera = QFileInfo::exists(percorso);
        auto aperto = Registro::apri({percorso, 5000});
        if (!aperto.ok()) {
            std::fprintf(stderr, "%s\n", qPrintable(aperto.errore().messaggio));
            std::abort();
        }
        r = std::move(aperto.valore());
        if (!cera) {
            OpzioniSimulazione opzioni;
            opzioni.pagine = pagine;
            opzioni.alunni = kAlunni;
            opzioni.seme = 34;
            opzioni.fine = QDateTime::currentMSecsSinceEpoch();
            if (!simula(*r, QStringLiteral("4\u00aa A"), opzioni).ok()) {
                std::abort();
            }
        }
    }
    return *r;
}

void processa() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

// Opening the window: the classes, the pupils, the class table and the first pupil's view, shown
// and painted once.
void BM_ApriRegistro(benchmark::State& stato) {
    Registro& registro = registroDi(static_cast<int>(stato.range(0)));
    for (auto _ : stato) {
        auto* f = new FinestraRegistro(registro);
        f->show();
        f->repaint();
        processa();
        stato.PauseTiming();
        f->close();
        delete f;
        processa();
        stato.ResumeTiming();
    }
    stato.counters["operazioni"] = static_cast<double>(kAlunni * stato.range(0) * 10);
}
BENCHMARK(BM_ApriRegistro)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// A pupil chosen: the pages read, the charts made and drawn.
void BM_GraficiAlunno(benchmark::State& stato) {
    Registro& registro = registroDi(static_cast<int>(stato.range(0)));
    FinestraRegistro f(registro);
    f.show();
    processa();
    auto* lista = f.findChild<QListWidget*>(QStringLiteral("lstalunni"));
    auto* quote = f.findChild<QChartView*>(QStringLiteral("graficoquote"));
    auto* sviste = f.findChild<QChartView*>(QStringLiteral("graficosviste"));
    int riga = 0;
    for (auto _ : stato) {
        riga = (riga + 1) % lista->count();
        lista->setCurrentRow(riga);
        quote->repaint();
        sviste->repaint();
        benchmark::DoNotOptimize(quote->grab());
        benchmark::DoNotOptimize(sviste->grab());
    }
}
BENCHMARK(BM_GraficiAlunno)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond)->UseRealTime();

// What the window asks of the register, alone: the class table, and a pupil's series, slips that
// persist and latest pages; the rest of the times above is the window's.
void BM_TabellaSola(benchmark::State& stato) {
    Registro& registro = registroDi(static_cast<int>(stato.range(0)));
    const Classe classe = registro.classi()->front();
    for (auto _ : stato) {
        benchmark::DoNotOptimize(registro.tabellaClasse(classe.id));
    }
}
BENCHMARK(BM_TabellaSola)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

void BM_AlunnoSolo(benchmark::State& stato) {
    Registro& registro = registroDi(static_cast<int>(stato.range(0)));
    const std::vector<Alunno> alunni = *registro.alunni(registro.classi()->front().id);
    std::size_t i = 0;
    for (auto _ : stato) {
        const std::int64_t id = alunni[i++ % alunni.size()].id;
        benchmark::DoNotOptimize(registro.quantePagine(id));
        benchmark::DoNotOptimize(registro.serie(id, kDueSettimane));
        benchmark::DoNotOptimize(registro.persistenti(id));
        benchmark::DoNotOptimize(registro.ultimePagine(id, FinestraRegistro::kUltimePagine));
    }
}
BENCHMARK(BM_AlunnoSolo)->Arg(200)->Arg(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    preparaAspetto();
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
