// SPDX-License-Identifier: GPL-3.0-or-later
#include "praticacolonna.h"

#include "aspetto.h"
#include "fumetto.h"
#include "passi.h"
#include "quaderno.h"
#include "risolutore.h"
#include "segni.h"

#include <QCheckBox>
#include <QDateTime>
#include <QEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QShortcut>
#include <QTimer>
#include <QVBoxLayout>

#include <algorithm>
#include <array>

namespace numerello {

namespace {

// The paper lies over the text box and the score under it; the buttons stand in the band under
// the mascot and the box, where row practice has its hint.
constexpr Twip kPannello{3600, 1440, 3015, 3060};
// Positions in twips, turned into pixels by pixel(). The three buttons share one row, with the
// check box under them. Their union is the block that colloca moves as a whole. Here the union of
// the first button and the check box already spans all four controls: from x 1680 to 5340, which
// is where both the last button and the check box end.
constexpr Twip kCmdcontrolla{1680, 4725, 1260, 360};
constexpr Twip kCmdpasso{3000, 4725, 1260, 360};
constexpr Twip kCmdtutta{4320, 4725, 1020, 360};
constexpr Twip kChkriporti{1680, 5100, 3660, 255};
// In a window made larger than designed, the new room is a band right of the designed
// contents or one under them: the paper goes into the one where it is larger (its shorter side
// longer than over the text box), kept this far from the window's edges, with its buttons under
// it as they stand under the box.
constexpr int kBordoStanza = 10;
// The gap in pixels between the paper and the buttons under it. colloca also keeps it free,
// together with the buttons' own height, when it measures a room for the paper.
constexpr int kStaccoPulsanti = 6;
// There the writing on the paper (the sentence, the number of the operation and the score)
// grows too, to go with squares twice as large: read from a child's distance, 9 points is small.
constexpr qreal kScalaStanza = 1.6;
// Scaled by kScalaStanza in a larger room. QSize rounds the product, so 26×22 times 1.6 gives
// 42×35.
constexpr QSize kFrecce{26, 22};   // the arrows to the previous and next operation
constexpr int kAltezzaFrase = 34;  // two lines of the sentence
constexpr qreal kPuntiPulsanti = 10;
// Also the check box's size. The check box is never scaled.
constexpr qreal kPuntiFrase = 9;
// The size of the number and the score at the top of the paper. In a larger room it becomes 10 ×
// 1.6 = 16 points.
constexpr qreal kPuntiTesta = 10;
constexpr std::uint32_t kSfondoPannello = 0x00FFFFC0;  // (192, 255, 255), the text box's own

// The caption of the "Tutta" button turns into kFerma while a play runs or while the pupil's work
// is kept aside, and back again in fermaTutta.
constexpr char kControlla[] = "Controlla";
constexpr char kPasso[] = "Un passo";
constexpr char kTutta[] = "Tutta";
constexpr char kFerma[] = "Ferma";
constexpr char kRiporti[] = "Riporti e prestiti obbligatori";
// Filled with the 1-based position of the operation and the number of operations, for example "3
// di 8".
constexpr char kNumero[] = "%1 di %2";
constexpr char kPrima[] = "Operazione precedente";
constexpr char kDopo[] = "Operazione seguente";

constexpr char kNessuna[] = "Scegli un tipo di operazioni con i pulsanti gialli";
constexpr char kInizio[] = "Scrivi le cifre nei quadretti, poi premi Controlla";
constexpr char kInRiga[] = "Questa si fa a mente, in riga: scrivi il risultato";
constexpr char kGiusta[] = "Giusta! Ottimo lavoro";
constexpr char kSbagliato[] = "Guarda la croce: un quadretto da correggere";
// The plural sentences take the count through arg. The singular ones are used when the count is
// exactly 1.
constexpr char kSbagliati[] = "Guarda le croci: %1 quadretti da correggere";
constexpr char kManca[] = "Manca un quadretto: guarda il cerchietto";
constexpr char kMancano[] = "Mancano %1 quadretti: guarda i cerchietti";
constexpr char kAiutata[] = "Giusta, ma con l'aiuto: questa non conta nel punteggio";
constexpr char kVuota[] = "Non hai ancora scritto niente";
constexpr char kSbagliataRiga[] = "Non è giusta: riprova";
constexpr char kFinita[] = "È tutta scritta: premi Controlla";

// Drawn only beside the answer of an operation done on the line. Operations on the grid are marked
// by the grid itself.
constexpr char kSegnoGiusto[] = "\u2714";     // a tick
constexpr char kSegnoSbagliato[] = "\u2718";  // a cross

// A label writes in its palette's window text: that is the colour it must be given.
void inchiostro(QLabel* etichetta, const QColor& colore) {
    QPalette tavolozza = etichetta->palette();
    tavolozza.setColor(QPalette::WindowText, colore);
    etichetta->setPalette(tavolozza);
}

// Builds a yellow button in its designed place. It stays hidden until attiva shows it, and colloca
// may move it later.
QPushButton* pulsante(QWidget* genitore, const char* nome, const char* didascalia, Twip posto) {
    auto* p = new QPushButton(QString::fromUtf8(didascalia), genitore);
    p->setObjectName(QString::fromLatin1(nome));
    p->setGeometry(pixel(posto));
    p->setFont(carattere(famiglie::comicSansMs, kPuntiPulsanti, true));
    coloraPulsante(p, colore(colori::giallo));
    // A click leaves the keyboard on the paper, where the pupil is writing.
    p->setFocusPolicy(Qt::TabFocus);
    p->hide();
    return p;
}

// The squares written on a grid, row by row, for the page of practice.
std::vector<QuadrettoScritto> quadrettiScritti(const Lavagna& l) {
    std::vector<QuadrettoScritto> scritti;
    for (int r = 0; r < l.soluzione.righe; ++r) {
        for (int c = 0; c < l.soluzione.colonne; ++c) {
            // Squares that nobody filled are left out. The last field records whether the square's
            // content was shown as help rather than written.
            const Chi chi = l.chi[l.indice(r, c)];
            if (chi == Chi::nessuno) {
                continue;
            }
            const Quadretto& q = l.scritta(r, c);
            scritti.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c),
                               q.carattere, q.virgola, chi == Chi::mostrato});
        }
    }
    return scritti;
}

// Milliseconds since the epoch. These are the times given to the notebook for each look, stop and
// check.
std::int64_t adesso() {
    return QDateTime::currentMSecsSinceEpoch();
}

}  // namespace

// Builds the paper with its header row, grid, line form, sentence and summary, then the buttons
// outside it, the timer and the shortcuts. It ends with colloca and mostra, so that size and texts
// are right before the first attiva.
PraticaColonna::PraticaColonna(QWidget* finestra, Casella* casella, Fumetto* fumetto_)
    : QObject(finestra), finestra_(finestra), casella_(casella), fumetto(fumetto_) {
    setObjectName(QStringLiteral("praticacolonna"));
    // The paper is a child of the window, not of the text box: it lies over the box, and colloca
    // places it.
    pannello = new QFrame(finestra);
    pannello->setObjectName(QStringLiteral("colonna"));
    pannello->setGeometry(pixel(kPannello));
    pannello->setFrameShape(QFrame::Panel);
    pannello->setFrameShadow(QFrame::Sunken);
    impostaSfondo(pannello, colore(kSfondoPannello));
    pannello->hide();

    cmdprima = new QPushButton(QStringLiteral("\u25C0"), pannello);
    cmdprima->setObjectName(QStringLiteral("cmdprima"));
    cmdprima->setToolTip(QString::fromLatin1(kPrima));
    cmdprima->setAccessibleName(QString::fromLatin1(kPrima));
    cmddopo = new QPushButton(QStringLiteral("\u25B6"), pannello);
    cmddopo->setObjectName(QStringLiteral("cmddopo"));
    cmddopo->setToolTip(QString::fromLatin1(kDopo));
    cmddopo->setAccessibleName(QString::fromLatin1(kDopo));
    // Tab focus only, so clicking an arrow leaves the keyboard where the pupil is writing.
    for (QPushButton* p : {cmdprima, cmddopo}) {
        coloraPulsante(p, colore(colori::giallo));
        p->setFocusPolicy(Qt::TabFocus);
    }
    lblnumero = new QLabel(pannello);
    lblnumero->setObjectName(QStringLiteral("lblnumero"));
    lblnumero->setAlignment(Qt::AlignCenter);
    lblpunteggiocolonna = new QLabel(pannello);
    lblpunteggiocolonna->setObjectName(QStringLiteral("lblpunteggiocolonna"));
    lblpunteggiocolonna->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

    griglia = new GrigliaColonna(pannello);

    // The form used for an operation that has no grid: the operation, an answer field and a mark,
    // centred by the stretches on both sides. mostra shows either this form or the grid, never
    // both.
    riga = new QWidget(pannello);
    riga->setObjectName(QStringLiteral("riga"));
    lbloperazione = new QLabel(riga);
    lbloperazione->setObjectName(QStringLiteral("lbloperazione"));
    lbloperazione->setFont(carattere(famiglie::arial, 14));
    txtriga = new QLineEdit(riga);
    txtriga->setObjectName(QStringLiteral("txtriga"));
    txtriga->setFont(carattere(famiglie::arial, 14));
    txtriga->setMaximumWidth(110);
    lblsegnoriga = new QLabel(riga);
    lblsegnoriga->setObjectName(QStringLiteral("lblsegnoriga"));
    lblsegnoriga->setFont(carattere(famiglie::arial, 16, true));
    auto* inRiga = new QHBoxLayout(riga);
    inRiga->addStretch();
    inRiga->addWidget(lbloperazione);
    inRiga->addWidget(txtriga);
    inRiga->addWidget(lblsegnoriga);
    inRiga->addStretch();
    riga->hide();

    lblfrase = new QLabel(pannello);
    lblfrase->setObjectName(QStringLiteral("lblfrase"));
    lblfrase->setWordWrap(true);
    lblfrase->setAlignment(Qt::AlignCenter);
    inchiostro(lblfrase, colore(colori::blu));
    // The teacher's summary, under the pupil's sentence, only while there is one: the grid has
    // its room back without it.
    lblsvistecolonna = new QLabel(pannello);
    lblsvistecolonna->setObjectName(QStringLiteral("lblsvistecolonna"));
    lblsvistecolonna->setAlignment(Qt::AlignCenter);
    // Starts with an empty summary. mostraSviste fills it and decides whether it shows.
    scriviSviste(lblsvistecolonna, QString());
    lblsvistecolonna->hide();

    // Header row: the arrows with the number between them, and the score pushed to the right by
    // the stretch.
    auto* su = new QHBoxLayout;
    su->setSpacing(2);
    su->addWidget(cmdprima);
    su->addWidget(lblnumero);
    su->addWidget(cmddopo);
    su->addStretch();
    su->addWidget(lblpunteggiocolonna);
    // The grid and the line form get stretch 1 and share the room that is left. The sentence and
    // the summary take only their own height.
    auto* tutto = new QVBoxLayout(pannello);
    tutto->setContentsMargins(3, 3, 3, 3);
    tutto->setSpacing(2);
    tutto->addLayout(su);
    tutto->addWidget(griglia, 1);
    tutto->addWidget(riga, 1);
    tutto->addWidget(lblfrase);
    tutto->addWidget(lblsvistecolonna);

    // These controls are children of the window, not of the paper. Hiding the paper does not hide
    // them, so attiva sets their visibility one by one.
    cmdcontrolla = pulsante(finestra, "cmdcontrolla", kControlla, kCmdcontrolla);
    cmdcontrolla->setToolTip(QStringLiteral("Controlla (Ctrl+Invio)"));
    cmdpasso = pulsante(finestra, "cmdpasso", kPasso, kCmdpasso);
    cmdtutta = pulsante(finestra, "cmdtutta", kTutta, kCmdtutta);
    chkriporti = new QCheckBox(QString::fromUtf8(kRiporti), finestra);
    chkriporti->setObjectName(QStringLiteral("chkriporti"));
    chkriporti->setGeometry(pixel(kChkriporti));
    chkriporti->setFont(carattere(famiglie::comicSansMs, kPuntiFrase));
    chkriporti->setToolTip(
        QStringLiteral("Per l'insegnante: i quadretti piccoli dei riporti e dei prestiti "
                       "contano come le altre cifre"));
    chkriporti->setFocusPolicy(Qt::TabFocus);
    chkriporti->hide();

    // Drives the "Tutta" play, one step per timeout. Its interval starts at kRitmo and can be
    // changed by setRitmo.
    tempo = new QTimer(this);
    tempo->setObjectName(QStringLiteral("tempotutta"));
    tempo->setInterval(kRitmo);

    // Ctrl works with both the main Return key and the keypad Enter. The shortcut clicks the
    // button, and click() does nothing while the button is disabled, as it is when there are no
    // operations.
    for (const Qt::Key invio : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* scorciatoia = new QShortcut(QKeySequence(Qt::CTRL | invio), pannello);
        scorciatoia->setContext(Qt::WindowShortcut);
        connect(scorciatoia, &QShortcut::activated, cmdcontrolla, &QPushButton::click);
    }
    // attuale_ is unsigned, so the check keeps the subtraction from wrapping at the first
    // operation.
    connect(cmdprima, &QPushButton::clicked, this, [this] {
        if (attuale_ > 0) {
            vaiA(attuale_ - 1);
        }
    });
    // Going past the last operation is harmless, because vaiA ignores an index beyond the end.
    connect(cmddopo, &QPushButton::clicked, this, [this] { vaiA(attuale_ + 1); });
    connect(cmdcontrolla, &QPushButton::clicked, this, &PraticaColonna::controllaClick);
    connect(cmdpasso, &QPushButton::clicked, this, &PraticaColonna::passoClick);
    connect(cmdtutta, &QPushButton::clicked, this, &PraticaColonna::tuttaClick);
    connect(tempo, &QTimer::timeout, this, &PraticaColonna::avanzaTutta);
    connect(chkriporti, &QCheckBox::toggled, griglia, &GrigliaColonna::setRiportiObbligatori);
    // Any writing on the grid takes away the mascot's bubble, which spoke of the earlier state.
    connect(griglia, &GrigliaColonna::scritto, fumetto, &QWidget::hide);
    // The pupil writing takes the pen back from "Tutta".
    connect(griglia, &GrigliaColonna::scritto, this, &PraticaColonna::fermaTutta);
    // textEdited is not emitted when mostra calls setText, so putting back a stored answer neither
    // rewrites it nor clears its mark. The answer is kept per operation, and the old mark goes
    // because it no longer matches.
    connect(txtriga, &QLineEdit::textEdited, this, [this](const QString& t) {
        if (attuale_ < operazioni_.size()) {
            operazioni_[attuale_].risposta = t;
        }
        lblsegnoriga->clear();
        fumetto->hide();
    });
    connect(txtriga, &QLineEdit::returnPressed, cmdcontrolla, &QPushButton::click);
    // Every resize of the window goes through eventFilter to colloca, whether the practice is
    // active or not.
    finestra->installEventFilter(this);
    colloca();
    mostra();
}

// Only watches resizes. The event is never consumed, so the window still handles it.
bool PraticaColonna::eventFilter(QObject* oggetto, QEvent* event) {
    if (oggetto == finestra_ && event->type() == QEvent::Resize) {
        colloca();
    }
    return QObject::eventFilter(oggetto, event);
}

// Worked example: with a minimum of 600×400 and a window of 1000×400, the right room is 390×380.
// If sottoCarta is 40, its paper is 390×340, with a shorter side of 340. The bottom room has a
// negative height and never wins. A room takes the paper only if its shorter side beats the
// current best, so the second room must also beat the first.
void PraticaColonna::colloca() {
    // The designed place: over the box, which a wide range makes wider, and the score under it.
    const QRect box = casella_->geometry();
    const QRect progettato = pixel(kPannello);
    QRect carta(box.left(), progettato.top(), box.width(), progettato.height());
    const QRect pulsantiProgettati = pixel(kCmdcontrolla) | pixel(kChkriporti);
    const int sottoCarta = kStaccoPulsanti + pulsantiProgettati.height();

    const QSize minimo = finestra_->minimumSize();
    const QSize ora = finestra_->size();
    const std::array<QRect, 2> stanze = {{
        QRect(minimo.width(), kBordoStanza, ora.width() - minimo.width() - kBordoStanza,
              ora.height() - 2 * kBordoStanza),
        QRect(kBordoStanza, minimo.height(), ora.width() - 2 * kBordoStanza,
              ora.height() - minimo.height() - kBordoStanza),
    }};
    const auto latoCorto = [](const QRect& r) { return std::min(r.width(), r.height()); };
    bool spostata = false;
    for (const QRect& stanza : stanze) {
        const QRect c = stanza.adjusted(0, 0, 0, -sottoCarta);
        if (latoCorto(c) > latoCorto(carta)) {
            carta = c;
            spostata = true;
        }
    }
    pannello->setGeometry(carta);
    // The buttons keep their designed places, or follow the paper keeping their places among
    // themselves.
    const QPoint spostamento = spostata
                                   ? QPoint(carta.left(), carta.bottom() + 1 + kStaccoPulsanti) -
                                         pulsantiProgettati.topLeft()
                                   : QPoint();
    cmdcontrolla->setGeometry(pixel(kCmdcontrolla).translated(spostamento));
    cmdpasso->setGeometry(pixel(kCmdpasso).translated(spostamento));
    cmdtutta->setGeometry(pixel(kCmdtutta).translated(spostamento));
    chkriporti->setGeometry(pixel(kChkriporti).translated(spostamento));

    // The fonts and arrows grow only when the paper has moved into a room, and shrink back when it
    // returns.
    const qreal scala = spostata ? kScalaStanza : 1.0;
    const QFont testa = carattere(famiglie::comicSansMs, kPuntiTesta * scala);
    lblnumero->setFont(testa);
    lblpunteggiocolonna->setFont(testa);
    for (QPushButton* p : {cmdprima, cmddopo}) {
        p->setFixedSize(kFrecce * scala);
    }
    lblfrase->setFont(carattere(famiglie::comicSansMs, kPuntiFrase * scala, true));
    lblfrase->setMinimumHeight(static_cast<int>(kAltezzaFrase * scala));
}

void PraticaColonna::setPostoMascotte(const QRect& posto) {
    postoMascotte_ = posto;
}

void PraticaColonna::setRitmo(std::chrono::milliseconds ritmo) {
    tempo->setInterval(ritmo);
}

// True while the timer is playing "Tutta".
bool PraticaColonna::suona() const {
    return tempo->isActive();
}

// Tells the notebook when the pupil starts looking at the current operation, or stops looking.
// Leaving also stops the play, which drops the pupil's work kept for "Ferma".
void PraticaColonna::attiva(bool attivo) {
    attivo_ = attivo;
    if (attivo) {
        quaderno().guarda(attuale_, adesso());
    } else {
        fermaTutta();
        fumetto->hide();
        quaderno().smetti(adesso());
    }
    colloca();
    for (QWidget* w :
         std::initializer_list<QWidget*>{pannello, cmdcontrolla, cmdpasso, cmdtutta, chkriporti}) {
        w->setVisible(attivo);
    }
    if (attivo) {
        // Raised so that the paper lies over the text box it covers.
        pannello->raise();
        mostra();
        (riga->isVisible() ? static_cast<QWidget*>(txtriga) : griglia)->setFocus();
    }
}

// Each text is parsed. If it can be laid out in columns, it gets a grid. Otherwise, or when it
// cannot be parsed, it is done on the line. Its solution is worked out when it can be solved, and
// its verdict starts out empty.
void PraticaColonna::nuoveOperazioni(std::vector<std::string> operazioni) {
    fermaTutta();
    // The paper lets go of the old operation before it goes: hiding the paper moves the focus
    // on, and the paper would look for its next square in it.
    griglia->setLavagna(nullptr);
    operazioni_.clear();
    correzione_ = {};
    for (std::string& t : operazioni) {
        Voce o;
        o.letta = leggiOperazione(t);
        if (auto g = o.letta ? incolonna(*o.letta) : std::nullopt) {
            o.lavagna = std::make_unique<Lavagna>(std::move(*g));
        }
        OperazioneCorretta c;
        c.esito = Verdetto::vuota;
        if (const auto r = o.letta ? risolvi(*o.letta) : std::nullopt) {
            c.soluzione = testoRisultato(*r);
        }
        correzione_.operazioni.push_back(c);
        o.testo = std::move(t);
        operazioni_.push_back(std::move(o));
    }
    controllata_ = false;
    attuale_ = 0;
    std::vector<std::string> testi;
    for (const Voce& o : operazioni_) {
        testi.push_back(o.testo);
    }
    // The notebook receives the texts of the page before the first look at operation 0 is
    // recorded.
    quaderno().assicura(testi);
    if (attivo_) {
        quaderno().guarda(0, adesso());
    }
    fumetto->hide();
    mostra();
    // No operation has been checked yet, so the summary is cleared and hidden.
    mostraSviste();
}

// An operation on a grid counts when anything is written on it. One done on the line counts when
// its answer is not blank after trimming.
bool PraticaColonna::risposteScritte() const {
    return std::any_of(operazioni_.begin(), operazioni_.end(), [](const Voce& o) {
        return o.lavagna ? o.lavagna->scrittaQualcosa() : !o.risposta.trimmed().isEmpty();
    });
}

// An index past the end is ignored. A running play is stopped before moving on, and stopping it
// drops the kept work, so the played paper stays as it is.
void PraticaColonna::vaiA(std::size_t operazione) {
    if (operazione >= operazioni_.size()) {
        return;
    }
    fermaTutta();
    attuale_ = operazione;
    if (attivo_) {
        quaderno().guarda(operazione, adesso());
    }
    fumetto->hide();
    mostra();
    if (attivo_) {
        (riga->isVisible() ? static_cast<QWidget*>(txtriga) : griglia)->setFocus();
    }
}

// Redraws the current operation from the stored state. It always resets the sentence to the
// opening hint, so a caller with something to say must call dici after it.
void PraticaColonna::mostra() {
    const bool vuota = operazioni_.empty();
    for (QWidget* w :
         std::initializer_list<QWidget*>{cmdcontrolla, cmdpasso, cmdtutta, cmdprima, cmddopo}) {
        w->setEnabled(!vuota);
    }
    if (vuota) {
        lblnumero->clear();
        griglia->setLavagna(nullptr);
        griglia->show();
        riga->hide();
        dici(QString::fromUtf8(kNessuna));
        mostraPunteggio();
        return;
    }
    const Voce& o = operazioni_[attuale_];
    lblnumero->setText(QString::fromLatin1(kNumero).arg(attuale_ + 1).arg(operazioni_.size()));
    // The arrows switch off at either end of the page.
    cmdprima->setEnabled(attuale_ > 0);
    cmddopo->setEnabled(attuale_ + 1 < operazioni_.size());
    griglia->setLavagna(o.lavagna.get());
    griglia->setVisible(o.lavagna != nullptr);
    riga->setVisible(o.lavagna == nullptr);
    if (!o.lavagna) {
        lbloperazione->setText(testo(o.testo));
        txtriga->setText(o.risposta);
        // The mark comes from the last verdict. An empty verdict shows no mark, so its colour does
        // not matter.
        const Verdetto esito = correzione_.operazioni[attuale_].esito;
        lblsegnoriga->setText(esito == Verdetto::giusta      ? QString::fromUtf8(kSegnoGiusto)
                              : esito == Verdetto::sbagliata ? QString::fromUtf8(kSegnoSbagliato)
                                                             : QString());
        inchiostro(lblsegnoriga,
                   colore(esito == Verdetto::giusta ? kColoreGiusto : kColoreSbagliato));
    }
    dici(QString::fromUtf8(o.lavagna ? kInizio : kInRiga));
    mostraPunteggio();
}

void PraticaColonna::dici(const QString& frase) {
    lblfrase->setText(frase);
    lblfrase->setAccessibleName(frase);
}

// The score appears only once any operation of the page has been checked.
void PraticaColonna::mostraPunteggio() {
    lblpunteggiocolonna->setText(controllata_ ? testo(correzione_.punteggio()) : QString());
}

void PraticaColonna::mostraSviste() {
    // The summary is for the end of the page: shown while the pupil still works, it would
    // take room from the squares of the operations to come.
    std::vector<Svista> sviste;
    // The summary needs every operation checked at least once. With no operations the result is
    // true, but the list of slips is empty, so the label stays hidden.
    bool finita = true;
    for (const Voce& o : operazioni_) {
        finita = finita && o.controllata;
        if (o.svista) {
            sviste.push_back(*o.svista);
        }
    }
    scriviSviste(lblsvistecolonna, testo(riassunto(sviste)));
    lblsvistecolonna->setVisible(finita && !sviste.empty());
}

// Worked example for the grid: nothing written and nothing shown gives an empty verdict. Right
// without help gives a right verdict. No wrong and no missing squares, but with help, gives an
// empty verdict with the kAiutata sentence. Otherwise the verdict is wrong: with 0 wrong and 3
// missing squares, the sentence reads "Mancano 3 quadretti…". Only wrong digits, not missing ones,
// are sent to the coach for a diagnosis.
void PraticaColonna::controllaClick() {
    if (operazioni_.empty()) {
        return;
    }
    fermaTutta();
    Voce& o = operazioni_[attuale_];
    OperazioneCorretta& c = correzione_.operazioni[attuale_];
    std::optional<Diagnosi> diagnosi;
    if (o.lavagna) {
        const Conto conto = griglia->controlla();
        if (!o.lavagna->scrittaQualcosa() && conto.mostrati == 0) {
            c.esito = Verdetto::vuota;
            dici(QString::fromUtf8(kVuota));
        } else if (conto.giusta() && !o.aiutata) {
            c.esito = Verdetto::giusta;
            dici(QString::fromUtf8(kGiusta));
        } else if (conto.sbagliati == 0 && conto.mancanti == 0) {
            c.esito = Verdetto::vuota;
            dici(QString::fromUtf8(kAiutata));
        } else {
            c.esito = Verdetto::sbagliata;
            const int quanti = conto.sbagliati > 0 ? conto.sbagliati : conto.mancanti;
            const char* uno = conto.sbagliati > 0 ? kSbagliato : kManca;
            const char* tanti = conto.sbagliati > 0 ? kSbagliati : kMancano;
            dici(quanti == 1 ? QString::fromUtf8(uno) : QString::fromUtf8(tanti).arg(quanti));
            if (conto.sbagliati > 0) {
                if (const auto lavoro = lavoroDallaGriglia(o.lavagna->scritta)) {
                    diagnosi = diagnostica(*o.letta, *lavoro);
                }
            }
        }
        c.risposta.clear();
    } else {
        // Reuses the checking of row practice on a one-operation page, with text of the form
        // "operation answer". An answer that is right but helped is then turned into an empty
        // verdict, so it earns no point.
        const Correzione una =
            correggi(std::vector<std::string>{o.testo}, o.testo + " " + o.risposta.toStdString());
        c.esito = una.operazioni.front().esito;
        if (c.esito == Verdetto::giusta && o.aiutata) {
            c.esito = Verdetto::vuota;
        }
        if (c.esito == Verdetto::sbagliata) {
            diagnosi = o.letta ? diagnostica(*o.letta, o.risposta.toStdString()) : std::nullopt;
        }
        // The line shows its mark, then says what it means.
        mostra();
        dici(QString::fromUtf8(c.esito == Verdetto::giusta      ? kGiusta
                               : c.esito == Verdetto::sbagliata ? kSbagliataRiga
                               : o.aiutata                      ? kAiutata
                                                                : kVuota));
    }
    controllata_ = true;
    mostraPunteggio();
    // A new check of the operation takes the place of the old one in the summary.
    o.svista = diagnosi ? std::optional(diagnosi->svista) : std::nullopt;
    o.controllata = true;
    mostraSviste();

    // The record for the notebook. For a grid it holds every written square, plus the result read
    // from the grid when one can be read.
    EsitoOperazione esito;
    esito.verdetto = c.esito;
    if (o.lavagna) {
        esito.quadretti = quadrettiScritti(*o.lavagna);
        if (const auto letto = leggiRisultato(o.lavagna->scritta)) {
            esito.risposta = testoRisultato(*letto);
        }
    } else {
        esito.risposta = o.risposta.toStdString();
    }
    std::string frase;
    if (diagnosi) {
        esito.svista = diagnosi->svista;
        esito.luogo = diagnosi->luogo;
        frase = diagnosi->frase;
    }
    quaderno().controllaColonna(adesso(), attuale_, std::move(esito), std::move(frase));
    // The coach speaks where it speaks in row practice: the mascot's bubble.
    fumetto->dici(quaderno().fine(), postoMascotte_);
    controllata();
}

// One step of help. A line operation counts as helped only when it has a step sentence to give. On
// a grid, a negative step means that everything is already written: the pupil is told to check,
// and this is not counted as help.
void PraticaColonna::passoClick() {
    if (operazioni_.empty()) {
        return;
    }
    fermaTutta();
    Voce& o = operazioni_[attuale_];
    fumetto->hide();
    if (!o.lavagna) {
        if (const auto frase = (o.letta ? passoInRiga(*o.letta) : std::nullopt)) {
            o.aiutata = true;
            quaderno().aiuta(Disposizione::inColonna, attuale_, {.passo = true});
            dici(testo(*frase));
        }
        return;
    }
    const int passo = griglia->passoSeguente();
    if (passo < 0) {
        dici(QString::fromUtf8(kFinita));
        return;
    }
    o.aiutata = true;
    quaderno().aiuta(Disposizione::inColonna, attuale_, {.passo = true});
    griglia->mostraPasso(passo);
    dici(testo(o.lavagna->passi[static_cast<std::size_t>(passo)].frase));
}

void PraticaColonna::tuttaClick() {
    if (operazioni_.empty()) {
        return;
    }
    Voce& o = operazioni_[attuale_];
    // The same button means "Ferma" while the play runs, and also after it ends, as long as the
    // pupil's work is still kept. That work is put back before fermaTutta, because fermaTutta
    // discards the kept copy.
    if (suona() || o.primaDiTutta) {
        // "Ferma": the play stops and the pupil's own work comes back as it was.
        if (o.primaDiTutta && o.lavagna) {
            *o.lavagna = std::move(*o.primaDiTutta);
            griglia->setLavagna(o.lavagna.get());
        }
        fermaTutta();
        return;
    }
    fumetto->hide();
    // Counted as help before the branch, so an operation on the line is marked as helped even when
    // there is no sentence for it.
    o.aiutata = true;
    quaderno().aiuta(Disposizione::inColonna, attuale_, {.tutta = true});
    if (!o.lavagna) {
        if (const auto frase = (o.letta ? passoInRiga(*o.letta) : std::nullopt)) {
            dici(testo(*frase));
        }
        return;
    }
    // From a clean paper, every step in turn; the pupil's work is kept for "Ferma".
    o.primaDiTutta = *o.lavagna;
    griglia->svuota();
    passoTutta_ = 0;
    cmdtutta->setText(QString::fromUtf8(kFerma));
    avanzaTutta();
    if (passoTutta_ > 0) {
        tempo->start();
    }
}

void PraticaColonna::avanzaTutta() {
    // vaiA and nuoveOperazioni stop the timer before attuale_ changes, so each tick belongs to the
    // operation that started the play.
    const Voce& o = operazioni_[attuale_];
    if (!o.lavagna || passoTutta_ >= static_cast<int>(o.lavagna->passi.size())) {
        // Played to the end: the whole operation stays on the paper, and "Ferma" still gives
        // the pupil's work back.
        tempo->stop();
        return;
    }
    griglia->mostraPasso(passoTutta_);
    dici(testo(o.lavagna->passi[static_cast<std::size_t>(passoTutta_)].frase));
    ++passoTutta_;
}

// Stopping also forgets every kept copy, so after any action other than "Ferma" the paper keeps
// whatever the play left on it.
void PraticaColonna::fermaTutta() {
    tempo->stop();
    cmdtutta->setText(QString::fromUtf8(kTutta));
    // Anything else the pupil does after "Tutta" keeps the paper as it is.
    for (Voce& o : operazioni_) {
        o.primaDiTutta.reset();
    }
}

}  // namespace numerello
