// SPDX-License-Identifier: GPL-3.0-or-later
#include "chiavi.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "risposte.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

constexpr std::string_view kTitoloSoluzioni = "Soluzioni";
constexpr std::string_view kSenzaRisultato = "?";
/// The indent of a key's rows and headers.
constexpr std::string_view kRientroChiave = "   ";
/// How much wider a text is in bold than upright, at most: results are measured upright.
constexpr double kAllargamentoGrassetto = 1.12;

/// A column of ten as the key prints it: each operation with its result.
struct ColonnaChiave {
    int numero = 0;
    const std::array<std::string, Lista::kUltimo>* testi = nullptr;
    std::array<std::string, Lista::kUltimo> risultati{};
    std::array<double, Lista::kUltimo> larghezze{};  ///< of each operation, once measured
};

ColonnaChiave colonnaChiave(int numero, const std::array<std::string, Lista::kUltimo>& testi) {
    ColonnaChiave c{numero, &testi, {}, {}};
    for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
        // A text that is no operation (never on a sheet of the menus' kinds) shows a mark.
        std::string risultato = risultatoDi(testi[k]);
        c.risultati[k] = risultato.empty() ? std::string(kSenzaRisultato) : std::move(risultato);
    }
    return c;
}

/// Where the texts of a key's column stand, from the column's left: the "=" line and the
/// results' start; and the column's width.
struct Misure {
    double uguale = 0.0;
    double risultato = 0.0;
    double larghezza = 0.0;
};

/// The places of column `lato` (0 left, 1 right) of every row of columns in the key.
Misure misura(const Stampante& stampante, std::vector<std::vector<ColonnaChiave>>& file,
              std::size_t lato) {
    double testi = 0.0;
    double risultati = 0.0;
    for (auto& fila : file) {
        if (lato >= fila.size()) {
            continue;
        }
        ColonnaChiave& c = fila[lato];
        for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
            c.larghezze[k] = stampante.larghezza((*c.testi)[k]);
            testi = std::max(testi, c.larghezze[k]);
            risultati = std::max(risultati, stampante.larghezza(c.risultati[k]));
        }
    }
    Misure m;
    m.uguale = stampante.larghezza(kRientroChiave) + testi;
    m.risultato = m.uguale + stampante.larghezza(" ");
    m.larghezza = m.risultato + kAllargamentoGrassetto * risultati;
    return m;
}

}  // namespace

bool PagineSoluzioni::aggiungi(const std::string& titolo, const Copia& copia,
                               const OperazioniCopia& operazioni, bool affiancate) {
    // The columns in the order of the sheet, each under the number its header carries, in rows
    // of one, or of two when the sheet's pair stands side by side.
    imposta(stampante_, kCarattereSoluzioni);
    const double larghezzaPagina = stampante_.larghezzaPagina();
    const double spazio = stampante_.larghezza(kSpazioColonne);
    std::vector<std::vector<ColonnaChiave>> file;
    for (std::size_t b = 0; b < static_cast<std::size_t>(operazioni.blocchi); ++b) {
        const int n = static_cast<int>(b) + 1;
        if (!operazioni.dueColonne) {
            file.push_back({colonnaChiave(n, operazioni.sinistra[b])});
            continue;
        }
        file.push_back({colonnaChiave(2 * n - 1, operazioni.sinistra[b]),
                        colonnaChiave(2 * n, operazioni.destra[b])});
    }
    std::array<Misure, 2> misure{misura(stampante_, file, 0), misura(stampante_, file, 1)};
    if (operazioni.dueColonne &&
        (!affiancate || misure[0].larghezza + spazio + misure[1].larghezza > larghezzaPagina)) {
        // Too wide side by side: each column under its own header, the left one first.
        std::vector<std::vector<ColonnaChiave>> sole;
        for (auto& fila : file) {
            for (ColonnaChiave& c : fila) {
                sole.push_back({std::move(c)});
            }
        }
        file = std::move(sole);
        misure = {misura(stampante_, file, 0), Misure{}};
    }
    const std::size_t perFila = file.front().size();
    const double destra = misure[0].larghezza + spazio;  // where a right column starts
    const std::string codice = codiceDi(copia);

    // The key's lines: the title with the code after it, or under it where that lets more keys
    // stand across the page; then for every row of columns its headers and ten rows.
    const double colonneChiave = perFila == 2 ? destra + misure[1].larghezza : misure[0].larghezza;
    const double titoloLargo = stampante_.larghezza(titolo) * kAllargamentoGrassetto;
    const double codiceDopo = titoloLargo + spazio;
    const double unaRiga = std::max(
        colonneChiave, codice.empty() ? titoloLargo : codiceDopo + stampante_.larghezza(codice));
    const double dueRighe = std::max({colonneChiave, titoloLargo, stampante_.larghezza(codice)});
    const auto quante = [&](double larghezza) {
        const int massimo = std::max(1, kMaxColonneChiavi / static_cast<int>(perFila));
        for (int k = massimo; k > 1; --k) {
            if (larghezza * k + spazio * (k - 1) <= larghezzaPagina) {
                return k;
            }
        }
        return 1;
    };
    const bool codiceSotto = !codice.empty() && quante(dueRighe) > quante(unaRiga);
    const int colonne = quante(codiceSotto ? dueRighe : unaRiga);
    std::vector<Riga> intestazione{Riga{VoceStampata{titolo, 0.0}}};
    intestazione.back().back().grassetto = true;
    if (codiceSotto) {
        intestazione.push_back(Riga{VoceStampata{codice, 0.0}});
    } else if (!codice.empty()) {
        intestazione.back().push_back(VoceStampata{codice, codiceDopo});
    }
    const auto righeDi = [&](const std::vector<ColonnaChiave>& fila) {
        std::vector<Riga> righe(1 + Lista::kUltimo);
        for (std::size_t lato = 0; lato < fila.size(); ++lato) {
            const ColonnaChiave& c = fila[lato];
            const double x = lato == 0 ? 0.0 : destra;
            righe[0].push_back(VoceStampata{titoloBlocco("", c.numero), x});
            for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
                const std::string& testo = (*c.testi)[k];
                Riga& r = righe[k + 1];
                r.push_back(VoceStampata{testo, x + misure[lato].uguale - c.larghezze[k]});
                r.push_back(VoceStampata{c.risultati[k], x + misure[lato].risultato});
                r.back().grassetto = true;
            }
        }
        return righe;
    };

    if (colonnePagina_ != 0 && colonnePagina_ != colonne && !stampaPagina()) {
        return false;
    }
    if (colonnePagina_ == 0) {
        colonnePagina_ = colonne;
        larghezzaColonna_ = (larghezzaPagina - spazio * (colonne - 1)) / colonne;
        pagina_.assign(static_cast<std::size_t>(colonne), {});
    }

    // The rows a column of the page holds, under the room at the top and the page's title.
    imposta(stampante_, kCarattereBlocchi);
    double altezza = stampante_.altezzaPagina() - stampante_.interlinea();
    imposta(stampante_, kCarattereTitoloSoluzioni);
    altezza -= stampante_.interlinea();
    imposta(stampante_, kCarattereSoluzioni);
    const auto righePerColonna = std::max<std::size_t>(
        2 + Lista::kUltimo, static_cast<std::size_t>(altezza / stampante_.interlinea()));

    // Rows of columns go down the page's columns in turn; the title stays with the first, and
    // starts again any column the key goes on in.
    std::size_t colonna = colonnaCorrente_;
    // A short key (up to half a column) is not split: it starts the next column when the room
    // left is too small. A longer one fills the room left and goes on in the next column, under
    // its title again.
    const std::size_t tutta = intestazione.size() + file.size() * (1 + Lista::kUltimo);
    const auto prossima = [&] {
        if (++colonna < pagina_.size()) {
            return true;
        }
        const int stesse = colonnePagina_;
        const double larga = larghezzaColonna_;
        if (!stampaPagina()) {
            return false;
        }
        colonnePagina_ = stesse;
        larghezzaColonna_ = larga;
        pagina_.assign(static_cast<std::size_t>(stesse), {});
        colonna = 0;
        return true;
    };
    if (!pagina_[colonna].empty() && 2 * tutta <= righePerColonna &&
        pagina_[colonna].size() + 1 + tutta > righePerColonna && !prossima()) {
        return false;
    }
    bool inizio = true;
    for (const auto& fila : file) {
        for (;;) {
            auto& righe = pagina_[colonna];
            const bool conTitolo = inizio || righe.empty();
            // A blank line sets a new key apart from the one above it.
            const bool stacco = inizio && !righe.empty();
            const std::size_t serve =
                (stacco ? 1 : 0) + (conTitolo ? intestazione.size() : 0) + 1 + Lista::kUltimo;
            if (righe.size() + serve <= righePerColonna || righe.empty()) {
                if (stacco) {
                    righe.emplace_back();
                }
                if (conTitolo) {
                    righe.insert(righe.end(), intestazione.begin(), intestazione.end());
                }
                for (Riga& r : righeDi(fila)) {
                    righe.push_back(std::move(r));
                }
                inizio = false;
                break;
            }
            if (!prossima()) {
                return false;
            }
        }
    }
    colonnaCorrente_ = colonna;
    return true;
}

bool PagineSoluzioni::stampaPagina() {
    if (colonnePagina_ != 0) {
        std::vector<VoceStampata> voci(1);
        // The room at the top of every page, as on the copies.
        imposta(stampante_, kCarattereBlocchi);
        stampante_.riga(voci);
        imposta(stampante_, kCarattereTitoloSoluzioni);
        voci[0].testo = kTitoloSoluzioni;
        stampante_.riga(voci);
        imposta(stampante_, kCarattereSoluzioni);
        std::size_t righe = 0;
        for (const auto& c : pagina_) {
            righe = std::max(righe, c.size());
        }
        const double passo = larghezzaColonna_ + stampante_.larghezza(kSpazioColonne);
        for (std::size_t r = 0; r < righe; ++r) {
            voci.clear();
            for (std::size_t c = 0; c < pagina_.size(); ++c) {
                if (r >= pagina_[c].size()) {
                    continue;
                }
                for (VoceStampata v : pagina_[c][r]) {
                    v.posizione = v.posizione.value_or(0.0) + static_cast<double>(c) * passo;
                    voci.push_back(std::move(v));
                }
            }
            if (voci.empty()) {
                voci.emplace_back();
            }
            stampante_.riga(voci);
        }
        if (!stampante_.nuovaPagina() || (avanzamento_ && !avanzamento_(totale_))) {
            return false;
        }
    }
    colonnePagina_ = 0;
    colonnaCorrente_ = 0;
    pagina_.clear();
    return true;
}

bool PagineSoluzioni::chiudi() {
    return stampaPagina();
}

}  // namespace numerello::lavoro
