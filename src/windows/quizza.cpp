// SPDX-License-Identifier: GPL-3.0-or-later
#include "quizza.h"

#include "contorni.h"
#include "fumetto.h"
#include "mirata.h"
#include "pratica.h"
#include "praticacolonna.h"
#include "smista.h"
#include "strutture.h"

#include <QCloseEvent>
#include <QDateTime>
#include <QIcon>
#include <QKeyEvent>
#include <QMessageBox>
#include <QRandomGenerator>

#include <algorithm>

namespace numerello {

namespace {

// How the operations window looks before the start window dresses it for a range.
constexpr const char* kTitolo = kProgramma;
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

// The switch to column practice, left of the practice buttons, level with them.
constexpr Twip kCmdcolonna{5760, 4560, 735, 735};
constexpr char kRisorsaColonna[] = ":/artwork/colonna.svg";
constexpr char kSuggerimentoColonna[] = "In colonna";
constexpr char kSuggerimentoRiga[] = "In riga";
constexpr char kRisorsaRiga[] = ":/artwork/riga.svg";

// Asked before leaving, or before a new page, when the pupil has written answers that would be
// lost; the object names tell the two questions apart.
constexpr char kDomandaUscita[] = "Vuoi davvero uscire? Le risposte scritte andranno perse.";
constexpr char kNomeDomandaUscita[] = "domandaUscita";
constexpr char kDomandaCambio[] =
    "Vuoi davvero cambiare operazioni? Le risposte scritte andranno perse.";
constexpr char kNomeDomandaCambio[] = "domandaCambio";
constexpr char kSi[] = "S\u00ec";
constexpr char kNo[] = "No";
constexpr char kRisorsaStampa[] = ":/artwork/stampa.svg";
constexpr char kSuggerimentoStampa[] = "Stampa";

// The teacher's register: in the free corner right of the title, above the kinds, over the Esci
// button.
constexpr Twip kCmdregistro{9960, 240, 735, 735};
constexpr char kRisorsaRegistro[] = ":/artwork/registro.svg";
constexpr char kSuggerimentoRegistro[] = "Registro";

// The kinds, top to bottom: button and label and the top of their row. Codes, last slots and
// captions come from the catalogue.
constexpr int kSinistraPulsante = 6720;
constexpr int kSinistraEtichetta = 7200;
constexpr int kLarghezzaPulsante = 375;
constexpr int kLarghezzaEtichetta = 3615;
constexpr int kAltezzaRiga = 255;
constexpr qreal kPuntiEtichette = 9.75;

struct RigaTipo {
    Tipo tipo;
    const char* nomePulsante;
    const char* nomeEtichetta;
    int alto;
};

constexpr std::array<RigaTipo, kTipi> kRigheTipi = {{
    {Tipo::add2, "cmdadd2", "lbladd2", 1200},
    {Tipo::add3, "cmdadd3", "lbladd3", 1560},
    {Tipo::sott, "cmdsott", "lblsott", 1920},
    {Tipo::molt1, "cmdmolt1", "lblmolt1", 2280},
    {Tipo::molt2, "cmdmolt2", "lblmolt2", 2640},
    {Tipo::molt3, "cmdmolt3", "lblmolt3", 3000},
    {Tipo::div1, "cmddiv1", "lbldiv1", 3360},
    {Tipo::div2, "cmddiv2", "lbldiv2", 3720},
    {Tipo::miste, "cmdmis", "lblmis", 4080},
}};

constexpr bool righeTipiInOrdine() {
    for (std::size_t i = 0; i < kRigheTipi.size(); ++i) {
        if (indice(kRigheTipi[i].tipo) != i) {
            return false;
        }
    }
    return true;
}
static_assert(righeTipiInOrdine(), "one row per kind, in the order of Tipo");

// How each range dresses the window: its colour (also that of the picture box), its mascot,
// the window caption, the range label, where the picture box changes, its width and left in
// twips (0 keeps the box where it is), and the widest line a page of the range can hold with
// its right answer: the box, and the window with it, grow to show it whole. Digits are equally
// wide, so a line of zeros in the widest shape (three addends of the most digits, and their
// sum) stands for every line of the range.
struct Vestito {
    float limite;
    std::uint32_t colore;
    const char* mascotte;
    std::string_view titolo;
    std::string_view lbl;
    int larghezzaPic;
    int sinistraPic;
    std::string_view rigaPiuLarga;
};

// Each mascot is drawn at the size its file declares; the dog and the skunk are narrower, to
// suit the narrower picture box of their ranges.
constexpr std::array<Vestito, 8> kVestiti = {{
    {limiti::interi100, 0x00FFFF00, ":/artwork/coccinella.svg", "Quizza operazioni entro il 100",
     "Entro il 100", 0, 0, "00 + 00 + 00 = 000"},
    {limiti::interi500, 0x0080FF80, ":/artwork/riccio.svg", "Quizza operazioni entro il 500",
     "Entro il 500", 0, 0, "000 + 000 + 000 = 000"},
    {limiti::interi999, 0x00FFC0FF, ":/artwork/foca.svg", "Quizza operazioni entro il 999",
     "Entro il 999", 0, 0, "000 + 000 + 000 = 000"},
    {limiti::interi9999, 0x0080C0FF, ":/artwork/serpente.svg", "Quizza operazioni entro il 9.999",
     "Entro il 9.999", 0, 0, "0.000 + 0.000 + 0.000 = 0.000"},
    {limiti::interi99999, 0x00FFFF00, ":/artwork/insetto.svg", "Quizza operazioni entro il 99.999",
     "Entro il 99.999", 0, 0, "00.000 + 00.000 + 00.000 = 00.000"},
    {limiti::interi999999, 0x00FFC0C0, ":/artwork/cane.svg", "Quizza operazioni entro il 999.999",
     "Entro il 999.999", 2175, 720, "000.000 + 000.000 + 000.000 = 000.000"},
    {limiti::decimali999, 0x00C0FFFF, ":/artwork/puzzola.svg",
     "Quizza operazioni con i decimali entro il 999", "Entro il 999 - Decimali", 2600, 450,
     "000,000 + 000,000 + 000,000 = 000,000"},
    {limiti::decimali9999, 0x0080FF80, ":/artwork/castoro.svg",
     "Quizza operazioni con i decimali entro il 9.999", "Entro il 9.999 - Decimali", 0, 0,
     "0.000,000 + 0.000,000 + 0.000,000 = 0.000,000"},
}};

constexpr bool vestitiInOrdine() {
    for (std::size_t i = 0; i < kVestiti.size(); ++i) {
        if (kVestiti[i].limite != kFasce[i].limite) {
            return false;
        }
    }
    return kVestiti.size() == kFasce.size();
}
static_assert(vestitiInOrdine(), "one dress per range, in the order of the catalogue");

}  // namespace

// The window opens at its designed size, which is also its smallest; larger (maximised on a
// large screen) the controls keep their places and the paper of column practice takes the room.
Quizza::Quizza(QWidget* parent)
    : QWidget(parent, kCornicePrincipale | Qt::WindowMaximizeButtonHint) {
    preparaFinestra(this, "quizza", kTitolo, kSfondo);
    setMinimumSize(pixel(kFinestra).size());
    resize(minimumSize());
    disegnaContorno(this, contorni::kQuizza, contorni::kSpessore);

    pic = new Riquadro(this, "pic", kPic);
    impostaSfondo(pic, colore(kSfondo));

    lbl = new Etichetta(this, "lbl", kLbl);
    lbl->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lbl->setFont(carattere(famiglie::comicSansMs, kPuntiLbl));

    txt = new Casella(this, "txt", kTxt);
    coloraTesto(txt, colore(kSfondoTxt), colore(colori::blu));
    txt->setCarattere(carattere(famiglie::msSansSerif, kPuntiTxt));

    Image1 = new Scritta(this, "Image1", kImage1, QString::fromLatin1(kBanner).toUpper(),
                         colore(colori::rosso), carattereTitoli());
    Image2 = firma(this, "Image2");

    const QFont caratteriEtichette = carattere(famiglie::msSansSerif, kPuntiEtichette);
    for (std::size_t i = 0; i < kRigheTipi.size(); ++i) {
        const RigaTipo& r = kRigheTipi[i];
        const Tipo tipo = r.tipo;
        const std::string_view didascalia = dati(tipo).didascalia;
        auto* pulsante = new QPushButton(this);
        pulsante->setObjectName(QString::fromLatin1(r.nomePulsante));
        pulsante->setGeometry(
            pixel(Twip{kSinistraPulsante, r.alto, kLarghezzaPulsante, kAltezzaRiga}));
        coloraPulsante(pulsante, colore(colori::giallo));
        pulsante->setAutoDefault(true);  // Enter presses the kind that has the focus
        connect(pulsante, &QPushButton::clicked, this, [this, tipo] { tipoClick(tipo); });
        pulsanti_[i] = pulsante;

        auto* etichetta = new Etichetta(
            this, r.nomeEtichetta,
            Twip{kSinistraEtichetta, r.alto, kLarghezzaEtichetta, kAltezzaRiga}, testo(didascalia));
        etichetta->setFont(caratteriEtichette);
        etichetta->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        connect(etichetta, &Etichetta::clicked, this, [this, tipo] { etichettaClick(tipo); });
        etichette_[i] = etichetta;
        setDidascalia(tipo, testo(didascalia));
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
    cmdregistro = pulsanteImmagine(this, "cmdregistro", kCmdregistro, kRisorsaRegistro,
                                   QString::fromLatin1(kSuggerimentoRegistro));
    connect(cmdregistro, &QPushButton::clicked, this,
            [this] { emit registroRichiesto(sfondo(this)); });
    fumetto = new Fumetto(this);
    pratica = new Pratica(this, txt, fumetto);
    colonna = new PraticaColonna(this, txt, fumetto);
    esercizi_ = {pratica, colonna};
    esercizio_ = pratica;
    for (Esercizio* e : esercizi_) {
        e->setPostoMascotte(pic->geometry());
        e->collega(&quaderno_, [this] { emit paginaControllata(quaderno_.pagina()); });
    }
    cmdcolonna = pulsanteImmagine(this, "cmdcolonna", kCmdcolonna, kRisorsaColonna,
                                  QString::fromLatin1(kSuggerimentoColonna));
    cmdcolonna->setCheckable(true);
    connect(cmdcolonna, &QPushButton::toggled, this, &Quizza::cmdcolonnaClick);
    pratica->setConfine(cmdcolonna);

    load();
}

QPushButton* Quizza::pulsante(Tipo tipo) const {
    return pulsanti_[indice(tipo)];
}

Etichetta* Quizza::etichetta(Tipo tipo) const {
    return etichette_[indice(tipo)];
}

void Quizza::setDidascalia(Tipo tipo, const QString& didascalia) {
    etichetta(tipo)->setText(didascalia);
    pulsante(tipo)->setAccessibleName(didascalia);
}

void Quizza::load() {
    centra(this);
    casuale_ = Casuale::dallOrologio();
}

void Quizza::veste(const Fascia& fascia) {
    fascia_ = &fascia;
    const Vestito& v = kVestiti[static_cast<std::size_t>(indiceDi(fascia))];
    impostaSfondo(this, colore(v.colore));
    impostaSfondo(pic, colore(v.colore));
    pic->setImmagine({QString::fromLatin1(v.mascotte)});
    if (v.larghezzaPic != 0) {
        pic->resize(pixel(v.larghezzaPic), pic->height());
        pic->move(pixel(v.sinistraPic), pic->y());
    }
    for (Esercizio* e : esercizi_) {
        e->setPostoMascotte(pic->geometry());
    }
    allarga(txt->larghezzaPer(testo(v.rigaPiuLarga), Margine::kLarghezza) - txt->width());
    setWindowTitle(testo(v.titolo));
    lbl->setText(testo(v.lbl));

    for (const Offerta& o : fascia.offerte) {
        if (!o.offerta()) {
            QPushButton* spento = pulsante(o.tipo);
            spento->setEnabled(false);
            coloraPulsante(spento, colore(colori::spento));
        }
        setDidascalia(o.tipo, testo(o.didascalia));
    }
}

void Quizza::allarga(int quanto) {
    if (quanto <= 0) {
        return;
    }
    // Right of the box everything moves over; what spans the box's width (the range label, the
    // box, the score under it) grows with it, and so do the outline's top and bottom edges.
    // The title banner stays where it is.
    const QRect box = txt->geometry();
    for (QWidget* w : findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        const QRect g = w->geometry();
        if (qobject_cast<Linea*>(w) != nullptr || w == Image1 || w->isWindow()) {
            continue;
        }
        if (g.left() == box.left() && g.right() == box.right()) {
            w->resize(g.width() + quanto, g.height());
        } else if (g.center().x() > box.right() || w == cmdcolonna) {
            // The column switch stays against the practice buttons.
            w->move(g.left() + quanto, g.top());
        }
    }
    for (Linea* linea : findChildren<Linea*>(QString(), Qt::FindDirectChildrenOnly)) {
        QLine tratto = linea->tratto();
        if (tratto.x1() > box.right()) {
            tratto.setP1(tratto.p1() + QPoint(quanto, 0));
        }
        if (tratto.x2() > box.right()) {
            tratto.setP2(tratto.p2() + QPoint(quanto, 0));
        }
        linea->setTratto(tratto);
    }
    setMinimumSize(minimumWidth() + quanto, minimumHeight());
    resize(std::max(width(), minimumWidth()), height());
    for (Esercizio* e : esercizi_) {
        e->setPostoMascotte(pic->geometry());
    }
    centra(this);
}

void Quizza::tipoClick(Tipo tipo) {
    // A new page takes the pupil's answers, marks and score away: with answers written, it
    // asks first, as leaving does.
    if (!perdiLeRisposte(kDomandaCambio, kNomeDomandaCambio)) {
        return;
    }
    const DatiTipo& d = dati(tipo);
    txt->setText(QString());
    allenata_.reset();
    if (fascia_ != nullptr) {
        // For a persistent slip the kind can give, most of the page gives the chance for it;
        // otherwise the page is as random as ever.
        const std::optional<Svista> svista = svistaDaAllenare(*fascia_, tipo, sviste_);
        if (svista &&
            paginaMirata(lista_, *fascia_, tipo, *svista, casuale_).stato == StatoMirato::mirata) {
            allenata_ = svista;
        } else if (!svista) {
            smista(lista_, *fascia_, tipo, Lista::kPrimo, d.ultimo, casuale_);
        }
    }
    for (int slot = Lista::kPrimo; slot <= Lista::kUltimo; ++slot) {
        txt->setText(txt->text() + QString::fromStdString(lista_[slot]) + QStringLiteral("\r\n"));
    }
    // A new page of practice, with an identifier of its own from the system's entropy.
    QRandomGenerator* entropia = QRandomGenerator::system();
    quaderno_.inizia(nuovoIdentificativo(entropia->generate64(), entropia->generate64()),
                     QDateTime::currentMSecsSinceEpoch(),
                     fascia_ != nullptr ? std::string(fascia_->nome) : std::string(), tipo,
                     {lista_.begin(), lista_.end()});
    for (Esercizio* e : esercizi_) {
        e->nuoveOperazioni({lista_.begin(), lista_.end()});
    }
    if (allenata_) {
        fumetto->mostra(QString::fromUtf8(fraseMascotte(*allenata_).data(),
                                          std::ssize(fraseMascotte(*allenata_))),
                        pic->geometry());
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
    emit stampaRichiesta(sfondo(this));
}

void Quizza::cmdinfoClick() {
    emit infoRichiesta(sfondo(this));
}

void Quizza::cmdesciClick() {
    if (perdiLeRisposte(kDomandaUscita, kNomeDomandaUscita)) {
        emit indietro();
    }
}

void Quizza::cmdcolonnaClick(bool inColonna) {
    Esercizio* scelto = esercizi_[inColonna ? 1 : 0];
    if (scelto == esercizio_) {
        return;
    }
    esercizio_->attiva(false);
    esercizio_ = scelto;
    esercizio_->attiva(true);
    // Pressed, the button takes the pupil back to the row.
    const QString suggerimento =
        QString::fromLatin1(inColonna ? kSuggerimentoRiga : kSuggerimentoColonna);
    cmdcolonna->setIcon(QIcon(QString::fromLatin1(inColonna ? kRisorsaRiga : kRisorsaColonna)));
    cmdcolonna->setToolTip(suggerimento);
    cmdcolonna->setAccessibleName(suggerimento);
}

bool Quizza::perdiLeRisposte(const char* testoDomanda, const char* nome) {
    if (std::none_of(esercizi_.begin(), esercizi_.end(),
                     [](const Esercizio* e) { return e->risposteScritte(); })) {
        return true;
    }
    QMessageBox domanda(QMessageBox::Question, windowTitle(), QString::fromUtf8(testoDomanda),
                        QMessageBox::NoButton, this);
    domanda.setObjectName(QString::fromLatin1(nome));
    QPushButton* si = domanda.addButton(QString::fromUtf8(kSi), QMessageBox::YesRole);
    si->setObjectName(QStringLiteral("si"));
    QPushButton* no = domanda.addButton(QString::fromUtf8(kNo), QMessageBox::NoRole);
    no->setObjectName(QStringLiteral("no"));
    // Staying loses nothing: it is what Enter and Escape choose.
    domanda.setDefaultButton(no);
    domanda.setEscapeButton(no);
    domanda.exec();
    return domanda.clickedButton() == si;
}

void Quizza::closeEvent(QCloseEvent* event) {
    // The window's close button asks as Esci does; the program closing it (going back, or
    // ending on a signal) does not.
    if (event->spontaneous() && !perdiLeRisposte(kDomandaUscita, kNomeDomandaUscita)) {
        event->ignore();
        return;
    }
    QWidget::closeEvent(event);
}

void Quizza::keyPressEvent(QKeyEvent* event) {
    if (event->key() == Qt::Key_Escape && event->modifiers() == Qt::NoModifier) {
        cmdesci->click();
        return;
    }
    QWidget::keyPressEvent(event);
}

}  // namespace numerello
