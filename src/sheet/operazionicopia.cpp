// SPDX-License-Identifier: GPL-3.0-or-later
#include "operazionicopia.h"

#include <algorithm>
#include <cstddef>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "codice.h"
#include "mirata.h"

namespace numerello::lavoro {

void generaDaMenu(std::string_view testo, const Fascia& fascia, Lista& lista, Casuale& casuale,
                  const Smistatore& smistatore) {
    // A text that names no menu entry draws nothing, and the list keeps its previous contents;
    // otherwise the whole span from Lista::kPrimo to the kind's last row is filled.
    if (const VoceMenu* voce = vocePerTesto(testo)) {
        smistatore(lista, fascia, voce->tipo, Lista::kPrimo, dati(voce->tipo).ultimo, casuale);
    }
}

// Leaves `lista` untouched when the block index is outside 0 to kMaxBlocchi - 1 or the copy's
// limit matches no range, so the caller gets whatever the list held before.
void generaBlocco(const Copia& copia, int blocco, Lista& lista, Casuale& casuale) {
    const Fascia* fascia = fasciaPerLimite(copia.limite);
    if (blocco < 0 || blocco >= kMaxBlocchi || fascia == nullptr) {
        return;
    }
    const std::string& testo = copia.tipi[static_cast<std::size_t>(blocco)];
    // A targeted copy uses the targeted page only for kinds that can exercise the chosen slip.
    // Other blocks on the same copy still honour its carry choice through smistaConCambio.
    if (copia.mirata) {
        const VoceMenu* voce = vocePerTesto(testo);
        if (voce != nullptr && puoEsercitare(*fascia, voce->tipo, *copia.mirata)) {
            paginaMirata(lista, *fascia, voce->tipo, *copia.mirata, casuale, copia.cambio);
            return;
        }
        // A block whose kind cannot give the chance is drawn as on any sheet.
        generaDaMenu(testo, *fascia, lista, casuale,
                     [cambio = copia.cambio](Lista& l, const Fascia& f, Tipo t, int primo,
                                             int ultimo, Casuale& c) {
                         smistaConCambio(l, f, t, primo, ultimo, c, cambio);
                     });
        return;
    }
    if (copia.cambio == Cambio::comeCapita) {
        generaDaMenu(testo, *fascia, lista, casuale);
        return;
    }
    // The first codes of "senza cambio" drew subtractions needing no working too.
    const bool conBanali =
        copia.cambio == Cambio::senza && copia.versione != 0 && copia.versione < kSenzaBanali;
    generaDaMenu(testo, *fascia, lista, casuale,
                 [cambio = copia.cambio, conBanali](Lista& l, const Fascia& f, Tipo t, int primo,
                                                    int ultimo, Casuale& c) {
                     smistaConCambio(l, f, t, primo, ultimo, c, cambio, conBanali);
                 });
}

std::string_view testoCambio(Cambio cambio) {
    // The enum's value is used directly as an index, so every Cambio value needs a text in
    // kTestiCambio.
    return kTestiCambio[static_cast<std::size_t>(cambio)];
}

std::optional<std::string> cambioImpossibile(const Foglio& foglio) {
    const auto prova = [](const Copia& c) -> std::optional<std::string> {
        // An unknown range or "come capita" never blocks printing. Only the first block whose kind
        // cannot meet the carry choice is reported.
        const Fascia* fascia = fasciaPerLimite(c.limite);
        if (fascia == nullptr || c.cambio == Cambio::comeCapita) {
            return std::nullopt;
        }
        // The block count is clamped to 1..kMaxBlocchi, so a copy declaring 0 blocks still has its
        // first block checked.
        for (int b = 0; b < std::clamp(c.blocchi, 1, kMaxBlocchi); ++b) {
            const VoceMenu* voce = vocePerTesto(c.tipi[static_cast<std::size_t>(b)]);
            if (voce != nullptr && !cambioPossibile(*fascia, voce->tipo, c.cambio)) {
                return "\u00ab" + std::string(voce->testo) + "\u00bb " +
                       std::string(testoCambio(c.cambio)) +
                       ": Numerello non trova abbastanza operazioni di questo tipo; scegli "
                       "\u00ab" +
                       std::string(testoCambio(Cambio::comeCapita)) + "\u00bb o un altro tipo.";
            }
        }
        return std::nullopt;
    };
    // Without copies to redo, copy 1 stands for all of them. Otherwise every copy to redo is
    // checked, and the first message found is returned.
    if (foglio.daRifare.empty()) {
        return prova(copia(foglio, 1));
    }
    for (std::size_t numero = 1; numero <= foglio.daRifare.size(); ++numero) {
        if (auto messaggio = prova(copia(foglio, static_cast<std::int64_t>(numero)))) {
            return messaggio;
        }
    }
    return std::nullopt;
}

bool puoMirare(const Fascia& fascia, Tipo tipo, Svista svista, Cambio cambio) {
    if (!puoEsercitare(fascia, tipo, svista)) {
        return false;
    }
    if (cambio == Cambio::comeCapita) {
        return true;
    }
    // The trial draw uses a fixed seed, so the same range, kind, slip and carry choice always give
    // the same answer.
    constexpr std::uint32_t kSemeProva = 35;
    Lista lista;
    Casuale casuale(kSemeProva);
    return paginaMirata(lista, fascia, tipo, svista, casuale, cambio).stato == StatoMirato::mirata;
}

std::optional<std::string> nonMirati(const Foglio& foglio) {
    // Only copy 1 is examined, so its blocks decide the message for the whole sheet.
    const Copia c = copia(foglio, 1);
    const Fascia* fascia = fasciaPerLimite(c.limite);
    if (!c.mirata || fascia == nullptr) {
        return std::nullopt;
    }
    std::vector<std::string> tipi;
    for (int b = 0; b < std::clamp(c.blocchi, 1, kMaxBlocchi); ++b) {
        const VoceMenu* voce = vocePerTesto(c.tipi[static_cast<std::size_t>(b)]);
        if (voce == nullptr || puoMirare(*fascia, voce->tipo, *c.mirata, c.cambio)) {
            continue;
        }
        std::string tipo = "\u00ab" + std::string(voce->testo) + "\u00bb";
        // A kind used by several blocks is named once.
        if (std::find(tipi.begin(), tipi.end(), tipo) == tipi.end()) {
            tipi.push_back(std::move(tipo));
        }
    }
    if (tipi.empty()) {
        return std::nullopt;
    }
    std::string riga;
    // The names are joined with commas and a final "e": three kinds A, B, C give "A, B e C". A
    // single kind then takes the singular verb.
    for (std::size_t i = 0; i < tipi.size(); ++i) {
        riga += (i == 0 ? "" : i + 1 == tipi.size() ? " e " : ", ") + tipi[i];
    }
    return riga + (tipi.size() == 1 ? " non d\u00e0" : " non danno") + " abbastanza occasioni di " +
           std::string(etichetta(*c.mirata, false)) + ": quei blocchi sono come sempre.";
}

namespace {

/// Fills one column of ten for block `b`, with no operation that `usate` already holds while
/// drawing again can avoid it; the new operations join `usate`.
void generaSenzaRipetizioni(const Copia& copia, int b, const GeneraBlocco& genera, Lista& lista,
                            Lista& prova, Casuale& casuale, std::vector<std::string>& usate,
                            std::array<std::string, Lista::kUltimo>& colonna) {
    // The first draw fills the column, and each text not yet used is recorded as it is read. A row
    // that repeats an earlier row of this same column, or of any earlier column of the copy, is
    // marked as repeated. Empty texts never count as used.
    genera(copia, b, lista, casuale);
    std::copy(lista.begin(), lista.end(), colonna.begin());
    const auto usata = [&](const std::string& testo) {
        return !testo.empty() && std::find(usate.begin(), usate.end(), testo) != usate.end();
    };
    std::array<bool, Lista::kUltimo> ripetuta{};
    bool ripetizioni = false;
    for (std::size_t k = 0; k < colonna.size(); ++k) {
        ripetuta[k] = usata(colonna[k]);
        if (!ripetuta[k] && !colonna[k].empty()) {
            usate.push_back(colonna[k]);
        }
        ripetizioni = ripetizioni || ripetuta[k];
    }
    // Each retry draws a whole fresh column but takes rows only where they are still marked
    // repeated. After kTentativiSenzaRipetizioni attempts, any remaining repeats are printed as
    // they are.
    for (int tentativo = 0; ripetizioni && tentativo < kTentativiSenzaRipetizioni; ++tentativo) {
        // The list keeps what the last draw left in it, as a block drawn once would.
        prova = lista;
        genera(copia, b, prova, casuale);
        ripetizioni = false;
        for (std::size_t k = 0; k < colonna.size(); ++k) {
            if (!ripetuta[k]) {
                continue;
            }
            const std::string& nuova = *(prova.begin() + static_cast<std::ptrdiff_t>(k));
            if (!usata(nuova)) {
                colonna[k] = nuova;
                ripetuta[k] = false;
                if (!nuova.empty()) {
                    usate.push_back(nuova);
                }
            } else {
                ripetizioni = true;
            }
        }
    }
    // What the list holds afterwards is the column as printed.
    for (std::size_t k = 0; k < colonna.size(); ++k) {
        // Writing the final column back means the next block's draw starts from the list as
        // printed, not from the last rejected trial.
        lista[Lista::kPrimo + static_cast<int>(k)] = colonna[k];
    }
}

}  // namespace

void generaCopia(const Copia& copia, const GeneraBlocco& genera, OperazioniCopia& operazioni_) {
    Lista lista;
    Lista prova;
    // All draws come from the copy's seed. Keys are produced later by running this again, so the
    // order of calls below must stay fixed for them to match the printed copy.
    Casuale casuale = casualeDellaCopia(copia.seme);
    std::vector<std::string> usate;
    // Room for every text of two columns in every block, the most that `usate` can hold.
    usate.reserve(2 * kMaxBlocchi * Lista::kUltimo);
    operazioni_.blocchi = std::clamp(copia.blocchi, 1, kMaxBlocchi);
    operazioni_.dueColonne = copia.dueColonne;
    for (int b = 0; b < operazioni_.blocchi; ++b) {
        const auto i = static_cast<std::size_t>(b);
        // The right column is drawn before the left one of the same block. Swapping them would
        // change which operations each seed yields.
        if (copia.dueColonne) {
            generaSenzaRipetizioni(copia, b, genera, lista, prova, casuale, usate,
                                   operazioni_.destra[i]);
        }
        generaSenzaRipetizioni(copia, b, genera, lista, prova, casuale, usate,
                               operazioni_.sinistra[i]);
    }
}

}  // namespace numerello::lavoro
