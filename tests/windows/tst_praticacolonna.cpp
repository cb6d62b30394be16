// SPDX-License-Identifier: GPL-3.0-or-later
// Practice in column in the operations window: the switch from the row and back (each keeps
// its answers), whole operations of every kind typed on the keyboard as a pupil works them on
// paper (carries, borrows across zeros, partial products, a decimal product with its comma, a
// division with a zero in the quotient) and checked right; a wrong square marked with its
// sign, the coach's sentence for a slip it knows and its silence otherwise; a step shown with
// its sentence and the cursor waiting after it; the whole operation played to its end, and
// stopped half-way; an operation that stays in a row; mouse, Tab, arrows and Backspace; the
// questions before a new page or leaving; the new controls' places in every width; the squares'
// size in the designed window and in a larger one, where the paper takes the new room and the
// designed controls stay where they are.

#include "aiuti.h"
#include "aspetto.h"
#include "grigliacolonna.h"
#include "pratica.h"
#include "praticacolonna.h"
#include "quizza.h"
#include "segni.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>

#include <chrono>
#include <map>

using aiuti::figlio;
using numerello::Chi;
using numerello::GrigliaColonna;
using numerello::Marchio;
using numerello::Posto;
using numerello::PraticaColonna;
using numerello::Quizza;
using numerello::Verdetto;

namespace {

// The operations window of a range, switched to column practice, with a page of scripted
// operations.
struct Pagina {
    Quizza* quizza = nullptr;
    PraticaColonna* colonna = nullptr;
    GrigliaColonna* griglia = nullptr;
    QLabel* lblfrase = nullptr;
    QLabel* punteggio = nullptr;

    explicit Pagina(int fascia = 3) {
        aiuti::chiudiTutto();
        quizza = aiuti::vai(aiuti::nuovoInizio(), fascia);
        colonna = quizza->findChild<PraticaColonna*>();
        griglia = figlio<GrigliaColonna>(quizza, "griglia");
        lblfrase = figlio<QLabel>(quizza, "lblfrase");
        punteggio = figlio<QLabel>(quizza, "lblpunteggiocolonna");
        QTest::mouseClick(pulsante("cmdcolonna"), Qt::LeftButton);
    }
    QPushButton* pulsante(const char* nome) const { return figlio<QPushButton>(quizza, nome); }
    void pagina(const QStringList& operazioni) const {
        std::vector<std::string> elenco;
        for (const QString& o : operazioni) {
            elenco.push_back(o.toStdString());
        }
        colonna->nuoveOperazioni(elenco);
    }
    Marchio marchio(int riga, int colonnaGriglia) const {
        const numerello::Lavagna& l = *griglia->lavagna();
        return l.segni[l.indice(riga, colonnaGriglia)];
    }
    char scritto(int riga, int colonnaGriglia) const {
        return griglia->lavagna()->scritta(riga, colonnaGriglia).carattere;
    }
    Verdetto esito(std::size_t i = 0) const { return colonna->correzione().operazioni[i].esito; }
};

// Answers the question that the next action opens with the button of that object name, and
// keeps its object name.
void rispondi(QObject* contesto, const QString& pulsante, QString& domanda) {
    QTimer::singleShot(0, contesto, [pulsante, &domanda] {
        if (auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            domanda = scatola->objectName();
            scatola->findChild<QPushButton*>(pulsante)->click();
        }
    });
}

}  // namespace

class TestPraticaColonna : public QObject {
    Q_OBJECT
  private slots:
    void cleanupTestCase() { aiuti::chiudiTutto(); }

    void scambio();
    void tastiera_data();
    void tastiera();
    void quadrettoSbagliato_data();
    void quadrettoSbagliato();
    void unPasso();
    void tutta();
    void tuttaFermata();
    void inRiga();
    void nuovaPaginaDallaGriglia();
    void mouseETasti();
    void domande();
    void sviste_data();
    void sviste();
    void alPostoGiusto_data();
    void alPostoGiusto();
    void quadrettiPerLaStanza_data();
    void quadrettiPerLaStanza();
    void stanzaPiuGrande_data();
    void stanzaPiuGrande();
};

// The switch puts the paper over the box and the row controls away, and back; the answers
// written in the row stay there meanwhile.
void TestPraticaColonna::scambio() {
    Pagina p;
    auto* txt = figlio<numerello::Casella>(p.quizza, "txt");
    QVERIFY(figlio(p.quizza, "colonna")->isVisible());
    QVERIFY(!txt->isVisible());
    QVERIFY(!p.pulsante("cmdcorreggi")->isVisible());
    QVERIFY(p.pulsante("cmdcontrolla")->isVisible());
    QCOMPARE(p.pulsante("cmdcolonna")->toolTip(), QStringLiteral("In riga"));
    QTest::mouseClick(p.pulsante("cmdcolonna"), Qt::LeftButton);
    QVERIFY(txt->isVisible());
    QVERIFY(!figlio(p.quizza, "colonna")->isVisible());
    QVERIFY(!p.pulsante("cmdcontrolla")->isVisible());
    QVERIFY(p.pulsante("cmdcorreggi")->isVisible());
    QTest::mouseClick(p.pulsante("cmdadd2"), Qt::LeftButton);
    txt->setText(txt->text().replace(QStringLiteral("=\r\n"), QStringLiteral("= 1\r\n")));
    QTest::mouseClick(p.pulsante("cmdcolonna"), Qt::LeftButton);
    // The same page in column, from its first operation.
    QCOMPARE(p.colonna->correzione().operazioni.size(), std::size_t{10});
    QVERIFY(p.griglia->isVisible());
    QCOMPARE(figlio<QLabel>(p.quizza, "lblnumero")->text(), QStringLiteral("1 di 10"));
    QTest::mouseClick(p.pulsante("cmddopo"), Qt::LeftButton);
    QCOMPARE(p.colonna->attuale(), std::size_t{1});
    QTest::mouseClick(p.pulsante("cmdcolonna"), Qt::LeftButton);
    QVERIFY(txt->text().contains(QStringLiteral("= 1\r\n")));
    // Ctrl+Enter checks the row again.
    QTest::keyClick(txt, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(p.quizza->findChild<numerello::Pratica*>()->corretta());
}

void TestPraticaColonna::tastiera_data() {
    QTest::addColumn<QString>("operazione");
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<bool>("riporti");
    // Results from the right, each partial product from its right, a division's quotient digit
    // then the remainder (left to right) and the digit brought down.
    QTest::newRow("addition with a carry") << "47 + 38 ="
                                           << "58" << false;
    QTest::newRow("three addends, the carries asked for") << "958 + 67 + 5 ="
                                                          << "023101" << true;
    QTest::newRow("three addends, carries left out") << "958 + 67 + 5 ="
                                                     << "0301" << false;
    QTest::newRow("subtraction borrowing across a zero") << "503 - 278 ="
                                                         << "522" << false;
    QTest::newRow("subtraction with the borrows written") << "503 - 278 ="
                                                          << "95422" << true;
    QTest::newRow("subtraction down to a thousand") << "1.000 - 1 ="
                                                    << "999" << false;
    QTest::newRow("decimal subtraction: the zero, then the comma") << "12,5 - 3,75 ="
                                                                   << "057,8" << false;
    QTest::newRow("multiplication by two digits") << "347 x 56 ="
                                                  << "2802537123491" << false;
    QTest::newRow("multiplication with a 0 in the multiplier") << "1.234 x 506 ="
                                                               << "4047"
                                                                  "0000"
                                                                  "0716"
                                                                  "404426"
                                                               << false;
    QTest::newRow("decimal product") << "2,5 x 1,3 ="
                                     << "575252,3" << false;
    QTest::newRow("decimal product by one digit") << "0,75 x 3 ="
                                                  << "52,2" << false;
    QTest::newRow("division with a zero in the quotient") << "4.215 : 7 ="
                                                          << "60105211" << false;
    QTest::newRow("division by two digits with a zero in the quotient") << "9.876 : 32 ="
                                                                        << "3270682020" << false;
    QTest::newRow("one key too many at the end leaves the last digit") << "9.958 - 9.387 ="
                                                                       << "1750" << false;
}

void TestPraticaColonna::tastiera() {
    QFETCH(QString, operazione);
    QFETCH(QString, tasti);
    QFETCH(bool, riporti);
    Pagina p;
    figlio<QCheckBox>(p.quizza, "chkriporti")->setChecked(riporti);
    p.pagina({operazione});
    QVERIFY(p.griglia->hasFocus());
    QTest::keyClicks(p.griglia, tasti);
    QVERIFY(p.colonna->risposteScritte());
    QTest::mouseClick(p.pulsante("cmdcontrolla"), Qt::LeftButton);
    QCOMPARE(p.esito(), Verdetto::giusta);
    QCOMPARE(p.lblfrase->text(), QStringLiteral("Giusta! Ottimo lavoro"));
    QCOMPARE(p.punteggio->text(), QStringLiteral("1 su 1"));
    // Every square the pupil had to write is marked right, and no square wrong.
    const numerello::Lavagna& l = *p.griglia->lavagna();
    for (int r = 0; r < l.soluzione.righe; ++r) {
        for (int c = 0; c < l.soluzione.colonne; ++c) {
            QVERIFY(p.marchio(r, c) != Marchio::sbagliato);
            if (p.griglia->obbligatorio(r, c)) {
                QCOMPARE(p.marchio(r, c), Marchio::giusto);
            }
        }
    }
    // All ten of a page right, and the mascot says so.
    QVERIFY(figlio(p.quizza, "fumetto")->isVisible());
}

void TestPraticaColonna::quadrettoSbagliato_data() {
    QTest::addColumn<QString>("operazione");
    QTest::addColumn<QString>("tasti");
    QTest::addColumn<int>("riga");
    QTest::addColumn<int>("colonna");
    QTest::addColumn<QString>("consiglio");  // empty: the coach stays silent
    QTest::newRow("a carry forgotten")
        << "326 + 48 ="
        << "463" << 3 << 2 << "Guarda le decine: forse hai dimenticato il riporto?";
    QTest::newRow("0 - n written as n")
        << "503 - 278 ="
        << "573" << 3 << 1
        << "Guarda le decine: forse hai scritto che 0 meno un numero fa quel numero, invece di "
           "fare un prestito?";
    QTest::newRow("a wrong guess") << "47 + 38 ="
                                   << "91" << 3 << 2 << QString();
}

// A wrong square gets a cross and its tint; the right one beside it a tick; the coach names a
// slip it knows in the mascot's bubble, and stays silent for a guess.
void TestPraticaColonna::quadrettoSbagliato() {
    QFETCH(QString, operazione);
    QFETCH(QString, tasti);
    QFETCH(int, riga);
    QFETCH(int, colonna);
    QFETCH(QString, consiglio);
    Pagina p;
    p.pagina({operazione, QStringLiteral("7 + 8 =")});
    QTest::keyClicks(p.griglia, tasti);
    QTest::mouseClick(p.pulsante("cmdcontrolla"), Qt::LeftButton);
    QVERIFY(p.griglia->hasFocus());  // the keyboard stays on the paper
    QCOMPARE(p.esito(), Verdetto::sbagliata);
    QCOMPARE(p.marchio(riga, colonna), Marchio::sbagliato);
    QCOMPARE(p.punteggio->text(), QStringLiteral("0 su 2"));
    QVERIFY(p.lblfrase->text().startsWith(QStringLiteral("Guarda la croce")) ||
            p.lblfrase->text().startsWith(QStringLiteral("Guarda le croci")));
    auto* fumetto = figlio<numerello::Fumetto>(p.quizza, "fumetto");
    QCOMPARE(fumetto->isVisible(), !consiglio.isEmpty());
    if (!consiglio.isEmpty()) {
        QVERIFY2(fumetto->testo().endsWith(consiglio), qPrintable(fumetto->testo()));
    }
    // The square put right loses its mark, and the bubble goes.
    p.griglia->setCursore({riga, colonna, false});
    QTest::keyClick(p.griglia, Qt::Key_Delete);
    QCOMPARE(p.marchio(riga, colonna), Marchio::nessuno);
    QVERIFY(!fumetto->isVisible());
}

// "Un passo" writes the next step in the colour of what is shown, says it, and leaves the
// cursor on what follows; an operation finished with help does not count.
void TestPraticaColonna::unPasso() {
    Pagina p;
    p.pagina({QStringLiteral("47 + 38 =")});
    QTest::mouseClick(p.pulsante("cmdpasso"), Qt::LeftButton);
    QCOMPARE(p.lblfrase->text(), QStringLiteral("Unità: 7 + 8 = 15, scrivi 5 e riporti 1"));
    QCOMPARE(p.scritto(3, 2), '5');
    QCOMPARE(p.scritto(0, 1), '1');
    const numerello::Lavagna& l = *p.griglia->lavagna();
    QCOMPARE(l.chi[l.indice(3, 2)], Chi::mostrato);
    QCOMPARE(p.griglia->cursore(), (Posto{3, 1, false}));
    QTest::keyClicks(p.griglia, QStringLiteral("8"));
    QCOMPARE(p.griglia->passoSeguente(), -1);
    QTest::mouseClick(p.pulsante("cmdpasso"), Qt::LeftButton);
    QCOMPARE(p.lblfrase->text(), QStringLiteral("È tutta scritta: premi Controlla"));
    QTest::keyClick(p.griglia, Qt::Key_Return, Qt::ControlModifier);  // as "Controlla"
    QCOMPARE(p.esito(), Verdetto::vuota);
    QCOMPARE(p.punteggio->text(), QStringLiteral("0 su 1"));
    // A step after a wrong digit writes the right one over it.
    p.pagina({QStringLiteral("47 + 38 =")});
    QTest::keyClicks(p.griglia, QStringLiteral("6"));
    QTest::mouseClick(p.pulsante("cmdpasso"), Qt::LeftButton);
    QCOMPARE(p.scritto(3, 2), '5');
}

// "Tutta" plays every step from a clean paper to the end, one sentence after the other.
void TestPraticaColonna::tutta() {
    Pagina p;
    p.colonna->setRitmo(std::chrono::milliseconds(0));
    p.pagina({QStringLiteral("4.215 : 7 =")});
    QTest::keyClicks(p.griglia, QStringLiteral("9"));
    QTest::mouseClick(p.pulsante("cmdtutta"), Qt::LeftButton);
    QVERIFY(p.colonna->suona());
    QCOMPARE(p.pulsante("cmdtutta")->text(), QStringLiteral("Ferma"));
    QTRY_VERIFY(!p.colonna->suona());
    QCOMPARE(p.griglia->passoSeguente(), -1);
    QCOMPARE(p.lblfrase->text(), QStringLiteral("Il resto è 1: scrivilo dopo la r"));
    QCOMPARE(p.scritto(1, 4), '6');  // the wrong 9 is gone while the operation is shown
    QCOMPARE(p.scritto(1, 5), '0');
    // Played to its end, "Ferma" still gives the pupil's work back.
    QCOMPARE(p.pulsante("cmdtutta")->text(), QStringLiteral("Ferma"));
    QTest::mouseClick(p.pulsante("cmdtutta"), Qt::LeftButton);
    QCOMPARE(p.pulsante("cmdtutta")->text(), QStringLiteral("Tutta"));
    QCOMPARE(p.scritto(1, 4), '9');
    QCOMPARE(p.scritto(1, 5), ' ');
}

// Pressed again, "Ferma" stops the play and gives the pupil's work back as it was; another
// operation, or the pupil writing, stops it too and leaves the paper as it is.
void TestPraticaColonna::tuttaFermata() {
    Pagina p;
    p.colonna->setRitmo(std::chrono::hours(1));
    p.pagina({QStringLiteral("856 + 80 ="), QStringLiteral("47 + 38 =")});
    QTest::keyClicks(p.griglia, QStringLiteral("639"));  // 936, written from the units
    QTest::mouseClick(p.pulsante("cmdtutta"), Qt::LeftButton);
    QVERIFY(p.colonna->suona());
    QCOMPARE(p.griglia->passoSeguente(), 1);
    QCOMPARE(p.scritto(3, 3), '6');
    QCOMPARE(p.scritto(3, 2), ' ');
    QTest::mouseClick(p.pulsante("cmdtutta"), Qt::LeftButton);
    QVERIFY(!p.colonna->suona());
    QCOMPARE(p.scritto(3, 3), '6');
    QCOMPARE(p.scritto(3, 2), '3');
    QCOMPARE(p.scritto(3, 1), '9');
    QCOMPARE(p.griglia->passoSeguente(), 1);  // the units were right
    QTest::mouseClick(p.pulsante("cmdtutta"), Qt::LeftButton);
    QVERIFY(p.colonna->suona());
    QTest::mouseClick(p.pulsante("cmddopo"), Qt::LeftButton);
    QVERIFY(!p.colonna->suona());
    // The pupil writing stops it too.
    QTest::mouseClick(p.pulsante("cmdtutta"), Qt::LeftButton);
    QVERIFY(p.colonna->suona());
    QTest::keyClicks(p.griglia, QStringLiteral("8"));
    QVERIFY(!p.colonna->suona());
}

// By 10, 100 and 1.000 an operation stays in a row, with one box for its result.
void TestPraticaColonna::inRiga() {
    Pagina p(6);
    p.pagina({QStringLiteral("45,6 x 100 ="), QStringLiteral("47 + 38 =")});
    QVERIFY(!p.griglia->isVisible());
    auto* txtriga = figlio<QLineEdit>(p.quizza, "txtriga");
    QVERIFY(txtriga->isVisible());
    QCOMPARE(figlio<QLabel>(p.quizza, "lbloperazione")->text(), QStringLiteral("45,6 x 100 ="));
    QTest::keyClicks(txtriga, QStringLiteral("456"));
    QTest::keyClick(txtriga, Qt::Key_Return);
    QCOMPARE(p.esito(), Verdetto::sbagliata);
    QCOMPARE(figlio<QLabel>(p.quizza, "lblsegnoriga")->text(), QStringLiteral("\u2718"));
    // The mark and the sentence are drawn in their colours: a label writes in WindowText.
    QCOMPARE(figlio<QLabel>(p.quizza, "lblsegnoriga")->palette().color(QPalette::WindowText),
             numerello::colore(numerello::kColoreSbagliato));
    QCOMPARE(p.lblfrase->palette().color(QPalette::WindowText),
             numerello::colore(numerello::colori::blu));
    QCOMPARE(p.lblfrase->text(), QStringLiteral("Non è giusta: riprova"));
    QTest::keyClicks(txtriga, QStringLiteral("0"));
    QTest::keyClick(txtriga, Qt::Key_Return);
    QCOMPARE(p.esito(), Verdetto::giusta);
    QCOMPARE(figlio<QLabel>(p.quizza, "lblsegnoriga")->text(), QStringLiteral("\u2714"));
    QCOMPARE(figlio<QLabel>(p.quizza, "lblsegnoriga")->palette().color(QPalette::WindowText),
             numerello::colore(numerello::kColoreGiusto));
    QCOMPARE(p.lblfrase->text(), QStringLiteral("Giusta! Ottimo lavoro"));
    QTest::mouseClick(p.pulsante("cmdpasso"), Qt::LeftButton);
    QCOMPARE(p.lblfrase->text(), QStringLiteral("Per 100 la virgola va 2 posti a destra: 4.560"));
    // Its answer stays when the pupil goes on and comes back.
    QTest::mouseClick(p.pulsante("cmddopo"), Qt::LeftButton);
    QVERIFY(p.griglia->isVisible());
    QTest::mouseClick(p.pulsante("cmdprima"), Qt::LeftButton);
    QCOMPARE(txtriga->text(), QStringLiteral("4560"));
}

// A click chooses a square; Tab goes on in the order of the work; arrows move to the nearest
// square to write; Backspace rubs out the digit before the cursor.
// A new page whose first operation stays in a row, asked for while the pupil writes on the paper
// (the keyboard on the grid): the paper gives the keyboard up without touching the operation
// that went, and the row takes it.
void TestPraticaColonna::nuovaPaginaDallaGriglia() {
    Pagina p(6);
    p.quizza->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(p.quizza));
    p.pagina({QStringLiteral("47 + 38 ="), QStringLiteral("45,6 x 100 =")});
    p.griglia->setFocus();
    QVERIFY(p.griglia->hasFocus());
    QTest::keyClicks(p.griglia, QStringLiteral("5"));
    p.pagina({QStringLiteral("45,6 x 100 ="), QStringLiteral("47 + 38 =")});
    QVERIFY(!p.griglia->isVisible());
    QCOMPARE(p.griglia->lavagna(), nullptr);
    QVERIFY(!p.griglia->hasFocus());
    QVERIFY(figlio<QLineEdit>(p.quizza, "txtriga")->isVisible());
    QVERIFY(!p.colonna->risposteScritte());
}

void TestPraticaColonna::mouseETasti() {
    Pagina p;
    p.pagina({QStringLiteral("347 x 56 =")});
    // The first partial product from its right.
    QCOMPARE(p.griglia->cursore(), (Posto{3, 4, false}));
    QTest::mouseClick(p.griglia, Qt::LeftButton, {}, p.griglia->rettangolo(4, 2).center());
    QCOMPARE(p.griglia->cursore(), (Posto{4, 2, false}));
    // A square of the factors is not the pupil's: the click leaves the cursor where it was.
    QTest::mouseClick(p.griglia, Qt::LeftButton, {}, p.griglia->rettangolo(0, 3).center());
    QCOMPARE(p.griglia->cursore(), (Posto{4, 2, false}));
    QTest::keyClick(p.griglia, Qt::Key_Tab);
    QCOMPARE(p.griglia->cursore(), (Posto{4, 1, false}));
    QTest::keyClick(p.griglia, Qt::Key_Backtab);
    QCOMPARE(p.griglia->cursore(), (Posto{4, 2, false}));
    QTest::keyClick(p.griglia, Qt::Key_Up);
    QCOMPARE(p.griglia->cursore(), (Posto{3, 2, false}));
    QTest::keyClick(p.griglia, Qt::Key_Right);
    QCOMPARE(p.griglia->cursore(), (Posto{3, 3, false}));
    QTest::keyClick(p.griglia, Qt::Key_Up);
    QCOMPARE(p.griglia->cursore(), (Posto{2, 2, false}));  // the sum's carry, small
    // A carry written goes on to the digit that follows it on paper.
    QTest::keyClicks(p.griglia, QStringLiteral("1"));
    QCOMPARE(p.griglia->cursore(), (Posto{5, 2, false}));
    // Typing the first product, then rubbing out its last digit.
    QTest::mouseClick(p.griglia, Qt::LeftButton, {}, p.griglia->rettangolo(3, 4).center());
    QTest::keyClicks(p.griglia, QStringLiteral("28"));
    QCOMPARE(p.griglia->cursore(), (Posto{3, 2, false}));
    QTest::keyClick(p.griglia, Qt::Key_Backspace);
    QCOMPARE(p.scritto(3, 3), ' ');
    QCOMPARE(p.griglia->cursore(), (Posto{3, 3, false}));
    QCOMPARE(p.scritto(3, 4), '2');
    // The last square: Tab leaves the paper for the next control.
    p.griglia->setCursore({5, 0, false});
    QTest::keyClick(p.griglia, Qt::Key_Tab);
    QVERIFY(!p.griglia->hasFocus());
}

// With something written, a new page and leaving ask first, as in a row; No keeps the work.
void TestPraticaColonna::domande() {
    Pagina p;
    QTest::mouseClick(p.pulsante("cmdadd2"), Qt::LeftButton);
    QTest::keyClicks(p.griglia, QStringLiteral("1"));
    QString domanda;
    rispondi(p.quizza, QStringLiteral("no"), domanda);
    QTest::mouseClick(p.pulsante("cmdsott"), Qt::LeftButton);
    QCOMPARE(domanda, QStringLiteral("domandaCambio"));
    QVERIFY(p.colonna->risposteScritte());
    domanda.clear();
    rispondi(p.quizza, QStringLiteral("no"), domanda);
    QTest::mouseClick(p.pulsante("cmdesci"), Qt::LeftButton);
    QCOMPARE(domanda, QStringLiteral("domandaUscita"));
    QVERIFY(p.quizza->isVisible());
    domanda.clear();
    rispondi(p.quizza, QStringLiteral("si"), domanda);
    QTest::mouseClick(p.pulsante("cmdsott"), Qt::LeftButton);
    QCOMPARE(domanda, QStringLiteral("domandaCambio"));
    QVERIFY(!p.colonna->risposteScritte());
}

void TestPraticaColonna::sviste_data() {
    QTest::addColumn<QStringList>("controlli");  // "operation:keys", checked in this order
    QTest::addColumn<QString>("riassunto");      // empty: no summary shown
    QTest::newRow("two operations with two slips")
        << QStringList{QStringLiteral("0:463"), QStringLiteral("1:573")}
        << QStringLiteral("Sviste: 1 riporto dimenticato, 1 sottrazione dallo zero sbagliata");
    QTest::newRow("one corrected and checked again")
        << QStringList{QStringLiteral("0:463"), QStringLiteral("1:573"), QStringLiteral("1:522")}
        << QStringLiteral("Sviste: 1 riporto dimenticato");
    QTest::newRow("the same slip checked twice")
        << QStringList{QStringLiteral("0:463"), QStringLiteral("0:463")}
        << QStringLiteral("Sviste: 1 riporto dimenticato");
    QTest::newRow("the same slip in two operations")
        << QStringList{QStringLiteral("0:463"), QStringLiteral("3:33")}
        << QStringLiteral("Sviste: 2 riporti dimenticati");
    QTest::newRow("a wrong guess") << QStringList{QStringLiteral("2:91")} << QString();
    QTest::newRow("a right operation") << QStringList{QStringLiteral("2:58")} << QString();
}

// The teacher's summary under the paper, once every operation of the page is checked, counts
// the slip of each operation's latest check, in the words and lettering of row practice;
// nothing without slips, and a new page clears it.
void TestPraticaColonna::sviste() {
    QFETCH(QStringList, controlli);
    QFETCH(QString, riassunto);
    Pagina p;
    p.pagina({QStringLiteral("326 + 48 ="), QStringLiteral("503 - 278 ="),
              QStringLiteral("47 + 38 ="), QStringLiteral("18 + 25 =")});
    auto* sviste = figlio<QLabel>(p.quizza, "lblsvistecolonna");
    std::map<std::size_t, Posto> inizio;  // where each operation's result begins
    for (const QString& controllo : controlli) {
        const std::size_t i = controllo.section(QLatin1Char(':'), 0, 0).toUInt();
        p.colonna->vaiA(i);
        inizio.try_emplace(i, p.griglia->lavagna()->cursore);
        p.griglia->setCursore(inizio.at(i));
        QTest::keyClicks(p.griglia, controllo.section(QLatin1Char(':'), 1));
        QTest::mouseClick(p.pulsante("cmdcontrolla"), Qt::LeftButton);
    }
    // Nothing while an operation of the page is still to be checked: the page is not done.
    QVERIFY(!sviste->isVisible());
    for (std::size_t i = 0; i < 4; ++i) {
        if (!inizio.contains(i)) {
            p.colonna->vaiA(i);
            QTest::mouseClick(p.pulsante("cmdcontrolla"), Qt::LeftButton);
        }
    }
    QCOMPARE(sviste->isVisible(), !riassunto.isEmpty());
    if (!riassunto.isEmpty()) {
        QCOMPARE(sviste->text(), riassunto);
        QCOMPARE(sviste->font(), figlio<QLabel>(p.quizza, "lblsviste")->font());
        QVERIFY(sviste->wordWrap());
        // Under the paper, clear of the pupil's squares and sentence.
        QVERIFY(!sviste->geometry().intersects(p.griglia->geometry()));
        QVERIFY(!sviste->geometry().intersects(p.lblfrase->geometry()));
    }
    QString domanda;
    rispondi(p.quizza, QStringLiteral("si"), domanda);
    QTest::mouseClick(p.pulsante("cmdsott"), Qt::LeftButton);
    QVERIFY(!sviste->isVisible());
}

void TestPraticaColonna::alPostoGiusto_data() {
    QTest::addColumn<int>("fascia");
    QTest::newRow("narrowest window") << 0;
    QTest::newRow("narrowed picture box") << 5;
    QTest::newRow("widest window") << 7;
}

// The new controls lie inside the outline, clear of every designed control and of each other;
// the switch stands against the practice buttons, the paper over the text box.
void TestPraticaColonna::alPostoGiusto() {
    QFETCH(int, fascia);
    Pagina p(fascia);
    const QRect contenuto(10, 10, p.quizza->width() - 20, 348);
    const QList<QWidget*> nuovi = {p.pulsante("cmdcolonna"),       p.pulsante("cmdcontrolla"),
                                   p.pulsante("cmdpasso"),         p.pulsante("cmdtutta"),
                                   figlio(p.quizza, "chkriporti"), figlio(p.quizza, "colonna")};
    QList<QWidget*> altri;
    for (QWidget* w : p.quizza->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (w->isVisible() && qobject_cast<numerello::Linea*>(w) == nullptr && !nuovi.contains(w)) {
            altri.append(w);
        }
    }
    for (QWidget* nuovo : nuovi) {
        QVERIFY2(contenuto.contains(nuovo->geometry()), qPrintable(nuovo->objectName()));
        for (QWidget* w : altri) {
            QVERIFY2(!nuovo->geometry().intersects(w->geometry()),
                     qPrintable(nuovo->objectName() + QStringLiteral(" on ") + w->objectName()));
        }
        for (QWidget* altro : nuovi) {
            QVERIFY(altro == nuovo || !altro->geometry().intersects(nuovo->geometry()));
        }
    }
    const QRect box = figlio(p.quizza, "txt")->geometry();
    QCOMPARE(figlio(p.quizza, "colonna")->geometry().left(), box.left());
    QCOMPARE(figlio(p.quizza, "colonna")->geometry().right(), box.right());
    QCOMPARE(figlio(p.quizza, "colonna")->geometry().top(), box.top());
    const int stacco = p.pulsante("cmdsoluzioni")->geometry().left() -
                       p.pulsante("cmdcolonna")->geometry().right();
    QCOMPARE(stacco, p.pulsante("cmdcorreggi")->geometry().left() -
                         p.pulsante("cmdsoluzioni")->geometry().right());

    // A long summary of the slips stays inside the paper, whole, clear of everything on it.
    p.pagina(
        {QStringLiteral("326 + 48 ="), QStringLiteral("503 - 278 ="), QStringLiteral("52 - 17 =")});
    for (const auto& [i, tasti] : {std::pair{0, "463"}, std::pair{1, "573"}, std::pair{2, "54"}}) {
        p.colonna->vaiA(static_cast<std::size_t>(i));
        QTest::keyClicks(p.griglia, QString::fromLatin1(tasti));
        QTest::mouseClick(p.pulsante("cmdcontrolla"), Qt::LeftButton);
    }
    QCoreApplication::processEvents();  // the paper lays itself out again
    auto* sviste = figlio<QLabel>(p.quizza, "lblsvistecolonna");
    QVERIFY(sviste->isVisible());
    QCOMPARE(sviste->text().count(QLatin1Char(',')), 2);
    QWidget* carta = figlio(p.quizza, "colonna");
    QVERIFY(carta->contentsRect().contains(sviste->geometry()));
    QVERIFY2(sviste->height() >= sviste->heightForWidth(sviste->width()),
             qPrintable(QStringLiteral("%1 < %2")
                            .arg(sviste->height())
                            .arg(sviste->heightForWidth(sviste->width()))));
    for (QWidget* w : carta->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        QVERIFY2(w == sviste || !w->isVisible() || !w->geometry().intersects(sviste->geometry()),
                 qPrintable(w->objectName()));
    }
}

// The squares of whole pages of a kind, in the designed window or a larger one: never smaller
// than the row says (the tallest grids, decimal multiplications of four-digit factors, at least
// 14 px in the designed window), never larger than the largest square, and the whole grid on
// the paper. A full screen gives every operation the largest square.
void TestPraticaColonna::quadrettiPerLaStanza_data() {
    QTest::addColumn<int>("fascia");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<QSize>("dimensione");  // invalid: the designed size
    QTest::addColumn<int>("minimo");
    const QSize progettata;
    const QSize schermo(1920, 1050);
    QTest::newRow("100, additions, designed") << 0 << "cmdadd3" << progettata << 26;
    QTest::newRow("999.999, multiplications by three digits, designed")
        << 5 << "cmdmolt3" << progettata << 18;
    QTest::newRow("9.999 decimals, multiplications, designed")
        << 7 << "cmdmolt1" << progettata << 14;
    QTest::newRow("999 decimals, multiplications, designed") << 6 << "cmdmolt1" << progettata << 14;
    QTest::newRow("999.999, divisions by two digits, designed")
        << 5 << "cmddiv2" << progettata << 18;
    QTest::newRow("100, additions, full screen")
        << 0 << "cmdadd3" << schermo << GrigliaColonna::kLatoMassimo;
    QTest::newRow("9.999 decimals, multiplications, full screen")
        << 7 << "cmdmolt1" << schermo << GrigliaColonna::kLatoMassimo;
    QTest::newRow("999.999, divisions by two digits, full screen")
        << 5 << "cmddiv2" << schermo << GrigliaColonna::kLatoMassimo;
    QTest::newRow("999.999, multiplications by three digits, 1366 x 740")
        << 5 << "cmdmolt3" << QSize(1366, 740) << 50;
}

void TestPraticaColonna::quadrettiPerLaStanza() {
    QFETCH(int, fascia);
    QFETCH(QString, tipo);
    QFETCH(QSize, dimensione);
    QFETCH(int, minimo);
    Pagina p(fascia);
    if (dimensione.isValid()) {
        p.quizza->resize(dimensione);
    }
    p.quizza->casuale() = numerello::Casuale(20051109);
    int piuPiccolo = GrigliaColonna::kLatoMassimo + 1;
    for (int pagina = 0; pagina < 10; ++pagina) {
        p.pulsante(qPrintable(tipo))->click();
        for (std::size_t i = 0; i < 10; ++i) {
            p.colonna->vaiA(i);
            QCoreApplication::processEvents();
            const numerello::Lavagna* l = p.griglia->lavagna();
            if (l == nullptr) {
                continue;
            }
            const QRect tutta =
                p.griglia->rettangolo(0, 0) |
                p.griglia->rettangolo(l->soluzione.righe - 1, l->soluzione.colonne - 1);
            QVERIFY(p.griglia->rect().contains(tutta));
            piuPiccolo = std::min(piuPiccolo, p.griglia->rettangolo(0, 0).width());
        }
    }
    QVERIFY2(piuPiccolo >= minimo, qPrintable(QString::number(piuPiccolo)));
    QVERIFY(piuPiccolo <= GrigliaColonna::kLatoMassimo);
}

void TestPraticaColonna::stanzaPiuGrande_data() {
    QTest::addColumn<int>("fascia");
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<bool>("spostata");  // the paper leaves the text box
    QTest::newRow("narrowest window, full screen") << 0 << QSize(1920, 1050) << true;
    QTest::newRow("widest window, full screen") << 7 << QSize(1920, 1050) << true;
    QTest::newRow("narrowed picture box, tall and narrow") << 5 << QSize(814, 1000) << true;
    QTest::newRow("narrowest window, a little larger") << 0 << QSize(800, 420) << false;
}

// In a larger window the designed controls keep their places, the paper and its buttons take
// room of their own, inside the window and clear of everything else; back to the designed size,
// the paper is over the text box again.
void TestPraticaColonna::stanzaPiuGrande() {
    QFETCH(int, fascia);
    QFETCH(QSize, dimensione);
    QFETCH(bool, spostata);
    Pagina p(fascia);
    p.pagina({QStringLiteral("22,609 x 39,134 ="), QStringLiteral("326 + 48 =")});
    const QList<QWidget*> nuovi = {p.pulsante("cmdcontrolla"), p.pulsante("cmdpasso"),
                                   p.pulsante("cmdtutta"), figlio(p.quizza, "chkriporti"),
                                   figlio(p.quizza, "colonna")};
    std::map<QWidget*, QRect> progettati;
    for (QWidget* w : p.quizza->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!nuovi.contains(w) && !w->isWindow()) {
            progettati[w] = w->geometry();
        }
    }
    const QRect sopraLaCasella = figlio(p.quizza, "colonna")->geometry();
    const int latoProgettato = p.griglia->rettangolo(0, 0).width();

    p.quizza->resize(dimensione);
    QCoreApplication::processEvents();
    QCOMPARE(p.quizza->size(), dimensione);
    for (const auto& [w, posto] : progettati) {
        QVERIFY2(w->geometry() == posto, qPrintable(w->objectName()));
    }
    const QRect finestra = p.quizza->rect();
    for (QWidget* nuovo : nuovi) {
        QVERIFY2(finestra.contains(nuovo->geometry()), qPrintable(nuovo->objectName()));
        for (const auto& [w, posto] : progettati) {
            QVERIFY2(!w->isVisible() || !nuovo->geometry().intersects(posto),
                     qPrintable(nuovo->objectName() + QStringLiteral(" on ") + w->objectName()));
        }
        for (QWidget* altro : nuovi) {
            QVERIFY(altro == nuovo || !altro->geometry().intersects(nuovo->geometry()));
        }
    }
    QCOMPARE(figlio(p.quizza, "colonna")->geometry() != sopraLaCasella, spostata);
    const qreal puntiProgettati = 9;
    if (spostata) {
        // Larger squares, and larger writing on the paper to go with them.
        QVERIFY(p.griglia->rettangolo(0, 0).width() > latoProgettato);
        QVERIFY(p.lblfrase->font().pointSizeF() > puntiProgettati);
    }

    p.quizza->resize(p.quizza->minimumSize());
    QCoreApplication::processEvents();
    QCOMPARE(figlio(p.quizza, "colonna")->geometry(), sopraLaCasella);
    QCOMPARE(p.griglia->rettangolo(0, 0).width(), latoProgettato);
    QCOMPARE(p.lblfrase->font().pointSizeF(), puntiProgettati);
}

QTEST_MAIN(TestPraticaColonna)
#include "tst_praticacolonna.moc"
