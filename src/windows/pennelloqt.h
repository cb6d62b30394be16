// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The grid painter of the sheets drawing on a window: lengths in pixels, type sizes in pixels.

#include "disegnogriglia.h"

#include <QColor>
#include <QFont>

class QPainter;

namespace numerello {

class PennelloQt final : public lavoro::Pennello {
  public:
    /// Draws with `pittore`; what the painter draws black comes out in `inchiostro`.
    PennelloQt(QPainter& pittore, const QColor& inchiostro);
    void nomeCarattere(const std::string& nome) override;
    void dimensioneCarattere(float punti) override;
    void scrivi(double x, double y, std::string_view testo) override;
    void linea(double x1, double y1, double x2, double y2, double spessore) override;
    void grigio(double livello) override;
    double larghezza(std::string_view testo) const override;

  private:
    QPainter& pittore_;
    QColor inchiostro_;
    QColor colore_;
    QFont carattere_;
};

}  // namespace numerello
