// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The windows that Qt draws for the program (file dialog, print preview, printer dialog, the
// buttons of message boxes) speak Italian like the rest of it.

namespace numerello {

/// Installs Qt's own Italian translations in the running application, and after them the
/// program's own for the texts of Qt's printer, page-setup, preview and file dialogs that Qt's
/// catalogue leaves in English. Call once the QApplication exists; calling it again does nothing
/// more. False when Qt's translations are not installed (Debian package qt6-translations-l10n),
/// in which case Qt keeps most of its English texts.
bool caricaTraduzioniQt();

}  // namespace numerello
