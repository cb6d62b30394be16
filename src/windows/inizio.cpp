// SPDX-License-Identifier: GPL-3.0-or-later
#include "inizio.h"

#include "info.h"
#include "nomi.h"
#include "quizza.h"
#include "strutture.h"

#include <QApplication>
#include <QKeyEvent>

#include <array>
#include <span>
#include <string_view>

namespace numerello {

namespace {

// How the start window looks.
constexpr char kTitolo[] = "Numerello";
constexpr std::uint32_t kSfondo = colori::lilla;
constexpr Twip kFinestra{0, 0, 10950, 5550};  // the client area

constexpr Twip kLst{5760, 1920, 3015, 2460};
constexpr std::uint32_t kSfondoLst = 0x00C0FFFF;  // (255, 255, 192)
constexpr qreal kPuntiLst = 12;

constexpr Twip kCmdvai{9000, 1920, 615, 2415};
constexpr char kRisorsaVai[] = ":/artwork/vai.svg";
constexpr char kSuggerimentoVai[] = "Quizza!";

constexpr Twip kPicture1{480, 1440, 4215, 3255};
constexpr char kRisorsaTartaruga[] = ":/artwork/tartaruga.svg";

constexpr Twip kImage3{960, 360, 9075, 630};
constexpr Twip kImage2{5040, 1440, 5025, 240};
constexpr char kInvito[] = "Scegli le operazioni";

// The eight range pictures: holder, its left (top and size are shared) and the mascot. Each
// mascot is drawn at the size its file declares; the dog and the skunk are narrower, to suit
// the narrower picture box of their ranges.
struct Custode {
    Riquadro* Inizio::*membro;
    const char* nome;
    int sinistra;
    const char* risorsa;
};
constexpr int kAltoCustodi = 4560;
constexpr int kLatoCustodi = 375;
constexpr std::array<Custode, 8> kCustodi = {{
    {&Inizio::pic100, "pic100", 5760, ":/artwork/coccinella.svg"},
    {&Inizio::pic500, "pic500", 6120, ":/artwork/riccio.svg"},
    {&Inizio::pic999, "pic999", 6480, ":/artwork/foca.svg"},
    {&Inizio::pic9999, "pic9999", 6840, ":/artwork/serpente.svg"},
    {&Inizio::pic99999, "pic99999", 7200, ":/artwork/insetto.svg"},
    {&Inizio::pic999999, "pic999999", 7560, ":/artwork/cane.svg"},
    {&Inizio::picd999, "picd999", 7920, ":/artwork/puzzola.svg"},
    {&Inizio::picd9999, "picd9999", 8280, ":/artwork/castoro.svg"},
}};

// The range table: list text, range value, colour of the operations window and of its picture
// box, the picture holder, the window caption, the range label and, where the picture box
// changes, its width and left in twips (0 keeps the box where it is).
struct Fascia {
    std::string_view voce;
    float limite;
    std::uint32_t colore;
    Riquadro* Inizio::*figura;
    std::string_view titolo;
    std::string_view lbl;
    int larghezzaPic;
    int sinistraPic;
};

constexpr std::array<Fascia, 8> kFasce = {{
    {"- Interi fino a 100", limiti::interi100, 0x00FFFF00, &Inizio::pic100,
     "Quizza operazioni entro il 100", "Entro il 100", 0, 0},
    {"- Interi fino a 500", limiti::interi500, 0x0080FF80, &Inizio::pic500,
     "Quizza operazioni entro il 500", "Entro il 500", 0, 0},
    {"- Interi fino a 999", limiti::interi999, 0x00FFC0FF, &Inizio::pic999,
     "Quizza operazioni entro il 999", "Entro il 999", 0, 0},
    {"- Interi fino a 9.999", limiti::interi9999, 0x0080C0FF, &Inizio::pic9999,
     "Quizza operazioni entro il 9.999", "Entro il 9.999", 0, 0},
    {"- Interi fino a 99.999", limiti::interi99999, 0x00FFFF00, &Inizio::pic99999,
     "Quizza operazioni entro il 99.999", "Entro il 99.999", 0, 0},
    {"- Interi fino a 999.999", limiti::interi999999, 0x00FFC0C0, &Inizio::pic999999,
     "Quizza operazioni entro il 999.999", "Entro il 999.999", 2175, 720},
    {"- Decimali fino a 999", limiti::decimali999, 0x00C0FFFF, &Inizio::picd999,
     "Quizza operazioni con i decimali entro il 999", "Entro il 999 - Decimali", 2600, 450},
    {"- Decimali fino a 9.999", limiti::decimali9999, 0x0080FF80, &Inizio::picd9999,
     "Quizza operazioni con i decimali entro il 9.999", "Entro il 9.999 - Decimali", 0, 0},
}};

// The kinds table: for each range, the kinds turned off and the labels given a new caption.
struct NuovaDidascalia {
    Tipo tipo;
    std::string_view testo;
};
struct RigaTipi {
    std::span<const Tipo> spenti;
    std::span<const NuovaDidascalia> didascalie;
};

constexpr Tipo kSpenti100[] = {Tipo::molt2, Tipo::molt3, Tipo::div2};
constexpr Tipo kSpenti500[] = {Tipo::molt2, Tipo::molt3};
constexpr Tipo kSpenti999[] = {Tipo::molt3};
constexpr Tipo kSpentiDecimali[] = {Tipo::add3, Tipo::molt3, Tipo::div2, Tipo::mis};

constexpr NuovaDidascalia kDidascalie100[] = {
    {Tipo::div1, nomi::divisioni},
    {Tipo::molt1, nomi::moltiplicazioni},
};
constexpr NuovaDidascalia kDidascalie500[] = {
    {Tipo::div1, nomi::divisioniDividendo2},
    {Tipo::div2, nomi::divisioniDividendo3},
    {Tipo::molt1, nomi::moltiplicazioni},
};
constexpr NuovaDidascalia kDidascalieDecimali[] = {
    {Tipo::add2, nomi::addizioni},
    {Tipo::molt1, nomi::moltiplicazioni},
    {Tipo::molt2, nomi::moltiplicazioniPer10},
    {Tipo::div1, nomi::divisioniPer10},
};

constexpr std::array<RigaTipi, 8> kRigheTipi = {{
    {kSpenti100, kDidascalie100},
    {kSpenti500, kDidascalie500},
    {kSpenti999, {}},
    {kSpenti999, {}},
    {{}, {}},
    {{}, {}},
    {kSpentiDecimali, kDidascalieDecimali},
    {kSpentiDecimali, kDidascalieDecimali},
}};
static_assert(kRigheTipi.size() == kFasce.size());
static_assert(kCustodi.size() == kFasce.size());
static_assert(limiti::tutti.size() == kFasce.size());

constexpr std::array<Segmento, 8> kContorno = {{
    {"Line1", 120, 120, 10800, 120, colori::grigio},
    {"Line2", 10800, 4560, 10800, 120, colori::bianco},
    {"Line3", 9120, 4560, 10800, 4560, colori::bianco},
    {"Line4", 9120, 5400, 9120, 4560, colori::bianco},
    {"Line5", 1560, 5400, 9120, 5400, colori::bianco},
    {"Line6", 1560, 5160, 1560, 5400, colori::grigio},
    {"Line7", 120, 5160, 1560, 5160, colori::bianco},
    {"Line8", 120, 120, 120, 5160, colori::grigio},
}};
constexpr std::array<Linea * Inizio::*, 8> kMembriContorno = {
    &Inizio::Line1, &Inizio::Line2, &Inizio::Line3, &Inizio::Line4,
    &Inizio::Line5, &Inizio::Line6, &Inizio::Line7, &Inizio::Line8};
constexpr int kSpessoreContorno = 2;

QString testo(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

Inizio::Inizio(QWidget* parent) : QWidget(parent, kCornicePrincipale) {
    preparaFinestra(this, "inizio", kTitolo, kSfondo);
    resize(pixel(kFinestra).size());
    disegnaContorno(this, kContorno, kMembriContorno, kSpessoreContorno);

    lst = new QListWidget(this);
    lst->setObjectName(QStringLiteral("lst"));
    lst->setGeometry(pixel(kLst));
    lst->setSelectionMode(QAbstractItemView::SingleSelection);
    lst->setSortingEnabled(false);
    {
        QPalette tavolozza = lst->palette();
        tavolozza.setColor(QPalette::Base, colore(kSfondoLst));
        tavolozza.setColor(QPalette::Text, colore(colori::blu));
        lst->setPalette(tavolozza);
    }
    lst->setFont(carattere(famiglie::msSansSerif, kPuntiLst, true));
    lst->setItemDelegate(new RigheElenco(lst));

    cmdvai = pulsanteImmagine(this, "cmdvai", kCmdvai, kRisorsaVai,
                              QString::fromLatin1(kSuggerimentoVai));
    cmdvai->setDefault(true);
    cmdinfo = pulsanteImmagine(this, "cmdinfo", kPostoInfo, kRisorsaInfo,
                               QString::fromLatin1(kSuggerimentoInfo));
    cmdesci = pulsanteImmagine(this, "cmdesci", kPostoEsci, kRisorsaEsci,
                               QString::fromLatin1(kSuggerimentoEsci));
    // Enter on a focused button presses that button; elsewhere it presses the go button.
    cmdinfo->setAutoDefault(true);
    cmdesci->setAutoDefault(true);
    connect(cmdvai, &QPushButton::clicked, this, &Inizio::cmdvaiClick);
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

    for (const Custode& c : kCustodi) {
        auto* custode =
            new Riquadro(this, c.nome, Twip{c.sinistra, kAltoCustodi, kLatoCustodi, kLatoCustodi});
        custode->setImmagine({QString::fromLatin1(c.risorsa)});
        custode->setVisible(false);
        this->*c.membro = custode;
    }

    load();
}

void Inizio::load() {
    centra(this);
    seminaDallOrologio();
    for (const Fascia& f : kFasce) {
        lst->addItem(testo(f.voce));
    }
}

int Inizio::indiceScelto() const {
    const QList<QListWidgetItem*> scelti = lst->selectedItems();
    return scelti.isEmpty() ? -1 : lst->row(scelti.front());
}

void Inizio::cmdvaiClick() {
    const int indice = indiceScelto();
    if (indice < 0) {
        return;
    }
    const auto k = static_cast<std::size_t>(indice);
    const Fascia& f = kFasce[k];
    limite() = f.limite;

    auto* quizza = new Quizza;
    impostaSfondo(quizza, colore(f.colore));
    impostaSfondo(quizza->pic, colore(f.colore));
    quizza->pic->setImmagine((this->*f.figura)->immagine());
    if (f.larghezzaPic != 0) {
        quizza->pic->resize(pixel(f.larghezzaPic), quizza->pic->height());
        quizza->pic->move(pixel(f.sinistraPic), quizza->pic->y());
    }
    quizza->setWindowTitle(testo(f.titolo));
    quizza->lbl->setText(testo(f.lbl));

    const RigaTipi& tipi = kRigheTipi[k];
    for (const Tipo t : tipi.spenti) {
        QPushButton* pulsante = quizza->pulsante(t);
        pulsante->setEnabled(false);
        coloraPulsante(pulsante, colore(colori::spento));
        quizza->setDidascalia(t, QString());
    }
    for (const NuovaDidascalia& d : tipi.didascalie) {
        quizza->setDidascalia(d.tipo, testo(d.testo));
    }

    quizza->show();
    close();
}

void Inizio::cmdinfoClick() {
    Info::mostra();
}

void Inizio::cmdesciClick() {
    QApplication::closeAllWindows();
    QCoreApplication::quit();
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
