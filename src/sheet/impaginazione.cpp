// SPDX-License-Identifier: GPL-3.0-or-later
#include "impaginazione.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <optional>
#include <string_view>

#include "intestazione.h"
#include "risposte.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

/// The narrowest room left for a result.
constexpr std::string_view kRisultatoMinimo = "0000";

/// The widths of a two-column block at the current font size.
struct MisureBlocco {
    double colonnaDestra;  ///< the least x where the right column can start
    double destra;         ///< from the right column's start to the end of its results' room
};

MisureBlocco misura(const Stampante& stampante, const OperazioniCopia& copia, std::size_t b,
                    const std::array<std::string, 2 * Lista::kUltimo>& risultati) {
    double sinistra = stampante.larghezza(titoloBlocco(kRientroTitoloBlocco, 2 * int(b) + 1));
    double destra = 0.0;
    double risultato = stampante.larghezza(kRisultatoMinimo);
    for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
        sinistra =
            std::max(sinistra, stampante.larghezza(conRientro(kRientroRiga, copia.sinistra[b][k])));
        destra = std::max(
            destra, stampante.larghezza(conRientro(kRientroColonnaDestra, copia.destra[b][k])));
    }
    for (const std::string& r : risultati) {
        risultato = std::max(risultato, stampante.larghezza(r));
    }
    const double spazio = stampante.larghezza(kSpazioColonne);
    return {sinistra + spazio + risultato + spazio, destra + spazio + risultato};
}

/// The size of a two-column block: the largest, up to the usual one, at which its right column
/// fits the page when it starts at `colonna` (or, with none, where the block needs it).
float puntiBlocco(Stampante& stampante, const OperazioniCopia& copia, std::size_t b,
                  const std::array<std::string, 2 * Lista::kUltimo>& risultati, float punti,
                  std::optional<double> colonna, MisureBlocco& misure) {
    const double larghezzaPagina = stampante.larghezzaPagina();
    const auto totale = [&] { return colonna.value_or(misure.colonnaDestra) + misure.destra; };
    impostaBlocchi(stampante, punti);
    misure = misura(stampante, copia, b, risultati);
    if (totale() <= larghezzaPagina) {
        return punti;
    }
    // Widths grow with the size: start from the proportional guess, then step down until the
    // block fits.
    if (!colonna) {
        punti = std::floor(punti * static_cast<float>(larghezzaPagina / totale()) / kPassoPunti) *
                kPassoPunti;
    }
    for (;; punti -= kPassoPunti) {
        punti = std::max(punti, kPuntiMinimi);
        impostaBlocchi(stampante, punti);
        misure = misura(stampante, copia, b, risultati);
        if (totale() <= larghezzaPagina || punti <= kPuntiMinimi) {
            return punti;
        }
    }
}

/// Sizes the two-column blocks of a copy and puts all their right columns at one x: the
/// middle of the page when every block has room for that, otherwise where the widest left
/// column needs it. Blocks too wide for it are set smaller.
void pianificaColonne(Stampante& stampante, const OperazioniCopia& copia, Piano& piano) {
    const double larghezzaPagina = stampante.larghezzaPagina();
    const auto blocchi = static_cast<std::size_t>(copia.blocchi);
    std::array<std::array<std::string, 2 * Lista::kUltimo>, kMaxBlocchi> risultati;
    std::array<MisureBlocco, kMaxBlocchi> misure{};
    double colonna = 0.0;
    double piuLargaADestra = 0.0;
    for (std::size_t b = 0; b < blocchi; ++b) {
        for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
            risultati[b][k] = risultatoDi(copia.sinistra[b][k]);
            risultati[b][Lista::kUltimo + k] = risultatoDi(copia.destra[b][k]);
        }
        piano.punti[b] = puntiBlocco(stampante, copia, b, risultati[b], kCarattereBlocchi.punti,
                                     std::nullopt, misure[b]);
        colonna = std::max(colonna, misure[b].colonnaDestra);
        piuLargaADestra = std::max(piuLargaADestra, misure[b].destra);
    }
    colonna = std::max(colonna, std::min(larghezzaPagina / 2.0, larghezzaPagina - piuLargaADestra));
    for (std::size_t b = 0; b < blocchi; ++b) {
        if (colonna + misure[b].destra > larghezzaPagina) {
            piano.punti[b] =
                puntiBlocco(stampante, copia, b, risultati[b], piano.punti[b], colonna, misure[b]);
        }
        piano.colonnaDestra[b] = colonna;
    }
}

}  // namespace

Piano pianifica(Stampante& stampante, const std::string& intestazione, const OperazioniCopia& copia,
                double apertura, const Piede& piede) {
    Piano piano;
    const double larghezzaPagina = stampante.larghezzaPagina();
    imposta(stampante, kCarattereIntestazione);
    piano.intestazione = righeIntestazione(stampante, intestazione, larghezzaPagina);
    double altezza = static_cast<double>(piano.intestazione.size()) * stampante.interlinea();
    imposta(stampante, kCarattereSpazio);
    altezza += stampante.interlinea();

    if (copia.dueColonne) {
        pianificaColonne(stampante, copia, piano);
    } else {
        piano.punti.fill(kCarattereBlocchi.punti);
    }

    // The copy fits the page: every block larger than the largest size that fits is set at it.
    // The first copy opens with a line in whatever font the printer had, the others with one in
    // the blocks' font: every copy is planned as the others, so that all come out alike.
    impostaBlocchi(stampante, kCarattereBlocchi.punti);
    altezza += std::max(apertura, stampante.interlinea());
    const double disponibile = stampante.altezzaPagina() - altezzaPiede(stampante, piede, copia);
    const auto altezzaBlocchi = [&](float tetto) {
        double totale = 0.0;
        for (std::size_t b = 0; b < static_cast<std::size_t>(copia.blocchi); ++b) {
            impostaBlocchi(stampante, std::min(piano.punti[b], tetto));
            totale += (1 + Lista::kUltimo) * stampante.interlinea();
        }
        return totale;
    };
    float tetto = kCarattereBlocchi.punti;
    while (tetto > kPuntiMinimiPagina && altezza + altezzaBlocchi(tetto) > disponibile) {
        tetto -= kPassoPunti;
    }
    if (altezza + altezzaBlocchi(tetto) > disponibile) {
        tetto = kCarattereBlocchi.punti;
    }
    if (tetto < kCarattereBlocchi.punti) {
        for (std::size_t b = 0; b < static_cast<std::size_t>(copia.blocchi); ++b) {
            if (piano.punti[b] > tetto) {
                // Narrower type leaves the right column where it was: it still fits.
                piano.punti[b] = tetto;
            }
        }
    }
    return piano;
}

}  // namespace numerello::lavoro
