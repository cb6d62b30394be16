// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher's register window on a small register of real files: the question before it, the
// class table's contents, a pupil's view (charts, slips that persist, latest pages) and a column
// operation played again square by square, managing classes and pupils (a list imported from a
// file, "Elimina alunno" asking first), and the controls' places at the window's sizes.

#include "aspetto.h"
#include "cancello.h"
#include "catalogo.h"
#include "finestraregistro.h"
#include "navigazione.h"
#include "occasioni.h"
#include "quizza.h"
#include "registrazione.h"
#include "registroprova.h"
#include "rivedicolonna.h"

#include <QChart>
#include <QChartView>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QLineSeries>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QSignalSpy>
#include <QTabWidget>
#include <QTableWidget>
#include <QTest>
#include <QTimer>
#include <QTreeWidget>

#include <memory>
#include <set>

using namespace numerello;
using prova::kAdesso;
using prova::kGiorno;
using prova::kGiusta;
using prova::sbaglia;

namespace {

// A seed whose question has a product of four digits.
constexpr std::uint64_t kSemeQuattroCifre = 7;

// Subtractions that all need a borrow, and additions that all carry.
const std::vector<std::string> kSottrazioni = {
    "81 - 37 =", "403 - 128 =", "700 - 356 =", "52 - 19 =",   "640 - 275 =",
    "93 - 48 =", "312 - 145 =", "75 - 28 =",   "504 - 237 =", "61 - 44 =",
};
// Ten additions in a row; Bruno's third page uses all of them, and his page in column uses only
// the first, "326 + 48 =".
const std::vector<std::string> kAddizioni = {
    "326 + 48 =", "59 + 27 =",  "147 + 25 =", "38 + 45 =",  "267 + 56 =",
    "19 + 73 =",  "458 + 37 =", "66 + 29 =",  "185 + 49 =", "27 + 68 =",
};

// Ten operations: the last ones wrong by these slips, the others right.
std::vector<prova::Fatto> fatti(std::initializer_list<Svista> sbagli) {
    // The wrong facts are pushed first and padded with right ones up to ten, so the rotation has a
    // full list to work on.
    std::vector<prova::Fatto> f;
    for (Svista s : sbagli) {
        f.push_back(sbaglia(s));
    }
    while (static_cast<int>(f.size()) < 10) {
        f.push_back(kGiusta);
    }
    // Rotating by the number of slips moves the wrong ones to the end: fatti({a, b}) builds [a, b,
    // G×8] and returns [G×8, a, b], so operations 8 and 9 are the wrong ones, their slips in the
    // order given.
    std::rotate(f.begin(), f.begin() + static_cast<std::ptrdiff_t>(sbagli.size()), f.end());
    return f;
}

// The class of the tests: Alice practised subtractions (better lately), Bruno additions once and
// one addition in column with the carry forgotten, Carla nothing yet.
struct Classe4A {
    // The test register the class is saved to; each test builds its own Classe4A, so changes never
    // leak between tests.
    prova::RegistroDiProva r;
    Classe classe;
    Alunno alice;
    Alunno bruno;
    Alunno carla;
    // Bruno's page in column, kept so tests can read its date and attempt.
    PaginaPratica colonna;

    // Pages and percentages: Alice has 5 of 10 right twenty days ago and 8 of 10 three days ago;
    // Bruno has 6 of 10 one day ago and 0 of 1 two days ago, 6 of 11 in all.
    Classe4A() {
        classe = r.classe(QStringLiteral("4\u00aa A"));
        alice = r.alunno(classe, QStringLiteral("Alice Bianchi"));
        bruno = r.alunno(classe, QStringLiteral("Bruno Colombo"));
        carla = r.alunno(classe, QStringLiteral("Carla Dini"));
        using S = Svista;
        // The five slips fall on operations 5 to 9 of kSottrazioni, as fatti puts them last.
        r.salva(alice, prova::paginaInRiga(1, kAdesso - 20 * kGiorno, Tipo::sott, kSottrazioni,
                                           fatti({S::prestitoNonRestituito, S::minoreDalMaggiore,
                                                  S::prestitoNonRestituito, S::minoreDalMaggiore,
                                                  S::prestitoNonRestituito})));
        // Page 2, three days ago, is inside a two-week window counted back from kAdesso, while
        // page 1, twenty days ago, is outside it.
        r.salva(alice,
                prova::paginaInRiga(2, kAdesso - 3 * kGiorno, Tipo::sott, kSottrazioni,
                                    fatti({S::prestitoNonRestituito, S::prestitoNonRestituito})));
        // Four forgotten carries on operations 6 to 9, so Bruno's first page has 6 of 10 right.
        r.salva(bruno, prova::paginaInRiga(3, kAdesso - 1 * kGiorno, Tipo::add2, kAddizioni,
                                           fatti({S::riportoDimenticato, S::riportoDimenticato,
                                                  S::riportoDimenticato, S::riportoDimenticato})));
        // In column: 326 + 48 with the carry forgotten (364 for 374).
        colonna = prova::paginaInRiga(4, kAdesso - 2 * kGiorno, Tipo::add2, {"326 + 48 ="},
                                      {sbaglia(S::riportoDimenticato)});
        // The page built in a row has one attempt, and the back attempt is changed into a column
        // attempt before the page is saved.
        Tentativo& t = colonna.tentativi.back();
        t.disposizione = Disposizione::inColonna;
        t.operazione = 0;
        // Square 1 counted from the units, the tens of the result, is written '6' where the sum
        // has '7', so the answer reads 364.
        t.esiti[0].quadretti = prova::quadrettiScritti("326 + 48 =", {{1, '6'}});
        r.salva(bruno, colonna);
    }
};

// Returns a window the caller owns; tests wrap it in a unique_ptr. The window's now is fixed at
// kAdesso, the instant the pages are dated from, so their ages stay the same on every run.
FinestraRegistro* aperta(Registro& registro) {
    auto* f = new FinestraRegistro(registro);
    f->setAdesso(kAdesso);
    f->show();
    return f;
}

// Clicks a button of the message box that `domanda` names as soon as it is shown.
void rispondi(const QString& domanda, const QString& pulsante) {
    // A zero timer runs once the event loop spins, which happens inside the modal box's own loop
    // after the click that opens it. The box is found by its object name, and the button by the
    // object name given in `pulsante`.
    QTimer::singleShot(0, [=] {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* box = qobject_cast<QMessageBox*>(w);
                box != nullptr && box->objectName() == domanda && box->isVisible()) {
                box->findChild<QPushButton*>(pulsante)->click();
                return;
            }
        }
        // Reached only when no visible box with that name exists when the timer fires.
        QFAIL("the question was not asked");
    });
}

}  // namespace

class TestFinestraRegistro : public QObject {
    Q_OBJECT

  private slots:
    // Runs once before the first test function.
    void initTestCase() { preparaAspetto(); }

    void cancelloGiusta_data();
    void cancelloGiusta();
    void cancelloSbagliataCambiaDomanda();
    void cancelloDomandeNonACaso();

    void tabellaClasse_data();
    void tabellaClasse();
    void tabellaSoloTipiPraticati();
    void vistaAlunno();
    void allenamentoMirato();
    void rivediColonna_data();
    void rivediColonna();
    void rivediColonnaSiMuove();
    void rivediDallElenco();

    void gestioneClassiEAlunni();
    void importaElenco_data();
    void importaElenco();
    void eliminaAlunnoChiedePrima_data();
    void eliminaAlunnoChiedePrima();

    void posti_data();
    void posti();

    void dallaFinestraOperazioni_data();
    void dallaFinestraOperazioni();
};

void TestFinestraRegistro::cancelloGiusta_data() {
    QTest::addColumn<QString>("risposta");
    QTest::addColumn<bool>("giusta");
    // The product is written as the test finds it.
    QTest::newRow("the product") << "{p}" << true;
    // "{p.}" becomes the product formatted for Italian, where the thousands separator is a dot: a
    // product of 1234 is written "1.234".
    QTest::newRow("with the thousands dot") << "{p.}" << true;
    // "{p }" becomes the digits with a space after the first, as "1 234", and the leading and
    // trailing spaces stay around it.
    QTest::newRow("with spaces around and inside") << "  {p } " << true;
    QTest::newRow("one more") << "{p+1}" << false;
    // The sign in front must be refused even though the digits are right.
    QTest::newRow("a sign in front") << "+{p}" << false;
    QTest::newRow("empty") << "" << false;
    QTest::newRow("letters") << "quattromila" << false;
}

// Each row checks twice: once through giusta() and once as typed in the dialog, where the dialog's
// result must agree with giusta().
void TestFinestraRegistro::cancelloGiusta() {
    QFETCH(QString, risposta);
    QFETCH(bool, giusta);
    Cancello cancello(kSemeQuattroCifre);
    // The question is the product of primo() and secondo(), so the expected answer is computed
    // here, not written into the data.
    const int prodotto = cancello.primo() * cancello.secondo();
    // The seed asks for a product of four digits, so the dot and the space fall inside it.
    QVERIFY(prodotto >= 1000);
    QString scritta = risposta;
    scritta.replace(QStringLiteral("{p}"), QString::number(prodotto))
        .replace(QStringLiteral("{p.}"), QLocale(QLocale::Italian).toString(prodotto))
        .replace(QStringLiteral("{p }"), QString::number(prodotto).insert(1, QLatin1Char(' ')))
        .replace(QStringLiteral("{p+1}"), QString::number(prodotto + 1));
    QCOMPARE(cancello.giusta(scritta), giusta);

    // Typed and confirmed with Enter, as the teacher does.
    cancello.show();
    auto* campo = cancello.findChild<QLineEdit*>(QStringLiteral("txtrisposta"));
    QTest::keyClicks(campo, scritta);
    QTest::keyClick(campo, Qt::Key_Return);
    // A right answer accepts the dialog and hides it; a wrong one leaves it open and not accepted.
    QCOMPARE(cancello.result() == QDialog::Accepted, giusta);
    QCOMPARE(cancello.isVisible(), !giusta);
}

void TestFinestraRegistro::cancelloSbagliataCambiaDomanda() {
    // Seed 7 is kSemeQuattroCifre written as a number.
    Cancello cancello(7);
    cancello.show();
    // Both factors have two digits (see cancelloDomandeNonACaso), so primo × 1000 + secondo gives
    // one number per pair: 34 and 56 give 34056. Comparing two of these numbers shows whether the
    // question changed.
    const int prima = cancello.primo() * 1000 + cancello.secondo();
    auto* campo = cancello.findChild<QLineEdit*>(QStringLiteral("txtrisposta"));
    // Ten more than the product is always wrong.
    QTest::keyClicks(campo, QString::number(cancello.primo() * cancello.secondo() + 10));
    QTest::keyClick(campo, Qt::Key_Return);
    QVERIFY(cancello.isVisible());
    // After a wrong answer the field is cleared and an error text is shown.
    QVERIFY(campo->text().isEmpty());
    QVERIFY(!cancello.findChild<QLabel*>(QStringLiteral("lblerrore"))->text().isEmpty());
    // A new product: the same answer tried again does not get past.
    QVERIFY(cancello.primo() * 1000 + cancello.secondo() != prima);
    QVERIFY(cancello.findChild<QLabel*>(QStringLiteral("lbldomanda"))
                ->text()
                .contains(QString::number(cancello.primo())));
    // Annulla leaves the register closed.
    cancello.findChild<QPushButton*>(QStringLiteral("annulla"))->click();
    // result() is an int, so the enum is cast to compare.
    QCOMPARE(cancello.result(), int(QDialog::Rejected));
}

void TestFinestraRegistro::cancelloDomandeNonACaso() {
    // Over many questions: two factors of two digits, neither a multiple of ten, a product of
    // at least three digits and rarely the same question twice in a row.
    std::set<int> prodotti;
    int ripetute = 0;
    int precedente = 0;
    // 2000 seeds, each a new gate; the previous seed's product is kept to count repeats between
    // neighbouring seeds.
    for (std::uint64_t seme = 0; seme < 2000; ++seme) {
        Cancello c(seme);
        for (int f : {c.primo(), c.secondo()}) {
            // The factors lie in 12..98, so a product below 144 = 12 × 12 cannot occur.
            QVERIFY(f >= 12 && f <= 98);
            QVERIFY(f % 10 != 0);
        }
        const int p = c.primo() * c.secondo();
        QVERIFY(p >= 144);
        prodotti.insert(p);
        ripetute += p == precedente ? 1 : 0;
        precedente = p;
    }
    // More than 1000 different products over 2000 seeds.
    QVERIFY2(prodotti.size() > 1000, "answers spread over many products");
    QVERIFY(ripetute < 10);
}

void TestFinestraRegistro::tabellaClasse_data() {
    QTest::addColumn<QString>("alunno");
    // Column 0 is additions of 2 addends and column 1 is subtractions, the only two kinds the
    // class practised (see tabellaSoloTipiPraticati).
    QTest::addColumn<int>("colonna");  // 0 additions of 2 addends, 1 subtractions
    QTest::addColumn<QString>("testo");
    // An invalid QColor means the cell has no background brush.
    QTest::addColumn<QColor>("tinta");
    // Alice: 16 of 20 right in the last two weeks, against 5 of 10 before: up; the borrow not
    // paid back is her slip (5 times, the smaller from the larger twice).
    QTest::newRow("Alice, subtractions: 80%, up, 2 pages, her slip")
        << "Alice Bianchi" << 1 << "80% \u2197\n2 pagine\nprestito non restituito"
        << QColor(255, 245, 200);
    // Alice never did additions: an empty cell.
    QTest::newRow("Alice, additions: nothing") << "Alice Bianchi" << 0 << "" << QColor();
    // Bruno: 6 of 11 right, nothing before to compare with: no arrow.
    QTest::newRow("Bruno, additions: 55%, no trend, 2 pages")
        << "Bruno Colombo" << 0 << "55%\n2 pagine\nriporto dimenticato" << QColor(255, 216, 216);
    QTest::newRow("Carla: nothing yet") << "Carla Dini" << 1 << "" << QColor();
}

// The row is found by the header's pupil name, not by position, so the test does not depend on how
// rows are ordered.
void TestFinestraRegistro::tabellaClasse() {
    QFETCH(QString, alunno);
    QFETCH(int, colonna);
    QFETCH(QString, testo);
    QFETCH(QColor, tinta);
    Classe4A c;
    std::unique_ptr<FinestraRegistro> f(aperta(*c.r.registro));
    auto* tabella = f->findChild<QTableWidget*>(QStringLiteral("tabclasse"));
    QCOMPARE(tabella->rowCount(), 3);
    int riga = -1;
    for (int r = 0; r < tabella->rowCount(); ++r) {
        if (tabella->verticalHeaderItem(r)->text() == alunno) {
            riga = r;
        }
    }
    QVERIFY(riga >= 0);
    const QTableWidgetItem* casella = tabella->item(riga, colonna);
    QVERIFY(casella != nullptr);
    QCOMPARE(casella->text(), testo);
    // A cell with no brush, or with an invalid colour, counts as QColor(), so an empty cell
    // compares equal to an empty tinta.
    QCOMPARE(casella->background().color().isValid() && casella->background().style() != Qt::NoBrush
                 ? casella->background().color()
                 : QColor(),
             tinta);
    if (!testo.isEmpty()) {
        // Only cells with a share have a tooltip that names the two-week window.
        QVERIFY(casella->toolTip().contains(QStringLiteral("ultime due settimane")));
    }
}

void TestFinestraRegistro::tabellaSoloTipiPraticati() {
    Classe4A c;
    std::unique_ptr<FinestraRegistro> f(aperta(*c.r.registro));
    auto* tabella = f->findChild<QTableWidget*>(QStringLiteral("tabclasse"));
    // Two columns, in this order: kinds nobody in the class practised get no column.
    QCOMPARE(tabella->columnCount(), 2);
    QCOMPARE(tabella->horizontalHeaderItem(0)->toolTip(), QStringLiteral("Addizioni a 2 addendi"));
    QCOMPARE(tabella->horizontalHeaderItem(1)->toolTip(), QStringLiteral("Sottrazioni"));
    // A double click on a pupil's row opens the pupil's view.
    f->findChild<QTabWidget*>(QStringLiteral("schede"))->setCurrentIndex(0);
    // Row 1 is Bruno's; the signal is emitted directly, as a double click in the table would emit
    // it.
    emit tabella->cellDoubleClicked(1, 0);
    QCOMPARE(f->alunnoScelto(), std::optional<std::int64_t>(c.bruno.id));
    QCOMPARE(f->findChild<QTabWidget*>(QStringLiteral("schede"))->currentIndex(), 1);
}

void TestFinestraRegistro::vistaAlunno() {
    Classe4A c;
    std::unique_ptr<FinestraRegistro> f(aperta(*c.r.registro));
    // scegliAlunno returns true for a pupil id the register has.
    QVERIFY(f->scegliAlunno(c.alice.id));
    QCOMPARE(f->findChild<QLabel*>(QStringLiteral("lblalunno"))->text(),
             QStringLiteral("Alice Bianchi \u2014 4\u00aa A \u00b7 2 pagine"));

    // The share right per kind: one line, subtractions, a point per week practised.
    QChart* quote = f->findChild<QChartView*>(QStringLiteral("graficoquote"))->chart();
    // Alice practised only subtractions, so there is one series, named with the short form
    // "Sottr.".
    QCOMPARE(quote->series().size(), 1);
    auto* linea = qobject_cast<QLineSeries*>(quote->series().front());
    QCOMPARE(linea->name(), QStringLiteral("Sottr."));
    QVERIFY(linea->isVisible());
    // Her two pages fall in different weeks and give one point each: 5 of 10 is 50 and 8 of 10 is
    // 80, the older point to the left.
    QCOMPARE(linea->count(), 2);
    QCOMPARE(linea->at(0).y(), 50.0);
    QCOMPARE(linea->at(1).y(), 80.0);
    QVERIFY(linea->at(0).x() < linea->at(1).x());

    // The slips: the wrong answers, then her two slips, the most frequent first.
    QChart* sviste = f->findChild<QChartView*>(QStringLiteral("graficosviste"))->chart();
    QStringList nomi;
    for (QAbstractSeries* s : sviste->series()) {
        nomi << s->name();
    }
    // After "Sbagliate" the slips are sorted by count: the borrow not paid back 5 times (3 + 2),
    // the smaller taken from the larger 2 times.
    QCOMPARE(nomi, (QStringList{QStringLiteral("Sbagliate"),
                                testo(etichetta(Svista::prestitoNonRestituito, false)),
                                testo(etichetta(Svista::minoreDalMaggiore, false))}));
    auto* sbagliate = qobject_cast<QLineSeries*>(sviste->series().front());
    // The first series counts wrong answers per page: 5 on the page twenty days ago, 2 on the page
    // three days ago.
    QCOMPARE(sbagliate->at(0).y(), 5.0);
    QCOMPARE(sbagliate->at(1).y(), 2.0);

    // The slips that persist, as the practice layer words them for her history.
    std::vector<Traccia> storia;
    // Rebuilds Alice's history the way fatti laid it out: wrong at indices 5 to 9 on the first
    // page and 8 and 9 on the second, each with the slip at the same position in the list passed
    // to fatti.
    for (const auto& [pagina, sbagli] :
         {std::pair{0, std::vector<int>{5, 6, 7, 8, 9}}, std::pair{1, std::vector<int>{8, 9}}}) {
        const std::vector<Svista> quali =
            pagina == 0
                ? std::vector<Svista>{Svista::prestitoNonRestituito, Svista::minoreDalMaggiore,
                                      Svista::prestitoNonRestituito, Svista::minoreDalMaggiore,
                                      Svista::prestitoNonRestituito}
                : std::vector<Svista>{Svista::prestitoNonRestituito, Svista::prestitoNonRestituito};
        for (int i = 0; i < 10; ++i) {
            const auto k = std::find(sbagli.begin(), sbagli.end(), i);
            // Operations are right by default; only the indices found in `sbagli` become wrong and
            // take their slip.
            Traccia t{kSottrazioni[static_cast<std::size_t>(i)], Verdetto::giusta, std::nullopt};
            if (k != sbagli.end()) {
                t.verdetto = Verdetto::sbagliata;
                t.svista = quali[static_cast<std::size_t>(k - sbagli.begin())];
            }
            storia.push_back(t);
        }
    }
    // The expected wording comes from svistePersistenti and descrizione, so the label is checked
    // against the practice layer and not against fixed text.
    const std::vector<Persistenza> attese = svistePersistenti(storia);
    QVERIFY(!attese.empty());
    const QString persistenti = f->findChild<QLabel*>(QStringLiteral("lblpersistenti"))->text();
    for (const Persistenza& p : attese) {
        QVERIFY2(persistenti.contains(QString::fromStdString(descrizione(p))),
                 qPrintable(persistenti));
    }

    // The latest pages, newest first, the newest open, each operation with its answer.
    auto* pagine = f->findChild<QTreeWidget*>(QStringLiteral("trepagine"));
    // Two pages, the newest first: the page three days ago with 8 of 10 right.
    QCOMPARE(pagine->topLevelItemCount(), 2);
    QTreeWidgetItem* ultima = pagine->topLevelItem(0);
    QVERIFY(ultima->isExpanded());
    QVERIFY(ultima->text(0).contains(QStringLiteral("Sottrazioni")));
    QVERIFY(ultima->text(0).contains(QStringLiteral("8 su 10")));
    QVERIFY(ultima->isFirstColumnSpanned());
    QCOMPARE(ultima->childCount(), 10);
    // Each child row is one operation: text in column 0, answer in 1, verdict in 2, slip in 3; 81
    // - 37 = 44 was answered right.
    QCOMPARE(ultima->child(0)->text(0), QStringLiteral("81 - 37 ="));
    QCOMPARE(ultima->child(0)->text(1), QStringLiteral("44"));
    QVERIFY(ultima->child(0)->text(2).contains(QStringLiteral("giusta")));
    // Operation 9 of the newest page is the second borrow not paid back.
    QCOMPARE(ultima->child(9)->text(3), QStringLiteral("prestito non restituito"));
    QVERIFY(ultima->child(9)->text(2).contains(QStringLiteral("sbagliata")));

    // Carla has nothing yet: empty charts, no pages, no slips.
    QVERIFY(f->scegliAlunno(c.carla.id));
    QCOMPARE(pagine->topLevelItemCount(), 0);
    QVERIFY(f->findChild<QChartView*>(QStringLiteral("graficoquote"))->chart()->series().isEmpty());
    QVERIFY(f->findChild<QLabel*>(QStringLiteral("lblpersistenti"))
                ->text()
                .startsWith(QStringLiteral("Sviste che si ripetono: nessuna")));
}

void TestFinestraRegistro::allenamentoMirato() {
    // On for every pupil; the teacher turns it off for Alice alone, and the register keeps it.
    Classe4A c;
    std::unique_ptr<FinestraRegistro> f(aperta(*c.r.registro));
    // One check box serves every pupil; its state is reloaded each time a pupil is chosen.
    auto* mirato = f->findChild<QCheckBox*>(QStringLiteral("chkmirato"));
    QVERIFY(mirato != nullptr);
    QCOMPARE(mirato->text(), QStringLiteral("Allenamento mirato"));
    QVERIFY(f->scegliAlunno(c.alice.id));
    QVERIFY(mirato->isEnabled());
    QVERIFY(mirato->isChecked());
    mirato->click();
    QVERIFY(!mirato->isChecked());
    // The click is written to the register at once: allenamentoMirato for Alice reads false with
    // no other save step.
    QCOMPARE(*c.r.registro->allenamentoMirato(c.alice.id), false);
    QVERIFY(f->scegliAlunno(c.carla.id));
    // Carla was never changed, so she shows the default, on.
    QVERIFY(mirato->isChecked());
    QCOMPARE(*c.r.registro->allenamentoMirato(c.carla.id), true);
    // Read again from the register when Alice is shown again.
    QVERIFY(f->scegliAlunno(c.alice.id));
    QVERIFY(!mirato->isChecked());
    mirato->click();
    QCOMPARE(*c.r.registro->allenamentoMirato(c.alice.id), true);
}

void TestFinestraRegistro::rivediColonna_data() {
    // The table-driven cases of rivediColonna cover all four operations.
    QTest::addColumn<QString>("operazione");
    // A value k ≥ 0 makes result digit k wrong, counted from the units (0 units, 1 tens).
    QTest::addColumn<int>("sbagliata");  // the result digit written wrong, from the units; -1 none
    QTest::newRow("an addition, the tens wrong") << "326 + 48 =" << 1;
    QTest::newRow("a subtraction, all right") << "403 - 128 =" << -1;
    QTest::newRow("a multiplication by two digits, the units wrong") << "56 x 12 =" << 0;
    QTest::newRow("a division, all right") << "97 : 6 =" << -1;
}

void TestFinestraRegistro::rivediColonna() {
    QFETCH(QString, operazione);
    QFETCH(int, sbagliata);
    const std::string testo = operazione.toStdString();
    // incolonna gives the operation's grid; the test dereferences it, so these four operations
    // must fit in a column.
    const Griglia g = *incolonna(testo);
    std::vector<std::pair<int, char>> cambiate;
    if (sbagliata >= 0) {
        // The result row runs up to column a − 1 from the right: a − 1 − k is the k-th digit from
        // the units. For 326 + 48 = 374 and k = 1 this is '7'.
        const char giusta = g(g.risultato.riga, g.risultato.a - 1 - sbagliata).carattere;
        // One more than the right digit, with 9 wrapping to 0, so the new digit is always
        // different and still a digit: '7' becomes '8'.
        cambiate.push_back({sbagliata, giusta == '9' ? '0' : static_cast<char>(giusta + 1)});
    }
    const std::vector<QuadrettoScritto> scritti = prova::quadrettiScritti(testo, cambiate);

    RivediColonna rivedi;
    rivedi.resize(300, 300);
    rivedi.show();
    QVERIFY(rivedi.setOperazione(testo, scritti));
    // Every written square is played, none more and none less.
    QCOMPARE(rivedi.ordine().size(), scritti.size());
    // Played in the order of the work: the steps' squares, in writing order.
    std::vector<std::pair<int, int>> lavoro;
    for (const Passo& p : passi(g)) {
        for (const Posto& q : p.posti) {
            if (!q.virgola && !g(q.riga, q.colonna).piccolo) {
                lavoro.push_back({q.riga, q.colonna});
            }
        }
    }
    std::vector<std::pair<int, int>> giocati;
    for (const QuadrettoScritto& q : rivedi.ordine()) {
        giocati.push_back({q.riga, q.colonna});
    }
    QCOMPARE(giocati, lavoro);

    // Square by square: the first k written, the rest empty, each marked as a check marks it.
    for (int k = 0; k <= static_cast<int>(scritti.size()); ++k) {
        rivedi.mostra(k);
        QCOMPARE(rivedi.mostrati(), k);
        const Lavagna& l = *rivedi.lavagna();
        int scritte = 0;
        for (std::size_t i = 0; i < l.chi.size(); ++i) {
            // Only squares whose chi is alunno are counted: squares the operation itself prints do
            // not count as written.
            scritte += l.chi[i] == Chi::alunno ? 1 : 0;
        }
        QCOMPARE(scritte, k);
        for (int i = 0; i < k; ++i) {
            const QuadrettoScritto& q = rivedi.ordine()[static_cast<std::size_t>(i)];
            const std::size_t n = l.indice(q.riga, q.colonna);
            QCOMPARE(l.scritta.quadretti[n].carattere, q.carattere);
            const bool giusto = q.carattere == l.soluzione.quadretti[n].carattere;
            // Each shown square is marked by comparing its character with the solution's square at
            // the same index.
            QCOMPARE(l.segni[n], giusto ? Marchio::giusto : Marchio::sbagliato);
        }
        if (k > 0) {
            // The pen on the square written last.
            const QuadrettoScritto& ultimo = rivedi.ordine()[static_cast<std::size_t>(k - 1)];
            QCOMPARE(l.cursore, (Posto{ultimo.riga, ultimo.colonna, false}));
        }
    }
    const Lavagna& l = *rivedi.lavagna();
    const int sbagliati =
        static_cast<int>(std::count(l.segni.begin(), l.segni.end(), Marchio::sbagliato));
    // With all squares shown, exactly one wrong mark when a digit was changed, and none otherwise.
    QCOMPARE(sbagliati, sbagliata >= 0 ? 1 : 0);
}

void TestFinestraRegistro::rivediColonnaSiMuove() {
    RivediColonna rivedi;
    rivedi.resize(300, 300);
    rivedi.show();
    // An operation that stays in a row gives false and leaves no paper.
    QVERIFY(!rivedi.setOperazione("600 : 100 =", {}));  // stays in a row
    QVERIFY(rivedi.lavagna() == nullptr);
    QVERIFY(rivedi.setOperazione("326 + 48 =", prova::quadrettiScritti("326 + 48 =")));
    // The spy is made before riproduci(), so the first signal, for the empty paper, is caught too.
    QSignalSpy avanzato(&rivedi, &RivediColonna::avanzato);
    rivedi.riproduci();
    QVERIFY(rivedi.inRiproduzione());
    const int totale = static_cast<int>(rivedi.ordine().size());
    // Waits for all squares at one interval each, plus four intervals of margin.
    QTRY_COMPARE_WITH_TIMEOUT(rivedi.mostrati(), totale,
                              RivediColonna::kIntervalloMs * (totale + 4));
    QVERIFY(!rivedi.inRiproduzione());
    // One signal for the empty paper, then one per square.
    QCOMPARE(avanzato.size(), totale + 1);
    QCOMPARE(avanzato.back().at(0).toInt(), totale);
}

void TestFinestraRegistro::rivediDallElenco() {
    Classe4A c;
    std::unique_ptr<FinestraRegistro> f(aperta(*c.r.registro));
    // Bruno's pages: additions in a row one day ago (index 0) and the column page two days ago
    // (index 1).
    QVERIFY(f->scegliAlunno(c.bruno.id));
    auto* pagine = f->findChild<QTreeWidget*>(QStringLiteral("trepagine"));
    auto* pulsante = f->findChild<QPushButton*>(QStringLiteral("cmdrivedi"));
    auto* rivedi = f->findChild<RivediColonna*>(QStringLiteral("rivedicolonna"));
    QCOMPARE(pagine->topLevelItemCount(), 2);
    // The newest page is the one of the additions in a row: nothing to play.
    pagine->setCurrentItem(pagine->topLevelItem(0)->child(0));
    // An operation done in a row has nothing to play square by square, so the button stays off.
    QVERIFY(!pulsante->isEnabled());
    // The page in column, two days ago.
    QTreeWidgetItem* colonna = pagine->topLevelItem(1);
    QVERIFY(colonna->text(0).contains(QStringLiteral("in colonna")));
    // The tens written as 6 from Classe4A: 364 for 374.
    QCOMPARE(colonna->child(0)->text(1), QStringLiteral("364"));
    QCOMPARE(colonna->child(0)->text(3), QStringLiteral("riporto dimenticato"));
    pagine->setCurrentItem(colonna->child(0));
    QVERIFY(pulsante->isEnabled());
    // Selecting the column operation loads its written squares into the player at once, shown in
    // full until playing starts.
    QCOMPARE(rivedi->ordine().size(), prova::quadrettiScritti("326 + 48 =").size());
    QCOMPARE(rivedi->mostrati(), static_cast<int>(rivedi->ordine().size()));
    QTest::mouseClick(pulsante, Qt::LeftButton);
    QVERIFY(rivedi->inRiproduzione());
    // Playing starts again from the empty paper, and the button turns into a stop button.
    QCOMPARE(rivedi->mostrati(), 0);
    QCOMPARE(pulsante->text(), QStringLiteral("Ferma"));
    // A second click on the same button stops the playback.
    QTest::mouseClick(pulsante, Qt::LeftButton);
    QVERIFY(!rivedi->inRiproduzione());
}

void TestFinestraRegistro::gestioneClassiEAlunni() {
    prova::RegistroDiProva r;
    // An empty register: no class yet, so nothing can be added.
    std::unique_ptr<FinestraRegistro> f(aperta(*r.registro));
    QSignalSpy cambiate(f.get(), &FinestraRegistro::classiCambiate);
    auto* classi = f->findChild<QComboBox*>(QStringLiteral("cbclasse"));
    auto* alunni = f->findChild<QListWidget*>(QStringLiteral("lstalunni"));
    QCOMPARE(classi->count(), 0);
    QVERIFY(!f->findChild<QPushButton*>(QStringLiteral("cmdaggiungi"))->isEnabled());
    // With no class chosen, adding a pupil fails.
    QVERIFY(!f->aggiungiAlunno(QStringLiteral("Marco Rossi")));

    QVERIFY(f->creaClasse(QStringLiteral("3\u00aa B")));
    QCOMPARE(classi->currentText(), QStringLiteral("3\u00aa B"));
    QVERIFY(f->aggiungiAlunno(QStringLiteral("Marco Rossi")));
    QVERIFY(f->aggiungiAlunno(QStringLiteral("Anna Neri")));
    QCOMPARE(alunni->count(), 2);
    // The pupil just added becomes the current one, and the status line names it.
    QCOMPARE(alunni->currentItem()->text(), QStringLiteral("Anna Neri"));
    QCOMPARE(f->stato(), QStringLiteral("Aggiunto Anna Neri."));
    // A name the class has already: the register's line, nothing added.
    QVERIFY(!f->aggiungiAlunno(QStringLiteral("marco  rossi")));
    QVERIFY(!f->stato().isEmpty());
    QCOMPARE(alunni->count(), 2);
    // Renames the current pupil, Anna Neri.
    QVERIFY(f->rinominaAlunno(QStringLiteral("Anna Verdi")));
    QCOMPARE(alunni->currentItem()->text(), QStringLiteral("Anna Verdi"));
    QVERIFY(f->rinominaClasse(QStringLiteral("4\u00aa B")));
    QCOMPARE(classi->currentText(), QStringLiteral("4\u00aa B"));
    QVERIFY(f->creaClasse(QStringLiteral("5\u00aa A")));
    QCOMPARE(classi->count(), 2);
    // A newly created class becomes current and shows its own, empty, list.
    QCOMPARE(alunni->count(), 0);
    // Deletes the current class, 5ª A; the list goes back to 4ª B and its two pupils.
    QVERIFY(f->eliminaClasse());
    QCOMPARE(classi->count(), 1);
    QCOMPARE(alunni->count(), 2);
    // Seven matches the successful calls above, each one signal; the two refused additions are
    // expected to emit nothing.
    QCOMPARE(cambiate.size(), 7);
    // What the register holds now.
    const auto tutte = r.registro->classi();
    QCOMPARE(tutte->size(), std::size_t{1});
    QCOMPARE(tutte->front().nome, QStringLiteral("4\u00aa B"));
    QCOMPARE(r.registro->alunni(tutte->front().id)->size(), std::size_t{2});
}

void TestFinestraRegistro::importaElenco_data() {
    QTest::addColumn<QByteArray>("contenuto");
    // Expected in this order; Marco Rossi is created before every row.
    QTest::addColumn<QStringList>("alunni");  // the class afterwards (it has Marco Rossi)
    QTest::addColumn<QStringList>("detto");   // what the status line says, in part
    QTest::addColumn<bool>("riuscita");
    QTest::newRow("one a line, a duplicate, an empty line, one the class has")
        << QByteArray("Giulia Ferrari\n\nLuca Galli\ngiulia ferrari\nMarco Rossi\n")
        << QStringList{"Giulia Ferrari", "Luca Galli", "Marco Rossi"}
        << QStringList{"Importati 2 alunni", "giulia ferrari (riga 4, gi\u00e0 alla riga 1)",
                       "Gi\u00e0 nella classe: Marco Rossi", "Righe vuote: 2"}
        << true;
    // The header names the columns; each row of surname;name becomes "Name Surname".
    QTest::newRow("a CSV with name and surname")
        << QByteArray("cognome;nome\nFerrari;Giulia\nGalli;Luca\n")
        << QStringList{"Giulia Ferrari", "Luca Galli", "Marco Rossi"}
        << QStringList{"Importati 2 alunni"} << true;
    // One line of 200 characters makes the whole file refused: Giulia Ferrari on the line before
    // is not added either.
    QTest::newRow("a list that cannot be imported: nothing is")
        << QByteArray("Giulia Ferrari\n") + QByteArray(200, 'x') + "\n"
        << QStringList{"Marco Rossi"} << QStringList{} << false;
}

void TestFinestraRegistro::importaElenco() {
    QFETCH(QByteArray, contenuto);
    QFETCH(QStringList, alunni);
    QFETCH(QStringList, detto);
    QFETCH(bool, riuscita);
    prova::RegistroDiProva r;
    const Classe c = r.classe(QStringLiteral("4\u00aa C"));
    r.alunno(c, QStringLiteral("Marco Rossi"));
    // The file is written in the test register's folder, so it is removed with that folder.
    QFile file(r.cartella.filePath(QStringLiteral("elenco.txt")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(contenuto);
    file.close();
    std::unique_ptr<FinestraRegistro> f(aperta(*r.registro));
    QCOMPARE(f->importaFile(file.fileName()), riuscita);
    auto* lista = f->findChild<QListWidget*>(QStringLiteral("lstalunni"));
    QStringList nomi;
    for (int i = 0; i < lista->count(); ++i) {
        nomi << lista->item(i)->text();
    }
    QCOMPARE(nomi, alunni);
    // The status line is never left empty, even when the row expects no words in it.
    QVERIFY(!f->stato().isEmpty());
    for (const QString& parte : detto) {
        QVERIFY2(f->stato().contains(parte), qPrintable(f->stato()));
    }
    // A file that cannot be read is said too.
    QVERIFY(!f->importaFile(r.cartella.filePath(QStringLiteral("manca.txt"))));
    // The message names the file without its folder.
    QCOMPARE(f->stato(), QStringLiteral("Non riesco a leggere manca.txt."));
}

void TestFinestraRegistro::eliminaAlunnoChiedePrima_data() {
    QTest::addColumn<QString>("risposta");
    QTest::addColumn<bool>("eliminato");
    QTest::newRow("Annulla keeps the pupil") << "no" << false;
    QTest::newRow("Elimina removes the pupil and the pages") << "si" << true;
}

void TestFinestraRegistro::eliminaAlunnoChiedePrima() {
    QFETCH(QString, risposta);
    QFETCH(bool, eliminato);
    Classe4A c;
    std::unique_ptr<FinestraRegistro> f(aperta(*c.r.registro));
    QVERIFY(f->scegliAlunno(c.alice.id));
    // Set before the click, because the click blocks in the question's modal loop; "si" and "no"
    // are the object names of its buttons.
    rispondi(QStringLiteral("domandaEliminaAlunno"), risposta);
    QTest::mouseClick(f->findChild<QPushButton*>(QStringLiteral("cmdelimina")), Qt::LeftButton);
    auto* lista = f->findChild<QListWidget*>(QStringLiteral("lstalunni"));
    // Deleting changes both the list and the class table, which lose the row together.
    QCOMPARE(lista->count(), eliminato ? 2 : 3);
    QCOMPARE(c.r.registro->trovaAlunno(c.classe.id, QStringLiteral("Alice Bianchi")).ok(),
             !eliminato);
    QCOMPARE(f->findChild<QTableWidget*>(QStringLiteral("tabclasse"))->rowCount(),
             eliminato ? 2 : 3);
    if (eliminato) {
        QCOMPARE(f->stato(), QStringLiteral("Eliminato Alice Bianchi con tutto il suo lavoro."));
    }
}

void TestFinestraRegistro::posti_data() {
    QTest::addColumn<QSize>("dimensione");
    QTest::addColumn<QString>("nome");
    const QStringList controlli = {
        "cbclasse",   "cmdnuovaclasse", "cmdrinominaclasse", "cmdeliminaclasse",
        "lstalunni",  "cmdaggiungi",    "cmdimporta",        "cmdrinomina",
        "cmdelimina", "schede",         "lblstato",
    };
    const QStringList alunno = {"lblalunno", "graficoquote", "graficosviste", "lblpersistenti",
                                "chkmirato", "trepagine",    "rivedicolonna", "cmdrivedi"};
    // The minimum, the default and one larger size; 19 controls at each size give 57 rows.
    for (const QSize& d :
         {FinestraRegistro::kMinima, FinestraRegistro::kDimensione, QSize(1600, 1000)}) {
        for (const QString& n : controlli + alunno) {
            QTest::addRow("%dx%d: %s", d.width(), d.height(), qPrintable(n)) << d << n;
        }
    }
}

void TestFinestraRegistro::posti() {
    QFETCH(QSize, dimensione);
    QFETCH(QString, nome);
    Classe4A c;
    std::unique_ptr<FinestraRegistro> f(aperta(*c.r.registro));
    // Tab 1, the pupil's view, so its controls are visible and can be measured.
    f->findChild<QTabWidget*>(QStringLiteral("schede"))->setCurrentIndex(1);
    f->resize(dimensione);
    // Lets the layouts apply the new size before anything is measured.
    QCoreApplication::processEvents();
    // The window must really take the size, for example not be held larger at kMinima.
    QCOMPARE(f->size(), dimensione);
    auto* w = f->findChild<QWidget*>(nome);
    QVERIFY(w != nullptr);
    QVERIFY(w->isVisible());
    // Whole inside the window, at least as large as it asks to be, overlapping no sibling.
    const QRect dove(w->mapTo(f.get(), QPoint(0, 0)), w->size());
    QVERIFY2(f->rect().contains(dove), qPrintable(nome));
    // A control with no width hint (0 or less) is not checked for width.
    QVERIFY(w->width() >= w->minimumSizeHint().width() || w->minimumSizeHint().width() <= 0);
    // Height must reach the hint, but never more than 20 pixels are asked for.
    QVERIFY(w->height() >= std::min(w->minimumSizeHint().height(), 20));
    for (QWidget* fratello :
         w->parentWidget()->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        // Only siblings with a name are compared; unnamed widgets and Qt's own "qt_" helpers are
        // skipped.
        if (fratello != w && fratello->isVisible() && !fratello->objectName().isEmpty() &&
            !fratello->objectName().startsWith(QStringLiteral("qt_"))) {
            QVERIFY2(!fratello->geometry().intersects(w->geometry()),
                     qPrintable(nome + QStringLiteral(" / ") + fratello->objectName()));
        }
    }
}

void TestFinestraRegistro::dallaFinestraOperazioni_data() {
    QTest::addColumn<bool>("giusta");
    QTest::addColumn<bool>("leggibile");  // whether the register can be opened
    QTest::newRow("answered: the register opens") << true << true;
    QTest::newRow("a wrong answer, then Annulla: nothing opens") << false << true;
    QTest::newRow("answered, the register cannot be opened: its line") << true << false;
}

// Opens the register from the operations window: the gate, then either the register window or a
// message box.
void TestFinestraRegistro::dallaFinestraOperazioni() {
    QFETCH(bool, giusta);
    QFETCH(bool, leggibile);
    QTemporaryDir cartella;
    // A register that cannot be opened: its folder is a file.
    QFile(cartella.filePath(QStringLiteral("file"))).open(QIODevice::WriteOnly);
    registroDelleFinestre().setOpzioni(
        {cartella.filePath(leggibile ? QStringLiteral("registro.sqlite")
                                     : QStringLiteral("file/registro.sqlite")),
         500});
    // apriQuizza gives the operations window that has the register button.
    Quizza* quizza = apriQuizza(kFasce[2], {});
    bool chiesto = false;
    QString messaggio;
    // Runs inside the gate's modal loop, once the button's click has opened it; if no gate is
    // active, chiesto stays false and the test fails below.
    QTimer::singleShot(0, [&] {
        auto* cancello = qobject_cast<Cancello*>(QApplication::activeModalWidget());
        if (cancello == nullptr) {
            return;
        }
        chiesto = true;
        const int prodotto = cancello->primo() * cancello->secondo();
        auto* campo = cancello->findChild<QLineEdit*>(QStringLiteral("txtrisposta"));
        QTest::keyClicks(campo, QString::number(giusta ? prodotto : prodotto + 1));
        QTest::keyClick(campo, Qt::Key_Return);
        // A wrong answer keeps the gate open (see cancelloSbagliataCambiaDomanda), so Annulla
        // closes it.
        if (!giusta) {
            cancello->findChild<QPushButton*>(QStringLiteral("annulla"))->click();
            return;
        }
        // A second zero timer, queued after the right answer, reads and closes the box shown when
        // the register cannot be opened.
        QTimer::singleShot(0, [&] {
            if (auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
                messaggio = box->text();
                box->accept();
            }
        });
    });
    QTest::mouseClick(quizza->findChild<QPushButton*>(QStringLiteral("cmdregistro")),
                      Qt::LeftButton);
    QVERIFY(chiesto);
    FinestraRegistro* aperta = nullptr;
    // Looks for a register window among all top-level windows, visible ones only.
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* f = qobject_cast<FinestraRegistro*>(w); f != nullptr && f->isVisible()) {
            aperta = f;
        }
    }
    QCOMPARE(aperta != nullptr, giusta && leggibile);
    // A message appears only when the gate was passed and the register could not be opened.
    QCOMPARE(!messaggio.isEmpty(), giusta && !leggibile);
    if (aperta != nullptr) {
        // In the colour of the window it came from.
        QCOMPARE(sfondo(aperta), sfondo(quizza));
        aperta->close();
    }
    quizza->close();
    // Carries out pending deferred deletions before the row ends, and the options are reset so the
    // next row starts again from none.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    registroDelleFinestre().setOpzioni({});
}

QTEST_MAIN(TestFinestraRegistro)
#include "tst_finestraregistro.moc"
