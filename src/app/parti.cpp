// SPDX-License-Identifier: GPL-3.0-or-later
#include "parti.h"

#include <dlfcn.h>
#include <unistd.h>
#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

namespace numerello::parti {

namespace {

struct DatiParte {
    Parte parte;
    const char* file;
};

// The file names and the installed folder come from the build.
constexpr std::array kParti = {
    DatiParte{Parte::stampa, NUMERELLO_PARTE_STAMPA},
    DatiParte{Parte::finestre, NUMERELLO_PARTE_FINESTRE},
    DatiParte{Parte::registro, NUMERELLO_PARTE_REGISTRO},
};

/// The folder of this program's executable, ending in '/'; empty when it cannot be known.
std::string cartellaProgramma() {
    std::array<char, 4096> percorso{};
    const ssize_t lunghezza = readlink("/proc/self/exe", percorso.data(), percorso.size());
    if (lunghezza <= 0 || static_cast<std::size_t>(lunghezza) >= percorso.size()) {
        return {};
    }
    const std::string programma(percorso.data(), static_cast<std::size_t>(lunghezza));
    return programma.substr(0, programma.rfind('/') + 1);
}

}  // namespace

int esegui(Parte parte, int argc, char* argv[], const rigacomando::Richiesta* letta) {
    const auto* dati = std::find_if(kParti.begin(), kParti.end(),
                                    [parte](const DatiParte& d) { return d.parte == parte; });
    const std::string cartella = cartellaProgramma();
    std::string motivo = "non si trova";
    // Beside the program in the build folder; in the library folder once installed.
    for (const std::string& dove : {cartella, cartella + NUMERELLO_CARTELLA_PARTI + "/"}) {
        const std::string file = dove + dati->file;
        if (cartella.empty() || access(file.c_str(), F_OK) != 0) {
            continue;
        }
        // Never closed: the part runs until the program ends.
        void* modulo = dlopen(file.c_str(), RTLD_LAZY | RTLD_LOCAL);
        if (modulo == nullptr) {
            const char* errore = dlerror();
            motivo = errore != nullptr ? errore : "non si carica";
            break;
        }
        using Avvio = int (*)(int, char**, const rigacomando::Richiesta*);
        const auto avvio = reinterpret_cast<Avvio>(dlsym(modulo, "numerello_parte"));
        if (avvio == nullptr) {
            motivo = file + " non \u00e8 una parte di Numerello";
            break;
        }
        return avvio(argc, argv, letta);
    }
    std::fprintf(stderr, "numerello: manca una parte del programma, %s: %s\n", dati->file,
                 motivo.c_str());
    return 1;
}

}  // namespace numerello::parti
