// SPDX-License-Identifier: GPL-3.0-or-later
#include "ganci.h"

#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPushButton>

#include "invio.h"

namespace numerello {

namespace {

Ganci veri() {
    Ganci g;
    g.avviso = [](QWidget* genitore, const QString& titolo, const QString& testo) {
        QMessageBox::warning(genitore, titolo, testo);
    };
    g.domanda = [](QWidget* genitore, const QString& titolo, const QString& testo) {
        // Italian button texts whatever translations the program has loaded.
        QMessageBox domanda(QMessageBox::Question, titolo, testo, QMessageBox::NoButton, genitore);
        QPushButton* si = domanda.addButton(QStringLiteral("S\u00ec"), QMessageBox::YesRole);
        QPushButton* no = domanda.addButton(QStringLiteral("No"), QMessageBox::NoRole);
        domanda.setDefaultButton(si);
        domanda.setEscapeButton(no);
        domanda.exec();
        return domanda.clickedButton() == si;
    };
    g.filePdf = [](QWidget* genitore) {
        return QFileDialog::getSaveFileName(genitore, QStringLiteral("Salva i fogli come PDF"),
                                            QDir::home().filePath(QStringLiteral("operazioni.pdf")),
                                            QStringLiteral("Documenti PDF (*.pdf)"));
    };
    g.stampantePredefinita = [] {
        // Qt asks the print system with no bound of time: a print server that takes the
        // connection and never answers would hold the windows for minutes. It is asked first
        // with a bound, and one that does not answer counts as none.
        if (!chiediEntro<bool>(kAttesaServizio, [] { return !codaPredefinita().isEmpty(); })) {
            return QPrinterInfo();
        }
        return QPrinterInfo::defaultPrinter();
    };
    g.anteprima = [](QPrintPreviewDialog& anteprima) { anteprima.exec(); };
    return g;
}

}  // namespace

Ganci& ganci() {
    static Ganci g = veri();
    return g;
}

void ripristinaGanci() {
    ganci() = veri();
    ripristinaGanciCoda();
}

}  // namespace numerello
