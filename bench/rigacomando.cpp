// SPDX-License-Identifier: GPL-3.0-or-later
// The memory of `numerello scheda ... --pdf -`: the built program run as a user runs it, its
// standard output into /dev/null, its peak resident memory read from the kernel when it ends
// (times and rates are wall-clock: the work is the child's).
// The baseline is the same job written to a file, which streams page by page: --pdf - should
// need no more, whatever the number of copies.

#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

namespace {

/// How a run of the program ended and the most memory it held, in MiB.
struct Misura {
    bool riuscita = false;
    double piccoMiB = 0.0;
};

Misura esegui(std::int64_t copie, const std::string& pdf) {
    std::vector<std::string> argomenti = {"numerello",
                                          "scheda",
                                          "--intervallo",
                                          "999.999",
                                          "--operazioni",
                                          "40",
                                          "--colonne",
                                          "2",
                                          "--tipi",
                                          "Miste",
                                          "--copie",
                                          std::to_string(copie),
                                          "--soluzioni",
                                          "--seme",
                                          "1",
                                          "--pdf",
                                          pdf};
    std::vector<char*> argv;
    for (std::string& a : argomenti) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    const pid_t figlio = ::fork();
    if (figlio == 0) {
        const int nulla = ::open("/dev/null", O_WRONLY);
        ::dup2(nulla, STDOUT_FILENO);
        ::unsetenv("DISPLAY");
        ::unsetenv("WAYLAND_DISPLAY");
        ::execv(NUMERELLO_PROGRAMMA, argv.data());
        ::_exit(127);
    }
    int stato = 0;
    rusage uso{};
    if (figlio < 0 || ::wait4(figlio, &stato, 0, &uso) != figlio) {
        return {};
    }
    // ru_maxrss is in KiB.
    return {WIFEXITED(stato) && WEXITSTATUS(stato) == 0,
            static_cast<double>(uso.ru_maxrss) / 1024.0};
}

void misura(benchmark::State& stato, const std::string& pdf) {
    const std::int64_t copie = stato.range(0);
    Misura ultima;
    for (auto _ : stato) {
        ultima = esegui(copie, pdf);
        if (!ultima.riuscita) {
            stato.SkipWithError("the program did not write the document");
            break;
        }
    }
    stato.counters["peak_RSS_MiB"] = ultima.piccoMiB;
    stato.counters["copies_per_s"] =
        benchmark::Counter(static_cast<double>(copie) * static_cast<double>(stato.iterations()),
                           benchmark::Counter::kIsRate);
}

void BM_PdfSulloStandardOutput(benchmark::State& stato) {
    misura(stato, "-");
}
BENCHMARK(BM_PdfSulloStandardOutput)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

/// The baseline: the same job to a file.
void BM_PdfInUnFile(benchmark::State& stato) {
    const std::filesystem::path cartella = std::filesystem::temp_directory_path() /
                                           ("bench_rigacomando_" + std::to_string(::getpid()));
    std::filesystem::create_directories(cartella);
    misura(stato, (cartella / "schede.pdf").string());
    std::filesystem::remove_all(cartella);
}
BENCHMARK(BM_PdfInUnFile)
    ->Arg(10)
    ->Arg(100)
    ->Arg(1000)
    ->Iterations(1)
    ->UseRealTime()
    ->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
