// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the windows to PNG files: the start window, the About window, the operations
// window for each of the eight ranges after a kind has been pressed, the print dialog for two
// of them, and practice: a checked page with right, wrong and blank lines, and a page all right;
// in column, a checked operation, steps shown, and the teacher's summary of a page's slips; the
// register: the start window with a pupil chosen, the teacher's question, the register window
// on a class that practised for a school year (made up by the register's simulation).
//
//   numerello_screenshots FOLDER
//
// Without a screen it draws off-screen. Set QT_SCALE_FACTOR=2 for pictures at double density.

#include "aiuti.h"
#include "allenatore.h"
#include "aspetto.h"
#include "cancello.h"
#include "finestraregistro.h"
#include "foglio.h"
#include "grigliacolonna.h"
#include "info.h"
#include "inizio.h"
#include "mirata.h"
#include "navigazione.h"
#include "pratica.h"
#include "praticacolonna.h"
#include "quizza.h"
#include "registrazione.h"
#include "risolutore.h"
#include "rivedicolonna.h"
#include "segnascheda.h"
#include "simulazione.h"
#include "stampa.h"
#include "strutture.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTime>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QRadioButton>
#include <QSettings>
#include <QTabWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextBlock>
#include <QTextStream>
#include <QTimer>
#include <QTreeWidget>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <initializer_list>
#include <tuple>

namespace {

bool salva(QWidget* finestra, const QDir& cartella, const QString& nome) {
    const QString percorso = cartella.filePath(nome);
    if (!finestra->grab().save(percorso)) {
        std::fprintf(stderr, "numerello_screenshots: cannot write %s\n", qPrintable(percorso));
        return false;
    }
    std::printf("%s\n", qPrintable(percorso));
    return true;
}

numerello::Quizza* operazioniAperte() {
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (auto* q = qobject_cast<numerello::Quizza*>(w); q != nullptr && q->isVisible()) {
            return q;
        }
    }
    return nullptr;
}

// The operations of the box with answers written after each "=": the right result, or for the
// lines named in `sbagliate` the right one plus one, and nothing for those in `vuote`; the
// operations of the lines in `cambiate` get a digit more in front.
QString risposte(const QString& testo, std::initializer_list<int> sbagliate,
                 std::initializer_list<int> vuote, std::initializer_list<int> cambiate = {}) {
    QStringList righe = testo.split(QStringLiteral("\r\n"));
    for (int i = 0; i < righe.size(); ++i) {
        const auto risultato = numerello::risolvi(righe[i].toStdString());
        if (!risultato || std::find(vuote.begin(), vuote.end(), i) != vuote.end()) {
            continue;
        }
        numerello::RisultatoEsatto scritto = *risultato;
        if (std::find(sbagliate.begin(), sbagliate.end(), i) != sbagliate.end()) {
            scritto.milionesimi += numerello::kMilione;
        }
        righe[i] += QLatin1Char(' ') + QString::fromStdString(numerello::testoRisultato(scritto));
        if (std::find(cambiate.begin(), cambiate.end(), i) != cambiate.end()) {
            righe[i].prepend(QLatin1Char('1'));
        }
    }
    return righe.join(QStringLiteral("\r\n"));
}

// The register: a class that practised for a school year, the start window with a pupil of
// it chosen, a register that cannot be opened, the teacher's question, the class table and a
// pupil's view with a column operation played halfway.
bool registro(const QDir& cartella) {
    bool tutto = true;
    numerello::Registro* registro = numerello::registroDelleFinestre().registro();
    if (registro == nullptr) {
        std::fprintf(stderr, "numerello_screenshots: %s\n",
                     qPrintable(numerello::registroDelleFinestre().errore()));
        return false;
    }
    numerello::OpzioniSimulazione opzioni;
    opzioni.pagine = 200;
    opzioni.seme = 2025;
    opzioni.alunni = 22;
    opzioni.fine = QDateTime::currentMSecsSinceEpoch();
    const auto fatta = numerello::simula(*registro, QStringLiteral("4\u00aa A"), opzioni);
    opzioni.pagine = 60;
    opzioni.alunni = 19;
    const auto altra = numerello::simula(*registro, QStringLiteral("3\u00aa B"), opzioni);
    if (!fatta.ok() || !altra.ok()) {
        std::fputs("numerello_screenshots: the class could not be simulated\n", stderr);
        return false;
    }

    numerello::Inizio* inizio = numerello::apriInizio();
    auto* alunni = aiuti::figlio<QComboBox>(inizio, "cbalunno");
    alunni->setCurrentIndex(std::min(5, alunni->count() - 1));
    QCoreApplication::processEvents();
    tutto = salva(inizio, cartella, QStringLiteral("inizio-alunno.png")) && tutto;
    inizio->setClassi({});
    inizio->setAvviso(
        QStringLiteral("Il registro \u00e8 in uso da un altro Numerello da troppo tempo: si "
                       "pratica come Ospite."));
    QCoreApplication::processEvents();
    tutto = salva(inizio, cartella, QStringLiteral("inizio-ospite.png")) && tutto;
    inizio->close();

    numerello::Cancello cancello(4);
    cancello.show();
    QCoreApplication::processEvents();
    tutto = salva(&cancello, cartella, QStringLiteral("cancello.png")) && tutto;
    cancello.close();

    numerello::FinestraRegistro finestra(*registro, QColor(255, 192, 128));
    finestra.show();
    finestra.scegliClasse(fatta->classe.id);
    QCoreApplication::processEvents();
    tutto = salva(&finestra, cartella, QStringLiteral("registro-classe.png")) && tutto;

    // A pupil's view: the latest page with an operation worked wrong in column, played two
    // thirds of the way.
    auto* lista = aiuti::figlio<QListWidget>(&finestra, "lstalunni");
    lista->setCurrentRow(std::min(5, lista->count() - 1));
    aiuti::figlio<QTabWidget>(&finestra, "schede")->setCurrentIndex(1);
    auto* pagine = aiuti::figlio<QTreeWidget>(&finestra, "trepagine");
    auto* rivedi = aiuti::figlio<numerello::RivediColonna>(&finestra, "rivedicolonna");
    bool trovata = false;
    for (int p = 0; p < pagine->topLevelItemCount() && !trovata; ++p) {
        QTreeWidgetItem* pagina = pagine->topLevelItem(p);
        for (int o = 0; o < pagina->childCount() && !trovata; ++o) {
            if (pagina->child(o)->data(1, Qt::UserRole).toBool() &&
                !pagina->child(o)->text(3).isEmpty()) {
                for (int i = 0; i < pagine->topLevelItemCount(); ++i) {
                    pagine->topLevelItem(i)->setExpanded(i == p);
                }
                pagine->setCurrentItem(pagina->child(o));
                pagine->scrollToItem(pagina->child(o));
                rivedi->mostra(static_cast<int>(rivedi->ordine().size() * 2 / 3));
                trovata = true;
            }
        }
    }
    QCoreApplication::processEvents();
    tutto = salva(&finestra, cartella, QStringLiteral("registro-alunno.png")) && tutto;

    {
        // "Segna una scheda": a copy of two blocks read from its code, a carry forgotten and an
        // operation not done typed in.
        numerello::SegnaScheda segna(*registro, fatta->classe.id);
        segna.show();
        const numerello::Fascia& fascia = numerello::kFasce[2];
        numerello::Foglio foglio;
        foglio.limite = fascia.limite;
        foglio.blocchi = 2;
        foglio.tipi[0] = std::string(fascia.menu[0].testo);
        foglio.tipi[1] = std::string(fascia.menu[1].testo);
        foglio.semeLavoro = 2025;
        segna.leggi(QString::fromStdString(numerello::codiceDi(numerello::copia(foglio, 1))));
        auto* tab = aiuti::figlio<QTableWidget>(&segna, "tabsegni");
        bool sbagliata = false;
        for (int r = 0; r < tab->rowCount(); ++r) {
            const std::string testo = tab->item(r, 1)->text().toStdString();
            auto* casella = qobject_cast<QLineEdit*>(tab->cellWidget(r, 3));
            const auto esiti =
                numerello::esitiSbagliati(testo, numerello::Svista::riportoDimenticato);
            if (!sbagliata && !esiti.empty()) {
                casella->setText(
                    QString::fromStdString(numerello::testoRisultato(esiti[0].risultato)));
                sbagliata = true;
            } else if (r == 6) {
                casella->setText(QStringLiteral("-"));
            } else if (r == 8) {
                casella->setText(QStringLiteral("1000"));
            }
        }
        QCoreApplication::processEvents();
        tutto = salva(&segna, cartella, QStringLiteral("segna-scheda.png")) && tutto;
        // Kept for the class's last pupil: the class's slips come under the table.
        auto* chi = aiuti::figlio<QComboBox>(&segna, "cbalunno");
        chi->setCurrentIndex(chi->count() - 1);
        segna.salva();
        QCoreApplication::processEvents();
        tutto = salva(&segna, cartella, QStringLiteral("segna-scheda-classe.png")) && tutto;
    }
    finestra.hide();

    {
        // "Allenamento mirato": the first pupil of the class with a slip that persists, on a page
        // of the first kind up to 999 that practises it, as she sees it.
        const numerello::Fascia& fascia = *numerello::fasciaPerNome("999");
        for (const numerello::Alunno& a : *registro->alunni(fatta->classe.id)) {
            const numerello::ChiPratica chi{fatta->classe.nome, a.nome};
            const std::vector<numerello::Svista> sviste =
                numerello::svisteDaAllenare(*registro, chi);
            const numerello::DatiTipo* scelto = nullptr;
            for (const numerello::DatiTipo& d : numerello::kDatiTipi) {
                if (scelto == nullptr && numerello::svistaDaAllenare(fascia, d.tipo, sviste)) {
                    scelto = &d;
                }
            }
            if (scelto == nullptr) {
                continue;
            }
            numerello::Quizza* quizza = numerello::apriQuizza(fascia, chi);
            quizza->casuale() = numerello::Casuale(20261213);
            quizza->pulsante(scelto->tipo)->click();
            QCoreApplication::processEvents();
            tutto = salva(quizza, cartella, QStringLiteral("quizza-mirata.png")) && tutto;
            quizza->close();
            break;
        }
    }
    return tutto;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: numerello_screenshots FOLDER\n", stderr);
        return EXIT_FAILURE;
    }
    if (qEnvironmentVariableIsEmpty("DISPLAY") && qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") &&
        qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    numerello::preparaAspetto();
    QDir cartella(QString::fromLocal8Bit(argv[1]));
    if (!cartella.mkpath(QStringLiteral("."))) {
        std::fprintf(stderr, "numerello_screenshots: cannot create %s\n", argv[1]);
        return EXIT_FAILURE;
    }
    bool tutto = true;
    // A register and settings of the pictures' own, in a temporary folder: the start window as on
    // a first run, then a class that practised for a school year.
    QTemporaryDir dati;
    QSettings::setPath(QSettings::NativeFormat, QSettings::UserScope, dati.path());
    QSettings::setPath(QSettings::IniFormat, QSettings::UserScope, dati.path());
    numerello::registroDelleFinestre().setOpzioni(
        {dati.filePath(QStringLiteral("registro.sqlite")), 5000});

    numerello::Inizio* inizio = numerello::apriInizio();
    QCoreApplication::processEvents();
    tutto = salva(inizio, cartella, QStringLiteral("inizio.png")) && tutto;

    numerello::Info::mostra();
    QCoreApplication::processEvents();
    tutto = salva(numerello::Info::aperta(), cartella, QStringLiteral("info.png")) && tutto;
    numerello::Info::aperta()->close();

    // A kind for each range, so that the pictures show a little of everything.
    using numerello::Tipo;
    constexpr std::array<Tipo, 8> kTipoPerFascia = {Tipo::add2,  Tipo::sott,  Tipo::molt2,
                                                    Tipo::div1,  Tipo::molt3, Tipo::miste,
                                                    Tipo::molt2, Tipo::add2};
    for (int indice = 0; indice < static_cast<int>(kTipoPerFascia.size()); ++indice) {
        aiuti::figlio<QListWidget>(inizio, "lst")->item(indice)->setSelected(true);
        aiuti::figlio<QPushButton>(inizio, "cmdvai")->click();
        numerello::Quizza* quizza = operazioniAperte();
        if (quizza == nullptr) {
            std::fputs("numerello_screenshots: the operations window did not open\n", stderr);
            return EXIT_FAILURE;
        }
        quizza->casuale() = numerello::Casuale(20051101 + static_cast<std::uint64_t>(indice));
        quizza->pulsante(kTipoPerFascia[static_cast<std::size_t>(indice)])->click();
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("quizza-%1.png").arg(indice)) && tutto;
        if (indice == 3 || indice == 6) {
            // The print dialog in two range colours, with two blocks, a long kind caption in
            // the second one, and the answer keys asked for.
            aiuti::figlio<QPushButton>(quizza, "cmdstampa")->click();
            QCoreApplication::processEvents();
            for (QWidget* w : QApplication::topLevelWidgets()) {
                if (auto* s = qobject_cast<numerello::Stampa*>(w); s != nullptr && s->isVisible()) {
                    s->findChild<QRadioButton*>(QStringLiteral("opt20"))->click();
                    s->findChild<QComboBox*>(QStringLiteral("cb1"))->setCurrentIndex(3);
                    s->findChild<QCheckBox*>(QStringLiteral("chksoluzioni"))->setChecked(true);
                    if (indice == 3) {
                        // The operations in column, on the squares the range has.
                        s->findChild<QRadioButton*>(QStringLiteral("optcolonna"))->click();
                    }
                    QCoreApplication::processEvents();
                    tutto =
                        salva(s, cartella, QStringLiteral("stampa-%1.png").arg(indice)) && tutto;
                    s->close();
                }
            }
        }
        aiuti::figlio<QPushButton>(quizza, "cmdesci")->click();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        inizio = nullptr;
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* i = qobject_cast<numerello::Inizio*>(w); i != nullptr && i->isVisible()) {
                inizio = i;
            }
        }
        if (inizio == nullptr) {
            std::fputs("numerello_screenshots: the start window did not come back\n", stderr);
            return EXIT_FAILURE;
        }
    }
    // Practice: a pupil's page checked, then the same page put right.
    aiuti::figlio<QListWidget>(inizio, "lst")->item(0)->setSelected(true);
    aiuti::figlio<QPushButton>(inizio, "cmdvai")->click();
    if (numerello::Quizza* quizza = operazioniAperte()) {
        quizza->casuale() = numerello::Casuale(20051101);
        aiuti::figlio<QPushButton>(quizza, "cmdadd2")->click();
        const QString scritte = aiuti::figlio<numerello::Casella>(quizza, "txt")->text();
        aiuti::figlio<numerello::Casella>(quizza, "txt")
            ->setText(risposte(scritte, {2, 6}, {7, 8}, {4}));
        aiuti::figlio<QPushButton>(quizza, "cmdcorreggi")->click();
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica.png")) && tutto;
        aiuti::figlio<numerello::Casella>(quizza, "txt")->setText(risposte(scritte, {}, {}));
        aiuti::figlio<QPushButton>(quizza, "cmdcorreggi")->click();
        aiuti::figlio<QPushButton>(quizza, "cmdsoluzioni")->click();
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica-giuste.png")) && tutto;
        // Subtractions with the slips pupils make: the coach speaks, and with the solutions
        // shown the teacher reads the slips of the page beside the bulb.
        aiuti::figlio<QPushButton>(quizza, "cmdsoluzioni")->click();
        quizza->casuale() = numerello::Casuale(20051103);
        auto* txt = aiuti::figlio<numerello::Casella>(quizza, "txt");
        txt->setText(QString());  // nothing to lose: no question before the new page
        aiuti::figlio<QPushButton>(quizza, "cmdsott")->click();
        QStringList righe = risposte(txt->text(), {3}, {8}).split(QStringLiteral("\r\n"));
        for (const int i : {0, 2, 5, 9}) {
            const std::string operazione =
                txt->document()->findBlockByNumber(i).text().toStdString();
            const std::vector<numerello::Diagnosi> esiti = numerello::esitiSbagliati(operazione);
            if (!esiti.empty()) {
                righe[i] = QString::fromStdString(
                    operazione + " " + numerello::testoRisultato(esiti.front().risultato));
            }
        }
        txt->setText(righe.join(QStringLiteral("\r\n")));
        aiuti::figlio<QPushButton>(quizza, "cmdcorreggi")->click();
        aiuti::figlio<QPushButton>(quizza, "cmdsoluzioni")->click();
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica-consigli.png")) && tutto;
    }
    // The widest lines: 99.999, mixed, before the first check (the hint) and after it, with an
    // answer written with a point, one deleted line and one answer changed after the check.
    // (Esci would ask before losing the answers written above; the page is simply closed.)
    if (numerello::Quizza* quizza = operazioniAperte()) {
        quizza->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    inizio = numerello::apriInizio();
    aiuti::figlio<QListWidget>(inizio, "lst")->item(4)->setSelected(true);
    aiuti::figlio<QPushButton>(inizio, "cmdvai")->click();
    if (numerello::Quizza* quizza = operazioniAperte()) {
        quizza->casuale() = numerello::Casuale(20051105);
        aiuti::figlio<QPushButton>(quizza, "cmdmis")->click();
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica-inizio.png")) && tutto;
        auto* txt = aiuti::figlio<numerello::Casella>(quizza, "txt");
        const QString scritte = txt->text();
        QStringList righe = risposte(scritte, {5}, {8}).split(QStringLiteral("\r\n"));
        righe.removeAt(3);
        txt->setText(righe.join(QStringLiteral("\r\n")));
        aiuti::figlio<QPushButton>(quizza, "cmdcorreggi")->click();
        QTextCursor cursore(txt->document()->findBlockByNumber(1));
        cursore.movePosition(QTextCursor::EndOfBlock);
        cursore.deletePreviousChar();
        txt->setTextCursor(cursore);
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica-lunga.png")) && tutto;
    }
    // Column practice: a subtraction worked on the keyboard with a slip the coach knows, checked;
    // a multiplication by two digits with steps shown; a division played whole.
    if (numerello::Quizza* quizza = operazioniAperte()) {
        quizza->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    inizio = numerello::apriInizio();
    aiuti::figlio<QListWidget>(inizio, "lst")->item(3)->setSelected(true);
    aiuti::figlio<QPushButton>(inizio, "cmdvai")->click();
    if (numerello::Quizza* quizza = operazioniAperte()) {
        quizza->casuale() = numerello::Casuale(20051107);
        aiuti::figlio<QPushButton>(quizza, "cmdcolonna")->click();
        aiuti::figlio<QPushButton>(quizza, "cmdsott")->click();
        auto* griglia = aiuti::figlio<numerello::GrigliaColonna>(quizza, "griglia");
        auto* colonna = quizza->findChild<numerello::PraticaColonna*>();
        // The first operation of the page that a slip explains, its faulty result typed from
        // the right.
        const QStringList righe =
            aiuti::figlio<numerello::Casella>(quizza, "txt")->text().split(QStringLiteral("\r\n"));
        for (int i = 0; i < 10; ++i) {
            const auto esiti = numerello::esitiSbagliati(righe[i].toStdString());
            if (!esiti.empty()) {
                colonna->vaiA(static_cast<std::size_t>(i));
                std::string cifre =
                    std::to_string(esiti.front().risultato.milionesimi / numerello::kMilione);
                std::reverse(cifre.begin(), cifre.end());
                griglia->setFocus();
                QTest::keyClicks(griglia, QString::fromStdString(cifre));
                break;
            }
        }
        aiuti::figlio<QPushButton>(quizza, "cmdcontrolla")->click();
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica-colonna.png")) && tutto;

        // A new page asks first: yes.
        QTimer::singleShot(0, [] {
            if (QWidget* domanda = QApplication::activeModalWidget()) {
                domanda->findChild<QPushButton*>(QStringLiteral("si"))->click();
            }
        });
        aiuti::figlio<QPushButton>(quizza, "cmdmolt2")->click();
        QCoreApplication::processEvents();
        for (int i = 0; i < 4; ++i) {
            aiuti::figlio<QPushButton>(quizza, "cmdpasso")->click();
        }
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica-colonna-passo.png")) && tutto;
        QTimer::singleShot(0, [] {
            if (QWidget* domanda = QApplication::activeModalWidget()) {
                domanda->findChild<QPushButton*>(QStringLiteral("si"))->click();
            }
        });
        aiuti::figlio<QPushButton>(quizza, "cmddiv2")->click();
        colonna->setRitmo(std::chrono::milliseconds(0));
        aiuti::figlio<QPushButton>(quizza, "cmdtutta")->click();
        while (colonna->suona()) {
            QCoreApplication::processEvents();
        }
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica-colonna-tutta.png")) && tutto;
        quizza->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The largest grids (999.999, multiplications by three digits) and a multiplication by 100
    // that stays in a row, with its answer checked.
    for (const auto& [fascia, tipo, nome] :
         {std::tuple{5, "cmdmolt3", "pratica-colonna-grande.png"},
          std::tuple{6, "cmdmolt2", "pratica-colonna-riga.png"}}) {
        inizio = numerello::apriInizio();
        aiuti::figlio<QListWidget>(inizio, "lst")->item(fascia)->setSelected(true);
        aiuti::figlio<QPushButton>(inizio, "cmdvai")->click();
        numerello::Quizza* quizza = operazioniAperte();
        if (quizza == nullptr) {
            continue;
        }
        quizza->casuale() = numerello::Casuale(20051109);
        aiuti::figlio<QPushButton>(quizza, "cmdcolonna")->click();
        aiuti::figlio<QPushButton>(quizza, tipo)->click();
        if (auto* riga = quizza->findChild<QLineEdit*>(QStringLiteral("txtriga"));
            riga != nullptr && riga->isVisible()) {
            const auto risultato = numerello::risolvi(
                aiuti::figlio<QLabel>(quizza, "lbloperazione")->text().toStdString());
            QTest::keyClicks(riga, QString::fromStdString(numerello::testoRisultato(*risultato)));
            QTest::keyClick(riga, Qt::Key_Return);
        } else {
            aiuti::figlio<QPushButton>(quizza, "cmdpasso")->click();
        }
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QString::fromLatin1(nome)) && tutto;
        quizza->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // Column practice in a window maximised on the screen (under xvfb-run -s "-screen 0
    // 1920x1080x24" a large screen): the tallest grid, a decimal multiplication, with the first
    // step shown and two digits of the pupil's.
    inizio = numerello::apriInizio();
    aiuti::figlio<QListWidget>(inizio, "lst")->item(7)->setSelected(true);
    aiuti::figlio<QPushButton>(inizio, "cmdvai")->click();
    if (numerello::Quizza* quizza = operazioniAperte()) {
        quizza->casuale() = numerello::Casuale(20051109);
        quizza->showMaximized();
        static_cast<void>(QTest::qWaitForWindowExposed(quizza));
        QCoreApplication::processEvents();
        // Without a window manager (Xvfb) nothing maximises: the window takes the screen itself.
        if (quizza->size() == quizza->minimumSize()) {
            quizza->setGeometry(quizza->screen()->availableGeometry());
        }
        QCoreApplication::processEvents();
        aiuti::figlio<QPushButton>(quizza, "cmdcolonna")->click();
        aiuti::figlio<QPushButton>(quizza, "cmdmolt1")->click();
        aiuti::figlio<QPushButton>(quizza, "cmdpasso")->click();
        QTest::keyClicks(aiuti::figlio<QWidget>(quizza, "griglia"), QStringLiteral("64"));
        QCoreApplication::processEvents();
        tutto =
            salva(quizza, cartella, QStringLiteral("pratica-colonna-schermo-intero.png")) && tutto;
        quizza->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    // The teacher's summary in column practice: a mixed page of the widened window with
    // additions and subtractions worked wrong, each with a slip of its own, then the tallest grid
    // of the page shown with the summary under it once the whole page is checked.
    inizio = numerello::apriInizio();
    aiuti::figlio<QListWidget>(inizio, "lst")->item(5)->setSelected(true);
    aiuti::figlio<QPushButton>(inizio, "cmdvai")->click();
    if (numerello::Quizza* quizza = operazioniAperte()) {
        quizza->casuale() = numerello::Casuale(20051111);
        aiuti::figlio<QPushButton>(quizza, "cmdcolonna")->click();
        aiuti::figlio<QPushButton>(quizza, "cmdmis")->click();
        auto* griglia = aiuti::figlio<numerello::GrigliaColonna>(quizza, "griglia");
        auto* colonna = quizza->findChild<numerello::PraticaColonna*>();
        const QStringList righe =
            aiuti::figlio<numerello::Casella>(quizza, "txt")->text().split(QStringLiteral("\r\n"));
        std::vector<numerello::Svista> usate;
        std::size_t piuAlta = 0;
        int righeAlte = 0;
        for (int i = 0; i < 10; ++i) {
            colonna->vaiA(static_cast<std::size_t>(i));
            if (griglia->lavagna() == nullptr) {
                continue;
            }
            if (griglia->lavagna()->soluzione.righe > righeAlte) {
                righeAlte = griglia->lavagna()->soluzione.righe;
                piuAlta = static_cast<std::size_t>(i);
            }
            if (!righe[i].contains(QLatin1String(" + ")) &&
                !righe[i].contains(QLatin1String(" - "))) {
                continue;
            }
            for (const numerello::Diagnosi& d : numerello::esitiSbagliati(righe[i].toStdString())) {
                if (std::find(usate.begin(), usate.end(), d.svista) != usate.end() ||
                    d.risultato.milionesimi % numerello::kMilione != 0) {
                    continue;
                }
                usate.push_back(d.svista);
                std::string cifre = std::to_string(d.risultato.milionesimi / numerello::kMilione);
                std::reverse(cifre.begin(), cifre.end());
                griglia->setFocus();
                QTest::keyClicks(griglia, QString::fromStdString(cifre));
                aiuti::figlio<QPushButton>(quizza, "cmdcontrolla")->click();
                break;
            }
        }
        // The page is done when every operation has been checked: the summary comes then.
        for (int i = 0; i < 10; ++i) {
            colonna->vaiA(static_cast<std::size_t>(i));
            aiuti::figlio<QPushButton>(quizza, "cmdcontrolla")->click();
        }
        colonna->vaiA(piuAlta);
        QCoreApplication::processEvents();
        tutto = salva(quizza, cartella, QStringLiteral("pratica-colonna-sviste.png")) && tutto;
        quizza->close();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    QApplication::closeAllWindows();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    tutto = registro(cartella) && tutto;
    QApplication::closeAllWindows();
    return tutto ? EXIT_SUCCESS : EXIT_FAILURE;
}
