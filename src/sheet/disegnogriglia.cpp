// SPDX-License-Identifier: GPL-3.0-or-later
#include "disegnogriglia.h"

namespace numerello::lavoro {

namespace {

/// A small digit's baseline in its square, from the square's top, per side.
constexpr double kLineaPiccoli = 0.5;
/// A heading's baseline.
constexpr double kLineaTestate = 0.7;

/// Writes `testo` centred in the square whose top left corner is (x, y); `linea` is the
/// baseline's height in the square, from its top, per side.
void alCentro(Pennello& pennello, double x, double y, double lato, std::string_view testo,
              double linea) {
    // Starts the text half the leftover width in, so for a 20-point square and a text 8 points
    // wide it starts 6 points from the left edge; the baseline sits `linea` sides below the
    // square's top.
    pennello.scrivi(x + (lato - pennello.larghezza(testo)) / 2.0, y + linea * lato, testo);
}

// The characters that a printed square draws as strokes rather than through the font, with 'x'
// taken as the times sign.
bool segno(char c) {
    return c == '+' || c == '-' || c == 'x' || c == '=';
}

}  // namespace

// Draws one more line than squares each way so the outer border closes: 3 columns by 2 rows take 3
// horizontal and 4 vertical lines. The grey goes back to black at the end, so later text and rules
// are not drawn light.
void disegnaQuadretti(Pennello& pennello, double x, double y, double lato, int colonne, int righe) {
    pennello.grigio(kGrigioQuadretti);
    const double destra = x + colonne * lato;
    const double fondo = y + righe * lato;
    for (int r = 0; r <= righe; ++r) {
        const double yr = y + r * lato;
        pennello.linea(x, yr, destra, yr, kSpessoreQuadretti);
    }
    for (int c = 0; c <= colonne; ++c) {
        const double xc = x + c * lato;
        pennello.linea(xc, y, xc, fondo, kSpessoreQuadretti);
    }
    pennello.grigio(0.0);
}

void disegnaGriglia(Pennello& pennello, const Griglia& g, double x, double y,
                    const DisegnoGriglia& come) {
    const double lato = come.lato;
    const bool soluzione = come.soluzione;
    if (come.quadretti) {
        disegnaQuadretti(pennello, x, y, lato, g.colonne, g.righe);
    }
    pennello.nomeCarattere(std::string(kCarattereCifre));
    const auto cifre = static_cast<float>(kCifraSuQuadretto * lato);
    const auto piccole = static_cast<float>(kPiccoloSuQuadretto * lato);
    // The baseline of a written digit centres it in its square.
    const double linea = (1.0 + kAltezzaCifre * kCifraSuQuadretto) / 2.0;
    // The small 1 written ahead of a digit, as a null-terminated string for `scrivi`.
    const char uno[] = "1";

    // Headings are read by column, so a grid that has any must have one per column; an empty
    // heading leaves its square bare.
    if (!g.testate.empty()) {
        pennello.dimensioneCarattere(static_cast<float>(kTestataSuQuadretto * lato));
        for (int c = 0; c < g.colonne; ++c) {
            const std::string& t = g.testate[static_cast<std::size_t>(c)];
            if (!t.empty()) {
                alCentro(pennello, x + c * lato, y, lato, t, kLineaTestate);
            }
        }
    }
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            const Quadretto& q = g(r, c);
            const double qx = x + c * lato;
            const double qy = y + r * lato;
            // A blank square draws nothing. A character the pupil writes (any hand other than
            // `stampa`) shows only on the key.
            if (q.carattere != ' ' && (q.mano == Mano::stampa || soluzione)) {
                const char testo[] = {q.carattere, '\0'};
                // A small character always goes through the font, even a sign, so only full-size
                // printed signs become strokes.
                if (q.piccolo) {
                    pennello.dimensioneCarattere(piccole);
                    alCentro(pennello, qx, qy, lato, testo, kLineaPiccoli);
                } else if (segno(q.carattere) && q.mano == Mano::stampa) {
                    // The signs drawn as strokes, centred on the digits' height: a font's
                    // minus and plus sit lower than the middle of its digits.
                    const double cx = qx + lato / 2.0;
                    // The baseline less half a digit's height is the digits' middle, and it always
                    // falls at half the side: with `linea` = (1 + 0.716 × 0.8) / 2 = 0.7864 and
                    // half a digit 0.2864, cy lands 10 points down a 20-point square.
                    const double cy = qy + (linea - kAltezzaCifre * kCifraSuQuadretto / 2.0) * lato;
                    // Each arm reaches 0.22 of the side from the centre; the times sign's
                    // diagonals are cut to 0.8 of that.
                    const double mezzo = 0.22 * lato;
                    const double spessore = 0.07 * lato;
                    switch (q.carattere) {
                        case '+':
                            pennello.linea(cx - mezzo, cy, cx + mezzo, cy, spessore);
                            pennello.linea(cx, cy - mezzo, cx, cy + mezzo, spessore);
                            break;
                        case '-':
                            pennello.linea(cx - mezzo, cy, cx + mezzo, cy, spessore);
                            break;
                        case '=':
                            // The two bars of '=' sit a tenth of the side above and below the
                            // centre.
                            pennello.linea(cx - mezzo, cy - 0.1 * lato, cx + mezzo, cy - 0.1 * lato,
                                           spessore);
                            pennello.linea(cx - mezzo, cy + 0.1 * lato, cx + mezzo, cy + 0.1 * lato,
                                           spessore);
                            break;
                        default:  // 'x'
                            pennello.linea(cx - 0.8 * mezzo, cy - 0.8 * mezzo, cx + 0.8 * mezzo,
                                           cy + 0.8 * mezzo, spessore);
                            pennello.linea(cx - 0.8 * mezzo, cy + 0.8 * mezzo, cx + 0.8 * mezzo,
                                           cy - 0.8 * mezzo, spessore);
                            break;
                    }
                } else {
                    pennello.dimensioneCarattere(cifre);
                    alCentro(pennello, qx, qy, lato, testo, linea);
                }
            }
            // A crossed-out digit gets a slanted stroke from lower left to upper right, on the key
            // only.
            if (soluzione && q.barrato) {
                pennello.linea(qx + 0.25 * lato, qy + 0.85 * lato, qx + 0.75 * lato,
                               qy + 0.2 * lato, kSpessoreBarrato);
            }
            if (soluzione && q.unoDavanti) {
                // Clear of a comma at the foot of the line on the left: the small 1 stands in
                // the upper part of the square.
                pennello.dimensioneCarattere(piccole);
                // The 1's baseline is the lift plus a small digit's height, so its top sits `su`
                // sides below the square's top. In a 20-point square the small size is 9 points
                // and the baseline is 2.4 + 6.444 points down.
                const double su = q.piccolo ? 0.05 : 0.12;
                pennello.scrivi(qx + 0.06 * lato, qy + su * lato + kAltezzaCifre * piccole, uno);
            }
            if (q.virgola && (q.manoVirgola == Mano::stampa || soluzione)) {
                pennello.dimensioneCarattere(cifre);
                // Centring the comma on the square's right edge puts it between this digit and the
                // next one.
                pennello.scrivi(qx + lato - pennello.larghezza(",") / 2.0, qy + linea * lato, ",");
            }
        }
    }
    // Rules are given in squares from the grid's corner and scaled by `lato`. They are drawn after
    // every square, so they lie over the digits; the pupil's sheet shows only the printed ones.
    for (const Tratto& t : g.tratti) {
        if (t.mano == Mano::stampa || soluzione) {
            pennello.linea(x + t.x0 * lato, y + t.y0 * lato, x + t.x1 * lato, y + t.y1 * lato,
                           kSpessoreTratti);
        }
    }
}

}  // namespace numerello::lavoro
