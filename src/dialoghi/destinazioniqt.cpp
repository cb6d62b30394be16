// SPDX-License-Identifier: GPL-3.0-or-later
#include "destinazioniqt.h"

#include <QAction>
#include <QCoreApplication>
#include <QEvent>
#include <QPaintEngine>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QWidget>
#include <array>

#include "invio.h"
#include "stampanteqt.h"

namespace numerello::destinazioni {

namespace {

/// The preview tool bar's actions that turn the paper (Qt's texts, before translation).
constexpr std::array kAzioniOrientamento = {"Portrait", "Landscape"};

/// The orientation buttons of Qt's page setup, by object name: the page setup of the preview
/// and the one in the properties of Qt's printer dialog. Their frame is made unavailable.
constexpr std::array kSceltaOrientamento = {"portrait", "landscape", "reverseLandscape",
                                            "reversePortrait"};

/// Watches the dialogs that a preview opens (page setup, printer, printer properties) and
/// greys their orientation choice each time one is shown.
class GuardiaOrientamento final : public QObject {
  public:
    explicit GuardiaOrientamento(QPrintPreviewDialog& anteprima)
        : QObject(&anteprima), anteprima_(anteprima) {
        QCoreApplication::instance()->installEventFilter(this);
    }

  protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override {
        if (evento->type() == QEvent::Show && oggetto->isWidgetType()) {
            auto* finestra = static_cast<QWidget*>(oggetto);
            if (finestra->isWindow() && apertaDaAnteprima(*finestra)) {
                blocca(*finestra);
            }
        }
        return false;
    }

  private:
    bool apertaDaAnteprima(const QWidget& finestra) const {
        for (const QWidget* w = finestra.parentWidget(); w != nullptr; w = w->parentWidget()) {
            if (w == &anteprima_) {
                return true;
            }
        }
        return false;
    }

    static void blocca(QWidget& finestra) {
        for (const char* nome : kSceltaOrientamento) {
            if (auto* scelta = finestra.findChild<QWidget*>(QString::fromLatin1(nome))) {
                QWidget* cornice = scelta->parentWidget();
                cornice->setEnabled(false);
                cornice->setToolTip(motivoVerticale());
            }
        }
    }

    QPrintPreviewDialog& anteprima_;
};

}  // namespace

QPageSize formatoDi(const QPrinterInfo& stampante) {
    QPageSize formato = stampante.isNull() ? QPageSize() : stampante.defaultPageSize();
    return formato.isValid() ? formato : formatoLocale();
}

void prepara(QPrinter& printer, const QPageSize& formato) {
    printer.setDocName(titoloLavoro());
    printer.setCreator(QStringLiteral("Numerello"));
    printer.setPageLayout(StampanteQt::impaginazione(formato, marginiMinimi(printer)));
}

bool inAnteprima(const QPrinter& printer) {
    // A preview records its pages as pictures.
    return printer.paintEngine() != nullptr &&
           printer.paintEngine()->type() == QPaintEngine::Picture;
}

Resoconto disegna(QPrinter& printer, const Foglio& foglio, const lavoro::Avanzamento& avanzamento) {
    // A printer forgets a dropped job, so that nothing of it is printed.
    const StampanteQt::Lavorazione lavorazione{
        [&printer] { printer.abort(); },
        [&printer] {
            return printer.printerState() == QPrinter::Error ||
                   printer.printerState() == QPrinter::Aborted;
        }};
    return disegna(printer, foglio, avanzamento, inAnteprima(printer), lavorazione);
}

QString motivoVerticale() {
    return QStringLiteral(
        "Le schede si stampano sempre in verticale: sono impaginate per il foglio diritto, "
        "qualunque orientamento abbia la stampante.");
}

void soloVerticale(QPrintPreviewDialog& anteprima) {
    for (const char* testo : kAzioniOrientamento) {
        const QString tradotto = QCoreApplication::translate("QPrintPreviewDialog", testo);
        for (QAction* azione : anteprima.findChildren<QAction*>()) {
            if (azione->text() == tradotto) {
                azione->setEnabled(false);
                azione->setToolTip(motivoVerticale());
            }
        }
    }
    new GuardiaOrientamento(anteprima);
}

}  // namespace numerello::destinazioni
