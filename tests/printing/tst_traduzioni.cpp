// SPDX-License-Identifier: GPL-3.0-or-later
// The dialogs that Qt draws for the program speak Italian once its translations are loaded.

#include <QAction>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QLabel>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QPushButton>
#include <QtTest>

#include "traduzioni.h"

using namespace numerello;

class TestTraduzioni : public QObject {
    Q_OBJECT
  private slots:
    void pulsantiInItaliano_data();
    void pulsantiInItaliano();
    void finestraFileInItaliano();
    void anteprimaInItaliano();
    void unaVoltaSola();
};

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

void TestTraduzioni::unaVoltaSola() {
    QVERIFY(caricaTraduzioniQt());
    QVERIFY(caricaTraduzioniQt());
    QCOMPARE(qApp->findChildren<QTranslator*>().size(), 1);
}

QTEST_MAIN(TestTraduzioni)
#include "tst_traduzioni.moc"
