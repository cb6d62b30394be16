// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Drop-down lists whose items are shown whole, in the closed list and in its popup, while the
// list keeps its own width and height.

class QComboBox;

namespace numerello {

/// The smallest type size, in points, to which a list's lettering is reduced to show its
/// items whole; below it an item would no longer be read comfortably.
inline constexpr double kPuntiMinimiVoci = 6.0;

/// Width, in pixels, that the closed list gives its current item.
int larghezzaVoceChiusa(const QComboBox* menu);

/// Fits the items of a filled list: when the widest item is wider than the closed list shows,
/// the closed list's lettering (its own family) is made smaller, half a point at a time, until
/// it fits or reaches kPuntiMinimiVoci; the popup keeps the lettering the list had and is made
/// wide enough for every item. The list's own geometry is not changed.
void mostraVociIntere(QComboBox* menu);

}  // namespace numerello
