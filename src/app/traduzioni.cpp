// SPDX-License-Identifier: GPL-3.0-or-later
#include "traduzioni.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QPointer>
#include <QTranslator>

namespace numerello {

namespace {

// Our own few texts for Qt's dialogs, built from qt_mancanti_it.ts and compiled in.
constexpr char kMancanti[] = ":/traduzioni/qt_mancanti_it.qm";

}  // namespace

bool caricaTraduzioniQt() {
    static QPointer<QTranslator> installata;
    static QPointer<QTranslator> nostra;
    auto* app = QCoreApplication::instance();
    if (app == nullptr) {
        return false;
    }
    if (!installata) {
        // The program speaks Italian whatever the desktop's language, so the locale is fixed
        // here rather than taken from the system. "qtbase" holds the texts of the dialogs the
        // program uses (files, printing, preview, message boxes).
        auto* traduttore = new QTranslator(app);
        if (traduttore->load(QLocale(QLocale::Italian, QLocale::Italy), QStringLiteral("qtbase"),
                             QStringLiteral("_"),
                             QLibraryInfo::path(QLibraryInfo::TranslationsPath))) {
            QCoreApplication::installTranslator(traduttore);
            installata = traduttore;
        } else {
            delete traduttore;
        }
    }
    // Installed after Qt's catalogue, so that Qt asks ours first: it fills what Qt's leaves in
    // English and renames the printer dialog's copies.
    if (!nostra) {
        auto* traduttore = new QTranslator(app);
        if (traduttore->load(QString::fromLatin1(kMancanti))) {
            QCoreApplication::installTranslator(traduttore);
            nostra = traduttore;
        } else {
            delete traduttore;
        }
    }
    return !installata.isNull();
}

}  // namespace numerello
