// SPDX-License-Identifier: GPL-3.0-or-later
// The start window: how it first appears, the dressing of the operations window for each of the
// eight ranges, going with nothing selected, coming back, and ending the program.

#include "aiuti.h"
#include "aspetto.h"
#include "forma.h"
#include "info.h"
#include "inizio.h"
#include "quizza.h"
#include "stampa.h"
#include "strutture.h"

#include <QComboBox>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using numerello::Inizio;
using numerello::Quizza;

namespace {

// Tests the start window and its hand-off to the operations window, mostly through aiuti helpers:
// nuovoInizio makes a start window, scegli selects a list row, vai goes to a range and returns the
// Quizza, and distruggiChiuse is called after closing actions so that QPointers to closed windows
// can be checked for null. Going to a range closes the start window and leaves one Quizza dressed
// from fasciaPerIndice, and leaving that Quizza brings back a new start window. soloSegnali shows
// that a bare Inizio or Quizza only emits signals, so the opening and closing observed with
// nuovoInizio come from outside the two windows. initTestCase points settings at a temporary
// directory, so a remembered class and pupil persist from one test to the next within this run.
// kGiallo is the face colour expected on every enabled button.
const QColor kGiallo(255, 255, 0);
// Face colour of an operation button that is off for its range, compared in both the active and
// the disabled palette groups.
const QColor kGrigioSpento(224, 224, 224);

using aiuti::kEtichette;
using aiuti::kPulsanti;

}  // namespace

class TestInizio : public QObject {
    Q_OBJECT
    QTemporaryDir impostazioni_;

  private slots:
    void initTestCase() {
        numerello::preparaAspetto();
        // The remembered choice in a settings file of the test's own.
        QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, impostazioni_.path());
        // Both formats are redirected, so whichever one the program's QSettings uses lands in the
        // temporary directory, which exists for as long as the test object does.
        QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, impostazioni_.path());
    }
    // Runs after every test function and every data row, so windows left by one row cannot satisfy
    // the next row's counts.
    void cleanup() { aiuti::chiudiTutto(); }

    void statoIniziale();
    void geometria_data();
    void geometria();
    void contorno_data();
    void contorno();
    void vaiSenzaScelta_data();
    void vaiSenzaScelta();
    void invioVa();
    void vestizione_data();
    void vestizione();
    void esciERitorna();
    void ogniAperturaRiparteDalDisegno();
    void infoConIlColoreDiDisegno();
    void esciChiudeOgniFinestra_data();
    void esciChiudeOgniFinestra();
    void primaFrecciaSceglieLaPrima_data();
    void primaFrecciaSceglieLaPrima();
    void doppioClicVa();
    void invioPremeIlPulsanteColFuoco();
    void soloSegnali();
    void chiNelloSpazioLibero();
    void sceltaRicordata_data();
    void sceltaRicordata();
    void sceltaSenzaVaiNonRicordata();
    void avvisoDelRegistro();
};

void TestInizio::statoIniziale() {
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    QCOMPARE(inizio->objectName(), QStringLiteral("inizio"));
    QCOMPARE(inizio->windowTitle(), QStringLiteral("Numerello"));
    QCOMPARE(inizio->size(), QSize(730, 370));
    QCOMPARE(numerello::sfondo(inizio), QColor(192, 192, 255));
    QVERIFY(inizio->autoFillBackground());
    QVERIFY(!inizio->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(inizio->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(inizio->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    // Closing the start window therefore deletes it as well, and the later checks that a QPointer
    // has gone null depend on this.
    QVERIFY(inizio->testAttribute(Qt::WA_DeleteOnClose));
    // A fixed size: window managers then offer no maximise, which would leave the layout in a
    // corner of a full screen.
    QCOMPARE(inizio->minimumSize(), inizio->maximumSize());
    // Making the maximum equal to the designed size rules out a fixed size other than 730x370.
    QCOMPARE(inizio->maximumSize(), QSize(730, 370));
    QVERIFY(!inizio->windowIcon().isNull());

    auto* lst = inizio->findChild<QListWidget*>(QStringLiteral("lst"));
    QVERIFY(lst != nullptr);
    const QStringList voci = {
        "- Interi fino a 100",   "- Interi fino a 500",     "- Interi fino a 999",
        "- Interi fino a 9.999", "- Interi fino a 99.999",  "- Interi fino a 999.999",
        "- Decimali fino a 999", "- Decimali fino a 9.999",
    };
    // Eight ranges in this order; the row indices passed to scegli, vai and fasciaPerIndice below
    // refer to it.
    QCOMPARE(lst->count(), voci.size());
    for (int i = 0; i < lst->count(); ++i) {
        QCOMPARE(lst->item(i)->text(), voci[i]);
    }
    // Nothing is selected at the start, which vaiSenzaScelta and primaFrecciaSceglieLaPrima depend
    // on.
    QVERIFY(lst->selectedItems().isEmpty());
    QCOMPARE(lst->selectionMode(), QAbstractItemView::SingleSelection);
    QVERIFY(!lst->isSortingEnabled());
    QCOMPARE(lst->palette().color(QPalette::Base), QColor(255, 255, 192));
    QCOMPARE(lst->palette().color(QPalette::Text), QColor(0, 0, 192));
    QCOMPARE(lst->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(lst->font().pointSizeF(), 12.0);
    QVERIFY(lst->font().bold());

    // The three buttons show only an icon, so the tooltip and the accessible name carry their
    // text.
    struct Pulsante {
        const char* nome;
        const char* suggerimento;
    };
    for (const Pulsante& p : {Pulsante{"cmdvai", "Quizza!"}, Pulsante{"cmdinfo", "Info"},
                              Pulsante{"cmdesci", "Esci"}}) {
        auto* b = inizio->findChild<QPushButton*>(QString::fromLatin1(p.nome));
        QVERIFY2(b != nullptr, p.nome);
        QCOMPARE(b->toolTip(), QString::fromLatin1(p.suggerimento));
        QCOMPARE(b->accessibleName(), QString::fromLatin1(p.suggerimento));
        QVERIFY(b->text().isEmpty());
        QVERIFY(!b->icon().isNull());
        QCOMPARE(numerello::facciaPulsante(b), kGiallo);
    }
    // cmdvai is the default button; invioPremeIlPulsanteColFuoco checks that a focused button
    // still takes Enter itself.
    QVERIFY(aiuti::figlio<QPushButton>(inizio, "cmdvai")->isDefault());

    QCOMPARE(numerello::sfondo(aiuti::figlio<numerello::Riquadro>(inizio, "Picture1")),
             QColor(192, 192, 255));
    QCOMPARE(aiuti::figlio<numerello::Riquadro>(inizio, "Picture1")->immagine().risorsa,
             QStringLiteral(":/artwork/tartaruga.svg"));
    QCOMPARE(aiuti::figlio<numerello::Scritta>(inizio, "Image3")->testo(),
             QStringLiteral("NUMERELLO DI OPERAZIONI"));
    QCOMPARE(aiuti::figlio<numerello::Scritta>(inizio, "Image3")->inchiostro(), QColor(255, 0, 0));
    QVERIFY(!aiuti::figlio<numerello::Scritta>(inizio, "Image2")->testo().isEmpty());
    // Comparing the text with its own upper-case form requires capitals without fixing the
    // wording.
    QCOMPARE(aiuti::figlio<numerello::Scritta>(inizio, "Image2")->testo(),
             aiuti::figlio<numerello::Scritta>(inizio, "Image2")->testo().toUpper());
    QCOMPARE(aiuti::figlio<numerello::Scritta>(inizio, "Image2")->inchiostro(), QColor(0, 0, 0));
    QCOMPARE(aiuti::figlio<numerello::Scritta>(inizio, "Image1")->testo(),
             QStringLiteral("Numerello"));

    // The range pictures belong to the operations window, which dresses itself: the start
    // window holds no hidden picture boxes, only the turtle.
    const QList<numerello::Riquadro*> riquadri = inizio->findChildren<numerello::Riquadro*>();
    QCOMPARE(riquadri.size(), 1);
    QCOMPARE(riquadri.front(), aiuti::figlio<numerello::Riquadro>(inizio, "Picture1"));
}

void TestInizio::geometria_data() {
    // The columns, a name and the expected rectangle in window coordinates, are declared by
    // aiuti::colonnePosti, and aiuti::controllaPosto checks them in geometria.
    aiuti::colonnePosti();
    // Twips divided by 15.
    QTest::newRow("lst") << "lst" << QRect(384, 128, 201, 164);
    QTest::newRow("cmdvai") << "cmdvai" << QRect(600, 128, 41, 161);
    QTest::newRow("cmdinfo") << "cmdinfo" << QRect(616, 312, 49, 49);
    QTest::newRow("cmdesci") << "cmdesci" << QRect(672, 312, 49, 49);
    QTest::newRow("Picture1: turtle") << "Picture1" << QRect(32, 96, 281, 217);
    QTest::newRow("Image3: banner") << "Image3" << QRect(64, 24, 605, 42);
    QTest::newRow("Image2: invitation") << "Image2" << QRect(336, 96, 335, 16);
    QTest::newRow("Image1: signature") << "Image1" << QRect(8, 352, 82, 11);
    // Who is practising, under the list, and the register's line under them.
    QTest::newRow("lblchi") << "lblchi" << QRect(326, 300, 56, 22);
    // On y 300 and height 22, cbclasse starts 2 pixels after lblchi ends (326+56 = 382, then 384),
    // and cbalunno starts 5 after cbclasse (384+80 = 464, then 469); lblregistro sits 4 pixels
    // below, at 300+22+4 = 326.
    QTest::newRow("cbclasse") << "cbclasse" << QRect(384, 300, 80, 22);
    QTest::newRow("cbalunno") << "cbalunno" << QRect(469, 300, 131, 22);
    QTest::newRow("lblregistro") << "lblregistro" << QRect(326, 326, 274, 30);
}

void TestInizio::geometria() {
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    aiuti::controllaPosto(*inizio);
}

void TestInizio::contorno_data() {
    // The eight lines run round the window clockwise, with a notch at the bottom right that starts
    // 8 pixels before cmdinfo at (616,312), and a step at the bottom left around the signature
    // Image1; the top, the left and the signature side are grey, the rest white.
    aiuti::colonneContorno();
    const QColor& grigio = aiuti::kGrigioContorno;
    const QColor& bianco = aiuti::kBiancoContorno;
    QTest::newRow("Line1: top") << "Line1" << QLine(8, 8, 720, 8) << grigio;
    QTest::newRow("Line2: right") << "Line2" << QLine(720, 304, 720, 8) << bianco;
    QTest::newRow("Line3: notch top") << "Line3" << QLine(608, 304, 720, 304) << bianco;
    QTest::newRow("Line4: notch side") << "Line4" << QLine(608, 360, 608, 304) << bianco;
    QTest::newRow("Line5: bottom") << "Line5" << QLine(104, 360, 608, 360) << bianco;
    QTest::newRow("Line6: signature side") << "Line6" << QLine(104, 344, 104, 360) << grigio;
    QTest::newRow("Line7: signature top") << "Line7" << QLine(8, 344, 104, 344) << bianco;
    QTest::newRow("Line8: left") << "Line8" << QLine(8, 8, 8, 344) << grigio;
}

void TestInizio::contorno() {
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    aiuti::controllaContorno(*inizio);
}

void TestInizio::vaiSenzaScelta_data() {
    QTest::addColumn<bool>("conInvio");
    QTest::newRow("go button clicked") << false;
    QTest::newRow("Enter pressed") << true;
}

void TestInizio::vaiSenzaScelta() {
    QFETCH(bool, conInvio);
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    auto* scegli = aiuti::figlio<QLabel>(inizio, "lblscegli");
    QVERIFY(!scegli->isVisible());
    // The list having the focus (and so a current row) is not a selection.
    aiuti::figlio<QListWidget>(inizio, "lst")->setFocus();
    if (conInvio) {
        QTest::keyClick(aiuti::figlio<QListWidget>(inizio, "lst"), Qt::Key_Return);
    } else {
        QTest::mouseClick(aiuti::figlio<QPushButton>(inizio, "cmdvai"), Qt::LeftButton);
    }
    // Deletes whatever the go action may have closed, so the checks below would see the start
    // window gone if it had gone on.
    aiuti::distruggiChiuse();
    QVERIFY(!inizio.isNull());
    QVERIFY(inizio->isVisible());
    // No operations window may exist at all, not even a hidden one.
    QCOMPARE(aiuti::esistenti<Quizza>(), 0);
    // The window says why nothing happened, beside the go button, in free space, whole.
    QVERIFY(scegli->isVisible());
    QCOMPARE(scegli->text(), QStringLiteral("Scegli prima un intervallo"));
    const QRect vai = aiuti::figlio<QWidget>(inizio, "cmdvai")->geometry();
    // The message must start to the right of the go button and begin above its middle (128 +
    // 161/2, about y 208), so it stands beside the button, not below it.
    QVERIFY(scegli->geometry().left() > vai.right());
    QVERIFY(scegli->geometry().top() < vai.center().y());
    // If heightForWidth at the current width is no more than the height, the wrapped text fits
    // without being cut.
    QVERIFY(scegli->heightForWidth(scegli->width()) <= scegli->height());
    for (QWidget* w : inizio->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Outline lines are left out of the test; every other direct child must not overlap the
        // message.
        if (w != scegli && qobject_cast<numerello::Linea*>(w) == nullptr) {
            QVERIFY2(!w->geometry().intersects(scegli->geometry()), qPrintable(w->objectName()));
        }
    }
    QVERIFY(inizio->rect().contains(scegli->geometry()));
    // Choosing a range takes it away.
    aiuti::scegli(inizio, 2);
    QVERIFY(!scegli->isVisible());
}

void TestInizio::invioVa() {
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    // Row 3 is the 9.999 range; with a row selected, Return in the list goes just as the button
    // does.
    aiuti::scegli(inizio, 3);
    QTest::keyClick(aiuti::figlio<QListWidget>(inizio, "lst"), Qt::Key_Return);
    aiuti::distruggiChiuse();
    QVERIFY(inizio.isNull());
    const QList<Quizza*> quizze = aiuti::aperte<Quizza>();
    QCOMPARE(quizze.size(), 1);
    QCOMPARE(quizze.front()->windowTitle(), QStringLiteral("Quizza operazioni entro il 9.999"));
    // Compared with == rather than QCOMPARE, which compares floats loosely; the limit must be
    // exactly 9999.0f.
    QVERIFY(quizze.front()->fascia()->limite == 9999.0f);
}

void TestInizio::vestizione_data() {
    QTest::addColumn<int>("indice");
    QTest::addColumn<float>("limite");
    QTest::addColumn<QColor>("colore");
    QTest::addColumn<QString>("figura");
    QTest::addColumn<QRect>("posto");
    QTest::addColumn<QString>("titolo");
    QTest::addColumn<QString>("lbl");
    // Rows give the range index and what its Quizza must show: the limit, the background, the
    // mascot, the picture box, the title, the heading and the nine captions in
    // kPulsanti/kEtichette order.
    QTest::addColumn<QStringList>("etichette");  // shown captions, "" for a kind that is off

    // The designed picture box, used by every range except 5 and 6, which narrow it.
    const QRect disegno(16, 64, 217, 249);
    const QString add2 = "Addizioni a 2 addendi";
    const QString add3 = "Addizioni a 3 addendi";
    const QString sott = "Sottrazioni";
    const QString molt = "Moltiplicazioni";
    const QString molt1 = "Moltiplicazioni 1 cifra al moltiplicatore";
    const QString molt2 = "Moltiplicazioni 2 cifre al moltiplicatore";
    const QString molt3 = "Moltiplicazioni 3 cifre al moltiplicatore";
    const QString div1 = "Divisioni 1 cifra al divisore";
    const QString div2 = "Divisioni 2 cifre al divisore";
    const QString mis = "Miste";
    // Only ranges 4 and 5 enable all nine kinds; ranges 2 and 3 leave out only the 3-digit
    // multiplier, slot 5.
    const QStringList tutte = {add2, add3, sott, molt1, molt2, molt3, div1, div2, mis};
    const QStringList senzaMolt3 = {add2, add3, sott, molt1, molt2, "", div1, div2, mis};
    // The decimal ranges 6 and 7 enable five slots (0, 2, 3, 4 and 6) and turn mixed operations
    // off.
    const QStringList decimali = {"Addizioni",
                                  "",
                                  sott,
                                  molt,
                                  "Moltiplicazioni per 10 - 100 - 1.000",
                                  "",
                                  "Divisioni per 10 - 100 - 1.000",
                                  "",
                                  ""};

    // Ranges 0 and 1 use slot 3 for plain multiplication and turn slots 4 and 5 off; range 0 has a
    // single division kind in slot 6, and range 1 has dividend-based divisions in slots 6 and 7.
    QTest::newRow("0: whole numbers to 100")
        << 0 << 100.0f << QColor(0, 255, 255) << ":/artwork/coccinella.svg" << disegno
        << "Quizza operazioni entro il 100"
        << "Entro il 100" << QStringList{add2, add3, sott, molt, "", "", "Divisioni", "", mis};
    QTest::newRow("1: whole numbers to 500, divisions by dividend")
        << 1 << 500.0f << QColor(128, 255, 128) << ":/artwork/riccio.svg" << disegno
        << "Quizza operazioni entro il 500"
        << "Entro il 500" << QStringList{add2,
                                         add3,
                                         sott,
                                         molt,
                                         "",
                                         "",
                                         "Divisioni 2 cifre al dividendo",
                                         "Divisioni 3 cifre al dividendo",
                                         mis};
    QTest::newRow("2: whole numbers to 999")
        << 2 << 999.0f << QColor(255, 192, 255) << ":/artwork/foca.svg" << disegno
        << "Quizza operazioni entro il 999"
        << "Entro il 999" << senzaMolt3;
    QTest::newRow("3: whole numbers to 9.999")
        << 3 << 9999.0f << QColor(255, 192, 128) << ":/artwork/serpente.svg" << disegno
        << "Quizza operazioni entro il 9.999"
        << "Entro il 9.999" << senzaMolt3;
    QTest::newRow("4: whole numbers to 99.999, every kind")
        << 4 << 99999.0f << QColor(0, 255, 255) << ":/artwork/insetto.svg" << disegno
        << "Quizza operazioni entro il 99.999"
        << "Entro il 99.999" << tutte;
    QTest::newRow("5: whole numbers to 999.999, narrow picture box")
        << 5 << 999999.0f << QColor(192, 192, 255) << ":/artwork/cane.svg"
        << QRect(48, 64, 145, 249) << "Quizza operazioni entro il 999.999"
        << "Entro il 999.999" << tutte;
    // This limit is the single-precision value of 999.1, the same one that doppioClicVa compares
    // with 999.1f for row 6.
    QTest::newRow("6: decimals to 999, narrow picture box")
        << 6 << 999.0999755859375f << QColor(255, 255, 192) << ":/artwork/puzzola.svg"
        << QRect(30, 64, 173, 249) << "Quizza operazioni con i decimali entro il 999"
        << "Entro il 999 - Decimali" << decimali;
    QTest::newRow("7: decimals to 9.999")
        << 7 << 9999.099609375f << QColor(128, 255, 128) << ":/artwork/castoro.svg" << disegno
        << "Quizza operazioni con i decimali entro il 9.999"
        << "Entro il 9.999 - Decimali" << decimali;
}

void TestInizio::vestizione() {
    QFETCH(int, indice);
    QFETCH(float, limite);
    QFETCH(QColor, colore);
    QFETCH(QString, figura);
    QFETCH(QRect, posto);
    QFETCH(QString, titolo);
    QFETCH(QString, lbl);
    QFETCH(QStringList, etichette);

    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    // Goes to range indice from the start window and gives back the Quizza it opened.
    QPointer<Quizza> quizza = aiuti::vai(inizio, indice);
    QVERIFY(!quizza.isNull());
    // The start window closed itself and is gone.
    QVERIFY(inizio.isNull());
    QCOMPARE(aiuti::aperte<Inizio>().size(), 0);

    // Compared as pointers: the Quizza must hold the very fascia object that fasciaPerIndice
    // returns.
    QCOMPARE(quizza->fascia(), numerello::fasciaPerIndice(indice));
    QVERIFY(quizza->fascia()->limite == limite);  // exact single-precision value
    QCOMPARE(numerello::sfondo(quizza), colore);
    QCOMPARE(numerello::sfondo(aiuti::figlio<numerello::Riquadro>(quizza, "pic")), colore);
    QCOMPARE(aiuti::figlio<numerello::Riquadro>(quizza, "pic")->immagine().risorsa, figura);
    QCOMPARE(aiuti::figlio<numerello::Riquadro>(quizza, "pic")->geometry(), posto);
    // The mascot is drawn at its own size and fits the box as it stands for its range.
    QVERIFY(aiuti::figlio<numerello::Riquadro>(quizza, "pic")->immagine().dimensione.width() <=
            posto.width());
    QVERIFY(aiuti::figlio<numerello::Riquadro>(quizza, "pic")->immagine().dimensione.height() <=
            posto.height());
    QCOMPARE(quizza->windowTitle(), titolo);
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(quizza, "lbl")->text(), lbl);

    for (int i = 0; i < numerello::kTipi; ++i) {
        auto* pulsante = quizza->findChild<QPushButton*>(QString::fromLatin1(kPulsanti[i]));
        auto* etichetta =
            quizza->findChild<numerello::Etichetta*>(QString::fromLatin1(kEtichette[i]));
        QVERIFY2(pulsante != nullptr && etichetta != nullptr, kPulsanti[i]);
        // A kind is on exactly when its caption is non-empty, and the button's accessible name
        // must equal the caption, so it is empty when the kind is off.
        const bool acceso = !etichette[i].isEmpty();
        QCOMPARE(etichetta->text(), etichette[i]);
        QCOMPARE(pulsante->accessibleName(), etichette[i]);
        QCOMPARE(pulsante->isEnabled(), acceso);
        QCOMPARE(numerello::facciaPulsante(pulsante), acceso ? kGiallo : kGrigioSpento);
        // The Disabled palette group is checked too, since a disabled button is painted from that
        // group; it must match the face colour for both on and off buttons.
        QCOMPARE(pulsante->palette().color(QPalette::Disabled, QPalette::Button),
                 acceso ? kGiallo : kGrigioSpento);
    }
}

void TestInizio::esciERitorna() {
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    QPointer<Quizza> quizza = aiuti::vai(inizio, 2);
    QVERIFY(!quizza.isNull());
    // The Quizza's exit button leads back to a new start window instead of ending the program.
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdesci"), Qt::LeftButton);
    aiuti::distruggiChiuse();
    QVERIFY(quizza.isNull());

    const QList<Inizio*> inizi = aiuti::aperte<Inizio>();
    QCOMPARE(inizi.size(), 1);
    // The QPointer now points at the new window, because the first one was deleted when the range
    // was opened.
    inizio = inizi.front();
    // A fresh start window: the list filled again, nothing selected; with no range chosen, go
    // opens nothing.
    QCOMPARE(aiuti::figlio<QListWidget>(inizio, "lst")->count(), 8);
    QVERIFY(aiuti::figlio<QListWidget>(inizio, "lst")->selectedItems().isEmpty());
    QTest::mouseClick(aiuti::figlio<QPushButton>(inizio, "cmdvai"), Qt::LeftButton);
    aiuti::distruggiChiuse();
    QCOMPARE(aiuti::esistenti<Quizza>(), 0);
    QVERIFY(!inizio.isNull());
}

void TestInizio::ogniAperturaRiparteDalDisegno() {
    // Range 2 turns a kind off and range 5 moves the picture box; the next openings show
    // every kind of range 4 and the box back in place for range 7.
    struct Passo {
        int indice;
        bool tuttiAccesi;
        QRect posto;
    };
    // Each step begins with the start window that the previous step's exit brought back, so state
    // left by range 2 or 5 would show up at range 4 or 7; range 7 expects some kinds off because
    // decimal ranges disable four slots.
    const Passo passi[] = {
        {2, false, QRect(16, 64, 217, 249)},
        {4, true, QRect(16, 64, 217, 249)},
        {5, true, QRect(48, 64, 145, 249)},
        {7, false, QRect(16, 64, 217, 249)},
    };
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    for (const Passo& p : passi) {
        QPointer<Quizza> quizza = aiuti::vai(inizio, p.indice);
        QVERIFY(!quizza.isNull());
        bool tutti = true;
        for (int i = 0; i < numerello::kTipi; ++i) {
            // tutti stays true only while every kind's button is enabled.
            tutti = tutti && quizza->pulsante(static_cast<numerello::Tipo>(i))->isEnabled();
        }
        QCOMPARE(tutti, p.tuttiAccesi);
        QCOMPARE(aiuti::figlio<numerello::Riquadro>(quizza, "pic")->geometry(), p.posto);
        QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdesci"), Qt::LeftButton);
        aiuti::distruggiChiuse();
        const QList<Inizio*> inizi = aiuti::aperte<Inizio>();
        QCOMPARE(inizi.size(), 1);
        // Carries the start window that came back into the next step.
        inizio = inizi.front();
    }
}

void TestInizio::infoConIlColoreDiDisegno() {
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    QTest::mouseClick(aiuti::figlio<QPushButton>(inizio, "cmdinfo"), Qt::LeftButton);
    QPointer<numerello::Info> info = numerello::Info::aperta();
    QVERIFY(!info.isNull());
    QVERIFY(info->isVisible());
    // The About window must have its designed background when it is opened from the start window,
    // the same colour its own statoIniziale expects.
    QCOMPARE(numerello::sfondo(info), QColor(192, 192, 255));
    // The start window stays usable: it is neither hidden nor blocked.
    QVERIFY(inizio->isVisible());
    QVERIFY(!info->isModal());
}

void TestInizio::esciChiudeOgniFinestra_data() {
    QTest::addColumn<int>("modo");
    QTest::newRow("exit button") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("Escape in the range list") << 2;
}

void TestInizio::esciChiudeOgniFinestra() {
    QFETCH(int, modo);
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    QTest::mouseClick(aiuti::figlio<QPushButton>(inizio, "cmdinfo"), Qt::LeftButton);
    // A print window is opened too, with a colour and a range limit, so the test shows that
    // exiting closes more than the start and About windows.
    numerello::Stampa::mostra(QColor(0, 255, 255), numerello::limiti::interi100);
    QVERIFY(aiuti::aperte<numerello::Info>().size() == 1);
    QVERIFY(!aiuti::aperte<numerello::Stampa>().isEmpty());

    switch (modo) {
        case 0:
            QTest::mouseClick(aiuti::figlio<QPushButton>(inizio, "cmdesci"), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(inizio, Qt::Key_Escape);
            break;
        default:
            // A range is selected first, so Escape reaches the list while it holds a selection.
            aiuti::scegli(inizio, 2);
            QTest::keyClick(aiuti::figlio<QListWidget>(inizio, "lst"), Qt::Key_Escape);
            break;
    }
    aiuti::distruggiChiuse();
    QVERIFY(inizio.isNull());
    // Every top-level widget must end up hidden, even one that still exists.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        QVERIFY2(!w->isVisible(), qPrintable(w->objectName()));
    }
}

void TestInizio::primaFrecciaSceglieLaPrima_data() {
    QTest::addColumn<int>("tasto");
    QTest::newRow("Down") << int(Qt::Key_Down);
    QTest::newRow("Up") << int(Qt::Key_Up);
}

void TestInizio::primaFrecciaSceglieLaPrima() {
    QFETCH(int, tasto);
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    QVERIFY(QTest::qWaitForWindowActive(inizio));
    aiuti::figlio<QListWidget>(inizio, "lst")->setFocus();
    QVERIFY(aiuti::figlio<QListWidget>(inizio, "lst")->selectedItems().isEmpty());
    // With nothing selected, either arrow selects row 0 instead of moving from the focused row.
    QTest::keyClick(aiuti::figlio<QListWidget>(inizio, "lst"), Qt::Key(tasto));
    QCOMPARE(aiuti::figlio<QListWidget>(inizio, "lst")->selectedItems().size(), 1);
    QCOMPARE(aiuti::figlio<QListWidget>(inizio, "lst")
                 ->row(aiuti::figlio<QListWidget>(inizio, "lst")->selectedItems().front()),
             0);
    // From there the arrows move as usual.
    QTest::keyClick(aiuti::figlio<QListWidget>(inizio, "lst"), Qt::Key_Down);
    QCOMPARE(aiuti::figlio<QListWidget>(inizio, "lst")
                 ->row(aiuti::figlio<QListWidget>(inizio, "lst")->selectedItems().front()),
             1);
    QTest::keyClick(aiuti::figlio<QListWidget>(inizio, "lst"), Qt::Key_Return);
    aiuti::distruggiChiuse();
    QVERIFY(inizio.isNull());
    const QList<Quizza*> quizze = aiuti::aperte<Quizza>();
    QCOMPARE(quizze.size(), 1);
    // Down moved to row 1, the 500 range, and Return went to it.
    QVERIFY(quizze.front()->fascia()->limite == 500.0f);
}

void TestInizio::doppioClicVa() {
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    QListWidget* lista = aiuti::figlio<QListWidget>(inizio, "lst");
    const QPoint centro = lista->visualItemRect(lista->item(6)).center();
    // A single click selects row 6, then a double click at the same point goes; row 6 is the range
    // of decimals to 999.
    QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, centro);
    QTest::mouseDClick(lista->viewport(), Qt::LeftButton, {}, centro);
    aiuti::distruggiChiuse();
    QVERIFY(inizio.isNull());
    const QList<Quizza*> quizze = aiuti::aperte<Quizza>();
    QCOMPARE(quizze.size(), 1);
    QCOMPARE(quizze.front()->windowTitle(),
             QStringLiteral("Quizza operazioni con i decimali entro il 999"));
    QVERIFY(quizze.front()->fascia()->limite == 999.1f);
}

void TestInizio::invioPremeIlPulsanteColFuoco() {
    // With a range chosen, Enter on the focused info button opens the About window and does
    // not go on.
    QPointer<Inizio> inizio = aiuti::nuovoInizio();
    QVERIFY(QTest::qWaitForWindowActive(inizio));
    aiuti::scegli(inizio, 2);
    aiuti::figlio<QPushButton>(inizio, "cmdinfo")->setFocus();
    // Return is sent to the focused info button, not to the list, so the default go button must
    // not fire.
    QTest::keyClick(aiuti::figlio<QPushButton>(inizio, "cmdinfo"), Qt::Key_Return);
    aiuti::distruggiChiuse();
    QVERIFY(!inizio.isNull());
    QCOMPARE(aiuti::aperte<numerello::Info>().size(), 1);
    QCOMPARE(aiuti::esistenti<Quizza>(), 0);
}

// On their own, the two windows only say what the user asked for: neither opens or closes the
// other, so that the program's navigation is the one place that does.
void TestInizio::soloSegnali() {
    // Made with new rather than nuovoInizio, so the spies are the only things shown watching its
    // signals.
    QPointer<Inizio> inizio = new Inizio;
    inizio->show();
    QSignalSpy scelte(inizio.data(), &Inizio::fasciaScelta);
    QSignalSpy info(inizio.data(), &Inizio::infoRichiesta);
    aiuti::scegli(inizio, 3);
    QTest::mouseClick(aiuti::figlio<QPushButton>(inizio, "cmdvai"), Qt::LeftButton);
    QTest::mouseClick(aiuti::figlio<QPushButton>(inizio, "cmdinfo"), Qt::LeftButton);
    aiuti::distruggiChiuse();
    QCOMPARE(scelte.size(), 1);
    QCOMPARE(info.size(), 1);
    // After go and info, the start window is still visible and neither other window was opened,
    // because only the signals were emitted.
    QVERIFY(inizio->isVisible());
    QCOMPARE(aiuti::esistenti<Quizza>(), 0);
    QVERIFY(numerello::Info::aperta() == nullptr);

    QPointer<Quizza> quizza = new Quizza;
    // Dressed with kFasce[3], whose background (255,192,128), as in vestizione row 3, must be
    // carried as stampaRichiesta's first argument.
    quizza->veste(numerello::kFasce[3]);
    quizza->show();
    QSignalSpy indietro(quizza.data(), &Quizza::indietro);
    QSignalSpy stampa(quizza.data(), &Quizza::stampaRichiesta);
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdstampa"), Qt::LeftButton);
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdesci"), Qt::LeftButton);
    aiuti::distruggiChiuse();
    QCOMPARE(indietro.size(), 1);
    QCOMPARE(stampa.size(), 1);
    // The outer front() is the first emission, and the inner front() is that emission's first
    // argument.
    QCOMPARE(stampa.front().front().value<QColor>(), QColor(255, 192, 128));
    QVERIFY(!quizza.isNull() && quizza->isVisible());
    QCOMPARE(aiuti::aperte<Inizio>().size(), 1);
    QCOMPARE(aiuti::aperte<numerello::Stampa>().size(), 0);
}

namespace {

using Classi = QList<numerello::ClasseAlunni>;

// Two classes, with two pupils and one pupil; sceltaRicordata compares the combo boxes' current
// texts with these class names.
const Classi kDueClassi = {{"4\u00aa A", {"Alice Bianchi", "Bruno Colombo"}},
                           {"4\u00aa B", {"Marco Rossi"}}};

// A start window of its own with these classes, shown.
std::unique_ptr<Inizio> conClassi(const Classi& classi) {
    // setClassi runs before show, so the window is shown for the first time with its classes in
    // place; the unique_ptr deletes it when the caller's scope ends.
    auto inizio = std::make_unique<Inizio>();
    inizio->setClassi(classi);
    inizio->show();
    return inizio;
}

// The class is set first, because the pupil is then looked up by text in the pupil box; findText
// gives -1 for a name that is absent, and setCurrentIndex(-1) then leaves no pupil selected.
void scegliChi(Inizio* inizio, int classe, const QString& alunno) {
    aiuti::figlio<QComboBox>(inizio, "cbclasse")->setCurrentIndex(classe);
    auto* alunni = aiuti::figlio<QComboBox>(inizio, "cbalunno");
    alunni->setCurrentIndex(alunni->findText(alunno));
}

}  // namespace

void TestInizio::chiNelloSpazioLibero() {
    auto inizio = conClassi(kDueClassi);
    inizio->setAvviso(QStringLiteral("Il registro \u00e8 in sola lettura."));
    // The new controls overlap none of the designed ones, and lie inside the outline.
    for (const char* nuovo : {"lblchi", "cbclasse", "cbalunno", "lblregistro"}) {
        QWidget* w = aiuti::figlio<QWidget>(inizio.get(), nuovo);
        QVERIFY2(w->isVisible(), nuovo);
        // QRect(8,8,600,352) reaches to x 607 and y 359, so the new controls stay left of the
        // notch at x 608 and above the bottom line at 360.
        QVERIFY(QRect(8, 8, 600, 352).contains(w->geometry()));
        for (const char* disegnato : {"lst", "cmdvai", "cmdinfo", "cmdesci", "Picture1", "Image1",
                                      "Image2", "Image3", "lblscegli"}) {
            QVERIFY2(!w->geometry().intersects(
                         aiuti::figlio<QWidget>(inizio.get(), disegnato)->geometry()),
                     disegnato);
        }
    }
    // Ospite comes first in the pupil box, ahead of the class's names.
    QCOMPARE(aiuti::figlio<QComboBox>(inizio.get(), "cbalunno")->itemText(0),
             QStringLiteral("Ospite"));
}

// Each row chooses with the prima classes and goes, then starts again with the dopo classes; the
// remembered choice comes back, or falls back to Ospite in the first class when the pupil or the
// class is gone, and to Ospite with no class when there are none.
void TestInizio::sceltaRicordata_data() {
    QTest::addColumn<Classi>("prima");    // the classes when the pupil chose
    QTest::addColumn<int>("classe");      // the class chosen
    QTest::addColumn<QString>("alunno");  // the name chosen
    QTest::addColumn<Classi>("dopo");     // the classes at the next start
    QTest::addColumn<QString>("classeDopo");
    QTest::addColumn<QString>("alunnoDopo");
    const Classi soloA = {{"4\u00aa A", {"Alice Bianchi"}}};
    QTest::newRow("a pupil of the second class, chosen again")
        << kDueClassi << 1 << "Marco Rossi" << kDueClassi << "4\u00aa B"
        << "Marco Rossi";
    QTest::newRow("Ospite in a class, the class kept")
        << kDueClassi << 1 << "Ospite" << kDueClassi << "4\u00aa B"
        << "Ospite";
    QTest::newRow("a pupil since removed: Ospite of the class")
        << kDueClassi << 0 << "Bruno Colombo" << soloA << "4\u00aa A"
        << "Ospite";
    QTest::newRow("a class since removed: the first class, Ospite")
        << kDueClassi << 1 << "Marco Rossi" << soloA << "4\u00aa A"
        << "Ospite";
    QTest::newRow("no classes any more: only Ospite")
        << kDueClassi << 0 << "Alice Bianchi" << Classi{} << ""
        << "Ospite";
}

void TestInizio::sceltaRicordata() {
    QFETCH(Classi, prima);
    QFETCH(int, classe);
    QFETCH(QString, alunno);
    QFETCH(Classi, dopo);
    QFETCH(QString, classeDopo);
    QFETCH(QString, alunnoDopo);
    {
        // The inner block destroys the first window before the next start, as a new run of the
        // program would.
        auto inizio = conClassi(prima);
        scegliChi(inizio.get(), classe, alunno);
        const numerello::ChiPratica chi = inizio->chi();
        // Choosing Ospite yields a ChiPratica that reports ospite() and has an empty pupil name.
        QCOMPARE(chi.ospite(), alunno == QStringLiteral("Ospite"));
        QCOMPARE(chi.alunno, chi.ospite() ? QString() : alunno);
        QSignalSpy scelta(inizio.get(), &Inizio::fasciaScelta);
        aiuti::scegli(inizio.get(), 0);
        // The choice is recorded only when go is pressed, and ricordato then returns the same
        // pupil.
        QTest::mouseClick(aiuti::figlio<QPushButton>(inizio.get(), "cmdvai"), Qt::LeftButton);
        QCOMPARE(scelta.size(), 1);
        QCOMPARE(Inizio::ricordato().alunno, chi.alunno);
    }
    // The next start.
    auto inizio = conClassi(dopo);
    auto* classi = aiuti::figlio<QComboBox>(inizio.get(), "cbclasse");
    // With no classes the class box is hidden, and its current text is empty.
    QCOMPARE(classi->isVisible(), !dopo.isEmpty());
    QCOMPARE(classi->currentText(), classeDopo);
    QCOMPARE(aiuti::figlio<QComboBox>(inizio.get(), "cbalunno")->currentText(), alunnoDopo);
    QCOMPARE(inizio->chi().ospite(), alunnoDopo == QStringLiteral("Ospite"));
}

void TestInizio::sceltaSenzaVaiNonRicordata() {
    {
        auto inizio = conClassi(kDueClassi);
        scegliChi(inizio.get(), 0, QStringLiteral("Alice Bianchi"));
        aiuti::scegli(inizio.get(), 0);
        QTest::mouseClick(aiuti::figlio<QPushButton>(inizio.get(), "cmdvai"), Qt::LeftButton);
    }
    {
        // Chosen, but the pupil never pressed go: the earlier choice stands.
        auto inizio = conClassi(kDueClassi);
        scegliChi(inizio.get(), 1, QStringLiteral("Marco Rossi"));
    }
    // The second window chose Marco but was destroyed without go, so ricordato still returns the
    // first window's choice of Alice in class 0.
    QCOMPARE(Inizio::ricordato(),
             (numerello::ChiPratica{QStringLiteral("4\u00aa A"), QStringLiteral("Alice Bianchi")}));
}

void TestInizio::avvisoDelRegistro() {
    auto inizio = conClassi({});
    auto* riga = aiuti::figlio<QLabel>(inizio.get(), "lblregistro");
    // The register line stays hidden until a notice is set.
    QVERIFY(!riga->isVisible());
    const QString detto = QStringLiteral(
        "Il registro \u00e8 in uso da un altro Numerello da troppo tempo: si pratica come Ospite.");
    inizio->setAvviso(detto);
    QVERIFY(riga->isVisible());
    QCOMPARE(riga->text(), detto);
    // Discreet: smaller than the labels round it, not in the red of a warning, and whole.
    QVERIFY(riga->font().pointSizeF() <
            aiuti::figlio<QLabel>(inizio.get(), "lblchi")->font().pointSizeF());
    // Only plain red is excluded; any other text colour passes.
    QVERIFY(riga->palette().color(QPalette::WindowText) != QColor(255, 0, 0));
    QVERIFY(riga->heightForWidth(riga->width()) <= riga->height());
    // Practice goes on as Ospite.
    QCOMPARE(aiuti::figlio<QComboBox>(inizio.get(), "cbalunno")->count(), 1);
    QVERIFY(inizio->chi().ospite());
    // An empty notice hides the line again.
    inizio->setAvviso({});
    QVERIFY(!riga->isVisible());
}

// Creates the application object a widget test needs, then runs every private slot in declaration
// order.
QTEST_MAIN(TestInizio)
#include "tst_inizio.moc"
