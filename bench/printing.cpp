// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheet printing speed and memory: copies of 40 operations in two columns rendered to PDF
// through the Qt printer backend, with and without answer keys and QR codes, the print preview's
// memory for large jobs, and the job alone against the recording printer.

#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/resource.h>

#include <QApplication>
#include <QFileInfo>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QTemporaryDir>
#include <cstdint>
#include <string>
#include <vector>

#include "destinazioniqt.h"
#include "foglio.h"
#include "lavoro.h"
#include "nomi.h"
#include "stampanteqt.h"
#include "stampanteregistrata.h"
#include "strutture.h"

using namespace numerello;

namespace {

constexpr std::array<std::string_view, 4> kMenu = {nomi::addizioni2, nomi::sottrazioni,
                                                   nomi::moltiplicazioni2, nomi::divisioni2};

/// A sheet of the largest range, as the print dialog describes it.
Foglio foglio(double copie, bool soluzioni) {
    Foglio f;
    f.limite = limiti::interi999999;
    f.intestazione = "Verifica";
    f.blocchi = 4;
    for (std::size_t b = 0; b < kMenu.size(); ++b) {
        f.tipi[b] = std::string(kMenu[b]);
    }
    f.dueColonne = true;
    f.copie = copie;
    f.semeLavoro = 1;
    f.soluzioni = soluzioni;
    return f;
}

double piccoMemoriaMiB() {
    rusage uso{};
    getrusage(RUSAGE_SELF, &uso);
    return static_cast<double>(uso.ru_maxrss) / 1024.0;  // ru_maxrss is in KiB
}

void BM_PdfQuarantaOperazioniDueColonne(benchmark::State& stato) {
    const auto copie = static_cast<double>(stato.range(0));
    const Foglio f = foglio(copie, false);
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("fogli.pdf"));
    qint64 byte = 0;
    for (auto _ : stato) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(file);
        printer.setPageLayout(StampanteQt::impaginazione(QPageSize(QPageSize::A4)));
        StampanteQt stampante(printer);
        const auto esito = lavoro::stampaFoglio(stampante, f);
        // Columns too wide to stand side by side take two pages a copy.
        if (esito != lavoro::EsitoStampa::completato || stampante.pagine() < stato.range(0)) {
            stato.SkipWithError("the job did not complete a page or more per copy");
            break;
        }
        byte = QFileInfo(file).size();
    }
    stato.counters["pdf_KiB"] = static_cast<double>(byte) / 1024.0;
    stato.counters["peak_RSS_MiB"] = piccoMemoriaMiB();
    stato.counters["copies_per_s"] = benchmark::Counter(
        copie * static_cast<double>(stato.iterations()), benchmark::Counter::kIsRate);
}
// Run from the smallest job up: peak RSS only grows, so a flat value means the larger jobs
// needed no more memory than the smaller ones.
BENCHMARK(BM_PdfQuarantaOperazioniDueColonne)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Unit(benchmark::kMillisecond);

void BM_PdfCodiceQr(benchmark::State& stato) {
    // The QR code at each copy's foot: the same job to PDF without it (0) and with it (1), for
    // what it adds to a page in time and in size.
    const auto copie = stato.range(0);
    Foglio f = foglio(static_cast<double>(copie), false);
    f.codiceQr = stato.range(1) != 0;
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("qr.pdf"));
    destinazioni::Resoconto risultato;
    for (auto _ : stato) {
        risultato = destinazioni::salvaPdf(f, file, QPageSize(QPageSize::A4));
        if (risultato.esito != destinazioni::EsitoDestinazione::fatto || risultato.pagine < copie) {
            stato.SkipWithError("the job did not complete");
            break;
        }
    }
    stato.counters["pages"] = risultato.pagine;
    stato.counters["pdf_KiB"] = static_cast<double>(QFileInfo(file).size()) / 1024.0;
    stato.counters["pages_per_s"] = benchmark::Counter(
        static_cast<double>(risultato.pagine) * static_cast<double>(stato.iterations()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PdfCodiceQr)
    ->ArgsProduct({{100}, {0, 1}})
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_PdfConSoluzioni(benchmark::State& stato) {
    // The whole job as "Salva PDF..." runs it: copies, numbers and codes at their feet, then
    // the keys, drawn beside the target and renamed.
    const auto copie = stato.range(0);
    const Foglio f = foglio(static_cast<double>(copie), stato.range(1) != 0);
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("fogli.pdf"));
    destinazioni::Resoconto risultato;
    for (auto _ : stato) {
        risultato = destinazioni::salvaPdf(f, file, QPageSize(QPageSize::A4));
        if (risultato.esito != destinazioni::EsitoDestinazione::fatto ||
            risultato.pagine <= copie) {
            if (stato.range(1) != 0 || risultato.pagine < copie) {
                stato.SkipWithError("the job did not complete");
                break;
            }
        }
    }
    stato.counters["pages"] = risultato.pagine;
    stato.counters["pdf_KiB"] = static_cast<double>(QFileInfo(file).size()) / 1024.0;
    stato.counters["peak_RSS_MiB"] = piccoMemoriaMiB();
    stato.counters["copies_per_s"] =
        benchmark::Counter(static_cast<double>(copie) * static_cast<double>(stato.iterations()),
                           benchmark::Counter::kIsRate);
}
// From the smallest job up, as above: a flat peak means memory does not grow with copies.
BENCHMARK(BM_PdfConSoluzioni)
    ->ArgsProduct({{10, 100, 1000}, {0, 1}})
    ->Unit(benchmark::kMillisecond);

/// The heap memory the process uses now, in MiB (freed blocks kept by the allocator do not
/// count).
double memoriaInUsoMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

void BM_AnteprimaConSoluzioni(benchmark::State& stato) {
    // The print preview of a large job, as the print dialog shows it: the preview keeps every
    // page it shows as a picture in memory, so it draws at most its share of the copies (and
    // their keys). Its memory stays the same from that share on, whatever the copies asked.
    const auto copie = stato.range(0);
    const Foglio f = foglio(static_cast<double>(copie), true);
    double memoria = 0.0;
    int pagine = 0;
    for (auto _ : stato) {
        const double prima = memoriaInUsoMiB();
        QPrinter printer(QPrinter::HighResolution);
        destinazioni::prepara(printer, QPageSize(QPageSize::A4));
        QPrintPreviewWidget anteprima(&printer);
        QObject::connect(&anteprima, &QPrintPreviewWidget::paintRequested,
                         [&f](QPrinter* destinazione) { destinazioni::disegna(*destinazione, f); });
        anteprima.updatePreview();
        pagine = anteprima.pageCount();
        memoria = std::max(memoria, memoriaInUsoMiB() - prima);
    }
    stato.counters["pages"] = pagine;
    stato.counters["preview_MiB"] = memoria;
    stato.counters["peak_RSS_MiB"] = piccoMemoriaMiB();
}
// From the smallest job up: the preview's pages and memory level off at its share of copies.
BENCHMARK(BM_AnteprimaConSoluzioni)
    ->Arg(10)
    ->Arg(destinazioni::kCopieAnteprima)
    ->Arg(1000)
    ->Arg(100000)
    ->Unit(benchmark::kMillisecond);

void BM_LavoroSenzaDisegno(benchmark::State& stato) {
    // The job and the generation alone, for comparison with the rendering.
    const Foglio f = foglio(static_cast<double>(stato.range(0)), false);
    for (auto _ : stato) {
        StampanteRegistrata stampante;
        lavoro::stampaFoglio(stampante, f);
        benchmark::DoNotOptimize(stampante.righe.data());
    }
}
BENCHMARK(BM_LavoroSenzaDisegno)->Arg(100)->Unit(benchmark::kMillisecond);

void BM_PdfInColonnaConSoluzioni(benchmark::State& stato) {
    // Column copies of forty operations on 5 mm squares, each with its worked key on pages of
    // its own, to PDF: every square of the grid, every digit and rule drawn one by one.
    const auto copie = stato.range(0);
    Foglio f = foglio(static_cast<double>(copie), true);
    f.dueColonne = false;  // forty operations a copy
    f.inColonna = true;
    f.quadretti = kQuadrettiPiccoli;
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("colonne.pdf"));
    destinazioni::Resoconto risultato;
    for (auto _ : stato) {
        risultato = destinazioni::salvaPdf(f, file, QPageSize(QPageSize::A4));
        if (risultato.esito != destinazioni::EsitoDestinazione::fatto ||
            risultato.pagine < 2 * copie) {
            stato.SkipWithError("the job did not complete");
            break;
        }
    }
    stato.counters["pages"] = risultato.pagine;
    stato.counters["pdf_KiB"] = static_cast<double>(QFileInfo(file).size()) / 1024.0;
    stato.counters["peak_RSS_MiB"] = piccoMemoriaMiB();
    stato.counters["copies_per_s"] =
        benchmark::Counter(static_cast<double>(copie) * static_cast<double>(stato.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_PdfInColonnaConSoluzioni)
    ->Arg(100)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime();

void BM_LarghezzeDelleOperazioni(benchmark::State& stato) {
    // Measuring the texts of operations, as planning copies does: every text new, in one font.
    // Past a few hundred texts a font measures them from its pairs of characters.
    const auto testi = stato.range(0);
    std::vector<std::string> operazioni;
    operazioni.reserve(static_cast<std::size_t>(testi));
    for (std::int64_t i = 0; i < testi; ++i) {
        operazioni.push_back(std::to_string(1000 + i * 7919 % 9000) + " + " +
                             std::to_string(i % 997) + " =");
    }
    QTemporaryDir cartella;
    for (auto _ : stato) {
        QPdfWriter pdf(cartella.filePath(QStringLiteral("larghezze.pdf")));
        pdf.setResolution(1200);
        StampanteQt stampante(pdf);
        stampante.nomeCarattere("Arial");
        stampante.dimensioneCarattere(15.0f);
        double totale = 0.0;
        for (const std::string& testo : operazioni) {
            totale += stampante.larghezza(testo);
        }
        benchmark::DoNotOptimize(totale);
    }
    stato.counters["texts_per_s"] =
        benchmark::Counter(static_cast<double>(testi) * static_cast<double>(stato.iterations()),
                           benchmark::Counter::kIsRate);
}
BENCHMARK(BM_LarghezzeDelleOperazioni)
    ->Arg(100)
    ->Arg(1000)
    ->Arg(10000)
    ->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication applicazione(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) {
        return 1;
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
