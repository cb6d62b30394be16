// SPDX-License-Identifier: GPL-3.0-or-later
#include "schedacarta.h"

#include "catalogo.h"
#include "foglio.h"
#include "operazionicopia.h"

namespace numerello {

std::variant<SchedaCarta, std::string> leggiSchedaCarta(std::string_view codice) {
    auto letta = leggiCodice(codice);
    const auto rifiuto = [&](std::string_view perche) {
        return "Codice \u00ab" + std::string(codice) + "\u00bb rifiutato: " + std::string(perche);
    };
    // A code that cannot be decoded is refused with its error's message, after the code exactly as
    // it was typed.
    if (const auto* errore = std::get_if<ErroreCodice>(&letta)) {
        return rifiuto(messaggio(*errore));
    }
    const Copia& c = std::get<Copia>(letta);
    const Fascia* fascia = fasciaPerLimite(c.limite);
    // A copy whose limit matches no range is refused as a settings error.
    if (fascia == nullptr) {
        return rifiuto(messaggio(ErroreCodice::impostazioni));
    }
    lavoro::OperazioniCopia operazioni;
    // The operations are drawn again with the same generaBlocco used to print, from the copy's own
    // seed.
    lavoro::generaCopia(c, lavoro::generaBlocco, operazioni);
    SchedaCarta scheda;
    // The code as the copy prints it, whatever case and blanks were typed.
    scheda.codice = codiceDi(c);
    scheda.inColonna = c.inColonna;
    const auto aggiungi = [&](std::size_t b, const auto& testi) {
        const VoceMenu* voce = vocePerTesto(c.tipi[b]);
        ColonnaCarta colonna;
        colonna.intervallo = std::string(fascia->nome);
        // A menu text that names no entry falls back to Tipo::miste.
        colonna.tipo = voce != nullptr ? voce->tipo : Tipo::miste;
        for (const std::string& testo : testi) {
            // Empty slots are skipped, and a column left with no operations is not added at all.
            if (!testo.empty()) {
                colonna.operazioni.push_back(testo);
            }
        }
        if (!colonna.operazioni.empty()) {
            scheda.colonne.push_back(std::move(colonna));
        }
    };
    for (int b = 0; b < operazioni.blocchi; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // The left column first, then the right one: the numbers their headers carry.
        aggiungi(i, operazioni.sinistra[i]);
        if (operazioni.dueColonne) {
            aggiungi(i, operazioni.destra[i]);
        }
    }
    // A copy that yields no operations at all is refused, like an unknown range.
    if (scheda.colonne.empty()) {
        return rifiuto(messaggio(ErroreCodice::impostazioni));
    }
    return scheda;
}

}  // namespace numerello
