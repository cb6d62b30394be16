// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The way from one window to the next: the start window, once a range is chosen, gives way to
// the operations window dressed for it; leaving the operations window opens a fresh start
// window; both open the About window, and the operations window the print dialog. The windows
// only say what the user asked for; this is the one place that knows them all.

namespace numerello {

class Inizio;
class Quizza;
struct Fascia;

/// Opens a fresh start window, shown in the middle of the screen.
Inizio* apriInizio();

/// Opens the operations window for a range: the range becomes the one operations are made
/// for, the window is dressed for it and shown.
Quizza* apriQuizza(const Fascia& fascia);

}  // namespace numerello
