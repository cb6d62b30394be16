// SPDX-License-Identifier: GPL-3.0-or-later
#include "segni.h"

#include "aspetto.h"

#include <QLabel>
#include <QPainter>
#include <QPainterPath>

namespace numerello {

namespace {

constexpr qreal kPuntiSviste = 9;
constexpr char kSvisteTesto[] = "Sviste: %1";

}  // namespace

// No brush is set, so each shape is only stroked with the pen, never filled.
void disegnaForma(QPainter& pittore, Forma forma, const QRectF& r) {
    pittore.setBrush(Qt::NoBrush);
    switch (forma) {
        case Forma::spunta: {
            QPainterPath spunta;
            // The tick runs from mid-left, down to the bottom at 38% of the width, then up to the
            // top-right corner. For a 10×10 rectangle at the origin, that is (0,5), (3.8,10),
            // (10,0).
            spunta.moveTo(r.left(), r.center().y());
            spunta.lineTo(r.left() + r.width() * 0.38, r.bottom());
            spunta.lineTo(r.right(), r.top());
            pittore.drawPath(spunta);
            break;
        }
        case Forma::croce:
            pittore.drawLine(r.topLeft(), r.bottomRight());
            pittore.drawLine(r.topRight(), r.bottomLeft());
            break;
        case Forma::cerchio:
            // The ring is inset by half a unit on every side. For a 10×10 rectangle at the origin,
            // it spans 0.5 to 9.5.
            pittore.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            break;
    }
}

void scriviSviste(QLabel* riga, const QString& riassunto) {
    riga->setWordWrap(true);
    riga->setFont(carattere(famiglie::comicSansMs, kPuntiSviste));
    riga->setText(riassunto.isEmpty() ? QString() : QString::fromUtf8(kSvisteTesto).arg(riassunto));
}

}  // namespace numerello
