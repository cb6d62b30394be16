// SPDX-License-Identifier: GPL-3.0-or-later
#include "scrittura.h"

#include <signal.h>
#include <algorithm>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdlib>

#include "motivi.h"
#include "rigacomando.h"

namespace numerello::comandi {

namespace {

/// The reader of standard output has gone (`| head -1`): the program ends quietly, as other
/// programs do, by SIGPIPE (status 141 in a shell), also where SIGPIPE was ignored and only the
/// write failed. Its temporary files have no name, so nothing is left behind.
[[noreturn]] void lettoreAndato() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t segnali;
    sigemptyset(&segnali);
    sigaddset(&segnali, SIGPIPE);
    ::sigprocmask(SIG_UNBLOCK, &segnali, nullptr);
    std::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE);
}

/// Why standard output could not be written, in the user's words where the reason is common.
struct MotivoScrittura {
    int numero;
    const char* testo;
};
constexpr std::array kMotiviScrittura = {
    MotivoScrittura{EBADF, "lo standard output \u00e8 chiuso"},
};

}  // namespace

int scrivi(std::FILE* flusso, const std::string& testo) {
    errno = 0;
    const std::size_t scritti = std::fwrite(testo.data(), 1, testo.size(), flusso);
    if (std::fflush(flusso) != 0 || scritti != testo.size() || std::ferror(flusso) != 0) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

int uscitaNonScritta(int errore) {
    if (errore == EPIPE) {
        lettoreAndato();
    }
    const auto* noto =
        std::find_if(kMotiviScrittura.begin(), kMotiviScrittura.end(),
                     [errore](const MotivoScrittura& m) { return m.numero == errore; });
    const std::string motivo =
        noto != kMotiviScrittura.end() ? std::string(noto->testo) : motivoDiSistema(errore);
    scrivi(stderr, "numerello: non \u00e8 stato possibile scrivere sullo standard output: " +
                       motivo + "\n");
    return kStampaNonRiuscita;
}

}  // namespace numerello::comandi
