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
/// The baseline of a written digit, from its square's top, per side: centred in the square.
constexpr double kLineaCifre = (1.0 + kAltezzaCifre * kCifraSuQuadretto) / 2.0;
/// Between the parts of a key's title.
constexpr std::string_view kTraParti = " \u2014 ";
/// Room left for the pupil's answer after an operation in a row, in squares at least.
constexpr int kQuadrettiRisposta = 4;
/// Room between the grid and the foot, in millimetres.
constexpr double kSopraIlPiede = 2.0;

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

/// The side of the squares, as the copy has them.
double latoDi(const Copia& copia) {
    return copia.quadretti * kPuntiPerMillimetro;
}

/// The cells of a copy, block by block, in the order the row sheet lists them: the left
/// column and then the right one.
std::vector<std::vector<Cella>> celleDi(Stampante& stampante, const OperazioniCopia& operazioni,
                                        double lato, ModoColonna modo) {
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
            cella.griglia = incolonna(testo, modo);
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
        // The operations in a row of a block (by 10, 100, 1.000) take one width, so that their
        // rows start at the same places.
        int larghezzaInRiga = 0;
        for (const Cella& cella : celle) {
            larghezzaInRiga =
                cella.griglia ? larghezzaInRiga : std::max(larghezzaInRiga, cella.colonne);
        }
        for (Cella& cella : celle) {
            cella.colonne = cella.griglia ? cella.colonne : larghezzaInRiga;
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
    int riga = 0;  // top of the next row of cells
    std::size_t indice = 0;
    // One row of cells: its cells lowered so that their numbers, on the row of each one's first
    // operand, stand on one line.
    std::vector<std::size_t> fila;
    const auto chiudiFila = [&](const std::vector<Cella>& celle, std::size_t primo) {
        if (fila.empty()) {
            return;
        }
        int numero = 0;
        for (const std::size_t i : fila) {
            numero = std::max(numero, celle[i].rigaNumero);
        }
        int altezza = 0;
        for (const std::size_t i : fila) {
            altezza = std::max(altezza, numero - celle[i].rigaNumero + celle[i].righe);
        }
        if (riga > 0 && riga + altezza > righe) {
            pagine.emplace_back();
            righe = righeAltre;
            riga = 0;
        }
        int colonna = 1;  // one square of margin
        for (const std::size_t i : fila) {
            pagine.back().posti.push_back(
                Posto{primo + i, colonna, riga + numero - celle[i].rigaNumero});
            colonna += celle[i].colonne + traCelle;
        }
        riga += altezza + kRigheTraCelle;
        fila.clear();
    };
    for (const auto& celle : blocchi) {
        int colonna = 1;
        for (std::size_t i = 0; i < celle.size(); ++i) {
            if (!fila.empty() && colonna + celle[i].colonne > colonne) {
                chiudiFila(celle, indice);
                colonna = 1;
            }
            fila.push_back(i);
            colonna += celle[i].colonne + traCelle;
        }
        chiudiFila(celle, indice);
        indice += celle.size();
    }
    return pagine;
}

/// Draws a cell with its top left square at (x, y) in points.
void disegnaCella(Stampante& stampante, const Cella& cella, double x, double y, double lato,
                  bool soluzione) {
    const auto cifre = static_cast<float>(kCifraSuQuadretto * lato);
    const double linea = kLineaCifre;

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

    PennelloSuStampante pennello(stampante);
    disegnaGriglia(pennello, *cella.griglia, inizio, y,
                   DisegnoGriglia{.lato = lato, .soluzione = soluzione, .quadretti = false});
}

}  // namespace

ModoColonna modoColonna(const Foglio& foglio, const Copia& copia) {
    return ModoColonna{.hdau = foglio.hdau.value_or(hdauPredefinito(copia.limite)),
                       .divisioniScritte = foglio.divisioniScritte};
}

std::string titoloChiave(std::int64_t numero, std::optional<std::int64_t> totale,
                         const std::string& codice) {
    std::string titolo =
        std::string(kTitoloSoluzioni) + std::string(kTraParti) + numeroScheda(numero, totale);
    if (!codice.empty()) {
        titolo += std::string(kTraParti) + codice;
    }
    return titolo;
}

bool stampaCopiaInColonna(Stampante& stampante, const Foglio& foglio, const Copia& copia,
                          const OperazioniCopia& operazioni, std::int64_t numero,
                          std::optional<std::int64_t> totale, bool soluzione,
                          const PaginaFatta& paginaFatta) {
    const double lato = latoDi(copia);
    const double larghezza = stampante.larghezzaPagina();
    const std::string codice = codiceDi(copia);
    const std::string titolo = titoloChiave(numero, totale, codice);

    // The band above the squares is the same on the sheet and on its key, so that the key's
    // pages hold the same operations at the same places: on the first page the taller of the
    // sheet's heading (with the name line) and the key's title, on the others the key's title,
    // which every page of the key carries alike, under the same empty line.
    impostaBlocchi(stampante, kCarattereBlocchi.punti);
    const double apertura = stampante.interlinea();
    imposta(stampante, kCarattereIntestazione);
    const std::vector<std::string> righeFoglio =
        righeIntestazione(stampante, foglio.intestazione, larghezza);
    const std::vector<std::string> righeChiave = righeIntestazione(stampante, titolo, larghezza);
    const double testaFoglio = static_cast<double>(righeFoglio.size() + (foglio.rigaNome ? 1 : 0)) *
                               stampante.interlinea();
    const double testaChiave = static_cast<double>(righeChiave.size()) * stampante.interlinea();
    imposta(stampante, kCarattereSpazio);
    const double spazio = stampante.interlinea();
    const double testaAltre = apertura + testaChiave + spazio;
    const double testa = apertura + std::max(testaFoglio, testaChiave) + spazio;
    // The squares end a little above the foot's line, and above the QR code beside its texts
    // with its white, whether it is printed or not.
    imposta(stampante, kCaratterePiede);
    const double fondo =
        stampante.altezzaPagina() -
        std::max(stampante.interlinea() + kSopraIlPiede * kPuntiPerMillimetro, kAltezzaQr);

    Quadrettatura q;
    q.lato = lato;
    q.colonne = std::max(1, static_cast<int>(std::floor(larghezza / lato)));
    q.x = (larghezza - q.colonne * lato) / 2.0;
    const int righePrima = std::max(1, static_cast<int>(std::floor((fondo - testa) / lato)));
    const int righeAltre = std::max(1, static_cast<int>(std::floor((fondo - testaAltre) / lato)));

    const auto blocchi = celleDi(stampante, operazioni, lato, modoColonna(foglio, copia));
    std::vector<const Cella*> celle;
    for (const auto& b : blocchi) {
        for (const Cella& c : b) {
            celle.push_back(&c);
        }
    }
    const std::vector<Pagina> pagine =
        impagina(blocchi, q.colonne, righePrima, righeAltre, quadrettiPer(kSpazioNumero, lato));

    PennelloSuStampante pennello(stampante);
    for (std::size_t p = 0; p < pagine.size(); ++p) {
        impostaBlocchi(stampante, kCarattereBlocchi.punti);
        stampante.riga({});
        imposta(stampante, kCarattereIntestazione);
        if (soluzione) {
            stampaIntestazione(stampante, righeChiave, false);
        } else if (p == 0) {
            stampaIntestazione(stampante, righeFoglio, foglio.rigaNome);
        }
        q.y = p == 0 ? testa : testaAltre;
        q.righe = p == 0 ? righePrima : righeAltre;
        disegnaQuadretti(pennello, q.x, q.y, q.lato, q.colonne, q.righe);
        stampante.nomeCarattere(std::string(kCarattereBlocchi.nome));
        for (const Posto& posto : pagine[p].posti) {
            disegnaCella(stampante, *celle[posto.cella], q.x + posto.colonna * lato,
                         q.y + posto.riga * lato, lato, soluzione);
        }
        stampaPiede(stampante,
                    piedeDellaPagina(Piede{.numero = numeroScheda(numero, totale),
                                           .codice = codice,
                                           .qr = foglio.codiceQr},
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
