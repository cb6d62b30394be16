// SPDX-License-Identifier: GPL-3.0-or-later
// Trips through the windows as a user makes them: a range and "!", a kind, About and OK, the
// print dialog and Annulla, Esci back to the start. Reports the time of a trip and how much
// the memory in use grows per trip once the program has warmed up.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QListWidget>
#include <QPushButton>
#include <QTest>

#include "aspetto.h"
#include "info.h"
#include "inizio.h"
#include "navigazione.h"
#include "quizza.h"
#include "stampa.h"
#include "strutture.h"

using namespace numerello;

namespace {

template <typename Finestra>
Finestra* aperta() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<Finestra*>(w); f != nullptr && f->isVisible()) {
            return f;
        }
    }
    return nullptr;
}

void distruggiChiuse() {
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCoreApplication::processEvents();
}

/// Resident memory in KiB, from /proc.
double residenteKiB() {
    QFile stato(QStringLiteral("/proc/self/statm"));
    if (!stato.open(QIODevice::ReadOnly)) {
        return 0;
    }
    const QList<QByteArray> campi = stato.readAll().split(' ');
    return campi.size() > 1 ? campi[1].toDouble() * 4.0 : 0.0;
}

void click(QPushButton* pulsante) {
    QTest::mouseClick(pulsante, Qt::LeftButton);
}

/// One trip, from a start window back to a start window.
void giro(int riga) {
    Inizio* inizio = aperta<Inizio>();
    QListWidget* lista = inizio->findChild<QListWidget*>(QStringLiteral("lst"));
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {},
                      lista->visualItemRect(lista->item(riga)).center());
    click(inizio->findChild<QPushButton*>(QStringLiteral("cmdvai")));
    distruggiChiuse();
    Quizza* quizza = aperta<Quizza>();
    click(quizza->findChild<QPushButton*>(QStringLiteral("cmdadd2")));
    click(quizza->findChild<QPushButton*>(QStringLiteral("cmdinfo")));
    click(aperta<Info>()->findChild<QPushButton*>(QStringLiteral("cmdok")));
    click(quizza->findChild<QPushButton*>(QStringLiteral("cmdstampa")));
    click(aperta<Stampa>()->findChild<QPushButton*>(QStringLiteral("cmdannulla")));
    distruggiChiuse();
    click(quizza->findChild<QPushButton*>(QStringLiteral("cmdesci")));
    distruggiChiuse();
}

void BM_GiroDelleFinestre(benchmark::State& stato) {
    apriInizio();
    const int righe = aperta<Inizio>()->findChild<QListWidget*>(QStringLiteral("lst"))->count();
    constexpr int kRiscaldamento = 50;
    for (int i = 0; i < kRiscaldamento; ++i) {
        giro(i % righe);
    }
    const double prima = residenteKiB();
    int giri = 0;
    for (auto _ : stato) {
        giro(giri++ % righe);
    }
    stato.counters["RSS_growth_KiB_per_trip"] = giri > 0 ? (residenteKiB() - prima) / giri : 0.0;
    stato.counters["RSS_MiB"] = residenteKiB() / 1024.0;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        w->close();
    }
    distruggiChiuse();
}
// 300 trips as a user might make in a long lesson, and 2000 to see where the growth stops.
BENCHMARK(BM_GiroDelleFinestre)->Iterations(300)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GiroDelleFinestre)->Iterations(2000)->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication applicazione(argc, argv);
    preparaAspetto();
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
