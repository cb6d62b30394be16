// SPDX-License-Identifier: GPL-3.0-or-later
#include "esecuzione.h"

#include <QBoxLayout>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QLabel>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <cmath>
#include <memory>
#include <optional>
#include <utility>

#include "aspetto.h"
#include "avanzamento.h"
#include "destinazioniqt.h"
#include "ganci.h"
#include "interruzione.h"
#include "invio.h"
#include "schermo.h"

namespace numerello {

namespace {

const QString kTitoloAnteprima = QStringLiteral("Anteprima di stampa");

/// While a preview records its pages again (the paper turned, the page setup changed), the
/// pictures its page items still show have been freed by the printer, and the job's progress
/// handles events: a repaint would play freed pictures. Until the preview puts the new pages in
/// their place, the old items are hidden and the preview takes no input, so nothing starts a
/// second drawing inside this one either.
class AnteprimaFerma {
  public:
    explicit AnteprimaFerma(QPrintPreviewDialog& anteprima) : anteprima_(anteprima) {
        for (const QGraphicsView* vista : anteprima.findChildren<QGraphicsView*>()) {
            if (vista->scene() != nullptr) {
                for (QGraphicsItem* pagina : vista->scene()->items()) {
                    pagina->hide();
                }
            }
        }
        anteprima_.setEnabled(false);
    }
    ~AnteprimaFerma() { anteprima_.setEnabled(true); }
    AnteprimaFerma(const AnteprimaFerma&) = delete;
    AnteprimaFerma& operator=(const AnteprimaFerma&) = delete;

  private:
    QPrintPreviewDialog& anteprima_;
};

/// Says in the preview that it shows only the first copies of the job.
void aggiungiAvvisoAnteprima(QPrintPreviewDialog& anteprima, const Foglio& f) {
    const QString prime = QString::number(destinazioni::kCopieAnteprima);
    QString testo;
    if (numeroCopie(f)) {
        testo = QStringLiteral(
                    "L'anteprima mostra solo le prime %1 copie delle %2 chieste%3; "
                    "stampando o salvando il PDF si avranno tutte.")
                    .arg(prime, totaleCopie(copieChieste(f)),
                         f.soluzioni ? QStringLiteral(", con le loro soluzioni") : QString());
    } else {
        testo = QStringLiteral(
                    "L'anteprima mostra solo le prime %1 copie; stampando o salvando "
                    "il PDF le copie continuano finch\u00e9 non si preme "
                    "\u00abAnnulla\u00bb.")
                    .arg(prime);
    }
    auto* avviso = new QLabel(testo, &anteprima);
    avviso->setObjectName(QStringLiteral("lblanteprimaparziale"));
    avviso->setWordWrap(true);
    avviso->setMargin(6);
    avviso->setAutoFillBackground(true);
    QPalette tavolozza = avviso->palette();
    tavolozza.setColor(QPalette::Window, colore(colori::giallo));
    tavolozza.setColor(QPalette::WindowText, Qt::black);
    avviso->setPalette(tavolozza);
    if (auto* disposizione = qobject_cast<QBoxLayout*>(anteprima.layout())) {
        disposizione->insertWidget(0, avviso);
    }
}

/// How long a job runs before its progress is shown with a way to stop it.
constexpr qint64 kAttesaAvanzamentoMs = 300;
constexpr int kPassiAvanzamento = 1000;

}  // namespace

Esecuzione::Esecuzione(QWidget& finestra, QString titolo)
    : finestra_(finestra), titolo_(std::move(titolo)) {}

bool Esecuzione::stampa(const Foglio& f) {
    const QPrinterInfo predefinita = ganci().stampantePredefinita();
    destinazioni::Destinazione dove;
    if (predefinita.isNull()) {
        const bool salva = ganci().domanda(
            &finestra_, titolo_,
            QStringLiteral("Non c'\u00e8 una stampante predefinita: il servizio di stampa (CUPS) "
                           "non risponde oppure nessuna stampante \u00e8 installata.\n\n"
                           "Vuoi salvare i fogli in un file PDF?"));
        if (!salva) {
            return false;
        }
        dove = {.tipo = destinazioni::Destinazione::Tipo::pdf,
                .formato = destinazioni::formatoDi(predefinita),
                .file = QFile::encodeName(ganci().filePdf(&finestra_))};
        if (dove.file.isEmpty()) {
            return false;
        }
    } else {
        dove = destinazioni::coda(predefinita.printerName(), destinazioni::formatoDi(predefinita));
    }
    if (dove.inPausa) {
        // A stopped queue would hold the job without a word: the user decides first. (A queue
        // that rejects jobs says so when the job is sent.)
        const QString motivo =
            dove.motivoPausa.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(dove.motivoPausa);
        if (!ganci().domanda(&finestra_, titolo_,
                             QStringLiteral("La stampante \u00ab%1\u00bb \u00e8 in pausa%2: i "
                                            "fogli resteranno in attesa finch\u00e9 non "
                                            "verr\u00e0 riattivata.\n\nVuoi inviarli "
                                            "comunque?")
                                 .arg(dove.nome, motivo))) {
            return false;
        }
    }

    const destinazioni::Resoconto risultato = esegui(
        [&](const lavoro::Avanzamento& avanzamento) {
            return destinazioni::invia(f, dove, avanzamento);
        },
        copieChieste(f));
    return riferisci(risultato);
}

void Esecuzione::salvaPdf(const Foglio& f) {
    const destinazioni::Destinazione dove{
        .tipo = destinazioni::Destinazione::Tipo::pdf,
        .formato = destinazioni::formatoDi(ganci().stampantePredefinita()),
        .file = QFile::encodeName(ganci().filePdf(&finestra_))};
    if (dove.file.isEmpty()) {
        return;
    }
    riferisci(esegui(
        [&](const lavoro::Avanzamento& avanzamento) {
            return destinazioni::invia(f, dove, avanzamento);
        },
        copieChieste(f)));
}

void Esecuzione::anteprima(const Foglio& f) {
    // The preview's printer is the default printer, so that printing from the preview offers
    // Qt's printer dialog with it chosen; without one Qt makes it a PDF printer and the preview
    // saves a file instead.
    QPrinter printer(QPrinter::HighResolution);
    destinazioni::prepara(printer, destinazioni::formatoDi(ganci().stampantePredefinita()));
    QPrintPreviewDialog anteprima(&printer, &finestra_);
    anteprima.setWindowTitle(kTitoloAnteprima);
    destinazioni::soloVerticale(anteprima);
    if (destinazioni::anteprimaParziale(f)) {
        aggiungiAvvisoAnteprima(anteprima, f);
    }
    QObject::connect(
        &anteprima, &QPrintPreviewDialog::paintRequested, &finestra_,
        [this, &f, &anteprima](QPrinter* destinazione) {
            if (inCorso_) {
                // The preview's controls are held still while it draws, so this comes
                // only from a program; the printer is busy with the drawing under way.
                return;
            }
            const bool ridisegno = destinazioni::inAnteprima(*destinazione);
            std::optional<AnteprimaFerma> fermo;
            if (ridisegno) {
                fermo.emplace(anteprima);
            }
            const double totale = ridisegno && destinazioni::anteprimaParziale(f)
                                      ? static_cast<double>(destinazioni::kCopieAnteprima)
                                      : copieChieste(f);
            // Printed from the preview into a PDF file: saved as "Salva PDF..."
            // saves it, drawn beside the file and renamed when complete, never
            // written through a link.
            const QString filePdf =
                !ridisegno && destinazione->outputFormat() == QPrinter::PdfFormat
                    ? destinazione->outputFileName()
                    : QString();
            const destinazioni::Resoconto risultato = esegui(
                [&](const lavoro::Avanzamento& avanzamento) {
                    return filePdf.isEmpty()
                               ? destinazioni::disegna(*destinazione, f, avanzamento)
                               : destinazioni::salvaPdf(f, filePdf,
                                                        destinazione->pageLayout().pageSize(),
                                                        avanzamento);
                },
                totale);
            if (risultato.esito == destinazioni::EsitoDestinazione::guasto || !filePdf.isEmpty()) {
                riferisci(risultato);
            }
        });
    ganci().anteprima(anteprima);
}

bool Esecuzione::riferisci(const destinazioni::Resoconto& risultato) {
    switch (risultato.esito) {
        case destinazioni::EsitoDestinazione::fatto:
        case destinazioni::EsitoDestinazione::nienteCopie:
            return true;
        case destinazioni::EsitoDestinazione::annullato:
            return false;
        case destinazioni::EsitoDestinazione::nonScrivibile:
            ganci().avviso(&finestra_, titolo_,
                           QStringLiteral("Non \u00e8 possibile scrivere nella cartella "
                                          "\u00ab%1\u00bb: %2.")
                               .arg(risultato.dettaglio, risultato.motivo));
            return false;
        case destinazioni::EsitoDestinazione::guasto:
            ganci().avviso(
                &finestra_, titolo_,
                QStringLiteral("La stampa non \u00e8 riuscita: non \u00e8 stato possibile "
                               "preparare i fogli (manca spazio su disco o il file non "
                               "si pu\u00f2 scrivere). Non \u00e8 stato stampato nulla."));
            return false;
        case destinazioni::EsitoDestinazione::nonSalvato:
            ganci().avviso(&finestra_, titolo_,
                           QStringLiteral("Non \u00e8 stato possibile salvare il file "
                                          "\u00ab%1\u00bb: %2.")
                               .arg(risultato.dettaglio, risultato.motivo));
            return false;
        case destinazioni::EsitoDestinazione::rifiutato:
            ganci().avviso(
                &finestra_, titolo_,
                QStringLiteral("La stampante \u00ab%1\u00bb ha rifiutato il lavoro: %2\n\n"
                               "Non \u00e8 stato stampato nulla.")
                    .arg(risultato.dettaglio, risultato.motivo));
            return false;
    }
    return false;
}

destinazioni::Resoconto Esecuzione::esegui(const Lavoro& lavoro, double totale) {
    inCorso_ = true;
    finestra_.setEnabled(false);
    // SIGTERM or Ctrl+C stops the job like Annulla; the program ends once it has stopped.
    const Interruzione::Lavoro inCorso;

    // A long job shows its progress with "Annulla" after a moment; until then only repaints are
    // handled, and afterwards the progress window keeps the rest of the program out of the way
    // while staying responsive.
    QElapsedTimer orologio;
    orologio.start();
    std::unique_ptr<QProgressDialog> avanzamento;
    const bool senzaFine = !std::isfinite(totale);

    const auto continua = [&](std::int64_t copia) {
        if (!avanzamento && orologio.elapsed() >= kAttesaAvanzamentoMs) {
            avanzamento = std::make_unique<QProgressDialog>(&finestra_);
            avanzamento->setWindowTitle(titolo_);
            avanzamento->setCancelButtonText(QStringLiteral("Annulla"));
            avanzamento->setRange(0, senzaFine ? 0 : kPassiAvanzamento);
            avanzamento->setMinimumDuration(0);
            avanzamento->setAutoClose(false);
            avanzamento->setAutoReset(false);
            avanzamento->setWindowModality(Qt::ApplicationModal);
            // Over the dialog whose job it follows, not in a corner of the screen.
            avanzamento->adjustSize();
            avanzamento->move(finestra_.frameGeometry().center() - avanzamento->rect().center());
            avanzamento->show();
        }
        if (!avanzamento) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return !Interruzione::chiesta();
        }
        avanzamento->setLabelText(testoAvanzamento(copia, totale));
        tieniNelloSchermo(avanzamento.get());
        if (!senzaFine) {
            avanzamento->setValue(
                static_cast<int>(static_cast<double>(copia) / totale * kPassiAvanzamento));
        }
        QCoreApplication::processEvents();
        return !avanzamento->wasCanceled() && !Interruzione::chiesta();
    };

    const destinazioni::Resoconto risultato = lavoro(continua);
    avanzamento.reset();
    finestra_.setEnabled(true);
    inCorso_ = false;
    return risultato;
}

}  // namespace numerello
