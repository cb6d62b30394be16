// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigazione.h"

#include "aspetto.h"
#include "cancello.h"
#include "catalogo.h"
#include "finestraregistro.h"
#include "info.h"
#include "inizio.h"
#include "quizza.h"
#include "registrazione.h"
#include "stampa.h"

#include <QMessageBox>

#include <random>

namespace numerello {

namespace {

Unica<FinestraRegistro> registroAperto;

}  // namespace

Inizio* apriInizio() {
    auto* inizio = new Inizio;
    RegistroFinestre& registri = registroDelleFinestre();
    inizio->setClassi(registri.classi());
    inizio->setAvviso(registri.errore());
    QObject::connect(inizio, &Inizio::fasciaScelta, inizio, [inizio](const Fascia& fascia) {
        apriQuizza(fascia, inizio->chi());
        inizio->close();
    });
    QObject::connect(inizio, &Inizio::infoRichiesta, inizio, [] { Info::mostra(); });
    inizio->show();
    return inizio;
}

Quizza* apriQuizza(const Fascia& fascia, const ChiPratica& chi) {
    auto* quizza = new Quizza;
    quizza->veste(fascia);
    // Every checked page is kept for the pupil: Quizza::paginaControllata goes to
    // Salvataggio::salva. A page that cannot be kept is said once, without stopping practice.
    auto* salvataggio = new Salvataggio(registroDelleFinestre(), chi, quizza);
    QObject::connect(quizza, &Quizza::paginaControllata, salvataggio, &Salvataggio::salva);
    // "Allenamento mirato": the pupil's persistent slips when the window opens, read again after
    // each page kept (a slip no longer made where it could be stops persisting by itself).
    const auto allena = [quizza, chi] {
        // A guest's window does not even open the register.
        Registro* registro = chi.ospite() ? nullptr : registroDelleFinestre().registro();
        quizza->setSvisteDaAllenare(registro != nullptr ? svisteDaAllenare(*registro, chi)
                                                        : std::vector<Svista>{});
    };
    allena();
    QObject::connect(quizza, &Quizza::paginaControllata, quizza, allena);
    QObject::connect(salvataggio, &Salvataggio::nonSalvata, quizza,
                     [quizza, detto = false](const QString& riga) mutable {
                         if (!detto) {
                             detto = true;
                             QMessageBox::warning(quizza, quizza->windowTitle(), riga);
                         }
                     });
    QObject::connect(quizza, &Quizza::registroRichiesto, quizza,
                     [quizza](const QColor& sfondo) { apriRegistro(quizza, sfondo); });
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

Cancello* nuovoCancello(QWidget* sopra) {
    std::random_device entropia;
    const std::uint64_t seme = (std::uint64_t{entropia()} << 32) | entropia();
    auto* cancello = new Cancello(seme, sopra);
    cancello->setAttribute(Qt::WA_DeleteOnClose);
    return cancello;
}

FinestraRegistro* apriRegistro(QWidget* sopra, const QColor& sfondo) {
    if (FinestraRegistro* aperta = registroAperto.aperta()) {
        // Already past the question: brought to the front.
        porta(aperta);
        return aperta;
    }
    Cancello* cancello = nuovoCancello(sopra);
    if (cancello->exec() != QDialog::Accepted) {
        return nullptr;
    }
    return mostraRegistro(sopra, sfondo);
}

FinestraRegistro* mostraRegistro(QWidget* sopra, const QColor& sfondo) {
    RegistroFinestre& registri = registroDelleFinestre();
    Registro* registro = registri.registro();
    if (registro == nullptr) {
        QMessageBox::warning(sopra, QStringLiteral("Registro"), registri.errore());
        return nullptr;
    }
    return registroAperto.mostra(
        [registro, &sfondo] { return new FinestraRegistro(*registro, sfondo); });
}

}  // namespace numerello
