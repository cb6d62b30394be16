// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavoro.h"

#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "colonne.h"
#include "impaginazione.h"
#include "intestazione.h"
#include "piede.h"
#include "risposte.h"
#include "strutture.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

/// The items of one operation of a row after `rientro`, starting at `x` (none: the left margin);
/// on the teacher's copy its result follows after a space, set apart.
void aggiungiOperazione(std::vector<VoceStampata>& voci, const Stampante& stampante,
                        std::string_view rientro, const std::string& testo, std::optional<double> x,
                        bool conRisultato) {
    voci.push_back(VoceStampata{conRientro(rientro, testo), x});
    if (!conRisultato) {
        return;
    }
    std::string risultato = risultatoDi(testo);
    if (!risultato.empty()) {
        const double dopo =
            x.value_or(0.0) + stampante.larghezza(voci.back().testo) + stampante.larghezza(" ");
        voci.push_back(VoceStampata{std::move(risultato), dopo, true});
    }
}

/// Prints a copy: its lines over the pages it takes, the foot on each of them and the page
/// breaks between them (not after the last one). On the teacher's copy every result is written
/// after its operation. False when the printer cannot go on.
bool stampaCopia(Stampante& stampante, const Foglio& foglio, const Copia& impostazioni,
                 const OperazioniCopia& copia, const Piede& piede, std::optional<float>& scelti,
                 bool conRisultati) {
    std::vector<VoceStampata> voci;
    const auto stampaRiga = [&](std::initializer_list<VoceStampata> elenco) {
        voci.assign(elenco);
        stampante.riga(voci);
    };

    // The opening line is printed in the font in effect, whatever it is.
    const double apertura = stampante.interlinea();
    stampaRiga({VoceStampata{}});
    if (!scelti) {
        // Chosen once the first line is out, in the font the printer had.
        scelti = puntiDelLavoro(stampante, foglio);
    }
    const float punti = *scelti;
    const Piano piano = pianifica(stampante, foglio.intestazione, aspettoDi(foglio), impostazioni,
                                  copia, punti, apertura);

    stampaIntestazione(stampante, piano.intestazione, foglio.rigaNome);
    imposta(stampante, kCarattereSpazio);
    stampaRiga({VoceStampata{}});

    impostaBlocchi(stampante, punti);
    const double spaziatura = piano.passo - stampante.interlinea();
    int pagina = 0;
    bool primaDellaPagina = false;  ///< the next line is the first of a page
    const auto avanza = [&] {
        if (!primaDellaPagina) {
            stampante.avanza(spaziatura);
        }
        primaDellaPagina = false;
    };
    for (std::size_t g = 0; g < piano.gruppi.size(); ++g) {
        const Gruppo& gruppo = piano.gruppi[g];
        if (piano.pagina[g] != pagina) {
            stampaPiede(stampante, piedeDellaPagina(piede, pagina, piano.pagine));
            if (!stampante.nuovaPagina()) {
                return false;
            }
            pagina = piano.pagina[g];
            primaDellaPagina = true;
            impostaBlocchi(stampante, punti);
        }
        const double x = piano.colonnaDestra;
        avanza();
        if (gruppo.destri == nullptr) {
            stampaRiga({VoceStampata{titoloBlocco(kRientroTitoloBlocco, gruppo.numero)}});
        } else {
            stampaRiga({VoceStampata{titoloBlocco(kRientroTitoloBlocco, gruppo.numero)},
                        VoceStampata{titoloBlocco("", gruppo.numeroDestro), x}});
        }
        for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
            avanza();
            voci.clear();
            aggiungiOperazione(voci, stampante, kRientroRiga, (*gruppo.testi)[k], std::nullopt,
                               conRisultati);
            if (gruppo.destri != nullptr) {
                aggiungiOperazione(voci, stampante, kRientroColonnaDestra, (*gruppo.destri)[k], x,
                                   conRisultati);
            }
            stampante.riga(voci);
        }
    }
    stampaPiede(stampante, piedeDellaPagina(piede, pagina, piano.pagine));
    return true;
}

}  // namespace

EsitoStampa stampaFoglio(Stampante& stampante, const Foglio& foglio, const Avanzamento& avanzamento,
                         const GeneraBlocco& genera) {
    const std::optional<std::int64_t> totale = numeroCopie(foglio);
    const std::optional<std::int64_t> disegnate = copieDisegnate(foglio);
    if (totale == 0 || disegnate == 0) {
        return stampante.fineDocumento() ? EsitoStampa::completato : EsitoStampa::guasto;
    }
    // One size for every operation of the job, whatever each copy drew.
    std::optional<float> punti;
    OperazioniCopia operazioniCopia;
    EsitoStampa esito = EsitoStampa::completato;

    const auto stampaCopie = [&](bool conRisultati) {
        for (std::int64_t numero = 1; !disegnate || numero <= *disegnate; ++numero) {
            const Copia c = copia(foglio, numero);
            generaCopia(c, genera, operazioniCopia);
            bool fatta = false;
            if (c.inColonna) {
                // A column copy with its results is the copy worked out.
                fatta = stampaCopiaInColonna(stampante, foglio, c, operazioniCopia, numero, totale,
                                             conRisultati);
            } else {
                const Piede piede{numeroScheda(numero, totale), codiceDi(c)};
                fatta = stampaCopia(stampante, foglio, c, operazioniCopia, piede, punti,
                                    conRisultati) &&
                        stampante.nuovaPagina();
            }
            if (!fatta) {
                esito = EsitoStampa::guasto;
                return;
            }
            if (avanzamento && !avanzamento(conRisultati ? *totale : numero)) {
                esito = EsitoStampa::annullato;
                return;
            }
        }
    };
    stampaCopie(false);
    if (esito == EsitoStampa::completato && foglio.soluzioniSulFoglio && totale) {
        // The teacher's copies, each the pupils' one with its results written in.
        stampaCopie(true);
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
            if (c.inColonna && foglio.soluzioniSulFoglio) {
                continue;  // its worked copy, the teacher's, is already printed
            }
            if (c.inColonna) {
                if (soluzioni && !soluzioni->chiudi()) {
                    esito = EsitoStampa::annullato;
                    break;
                }
                soluzioni.reset();
                if (!stampaCopiaInColonna(stampante, foglio, c, operazioniCopia, numero, totale,
                                          true, paginaFatta)) {
                    esito = EsitoStampa::annullato;
                }
                continue;
            }
            if (!soluzioni) {
                soluzioni.emplace(stampante, avanzamento, *totale, foglio.intestazione);
            }
            // Two columns of keys stand side by side, as the dialog asked, also where the
            // sheet's columns, with their room to write, had to go one after the other: the
            // keys' type is small and needs no room, and the teacher finds block 2n - 1 and 2n
            // side by side under their numbers.
            const bool affiancate = c.dueColonne;
            if (!soluzioni->aggiungi(numero, c, operazioniCopia, affiancate)) {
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
