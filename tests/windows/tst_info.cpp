// SPDX-License-Identifier: GPL-3.0-or-later
// The About window: how it first appears, one window at most, and the ways it closes.

#include "aiuti.h"
#include "aspetto.h"
#include "forma.h"
#include "info.h"

#include <QFontDatabase>
#include <QFontInfo>
#include <QPointer>
#include <QTest>

using numerello::Info;

// Tests the About window from outside, through its static entry points: mostra shows it, aperta
// returns the open instance or null, and apri hands back a window that a test recolours or deletes
// itself. initTestCase prepares the look once, and cleanup closes everything after each test and
// each data row, so no Info window carries over. Each _data method fills QTest columns, and its
// test method QFETCHes them once per row. The contact row depends on contattoInfo applied to the
// build's contact macros, so the expected label counts and names are computed from that call
// rather than fixed.
class TestInfo : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test; the colour and font comparisons below assume the look it
    // prepares.
    void initTestCase() { numerello::preparaAspetto(); }
    // Runs after every test function and every data row, so a window left open by one row cannot
    // satisfy the next row's aperta() or single-window checks.
    void cleanup() { aiuti::chiudiTutto(); }

    void statoIniziale();
    void etichette_data();
    void emailDelProgetto();
    void etichette();
    void contatto_data();
    void contatto();
    void nessunaRigaVuota();
    void contorno_data();
    void contorno();
    void unaSola();
    void chiusura_data();
    void chiusura();
    void riapertaColColoreDiDisegno();
    void caratteriSostituiti_data();
    void caratteriSostituiti();
};

// Checks the first appearance in one pass: the window itself, the icon with the boxed label around
// it, the title, the rule under it, and the OK button.
void TestInfo::statoIniziale() {
    Info::mostra();
    QPointer<Info> info = Info::aperta();
    QVERIFY(!info.isNull());
    QCOMPARE(info->objectName(), QStringLiteral("info"));
    QCOMPARE(info->windowTitle(), QStringLiteral("Informazioni"));
    QCOMPARE(info->size(), QSize(433, 201));
    QCOMPARE(info->minimumSize(), info->maximumSize());  // a fixed dialog
    QVERIFY(!info->windowFlags().testFlag(Qt::WindowMinimizeButtonHint));
    QVERIFY(!info->windowFlags().testFlag(Qt::WindowMaximizeButtonHint));
    QVERIFY(info->windowFlags().testFlag(Qt::WindowCloseButtonHint));
    QVERIFY(!info->isModal());
    QCOMPARE(numerello::sfondo(info), QColor(192, 192, 255));
    QVERIFY(!info->windowIcon().isNull());

    QCOMPARE(aiuti::figlio<numerello::Riquadro>(info, "Image1")->geometry(), QRect(56, 32, 32, 32));
    QCOMPARE(aiuti::figlio<numerello::Riquadro>(info, "Image1")->immagine().risorsa,
             QStringLiteral(":/artwork/icona.svg"));
    QCOMPARE(aiuti::figlio<numerello::Riquadro>(info, "Image1")->immagine().dimensione,
             QSize(32, 32));
    // Label1 at (48,24,49,49) encloses Image1 at (56,32,32,32) with 8 pixels left and top and 9
    // right and bottom (right edge 96 against 87), so the empty boxed label frames the icon.
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(info, "Label1")->geometry(),
             QRect(48, 24, 49, 49));
    QVERIFY(aiuti::figlio<numerello::Etichetta>(info, "Label1")->text().isEmpty());
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(info, "Label1")->frameShape(), QFrame::Box);

    QCOMPARE(aiuti::figlio<numerello::Etichetta>(info, "Label10")->text(),
             QStringLiteral("Numerello di operazioni"));
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(info, "Label10")->geometry(),
             QRect(112, 32, 273, 33));
    // Only the horizontal alignment bits are compared, so any vertical alignment the label carries
    // does not affect the result.
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(info, "Label10")->alignment() &
                 Qt::AlignHorizontal_Mask,
             Qt::AlignHCenter);
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(info, "Label10")->font().family(),
             QStringLiteral("Comic Sans MS"));
    QCOMPARE(aiuti::figlio<numerello::Etichetta>(info, "Label10")->font().pointSizeF(), 18.0);
    QVERIFY(aiuti::figlio<numerello::Etichetta>(info, "Label10")->font().italic());

    // The rule starts at x 112, Label10's left edge, and ends at 384, its right edge (112+273-1),
    // so it spans exactly the width of the title.
    QCOMPARE(aiuti::figlio<numerello::Linea>(info, "Line1")->tratto(), QLine(112, 72, 384, 72));
    QCOMPARE(aiuti::figlio<numerello::Linea>(info, "Line1")->colore(), QColor(0, 0, 255));
    QCOMPARE(aiuti::figlio<numerello::Linea>(info, "Line1")->spessore(), 3);

    // The ampersand makes Alt+O this button's mnemonic, which the third row of chiusura uses to
    // close the window.
    QCOMPARE(aiuti::figlio<QPushButton>(info, "cmdok")->text(), QStringLiteral("&OK"));
    QCOMPARE(aiuti::figlio<QPushButton>(info, "cmdok")->geometry(), QRect(368, 168, 57, 25));
    QCOMPARE(numerello::facciaPulsante(aiuti::figlio<QPushButton>(info, "cmdok")),
             QColor(255, 255, 0));
}

// Each row holds the object name, expected geometry, text, and whether the label is right-aligned;
// names are right-aligned and values left-aligned, and each pair shares a y, with rows 24 pixels
// apart (88, 112, 136, 160).
void TestInfo::etichette_data() {
    QTest::addColumn<QString>("nome");
    QTest::addColumn<QRect>("posto");
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("aDestra");
    QTest::newRow("Label4: version name")
        << "Label4" << QRect(40, 88, 65, 17) << "versione: " << true;
    QTest::newRow("Label5: version") << "Label5" << QRect(112, 88, 25, 17) << "2.0" << false;
    QTest::newRow("Label8: date name") << "Label8" << QRect(64, 112, 41, 17) << "data: " << true;
    QTest::newRow("Label9: date") << "Label9" << QRect(112, 112, 113, 17) << "novembre 2005"
                                  << false;
    QTest::newRow("Label2: author name")
        << "Label2" << QRect(56, 136, 49, 17) << "autore: " << true;
    QTest::newRow("Label6: author, the project")
        << "Label6" << QRect(112, 136, 97, 17) << "Numerello" << false;
    // The contact row is there only when the build names a contact.
    if (const auto contatto = numerello::contattoInfo(NUMERELLO_CONTATTO, NUMERELLO_SITO)) {
        // The expected name and value are taken from contattoInfo itself, so these rows follow
        // whichever contact the build supplies.
        QTest::newRow("Label3: contact name")
            << "Label3" << QRect(40, 160, 65, 17) << numerello::testo(contatto->nome) << true;
        QTest::newRow("Label7: contact set by the build")
            << "Label7" << QRect(112, 160, 137, 17) << numerello::testo(contatto->valore) << false;
    }
}

// An empty nome column means contattoInfo must return no value; when both addresses are given, the
// last row expects the e-mail form to win over the web address.
void TestInfo::contatto_data() {
    QTest::addColumn<QString>("email");
    QTest::addColumn<QString>("sito");
    QTest::addColumn<QString>("nome");  // empty: no row
    QTest::addColumn<QString>("valore");
    QTest::newRow("nothing given: no row") << ""
                                           << ""
                                           << ""
                                           << "";
    QTest::newRow("e-mail address") << "a@b.it"
                                    << ""
                                    << "e-mail: "
                                    << "a@b.it";
    QTest::newRow("web address") << ""
                                 << "https://numerello.example"
                                 << "sito: "
                                 << "https://numerello.example";
    QTest::newRow("both: the e-mail address") << "a@b.it"
                                              << "https://numerello.example"
                                              << "e-mail: "
                                              << "a@b.it";
}

void TestInfo::contatto() {
    QFETCH(QString, email);
    QFETCH(QString, sito);
    QFETCH(QString, nome);
    QFETCH(QString, valore);
    // The UTF-8 arrays are kept in named locals so the string_views passed to contattoInfo point
    // at storage that outlives the call.
    const QByteArray e = email.toUtf8();
    const QByteArray s = sito.toUtf8();
    const auto contatto =
        numerello::contattoInfo(std::string_view(e.constData(), std::size_t(e.size())),
                                std::string_view(s.constData(), std::size_t(s.size())));
    // has_value must agree with whether a name was expected, so the first row checks the
    // empty-input case.
    QCOMPARE(contatto.has_value(), !nome.isEmpty());
    if (contatto) {
        QCOMPARE(numerello::testo(contatto->nome), nome);
        QCOMPARE(numerello::testo(contatto->valore), valore);
    }
}

void TestInfo::nessunaRigaVuota() {
    // No field name stands without a value beside it, whatever the build names.
    Info::mostra();
    Info* info = Info::aperta();
    const QList<numerello::Etichetta*> etichette = info->findChildren<numerello::Etichetta*>();
    int nomi = 0;
    for (numerello::Etichetta* nome : etichette) {
        // Only labels ending in ": " count as field names; values such as the version number are
        // skipped here.
        if (!nome->text().endsWith(QStringLiteral(": "))) {
            continue;
        }
        ++nomi;
        bool conValore = false;
        for (numerello::Etichetta* valore : etichette) {
            // The || accumulation makes one matching label enough: it must lie on the same y,
            // further right, and have some text.
            conValore = conValore || (valore != nome && valore->y() == nome->y() &&
                                      valore->x() > nome->x() && !valore->text().isEmpty());
        }
        QVERIFY2(conValore, qPrintable(nome->text()));
    }
    const bool contatto = numerello::contattoInfo(NUMERELLO_CONTATTO, NUMERELLO_SITO).has_value();
    // Version, date and author give 3 names; a configured contact adds a fourth.
    QCOMPARE(nomi, contatto ? 4 : 3);
    // Without a contact, both contact labels must be absent altogether, not merely empty.
    QCOMPARE(info->findChild<numerello::Etichetta*>(QStringLiteral("Label3")) != nullptr, contatto);
    QCOMPARE(info->findChild<QWidget*>(QStringLiteral("Label7")) != nullptr, contatto);
}

// The project's contact address stands on the "e-mail: " row, the fourth, whole.
void TestInfo::emailDelProgetto() {
    // The build's contact must contain '@', so contattoInfo chooses the e-mail form and Label3 is
    // expected to read "e-mail: ".
    QVERIFY(QByteArray(NUMERELLO_CONTATTO).contains('@'));
    QPointer<numerello::Info> info = numerello::Info::apri();
    auto* nome = info->findChild<numerello::Etichetta*>(QStringLiteral("Label3"));
    auto* valore = info->findChild<numerello::Etichetta*>(QStringLiteral("Label7"));
    QVERIFY(nome != nullptr);
    QVERIFY(valore != nullptr);
    QCOMPARE(nome->text(), QStringLiteral("e-mail: "));
    QCOMPARE(valore->text(), QStringLiteral(NUMERELLO_CONTATTO));
    // The value's width in its own font must not exceed the label's width, so a long address is
    // not cut off.
    QVERIFY(valore->fontMetrics().horizontalAdvance(valore->text()) <= valore->width());
    delete info;
}

void TestInfo::etichette() {
    QFETCH(QString, nome);
    QFETCH(QRect, posto);
    QFETCH(QString, testo);
    QFETCH(bool, aDestra);
    Info::mostra();
    auto* e = Info::aperta()->findChild<numerello::Etichetta*>(nome);
    QVERIFY(e != nullptr);
    QCOMPARE(e->geometry(), posto);
    QCOMPARE(e->text(), testo);
    // Names must be right-aligned and values left-aligned, as the aDestra column says.
    QCOMPARE(e->alignment() & Qt::AlignHorizontal_Mask, aDestra ? Qt::AlignRight : Qt::AlignLeft);
    QCOMPARE(e->font().family(), QStringLiteral("MS Sans Serif"));
    QCOMPARE(e->font().pointSizeF(), 9.75);
    QVERIFY(!e->autoFillBackground());
    // The names end where the values begin, less a small gap.
    if (aDestra) {
        // For a name, right()+1 is the first pixel after it: Label4 at x 40 with width 65 gives
        // 40+65 = 105, which leaves 7 pixels before the values at x 112.
        QCOMPARE(e->geometry().right() + 1, 105);
    } else {
        QCOMPARE(e->x(), 112);
    }
}

// The six lines run round the window clockwise, grey on the top and left and white on the right
// and bottom; the notch starts at x 360, y 160, 8 pixels left of and above the OK button at
// (368,168), so the button sits outside the outlined area.
void TestInfo::contorno_data() {
    aiuti::colonneContorno();
    const QColor& grigio = aiuti::kGrigioContorno;
    const QColor& bianco = aiuti::kBiancoContorno;
    QTest::newRow("Line2: top") << "Line2" << QLine(8, 8, 424, 8) << grigio;
    QTest::newRow("Line3: right") << "Line3" << QLine(424, 160, 424, 8) << bianco;
    QTest::newRow("Line4: notch top") << "Line4" << QLine(360, 160, 424, 160) << bianco;
    QTest::newRow("Line5: notch side") << "Line5" << QLine(360, 192, 360, 160) << bianco;
    QTest::newRow("Line6: bottom") << "Line6" << QLine(8, 192, 360, 192) << bianco;
    QTest::newRow("Line7: left") << "Line7" << QLine(8, 8, 8, 192) << grigio;
}

void TestInfo::contorno() {
    Info::mostra();
    // The row's name, line and colour are not fetched here; the checking is left to
    // aiuti::controllaContorno.
    aiuti::controllaContorno(*Info::aperta());
}

// Moves and recolours the open window, then calls mostra again: the same object must come back,
// and only one Info may exist.
void TestInfo::unaSola() {
    Info::mostra();
    QPointer<Info> prima = Info::aperta();
    // The offset of (17,9) is unlikely to match a default placement, so a window rebuilt or
    // re-placed by mostra would be detected.
    prima->move(prima->pos() + QPoint(17, 9));
    const QPoint posto = prima->pos();
    numerello::impostaSfondo(prima, QColor(1, 2, 3));
    Info::mostra();
    QCOMPARE(Info::aperta(), prima.data());
    QCOMPARE(aiuti::esistenti<Info>(), 1);
    // Shown again, it keeps its place and its colour.
    QCOMPARE(prima->pos(), posto);
    QCOMPARE(numerello::sfondo(prima), QColor(1, 2, 3));
}

void TestInfo::chiusura_data() {
    // modo selects how the window is closed: 0 clicks OK, 1 presses Escape, 2 presses Alt+O, and 3
    // calls close() as the title-bar button would.
    QTest::addColumn<int>("modo");
    QTest::newRow("OK clicked") << 0;
    QTest::newRow("Escape") << 1;
    QTest::newRow("Alt+O") << 2;
    QTest::newRow("title-bar close") << 3;
}

void TestInfo::chiusura() {
    QFETCH(int, modo);
    Info::mostra();
    QPointer<Info> info = Info::aperta();
    // Waits until the window is active, so the key clicks reach a window that has focus.
    QVERIFY(QTest::qWaitForWindowActive(info));
    switch (modo) {
        case 0:
            QTest::mouseClick(aiuti::figlio<QPushButton>(info, "cmdok"), Qt::LeftButton);
            break;
        case 1:
            QTest::keyClick(info, Qt::Key_Escape);
            break;
        case 2:
            QTest::keyClick(info, Qt::Key_O, Qt::AltModifier);
            break;
        default:
            info->close();
            break;
    }
    // A mnemonic presses its button with a short visible animation.
    QTRY_VERIFY(info.isNull());
    // Once the window is destroyed, aperta must no longer return it.
    QVERIFY(Info::aperta() == nullptr);
}

// Recolours a window obtained from apri, then closes and destroys it; the window that mostra
// builds afterwards must have the designed background again, so the colour does not pass from one
// instance to the next.
void TestInfo::riapertaColColoreDiDisegno() {
    numerello::impostaSfondo(Info::apri(), QColor(0, 255, 255));
    Info::mostra();
    Info::aperta()->close();
    aiuti::distruggiChiuse();
    Info::mostra();
    QCOMPARE(numerello::sfondo(Info::aperta()), QColor(192, 192, 255));
}

void TestInfo::caratteriSostituiti_data() {
    // Each row pairs a family with the substitute expected when that family is not installed.
    QTest::addColumn<QString>("famiglia");
    QTest::addColumn<QString>("sostituto");
    QTest::newRow("MS Sans Serif") << "MS Sans Serif"
                                   << "Liberation Sans";
    QTest::newRow("Comic Sans MS") << "Comic Sans MS"
                                   << "Comic Neue";
    QTest::newRow("Arial") << "Arial"
                           << "Liberation Sans";
}

void TestInfo::caratteriSostituiti() {
    QFETCH(QString, famiglia);
    QFETCH(QString, sostituto);
    // Where the family itself is installed it is used; otherwise its stand-in is registered and
    // is what a font of that family shows.
    const QString usata = QFontInfo(QFont(famiglia)).family();
    if (QFontDatabase::hasFamily(famiglia)) {
        QCOMPARE(usata, famiglia);
    } else {
        // The match ignores case, because the registered substitute names may be cased
        // differently.
        QVERIFY2(QFont::substitutes(famiglia).contains(sostituto, Qt::CaseInsensitive),
                 qPrintable(famiglia));
        QCOMPARE(usata, sostituto);
    }
}

// Creates the application object a widget test needs, then runs every private slot in declaration
// order.
QTEST_MAIN(TestInfo)
#include "tst_info.moc"
