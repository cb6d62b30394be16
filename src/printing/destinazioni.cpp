// SPDX-License-Identifier: GPL-3.0-or-later
#include "destinazioni.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPaintEngine>
#include <QPrinter>
#include <QTemporaryFile>
#include <filesystem>
#include <system_error>

#include "ganci.h"
#include "stampanteqt.h"

namespace numerello::destinazioni {

namespace {

/// Whether a PDF file was written to its end.
bool pdfCompleto(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) {
        return false;
    }
    file.seek(file.size() - std::min<qint64>(file.size(), 32));
    return file.readAll().contains("%%EOF");
}

/// Draws the job into a new temporary PDF file in `cartella`; on success `temporaneo` holds
/// the complete document.
Resoconto pdfTemporaneo(QTemporaryFile& temporaneo, const QString& cartella, const Foglio& foglio,
                        const QPageSize& formato, const lavoro::Avanzamento& avanzamento) {
    temporaneo.setFileTemplate(cartella + QStringLiteral("/.numerello-XXXXXX.pdf"));
    if (!temporaneo.open()) {
        return {EsitoDestinazione::nonScrivibile, QDir::toNativeSeparators(cartella),
                temporaneo.errorString()};
    }
    temporaneo.close();

    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(temporaneo.fileName());
    prepara(printer, formato);
    Resoconto risultato = disegna(printer, foglio, avanzamento);
    if (risultato.esito == EsitoDestinazione::fatto && !pdfCompleto(temporaneo.fileName())) {
        risultato.esito = EsitoDestinazione::guasto;
    }
    return risultato;
}

/// The least margins the printer can print within, in millimetres (none for a PDF).
QMarginsF marginiMinimi(const QPrinter& printer) {
    QPageLayout layout = printer.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

}  // namespace

QString titoloLavoro() {
    return QStringLiteral("Numerello - operazioni");
}

QPageSize formatoDi(const QPrinterInfo& stampante) {
    QPageSize formato = stampante.isNull() ? QPageSize() : stampante.defaultPageSize();
    return formato.isValid() ? formato : QPageSize(QPageSize::A4);
}

void prepara(QPrinter& printer, const QPageSize& formato) {
    printer.setDocName(titoloLavoro());
    printer.setCreator(QStringLiteral("Numerello"));
    printer.setPageLayout(StampanteQt::impaginazione(formato, marginiMinimi(printer)));
}

Resoconto disegna(QPrinter& printer, const Foglio& foglio, const lavoro::Avanzamento& avanzamento) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    // Whatever paper the printer was given, the sheets keep their own margins.
    printer.setPageLayout(
        StampanteQt::impaginazione(printer.pageLayout().pageSize(), marginiMinimi(printer)));
    StampanteQt stampante(printer);
    const lavoro::EsitoStampa esito = lavoro::stampaFoglio(stampante, foglio, avanzamento);
    Resoconto risultato;
    risultato.pagine = stampante.pagine();
    switch (esito) {
        case lavoro::EsitoStampa::completato:
            risultato.esito = EsitoDestinazione::fatto;
            break;
        case lavoro::EsitoStampa::annullato:
        case lavoro::EsitoStampa::guasto:
            // A print preview records its pages as pictures; aborting it would free them twice
            // (once on abort, once when the preview takes them), so a stopped preview keeps the
            // pages drawn so far.
            if (printer.paintEngine() != nullptr &&
                printer.paintEngine()->type() == QPaintEngine::Picture) {
                stampante.fineDocumento();
            } else {
                stampante.interrompi();
            }
            risultato.esito = esito == lavoro::EsitoStampa::annullato ? EsitoDestinazione::annullato
                                                                      : EsitoDestinazione::guasto;
            break;
    }
    return risultato;
}

Resoconto salvaPdf(const Foglio& foglio, const QString& file, const QPageSize& formato,
                   const lavoro::Avanzamento& avanzamento) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    // Drawn beside the target and renamed when complete: the rename stays on one file system.
    QTemporaryFile temporaneo;
    Resoconto risultato =
        pdfTemporaneo(temporaneo, QFileInfo(file).absolutePath(), foglio, formato, avanzamento);
    if (risultato.esito != EsitoDestinazione::fatto) {
        return risultato;
    }
    std::error_code errore;
    std::filesystem::rename(QFile::encodeName(temporaneo.fileName()).toStdString(),
                            QFile::encodeName(file).toStdString(), errore);
    if (errore) {
        return {EsitoDestinazione::nonSalvato, QDir::toNativeSeparators(file),
                QString::fromLocal8Bit(errore.message()), risultato.pagine};
    }
    temporaneo.setAutoRemove(false);
    QFile::setPermissions(
        file, QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup | QFile::ReadOther);
    risultato.dettaglio = QDir::toNativeSeparators(file);
    return risultato;
}

Resoconto stampa(const Foglio& foglio, const QPrinterInfo& stampante,
                 const lavoro::Avanzamento& avanzamento) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    QTemporaryFile temporaneo;
    Resoconto risultato =
        pdfTemporaneo(temporaneo, QDir::tempPath(), foglio, formatoDi(stampante), avanzamento);
    if (risultato.esito != EsitoDestinazione::fatto) {
        return risultato;
    }
    const QString rifiuto =
        ganci().invia(stampante.printerName(), temporaneo.fileName(), titoloLavoro());
    if (!rifiuto.isEmpty()) {
        return {EsitoDestinazione::rifiutato, stampante.printerName(), rifiuto, risultato.pagine};
    }
    risultato.dettaglio = stampante.printerName();
    return risultato;
}

}  // namespace numerello::destinazioni
