// SPDX-License-Identifier: GPL-3.0-or-later
// Targeted copies: on large samples, the blocks whose kind can give the chance for the copy's
// slip hold at least six chances in ten, every operation keeps its recipe's rules, and the
// blocks that cannot are said in one line; a targeted copy's code names its slip, so the copy
// read back from it is the same copy with the same operations.

#include <QtTest>

#include <algorithm>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <vector>

#include "allenatore.h"
#include "catalogo.h"
#include "copione.h"
#include "foglio.h"
#include "mirata.h"
#include "occasioni.h"
#include "operazionicopia.h"
#include "ricette.h"
#include "ricette_attese.h"
#include "strutture.h"

using namespace numerello;

// Registering Svista and Cambio as metatypes lets them be data-table columns through
// QTest::addColumn and be read back with QFETCH.
Q_DECLARE_METATYPE(numerello::Svista)
Q_DECLARE_METATYPE(numerello::Cambio)

namespace {

using prova::ricette::Attesa;
using prova::ricette::controlla;
using prova::ricette::kAttese;

// Finds the expected recipe by a linear search of kAttese, matching both the range's limit and the
// kind's code. If no entry matches, it throws rather than checking the operation against some
// other recipe.
const Attesa& attesa(const Fascia& fascia, Tipo tipo) {
    for (const Attesa& a : kAttese) {
        if (a.limite == fascia.limite && a.codice == codice(tipo)) {
            return a;
        }
    }
    throw std::invalid_argument("no recipe for that range and kind");
}

// The kind of slot k (0 to 9) of a block of `tipo`: the kind itself, or the mixed set's step.
Tipo tipoDelPosto(const Fascia& fascia, Tipo tipo, int k) {
    // Only the mixed kind is split into steps; every other kind answers for all ten slots.
    if (tipo == Tipo::miste) {
        for (const PassoMisto& p : trovaMiste(fascia)->usati()) {
            // The steps number their slots from Lista::kPrimo, so slot k of the block is compared
            // as k + Lista::kPrimo against each step's inclusive range primo..ultimo. A slot no
            // step covers falls back to the mixed kind itself.
            if (k + Lista::kPrimo >= p.primo && k + Lista::kPrimo <= p.ultimo) {
                return p.tipo;
            }
        }
    }
    return tipo;
}

// A sheet of range `limite` whose blocks are the menu items with these codes.
Foglio foglioMirato(float limite, const std::vector<std::string>& codici, Svista svista,
                    Cambio cambio, bool dueColonne) {
    // The range's menu supplies the item text that the sheet stores for each block, since a block
    // is named by its menu text, not by its code.
    const Fascia* fascia = fasciaPerLimite(limite);
    Foglio foglio;
    foglio.limite = limite;
    foglio.blocchi = static_cast<int>(codici.size());
    foglio.dueColonne = dueColonne;
    foglio.cambio = cambio;
    foglio.mirata = svista;
    // A fixed work seed makes every copy number draw the same operations on every run, so the
    // sample and its averages are reproducible.
    foglio.semeLavoro = 35;
    // Block b takes the text of the menu item whose kind has code codici[b]. If several items
    // share the code, the last one wins; if none does, that block's kind is left unset.
    for (std::size_t b = 0; b < codici.size(); ++b) {
        for (const VoceMenu& v : fascia->menu) {
            if (codice(v.tipo) == codici[b]) {
                foglio.tipi[b] = std::string(v.testo);
            }
        }
    }
    return foglio;
}

}  // namespace

class TstCopieMirate : public QObject {
    Q_OBJECT
  private slots:
    void occasioniERegole_data();
    void occasioniERegole();
    void codiciRifanno_data();
    void codiciRifanno();
    void bloccoNonMirato_data();
    void bloccoNonMirato();
};

void TstCopieMirate::occasioniERegole_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<QStringList>("tipi");
    QTest::addColumn<Svista>("svista");
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<bool>("dueColonne");
    QTest::newRow("999: additions and divisions, forgotten carry")
        << limiti::interi999 << QStringList{"+2", ":1"} << Svista::riportoDimenticato
        << Cambio::comeCapita << false;
    QTest::newRow("9.999: subtractions, borrow across a zero, two columns")
        << limiti::interi9999 << QStringList{"-", "-"} << Svista::prestitoSulloZero
        << Cambio::comeCapita << true;
    QTest::newRow("999: subtractions with borrowing, borrow not paid back")
        << limiti::interi999 << QStringList{"-"} << Svista::prestitoNonRestituito << Cambio::con
        << false;
    QTest::newRow("99.999: divisions, zero left out of the quotient")
        << limiti::interi99999 << QStringList{":1", ":2"} << Svista::zeroNelQuoziente
        << Cambio::comeCapita << false;
    QTest::newRow("999.999: multiplications by 3 digits, partial product not shifted")
        << limiti::interi999999 << QStringList{"x3", "x2", "x1", "+3"}
        << Svista::parzialeNonSpostato << Cambio::comeCapita << true;
    QTest::newRow("100: mixed, two digits swapped")
        << limiti::interi100 << QStringList{"m"} << Svista::cifreScambiate << Cambio::comeCapita
        << false;
    QTest::newRow("decimali-9.999: multiplications, comma in the wrong place")
        << limiti::decimali9999 << QStringList{"x1", "x2", ":1"} << Svista::virgolaSpostata
        << Cambio::comeCapita << false;
}

void TstCopieMirate::occasioniERegole() {
    QFETCH(float, limite);
    QFETCH(QStringList, tipi);
    QFETCH(Svista, svista);
    QFETCH(Cambio, cambio);
    QFETCH(bool, dueColonne);
    std::vector<std::string> codici;
    for (const QString& t : tipi) {
        codici.push_back(t.toStdString());
    }
    const Foglio foglio = foglioMirato(limite, codici, svista, cambio, dueColonne);
    const Fascia& fascia = *fasciaPerLimite(limite);
    // Two hundred copies per data row give the large sample over which the average number of
    // chances is measured.
    constexpr int kCopie = 200;
    int blocchiMirati = 0;
    int sottoSei = 0;
    long occasioniMirate = 0;
    for (int n = 1; n <= kCopie; ++n) {
        const Copia c = copia(foglio, n);
        QCOMPARE(c.mirata, std::optional<Svista>(svista));
        lavoro::OperazioniCopia op;
        lavoro::generaCopia(c, lavoro::generaBlocco, op);
        for (std::size_t b = 0; b < codici.size(); ++b) {
            const Tipo tipo = vocePerTesto(c.tipi[b])->tipo;
            const bool mirato = puoEsercitare(fascia, tipo, svista);
            // The left column of each block is always checked; the right column only when the
            // sheet has two columns.
            for (const auto* colonna : {&op.sinistra[b], &op.destra[b]}) {
                if (colonna == &op.destra[b] && !dueColonne) {
                    continue;
                }
                int conOccasione = 0;
                // Each slot is checked against the recipe of its own kind, so a mixed block is
                // held to each step's rules one slot at a time.
                for (int k = 0; k < Lista::kUltimo; ++k) {
                    const std::string& testo = (*colonna)[static_cast<std::size_t>(k)];
                    const auto letta = prova::leggi(testo);
                    QVERIFY2(letta.has_value(), testo.c_str());
                    const std::string errore =
                        controlla(attesa(fascia, tipoDelPosto(fascia, tipo, k)), *letta);
                    QVERIFY2(errore.empty(), (testo + ": " + errore).c_str());
                    // A slot counts once if the slip has at least one chance in it, however many
                    // chances the operation gives.
                    conOccasione += occasioni(svista, testo) > 0 ? 1 : 0;
                }
                // Blocks whose kind cannot give the chance still had their rules checked above,
                // but they stay out of the counts, so they do not pull the average down.
                if (mirato) {
                    ++blocchiMirati;
                    occasioniMirate += conOccasione;
                    // A block is counted as below the mark when fewer than kOccasioniMirate of its
                    // slots give a chance.
                    sottoSei += conOccasione < kOccasioniMirate ? 1 : 0;
                }
            }
        }
    }
    QVERIFY(blocchiMirati > 0);
    const double media = static_cast<double>(occasioniMirate) / blocchiMirati;
    qInfo("%d targeted blocks: %.2f operations in ten give the chance, %d blocks below six",
          blocchiMirati, media, sottoSei);
    // Drawing a repeat again may take a chance away; never from more than 1 block in 50.
    QVERIFY(media >= kOccasioniMirate);
    // At most one targeted block in fifty may fall below the mark. For example, 400 targeted
    // blocks allow up to 8.
    QVERIFY2(sottoSei * 50 <= blocchiMirati, qPrintable(QString::number(sottoSei)));
}

void TstCopieMirate::codiciRifanno_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<QStringList>("tipi");
    QTest::addColumn<Svista>("svista");
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<bool>("inColonna");
    QTest::newRow("999 in a row, forgotten carry")
        << limiti::interi999 << QStringList{"+2", ":1"} << Svista::riportoDimenticato
        << Cambio::comeCapita << false;
    QTest::newRow("9.999 in column, borrow across a zero, with borrowing")
        << limiti::interi9999 << QStringList{"-"} << Svista::prestitoSulloZero << Cambio::con
        << true;
    QTest::newRow("500 without carrying, table fact")
        << limiti::interi500 << QStringList{"x1", "+3", "-"} << Svista::tabellina << Cambio::senza
        << false;
    QTest::newRow("decimali-999, the last slip")
        << limiti::decimali999 << QStringList{"+2"} << Svista::colonnaSpostata << Cambio::comeCapita
        << true;
}

void TstCopieMirate::codiciRifanno() {
    QFETCH(float, limite);
    QFETCH(QStringList, tipi);
    QFETCH(Svista, svista);
    QFETCH(Cambio, cambio);
    QFETCH(bool, inColonna);
    std::vector<std::string> codici;
    for (const QString& t : tipi) {
        codici.push_back(t.toStdString());
    }
    // The code is built without two columns; each row of the table decides whether the copy is
    // laid out in a row or in column.
    Foglio foglio = foglioMirato(limite, codici, svista, cambio, false);
    foglio.inColonna = inColonna;
    // A copy of the same sheet with the target cleared gives the untargeted code to compare
    // against.
    Foglio ordinario = foglio;
    ordinario.mirata.reset();
    for (int n = 1; n <= 50; ++n) {
        const Copia c = copia(foglio, n);
        // The seed of a targeted copy must stay below 2 to the power kBitSemeMirato.
        QVERIFY(c.seme < (std::uint32_t{1} << kBitSemeMirato));
        const std::string testo = codiceDi(c);
        QVERIFY(!testo.empty());
        const auto letta = copiaDaCodice(testo);
        QVERIFY(letta);
        QCOMPARE(*letta, c);
        // The same settings without a target: another code, which names no slip.
        const Copia semplice = copia(ordinario, n);
        // Naming the slip makes the code differ, even though the copy number and settings are the
        // same.
        QVERIFY(codiceDi(semplice) != testo);
        // Reading an ordinary code back must give no slip, so an ordinary copy is never remade as
        // a targeted one.
        QCOMPARE(copiaDaCodice(codiceDi(semplice))->mirata, std::optional<Svista>());

        Foglio ristampa;
        // A sheet holding only the copy read back from the code, with no other settings, must draw
        // the same left-column operations as the original copy.
        ristampa.daRifare = {*letta};
        lavoro::OperazioniCopia prima;
        lavoro::OperazioniCopia dopo;
        lavoro::generaCopia(c, lavoro::generaBlocco, prima);
        lavoro::generaCopia(copia(ristampa, 1), lavoro::generaBlocco, dopo);
        QCOMPARE(dopo.sinistra, prima.sinistra);
    }
}

void TstCopieMirate::bloccoNonMirato_data() {
    QTest::addColumn<QStringList>("tipi");
    QTest::addColumn<bool>("mirato");
    QTest::addColumn<Cambio>("cambio");
    QTest::addColumn<QString>("riga");
    QTest::newRow("every block can")
        << QStringList{"+2", "+3"} << true << Cambio::comeCapita << QString();
    QTest::newRow("an ordinary sheet says nothing")
        << QStringList{":1"} << false << Cambio::comeCapita << QString();
    QTest::newRow("one kind cannot, in two blocks")
        << QStringList{"+2", ":1", ":1"} << true << Cambio::comeCapita
        << QStringLiteral(
               "\u00abDivisioni 1 cifra al divisore\u00bb non d\u00e0 abbastanza "
               "occasioni di riporto dimenticato: quei blocchi sono come sempre.");
    QTest::newRow("two kinds cannot")
        << QStringList{"-", "+2", ":2"} << true << Cambio::comeCapita
        << QStringLiteral(
               "\u00abSottrazioni\u00bb e \u00abDivisioni 2 cifre al divisore\u00bb "
               "non danno abbastanza occasioni di riporto dimenticato: quei blocchi "
               "sono come sempre.");
    QTest::newRow("additions without carrying cannot, multiplications can")
        << QStringList{"+2", "x1"} << true << Cambio::senza
        << QStringLiteral(
               "\u00abAddizioni a 2 addendi\u00bb non d\u00e0 abbastanza occasioni "
               "di riporto dimenticato: quei blocchi sono come sempre.");
    QTest::newRow("additions with carrying can")
        << QStringList{"+2", "+3"} << true << Cambio::con << QString();
}

void TstCopieMirate::bloccoNonMirato() {
    QFETCH(QStringList, tipi);
    QFETCH(bool, mirato);
    QFETCH(Cambio, cambio);
    QFETCH(QString, riga);
    std::vector<std::string> codici;
    for (const QString& t : tipi) {
        codici.push_back(t.toStdString());
    }
    Foglio foglio =
        foglioMirato(limiti::interi999, codici, Svista::riportoDimenticato, cambio, false);
    // Clearing the target makes the same blocks unremarkable, so nonMirati must return nothing
    // even for a kind that could not give the chance.
    if (!mirato) {
        foglio.mirata.reset();
    }
    // An empty optional becomes an empty QString, which matches the rows that expect no line. The
    // text names each kind that cannot give the chance only once, however many blocks use it. Its
    // verb is singular for one kind and plural for two.
    const auto detta = lavoro::nonMirati(foglio);
    QCOMPARE(detta ? QString::fromStdString(*detta) : QString(), riga);
}

QTEST_GUILESS_MAIN(TstCopieMirate)
#include "tst_copiemirate.moc"
