// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Keeping the progress window of a print job on the screen however many copies were asked for.

class QWidget;

namespace numerello {

/// Moves and if need be shrinks a window so that it lies wholly in its screen's free area.
void tieniNelloSchermo(QWidget* finestra);

}  // namespace numerello
