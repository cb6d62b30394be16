// SPDX-License-Identifier: GPL-3.0-or-later
// Copy codes: reading any text never crashes, every code read back is written again as the
// same canonical text, and any settings made of the input bytes survive writing and reading.

#include <cctype>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <stdexcept>
#include <string>
#include <string_view>

#include "codice.h"

namespace {

using namespace numerello;

void verifica(bool condizione) {
    if (!condizione) {
        std::abort();
    }
}

/// What a person typed, as the canonical symbols: no blanks or hyphens, upper case, O as 0 and
/// I, L as 1.
std::string normalizzato(std::string_view testo) {
    std::string simboli;
    for (const char c : testo) {
        const auto u = static_cast<unsigned char>(c);
        if (std::isspace(u) != 0 || c == '-') {
            continue;
        }
        char maiuscola = static_cast<char>(std::toupper(u));
        if (maiuscola == 'O') {
            maiuscola = '0';
        } else if (maiuscola == 'I' || maiuscola == 'L') {
            maiuscola = '1';
        }
        simboli += maiuscola;
    }
    return simboli;
}

void leggi(std::string_view testo) {
    const auto letta = decodifica(testo);
    if (const auto* errore = std::get_if<ErroreCodice>(&letta)) {
        verifica(!messaggio(*errore).empty());
        return;
    }
    const CodiceCopia& copia = std::get<CodiceCopia>(letta);
    verifica(valida(copia));
    const std::string canonico = codifica(copia);
    std::string senzaTrattini = canonico;
    std::erase(senzaTrattini, '-');
    verifica(normalizzato(testo) == senzaTrattini);
    const auto riletta = decodifica(canonico);
    verifica(std::holds_alternative<CodiceCopia>(riletta) &&
             std::get<CodiceCopia>(riletta) == copia);
}

void scrivi(const std::uint8_t* dati, std::size_t quanti) {
    if (quanti < 11) {
        return;
    }
    CodiceCopia copia;
    copia.fascia = dati[0] % 10 - 1;  // -1..8: a few outside the ranges
    copia.blocchi = dati[1] % 6;      // 0..5
    copia.dueColonne = (dati[2] & 1) != 0;
    for (std::size_t b = 0; b < 4; ++b) {
        copia.tipi[b] = dati[3 + b] % 11 - 1;  // -1..9
    }
    copia.seme = static_cast<std::uint32_t>(dati[7]) << 24 |
                 static_cast<std::uint32_t>(dati[8]) << 16 |
                 static_cast<std::uint32_t>(dati[9]) << 8 | dati[10];
    if (quanti >= 13) {
        copia.cambio = dati[11] % 4;    // 0..3: one beyond the choices
        copia.versione = dati[12] % 5;  // 0..4: the versions around those made
    }
    if (!valida(copia)) {
        try {
            (void)codifica(copia);
        } catch (const std::invalid_argument&) {
            return;
        }
        std::abort();
    }
    const auto letta = decodifica(codifica(copia));
    verifica(std::holds_alternative<CodiceCopia>(letta) && std::get<CodiceCopia>(letta) == copia);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    leggi(std::string_view(reinterpret_cast<const char*>(dati), quanti));
    scrivi(dati, quanti);
    return 0;
}
