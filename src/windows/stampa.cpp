// SPDX-License-Identifier: GPL-3.0-or-later
#include "stampa.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPageLayout>
#include <QPalette>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <algorithm>
#include <cmath>
#include <filesystem>
#include <memory>
#include <string_view>
#include <system_error>

#include "aspetto.h"
#include "avanzamento.h"
#include "codice.h"
#include "copie.h"
#include "destinazioniqt.h"
#include "ganci.h"
#include "incolla.h"
#include "interruzione.h"
#include "invio.h"
#include "menu.h"
#include "operazionicopia.h"
#include "schermo.h"
#include "stampanteqt.h"
#include "strutture.h"
#include "vociintere.h"

namespace numerello {

namespace {

/// The dialog's own size: its client area, as the operating system's frame comes on top.
constexpr Twip kFinestra{0, 0, 5670, 4815};

/// Below the designed controls the dialog grows by one band, in the same colour, for the
/// answer keys, how the sheets look (large print, name line, the teacher's copy), the preview,
/// saving as PDF and the reprint from a copy's code.
constexpr int kAltezzaFascia = 2040;
/// Under the band, one row for the layout of the operations and the squares of column sheets.
constexpr int kAltezzaDisposizione = 960;
/// A second row: the "cambio" of additions and subtractions, and how column sheets are written.
constexpr int kAltezzaColonne = 1050;
constexpr int kCimaColonne = kFinestra.altezza + kAltezzaFascia + kAltezzaDisposizione;

/// Every control: name, place and caption (or initial text).
struct PostoControllo {
    std::string_view nome;
    Twip posto;
    std::string_view testo;
};

constexpr std::array kControlli = {
    PostoControllo{"Frame3", {120, 120, 5415, 975}, "Comando"},
    PostoControllo{"txtcom", {120, 360, 5175, 375}, kIntestazionePredefinita},
    PostoControllo{"Frame4", {120, 1200, 1335, 2415}, "N\u00b0 operazioni"},
    PostoControllo{"opt10", {240, 360, 495, 255}, "10"},
    PostoControllo{"opt20", {240, 840, 495, 255}, "20"},
    PostoControllo{"opt30", {240, 1320, 495, 255}, "30"},
    PostoControllo{"opt40", {240, 1800, 495, 255}, "40"},
    PostoControllo{"Frame2", {1560, 1200, 3975, 2415}, "Tipo operazioni"},
    PostoControllo{"cb0", {240, 360, 3495, 315}, ""},
    PostoControllo{"cb1", {240, 840, 3495, 315}, ""},
    PostoControllo{"cb2", {240, 1320, 3495, 315}, ""},
    PostoControllo{"cb3", {240, 1800, 3495, 315}, ""},
    PostoControllo{"Frame1", {120, 3720, 1335, 975}, "N\u00b0 colonne"},
    PostoControllo{"optc1", {120, 480, 495, 255}, "1"},
    PostoControllo{"optc2", {720, 480, 495, 255}, "2"},
    PostoControllo{"Frame5", {1560, 3720, 2295, 975}, "N\u00b0 copie"},
    PostoControllo{"txtcop", {120, 360, 2025, 375}, "1"},
    PostoControllo{"cmdok", {3960, 3960, 735, 735}, ""},
    PostoControllo{"cmdannulla", {4800, 3960, 735, 735}, ""},
    // The band.
    PostoControllo{"chksoluzioni", {240, 4815, 3615, 255}, "Stampa anche le soluzioni"},
    // How the sheets look: two rows under the keys.
    PostoControllo{"chkgrandi", {240, 5115, 2535, 255}, "Caratteri grandi"},
    PostoControllo{"chknome", {2880, 5115, 2655, 255}, "Riga per nome e data"},
    PostoControllo{"chksulfoglio", {240, 5415, 2535, 255}, "Soluzioni sul foglio"},
    PostoControllo{"chkdue", {2880, 5415, 2655, 255}, "Due schede per foglio"},
    PostoControllo{"Frame6", {120, 5760, 3735, 975}, "Ristampa da codice"},
    PostoControllo{"txtcodice", {120, 360, 2535, 375}, ""},
    PostoControllo{"cmdmostra", {2760, 360, 855, 375}, "Mostra"},
    PostoControllo{"cmdanteprima", {3960, 5760, 1575, 450}, "Anteprima"},
    PostoControllo{"cmdpdf", {3960, 6285, 1575, 450}, "Salva PDF..."},
    // The row under the band.
    PostoControllo{"Frame7", {120, kFinestra.altezza + kAltezzaFascia, 2655, 855}, "Disposizione"},
    PostoControllo{"optriga", {120, 360, 1095, 255}, "in riga"},
    PostoControllo{"optcolonna", {1200, 360, 1335, 255}, "in colonna"},
    PostoControllo{"Frame8", {2880, kFinestra.altezza + kAltezzaFascia, 2655, 855}, "Quadretti"},
    PostoControllo{"optq5", {120, 360, 1095, 255}, "5 mm"},
    PostoControllo{"optq10", {1200, 360, 1335, 255}, "1 cm"},
    // The second row.
    PostoControllo{"Frame9", {120, kCimaColonne, 1995, 945}, "Cambio"},
    PostoControllo{"cbcambio", {120, 360, 1755, 315}, ""},
    PostoControllo{"Frame10", {2220, kCimaColonne, 3315, 945}, "In colonna"},
    PostoControllo{"chkhdau", {120, 330, 3075, 255}, "Colonne h da u"},
    PostoControllo{"chkscritte", {120, 630, 3075, 255}, "Divisioni: sottrazioni scritte"},
};

constexpr const PostoControllo& controllo(std::string_view nome) {
    for (const PostoControllo& c : kControlli) {
        if (c.nome == nome) {
            return c;
        }
    }
    throw "controllo sconosciuto";  // only reachable at compile time or by a typo
}

/// Gives a widget its name, place and caption from the table.
template <typename Widget>
Widget* crea(QWidget* dentro, std::string_view nome) {
    const PostoControllo& c = controllo(nome);
    auto* w = new Widget(dentro);
    w->setObjectName(testo(c.nome));
    w->setGeometry(pixel(c.posto));
    if (!c.testo.empty()) {
        if constexpr (std::is_same_v<Widget, QGroupBox>) {
            w->setTitle(testo(c.testo));
        } else if constexpr (requires { w->setText(QString()); }) {
            w->setText(testo(c.testo));
        }
    }
    if constexpr (std::is_same_v<Widget, QRadioButton>) {
        // The desktop's font and indicator may need more room than the caption had; the
        // option buttons widen to show it whole (the frames leave space on their right).
        w->resize(std::max(w->width(), w->sizeHint().width()), w->height());
    }
    return w;
}

/// The kind menus cb(0) to cb(3).
constexpr std::array<std::string_view, 4> kNomiMenu = {"cb0", "cb1", "cb2", "cb3"};

/// A picture button of the dialog.
struct Pulsante {
    const char* nome;
    const char* figura;
    const char* suggerimento;
};
constexpr Pulsante kOk{"cmdok", ":/artwork/ok.svg", "Stampa"};
constexpr Pulsante kAnnulla{"cmdannulla", ":/artwork/annulla.svg", "Annulla"};

/// What the band's controls tell the user and screen readers.
struct Aiuto {
    std::string_view nome;
    std::string_view suggerimento;
    std::string_view nomeAccessibile;
};
constexpr std::array kAiutiFascia = {
    Aiuto{"chksoluzioni",
          "Dopo le schede stampa le loro soluzioni, con il numero e il codice "
          "di ogni scheda",
          "Stampa anche le soluzioni"},
    Aiuto{"chkgrandi",
          "Operazioni in caratteri grandi, per chi ne ha bisogno: ogni copia prende le "
          "pagine che servono",
          "Caratteri grandi"},
    Aiuto{"chknome", "Sotto l'intestazione una riga per scrivere nome, classe e data",
          "Riga per nome e data"},
    Aiuto{"chksulfoglio",
          "Dopo le schede stampa ogni scheda con i risultati scritti dopo \"=\": la copia "
          "dell'insegnante",
          "Soluzioni sul foglio"},
    Aiuto{"chkdue",
          "Due copie su ogni foglio, una sopra l'altra con una riga tratteggiata per "
          "tagliarle, quando ogni scheda sta in mezza pagina",
          "Due schede per foglio"},
    Aiuto{"txtcodice",
          "Il codice stampato in fondo a una scheda, per esempio 03TV-XHWQ-RF4P: "
          "la stessa scheda si pu\u00f2 rivedere, stampare o salvare",
          "Ristampa da codice"},
    Aiuto{"cmdmostra", "Mostra in anteprima la scheda di questo codice",
          "Mostra la scheda del codice"},
    Aiuto{"cmdanteprima", "Mostra i fogli esattamente come verranno stampati", "Anteprima"},
    Aiuto{"cmdpdf", "Salva i fogli in un file PDF", "Salva PDF"},
};
/// The row under the band.
constexpr std::array kAiutiDisposizione = {
    Aiuto{"optriga", "Ogni operazione su una riga, da calcolare a parte", "Disposizione: in riga"},
    Aiuto{"optcolonna",
          "Ogni operazione in colonna sui quadretti, una cifra per quadretto, con lo spazio "
          "per riporti, prodotti parziali e resti",
          "Disposizione: in colonna"},
    Aiuto{"optq5", "Quadretti da 5 mm, come nei quaderni di matematica", "Quadretti: 5 mm"},
    Aiuto{"optq10", "Quadretti da 1 cm, per chi comincia", "Quadretti: 1 cm"},
    Aiuto{"cbcambio",
          "Addizioni e sottrazioni come capita, senza cambio (nessun riporto n\u00e9 prestito) "
          "o con il cambio (almeno uno)",
          "Cambio"},
    Aiuto{"chkhdau", "Sopra le colonne i nomi dei posti: k h da u, e d c m dopo la virgola",
          "Colonne h da u"},
    Aiuto{"chkscritte",
          "Nelle divisioni, sotto ogni dividendo parziale il prodotto e la sottrazione scritti; "
          "senza segno, sottrazioni a mente",
          "Divisioni: sottrazioni scritte"},
};

/// The block-count options and the number of blocks each one chooses; it enables the menus of
/// those blocks.
struct OpzioneBlocchi {
    std::string_view nome;
    std::int16_t blocchi;
};
constexpr std::array kOpzioniBlocchi = {
    OpzioneBlocchi{"opt10", 1},
    OpzioneBlocchi{"opt20", 2},
    OpzioneBlocchi{"opt30", 3},
    OpzioneBlocchi{"opt40", 4},
};

constexpr char kTitoloFinestra[] = "Stampa";
// The text of a greyed control: (80, 80, 80), at least 4.5 times as dark as the lightest range
// colour.
constexpr std::uint32_t kTestoSpento = 0x00505050;
const QString kTitolo = QString::fromLatin1(kTitoloFinestra);
const QString kTitoloAnteprima = QStringLiteral("Anteprima di stampa");
const QString kMessaggioNessunCodice = QStringLiteral(
    "Scrivi nel riquadro \u00abRistampa da codice\u00bb il codice stampato in "
    "fondo alla scheda, per esempio 03TV-XHWQ-RF4P.");
const QString kMessaggioCopie = QStringLiteral(
    "Scrivi nel riquadro \u00abN\u00b0 copie\u00bb quante copie stampare: un "
    "numero da 1 in su, con le cifre 0-9.\n\nNon \u00e8 stato stampato nulla.");

/// While a preview records its pages again (the paper turned, the page setup changed), the
/// pictures its page items still show have been freed by the printer, and the job's progress
/// handles events: a repaint would play freed pictures. Until the preview puts the new pages in
/// their place, the old items are hidden and the preview takes no input, so nothing starts a
/// second drawing inside this one either.
class AnteprimaFerma {
  public:
    explicit AnteprimaFerma(QPrintPreviewDialog& anteprima) : anteprima_(anteprima) {
        for (const QGraphicsView* vista : anteprima.findChildren<QGraphicsView*>()) {
            if (vista->scene() != nullptr) {
                for (QGraphicsItem* pagina : vista->scene()->items()) {
                    pagina->hide();
                }
            }
        }
        anteprima_.setEnabled(false);
    }
    ~AnteprimaFerma() { anteprima_.setEnabled(true); }
    AnteprimaFerma(const AnteprimaFerma&) = delete;
    AnteprimaFerma& operator=(const AnteprimaFerma&) = delete;

  private:
    QPrintPreviewDialog& anteprima_;
};

/// Says in the preview that it shows only the first copies of the job.
void aggiungiAvvisoAnteprima(QPrintPreviewDialog& anteprima, const Foglio& f) {
    const QString prime = QString::number(destinazioni::kCopieAnteprima);
    QString testo;
    if (numeroCopie(f)) {
        testo = QStringLiteral(
                    "L'anteprima mostra solo le prime %1 copie delle %2 chieste%3; "
                    "stampando o salvando il PDF si avranno tutte.")
                    .arg(prime, totaleCopie(copieChieste(f)),
                         f.soluzioni ? QStringLiteral(", con le loro soluzioni") : QString());
    } else {
        testo = QStringLiteral(
                    "L'anteprima mostra solo le prime %1 copie; stampando o salvando "
                    "il PDF le copie continuano finch\u00e9 non si preme "
                    "\u00abAnnulla\u00bb.")
                    .arg(prime);
    }
    auto* avviso = new QLabel(testo, &anteprima);
    avviso->setObjectName(QStringLiteral("lblanteprimaparziale"));
    avviso->setWordWrap(true);
    avviso->setMargin(6);
    avviso->setAutoFillBackground(true);
    QPalette tavolozza = avviso->palette();
    tavolozza.setColor(QPalette::Window, colore(colori::giallo));
    tavolozza.setColor(QPalette::WindowText, Qt::black);
    avviso->setPalette(tavolozza);
    if (auto* disposizione = qobject_cast<QBoxLayout*>(anteprima.layout())) {
        disposizione->insertWidget(0, avviso);
    }
}

/// How long a job runs before its progress is shown with a way to stop it.
constexpr qint64 kAttesaAvanzamentoMs = 300;
constexpr int kPassiAvanzamento = 1000;

}  // namespace

void Stampa::mostra(const QColor& sfondo, float limite) {
    static Unica<Stampa> unica;
    unica.mostra([&] { return new Stampa(sfondo, limite); });
}

Stampa::Stampa(const QColor& sfondo, float limite, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint | Qt::CustomizeWindowHint) {
    preparaFinestra(this, "stampa", kTitoloFinestra, colori::lilla);
    setModal(false);
    setFixedSize(pixel({0, 0, kFinestra.larghezza, kCimaColonne + kAltezzaColonne}).size());
    centra(this);
    // The controls speak in the windows' font, menus and captions alike.
    setFont(caratterePiccolo());

    // The dialog prints for the range its menus are filled for, even when another range is
    // chosen in the start window while it stays open.
    limite_ = limite;
    creaControlli();
    coloraSfondo(sfondo);
    riempiMenu();
    for (QComboBox* menu : cb) {
        menu->setCurrentIndex(menu->count() > 0 ? 0 : -1);
        mostraVociIntere(menu);
    }
    sceltiBlocchi(1);
}

Stampa::~Stampa() = default;

void Stampa::creaControlli() {
    Frame3 = crea<QGroupBox>(this, "Frame3");
    txtcom = crea<QLineEdit>(Frame3, "txtcom");

    Frame4 = crea<QGroupBox>(this, "Frame4");
    opt10 = crea<QRadioButton>(Frame4, "opt10");
    opt20 = crea<QRadioButton>(Frame4, "opt20");
    opt30 = crea<QRadioButton>(Frame4, "opt30");
    opt40 = crea<QRadioButton>(Frame4, "opt40");
    opt10->setChecked(true);
    for (const OpzioneBlocchi& opzione : kOpzioniBlocchi) {
        auto* bottone = Frame4->findChild<QRadioButton*>(testo(opzione.nome));
        connect(bottone, &QRadioButton::clicked, this,
                [this, quanti = opzione.blocchi] { sceltiBlocchi(quanti); });
    }

    Frame2 = crea<QGroupBox>(this, "Frame2");
    for (std::size_t i = 0; i < cb.size(); ++i) {
        cb[i] = crea<QComboBox>(Frame2, kNomiMenu[i]);
        cb[i]->setEditable(false);
    }

    Frame1 = crea<QGroupBox>(this, "Frame1");
    optc1 = crea<QRadioButton>(Frame1, "optc1");
    optc2 = crea<QRadioButton>(Frame1, "optc2");
    optc1->setChecked(true);

    Frame5 = crea<QGroupBox>(this, "Frame5");
    txtcop = crea<QLineEdit>(Frame5, "txtcop");
    for (QLineEdit* campo : {txtcom, txtcop}) {
        proteggiIncolla(campo);
    }

    for (const Pulsante& p : {kOk, kAnnulla}) {
        QPushButton* bottone = pulsanteImmagine(this, p.nome, controllo(p.nome).posto, p.figura,
                                                QString::fromLatin1(p.suggerimento));
        (p.nome == kOk.nome ? cmdok : cmdannulla) = bottone;
    }
    cmdok->setDefault(true);
    cmdok->setAutoDefault(true);
    cmdannulla->setAutoDefault(false);
    connect(cmdok, &QPushButton::clicked, this, &Stampa::cmdokClick);
    connect(cmdannulla, &QPushButton::clicked, this, &Stampa::reject);

    creaFascia();

    // Top to bottom, left to right; every option of a group is in the chain, since Tab stops
    // only at the chosen one.
    setTabOrder(txtcom, opt10);
    setTabOrder(opt10, opt20);
    setTabOrder(opt20, opt30);
    setTabOrder(opt30, opt40);
    setTabOrder(opt40, cb[0]);
    setTabOrder(cb[0], cb[1]);
    setTabOrder(cb[1], cb[2]);
    setTabOrder(cb[2], cb[3]);
    setTabOrder(cb[3], optc1);
    setTabOrder(optc1, optc2);
    setTabOrder(optc2, txtcop);
    setTabOrder(txtcop, cmdok);
    setTabOrder(cmdok, cmdannulla);
    setTabOrder(cmdannulla, chksoluzioni);
    setTabOrder(chksoluzioni, chkgrandi);
    setTabOrder(chkgrandi, chknome);
    setTabOrder(chknome, chksulfoglio);
    setTabOrder(chksulfoglio, chkdue);
    setTabOrder(chkdue, txtcodice);
    setTabOrder(txtcodice, cmdmostra);
    setTabOrder(cmdmostra, cmdanteprima);
    setTabOrder(cmdanteprima, cmdpdf);
    setTabOrder(cmdpdf, optriga);
    setTabOrder(optriga, optcolonna);
    setTabOrder(optcolonna, optq5);
    setTabOrder(optq5, optq10);
    setTabOrder(optq10, cbcambio);
    setTabOrder(cbcambio, chkhdau);
    setTabOrder(chkhdau, chkscritte);
}

void Stampa::creaFascia() {
    chksoluzioni = crea<QCheckBox>(this, "chksoluzioni");
    chkgrandi = crea<QCheckBox>(this, "chkgrandi");
    chknome = crea<QCheckBox>(this, "chknome");
    chksulfoglio = crea<QCheckBox>(this, "chksulfoglio");
    chkdue = crea<QCheckBox>(this, "chkdue");
    Frame6 = crea<QGroupBox>(this, "Frame6");
    txtcodice = crea<QLineEdit>(Frame6, "txtcodice");
    proteggiIncolla(txtcodice);
    txtcodice->setPlaceholderText(QStringLiteral("es. 03TV-XHWQ-RF4P"));
    cmdmostra = crea<QPushButton>(Frame6, "cmdmostra");
    cmdanteprima = crea<QPushButton>(this, "cmdanteprima");
    cmdpdf = crea<QPushButton>(this, "cmdpdf");
    for (QPushButton* bottone : {cmdmostra, cmdanteprima, cmdpdf}) {
        coloraPulsante(bottone, colore(colori::giallo));
        // Enter on a focused band button presses that button, not OK.
        bottone->setAutoDefault(true);
    }
    for (const Aiuto& aiuto : kAiutiFascia) {
        auto* w = findChild<QWidget*>(testo(aiuto.nome));
        w->setToolTip(testo(aiuto.suggerimento));
        w->setAccessibleName(testo(aiuto.nomeAccessibile));
    }
    // Enter in the code field shows that copy; it must not print the form's sheets.
    txtcodice->installEventFilter(this);

    connect(cmdanteprima, &QPushButton::clicked, this, &Stampa::cmdanteprimaClick);
    connect(cmdpdf, &QPushButton::clicked, this, &Stampa::cmdpdfClick);
    connect(cmdmostra, &QPushButton::clicked, this, &Stampa::cmdmostraClick);

    Frame7 = crea<QGroupBox>(this, "Frame7");
    optriga = crea<QRadioButton>(Frame7, "optriga");
    optcolonna = crea<QRadioButton>(Frame7, "optcolonna");
    optriga->setChecked(true);
    Frame8 = crea<QGroupBox>(this, "Frame8");
    optq5 = crea<QRadioButton>(Frame8, "optq5");
    optq10 = crea<QRadioButton>(Frame8, "optq10");
    // The squares of an exercise book; large ones for the youngest pupils' ranges.
    (quadrettiPredefiniti(limite_) == kQuadrettiGrandi ? optq10 : optq5)->setChecked(true);
    Frame8->setEnabled(false);
    connect(optcolonna, &QRadioButton::toggled, Frame8, &QWidget::setEnabled);
    Frame9 = crea<QGroupBox>(this, "Frame9");
    cbcambio = crea<QComboBox>(Frame9, "cbcambio");
    for (const std::string_view voce : lavoro::kTestiCambio) {
        cbcambio->addItem(testo(voce));
    }
    Frame10 = crea<QGroupBox>(this, "Frame10");
    chkhdau = crea<QCheckBox>(Frame10, "chkhdau");
    chkscritte = crea<QCheckBox>(Frame10, "chkscritte");
    // The place headings for the youngest pupils' ranges.
    chkhdau->setChecked(hdauPredefinito(limite_));
    Frame10->setEnabled(false);
    connect(optcolonna, &QRadioButton::toggled, Frame10, &QWidget::setEnabled);
    for (const Aiuto& aiuto : kAiutiDisposizione) {
        auto* w = findChild<QWidget*>(testo(aiuto.nome));
        w->setToolTip(testo(aiuto.suggerimento));
        w->setAccessibleName(testo(aiuto.nomeAccessibile));
    }
}

bool Stampa::eventFilter(QObject* oggetto, QEvent* evento) {
    if (oggetto == txtcodice && evento->type() == QEvent::KeyPress) {
        const int tasto = static_cast<QKeyEvent*>(evento)->key();
        if (tasto == Qt::Key_Return || tasto == Qt::Key_Enter) {
            cmdmostraClick();
            return true;
        }
    }
    return QDialog::eventFilter(oggetto, evento);
}

void Stampa::impostaAspetto(Foglio& f) const {
    f.caratteriGrandi = chkgrandi->isChecked();
    f.rigaNome = chknome->isChecked();
    f.soluzioniSulFoglio = chksulfoglio->isChecked();
    f.hdau = chkhdau->isChecked();
    f.divisioniScritte = chkscritte->isChecked();
    f.dueSchedePerFoglio = chkdue->isChecked();
}

void Stampa::coloraSfondo(const QColor& sfondo) {
    // The window, the frames and the option buttons take the operations window's colour; the
    // text boxes, the menus and the two buttons keep their own.
    for (QWidget* w :
         {static_cast<QWidget*>(this), static_cast<QWidget*>(Frame1), static_cast<QWidget*>(Frame2),
          static_cast<QWidget*>(Frame3), static_cast<QWidget*>(Frame4),
          static_cast<QWidget*>(Frame5), static_cast<QWidget*>(Frame6),
          static_cast<QWidget*>(Frame7), static_cast<QWidget*>(Frame8),
          static_cast<QWidget*>(Frame9), static_cast<QWidget*>(Frame10)}) {
        impostaSfondo(w, sfondo);
    }
    for (QAbstractButton* opzione : std::initializer_list<QAbstractButton*>{
             optc1, optc2, opt10, opt20, opt30, opt40, chksoluzioni, chkgrandi, chknome,
             chksulfoglio, chkdue, optriga, optcolonna, optq5, optq10, chkhdau, chkscritte}) {
        coloraOpzione(opzione, sfondo);
    }
    // A greyed control stays legible on every range colour: its text in a dark grey rather than
    // the style's pale one.
    for (QWidget* w : findChildren<QWidget*>()) {
        if (qobject_cast<QGroupBox*>(w) != nullptr ||
            qobject_cast<QAbstractButton*>(w) != nullptr) {
            QPalette tavolozza = w->palette();
            for (const QPalette::ColorRole ruolo :
                 {QPalette::WindowText, QPalette::Text, QPalette::ButtonText}) {
                tavolozza.setColor(QPalette::Disabled, ruolo, colore(kTestoSpento));
            }
            w->setPalette(tavolozza);
        }
    }
}

void Stampa::riempiMenu() {
    // A range value outside the eight ranges leaves the menus empty; OK then prints copies
    // whose blocks draw nothing.
    const auto voci = menu::vociPerLimite(limite_);
    for (QComboBox* menu : cb) {
        for (const std::string_view voce : voci) {
            menu->addItem(testo(voce));
        }
    }
}

void Stampa::sceltiBlocchi(std::int16_t quanti) {
    blocchi_ = quanti;
    for (std::size_t i = 0; i < cb.size(); ++i) {
        cb[i]->setEnabled(static_cast<std::int16_t>(i) < quanti);
    }
}

void Stampa::reject() {
    if (stampando_) {
        return;
    }
    QDialog::reject();
}

void Stampa::closeEvent(QCloseEvent* evento) {
    if (stampando_) {
        evento->ignore();
        return;
    }
    QDialog::closeEvent(evento);
}

Foglio Stampa::foglio(std::uint64_t semeLavoro) const {
    Foglio f;
    f.limite = limite_;
    f.intestazione = txtcom->text().toStdString();
    const QString copie = txtcop->text();
    f.copie = copieDaTesto(std::u16string_view(reinterpret_cast<const char16_t*>(copie.utf16()),
                                               static_cast<std::size_t>(copie.size())));
    f.blocchi = blocchi_;
    for (std::size_t i = 0; i < cb.size(); ++i) {
        f.tipi[i] = cb[i]->currentText().toStdString();
    }
    f.dueColonne = optc2->isChecked();
    f.inColonna = optcolonna->isChecked();
    f.quadretti = optq10->isChecked() ? kQuadrettiGrandi : kQuadrettiPiccoli;
    f.cambio = static_cast<Cambio>(std::max(0, cbcambio->currentIndex()));
    f.soluzioni = chksoluzioni->isChecked();
    impostaAspetto(f);
    f.semeLavoro = semeLavoro;
    return f;
}

std::uint64_t Stampa::semeLavoro() {
    if (!semeLavoro_) {
        Casuale casuale = Casuale::dallOrologio();
        semeLavoro_ = estraiSemeLavoro(casuale);
    }
    return *semeLavoro_;
}

bool Stampa::copieValide(const Foglio& f) {
    if (const auto motivo = lavoro::cambioImpossibile(f)) {
        ganci().avviso(this, kTitolo, QString::fromStdString(*motivo));
        cbcambio->setFocus();
        return false;
    }
    if (numeroCopie(f) != 0) {
        return true;
    }
    // A text that reads as no copies would print nothing; the teacher would believe it
    // printed. Say so and leave the settings as they are.
    ganci().avviso(this, kTitolo, kMessaggioCopie);
    txtcop->setFocus();
    txtcop->selectAll();
    return false;
}

void Stampa::cmdanteprimaClick() {
    if (stampando_) {
        return;
    }
    const Foglio f = foglio(semeLavoro());
    if (copieValide(f)) {
        mostraAnteprima(f);
    }
}

void Stampa::cmdpdfClick() {
    if (stampando_) {
        return;
    }
    const Foglio f = foglio(semeLavoro());
    if (!copieValide(f)) {
        return;
    }
    const QString file = ganci().filePdf(this);
    if (file.isEmpty()) {
        return;
    }
    const QPageSize formato = destinazioni::formatoDi(ganci().stampantePredefinita());
    riferisci(esegui(
        [&](const lavoro::Avanzamento& avanzamento) {
            return destinazioni::salvaPdf(f, file, formato, avanzamento);
        },
        copieChieste(f)));
}

void Stampa::cmdmostraClick() {
    if (stampando_) {
        return;
    }
    // One code, or several separated by commas or semicolons (blanks and hyphens inside a code
    // are the user's to type as they like).
    static const QRegularExpression separatori(QStringLiteral("[,;\\n]+"));
    const QStringList codici = txtcodice->text().split(separatori, Qt::SkipEmptyParts);
    Foglio f;
    f.intestazione = txtcom->text().toStdString();
    f.soluzioni = chksoluzioni->isChecked();
    // "Disposizione: in colonna" prints the copies in column, as a new sheet would be.
    f.inColonna = optcolonna->isChecked();
    f.quadretti = optq10->isChecked() ? kQuadrettiGrandi : kQuadrettiPiccoli;
    impostaAspetto(f);
    for (const QString& testoCodice : codici) {
        const std::string codice = testoCodice.trimmed().toStdString();
        if (codice.empty()) {
            continue;
        }
        const auto letta = leggiCodice(codice);
        if (const auto* errore = std::get_if<ErroreCodice>(&letta)) {
            // The reason is a sentence of its own; after the colon it goes on in lower case.
            QString motivo = testo(messaggio(*errore));
            motivo.replace(0, 1, motivo.left(1).toLower());
            ganci().avviso(this, kTitolo,
                           QStringLiteral("Il codice \u00ab%1\u00bb non si pu\u00f2 usare: %2")
                               .arg(testoCodice.trimmed(), motivo));
            txtcodice->setFocus();
            return;
        }
        f.daRifare.push_back(std::get<Copia>(letta));
    }
    if (f.daRifare.empty()) {
        ganci().avviso(this, kTitolo, kMessaggioNessunCodice);
        txtcodice->setFocus();
        return;
    }
    mostraAnteprima(f);
}

void Stampa::mostraAnteprima(const Foglio& f) {
    // The preview's printer is the default printer, so that printing from the preview offers
    // Qt's printer dialog with it chosen; without one Qt makes it a PDF printer and the preview
    // saves a file instead.
    QPrinter printer(QPrinter::HighResolution);
    destinazioni::prepara(printer, destinazioni::formatoDi(ganci().stampantePredefinita()));
    QPrintPreviewDialog anteprima(&printer, this);
    anteprima.setWindowTitle(kTitoloAnteprima);
    destinazioni::soloVerticale(anteprima);
    if (destinazioni::anteprimaParziale(f)) {
        aggiungiAvvisoAnteprima(anteprima, f);
    }
    connect(&anteprima, &QPrintPreviewDialog::paintRequested, this,
            [this, &f, &anteprima](QPrinter* destinazione) {
                if (stampando_) {
                    // The preview's controls are held still while it draws, so this comes only
                    // from a program; the printer is busy with the drawing under way.
                    return;
                }
                const bool ridisegno = destinazioni::inAnteprima(*destinazione);
                std::optional<AnteprimaFerma> fermo;
                if (ridisegno) {
                    fermo.emplace(anteprima);
                }
                const double totale = ridisegno && destinazioni::anteprimaParziale(f)
                                          ? static_cast<double>(destinazioni::kCopieAnteprima)
                                          : copieChieste(f);
                const destinazioni::Resoconto risultato = esegui(
                    [&](const lavoro::Avanzamento& avanzamento) {
                        return destinazioni::disegna(*destinazione, f, avanzamento);
                    },
                    totale);
                if (risultato.esito == destinazioni::EsitoDestinazione::guasto) {
                    riferisci(risultato);
                }
            });
    ganci().anteprima(anteprima);
}

bool Stampa::riferisci(const destinazioni::Resoconto& risultato) {
    switch (risultato.esito) {
        case destinazioni::EsitoDestinazione::fatto:
        case destinazioni::EsitoDestinazione::nienteCopie:
            return true;
        case destinazioni::EsitoDestinazione::annullato:
            return false;
        case destinazioni::EsitoDestinazione::nonScrivibile:
            ganci().avviso(this, kTitolo,
                           QStringLiteral("Non \u00e8 possibile scrivere nella cartella "
                                          "\u00ab%1\u00bb: %2.")
                               .arg(risultato.dettaglio, risultato.motivo));
            return false;
        case destinazioni::EsitoDestinazione::guasto:
            ganci().avviso(
                this, kTitolo,
                QStringLiteral("La stampa non \u00e8 riuscita: non \u00e8 stato possibile "
                               "preparare i fogli (manca spazio su disco o il file non "
                               "si pu\u00f2 scrivere). Non \u00e8 stato stampato nulla."));
            return false;
        case destinazioni::EsitoDestinazione::nonSalvato:
            ganci().avviso(this, kTitolo,
                           QStringLiteral("Non \u00e8 stato possibile salvare il file "
                                          "\u00ab%1\u00bb: %2.")
                               .arg(risultato.dettaglio, risultato.motivo));
            return false;
        case destinazioni::EsitoDestinazione::rifiutato:
            ganci().avviso(
                this, kTitolo,
                QStringLiteral("La stampante \u00ab%1\u00bb ha rifiutato il lavoro: %2\n\n"
                               "Non \u00e8 stato stampato nulla.")
                    .arg(risultato.dettaglio, risultato.motivo));
            return false;
    }
    return false;
}

void Stampa::cmdokClick() {
    if (stampando_) {
        return;
    }
    // The same seed as the preview and the saved PDF: OK prints what they showed.
    const Foglio f = foglio(semeLavoro());
    if (!copieValide(f)) {
        return;
    }

    const QPrinterInfo predefinita = ganci().stampantePredefinita();
    QString filePdf;
    if (predefinita.isNull()) {
        const bool salva = ganci().domanda(
            this, kTitolo,
            QStringLiteral("Non c'\u00e8 una stampante predefinita: il servizio di stampa (CUPS) "
                           "non risponde oppure nessuna stampante \u00e8 installata.\n\n"
                           "Vuoi salvare i fogli in un file PDF?"));
        if (!salva) {
            return;
        }
        filePdf = ganci().filePdf(this);
        if (filePdf.isEmpty()) {
            return;
        }
    } else if (const StatoCoda coda = ganciCoda().statoCoda(predefinita.printerName());
               coda.inPausa) {
        // A stopped queue would hold the job without a word: the user decides first. (A queue
        // that rejects jobs says so when the job is sent.)
        const QString motivo =
            coda.motivo.isEmpty() ? QString() : QStringLiteral(" (%1)").arg(coda.motivo);
        if (!ganci().domanda(this, kTitolo,
                             QStringLiteral("La stampante \u00ab%1\u00bb \u00e8 in pausa%2: i "
                                            "fogli resteranno in attesa finch\u00e9 non "
                                            "verr\u00e0 riattivata.\n\nVuoi inviarli "
                                            "comunque?")
                                 .arg(predefinita.printerName(), motivo))) {
            return;
        }
    }

    const destinazioni::Resoconto risultato = esegui(
        [&](const lavoro::Avanzamento& avanzamento) {
            return filePdf.isEmpty()
                       ? destinazioni::stampa(f, predefinita.printerName(),
                                              destinazioni::formatoDi(predefinita), avanzamento)
                       : destinazioni::salvaPdf(f, filePdf, destinazioni::formatoDi(predefinita),
                                                avanzamento);
        },
        copieChieste(f));
    if (riferisci(risultato)) {
        accept();
    }
}

destinazioni::Resoconto Stampa::esegui(const Lavoro& lavoro, double totale) {
    stampando_ = true;
    setEnabled(false);
    // SIGTERM or Ctrl+C stops the job like Annulla; the program ends once it has stopped.
    const Interruzione::Lavoro inCorso;

    // A long job shows its progress with "Annulla" after a moment; until then only repaints are
    // handled, and afterwards the progress window keeps the rest of the program out of the way
    // while staying responsive.
    QElapsedTimer orologio;
    orologio.start();
    std::unique_ptr<QProgressDialog> avanzamento;
    const bool senzaFine = !std::isfinite(totale);

    const auto continua = [&](std::int64_t copia) {
        if (!avanzamento && orologio.elapsed() >= kAttesaAvanzamentoMs) {
            avanzamento = std::make_unique<QProgressDialog>(this);
            avanzamento->setWindowTitle(kTitolo);
            avanzamento->setCancelButtonText(QStringLiteral("Annulla"));
            avanzamento->setRange(0, senzaFine ? 0 : kPassiAvanzamento);
            avanzamento->setMinimumDuration(0);
            avanzamento->setAutoClose(false);
            avanzamento->setAutoReset(false);
            avanzamento->setWindowModality(Qt::ApplicationModal);
            // Over the dialog whose job it follows, not in a corner of the screen.
            avanzamento->adjustSize();
            avanzamento->move(frameGeometry().center() - avanzamento->rect().center());
            avanzamento->show();
        }
        if (!avanzamento) {
            QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
            return !Interruzione::chiesta();
        }
        avanzamento->setLabelText(testoAvanzamento(copia, totale));
        tieniNelloSchermo(avanzamento.get());
        if (!senzaFine) {
            avanzamento->setValue(
                static_cast<int>(static_cast<double>(copia) / totale * kPassiAvanzamento));
        }
        QCoreApplication::processEvents();
        return !avanzamento->wasCanceled() && !Interruzione::chiesta();
    };

    const destinazioni::Resoconto risultato = lavoro(continua);
    avanzamento.reset();
    setEnabled(true);
    stampando_ = false;
    return risultato;
}

}  // namespace numerello
