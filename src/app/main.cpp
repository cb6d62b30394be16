// SPDX-License-Identifier: GPL-3.0-or-later
// The program: the commands without Qt, the rest from the parts it loads when asked for.
#include "comandi.h"
#include "parti.h"

int main(int argc, char* argv[]) {
    // Before Qt opens a descriptor that could take the place of a closed standard one.
    numerello::comandi::apriDescrittoriChiusi();
    // With arguments the program runs a command and opens no window.
    if (argc > 1) {
        return numerello::comandi::esegui(argc, argv);
    }
    return numerello::parti::esegui(numerello::parti::Parte::finestre, argc, argv);
}
