// SPDX-License-Identifier: GPL-3.0-or-later
#include "pratica.h"

#include "aspetto.h"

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

// The score, under the text box, in the lettering of the range's name above it.
constexpr Twip kPunteggio{3600, 4170, 3015, 330};
constexpr qreal kPuntiPunteggio = 12;

// The mascot's speech bubble, over the mascot's box, left of the title banner.
constexpr Twip kFumetto{240, 150, 3150, 780};
constexpr int kCodaFumetto = 10;  // pixels of the bubble's tail under its body
constexpr qreal kPuntiFumetto = 11;
constexpr char kTutteGiuste[] = "Tutte giuste! Che bravura!";

// The margin of marks inside the text box, and the solutions card beside it.
constexpr int kLarghezzaMargine = 16;  // pixels
constexpr int kLatoSegno = 10;         // pixels
constexpr int kAriaScheda = 6;         // pixels between the card's edge and its texts
constexpr int kStaccoScheda = 3;       // pixels between the card and the text box
constexpr std::uint32_t kBordoScheda = colori::grigio;
constexpr std::uint32_t kSfondoScheda = 0x00FFFFC0;  // (192, 255, 255), the text box's own
constexpr std::uint32_t kBordoFumetto = 0x0037415D;  // (93, 65, 55), brown as the pictures'
constexpr std::uint32_t kSfondoFumetto = colori::bianco;

// How each verdict is marked: a shape of its own, so that it reads without its colour too,
// and the words of its tooltip.
struct AspettoVerdetto {
    Verdetto esito;
    std::uint32_t colore;
    const char* parole;
};
constexpr std::array<AspettoVerdetto, 4> kAspetti = {{
    {Verdetto::giusta, 0x001E8C1E, "Giusta"},        // (30, 140, 30): a tick
    {Verdetto::sbagliata, 0x001414D2, "Sbagliata"},  // (210, 20, 20): a cross
    {Verdetto::vuota, 0x00707070, "Da fare"},        // (112, 112, 112): a ring
    {Verdetto::cambiata, 0x00A21F7B, "Operazione cambiata: non la correggo"},  // purple: a "?"
}};

const AspettoVerdetto& aspetto(Verdetto esito) {
    return *std::find_if(kAspetti.begin(), kAspetti.end(),
                         [esito](const AspettoVerdetto& a) { return a.esito == esito; });
}

QString testo(const std::string& s) {
    return QString::fromStdString(s);
}

// The middle of the first screen line of a line of the text, in the coordinates of `in` (a
// widget of the same window); none when the text has no such line.
std::optional<int> centroRiga(const Casella* casella, int riga, const QWidget* in) {
    if (riga < 0) {
        return std::nullopt;
    }
    const QTextBlock blocco = casella->document()->findBlockByNumber(riga);
    if (!blocco.isValid()) {
        return std::nullopt;
    }
    const QRect cursore = casella->cursorRect(QTextCursor(blocco));
    const QPoint nellaFinestra =
        casella->viewport()->mapTo(casella->window(), QPoint(0, cursore.center().y()));
    return in->mapFrom(in->window(), nellaFinestra).y();
}

void disegnaSegno(QPainter& pittore, Verdetto esito, const QRectF& posto) {
    const QColor colore = numerello::colore(aspetto(esito).colore);
    QPen penna(colore, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    pittore.setPen(penna);
    pittore.setBrush(Qt::NoBrush);
    const QRectF r = posto.adjusted(1, 1, -1, -1);
    switch (esito) {
        case Verdetto::giusta: {
            QPainterPath spunta;
            spunta.moveTo(r.left(), r.center().y());
            spunta.lineTo(r.left() + r.width() * 0.38, r.bottom());
            spunta.lineTo(r.right(), r.top());
            pittore.drawPath(spunta);
            break;
        }
        case Verdetto::sbagliata:
            pittore.drawLine(r.topLeft(), r.bottomRight());
            pittore.drawLine(r.topRight(), r.bottomLeft());
            break;
        case Verdetto::vuota:
            penna.setWidthF(1.4);
            pittore.setPen(penna);
            pittore.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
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
    const QRect dentro = casella->contentsRect();
    setGeometry(dentro.right() + 1 - kLarghezzaMargine, dentro.top(), kLarghezzaMargine,
                dentro.height());
    // The margin has the colour of the text box's writing area.
    QPalette tavolozza = palette();
    tavolozza.setColor(QPalette::Window, casella->palette().color(QPalette::Base));
    setPalette(tavolozza);
    setAutoFillBackground(true);
    hide();
}

void Margine::imposta(const Correzione& correzione) {
    correzione_ = correzione;
    QStringList descrizione;
    for (std::size_t i = 0; i < correzione_.operazioni.size(); ++i) {
        descrizione.append(QStringLiteral("%1: %2").arg(i + 1).arg(
            QString::fromLatin1(aspetto(correzione_.operazioni[i].esito).parole)));
    }
    setAccessibleDescription(descrizione.join(QStringLiteral("; ")));
    update();
}

std::vector<Segno> Margine::segni() const {
    std::vector<Segno> segni;
    for (const OperazioneCorretta& c : correzione_.operazioni) {
        if (const auto y = centroRiga(casella_, c.riga, this)) {
            segni.push_back({c.esito, QRect((width() - kLatoSegno) / 2, *y - kLatoSegno / 2,
                                            kLatoSegno, kLatoSegno)});
        }
    }
    return segni;
}

void Margine::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    for (const Segno& s : segni()) {
        disegnaSegno(pittore, s.esito, s.posto);
    }
}

bool Margine::event(QEvent* event) {
    if (event->type() == QEvent::ToolTip) {
        const auto* aiuto = static_cast<QHelpEvent*>(event);
        for (const Segno& s : segni()) {
            if (std::abs(s.posto.center().y() - aiuto->pos().y()) <= kLatoSegno / 2 + 1) {
                QToolTip::showText(aiuto->globalPos(), QString::fromLatin1(aspetto(s.esito).parole),
                                   this);
                return true;
            }
        }
        QToolTip::hideText();
        event->ignore();
        return true;
    }
    return QWidget::event(event);
}

// ---- Soluzioni ------------------------------------------------------------------------------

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
    const QRect box = casella_->geometry();
    const int w = std::min(larghezza + 2 * kAriaScheda, box.left() - kStaccoScheda);
    setGeometry(box.left() - kStaccoScheda - w, box.top(), w, box.height());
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

// ---- Fumetto --------------------------------------------------------------------------------

Fumetto::Fumetto(QWidget* parent) : QWidget(parent), testo_(QString::fromUtf8(kTutteGiuste)) {
    setObjectName(QStringLiteral("fumetto"));
    setGeometry(pixel(kFumetto));
    setFont(carattere(famiglie::comicSansMs, kPuntiFumetto, true));
    setAccessibleName(testo_);
    setToolTip(testo_);
    hide();
}

void Fumetto::mostra(const QRect& mascotte) {
    punta_ = std::clamp(mascotte.left() + mascotte.width() / 3 - x(), 2 * kCodaFumetto,
                        width() - 2 * kCodaFumetto);
    raise();
    show();
    update();
}

void Fumetto::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    const QRectF corpo = QRectF(rect()).adjusted(1, 1, -1, -1 - kCodaFumetto);
    QPainterPath nuvola;
    nuvola.addRoundedRect(corpo, corpo.height() / 2, corpo.height() / 2);
    QPainterPath coda;
    coda.moveTo(punta_ - kCodaFumetto / 2.0, corpo.bottom() - 2);
    coda.lineTo(punta_ - kCodaFumetto, height() - 1);
    coda.lineTo(punta_ + kCodaFumetto / 2.0, corpo.bottom() - 2);
    coda.closeSubpath();
    pittore.setPen(QPen(colore(kBordoFumetto), 1.5));
    pittore.setBrush(colore(kSfondoFumetto));
    pittore.drawPath(nuvola.united(coda));
    pittore.setPen(colore(colori::blu));
    pittore.drawText(corpo, Qt::AlignCenter | Qt::TextWordWrap, testo_);
}

void Fumetto::mousePressEvent(QMouseEvent* event) {
    hide();
    event->accept();
}

// ---- Pratica --------------------------------------------------------------------------------

Pratica::Pratica(QWidget* finestra, Casella* casella) : QObject(finestra), casella_(casella) {
    setObjectName(QStringLiteral("pratica"));
    cmdsoluzioni = pulsanteImmagine(finestra, "cmdsoluzioni", kCmdsoluzioni, kRisorsaSoluzioni,
                                    QString::fromLatin1(kNomeSoluzioni));
    cmdsoluzioni->setCheckable(true);
    cmdcorreggi = pulsanteImmagine(finestra, "cmdcorreggi", kCmdcorreggi, kRisorsaCorreggi,
                                   QString::fromLatin1(kNomeCorreggi));
    cmdcorreggi->setToolTip(QString::fromLatin1(kSuggerimentoCorreggi));
    // Nothing to check or solve until a kind has filled the box.
    cmdsoluzioni->setEnabled(false);
    cmdcorreggi->setEnabled(false);

    lblpunteggio = new QLabel(finestra);
    lblpunteggio->setObjectName(QStringLiteral("lblpunteggio"));
    lblpunteggio->setGeometry(pixel(kPunteggio));
    lblpunteggio->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
    lblpunteggio->setFont(carattere(famiglie::comicSansMs, kPuntiPunteggio));
    lblpunteggio->hide();

    margine = new Margine(casella);
    soluzioni = new SchedaSoluzioni(finestra, casella);
    fumetto = new Fumetto(finestra);

    for (const Qt::Key invio : {Qt::Key_Return, Qt::Key_Enter}) {
        auto* scorciatoia = new QShortcut(QKeySequence(Qt::CTRL | invio), finestra);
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

void Pratica::nuoveOperazioni(std::vector<std::string> operazioni) {
    operazioni_ = std::move(operazioni);
    corretta_ = false;
    correzione_ = {};
    margine->hide();
    casella_->setViewportMargins(0, 0, 0, 0);
    lblpunteggio->hide();
    lblpunteggio->clear();
    fumetto->hide();
    cmdsoluzioni->setChecked(false);
    cmdsoluzioni->setEnabled(true);
    cmdcorreggi->setEnabled(true);
}

void Pratica::correggiClick() {
    if (operazioni_.empty()) {
        return;
    }
    correzione_ = correggi(operazioni_, casella_->toPlainText().toStdString());
    corretta_ = true;
    casella_->setViewportMargins(0, 0, kLarghezzaMargine, 0);
    margine->imposta(correzione_);
    margine->show();

    lblpunteggio->setText(testo(correzione_.punteggio()));
    lblpunteggio->setAccessibleDescription(margine->accessibleDescription());
    lblpunteggio->show();

    if (correzione_.giuste() == static_cast<int>(correzione_.operazioni.size())) {
        fumetto->mostra(postoMascotte_);
    } else {
        fumetto->hide();
    }
    if (cmdsoluzioni->isChecked()) {
        soluzioni->imposta(correzione_);
    }
}

void Pratica::soluzioniClick(bool mostra) {
    if (mostra && !operazioni_.empty()) {
        soluzioni->imposta(correggi(operazioni_, casella_->toPlainText().toStdString()));
        soluzioni->raise();
        soluzioni->show();
    } else {
        soluzioni->hide();
    }
}

void Pratica::testoCambiato() {
    if (operazioni_.empty() || (!corretta_ && !cmdsoluzioni->isChecked())) {
        return;
    }
    // The verdicts stay those of the last check until the next one; only the lines they
    // belong to are found again.
    const Correzione ora = correggi(operazioni_, casella_->toPlainText().toStdString());
    if (corretta_) {
        for (std::size_t i = 0; i < ora.operazioni.size(); ++i) {
            correzione_.operazioni[i].riga = ora.operazioni[i].riga;
        }
        margine->imposta(correzione_);
    }
    if (cmdsoluzioni->isChecked()) {
        soluzioni->imposta(ora);
    }
}

}  // namespace numerello
