// SPDX-License-Identifier: GPL-3.0-or-later
// The command-line reader on any arguments: it never crashes, and whatever it accepts is within
// the limits the commands rely on; whatever it refuses is one line naming the program.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogo.h"
#include "foglio.h"
#include "rigacomando.h"
#include "strutture.h"

namespace {

void controlla(bool condizione) {
    if (!condizione) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace numerello;
    using namespace numerello::rigacomando;

    // Arguments are separated by line feeds, any bytes between them; the first is the
    // program's name.
    const std::string_view testo(reinterpret_cast<const char*>(dati), quanti);
    std::vector<std::string> argomenti{"numerello"};
    for (std::size_t inizio = 0;;) {
        const std::size_t fine = testo.find('\n', inizio);
        argomenti.emplace_back(testo.substr(inizio, fine - inizio));
        if (fine == std::string_view::npos) {
            break;
        }
        inizio = fine + 1;
    }

    const Richiesta richiesta = leggi(argomenti);
    // Only "-" itself means standard output; a file's name is never "-".
    const auto uscitaCoerente = [](const Uscita& uscita) {
        return (uscita.verso == Uscita::Verso::standardOutput) ==
               (uscita.nome == "-" && uscita.verso != Uscita::Verso::stampante);
    };
    const auto limiteNoto = [](float limite) {
        return std::find(limiti::tutti.begin(), limiti::tutti.end(), limite) != limiti::tutti.end();
    };
    if (const auto* e = std::get_if<Errore>(&richiesta)) {
        controlla(e->messaggio.rfind("numerello", 0) == 0);
        controlla(e->messaggio.find('\n') == std::string::npos);
    } else if (const auto* op = std::get_if<Operazioni>(&richiesta)) {
        controlla(op->fascia != nullptr && fasciaPerLimite(op->fascia->limite) == op->fascia);
        controlla(op->quante >= 1 && op->quante <= kMassimoQuante);
        controlla(op->fascia->offre(op->tipo));
    } else if (const auto* s = std::get_if<Scheda>(&richiesta)) {
        const Foglio& f = s->foglio;
        controlla(limiteNoto(f.limite));
        controlla(f.blocchi >= 1 && f.blocchi <= kMaxBlocchi);
        controlla(f.copie >= 1 && f.copie <= static_cast<double>(kMassimoCopie));
        controlla(f.quadretti == 0 || f.quadretti == kQuadrettiPiccoli ||
                  f.quadretti == kQuadrettiGrandi);
        // Every copy the sheet asks for has a code: its kinds are among the range's menu items.
        controlla(!codiceDi(copia(f, 1)).empty());
        controlla(s->uscita.verso == Uscita::Verso::predefinita || !s->uscita.nome.empty());
        controlla(uscitaCoerente(s->uscita));
    } else if (const auto* r = std::get_if<Ristampa>(&richiesta)) {
        controlla(!r->foglio.daRifare.empty());
        controlla(uscitaCoerente(r->uscita));
        for (std::size_t n = 1; n <= r->foglio.daRifare.size(); ++n) {
            controlla(!codiceDi(copia(r->foglio, static_cast<std::int64_t>(n))).empty());
        }
    } else if (std::holds_alternative<Finestre>(richiesta)) {
        controlla(argomenti.size() == 1);
    }
    return 0;
}
