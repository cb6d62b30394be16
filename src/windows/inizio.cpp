// SPDX-License-Identifier: GPL-3.0-or-later
#include "inizio.h"

#include "contorni.h"
#include "strutture.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>

#include <array>
#include <string_view>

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

}  // namespace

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
    lst->installEventFilter(this);
    // A double click on a range is the same as choosing it and pressing go.
    connect(lst, &QListWidget::itemDoubleClicked, this, &Inizio::cmdvaiClick);

    cmdvai = pulsanteImmagine(this, "cmdvai", kCmdvai, kRisorsaVai,
                              QString::fromLatin1(kSuggerimentoVai));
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

    load();
}

void Inizio::load() {
    centra(this);
    for (const Fascia& f : kFasce) {
        lst->addItem(testo(f.voce));
    }
}

int Inizio::indiceScelto() const {
    const QList<QListWidgetItem*> scelti = lst->selectedItems();
    return scelti.isEmpty() ? -1 : lst->row(scelti.front());
}

void Inizio::cmdvaiClick() {
    const Fascia* fascia = fasciaPerIndice(indiceScelto());
    if (fascia == nullptr) {
        lblscegli->show();
        return;
    }
    emit fasciaScelta(*fascia);
}

void Inizio::cmdinfoClick() {
    emit infoRichiesta();
}

void Inizio::cmdesciClick() {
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
            return true;
        }
    }
    return QWidget::eventFilter(oggetto, evento);
}

void Inizio::keyPressEvent(QKeyEvent* event) {
    if (event->modifiers() == Qt::NoModifier || event->modifiers() == Qt::KeypadModifier) {
        switch (event->key()) {
            case Qt::Key_Escape:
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
