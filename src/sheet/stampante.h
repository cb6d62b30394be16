// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printer as the worksheet job sees it: a text cursor that prints whole lines of items, in
// a font chosen by name and size, and measures texts in that font; straight lines (rules, grids)
// and filled rectangles (the squares of a QR code) drawn at a place on the page.

#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace numerello {

/// Points per millimetre: the printer's lengths are points, paper is measured in millimetres.
inline constexpr double kPuntiPerMillimetro = 72.0 / 25.4;

/// One text item of a printed line. It follows the item before it (the first starts at the left
/// margin) unless it has a `posizione`, in points from the left margin, where it starts instead
/// (columns that must line up whatever the widths of the texts before them). Texts are UTF-8.
struct VoceStampata {
    std::string testo;
    std::optional<double> posizione{};
    /// Set apart from the rest of its line (a result on the teacher's copy): slanted and in
    /// colour, so it reads as written in, also on a black-and-white printer.
    bool evidenziata = false;
    /// In bold (a result in an answer key, a key's title). Measured upright: bold is a little
    /// wider.
    bool grassetto = false;
};

/// A rectangle on the page, in points from the top left corner of the printable area.
struct Rettangolo {
    double x = 0.0;
    double y = 0.0;
    double larghezza = 0.0;
    double altezza = 0.0;

    friend bool operator==(const Rettangolo&, const Rettangolo&) = default;
};

/// A printer with a text cursor.
class Stampante {
  public:
    virtual ~Stampante() = default;

    /// Sets the font name; the size stays as it was.
    virtual void nomeCarattere(const std::string& nome) = 0;
    /// Sets the font size in points; the name stays as it was.
    virtual void dimensioneCarattere(float punti) = 0;
    /// Prints one line; the next line starts at the left margin.
    virtual void riga(std::span<const VoceStampata> voci) = 0;
    /// Prints one line in the current font on the last line of the current page (the job keeps
    /// that room free); the text cursor does not move.
    virtual void piede(std::span<const VoceStampata> voci) = 0;
    /// Draws a straight line `spessore` points thick on the page of the next line of text, from
    /// (x1, y1) to (x2, y2) in points from the top left corner of the printable area; the text
    /// cursor does not move.
    virtual void linea(double x1, double y1, double x2, double y2, double spessore) = 0;
    /// Fills the rectangles in the current grey as one shape on the page of the next line of
    /// text, so that rectangles that touch show no seam between them; the text cursor does not
    /// move.
    virtual void riempi(std::span<const Rettangolo> rettangoli) = 0;
    /// Writes `testo` in the current font on the page of the next line of text, starting at `x`
    /// with its baseline at `y`, in points from the top left corner of the printable area; the
    /// text cursor does not move.
    virtual void scrivi(double x, double y, std::string_view testo) = 0;
    /// The grey of what is drawn from now on, lines and texts: 0 is black (the start), 1 white.
    virtual void grigio(double livello) = 0;
    /// Leaves an empty band `punti` high before the next line (rows spread down the page); the
    /// next line still goes on the next page when it does not fit on this one.
    virtual void avanza(double punti) = 0;
    /// Where the next line of text starts, in points from the top of the printable area (0 on a
    /// page that has nothing yet).
    virtual double cursore() const = 0;
    /// Starts a new page. Returns false when the printer cannot go on.
    virtual bool nuovaPagina() = 0;
    /// Ends the document and hands it over. Ending right after a new page adds no empty page.
    /// Returns false when the document could not be completed.
    virtual bool fineDocumento() = 0;

    /// Measures, in points, in the current font: the width of a text, the height of a line.
    virtual double larghezza(std::string_view testo) const = 0;
    virtual double interlinea() const = 0;
    /// How far under a line's top `riga` sets its baseline, in the current font, in points.
    virtual double ascesa() const = 0;
    /// The printable area of a page, in points.
    virtual double larghezzaPagina() const = 0;
    virtual double altezzaPagina() const = 0;
    /// The middle of the sheet of paper from top to bottom, in points from the top of the
    /// printable area (which the margins set off the middle when they differ).
    virtual double mezzoFoglio() const = 0;

  protected:
    Stampante() = default;
    Stampante(const Stampante&) = default;
    Stampante& operator=(const Stampante&) = default;
};

}  // namespace numerello
