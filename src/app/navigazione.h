// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The way from one window to the next: the start window, once a range is chosen, gives way to
// the operations window dressed for it; leaving the operations window opens a fresh start
// window; both open the About window, and the operations window the print dialog and, behind the
// teacher's question, the register's window. The windows only say what the user asked for; this
// is the one place that knows them all.

#include <QColor>

class QWidget;

namespace numerello {

class Cancello;
class FinestraRegistro;
class Inizio;
class Quizza;
struct ChiPratica;
struct Fascia;

/// Opens a fresh start window, shown in the middle of the screen, with the classes and pupils
/// of the register (or, when it cannot be opened, the register's line).
Inizio* apriInizio();

/// Opens the operations window for a range: the range becomes the one operations are made
/// for, the window is dressed for it and shown. Its checked pages are kept for `chi` (a child
/// `Salvataggio`; nothing for a guest).
Quizza* apriQuizza(const Fascia& fascia, const ChiPratica& chi);

/// The teacher's question before the register, modal over `sopra`; a fresh question each time.
Cancello* nuovoCancello(QWidget* sopra);

/// Asks the teacher's question and, answered, shows the register's window (one at most) in the
/// given colour; a register that cannot be opened is said in a message instead. The window
/// shown, or nullptr.
FinestraRegistro* apriRegistro(QWidget* sopra, const QColor& sfondo);

/// The register's window, once the question is answered: shown (one at most) and brought to the
/// front; nullptr, with the register's line in a message over `sopra`, when the register cannot
/// be opened.
FinestraRegistro* mostraRegistro(QWidget* sopra, const QColor& sfondo);

}  // namespace numerello
