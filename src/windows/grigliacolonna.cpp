// SPDX-License-Identifier: GPL-3.0-or-later
#include "grigliacolonna.h"

#include "aspetto.h"
#include "disegnogriglia.h"
#include "pennelloqt.h"
#include "segni.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

namespace numerello {

namespace {

// Pixels round the grid: the paper's own margin already parts it from the frame, and every
// pixel more is taken from the squares of the tallest operations.
constexpr int kAria = 3;
// Background of the whole widget, painted even when there is no operation to show.
constexpr std::uint32_t kCarta = colori::bianco;
// Ink of the characters the program wrote by showing a step (squares whose `chi` is
// `Chi::mostrato`), so they stay apart from the pupil's blue.
constexpr std::uint32_t kInchiostroMostrato = 0x00007CC8;  // (200, 124, 0): shown by the program
// Fills the squares of the step in `illuminato`, but only those that carry no mark; a mark's tint
// wins.
constexpr std::uint32_t kLuceMostrato = 0x00B0F0FF;        // (255, 240, 176): the step just shown
// Frame of the cursor's square, drawn faded when the grid does not have the focus.
constexpr std::uint32_t kCursore = 0x000080FF;             // (255, 128, 0)

// How a mark looks: a tint of the square and a sign in its top right corner, so that it reads
// without its colour too.
struct AspettoMarchio {
    Marchio segno;
    std::uint32_t tinta;
    std::uint32_t colore;
    Forma forma;
};
// Only these three marks have a look; any other `Marchio` finds no entry, so its square gets
// neither a tint nor a sign.
constexpr std::array<AspettoMarchio, 3> kSegni = {{
    {Marchio::giusto, 0x00C8F0C8, kColoreGiusto, Forma::spunta},       // light green
    {Marchio::sbagliato, 0x00C8C8FF, kColoreSbagliato, Forma::croce},  // light red
    {Marchio::manca, 0x00E6E6E6, kColoreDaFare, Forma::cerchio},       // light grey
}};

const AspettoMarchio* aspetto(Marchio s) {
    const auto* a = std::find_if(kSegni.begin(), kSegni.end(),
                                 [s](const AspettoMarchio& x) { return x.segno == s; });
    return a == kSegni.end() ? nullptr : a;
}

// The sign's side is a third of the square, never under 6 pixels, set 1 pixel in from the top
// right corner. A 40-pixel square gives a side of 13.6 and a pen of 3.0; a 12-pixel square gives
// 4.1, raised to 6, and a pen of 1.5, since 6 / 4.5 is under that floor.
void disegnaSegno(QPainter& p, Marchio segno, const QRectF& quadretto) {
    const AspettoMarchio* a = aspetto(segno);
    if (a == nullptr) {
        return;
    }
    const qreal l = std::max(6.0, quadretto.width() * 0.34);
    const QRectF r(quadretto.right() - l - 1, quadretto.top() + 1, l, l);
    p.setPen(QPen(colore(a->colore), std::max(1.5, l / 4.5), Qt::SolidLine, Qt::RoundCap));
    disegnaForma(p, a->forma, r);
}

}  // namespace

// Strong focus lets both Tab and a click bring the keys here.
GrigliaColonna::GrigliaColonna(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("griglia"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Operazione in colonna"));
}

// Passes the required-carries flag on to the model and puts its cursor on the first square, so
// setting the same operation again also sends the cursor back to the start.
void GrigliaColonna::setLavagna(Lavagna* lavagna) {
    lavagna_ = lavagna;
    if (lavagna_ != nullptr) {
        lavagna_->riportiObbligatori = riportiObbligatori_;
        lavagna_->alPrimo();
    }
    update();
}

// Goes through `setLavagna` so the flag reaches the model at once; as a side effect the cursor
// returns to the first square.
void GrigliaColonna::setRiportiObbligatori(bool obbligatori) {
    riportiObbligatori_ = obbligatori;
    setLavagna(lavagna_);
}

Posto GrigliaColonna::cursore() const {
    return lavagna_ != nullptr ? lavagna_->cursore : Posto{};
}

void GrigliaColonna::setCursore(Posto posto) {
    if (lavagna_ != nullptr && lavagna_->metti(posto)) {
        update();
    }
}

// The largest square that fits both ways after `kAria` on each side, with `max(1, …)` keeping an
// empty grid from dividing by zero. For a 600 x 300 widget and a grid of 10 columns by 5 rows:
// (600 - 6) / 10 = 59 and (300 - 6) / 5 = 58, so 58. A very small widget still gets 8-pixel
// squares, which can then run past its edges.
int GrigliaColonna::lato() const {
    if (lavagna_ == nullptr) {
        return kLatoMassimo;
    }
    const Griglia& g = lavagna_->soluzione;
    const int l = std::min((width() - 2 * kAria) / std::max(1, g.colonne),
                           (height() - 2 * kAria) / std::max(1, g.righe));
    return std::clamp(l, 8, kLatoMassimo);
}

// Centres the grid; when `lato` is held at 8 and the grid is wider than the widget, the origin
// goes negative.
QPoint GrigliaColonna::origine() const {
    if (lavagna_ == nullptr) {
        return {};
    }
    const Griglia& g = lavagna_->soluzione;
    const int l = lato();
    return {(width() - g.colonne * l) / 2, (height() - g.righe * l) / 2};
}

QRect GrigliaColonna::rettangolo(int riga, int colonna) const {
    const int l = lato();
    const QPoint o = origine();
    return {o.x() + colonna * l, o.y() + riga * l, l, l};
}

bool GrigliaColonna::scrivibile(int riga, int colonna) const {
    return lavagna_ != nullptr && lavagna_->scrivibile(riga, colonna);
}

bool GrigliaColonna::obbligatorio(int riga, int colonna) const {
    return lavagna_ != nullptr && lavagna_->obbligatorio(riga, colonna);
}

void GrigliaColonna::toccato() {
    emit scritto();
    update();
}

void GrigliaColonna::keyPressEvent(QKeyEvent* event) {
    // Any modifier other than Shift or the keypad sends the key on to the widget's parent
    // handling, so shortcuts with Ctrl or Alt are not written as digits.
    if (lavagna_ == nullptr || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    Lavagna& l = *lavagna_;
    const QString t = event->text();
    // Only ASCII digits get through, because the character is cast straight to `char` for the
    // model.
    if (t.size() == 1 && t.front().isDigit() && t.front().unicode() < 128) {
        if (l.scriviCifra(static_cast<char>(t.front().unicode()))) {
            toccato();
        }
        return;
    }
    // A dot is taken as the decimal comma too, as the keypad gives one or the other.
    if (t == QStringLiteral(",") || t == QStringLiteral(".")) {
        if (l.scriviVirgola()) {
            toccato();
        }
        return;
    }
    switch (event->key()) {
        // Rubbing out always emits `scritto`, even when there was nothing to rub out; the arrows
        // below only move the cursor and repaint without telling anyone.
        case Qt::Key_Backspace:
            l.indietro();
            toccato();
            return;
        case Qt::Key_Delete:
            l.cancella();
            toccato();
            return;
        case Qt::Key_Left:
            l.spostaVerso(0, -1);
            break;
        case Qt::Key_Right:
            l.spostaVerso(0, 1);
            break;
        case Qt::Key_Up:
            l.spostaVerso(-1, 0);
            break;
        case Qt::Key_Down:
            l.spostaVerso(1, 0);
            break;
        default:
            QWidget::keyPressEvent(event);
            return;
    }
    update();
}

bool GrigliaColonna::focusNextPrevChild(bool avanti) {
    // Tab goes through the squares in the order of the work, then on to the next control.
    if (lavagna_ != nullptr && lavagna_->sposta(avanti)) {
        update();
        return true;
    }
    return QWidget::focusNextPrevChild(avanti);
}

// The focus is taken before anything else, so a click on an empty paper still brings the keys
// here.
void GrigliaColonna::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (lavagna_ == nullptr) {
        return;
    }
    const QPoint punto = event->position().toPoint();
    for (int r = 0; r < lavagna_->soluzione.righe; ++r) {
        for (int c = 0; c < lavagna_->soluzione.colonne; ++c) {
            // The first square under the point that the model accepts becomes the cursor; a click
            // on a square the model refuses changes nothing.
            if (rettangolo(r, c).contains(punto) && lavagna_->metti({r, c, false})) {
                update();
                return;
            }
        }
    }
}

Conto GrigliaColonna::controlla() {
    if (lavagna_ == nullptr) {
        return {};
    }
    const Conto conto = lavagna_->controlla();
    update();
    return conto;
}

int GrigliaColonna::passoSeguente() const {
    return lavagna_ != nullptr ? lavagna_->passoSeguente() : -1;
}

void GrigliaColonna::mostraPasso(int passo) {
    if (lavagna_ != nullptr) {
        lavagna_->mostraPasso(passo);
        update();
    }
}

void GrigliaColonna::svuota() {
    if (lavagna_ != nullptr) {
        lavagna_->svuota();
        update();
    }
}

void GrigliaColonna::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.fillRect(rect(), colore(kCarta));
    if (lavagna_ == nullptr) {
        return;
    }
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    const Lavagna& l = *lavagna_;
    const Griglia& g = l.soluzione;
    const int quanto = lato();
    const QPoint o = origine();

    // Under everything: the tints of the marks and the light of the step shown.
    std::vector<bool> luce(g.quadretti.size(), false);
    // `illuminato` indexes `passi`, with a negative value meaning that no step is lit.
    if (l.illuminato >= 0) {
        for (const Posto& q : l.passi[static_cast<std::size_t>(l.illuminato)].posti) {
            luce[l.indice(q.riga, q.colonna)] = true;
        }
    }
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            const std::size_t i = l.indice(r, c);
            if (const AspettoMarchio* a = aspetto(l.segni[i])) {
                p.fillRect(rettangolo(r, c), colore(a->tinta));
            } else if (luce[i]) {
                p.fillRect(rettangolo(r, c), colore(kLuceMostrato));
            }
        }
    }

    // The printed operation, with its squares, as the sheets draw it.
    Griglia stampata = l.scritta;
    Griglia dellAlunno = l.scritta;
    Griglia mostrata = l.scritta;
    for (std::size_t i = 0; i < stampata.quadretti.size(); ++i) {
        Quadretto& s = stampata.quadretti[i];
        Quadretto& a = dellAlunno.quadretti[i];
        Quadretto& m = mostrata.quadretti[i];
        if (s.mano == Mano::alunno) {
            s.carattere = ' ';
        }
        if (s.manoVirgola == Mano::alunno) {
            s.virgola = false;
        }
        if (a.mano == Mano::stampa || l.chi[i] != Chi::alunno) {
            a.carattere = ' ';
        }
        if (a.manoVirgola == Mano::stampa) {
            a.virgola = false;
        }
        if (m.mano == Mano::stampa || l.chi[i] != Chi::mostrato) {
            m.carattere = ' ';
        }
        m.virgola = false;
    }
    // The lines of the operation belong to the printed copy only, so they are drawn once and not
    // three times.
    dellAlunno.tratti.clear();
    mostrata.tratti.clear();
    {
        PennelloQt nero(p, colore(colori::nero));
        lavoro::disegnaGriglia(nero, stampata, o.x(), o.y(), {double(quanto), false, true});
    }
    {
        PennelloQt blu(p, colore(colori::blu));
        lavoro::disegnaGriglia(blu, dellAlunno, o.x(), o.y(), {double(quanto), true, false});
    }
    {
        PennelloQt arancio(p, colore(kInchiostroMostrato));
        lavoro::disegnaGriglia(arancio, mostrata, o.x(), o.y(), {double(quanto), true, false});
    }

    // The signs of the marks, and the cursor.
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            disegnaSegno(p, l.segni[l.indice(r, c)], rettangolo(r, c));
        }
    }
    // The frame is drawn only where the pupil can write. With 110 of 255 alpha when the grid has
    // no focus, the place still shows but does not look active.
    if (scrivibile(l.cursore.riga, l.cursore.colonna)) {
        QColor bordo = colore(kCursore);
        if (!hasFocus()) {
            bordo.setAlpha(110);
        }
        p.setPen(QPen(bordo, 2.5));
        p.setBrush(Qt::NoBrush);
        p.drawRoundedRect(
            QRectF(rettangolo(l.cursore.riga, l.cursore.colonna)).adjusted(1, 1, -1, -1), 2, 2);
    }
}

}  // namespace numerello
