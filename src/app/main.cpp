// SPDX-License-Identifier: GPL-3.0-or-later
#include "aspetto.h"
#include "interruzione.h"
#include "navigazione.h"
#include "parti.h"
#include "traduzioni.h"

#include <QApplication>

#include <cstdio>
#include <cstdlib>

namespace {

bool impostata(const char* variabile) {
    const char* valore = std::getenv(variabile);
    return valore != nullptr && *valore != '\0';
}

}  // namespace

// The windows' part of the program, started without arguments.
extern "C" int numerello_parte(int argc, char* argv[],
                               const numerello::rigacomando::Richiesta* /*letta*/) {
    // Without a screen Qt would abort with a long message; say it in one line instead.
    if (!impostata("DISPLAY") && !impostata("WAYLAND_DISPLAY") && !impostata("QT_QPA_PLATFORM")) {
        // The hint names the program as it was started (build tree or installed).
        const char* programma = argc > 0 && argv[0] != nullptr ? argv[0] : "numerello";
        std::fprintf(stderr,
                     "Numerello: nessuno schermo disponibile (DISPLAY e WAYLAND_DISPLAY non sono "
                     "impostate); senza schermo si avvia con: xvfb-run -a %s\n",
                     programma);
        return EXIT_FAILURE;
    }

    QApplication app(argc, argv);
#ifdef NUMERELLO_APP_ID
    // Docks and task bars match the windows with the desktop entry by this name.
    QGuiApplication::setDesktopFileName(QStringLiteral(NUMERELLO_APP_ID));
#endif
    numerello::preparaAspetto();
    numerello::caricaTraduzioniQt();
    // SIGTERM and Ctrl+C close the windows and end the program, after a running print job has
    // stopped and removed its temporary file.
    QObject::connect(&numerello::Interruzione::installa(), &numerello::Interruzione::uscita, &app,
                     [](int codice) {
                         QApplication::closeAllWindows();
                         QCoreApplication::exit(codice);
                     });
    numerello::apriInizio();
    return QApplication::exec();
}
