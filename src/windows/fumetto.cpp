// SPDX-License-Identifier: GPL-3.0-or-later
#include "fumetto.h"

#include "aspetto.h"
#include "quaderno.h"

#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <array>

namespace numerello {

namespace {

// The mascot's speech bubble, over the mascot's box, left of the title banner.
constexpr Twip kFumetto{240, 150, 3150, 780};
constexpr int kCodaFumetto = 10;  // pixels of the bubble's tail under its body
constexpr qreal kPuntiFumetto = 11;
// A long text (the coach's) grows the bubble down over the top of the mascot's box, in smaller
// lettering if need be, never lower than this.
constexpr std::array<qreal, 3> kPuntiFumettoLungo = {11, 10, 9};
constexpr int kAltezzaMassimaFumetto = 140;  // pixels, tail included
constexpr int kAriaFumetto = 12;             // pixels between the bubble's edge and its text
constexpr std::uint32_t kBordoFumetto = 0x0037415D;  // (93, 65, 55), brown as the pictures'
constexpr std::uint32_t kSfondoFumetto = colori::bianco;

}  // namespace

Fumetto::Fumetto(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("fumetto"));
    setGeometry(pixel(kFumetto));
    setFont(carattere(famiglie::comicSansMs, kPuntiFumetto, true));
    hide();
}

void Fumetto::mostra(const QString& testo, const QRect& mascotte) {
    testo_ = testo;
    setAccessibleName(testo_);
    setToolTip(testo_);
    // As tall as the text needs, in the largest lettering that keeps it short enough.
    const QRect base = pixel(kFumetto);
    int altezza = base.height();
    for (const qreal punti : kPuntiFumettoLungo) {
        setFont(carattere(famiglie::comicSansMs, punti, true));
        const QRect serve =
            fontMetrics().boundingRect(QRect(0, 0, base.width() - 2 * kAriaFumetto, 10000),
                                       Qt::AlignCenter | Qt::TextWordWrap, testo_);
        altezza = std::max(base.height(), serve.height() + kAriaFumetto + 2 + kCodaFumetto);
        if (altezza <= kAltezzaMassimaFumetto) {
            break;
        }
    }
    setGeometry(base.x(), base.y(), base.width(), altezza);
    punta_ = std::clamp(mascotte.left() + mascotte.width() / 3 - x(), 2 * kCodaFumetto,
                        width() - 2 * kCodaFumetto);
    raise();
    show();
    update();
}

void Fumetto::dici(const FineControllo& fine, const QRect& mascotte) {
    if (fine.testo.empty()) {
        hide();
    } else {
        mostra(QString::fromStdString(fine.testo), mascotte);
    }
}

void Fumetto::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const QRectF corpo = QRectF(rect()).adjusted(1, 1, -1, -1 - kCodaFumetto);
    // Round ends as on the short bubble; a taller one keeps their curve.
    const qreal raggio = (pixel(kFumetto).height() - kCodaFumetto - 2) / 2.0;
    QPainterPath nuvola;
    nuvola.addRoundedRect(corpo, raggio, raggio);
    QPainterPath coda;
    coda.moveTo(punta_ - kCodaFumetto / 2.0, corpo.bottom() - 2);
    coda.lineTo(punta_ - kCodaFumetto, height() - 1);
    coda.lineTo(punta_ + kCodaFumetto / 2.0, corpo.bottom() - 2);
    coda.closeSubpath();
    pittore.setPen(QPen(colore(kBordoFumetto), 1.5));
    pittore.setBrush(colore(kSfondoFumetto));
    pittore.drawPath(nuvola.united(coda));
    pittore.setPen(colore(colori::blu));
    pittore.drawText(corpo.adjusted(kAriaFumetto, 0, -kAriaFumetto, 0),
                     Qt::AlignCenter | Qt::TextWordWrap, testo_);
}

void Fumetto::mousePressEvent(QMouseEvent* event) {
    hide();
    event->accept();
}

}  // namespace numerello
