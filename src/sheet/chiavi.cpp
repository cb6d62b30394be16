// SPDX-License-Identifier: GPL-3.0-or-later
#include "chiavi.h"

#include <algorithm>
#include <cstddef>
#include <string_view>

#include "piede.h"
#include "risposte.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

constexpr std::string_view kTitoloSoluzioni = "Soluzioni";
/// Room after each result of a key, in spaces of the key's font.
constexpr std::string_view kSpazioSoluzioni = "      ";
constexpr std::string_view kSenzaRisultato = "?";
/// How many results a line of a key holds, the most that fit: ten divide evenly by these.
constexpr std::array kRisultatiPerRiga = {10, 5, 2, 1};

}  // namespace

bool PagineSoluzioni::aggiungi(std::int64_t numero, const Copia& copia,
                               const OperazioniCopia& operazioni_) {
    // Results in the order of the sheet: block by block, the left column and then the
    // right one, each under the number its header carries.
    righe_.clear();
    for (std::size_t b = 0; b < static_cast<std::size_t>(operazioni_.blocchi); ++b) {
        const int n = static_cast<int>(b) + 1;
        aggiungiColonna(operazioni_.dueColonne ? 2 * n - 1 : n, operazioni_.sinistra[b]);
        if (operazioni_.dueColonne) {
            aggiungiColonna(2 * n, operazioni_.destra[b]);
        }
    }

    imposta(stampante_, kCarattereSoluzioni);
    const double larghezzaPagina = stampante_.larghezzaPagina();
    const double spazio = stampante_.larghezza(kSpazioSoluzioni);
    double etichetta = 0.0;
    double cella = 0.0;
    for (const auto& [titolo, risultati] : righe_) {
        etichetta = std::max(etichetta, stampante_.larghezza(titolo));
        for (const std::string& r : risultati) {
            cella = std::max(cella, stampante_.larghezza(r));
        }
    }
    etichetta += spazio / 2.0;
    cella += spazio;
    int perRiga = kRisultatiPerRiga.back();
    for (const int quanti : kRisultatiPerRiga) {
        if (etichetta + quanti * cella - spazio <= larghezzaPagina) {
            perRiga = quanti;
            break;
        }
    }
    const double riga = stampante_.interlinea();
    const auto linee =
        1 + righe_.size() * static_cast<std::size_t>((Lista::kUltimo + perRiga - 1) / perRiga);
    imposta(stampante_, kCarattereSpazio);
    const double intervallo = stampante_.interlinea();
    const double altezza = intervallo + static_cast<double>(linee) * riga;

    if (y_ > 0.0 && y_ + altezza > stampante_.altezzaPagina()) {
        if (!stampante_.nuovaPagina() || !avanza()) {
            return false;
        }
        y_ = 0.0;
    }
    if (y_ == 0.0) {
        imposta(stampante_, kCarattereTitoloSoluzioni);
        stampa({VoceStampata{std::string(kTitoloSoluzioni)}});
    }
    imposta(stampante_, kCarattereSpazio);
    stampa({VoceStampata{}});

    imposta(stampante_, kCarattereSoluzioni);
    const std::string titolo = numeroScheda(numero, totale_);
    const std::string codice = codiceDi(copia);
    voci_.assign({VoceStampata{titolo}});
    if (!codice.empty()) {
        voci_.push_back(VoceStampata{codice, stampante_.larghezza(titolo) + spazio});
    }
    stampa(voci_);
    for (const auto& [etichettaRiga, risultati] : righe_) {
        for (int primo = 0; primo < Lista::kUltimo; primo += perRiga) {
            voci_.clear();
            voci_.push_back(VoceStampata{primo == 0 ? etichettaRiga : std::string()});
            for (int k = primo; k < std::min(primo + perRiga, Lista::kUltimo); ++k) {
                voci_.push_back(VoceStampata{risultati[static_cast<std::size_t>(k)],
                                             etichetta + (k - primo) * cella});
            }
            stampa(voci_);
        }
    }
    return true;
}

bool PagineSoluzioni::chiudi() {
    return y_ == 0.0 || (stampante_.nuovaPagina() && avanza());
}

void PagineSoluzioni::aggiungiColonna(int numero,
                                      const std::array<std::string, Lista::kUltimo>& testi) {
    std::array<std::string, Lista::kUltimo> risultati;
    for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
        // A text that is no operation (never on a sheet of the menus' kinds) shows a mark.
        std::string risultato = risultatoDi(testi[k]);
        risultati[k] = risultato.empty() ? std::string(kSenzaRisultato) : std::move(risultato);
    }
    righe_.emplace_back(titoloBlocco("", numero), std::move(risultati));
}

void PagineSoluzioni::stampa(std::span<const VoceStampata> voci) {
    y_ += stampante_.interlinea();
    stampante_.riga(voci);
}

void PagineSoluzioni::stampa(std::initializer_list<VoceStampata> voci) {
    voci_.assign(voci);
    stampa(voci_);
}

bool PagineSoluzioni::avanza() {
    return !avanzamento_ || avanzamento_(totale_);
}

}  // namespace numerello::lavoro
