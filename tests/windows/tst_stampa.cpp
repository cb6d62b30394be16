// SPDX-License-Identifier: GPL-3.0-or-later
// The print dialog: controls, menus per range, colours, options, cancel, and printing through it
// when there is no printer.

#include <sys/stat.h>
#include <unistd.h>
#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QClipboard>
#include <QComboBox>
#include <QFontDatabase>
#include <QFontInfo>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QStyleOptionComboBox>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QtTest>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "anteprima.h"
#include "destinazioniqt.h"
#include "dialogo.h"
#include "ganci.h"
#include "invio.h"
#include "pdf.h"
#include "servermuto.h"
#include "stampa.h"
#include "strutture.h"

using namespace numerello;

namespace {

using prova::aperta;
using prova::trova;

// Looks up the kind menu of block `i` by its object name, built as "cb" plus the index: `menu(s,
// 2)` looks for "cb2". Valid indices run from 0 to 3.
QComboBox* menu(Stampa* s, int i) {
    return trova<QComboBox>(s, QByteArray("cb" + QByteArray::number(i)).constData());
}

// Gathers the captions in list order, so a whole menu can be checked against an expected
// QStringList in one QCOMPARE. A menu with no items gives an empty list.
QStringList voci(QComboBox* c) {
    QStringList v;
    for (int i = 0; i < c->count(); ++i) {
        v << c->itemText(i);
    }
    return v;
}

// The range colour that `apri` uses when none is given. `unoSolo` and `fascia` compare the window
// colour against it, and the first row of `colori_data` is this same colour.
const QColor kSfondo(0x99, 0xCC, 0xFF);

// What the faked hooks were asked during a test: the text of every question, the text of every
// warning, how many times the PDF file dialog was opened and how many jobs were handed to a queue.
// Tests compare these against zero or one to prove what did or did not happen.
struct Avvisi {
    QStringList domande;
    QStringList avvisi;
    int fileChiesti = 0;
    int invii = 0;
};

/// Pretends there is no printer; questions answered `si`, the file dialog gives `file`.
void finge(Avvisi& registro, bool si, const QString& file) {
    // An empty QPrinterInfo stands for "no default printer". With it, OK turns into the question
    // about saving a PDF instead.
    ganci().stampantePredefinita = [] { return QPrinterInfo(); };
    // Every question is logged and answered with the same fixed `si`. A test cannot give two
    // different answers within one run through these hooks.
    ganci().domanda = [&registro, si](QWidget*, const QString&, const QString& testo) {
        registro.domande << testo;
        return si;
    };
    ganci().avviso = [&registro](QWidget*, const QString&, const QString& testo) {
        registro.avvisi << testo;
    };
    // Returning an empty string stands for a cancelled file dialog: `senzaStampante` passes
    // QString() when `scegliFile` is false.
    ganci().filePdf = [&registro, file](QWidget*) {
        ++registro.fileChiesti;
        return file;
    };
    // Counts the jobs handed to the queue and sends nothing. Most tests expect zero here;
    // `codaFerma` expects one when the job goes out.
    ganciCoda().invia = [&registro](const QString&, const QString&, const QString&) {
        ++registro.invii;
        return QString();
    };
}

}  // namespace

// Every test reaches the single Stampa dialog through `apri`, most with hooks replaced by `finge`.
// `init` and `cleanup` put the hooks back and close the dialog between tests.
class TestStampa : public QObject {
    Q_OBJECT
  private slots:
    void init();
    void cleanup();

    void menuPerFascia_data();
    void menuPerFascia();
    void limiteSconosciuto();
    void colori_data();
    void colori();
    void spentiLeggibili_data();
    void spentiLeggibili();
    void ordineTab_data();
    void ordineTab();
    void opzioniSulColore_data();
    void opzioniSulColore();
    void caratteriDelleFinestre();
    void controlli();
    void fascia();
    void aspettoDelFoglio_data();
    void aspettoDelFoglio();
    void opzioniColonne_data();
    void opzioniColonne();
    void ordineTabulazione();
    void opzioni_data();
    void opzioni();
    void annulla_data();
    void annulla();
    void unoSolo();
    void senzaStampante_data();
    void senzaStampante();
    void vociIntere_data();
    void vociIntere();
    void salvaPdf_data();
    void salvaPdf();
    void nonSostituisce_data();
    void nonSostituisce();
    void servizioDiStampaMuto();
    void anteprimaComeStampa();
    void anteprimaFermata();
    void anteprimaRidisposta_data();
    void anteprimaParziale();
    void anteprimaRidisposta();
    void paginePerPagina_data();
    void paginePerPagina();
    void ristampaDaCodice_data();
    void ristampaDaCodice();
    void codiceRifiutato_data();
    void codiceRifiutato();
    void codaFerma_data();
    void codaFerma();
    void nessunaCopia_data();
    void nessunaCopia();
    void intervalloDelCaricamento();
    void copieEnormiAnnullate_data();
    void copieEnormiAnnullate();
    void incollaSenzaTesto();
    void disposizione_data();
    void disposizione();

  private:
    // `Stampa::mostra` is static: it opens the dialog or brings the open one forward, and
    // `aperta()` then returns it. `unoSolo` shows that a second call creates no second dialog.
    Stampa* apri(float valore, const QColor& sfondo = kSfondo) {
        Stampa::mostra(sfondo, valore);
        return aperta();
    }
    // A folder shared by the tests for files that must not come into being, such as "mai.pdf". A
    // test that expects a file written makes its own QTemporaryDir instead.
    QTemporaryDir cartella_;
};

// Each test starts with the program's own hooks. `servizioDiStampaMuto` relies on this when it
// reads the real `stampantePredefinita` right after `init`.
void TestStampa::init() {
    ripristinaGanci();
}

// The dialog has WA_DeleteOnClose (checked in `controlli`), so closing it schedules a deferred
// delete. QTRY_VERIFY spins the event loop until `aperta()` no longer finds it, so the next test
// opens a fresh dialog with default settings.
void TestStampa::cleanup() {
    if (Stampa* s = aperta()) {
        s->close();
    }
    QTRY_VERIFY(aperta() == nullptr);
    ripristinaGanci();
}

// Each row pairs a range value with the kind captions its menus must offer. 999 and 9.999 share
// one list, as do 99.999 and 999.999. The decimal ranges are told apart from the whole ones by a
// fractional value: 999.1f against 999.0f.
void TestStampa::menuPerFascia_data() {
    QTest::addColumn<float>("valore");
    QTest::addColumn<QStringList>("attese");
    const QStringList cento = {"Addizioni", "Sottrazioni", "Moltiplicazioni", "Divisioni", "Miste"};
    const QStringList cinquecento = {"Addizioni a 2 addendi",
                                     "Addizioni a 3 addendi",
                                     "Sottrazioni",
                                     "Moltiplicazioni",
                                     "Divisioni 2 cifre al dividendo",
                                     "Divisioni 3 cifre al dividendo",
                                     "Miste"};
    const QStringList migliaia = {"Addizioni a 2 addendi",
                                  "Addizioni a 3 addendi",
                                  "Sottrazioni",
                                  "Moltiplicazioni 1 cifra al moltiplicatore",
                                  "Moltiplicazioni 2 cifre al moltiplicatore",
                                  "Divisioni 1 cifra al divisore",
                                  "Divisioni 2 cifre al divisore",
                                  "Miste"};
    const QStringList grandi = {"Addizioni a 2 addendi",
                                "Addizioni a 3 addendi",
                                "Sottrazioni",
                                "Moltiplicazioni 1 cifra al moltiplicatore",
                                "Moltiplicazioni 2 cifre al moltiplicatore",
                                "Moltiplicazioni 3 cifre al moltiplicatore",
                                "Divisioni 1 cifra al divisore",
                                "Divisioni 2 cifre al divisore",
                                "Miste"};
    const QStringList decimali = {"Addizioni", "Sottrazioni", "Moltiplicazioni",
                                  "Moltiplicazioni per 10 - 100 - 1.000",
                                  "Divisioni per 10 - 100 - 1.000"};
    QTest::newRow("whole numbers to 100") << 100.0f << cento;
    QTest::newRow("whole numbers to 500") << 500.0f << cinquecento;
    QTest::newRow("whole numbers to 999") << 999.0f << migliaia;
    QTest::newRow("whole numbers to 9.999") << 9999.0f << migliaia;
    QTest::newRow("whole numbers to 99.999") << 99999.0f << grandi;
    QTest::newRow("whole numbers to 999.999") << 999999.0f << grandi;
    QTest::newRow("decimals to 999") << 999.1f << decimali;
    QTest::newRow("decimals to 9.999") << 9999.1f << decimali;
}

// All four menus carry the same list, start on the first kind and cannot be edited. Only `cb0` is
// enabled, because the default of 10 operations makes one block.
void TestStampa::menuPerFascia() {
    QFETCH(float, valore);
    QFETCH(QStringList, attese);
    Stampa* s = apri(valore);
    QVERIFY(s != nullptr);
    QCOMPARE(s->blocchi(), std::int16_t{1});
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = menu(s, i);
        QCOMPARE(voci(c), attese);
        QCOMPARE(c->currentIndex(), 0);
        QCOMPARE(c->currentText(), attese.first());
        QVERIFY(!c->isEditable());
        QCOMPARE(c->isEnabled(), i == 0);
    }
}

// 123 matches no known range, so all four menus stay empty with no current item (-1), instead of
// falling back to some list.
void TestStampa::limiteSconosciuto() {
    // A range value that is none of the eight leaves the menus empty.
    Stampa* s = apri(123.0f);
    QVERIFY(s != nullptr);
    for (int i = 0; i < 4; ++i) {
        QCOMPARE(menu(s, i)->count(), 0);
        QCOMPARE(menu(s, i)->currentIndex(), -1);
    }
}

// These three colours are also reused by `opzioniSulColore` through its own `_data` function.
void TestStampa::colori_data() {
    QTest::addColumn<QColor>("sfondo");
    QTest::newRow("light blue") << QColor(0x99, 0xCC, 0xFF);
    QTest::newRow("pale green") << QColor(192, 255, 192);
    QTest::newRow("magenta") << QColor(255, 0, 255);
}

// The range colour fills the window, the group boxes and the option buttons, each with
// autoFillBackground on. The text fields and menus keep their own base colour so they stand out.
// The two big buttons are yellow whatever the range.
void TestStampa::colori() {
    QFETCH(QColor, sfondo);
    Stampa* s = apri(limiti::interi500, sfondo);
    QCOMPARE(s->palette().color(QPalette::Window), sfondo);
    for (const char* nome : {"Frame1", "Frame2", "Frame3", "Frame4", "Frame5", "optc1", "optc2",
                             "opt10", "opt20", "opt30", "opt40"}) {
        QWidget* w = trova<QWidget>(s, nome);
        QVERIFY2(w->autoFillBackground(), nome);
        QVERIFY2(w->palette().color(QPalette::Window) == sfondo, nome);
    }
    // Fields and menus must neither fill with the window colour nor take it as their Base.
    // Otherwise a text box would melt into the window behind it.
    for (const char* nome : {"txtcom", "txtcop", "cb0", "cb1", "cb2", "cb3"}) {
        QWidget* w = trova<QWidget>(s, nome);
        QVERIFY2(w->palette().color(QPalette::Base) != sfondo, nome);
        QVERIFY2(!w->autoFillBackground(), nome);
    }
    // The yellow of OK and Annulla, 255,255,0, does not follow the range colour.
    for (const char* nome : {"cmdok", "cmdannulla"}) {
        QWidget* w = trova<QWidget>(s, nome);
        QVERIFY2(w->palette().color(QPalette::Button) == QColor(255, 255, 0), nome);
    }
}

// The contrast of two colours as the web's accessibility guidelines measure it: 1 to 21.
double contrasto(const QColor& a, const QColor& b) {
    // The relative luminance of a colour: each channel is linearised, then weighted, with green
    // weighing most. White gives 1.0 and black 0.0, so black on white gives (1 + 0.05) / (0 +
    // 0.05) = 21, while a colour against itself gives 1.
    const auto luce = [](const QColor& c) {
        const auto lineare = [](double v) {
            // Very dark channel values are scaled linearly; all others follow the power curve with
            // exponent 2.4.
            return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * lineare(c.redF()) + 0.7152 * lineare(c.greenF()) +
               0.0722 * lineare(c.blueF());
    };
    const double la = luce(a);
    const double lb = luce(b);
    // The larger luminance is always divided by the smaller, so the order of the two arguments
    // does not matter.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Greyed controls (the squares, off for row sheets) read on every range colour.
void TestStampa::spentiLeggibili_data() {
    // Each row names the ranges that use that colour only as a label. Just the colour is used in
    // the test.
    QTest::addColumn<QColor>("sfondo");
    QTest::newRow("cyan: 100 and 99.999") << QColor(0, 255, 255);
    QTest::newRow("light green: 500 and decimals to 9.999") << QColor(128, 255, 128);
    QTest::newRow("pink: 999") << QColor(255, 192, 255);
    QTest::newRow("orange: 9.999") << QColor(255, 192, 128);
    QTest::newRow("lilac: 999.999") << QColor(192, 192, 255);
    QTest::newRow("light yellow: decimals to 999") << QColor(255, 255, 192);
}

// On the range to 9.999 the default layout is "in riga", so the squares group Frame8 and its two
// options are disabled. Their greyed text must still reach a contrast of 4.5 against every range
// colour.
void TestStampa::spentiLeggibili() {
    QFETCH(QColor, sfondo);
    Stampa* s = apri(limiti::interi9999, sfondo);
    QVERIFY(!trova<QWidget>(s, "Frame8")->isEnabled());
    for (const char* nome : {"Frame8", "optq5", "optq10"}) {
        QWidget* w = trova<QWidget>(s, nome);
        QVERIFY2(!w->isEnabled(), nome);
        const QColor testo = w->palette().color(QPalette::Disabled, QPalette::WindowText);
        // The failure message carries the control's name and the contrast actually measured.
        QVERIFY2(contrasto(testo, sfondo) >= 4.5,
                 qPrintable(QStringLiteral("%1: %2").arg(nome).arg(contrasto(testo, sfondo))));
    }
}

// Tab goes through the form top to bottom, left to right, and stops in each group at the
// option chosen, whichever it is.
void TestStampa::ordineTab_data() {
    QTest::addColumn<QString>("operazioni");  // the option of "N° operazioni" chosen
    QTest::addColumn<QString>("colonne");     // the option of "N° colonne" chosen
    QTest::addColumn<QStringList>("ordine");  // the controls Tab reaches, in this order
    // The band's controls follow the designed ones in every row. Its last stop is `optriga`,
    // because Tab enters the "Disposizione" group only at the option that is checked.
    const QStringList banda = {
        "txtcop",       "cmdok",     "cmdannulla", "chksoluzioni", "chkqr",  "chkgrandi", "chknome",
        "chksulfoglio", "txtcodice", "cmdmostra",  "cmdanteprima", "cmdpdf", "optriga"};
    // Only enabled menus take the focus. With opt10 only cb0 is reached, with opt20 cb0 and cb1,
    // and so on. Each radio group is entered once, at its checked option.
    QTest::newRow("10, 1 column") << "opt10"
                                  << "optc1" << (QStringList{"opt10", "cb0", "optc1"} + banda);
    QTest::newRow("20, 2 columns")
        << "opt20"
        << "optc2" << (QStringList{"opt20", "cb0", "cb1", "optc2"} + banda);
    QTest::newRow("30, 1 column") << "opt30"
                                  << "optc1"
                                  << (QStringList{"opt30", "cb0", "cb1", "cb2", "optc1"} + banda);
    QTest::newRow("40, 2 columns")
        << "opt40"
        << "optc2" << (QStringList{"opt40", "cb0", "cb1", "cb2", "cb3", "optc2"} + banda);
}

// The test starts from `txtcom`, presses Tab and keeps only names in the expected list, so
// controls outside the table may come in between. The cap of 40 presses ends the loop if the focus
// cycles without reaching some expected control.
void TestStampa::ordineTab() {
    QFETCH(QString, operazioni);
    QFETCH(QString, colonne);
    QFETCH(QStringList, ordine);
    Stampa* s = apri(limiti::interi9999);
    // QTest::mouseClick and Tab handling need the window active. Without this wait the clicks may
    // not check the options.
    QVERIFY(QTest::qWaitForWindowActive(s));
    QTest::mouseClick(trova<QRadioButton>(s, qPrintable(operazioni)), Qt::LeftButton);
    QTest::mouseClick(trova<QRadioButton>(s, qPrintable(colonne)), Qt::LeftButton);
    trova<QWidget>(s, "txtcom")->setFocus();
    QStringList raggiunti;
    // The loop stops once as many names as expected have been collected. A control reached twice
    // is recorded twice and makes the comparison fail.
    for (int i = 0; i < 40 && raggiunti.size() < ordine.size(); ++i) {
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QWidget* fuoco = QApplication::focusWidget();
        QVERIFY(fuoco != nullptr);
        // Controls of other groups may come in between; those of the table come in its order.
        if (ordine.contains(fuoco->objectName())) {
            raggiunti << fuoco->objectName();
        }
    }
    QCOMPARE(raggiunti, ordine);
}

// Uses the same three colours as `colori`.
void TestStampa::opzioniSulColore_data() {
    colori_data();
}

// Each option button is rendered with grab(), and one column of pixels near its right edge, past
// the caption, must match the range colour exactly in every row. A grey button face there would
// leave `sulColore` below `punti`.
void TestStampa::opzioniSulColore() {
    // What the user sees: the caption of each option button stands on the window's colour, not
    // on a grey button face.
    QFETCH(QColor, sfondo);
    Stampa* s = apri(limiti::interi500, sfondo);
    QVERIFY(QTest::qWaitForWindowExposed(s));
    for (const char* nome : {"optc1", "optc2", "opt10", "opt20", "opt30", "opt40"}) {
        auto* opzione = trova<QRadioButton>(s, nome);
        // grab() paints the widget with its own background fill, so the image shows what the user
        // sees on the button.
        const QImage immagine = opzione->grab().toImage();
        // The right end of the button lies past its caption: only background there.
        int sulColore = 0;
        int punti = 0;
        for (int y = 0; y < immagine.height(); ++y) {
            // The column two pixels from the right edge of the image is sampled, once for each row
            // from top to bottom.
            const QColor c = immagine.pixelColor(immagine.width() - 2, y);
            ++punti;
            sulColore += c.rgb() == sfondo.rgb() ? 1 : 0;
        }
        QVERIFY2(sulColore == punti, nome);
    }
}

// The requested family must be the windows' one at 9.75 points. QFontInfo, which reports the
// family actually resolved, is only checked when that family is missing from the font database.
void TestStampa::caratteriDelleFinestre() {
    // The menus and captions speak in the windows' font, whose stand-in is Liberation Sans.
    Stampa* s = apri(limiti::interi999);
    for (const char* nome : {"cb0", "cb3", "opt10", "Frame2", "txtcom"}) {
        QWidget* w = trova<QWidget>(s, nome);
        QCOMPARE(w->font().family(), QStringLiteral("MS Sans Serif"));
        // A closed menu may shrink its font to between 6 and 9.75 points. The test then switches
        // `w` to the menu's popup view, whose font must keep exactly 9.75.
        if (auto* c = qobject_cast<QComboBox*>(w)) {
            // A closed menu may set its longest caption a little smaller to show it whole; its
            // list keeps the windows' size.
            QVERIFY(c->font().pointSizeF() <= 9.75);
            QVERIFY(c->font().pointSizeF() >= 6.0);
            w = c->view();
        }
        QCOMPARE(w->font().pointSizeF(), 9.75);
        if (!QFontDatabase::hasFamily(QStringLiteral("MS Sans Serif"))) {
            QCOMPARE(QFontInfo(w->font()).family(), QStringLiteral("Liberation Sans"));
        }
    }
}

// The dialog has a fixed size, is not modal, is deleted on close and offers no minimise or
// maximise button.
void TestStampa::controlli() {
    Stampa* s = apri(limiti::interi100);
    QCOMPARE(s->windowTitle(), QStringLiteral("Stampa"));
    // The designed 5670 x 4815 twips, a band of 2040 twips below and rows of 960 and 1050
    // under it.
    QCOMPARE(s->size(), QSize(378, 321 + 136 + 64 + 70));
    // Equal minimum and maximum sizes mean the user cannot resize the dialog.
    QCOMPARE(s->minimumSize(), s->maximumSize());
    QVERIFY(!s->isModal());
    QVERIFY(s->testAttribute(Qt::WA_DeleteOnClose));
    QVERIFY(!(s->windowFlags() & Qt::WindowMinimizeButtonHint));
    QVERIFY(!(s->windowFlags() & Qt::WindowMaximizeButtonHint));

    // One expected control: its object name, the object name of its parent, its geometry relative
    // to that parent, and its caption.
    struct Atteso {
        const char* nome;
        const char* dentro;
        QRect posto;
        QString testo;
    };
    // "stampa" is the dialog's own object name, so the top-level groups and the two buttons sit
    // directly in it.
    const Atteso attesi[] = {
        {"Frame3", "stampa", {8, 8, 361, 65}, QStringLiteral("Comando")},
        {"txtcom", "Frame3", {8, 24, 345, 25}, QStringLiteral("Calcola le seguenti operazioni:")},
        {"Frame4", "stampa", {8, 80, 89, 161}, QStringLiteral("N\u00b0 operazioni")},
        {"opt10", "Frame4", {16, 24, 33, 17}, QStringLiteral("10")},
        {"opt20", "Frame4", {16, 56, 33, 17}, QStringLiteral("20")},
        {"opt30", "Frame4", {16, 88, 33, 17}, QStringLiteral("30")},
        {"opt40", "Frame4", {16, 120, 33, 17}, QStringLiteral("40")},
        {"Frame2", "stampa", {104, 80, 265, 161}, QStringLiteral("Tipo operazioni")},
        {"cb0", "Frame2", {16, 24, 233, 21}, QString()},
        {"cb1", "Frame2", {16, 56, 233, 21}, QString()},
        {"cb2", "Frame2", {16, 88, 233, 21}, QString()},
        {"cb3", "Frame2", {16, 120, 233, 21}, QString()},
        {"Frame1", "stampa", {8, 248, 89, 65}, QStringLiteral("N\u00b0 colonne")},
        {"optc1", "Frame1", {8, 32, 33, 17}, QStringLiteral("1")},
        {"optc2", "Frame1", {48, 32, 33, 17}, QStringLiteral("2")},
        {"Frame5", "stampa", {104, 248, 153, 65}, QStringLiteral("N\u00b0 copie")},
        {"txtcop", "Frame5", {8, 24, 135, 25}, QStringLiteral("1")},
        {"cmdok", "stampa", {264, 264, 49, 49}, QString()},
        {"cmdannulla", "stampa", {320, 264, 49, 49}, QString()},
    };
    for (const Atteso& a : attesi) {
        QWidget* w = trova<QWidget>(s, a.nome);
        QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(a.dentro));
        // For option buttons, position and height must match exactly. Width may grow beyond the
        // design, but must cover the size hint and must not cross the right edge of the parent
        // group.
        if (auto* opzione = qobject_cast<QRadioButton*>(w)) {
            // Option buttons widen when their caption needs more room.
            QCOMPARE(w->pos(), a.posto.topLeft());
            QCOMPARE(w->height(), a.posto.height());
            QVERIFY(w->width() >= a.posto.width());
            QVERIFY(w->width() >= opzione->sizeHint().width());
            QVERIFY(w->geometry().right() < w->parentWidget()->width());
        } else {
            QCOMPARE(w->geometry(), a.posto);
        }
        // The caption is read from the group title, the button text or the field text, depending
        // on the type. Menus match none of these and give an empty string, which matches their
        // QString() rows.
        QString testo;
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            testo = g->title();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            testo = b->text();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            testo = e->text();
        }
        QCOMPARE(testo, a.testo);
    }
    // Even when they are widened, "1" and "2" in "N° colonne" must not overlap.
    QVERIFY(trova<QRadioButton>(s, "optc1")->geometry().right() <
            trova<QRadioButton>(s, "optc2")->x());
    QVERIFY(trova<QRadioButton>(s, "opt10")->isChecked());
    QVERIFY(trova<QRadioButton>(s, "optc1")->isChecked());
    auto* ok = trova<QPushButton>(s, "cmdok");
    auto* annulla = trova<QPushButton>(s, "cmdannulla");
    // OK is the default button, so Enter prints; `senzaStampante` relies on this in its Enter row.
    QVERIFY(ok->isDefault());
    QVERIFY(!annulla->isDefault());
    QCOMPARE(ok->toolTip(), QStringLiteral("Stampa"));
    QCOMPARE(annulla->toolTip(), QStringLiteral("Annulla"));
    QCOMPARE(ok->accessibleName(), QStringLiteral("Stampa"));
    QCOMPARE(annulla->accessibleName(), QStringLiteral("Annulla"));
    // The two buttons have no caption: without their pictures they would be blank squares.
    QVERIFY(!ok->icon().pixmap(QSize(40, 40)).isNull());
    QVERIFY(!annulla->icon().pixmap(QSize(40, 40)).isNull());
}

void TestStampa::fascia() {
    // The band's controls lie below the designed ones, inside the dialog, in its colour, with
    // yellow buttons and names that screen readers read out.
    Stampa* s = apri(limiti::interi999, kSfondo);
    // As in `controlli`, with an accessible name added. An empty accessible name marks the group
    // boxes, whose name and tooltip are not checked.
    struct Atteso {
        const char* nome;
        const char* dentro;
        QRect posto;
        QString testo;
        QString nomeAccessibile;
    };
    const Atteso attesi[] = {
        {"chksoluzioni",
         "stampa",
         {16, 321, 241, 17},
         "Stampa anche le soluzioni",
         "Stampa anche le soluzioni"},
        {"chkqr", "stampa", {264, 321, 105, 17}, "Codice QR", "Codice QR"},
        {"chkgrandi", "stampa", {16, 341, 169, 17}, "Caratteri grandi", "Caratteri grandi"},
        {"chknome", "stampa", {192, 341, 177, 17}, "Riga per nome e data", "Riga per nome e data"},
        {"chksulfoglio",
         "stampa",
         {16, 361, 169, 17},
         "Soluzioni sul foglio",
         "Soluzioni sul foglio"},
        {"chkdue", "stampa", {192, 361, 177, 17}, "Due schede per foglio", "Due schede per foglio"},
        {"Frame6", "stampa", {8, 384, 249, 65}, "Ristampa da codice", ""},
        {"txtcodice", "Frame6", {8, 24, 169, 25}, "", "Ristampa da codice"},
        {"cmdmostra", "Frame6", {184, 24, 57, 25}, "Mostra", "Mostra la scheda del codice"},
        {"cmdanteprima", "stampa", {264, 384, 105, 30}, "Anteprima", "Anteprima"},
        {"cmdpdf", "stampa", {264, 419, 105, 30}, "Salva PDF...", "Salva PDF"},
        {"Frame7", "stampa", {8, 457, 177, 57}, "Disposizione", ""},
        {"optriga", "Frame7", {8, 24, 73, 17}, "in riga", "Disposizione: in riga"},
        {"optcolonna", "Frame7", {80, 24, 89, 17}, "in colonna", "Disposizione: in colonna"},
        {"Frame8", "stampa", {192, 457, 177, 57}, "Quadretti", ""},
        {"optq5", "Frame8", {8, 24, 73, 17}, "5 mm", "Quadretti: 5 mm"},
        {"optq10", "Frame8", {80, 24, 89, 17}, "1 cm", "Quadretti: 1 cm"},
    };
    // The dialog's rectangle in its own coordinates. mapTo converts each control's origin into the
    // same coordinates, so controls nested in Frame6, Frame7 or Frame8 are checked against the
    // dialog itself and not just their group.
    const QRect finestra = s->rect();
    for (const Atteso& a : attesi) {
        QWidget* w = trova<QWidget>(s, a.nome);
        QCOMPARE(w->parentWidget()->objectName(), QString::fromLatin1(a.dentro));
        QCOMPARE(w->geometry(), a.posto);
        const QRect nellaFinestra(w->mapTo(s, QPoint(0, 0)), w->size());
        QVERIFY2(finestra.contains(nellaFinestra), a.nome);
        // Below every designed control (the lowest ends at 4695 twips, 313 pixels).
        QVERIFY2(nellaFinestra.top() > 313, a.nome);
        QString testo;
        if (auto* g = qobject_cast<QGroupBox*>(w)) {
            testo = g->title();
        } else if (auto* b = qobject_cast<QAbstractButton*>(w)) {
            testo = b->text();
        } else if (auto* e = qobject_cast<QLineEdit*>(w)) {
            testo = e->text();
        }
        QCOMPARE(testo, a.testo);
        // Controls that screen readers name must also carry a tooltip that is not empty.
        if (!a.nomeAccessibile.isEmpty()) {
            QCOMPARE(w->accessibleName(), a.nomeAccessibile);
            QVERIFY2(!w->toolTip().isEmpty(), a.nome);
        }
        // The band's push buttons are yellow like OK and Annulla. They are not default, so Enter
        // still reaches `cmdok`, and each caption fits with 8 pixels to spare.
        if (auto* b = qobject_cast<QPushButton*>(w)) {
            QCOMPARE(b->palette().color(QPalette::Button), QColor(255, 255, 0));
            QVERIFY(!b->isDefault());
            // The caption is shown whole.
            QVERIFY2(b->fontMetrics().horizontalAdvance(b->text()) < b->width() - 8, a.nome);
        }
    }
    // The band's check boxes and Frame6 fill with the range colour. Frame7 and Frame8 are not part
    // of this check.
    for (const char* nome :
         {"chksoluzioni", "chkqr", "chkgrandi", "chknome", "chksulfoglio", "chkdue", "Frame6"}) {
        QWidget* w = trova<QWidget>(s, nome);
        QVERIFY2(w->autoFillBackground(), nome);
        QVERIFY2(w->palette().color(QPalette::Window) == kSfondo, nome);
    }
    // The caption's width must fit beside the check indicator, taken here as the box's icon size,
    // so no caption is cut.
    for (const char* nome : {"chksoluzioni", "chkgrandi", "chknome", "chksulfoglio", "chkdue"}) {
        // Unchecked, the caption shown whole.
        auto* casella = trova<QCheckBox>(s, nome);
        QVERIFY2(!casella->isChecked(), nome);
        QVERIFY2(casella->fontMetrics().horizontalAdvance(casella->text()) <
                     casella->width() - casella->iconSize().width(),
                 nome);
    }
    // The QR code is printed unless the teacher unchecks it.
    auto* chkqr = trova<QCheckBox>(s, "chkqr");
    // `chkqr` is the only box in the band that starts checked.
    QVERIFY(chkqr->isChecked());
    QVERIFY(chkqr->fontMetrics().horizontalAdvance(chkqr->text()) <
            chkqr->width() - chkqr->iconSize().width());
    QVERIFY(trova<QPushButton>(s, "cmdok")->isDefault());
}

// One row per check box. For `chkqr` a click turns the option off instead of on.
void TestStampa::aspettoDelFoglio_data() {
    QTest::addColumn<QString>("casella");
    QTest::newRow("Caratteri grandi") << QStringLiteral("chkgrandi");
    QTest::newRow("Riga per nome e data") << QStringLiteral("chknome");
    QTest::newRow("Soluzioni sul foglio") << QStringLiteral("chksulfoglio");
    QTest::newRow("Due schede per foglio") << QStringLiteral("chkdue");
    QTest::newRow("Codice QR (off)") << QStringLiteral("chkqr");
}

// `foglio(1)` builds the job from the current settings. Before any click, every look option is off
// except the QR code.
void TestStampa::aspettoDelFoglio() {
    // Each of the band's check boxes for how the sheets look sets its option of the job, and
    // only that one.
    QFETCH(QString, casella);
    Stampa* s = apri(limiti::interi999);
    const Foglio prima = s->foglio(1);
    QVERIFY(!prima.caratteriGrandi && !prima.rigaNome && !prima.soluzioniSulFoglio &&
            !prima.dueSchedePerFoglio && prima.codiceQr);
    trova<QCheckBox>(s, casella.toLatin1().constData())->click();
    const Foglio f = s->foglio(1);
    // After one click, exactly the option of the clicked box has changed. Each comparison is true
    // for only one row, or false for only one row in the case of `codiceQr`.
    QCOMPARE(f.caratteriGrandi, casella == QLatin1String("chkgrandi"));
    QCOMPARE(f.rigaNome, casella == QLatin1String("chknome"));
    QCOMPARE(f.soluzioniSulFoglio, casella == QLatin1String("chksulfoglio"));
    QCOMPARE(f.dueSchedePerFoglio, casella == QLatin1String("chkdue"));
    QCOMPARE(f.codiceQr, casella != QLatin1String("chkqr"));
    // None of these boxes touches `soluzioni`, which is set by `chksoluzioni`.
    QVERIFY(!f.soluzioni);
}

// `hdau` tells whether the headings box starts checked for that range: it does for 100 and 500 and
// not for 999 or the decimals.
void TestStampa::opzioniColonne_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<bool>("hdau");
    QTest::newRow("fino a 100: headings") << limiti::interi100 << true;
    QTest::newRow("fino a 500: headings") << limiti::interi500 << true;
    QTest::newRow("fino a 999: none") << limiti::interi999 << false;
    QTest::newRow("decimali fino a 9.999: none") << limiti::decimali9999 << false;
}

// The column options stay disabled until "in colonna" is chosen. Their choices then reach the job,
// and `cambio` also reaches the copy made from it.
void TestStampa::opzioniColonne() {
    // The column options wait for "in colonna"; the headings start on for the youngest
    // pupils' ranges; "cambio" and the written divisions reach the job.
    QFETCH(float, limite);
    QFETCH(bool, hdau);
    Stampa* s = apri(limite);
    auto* chkhdau = trova<QCheckBox>(s, "chkhdau");
    auto* chkscritte = trova<QCheckBox>(s, "chkscritte");
    QVERIFY(!chkhdau->isEnabled());
    QCOMPARE(chkhdau->isChecked(), hdau);
    // Before any choice, the job's `cambio` is `comeCapita`.
    QCOMPARE(s->foglio(1).cambio, Cambio::comeCapita);
    trova<QRadioButton>(s, "optcolonna")->click();
    QVERIFY(chkhdau->isEnabled() && chkscritte->isEnabled());
    chkscritte->click();
    auto* cbcambio = trova<QComboBox>(s, "cbcambio");
    // The cambio menu has three items. Item 1 reads "senza cambio", and item 2 gives `Cambio::con`
    // in the job.
    QCOMPARE(cbcambio->count(), 3);
    QCOMPARE(cbcambio->itemText(1), QStringLiteral("senza cambio"));
    cbcambio->setCurrentIndex(2);
    const Foglio f = s->foglio(1);
    // `hdau` reaches the job as an optional that holds the range's default, since the box was not
    // touched.
    QCOMPARE(f.hdau, std::optional<bool>(hdau));
    QVERIFY(f.divisioniScritte);
    QCOMPARE(f.cambio, Cambio::con);
    // `copia(f, 1)` keeps the job's `cambio` in copy number 1.
    QCOMPARE(copia(f, 1).cambio, Cambio::con);
}

// Unlike `ordineTab`, every stop counts here: the exact sequence of 22 focused controls must
// match, and one more Tab must bring the focus back to `txtcom`, closing the chain.
void TestStampa::ordineTabulazione() {
    // Tab walks the designed controls first, then the band's.
    Stampa* s = apri(limiti::interi100);
    trova<QRadioButton>(s, "opt40")->click();  // every menu can take the focus
    s->show();
    QVERIFY(QTest::qWaitForWindowActive(s));
    const QStringList attesi = {
        "txtcom",       "opt10",   "cb0",          "cb1",        "cb2",          "cb3",
        "optc1",        "txtcop",  "cmdok",        "cmdannulla", "chksoluzioni", "chkqr",
        "chkgrandi",    "chknome", "chksulfoglio", "chkdue",     "txtcodice",    "cmdmostra",
        "cmdanteprima", "cmdpdf",  "optriga",      "cbcambio"};
    // The focus is recorded before each Tab, so the first entry is `txtcom` itself. "(none)"
    // records a moment where no widget had the focus.
    trova<QLineEdit>(s, "txtcom")->setFocus();
    QStringList visti;
    for (int i = 0; i < attesi.size(); ++i) {
        visti << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName()
                                              : QStringLiteral("(none)"));
        QWidget* corrente = QApplication::focusWidget();
        QTest::keyClick(corrente, Qt::Key_Tab);
    }
    QCOMPARE(visti, attesi);
    QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("txtcom"));
}

// The rows that click twice check that choosing fewer operations disables the menus past the new
// count.
void TestStampa::opzioni_data() {
    QTest::addColumn<QStringList>("clic");
    QTest::addColumn<int>("blocchi");
    QTest::newRow("10") << QStringList{"opt10"} << 1;
    QTest::newRow("20") << QStringList{"opt20"} << 2;
    QTest::newRow("30") << QStringList{"opt30"} << 3;
    QTest::newRow("40") << QStringList{"opt40"} << 4;
    QTest::newRow("40 then 20") << QStringList{"opt40", "opt20"} << 2;
    QTest::newRow("30 then 10") << QStringList{"opt30", "opt10"} << 1;
}

// opt40 first enables all four menus so each can get a pick, from index 1 to 4. The clicks from
// the row then set the count under test.
void TestStampa::opzioni() {
    QFETCH(QStringList, clic);
    QFETCH(int, blocchi);
    Stampa* s = apri(limiti::interi9999);
    trova<QRadioButton>(s, "opt40")->click();
    for (int i = 0; i < 4; ++i) {
        menu(s, i)->setCurrentIndex(i + 1);  // the user's picks, kept while disabled
    }
    for (const QString& nome : clic) {
        QTest::mouseClick(trova<QRadioButton>(s, qPrintable(nome)), Qt::LeftButton);
    }
    // The number of blocks is the number of operations divided by ten: opt20 gives 2.
    QCOMPARE(int(s->blocchi()), blocchi);
    int scelti = 0;
    // Exactly one of the four options is checked, since they form one exclusive group.
    for (const char* nome : {"opt10", "opt20", "opt30", "opt40"}) {
        scelti += trova<QRadioButton>(s, nome)->isChecked() ? 1 : 0;
    }
    QCOMPARE(scelti, 1);
    for (int i = 0; i < 4; ++i) {
        // Menus below the block count are enabled, the rest disabled, and every menu, enabled or
        // not, keeps the pick made before.
        QCOMPARE(menu(s, i)->isEnabled(), i < blocchi);
        QCOMPARE(menu(s, i)->currentIndex(), i + 1);
    }
}

void TestStampa::annulla_data() {
    QTest::addColumn<bool>("escape");
    QTest::newRow("Annulla button") << false;
    QTest::newRow("Escape key") << true;
}

// The settings are changed, then the dialog is cancelled by button or Escape. No question is
// asked, nothing is sent, and reopening gives a dialog with default settings, because closing
// deleted the old one.
void TestStampa::annulla() {
    QFETCH(bool, escape);
    Avvisi registro;
    finge(registro, true, cartella_.filePath(QStringLiteral("mai.pdf")));
    Stampa* s = apri(limiti::interi500);
    trova<QLineEdit>(s, "txtcom")->setText(QStringLiteral("Altro"));
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("5"));
    trova<QRadioButton>(s, "opt30")->click();
    trova<QRadioButton>(s, "optc2")->click();
    menu(s, 0)->setCurrentIndex(3);
    if (escape) {
        QTest::keyClick(s, Qt::Key_Escape);
    } else {
        QTest::mouseClick(trova<QPushButton>(s, "cmdannulla"), Qt::LeftButton);
    }
    // Waits for the deferred delete before reopening.
    QTRY_VERIFY(aperta() == nullptr);
    QVERIFY(registro.domande.isEmpty());
    QCOMPARE(registro.invii, 0);

    // A new dialog, built from scratch with its defaults.
    s = apri(limiti::interi500);
    QCOMPARE(trova<QLineEdit>(s, "txtcom")->text(),
             QStringLiteral("Calcola le seguenti operazioni:"));
    QCOMPARE(trova<QLineEdit>(s, "txtcop")->text(), QStringLiteral("1"));
    QVERIFY(trova<QRadioButton>(s, "opt10")->isChecked());
    QVERIFY(trova<QRadioButton>(s, "optc1")->isChecked());
    QCOMPARE(menu(s, 0)->currentIndex(), 0);
    QCOMPARE(int(s->blocchi()), 1);
}

// Asking for the dialog again while it is open creates no second one and changes none of its
// settings.
void TestStampa::unoSolo() {
    Stampa* s = apri(limiti::interi100);
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("7"));
    // Red and the decimal range would change the colour and the kind captions if they were
    // applied. Both lists have 5 items, but item 4 is "Miste" only in the list for 100, so that
    // caption shows the menus were kept.
    Stampa::mostra(Qt::red, limiti::decimali999);
    int quante = 0;
    // Counts every top-level Stampa widget, hidden or shown.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        quante += qobject_cast<Stampa*>(w) != nullptr ? 1 : 0;
    }
    QCOMPARE(quante, 1);
    QCOMPARE(aperta(), s);
    // Showing it again keeps its settings, menus and colour.
    QCOMPARE(trova<QLineEdit>(s, "txtcop")->text(), QStringLiteral("7"));
    QCOMPARE(menu(s, 0)->count(), 5);
    QCOMPARE(menu(s, 0)->itemText(4), QStringLiteral("Miste"));
    QCOMPARE(s->palette().color(QPalette::Window), kSfondo);
}

// `salva` answers the PDF question, `scegliFile` decides whether the file dialog gives a path or
// is cancelled, and `conInvio` presses Enter instead of clicking OK.
void TestStampa::senzaStampante_data() {
    QTest::addColumn<bool>("salva");
    QTest::addColumn<bool>("scegliFile");
    QTest::addColumn<bool>("conInvio");
    QTest::newRow("no printer, user declines: dialog stays") << false << false << false;
    QTest::newRow("no printer, file dialog cancelled: dialog stays") << true << false << false;
    QTest::newRow("no printer, saved as PDF by clicking OK") << true << true << false;
    QTest::newRow("no printer, saved as PDF by pressing Enter") << true << true << true;
}

// Without a printer, OK asks once whether to save a PDF. Declining or cancelling keeps the dialog
// as it was; saving writes the file and closes the dialog.
void TestStampa::senzaStampante() {
    QFETCH(bool, salva);
    QFETCH(bool, scegliFile);
    QFETCH(bool, conInvio);
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("fogli.pdf"));
    Avvisi registro;
    finge(registro, salva, scegliFile ? file : QString());

    Stampa* s = apri(limiti::interi100);
    // The copies text has words after the number and still yields two copies, as the two pages
    // checked below show. `nessunaCopia` shows that words before the number do not.
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("2 copie"));
    trova<QLineEdit>(s, "txtcom")->setText(QStringLiteral("Compito del luned\u00ec"));
    trova<QRadioButton>(s, "opt20")->click();
    // On the range to 100, item 1 of menu 1 is "Sottrazioni". With cb0 left on "Addizioni", every
    // page has 10 " + " and 10 " - ".
    menu(s, 1)->setCurrentIndex(1);
    if (conInvio) {
        QTest::keyClick(s, Qt::Key_Return);
    } else {
        QTest::mouseClick(trova<QPushButton>(s, "cmdok"), Qt::LeftButton);
    }

    // One question, naming the default printer and PDF, and no warning at all.
    QCOMPARE(registro.domande.size(), 1);
    QVERIFY(registro.domande[0].contains(QStringLiteral("stampante predefinita")));
    QVERIFY(registro.domande[0].contains(QStringLiteral("PDF")));
    // The file dialog opens only after the user has agreed to save.
    QCOMPARE(registro.fileChiesti, salva ? 1 : 0);
    QVERIFY(registro.avvisi.isEmpty());
    QCOMPARE(registro.invii, 0);

    // The refused or cancelled paths: nothing is written and the dialog keeps its copies text, its
    // two blocks and the menu pick.
    if (!scegliFile) {
        QVERIFY(!QFile::exists(file));
        QCOMPARE(aperta(), s);
        QCOMPARE(trova<QLineEdit>(s, "txtcop")->text(), QStringLiteral("2 copie"));
        QCOMPARE(int(s->blocchi()), 2);
        QCOMPARE(menu(s, 1)->currentIndex(), 1);
        QVERIFY(s->isEnabled());
        return;
    }
    // A saved job closes the dialog.
    QTRY_VERIFY(aperta() == nullptr);
    QCOMPARE(prova::pagine(file), 2);
    const QStringList pagine = prova::testoPagine(file);
    QCOMPARE(pagine.size(), 2);
    for (const QString& p : pagine) {
        QVERIFY(p.contains(QStringLiteral("Compito del luned\u00ec")));
        QCOMPARE(p.count(QStringLiteral(" + ")), 10);
        QCOMPARE(p.count(QStringLiteral(" - ")), 10);
    }
    // No temporary file is left behind beside the saved one.
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).size(), 1);
}

// One row per range value in `limiti::tutti`. %g prints the float in a short form for the row
// name.
void TestStampa::vociIntere_data() {
    QTest::addColumn<float>("intervallo");
    for (const float l : limiti::tutti) {
        QTest::addRow("range %g", double(l)) << l;
    }
}

void TestStampa::vociIntere() {
    // Every kind caption is shown whole, in the closed menu and in its list, and the menus keep
    // their place and size.
    QFETCH(float, intervallo);
    Stampa* s = apri(intervallo);
    s->show();
    for (int i = 0; i < 4; ++i) {
        QComboBox* c = menu(s, i);
        // Menus keep the designed 233x21 size whatever their captions.
        QCOMPARE(c->size(), QSize(233, 21));
        QVERIFY(c->font().pointSizeF() >= 6.0);
        // The room the style gives to the caption of the closed menu. Captions are measured
        // against this rectangle, not the whole widget.
        QStyleOptionComboBox opzione;
        opzione.initFrom(c);
        opzione.frame = c->hasFrame();
        const QRect campo = c->style()->subControlRect(QStyle::CC_ComboBox, &opzione,
                                                       QStyle::SC_ComboBoxEditField, c);
        // The list must be shown so that its viewport has its real width.
        c->showPopup();
        QAbstractItemView* elenco = c->view();
        QTRY_VERIFY(elenco->isVisible());
        const QFontMetrics metrica(c->font());
        const QFontMetrics metricaElenco(elenco->font());
        for (int k = 0; k < c->count(); ++k) {
            const QString voce = c->itemText(k);
            // Each caption must fit the closed field with 2 pixels to spare, in the menu's font.
            // In the list's own font it must be narrower than the viewport, and so must the item's
            // size hint.
            QVERIFY2(metrica.horizontalAdvance(voce) <= campo.width() - 2, qPrintable(voce));
            QVERIFY2(metricaElenco.horizontalAdvance(voce) < elenco->viewport()->width(),
                     qPrintable(voce));
            QVERIFY2(elenco->sizeHintForIndex(c->model()->index(k, 0)).width() <=
                         elenco->viewport()->width(),
                     qPrintable(voce));
        }
        // The popup is closed before the next menu is opened.
        c->hidePopup();
    }
}

void TestStampa::salvaPdf_data() {
    QTest::addColumn<bool>("soluzioni");
    QTest::addColumn<bool>("stampante");
    QTest::newRow("sheets only, with a printer") << false << true;
    QTest::newRow("with keys, with a printer") << true << true;
    QTest::newRow("with keys, no printer") << true << false;
}

// "Salva PDF..." writes the job to the chosen file, with keys when asked, without asking anything
// or sending to a queue, and leaves the dialog open.
void TestStampa::salvaPdf() {
    // "Salva PDF..." writes the sheets (and their keys when asked) to the chosen file, sends
    // nothing to a printer and leaves the dialog open.
    QFETCH(bool, soluzioni);
    QFETCH(bool, stampante);
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("schede.pdf"));
    Avvisi registro;
    finge(registro, true, file);
    // For the printer rows the first real queue stands as default. On a machine with no queue the
    // hook still returns an empty QPrinterInfo, so that row then runs like the one with no
    // printer.
    if (stampante) {
        ganci().stampantePredefinita = [] {
            // Any queue's description will do: nothing is sent to it.
            const QList<QPrinterInfo> code = QPrinterInfo::availablePrinters();
            return code.isEmpty() ? QPrinterInfo() : code.first();
        };
    }
    Stampa* s = apri(limiti::interi999);
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("3"));
    trova<QRadioButton>(s, "opt20")->click();
    // On the range to 999 item 2 is "Sottrazioni".
    menu(s, 1)->setCurrentIndex(2);  // subtractions
    trova<QCheckBox>(s, "chksoluzioni")->setChecked(soluzioni);
    QTest::mouseClick(trova<QPushButton>(s, "cmdpdf"), Qt::LeftButton);

    // The file dialog opens once and no question is asked, even with no printer.
    QCOMPARE(registro.fileChiesti, 1);
    QVERIFY(registro.domande.isEmpty());
    QVERIFY2(registro.avvisi.isEmpty(), qPrintable(registro.avvisi.join(QLatin1Char('\n'))));
    QCOMPARE(registro.invii, 0);
    QCOMPARE(aperta(), s);
    QVERIFY(s->isEnabled());
    const QStringList pagine = prova::testoPagine(file);
    // The keys repeat the heading under their title.
    const qsizetype schede = std::count_if(pagine.begin(), pagine.end(), [](const QString& p) {
        return p.contains(QStringLiteral("Calcola le seguenti operazioni:")) &&
               !p.contains(QStringLiteral("Soluzioni"));
    });
    QCOMPARE(schede, 3);
    const bool conChiavi = std::any_of(pagine.begin(), pagine.end(), [](const QString& p) {
        return p.contains(QStringLiteral("Soluzioni"));
    });
    // Keys appear only when asked for, and they are what makes the file longer than 3 pages.
    QCOMPARE(conChiavi, soluzioni);
    QCOMPARE(pagine.size() > 3, soluzioni);
    // Only the saved file is left in the folder.
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden),
             QStringList{QStringLiteral("schede.pdf")});
}

// `bersaglio` is the name of the file already there; its prefix picks how it is made. `motivo` is
// the reason the warning must give.
void TestStampa::nonSostituisce_data() {
    QTest::addColumn<QString>("bersaglio");
    QTest::addColumn<QString>("motivo");
    QTest::addColumn<bool>("dallAnteprima");  // printed into the file from the preview
    QTest::newRow("a symbolic link")
        << "collegamento.pdf" << QStringLiteral("\u00e8 un collegamento simbolico") << false;
    QTest::newRow("a FIFO") << "fifo.pdf" << QStringLiteral("non \u00e8 un file normale") << false;
    QTest::newRow("a write-protected file")
        << "protetto.pdf" << QStringLiteral("\u00e8 protetto dalla scrittura") << false;
    QTest::newRow("a symbolic link, printed to a file from the preview")
        << "collegamento.pdf" << QStringLiteral("\u00e8 un collegamento simbolico") << true;
    QTest::newRow("a write-protected file, printed to a file from the preview")
        << "protetto.pdf" << QStringLiteral("\u00e8 protetto dalla scrittura") << true;
}

// The target file is prepared, its lstat is recorded, a save is attempted, and then the test
// checks that one warning was given and that the file system entry is unchanged.
void TestStampa::nonSostituisce() {
    // "Salva PDF..." replaces only a regular file that may be written; anything else stays as
    // it was and the user is told why. Printing into a PDF file from the preview saves the same
    // way.
    QFETCH(QString, bersaglio);
    QFETCH(QString, motivo);
    QFETCH(bool, dallAnteprima);
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(bersaglio);
    // encodeName gives the path in the local 8-bit form the POSIX calls take.
    const QByteArray percorso = QFile::encodeName(file);
    const QByteArray altro = QFile::encodeName(cartella.filePath(QStringLiteral("altro.pdf")));
    // A real file holding "di prima", which is the link's target and also the source copied for
    // the write-protected case.
    QFile vero(QString::fromLocal8Bit(altro));
    QVERIFY(vero.open(QIODevice::WriteOnly));
    vero.write("di prima");
    vero.close();
    // The name prefix picks the kind of target: a symbolic link to `altro.pdf`, a FIFO with mode
    // 0644, or a copy of `altro.pdf` made read-only with mode 0444.
    if (bersaglio.startsWith(u"collegamento")) {
        QCOMPARE(::symlink(altro.constData(), percorso.constData()), 0);
    } else if (bersaglio.startsWith(u"fifo")) {
        QCOMPARE(::mkfifo(percorso.constData(), 0644), 0);
    } else {
        QVERIFY(QFile::copy(vero.fileName(), file));
        QCOMPARE(::chmod(percorso.constData(), 0444), 0);
    }
    // lstat and not stat, so for the link the link itself is recorded, not its target.
    struct stat prima {};
    QCOMPARE(::lstat(percorso.constData(), &prima), 0);

    Avvisi registro;
    // The file dialog returns the prepared target.
    finge(registro, true, file);
    Stampa* s = apri(limiti::interi100);
    if (dallAnteprima) {
        // What the preview's print button does with a PDF printer and a file chosen.
        ganci().anteprima = [file](QPrintPreviewDialog& anteprima) {
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(file);
            pdf.setPageLayout(anteprima.printer()->pageLayout());
            emit anteprima.paintRequested(&pdf);
        };
        trova<QPushButton>(s, "cmdanteprima")->click();
    } else {
        trova<QPushButton>(s, "cmdpdf")->click();
    }

    // Exactly one warning, with the path in native separators and the reason from the row.
    QCOMPARE(
        registro.avvisi,
        QStringList{QStringLiteral("Non \u00e8 stato possibile salvare il file \u00ab%1\u00bb: "
                                   "%2.")
                        .arg(QDir::toNativeSeparators(file), motivo)});
    // The same inode, mode and size: the target was neither replaced nor made writable nor
    // written.
    struct stat dopo {};
    QCOMPARE(::lstat(percorso.constData(), &dopo), 0);
    QCOMPARE(dopo.st_ino, prima.st_ino);
    QCOMPARE(dopo.st_mode, prima.st_mode);
    QCOMPARE(dopo.st_size, prima.st_size);
    // No hidden file named ".numerello-*" is left in the folder.
    QCOMPARE(QDir(cartella.path())
                 .entryList({QStringLiteral(".numerello-*")}, QDir::Files | QDir::Hidden)
                 .size(),
             0);
    // After the refusal the dialog is still open.
    QCOMPARE(aperta(), s);
}

void TestStampa::servizioDiStampaMuto() {
    // "Salva PDF..." with a print server that takes the connection and never answers: the
    // default printer is asked for within a few seconds, then counts as none, and the PDF is
    // saved on the locale's paper. The bound is generous: without one, the windows waited two
    // minutes.
    const prova::ServerMuto server;
    QVERIFY(!server.indirizzo().isEmpty());
    // The old value and whether it was set at all are kept, so the guard can either restore it or
    // unset it when the test leaves, including through a failed QVERIFY.
    const QByteArray primaServer = qgetenv("CUPS_SERVER");
    const bool cera = qEnvironmentVariableIsSet("CUPS_SERVER");
    // CUPS_SERVER points the print system's questions at the silent server.
    qputenv("CUPS_SERVER", server.indirizzo().toLatin1());
    const auto ripristina = qScopeGuard([&] {
        if (cera) {
            qputenv("CUPS_SERVER", primaServer);
        } else {
            qunsetenv("CUPS_SERVER");
        }
    });
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("schede.pdf"));
    // The real question to the print system, as the program asks it (init() put the real
    // hooks back); the rest pretended.
    const auto predefinita = ganci().stampantePredefinita;
    Avvisi registro;
    finge(registro, true, file);
    // `finge` had faked "no printer". Putting the real hook back sends the default-printer
    // question to the silent server, while questions and the file dialog stay faked.
    ganci().stampantePredefinita = predefinita;
    Stampa* s = apri(limiti::interi100);
    // Measures only the click on "Salva PDF...", whose work, question to the print system
    // included, finishes before the click returns.
    QElapsedTimer orologio;
    orologio.start();
    trova<QPushButton>(s, "cmdpdf")->click();
    QVERIFY2(orologio.elapsed() < 20000, "the windows waited for the print server");
    QVERIFY2(registro.avvisi.isEmpty(), qPrintable(registro.avvisi.join(u'\n')));
    // `prova::parole` fills `formati` with the size of each page. The first page's width and
    // height, rounded to points, must equal the locale's paper.
    std::vector<prova::Pagina> formati;
    prova::parole(file, &formati);
    QVERIFY(!formati.empty());
    const QSizeF locale = formatoLocale().size(QPageSize::Point);
    QCOMPARE(qRound(formati[0].larghezza), qRound(locale.width()));
    QCOMPARE(qRound(formati[0].altezza), qRound(locale.height()));
}

void TestStampa::anteprimaComeStampa() {
    // The preview shows the same document that "Salva PDF..." writes and that OK prints: the
    // same pages with the same operations and keys.
    const QTemporaryDir cartella;
    const QString salvato = cartella.filePath(QStringLiteral("salvato.pdf"));
    const QString dallAnteprima = cartella.filePath(QStringLiteral("anteprima.pdf"));
    const QString stampato = cartella.filePath(QStringLiteral("stampato.pdf"));
    Avvisi registro;
    // The first file, `salvato`, is written by "Salva PDF...". The preview and OK then write the
    // other two from the same settings.
    finge(registro, true, salvato);
    Stampa* s = apri(limiti::interi9999);
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("2"));
    trova<QRadioButton>(s, "opt40")->click();
    trova<QRadioButton>(s, "optc2")->click();
    // On the range to 9.999, indices 2 to 5 are "Sottrazioni", the two multiplications and
    // "Divisioni 1 cifra al divisore".
    for (int i = 0; i < 4; ++i) {
        menu(s, i)->setCurrentIndex(i + 2);
    }
    trova<QCheckBox>(s, "chksoluzioni")->setChecked(true);
    trova<QPushButton>(s, "cmdpdf")->click();
    QVERIFY(QFile::exists(salvato));

    // Stays -1 if the preview hook was never called.
    int pagineAnteprima = -1;
    int anteprime = 0;
    QPageLayout impaginazione;
    // The dialog is handed to the hook before it is shown. Its pages are counted by forcing a
    // drawing, then the same drawing is printed into a PDF file.
    ganci().anteprima = [&](QPrintPreviewDialog& anteprima) {
        ++anteprime;
        QVERIFY(!anteprima.isVisible());
        QCOMPARE(anteprima.windowTitle(), QStringLiteral("Anteprima di stampa"));
        // What the preview widget draws when it is shown, without showing it.
        auto* pagine = anteprima.findChild<QPrintPreviewWidget*>();
        QVERIFY(pagine != nullptr);
        pagine->updatePreview();
        pagineAnteprima = pagine->pageCount();
        // The same drawing, caught in a PDF file to read it back.
        impaginazione = anteprima.printer()->pageLayout();
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dallAnteprima);
        pdf.setPageLayout(impaginazione);
        emit anteprima.paintRequested(&pdf);
    };
    trova<QPushButton>(s, "cmdanteprima")->click();
    // The preview was asked for once and left the dialog open.
    QCOMPARE(anteprime, 1);
    QCOMPARE(aperta(), s);
    QVERIFY(registro.avvisi.isEmpty());

    // OK with no printer saves what it would print.
    ganci().filePdf = [&](QWidget*) { return stampato; };
    // With no printer and the question answered yes, OK saves into `stampato` and closes the
    // dialog.
    trova<QPushButton>(s, "cmdok")->click();
    QTRY_VERIFY(aperta() == nullptr);

    // All three files must hold the same text page by page. More than 2 pages means the two copies
    // plus their keys.
    const QStringList attese = prova::testoPagine(salvato);
    QVERIFY(attese.size() > 2);
    QCOMPARE(pagineAnteprima, attese.size());
    QCOMPARE(prova::testoPagine(dallAnteprima), attese);
    QCOMPARE(prova::testoPagine(stampato), attese);
    QVERIFY(attese.join(QString()).contains(QStringLiteral("Soluzioni")));
}

namespace {

/// The operation lines of a page, in reading order.
QStringList operazioniDi(const QString& pagina) {
    // A number of digits, dots or commas, an optional blank, one of the signs - + x :, an optional
    // blank, then anything up to "=". So "12 + 7 =" matches and the result after "=" is left out.
    static const QRegularExpression operazione(QStringLiteral("[\\d.,]+ ?[-+x:] ?[^=\\n]*="));
    QStringList trovate;
    // globalMatch walks the page from start to end, so the list keeps the reading order.
    for (auto it = operazione.globalMatch(pagina); it.hasNext();) {
        trovate << it.next().captured(0);
    }
    return trovate;
}

/// The copy code at the foot of a page.
QString codiceDi(const QString& pagina) {
    // Three groups of four capital letters or digits joined by hyphens, standing as a whole word.
    // The first such text on the page is returned, or an empty string if there is none.
    static const QRegularExpression codice(
        QStringLiteral("\\b[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}\\b"));
    return codice.match(pagina).captured(0);
}

/// Catches what the preview would show in a PDF file, without showing it.
void catturaAnteprima(const QString& file, int* anteprime) {
    // Counts the previews and writes what would be shown into `file`, on the preview's own page
    // layout, without showing the dialog.
    ganci().anteprima = [file, anteprime](QPrintPreviewDialog& anteprima) {
        ++*anteprime;
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(file);
        pdf.setPageLayout(anteprima.printer()->pageLayout());
        emit anteprima.paintRequested(&pdf);
    };
}

}  // namespace

// In `scritti`, %1 to %3 stand for the codes of the first three copies, and a "lower:" prefix asks
// for the codes in lower case. `copie` gives the 1-based numbers of the copies the reprint must
// hold, in order.
void TestStampa::ristampaDaCodice_data() {
    QTest::addColumn<QString>("scritti");
    QTest::addColumn<QList<int>>("copie");
    QTest::addColumn<bool>("conInvio");
    QTest::addColumn<bool>("inColonna");
    QTest::newRow("one code, Mostra") << "%2" << QList<int>{2} << false << false;
    QTest::newRow("one code in lower case, Enter") << "lower:%1" << QList<int>{1} << true << false;
    QTest::newRow("two codes with a comma, Enter") << "%3, %1" << QList<int>{3, 1} << true << false;
    // As `ristampa --in-colonna`: the same operations, in column from now on.
    QTest::newRow("two codes, Disposizione in colonna")
        << "%2, %3" << QList<int>{2, 3} << false << true;
}

/// Each copy's text, its code and its pages joined (a copy may take more than one page).
std::vector<std::pair<QString, QString>> copieDi(const QStringList& pagine) {
    // Consecutive pages with the same code are joined into one copy. Pages without a code get an
    // empty code and are joined with any neighbours that also have none.
    std::vector<std::pair<QString, QString>> copie;
    for (const QString& pagina : pagine) {
        const QString codice = codiceDi(pagina);
        if (!copie.empty() && copie.back().first == codice) {
            copie.back().second += pagina;
        } else {
            copie.emplace_back(codice, pagina);
        }
    }
    return copie;
}

void TestStampa::ristampaDaCodice() {
    // Codes read off printed copies make those copies again, in the preview: the same
    // operations, and the same code at the foot.
    QFETCH(QString, scritti);
    QFETCH(QList<int>, copie);
    QFETCH(bool, conInvio);
    QFETCH(bool, inColonna);
    const QTemporaryDir cartella;
    const QString originale = cartella.filePath(QStringLiteral("originale.pdf"));
    const QString ristampa = cartella.filePath(QStringLiteral("ristampa.pdf"));
    Avvisi registro;
    finge(registro, true, originale);
    // Three copies of 30 operations in two columns on the decimal range to 9.999, with menus 0 to
    // 2 on items 2, 3 and 4.
    Stampa* s = apri(limiti::decimali9999);
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("3"));
    trova<QRadioButton>(s, "opt30")->click();
    trova<QRadioButton>(s, "optc2")->click();
    for (int i = 0; i < 3; ++i) {
        menu(s, i)->setCurrentIndex(i + 2);
    }
    trova<QPushButton>(s, "cmdpdf")->click();
    // The original must hold three copies, each with a code at its foot.
    const auto pagine = copieDi(prova::testoPagine(originale));
    QCOMPARE(pagine.size(), std::size_t{3});
    QStringList codici;
    for (int i = 0; i < 3; ++i) {
        codici << pagine[std::size_t(i)].first;
        QVERIFY2(!codici.last().isEmpty(), qPrintable(pagine[std::size_t(i)].second));
    }

    // The user goes on with other settings; the codes alone decide what is made.
    menu(s, 0)->setCurrentIndex(0);
    // These changes must not affect the reprint: only the codes decide what is made.
    trova<QRadioButton>(s, "opt10")->click();
    if (inColonna) {
        trova<QRadioButton>(s, "optcolonna")->click();
    }
    QString testo = scritti;
    const bool minuscolo = testo.startsWith(QStringLiteral("lower:"));
    testo.remove(QStringLiteral("lower:"));
    for (int i = 0; i < codici.size(); ++i) {
        // QStringLiteral("%%1").arg(i + 1) puts the number after the "%", so for i = 0 it replaces
        // "%1" with the first code.
        testo.replace(QStringLiteral("%%1").arg(i + 1), codici[i]);
    }
    if (minuscolo) {
        testo = testo.toLower();
    }
    auto* campo = trova<QLineEdit>(s, "txtcodice");
    campo->setText(testo);
    int anteprime = 0;
    catturaAnteprima(ristampa, &anteprime);
    // Enter in the code field and the Mostra button must have the same effect: a preview, not a
    // print.
    if (conInvio) {
        campo->setFocus();
        QTest::keyClick(campo, Qt::Key_Return);
    } else {
        trova<QPushButton>(s, "cmdmostra")->click();
    }
    QVERIFY2(registro.avvisi.isEmpty(), qPrintable(registro.avvisi.join(QLatin1Char('\n'))));
    // One preview, no question, nothing sent, and the dialog still open.
    QCOMPARE(anteprime, 1);
    // Nothing was printed or asked: Enter in the code field is not OK.
    QVERIFY(registro.domande.isEmpty());
    QCOMPARE(registro.invii, 0);
    QCOMPARE(aperta(), s);

    const auto rifatte = copieDi(prova::testoPagine(ristampa));
    QCOMPARE(qsizetype(rifatte.size()), copie.size());
    for (int i = 0; i < copie.size(); ++i) {
        // `copie` counts copies from 1, so 1 is subtracted to index the original.
        const QString& pagina = pagine[std::size_t(copie[i] - 1)].second;
        const QString& rifatta = rifatte[std::size_t(i)].second;
        // In column the code must change. Both codes are decoded, and the test checks that the
        // flag flipped while seed and kinds stayed the same.
        if (inColonna) {
            // The copy's own seed and kinds, now in column: its new code says so.
            const auto prima = copiaDaCodice(codici[copie[i] - 1].toStdString());
            const auto dopo = copiaDaCodice(rifatte[std::size_t(i)].first.toStdString());
            QVERIFY(prima && dopo);
            QVERIFY(!prima->inColonna && dopo->inColonna);
            QCOMPARE(dopo->seme, prima->seme);
            QCOMPARE(dopo->tipi, prima->tipi);
            continue;
        }
        // Without a layout change the code is the same and the operations match the original's in
        // order.
        QCOMPARE(rifatte[std::size_t(i)].first, codici[copie[i] - 1]);
        QCOMPARE(operazioniDi(rifatta).size(), 60);
        QCOMPARE(operazioniDi(rifatta), operazioniDi(pagina));
    }
}

// For empty text or only separators the warning must name the "codice"; otherwise it must quote
// the refused text itself.
void TestStampa::codiceRifiutato_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<QString>("parolaAttesa");
    QTest::newRow("empty") << ""
                           << "codice";
    QTest::newRow("blanks and commas") << " , ; "
                                       << "codice";
    QTest::newRow("too short") << "7KQ2-M9XD"
                               << "7KQ2-M9XD";
    QTest::newRow("not a code") << "buongiorno"
                                << "buongiorno";
}

void TestStampa::codiceRifiutato() {
    // A text that names no copy is refused with a message; nothing is shown or printed.
    QFETCH(QString, testo);
    QFETCH(QString, parolaAttesa);
    Avvisi registro;
    finge(registro, true, cartella_.filePath(QStringLiteral("mai.pdf")));
    int anteprime = 0;
    catturaAnteprima(cartella_.filePath(QStringLiteral("mai-anteprima.pdf")), &anteprime);
    Stampa* s = apri(limiti::interi100);
    auto* campo = trova<QLineEdit>(s, "txtcodice");
    campo->setText(testo);
    campo->setFocus();
    // Key_Enter is the keypad key, unlike the Return used in other tests, and it must also set off
    // the code field.
    QTest::keyClick(campo, Qt::Key_Enter);
    QCOMPARE(anteprime, 0);
    QCOMPARE(registro.avvisi.size(), 1);
    QVERIFY2(registro.avvisi[0].contains(parolaAttesa), qPrintable(registro.avvisi[0]));
    // A sentence goes on after a colon: no capital letter there.
    QVERIFY2(!registro.avvisi[0].contains(QRegularExpression(QStringLiteral(": \\p{Lu}"))),
             qPrintable(registro.avvisi[0]));
    // No question, no file dialog, the dialog still open and the text left in the field.
    QVERIFY(registro.domande.isEmpty());
    QCOMPARE(registro.fileChiesti, 0);
    QCOMPARE(aperta(), s);
    QCOMPARE(campo->text(), testo);
}

// `inPausa` and `accetta` describe the faked queue state, `risposta` answers the question, and
// `parola` is a word the question must contain.
void TestStampa::codaFerma_data() {
    QTest::addColumn<bool>("inPausa");
    QTest::addColumn<bool>("accetta");
    QTest::addColumn<bool>("risposta");
    QTest::addColumn<QString>("parola");
    QTest::newRow("ready queue: sent without a question") << false << true << false << "";
    QTest::newRow("paused queue, user waits") << true << true << false << "in pausa";
    QTest::newRow("paused queue, sent anyway") << true << true << true << "in pausa";
    // A queue that refuses jobs says so when the job is sent (the refusal is reported then).
    QTest::newRow("queue refusing jobs: no question") << false << false << false << "";
}

// Before sending, the default queue's state is asked. A paused queue raises a question; the job
// goes out when the queue is not paused or when the user agrees.
void TestStampa::codaFerma() {
    // A default queue that would hold the job without a word: the user is asked before
    // anything is sent; declining leaves the dialog as it was.
    QFETCH(bool, inPausa);
    QFETCH(bool, accetta);
    QFETCH(bool, risposta);
    QFETCH(QString, parola);
    // QPrinterInfo cannot be made up, so a real queue stands for the default printer; without one
    // the test is skipped.
    const QList<QPrinterInfo> code = QPrinterInfo::availablePrinters();
    if (code.isEmpty()) {
        QSKIP("no print queue to stand for the default printer");
    }
    Avvisi registro;
    finge(registro, risposta, cartella_.filePath(QStringLiteral("mai.pdf")));
    const QPrinterInfo coda = code.first();
    // The faked state is returned for any name asked, and that name is recorded so the test can
    // check which queue was asked.
    ganci().stampantePredefinita = [coda] { return coda; };
    QString codaChiesta;
    ganciCoda().statoCoda = [&](const QString& nome) {
        codaChiesta = nome;
        StatoCoda stato;
        stato.inPausa = inPausa;
        stato.accettaLavori = accetta;
        stato.motivo = inPausa ? QStringLiteral("fermata dall'amministratore") : QString();
        return stato;
    };
    Stampa* s = apri(limiti::interi500);
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("2"));
    trova<QPushButton>(s, "cmdok")->click();

    QCOMPARE(codaChiesta, coda.printerName());
    // Only a paused queue asks. A queue that refuses jobs asks nothing, as the data rows state.
    const bool ferma = inPausa;
    QCOMPARE(registro.domande.size(), ferma ? 1 : 0);
    if (ferma) {
        QVERIFY2(registro.domande[0].contains(coda.printerName()), qPrintable(registro.domande[0]));
        QVERIFY2(registro.domande[0].contains(parola), qPrintable(registro.domande[0]));
    }
    // `invia` is faked, so "sent" here means the job was handed over, which closes the dialog.
    const bool inviato = !ferma || risposta;
    QCOMPARE(registro.invii, inviato ? 1 : 0);
    QVERIFY(registro.avvisi.isEmpty());
    if (inviato) {
        QTRY_VERIFY(aperta() == nullptr);
    } else {
        QCOMPARE(aperta(), s);
        QCOMPARE(trova<QLineEdit>(s, "txtcop")->text(), QStringLiteral("2"));
    }
}

void TestStampa::anteprimaFermata() {
    // A preview of endless copies is stopped with Annulla: it keeps the pages drawn so far and
    // the dialog stays usable.
    Avvisi registro;
    finge(registro, true, cartella_.filePath(QStringLiteral("mai.pdf")));
    Stampa* s = apri(limiti::interi100);
    // "1e999" copies, an endless job, as in `copieEnormiAnnullate`.
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("1e999"));
    // Every 50 ms the timer clicks every button of the progress dialog while it is visible. It can
    // only fire during the click on `cmdanteprima` if the drawing lets events through.
    QTimer annulla;
    connect(&annulla, &QTimer::timeout, this, [s] {
        if (auto* avanzamento = s->findChild<QProgressDialog*>();
            avanzamento != nullptr && avanzamento->isVisible()) {
            for (auto* bottone : avanzamento->findChildren<QPushButton*>()) {
                bottone->click();
            }
        }
    });
    annulla.start(50);
    int pagine = -1;
    // Counts the preview's pages once the drawing has been stopped.
    ganci().anteprima = [&pagine](QPrintPreviewDialog& anteprima) {
        auto* widget = anteprima.findChild<QPrintPreviewWidget*>();
        widget->updatePreview();
        pagine = widget->pageCount();
    };
    trova<QPushButton>(s, "cmdanteprima")->click();
    annulla.stop();
    // At least one page of the drawing survives the stop.
    QVERIFY(pagine >= 1);
    QVERIFY(registro.avvisi.isEmpty());
    QCOMPARE(aperta(), s);
    QVERIFY(s->isEnabled());
}

namespace {

/// The preview tool bar's action with that (untranslated) text.
QAction* azioneAnteprima(QPrintPreviewDialog& anteprima, const char* testo) {
    // Searches the dialog's actions by their text. If none matches, qFatal ends the test program.
    for (QAction* azione : anteprima.findChildren<QAction*>()) {
        if (azione->text() == QLatin1String(testo)) {
            return azione;
        }
    }
    qFatal("preview action %s not found", testo);
}

}  // namespace

// 5 copies stay within the preview's share and 200 go beyond it. Each size is tried with the three
// ways of changing the preview.
void TestStampa::anteprimaRidisposta_data() {
    QTest::addColumn<int>("copie");
    QTest::addColumn<QString>("come");  // "orientation", "page setup" or "zoom"
    for (const int copie : {5, 200}) {
        QTest::addRow("%d copies: landscape, then portrait", copie)
            << copie << QStringLiteral("orientation");
        QTest::addRow("%d copies: page setup", copie) << copie << QStringLiteral("page setup");
        QTest::addRow("%d copies: zoomed in and out", copie) << copie << QStringLiteral("zoom");
    }
}

void TestStampa::anteprimaRidisposta() {
    // The preview draws its pages again when the paper turns or the page setup changes, while
    // it is shown and repainted; the pages of the previous drawing are gone by then.
    QFETCH(int, copie);
    QFETCH(QString, come);
    Avvisi registro;
    finge(registro, true, cartella_.filePath(QStringLiteral("mai.pdf")));
    Stampa* s = apri(limiti::interi999);
    trova<QLineEdit>(s, "txtcop")->setText(QString::number(copie));
    trova<QRadioButton>(s, "opt40")->click();
    trova<QRadioButton>(s, "optc2")->click();
    trova<QCheckBox>(s, "chksoluzioni")->setChecked(true);

    // The preview's page count at each look; each look adds one entry.
    QList<int> pagine;
    QString avviso;
    ganci().anteprima = [&](QPrintPreviewDialog& anteprima) {
        auto* widget = anteprima.findChild<QPrintPreviewWidget*>();
        // Here the preview is shown for real, so its repaints run as they do for a user.
        anteprima.show();
        QVERIFY(QTest::qWaitForWindowExposed(&anteprima));
        // Waits for the first drawing to produce pages.
        QTRY_VERIFY(widget->pageCount() > 0);
        if (auto* etichetta =
                anteprima.findChild<QLabel*>(QStringLiteral("lblanteprimaparziale"))) {
            avviso = etichetta->text();
        }
        // One look: the page count is recorded, the view jumps to the last page and is repainted,
        // and the preview must stay enabled. The first and last pages, rendered at 20 dpi, must
        // carry ink above 0.001.
        const auto guarda = [&] {
            pagine << widget->pageCount();
            // Repainted at once and leafed through, as a user looks at it.
            widget->setCurrentPage(widget->pageCount());
            widget->repaint();
            QTest::qWait(20);
            QVERIFY(anteprima.isEnabled());
            // The first page and the last one (keys) are drawn.
            const QList<QGraphicsItem*> fogli = prova::pagineAnteprima(*widget);
            QCOMPARE(fogli.size(), widget->pageCount());
            const QPrinter& printer = *anteprima.printer();
            // The paper's full size in the printer's pixels, used to render each page item.
            const QSizeF carta = printer.pageLayout().fullRectPixels(printer.resolution()).size();
            for (QGraphicsItem* foglio : {fogli.first(), fogli.last()}) {
                QVERIFY(prova::inchiostro(prova::immaginePagina(*foglio, carta,
                                                                printer.resolution(), 20)) > 0.001);
            }
        };
        // The first look gives `pagine[0]`, against which every later count is compared.
        guarda();
        if (come == u"orientation") {
            // The sheets stay upright: turning the paper is not offered, and says why.
            for (const char* verso : {"Landscape", "Portrait"}) {
                QAction* azione = azioneAnteprima(anteprima, verso);
                QVERIFY(!azione->isEnabled());
                QCOMPARE(azione->toolTip(), destinazioni::motivoVerticale());
                azione->trigger();
                guarda();
            }
            QVERIFY(azioneAnteprima(anteprima, "Portrait")->isChecked());
        } else if (come == u"zoom") {
            // The zoom buttons act on their click, not on their action.
            const double prima = widget->zoomFactor();
            for (const char* azione : {"Zoom in", "Zoom in", "Zoom out"}) {
                const QList<QToolButton*> bottoni = anteprima.findChildren<QToolButton*>();
                const auto bottone =
                    std::find_if(bottoni.begin(), bottoni.end(), [&](const QToolButton* b) {
                        // Finds the tool button whose default action is the wanted one, so the
                        // click goes to the button itself.
                        return b->defaultAction() == azioneAnteprima(anteprima, azione);
                    });
                QVERIFY(bottone != bottoni.end());
                (*bottone)->click();
                guarda();
            }
            QVERIFY(widget->zoomFactor() > prima);
            azioneAnteprima(anteprima, "Fit width")->trigger();
            guarda();
        } else {
            // The page setup dialog offers no orientation and is answered with OK as it
            // stands.
            bool orientamento = true;
            QTimer::singleShot(0, [&orientamento] {
                if (auto* impostazioni =
                        qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget())) {
                    if (auto* orizzontale =
                            impostazioni->findChild<QWidget*>(QStringLiteral("landscape"))) {
                        orientamento =
                            orizzontale->isEnabled() || orizzontale->parentWidget()->toolTip() !=
                                                            destinazioni::motivoVerticale();
                    }
                    impostazioni->accept();
                }
            });
            azioneAnteprima(anteprima, "Page setup")->trigger();
            // False means the page setup did not offer landscape.
            QVERIFY(!orientamento);
            guarda();
        }
        // After every way of changing it, the paper is still in portrait.
        QCOMPARE(anteprima.printer()->pageLayout().orientation(), QPageLayout::Portrait);
        // Closing the preview lets the click on `cmdanteprima` return.
        anteprima.close();
    };
    trova<QPushButton>(s, "cmdanteprima")->click();

    // Every drawing shows the same pages: the copies (at most the preview's share of them) and
    // their keys.
    QCOMPARE(pagine.size(), come == u"page setup" ? 2 : come == u"zoom" ? 5 : 3);
    // Keys add pages, so there are more pages than copies shown. With 5 copies the count is above
    // 5, and with 200 it is above the preview's share.
    QVERIFY(pagine[0] > std::min<int>(copie, destinazioni::kCopieAnteprima));
    // Every drawing has as many pages as the first.
    QCOMPARE(pagine, QList<int>(pagine.size(), pagine[0]));
    // The notice of a partial preview appears only past the preview's share of copies.
    QCOMPARE(avviso.isEmpty(), copie <= destinazioni::kCopieAnteprima);
    QVERIFY(registro.avvisi.isEmpty());
    QCOMPARE(aperta(), s);
    QVERIFY(s->isEnabled());
}

// A large job is previewed by its first copies and their keys, with a notice; printing from the
// preview still makes every copy.
void TestStampa::anteprimaParziale() {
    // A large job is previewed by its first copies and their keys, and the preview says so;
    // printing from the preview still makes every copy.
    const QTemporaryDir cartella;
    const QString dallAnteprima = cartella.filePath(QStringLiteral("tutte.pdf"));
    Avvisi registro;
    finge(registro, true, cartella_.filePath(QStringLiteral("mai.pdf")));
    Stampa* s = apri(limiti::interi100);
    // 120 copies, more than the 50 the notice says the preview shows.
    trova<QLineEdit>(s, "txtcop")->setText(QStringLiteral("120"));
    trova<QCheckBox>(s, "chksoluzioni")->setChecked(true);
    int pagine = -1;
    QString avviso;
    // Counts the previewed pages, reads the notice, then prints the whole job into `tutte.pdf`
    // through paintRequested.
    ganci().anteprima = [&](QPrintPreviewDialog& anteprima) {
        auto* widget = anteprima.findChild<QPrintPreviewWidget*>();
        widget->updatePreview();
        pagine = widget->pageCount();
        if (auto* etichetta =
                anteprima.findChild<QLabel*>(QStringLiteral("lblanteprimaparziale"))) {
            avviso = etichetta->text();
        }
        QPrinter pdf(QPrinter::HighResolution);
        pdf.setOutputFormat(QPrinter::PdfFormat);
        pdf.setOutputFileName(dallAnteprima);
        pdf.setPageLayout(anteprima.printer()->pageLayout());
        emit anteprima.paintRequested(&pdf);
    };
    trova<QPushButton>(s, "cmdanteprima")->click();

    QCOMPARE(avviso, QStringLiteral("L'anteprima mostra solo le prime 50 copie delle 120 chieste, "
                                    "con le loro soluzioni; stampando o salvando il PDF si "
                                    "avranno tutte."));
    // 50 copies, and their keys on a few pages.
    QVERIFY2(pagine > 50 && pagine < 70, qPrintable(QString::number(pagine)));
    const QStringList tutte = prova::testoPagine(dallAnteprima);
    // The printout holds every copy: page index 119 is "Scheda 120 di 120", so each copy takes one
    // page here, with the keys after them.
    QVERIFY(tutte.size() > 120);
    QVERIFY(tutte[119].contains(QStringLiteral("Scheda 120 di 120")));
    QVERIFY(registro.avvisi.isEmpty());
}

namespace {

/// The words of a PDF file page by page, empty pages included.
std::vector<std::vector<prova::Parola>> paroleDellePagine(const QString& pdf,
                                                          std::vector<prova::Pagina>& formati) {
    // `formati` gets one entry per page, and `pagine` is sized to match, so a page without words
    // keeps an empty list. Each word goes to the list of its own page number.
    const std::vector<prova::Parola> tutte = prova::parole(pdf, &formati);
    std::vector<std::vector<prova::Parola>> pagine(formati.size());
    for (const prova::Parola& parola : tutte) {
        pagine[std::size_t(parola.pagina)].push_back(parola);
    }
    return pagine;
}

}  // namespace

// With `a5` the paper is changed to A5 inside the preview, and the job is printed on that paper
// from there.
void TestStampa::paginePerPagina_data() {
    QTest::addColumn<bool>("inColonna");
    QTest::addColumn<bool>("sulFoglio");
    QTest::addColumn<int>("copie");
    QTest::addColumn<bool>("a5");  // the page setup turned to A5 before the preview is read
    QTest::newRow("rows, 3 copies and keys") << false << false << 3 << false;
    QTest::newRow("columns, 3 copies and keys") << true << false << 3 << false;
    QTest::newRow("rows, keys and the teacher's copy") << false << true << 2 << false;
    QTest::newRow("columns, keys and the teacher's copy") << true << true << 2 << false;
    QTest::newRow("rows on A5 after the page setup") << false << true << 2 << true;
    QTest::newRow("columns on A5 after the page setup") << true << false << 2 << true;
    QTest::newRow("rows, 60 copies: the first 50 and their keys") << false << false << 60 << false;
}

// Each preview page must match the page of the printed job with the same words in the same order:
// the same paper size, every word within 0.1 point, and ink within 10%.
void TestStampa::paginePerPagina() {
    // Each page the preview shows has the texts, in the same places, and the ink of the same
    // page of the job printed to a PDF file: not only the first one.
    QFETCH(bool, inColonna);
    QFETCH(bool, sulFoglio);
    QFETCH(int, copie);
    QFETCH(bool, a5);
    const QTemporaryDir cartella;
    const QString stampato = cartella.filePath(QStringLiteral("stampato.pdf"));
    const QString mostrato = cartella.filePath(QStringLiteral("mostrato.pdf"));
    Avvisi registro;
    finge(registro, true, stampato);
    // 20 operations in two columns on the range to 999, with menu 1 on "Moltiplicazioni 1 cifra al
    // moltiplicatore".
    Stampa* s = apri(limiti::interi999);
    trova<QLineEdit>(s, "txtcop")->setText(QString::number(copie));
    trova<QRadioButton>(s, "opt20")->click();
    trova<QRadioButton>(s, "optc2")->click();
    menu(s, 1)->setCurrentIndex(3);
    trova<QRadioButton>(s, inColonna ? "optcolonna" : "optriga")->click();
    trova<QCheckBox>(s, "chksoluzioni")->setChecked(true);
    trova<QCheckBox>(s, "chksulfoglio")->setChecked(sulFoglio);
    // Without A5 the reference file is written now by "Salva PDF...". With A5 the hook writes it
    // after the paper has changed.
    if (!a5) {
        // The job saved as PDF with "Salva PDF..." is what the preview must show.
        trova<QPushButton>(s, "cmdpdf")->click();
        QVERIFY(QFile::exists(stampato));
    }

    // Fine enough that the squares' thin lines weigh alike in both drawings wherever they
    // fall between pixels (at 40 dpi a page of squares could differ by 12%).
    constexpr int kDpi = 60;
    QList<double> inchiostri;
    int pagine = -1;
    ganci().anteprima = [&](QPrintPreviewDialog& anteprima) {
        auto* widget = anteprima.findChild<QPrintPreviewWidget*>();
        QVERIFY(widget != nullptr);
        // A reference to the preview's own printer, so the paper change reaches the preview.
        QPrinter& printer = *anteprima.printer();
        widget->updatePreview();
        if (a5) {
            // What the page setup does: another paper, and the pages drawn again.
            printer.setPageSize(QPageSize(QPageSize::A5));
            widget->updatePreview();
            // The same job printed on that paper.
            QPrinter pdf(QPrinter::HighResolution);
            pdf.setOutputFormat(QPrinter::PdfFormat);
            pdf.setOutputFileName(stampato);
            pdf.setPageLayout(printer.pageLayout());
            emit anteprima.paintRequested(&pdf);
        }
        // The page count is read after any second drawing.
        pagine = widget->pageCount();
        const QList<QGraphicsItem*> fogli = prova::pagineAnteprima(*widget);
        QCOMPARE(fogli.size(), pagine);
        const QSizeF carta = printer.pageLayout().fullRectPixels(printer.resolution()).size();
        // The ink of each shown page, rendered at `kDpi`.
        for (QGraphicsItem* foglio : fogli) {
            inchiostri << prova::inchiostro(
                prova::immaginePagina(*foglio, carta, printer.resolution(), kDpi));
        }
        // Writes the pages the preview shows into `mostrato`, to compare their words with the
        // printed ones.
        QVERIFY(prova::pdfAnteprima(*widget, printer, mostrato));
    };
    trova<QPushButton>(s, "cmdanteprima")->click();
    QVERIFY(registro.avvisi.isEmpty());
    QCOMPARE(inchiostri.size(), pagine);

    std::vector<prova::Pagina> formatiAttesi;
    std::vector<prova::Pagina> formatiVisti;
    const auto attese = paroleDellePagine(stampato, formatiAttesi);
    const auto viste = paroleDellePagine(mostrato, formatiVisti);
    QCOMPARE(qsizetype(viste.size()), qsizetype(pagine));
    // The printed file's pages are rendered at the same `kDpi`, so both ink figures are measured
    // alike; the folder is passed for the files made on the way.
    const QList<QImage> immagini = prova::immaginiPagine(stampato, kDpi, cartella.path());
    QCOMPARE(std::size_t(immagini.size()), attese.size());

    // The preview's page i is the printed page `corrispondenti[i]`. A preview of at most 50
    // copies shows the whole job; a larger one its first 50 copies and then their keys, which
    // stand in the same order among the keys of every copy.
    const auto stesseParole = [](const std::vector<prova::Parola>& a,
                                 const std::vector<prova::Parola>& b) {
        // Two pages match when their word texts are the same in the same order; positions are
        // compared later.
        return std::equal(
            a.begin(), a.end(), b.begin(), b.end(),
            [](const prova::Parola& x, const prova::Parola& y) { return x.testo == y.testo; });
    };
    std::vector<std::size_t> corrispondenti;
    // `j` only moves forward, so preview pages map to printed pages in order. With 60 copies,
    // preview pages 0 to 49 match printed pages 0 to 49, and the first key page shown skips
    // printed copies 50 to 59.
    for (std::size_t i = 0, j = 0; i < viste.size(); ++i, ++j) {
        // A preview page with no words fails at once.
        QVERIFY2(
            !viste[i].empty(),
            qPrintable(
                QStringLiteral("preview page %1 of %2 is blank").arg(i + 1).arg(viste.size())));
        while (j < attese.size() && !stesseParole(viste[i], attese[j])) {
            ++j;
        }
        // No printed page at or after `j` has the same words as this preview page.
        QVERIFY2(j < attese.size(),
                 qPrintable(QStringLiteral("preview page %1 is no printed page").arg(i + 1)));
        corrispondenti.push_back(j);
    }
    // Within the preview's share both files have the same pages. Past it, the first 50 preview
    // pages must be printed pages 0 to 49 in place.
    if (copie <= destinazioni::kCopieAnteprima) {
        QCOMPARE(viste.size(), attese.size());
    } else {
        QVERIFY(viste.size() > std::size_t(destinazioni::kCopieAnteprima));
        for (std::size_t i = 0; i < std::size_t(destinazioni::kCopieAnteprima); ++i) {
            QCOMPARE(corrispondenti[i], i);
        }
    }

    // Page by page: sizes, the position of every word, and the ink.
    for (std::size_t i = 0; i < viste.size(); ++i) {
        const std::size_t j = corrispondenti[i];
        const QString pagina = QStringLiteral("preview page %1 of %2 (printed page %3)")
                                   .arg(i + 1)
                                   .arg(viste.size())
                                   .arg(j + 1);
        QCOMPARE(formatiVisti[i].larghezza, formatiAttesi[j].larghezza);
        QCOMPARE(formatiVisti[i].altezza, formatiAttesi[j].altezza);
        // Every word in its place, to a tenth of a point.
        for (std::size_t k = 0; k < viste[i].size(); ++k) {
            // Word k of the preview page against word k of its printed page. Their texts are
            // already equal, so only the positions can differ.
            const prova::Parola& qui = viste[i][k];
            const prova::Parola& la = attese[j][k];
            QVERIFY2(std::abs(qui.xMin - la.xMin) < 0.1 && std::abs(qui.yMin - la.yMin) < 0.1,
                     qPrintable(QStringLiteral("%1: \"%2\" at %3,%4 instead of %5,%6")
                                    .arg(pagina, qui.testo)
                                    .arg(qui.xMin)
                                    .arg(qui.yMin)
                                    .arg(la.xMin)
                                    .arg(la.yMin)));
        }
        // As much ink as on paper: texts and the squares' lines.
        const double atteso = prova::inchiostro(immagini[qsizetype(j)]);
        // A printed page must carry some ink, or the 10% comparison would mean nothing.
        QVERIFY2(atteso > 0.001, qPrintable(pagina));
        // The screen ink may differ from the paper ink by less than a tenth of the paper figure.
        QVERIFY2(std::abs(inchiostri[qsizetype(i)] - atteso) < 0.1 * atteso,
                 qPrintable(QStringLiteral("%1: ink %2 on screen, %3 on paper")
                                .arg(pagina)
                                .arg(inchiostri[qsizetype(i)])
                                .arg(atteso)));
    }
}

// Each row reads as fewer than one copy: blanks, zero, 0.9, letters, a negative number, digits
// other than ASCII, or words before the number.
void TestStampa::nessunaCopia_data() {
    QTest::addColumn<QString>("copie");
    QTest::newRow("empty") << "";
    QTest::newRow("blanks") << "   ";
    QTest::newRow("zero") << "0";
    QTest::newRow("0.9") << "0.9";
    QTest::newRow("letters") << "abc";
    QTest::newRow("negative") << "-3";
    QTest::newRow("fullwidth three") << QStringLiteral("\uff13");
    QTest::newRow("Arabic-Indic two") << QStringLiteral("\u0662");
    QTest::newRow("words before the number") << "copie 2";
}

// The settings are changed and OK is clicked with such a copies text.
void TestStampa::nessunaCopia() {
    // A copies text that reads as fewer than one prints nothing: the user is told, in Italian,
    // and the dialog stays open with the settings as they were.
    QFETCH(QString, copie);
    Avvisi registro;
    const QString file = cartella_.filePath(QStringLiteral("nessuna.pdf"));
    finge(registro, true, file);
    Stampa* s = apri(limiti::interi100);
    trova<QLineEdit>(s, "txtcop")->setText(copie);
    trova<QLineEdit>(s, "txtcom")->setText(QStringLiteral("Verifica"));
    trova<QRadioButton>(s, "opt30")->click();
    trova<QRadioButton>(s, "optc2")->click();
    menu(s, 2)->setCurrentIndex(3);
    // The result must be one warning in Italian, no question, no file dialog, nothing sent and no
    // file.
    trova<QPushButton>(s, "cmdok")->click();

    QCOMPARE(registro.avvisi.size(), 1);
    QVERIFY2(registro.avvisi[0].contains(QStringLiteral("copie")), qPrintable(registro.avvisi[0]));
    QVERIFY2(registro.avvisi[0].contains(QStringLiteral("Non \u00e8 stato stampato nulla")),
             qPrintable(registro.avvisi[0]));
    QVERIFY(registro.domande.isEmpty());
    QCOMPARE(registro.fileChiesti, 0);
    QCOMPARE(registro.invii, 0);
    QVERIFY(!QFile::exists(file));
    // The short wait lets any deferred close run, so the checks that follow prove the dialog
    // really stayed open.
    QTest::qWait(20);
    QCOMPARE(aperta(), s);
    QVERIFY(s->isVisible());
    QCOMPARE(trova<QLineEdit>(s, "txtcop")->text(), copie);
    QCOMPARE(trova<QLineEdit>(s, "txtcom")->text(), QStringLiteral("Verifica"));
    // Three blocks from opt30, kept after the refusal.
    QCOMPARE(int(s->blocchi()), 3);
    QVERIFY(trova<QRadioButton>(s, "optc2")->isChecked());
    QCOMPARE(menu(s, 2)->currentIndex(), 3);
}

// The dialog is filled for the range to 100, then asked for again with the range to 999.999 while
// it is still open.
void TestStampa::intervalloDelCaricamento() {
    // The dialog was filled for the range to 100; the user goes back and picks the range to
    // 999.999 while it stays open. The sheet is still one of the range to 100.
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("cento.pdf"));
    Avvisi registro;
    finge(registro, true, file);
    Stampa* s = apri(limiti::interi100);
    // Four blocks with items 0 to 3, which on the range to 100 are "Addizioni", "Sottrazioni",
    // "Moltiplicazioni" and "Divisioni".
    trova<QRadioButton>(s, "opt40")->click();
    for (int i = 0; i < 4; ++i) {
        menu(s, i)->setCurrentIndex(i);  // additions, subtractions, multiplications, divisions
    }
    // The operations window of the new range asks for the dialog, which is only brought forward.
    Stampa::mostra(kSfondo, limiti::interi999999);
    trova<QPushButton>(s, "cmdok")->click();
    QTRY_VERIFY(aperta() == nullptr);
    QVERIFY(registro.avvisi.isEmpty());

    const QStringList pagine = prova::testoPagine(file);
    // The job of 40 operations fits on one page.
    QCOMPARE(pagine.size(), 1);
    // pdftotext may drop the blanks around a narrow sign.
    static const QRegularExpression operazione(
        QStringLiteral("([\\d.,]+) ?([-+x:]) ?([\\d.,]+) ?="));
    int trovate = 0;
    QMap<QString, int> perSegno;
    for (auto it = operazione.globalMatch(pagine[0]); it.hasNext();) {
        const auto m = it.next();
        ++trovate;
        ++perSegno[m.captured(2)];
        // Both operands must read as whole numbers from 0 to 100, which only the range to 100
        // gives.
        for (const QString& numero : {m.captured(1), m.captured(3)}) {
            bool letto = false;
            const int valore = numero.toInt(&letto);
            QVERIFY2(letto && valore >= 0 && valore <= 100, qPrintable(m.captured(0)));
        }
    }
    // 40 operations, ten for each of the four signs.
    QVERIFY2(trovate == 40, qPrintable(pagine[0]));
    for (const char* segno : {"+", "-", "x", ":"}) {
        QCOMPARE(perSegno.value(QString::fromLatin1(segno)), 10);
    }
}

// Amounts far beyond any real job, written plainly or in exponent form. "1e999" is the endless
// case.
void TestStampa::copieEnormiAnnullate_data() {
    QTest::addColumn<QString>("copie");
    QTest::newRow("99999999") << "99999999";
    QTest::newRow("1e9") << "1e9";
    QTest::newRow("endless: 1e999") << "1e999";
    QTest::newRow("1e150") << "1e150";
    QTest::newRow("1e300") << "1e300";
}

// A huge job shows its progress dialog, Annulla stops it, nothing is saved, and the dialog comes
// back as it was.
void TestStampa::copieEnormiAnnullate() {
    // A huge number of copies shows its progress after a moment; "Annulla" stops the job,
    // nothing is saved and the dialog stays as it was.
    QFETCH(QString, copie);
    const QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("enorme.pdf"));
    Avvisi registro;
    finge(registro, true, file);
    Stampa* s = apri(limiti::interi999999);
    trova<QLineEdit>(s, "txtcop")->setText(copie);
    trova<QRadioButton>(s, "opt40")->click();
    trova<QRadioButton>(s, "optc2")->click();

    QString etichetta;
    bool disabilitata = false;
    bool nelloSchermo = false;
    bool sulDialogo = false;
    QTimer cerca;
    // Every 50 ms, while the progress dialog is visible, the check records several things: whether
    // Stampa is disabled, the label, whether the progress dialog fits the available screen, and
    // whether its centre lies over Stampa. It then clicks Annulla.
    connect(&cerca, &QTimer::timeout, this, [&] {
        auto* avanzamento = s->findChild<QProgressDialog*>();
        if (avanzamento == nullptr || !avanzamento->isVisible()) {
            return;
        }
        disabilitata = !s->isEnabled();
        etichetta = avanzamento->labelText();
        // Annulla stays within reach however long the total.
        const QRect schermo = avanzamento->screen()->availableGeometry();
        nelloSchermo = schermo.contains(avanzamento->frameGeometry());
        // Over the dialog, not in a corner of the screen.
        sulDialogo = s->frameGeometry().contains(avanzamento->frameGeometry().center());
        for (auto* bottone : avanzamento->findChildren<QPushButton*>()) {
            if (bottone->text() == QStringLiteral("Annulla")) {
                bottone->click();
            }
        }
    });
    cerca.start(50);
    // The clock bounds the whole click: the job must have stopped within 60 seconds.
    QElapsedTimer orologio;
    orologio.start();
    trova<QPushButton>(s, "cmdok")->click();
    cerca.stop();

    QVERIFY2(orologio.elapsed() < 60000, "the job did not stop");
    // The label starts with the preparation text and stays under 80 characters whatever the total.
    QVERIFY(etichetta.startsWith(QStringLiteral("Preparazione dei fogli: copia ")));
    QVERIFY(disabilitata);
    QVERIFY(nelloSchermo);
    QVERIFY(sulDialogo);
    QVERIFY2(etichetta.size() < 80, qPrintable(etichetta));
    QVERIFY(registro.avvisi.isEmpty());
    QVERIFY(!QFile::exists(file));
    // No file at all is left in the folder, hidden ones included.
    QCOMPARE(QDir(cartella.path()).entryList(QDir::Files | QDir::Hidden).size(), 0);
    QCOMPARE(aperta(), s);
    QVERIFY(s->isEnabled());
    QCOMPARE(trova<QLineEdit>(s, "txtcop")->text(), copie);
    // Four blocks from opt40, kept after the cancel.
    QCOMPARE(int(s->blocchi()), 4);
}

// For each of the three text fields, a clipboard without text must leave the field unchanged
// through both Ctrl+V and Shift+Insert, while a text clipboard must paste.
void TestStampa::incollaSenzaTesto() {
    // Clipboard data without text pastes nothing into the heading, the copies or the code; text
    // does.
    Stampa* s = apri(limiti::interi100);
    for (const char* nome : {"txtcom", "txtcop", "txtcodice"}) {
        auto* campo = trova<QLineEdit>(s, nome);
        const QString prima = campo->text();
        campo->setFocus();
        // The cursor is moved to the end so that pasted text is appended and the expected result
        // is simply `prima` plus "5".
        campo->end(false);
        // Mime data with no format at all, so there is nothing to paste as text.
        QGuiApplication::clipboard()->setMimeData(new QMimeData);
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        QTest::keyClick(campo, Qt::Key_Insert, Qt::ShiftModifier);
        QCOMPARE(campo->text(), prima);
        QGuiApplication::clipboard()->setText(QStringLiteral("5"));
        QTest::keyClick(campo, Qt::Key_V, Qt::ControlModifier);
        // Text on the clipboard pastes: "1" in `txtcop` becomes "15".
        QCOMPARE(campo->text(), prima + QStringLiteral("5"));
    }
}

// `predefiniti` is the range's own square size in millimetres: 10 for "1 cm", 5 for "5 mm".
void TestStampa::disposizione_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<int>("predefiniti");
    QTest::newRow("fino a 100: 1 cm") << limiti::interi100 << 10;
    QTest::newRow("fino a 500: 1 cm") << limiti::interi500 << 10;
    QTest::newRow("fino a 9.999: 5 mm") << limiti::interi9999 << 5;
    QTest::newRow("decimali fino a 999: 5 mm") << limiti::decimali999 << 5;
}

// The layout starts as "in riga". The squares group is disabled until "in colonna" is chosen, and
// its default option already reflects the range.
void TestStampa::disposizione() {
    // In a row unless chosen; the squares are chosen for a column sheet only, the range's own
    // unless changed.
    QFETCH(float, limite);
    QFETCH(int, predefiniti);
    Stampa* s = apri(limite);
    auto* riga = trova<QRadioButton>(s, "optriga");
    auto* colonna = trova<QRadioButton>(s, "optcolonna");
    auto* quadretti = trova<QGroupBox>(s, "Frame8");
    QVERIFY(riga->isChecked());
    QVERIFY(!quadretti->isEnabled());
    // The range's own size is already checked while the group is disabled.
    QCOMPARE(trova<QRadioButton>(s, "optq10")->isChecked(), predefiniti == 10);
    QCOMPARE(trova<QRadioButton>(s, "optq5")->isChecked(), predefiniti == 5);
    QVERIFY(!s->foglio(1).inColonna);

    colonna->click();
    QVERIFY(quadretti->isEnabled());
    Foglio f = s->foglio(1);
    QVERIFY(f.inColonna);
    QCOMPARE(f.quadretti, predefiniti);
    // The chosen size also reaches copy number 1.
    QCOMPARE(copia(f, 1).quadretti, predefiniti);

    // Switches to the other size, so the value checked next differs from the default.
    trova<QRadioButton>(s, predefiniti == 10 ? "optq5" : "optq10")->click();
    f = s->foglio(1);
    QCOMPARE(f.quadretti, predefiniti == 10 ? 5 : 10);
    // The copy's code names the layout and the squares.
    const auto rifatta = copiaDaCodice(codiceDi(copia(f, 1)));
    QVERIFY(rifatta);
    QVERIFY(rifatta->inColonna);
    QCOMPARE(rifatta->quadretti, f.quadretti);
    QCOMPARE(rifatta->seme, copia(f, 1).seme);

    // Going back to "in riga" disables the squares and the job is no longer in column.
    riga->click();
    QVERIFY(!quadretti->isEnabled());
    QVERIFY(!s->foglio(1).inColonna);
}

// QTEST_MAIN creates the QApplication the widgets need and runs every private slot in declaration
// order, each between `init` and `cleanup`.
QTEST_MAIN(TestStampa)
#include "tst_stampa.moc"
