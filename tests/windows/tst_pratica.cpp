// SPDX-License-Identifier: GPL-3.0-or-later
// Practice in the operations window, in all eight ranges: answers typed into the text box,
// checked with the button and with Ctrl+Enter (some wrong, a line left blank, an operation
// changed), checked again after fixing, the mascot's cheer, the solutions for the teacher, and
// a kind click taking everything away. The right answers are worked out here, by hand, from
// the operation texts.

#include "aiuti.h"
#include "aspetto.h"
#include "pratica.h"
#include "quizza.h"
#include "strutture.h"

#include <QLabel>
#include <QPointer>
#include <QRegularExpression>
#include <QTest>
#include <QTextBlock>

#include <cstdint>
#include <cstdlib>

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

QString esiti(const Pratica* pratica) {
    QString lettere;
    for (const numerello::OperazioneCorretta& c : pratica->correzione().operazioni) {
        lettere += QLatin1Char(c.esito == Verdetto::giusta      ? 'g'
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
void segniAccanto(const Pratica* pratica, const Quizza* quizza, const QList<int>& righe) {
    const std::vector<numerello::Segno> segni =
        aiuti::figlio<numerello::Margine>(pratica->parent(), "margine")->segni();
    QCOMPARE(static_cast<int>(segni.size()), righe.size());
    for (int i = 0; i < righe.size(); ++i) {
        const int atteso =
            centroRiga(aiuti::figlio<numerello::Casella>(quizza, "txt"), righe[i],
                       aiuti::figlio<numerello::Margine>(pratica->parent(), "margine"));
        QVERIFY2(std::abs(segni[static_cast<std::size_t>(i)].posto.center().y() - atteso) <= 1,
                 qPrintable(QStringLiteral("mark %1").arg(i)));
        QVERIFY(aiuti::figlio<numerello::Margine>(pratica->parent(), "margine")
                    ->rect()
                    .contains(segni[static_cast<std::size_t>(i)].posto));
    }
}

// Nothing of practice is left on screen, and the box is as the design has it.
void tuttoVia(const Pratica* pratica, const Quizza* quizza) {
    QVERIFY(!pratica->corretta());
    QVERIFY(!aiuti::figlio<numerello::Margine>(pratica->parent(), "margine")->isVisible());
    QVERIFY(!aiuti::figlio<QLabel>(pratica->parent(), "lblpunteggio")->isVisible());
    QVERIFY(aiuti::figlio<QLabel>(pratica->parent(), "lblpunteggio")->text().isEmpty());
    QVERIFY(!aiuti::figlio<numerello::Fumetto>(pratica->parent(), "fumetto")->isVisible());
    QVERIFY(
        !aiuti::figlio<numerello::SchedaSoluzioni>(pratica->parent(), "soluzioni")->isVisible());
    QVERIFY(!aiuti::figlio<QPushButton>(pratica->parent(), "cmdsoluzioni")->isChecked());
    QCOMPARE(aiuti::figlio<numerello::Casella>(quizza, "txt")->viewport()->geometry(),
             aiuti::figlio<numerello::Casella>(quizza, "txt")->contentsRect());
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
    void soluzioniPrimaDiCorreggere();
    void rigaTolta();
    void etichettaCancellaTutto();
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
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 2);
    QVERIFY(!quizza.isNull());
    Pratica* pratica = aiuti::figlio<numerello::Pratica>(quizza, "pratica");
    struct Atteso {
        QPushButton* pulsante;
        const char* nome;
        const char* suggerimento;
    };
    for (const Atteso& a : {Atteso{aiuti::figlio<QPushButton>(pratica->parent(), "cmdcorreggi"),
                                   "Correggi", "Correggi (Ctrl+Invio)"},
                            Atteso{aiuti::figlio<QPushButton>(pratica->parent(), "cmdsoluzioni"),
                                   "Soluzioni", "Soluzioni"}}) {
        QCOMPARE(a.pulsante->accessibleName(), QString::fromLatin1(a.nome));
        QCOMPARE(a.pulsante->toolTip(), QString::fromLatin1(a.suggerimento));
        QVERIFY(a.pulsante->text().isEmpty());
        QVERIFY(!a.pulsante->icon().isNull());
        QCOMPARE(numerello::facciaPulsante(a.pulsante), QColor(255, 255, 0));
        QCOMPARE(a.pulsante->size(), aiuti::figlio<QPushButton>(quizza, "cmdstampa")->size());
        // Nothing to check before a kind has filled the box.
        QVERIFY(!a.pulsante->isEnabled());
    }
    QTest::keyClick(aiuti::figlio<numerello::Casella>(quizza, "txt"), Qt::Key_Return,
                    Qt::ControlModifier);
    QVERIFY(!pratica->corretta());
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdsott"), Qt::LeftButton);
    QVERIFY(aiuti::figlio<QPushButton>(pratica->parent(), "cmdcorreggi")->isEnabled());
    QVERIFY(aiuti::figlio<QPushButton>(pratica->parent(), "cmdsoluzioni")->isEnabled());
}

// The new controls lie in free space inside the outline, clear of every designed control.
void TestPratica::alPostoGiusto() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 5);  // the narrowed picture box
    QVERIFY(!quizza.isNull());
    Pratica* pratica = aiuti::figlio<numerello::Pratica>(quizza, "pratica");
    const QRect contenuto(10, 10, 710, 348);  // inside the outline, above its bottom edge
    QList<QWidget*> progettati;
    for (QWidget* w : quizza->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (qobject_cast<numerello::Linea*>(w) == nullptr) {
            progettati.append(w);
        }
    }
    const QList<QWidget*> nuovi = {aiuti::figlio<QPushButton>(pratica->parent(), "cmdcorreggi"),
                                   aiuti::figlio<QPushButton>(pratica->parent(), "cmdsoluzioni"),
                                   aiuti::figlio<QLabel>(pratica->parent(), "lblpunteggio"),
                                   aiuti::figlio<numerello::Fumetto>(pratica->parent(), "fumetto")};
    for (QWidget* nuovo : nuovi) {
        progettati.removeAll(nuovo);
    }
    progettati.removeAll(aiuti::figlio<numerello::SchedaSoluzioni>(
        pratica->parent(), "soluzioni"));  // the teacher's card covers the mascot on request
    for (QWidget* nuovo : nuovi) {
        QVERIFY2(contenuto.contains(nuovo->geometry()), qPrintable(nuovo->objectName()));
        for (QWidget* w : progettati) {
            QVERIFY2(!nuovo->geometry().intersects(w->geometry()),
                     qPrintable(nuovo->objectName() + QStringLiteral(" on ") + w->objectName()));
        }
        for (numerello::Linea* linea : quizza->findChildren<numerello::Linea*>()) {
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
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), indice);
    QVERIFY(!quizza.isNull());
    Pratica* pratica = aiuti::figlio<numerello::Pratica>(quizza, "pratica");
    numerello::Casella* txt = aiuti::figlio<numerello::Casella>(quizza, "txt");
    numerello::semina(20261213 + static_cast<std::uint64_t>(indice));
    auto* pulsante = quizza->findChild<QPushButton*>(tipo);
    QVERIFY(pulsante != nullptr);
    QTest::mouseClick(pulsante, Qt::LeftButton);
    const QStringList operazioni = txt->text().split(QStringLiteral("\r\n")).mid(0, 10);
    tuttoVia(pratica, quizza);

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
    QVERIFY(pratica->corretta());
    QCOMPARE(txt->text(), scritto);  // the check writes nothing into the pupil's text
    QCOMPARE(esiti(pratica), QStringLiteral("gsvcgggggg"));
    QCOMPARE(aiuti::figlio<QLabel>(pratica->parent(), "lblpunteggio")->text(),
             QStringLiteral("7 su 10"));
    QVERIFY(aiuti::figlio<QLabel>(pratica->parent(), "lblpunteggio")->isVisible());
    QVERIFY(aiuti::figlio<numerello::Margine>(pratica->parent(), "margine")->isVisible());
    // The margin narrows the writing area instead of covering the text.
    QVERIFY(txt->viewport()->geometry().right() <
            aiuti::figlio<numerello::Margine>(pratica->parent(), "margine")->geometry().left());
    QVERIFY(!aiuti::figlio<numerello::Fumetto>(pratica->parent(), "fumetto")->isVisible());
    segniAccanto(pratica, quizza, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});

    // The pupil fixes line 1, writes line 2, puts line 3 back, and checks again.
    cancellaInRiga(txt, 1, 1);
    scriviInRiga(txt, 2, QStringLiteral(" ") + risposta(operazioni[2]));
    cancellaInRiga(txt, 3, 1, false);
    const QString corretto = txt->text();
    QTest::mouseClick(aiuti::figlio<QPushButton>(pratica->parent(), "cmdcorreggi"), Qt::LeftButton);
    QCOMPARE(txt->text(), corretto);
    QCOMPARE(esiti(pratica), QStringLiteral("gggggggggg"));
    QCOMPARE(aiuti::figlio<QLabel>(pratica->parent(), "lblpunteggio")->text(),
             QStringLiteral("10 su 10"));
    segniAccanto(pratica, quizza, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9});
    // The mascot cheers, over its own box, without taking the keyboard.
    QVERIFY(aiuti::figlio<numerello::Fumetto>(pratica->parent(), "fumetto")->isVisible());
    QVERIFY(!aiuti::figlio<numerello::Fumetto>(pratica->parent(), "fumetto")->testo().isEmpty());
    QVERIFY(aiuti::figlio<numerello::Fumetto>(pratica->parent(), "fumetto")->geometry().bottom() <
            aiuti::figlio<numerello::Riquadro>(quizza, "pic")->geometry().top());
    QVERIFY(QApplication::activeModalWidget() == nullptr);

    // The solutions, for the teacher, each on the height of its line; the text stays as typed.
    QTest::mouseClick(aiuti::figlio<QPushButton>(pratica->parent(), "cmdsoluzioni"),
                      Qt::LeftButton);
    QVERIFY(aiuti::figlio<numerello::SchedaSoluzioni>(pratica->parent(), "soluzioni")->isVisible());
    QCOMPARE(txt->text(), corretto);
    const auto righe =
        aiuti::figlio<numerello::SchedaSoluzioni>(pratica->parent(), "soluzioni")->righe();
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
        QVERIFY(std::abs(posto.center().y() - centroRiga(txt, i,
                                                         aiuti::figlio<numerello::SchedaSoluzioni>(
                                                             pratica->parent(), "soluzioni"))) <=
                1);
    }
    QVERIFY(aiuti::figlio<numerello::SchedaSoluzioni>(pratica->parent(), "soluzioni")
                ->geometry()
                .right() < txt->geometry().left());

    // A kind click takes marks, score, cheer and solutions away with the old operations.
    QTest::mouseClick(pulsante, Qt::LeftButton);
    tuttoVia(pratica, quizza);
    const QStringList nuove = txt->text().split(QStringLiteral("\r\n"));
    QCOMPARE(nuove.size(), 11);
    for (int i = 0; i < 10; ++i) {
        QVERIFY(nuove[i].endsWith(QStringLiteral(" =")));
    }
}

void TestPratica::soluzioniPrimaDiCorreggere() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 0);
    QVERIFY(!quizza.isNull());
    Pratica* pratica = aiuti::figlio<numerello::Pratica>(quizza, "pratica");
    numerello::semina(3);
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdadd2"), Qt::LeftButton);
    QTest::mouseClick(aiuti::figlio<QPushButton>(pratica->parent(), "cmdsoluzioni"),
                      Qt::LeftButton);
    QVERIFY(aiuti::figlio<numerello::SchedaSoluzioni>(pratica->parent(), "soluzioni")->isVisible());
    QVERIFY(!pratica->corretta());
    QVERIFY(!aiuti::figlio<numerello::Margine>(pratica->parent(), "margine")->isVisible());
    // A name typed on a new first line: the results move down with their lines.
    scriviInRiga(aiuti::figlio<numerello::Casella>(quizza, "txt"), 0, QStringLiteral("Giulia"),
                 false);
    QTest::keyClick(aiuti::figlio<numerello::Casella>(quizza, "txt"), Qt::Key_Return);
    const auto righe =
        aiuti::figlio<numerello::SchedaSoluzioni>(pratica->parent(), "soluzioni")->righe();
    QCOMPARE(righe.size(), std::size_t{10});
    QVERIFY(std::abs(righe[0].second.center().y() -
                     centroRiga(aiuti::figlio<numerello::Casella>(quizza, "txt"), 1,
                                aiuti::figlio<numerello::SchedaSoluzioni>(pratica->parent(),
                                                                          "soluzioni"))) <= 1);
    QTest::mouseClick(aiuti::figlio<QPushButton>(pratica->parent(), "cmdsoluzioni"),
                      Qt::LeftButton);
    QVERIFY(
        !aiuti::figlio<numerello::SchedaSoluzioni>(pratica->parent(), "soluzioni")->isVisible());
}

void TestPratica::rigaTolta() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 0);
    QVERIFY(!quizza.isNull());
    Pratica* pratica = aiuti::figlio<numerello::Pratica>(quizza, "pratica");
    numerello::semina(4);
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdsott"), Qt::LeftButton);
    // The pupil deletes line 4 with its line break.
    QTextCursor cursore(
        aiuti::figlio<numerello::Casella>(quizza, "txt")->document()->findBlockByNumber(4));
    cursore.movePosition(QTextCursor::NextBlock, QTextCursor::KeepAnchor);
    cursore.removeSelectedText();
    QTest::mouseClick(aiuti::figlio<QPushButton>(pratica->parent(), "cmdcorreggi"), Qt::LeftButton);
    QCOMPARE(esiti(pratica), QStringLiteral("vvvvcvvvvv"));
    QCOMPARE(aiuti::figlio<QLabel>(pratica->parent(), "lblpunteggio")->text(),
             QStringLiteral("0 su 10"));
    segniAccanto(pratica, quizza, {0, 1, 2, 3, 4, 5, 6, 7, 8});
}

// A click on a kind's label is a kind click: it takes the marks away too.
void TestPratica::etichettaCancellaTutto() {
    QPointer<Quizza> quizza = aiuti::vai(aiuti::nuovoInizio(), 3);
    QVERIFY(!quizza.isNull());
    Pratica* pratica = aiuti::figlio<numerello::Pratica>(quizza, "pratica");
    QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdadd2"), Qt::LeftButton);
    QTest::mouseClick(aiuti::figlio<QPushButton>(pratica->parent(), "cmdcorreggi"), Qt::LeftButton);
    QTest::mouseClick(aiuti::figlio<QPushButton>(pratica->parent(), "cmdsoluzioni"),
                      Qt::LeftButton);
    QVERIFY(pratica->corretta());
    QCOMPARE(aiuti::figlio<QLabel>(pratica->parent(), "lblpunteggio")->text(),
             QStringLiteral("0 su 10"));
    QTest::mouseClick(aiuti::figlio<numerello::Etichetta>(quizza, "lblsott"), Qt::LeftButton);
    tuttoVia(pratica, quizza);
    QVERIFY(
        aiuti::figlio<numerello::Casella>(quizza, "txt")->text().contains(QStringLiteral(" - ")));
}

QTEST_MAIN(TestPratica)
#include "tst_pratica.moc"
