// SPDX-License-Identifier: GPL-3.0-or-later
// The page of practice that the operations window fills: a page begins with a kind's click
// (a new identifier, the time, the range's name, the kind, the operations), and every check,
// in a row or in column, adds an attempt with each operation's verdict, answer or squares, the
// coach's slip and the help taken; the window tells of each check with the whole page. A page
// is replayed here by typing and checking as a pupil does, and compared with the page expected.

#include "aiuti.h"
#include "allenatore.h"
#include "colonna.h"
#include "grigliacolonna.h"
#include "pagina.h"
#include "passi.h"
#include "pratica.h"
#include "praticacolonna.h"
#include "quizza.h"
#include "risolutore.h"

#include <QDateTime>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTest>

#include <algorithm>

using aiuti::figlio;
using numerello::Disposizione;
using numerello::EsitoOperazione;
using numerello::PaginaPratica;
using numerello::QuadrettoScritto;
using numerello::Quizza;
using numerello::Tentativo;
using numerello::Verdetto;

Q_DECLARE_METATYPE(numerello::PaginaPratica)

namespace numerello {
// A page as QCOMPARE prints it on a failure: every attempt and every operation's result.
char* toString(const PaginaPratica& p) {
    QString s = QStringLiteral("%1 %2 %3 %4\n")
                    .arg(QString::fromStdString(p.identificativo))
                    .arg(p.iniziata)
                    .arg(QString::fromStdString(p.intervallo))
                    .arg(static_cast<int>(p.tipo));
    for (const Tentativo& t : p.tentativi) {
        s += QStringLiteral("  check %1 at %2 (+%3) on %4\n")
                 .arg(static_cast<int>(t.disposizione))
                 .arg(t.quando)
                 .arg(t.millisecondi)
                 .arg(t.operazione);
        for (const EsitoOperazione& e : t.esiti) {
            s += QStringLiteral("    v%1 p%2 [%3] slip %4/%5,%6 help %7%8%9 %10ms:")
                     .arg(static_cast<int>(e.verdetto))
                     .arg(e.colPunto)
                     .arg(QString::fromStdString(e.risposta))
                     .arg(e.svista ? static_cast<int>(*e.svista) : -1)
                     .arg(static_cast<int>(e.luogo.dove))
                     .arg(e.luogo.indice)
                     .arg(e.aiuto.passo)
                     .arg(e.aiuto.tutta)
                     .arg(e.aiuto.soluzioni)
                     .arg(e.millisecondi);
            for (const QuadrettoScritto& q : e.quadretti) {
                s += QStringLiteral(" %1,%2=%3%4%5")
                         .arg(q.riga)
                         .arg(q.colonna)
                         .arg(QLatin1Char(q.carattere))
                         .arg(q.virgola ? QStringLiteral(",") : QString())
                         .arg(q.mostrato ? QStringLiteral("*") : QString());
            }
            s += QLatin1Char('\n');
        }
    }
    return qstrdup(qPrintable(s));
}
}  // namespace numerello

namespace {

// The operations window of the range 999 with a page of two-addend additions, drawn from a
// fixed seed.
Quizza* aperta() {
    aiuti::chiudiTutto();
    Quizza* quizza = aiuti::vai(aiuti::nuovoInizio(), 2);
    quizza->casuale() = numerello::Casuale(20261213);
    return quizza;
}

std::string risultato(const std::string& operazione) {
    return numerello::testoRisultato(*numerello::risolvi(operazione));
}

// The squares of a worked grid's result row, as the key writes them.
std::vector<QuadrettoScritto> risultatoScritto(const numerello::Griglia& g, bool mostrato) {
    std::vector<QuadrettoScritto> q;
    for (int c = g.risultato.da; c < g.risultato.a; ++c) {
        const char carattere = g(g.risultato.riga, c).carattere;
        if (carattere != ' ') {
            q.push_back({static_cast<std::int16_t>(g.risultato.riga), static_cast<std::int16_t>(c),
                         carattere, false, mostrato});
        }
    }
    return q;
}

// The times of a check cannot be foretold: they are checked for bounds, then taken over.
void prendiTempi(const Tentativo& visto, Tentativo& atteso, std::int64_t prima, std::int64_t dopo,
                 std::int64_t iniziata) {
    QVERIFY(visto.quando >= prima && visto.quando <= dopo);
    QCOMPARE(visto.millisecondi, visto.quando - iniziata);
    atteso.quando = visto.quando;
    atteso.millisecondi = visto.millisecondi;
    QCOMPARE(visto.esiti.size(), atteso.esiti.size());
    for (std::size_t i = 0; i < visto.esiti.size(); ++i) {
        QVERIFY(visto.esiti[i].millisecondi >= 0 &&
                visto.esiti[i].millisecondi <= dopo - prima + (dopo - iniziata));
        atteso.esiti[i].millisecondi = visto.esiti[i].millisecondi;
    }
}

}  // namespace

class TestPaginaPratica : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase() { qRegisterMetaType<numerello::PaginaPratica>(); }
    void cleanupTestCase() { aiuti::chiudiTutto(); }

    void nuovaPagina();
    void rigaEColonna();
};

// A kind's click begins a page: an identifier of its own each time, the time it was shown, the
// range's name as typed, the kind and the operations; no check yet.
void TestPaginaPratica::nuovaPagina() {
    Quizza* quizza = aperta();
    const std::int64_t prima = QDateTime::currentMSecsSinceEpoch();
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdsott"), Qt::LeftButton);
    const PaginaPratica uno = quizza->pagina();
    QVERIFY(QRegularExpression(QStringLiteral("^[0-9a-f]{32}$"))
                .match(QString::fromStdString(uno.identificativo))
                .hasMatch());
    QVERIFY(uno.iniziata >= prima && uno.iniziata <= QDateTime::currentMSecsSinceEpoch());
    QCOMPARE(uno.intervallo, std::string("999"));
    QCOMPARE(uno.tipo, numerello::Tipo::sott);
    QCOMPARE(uno.supporto, numerello::Supporto::schermo);
    QCOMPARE(uno.operazioni,
             std::vector<std::string>(quizza->operazioni().begin(), quizza->operazioni().end()));
    QVERIFY(uno.tentativi.empty());
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdadd2"), Qt::LeftButton);
    QVERIFY(quizza->pagina().identificativo != uno.identificativo);
    QCOMPARE(quizza->pagina().tipo, numerello::Tipo::add2);
}

// A page replayed: in a row, the first answer right, the second a slip the coach knows, the
// rest blank, after the teacher's solutions were shown; then in column the first operation
// typed right and the second after one step shown, checked half done. Each check is told with
// the whole page, which is the page expected.
void TestPaginaPratica::rigaEColonna() {
    Quizza* quizza = aperta();
    QSignalSpy controllate(quizza, &Quizza::paginaControllata);
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdadd2"), Qt::LeftButton);
    const PaginaPratica inizio = quizza->pagina();
    const std::vector<std::string>& ops = inizio.operazioni;
    QCOMPARE(ops.size(), std::size_t{10});

    // In a row.
    const auto sviste = numerello::esitiSbagliati(ops[1]);
    QVERIFY(!sviste.empty());
    const std::string sbagliata = numerello::testoRisultato(sviste.front().risultato);
    QString testo;
    for (std::size_t i = 0; i < ops.size(); ++i) {
        std::string riga = ops[i];
        riga += i == 0 ? " " + risultato(ops[0]) : i == 1 ? " " + sbagliata : "";
        testo += QString::fromStdString(riga) + QStringLiteral("\n");
    }
    figlio<numerello::Casella>(quizza, "txt")->setText(testo);
    std::int64_t prima = QDateTime::currentMSecsSinceEpoch();
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdcorreggi"), Qt::LeftButton);
    figlio<QPushButton>(quizza, "cmdsoluzioni")->click();
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdcorreggi"), Qt::LeftButton);
    std::int64_t dopo = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(controllate.count(), 2);

    PaginaPratica attesa = inizio;
    Tentativo riga;
    riga.disposizione = Disposizione::inRiga;
    riga.operazione = -1;
    riga.esiti.resize(ops.size());
    riga.esiti[0].verdetto = Verdetto::giusta;
    riga.esiti[0].risposta = risultato(ops[0]);
    riga.esiti[1].verdetto = Verdetto::sbagliata;
    riga.esiti[1].risposta = sbagliata;
    const auto diagnosi = numerello::diagnostica(ops[1], sbagliata);
    QVERIFY(diagnosi.has_value());
    riga.esiti[1].svista = diagnosi->svista;
    riga.esiti[1].luogo = diagnosi->luogo;
    for (Tentativo* t : {&riga}) {
        prendiTempi(quizza->pagina().tentativi.at(0), *t, prima, dopo, inizio.iniziata);
    }
    attesa.tentativi.push_back(riga);
    // The second check comes after the solutions were shown: every operation had that help.
    Tentativo rigaAiutata = riga;
    for (EsitoOperazione& e : rigaAiutata.esiti) {
        e.aiuto.soluzioni = true;
    }
    prendiTempi(quizza->pagina().tentativi.at(1), rigaAiutata, prima, dopo, inizio.iniziata);
    attesa.tentativi.push_back(rigaAiutata);
    QCOMPARE(quizza->pagina(), attesa);
    // The mascot speaks of the slip, as the coach says it.
    auto* fumetto = figlio<numerello::Fumetto>(quizza, "fumetto");
    QVERIFY(fumetto->isVisible());
    QCOMPARE(fumetto->testo(),
             QString::fromStdString(ops[1] + " " + sbagliata + "\n" + diagnosi->frase));

    // In column.
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdcolonna"), Qt::LeftButton);
    auto* griglia = figlio<numerello::GrigliaColonna>(quizza, "griglia");
    QString tasti = QString::fromStdString(risultato(ops[0])).remove(QLatin1Char('.'));
    std::reverse(tasti.begin(), tasti.end());
    prima = QDateTime::currentMSecsSinceEpoch();
    QTest::keyClicks(griglia, tasti);
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdcontrolla"), Qt::LeftButton);
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmddopo"), Qt::LeftButton);
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdpasso"), Qt::LeftButton);
    QTest::mouseClick(figlio<QPushButton>(quizza, "cmdcontrolla"), Qt::LeftButton);
    dopo = QDateTime::currentMSecsSinceEpoch();
    QCOMPARE(controllate.count(), 4);

    Tentativo prima0;
    prima0.disposizione = Disposizione::inColonna;
    prima0.operazione = 0;
    prima0.esiti.resize(ops.size());
    const auto g0 = numerello::incolonna(ops[0]);
    QVERIFY(g0.has_value());
    prima0.esiti[0].verdetto = Verdetto::giusta;
    prima0.esiti[0].risposta = risultato(ops[0]);
    prima0.esiti[0].quadretti = risultatoScritto(*g0, false);
    prendiTempi(quizza->pagina().tentativi.at(2), prima0, prima, dopo, inizio.iniziata);
    attesa.tentativi.push_back(prima0);

    Tentativo seconda = prima0;
    seconda.operazione = 1;
    const auto g1 = numerello::incolonna(ops[1]);
    QVERIFY(g1.has_value());
    // The step shown writes the units (and a carry, when there is one); the rest is missing.
    const numerello::Passo unita = numerello::passi(*g1).front();
    EsitoOperazione& e1 = seconda.esiti[1];
    e1.verdetto = Verdetto::sbagliata;
    e1.aiuto.passo = true;
    for (const numerello::Posto& posto : unita.posti) {
        e1.quadretti.push_back({static_cast<std::int16_t>(posto.riga),
                                static_cast<std::int16_t>(posto.colonna),
                                (*g1)(posto.riga, posto.colonna).carattere, false, true});
    }
    std::sort(e1.quadretti.begin(), e1.quadretti.end(), [](const auto& a, const auto& b) {
        return std::pair(a.riga, a.colonna) < std::pair(b.riga, b.colonna);
    });
    e1.risposta = std::string(1, (*g1)(g1->risultato.riga, g1->risultato.a - 1).carattere);
    prendiTempi(quizza->pagina().tentativi.at(3), seconda, prima, dopo, inizio.iniziata);
    attesa.tentativi.push_back(seconda);
    QCOMPARE(quizza->pagina(), attesa);
    // Every check told the whole page as it stood then; the last is the page now.
    QCOMPARE(controllate.last().at(0).value<PaginaPratica>(), attesa);
    QCOMPARE(controllate.at(0).at(0).value<PaginaPratica>().tentativi.size(), std::size_t{1});
}

QTEST_MAIN(TestPaginaPratica)
#include "tst_paginapratica.moc"
