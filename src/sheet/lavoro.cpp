// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavoro.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <span>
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

/// The texts of a column of ten with the width of the widest, in the current font.
struct Allineamento {
    const std::array<std::string, Lista::kUltimo>* testi = nullptr;
    std::array<double, Lista::kUltimo> larghezze{};  ///< of each text, measured once
    double uguale = 0.0;  ///< where every text of the column ends, its "=" included
};

Allineamento allinea(const Stampante& stampante,
                     const std::array<std::string, Lista::kUltimo>& testi, double inizio,
                     std::string_view rientro) {
    Allineamento a{&testi, {}, 0.0};
    double larghezza = 0.0;
    for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
        a.larghezze[k] = stampante.larghezza(testi[k]);
        larghezza = std::max(larghezza, a.larghezze[k]);
    }
    a.uguale = inizio + stampante.larghezza(rientro) + larghezza;
    return a;
}

/// The items of row `k` of a column: the operation set flush right against the column's "=";
/// on the teacher's copy its result follows after a space, set apart, as a pupil writes it in
/// the room left for it.
void aggiungiOperazione(std::vector<VoceStampata>& voci, const Stampante& stampante,
                        const Allineamento& colonna, std::size_t k, bool conRisultato) {
    const std::string& testo = (*colonna.testi)[k];
    voci.push_back(VoceStampata{testo, colonna.uguale - colonna.larghezze[k]});
    if (!conRisultato) {
        return;
    }
    std::string risultato = scrittoDallAlunno(risultatoDi(testo));
    if (!risultato.empty()) {
        voci.push_back(
            VoceStampata{std::move(risultato), colonna.uguale + stampante.larghezza(" "), true});
    }
}

/// Starts a copy's page after its first: an empty line keeps the same room at the top as the
/// copy's opening line.
void cimaDellaPagina(Stampante& stampante) {
    imposta(stampante, kCarattereBlocchi);
    const VoceStampata vuota{};
    stampante.riga(std::span(&vuota, 1));
}

/// What a job chooses once for all its copies: their look and their operations' size.
struct Scelte {
    Aspetto aspetto;
    float punti = kPuntiMinimi;
};

/// The dashed line to cut a page in two, across it at `y`.
void tratteggio(Stampante& stampante, double y) {
    constexpr double kTratto = 3.0 * kPuntiPerMillimetro;
    constexpr double kVuoto = 2.0 * kPuntiPerMillimetro;
    constexpr double kSpessore = 0.5;
    stampante.grigio(0.5);
    for (double x = 0.0; x < stampante.larghezzaPagina(); x += kTratto + kVuoto) {
        stampante.linea(x, y, std::min(x + kTratto, stampante.larghezzaPagina()), y, kSpessore);
    }
    stampante.grigio(0.0);
}

/// "Copia per l'insegnante" at the right end of the block header line that starts at `cima`,
/// on its baseline, in a type of its own (the blocks' own at `punti` are in effect, and are
/// again afterwards): at the top of every page of the teacher's copy, well inside the paper.
void scriviEtichetta(Stampante& stampante, double cima, float punti) {
    const double linea = cima + stampante.ascesa();
    imposta(stampante, kCarattereEtichetta);
    stampante.scrivi(stampante.larghezzaPagina() - stampante.larghezza(kCopiaInsegnante), linea,
                     kCopiaInsegnante);
    impostaBlocchi(stampante, punti);
}

/// Prints a copy: its lines over the pages it takes, the foot on each of them and the page
/// breaks between them (not after the last one). On the teacher's copy every result is written
/// after its operation, at the very places of the pupils' copy, and every page says what it
/// is beside its first block header. With two copies to a page, the
/// upper one ends with its foot above the middle, and the lower one (`sotto`) starts under the
/// dashed line there. False when the printer cannot go on.
bool stampaCopia(Stampante& stampante, const Foglio& foglio, const Copia& impostazioni,
                 const OperazioniCopia& copia, const Piede& piede, std::optional<Scelte>& scelte,
                 bool conRisultati, bool sotto) {
    const double mezzo = mezzoDelTaglio(stampante);
    if (sotto) {
        tratteggio(stampante, mezzo);
        stampante.avanza(mezzo - stampante.cursore());
    }
    std::vector<VoceStampata> voci;
    const auto stampaRiga = [&](std::initializer_list<VoceStampata> elenco) {
        voci.assign(elenco);
        stampante.riga(voci);
    };

    // Every copy opens with an empty line in the blocks' usual font, so that all of them, the
    // teacher's too, stand at the same places, and nothing is printed close to the paper's top
    // edge.
    imposta(stampante, kCarattereBlocchi);
    const double apertura = stampante.interlinea();
    stampaRiga({VoceStampata{}});
    if (!scelte) {
        // Chosen once the first line is out.
        Scelte s{aspettoDi(foglio), kPuntiMinimi};
        s.aspetto.metaPagina = foglio.dueSchedePerFoglio && entraInMezzaPagina(stampante, foglio);
        s.punti = puntiDelLavoro(stampante, foglio, s.aspetto);
        scelte = s;
    }
    const float punti = scelte->punti;
    const Piano piano = pianifica(stampante, foglio.intestazione, scelte->aspetto, impostazioni,
                                  copia, punti, apertura);

    stampaIntestazione(stampante, piano.intestazione, foglio.rigaNome);
    imposta(stampante, kCarattereSpazio);
    stampaRiga({VoceStampata{}});

    impostaBlocchi(stampante, punti);
    const double riga = stampante.interlinea();
    int pagina = 0;
    bool primaDellaPagina = false;  ///< the next line is the first of a page
    const auto avanza = [&] {
        if (!primaDellaPagina) {
            stampante.avanza(piano.passi[static_cast<std::size_t>(pagina)] - riga);
        }
        primaDellaPagina = false;
    };
    const auto piedeDi = [&](int p) {
        return piedeDellaPagina(piede, p, piano.pagine, foglio.rigaNome);
    };
    for (std::size_t g = 0; g < piano.gruppi.size(); ++g) {
        const Gruppo& gruppo = piano.gruppi[g];
        if (piano.pagina[g] != pagina) {
            stampaPiede(stampante, piedeDi(pagina));
            if (!stampante.nuovaPagina()) {
                return false;
            }
            pagina = piano.pagina[g];
            cimaDellaPagina(stampante);
            primaDellaPagina = true;
            impostaBlocchi(stampante, punti);
        }
        const double x = piano.colonnaDestra;
        const bool primoDellaPagina = g == 0 || piano.pagina[g - 1] != pagina;
        avanza();
        const double cima = stampante.cursore();
        if (gruppo.destri == nullptr) {
            stampaRiga({VoceStampata{titoloBlocco(kRientroTitoloBlocco, gruppo.numero)}});
        } else {
            stampaRiga({VoceStampata{titoloBlocco(kRientroTitoloBlocco, gruppo.numero)},
                        VoceStampata{titoloBlocco("", gruppo.numeroDestro), x}});
        }
        if (conRisultati && primoDellaPagina) {
            scriviEtichetta(stampante, cima, punti);
        }
        // Within each column of ten the "=" signs stand on one vertical line.
        const Allineamento sinistra = allinea(stampante, *gruppo.testi, 0.0, kRientroRiga);
        Allineamento destra;
        if (gruppo.destri != nullptr) {
            destra = allinea(stampante, *gruppo.destri, x, kRientroColonnaDestra);
        }
        for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
            avanza();
            voci.clear();
            aggiungiOperazione(voci, stampante, sinistra, k, conRisultati);
            if (gruppo.destri != nullptr) {
                aggiungiOperazione(voci, stampante, destra, k, conRisultati);
            }
            stampante.riga(voci);
        }
    }
    if (scelte->aspetto.metaPagina && !sotto) {
        // The foot of the upper copy, above the cut.
        imposta(stampante, kCaratterePiede);
        stampante.avanza(mezzo - kSopraIlTaglio - stampante.interlinea() - stampante.cursore());
        stampaPiede(stampante, piedeDi(pagina), true);
        return true;
    }
    stampaPiede(stampante, piedeDi(pagina));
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
    std::optional<Scelte> scelte;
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
                Piede piede{.numero = etichettaCopia(foglio, numero, totale),
                            .codice = codiceDi(c),
                            .qr = foglio.codiceQr};
                if (conRisultati) {
                    piede.numero =
                        std::string(kCopiaInsegnante) + std::string(kSpazioPiede) + piede.numero;
                }
                // Two copies to a page: the odd ones above, the even ones below.
                const bool mezze = scelte && scelte->aspetto.metaPagina;
                const bool sotto = mezze && numero % 2 == 0;
                const bool ultima = disegnate && numero == *disegnate;
                fatta = stampaCopia(stampante, foglio, c, operazioniCopia, piede, scelte,
                                    conRisultati, sotto);
                if (fatta && (sotto || ultima || !scelte->aspetto.metaPagina)) {
                    fatta = stampante.nuovaPagina();
                }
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
                soluzioni.emplace(stampante, avanzamento, *totale);
            }
            // Two columns of keys stand side by side, as the dialog asked, also where the
            // sheet's columns, with their room to write, had to go one after the other: the
            // keys' type is small and needs no room, and the teacher finds block 2n - 1 and 2n
            // side by side under their numbers.
            const bool affiancate = c.dueColonne;
            if (!soluzioni->aggiungi(etichettaCopia(foglio, numero, totale), c, operazioniCopia,
                                     affiancate)) {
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
