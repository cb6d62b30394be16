// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the windows to PNG files: the start window, the About window, the operations window
// for each of the eight ranges after a kind has been pressed, and the print dialog for two of
// them.
//
//   numerello_screenshots FOLDER
//
// Without a screen it draws off-screen. Set QT_SCALE_FACTOR=2 for pictures at double density.

#include "aspetto.h"
#include "info.h"
#include "inizio.h"
#include "quizza.h"
#include "stampa.h"
#include "strutture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QListWidget>
#include <QRadioButton>
#include <QTextStream>

#include <array>
#include <cstdio>
#include <cstdlib>

namespace {

bool salva(QWidget* finestra, const QDir& cartella, const QString& nome) {
    const QString percorso = cartella.filePath(nome);
    if (!finestra->grab().save(percorso)) {
        std::fprintf(stderr, "numerello_screenshots: cannot write %s\n", qPrintable(percorso));
        return false;
    }
    std::printf("%s\n", qPrintable(percorso));
    return true;
}

numerello::Quizza* operazioniAperte() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* q = qobject_cast<numerello::Quizza*>(w); q != nullptr && q->isVisible()) {
            return q;
        }
    }
    return nullptr;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: numerello_screenshots FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    numerello::preparaAspetto();
    QDir cartella(QString::fromLocal8Bit(argv[1]));
    if (!cartella.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "numerello_screenshots: cannot create %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    bool tutto = true;

    auto* inizio = new numerello::Inizio;
    inizio->show();
    QCoreApplication::processEvents();
    tutto = salva(inizio, cartella, QStringLiteral("inizio.png")) && tutto;

    numerello::Info::mostra();
    QCoreApplication::processEvents();
    tutto = salva(numerello::Info::aperta(), cartella, QStringLiteral("info.png")) && tutto;
    numerello::Info::aperta()->close();

    // A kind for each range, so that the pictures show a little of everything.
    using numerello::Tipo;
    constexpr std::array<Tipo, 8> kTipoPerFascia = {Tipo::add2,  Tipo::sott,  Tipo::molt2,
                                                    Tipo::div1,  Tipo::molt3, Tipo::miste,
                                                    Tipo::molt2, Tipo::add2};
    numerello::semina(20051101);
    for (int indice = 0; indice < static_cast<int>(kTipoPerFascia.size()); ++indice) {
        inizio->lst->item(indice)->setSelected(true);
        inizio->cmdvai->click();
        numerello::Quizza* quizza = operazioniAperte();
        if (quizza == nullptr) {
            std::fputs("numerello_screenshots: the operations window did not open\n", stderr);
            return EXIT_FAILURE;
        }
        numerello::semina(20051101 + static_cast<std::uint64_t>(indice));
        quizza->pulsante(kTipoPerFascia[static_cast<std::size_t>(indice)])->click();
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("quizza-%1.png").arg(indice)) && tutto;
        if (indice == 3 || indice == 6) {
            // The print dialog in two range colours, with two blocks, a long kind caption in
            // the second one, and the answer keys asked for.
            quizza->cmdstampa->click();
            QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* s = qobject_cast<numerello::Stampa*>(w); s != nullptr && s->isVisible()) {
                    s->findChild<QRadioButton*>(QStringLiteral("opt20"))->click();
                    s->findChild<QComboBox*>(QStringLiteral("cb1"))->setCurrentIndex(3);
                    s->findChild<QCheckBox*>(QStringLiteral("chksoluzioni"))->setChecked(true);
                    QCoreApplication::processEvents();
                    tutto =
                        salva(s, cartella, QStringLiteral("stampa-%1.png").arg(indice)) && tutto;
                    s->close();
                }
            }
        }
        quizza->cmdesci->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        inizio = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* i = qobject_cast<numerello::Inizio*>(w); i != nullptr && i->isVisible()) {
                inizio = i;
            }
        }
        if (inizio == nullptr) {
            std::fputs("numerello_screenshots: the start window did not come back\n", stderr);
            return EXIT_FAILURE;
        }
    }
    QApplication::closeAllWindows();
    return tutto ? EXIT_SUCCESS : EXIT_FAILURE;
}
