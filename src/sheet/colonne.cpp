// SPDX-License-Identifier: GPL-3.0-or-later
#include "colonne.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string_view>
#include <vector>

#include "colonna.h"
#include "intestazione.h"
#include "piede.h"
#include "risposte.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

constexpr std::string_view kTitoloSoluzioni = "Soluzioni";
/// A written number's baseline in its square, and a small one's, from the square's top.
constexpr double kLineaPiccoli = 0.5;
/// Room left for the pupil's answer after an operation in a row, in squares at least.
constexpr int kQuadrettiRisposta = 4;
/// Room between the grid and the foot, in millimetres.
constexpr double kSopraIlPiede = 2.0;
/// Between the copy's number and its page, as between the number and the code.

/// One operation in its cell.
struct Cella {
    int numero = 0;                  ///< its number on the sheet, from 1
    std::optional<Griglia> griglia;  ///< in column; none in a row
    std::string testo;               ///< the operation's text, for one in a row
    std::string risultato;           ///< the key's result, for one in a row
    int colonne = 0;                 ///< squares, the number's included
    int righe = 0;
    int rigaNumero = 0;  ///< the row of the cell its number stands on
};

/// A cell placed on a page: its top left square.
struct Posto {
    std::size_t cella = 0;
    int colonna = 0;
    int riga = 0;
};

/// One page of a column copy.
struct Pagina {
    std::vector<Posto> posti;
};

/// Squares of `lato` points that make `millimetri`.
int quadrettiPer(double millimetri, double lato) {
    return std::max(1, static_cast<int>(std::lround(millimetri * kPuntiPerMillimetro / lato)));
}

double latoDi(const Copia& copia) {
    const int mm = copia.quadretti > 0 ? copia.quadretti : quadrettiPredefiniti(copia.limite);
    return mm * kPuntiPerMillimetro;
}

/// The cells of a copy, block by block, in the order the row sheet lists them: the left
/// column and then the right one.
std::vector<std::vector<Cella>> celleDi(Stampante& stampante, const OperazioniCopia& operazioni,
                                        double lato) {
    std::vector<std::vector<Cella>> blocchi;
    stampante.nomeCarattere(std::string(kCarattereBlocchi.nome));
    stampante.dimensioneCarattere(static_cast<float>(kCifraSuQuadretto * lato));
    int numero = 0;
    const int quadrettiNumero = quadrettiPer(kSpazioNumero, lato);
    for (std::size_t b = 0; b < static_cast<std::size_t>(operazioni.blocchi); ++b) {
        auto& celle = blocchi.emplace_back();
        const auto aggiungi = [&](const std::string& testo) {
            Cella cella;
            cella.numero = ++numero;
            cella.griglia = incolonna(testo);
            if (cella.griglia) {
                cella.colonne = quadrettiNumero + cella.griglia->colonne;
                cella.righe = cella.griglia->righe;
                cella.rigaNumero =
                    cella.griglia->operandi.empty() ? 0 : cella.griglia->operandi.front().riga;
            } else {
                cella.testo = testo;
                cella.risultato = risultatoDi(testo);
                const double larghezza =
                    stampante.larghezza(testo + " ") +
                    std::max(stampante.larghezza(cella.risultato), kQuadrettiRisposta * lato);
                cella.colonne = quadrettiNumero + static_cast<int>(std::ceil(larghezza / lato));
                cella.righe = 1;
            }
            celle.push_back(std::move(cella));
        };
        for (const std::string& testo : operazioni.sinistra[b]) {
            aggiungi(testo);
        }
        if (operazioni.dueColonne) {
            for (const std::string& testo : operazioni.destra[b]) {
                aggiungi(testo);
            }
        }
    }
    return blocchi;
}

/// Places the cells row by row, each block from a new row, on pages of `righePrima` rows of
/// squares (the first) and `righeAltre` (the others), `colonne` squares wide.
std::vector<Pagina> impagina(const std::vector<std::vector<Cella>>& blocchi, int colonne,
                             int righePrima, int righeAltre, int traCelle) {
    std::vector<Pagina> pagine(1);
    int righe = righePrima;
    int riga = 0;     // top of the current row of cells
    int altezza = 0;  // its height
    int colonna = 1;  // next free square of the row (one square of margin)
    std::size_t indice = 0;
    for (const auto& celle : blocchi) {
        if (altezza > 0) {
            riga += altezza + kRigheTraCelle;
            altezza = 0;
            colonna = 1;
        }
        for (const Cella& cella : celle) {
            if (colonna > 1 && colonna + cella.colonne > colonne) {
                riga += altezza + kRigheTraCelle;
                altezza = 0;
                colonna = 1;
            }
            if (riga > 0 && riga + cella.righe > righe) {
                pagine.emplace_back();
                righe = righeAltre;
                riga = 0;
                altezza = 0;
                colonna = 1;
            }
            pagine.back().posti.push_back(Posto{indice, colonna, riga});
            colonna += cella.colonne + traCelle;
            altezza = std::max(altezza, cella.righe);
            ++indice;
        }
    }
    return pagine;
}

/// Draws the page's squares.
void disegnaQuadretti(Stampante& stampante, const Quadrettatura& q) {
    stampante.grigio(kGrigioQuadretti);
    const double destra = q.x + q.colonne * q.lato;
    const double fondo = q.y + q.righe * q.lato;
    for (int r = 0; r <= q.righe; ++r) {
        const double y = q.y + r * q.lato;
        stampante.linea(q.x, y, destra, y, kSpessoreQuadretti);
    }
    for (int c = 0; c <= q.colonne; ++c) {
        const double x = q.x + c * q.lato;
        stampante.linea(x, q.y, x, fondo, kSpessoreQuadretti);
    }
    stampante.grigio(0.0);
}

/// Writes `testo` centred in the square whose top left corner is (x, y).
/// `linea` is the baseline's height in the square, from its top, per side.
void alCentro(Stampante& stampante, double x, double y, double lato, std::string_view testo,
              double linea) {
    stampante.scrivi(x + (lato - stampante.larghezza(testo)) / 2.0, y + linea * lato, testo);
}

/// Draws a cell with its top left square at (x, y) in points.
void disegnaCella(Stampante& stampante, const Cella& cella, double x, double y, double lato,
                  bool soluzione) {
    const auto cifre = static_cast<float>(kCifraSuQuadretto * lato);
    const auto piccole = static_cast<float>(kPiccoloSuQuadretto * lato);
    // The baseline of a written digit centres it in its square.
    const double linea = (1.0 + kAltezzaCifre * kCifraSuQuadretto) / 2.0;

    // The number, right-aligned in its squares, on the row of the first operand.
    stampante.dimensioneCarattere(static_cast<float>(std::min(0.6 * lato, kPuntiMassimiNumero)));
    const std::string numero = titoloBlocco("", cella.numero);
    const double inizio = x + quadrettiPer(kSpazioNumero, lato) * lato;
    stampante.scrivi(inizio - 0.25 * lato - stampante.larghezza(numero),
                     y + cella.rigaNumero * lato + linea * lato, numero);

    if (!cella.griglia) {
        stampante.dimensioneCarattere(cifre);
        std::string testo = cella.testo;
        if (soluzione) {
            testo += " " + cella.risultato;
        }
        stampante.scrivi(inizio, y + linea * lato, testo);
        return;
    }

    const Griglia& g = *cella.griglia;
    const char uno[] = "1";
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            const Quadretto& q = g(r, c);
            const double qx = inizio + c * lato;
            const double qy = y + r * lato;
            if (q.carattere != ' ' && (q.mano == Mano::stampa || soluzione)) {
                const char testo[] = {q.carattere, '\0'};
                if (q.piccolo) {
                    stampante.dimensioneCarattere(piccole);
                    alCentro(stampante, qx, qy, lato, testo, kLineaPiccoli);
                } else {
                    stampante.dimensioneCarattere(cifre);
                    alCentro(stampante, qx, qy, lato, testo, linea);
                }
            }
            if (soluzione && q.barrato) {
                stampante.linea(qx + 0.25 * lato, qy + 0.85 * lato, qx + 0.75 * lato,
                                qy + 0.2 * lato, kSpessoreBarrato);
            }
            if (soluzione && q.unoDavanti) {
                stampante.dimensioneCarattere(piccole);
                const double su = q.piccolo ? 0.05 : 0.35;
                stampante.scrivi(qx + 0.04 * lato, qy + su * lato + kAltezzaCifre * piccole, uno);
            }
            if (q.virgola && (q.manoVirgola == Mano::stampa || soluzione)) {
                stampante.dimensioneCarattere(cifre);
                stampante.scrivi(qx + lato - stampante.larghezza(",") / 2.0, qy + linea * lato,
                                 ",");
            }
        }
    }
    for (const Tratto& t : g.tratti) {
        stampante.linea(inizio + t.x0 * lato, y + t.y0 * lato, inizio + t.x1 * lato,
                        y + t.y1 * lato, kSpessoreTratti);
    }
}

}  // namespace

bool stampaCopiaInColonna(Stampante& stampante, const Foglio& foglio, const Copia& copia,
                          const OperazioniCopia& operazioni, std::int64_t numero,
                          std::optional<std::int64_t> totale, bool soluzione,
                          const PaginaFatta& paginaFatta) {
    const double lato = latoDi(copia);
    const double larghezza = stampante.larghezzaPagina();

    // The heading's height: the opening line, the heading, the small line after it.
    impostaBlocchi(stampante, kCarattereBlocchi.punti);
    double testa = stampante.interlinea();
    imposta(stampante, kCarattereIntestazione);
    const std::vector<std::string> righeTesta = righeIntestazione(
        stampante, soluzione ? std::string(kTitoloSoluzioni) : foglio.intestazione, larghezza);
    // The pupil's name line stands on the exercise, not on the worked copy.
    const bool rigaNome = foglio.rigaNome && !soluzione;
    testa += static_cast<double>(righeTesta.size() + (rigaNome ? 1 : 0)) * stampante.interlinea();
    imposta(stampante, kCarattereSpazio);
    testa += stampante.interlinea();
    imposta(stampante, kCaratterePiede);
    const double fondo =
        stampante.altezzaPagina() - stampante.interlinea() - kSopraIlPiede * kPuntiPerMillimetro;

    Quadrettatura q;
    q.lato = lato;
    q.colonne = std::max(1, static_cast<int>(std::floor(larghezza / lato)));
    q.x = (larghezza - q.colonne * lato) / 2.0;
    const int righePrima = std::max(1, static_cast<int>(std::floor((fondo - testa) / lato)));
    const int righeAltre = std::max(1, static_cast<int>(std::floor(fondo / lato)));

    const auto blocchi = celleDi(stampante, operazioni, lato);
    std::vector<const Cella*> celle;
    for (const auto& b : blocchi) {
        for (const Cella& c : b) {
            celle.push_back(&c);
        }
    }
    const std::vector<Pagina> pagine =
        impagina(blocchi, q.colonne, righePrima, righeAltre, quadrettiPer(kSpazioNumero, lato));

    const std::string codice = codiceDi(copia);
    for (std::size_t p = 0; p < pagine.size(); ++p) {
        if (p == 0) {
            impostaBlocchi(stampante, kCarattereBlocchi.punti);
            stampante.riga({});
            imposta(stampante, kCarattereIntestazione);
            stampaIntestazione(stampante, righeTesta, rigaNome);
            imposta(stampante, kCarattereSpazio);
            stampante.riga({});
            q.y = testa;
            q.righe = righePrima;
        } else {
            q.y = 0.0;
            q.righe = righeAltre;
        }
        disegnaQuadretti(stampante, q);
        stampante.nomeCarattere(std::string(kCarattereBlocchi.nome));
        for (const Posto& posto : pagine[p].posti) {
            disegnaCella(stampante, *celle[posto.cella], q.x + posto.colonna * lato,
                         q.y + posto.riga * lato, lato, soluzione);
        }
        stampaPiede(stampante,
                    piedeDellaPagina(Piede{numeroScheda(numero, totale), codice},
                                     static_cast<int>(p), static_cast<int>(pagine.size())));
        if (!stampante.nuovaPagina()) {
            return false;
        }
        if (paginaFatta && !paginaFatta()) {
            return false;
        }
    }
    return true;
}

}  // namespace numerello::lavoro
