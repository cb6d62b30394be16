// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavoro.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "colonne.h"
#include "impaginazione.h"
#include "piede.h"
#include "strutture.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

/// Prints one copy's lines (not its foot and not the page break).
void stampaCopia(Stampante& stampante, const std::string& intestazione,
                 const OperazioniCopia& copia, const Piede& piede) {
    std::vector<VoceStampata> voci;
    const auto stampaRiga = [&](std::initializer_list<VoceStampata> elenco) {
        voci.assign(elenco);
        stampante.riga(voci);
    };

    // The opening line is printed in the font in effect, whatever it is.
    const double apertura = stampante.interlinea();
    stampaRiga({VoceStampata{}});
    const Piano piano = pianifica(stampante, intestazione, copia, apertura, piede);

    imposta(stampante, kCarattereIntestazione);
    for (const std::string& riga : piano.intestazione) {
        stampaRiga({VoceStampata{riga}});
    }

    imposta(stampante, kCarattereSpazio);
    stampaRiga({VoceStampata{}});

    stampante.dimensioneCarattere(kCarattereBlocchi.punti);
    for (int n = 1; n <= copia.blocchi; ++n) {
        const auto b = static_cast<std::size_t>(n - 1);
        if (piano.punti[b] != kCarattereBlocchi.punti) {
            stampante.dimensioneCarattere(piano.punti[b]);
        }
        if (!copia.dueColonne) {
            stampaRiga({VoceStampata{titoloBlocco(kRientroTitoloBlocco, n)}});
            for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
                stampaRiga({VoceStampata{conRientro(kRientroRiga, copia.sinistra[b][k])}});
            }
        } else {
            const double x = piano.colonnaDestra[b];
            stampaRiga({VoceStampata{titoloBlocco(kRientroTitoloBlocco, 2 * n - 1)},
                        VoceStampata{titoloBlocco("", 2 * n), x}});
            for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
                stampaRiga(
                    {VoceStampata{conRientro(kRientroRiga, copia.sinistra[b][k])},
                     VoceStampata{conRientro(kRientroColonnaDestra, copia.destra[b][k]), x}});
            }
        }
        if (piano.punti[b] != kCarattereBlocchi.punti) {
            stampante.dimensioneCarattere(kCarattereBlocchi.punti);
        }
    }
}

}  // namespace

EsitoStampa stampaFoglio(Stampante& stampante, const Foglio& foglio, const Avanzamento& avanzamento,
                         const GeneraBlocco& genera) {
    const std::optional<std::int64_t> totale = numeroCopie(foglio);
    const std::optional<std::int64_t> disegnate = copieDisegnate(foglio);
    if (totale == 0 || disegnate == 0) {
        return stampante.fineDocumento() ? EsitoStampa::completato : EsitoStampa::guasto;
    }
    OperazioniCopia operazioniCopia;
    EsitoStampa esito = EsitoStampa::completato;

    for (std::int64_t numero = 1; !disegnate || numero <= *disegnate; ++numero) {
        const Copia c = copia(foglio, numero);
        generaCopia(c, genera, operazioniCopia);
        if (c.inColonna) {
            if (!stampaCopiaInColonna(stampante, foglio.intestazione, c, operazioniCopia, numero,
                                      totale, false)) {
                esito = EsitoStampa::guasto;
                break;
            }
        } else {
            const Piede piede{numeroScheda(numero, totale), codiceDi(c)};
            stampaCopia(stampante, foglio.intestazione, operazioniCopia, piede);
            stampaPiede(stampante, piede);
            if (!stampante.nuovaPagina()) {
                esito = EsitoStampa::guasto;
                break;
            }
        }
        if (avanzamento && !avanzamento(numero)) {
            esito = EsitoStampa::annullato;
            break;
        }
    }

    if (esito == EsitoStampa::completato && foglio.soluzioni && totale) {
        // The keys are worked out again from the seeds, so memory does not grow with copies.
        // Row copies share pages of keys; a column copy's key is worked out on pages of its
        // own, in the sheet's layout.
        std::optional<PagineSoluzioni> soluzioni;
        const auto paginaFatta = [&] { return !avanzamento || avanzamento(*totale); };
        for (std::int64_t numero = 1; numero <= *disegnate && esito == EsitoStampa::completato;
             ++numero) {
            const Copia c = copia(foglio, numero);
            generaCopia(c, genera, operazioniCopia);
            if (c.inColonna) {
                if (soluzioni && !soluzioni->chiudi()) {
                    esito = EsitoStampa::annullato;
                    break;
                }
                soluzioni.reset();
                if (!stampaCopiaInColonna(stampante, foglio.intestazione, c, operazioniCopia,
                                          numero, totale, true, paginaFatta)) {
                    esito = EsitoStampa::annullato;
                }
                continue;
            }
            if (!soluzioni) {
                soluzioni.emplace(stampante, avanzamento, *totale);
            }
            if (!soluzioni->aggiungi(numero, c, operazioniCopia)) {
                esito = EsitoStampa::annullato;
            }
        }
        if (esito == EsitoStampa::completato && soluzioni && !soluzioni->chiudi()) {
            esito = EsitoStampa::annullato;
        }
    }

    if (esito != EsitoStampa::completato) {
        return esito;
    }
    return stampante.fineDocumento() ? EsitoStampa::completato : EsitoStampa::guasto;
}

}  // namespace numerello::lavoro
