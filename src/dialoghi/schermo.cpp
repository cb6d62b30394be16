// SPDX-License-Identifier: GPL-3.0-or-later
#include "schermo.h"

#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace numerello {

void tieniNelloSchermo(QWidget* finestra) {
    const QScreen* schermo = finestra->screen();
    if (schermo == nullptr) {
        return;
    }
    const QRect area = schermo->availableGeometry();
    // The frame drawn by the desktop comes on top of the window's own size.
    const QRect fuori = finestra->frameGeometry();
    // The border is the outer frame minus the client size: a 1000x700 frame around a 990x670
    // window gives a 10x30 border.
    const QSize cornice = fuori.size() - finestra->size();
    // The client's maximum leaves room for that border, so the framed window fits.
    const QSize massimo = area.size() - cornice;
    finestra->setMaximumSize(massimo);
    if (finestra->width() > massimo.width() || finestra->height() > massimo.height()) {
        finestra->resize(finestra->size().boundedTo(massimo));
    }
    const QRect ora = finestra->frameGeometry();
    // The upper bound is at least area.left(), so a frame wider than the area is pinned to its
    // left edge and clamp never gets a reversed range.
    const int x =
        std::clamp(ora.x(), area.left(), std::max(area.left(), area.right() + 1 - ora.width()));
    const int y =
        std::clamp(ora.y(), area.top(), std::max(area.top(), area.bottom() + 1 - ora.height()));
    if (x != ora.x() || y != ora.y()) {
        finestra->move(x, y);
    }
}

}  // namespace numerello
