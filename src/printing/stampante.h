// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printer as the worksheet job sees it: a text cursor that prints whole lines of items
// separated by print-zone jumps, in a font chosen by name and size.

#include <span>
#include <string>

namespace numerello {

/// One text item of a printed line. `salti` is the number of print-zone jumps that come before
/// it (each jump moves the print position to the start of the next zone); the first item of a
/// line usually has none. Texts are UTF-8.
struct Voce {
    int salti = 0;
    std::string testo;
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
    virtual void riga(std::span<const Voce> voci) = 0;
    /// Starts a new page. Returns false when the printer cannot go on.
    virtual bool nuovaPagina() = 0;
    /// Ends the document and hands it over. Ending right after a new page adds no empty page.
    /// Returns false when the document could not be completed.
    virtual bool fineDocumento() = 0;

  protected:
    Stampante() = default;
    Stampante(const Stampante&) = default;
    Stampante& operator=(const Stampante&) = default;
};

}  // namespace numerello
