// SPDX-License-Identifier: GPL-3.0-or-later
#include "navigazione.h"

#include "accessoregistro.h"
#include "aspetto.h"
#include "cancello.h"
#include "catalogo.h"
#include "finestraregistro.h"
#include "info.h"
#include "inizio.h"
#include "portachiavi.h"
#include "quizza.h"
#include "registrazione.h"
#include "sceltadove.h"
#include "segnascheda.h"
#include "stampa.h"

#include <QMessageBox>
#include <QSettings>
#include <QUrl>

#include <random>

namespace numerello {

namespace {

Unica<FinestraRegistro> registroAperto;

// The teacher's role on the school's server, remembered between openings (her password only in
// the keyring, and only when she asks).
constexpr const char* kChiaveInsegnante = "registro/insegnante";

// The teacher's register on the school's server: her role and password asked (the password
// taken from the keyring when she kept it there) until the server lets her in or she gives up.
Registro* accediAlServer(QWidget* sopra, RegistroFinestre& registri) {
    if (Registro* aperto = registri.insegnante()) {
        return aperto;
    }
    QSettings impostazioni(QStringLiteral("numerello"), QStringLiteral("numerello"));
    const QString chiave = QString::fromLatin1(kChiaveInsegnante);
    AccessoRegistro accesso(QUrl(registri.server().percorso).host(), sopra);
    const QString ricordato = impostazioni.value(chiave).toString();
    accesso.setUtente(ricordato);
    if (!ricordato.isEmpty()) {
        if (const auto parola = leggiParola(voceParola(registri.uriPer(ricordato), ricordato))) {
            accesso.setParola(*parola);
            accesso.setRicorda(true);
        }
    }
    for (;;) {
        if (accesso.exec() != QDialog::Accepted) {
            return nullptr;
        }
        const Risultato<Registro*> entrato =
            registri.accediInsegnante(accesso.utente(), accesso.parola());
        if (!entrato.ok()) {
            accesso.setErrore(entrato.errore().messaggio);
            continue;
        }
        impostazioni.setValue(chiave, accesso.utente());
        const QString voce = voceParola(registri.uriPer(accesso.utente()), accesso.utente());
        if (accesso.ricorda()) {
            const QString perche = tieniParola(voce, accesso.parola());
            if (!perche.isEmpty()) {
                QMessageBox::information(sopra, QStringLiteral("Registro"), perche);
            }
        } else {
            dimenticaParola(voce);
        }
        return *entrato;
    }
}

// "Dove sta il registro…": the teacher's choice, kept in her settings; the register's window,
// which reads the register it was opened on, closes before that register does, and the next
// opening of "Registro" (and every page checked from now on) uses the new place.
void scegliDove(FinestraRegistro* finestra) {
    const DoveRegistro attuale = doveRegistro(sceltaUtente());
    SceltaDove scelta(attuale, finestra);
    if (scelta.exec() != QDialog::Accepted || attuale.imposto) {
        return;
    }
    const DoveRegistro nuovo = scelta.dove();
    if (nuovo == attuale) {
        return;
    }
    salvaSceltaUtente(nuovo);
    QMessageBox::information(
        finestra, QStringLiteral("Registro"),
        nuovo.luogo == DoveRegistro::Luogo::server
            ? QStringLiteral("D'ora in poi il registro è sul server della scuola (%1): riapri "
                             "«Registro» per vederlo.")
                  .arg(nuovo.host)
            : QStringLiteral("D'ora in poi il registro è su questo computer: riapri «Registro» "
                             "per vederlo."));
    QObject::connect(finestra, &QObject::destroyed, [uri = nuovo.uri()] {
        RegistroFinestre& registri = registroDelleFinestre();
        registri.setServer(OpzioniRegistro{uri, registri.server().attesa});
    });
    finestra->close();
}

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
    // On a school's server that does not answer, the pupil goes on: one discreet line in the
    // window's title while pages wait on this computer.
    QObject::connect(
        salvataggio, &Salvataggio::inAttesa, quizza,
        [quizza, titolo = QString()](const QString& riga) mutable {
            if (titolo.isEmpty()) {
                titolo = quizza->windowTitle();
            }
            quizza->setWindowTitle(riga.isEmpty() ? titolo : titolo + QStringLiteral(" — ") + riga);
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
    if (registri.suServer()) {
        Registro* server = accediAlServer(sopra, registri);
        if (server == nullptr) {
            return nullptr;
        }
        return registroAperto.mostra([server, &sfondo, &registri] {
            auto* finestra = new FinestraRegistro(*server, sfondo);
            QObject::connect(finestra, &FinestraRegistro::doveRichiesto, finestra,
                             [finestra] { scegliDove(finestra); });
            // Her connection ends with the window: the next opening asks again.
            QObject::connect(finestra, &QObject::destroyed,
                             [&registri] { registri.esciInsegnante(); });
            return finestra;
        });
    }
    Registro* registro = registri.registro();
    if (registro == nullptr) {
        QMessageBox::warning(sopra, QStringLiteral("Registro"), registri.errore());
        return nullptr;
    }
    return registroAperto.mostra([registro, &sfondo] {
        auto* finestra = new FinestraRegistro(*registro, sfondo);
        // "Segna una scheda": a window of its own; what it keeps shows in the register at once.
        QObject::connect(finestra, &FinestraRegistro::segnaSchedaChiesta, finestra,
                         [registro, finestra](std::optional<std::int64_t> classe) {
                             auto* segna = new SegnaScheda(*registro, classe);
                             QObject::connect(segna, &SegnaScheda::schedaSalvata, finestra,
                                              &FinestraRegistro::aggiorna);
                             QObject::connect(finestra, &QObject::destroyed, segna,
                                              &QWidget::close);
                             segna->show();
                         });
        QObject::connect(finestra, &FinestraRegistro::doveRichiesto, finestra,
                         [finestra] { scegliDove(finestra); });
        return finestra;
    });
}

}  // namespace numerello
