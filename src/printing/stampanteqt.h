// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printer layer on Qt: draws the lines with a QPainter on a QPrinter.

#include <QFont>
#include <QPainter>

#include "stampante.h"

class QPrinter;

namespace numerello {

/// Prints on a QPrinter. Print zones are 14 average character widths of the current font wide;
/// lines are spaced by the line spacing of their font. A line that would not fit on the page
/// starts a new page first, and text beyond the right edge is clipped. Nothing is sent to the
/// printer (not even an empty page) until the first line is printed.
class StampanteQt final : public Stampante {
  public:
    /// The printer must outlive this object. Its font is the application's until one is set.
    explicit StampanteQt(QPrinter& printer);
    ~StampanteQt() override;
    StampanteQt(const StampanteQt&) = delete;
    StampanteQt& operator=(const StampanteQt&) = delete;

    void nomeCarattere(const std::string& nome) override;
    void dimensioneCarattere(float punti) override;
    void riga(std::span<const Voce> voci) override;
    bool nuovaPagina() override;
    bool fineDocumento() override;

    /// Drops the job: whatever was drawn is not completed as a document.
    void interrompi();

    /// Pages begun so far; 0 while nothing was printed.
    int pagine() const { return pagine_; }

    /// Print zone width, in characters of average width.
    static constexpr double kCaratteriPerZona = 14.0;

  private:
    bool apri();

    QPrinter& printer_;
    QPainter pittore_;
    QFont carattere_;
    double y_ = 0.0;           ///< top of the next line on the current page
    int pagineInSospeso_ = 0;  ///< new pages asked for and not yet started
    int pagine_ = 0;
    bool iniziata_ = false;  ///< the painter is active on the printer
    bool guasto_ = false;    ///< the printer refused something
};

}  // namespace numerello
