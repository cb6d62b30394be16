// SPDX-License-Identifier: GPL-3.0-or-later
#include "impaginazione.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <utility>

#include "intestazione.h"
#include "piede.h"
#include "risposte.h"
#include "stime.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

/// The texts a column of ten must have room for: its kind's longest and, for a copy, those it
/// drew; with the characters of the widest result among them.
struct Colonna {
    std::vector<std::pair<const std::string*, int>> testi;  ///< a text, its result's characters
};

struct Colonne {
    int blocchi = 1;
    bool dueColonne = false;
    std::array<Colonna, kMaxBlocchi> sinistra{};
    std::array<Colonna, kMaxBlocchi> destra{};
};

void aggiungi(Colonna& colonna, const StimaTipo* stima,
              const std::array<std::string, Lista::kUltimo>* testi) {
    if (stima != nullptr) {
        for (const TestoERisultato& v : stima->voci) {
            colonna.testi.emplace_back(&v.testo, v.caratteriRisultato);
        }
    }
    if (testi != nullptr) {
        for (const std::string& t : *testi) {
            colonna.testi.emplace_back(&t, caratteriScritti(risultatoDi(t)));
        }
    }
}

Colonne colonneDi(const Copia& impostazioni, const OperazioniCopia* copia) {
    Colonne c;
    c.blocchi = std::clamp(impostazioni.blocchi, 1, kMaxBlocchi);
    c.dueColonne = impostazioni.dueColonne;
    for (std::size_t b = 0; b < static_cast<std::size_t>(c.blocchi); ++b) {
        const StimaTipo* stima = stimaTipo(impostazioni.limite, impostazioni.tipi[b]);
        aggiungi(c.sinistra[b], stima, copia != nullptr ? &copia->sinistra[b] : nullptr);
        if (c.dueColonne) {
            aggiungi(c.destra[b], stima, copia != nullptr ? &copia->destra[b] : nullptr);
        }
    }
    return c;
}

/// The width a column takes in the current font: its operations stand flush right against
/// one line of "=" after `rientro`, and after it the room for the widest result.
double larghezzaColonna(const Stampante& stampante, const Colonna& colonna,
                        std::string_view rientro) {
    double testo = 0.0;
    int risultato = 0;
    for (const auto& [t, caratteri] : colonna.testi) {
        testo = std::max(testo, stampante.larghezza(*t));
        risultato = std::max(risultato, caratteri);
    }
    return stampante.larghezza(rientro) + testo + spazioRisultato(stampante, risultato);
}

struct Disposizione {
    bool affiancate = false;
    double colonnaDestra = 0.0;
    bool entra = true;  ///< nothing reaches past the right margin
};

/// How the columns stand at `punti`: side by side when both fit with their room (the right one
/// at the middle of the page, or nearer the right edge when the left one needs it), otherwise
/// one after the other.
Disposizione disponi(Stampante& stampante, const Colonne& c, float punti) {
    impostaBlocchi(stampante, punti);
    const double pagina = stampante.larghezzaPagina();
    const auto blocchi = static_cast<std::size_t>(c.blocchi);
    if (c.dueColonne) {
        double sinistra = 0.0;
        double destra = 0.0;
        for (std::size_t b = 0; b < blocchi; ++b) {
            sinistra = std::max(sinistra, larghezzaColonna(stampante, c.sinistra[b], kRientroRiga));
            destra =
                std::max(destra, larghezzaColonna(stampante, c.destra[b], kRientroColonnaDestra));
        }
        const double x = std::max(sinistra, std::min(pagina / 2.0, pagina - destra));
        if (x + destra <= pagina) {
            return {true, x, true};
        }
    }
    double larghezza = 0.0;
    for (std::size_t b = 0; b < blocchi; ++b) {
        larghezza = std::max(larghezza, larghezzaColonna(stampante, c.sinistra[b], kRientroRiga));
        if (c.dueColonne) {
            larghezza = std::max(larghezza, larghezzaColonna(stampante, c.destra[b], kRientroRiga));
        }
    }
    return {false, 0.0, larghezza <= pagina};
}

int numeroGruppi(const Colonne& c, const Disposizione& d) {
    return c.dueColonne && !d.affiancate ? 2 * c.blocchi : c.blocchi;
}

/// The heights of a copy's page: what comes before the first group, and the room for groups.
struct Altezze {
    double testa = 0.0;
    double cima = 0.0;  ///< the empty line a later page of the copy starts with
    double disponibile = 0.0;
};

Altezze altezze(Stampante& stampante, std::size_t righeIntestazione, const Aspetto& aspetto,
                double apertura) {
    Altezze a;
    // The first copy opens with a line in whatever font the printer had, the others with one in
    // the blocks' font: every copy is planned as the others, so that all come out alike.
    impostaBlocchi(stampante, kCarattereBlocchi.punti);
    a.cima = stampante.interlinea();
    a.testa = std::max(apertura, a.cima);
    imposta(stampante, kCarattereIntestazione);
    a.testa += static_cast<double>(righeIntestazione + (aspetto.rigaNome ? 1 : 0)) *
               stampante.interlinea();
    imposta(stampante, kCarattereSpazio);
    a.testa += stampante.interlinea();
    // On half a page, the room of the smaller half: the upper copy ends with its foot above
    // the cut, the lower one starts under it.
    const double mezzo = mezzoDelTaglio(stampante);
    const double altezza = aspetto.metaPagina
                               ? std::min(mezzo - kSopraIlTaglio, stampante.altezzaPagina() - mezzo)
                               : stampante.altezzaPagina();
    a.disponibile = altezza - riservaPiede(stampante);
    return a;
}

/// Puts the groups on pages, whole, as many to a page as fit; returns the number of pages.
int impagina(const Altezze& a, int gruppi, double passo, std::vector<int>* pagina) {
    const double altezzaGruppo = (1 + Lista::kUltimo) * passo;
    int corrente = 0;
    double usata = a.testa;
    int sullaPagina = 0;
    if (pagina != nullptr) {
        pagina->clear();
    }
    for (int g = 0; g < gruppi; ++g) {
        const bool vaOltre = usata + altezzaGruppo > a.disponibile;
        // A group too tall for the room under the heading goes on a page of its own when it
        // fits one.
        if (vaOltre && (sullaPagina > 0 || altezzaGruppo <= a.disponibile)) {
            ++corrente;
            usata = a.cima;
            sullaPagina = 0;
        }
        usata += altezzaGruppo;
        ++sullaPagina;
        if (pagina != nullptr) {
            pagina->push_back(corrente);
        }
    }
    return corrente + 1;
}

std::vector<Copia> impostazioniDelLavoro(const Foglio& foglio) {
    std::vector<Copia> tutte;
    if (foglio.daRifare.empty()) {
        if (numeroCopie(foglio) != 0) {
            tutte.push_back(copia(foglio, 1));
        }
        return tutte;
    }
    for (std::size_t numero = 1; numero <= foglio.daRifare.size(); ++numero) {
        Copia c = copia(foglio, static_cast<std::int64_t>(numero));
        c.seme = 0;
        if (std::find(tutte.begin(), tutte.end(), c) == tutte.end()) {
            tutte.push_back(c);
        }
    }
    return tutte;
}

}  // namespace

double spazioScrittura(int caratteri) {
    return caratteri * kScritturaPerCarattere + kScritturaMargine;
}

double spazioRisultato(const Stampante& stampante, int caratteri) {
    // No character of a result is wider than a digit.
    const double stampato = stampante.larghezza(" ") + caratteri * stampante.larghezza("0");
    return std::max(spazioScrittura(caratteri), stampato);
}

Aspetto aspettoDi(const Foglio& foglio) {
    return {foglio.caratteriGrandi, foglio.rigaNome, false};
}

double mezzoDelTaglio(const Stampante& stampante) {
    return std::clamp(stampante.mezzoFoglio(), 0.0, stampante.altezzaPagina());
}

double riservaPiede(Stampante& stampante) {
    // The foot's line with a line's room above it, or the QR code beside its texts with its
    // white: the same with or without the QR code, so that leaving it out moves nothing else.
    imposta(stampante, kCaratterePiede);
    return std::max(2.0 * stampante.interlinea(), kAltezzaQr);
}

bool entraInMezzaPagina(Stampante& stampante, const Foglio& foglio) {
    Aspetto aspetto = aspettoDi(foglio);
    aspetto.metaPagina = true;
    const float minimo = aspetto.caratteriGrandi ? kPuntiMinimiGrandi : kPuntiMinimi;
    imposta(stampante, kCarattereIntestazione);
    const std::size_t righe =
        righeIntestazione(stampante, foglio.intestazione, stampante.larghezzaPagina()).size();
    impostaBlocchi(stampante, kCarattereBlocchi.punti);
    const Altezze a = altezze(stampante, righe, aspetto, stampante.interlinea());
    const std::vector<Copia> tutte = impostazioniDelLavoro(foglio);
    return std::all_of(tutte.begin(), tutte.end(), [&](const Copia& c) {
        const Colonne colonne = colonneDi(c, nullptr);
        const Disposizione d = disponi(stampante, colonne, minimo);
        impostaBlocchi(stampante, minimo);
        return d.entra &&
               a.testa + (1 + Lista::kUltimo) * stampante.interlinea() <= a.disponibile &&
               impagina(a, numeroGruppi(colonne, d), stampante.interlinea(), nullptr) == 1;
    });
}

float puntiDelLavoro(Stampante& stampante, const Foglio& foglio, const Aspetto& aspetto) {
    const float minimo = aspetto.caratteriGrandi ? kPuntiMinimiGrandi : kPuntiMinimi;
    const float massimo = aspetto.caratteriGrandi ? kPuntiMassimiGrandi : kPuntiMassimi;
    imposta(stampante, kCarattereIntestazione);
    const std::size_t righe =
        righeIntestazione(stampante, foglio.intestazione, stampante.larghezzaPagina()).size();
    impostaBlocchi(stampante, kCarattereBlocchi.punti);
    const Altezze a = altezze(stampante, righe, aspetto, stampante.interlinea());

    struct Caso {
        Colonne colonne;
        Disposizione alMinimo;
        int pagine = 1;
    };
    std::vector<Caso> casi;
    for (const Copia& c : impostazioniDelLavoro(foglio)) {
        Caso caso{colonneDi(c, nullptr), {}, 1};
        caso.alMinimo = disponi(stampante, caso.colonne, minimo);
        impostaBlocchi(stampante, minimo);
        caso.pagine =
            impagina(a, numeroGruppi(caso.colonne, caso.alMinimo), stampante.interlinea(), nullptr);
        casi.push_back(std::move(caso));
    }
    // The largest size at which every copy keeps the arrangement and the pages it has at the
    // smallest size: a sheet that fits one page at 13 points is not spread over two at 15, and
    // a short one grows to use its page. A copy too wide for the page at the smallest size
    // stays at it: a larger one would only reach further past the margin.
    for (float punti = massimo; punti > minimo; punti -= kPassoPunti) {
        const bool va = std::all_of(casi.begin(), casi.end(), [&](const Caso& caso) {
            const Disposizione d = disponi(stampante, caso.colonne, punti);
            if (d.affiancate != caso.alMinimo.affiancate || !caso.alMinimo.entra || !d.entra) {
                return false;
            }
            impostaBlocchi(stampante, punti);
            return impagina(a, numeroGruppi(caso.colonne, d), stampante.interlinea(), nullptr) ==
                   caso.pagine;
        });
        if (va) {
            return punti;
        }
    }
    return minimo;
}

Piano pianifica(Stampante& stampante, const std::string& intestazione, const Aspetto& aspetto,
                const Copia& impostazioni, const OperazioniCopia& copia, float punti,
                double apertura) {
    Piano piano;
    piano.punti = punti;
    imposta(stampante, kCarattereIntestazione);
    piano.intestazione = righeIntestazione(stampante, intestazione, stampante.larghezzaPagina());
    const Altezze a = altezze(stampante, piano.intestazione.size(), aspetto, apertura);

    Copia forma = impostazioni;
    forma.blocchi = copia.blocchi;
    forma.dueColonne = copia.dueColonne;
    const Colonne colonne = colonneDi(forma, &copia);
    const Disposizione d = disponi(stampante, colonne, punti);
    piano.affiancate = d.affiancate;
    piano.colonnaDestra = d.colonnaDestra;
    for (std::size_t b = 0; b < static_cast<std::size_t>(copia.blocchi); ++b) {
        const int n = static_cast<int>(b) + 1;
        if (!copia.dueColonne) {
            piano.gruppi.push_back({n, &copia.sinistra[b]});
        } else if (d.affiancate) {
            piano.gruppi.push_back({2 * n - 1, &copia.sinistra[b], 2 * n, &copia.destra[b]});
        } else {
            // Each column of the pair under its own header, the left one first: the numbers
            // and their order stay those of the two-column sheet.
            piano.gruppi.push_back({2 * n - 1, &copia.sinistra[b]});
            piano.gruppi.push_back({2 * n, &copia.destra[b]});
        }
    }

    // Rows spread down the page as far as the pages the copy needs allow, up to double spacing:
    // the largest spacing that keeps them, found finely, so a full page ends close to its foot.
    impostaBlocchi(stampante, punti);
    const double riga = stampante.interlinea();
    const int gruppi = static_cast<int>(piano.gruppi.size());
    piano.pagine = impagina(a, gruppi, riga, &piano.pagina);
    // A spacing is kept when the copy stays on its pages and every page holds its rows.
    std::vector<int> prova;
    const auto entra = [&](double passo) {
        if (impagina(a, gruppi, passo, &prova) != piano.pagine) {
            return false;
        }
        for (int p = 0; p < piano.pagine; ++p) {
            const auto n = std::count(prova.begin(), prova.end(), p);
            const double sopra = p == 0 ? a.testa : a.cima;
            if (sopra + static_cast<double>(n) * (1 + Lista::kUltimo) * passo > a.disponibile) {
                return false;
            }
        }
        return true;
    };
    double va = riga;
    double troppo = riga * kSpaziaturaMassima;
    if (entra(troppo)) {
        va = troppo;
    } else if (entra(va)) {
        constexpr int kDivisioni = 30;
        for (int i = 0; i < kDivisioni; ++i) {
            const double mezzo = (va + troppo) / 2.0;
            (entra(mezzo) ? va : troppo) = mezzo;
        }
    }
    piano.passo = va;
    impagina(a, gruppi, va, &piano.pagina);
    // Each page spreads its own rows as far as it has room: a later page, without the heading,
    // or one with fewer groups, fills to its foot too.
    piano.passi.assign(static_cast<std::size_t>(piano.pagine), va);
    for (int p = 0; p < piano.pagine; ++p) {
        const auto n = std::count(piano.pagina.begin(), piano.pagina.end(), p);
        if (n == 0) {
            continue;
        }
        const double sopra = p == 0 ? a.testa : a.cima;
        const double pieno =
            (a.disponibile - sopra) / (static_cast<double>(n) * (1 + Lista::kUltimo));
        piano.passi[static_cast<std::size_t>(p)] =
            std::max(va, std::min(riga * kSpaziaturaMassima, pieno));
    }
    return piano;
}

}  // namespace numerello::lavoro
