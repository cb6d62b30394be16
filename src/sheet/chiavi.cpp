// SPDX-License-Identifier: GPL-3.0-or-later
#include "chiavi.h"

#include <algorithm>
#include <cstddef>
#include <optional>
#include <string_view>

#include "intestazione.h"
#include "piede.h"
#include "risposte.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

constexpr std::string_view kTitoloSoluzioni = "Soluzioni";
constexpr std::string_view kSenzaRisultato = "?";

/// A column of ten as the key prints it: each operation with its result.
struct ColonnaChiave {
    int numero;
    const std::array<std::string, Lista::kUltimo>* testi;
    std::array<std::string, Lista::kUltimo> risultati{};
};

ColonnaChiave colonnaChiave(int numero, const std::array<std::string, Lista::kUltimo>& testi) {
    ColonnaChiave c{numero, &testi};
    for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
        // A text that is no operation (never on a sheet of the menus' kinds) shows a mark.
        std::string risultato = risultatoDi(testi[k]);
        c.risultati[k] = risultato.empty() ? std::string(kSenzaRisultato) : std::move(risultato);
    }
    return c;
}

/// The width of a key's column: its widest operation with its result, after `rientro`.
double larghezza(const Stampante& stampante, const ColonnaChiave& c, std::string_view rientro) {
    double l = 0.0;
    for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
        l = std::max(l, stampante.larghezza(conRientro(rientro, (*c.testi)[k])) +
                            stampante.larghezza(" ") + stampante.larghezza(c.risultati[k]));
    }
    return l;
}

}  // namespace

bool PagineSoluzioni::aggiungi(std::int64_t numero, const Copia& copia,
                               const OperazioniCopia& operazioni_, bool affiancate) {
    // The columns in the order of the sheet, each under the number its header carries.
    std::vector<ColonnaChiave> colonne;
    for (std::size_t b = 0; b < static_cast<std::size_t>(operazioni_.blocchi); ++b) {
        const int n = static_cast<int>(b) + 1;
        colonne.push_back(
            colonnaChiave(operazioni_.dueColonne ? 2 * n - 1 : n, operazioni_.sinistra[b]));
        if (operazioni_.dueColonne) {
            colonne.push_back(colonnaChiave(2 * n, operazioni_.destra[b]));
        }
    }

    // Side by side as on the sheet, when the key's type lets them.
    imposta(stampante_, kCarattereSoluzioni);
    const double larghezzaPagina = stampante_.larghezzaPagina();
    const double riga = stampante_.interlinea();
    double x = 0.0;
    if (operazioni_.dueColonne && affiancate) {
        double sinistra = 0.0;
        double destra = 0.0;
        for (std::size_t c = 0; c + 1 < colonne.size(); c += 2) {
            sinistra = std::max(sinistra, larghezza(stampante_, colonne[c], kRientroRiga));
            destra = std::max(destra, larghezza(stampante_, colonne[c + 1], kRientroColonnaDestra));
        }
        x = std::max(sinistra + stampante_.larghezza(kSpazioColonne),
                     std::min(larghezzaPagina / 2.0, larghezzaPagina - destra));
        affiancate = x + destra <= larghezzaPagina;
    }
    affiancate = affiancate && operazioni_.dueColonne;
    const double altezzaGruppo = (1 + Lista::kUltimo) * riga;

    imposta(stampante_, kCarattereIntestazioneSoluzioni);
    const std::vector<std::string> intestazione =
        righeIntestazione(stampante_, intestazione_, larghezzaPagina);
    double altezzaTitolo = static_cast<double>(intestazione.size()) * stampante_.interlinea();
    imposta(stampante_, kCarattereSpazio);
    altezzaTitolo += stampante_.interlinea();
    altezzaTitolo += riga;

    // The copy's title stays with its first group.
    if (!spazio(altezzaTitolo + altezzaGruppo)) {
        return false;
    }
    imposta(stampante_, kCarattereSpazio);
    stampa({VoceStampata{}});
    imposta(stampante_, kCarattereIntestazioneSoluzioni);
    for (const std::string& r : intestazione) {
        stampa({VoceStampata{r}});
    }
    imposta(stampante_, kCarattereSoluzioni);
    const std::string titolo = numeroScheda(numero, totale_);
    const std::string codice = codiceDi(copia);
    voci_.assign({VoceStampata{titolo}});
    if (!codice.empty()) {
        voci_.push_back(VoceStampata{
            codice, stampante_.larghezza(titolo) + stampante_.larghezza(kSpazioColonne)});
    }
    stampa(voci_);

    const auto aggiungiRisultato = [&](const ColonnaChiave& c, std::size_t k,
                                       std::string_view rientro, std::optional<double> inizio) {
        // One item: the operation, a space and its result.
        std::string testo = conRientro(rientro, (*c.testi)[k]);
        testo += ' ';
        testo += c.risultati[k];
        voci_.push_back(VoceStampata{std::move(testo), inizio});
    };
    const std::size_t passo = affiancate ? 2 : 1;
    for (std::size_t c = 0; c < colonne.size(); c += passo) {
        if (!spazio(altezzaGruppo)) {
            return false;
        }
        imposta(stampante_, kCarattereSoluzioni);
        voci_.assign({VoceStampata{titoloBlocco(kRientroTitoloBlocco, colonne[c].numero)}});
        if (affiancate) {
            voci_.push_back(VoceStampata{titoloBlocco("", colonne[c + 1].numero), x});
        }
        stampa(voci_);
        for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
            voci_.clear();
            aggiungiRisultato(colonne[c], k, kRientroRiga, std::nullopt);
            if (affiancate) {
                aggiungiRisultato(colonne[c + 1], k, kRientroColonnaDestra, x);
            }
            stampa(voci_);
        }
    }
    return true;
}

bool PagineSoluzioni::spazio(double altezza) {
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
    return true;
}

bool PagineSoluzioni::chiudi() {
    return y_ == 0.0 || (stampante_.nuovaPagina() && avanza());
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
