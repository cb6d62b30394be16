// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// One operation in column drawn on squares, blank for the pupil or worked out for the teacher,
// at any square size and at any place: the pages of a column sheet draw their cells with it,
// and anything else that can write a text and draw a line (a window) can draw the same grid.

#include <string>
#include <string_view>

#include "colonna.h"
#include "stampante.h"

namespace numerello::lavoro {

/// The type of a grid, relative to the side of its squares.
inline constexpr double kCifraSuQuadretto = 0.8;     ///< font size of a digit
inline constexpr double kPiccoloSuQuadretto = 0.45;  ///< font size of a carry or borrow
inline constexpr double kTestataSuQuadretto = 0.4;   ///< font size of a place heading
inline constexpr double kAltezzaCifre = 0.716;       ///< height of a digit per point of size
/// The lines: the squares' (thin, light grey) and the rules of the operations.
inline constexpr double kSpessoreQuadretti = 0.25;
inline constexpr double kGrigioQuadretti = 0.7;
inline constexpr double kSpessoreTratti = 1.0;
inline constexpr double kSpessoreBarrato = 0.6;
/// The font of the digits.
inline constexpr std::string_view kCarattereCifre = "Arial";

/// What a grid is drawn with: the few things a printer's page and a window's painter both do.
/// Lengths in points (or pixels), from the top left corner of the drawing area.
class Pennello {
  public:
    virtual ~Pennello() = default;
    virtual void nomeCarattere(const std::string& nome) = 0;
    virtual void dimensioneCarattere(float punti) = 0;
    /// `testo` in the current font from `x`, its baseline at `y`.
    virtual void scrivi(double x, double y, std::string_view testo) = 0;
    virtual void linea(double x1, double y1, double x2, double y2, double spessore) = 0;
    /// The grey of what is drawn from now on: 0 black, 1 white.
    virtual void grigio(double livello) = 0;
    virtual double larghezza(std::string_view testo) const = 0;

  protected:
    Pennello() = default;
    Pennello(const Pennello&) = default;
    Pennello& operator=(const Pennello&) = default;
};

/// The page of a printer, as a Pennello.
class PennelloSuStampante final : public Pennello {
  public:
    explicit PennelloSuStampante(Stampante& stampante) : stampante_(stampante) {}
    void nomeCarattere(const std::string& nome) override { stampante_.nomeCarattere(nome); }
    void dimensioneCarattere(float punti) override { stampante_.dimensioneCarattere(punti); }
    void scrivi(double x, double y, std::string_view testo) override {
        stampante_.scrivi(x, y, testo);
    }
    void linea(double x1, double y1, double x2, double y2, double spessore) override {
        stampante_.linea(x1, y1, x2, y2, spessore);
    }
    void grigio(double livello) override { stampante_.grigio(livello); }
    double larghezza(std::string_view testo) const override { return stampante_.larghezza(testo); }

  private:
    Stampante& stampante_;
};

/// How a grid is drawn.
struct DisegnoGriglia {
    double lato = 0.0;       ///< the side of a square
    bool soluzione = false;  ///< worked out, or blank as the pupil gets it
    /// The grid's own light squares under it (a page draws its squares once for all cells).
    bool quadretti = false;
};

/// Draws `griglia` with its top left square's corner at (x, y). The digit font is set by name
/// and size; the grey is black again afterwards.
void disegnaGriglia(Pennello& pennello, const Griglia& griglia, double x, double y,
                    const DisegnoGriglia& come);

/// Light grey squares: `colonne` x `righe` of side `lato` from (x, y).
void disegnaQuadretti(Pennello& pennello, double x, double y, double lato, int colonne, int righe);

}  // namespace numerello::lavoro
