// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs that Qt draws for the program speak Italian once its translations are loaded: no
// label or button of the printer, page-setup, preview and file dialogs is left in English, and
// the printer dialog's copies say that they are identical.

#include <QAction>
#include <QComboBox>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QFileIconProvider>
#include <QGroupBox>
#include <QLabel>
#include <QPageSetupDialog>
#include <QPrintDialog>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QSet>
#include <QTabWidget>
#include <QTimer>
#include <QTranslator>
#include <QtTest>

#include "traduzioni.h"

using namespace numerello;

class TestTraduzioni : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void pulsantiInItaliano_data();
    void pulsantiInItaliano();
    void finestraFileInItaliano();
    void anteprimaInItaliano();
    void dialoghiSenzaInglese_data();
    void dialoghiSenzaInglese();
    void stampanteParlaItaliano();
    void unaVoltaSola();
};

namespace {

// Remembers every text that Qt asked for and no translator after it gave: installed before
// the others, it hears only of the texts left in English.
class Inglese : public QTranslator {
  public:
    bool isEmpty() const override { return false; }
    QString translate(const char*, const char* testo, const char*, int) const override {
        rimasti_.insert(QString::fromUtf8(testo));
        return {};
    }
    bool rimasto(const QString& testo) const { return rimasti_.contains(testo); }

  private:
    mutable QSet<QString> rimasti_;
};

Inglese& inglese() {
    static Inglese registro;
    return registro;
}

// The words a dialog shows on its labels, buttons, group boxes, tabs, lists and tool bar.
QStringList paroleDi(const QWidget* dialogo) {
    QStringList parole;
    for (const QLabel* l : dialogo->findChildren<QLabel*>()) {
        parole << l->text();
    }
    for (const QAbstractButton* b : dialogo->findChildren<QAbstractButton*>()) {
        parole << b->text();
    }
    for (const QGroupBox* g : dialogo->findChildren<QGroupBox*>()) {
        parole << g->title();
    }
    for (const QTabWidget* t : dialogo->findChildren<QTabWidget*>()) {
        for (int i = 0; i < t->count(); ++i) {
            parole << t->tabText(i);
        }
    }
    for (const QComboBox* c : dialogo->findChildren<QComboBox*>()) {
        for (int i = 0; i < c->count(); ++i) {
            parole << c->itemText(i);
        }
    }
    for (const QAction* a : dialogo->findChildren<QAction*>()) {
        parole << a->text();
    }
    parole.removeAll(QString());
    return parole;
}

// The texts of a dialog that Qt left in English.
QStringList inInglese(const QWidget* dialogo) {
    QStringList trovate;
    for (const QString& parola : paroleDi(dialogo)) {
        if (inglese().rimasto(parola)) {
            trovate << parola;
        }
    }
    return trovate;
}

// Opens a dialog's modal children (the printer's properties) and reads them too.
QStringList inIngleseConFigli(QDialog& dialogo) {
    dialogo.show();
    QCoreApplication::processEvents();
    QStringList trovate = inInglese(&dialogo);
    if (auto* proprieta = dialogo.findChild<QPushButton*>(QStringLiteral("properties"));
        proprieta != nullptr && proprieta->isEnabled()) {
        QTimer::singleShot(0, [&trovate] {
            if (QWidget* figlio = QApplication::activeModalWidget()) {
                trovate << inInglese(figlio);
                figlio->close();
            }
        });
        proprieta->click();
    }
    dialogo.close();
    return trovate;
}

}  // namespace

void TestTraduzioni::initTestCase() {
    QCoreApplication::installTranslator(&inglese());
}

void TestTraduzioni::pulsantiInItaliano_data() {
    QTest::addColumn<int>("pulsante");
    QTest::addColumn<QString>("inglese");
    QTest::addColumn<QString>("italiano");
    QTest::newRow("Save") << int(QDialogButtonBox::Save) << "&Save"
                          << "&Salva";
    QTest::newRow("Cancel") << int(QDialogButtonBox::Cancel) << "&Cancel"
                            << "&Annulla";
    QTest::newRow("Close") << int(QDialogButtonBox::Close) << "&Close"
                           << "&Chiudi";
}

void TestTraduzioni::pulsantiInItaliano() {
    QFETCH(int, pulsante);
    QFETCH(QString, inglese);
    QFETCH(QString, italiano);
    const auto tipo = static_cast<QDialogButtonBox::StandardButton>(pulsante);
    // The style may drop the access key mark; compare the words.
    const auto parole = [](QString t) { return t.remove(QLatin1Char('&')); };
    if (QCoreApplication::translate("QPlatformTheme", "Save") == QStringLiteral("Save")) {
        // Before loading, Qt speaks English: the test would pass for the wrong reason otherwise.
        QDialogButtonBox prima(tipo);
        QCOMPARE(parole(prima.button(tipo)->text()), parole(inglese));
    }
    QVERIFY(caricaTraduzioniQt());
    QDialogButtonBox dopo(tipo);
    QCOMPARE(parole(dopo.button(tipo)->text()), parole(italiano));
}

void TestTraduzioni::finestraFileInItaliano() {
    QVERIFY(caricaTraduzioniQt());
    // Qt's own file dialog, as the program gets it where the desktop offers none.
    QFileDialog finestra(nullptr, QStringLiteral("Salva"));
    finestra.setOption(QFileDialog::DontUseNativeDialog);
    finestra.setAcceptMode(QFileDialog::AcceptSave);
    auto* cercaIn = finestra.findChild<QLabel*>(QStringLiteral("lookInLabel"));
    QVERIFY(cercaIn != nullptr);
    QCOMPARE(cercaIn->text(), QStringLiteral("Cerca in:"));
    auto* pulsanti = finestra.findChild<QDialogButtonBox*>(QStringLiteral("buttonBox"));
    QVERIFY(pulsanti != nullptr);
    QStringList testi;
    for (QAbstractButton* b : pulsanti->buttons()) {
        testi << b->text().remove(QLatin1Char('&'));
    }
    QVERIFY2(testi.contains(QStringLiteral("Salva")), qPrintable(testi.join(QLatin1Char(','))));
    QVERIFY2(!testi.contains(QStringLiteral("Save")), qPrintable(testi.join(QLatin1Char(','))));
}

void TestTraduzioni::anteprimaInItaliano() {
    QVERIFY(caricaTraduzioniQt());
    QPrinter printer;
    QPrintPreviewDialog anteprima(&printer);
    QStringList testi;
    for (const QAction* azione : anteprima.findChildren<QAction*>()) {
        testi << azione->text();
    }
    // The preview's tool bar: printing, page set-up and paging, as Qt names them in English.
    for (const char* inglese : {"Print", "Page setup", "Next page", "Previous page"}) {
        QVERIFY2(!testi.contains(QString::fromLatin1(inglese)),
                 qPrintable(testi.join(QLatin1Char(','))));
    }
    QVERIFY2(testi.contains(QStringLiteral("Stampa")), qPrintable(testi.join(QLatin1Char(','))));
}

void TestTraduzioni::dialoghiSenzaInglese_data() {
    QTest::addColumn<QString>("dialogo");
    QTest::newRow("printer dialog") << "stampante";
    QTest::newRow("printer dialog to PDF") << "pdf";
    QTest::newRow("page setup") << "pagina";
    QTest::newRow("preview") << "anteprima";
    QTest::newRow("file dialog") << "file";
}

void TestTraduzioni::dialoghiSenzaInglese() {
    QFETCH(QString, dialogo);
    QVERIFY(caricaTraduzioniQt());
    QPrinter printer;
    if (dialogo == QStringLiteral("pdf")) {
        printer.setOutputFormat(QPrinter::PdfFormat);
    }
    QStringList trovate;
    if (dialogo == QStringLiteral("stampante") || dialogo == QStringLiteral("pdf")) {
        QPrintDialog finestra(&printer);
        // The options part, with copies, pages and both sides, as the user unfolds it.
        finestra.show();
        for (QPushButton* b : finestra.findChildren<QPushButton*>()) {
            if (b->text().startsWith(QStringLiteral("&Opzioni")) && b->text().endsWith('>')) {
                b->click();
            }
        }
        trovate = inIngleseConFigli(finestra);
    } else if (dialogo == QStringLiteral("pagina")) {
        QPageSetupDialog finestra(&printer);
        trovate = inIngleseConFigli(finestra);
    } else if (dialogo == QStringLiteral("anteprima")) {
        QPrintPreviewDialog finestra(&printer);
        trovate = inIngleseConFigli(finestra);
    } else {
        QFileDialog finestra(nullptr, QStringLiteral("Salva i fogli come PDF"));
        finestra.setOption(QFileDialog::DontUseNativeDialog);
        finestra.setAcceptMode(QFileDialog::AcceptSave);
        finestra.setDirectory(QDir::tempPath());
        trovate = inIngleseConFigli(finestra);
        // The type of a folder in the file list.
        QCOMPARE(QFileIconProvider().type(QFileInfo(QDir::tempPath())), QStringLiteral("Cartella"));
    }
    QVERIFY2(trovate.isEmpty(), qPrintable(trovate.join(QStringLiteral(" | "))));
}

// The printer dialog's own words for pages, both sides and copies: the copies it makes are
// identical, unlike the program's different sheets.
void TestTraduzioni::stampanteParlaItaliano() {
    QVERIFY(caricaTraduzioniQt());
    QPrinter printer;
    QPrintDialog finestra(&printer);
    // Named by what it does: "Stampa" is the program's own dialog.
    QCOMPARE(finestra.windowTitle(), QStringLiteral("Scegli la stampante"));
    const QStringList parole = paroleDi(&finestra);
    for (const char* attesa :
         {"Pagine", "Stampa fronte-retro", "Solo fronte", "Rilegatura sul lato lungo",
          "Rilegatura sul lato corto", "Copie identiche di ogni foglio:"}) {
        QVERIFY2(parole.contains(QString::fromUtf8(attesa)), attesa);
    }
    for (const char* inglese : {"Pages", "Double Sided Printing", "Off", "Long side binding",
                                "Short side binding", "Copies:", "Copie:"}) {
        QVERIFY2(!parole.contains(QString::fromUtf8(inglese)), inglese);
    }
}

void TestTraduzioni::unaVoltaSola() {
    QVERIFY(caricaTraduzioniQt());
    const auto installate = qApp->findChildren<QTranslator*>().size();
    QCOMPARE(installate, 2);  // Qt's catalogue and ours
    QVERIFY(caricaTraduzioniQt());
    QCOMPARE(qApp->findChildren<QTranslator*>().size(), installate);
}

QTEST_MAIN(TestTraduzioni)
#include "tst_traduzioni.moc"
