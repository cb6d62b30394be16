// SPDX-License-Identifier: GPL-3.0-or-later
// The printing part: `scheda` and `ristampa`, on Qt Gui and CUPS.
#include "parti.h"
#include "schede.h"

extern "C" int numerello_parte(int /*argc*/, char* /*argv*/[],
                               const numerello::rigacomando::Richiesta* letta) {
    return letta != nullptr ? numerello::comandi::stampaSchede(*letta)
                            : numerello::comandi::kArgomentiNonValidi;
}
