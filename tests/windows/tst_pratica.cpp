// SPDX-License-Identifier: GPL-3.0-or-later
// Practice in the operations window, in all eight ranges: answers typed into the text box,
// checked with the button and with Ctrl+Enter (some wrong, a line left blank, an operation
// changed), checked again after fixing, the mascot's cheer, the solutions for the teacher, and
// a kind click taking everything away; marks in a margin of their own, clear of the widest
// lines, out of date after an edit, and for a deleted line; clicks beside a line, Tab, the hint.
// The right answers are worked out here, by hand, from the operation texts. The coach on a page
// of scripted operations: its sentence beside a wrong answer a slip explains, silence for a
// right answer, an unexplained one or one changed since, and the teacher's count of slips.

#include "aiuti.h"
#include "aspetto.h"
#include "pratica.h"
#include "quizza.h"
#include "strutture.h"

#include <QLabel>
#include <QMessageBox>
#include <QPointer>
#include <QRegularExpression>
#include <QScrollBar>
#include <QTest>
#include <QTextBlock>
#include <QTimer>

#include <cstdint>
#include <cstdlib>

using aiuti::figlio;
using numerello::Casella;
using numerello::Margine;
using numerello::Pratica;
using numerello::Quizza;
using numerello::Verdetto;

namespace {

// An operand of the program's texts in thousandths: "1.234" is 1234000, "12,5" is 12500.
std::int64_t millesimi(QString operando, bool& virgola) {
    operando.remove(QLatin1Char('.'));
    const qsizetype posto = operando.indexOf(QLatin1Char(','));
    virgola = posto >= 0;
    QString intero = virgola ? operando.left(posto) : operando;
    QString decimali = virgola ? operando.mid(posto + 1) : QString();
    decimali = decimali.leftJustified(3, QLatin1Char('0'));
    return intero.toLongLong() * 1000 + decimali.toLongLong();
}

// Millionths as a pupil writes them: no thousands point, a comma and only the digits needed.
QString comeLoScrive(std::int64_t milionesimi) {
    QString testo = QString::number(milionesimi / 1000000);
    if (const std::int64_t resto = milionesimi % 1000000; resto != 0) {
        QString decimali = QString::number(resto).rightJustified(6, QLatin1Char('0'));
        while (decimali.endsWith(QLatin1Char('0'))) {
            decimali.chop(1);
        }
        testo += QLatin1Char(',') + decimali;
    }
    return testo;
}

// The answer to an operation text such as "1.234 x 56 =", worked out by hand: a whole
// division gives quotient and remainder, as "9 r 5" (or "9" when it comes out even).
QString risposta(const QString& operazione) {
    static const QRegularExpression segni(QStringLiteral(" ([-+x:]) "));
    QString corpo = operazione;
    corpo.chop(2);  // " ="
    const QRegularExpressionMatch segno = segni.match(corpo);
    const QChar s = segno.captured(1).front();
    const QStringList termini = corpo.split(segno.captured(0));
    bool virgola = false;
    bool conVirgola = false;
    std::int64_t a = millesimi(termini[0], conVirgola);
    const std::int64_t b = millesimi(termini[1], virgola);
    conVirgola = conVirgola || virgola;
    if (s == QLatin1Char('+')) {
        for (const QString& t : termini.mid(1)) {
            a += millesimi(t, virgola);
        }
        return comeLoScrive(a * 1000);
    }
    if (s == QLatin1Char('-')) {
        return comeLoScrive((a - b) * 1000);
    }
    if (s == QLatin1Char('x')) {
        return comeLoScrive(a * b);
    }
    if (conVirgola || b == 10000 || b == 100000 || b == 1000000) {
        return comeLoScrive(a * 1000000 / b);
    }
    const std::int64_t resto = (a / 1000) % (b / 1000);
    const QString quoziente = QString::number((a / 1000) / (b / 1000));
    return resto == 0 ? quoziente : quoziente + QStringLiteral(" r ") + QString::number(resto);
}

// Puts the cursor at the end (or the start) of a line of the box and types there, key by key.
void scriviInRiga(numerello::Casella* txt, int riga, const QString& testo, bool inFondo = true) {
    QTextCursor cursore(txt->document()->findBlockByNumber(riga));
    if (inFondo) {
        cursore.movePosition(QTextCursor::EndOfBlock);
    }
    txt->setTextCursor(cursore);
    QTest::keyClicks(txt, testo);
}

// Deletes the last `quanti` characters of a line, or its first ones, with the keyboard.
void cancellaInRiga(numerello::Casella* txt, int riga, int quanti, bool inFondo = true) {
    QTextCursor cursore(txt->document()->findBlockByNumber(riga));
    if (inFondo) {
        cursore.movePosition(QTextCursor::EndOfBlock);
    }
    txt->setTextCursor(cursore);
    for (int i = 0; i < quanti; ++i) {
        QTest::keyClick(txt, inFondo ? Qt::Key_Backspace : Qt::Key_Delete);
    }
}

// The operations window opened for a range, with its practice controls.
struct Pagina {
    QPointer<Quizza> quizza;
    Pratica* pratica = nullptr;
    Casella* txt = nullptr;
    Margine* margine = nullptr;
    numerello::SchedaSoluzioni* soluzioni = nullptr;
    numerello::Fumetto* fumetto = nullptr;
    QLabel* lblpunteggio = nullptr;
    QLabel* lblaiuto = nullptr;
    QPushButton* cmdcorreggi = nullptr;
    QPushButton* cmdsoluzioni = nullptr;
    QLabel* lblsviste = nullptr;

    explicit Pagina(int indice) : quizza(aiuti::vai(aiuti::nuovoInizio(), indice)) {
        if (quizza.isNull()) {
            qFatal("the operations window did not open");
        }
        pratica = figlio<Pratica>(quizza, "pratica");
        txt = figlio<Casella>(quizza, "txt");
        margine = figlio<Margine>(quizza, "margine");
        soluzioni = figlio<numerello::SchedaSoluzioni>(quizza, "soluzioni");
        fumetto = figlio<numerello::Fumetto>(quizza, "fumetto");
        lblpunteggio = figlio<QLabel>(quizza, "lblpunteggio");
        lblaiuto = figlio<QLabel>(quizza, "lblaiuto");
        cmdcorreggi = figlio<QPushButton>(quizza, "cmdcorreggi");
        cmdsoluzioni = figlio<QPushButton>(quizza, "cmdsoluzioni");
        lblsviste = figlio<QLabel>(quizza, "lblsviste");
    }
    // Fills the box with these operations, as a kind does, and types an answer after each
    // (none for an empty one).
    void scrivi(const QStringList& ops, const QStringList& risposte) const {
        QString testo;
        std::vector<std::string> elenco;
        for (const QString& o : ops) {
            testo += o + QStringLiteral("\r\n");
            elenco.push_back(o.toStdString());
        }
        txt->setText(testo);
        pratica->nuoveOperazioni(elenco);
        for (int i = 0; i < risposte.size(); ++i) {
            if (!risposte[i].isEmpty()) {
                scriviInRiga(txt, i, QStringLiteral(" ") + risposte[i]);
            }
        }
    }
    QPushButton* tipo(const char* nome) const { return figlio<QPushButton>(quizza, nome); }
    QWidget* pic() const { return figlio<QWidget>(quizza, "pic"); }
    // The operations now in the box, as shown.
    QStringList operazioni() const { return txt->text().split(QStringLiteral("\r\n")).mid(0, 10); }
    // Writes the right answer after every operation.
    void scriviTutte() const {
        const QStringList ops = operazioni();
        for (int i = 0; i < ops.size(); ++i) {
            scriviInRiga(txt, i, QStringLiteral(" ") + risposta(ops[i]));
        }
    }
};

QString esiti(const Pratica* pratica) {
    QString lettere;
    for (const numerello::OperazioneCorretta& c : pratica->correzione().operazioni) {
        lettere += QLatin1Char(c.esito == Verdetto::giusta      ? (c.colPunto ? 'p' : 'g')
                               : c.esito == Verdetto::sbagliata ? 's'
                               : c.esito == Verdetto::vuota     ? 'v'
                                                                : 'c');
    }
    return lettere;
}

// The middle of a line of the box, in the coordinates of the widget `in`.
int centroRiga(const numerello::Casella* txt, int riga, const QWidget* in) {
    const QRect r = txt->cursorRect(QTextCursor(txt->document()->findBlockByNumber(riga)));
    return in->mapFrom(txt->window(), txt->viewport()->mapTo(txt->window(), r.center())).y();
}

// Each mark stands beside its own line, and there is one for every line given.
void segniAccanto(const Pagina& p, const QList<int>& righe) {
    const std::vector<numerello::Segno> segni = p.margine->segni();
    QCOMPARE(static_cast<int>(segni.size()), righe.size());
    for (int i = 0; i < righe.size(); ++i) {
        const int atteso = centroRiga(p.txt, righe[i], p.margine);
        QVERIFY2(std::abs(segni[static_cast<std::size_t>(i)].posto.center().y() - atteso) <= 1,
                 qPrintable(QStringLiteral("mark %1").arg(i)));
        QVERIFY(p.margine->rect().contains(segni[static_cast<std::size_t>(i)].posto));
        QVERIFY(!segni[static_cast<std::size_t>(i)].tolta);
    }
}

// Nothing of practice is left on screen, and the box is as the design has it.
void tuttoVia(const Pagina& p) {
    QVERIFY(!p.pratica->corretta());
    QVERIFY(!p.margine->isVisible());
    QVERIFY(!p.lblpunteggio->isVisible());
    QVERIFY(p.lblpunteggio->text().isEmpty());
    QVERIFY(!p.fumetto->isVisible());
    QVERIFY(!p.soluzioni->isVisible());
    QVERIFY(!p.cmdsoluzioni->isChecked());
    QVERIFY(!p.cmdsoluzioni->isEnabled());
    QVERIFY(p.lblaiuto->isVisible());
    QCOMPARE(p.txt->viewport()->geometry(), p.txt->contentsRect());
}

// Answers the question that the next action opens, if one opens, with the button of that
// object name ("si", "no", or "" for Escape); `domanda` gets its object name and text.
void rispondi(QObject* contesto, const QString& pulsante, QStringList& domanda) {
    QTimer::singleShot(0, contesto, [pulsante, &domanda] {
        auto* scatola = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (scatola == nullptr) {
            return;
        }
        domanda = {scatola->objectName(), scatola->text(), scatola->defaultButton()->objectName()};
        if (pulsante.isEmpty()) {
            QTest::keyClick(scatola, Qt::Key_Escape);
        } else {
            scatola->findChild<QPushButton*>(pulsante)->click();
        }
    });
}

}  // namespace

class TestPratica : public QObject {
    Q_OBJECT

  private slots:
    void initTestCase() { numerello::preparaAspetto(); }
    void cleanup() { aiuti::chiudiTutto(); }

    void risposteAMano_data();
    void risposteAMano();
    void pulsanti();
    void alPostoGiusto();
    void pagina_data();
    void pagina();
    void soluzioniDopoUnaCorrezione();
    void rigaTolta();
    void etichettaCancellaTutto();
    void nuovaPaginaChiede_data();
    void nuovaPaginaChiede();
    void nienteDaPerdereNonChiede();
    void rigaLungaVaACapo();
    void segniLontaniDalTesto_data();
    void segniLontaniDalTesto();
    void clicAllaFineDellaRiga_data();
    void clicAllaFineDellaRiga();
    void tabEsceDallaCasella();
    void segnoVecchioDopoUnaModifica();
    void puntoComeVirgola();
    void allenatore_data();
    void allenatore();
    void allenatoreTaceSullaRispostaCambiata();
    void svisteDellaPagina_data();
    void svisteDellaPagina();
};

// The hand-worked answers used below, against results worked out on paper.
void TestPratica::risposteAMano_data() {
    QTest::addColumn<QString>("operazione");
    QTest::addColumn<QString>("attesa");
    QTest::newRow("addition") << "45 + 23 ="
                              << "68";
    QTest::newRow("three addends") << "1.234 + 5.678 + 100 ="
                                   << "7012";
    QTest::newRow("decimal addition") << "12,5 + 3,25 ="
                                      << "15,75";
    QTest::newRow("subtraction") << "478 - 417 ="
                                 << "61";
    QTest::newRow("decimal product") << "0,75 x 12 ="
                                     << "9";
    QTest::newRow("by 1000") << "1,234 x 1.000 ="
                             << "1234";
    QTest::newRow("whole division") << "457 : 8 ="
                                    << "57 r 1";
    QTest::newRow("even division") << "81 : 9 ="
                                   << "9";
    QTest::newRow("by 100") << "12,5 : 100 ="
                            << "0,125";
    QTest::newRow("whole by 10") << "457 : 10 ="
                                 << "45,7";
}

void TestPratica::risposteAMano() {
    QFETCH(QString, operazione);
    QFETCH(QString, attesa);
    QCOMPARE(risposta(operazione), attesa);
}

void TestPratica::pulsanti() {
    Pagina p(2);
    struct Atteso {
        QPushButton* pulsante;
        const char* nome;
        const char* suggerimento;
    };
    for (const Atteso& a : {Atteso{p.cmdcorreggi, "Correggi", "Correggi (Ctrl+Invio)"},
                            Atteso{p.cmdsoluzioni, "Soluzioni", "Soluzioni"}}) {
        QCOMPARE(a.pulsante->accessibleName(), QString::fromLatin1(a.nome));
        QCOMPARE(a.pulsante->toolTip(), QString::fromLatin1(a.suggerimento));
        QVERIFY(a.pulsante->text().isEmpty());
        QVERIFY(!a.pulsante->icon().isNull());
        QCOMPARE(numerello::facciaPulsante(a.pulsante), QColor(255, 255, 0));
        QCOMPARE(a.pulsante->size(), figlio<QPushButton>(p.quizza, "cmdstampa")->size());
        // Nothing to check before a kind has filled the box.
        QVERIFY(!a.pulsante->isEnabled());
    }
    QVERIFY(!p.lblaiuto->isVisible());
    QTest::keyClick(p.txt, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(!p.pratica->corretta());
    QTest::mouseClick(p.tipo("cmdsott"), Qt::LeftButton);
    QVERIFY(p.cmdcorreggi->isEnabled());
    // The solutions wait for a first try; until then a hint says what to do.
    QVERIFY(!p.cmdsoluzioni->isEnabled());
    QVERIFY(p.lblaiuto->isVisible());
    QCOMPARE(p.lblaiuto->text(),
             QStringLiteral("Scrivi i risultati dopo l'uguale, poi premi la matita"));
    QVERIFY(p.lblaiuto->fontMetrics().horizontalAdvance(p.lblaiuto->text()) <= p.lblaiuto->width());
    QTest::mouseClick(p.cmdsoluzioni, Qt::LeftButton);
    QVERIFY(!p.soluzioni->isVisible());
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QVERIFY(p.cmdsoluzioni->isEnabled());
    QVERIFY(!p.lblaiuto->isVisible());
    // A new page asks for a new try.
    QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    QVERIFY(!p.cmdsoluzioni->isEnabled());
    QVERIFY(p.lblaiuto->isVisible());
}

// The new controls lie in free space inside the outline, clear of every designed control.
void TestPratica::alPostoGiusto() {
    Pagina p(5);                              // the narrowed picture box
    const QRect contenuto(10, 10, 710, 348);  // inside the outline, above its bottom edge
    QList<QWidget*> progettati;
    for (QWidget* w : p.quizza->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<numerello::Linea*>(w) == nullptr) {
            progettati.append(w);
        }
    }
    const QList<QWidget*> nuovi = {p.cmdcorreggi, p.cmdsoluzioni, p.lblpunteggio,
                                   p.fumetto,     p.lblaiuto,     p.lblsviste};
    for (QWidget* nuovo : nuovi) {
        progettati.removeAll(nuovo);
    }
    progettati.removeAll(p.soluzioni);  // the teacher's card covers the kinds on request
    // Column practice takes the place of the box and of these controls on request.
    for (const char* colonna : {"colonna", "cmdcontrolla", "cmdpasso", "cmdtutta", "chkriporti"}) {
        progettati.removeAll(figlio(p.quizza, colonna));
    }
    for (QWidget* nuovo : nuovi) {
        QVERIFY2(contenuto.contains(nuovo->geometry()), qPrintable(nuovo->objectName()));
        for (QWidget* w : progettati) {
            QVERIFY2(!nuovo->geometry().intersects(w->geometry()),
                     qPrintable(nuovo->objectName() + QStringLiteral(" on ") + w->objectName()));
        }
        for (numerello::Linea* linea : p.quizza->findChildren<numerello::Linea*>()) {
            QVERIFY2(
                !nuovo->geometry().intersects(linea->geometry()),
                qPrintable(nuovo->objectName() + QStringLiteral(" on ") + linea->objectName()));
        }
    }
}

void TestPratica::pagina_data() {
    QTest::addColumn<int>("indice");    // range, from the start window's list
    QTest::addColumn<QString>("tipo");  // the kind button
    QTest::newRow("100: additions") << 0 << QStringLiteral("cmdadd2");
    QTest::newRow("500: divisions of 3-digit dividends") << 1 << QStringLiteral("cmddiv2");
    QTest::newRow("999: multiplications x2") << 2 << QStringLiteral("cmdmolt2");
    QTest::newRow("9.999: divisions by 1 digit") << 3 << QStringLiteral("cmddiv1");
    QTest::newRow("99.999: multiplications x3") << 4 << QStringLiteral("cmdmolt3");
    QTest::newRow("999.999: mixed") << 5 << QStringLiteral("cmdmis");
    QTest::newRow("decimals to 999: by 10, 100, 1000") << 6 << QStringLiteral("cmdmolt2");
    QTest::newRow("decimals to 9.999: divisions by 10, 100, 1000")
        << 7 << QStringLiteral("cmddiv1");
}

void TestPratica::pagina() {
    QFETCH(int, indice);
    QFETCH(QString, tipo);
    Pagina p(indice);
    Casella* txt = p.txt;
    p.quizza->casuale() = numerello::Casuale(20261213 + static_cast<std::uint64_t>(indice));
    auto* pulsante = p.quizza->findChild<QPushButton*>(tipo);
    QVERIFY(pulsante != nullptr);
    QTest::mouseClick(pulsante, Qt::LeftButton);
    const QStringList operazioni = p.operazioni();
    tuttoVia(p);

    // Right answers, except a wrong one on line 1, nothing on line 2, and an operation changed
    // on line 3 (a digit typed before it); checked from the keyboard.
    for (int i = 0; i < 10; ++i) {
        if (i == 1) {
            scriviInRiga(txt, i,
                         QStringLiteral(" ") + risposta(operazioni[i]) + QStringLiteral("1"));
        } else if (i != 2) {
            scriviInRiga(txt, i, QStringLiteral(" ") + risposta(operazioni[i]));
        }
    }
    scriviInRiga(txt, 3, QStringLiteral("1"), false);
    const QString scritto = txt->text();
    QTest::keyClick(txt, Qt::Key_Return, Qt::ControlModifier);
    QVERIFY(p.pratica->corretta());
    QCOMPARE(txt->text(), scritto);  // the check writes nothing into the pupil's text
    QCOMPARE(esiti(p.pratica), QStringLiteral("gsvcgggggg"));
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("7 su 10"));
    QVERIFY(p.lblpunteggio->isVisible());
    QVERIFY(p.margine->isVisible());
    // The margin narrows the writing area instead of covering the text.
    QVERIFY(txt->viewport()->geometry().right() < p.margine->geometry().left());
    QVERIFY(!p.fumetto->isVisible());
    segniAccanto(p, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});

    // The pupil fixes line 1, writes line 2, puts line 3 back, and checks again.
    cancellaInRiga(txt, 1, 1);
    scriviInRiga(txt, 2, QStringLiteral(" ") + risposta(operazioni[2]));
    cancellaInRiga(txt, 3, 1, false);
    const QString corretto = txt->text();
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(txt->text(), corretto);
    QCOMPARE(esiti(p.pratica), QStringLiteral("gggggggggg"));
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("10 su 10"));
    segniAccanto(p, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The mascot cheers, over its own box, without taking the keyboard.
    QVERIFY(p.fumetto->isVisible());
    QVERIFY(!p.fumetto->testo().isEmpty());
    QVERIFY(p.fumetto->geometry().bottom() < p.pic()->geometry().top());
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // The solutions, for the teacher, each on the height of its line; the text stays as typed.
    QTest::mouseClick(p.cmdsoluzioni, Qt::LeftButton);
    QVERIFY(p.soluzioni->isVisible());
    QCOMPARE(txt->text(), corretto);
    const auto righe = p.soluzioni->righe();
    QCOMPARE(righe.size(), std::size_t{10});
    for (int i = 0; i < 10; ++i) {
        const auto& [soluzione, posto] = righe[static_cast<std::size_t>(i)];
        QVERIFY(!soluzione.isEmpty());
        // The teacher's figure reads as the hand-worked one (the program writes thousands
        // points and "resto").
        QCOMPARE(QString(soluzione)
                     .remove(QLatin1Char('.'))
                     .replace(QStringLiteral(" resto "), QStringLiteral(" r ")),
                 risposta(operazioni[i]));
        QVERIFY(std::abs(posto.center().y() - centroRiga(txt, i, p.soluzioni)) <= 1);
        // Every result shows whole on the card.
        QVERIFY(p.soluzioni->fontMetrics().horizontalAdvance(soluzione) <= posto.width());
    }
    // The card lies against the left of the box, inside the outline, over no control and none
    // of the pupil's text.
    const QRect scheda = p.soluzioni->geometry();
    QVERIFY(scheda.right() < txt->geometry().left());
    QVERIFY(scheda.right() >= txt->geometry().left() - 4);
    QVERIFY(scheda.left() > 8);
    for (QWidget* w : p.quizza->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const bool controllo = w->focusPolicy() != Qt::NoFocus ||
                               qobject_cast<numerello::Etichetta*>(w) != nullptr ||
                               qobject_cast<QLabel*>(w) != nullptr;
        if (w != p.soluzioni && w->isVisible() && controllo) {
            QVERIFY2(!scheda.intersects(w->geometry()), qPrintable(w->objectName()));
        }
    }

    // A kind click, once the pupil says yes to losing the answers, takes marks, score, cheer
    // and solutions away with the old operations.
    QStringList domanda;
    rispondi(this, QStringLiteral("si"), domanda);
    QTest::mouseClick(pulsante, Qt::LeftButton);
    QCOMPARE(domanda.value(0), QStringLiteral("domandaCambio"));
    tuttoVia(p);
    const QStringList nuove = txt->text().split(QStringLiteral("\r\n"));
    QCOMPARE(nuove.size(), 11);
    for (int i = 0; i < 10; ++i) {
        QVERIFY(nuove[i].endsWith(QStringLiteral(" =")));
    }
}

void TestPratica::soluzioniDopoUnaCorrezione() {
    Pagina p(0);
    p.quizza->casuale() = numerello::Casuale(3);
    QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    // Before a first try the bulb gives nothing away.
    QTest::mouseClick(p.cmdsoluzioni, Qt::LeftButton);
    QVERIFY(!p.soluzioni->isVisible());
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QTest::mouseClick(p.cmdsoluzioni, Qt::LeftButton);
    QVERIFY(p.soluzioni->isVisible());
    QVERIFY(p.pratica->corretta());
    // A name typed on a new first line: the results move down with their lines.
    scriviInRiga(p.txt, 0, QStringLiteral("Giulia"), false);
    QTest::keyClick(p.txt, Qt::Key_Return);
    const auto righe = p.soluzioni->righe();
    QCOMPARE(righe.size(), std::size_t{10});
    QVERIFY(std::abs(righe[0].second.center().y() - centroRiga(p.txt, 1, p.soluzioni)) <= 1);
    // Only lines moved: no mark is out of date.
    for (const numerello::Segno& s : p.margine->segni()) {
        QVERIFY(!s.vecchio);
    }
    QTest::mouseClick(p.cmdsoluzioni, Qt::LeftButton);
    QVERIFY(!p.soluzioni->isVisible());
}

void TestPratica::rigaTolta() {
    Pagina p(0);
    p.quizza->casuale() = numerello::Casuale(4);
    QTest::mouseClick(p.tipo("cmdsott"), Qt::LeftButton);
    // The pupil deletes line 4 with its line break.
    QTextCursor cursore(p.txt->document()->findBlockByNumber(4));
    cursore.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    cursore.removeSelectedText();
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(esiti(p.pratica), QStringLiteral("vvvvcvvvvv"));
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("0 su 10"));
    // Nine marks beside their lines, and one between lines 3 and 4, where the fifth stood.
    std::vector<numerello::Segno> segni = p.margine->segni();
    QCOMPARE(segni.size(), std::size_t{10});
    const numerello::Segno tolto = segni[4];
    QVERIFY(tolto.tolta);
    QCOMPARE(tolto.esito, Verdetto::cambiata);
    QVERIFY(centroRiga(p.txt, 3, p.margine) < tolto.posto.center().y());
    QVERIFY(tolto.posto.center().y() < centroRiga(p.txt, 4, p.margine));
    QVERIFY(p.margine->rect().contains(tolto.posto));
    QCOMPARE(p.margine->parole(4), QStringLiteral("Operazione cancellata"));
    // As large as any other mark.
    QCOMPARE(tolto.posto.size(), segni[3].posto.size());
    segni.erase(segni.begin() + 4);
    for (std::size_t i = 0; i < segni.size(); ++i) {
        QVERIFY(!segni[i].tolta);
        QVERIFY(std::abs(segni[i].posto.center().y() -
                         centroRiga(p.txt, static_cast<int>(i), p.margine)) <= 1);
        // No two marks overlap, nor touch.
        QVERIFY(!segni[i].posto.adjusted(-1, -1, 1, 1).intersects(tolto.posto));
    }
}

// A click on a kind's label is a kind click: it takes the marks away too.
void TestPratica::etichettaCancellaTutto() {
    Pagina p(3);
    QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QTest::mouseClick(p.cmdsoluzioni, Qt::LeftButton);
    QVERIFY(p.pratica->corretta());
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("0 su 10"));
    QTest::mouseClick(figlio<QWidget>(p.quizza, "lblsott"), Qt::LeftButton);
    tuttoVia(p);
    QVERIFY(p.txt->text().contains(QStringLiteral(" - ")));
}

// A new page after answers were typed asks first, whether it comes from a kind button, its
// label or Enter on the kind that Tab reaches from the box; No (or Escape) keeps the answers,
// the marks and the score, Si takes them away. With nothing typed nothing is asked.
void TestPratica::nuovaPaginaChiede_data() {
    QTest::addColumn<QString>("come");      // "pulsante", "etichetta" or "tab e invio"
    QTest::addColumn<bool>("scritto");      // answers typed and checked before
    QTest::addColumn<QString>("risposta");  // "si", "no", or "" for Escape
    QTest::newRow("button, nothing typed") << "pulsante" << false << "";
    QTest::newRow("label, nothing typed") << "etichetta" << false << "";
    QTest::newRow("button, typed, No") << "pulsante" << true << "no";
    QTest::newRow("button, typed, Escape") << "pulsante" << true << "";
    QTest::newRow("button, typed, Si") << "pulsante" << true << "si";
    QTest::newRow("label, typed, No") << "etichetta" << true << "no";
    QTest::newRow("label, typed, Si") << "etichetta" << true << "si";
    QTest::newRow("Tab then Enter, typed, No") << "tab e invio" << true << "no";
    QTest::newRow("Tab then Enter, typed, Si") << "tab e invio" << true << "si";
}

void TestPratica::nuovaPaginaChiede() {
    QFETCH(QString, come);
    QFETCH(bool, scritto);
    QFETCH(QString, risposta);
    Pagina p(4);
    p.quizza->show();
    QVERIFY(QTest::qWaitForWindowActive(p.quizza));
    p.quizza->casuale() = numerello::Casuale(21);
    QTest::mouseClick(p.tipo("cmdsott"), Qt::LeftButton);
    const QStringList operazioni = p.operazioni();
    if (scritto) {
        p.scriviTutte();
        scriviInRiga(p.txt, 0, QStringLiteral("1"));  // one wrong
        QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
        QCOMPARE(esiti(p.pratica), QStringLiteral("sggggggggg"));
    }
    const QString testo = p.txt->text();
    const QString punteggio = p.lblpunteggio->text();

    QStringList domanda;
    rispondi(this, risposta, domanda);
    if (come == QLatin1String("pulsante")) {
        QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    } else if (come == QLatin1String("etichetta")) {
        QTest::mouseClick(figlio<QWidget>(p.quizza, "lbladd2"), Qt::LeftButton);
    } else {
        p.txt->setFocus();
        QTest::keyClick(p.txt, Qt::Key_Tab);
        auto* tipo = qobject_cast<QPushButton*>(QApplication::focusWidget());
        QVERIFY(tipo != nullptr);
        QVERIFY(QStringList({std::begin(aiuti::kPulsanti), std::end(aiuti::kPulsanti)})
                    .contains(tipo->objectName()));
        QTest::keyClick(tipo, Qt::Key_Return);
    }
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    if (!scritto) {
        QVERIFY(domanda.isEmpty());
    } else {
        QCOMPARE(domanda, QStringList({QStringLiteral("domandaCambio"),
                                       QStringLiteral("Vuoi davvero cambiare operazioni? Le "
                                                      "risposte scritte andranno perse."),
                                       QStringLiteral("no")}));
    }
    if (scritto && risposta != QLatin1String("si")) {
        // Nothing lost: the answers, the marks beside them and the score.
        QCOMPARE(p.txt->text(), testo);
        QVERIFY(p.pratica->corretta());
        QCOMPARE(esiti(p.pratica), QStringLiteral("sggggggggg"));
        QVERIFY(p.margine->isVisible());
        segniAccanto(p, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
        QVERIFY(p.lblpunteggio->isVisible());
        QCOMPARE(p.lblpunteggio->text(), punteggio);
        QVERIFY(p.pratica->risposteScritte());
        return;
    }
    tuttoVia(p);
    QVERIFY(p.operazioni() != operazioni);
    QVERIFY(!p.pratica->risposteScritte());
}

// An answer typed and taken back, or a box emptied, leaves nothing to lose: no question.
void TestPratica::nienteDaPerdereNonChiede() {
    Pagina p(0);
    QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    scriviInRiga(p.txt, 0, QStringLiteral(" 12"));
    QVERIFY(p.pratica->risposteScritte());
    cancellaInRiga(p.txt, 0, 3);
    QVERIFY(!p.pratica->risposteScritte());
    p.txt->selectAll();
    QTest::keyClick(p.txt, Qt::Key_Delete);
    QVERIFY(p.txt->toPlainText().isEmpty());
    QVERIFY(!p.pratica->risposteScritte());
    QStringList domanda;
    rispondi(this, QStringLiteral("no"), domanda);
    QTest::mouseClick(p.tipo("cmdsott"), Qt::LeftButton);
    QVERIFY(domanda.isEmpty());
    QVERIFY(p.txt->text().contains(QStringLiteral(" - ")));
}

// A long sentence on a line wraps, and the page keeps its size; lines beyond the box's height
// bring a vertical scroll bar instead of pushing the first lines out of sight.
void TestPratica::rigaLungaVaACapo() {
    Pagina p(5);
    p.quizza->show();
    QTest::mouseClick(p.tipo("cmdmis"), Qt::LeftButton);
    const QFont carattere = p.txt->font();
    const int altezzaRiga = p.txt->cursorRect(QTextCursor(p.txt->document()->begin())).height();
    scriviInRiga(p.txt, 0,
                 QStringLiteral(" non lo so fare perche non abbiamo ancora fatto le addizioni con "
                                "tre numeri cosi grandi"));
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(p.txt->font(), carattere);
    QVERIFY(p.txt->document()->firstBlock().layout()->lineCount() > 1);
    QCOMPARE(p.txt->cursorRect(QTextCursor(p.txt->document()->begin())).height(), altezzaRiga);
    QCOMPARE(p.txt->horizontalScrollBar()->value(), 0);
    // The mark of line 0 stands beside its first screen line.
    QVERIFY(std::abs(p.margine->segni()[0].posto.center().y() - centroRiga(p.txt, 0, p.margine)) <=
            1);
    // Enter after every answer: the text grows past the box, which scrolls.
    for (int riga = 9; riga >= 1; --riga) {
        scriviInRiga(p.txt, riga, QString());
        QTest::keyClick(p.txt, Qt::Key_Return);
    }
    QCoreApplication::processEvents();
    QVERIFY(p.txt->verticalScrollBar()->isVisible());
    QVERIFY(p.txt->verticalScrollBar()->maximum() > 0);
    // The margin stays beside the writing area, clear of the scroll bar.
    QVERIFY(p.margine->geometry().right() <
            p.txt->verticalScrollBar()->mapTo(p.txt, QPoint(0, 0)).x());
    QVERIFY(p.margine->geometry().left() > p.txt->viewport()->geometry().right());
    QCOMPARE(p.txt->font(), carattere);
}

// In every range, with its widest lines and their answers written, no mark covers a pixel of
// the text and every line shows whole beside the margin.
void TestPratica::segniLontaniDalTesto_data() {
    QTest::addColumn<int>("indice");
    for (int indice = 0; indice < 8; ++indice) {
        QTest::addRow("range %d", indice) << indice;
    }
}

void TestPratica::segniLontaniDalTesto() {
    QFETCH(int, indice);
    Pagina p(indice);
    p.quizza->show();
    // The page whose widest line, answer and all, is the widest of a sample of every kind the
    // range offers.
    QString tipoLargo;
    std::uint64_t semeLargo = 0;
    qreal larghezzaMassima = 0;
    const QFontMetricsF misura(p.txt->font());
    for (const char* nome : aiuti::kPulsanti) {
        QPushButton* pulsante = p.tipo(nome);
        if (!pulsante->isEnabled()) {
            continue;
        }
        for (std::uint64_t seme = 1; seme <= 40; ++seme) {
            p.quizza->casuale() = numerello::Casuale(seme);
            pulsante->click();
            for (const QString& operazione : p.operazioni()) {
                const qreal larga =
                    misura.horizontalAdvance(operazione + QLatin1Char(' ') + risposta(operazione));
                if (larga > larghezzaMassima) {
                    larghezzaMassima = larga;
                    tipoLargo = QString::fromLatin1(nome);
                    semeLargo = seme;
                }
            }
        }
    }
    p.quizza->casuale() = numerello::Casuale(semeLargo);
    p.tipo(qPrintable(tipoLargo))->click();
    p.scriviTutte();
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(esiti(p.pratica), QStringLiteral("gggggggggg"));

    // Every line ends inside the writing area, left of the margin, on the line it starts on, at
    // the box's own size, and nothing scrolls.
    const QRect area = p.txt->viewport()->geometry();
    QCOMPARE(p.txt->font().pointSizeF(), 9.75);
    for (int riga = 0; riga < 10; ++riga) {
        const QTextBlock blocco = p.txt->document()->findBlockByNumber(riga);
        QCOMPARE(blocco.layout()->lineCount(), 1);
        QTextCursor fine(blocco);
        fine.movePosition(QTextCursor::EndOfBlock);
        const QRect cursore = p.txt->cursorRect(fine);
        QVERIFY2(cursore.left() < area.width(), qPrintable(QString::number(riga)));
    }
    QCOMPARE(p.txt->horizontalScrollBar()->value(), 0);
    QVERIFY(!p.txt->verticalScrollBar()->isVisible());
    QCOMPARE(p.txt->verticalScrollBar()->value(), 0);

    // In the picture of the box, the ink of the text (its blue) stays left of the margin and
    // out of every mark.
    QCoreApplication::processEvents();
    const QImage immagine = p.txt->grab().toImage();
    const QRect margine = p.margine->geometry();
    QVector<QRect> segni;
    for (const numerello::Segno& s : p.margine->segni()) {
        segni.append(s.posto.translated(margine.topLeft()));
    }
    int inchiostro = 0;
    for (int y = 0; y < immagine.height(); ++y) {
        for (int x = 0; x < immagine.width(); ++x) {
            const QColor c = immagine.pixelColor(x, y);
            if (c.blue() > 120 && c.red() < 90 && c.green() < 90) {  // the text's blue ink
                ++inchiostro;
                QVERIFY2(x < margine.left(), qPrintable(QStringLiteral("%1,%2").arg(x).arg(y)));
                for (const QRect& segno : segni) {
                    QVERIFY(!segno.contains(x, y));
                }
            }
        }
    }
    QVERIFY2(inchiostro > 300, qPrintable(QString::number(inchiostro)));
}

// After a check, a click beside a line, in the margin or at the right end of the writing area,
// puts the cursor at the end of that line, where its answer goes.
void TestPratica::clicAllaFineDellaRiga_data() {
    QTest::addColumn<bool>("nelMargine");
    QTest::newRow("in the margin") << true;
    QTest::newRow("at the right end of the writing area") << false;
}

void TestPratica::clicAllaFineDellaRiga() {
    QFETCH(bool, nelMargine);
    Pagina p(2);
    p.quizza->casuale() = numerello::Casuale(7);
    QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    p.cmdcorreggi->setFocus();
    for (const int riga : {0, 4, 9}) {
        const int y = centroRiga(p.txt, riga, p.txt->viewport());
        if (nelMargine) {
            QTest::mouseClick(
                p.margine, Qt::LeftButton, {},
                QPoint(p.margine->width() / 2, y - p.margine->y() + p.txt->viewport()->y()));
        } else {
            QTest::mouseClick(p.txt->viewport(), Qt::LeftButton, {},
                              QPoint(p.txt->viewport()->width() - 2, y));
        }
        QVERIFY(p.txt->hasFocus());
        const QTextCursor cursore = p.txt->textCursor();
        QCOMPARE(cursore.blockNumber(), riga);
        QVERIFY(cursore.atBlockEnd());
        QTest::keyClicks(p.txt, QStringLiteral("7"));
        QVERIFY(p.txt->document()->findBlockByNumber(riga).text().endsWith(QStringLiteral("= 7")) ||
                p.txt->document()->findBlockByNumber(riga).text().endsWith(QStringLiteral("=7")));
    }
}

// Tab and Shift+Tab leave the box, and write no tab character.
void TestPratica::tabEsceDallaCasella() {
    Pagina p(0);
    QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    p.quizza->activateWindow();
    p.txt->setFocus();
    QVERIFY(p.txt->hasFocus());
    const QString prima = p.txt->text();
    QTest::keyClick(p.txt, Qt::Key_Tab);
    QVERIFY(!p.txt->hasFocus());
    QWidget* dopo = QApplication::focusWidget();
    QVERIFY(dopo != nullptr);
    p.txt->setFocus();
    QTest::keyClick(p.txt, Qt::Key_Backtab, Qt::ShiftModifier);
    QVERIFY(!p.txt->hasFocus());
    QVERIFY(QApplication::focusWidget() != dopo);
    QCOMPARE(p.txt->text(), prima);
    QVERIFY(!p.txt->toPlainText().contains(QLatin1Char('\t')));
}

// An answer changed after a check greys its mark and the score asks for a new check, until
// it comes.
void TestPratica::segnoVecchioDopoUnaModifica() {
    Pagina p(1);
    p.quizza->casuale() = numerello::Casuale(11);
    QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    const QStringList operazioni = p.operazioni();
    p.scriviTutte();
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("10 su 10"));
    const QImage prima = p.margine->grab().toImage();
    cancellaInRiga(p.txt, 3, 1);
    std::vector<numerello::Segno> segni = p.margine->segni();
    for (std::size_t i = 0; i < segni.size(); ++i) {
        QCOMPARE(segni[i].vecchio, i == 3);
        QCOMPARE(segni[i].esito, Verdetto::giusta);  // the verdict stays that of the check
    }
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("10 su 10 (da ricontrollare)"));
    QVERIFY(p.lblpunteggio->fontMetrics().horizontalAdvance(p.lblpunteggio->text()) <=
            p.lblpunteggio->width());
    QVERIFY(p.margine->parole(3).contains(QStringLiteral("ricontrollare")));
    QVERIFY(p.margine->grab().toImage() != prima);  // drawn greyed
    // Written back as it was checked, the mark is good again.
    const QString ultima = risposta(operazioni[3]).right(1);
    scriviInRiga(p.txt, 3, ultima);
    QVERIFY(!p.margine->segni()[3].vecchio);
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("10 su 10"));
    cancellaInRiga(p.txt, 3, 1);
    // The next check judges the answer as it is now.
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(esiti(p.pratica), QStringLiteral("gggsgggggg"));
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("9 su 10"));
    for (const numerello::Segno& s : p.margine->segni()) {
        QVERIFY(!s.vecchio);
    }
}

// A decimal answer written with a point that cannot be a thousands point (not three decimals)
// is right, with a mark of its own and a word on how Italian writes it.
void TestPratica::puntoComeVirgola() {
    Pagina p(6);
    p.quizza->casuale() = numerello::Casuale(5);
    QTest::mouseClick(p.tipo("cmdadd2"), Qt::LeftButton);
    const QStringList operazioni = p.operazioni();
    int conVirgola = -1;
    for (int i = 0; i < operazioni.size() && conVirgola < 0; ++i) {
        const QString r = risposta(operazioni[i]);
        const auto virgola = r.indexOf(QLatin1Char(','));
        if (virgola >= 0 && r.size() - virgola - 1 != 3) {
            conVirgola = i;
        }
    }
    QVERIFY(conVirgola >= 0);
    const QString giusta = risposta(operazioni[conVirgola]);
    scriviInRiga(p.txt, conVirgola,
                 QStringLiteral(" ") + QString(giusta).replace(QLatin1Char(','), QLatin1Char('.')));
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    const numerello::OperazioneCorretta& o =
        p.pratica->correzione().operazioni[static_cast<std::size_t>(conVirgola)];
    QCOMPARE(o.esito, Verdetto::giusta);
    QVERIFY(o.colPunto);
    QVERIFY(p.margine->segni()[static_cast<std::size_t>(conVirgola)].colPunto);
    QCOMPARE(
        p.margine->parole(static_cast<std::size_t>(conVirgola)),
        QStringLiteral("Giusto, ma in italiano si scrive ") + QString::fromStdString(o.soluzione));
    QCOMPARE(p.lblpunteggio->text(), QStringLiteral("1 su 10"));
}

// Nine operations around the one a row is about, left blank: the page is never all right.
const QStringList kAttorno = {
    "45 + 23 =", "81 : 9 =", "478 - 417 =", "12 x 3 =", "9 + 9 =",
    "60 - 7 =",  "7 x 8 =",  "100 - 1 =",   "63 : 7 =",
};

// One operation answered on a page of ten, in every range's window: the cross's tooltip and
// the mascot's bubble carry the coach's sentence when a slip explains the answer, else neither
// does.
void TestPratica::allenatore_data() {
    QTest::addColumn<int>("fascia");
    QTest::addColumn<QString>("operazione");
    QTest::addColumn<QString>("scritta");
    QTest::addColumn<QString>("parole");   // the mark's tooltip
    QTest::addColumn<QString>("fumetto");  // what the mascot says; empty: the bubble is hidden
    const auto riga = [](const char* nome, const char* op, const char* scritta, const char* frase,
                         int fascia) {
        const QString sbagliata = QStringLiteral("Sbagliata");
        QTest::newRow(nome) << fascia << QString::fromUtf8(op) << QString::fromUtf8(scritta)
                            << (frase == nullptr
                                    ? sbagliata
                                    : sbagliata + QStringLiteral(". ") + QString::fromUtf8(frase))
                            << (frase == nullptr
                                    ? QString()
                                    : QString::fromUtf8(op) + QStringLiteral(" ") +
                                          QString::fromUtf8(scritta) + QStringLiteral("\n") +
                                          QString::fromUtf8(frase));
    };
    riga("carry forgotten", "326 + 48 =", "364",
         "Guarda le decine: forse hai dimenticato il riporto?", 2);
    riga("borrow not paid back", "53 - 27 =", "36",
         "Guarda le unit\u00e0: forse hai fatto il prestito ma non hai tolto 1 alla cifra a "
         "sinistra?",
         0);
    riga("partial product not shifted", "23 x 12 =", "69",
         "Guarda il secondo prodotto parziale: forse non l'hai spostato di un posto a sinistra?",
         3);
    riga("zero left out of the quotient", "618 : 3 =", "26",
         "Guarda il quoziente: forse hai dimenticato uno zero quando il divisore non ci stava?", 7);
    riga("unexplained wrong answer", "45 + 31 =", "70", nullptr, 0);
    riga("unreadable answer", "45 + 31 =", "tanti", nullptr, 0);
    QTest::newRow("right answer") << 5 << "326 + 48 ="
                                  << "374"
                                  << "Giusta" << QString();
}

void TestPratica::allenatore() {
    QFETCH(int, fascia);
    QFETCH(QString, operazione);
    QFETCH(QString, scritta);
    QFETCH(QString, parole);
    QFETCH(QString, fumetto);
    Pagina p(fascia);
    QStringList ops = kAttorno;
    ops.insert(4, operazione);
    QStringList risposte(10);
    risposte[4] = scritta;
    p.scrivi(ops, risposte);
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(p.margine->parole(4), parole);
    // The other lines, left blank, get no sentence.
    QCOMPARE(p.margine->parole(3), QStringLiteral("Da fare"));
    QCOMPARE(p.fumetto->isVisible(), !fumetto.isEmpty());
    if (!fumetto.isEmpty()) {
        QCOMPARE(p.fumetto->testo(), fumetto);
        // The whole sentence fits in the bubble, which stays clear of the box and the title.
        const QRect serve =
            p.fumetto->fontMetrics().boundingRect(p.fumetto->rect().adjusted(12, 0, -12, -10),
                                                  Qt::AlignCenter | Qt::TextWordWrap, fumetto);
        QVERIFY(p.fumetto->rect().contains(serve));
        QVERIFY(!p.fumetto->geometry().intersects(p.txt->geometry()));
        QVERIFY(!p.fumetto->geometry().intersects(figlio<QWidget>(p.quizza, "Image1")->geometry()));
        QVERIFY(p.fumetto->geometry().bottom() < p.pic()->geometry().center().y());
    }
    QVERIFY(!p.lblsviste->isVisible());  // only with the solutions
}

// An answer changed after the check: the coach no longer speaks of it.
void TestPratica::allenatoreTaceSullaRispostaCambiata() {
    Pagina p(0);
    QStringList ops = kAttorno;
    ops.insert(0, QStringLiteral("53 - 27 ="));
    QStringList risposte(10);
    risposte[0] = QStringLiteral("36");
    p.scrivi(ops, risposte);
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QVERIFY(p.fumetto->isVisible());
    QVERIFY(p.margine->parole(0).contains(QStringLiteral("prestito")));
    cancellaInRiga(p.txt, 0, 1);
    QVERIFY(!p.fumetto->isVisible());
    QVERIFY(!p.margine->parole(0).contains(QStringLiteral("prestito")));
    QVERIFY(p.margine->parole(0).contains(QStringLiteral("ricontrollare")));
    // Checked again, the new answer is judged afresh: "3" is no slip of 53 - 27.
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(p.margine->parole(0), QStringLiteral("Sbagliata"));
    QVERIFY(!p.fumetto->isVisible());
}

// The teacher's summary beside the bulb: the slips of the last check, the most frequent first,
// shown with the solutions and only when there are slips, against the bulb in every width of
// the window.
void TestPratica::svisteDellaPagina_data() {
    QTest::addColumn<int>("fascia");
    QTest::newRow("narrowest window") << 0;
    QTest::newRow("narrowed picture box") << 5;
    QTest::newRow("widest window") << 7;
}

void TestPratica::svisteDellaPagina() {
    QFETCH(int, fascia);
    Pagina p(fascia);
    const QStringList ops = {"326 + 48 =", "53 - 27 =", "45 + 31 =", "218 + 57 =", "12 x 3 =",
                             "7 + 8 =",    "60 - 7 =",  "7 x 8 =",   "100 - 1 =",  "63 : 7 ="};
    // Two carries forgotten, a borrow not paid back, a wrong guess, a right answer, blanks.
    p.scrivi(ops, {"364", "36", "70", "265", "36"});
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QCOMPARE(esiti(p.pratica), QStringLiteral("ssssgvvvvv"));
    QVERIFY(!p.lblsviste->isVisible());
    QTest::mouseClick(p.cmdsoluzioni, Qt::LeftButton);
    QVERIFY(p.lblsviste->isVisible());
    QCOMPARE(p.lblsviste->text(),
             QStringLiteral("Sviste: 2 riporti dimenticati, 1 prestito non restituito"));
    // It fits its place, beside the column switch left of the bulb, clear of the mascot's box.
    const QRect serve = p.lblsviste->fontMetrics().boundingRect(
        p.lblsviste->contentsRect(), Qt::AlignRight | Qt::AlignTop | Qt::TextWordWrap,
        p.lblsviste->text());
    QVERIFY(p.lblsviste->contentsRect().contains(serve));
    const int stacco =
        figlio(p.quizza, "cmdcolonna")->geometry().left() - p.lblsviste->geometry().right();
    QVERIFY(stacco > 0 && stacco < 10);
    QVERIFY(!p.lblsviste->geometry().intersects(p.pic()->geometry()));
    // The page put right: no slips, nothing to sum up.
    p.scrivi(ops, {"374", "26", "76", "275", "36", "15", "53", "56", "99", "9"});
    QTest::mouseClick(p.cmdcorreggi, Qt::LeftButton);
    QTest::mouseClick(p.cmdsoluzioni, Qt::LeftButton);
    QVERIFY(p.cmdsoluzioni->isChecked());
    QCOMPARE(esiti(p.pratica), QStringLiteral("gggggggggg"));
    QVERIFY(!p.lblsviste->isVisible());
    QCOMPARE(p.fumetto->testo(), QStringLiteral("Tutte giuste! Che bravura!"));
}

QTEST_MAIN(TestPratica)
#include "tst_pratica.moc"
