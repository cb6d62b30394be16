// SPDX-License-Identifier: GPL-3.0-or-later
// "Segna una scheda" on a register of a real file: a code refused with one line, a copy's
// operations shown with their results, the teacher's marks typed with Enter moving on, the copy
// kept for the pupil as paper work, the next pupil of the class set, and after the last one the
// class's slips.

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <QtTest>

#include <memory>
#include <string>

#include "allenatore.h"
#include "catalogo.h"
#include "finestraregistro.h"
#include "foglio.h"
#include "registro.h"
#include "risolutore.h"
#include "segnascheda.h"

using namespace numerello;

namespace {

// The code of copy `numero` of a job of `blocchi` blocks of additions up to 100.
std::string codice(std::int64_t numero, int blocchi, bool inColonna) {
    const Fascia* fascia = fasciaPerNome("100");
    Foglio foglio;
    foglio.limite = fascia->limite;
    foglio.blocchi = blocchi;
    for (int b = 0; b < blocchi; ++b) {
        foglio.tipi[static_cast<std::size_t>(b)] = std::string(fascia->menu[0].testo);
    }
    foglio.inColonna = inColonna;
    foglio.semeLavoro = 35;
    return codiceDi(copia(foglio, numero));
}

// The answer a forgotten carry gives to `operazione`, or none where it cannot be forgotten.
std::optional<std::string> senzaRiporto(const std::string& operazione) {
    for (const Diagnosi& d : esitiSbagliati(operazione, Svista::riportoDimenticato)) {
        return testoRisultato(d.risultato);
    }
    return std::nullopt;
}

QLineEdit* casella(QTableWidget* t, int riga) {
    return qobject_cast<QLineEdit*>(t->cellWidget(riga, 3));
}

}  // namespace

class TestSegnaScheda : public QObject {
    Q_OBJECT

    QTemporaryDir cartella_;
    std::unique_ptr<Registro> registro_;
    std::int64_t classe_ = 0;
    std::vector<Alunno> alunni_;

    // Types what the pupil wrote where it is wrong, Enter after every operation, and gives the
    // row of the forgotten carry (-1 for none typed) and the row left not done.
    int segnaCopia(SegnaScheda& w, bool conSvista, int nonFatta) {
        auto* tab = w.findChild<QTableWidget*>(QStringLiteral("tabsegni"));
        int riga = -1;
        for (int r = 0; r < tab->rowCount(); ++r) {
            QLineEdit* c = casella(tab, r);
            if (QApplication::focusWidget() != c) {
                qWarning("row %d has not the focus", r);
                return -2;
            }
            const auto sbagliata = senzaRiporto(tab->item(r, 1)->text().toStdString());
            if (conSvista && riga < 0 && sbagliata && r != nonFatta) {
                QTest::keyClicks(c, QString::fromStdString(*sbagliata));
                riga = r;
            } else if (r == nonFatta) {
                QTest::keyClicks(c, QStringLiteral("-"));
            }
            QTest::keyClick(c, Qt::Key_Return);
        }
        return riga;
    }

  private slots:
    void init() {
        auto r = Registro::apri({cartella_.filePath(QStringLiteral("registro.sqlite")), 2000});
        QVERIFY(r.ok());
        registro_ = std::move(r).valore();
        auto c = registro_->creaClasse(QStringLiteral("4B"));
        QVERIFY(c.ok());
        classe_ = c->id;
        alunni_.clear();
        for (const char* nome : {"Anna Rossi", "Bruno Verdi", "Carla Neri"}) {
            auto a = registro_->aggiungiAlunno(classe_, QString::fromUtf8(nome));
            QVERIFY(a.ok());
            alunni_.push_back(*a);
        }
    }
    void cleanup() {
        registro_.reset();
        QFile::remove(cartella_.filePath(QStringLiteral("registro.sqlite")));
    }

    void codiceRifiutato_data() {
        QTest::addColumn<QString>("scritto");
        QString cambiato = QString::fromStdString(codice(1, 1, false));
        cambiato[5] = cambiato[5] == QLatin1Char('K') ? QLatin1Char('L') : QLatin1Char('K');
        QTest::newRow("a code edited") << cambiato;
        QTest::newRow("a code too short") << QStringLiteral("03TV-XHWQ");
        QTest::newRow("no code") << QString();
    }
    void codiceRifiutato() {
        QFETCH(QString, scritto);
        SegnaScheda w(*registro_, classe_);
        w.show();
        auto* txt = w.findChild<QLineEdit*>(QStringLiteral("txtcodice"));
        QTest::keyClicks(txt, scritto);
        QTest::keyClick(txt, Qt::Key_Return);
        QVERIFY2(w.stato().contains(QStringLiteral("rifiutato")), qPrintable(w.stato()));
        QVERIFY(!w.stato().contains(QLatin1Char('\n')));
        QCOMPARE(w.findChild<QTableWidget*>(QStringLiteral("tabsegni"))->rowCount(), 0);
        QVERIFY(!w.findChild<QPushButton*>(QStringLiteral("cmdsalva"))->isEnabled());
        QVERIFY(!w.salva());
        QCOMPARE(*registro_->quantePagine(alunni_[0].id), 0);
    }

    // A class set: three pupils, one copy each, marked one after the other.
    void classeSegnata() {
        SegnaScheda w(*registro_, classe_);
        w.show();
        QVERIFY(QTest::qWaitForWindowActive(&w));
        auto* txt = w.findChild<QLineEdit*>(QStringLiteral("txtcodice"));
        auto* tab = w.findChild<QTableWidget*>(QStringLiteral("tabsegni"));
        auto* cmdsalva = w.findChild<QPushButton*>(QStringLiteral("cmdsalva"));
        auto* lblclasse = w.findChild<QLabel*>(QStringLiteral("lblclasse"));
        QCOMPARE(w.alunnoScelto(), alunni_[0].id);
        for (std::size_t a = 0; a < alunni_.size(); ++a) {
            const std::string c = codice(static_cast<std::int64_t>(a) + 1, 2, false);
            // Typed as a teacher may: lower case, without hyphens.
            QString battuto = QString::fromStdString(c).toLower();
            battuto.remove(QLatin1Char('-'));
            QTest::keyClicks(txt, battuto);
            QTest::keyClick(txt, Qt::Key_Return);
            QCOMPARE(tab->rowCount(), 20);
            QCOMPARE(txt->text(), QString::fromStdString(c));
            // The copy's operations with their results.
            for (int r = 0; r < tab->rowCount(); ++r) {
                QCOMPARE(tab->item(r, 2)->text().toStdString(),
                         testoRisultato(*risolvi(tab->item(r, 1)->text().toStdString())));
            }
            // The last pupil made no slip.
            const bool conSvista = a + 1 < alunni_.size();
            const int riga = segnaCopia(w, conSvista, 4);
            QVERIFY(riga != -2);
            QCOMPARE(riga >= 0, conSvista);
            QCOMPARE(QApplication::focusWidget(), cmdsalva);
            QCOMPARE(tab->item(4, 4)->text(), QStringLiteral("non fatta"));
            if (riga >= 0) {
                QCOMPARE(tab->item(riga, 4)->text(), QStringLiteral("riporto dimenticato"));
            }
            QVERIFY(!lblclasse->isVisible());
            QTest::mouseClick(cmdsalva, Qt::LeftButton);
            QVERIFY2(w.stato().contains(QStringLiteral("salvata per ")), qPrintable(w.stato()));

            // Kept for the pupil as paper work, one page per column of ten.
            const auto pagine = registro_->ultimePagine(alunni_[a].id, 10);
            QVERIFY(pagine.ok());
            QCOMPARE(pagine->size(), std::size_t{2});
            int giuste = 0;
            int sbagliate = 0;
            int vuote = 0;
            for (const PaginaPratica& p : *pagine) {
                QCOMPARE(p.supporto, Supporto::carta);
                QCOMPARE(p.codice, c);
                QCOMPARE(p.tentativi.size(), std::size_t{1});
                for (const EsitoOperazione& e : p.tentativi[0].esiti) {
                    giuste += e.verdetto == Verdetto::giusta;
                    sbagliate += e.verdetto == Verdetto::sbagliata;
                    vuote += e.verdetto == Verdetto::vuota;
                    if (e.verdetto == Verdetto::sbagliata) {
                        QCOMPARE(e.svista, std::optional(Svista::riportoDimenticato));
                    }
                }
            }
            QCOMPARE(sbagliate, conSvista ? 1 : 0);
            QCOMPARE(vuote, 1);
            QCOMPARE(giuste, 20 - 1 - sbagliate);
            // Ready for the next pupil's copy.
            QCOMPARE(tab->rowCount(), 0);
            QVERIFY(txt->text().isEmpty());
            if (a + 1 < alunni_.size()) {
                QCOMPARE(w.alunnoScelto(), alunni_[a + 1].id);
            }
        }
        // After the last pupil, the class's slips.
        QVERIFY(lblclasse->isVisible());
        QCOMPARE(lblclasse->text(),
                 QStringLiteral("Sviste della classe: riporto dimenticato: 2 alunni."));
    }

    // A column sheet is marked the same way, result by result, and kept as worked in column.
    void schedaInColonna() {
        SegnaScheda w(*registro_, classe_);
        QVERIFY(w.scegliAlunno(alunni_[1].id));
        QVERIFY(w.leggi(QString::fromStdString(codice(7, 1, true))));
        auto* tab = w.findChild<QTableWidget*>(QStringLiteral("tabsegni"));
        QCOMPARE(tab->rowCount(), 10);
        casella(tab, 0)->setText(QStringLiteral("-"));
        QVERIFY(w.salva());
        const auto pagine = registro_->ultimePagine(alunni_[1].id, 10);
        QCOMPARE(pagine->size(), std::size_t{1});
        QCOMPARE(pagine->front().tentativi[0].disposizione, Disposizione::inColonna);
        QCOMPARE(pagine->front().tentativi[0].esiti[0].verdetto, Verdetto::vuota);
        QCOMPARE(w.alunnoScelto(), alunni_[2].id);

        // The same copy again for the same pupil: refused, nothing counted twice.
        QVERIFY(w.scegliAlunno(alunni_[1].id));
        QVERIFY(w.leggi(QString::fromStdString(codice(7, 1, true))));
        QVERIFY(!w.salva());
        QVERIFY2(w.stato().contains(QStringLiteral("gi\u00e0 nel registro")),
                 qPrintable(w.stato()));
        QCOMPARE(*registro_->quantePagine(alunni_[1].id), 1);
        // Another pupil with a photocopy of the same copy: kept.
        QVERIFY(w.scegliAlunno(alunni_[0].id));
        QVERIFY(w.salva());
        QCOMPARE(*registro_->quantePagine(alunni_[0].id), 1);

        // The register window says the page was on paper, and which copy.
        FinestraRegistro registro(*registro_);
        QVERIFY(registro.scegliClasse(classe_));
        QVERIFY(registro.scegliAlunno(alunni_[1].id));
        auto* elenco = registro.findChild<QTreeWidget*>(QStringLiteral("trepagine"));
        QCOMPARE(elenco->topLevelItemCount(), 1);
        const QString riga = elenco->topLevelItem(0)->text(0);
        QVERIFY2(riga.contains(QStringLiteral("in colonna")), qPrintable(riga));
        QVERIFY2(
            riga.contains(QStringLiteral("su carta ") + QString::fromStdString(codice(7, 1, true))),
            qPrintable(riga));
    }

    // "Segna una scheda" in the register window asks for the window with the class shown.
    void chiestaDalRegistro() {
        FinestraRegistro registro(*registro_);
        QVERIFY(registro.scegliClasse(classe_));
        QSignalSpy chiesta(&registro, &FinestraRegistro::segnaSchedaChiesta);
        auto* cmdsegna = registro.findChild<QPushButton*>(QStringLiteral("cmdsegna"));
        QVERIFY(cmdsegna != nullptr);
        QCOMPARE(cmdsegna->text(), QStringLiteral("Segna una scheda\u2026"));
        cmdsegna->click();
        QCOMPARE(chiesta.count(), 1);
        QCOMPARE(chiesta.at(0).at(0).value<std::optional<std::int64_t>>(), std::optional(classe_));
    }
};

QTEST_MAIN(TestSegnaScheda)
#include "tst_segnascheda.moc"
