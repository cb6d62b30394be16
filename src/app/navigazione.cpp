// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigazione.h"

#include "aspetto.h"
#include "catalogo.h"
#include "info.h"
#include "inizio.h"
#include "quizza.h"
#include "stampa.h"

namespace numerello {

Inizio* apriInizio() {
    auto* inizio = new Inizio;
    QObject::connect(inizio, &Inizio::fasciaScelta, inizio, [inizio](const Fascia& fascia) {
        apriQuizza(fascia);
        inizio->close();
    });
    QObject::connect(inizio, &Inizio::infoRichiesta, inizio, [] { Info::mostra(); });
    inizio->show();
    return inizio;
}

Quizza* apriQuizza(const Fascia& fascia) {
    auto* quizza = new Quizza;
    quizza->veste(fascia);
    QObject::connect(quizza, &Quizza::indietro, quizza, [quizza] {
        apriInizio();
        quizza->close();
    });
    QObject::connect(quizza, &Quizza::infoRichiesta, quizza, [](const QColor& sfondo) {
        impostaSfondo(Info::apri(), sfondo);
        Info::mostra();
    });
    QObject::connect(quizza, &Quizza::stampaRichiesta, quizza,
                     [&fascia](const QColor& sfondo) { Stampa::mostra(sfondo, fascia.limite); });
    quizza->show();
    return quizza;
}

}  // namespace numerello
