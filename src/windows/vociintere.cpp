// SPDX-License-Identifier: GPL-3.0-or-later
#include "vociintere.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QFontMetrics>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <algorithm>

namespace numerello {

namespace {

/// Step by which the lettering is reduced.
constexpr double kPassoPunti = 0.5;

/// The style draws the closed list's text one pixel in from each side of its field.
constexpr int kMarginiTesto = 2;

int voceMassima(const QComboBox* menu, const QFont& font) {
    const QFontMetrics metrica(font);
    int massima = 0;
    for (int i = 0; i < menu->count(); ++i) {
        massima = std::max(massima, metrica.horizontalAdvance(menu->itemText(i)));
    }
    return massima;
}

}  // namespace

int larghezzaVoceChiusa(const QComboBox* menu) {
    QStyleOptionComboBox opzione;
    opzione.initFrom(menu);
    opzione.editable = menu->isEditable();
    opzione.frame = menu->hasFrame();
    opzione.rect = menu->rect();
    const QRect campo = menu->style()->subControlRect(QStyle::CC_ComboBox, &opzione,
                                                      QStyle::SC_ComboBoxEditField, menu);
    return campo.width() - kMarginiTesto;
}

void mostraVociIntere(QComboBox* menu) {
    const int spazio = larghezzaVoceChiusa(menu);
    // The list keeps the lettering the menu was given; only the closed menu may need less.
    QAbstractItemView* elenco = menu->view();
    elenco->setFont(menu->font());
    QFont font = menu->font();
    if (font.pointSizeF() > 0) {
        while (voceMassima(menu, font) > spazio &&
               font.pointSizeF() - kPassoPunti >= kPuntiMinimiVoci) {
            font.setPointSizeF(font.pointSizeF() - kPassoPunti);
        }
        if (font != menu->font()) {
            menu->setFont(font);
        }
    }

    // The popup is at least as wide as the closed list; it grows to show the widest item with
    // the style's own margins, plus a scroll bar when not every item is in view.
    int larghezza = elenco->sizeHintForColumn(menu->modelColumn()) + 2 * elenco->frameWidth();
    if (menu->count() > menu->maxVisibleItems()) {
        larghezza += elenco->verticalScrollBar()->sizeHint().width();
    }
    elenco->setMinimumWidth(std::max(larghezza, menu->width()));
}

}  // namespace numerello
