// SPDX-License-Identifier: GPL-3.0-or-later
// Saving the pages an operations window checks, for the pupil chosen in the start window, on a
// register of real files: a page built by hand (in a row and in column) is read back equal; a
// guest's page is kept nowhere and leaves the file as it was; a pupil or class no longer there,
// or a register that cannot be opened, is said in one line and keeps nothing.

#include "catalogo.h"
#include "navigazione.h"
#include "pagina.h"
#include "quizza.h"
#include "registrazione.h"
#include "registro.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

using namespace numerello;

namespace {

// A page as practice leaves it: ten additions, one check in a row with a slip the coach named,
// or a check in column with the squares written.
PaginaPratica paginaAMano(std::uint64_t n, Disposizione disposizione) {
    PaginaPratica p;
    p.identificativo = nuovoIdentificativo(0xabcdefULL, n);
    p.iniziata = 1'765'000'000'000 + static_cast<std::int64_t>(n);
    p.intervallo = "999";
    p.tipo = Tipo::add2;
    for (int i = 0; i < 10; ++i) {
        p.operazioni.push_back(std::to_string(326 + i) + " + 48 =");
    }
    Tentativo t;
    t.quando = p.iniziata + 90'000;
    t.disposizione = disposizione;
    t.operazione = disposizione == Disposizione::inColonna ? 0 : -1;
    t.millisecondi = 90'000;
    for (int i = 0; i < 10; ++i) {
        EsitoOperazione e;
        e.verdetto = i == 0 ? Verdetto::sbagliata : Verdetto::giusta;
        e.risposta = std::to_string(i == 0 ? 364 : 374 + i);
        if (i == 0) {
            e.svista = Svista::riportoDimenticato;
            e.luogo = {Dove::colonna, 1};
        }
        if (disposizione == Disposizione::inColonna && i == 0) {
            e.quadretti = {
                {4, 3, '4', false, false}, {4, 2, '6', false, false}, {4, 1, '3', false, true}};
            e.aiuto.passo = true;
            e.millisecondi = 41'000;
        }
        t.esiti.push_back(e);
    }
    p.tentativi.push_back(t);
    return p;
}

QByteArray impronta(const QString& percorso) {
    QByteArray tutto;
    for (const QString& parte : {percorso, percorso + QStringLiteral("-wal")}) {
        QFile f(parte);
        if (f.open(QIODevice::ReadOnly)) {
            tutto += f.readAll();
        }
    }
    return QCryptographicHash::hash(tutto, QCryptographicHash::Sha256);
}

}  // namespace

class TestSalvataggio : public QObject {
    Q_OBJECT
    QTemporaryDir cartella_;
    QString percorso_;
    std::unique_ptr<Registro> registro_;
    Alunno alice_;
    int righe_ = 0;

  private slots:
    void init() {
        // A register of its own for each test row.
        percorso_ = cartella_.filePath(QStringLiteral("registro-%1.sqlite").arg(++righe_));
        auto aperto = Registro::apri({percorso_, 1000});
        QVERIFY2(aperto.ok(), qPrintable(aperto.ok() ? QString() : aperto.errore().messaggio));
        registro_ = std::move(aperto.valore());
        const Classe classe = *registro_->creaClasse(QStringLiteral("4\u00aa A"));
        alice_ = *registro_->aggiungiAlunno(classe.id, QStringLiteral("Alice Bianchi"));
    }
    void cleanup() { registro_.reset(); }

    void salvaPerLAlunno_data();
    void salvaPerLAlunno();
    void ospiteNonTieneNiente_data();
    void ospiteNonTieneNiente();
    void chiNonCePiu_data();
    void chiNonCePiu();
    void registroChiuso();
    void controlloDiNuovoUnaVolta();
    void dallaFinestraDelleOperazioni();
};

void TestSalvataggio::salvaPerLAlunno_data() {
    QTest::addColumn<int>("disposizione");
    QTest::newRow("in a row") << int(Disposizione::inRiga);
    QTest::newRow("in column, with squares and help") << int(Disposizione::inColonna);
}

void TestSalvataggio::salvaPerLAlunno() {
    QFETCH(int, disposizione);
    const PaginaPratica pagina = paginaAMano(1, static_cast<Disposizione>(disposizione));
    const ChiPratica chi{QStringLiteral("4\u00aa A"), QStringLiteral("Alice Bianchi")};
    QVERIFY(salvaPagina(*registro_, chi, pagina).ok());
    QCOMPARE(*registro_->quantePagine(alice_.id), 1);
    QCOMPARE(*registro_->pagina(pagina.identificativo), pagina);
    // The names as the start window shows them find the pupil whatever their case and spaces.
    const PaginaPratica altra = paginaAMano(2, static_cast<Disposizione>(disposizione));
    QVERIFY(salvaPagina(*registro_, {QStringLiteral("4\u00aa a"), QStringLiteral("alice  bianchi")},
                        altra)
                .ok());
    QCOMPARE(*registro_->quantePagine(alice_.id), 2);
}

void TestSalvataggio::ospiteNonTieneNiente_data() {
    QTest::addColumn<QString>("classe");
    QTest::newRow("Ospite with no class") << QString();
    QTest::newRow("Ospite of a class") << QStringLiteral("4\u00aa A");
}

void TestSalvataggio::ospiteNonTieneNiente() {
    QFETCH(QString, classe);
    const QByteArray prima = impronta(percorso_);
    const ChiPratica ospite{classe, QString()};
    QVERIFY(ospite.ospite());
    QVERIFY(salvaPagina(*registro_, ospite, paginaAMano(3, Disposizione::inRiga)).ok());
    Salvataggio salvataggio(registroDelleFinestre(), ospite);
    QSignalSpy detto(&salvataggio, &Salvataggio::nonSalvata);
    salvataggio.salva(paginaAMano(4, Disposizione::inColonna));
    QCOMPARE(detto.size(), 0);
    QVERIFY(!registro_->pagina(paginaAMano(3, Disposizione::inRiga).identificativo).ok());
    QCOMPARE(*registro_->quantePagine(alice_.id), 0);
    // Not a byte of the file changed.
    QCOMPARE(impronta(percorso_), prima);
}

void TestSalvataggio::chiNonCePiu_data() {
    QTest::addColumn<QString>("classe");
    QTest::addColumn<QString>("alunno");
    QTest::newRow("a pupil since removed")
        << QStringLiteral("4\u00aa A") << QStringLiteral("Bruno");
    QTest::newRow("a class since removed")
        << QStringLiteral("5\u00aa C") << QStringLiteral("Alice Bianchi");
}

void TestSalvataggio::chiNonCePiu() {
    QFETCH(QString, classe);
    QFETCH(QString, alunno);
    const Risultato<Fatto> fatto =
        salvaPagina(*registro_, {classe, alunno}, paginaAMano(5, Disposizione::inRiga));
    QVERIFY(!fatto.ok());
    QCOMPARE(fatto.errore().guasto, Guasto::nonTrovato);
    QVERIFY(!fatto.errore().messaggio.isEmpty());
    QVERIFY(!fatto.errore().messaggio.contains(QLatin1Char('\n')));
    QCOMPARE(*registro_->quantePagine(alice_.id), 0);
}

void TestSalvataggio::registroChiuso() {
    // A register that cannot be opened (its folder is a file): the slot says so in one line,
    // once per page, and practice goes on.
    QFile(cartella_.filePath(QStringLiteral("cartella"))).open(QIODevice::WriteOnly);
    RegistroFinestre registri(
        {cartella_.filePath(QStringLiteral("cartella/registro.sqlite")), 200});
    Salvataggio salvataggio(registri, {QStringLiteral("4\u00aa A"), QStringLiteral("Alice")});
    QSignalSpy detto(&salvataggio, &Salvataggio::nonSalvata);
    salvataggio.salva(paginaAMano(6, Disposizione::inRiga));
    QCOMPARE(detto.size(), 1);
    const QString riga = detto.front().front().toString();
    QVERIFY(!riga.isEmpty());
    QCOMPARE(riga, registri.errore());
}

void TestSalvataggio::controlloDiNuovoUnaVolta() {
    // The slot on the register the windows share: a page checked again is kept once, its
    // latest check the one that counts.
    registroDelleFinestre().setOpzioni({percorso_, 1000});
    Salvataggio salvataggio(registroDelleFinestre(),
                            {QStringLiteral("4\u00aa A"), QStringLiteral("Alice Bianchi")});
    QSignalSpy detto(&salvataggio, &Salvataggio::nonSalvata);
    PaginaPratica pagina = paginaAMano(7, Disposizione::inRiga);
    salvataggio.salva(pagina);
    pagina.tentativi.push_back(pagina.tentativi.back());
    pagina.tentativi.back().quando += 60'000;
    pagina.tentativi.back().esiti[0].verdetto = Verdetto::giusta;
    pagina.tentativi.back().esiti[0].svista.reset();
    salvataggio.salva(pagina);
    QCOMPARE(detto.size(), 0);
    registroDelleFinestre().chiudi();
    QCOMPARE(*registro_->quantePagine(alice_.id), 1);
    QCOMPARE(*registro_->pagina(pagina.identificativo), pagina);
    registroDelleFinestre().setOpzioni({});
}

void TestSalvataggio::dallaFinestraDelleOperazioni() {
    // The program's own way: the operations window opened for the pupil chosen, a page of
    // additions answered and checked twice; the register holds that page once, with both checks
    // and the pupil's answers.
    registroDelleFinestre().setOpzioni({percorso_, 1000});
    QPointer<Quizza> quizza = apriQuizza(
        *fasciaPerNome("100"), {QStringLiteral("4\u00aa A"), QStringLiteral("Alice Bianchi")});
    QVERIFY(quizza);
    auto* add2 = quizza->findChild<QPushButton*>(QStringLiteral("cmdadd2"));
    auto* txt = quizza->findChild<QPlainTextEdit*>(QStringLiteral("txt"));
    auto* correggi = quizza->findChild<QPushButton*>(QStringLiteral("cmdcorreggi"));
    QVERIFY(add2 && txt && correggi);
    add2->click();
    const QStringList righe = txt->toPlainText().split(u'\n', Qt::SkipEmptyParts);
    QCOMPARE(righe.size(), 10);
    QString risposte;
    for (const QString& riga : righe) {
        risposte += riga + (risposte.isEmpty() ? QStringLiteral(" 1") : QString()) + u'\n';
    }
    txt->setPlainText(risposte);
    correggi->click();
    correggi->click();
    registroDelleFinestre().chiudi();
    QCOMPARE(*registro_->quantePagine(alice_.id), 1);
    const auto ultime = registro_->ultimePagine(alice_.id, 5);
    QVERIFY(ultime.ok());
    QCOMPARE(ultime->size(), std::size_t{1});
    const PaginaPratica& pagina = ultime->front();
    QCOMPARE(pagina.intervallo, std::string("100"));
    QCOMPARE(pagina.tipo, Tipo::add2);
    QCOMPARE(pagina.operazioni.size(), std::size_t{10});
    QCOMPARE(pagina.tentativi.size(), std::size_t{2});
    const EsitoOperazione& prima = pagina.tentativi.back().esiti.front();
    QCOMPARE(prima.risposta, std::string("1"));
    QCOMPARE(prima.verdetto, Verdetto::sbagliata);
    QCOMPARE(pagina.tentativi.back().esiti.back().verdetto, Verdetto::vuota);
    delete quizza.data();
    registroDelleFinestre().setOpzioni({});
}

QTEST_MAIN(TestSalvataggio)
#include "tst_salvataggio.moc"
