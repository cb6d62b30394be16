// SPDX-License-Identifier: GPL-3.0-or-later
#include "pratica.h"

#include "allenatore.h"
#include "aspetto.h"
#include "quaderno.h"
#include "segni.h"

#include <QDateTime>
#include <QHelpEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QShortcut>
#include <QTextBlock>
#include <QToolTip>

#include <algorithm>
#include <array>
#include <cstdlib>
#include <optional>
#include <utility>

namespace numerello {

namespace {

// The two buttons sit in the free space under the kinds, inside the outline, level with the
// top of its bottom-right notch.
constexpr Twip kCmdsoluzioni{6600, 4560, 735, 735};
constexpr Twip kCmdcorreggi{7440, 4560, 735, 735};
constexpr char kRisorsaSoluzioni[] = ":/artwork/soluzioni.svg";
constexpr char kRisorsaCorreggi[] = ":/artwork/correggi.svg";
constexpr char kNomeSoluzioni[] = "Soluzioni";
constexpr char kNomeCorreggi[] = "Correggi";
constexpr char kSuggerimentoCorreggi[] = "Correggi (Ctrl+Invio)";

// The score, under the text box, in the lettering of the range's name above it; with answers
// changed since the check it says they need checking again.
constexpr Twip kPunteggio{3600, 4170, 3015, 330};
constexpr qreal kPuntiPunteggio = 12;
constexpr char kDaRicontrollare[] = "%1 (da ricontrollare)";

// The hint, from the operations to the first check, in the free band under the mascot's box
// and the text box, above the outline's bottom edge.
constexpr Twip kAiuto{1680, 4740, 4030, 300};
constexpr qreal kPuntiAiuto = 9;
constexpr char kAiutoTesto[] = "Scrivi i risultati dopo l'uguale, poi premi la matita";

// The teacher's summary of the slips the coach found, in the same band once the hint has gone,
// on two lines if need be, up against the bulb (which moves right in a widened window); shown
// with the solutions.
constexpr Twip kPostoSviste{1680, 4740, 4830, 600};
constexpr int kStaccoSviste = 6;  // pixels between the summary and the bulb

// The tooltip of a cross that the coach explains.
constexpr char kSbagliataConsiglio[] = "Sbagliata. %1";

// The margin of marks inside the text box, and the solutions card beside it.
// A mark stands in the right part of the margin, beside its line; the mark of a deleted
// operation, as large, in the left part, between the lines where it stood, so that the two
// never touch though lines are closer than two marks are tall.
constexpr int kLatoSegno = 10;        // pixels
constexpr int kAriaSegno = 2;         // pixels between a mark and the margin's edge
constexpr int kAriaScheda = 6;        // pixels between the card's edge and its texts
constexpr int kStaccoScheda = 3;      // pixels between the card and the text box
constexpr int kMargineFinestra = 16;  // pixels the card keeps from the window's left edge
constexpr std::uint32_t kBordoScheda = colori::grigio;
constexpr std::uint32_t kSfondoScheda = 0x00FFFFC0;  // (192, 255, 255), the text box's own

// A right answer with a point for the decimal mark: a tick in amber with the point beside it.
constexpr std::uint32_t kColorePunto = 0x00007CC8;  // (200, 124, 0)
constexpr char kGiustoColPunto[] = "Giusto, ma in italiano si scrive %1";
// A mark out of date since the answer changed: its shape in light grey.
constexpr std::uint32_t kColoreVecchio = 0x00B4B4B4;  // (180, 180, 180)
constexpr char kVecchio[] = "%1: risposta cambiata, premi la matita per ricontrollare";
constexpr char kTolta[] = "Operazione cancellata";

// How each verdict is marked: a shape of its own, so that it reads without its colour too,
// and the words of its tooltip.
struct AspettoVerdetto {
    Verdetto esito;
    std::uint32_t colore;
    const char* parole;
};
constexpr std::array<AspettoVerdetto, 4> kAspetti = {{
    {Verdetto::giusta, kColoreGiusto, "Giusta"},                               // a tick
    {Verdetto::sbagliata, kColoreSbagliato, "Sbagliata"},                      // a cross
    {Verdetto::vuota, kColoreDaFare, "Da fare"},                               // a ring
    {Verdetto::cambiata, 0x00A21F7B, "Operazione cambiata: non la correggo"},  // purple: a "?"
}};

const AspettoVerdetto& aspetto(Verdetto esito) {
    return *std::find_if(kAspetti.begin(), kAspetti.end(),
                         [esito](const AspettoVerdetto& a) { return a.esito == esito; });
}

// The first screen line of a line of the text, in the coordinates of `in` (a widget of the
// same window); none when the text has no such line.
std::optional<QRect> rettangoloRiga(const Casella* casella, int riga, const QWidget* in) {
    if (riga < 0) {
        return std::nullopt;
    }
    const QTextBlock blocco = casella->document()->findBlockByNumber(riga);
    if (!blocco.isValid()) {
        return std::nullopt;
    }
    const QRect cursore = casella->cursorRect(QTextCursor(blocco));
    const QPoint alto = casella->viewport()->mapTo(casella->window(), cursore.topLeft());
    const QPoint basso = casella->viewport()->mapTo(casella->window(), cursore.bottomLeft());
    return QRect(in->mapFrom(in->window(), alto), in->mapFrom(in->window(), basso));
}

// The middle of the first screen line of a line of the text, in the coordinates of `in`.
std::optional<int> centroRiga(const Casella* casella, int riga, const QWidget* in) {
    if (const auto r = rettangoloRiga(casella, riga, in)) {
        return r->center().y();
    }
    return std::nullopt;
}

void disegnaSegno(QPainter& pittore, const Segno& segno) {
    QColor colore = numerello::colore(segno.colPunto ? kColorePunto : aspetto(segno.esito).colore);
    if (segno.vecchio) {
        colore = numerello::colore(kColoreVecchio);
    }
    QPen penna(colore, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pittore.setPen(penna);
    pittore.setBrush(Qt::NoBrush);
    const QRectF posto = segno.posto;
    const QRectF r = posto.adjusted(1, 1, -1, -1);
    if (segno.tolta) {
        // A small wedge pointing at the gap in the text where the operation stood.
        pittore.setPen(Qt::NoPen);
        pittore.setBrush(colore);
        pittore.drawPolygon(QPolygonF({QPointF(posto.left(), posto.center().y()),
                                       QPointF(posto.right(), posto.top()),
                                       QPointF(posto.right(), posto.bottom())}));
        return;
    }
    switch (segno.esito) {
        case Verdetto::giusta: {
            disegnaForma(pittore, Forma::spunta, r);
            if (segno.colPunto) {
                pittore.setPen(Qt::NoPen);
                pittore.setBrush(colore);
                pittore.drawEllipse(QPointF(r.right(), r.bottom()), 1.6, 1.6);
            }
            break;
        }
        case Verdetto::sbagliata:
            disegnaForma(pittore, Forma::croce, r);
            break;
        case Verdetto::vuota:
            penna.setWidthF(1.4);
            pittore.setPen(penna);
            disegnaForma(pittore, Forma::cerchio, r);
            break;
        case Verdetto::cambiata: {
            QFont font = pittore.font();
            font.setBold(true);
            font.setPixelSize(static_cast<int>(posto.height()) + 4);
            pittore.setFont(font);
            pittore.drawText(posto.adjusted(-2, -2, 2, 2), Qt::AlignCenter, QStringLiteral("?"));
            break;
        }
    }
}

}  // namespace

// ---- Margine --------------------------------------------------------------------------------

Margine::Margine(Casella* casella) : QWidget(casella), casella_(casella) {
    setObjectName(QStringLiteral("margine"));
    setAccessibleName(QStringLiteral("Correzione"));
    colloca();
    casella->viewport()->installEventFilter(this);
    // The margin has the colour of the text box's writing area, and its pointer: a click here
    // writes at the end of the line beside it.
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, casella->palette().color(QPalette::Base));
    setPalette(tavolozza);
    setAutoFillBackground(true);
    setCursor(Qt::IBeamCursor);
    hide();
}

void Margine::colloca() {
    const QRect area = casella_->viewport()->geometry();
    setGeometry(area.right() + 1, area.top(), kLarghezza, area.height());
}

bool Margine::eventFilter(QObject* oggetto, QEvent* event) {
    if (event->type() == QEvent::Resize || event->type() == QEvent::Move) {
        colloca();
    }
    return QWidget::eventFilter(oggetto, event);
}

void Margine::imposta(const Correzione& correzione, const std::vector<bool>& vecchi,
                      const std::vector<QString>& consigli) {
    correzione_ = correzione;
    vecchi_ = vecchi;
    vecchi_.resize(correzione_.operazioni.size(), false);
    consigli_ = consigli;
    consigli_.resize(correzione_.operazioni.size());
    QStringList descrizione;
    for (std::size_t i = 0; i < correzione_.operazioni.size(); ++i) {
        descrizione.append(QStringLiteral("%1: %2").arg(i + 1).arg(parole(i)));
    }
    setAccessibleDescription(descrizione.join(QStringLiteral("; ")));
    update();
}

QString Margine::parole(std::size_t operazione) const {
    const OperazioneCorretta& o = correzione_.operazioni[operazione];
    QString dette = QString::fromLatin1(aspetto(o.esito).parole);
    if (o.esito == Verdetto::giusta && o.colPunto) {
        dette = QString::fromLatin1(kGiustoColPunto).arg(testo(o.soluzione));
    }
    // The coach speaks only of the answer it was asked about: not once it has changed.
    if (o.esito == Verdetto::sbagliata && !consigli_[operazione].isEmpty() &&
        !vecchi_[operazione]) {
        dette = QString::fromLatin1(kSbagliataConsiglio).arg(consigli_[operazione]);
    }
    if (o.riga < 0) {
        dette = QString::fromLatin1(kTolta);
    }
    if (vecchi_[operazione]) {
        dette = QString::fromLatin1(kVecchio).arg(dette);
    }
    return dette;
}

std::vector<Segno> Margine::segni() const {
    std::vector<Segno> segni;
    const auto& operazioni = correzione_.operazioni;
    for (std::size_t i = 0; i < operazioni.size(); ++i) {
        const OperazioneCorretta& o = operazioni[i];
        Segno segno{o.esito, {}, o.esito == Verdetto::giusta && o.colPunto, vecchi_[i], false};
        if (const auto y = centroRiga(casella_, o.riga, this)) {
            segno.posto = QRect(width() - kAriaSegno - kLatoSegno, *y - kLatoSegno / 2, kLatoSegno,
                                kLatoSegno);
            segni.push_back(segno);
            continue;
        }
        // A deleted operation: between the line of the one before and that of the one after.
        std::optional<QRect> prima;
        std::optional<QRect> dopo;
        for (std::size_t k = i; k-- > 0 && !prima;) {
            prima = rettangoloRiga(casella_, operazioni[k].riga, this);
        }
        for (std::size_t k = i + 1; k < operazioni.size() && !dopo; ++k) {
            dopo = rettangoloRiga(casella_, operazioni[k].riga, this);
        }
        int confine =
            mapFrom(window(), casella_->viewport()->mapTo(window(), QPoint(0, 0))).y() + 1;
        if (prima && dopo) {
            confine = (prima->center().y() + dopo->center().y() + 1) / 2;
        } else if (prima) {
            confine = prima->bottom() + 1;
        } else if (dopo) {
            confine = dopo->top();
        }
        segno.tolta = true;
        segno.posto = QRect(kAriaSegno, confine - kLatoSegno / 2, kLatoSegno, kLatoSegno);
        segni.push_back(segno);
    }
    return segni;
}

void Margine::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    for (const Segno& s : segni()) {
        disegnaSegno(pittore, s);
    }
}

void Margine::mousePressEvent(QMouseEvent* event) {
    if (event->button() != Qt::LeftButton) {
        QWidget::mousePressEvent(event);
        return;
    }
    // A pupil clicks beside a line to write its answer at its end.
    const QPoint nellaCasella = casella_->viewport()->mapFrom(
        window(), mapTo(window(), QPoint(0, event->position().toPoint().y())));
    QTextCursor cursore = casella_->cursorForPosition(QPoint(0, nellaCasella.y()));
    cursore.movePosition(QTextCursor::EndOfBlock);
    casella_->setTextCursor(cursore);
    casella_->setFocus(Qt::MouseFocusReason);
    event->accept();
}

bool Margine::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* aiuto = static_cast<QHelpEvent*>(event);
        const std::vector<Segno> tutti = segni();
        // The mark under the pointer; else the one level with it, anywhere across the margin.
        for (const bool soloAltezza : {false, true}) {
            for (std::size_t i = 0; i < tutti.size(); ++i) {
                const QPoint punto(soloAltezza ? tutti[i].posto.center().x() : aiuto->pos().x(),
                                   aiuto->pos().y());
                if (tutti[i].posto.adjusted(-1, -1, 1, 1).contains(punto)) {
                    QToolTip::showText(aiuto->globalPos(), parole(i), this);
                    return true;
                }
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// ---- SchedaSoluzioni -----------------------------------------------------------------------

SchedaSoluzioni::SchedaSoluzioni(QWidget* parent, Casella* casella)
    : QWidget(parent), casella_(casella) {
    setObjectName(QStringLiteral("soluzioni"));
    setAccessibleName(QString::fromLatin1(kNomeSoluzioni));
    setToolTip(QString::fromLatin1(kNomeSoluzioni));
    setFont(casella->font());
    hide();
}

void SchedaSoluzioni::imposta(const Correzione& correzione) {
    correzione_ = correzione;
    int larghezza = 0;
    QStringList descrizione;
    for (std::size_t i = 0; i < correzione_.operazioni.size(); ++i) {
        const QString s = testo(correzione_.operazioni[i].soluzione);
        larghezza = std::max(larghezza, fontMetrics().horizontalAdvance(s));
        descrizione.append(QStringLiteral("%1: %2").arg(i + 1).arg(s));
    }
    setAccessibleDescription(descrizione.join(QStringLiteral("; ")));
    // Left of the box, against it, over the edge of the mascot's picture: there it covers no
    // control and none of the pupil's text (at the right stand the kinds).
    const QRect box = casella_->geometry();
    const int destra = box.left() - kStaccoScheda;
    const int w = std::min(larghezza + 2 * kAriaScheda, destra - kMargineFinestra);
    setGeometry(destra - w, box.top(), w, box.height());
    update();
}

std::vector<std::pair<QString, QRect>> SchedaSoluzioni::righe() const {
    std::vector<std::pair<QString, QRect>> righe;
    const int alta = fontMetrics().height();
    for (const OperazioneCorretta& c : correzione_.operazioni) {
        const auto y = centroRiga(casella_, c.riga, this);
        if (y && !c.soluzione.empty()) {
            righe.emplace_back(testo(c.soluzione),
                               QRect(kAriaScheda, *y - alta / 2, width() - 2 * kAriaScheda, alta));
        }
    }
    return righe;
}

void SchedaSoluzioni::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setPen(colore(kBordoScheda));
    pittore.setBrush(colore(kSfondoScheda));
    pittore.drawRect(rect().adjusted(0, 0, -1, -1));
    pittore.setPen(colore(colori::blu));
    pittore.setClipRect(rect().adjusted(1, 1, -1, -1));
    for (const auto& [s, posto] : righe()) {
        pittore.drawText(posto, Qt::AlignRight | Qt::AlignVCenter, s);
    }
}

// ---- Pratica --------------------------------------------------------------------------------

Pratica::Pratica(QWidget* finestra, Casella* casella, Fumetto* fumetto_)
    : QObject(finestra), casella_(casella), fumetto(fumetto_) {
    setObjectName(QStringLiteral("pratica"));
    cmdsoluzioni = pulsanteImmagine(finestra, "cmdsoluzioni", kCmdsoluzioni, kRisorsaSoluzioni,
                                    QString::fromLatin1(kNomeSoluzioni));
    cmdsoluzioni->setCheckable(true);
    cmdcorreggi = pulsanteImmagine(finestra, "cmdcorreggi", kCmdcorreggi, kRisorsaCorreggi,
                                   QString::fromLatin1(kNomeCorreggi));
    cmdcorreggi->setToolTip(QString::fromLatin1(kSuggerimentoCorreggi));
    // Nothing to check until a kind has filled the box, and no solutions before a first try.
    cmdsoluzioni->setEnabled(false);
    cmdcorreggi->setEnabled(false);

    lblpunteggio = new QLabel(finestra);
    lblpunteggio->setObjectName(QStringLiteral("lblpunteggio"));
    lblpunteggio->setGeometry(pixel(kPunteggio));
    lblpunteggio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblpunteggio->setFont(carattere(famiglie::comicSansMs, kPuntiPunteggio));
    lblpunteggio->hide();

    lblaiuto = new QLabel(QString::fromUtf8(kAiutoTesto), finestra);
    lblaiuto->setObjectName(QStringLiteral("lblaiuto"));
    lblaiuto->setGeometry(pixel(kAiuto));
    lblaiuto->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblaiuto->setFont(carattere(famiglie::comicSansMs, kPuntiAiuto));
    lblaiuto->hide();

    lblsviste = new QLabel(finestra);
    lblsviste->setObjectName(QStringLiteral("lblsviste"));
    lblsviste->setGeometry(pixel(kPostoSviste));
    lblsviste->setAlignment(Qt::AlignRight | Qt::AlignTop);
    scriviSviste(lblsviste, QString());
    lblsviste->hide();

    margine = new Margine(casella);
    soluzioni = new SchedaSoluzioni(finestra, casella);
    confine_ = cmdsoluzioni;

    // Tab moves on to the next control: a practice page has no use for tab characters.
    casella->setTabChangesFocus(true);
    for (const Qt::Key invio : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* scorciatoia = new QShortcut(QKeySequence(Qt::CTRL | invio), finestra);
        scorciatoie_.push_back(scorciatoia);
        connect(scorciatoia, &QShortcut::activated, cmdcorreggi, &QPushButton::click);
    }
    connect(cmdcorreggi, &QPushButton::clicked, this, &Pratica::correggiClick);
    connect(cmdsoluzioni, &QPushButton::toggled, this, &Pratica::soluzioniClick);
    connect(casella, &QPlainTextEdit::textChanged, this, &Pratica::testoCambiato);
    // Marks and results follow their lines when the text scrolls or reflows.
    connect(casella, &QPlainTextEdit::updateRequest, margine, [this] {
        margine->update();
        soluzioni->update();
    });
}

void Pratica::setPostoMascotte(const QRect& posto) {
    postoMascotte_ = posto;
}

void Pratica::setConfine(QWidget* confine) {
    confine_ = confine;
    mostraSviste();
}

void Pratica::attiva(bool attivo) {
    attivo_ = attivo;
    casella_->setVisible(attivo);
    cmdcorreggi->setVisible(attivo);
    cmdsoluzioni->setVisible(attivo);
    for (QShortcut* s : scorciatoie_) {
        s->setEnabled(attivo);
    }
    lblpunteggio->setVisible(attivo && corretta_);
    lblaiuto->setVisible(attivo && !corretta_ && !operazioni_.empty());
    margine->setVisible(attivo && corretta_);
    soluzioni->setVisible(attivo && cmdsoluzioni->isChecked());
    if (!attivo) {
        fumetto->hide();
        lblsviste->hide();
    } else {
        mostraSviste();
    }
}

void Pratica::nuoveOperazioni(std::vector<std::string> operazioni) {
    operazioni_ = std::move(operazioni);
    lette_.clear();
    for (const std::string& o : operazioni_) {
        lette_.push_back(leggiOperazione(o));
    }
    corretta_ = false;
    pagina_ = casella_->toPlainText();
    correzione_ = {};
    vecchi_.clear();
    consigli_.clear();
    sviste_.clear();
    consigliata_.reset();
    lblsviste->hide();
    margine->hide();
    casella_->setViewportMargins(0, 0, 0, 0);
    lblpunteggio->hide();
    lblpunteggio->clear();
    lblaiuto->setVisible(attivo_ && !operazioni_.empty());
    fumetto->hide();
    cmdsoluzioni->setChecked(false);
    cmdsoluzioni->setEnabled(false);
    cmdcorreggi->setEnabled(!operazioni_.empty());
}

bool Pratica::risposteScritte() const {
    if (operazioni_.empty()) {
        return false;
    }
    const QString ora = casella_->toPlainText();
    return ora != pagina_ && !ora.trimmed().isEmpty();
}

void Pratica::correggiClick() {
    if (operazioni_.empty()) {
        return;
    }
    correzione_ = correggi(operazioni_, casella_->toPlainText().toStdString());
    corretta_ = true;
    vecchi_.assign(correzione_.operazioni.size(), false);
    // The coach looks at every wrong answer; it stays silent when no slip explains one.
    consigli_.assign(correzione_.operazioni.size(), QString());
    std::vector<EsitoOperazione> esiti(correzione_.operazioni.size());
    std::vector<std::string> frasi(correzione_.operazioni.size());
    std::vector<Svista> trovate;
    for (std::size_t i = 0; i < correzione_.operazioni.size(); ++i) {
        const OperazioneCorretta& o = correzione_.operazioni[i];
        EsitoOperazione& e = esiti[i];
        e.verdetto = o.esito;
        e.colPunto = o.colPunto;
        e.risposta = testo(o.risposta).trimmed().toStdString();
        if (o.esito != Verdetto::sbagliata) {
            continue;
        }
        if (!lette_[i]) {
            continue;
        }
        if (auto diagnosi = diagnostica(*lette_[i], o.risposta)) {
            consigli_[i] = testo(diagnosi->frase);
            trovate.push_back(diagnosi->svista);
            e.svista = diagnosi->svista;
            e.luogo = diagnosi->luogo;
            frasi[i] = std::move(diagnosi->frase);
        }
    }
    quaderno().assicura(operazioni_);
    quaderno().controllaRiga(QDateTime::currentMSecsSinceEpoch(), std::move(esiti),
                             std::move(frasi));
    consigliata_ = quaderno().fine().consigliata;
    sviste_ = testo(riassunto(trovate));
    // The marks take a margin of their own; the box is wide enough for the lines, answers and
    // all, to fit beside it.
    casella_->setViewportMargins(0, 0, Margine::kLarghezza, 0);
    margine->imposta(correzione_, vecchi_, consigli_);
    margine->show();
    mostraPunteggio();
    lblaiuto->hide();
    cmdsoluzioni->setEnabled(true);
    fumetto->dici(quaderno().fine(), postoMascotte_);
    if (cmdsoluzioni->isChecked()) {
        // The teacher's card stays over a long bubble that reaches it.
        soluzioni->imposta(correzione_);
        soluzioni->raise();
    }
    mostraSviste();
    controllata();
}

void Pratica::mostraSviste() {
    QRect posto = pixel(kPostoSviste);
    posto.setRight(confine_->geometry().left() - kStaccoSviste);
    lblsviste->setGeometry(posto);
    scriviSviste(lblsviste, sviste_);
    lblsviste->setVisible(attivo_ && corretta_ && cmdsoluzioni->isChecked() && !sviste_.isEmpty());
}

void Pratica::mostraPunteggio() {
    QString punteggio = testo(correzione_.punteggio());
    if (std::find(vecchi_.begin(), vecchi_.end(), true) != vecchi_.end()) {
        punteggio = QString::fromLatin1(kDaRicontrollare).arg(punteggio);
    }
    lblpunteggio->setText(punteggio);
    lblpunteggio->setAccessibleDescription(margine->accessibleDescription());
    lblpunteggio->show();
}

void Pratica::soluzioniClick(bool mostra) {
    if (mostra && !operazioni_.empty()) {
        quaderno().assicura(operazioni_);
        quaderno().soluzioniMostrate();
        soluzioni->imposta(correggi(operazioni_, casella_->toPlainText().toStdString()));
        soluzioni->raise();
        soluzioni->show();
    } else {
        soluzioni->hide();
    }
    mostraSviste();
}

void Pratica::testoCambiato() {
    if (operazioni_.empty()) {
        return;
    }
    if (!corretta_ && !cmdsoluzioni->isChecked()) {
        return;
    }
    // The verdicts stay those of the last check until the next one; the lines they belong to
    // are found again, and a mark whose answer or operation is no longer as it was checked is
    // out of date (written back as it was, it is good again).
    const Correzione ora = correggi(operazioni_, casella_->toPlainText().toStdString());
    if (corretta_) {
        for (std::size_t i = 0; i < ora.operazioni.size(); ++i) {
            OperazioneCorretta& allora = correzione_.operazioni[i];
            const OperazioneCorretta& adesso = ora.operazioni[i];
            const bool cambiata =
                adesso.risposta != allora.risposta || (adesso.riga < 0) != (allora.riga < 0) ||
                (adesso.esito == Verdetto::cambiata) != (allora.esito == Verdetto::cambiata);
            vecchi_[i] = cambiata;
            allora.riga = adesso.riga;
        }
        margine->imposta(correzione_, vecchi_, consigli_);
        mostraPunteggio();
        // The mascot stops talking about an answer the pupil has changed.
        if (consigliata_ && vecchi_[*consigliata_]) {
            fumetto->hide();
        }
    }
    if (cmdsoluzioni->isChecked()) {
        soluzioni->imposta(ora);
    }
}

}  // namespace numerello
