// SPDX-License-Identifier: GPL-3.0-or-later
// "Allenamento mirato" in the operations window, on a register of real files: a pupil who keeps
// forgetting the carry gets a page of additions where most operations carry, and the mascot says
// so; with the teacher's switch off, as a guest, for a pupil with no persistent slip or with a
// kind that cannot give the chance, the page is the one the same seed always gave. Once the pupil
// carries right where she could, the slip no longer persists and the pages go back to random.

#include "catalogo.h"
#include "fumetto.h"
#include "mirata.h"
#include "navigazione.h"
#include "occasioni.h"
#include "quizza.h"
#include "registrazione.h"
#include "registro.h"
#include "registroprova.h"
#include "risolutore.h"

#include <QApplication>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTimer>

#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace numerello;

namespace {

constexpr std::uint64_t kSeme = 20261213;
const QString kClasse = QStringLiteral("4\u00aa A");
const QString kAlice = QStringLiteral("Alice Bianchi");
const QString kBruno = QStringLiteral("Bruno Verdi");

// Ten additions that all carry in the units: the first two with the carry forgotten, so that
// the slip persists (2 of the last 10 chances).
PaginaPratica paginaCheDimentica() {
    std::vector<std::string> operazioni;
    std::vector<prova::Fatto> fatti;
    for (int i = 0; i < 10; ++i) {
        operazioni.push_back(std::to_string(326 + i) + " + 48 =");
        fatti.push_back(i < 2 ? prova::sbaglia(Svista::riportoDimenticato) : prova::kGiusta);
    }
    return prova::paginaInRiga(1, prova::kAdesso, Tipo::add2, operazioni, fatti);
}

// The page an operations window with no slips to practise draws with the same seed.
std::vector<std::string> paginaDiSempre(const Fascia& fascia, Tipo tipo) {
    Quizza quizza;
    quizza.veste(fascia);
    quizza.casuale() = Casuale(kSeme);
    quizza.pulsante(tipo)->click();
    return {quizza.operazioni().begin(), quizza.operazioni().end()};
}

int conOccasione(const Lista& lista) {
    int n = 0;
    for (const std::string& o : lista) {
        n += occasioni(Svista::riportoDimenticato, o) > 0 ? 1 : 0;
    }
    return n;
}

}  // namespace

class TestAllenamento : public QObject {
    Q_OBJECT
    std::unique_ptr<prova::RegistroDiProva> registro_;
    Alunno alice_;

  private slots:
    void init() {
        registro_ = std::make_unique<prova::RegistroDiProva>();
        const Classe classe = registro_->classe(kClasse);
        alice_ = registro_->alunno(classe, kAlice);
        registro_->alunno(classe, kBruno);
        registro_->salva(alice_, paginaCheDimentica());
        registroDelleFinestre().setOpzioni({registro_->percorso(), 1000});
    }
    void cleanup() {
        registroDelleFinestre().setOpzioni({});
        registro_.reset();
    }

    void paginaMirata_data();
    void paginaMirata();
    void tornaCasuale();
};

void TestAllenamento::paginaMirata_data() {
    QTest::addColumn<QString>("alunno");  // empty: a guest
    QTest::addColumn<bool>("acceso");     // the teacher's switch
    QTest::addColumn<int>("tipo");
    QTest::addColumn<bool>("mirata");
    QTest::newRow("a forgotten carry, Addizioni: targeted")
        << kAlice << true << int(Tipo::add2) << true;
    QTest::newRow("a forgotten carry, Addizioni a 3 addendi: targeted")
        << kAlice << true << int(Tipo::add3) << true;
    QTest::newRow("the teacher's switch off: ordinary")
        << kAlice << false << int(Tipo::add2) << false;
    QTest::newRow("a guest: ordinary") << QString() << true << int(Tipo::add2) << false;
    QTest::newRow("no persistent slip: ordinary") << kBruno << true << int(Tipo::add2) << false;
    QTest::newRow("Divisioni give no carry to forget: ordinary")
        << kAlice << true << int(Tipo::div1) << false;
}

void TestAllenamento::paginaMirata() {
    QFETCH(QString, alunno);
    QFETCH(bool, acceso);
    QFETCH(int, tipo);
    QFETCH(bool, mirata);
    const Tipo t = static_cast<Tipo>(tipo);
    QVERIFY(registro_->registro->setAllenamentoMirato(alice_.id, acceso).ok());
    const Fascia& fascia = *fasciaPerNome("999");
    QPointer<Quizza> quizza = apriQuizza(fascia, {alunno.isEmpty() ? QString() : kClasse, alunno});
    QVERIFY(quizza);
    quizza->casuale() = Casuale(kSeme);
    quizza->pulsante(t)->click();
    if (mirata) {
        QCOMPARE(quizza->svistaAllenata(), std::optional{Svista::riportoDimenticato});
        QVERIFY2(conOccasione(quizza->operazioni()) >= kOccasioniMirate,
                 qPrintable(QString::number(conOccasione(quizza->operazioni()))));
        // Still a page of the kind chosen.
        QCOMPARE(quizza->pagina().tipo, t);
        QVERIFY(quizza->fumettoMascotte()->isVisibleTo(quizza));
        QCOMPARE(quizza->fumettoMascotte()->testo(),
                 QString::fromUtf8(fraseMascotte(Svista::riportoDimenticato)));
    } else {
        QCOMPARE(quizza->svistaAllenata(), std::nullopt);
        QCOMPARE(quizza->pagina().operazioni, paginaDiSempre(fascia, t));
        QVERIFY(!quizza->fumettoMascotte()->isVisibleTo(quizza));
    }
    delete quizza.data();
}

void TestAllenamento::tornaCasuale() {
    // Alice answers a targeted page all right: with at least six carries done right, her two
    // forgotten carries are no longer among her last ten chances, and the next page is random.
    QPointer<Quizza> quizza = apriQuizza(*fasciaPerNome("999"), {kClasse, kAlice});
    QVERIFY(quizza);
    QCOMPARE(quizza->svisteDaAllenare(), std::vector{Svista::riportoDimenticato});
    quizza->casuale() = Casuale(kSeme);
    quizza->pulsante(Tipo::add2)->click();
    QCOMPARE(quizza->svistaAllenata(), std::optional{Svista::riportoDimenticato});
    auto* txt = quizza->findChild<QPlainTextEdit*>(QStringLiteral("txt"));
    auto* correggi = quizza->findChild<QPushButton*>(QStringLiteral("cmdcorreggi"));
    QVERIFY(txt && correggi);
    QString risposte;
    for (const std::string& o : quizza->operazioni()) {
        risposte += QString::fromStdString(o + " " + testoRisultato(*risolvi(o))) + u'\n';
    }
    txt->setPlainText(risposte);
    correggi->click();
    QVERIFY(registro_->registro->persistenti(alice_.id)->empty());
    QVERIFY(quizza->svisteDaAllenare().empty());
    // A new page: yes to losing the answers written.
    QTimer::singleShot(0, [] {
        if (auto* domanda = qobject_cast<QMessageBox*>(QApplication::activeModalWidget())) {
            domanda->findChild<QPushButton*>(QStringLiteral("si"))->click();
        }
    });
    quizza->pulsante(Tipo::add2)->click();
    QCOMPARE(quizza->svistaAllenata(), std::nullopt);
    delete quizza.data();
}

QTEST_MAIN(TestAllenamento)
#include "tst_allenamento.moc"
