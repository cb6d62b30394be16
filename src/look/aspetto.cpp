// SPDX-License-Identifier: GPL-3.0-or-later
#include "aspetto.h"
#include "incolla.h"

#include <QApplication>
#include <QFontDatabase>
#include <QFontMetricsF>
#include <QIcon>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPixmapCache>
#include <QProxyStyle>
#include <QScreen>
#include <QStyleFactory>
#include <QSvgRenderer>

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace numerello {

QColor colore(std::uint32_t bbggrr) {
    return QColor(static_cast<int>(bbggrr & 0xFFu), static_cast<int>((bbggrr >> 8) & 0xFFu),
                  static_cast<int>((bbggrr >> 16) & 0xFFu));
}

namespace {

// The windows' fonts ask for families of their first home; where the system lacks one, a
// family of the same build stands in.
void registraSostituti() {
    static bool registrati = false;
    if (registrati) {
        return;
    }
    registrati = true;
    for (const Sostituto& s : kSostituti) {
        const QString famiglia = QString::fromLatin1(s.famiglia);
        if (!QFontDatabase::hasFamily(famiglia)) {
            QFont::insertSubstitution(famiglia, QString::fromLatin1(s.sostituto));
        }
    }
}

constexpr qreal kPuntiPiccoli = 9.75;

}  // namespace

QFont carattere(const char* famiglia, qreal punti, bool grassetto, bool corsivo) {
    registraSostituti();
    QFont font{QString::fromLatin1(famiglia)};
    font.setPointSizeF(punti);
    font.setBold(grassetto);
    font.setItalic(corsivo);
    return font;
}

QFont caratterePiccolo() {
    return carattere(famiglie::msSansSerif, kPuntiPiccoli);
}

QFont carattereTitoli() {
    // Drawn as outlines and scaled to their image, so the size only sets the outline detail.
    constexpr qreal kPunti = 48;
    QFont font = carattere(famiglie::arial, kPunti, true, true);
    font.setLetterSpacing(QFont::PercentageSpacing, 104);
    return font;
}

QFont carattereFirma() {
    constexpr qreal kPunti = 48;
    return carattere(famiglie::comicSansMs, kPunti, false, true);
}

namespace {

constexpr int kSpessoreFuoco = 1;
constexpr qreal kRientroFuoco = 4.5;  // inside the style's bevel, on the pixel grid
constexpr int kLatoPiccolo = 24;
constexpr qreal kRientroPiccolo = 2.5;

// Fusion with a focus mark that shows: its own is a faint line that a picture hides and that
// hardly shows on a yellow face, so a push button with the focus gets a dark dotted frame
// inside its face, whatever it shows.
class Stile : public QProxyStyle {
  public:
    using QProxyStyle::QProxyStyle;
    void drawControl(ControlElement elemento, const QStyleOption* opzione, QPainter* pittore,
                     const QWidget* widget) const override {
        QProxyStyle::drawControl(elemento, opzione, pittore, widget);
        if (elemento != CE_PushButton || !opzione->state.testFlag(State_HasFocus)) {
            return;
        }
        pittore->save();
        QPen tratteggio(QColor(Qt::black));
        tratteggio.setStyle(Qt::DotLine);
        tratteggio.setWidth(kSpessoreFuoco);
        pittore->setPen(tratteggio);
        pittore->setBrush(Qt::NoBrush);
        pittore->setRenderHint(QPainter::Antialiasing, false);
        // A small button (the kinds' are 17 pixels high) keeps the frame just inside its bevel.
        const qreal rientro = std::min(opzione->rect.width(), opzione->rect.height()) < kLatoPiccolo
                                  ? kRientroPiccolo
                                  : kRientroFuoco;
        pittore->drawRect(QRectF(opzione->rect).adjusted(rientro, rientro, -rientro, -rientro));
        pittore->restore();
    }
};

}  // namespace

void preparaAspetto() {
    registraSostituti();
    // Fusion paints buttons in their palette colour on every desktop, so the yellow and grey
    // buttons look the same everywhere.
    if (QStyle* stile = QStyleFactory::create(QStringLiteral("Fusion"))) {
        QApplication::setStyle(new Stile(stile));
    }
    QApplication::setWindowIcon(iconaProgramma());
    // No picture cache. Every window gives its controls palettes of their own, and the style
    // files each picture it caches under its palette's number, so every new window adds new
    // names; Qt 6.4 keeps each name it was ever given even after the picture is dropped
    // (about 9 KiB per trip through the windows, without end). Drawing the few small pictures
    // afresh costs nothing the eye can see.
    QPixmapCache::setCacheLimit(0);
}

void impostaSfondo(QWidget* widget, const QColor& sfondo) {
    QPalette tavolozza = widget->palette();
    tavolozza.setColor(QPalette::Window, sfondo);
    widget->setPalette(tavolozza);
    widget->setAutoFillBackground(true);
}

QColor sfondo(const QWidget* widget) {
    return widget->palette().color(QPalette::Window);
}

void coloraOpzione(QAbstractButton* opzione, const QColor& sfondo) {
    QPalette tavolozza = opzione->palette();
    tavolozza.setColor(QPalette::Window, sfondo);
    tavolozza.setColor(QPalette::Button, sfondo);
    opzione->setPalette(tavolozza);
    opzione->setAutoFillBackground(true);
}

void coloraTesto(QWidget* casella, const QColor& fondo, const QColor& inchiostro) {
    QPalette tavolozza = casella->palette();
    tavolozza.setColor(QPalette::Base, fondo);
    tavolozza.setColor(QPalette::Text, inchiostro);
    casella->setPalette(tavolozza);
}

void coloraPulsante(QPushButton* pulsante, const QColor& faccia) {
    QPalette tavolozza = pulsante->palette();
    tavolozza.setColor(QPalette::Button, faccia);
    pulsante->setPalette(tavolozza);
}

QColor facciaPulsante(const QPushButton* pulsante) {
    return pulsante->palette().color(QPalette::Button);
}

void centra(QWidget* finestra) {
    const QScreen* schermo = finestra->screen();
    if (schermo == nullptr) {
        return;
    }
    const QRect area = schermo->geometry();
    const QSize fuori = finestra->frameGeometry().size();
    finestra->move(area.x() + (area.width() - fuori.width()) / 2,
                   area.y() + (area.height() - fuori.height()) / 2);
}

void porta(QWidget* finestra) {
    finestra->show();
    finestra->raise();
    finestra->activateWindow();
}

QIcon iconaProgramma() {
    // Bitmaps drawn from the SVG when building: showing a window draws nothing of it. They are
    // read when a window first shows the icon.
    QIcon icona;
    for (const int lato : {NUMERELLO_LATI_ICONA}) {
        icona.addFile(QStringLiteral(":/artwork/icona-%1.png").arg(lato), QSize(lato, lato));
    }
    return icona;
}

// ---- Linea ----------------------------------------------------------------------------------

namespace {

// The line's rectangle: the pen is centred on the segment and reaches half its width past
// each end, so that the segments of the outline meet at the corners.
QRect rettangoloLinea(const QLine& tratto, int spessore) {
    const int x1 = tratto.x1();
    const int y1 = tratto.y1();
    const int x2 = tratto.x2();
    const int y2 = tratto.y2();
    const int mezzo = spessore / 2;
    const int sinistra = std::min(x1, x2) - mezzo;
    const int alto = std::min(y1, y2) - mezzo;
    return QRect(sinistra, alto, std::abs(x2 - x1) + spessore, std::abs(y2 - y1) + spessore);
}

}  // namespace

Linea::Linea(QWidget* parent, const Segmento& segmento, int spessore)
    : QWidget(parent),
      colore_(numerello::colore(segmento.colore)),
      spessore_(spessore),
      tratto_(pixel(segmento.x1), pixel(segmento.y1), pixel(segmento.x2), pixel(segmento.y2)) {
    setObjectName(QString::fromLatin1(segmento.nome));
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setGeometry(rettangoloLinea(tratto_, spessore));
    lower();
}

void Linea::setTratto(const QLine& tratto) {
    tratto_ = tratto;
    setGeometry(rettangoloLinea(tratto_, spessore_));
}

void Linea::paintEvent(QPaintEvent*) {
    QPainter pittore(this);
    pittore.fillRect(rect(), colore_);
}

// ---- Etichetta ------------------------------------------------------------------------------

Etichetta::Etichetta(QWidget* parent, const char* nome, Twip posto, const QString& testo)
    : QLabel(testo, parent) {
    setObjectName(QString::fromLatin1(nome));
    setGeometry(pixel(posto));
    setAutoFillBackground(false);
}

void Etichetta::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton) {
        premuta_ = true;
        event->accept();
        return;
    }
    QLabel::mousePressEvent(event);
}

void Etichetta::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && premuta_) {
        premuta_ = false;
        event->accept();
        if (rect().contains(event->position().toPoint())) {
            emit clicked();
        }
        return;
    }
    QLabel::mouseReleaseEvent(event);
}

// ---- Riquadro -------------------------------------------------------------------------------

Riquadro::Riquadro(QWidget* parent, const char* nome, Twip posto) : QWidget(parent) {
    setObjectName(QString::fromLatin1(nome));
    setGeometry(pixel(posto));
}

void Riquadro::setImmagine(const Immagine& immagine) {
    immagine_ = immagine;
    delete disegno_;
    disegno_ = immagine_.isNull() ? nullptr : new QSvgRenderer(immagine_.risorsa, this);
    if (disegno_ != nullptr && immagine_.dimensione.isEmpty()) {
        immagine_.dimensione = disegno_->defaultSize();
    }
    update();
}

void Riquadro::paintEvent(QPaintEvent*) {
    if (disegno_ == nullptr) {
        return;
    }
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    disegno_->render(&pittore, QRectF(QPointF(0, 0), QSizeF(immagine_.dimensione)));
}

// ---- Scritta --------------------------------------------------------------------------------

Scritta::Scritta(QWidget* parent, const char* nome, Twip posto, const QString& testo,
                 const QColor& inchiostro, const QFont& font)
    : QWidget(parent), testo_(testo), inchiostro_(inchiostro), font_(font) {
    setObjectName(QString::fromLatin1(nome));
    setGeometry(pixel(posto));
    setAccessibleName(testo_);
}

void Scritta::paintEvent(QPaintEvent*) {
    QPainterPath tracciato;
    tracciato.addText(0, 0, font_, testo_);
    const QRectF ingombro = tracciato.boundingRect();
    if (ingombro.isEmpty()) {
        return;
    }
    // The lettering fills the image as far as its proportions allow, centred, with a pixel
    // of air all round.
    const QRectF spazio = QRectF(rect()).adjusted(1, 1, -1, -1);
    const qreal scala =
        std::min(spazio.width() / ingombro.width(), spazio.height() / ingombro.height());
    QPainter pittore(this);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.translate(spazio.center());
    pittore.scale(scala, scala);
    pittore.translate(-ingombro.center());
    pittore.fillPath(tracciato, inchiostro_);
}

// ---- RigheElenco ---------------------------------------------------------------------------

void RigheElenco::paint(QPainter* painter, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const {
    QStyleOptionViewItem riga = option;
    const bool fuoco = riga.state.testFlag(QStyle::State_HasFocus);
    riga.state.setFlag(QStyle::State_HasFocus, false);
    QStyledItemDelegate::paint(painter, riga, index);
    if (fuoco) {
        painter->save();
        const bool scelta = riga.state.testFlag(QStyle::State_Selected);
        QPen tratteggio(riga.palette.color(scelta ? QPalette::HighlightedText : QPalette::Text));
        tratteggio.setStyle(Qt::DotLine);
        painter->setPen(tratteggio);
        painter->setBrush(Qt::NoBrush);
        painter->drawRect(QRectF(riga.rect).adjusted(0.5, 0.5, -0.5, -0.5));
        painter->restore();
    }
}

// ---- Picture buttons ------------------------------------------------------------------------

PulsanteImmagine::PulsanteImmagine(QWidget* parent, const char* nome, Twip posto,
                                   const char* risorsa, const QString& suggerimento)
    : QPushButton(parent) {
    setObjectName(QString::fromLatin1(nome));
    setGeometry(pixel(posto));
    // The picture is shown at the size its file declares.
    const QString percorso = QString::fromLatin1(risorsa);
    setIcon(QIcon(percorso));
    setIconSize(QSvgRenderer(percorso).defaultSize());
    setToolTip(suggerimento);
    setAccessibleName(suggerimento);
    coloraPulsante(this, colore(colori::giallo));
    // Enter presses the button that has the focus.
    setAutoDefault(true);
}

QPushButton* pulsanteImmagine(QWidget* parent, const char* nome, Twip posto, const char* risorsa,
                              const QString& suggerimento) {
    return new PulsanteImmagine(parent, nome, posto, risorsa, suggerimento);
}

Scritta* firma(QWidget* parent, const char* nome) {
    return new Scritta(parent, nome, kPostoFirma, QString::fromLatin1(kFirma),
                       colore(colori::inchiostro), carattereFirma());
}

// ---- Casella --------------------------------------------------------------------------------

Casella::Casella(QWidget* parent, const char* nome, Twip posto) : QPlainTextEdit(parent) {
    setObjectName(QString::fromLatin1(nome));
    setGeometry(pixel(posto));
    // Clipboard data without text would end the program on paste.
    proteggiIncolla(this);
    // Lines never scroll sideways: one too long goes on below, and the box scrolls down.
    setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setLineWrapMode(QPlainTextEdit::WidgetWidth);
    setWordWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
}

void Casella::setCarattere(const QFont& carattere) {
    setFont(carattere);
}

int Casella::larghezzaPer(const QString& riga, int margineDestro) const {
    // The line, the document's margins and the cursor, inside the frame, beside the margin and
    // the scroll bar.
    const qreal testo = QFontMetricsF(font()).horizontalAdvance(riga);
    const int cornice = width() - contentsRect().width();
    const int barra = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
    return static_cast<int>(std::ceil(testo + 2 * document()->documentMargin())) + cursorWidth() +
           1 + cornice + margineDestro + barra;
}

QString Casella::text() const {
    QString testo = toPlainText();
    testo.replace(QLatin1Char('\n'), QStringLiteral("\r\n"));
    return testo;
}

void Casella::setText(const QString& testo) {
    QString righe = testo;
    righe.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    setPlainText(righe);
}

void preparaFinestra(QWidget* finestra, const char* nome, const char* titolo,
                     std::uint32_t sfondo) {
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    finestra->setObjectName(QString::fromLatin1(nome));
    finestra->setWindowTitle(QString::fromLatin1(titolo));
    finestra->setWindowIcon(iconaProgramma());
    impostaSfondo(finestra, colore(sfondo));
}

}  // namespace numerello
