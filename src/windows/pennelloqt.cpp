// SPDX-License-Identifier: GPL-3.0-or-later
#include "pennelloqt.h"

#include "aspetto.h"

#include <QFontMetricsF>
#include <QPainter>

#include <algorithm>
#include <cmath>

namespace numerello {

PennelloQt::PennelloQt(QPainter& pittore, const QColor& inchiostro)
    : pittore_(pittore), inchiostro_(inchiostro), colore_(inchiostro) {}

// The size 10 only serves to look up the families; the size itself comes from dimensioneCarattere,
// which keeps carattere_'s own.
void PennelloQt::nomeCarattere(const std::string& nome) {
    // The substitutes registered for the program's fonts apply here too.
    const QFont scelto = carattere(nome.c_str(), 10);
    carattere_.setFamilies(scelto.families());
    carattere_.setFamily(scelto.family());
}

void PennelloQt::dimensioneCarattere(float punti) {
    // Rounded to the nearest pixel and never below 1: 0.4 gives 1, 12.6 gives 13.
    carattere_.setPixelSize(std::max(1, static_cast<int>(std::lround(punti))));
}

void PennelloQt::scrivi(double x, double y, std::string_view testo) {
    // Font and pen are set again on each call because linea replaces the painter's pen.
    pittore_.setFont(carattere_);
    pittore_.setPen(colore_);
    pittore_.drawText(QPointF(x, y),
                      QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())));
}

void PennelloQt::linea(double x1, double y1, double x2, double y2, double spessore) {
    // At least one pixel wide; flat caps end the stroke exactly at its two points.
    pittore_.setPen(QPen(colore_, std::max(1.0, spessore), Qt::SolidLine, Qt::FlatCap));
    pittore_.drawLine(QPointF(x1, y1), QPointF(x2, y2));
}

void PennelloQt::grigio(double livello) {
    // Zero or less goes back to the ink colour, not black.
    if (livello <= 0.0) {
        colore_ = inchiostro_;
        return;
    }
    // Clamped to 0..1, then scaled to 0..255: 0.5 gives 128, and 2.0 gives 255.
    const int g = static_cast<int>(std::lround(255.0 * std::clamp(livello, 0.0, 1.0)));
    colore_ = QColor(g, g, g);
}

double PennelloQt::larghezza(std::string_view testo) const {
    // Measured against the painter's device, so the width matches what scrivi draws at that
    // resolution.
    return QFontMetricsF(carattere_, pittore_.device())
        .horizontalAdvance(QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())));
}

}  // namespace numerello
