// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a pupil's answer: the reader never crashes, what it reads is judged right
// against itself (maybe told apart for a point used as the decimal mark), and its written form
// reads back the same and is plainly right.

#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "risolutore.h"

namespace {

bool vuota(std::string_view testo) {
    return testo.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    using namespace numerello;
    const std::string_view risposta(reinterpret_cast<const char*>(dati), quanti);

    // A few results of each kind: blank is `vuoto`, and only blank is.
    constexpr std::array<RisultatoEsatto, 5> attesi = {
        RisultatoEsatto{68 * kMilione, 0, false}, RisultatoEsatto{12'500'000, 0, false},
        RisultatoEsatto{1'234, 0, false}, RisultatoEsatto{9 * kMilione, 5 * kMilione, true},
        RisultatoEsatto{9 * kMilione, 0, true}};
    for (const RisultatoEsatto& atteso : attesi) {
        const Giudizio g = giudica(atteso, risposta);
        if ((g == Giudizio::vuoto) != vuota(risposta)) {
            std::abort();
        }
    }

    const auto letto = leggiRisposta(risposta);
    if (!letto) {
        return 0;
    }
    if (letto->milionesimi < 0 || letto->resto < 0 || (!letto->conResto && letto->resto != 0)) {
        std::abort();
    }
    if (const Giudizio g = giudica(*letto, risposta);
        g != Giudizio::giusto && g != Giudizio::giustoColPunto) {
        std::abort();
    }
    const std::string scritto = testoRisultato(*letto);
    const auto riletto = leggiRisposta(scritto);
    if (!riletto || riletto->milionesimi != letto->milionesimi || riletto->resto != letto->resto ||
        giudica(*letto, scritto) != Giudizio::giusto) {
        std::abort();
    }
    return 0;
}
