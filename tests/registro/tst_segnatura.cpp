// SPDX-License-Identifier: GPL-3.0-or-later
// Paper copies marked into the register: each operation marked from what the teacher typed
// (blank right, "-" not done, anything else what the pupil wrote, with the coach's slip), codes
// read again into their copies or refused with one line, and the marked pages kept in a real
// register file and read back equal.

#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "catalogo.h"
#include "foglio.h"
#include "registro.h"
#include "schedacarta.h"
#include "segnatura.h"

using namespace numerello;

// Each row is an operation as printed, what the teacher typed under it, and the expected verdict,
// stored answer, decimal-point flag and slip. A blank or whitespace-only entry counts as right and
// stores the correct result (374 for 326 + 48). A "-", with or without spaces around it, counts as
// not done and stores an empty answer.
Q_DECLARE_METATYPE(numerello::Verdetto)
Q_DECLARE_METATYPE(std::optional<numerello::Svista>)
Q_DECLARE_METATYPE(std::vector<std::vector<numerello::Svista>>)

namespace {

// The code of a new copy of a sheet of the range `nome` with `blocchi` blocks of its first kind.
std::string codiceDiProva(std::string_view nome, int blocchi, bool dueColonne, bool inColonna) {
    // The range supplies both the limit of the sheet and the menu whose first entry gives every
    // block its kind.
    const Fascia* fascia = fasciaPerNome(nome);
    Foglio foglio;
    foglio.limite = fascia->limite;
    foglio.blocchi = blocchi;
    // Only the first `blocchi` entries of tipi are filled, one per block, and each gets the same
    // kind.
    for (int b = 0; b < blocchi; ++b) {
        foglio.tipi[static_cast<std::size_t>(b)] = std::string(fascia->menu[0].testo);
    }
    foglio.dueColonne = dueColonne;
    foglio.inColonna = inColonna;
    // A fixed work seed rather than one drawn at run time.
    foglio.semeLavoro = 20261213;
    // Builds copy number 1 of the sheet. Only its code leaves this helper, and the tests read that
    // code back with leggiSchedaCarta.
    return codiceDi(copia(foglio, 1));
}

// Returns an identifier source for segnaScheda. The counter sits in a shared_ptr captured by
// value, so every copy of the returned function advances one counter. The first call passes 1
// because the increment comes before the use.
std::function<std::string()> identificativi() {
    auto n = std::make_shared<std::uint64_t>(0);
    return [n] { return nuovoIdentificativo(0x5e9a, ++*n); };
}

}  // namespace

class TestSegnatura : public QObject {
    Q_OBJECT

  private slots:
    void segnaUnaOperazione_data() {
        QTest::addColumn<QString>("operazione");
        QTest::addColumn<QString>("scritto");
        QTest::addColumn<Verdetto>("verdetto");
        QTest::addColumn<QString>("risposta");
        QTest::addColumn<bool>("colPunto");
        QTest::addColumn<std::optional<Svista>>("svista");
        const std::optional<Svista> nessuna;
        QTest::newRow("blank: right, the result is what the pupil wrote")
            << "326 + 48 ="
            << "" << Verdetto::giusta << "374" << false << nessuna;
        QTest::newRow("blanks only: right")
            << "326 + 48 ="
            << "  " << Verdetto::giusta << "374" << false << nessuna;
        QTest::newRow("the right result typed: right")
            << "326 + 48 ="
            << "374" << Verdetto::giusta << "374" << false << nessuna;
        QTest::newRow("quotient and remainder typed as a pupil writes them: right")
            << "457 : 8 ="
            << "57 r 1" << Verdetto::giusta << "57 r 1" << false << nessuna;
        QTest::newRow("a point for the decimal mark: right, noted")
            << "12,5 + 3,25 ="
            << "15.75" << Verdetto::giusta << "15.75" << true << nessuna;
        // 364 is 326 + 48 with the carry from 6 + 8 = 14 dropped in the tens (2 + 4 = 6 instead of
        // 7), which segna names as a forgotten carry.
        QTest::newRow("wrong with a slip: carry forgotten")
            << "326 + 48 ="
            << "364" << Verdetto::sbagliata << "364" << false
            << std::optional(Svista::riportoDimenticato);
        // 816 : 8 is 102, so writing 12 leaves out the zero in the middle of the quotient.
        QTest::newRow("wrong with a slip: zero left out of the quotient")
            << "816 : 8 ="
            << "12" << Verdetto::sbagliata << "12" << false
            << std::optional(Svista::zeroNelQuoziente);
        // 1000 is a number but matches no known slip, so the verdict is wrong with no slip and, by
        // the check below, no sentence.
        QTest::newRow("wrong without a slip")
            << "326 + 48 ="
            << "1000" << Verdetto::sbagliata << "1000" << false << nessuna;
        QTest::newRow("wrong, not a number")
            << "326 + 48 ="
            << "boh" << Verdetto::sbagliata << "boh" << false << nessuna;
        QTest::newRow("not done") << "326 + 48 ="
                                  << "-" << Verdetto::vuota << "" << false << nessuna;
        QTest::newRow("not done, with blanks around")
            << "326 + 48 ="
            << " - " << Verdetto::vuota << "" << false << nessuna;
    }
    void segnaUnaOperazione() {
        QFETCH(QString, operazione);
        QFETCH(QString, scritto);
        QFETCH(Verdetto, verdetto);
        QFETCH(QString, risposta);
        QFETCH(bool, colPunto);
        QFETCH(std::optional<Svista>, svista);
        const OperazioneSegnata s = segna(operazione.toStdString(), scritto.toStdString());
        QCOMPARE(s.esito.verdetto, verdetto);
        QCOMPARE(QString::fromStdString(s.esito.risposta), risposta);
        QCOMPARE(s.esito.colPunto, colPunto);
        QCOMPARE(s.esito.svista, svista);
        // A sentence about the slip is produced exactly when a slip is found, so blank, right and
        // plain wrong rows must all have an empty frase.
        QCOMPARE(s.frase.empty(), !svista.has_value());
        // The worked solution is present in every row, even when the operation was not done.
        QVERIFY(!s.soluzione.empty());
    }

    void svisteDellaClasse_data() {
        QTest::addColumn<std::vector<std::vector<Svista>>>("perAlunno");
        QTest::addColumn<QString>("testo");
        using V = std::vector<std::vector<Svista>>;
        // Two pupils without slips give an empty summary.
        QTest::newRow("no slips") << V{{}, {}} << "";
        // The same slip twice in one pupil's list counts that pupil once, and a count of one takes
        // the singular form.
        QTest::newRow("a pupil counts once per slip")
            << V{{Svista::riportoDimenticato, Svista::riportoDimenticato}, {}}
            << "riporto dimenticato: 1 alunno";
        // Forgotten carry appears for pupils two, three and four (3) and the times table for
        // pupils one and two (2). The carry is therefore listed first, and counts above one take
        // the plural.
        QTest::newRow("the most widespread first")
            << V{{Svista::tabellina},
                 {Svista::riportoDimenticato, Svista::tabellina},
                 {Svista::riportoDimenticato},
                 {Svista::riportoDimenticato}}
            << "riporto dimenticato: 3 alunni, tabellina sbagliata: 2 alunni";
    }
    void svisteDellaClasse() {
        QFETCH(std::vector<std::vector<Svista>>, perAlunno);
        QFETCH(QString, testo);
        QCOMPARE(QString::fromStdString(numerello::svisteDellaClasse(perAlunno)), testo);
    }

    void codiceRifiutato_data() {
        QTest::addColumn<QString>("codice");
        QTest::addColumn<QString>("perche");
        const QString buono = QString::fromStdString(codiceDiProva("100", 1, false, false));
        QString cambiato = buono;
        // Flips the first character between '7' and '8', so the edited code always differs from
        // the good one in exactly one place.
        cambiato[0] = cambiato[0] == QLatin1Char('7') ? QLatin1Char('8') : QLatin1Char('7');
        QTest::newRow("one character edited") << cambiato << "controlla di averlo copiato";
        QString scambiati = buono;
        std::swap(scambiati[1], scambiati[2]);
        // Swapping two equal characters leaves the code unchanged. In that case the row is
        // skipped, rather than expecting a good code to be refused.
        if (scambiati != buono) {
            QTest::newRow("two characters swapped") << scambiati << "controlla di averlo copiato";
        }
        // Nine characters. The refusal names the expected length of 12, as it also does for the
        // empty code.
        QTest::newRow("too short") << buono.left(9) << "12 caratteri";
        // The '!' is neither a letter nor a digit, which the refusal says.
        QTest::newRow("a character no code has") << "03TV-XHWQ-RF4!"
                                                 << "solo lettere e cifre";
        QTest::newRow("empty") << ""
                               << "12 caratteri";
    }
    void codiceRifiutato() {
        QFETCH(QString, codice);
        QFETCH(QString, perche);
        const auto letta = leggiSchedaCarta(codice.toStdString());
        QVERIFY(std::holds_alternative<std::string>(letta));
        const QString riga = QString::fromStdString(std::get<std::string>(letta));
        // Every refusal opens with the code as typed between guillemets, then gives the reason.
        QVERIFY2(riga.startsWith(QStringLiteral("Codice \u00ab") + codice +
                                 QStringLiteral("\u00bb rifiutato: ")),
                 qPrintable(riga));
        QVERIFY2(riga.contains(perche), qPrintable(riga));
        // The whole refusal must fit on one line.
        QVERIFY(!riga.contains(QLatin1Char('\n')));
    }

    void codiceLetto_data() {
        QTest::addColumn<QString>("intervallo");
        QTest::addColumn<int>("blocchi");
        QTest::addColumn<bool>("dueColonne");
        QTest::addColumn<bool>("inColonna");
        QTest::addColumn<int>("colonne");
        // colonne is the number of pages the code reads into: one per block, doubled when
        // dueColonne is set. So two blocks in two columns give 4, while a column sheet of two
        // blocks gives 2.
        QTest::newRow("one block in a row") << "100" << 1 << false << false << 1;
        QTest::newRow("four blocks: forty operations, four pages")
            << "999" << 4 << false << false << 4;
        QTest::newRow("two blocks in two columns: four pages") << "100" << 2 << true << false << 4;
        QTest::newRow("a column sheet") << "500" << 2 << false << true << 2;
    }
    void codiceLetto() {
        QFETCH(QString, intervallo);
        QFETCH(int, blocchi);
        QFETCH(bool, dueColonne);
        QFETCH(bool, inColonna);
        QFETCH(int, colonne);
        const std::string codice =
            codiceDiProva(intervallo.toStdString(), blocchi, dueColonne, inColonna);
        // Typed in lower case and without hyphens, as a teacher may.
        std::string battuto;
        // Drops every hyphen and lowers each character. The cast to unsigned char keeps
        // std::tolower defined for any byte.
        for (char c : codice) {
            if (c != '-') {
                battuto += static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            }
        }
        const auto letta = leggiSchedaCarta(battuto);
        QVERIFY(std::holds_alternative<SchedaCarta>(letta));
        const SchedaCarta& s = std::get<SchedaCarta>(letta);
        // The code comes back in its canonical form, with upper case and hyphens, not as it was
        // typed.
        QCOMPARE(s.codice, codice);
        QCOMPARE(s.inColonna, inColonna);
        QCOMPARE(static_cast<int>(s.colonne.size()), colonne);
        for (const ColonnaCarta& c : s.colonne) {
            // Every page holds 10 operations, each drawn from the range asked for.
            QCOMPARE(c.operazioni.size(), std::size_t{10});
            QCOMPARE(QString::fromStdString(c.intervallo), intervallo);
        }
        // Read again, the same operations: the copy the pupil has.
        QCOMPARE(std::get<SchedaCarta>(leggiSchedaCarta(codice)), s);
    }

    void numeroSbagliatoRifiutato() {
        const auto s =
            std::get<SchedaCarta>(leggiSchedaCarta(codiceDiProva("100", 1, false, false)));
        // Nine answers are given for a one-block sheet, which has ten operations.
        const std::vector<std::string> pochi(9);
        const auto segnata = segnaScheda(s, pochi, 1, identificativi());
        QVERIFY(std::holds_alternative<std::string>(segnata));
        // The refusal mentions the number of answers expected.
        QVERIFY(
            QString::fromStdString(std::get<std::string>(segnata)).contains(QStringLiteral("10")));
    }

    // A copy of two blocks marked with every kind of mark, kept for a pupil in a real register
    // file, read back equal to what was marked.
    void segnataERilettaDalRegistro() {
        const std::string codice = codiceDiProva("999", 2, false, false);
        const auto s = std::get<SchedaCarta>(leggiSchedaCarta(codice));
        // One entry per operation (20 for two blocks), all empty, so every operation not set below
        // is marked right.
        std::vector<std::string> scritti(s.quante());
        // Index 1 is the second operation of page 0, marked not done. Index 3 gets 12345, which
        // the checks below expect to be wrong.
        scritti[1] = "-";
        scritti[3] = "12345";
        // Index 12 is 1 × 10 + 2, i.e. operation 2 on page 1.
        scritti[12] = s.colonne[1].operazioni[2].substr(0, 1);  // a wrong digit
        const std::int64_t quando = 1'765'972'800'000;
        const auto segnata = segnaScheda(s, scritti, quando, identificativi());
        QVERIFY(std::holds_alternative<std::vector<PaginaPratica>>(segnata));
        const auto& pagine = std::get<std::vector<PaginaPratica>>(segnata);
        QCOMPARE(pagine.size(), std::size_t{2});
        for (std::size_t n = 0; n < pagine.size(); ++n) {
            const PaginaPratica& p = pagine[n];
            QCOMPARE(p.supporto, Supporto::carta);
            QCOMPARE(p.codice, codice);
            QCOMPARE(p.operazioni, s.colonne[n].operazioni);
            QCOMPARE(p.tentativi.size(), std::size_t{1});
            QCOMPARE(p.tentativi[0].esiti.size(), std::size_t{10});
            // The sheet is not a column sheet, so each attempt is laid out in a row.
            QCOMPARE(p.tentativi[0].disposizione, Disposizione::inRiga);
        }
        QCOMPARE(pagine[0].tentativi[0].esiti[0].verdetto, Verdetto::giusta);
        QCOMPARE(pagine[0].tentativi[0].esiti[1].verdetto, Verdetto::vuota);
        QCOMPARE(pagine[0].tentativi[0].esiti[3].verdetto, Verdetto::sbagliata);
        // Each page draws its own identifier from the shared counter, so the two differ.
        QVERIFY(pagine[0].identificativo != pagine[1].identificativo);

        QTemporaryDir cartella;
        const QString percorso = cartella.filePath(QStringLiteral("registro.sqlite"));
        std::int64_t alunno = 0;
        {
            // This register lives only in this block. It is closed before the file is opened
            // again, so the pages below are read from disk.
            auto r = Registro::apri({percorso, 2000});
            QVERIFY(r.ok());
            const auto classe = (*r)->creaClasse(QStringLiteral("3A"));
            QVERIFY(classe.ok());
            const auto a = (*r)->aggiungiAlunno(classe->id, QStringLiteral("Giulia"));
            QVERIFY(a.ok());
            alunno = a->id;
            QVERIFY((*r)->salva(alunno, pagine).ok());
        }
        auto r = Registro::apri({percorso, 2000});
        QVERIFY(r.ok());
        for (const PaginaPratica& p : pagine) {
            const auto letta = (*r)->pagina(p.identificativo);
            QVERIFY(letta.ok());
            QVERIFY(*letta == p);
        }
        // Both pages were saved for the one pupil, so the count is 2.
        QCOMPARE(*(*r)->quantePagine(alunno), 2);
    }
};

QTEST_GUILESS_MAIN(TestSegnatura)
#include "tst_segnatura.moc"
