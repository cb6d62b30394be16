// SPDX-License-Identifier: GPL-3.0-or-later
#include "invio.h"

#include <cups/cups.h>
#include <QFile>

namespace numerello {

QString inviaAllaStampante(const QString& stampante, const QString& file, const QString& titolo) {
    const QByteArray nome = stampante.toUtf8();
    const QByteArray percorso = QFile::encodeName(file);
    const QByteArray titoloUtf8 = titolo.toUtf8();
    const int lavoro =
        cupsPrintFile(nome.constData(), percorso.constData(), titoloUtf8.constData(), 0, nullptr);
    if (lavoro > 0) {
        return {};
    }
    const char* motivo = cupsLastErrorString();
    return motivo != nullptr && *motivo != '\0' ? QString::fromUtf8(motivo)
                                                : QStringLiteral("errore sconosciuto");
}

}  // namespace numerello
