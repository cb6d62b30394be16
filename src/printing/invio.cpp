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

StatoCoda statoCoda(const QString& stampante) {
    StatoCoda stato;
    const QByteArray nome = stampante.toUtf8();
    cups_dest_t* coda = cupsGetNamedDest(CUPS_HTTP_DEFAULT, nome.constData(), nullptr);
    if (coda == nullptr) {
        return stato;
    }
    const auto opzione = [coda](const char* chiave) {
        const char* valore = cupsGetOption(chiave, coda->num_options, coda->options);
        return valore != nullptr ? QString::fromUtf8(valore) : QString();
    };
    // IPP printer-state 5 is "stopped": CUPS holds the jobs until the queue is resumed.
    constexpr int kFerma = 5;
    stato.inPausa = opzione("printer-state").toInt() == kFerma;
    stato.accettaLavori = opzione("printer-is-accepting-jobs")
                              .compare(QStringLiteral("false"), Qt::CaseInsensitive) != 0;
    stato.motivo = opzione("printer-state-message");
    cupsFreeDests(1, coda);
    return stato;
}

}  // namespace numerello
