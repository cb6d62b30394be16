// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizza.h"

#include "incolla.h"
#include "info.h"
#include "inizio.h"
#include "nomi.h"
#include "stampa.h"
#include "strutture.h"

#include <QKeyEvent>

namespace numerello {

namespace {

// How the operations window looks before the start window dresses it for a range.
constexpr char kTitolo[] = "Numerello";
constexpr std::uint32_t kSfondo = 0x00FFC0FF;  // (255, 192, 255)
constexpr Twip kFinestra{0, 0, 10950, 5550};   // the client area

constexpr Twip kPic{240, 960, 3255, 3735};

constexpr Twip kLbl{3600, 960, 3015, 375};
constexpr qreal kPuntiLbl = 12;

constexpr Twip kTxt{3600, 1440, 3015, 2655};
constexpr std::uint32_t kSfondoTxt = 0x00FFFFC0;  // (192, 255, 255)
constexpr qreal kPuntiTxt = 9.75;

constexpr Twip kImage1{3480, 360, 4020, 345};
constexpr char kBanner[] = "Quizza operazioni";

constexpr Twip kCmdstampa{8400, 4680, 735, 735};
constexpr char kRisorsaStampa[] = ":/artwork/stampa.svg";
constexpr char kSuggerimentoStampa[] = "Stampa";

// The kinds, top to bottom: button and label, the code and last slot handed to smista, the
// top of the row and the label's first caption.
constexpr int kSinistraPulsante = 6720;
constexpr int kSinistraEtichetta = 7200;
constexpr int kLarghezzaPulsante = 375;
constexpr int kLarghezzaEtichetta = 3615;
constexpr int kAltezzaRiga = 255;
constexpr qreal kPuntiEtichette = 9.75;

struct RigaTipo {
    QPushButton* Quizza::*pulsante;
    const char* nomePulsante;
    Etichetta* Quizza::*etichetta;
    const char* nomeEtichetta;
    std::string_view codice;
    int ultimo;
    int alto;
    std::string_view didascalia;
};

constexpr std::array<RigaTipo, kTipi> kRigheTipi = {{
    {&Quizza::cmdadd2, "cmdadd2", &Quizza::lbladd2, "lbladd2", codici::add2, 10, 1200,
     nomi::addizioni2},
    {&Quizza::cmdadd3, "cmdadd3", &Quizza::lbladd3, "lbladd3", codici::add3, 10, 1560,
     nomi::addizioni3},
    {&Quizza::cmdsott, "cmdsott", &Quizza::lblsott, "lblsott", codici::sott, 10, 1920,
     nomi::sottrazioni},
    {&Quizza::cmdmolt1, "cmdmolt1", &Quizza::lblmolt1, "lblmolt1", codici::molt1, 10, 2280,
     nomi::moltiplicazioni1},
    {&Quizza::cmdmolt2, "cmdmolt2", &Quizza::lblmolt2, "lblmolt2", codici::molt2, 10, 2640,
     nomi::moltiplicazioni2},
    {&Quizza::cmdmolt3, "cmdmolt3", &Quizza::lblmolt3, "lblmolt3", codici::molt3, 10, 3000,
     nomi::moltiplicazioni3},
    {&Quizza::cmddiv1, "cmddiv1", &Quizza::lbldiv1, "lbldiv1", codici::div1, 10, 3360,
     nomi::divisioni1},
    {&Quizza::cmddiv2, "cmddiv2", &Quizza::lbldiv2, "lbldiv2", codici::div2, 10, 3720,
     nomi::divisioni2},
    {&Quizza::cmdmis, "cmdmis", &Quizza::lblmis, "lblmis", codici::miste, 1, 4080, nomi::miste},
}};

const RigaTipo& riga(Tipo tipo) {
    return kRigheTipi[static_cast<std::size_t>(tipo)];
}

constexpr std::array<Segmento, 8> kContorno = {{
    {"Line1", 120, 120, 10800, 120, colori::grigio},
    {"Line2", 10800, 4560, 10800, 120, colori::bianco},
    {"Line3", 8280, 4560, 10800, 4560, colori::bianco},
    {"Line4", 8280, 5400, 8280, 4560, colori::bianco},
    {"Line5", 1560, 5400, 8280, 5400, colori::bianco},
    {"Line6", 120, 120, 120, 5160, colori::grigio},
    {"Line7", 120, 5160, 1560, 5160, colori::bianco},
    {"Line8", 1560, 5400, 1560, 5160, colori::grigio},
}};
constexpr std::array<Linea * Quizza::*, 8> kMembriContorno = {
    &Quizza::Line1, &Quizza::Line2, &Quizza::Line3, &Quizza::Line4,
    &Quizza::Line5, &Quizza::Line6, &Quizza::Line7, &Quizza::Line8};
constexpr int kSpessoreContorno = 2;

QString testo(std::string_view s) {
    return QString::fromUtf8(s.data(), static_cast<qsizetype>(s.size()));
}

}  // namespace

Quizza::Quizza(QWidget* parent) : QWidget(parent, kCornicePrincipale) {
    preparaFinestra(this, "quizza", kTitolo, kSfondo);
    resize(pixel(kFinestra).size());
    disegnaContorno(this, kContorno, kMembriContorno, kSpessoreContorno);

    pic = new Riquadro(this, "pic", kPic);
    impostaSfondo(pic, colore(kSfondo));

    lbl = new Etichetta(this, "lbl", kLbl);
    lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl->setFont(carattere(famiglie::comicSansMs, kPuntiLbl));

    txt = new Casella(this, "txt", kTxt);
    {
        QPalette tavolozza = txt->palette();
        tavolozza.setColor(QPalette::Base, colore(kSfondoTxt));
        tavolozza.setColor(QPalette::Text, colore(colori::blu));
        txt->setPalette(tavolozza);
    }
    txt->setFont(carattere(famiglie::msSansSerif, kPuntiTxt));
    proteggiIncolla(txt);

    Image1 = new Scritta(this, "Image1", kImage1, QString::fromLatin1(kBanner).toUpper(),
                         colore(colori::rosso), carattereTitoli());
    Image2 = firma(this, "Image2");

    const QFont caratteriEtichette = carattere(famiglie::msSansSerif, kPuntiEtichette);
    for (std::size_t i = 0; i < kRigheTipi.size(); ++i) {
        const RigaTipo& r = kRigheTipi[i];
        const Tipo tipo = static_cast<Tipo>(i);
        auto* pulsante = new QPushButton(this);
        pulsante->setObjectName(QString::fromLatin1(r.nomePulsante));
        pulsante->setGeometry(
            pixel(Twip{kSinistraPulsante, r.alto, kLarghezzaPulsante, kAltezzaRiga}));
        coloraPulsante(pulsante, colore(colori::giallo));
        connect(pulsante, &QPushButton::clicked, this, [this, tipo] { tipoClick(tipo); });
        this->*r.pulsante = pulsante;

        auto* etichetta =
            new Etichetta(this, r.nomeEtichetta,
                          Twip{kSinistraEtichetta, r.alto, kLarghezzaEtichetta, kAltezzaRiga},
                          testo(r.didascalia));
        etichetta->setFont(caratteriEtichette);
        etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        connect(etichetta, &Etichetta::clicked, this, [this, tipo] { etichettaClick(tipo); });
        this->*r.etichetta = etichetta;
        setDidascalia(tipo, testo(r.didascalia));
    }

    cmdstampa = pulsanteImmagine(this, "cmdstampa", kCmdstampa, kRisorsaStampa,
                                 QString::fromLatin1(kSuggerimentoStampa));
    cmdinfo = pulsanteImmagine(this, "cmdinfo", kPostoInfo, kRisorsaInfo,
                               QString::fromLatin1(kSuggerimentoInfo));
    cmdesci = pulsanteImmagine(this, "cmdesci", kPostoEsci, kRisorsaEsci,
                               QString::fromLatin1(kSuggerimentoEsci));
    connect(cmdstampa, &QPushButton::clicked, this, &Quizza::cmdstampaClick);
    connect(cmdinfo, &QPushButton::clicked, this, &Quizza::cmdinfoClick);
    connect(cmdesci, &QPushButton::clicked, this, &Quizza::cmdesciClick);

    load();
}

QPushButton* Quizza::pulsante(Tipo tipo) const {
    return this->*riga(tipo).pulsante;
}

Etichetta* Quizza::etichetta(Tipo tipo) const {
    return this->*riga(tipo).etichetta;
}

void Quizza::setDidascalia(Tipo tipo, const QString& didascalia) {
    etichetta(tipo)->setText(didascalia);
    pulsante(tipo)->setAccessibleName(didascalia);
}

void Quizza::load() {
    centra(this);
    seminaDallOrologio();
}

void Quizza::tipoClick(Tipo tipo) {
    const RigaTipo& r = riga(tipo);
    txt->setText(QString());
    smista(limite(), r.codice, Lista::kPrimo, r.ultimo);
    for (int slot = Lista::kPrimo; slot <= Lista::kUltimo; ++slot) {
        txt->setText(txt->text() + QString::fromStdString(operazioni()[slot]) +
                     QStringLiteral("\r\n"));
    }
}

void Quizza::etichettaClick(Tipo tipo) {
    // A kind that the range does not offer has a disabled button and a blank label, and a
    // click on the blank label does nothing.
    if (pulsante(tipo)->isEnabled()) {
        tipoClick(tipo);
    }
}

void Quizza::cmdstampaClick() {
    Stampa::mostra(sfondo(this));
}

void Quizza::cmdinfoClick() {
    impostaSfondo(Info::apri(), sfondo(this));
    Info::mostra();
}

void Quizza::cmdesciClick() {
    auto* inizio = new Inizio;
    inizio->show();
    close();
}

void Quizza::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdesci->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace numerello
