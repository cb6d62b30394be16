// SPDX-License-Identifier: GPL-3.0-or-later
#include "motivi.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <string_view>

namespace numerello {

namespace {

// Pairs a system error number with the Italian text shown for it.
struct Motivo {
    int numero;
    std::string_view testo;
};

// Searched front to back, so the first entry with a given number wins; ENXIO and ENODEV share one
// text on purpose, since both mean the device is absent.
constexpr std::array kMotivi = {
    Motivo{ENOSPC, "il disco \u00e8 pieno"},
    Motivo{EDQUOT, "lo spazio disco concesso all'utente \u00e8 finito"},
    Motivo{EFBIG, "il file supera la dimensione massima consentita"},
    Motivo{EROFS, "il file system \u00e8 in sola lettura"},
    Motivo{ENAMETOOLONG, "il nome \u00e8 troppo lungo"},
    Motivo{EPERM, "operazione non permessa"},
    Motivo{EACCES, "permesso negato"},
    Motivo{ENOENT, "il file o la cartella non esiste"},
    Motivo{ENOTDIR, "una parte del percorso non \u00e8 una cartella"},
    Motivo{EISDIR, "\u00e8 una cartella"},
    Motivo{ELOOP, "troppi collegamenti simbolici nel percorso"},
    Motivo{EXDEV, "il file e la sua destinazione sono su file system diversi"},
    Motivo{EEXIST, "il file c'\u00e8 gi\u00e0"},
    Motivo{EBUSY, "il file o il dispositivo \u00e8 occupato"},
    Motivo{ETXTBSY, "il file \u00e8 in uso"},
    Motivo{EIO, "errore di lettura o scrittura sul dispositivo"},
    Motivo{ENXIO, "il dispositivo non c'\u00e8"},
    Motivo{ENODEV, "il dispositivo non c'\u00e8"},
    Motivo{ESTALE, "il file in rete non \u00e8 pi\u00f9 raggiungibile"},
    Motivo{EMFILE, "troppi file aperti"},
    Motivo{ENFILE, "troppi file aperti nel sistema"},
    Motivo{ENOMEM, "memoria insufficiente"},
    Motivo{EPIPE, "il programma che leggeva ha chiuso la pipe"},
    Motivo{EBADF, "il descrittore del file \u00e8 chiuso"},
    Motivo{EINVAL, "operazione non valida per questo file"},
    Motivo{EOPNOTSUPP, "operazione non ammessa dal file system"},
};

}  // namespace

// A linear search of the table; a number not in it is spelled out instead, so 9999 gives "errore
// di sistema 9999" and -5 gives "errore di sistema -5".
std::string motivoDiSistema(int numero) {
    const auto* motivo = std::find_if(kMotivi.begin(), kMotivi.end(),
                                      [numero](const Motivo& m) { return m.numero == numero; });
    if (motivo != kMotivi.end()) {
        // The table holds views over string literals; the result is an owned copy.
        return std::string(motivo->testo);
    }
    return "errore di sistema " + std::to_string(numero);
}

}  // namespace numerello
