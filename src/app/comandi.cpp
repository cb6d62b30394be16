// SPDX-License-Identifier: GPL-3.0-or-later
#include "comandi.h"

#include <fcntl.h>
#include <unistd.h>
#include <array>
#include <cerrno>
#include <csignal>
#include <cstdio>
#include <string_view>
#include <variant>

#include "casuale.h"
#include "catalogo.h"
#include "parti.h"
#include "registrocomando.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace numerello::comandi {

namespace {

/// Which of descriptors 0, 1 and 2 were closed when the program started.
struct Chiusi {
    bool controllati = false;
    std::array<bool, 3> descrittore{};
};
Chiusi chiusi;

/// error.
int scriviUscita(const std::string& testo) {
    // Closed at start: what is there now only reads as /dev/null.
    const int errore = chiusi.descrittore[STDOUT_FILENO] ? EBADF : scrivi(stdout, testo);
    return errore == 0 ? kFatto : uscitaNonScritta(errore);
}

int scriviOperazioni(const rigacomando::Operazioni& richiesta) {
    std::string uscita;
    for (const std::string& riga : righeOperazioni(richiesta)) {
        uscita += riga;
        uscita += '\n';
    }
    return scriviUscita(uscita);
}

/// Whether a PDF would go to standard output while that is a terminal, where it would only
/// garble the screen.
bool pdfSuTerminale(const rigacomando::Uscita& uscita) {
    return uscita.verso == rigacomando::Uscita::Verso::pdf && uscita.nome == kStandardOutput &&
           isatty(STDOUT_FILENO) == 1;
}

/// Refuses --pdf - when standard output was closed when the program started.
std::optional<int> rifiutaUscitaChiusa(const rigacomando::Uscita& uscita,
                                       std::string_view comando) {
    if (uscita.verso != rigacomando::Uscita::Verso::pdf || uscita.nome != kStandardOutput ||
        !chiusi.descrittore[STDOUT_FILENO]) {
        return std::nullopt;
    }
    scrivi(stderr, "numerello " + std::string(comando) +
                       ": --pdf - scrive il PDF sullo standard output, ma lo standard output "
                       "\u00e8 chiuso\n");
    return kArgomentiNonValidi;
}

int rifiutaTerminale(std::string_view comando) {
    scrivi(stderr, "numerello " + std::string(comando) +
                       ": --pdf - scrive il PDF sullo standard output, che qui \u00e8 il "
                       "terminale; lo si pu\u00f2 mandare in un file o a un programma "
                       "(--pdf - | lp)\n");
    return kArgomentiNonValidi;
}

/// Refuses a PDF for standard output that cannot go there, before any work or part is loaded;
/// the program's own copy of this code is the one that saw which descriptors were closed.
std::optional<int> rifiutaUscita(const rigacomando::Richiesta& richiesta) {
    const auto controlla = [](const rigacomando::Uscita& uscita,
                              std::string_view comando) -> std::optional<int> {
        if (const auto rifiuto = rifiutaUscitaChiusa(uscita, comando)) {
            return rifiuto;
        }
        if (pdfSuTerminale(uscita)) {
            return rifiutaTerminale(comando);
        }
        return std::nullopt;
    };
    if (const auto* scheda = std::get_if<rigacomando::Scheda>(&richiesta)) {
        return controlla(scheda->uscita, "scheda");
    }
    if (const auto* ristampa = std::get_if<rigacomando::Ristampa>(&richiesta)) {
        return controlla(ristampa->uscita, "ristampa");
    }
    return std::nullopt;
}

}  // namespace

std::vector<std::string> righeOperazioni(const rigacomando::Operazioni& richiesta) {
    if (richiesta.fascia == nullptr) {
        return {};
    }
    Casuale casuale = richiesta.seme ? Casuale(*richiesta.seme) : Casuale::dallOrologio();
    Lista lista;
    // As the operations window's kind button asks for it.
    const DatiTipo& tipo = dati(richiesta.tipo);
    std::vector<std::string> righe;
    righe.reserve(static_cast<std::size_t>(richiesta.quante));
    while (righe.size() < static_cast<std::size_t>(richiesta.quante)) {
        smista(lista, *richiesta.fascia, richiesta.tipo, Lista::kPrimo, tipo.ultimo, casuale);
        for (const std::string& testo : lista) {
            if (righe.size() == static_cast<std::size_t>(richiesta.quante)) {
                break;
            }
            std::string riga = testo;
            if (richiesta.soluzioni) {
                if (const auto risultato = risolvi(testo)) {
                    riga += ' ';
                    riga += testoRisultato(*risultato);
                }
            }
            righe.push_back(std::move(riga));
        }
    }
    return righe;
}

void apriDescrittoriChiusi() {
    if (chiusi.controllati) {
        return;
    }
    chiusi.controllati = true;
    // In order: open() takes the lowest free number, the one being mended.
    for (int descrittore = STDIN_FILENO; descrittore <= STDERR_FILENO; ++descrittore) {
        if (::fcntl(descrittore, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        chiusi.descrittore[static_cast<std::size_t>(descrittore)] = true;
        const int nullo = ::open("/dev/null", descrittore == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (nullo >= 0 && nullo != descrittore) {
            ::dup2(nullo, descrittore);
            ::close(nullo);
        }
    }
}

int esegui(int argc, char* argv[]) {
    apriDescrittoriChiusi();
    // Past a file size limit (ulimit -f) a write fails with its reason, which the user is told,
    // instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    if (argc > 1 && std::string_view(argv[1]) == "registro")
        return registrocomando::avvia(argc, argv);
    const rigacomando::Richiesta richiesta =
        rigacomando::leggi(rigacomando::argomentiDi(argc, argv));
    if (const auto* testo = std::get_if<rigacomando::Testo>(&richiesta)) {
        return scriviUscita(testo->testo);
    }
    if (const auto* errore = std::get_if<rigacomando::Errore>(&richiesta)) {
        scrivi(stderr, errore->messaggio + "\n");
        return kArgomentiNonValidi;
    }
    if (const auto* op = std::get_if<rigacomando::Operazioni>(&richiesta)) {
        return scriviOperazioni(*op);
    }
    if (const auto rifiuto = rifiutaUscita(richiesta)) {
        return *rifiuto;
    }
    // Worksheets are printed by the printing part, loaded only for them.
    if (std::holds_alternative<rigacomando::Scheda>(richiesta) ||
        std::holds_alternative<rigacomando::Ristampa>(richiesta)) {
        return parti::esegui(parti::Parte::stampa, argc, argv, &richiesta);
    }
    return kFatto;
}

}  // namespace numerello::comandi
