// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as an operation text, a line break, and a pupil's answer, for the coach: it never
// crashes or overflows; it never blames an answer the check finds right; a slip it names gives
// a wrong result with a sentence; the typed operation is coached as its text; and every outcome
// of a faulty procedure differs from the right result.

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "allenatore.h"
#include "operazione.h"
#include "risolutore.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace numerello;
    const std::string_view tutto(reinterpret_cast<const char*>(dati), quanti);
    const auto a = tutto.find('\n');
    const std::string_view operazione = tutto.substr(0, a);
    const std::string_view risposta =
        a == std::string_view::npos ? std::string_view() : tutto.substr(a + 1);
    const auto diagnosi = diagnostica(operazione, risposta);
    const auto op = leggiOperazione(operazione);
    if (!op) {
        if (diagnosi || !esitiSbagliati(operazione).empty()) {
            std::abort();
        }
        return 0;
    }
    if (diagnostica(*op, risposta).has_value() != diagnosi.has_value()) {
        std::abort();
    }
    const auto giusto = risolvi(*op);
    if (diagnosi) {
        if (!giusto || diagnosi->frase.empty() ||
            giudica(*giusto, risposta, quozienteDecimale(*op)) != Giudizio::sbagliato ||
            diagnosi->risultato == *giusto) {
            std::abort();
        }
    }
    // Every outcome of the faulty procedures is wrong, and explains itself.
    for (const Diagnosi& d : esitiSbagliati(*op)) {
        if (!giusto || d.risultato == *giusto || d.frase.empty()) {
            std::abort();
        }
    }
    return 0;
}
