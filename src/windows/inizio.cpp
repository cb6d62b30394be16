// SPDX-License-Identifier: GPL-3.0-or-later
#include "inizio.h"

#include "contorni.h"
#include "strutture.h"

#include <QApplication>
#include <QComboBox>
#include <QKeyEvent>
#include <QLabel>
#include <QSettings>

#include <algorithm>
#include <array>
#include <string_view>
#include <tuple>

namespace numerello {

namespace {

// How the start window looks.
constexpr const char* kTitolo = kProgramma;
constexpr std::uint32_t kSfondo = colori::lilla;
constexpr Twip kFinestra{0, 0, 10950, 5550};  // the client area

constexpr Twip kLst{5760, 1920, 3015, 2460};
constexpr std::uint32_t kSfondoLst = 0x00C0FFFF;  // (255, 255, 192)
constexpr qreal kPuntiLst = 12;

constexpr Twip kCmdvai{9000, 1920, 615, 2415};
constexpr char kRisorsaVai[] = ":/artwork/vai.svg";
constexpr char kSuggerimentoVai[] = "Quizza!";
// Said beside the go button when it is pressed with no range chosen, in the free space between
// it and the outline; gone once a range is chosen.
constexpr Twip kLblscegli{9690, 1920, 1050, 1200};
constexpr qreal kPuntiScegli = 9;
constexpr char kScegliPrima[] = "Scegli prima un intervallo";

constexpr Twip kPicture1{480, 1440, 4215, 3255};
constexpr char kRisorsaTartaruga[] = ":/artwork/tartaruga.svg";

constexpr Twip kImage3{960, 360, 9075, 630};
constexpr Twip kImage2{5040, 1440, 5025, 240};
constexpr char kInvito[] = "Scegli le operazioni";

// Who is practising: under the range list, level with it, in the free space between the turtle
// and the notch of the picture buttons; the register's trouble, small, under them.
constexpr Twip kLblchi{4890, 4500, 840, 330};
constexpr char kChiSei[] = "Chi sei?";
constexpr qreal kPuntiChiSei = 10;
constexpr Twip kCbclasse{5760, 4500, 1200, 330};
constexpr char kSuggerimentoClasse[] = "Classe";
constexpr Twip kCbalunno{7035, 4500, 1965, 330};
constexpr char kSuggerimentoAlunno[] = "Alunno";
constexpr qreal kPuntiChi = 9;
constexpr Twip kLblregistro{4890, 4890, 4110, 450};
constexpr qreal kPuntiRegistro = 7.5;

// Where the choice of pupil is remembered: the program's settings file.
constexpr char kOrganizzazione[] = "Numerello";
constexpr char kImpostazioni[] = "numerello";
constexpr char kChiaveClasse[] = "alunno/classe";
constexpr char kChiaveAlunno[] = "alunno/nome";

QSettings impostazioni() {
    return QSettings(QString::fromLatin1(kOrganizzazione), QString::fromLatin1(kImpostazioni));
}

}  // namespace

// Each widget is built and placed here; load() comes last because it calls setClassi, which needs
// both menus and the pupil label to exist already.
Inizio::Inizio(QWidget* parent) : QWidget(parent, kCornicePrincipale) {
    preparaFinestra(this, "inizio", kTitolo, kSfondo);
    setFixedSize(pixel(kFinestra).size());
    disegnaContorno(this, contorni::kInizio, contorni::kSpessore);

    lst = new QListWidget(this);
    lst->setObjectName(QStringLiteral("lst"));
    lst->setGeometry(pixel(kLst));
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setSortingEnabled(false);
    coloraTesto(lst, colore(kSfondoLst), colore(colori::blu));
    lst->setFont(carattere(famiglie::msSansSerif, kPuntiLst, true));
    lst->setItemDelegate(new RigheElenco(lst));
    // The filter lets eventFilter see the list's key presses before the list itself moves its
    // current row.
    lst->installEventFilter(this);
    // A double click on a range is the same as choosing it and pressing go.
    connect(lst, &QListWidget::itemDoubleClicked, this, &Inizio::cmdvaiClick);

    cmdvai = pulsanteImmagine(this, "cmdvai", kCmdvai, kRisorsaVai,
                              QString::fromLatin1(kSuggerimentoVai));
    // Being the default button, it is the one Enter is meant for; keyPressEvent does the pressing
    // for keys that reach the window itself.
    cmdvai->setDefault(true);
    cmdinfo = pulsanteImmagine(this, "cmdinfo", kPostoInfo, kRisorsaInfo,
                               QString::fromLatin1(kSuggerimentoInfo));
    cmdesci = pulsanteImmagine(this, "cmdesci", kPostoEsci, kRisorsaEsci,
                               QString::fromLatin1(kSuggerimentoEsci));
    // Enter on a focused button presses that button (picture buttons do so); elsewhere it
    // presses the go button.
    connect(cmdvai, &QPushButton::clicked, this, &Inizio::cmdvaiClick);
    lblscegli = new QLabel(QString::fromLatin1(kScegliPrima), this);
    lblscegli->setObjectName(QStringLiteral("lblscegli"));
    lblscegli->setGeometry(pixel(kLblscegli));
    lblscegli->setWordWrap(true);
    lblscegli->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblscegli->setFont(carattere(famiglie::comicSansMs, kPuntiScegli));
    QPalette tavolozza = lblscegli->palette();
    tavolozza.setColor(QPalette::WindowText, colore(colori::rosso));
    lblscegli->setPalette(tavolozza);
    lblscegli->hide();
    // Any change of selection hides the warning, including the one the arrow keys make through
    // eventFilter.
    connect(lst, &QListWidget::itemSelectionChanged, lblscegli, &QLabel::hide);
    connect(cmdinfo, &QPushButton::clicked, this, &Inizio::cmdinfoClick);
    connect(cmdesci, &QPushButton::clicked, this, &Inizio::cmdesciClick);

    Picture1 = new Riquadro(this, "Picture1", kPicture1);
    impostaSfondo(Picture1, colore(kSfondo));
    Picture1->setImmagine({QString::fromLatin1(kRisorsaTartaruga)});

    Image3 = new Scritta(this, "Image3", kImage3, QString::fromLatin1(kNomeProgramma).toUpper(),
                         colore(colori::rosso), carattereTitoli());
    Image2 = new Scritta(this, "Image2", kImage2, QString::fromLatin1(kInvito).toUpper(),
                         colore(colori::nero), carattereTitoli());
    Image1 = firma(this, "Image1");

    const QFont caratteriChi = carattere(famiglie::msSansSerif, kPuntiChi, true);
    lblchi = new QLabel(QString::fromUtf8(kChiSei), this);
    lblchi->setObjectName(QStringLiteral("lblchi"));
    lblchi->setGeometry(pixel(kLblchi));
    lblchi->setFont(carattere(famiglie::comicSansMs, kPuntiChiSei, true));
    lblchi->setAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    cbclasse = new QComboBox(this);
    cbclasse->setObjectName(QStringLiteral("cbclasse"));
    cbalunno = new QComboBox(this);
    cbalunno->setObjectName(QStringLiteral("cbalunno"));
    // Both menus get the same font, colours, tooltip and accessible name; only their place and
    // words differ.
    for (auto [menu, posto, suggerimento] :
         {std::tuple{cbclasse, kCbclasse, kSuggerimentoClasse},
          std::tuple{cbalunno, kCbalunno, kSuggerimentoAlunno}}) {
        menu->setGeometry(pixel(posto));
        menu->setFont(caratteriChi);
        coloraTesto(menu, colore(kSfondoLst), colore(colori::blu));
        menu->setToolTip(QString::fromLatin1(suggerimento));
        menu->setAccessibleName(QString::fromLatin1(suggerimento));
    }
    lblchi->setBuddy(cbalunno);
    // Each change of class refills the pupil menu from scratch, starting again at "Ospite".
    connect(cbclasse, &QComboBox::currentIndexChanged, this, &Inizio::classeScelta);
    lblregistro = new QLabel(this);
    lblregistro->setObjectName(QStringLiteral("lblregistro"));
    lblregistro->setGeometry(pixel(kLblregistro));
    lblregistro->setWordWrap(true);
    lblregistro->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    lblregistro->setFont(carattere(famiglie::msSansSerif, kPuntiRegistro));
    QPalette discreta = lblregistro->palette();
    discreta.setColor(QPalette::WindowText, colore(colori::inchiostro));
    lblregistro->setPalette(discreta);
    // Hidden until setAvviso is given a non-empty line.
    lblregistro->hide();

    load();
}

void Inizio::setClassi(const QList<ClasseAlunni>& classi) {
    classi_ = classi;
    const ChiPratica scelto = ricordato();
    // Without the blocker, clear() and setCurrentIndex() would each call classeScelta through the
    // signal. Once blocked, the call below fills the pupil menu exactly once, even when the index
    // did not change.
    const QSignalBlocker fermo(cbclasse);
    cbclasse->clear();
    // The first class by default, or -1 with no classes. Example: classes "3A" and "3B" with "3B"
    // remembered give 1.
    int classe = classi_.isEmpty() ? -1 : 0;
    for (int i = 0; i < classi_.size(); ++i) {
        cbclasse->addItem(classi_[i].classe);
        if (classi_[i].classe == scelto.classe) {
            classe = i;
        }
    }
    // Without classes there is nothing to choose but "Ospite".
    cbclasse->setVisible(!classi_.isEmpty());
    cbclasse->setCurrentIndex(classe);
    classeScelta(classe);
    // The pupil is restored only if the remembered class was found. A remembered pupil no longer
    // listed gives -1 from findText, which becomes 0, "Ospite".
    if (classe >= 0 && classi_[classe].classe == scelto.classe) {
        const int alunno = cbalunno->findText(scelto.alunno, Qt::MatchExactly);
        cbalunno->setCurrentIndex(std::max(alunno, 0));
    }
}

void Inizio::classeScelta(int indice) {
    // "Ospite" is always item 0, which is why chi() treats index 0 as a guest. An index out of
    // range, such as -1 with no classes, leaves only "Ospite".
    cbalunno->clear();
    cbalunno->addItem(QString::fromLatin1(kOspite));
    if (indice >= 0 && indice < classi_.size()) {
        cbalunno->addItems(classi_[indice].alunni);
    }
    cbalunno->setCurrentIndex(0);
}

void Inizio::setAvviso(const QString& riga) {
    lblregistro->setText(riga);
    lblregistro->setToolTip(riga);
    // An empty line hides the label; the tooltip repeats whatever the label shows.
    lblregistro->setVisible(!riga.isEmpty());
}

ChiPratica Inizio::chi() const {
    // "Ospite" is the first name of every class, and the only one without a class.
    if (cbalunno->currentIndex() <= 0 || cbclasse->currentIndex() < 0) {
        // An empty ChiPratica is the guest: ospite() holds because alunno is empty.
        return {};
    }
    return {cbclasse->currentText(), cbalunno->currentText()};
}

// Missing keys read as empty strings, so on a first start the remembered choice is a guest with no
// class.
ChiPratica Inizio::ricordato() {
    const QSettings letto = impostazioni();
    return {letto.value(QString::fromLatin1(kChiaveClasse)).toString(),
            letto.value(QString::fromLatin1(kChiaveAlunno)).toString()};
}

void Inizio::load() {
    centra(this);
    // Rows follow the order of kFasce, so the selected row number is what fasciaPerIndice turns
    // back into a range.
    for (const Fascia& f : kFasce) {
        lst->addItem(testo(f.voce));
    }
    // With no classes yet, only "Ospite" is offered and the class menu stays hidden until the
    // caller supplies classes.
    setClassi({});
}

int Inizio::indiceScelto() const {
    // Only the selection counts, not the current row: the list can have a current row while
    // nothing is chosen.
    const QList<QListWidgetItem*> scelti = lst->selectedItems();
    return scelti.isEmpty() ? -1 : lst->row(scelti.front());
}

void Inizio::cmdvaiClick() {
    const Fascia* fascia = fasciaPerIndice(indiceScelto());
    // When no range comes back, the warning appears and nothing is saved or emitted.
    if (fascia == nullptr) {
        lblscegli->show();
        return;
    }
    // Remembered for the next start; a guest is remembered with the class shown.
    QSettings scritto = impostazioni();
    // The shown class is stored even for a guest, whose stored name is empty, so the next start
    // reopens that class.
    scritto.setValue(QString::fromLatin1(kChiaveClasse), cbclasse->currentText());
    scritto.setValue(QString::fromLatin1(kChiaveAlunno), chi().alunno);
    // Emitted only after the choice is written, so whoever reacts to the signal finds the settings
    // already up to date.
    emit fasciaScelta(*fascia);
}

void Inizio::cmdinfoClick() {
    emit infoRichiesta();
}

void Inizio::cmdesciClick() {
    // Other windows, such as the About window, are closed first; quit then ends the event loop.
    QApplication::closeAllWindows();
    QCoreApplication::quit();
}

bool Inizio::eventFilter(QObject* oggetto, QEvent* evento) {
    // The list has a current row as soon as it has the focus, though nothing is chosen; the
    // first arrow key then chooses the first range instead of moving past it.
    if (oggetto == lst && evento->type() == QEvent::KeyPress && lst->selectedItems().isEmpty()) {
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if ((tasto->key() == Qt::Key_Down || tasto->key() == Qt::Key_Up) &&
            (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier) {
            lst->setCurrentRow(0, QItemSelectionModel::ClearAndSelect);
            // Returning true consumes the key, so the list does not also move past row 0.
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void Inizio::keyPressEvent(QKeyEvent* event) {
    // Keys with modifiers other than the keypad flag are left to QWidget.
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
            case Qt::Key_Escape:
                // click() emits clicked, so the keyboard takes the same path as the mouse,
                // including the no-range warning.
                cmdesci->click();
                return;
            case Qt::Key_Return:
            case Qt::Key_Enter:
                cmdvai->click();
                return;
            default:
                break;
        }
    }
    QWidget::keyPressEvent(event);
}

}  // namespace numerello
