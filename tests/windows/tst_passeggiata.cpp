// SPDX-License-Identifier: GPL-3.0-or-later
// A random walk over every window of the program: clicks anywhere, typing, keys, pastes from
// empty and odd clipboards, windows opened and closed, print jobs started, saved as PDF and
// stopped, previews turned and set up. After every step the program must still offer a way out: a
// visible, usable window of its own, or a clean exit with no window of its own left behind. Each
// seed walks the same way every time (apart from how long a print job takes before it is stopped).
//
// NUMERELLO_SEME=<n> walks seed n only, NUMERELLO_PASSI=<n> makes each walk n steps long.

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QMimeData>
#include <QPageSetupDialog>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPrintPreviewDialog>
#include <QPrintPreviewWidget>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolButton>
#include <algorithm>
#include <array>
#include <functional>
#include <random>
#include <vector>

#include "aiuti.h"
#include "anteprima.h"
#include "aspetto.h"
#include "cancello.h"
#include "finestraregistro.h"
#include "ganci.h"
#include "info.h"
#include "inizio.h"
#include "quizza.h"
#include "stampa.h"
#include "strutture.h"

using namespace numerello;

namespace {

constexpr int kSemi = 8;
constexpr int kPassi = 150;

/// Texts typed into the fields: ordinary, odd and huge numbers of copies, words, blanks.
const QStringList kTesti = {
    QStringLiteral("1"),
    QStringLiteral("2"),
    QStringLiteral("3 copie"),
    QStringLiteral("0"),
    QStringLiteral("-1"),
    QStringLiteral("abc"),
    QStringLiteral(" 1 2"),
    QStringLiteral("2.9"),
    QStringLiteral("1e9"),
    QStringLiteral("1e150"),
    QStringLiteral("1e999"),
    QStringLiteral("1e-999"),
    QStringLiteral("0.") + QString(330, QLatin1Char('0')) + QStringLiteral("1"),
    QStringLiteral("1") + QString(400, QLatin1Char('0')) + QStringLiteral("e-1"),
    QStringLiteral("45 + 23 ="),
    QStringLiteral("\u00e8\u00e0\u00f9 \u20ac \U0001F600"),
    QString(300, QLatin1Char('x')),
};

/// Keys pressed on the focused control of a window.
const QList<QKeyCombination> kTasti = {
    Qt::Key_Return,
    Qt::Key_Enter,
    Qt::Key_Escape,
    Qt::Key_Tab,
    QKeyCombination(Qt::ShiftModifier, Qt::Key_Tab),
    Qt::Key_Space,
    Qt::Key_Up,
    Qt::Key_Down,
    Qt::Key_Left,
    Qt::Key_Right,
    Qt::Key_Home,
    Qt::Key_End,
    Qt::Key_Backspace,
    Qt::Key_Delete,
    QKeyCombination(Qt::ControlModifier, Qt::Key_A),
    QKeyCombination(Qt::ControlModifier, Qt::Key_C),
    QKeyCombination(Qt::ControlModifier, Qt::Key_X),
    QKeyCombination(Qt::ControlModifier, Qt::Key_V),
    QKeyCombination(Qt::ControlModifier, Qt::Key_Z),
    QKeyCombination(Qt::ShiftModifier, Qt::Key_Insert),
    QKeyCombination(Qt::AltModifier, Qt::Key_F4),
};

/// The preview's tool bar actions a walk uses (Qt's own, untranslated texts).
constexpr std::array kAzioniAnteprima = {"Landscape", "Portrait",  "Page setup", "Zoom in",
                                         "Zoom out",  "Last page", "Fit width"};

/// What the clipboard may hold before a paste.
QMimeData* appunti(std::mt19937& caso) {
    auto* dati = new QMimeData;
    switch (std::uniform_int_distribution<int>(0, 5)(caso)) {
        case 0:
            break;  // no formats at all
        case 1:
            dati->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
            break;
        case 2:
            dati->setText(QString());
            break;
        case 3:
            dati->setHtml(QStringLiteral("<b>12</b>"));
            break;
        case 4:
            dati->setData(QStringLiteral("text/markdown"), QByteArray("**7**"));
            break;
        default:
            dati->setText(
                kTesti[std::uniform_int_distribution<qsizetype>(0, kTesti.size() - 1)(caso)]);
            break;
    }
    return dati;
}

/// The program's own windows that are open and visible.
QList<QWidget*> finestreVisibili() {
    QList<QWidget*> trovate;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        const bool nostra = qobject_cast<Inizio*>(w) || qobject_cast<Quizza*>(w) ||
                            qobject_cast<Info*>(w) || qobject_cast<Stampa*>(w);
        if (nostra && w->isVisible()) {
            trovate.append(w);
        }
    }
    return trovate;
}

/// The program's own windows that still exist, shown or not.
QStringList finestreEsistenti() {
    QStringList nomi;
    for (QWidget* w : QApplication::topLevelWidgets()) {
        if (qobject_cast<Inizio*>(w) || qobject_cast<Quizza*>(w) || qobject_cast<Info*>(w) ||
            qobject_cast<Stampa*>(w)) {
            nomi << w->objectName();
        }
    }
    return nomi;
}

/// The controls of a window that a click can reach.
QList<QWidget*> bersagli(QWidget* finestra) {
    QList<QWidget*> trovati;
    for (QWidget* w : finestra->findChildren<QWidget*>()) {
        if (!w->isVisible() || !w->isEnabled() || w->window() != finestra) {
            continue;
        }
        if (qobject_cast<QAbstractButton*>(w) || qobject_cast<QLabel*>(w) ||
            qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w)) {
            trovati.append(w);
        } else if (auto* area = qobject_cast<QAbstractScrollArea*>(w)) {
            trovati.append(area->viewport());
        }
    }
    return trovati;
}

/// Types a text key by key; characters beyond ASCII arrive as key events that carry them.
void scrivi(QWidget* w, const QString& testo) {
    for (qsizetype i = 0; i < testo.size(); ++i) {
        // A key may close the window (a space on Esci); a person's next keys then go elsewhere.
        if (!w->isVisible()) {
            return;
        }
        const QChar c = testo[i];
        if (c.unicode() < 0x80) {
            QTest::keyClick(w, static_cast<char>(c.unicode()));
            continue;
        }
        QString carattere(c);
        if (c.isHighSurrogate() && i + 1 < testo.size()) {
            carattere += testo[++i];
        }
        QTest::sendKeyEvent(QTest::Press, w, Qt::Key_unknown, carattere, Qt::NoModifier);
        QTest::sendKeyEvent(QTest::Release, w, Qt::Key_unknown, carattere, Qt::NoModifier);
    }
}

QString descrivi(const QWidget* w) {
    const QString nome = w->objectName().isEmpty() && w->parentWidget() != nullptr
                             ? w->parentWidget()->objectName() + QStringLiteral("/")
                             : QString();
    return QStringLiteral("%1%2 (%3) in %4")
        .arg(nome, w->objectName(), QString::fromLatin1(w->metaObject()->className()),
             w->window()->objectName());
}

class Passeggiata {
  public:
    explicit Passeggiata(std::uint32_t seme) : caso_(seme) {}

    /// Walks `passi` steps; returns an empty text or what went wrong.
    QString cammina(int passi) {
        avvia();
        for (passo_ = 1; passo_ <= passi; ++passo_) {
            QString azione = fai();
            // An operations window seeds its source from the clock when it opens; draw from the
            // walk's seed instead, so the walk repeats.
            const auto seme = static_cast<std::uint64_t>(caso_());
            for (Quizza* quizza : aiuti::aperte<Quizza>()) {
                quizza->casuale() = Casuale(seme);
            }
            aiuti::distruggiChiuse();
            registro_.append(QStringLiteral("%1: %2").arg(passo_).arg(azione));
            if (registro_.size() > 12) {
                registro_.removeFirst();
            }
            if (QString guasto = controlla(); !guasto.isEmpty()) {
                return guasto + QStringLiteral("\nlast steps:\n  ") +
                       registro_.join(QStringLiteral("\n  "));
            }
        }
        return {};
    }

    int azioni() const { return passo_ - 1; }
    int avvii() const { return avvii_; }
    int stampe() const { return stampe_; }
    QMap<QString, int> perFinestra() const { return perFinestra_; }

  private:
    int tra(int minimo, int massimo) {
        return std::uniform_int_distribution<int>(minimo, massimo)(caso_);
    }

    void avvia() {
        ++avvii_;
        aiuti::nuovoInizio();
    }

    QString fai() {
        const QList<QWidget*> finestre = finestreVisibili();
        if (finestre.isEmpty()) {
            return QStringLiteral("nothing to do");
        }
        // The deeper windows get more of the steps, so that the walk spends time past the
        // start window.
        std::vector<int> pesi;
        for (QWidget* w : finestre) {
            pesi.push_back(qobject_cast<Stampa*>(w)   ? 6
                           : qobject_cast<Quizza*>(w) ? 4
                           : qobject_cast<Info*>(w)   ? 1
                                                      : 2);
        }
        QWidget* finestra = finestre[static_cast<qsizetype>(
            std::discrete_distribution<int>(pesi.begin(), pesi.end())(caso_))];
        ++perFinestra_[finestra->objectName()];
        if (QWidget* tendina = QApplication::activePopupWidget(); tendina && tra(0, 1) == 0) {
            const QKeyCombination tasto = kTasti[tra(0, 6)];
            QTest::keyClick(tendina, tasto.key(), tasto.keyboardModifiers());
            return QStringLiteral("key %1 on an open menu").arg(tasto.toCombined());
        }
        switch (tra(0, 12)) {
            case 10:
            case 11:
            case 12:
                return avanza(finestra);
            case 0:
            case 1:
            case 2:
            case 3: {
                const QList<QWidget*> controlli = bersagli(finestra);
                if (controlli.isEmpty()) {
                    return QStringLiteral("no control in %1").arg(finestra->objectName());
                }
                QWidget* w = controlli[tra(0, static_cast<int>(controlli.size()) - 1)];
                const QPoint punto(tra(0, std::max(0, w->width() - 1)),
                                   tra(0, std::max(0, w->height() - 1)));
                const QString cosa = descrivi(w);
                if (qobject_cast<QPushButton*>(w) && w->objectName() == QLatin1String("cmdok") &&
                    qobject_cast<Stampa*>(finestra)) {
                    ++stampe_;
                }
                const Qt::MouseButton tasto = tra(0, 9) == 0 ? Qt::MiddleButton : Qt::LeftButton;
                QTest::mouseClick(w, tasto, {}, punto);
                // Now and then a double click, unless the first click closed the window.
                if (tra(0, 7) == 0 && w->isVisible()) {
                    QTest::mouseDClick(w, tasto, {}, punto);
                }
                return QStringLiteral("%1 click at %2,%3 on %4")
                    .arg(tasto == Qt::MiddleButton ? QStringLiteral("middle")
                                                   : QStringLiteral("left"))
                    .arg(punto.x())
                    .arg(punto.y())
                    .arg(cosa);
            }
            case 4:
            case 5: {
                QWidget* bersaglio = destinatario(finestra);
                const QString testo = kTesti[tra(0, static_cast<int>(kTesti.size()) - 1)];
                const QString cosa = descrivi(bersaglio);
                scrivi(bersaglio, testo.left(40));
                return QStringLiteral("typed \"%1\" into %2").arg(testo.left(40), cosa);
            }
            case 6:
            case 7: {
                QWidget* bersaglio = destinatario(finestra);
                const QKeyCombination tasto = kTasti[tra(0, static_cast<int>(kTasti.size()) - 1)];
                const QString cosa = descrivi(bersaglio);
                if (tasto.key() == Qt::Key_Return || tasto.key() == Qt::Key_Enter) {
                    stampe_ += qobject_cast<Stampa*>(finestra) ? 1 : 0;
                }
                QTest::keyClick(bersaglio, tasto.key(), tasto.keyboardModifiers());
                return QStringLiteral("key %1 on %2").arg(tasto.toCombined()).arg(cosa);
            }
            case 8: {
                QGuiApplication::clipboard()->setMimeData(appunti(caso_));
                const QMimeData* dati = QGuiApplication::clipboard()->mimeData();
                QWidget* bersaglio = destinatario(finestra);
                const QString cosa = descrivi(bersaglio);
                const bool ctrlV = tra(0, 1) == 0;
                QTest::keyClick(bersaglio, ctrlV ? Qt::Key_V : Qt::Key_Insert,
                                ctrlV ? Qt::ControlModifier : Qt::ShiftModifier);
                return QStringLiteral("paste of [%1] into %2")
                    .arg(dati != nullptr ? dati->formats().join(QLatin1Char(',')) : QString(),
                         cosa);
            }
            default: {
                const QString cosa = finestra->objectName();
                finestra->close();
                return QStringLiteral("closed %1").arg(cosa);
            }
        }
    }

    /// A step a user takes on purpose: into the operations window, a kind, the print
    /// dialog, a number of copies and OK or the preview.
    QString avanza(QWidget* finestra) {
        if (auto* inizio = qobject_cast<Inizio*>(finestra)) {
            const int riga = tra(0, aiuti::figlio<QListWidget>(inizio, "lst")->count() - 1);
            aiuti::scegli(inizio, riga);
            QTest::mouseClick(aiuti::figlio<QPushButton>(inizio, "cmdvai"), Qt::LeftButton);
            return QStringLiteral("range %1 and go").arg(riga);
        }
        if (auto* quizza = qobject_cast<Quizza*>(finestra)) {
            if (tra(0, 2) == 0) {
                QTest::mouseClick(quizza->pulsante(static_cast<Tipo>(tra(0, kTipi - 1))),
                                  Qt::LeftButton);
                return QStringLiteral("a kind");
            }
            QTest::mouseClick(aiuti::figlio<QPushButton>(quizza, "cmdstampa"), Qt::LeftButton);
            return QStringLiteral("print button");
        }
        if (auto* stampa = qobject_cast<Stampa*>(finestra)) {
            const QString copie = kTesti[tra(0, static_cast<int>(kTesti.size()) - 1)];
            stampa->findChild<QLineEdit*>(QStringLiteral("txtcop"))->setText(copie);
            if (tra(0, 2) == 0) {
                QTest::mouseClick(stampa->findChild<QPushButton*>(QStringLiteral("cmdanteprima")),
                                  Qt::LeftButton);
                return QStringLiteral("preview with copies \"%1\"").arg(copie.left(40));
            }
            ++stampe_;
            QTest::mouseClick(stampa->findChild<QPushButton*>(QStringLiteral("cmdok")),
                              Qt::LeftButton);
            return QStringLiteral("OK with copies \"%1\"").arg(copie.left(40));
        }
        QTest::keyClick(finestra, Qt::Key_Return);
        return QStringLiteral("Enter on %1").arg(finestra->objectName());
    }

    /// Where keys go: the window's focused control, or a random text field or the window.
    QWidget* destinatario(QWidget* finestra) {
        if (tra(0, 1) == 0) {
            QList<QWidget*> campi;
            for (QWidget* w : finestra->findChildren<QWidget*>()) {
                if (w->isVisible() && w->isEnabled() &&
                    (qobject_cast<QLineEdit*>(w) || qobject_cast<QPlainTextEdit*>(w))) {
                    campi.append(w);
                }
            }
            if (!campi.isEmpty()) {
                QWidget* campo = campi[tra(0, static_cast<int>(campi.size()) - 1)];
                campo->setFocus();
                return campo;
            }
        }
        QWidget* fuoco = finestra->focusWidget();
        return fuoco != nullptr && fuoco->isVisible() ? fuoco : finestra;
    }

    QString controlla() {
        const QList<QWidget*> visibili = finestreVisibili();
        for (QWidget* w : visibili) {
            if (!w->isEnabled()) {
                return QStringLiteral("window %1 is visible but disabled").arg(w->objectName());
            }
        }
        if (const auto principali = aiuti::aperte<Inizio>().size() + aiuti::aperte<Quizza>().size();
            principali > 1) {
            return QStringLiteral("%1 main windows are open (start %2, operations %3)")
                .arg(principali)
                .arg(aiuti::aperte<Inizio>().size())
                .arg(aiuti::aperte<Quizza>().size());
        }
        if (!visibili.isEmpty()) {
            return {};
        }
        // No window left: that must be a clean exit, with nothing hidden still alive.
        if (const QStringList rimaste = finestreEsistenti(); !rimaste.isEmpty()) {
            return QStringLiteral("no visible window, but %1 still exist")
                .arg(rimaste.join(QStringLiteral(", ")));
        }
        avvia();
        return {};
    }

    std::mt19937 caso_;
    int passo_ = 0;
    int avvii_ = 0;
    int stampe_ = 0;
    QStringList registro_;
    QMap<QString, int> perFinestra_;
};

}  // namespace

class TestPasseggiata : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cleanup();
    void cammina_data();
    void cammina();
    void cleanupTestCase();

  private:
    QTemporaryDir cartella_;
    QTimer annulla_;
    int domandeUscita_ = 0;
    /// Times the walk met the teacher's question, and whether the register ever opened.
    int domandeRegistro_ = 0;
    bool registroAperto_ = false;
    int passiTotali_ = 0;
    int avviiTotali_ = 0;
    int stampeTotali_ = 0;
    int anteprime_ = 0;
    int azioniAnteprima_ = 0;
    int pagineGuardate_ = 0;  ///< preview pages after the first looked at
    QString paginaBianca_;    ///< the first blank preview page seen
    QMap<QString, int> perFinestra_;
};

void TestPasseggiata::initTestCase() {
    preparaAspetto();
    QApplication::setQuitOnLastWindowClosed(false);
    // Printing never reaches a printer: there is none, the question is answered at random by
    // the seed's own choices and the worksheets go to a PDF file in a temporary folder.
    ganci().stampantePredefinita = [] { return QPrinterInfo(); };
    ganci().avviso = [](QWidget*, const QString&, const QString&) {};
    ganciCoda().invia = [](const QString&, const QString&, const QString&) {
        return QStringLiteral("no printer in the walk");
    };
    // A long job is stopped with its Annulla button soon after its progress window shows.
    // The questions before leaving the operations window, or changing its page, with answers
    // written are answered No and Si in turn, so that the walk both stays and goes on.
    annulla_.setInterval(150);
    connect(&annulla_, &QTimer::timeout, this, [this] {
        if (auto* domanda = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            domanda != nullptr && (domanda->objectName() == QLatin1String("domandaUscita") ||
                                   domanda->objectName() == QLatin1String("domandaCambio"))) {
            const auto risposta =
                (domandeUscita_++ % 2 == 0) ? QStringLiteral("no") : QStringLiteral("si");
            domanda->findChild<QPushButton*>(risposta)->click();
            return;
        }
        // The teacher's question before the register: the walk is a child pressing keys, whose
        // answer is never the product of two numbers of two digits; then Annulla.
        if (auto* cancello = qobject_cast<Cancello*>(QApplication::activeModalWidget())) {
            auto* campo = cancello->findChild<QLineEdit*>(QStringLiteral("txtrisposta"));
            QTest::keyClicks(campo, QStringLiteral("7"));
            QTest::keyClick(campo, Qt::Key_Return);
            cancello->findChild<QPushButton*>(QStringLiteral("annulla"))->click();
            ++domandeRegistro_;
            return;
        }
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (qobject_cast<FinestraRegistro*>(w) != nullptr && w->isVisible()) {
                registroAperto_ = true;
            }
            if (auto* avanzamento = qobject_cast<QProgressDialog*>(w);
                avanzamento != nullptr && avanzamento->isVisible()) {
                for (auto* bottone : avanzamento->findChildren<QPushButton*>()) {
                    bottone->click();
                }
            }
        }
    });
    annulla_.start();
}

void TestPasseggiata::cleanup() {
    aiuti::chiudiTutto();
}

void TestPasseggiata::cleanupTestCase() {
    annulla_.stop();
    ripristinaGanci();
    qInfo(
        "%d steps, %d starts, %d print requests, %d previews with %d actions in them and %d "
        "pages after the first looked at; steps per window: %s",
        passiTotali_, avviiTotali_, stampeTotali_, anteprime_, azioniAnteprima_, pagineGuardate_,
        qPrintable([this] {
            QStringList parti;
            for (auto it = perFinestra_.cbegin(); it != perFinestra_.cend(); ++it) {
                parti << QStringLiteral("%1 %2").arg(it.key()).arg(it.value());
            }
            return parti.join(QStringLiteral(", "));
        }()));
}

void TestPasseggiata::cammina_data() {
    QTest::addColumn<uint>("seme");
    QTest::addColumn<int>("passi");
    const int passi = qEnvironmentVariableIsSet("NUMERELLO_PASSI")
                          ? qEnvironmentVariableIntValue("NUMERELLO_PASSI")
                          : kPassi;
    if (qEnvironmentVariableIsSet("NUMERELLO_SEME")) {
        const uint seme = qEnvironmentVariable("NUMERELLO_SEME").toUInt();
        QTest::addRow("seed %u", seme) << seme << passi;
        return;
    }
    for (uint seme = 1; seme <= kSemi; ++seme) {
        QTest::addRow("seed %u", seme) << seme << passi;
    }
}

void TestPasseggiata::cammina() {
    QFETCH(uint, seme);
    QFETCH(int, passi);
    const QString rifai =
        QStringLiteral("QT_QPA_PLATFORM=offscreen NUMERELLO_SEME=%1 NUMERELLO_PASSI=%2 %3")
            .arg(seme)
            .arg(passi)
            .arg(QCoreApplication::applicationFilePath());
    // Printed first, so that a sanitizer report that ends the run still names its seed.
    qInfo("walking seed %u for %d steps; repeat with: %s", seme, passi, qPrintable(rifai));

    std::mt19937 scelte(seme);
    paginaBianca_.clear();
    const QString file = cartella_.filePath(QStringLiteral("fogli-%1.pdf").arg(seme));
    ganci().domanda = [&scelte](QWidget*, const QString&, const QString&) {
        return scelte() % 4 != 0;
    };
    ganci().filePdf = [&scelte, file](QWidget*) { return scelte() % 5 != 0 ? file : QString(); };
    // The print preview is shown; the paper is turned, the page setup confirmed, the view
    // zoomed and leafed through in the seed's order, each time repainted; then it is closed.
    ganci().anteprima = [this, &scelte](QPrintPreviewDialog& anteprima) {
        ++anteprime_;
        anteprima.show();
        auto* pagine = anteprima.findChild<QPrintPreviewWidget*>();
        for (int passo = static_cast<int>(scelte() % 5); passo > 0 && pagine != nullptr; --passo) {
            const char* testo = kAzioniAnteprima[scelte() % kAzioniAnteprima.size()];
            if (QLatin1String(testo) == QLatin1String("Page setup")) {
                QTimer::singleShot(0, [] {
                    if (auto* impostazioni =
                            qobject_cast<QPageSetupDialog*>(QApplication::activeModalWidget())) {
                        impostazioni->accept();
                    }
                });
            }
            for (QAction* azione : anteprima.findChildren<QAction*>()) {
                if (azione->text() == QLatin1String(testo) && azione->isEnabled()) {
                    ++azioniAnteprima_;
                    // Clicked on the tool bar as a user does: the zoom buttons act on their
                    // click, not on their action.
                    const QList<QToolButton*> bottoni = anteprima.findChildren<QToolButton*>();
                    const auto bottone = std::find_if(
                        bottoni.begin(), bottoni.end(),
                        [azione](QToolButton* b) { return b->defaultAction() == azione; });
                    if (bottone != bottoni.end()) {
                        (*bottone)->click();
                    } else {
                        azione->trigger();
                    }
                    break;
                }
            }
            pagine->repaint();
            QCoreApplication::processEvents();
        }
        // Whatever was done to it, a page after the first is drawn, not white.
        if (pagine != nullptr && pagine->pageCount() > 1) {
            const QList<QGraphicsItem*> fogli = prova::pagineAnteprima(*pagine);
            const QPrinter& printer = *anteprima.printer();
            const QSizeF carta = printer.pageLayout().fullRectPixels(printer.resolution()).size();
            const auto pagina = static_cast<qsizetype>(1 + scelte() % (fogli.size() - 1));
            const double inchiostro = prova::inchiostro(
                prova::immaginePagina(*fogli[pagina], carta, printer.resolution(), 20));
            if (inchiostro < 0.001 && paginaBianca_.isEmpty()) {
                paginaBianca_ = QStringLiteral("preview page %1 of %2 is blank")
                                    .arg(pagina + 1)
                                    .arg(fogli.size());
            }
            ++pagineGuardate_;
        }
        anteprima.close();
    };

    Passeggiata passeggiata(seme);
    const QString guasto = passeggiata.cammina(passi);
    passiTotali_ += passeggiata.azioni();
    avviiTotali_ += passeggiata.avvii();
    stampeTotali_ += passeggiata.stampe();
    const auto conteggi = passeggiata.perFinestra();
    for (auto it = conteggi.cbegin(); it != conteggi.cend(); ++it) {
        perFinestra_[it.key()] += it.value();
    }
    QVERIFY2(
        paginaBianca_.isEmpty(),
        qPrintable(
            QStringLiteral("seed %1: %2\nrepeat with: %3").arg(seme).arg(paginaBianca_, rifai)));
    QVERIFY2(guasto.isEmpty(), qPrintable(QStringLiteral("seed %1, step %2: %3\nrepeat with: %4")
                                              .arg(seme)
                                              .arg(passeggiata.azioni() + 1)
                                              .arg(guasto, rifai)));
    // The walk never got past the teacher's question.
    QVERIFY(!registroAperto_);
    // No temporary file of a job is left behind.
    const QStringList rimasti =
        QDir(cartella_.path())
            .entryList({QStringLiteral(".numerello-*")}, QDir::Files | QDir::Hidden);
    QVERIFY2(rimasti.isEmpty(), qPrintable(rimasti.join(QStringLiteral(", "))));
}

QTEST_MAIN(TestPasseggiata)
#include "tst_passeggiata.moc"
