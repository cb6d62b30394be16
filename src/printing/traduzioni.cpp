// SPDX-License-Identifier: GPL-3.0-or-later
#include "traduzioni.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace numerello {

bool caricaTraduzioniQt() {
    static QPointer<QTranslator> installata;
    if (installata) {
        return true;
    }
    auto* app = QCoreApplication::instance();
    if (app == nullptr) {
        return false;
    }
    // The program speaks Italian whatever the desktop's language, so the locale is fixed here
    // rather than taken from the system. "qtbase" holds the texts of the dialogs the program
    // uses (files, printing, preview, message boxes).
    auto* traduttore = new QTranslator(app);
    if (!traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                          QStringLiteral("_"),
                          QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
        delete traduttore;
        return false;
    }
    QCoreApplication::installTranslator(traduttore);
    installata = traduttore;
    return true;
}

}  // namespace numerello
