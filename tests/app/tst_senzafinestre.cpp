// SPDX-License-Identifier: GPL-3.0-or-later
// The commands run on Qt Gui and CUPS alone: this program links only the commands' library,
// writes a worksheet PDF through it, and then finds neither Qt Widgets nor Qt's print support
// among the libraries of its own process.

#include <unistd.h>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "schede.h"

namespace {

int fallito(const std::string& motivo) {
    std::fprintf(stderr, "FAIL: %s\n", motivo.c_str());
    return 1;
}

}  // namespace

int main() {
    const std::filesystem::path cartella =
        std::filesystem::temp_directory_path() /
        ("numerello-senzafinestre-" + std::to_string(::getpid()));
    std::filesystem::create_directories(cartella);
    const std::string file = (cartella / "scheda.pdf").string();
    std::string argomenti[] = {"numerello", "scheda", "--intervallo", "100", "--tipi", "Addizioni",
                               "--copie",   "2",      "--pdf",        file};
    char* argv[std::size(argomenti)];
    for (std::size_t i = 0; i < std::size(argomenti); ++i) {
        argv[i] = argomenti[i].data();
    }
    const int stato = numerello::comandi::stampaSchede(numerello::rigacomando::leggi(
        numerello::rigacomando::argomentiDi(static_cast<int>(std::size(argomenti)), argv)));
    std::error_code errore;
    const auto grandezza = std::filesystem::file_size(file, errore);
    std::filesystem::remove_all(cartella, errore);
    if (stato != numerello::comandi::kFatto) {
        return fallito("the command ended with status " + std::to_string(stato));
    }
    if (grandezza < 1000) {
        return fallito("no PDF was written");
    }

    std::ifstream mappe("/proc/self/maps");
    const std::string librerie{std::istreambuf_iterator<char>(mappe), {}};
    if (librerie.empty()) {
        return fallito("cannot read /proc/self/maps");
    }
    for (const char* vietata : {"libQt6Widgets", "libQt6PrintSupport"}) {
        if (librerie.find(vietata) != std::string::npos) {
            return fallito(std::string(vietata) + " is loaded");
        }
    }
    std::printf("PASS: the command wrote %ju bytes of PDF without Qt Widgets or print support\n",
                static_cast<std::uintmax_t>(grandezza));
    return 0;
}
