// SPDX-License-Identifier: GPL-3.0-or-later
#include "grigliacolonna.h"

#include "aspetto.h"
#include "disegnogriglia.h"
#include "pennelloqt.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>
#include <cstdlib>

namespace numerello {

namespace {

constexpr int kAria = 6;  // pixels round the grid
constexpr std::uint32_t kCarta = colori::bianco;
constexpr std::uint32_t kInchiostroMostrato = 0x00007CC8;  // (200, 124, 0): shown by the program
constexpr std::uint32_t kLuceMostrato = 0x00B0F0FF;        // (255, 240, 176): the step just shown
constexpr std::uint32_t kCursore = 0x000080FF;             // (255, 128, 0)

// How a mark looks: a tint of the square and a sign in its top right corner, so that it reads
// without its colour too.
struct AspettoMarchio {
    Marchio segno;
    std::uint32_t tinta;
    std::uint32_t colore;
};
constexpr std::array<AspettoMarchio, 3> kSegni = {{
    {Marchio::giusto, 0x00C8F0C8, 0x001E8C1E},     // light green, a tick
    {Marchio::sbagliato, 0x00C8C8FF, 0x001414D2},  // light red, a cross
    {Marchio::manca, 0x00E6E6E6, 0x00707070},      // light grey, a ring
}};

const AspettoMarchio* aspetto(Marchio s) {
    const auto* a = std::find_if(kSegni.begin(), kSegni.end(),
                                 [s](const AspettoMarchio& x) { return x.segno == s; });
    return a == kSegni.end() ? nullptr : a;
}

void disegnaSegno(QPainter& p, Marchio segno, const QRectF& quadretto) {
    const AspettoMarchio* a = aspetto(segno);
    if (a == nullptr) {
        return;
    }
    const qreal l = std::max(6.0, quadretto.width() * 0.34);
    const QRectF r(quadretto.right() - l - 1, quadretto.top() + 1, l, l);
    p.setPen(QPen(colore(a->colore), std::max(1.5, l / 4.5), Qt::SolidLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    switch (segno) {
        case Marchio::giusto: {
            QPainterPath spunta;
            spunta.moveTo(r.left(), r.center().y());
            spunta.lineTo(r.left() + r.width() * 0.38, r.bottom());
            spunta.lineTo(r.right(), r.top());
            p.drawPath(spunta);
            break;
        }
        case Marchio::sbagliato:
            p.drawLine(r.topLeft(), r.bottomRight());
            p.drawLine(r.topRight(), r.bottomLeft());
            break;
        default:
            p.drawEllipse(r.adjusted(0.5, 0.5, -0.5, -0.5));
            break;
    }
}

bool operandoRiga(const Griglia& g, int riga) {
    return std::any_of(g.operandi.begin(), g.operandi.end(),
                       [riga](const Fila& f) { return f.riga == riga; });
}

}  // namespace

Lavagna::Lavagna(Griglia lavorata) : soluzione(std::move(lavorata)), scritta(soluzione) {
    passi = numerello::passi(soluzione);
    // The pupil's squares start empty; the dashes of a shifted partial product are printed,
    // and the marks of a worked subtraction are the key's alone.
    for (int r = 0; r < soluzione.righe; ++r) {
        for (int c = 0; c < soluzione.colonne; ++c) {
            Quadretto& q = scritta(r, c);
            q.barrato = false;
            q.unoDavanti = false;
            if (q.virgola && q.manoVirgola == Mano::alunno) {
                q.virgola = false;
            }
            if (q.mano == Mano::alunno) {
                if (q.carattere == '-') {
                    q.mano = Mano::stampa;
                } else {
                    q.carattere = ' ';
                }
            }
        }
    }
    scritta.tratti.erase(std::remove_if(scritta.tratti.begin(), scritta.tratti.end(),
                                        [](const Tratto& t) { return t.mano == Mano::alunno; }),
                         scritta.tratti.end());
    chi.assign(soluzione.quadretti.size(), Chi::nessuno);
    segni.assign(soluzione.quadretti.size(), Marchio::nessuno);
    // The cursor starts where the work starts: the first digit to write (a carry or a borrow
    // is the pupil's choice).
    for (const Passo& p : passi) {
        for (const Posto& q : p.posti) {
            if (!q.virgola && !soluzione(q.riga, q.colonna).piccolo) {
                cursore = q;
                return;
            }
        }
    }
}

bool Lavagna::scrittaQualcosa() const {
    return std::find(chi.begin(), chi.end(), Chi::alunno) != chi.end();
}

GrigliaColonna::GrigliaColonna(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("griglia"));
    setFocusPolicy(Qt::StrongFocus);
    setAccessibleName(QStringLiteral("Operazione in colonna"));
}

void GrigliaColonna::setLavagna(Lavagna* lavagna) {
    lavagna_ = lavagna;
    alPrimo();
    update();
}

void GrigliaColonna::setRiportiObbligatori(bool obbligatori) {
    riportiObbligatori_ = obbligatori;
    alPrimo();
    update();
}

void GrigliaColonna::alPrimo() {
    // On a clean paper the cursor waits where the work starts, a carry or a borrow first when
    // they are asked for.
    if (lavagna_ != nullptr && !lavagna_->scrittaQualcosa()) {
        const std::vector<Posto> fermate = ordine();
        if (!fermate.empty()) {
            lavagna_->cursore = fermate.front();
        }
    }
}

Posto GrigliaColonna::cursore() const {
    return lavagna_ != nullptr ? lavagna_->cursore : Posto{};
}

void GrigliaColonna::setCursore(Posto posto) {
    if (lavagna_ != nullptr && scrivibile(posto.riga, posto.colonna)) {
        lavagna_->cursore = {posto.riga, posto.colonna, false};
        update();
    }
}

int GrigliaColonna::lato() const {
    if (lavagna_ == nullptr) {
        return kLatoMassimo;
    }
    const Griglia& g = lavagna_->soluzione;
    const int l = std::min((width() - 2 * kAria) / std::max(1, g.colonne),
                           (height() - 2 * kAria) / std::max(1, g.righe));
    return std::clamp(l, 8, kLatoMassimo);
}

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
    if (lavagna_ == nullptr || riga < 0 || colonna < 0 || riga >= lavagna_->soluzione.righe ||
        colonna >= lavagna_->soluzione.colonne) {
        return false;
    }
    return dellAlunno(lavagna_->soluzione, riga, colonna);
}

bool GrigliaColonna::obbligatorio(int riga, int colonna) const {
    if (!scrivibile(riga, colonna)) {
        return false;
    }
    // The zeros a minuend gets are the pupil's help, not the answer; so are the carries and
    // borrows, unless the teacher asks for them.
    const Quadretto& q = lavagna_->soluzione(riga, colonna);
    if (q.piccolo) {
        return riportiObbligatori_;
    }
    return !operandoRiga(lavagna_->soluzione, riga);
}

std::vector<Posto> GrigliaColonna::ordine() const {
    std::vector<Posto> tutti;
    if (lavagna_ == nullptr) {
        return tutti;
    }
    for (const Passo& p : lavagna_->passi) {
        for (const Posto& q : p.posti) {
            const bool piccolo = !q.virgola && lavagna_->soluzione(q.riga, q.colonna).piccolo;
            if (!q.virgola && (!piccolo || riportiObbligatori_)) {
                tutti.push_back(q);
            }
        }
    }
    return tutti;
}

bool GrigliaColonna::sposta(bool avanti) {
    if (lavagna_ == nullptr) {
        return false;
    }
    // The order with every square, so that from a carry clicked the cursor goes on to the
    // digit that follows it on paper.
    std::vector<Posto> tutti;
    for (const Passo& p : lavagna_->passi) {
        for (const Posto& q : p.posti) {
            if (!q.virgola) {
                tutti.push_back(q);
            }
        }
    }
    const std::vector<Posto> fermate = ordine();
    const auto qui = std::find(tutti.begin(), tutti.end(), lavagna_->cursore);
    if (qui == tutti.end()) {
        return false;
    }
    const auto fermata = [&](const Posto& p) {
        return std::find(fermate.begin(), fermate.end(), p) != fermate.end();
    };
    if (avanti) {
        const auto dopo = std::find_if(qui + 1, tutti.end(), fermata);
        if (dopo == tutti.end()) {
            return false;
        }
        lavagna_->cursore = *dopo;
    } else {
        const auto prima = std::find_if(std::make_reverse_iterator(qui), tutti.rend(), fermata);
        if (prima == tutti.rend()) {
            return false;
        }
        lavagna_->cursore = *prima;
    }
    update();
    return true;
}

void GrigliaColonna::spostaVerso(int dRiga, int dColonna) {
    if (lavagna_ == nullptr) {
        return;
    }
    const Griglia& g = lavagna_->soluzione;
    const Posto da = lavagna_->cursore;
    // The nearest square to write on that side: along the row (or column) first.
    int migliore = -1;
    Posto scelto = da;
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            const int avanti = dRiga != 0 ? (r - da.riga) * dRiga : (c - da.colonna) * dColonna;
            const int fianco = dRiga != 0 ? std::abs(c - da.colonna) : std::abs(r - da.riga);
            if (avanti <= 0 || !scrivibile(r, c)) {
                continue;
            }
            const int distanza = avanti + 3 * fianco;
            if (migliore < 0 || distanza < migliore) {
                migliore = distanza;
                scelto = {r, c, false};
            }
        }
    }
    lavagna_->cursore = scelto;
    update();
}

void GrigliaColonna::toccato(const Posto& posto) {
    Lavagna& l = *lavagna_;
    // A change takes the mark of the square away, and the light of the step shown.
    l.segni[l.indice(posto.riga, posto.colonna)] = Marchio::nessuno;
    l.illuminato = -1;
    emit scritto();
    update();
}

void GrigliaColonna::scriviCifra(char cifra) {
    Lavagna& l = *lavagna_;
    const Posto p = l.cursore;
    if (!scrivibile(p.riga, p.colonna)) {
        return;
    }
    l.scritta(p.riga, p.colonna).carattere = cifra;
    l.chi[l.indice(p.riga, p.colonna)] = Chi::alunno;
    toccato(p);
    sposta(true);
}

void GrigliaColonna::cancella(const Posto& p) {
    Lavagna& l = *lavagna_;
    l.scritta(p.riga, p.colonna).carattere = ' ';
    l.chi[l.indice(p.riga, p.colonna)] = Chi::nessuno;
    toccato(p);
}

void GrigliaColonna::keyPressEvent(QKeyEvent* event) {
    if (lavagna_ == nullptr || (event->modifiers() & ~(Qt::ShiftModifier | Qt::KeypadModifier))) {
        QWidget::keyPressEvent(event);
        return;
    }
    Lavagna& l = *lavagna_;
    const QString t = event->text();
    if (t.size() == 1 && t.front().isDigit() && t.front().unicode() < 128) {
        scriviCifra(static_cast<char>(t.front().unicode()));
        return;
    }
    if (t == QStringLiteral(",") || t == QStringLiteral(".")) {
        // The comma of the result goes on the right of the square under the cursor.
        const Posto p = l.cursore;
        if (p.riga == l.soluzione.risultato.riga && scrivibile(p.riga, p.colonna)) {
            for (int c = 0; c < l.scritta.colonne; ++c) {
                if (c != p.colonna && l.scritta(p.riga, c).virgola &&
                    l.scritta(p.riga, c).manoVirgola == Mano::alunno) {
                    l.scritta(p.riga, c).virgola = false;
                }
            }
            Quadretto& q = l.scritta(p.riga, p.colonna);
            q.virgola = !q.virgola;
            q.manoVirgola = Mano::alunno;
            l.chi[l.indice(p.riga, p.colonna)] =
                q.virgola || q.carattere != ' ' ? Chi::alunno : Chi::nessuno;
            toccato(p);
        }
        return;
    }
    switch (event->key()) {
        case Qt::Key_Backspace: {
            // As in a line of text: the digit under the cursor, else the one written before.
            if (l.scritta(l.cursore.riga, l.cursore.colonna).carattere == ' ') {
                sposta(false);
            }
            cancella(l.cursore);
            return;
        }
        case Qt::Key_Delete:
            cancella(l.cursore);
            return;
        case Qt::Key_Left:
            spostaVerso(0, -1);
            return;
        case Qt::Key_Right:
            spostaVerso(0, 1);
            return;
        case Qt::Key_Up:
            spostaVerso(-1, 0);
            return;
        case Qt::Key_Down:
            spostaVerso(1, 0);
            return;
        default:
            QWidget::keyPressEvent(event);
    }
}

bool GrigliaColonna::focusNextPrevChild(bool avanti) {
    // Tab goes through the squares in the order of the work, then on to the next control.
    if (sposta(avanti)) {
        return true;
    }
    return QWidget::focusNextPrevChild(avanti);
}

void GrigliaColonna::mousePressEvent(QMouseEvent* event) {
    setFocus(Qt::MouseFocusReason);
    if (lavagna_ == nullptr) {
        return;
    }
    const QPoint punto = event->position().toPoint();
    for (int r = 0; r < lavagna_->soluzione.righe; ++r) {
        for (int c = 0; c < lavagna_->soluzione.colonne; ++c) {
            if (rettangolo(r, c).contains(punto) && scrivibile(r, c)) {
                lavagna_->cursore = {r, c, false};
                update();
                return;
            }
        }
    }
}

Conto GrigliaColonna::controlla() {
    Conto conto;
    if (lavagna_ == nullptr) {
        return conto;
    }
    Lavagna& l = *lavagna_;
    const Griglia& g = l.soluzione;
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            if (!scrivibile(r, c)) {
                continue;
            }
            const std::size_t i = l.indice(r, c);
            const Quadretto& giusto = g(r, c);
            const Quadretto& scritto = l.scritta(r, c);
            const bool virgolaGiusta = r != g.risultato.riga || giusto.virgola == scritto.virgola;
            Marchio& segno = l.segni[i];
            if (scritto.carattere == ' ') {
                segno = obbligatorio(r, c) ? Marchio::manca : Marchio::nessuno;
                if (!virgolaGiusta && scritto.virgola) {
                    segno = Marchio::sbagliato;
                }
            } else if (l.chi[i] == Chi::mostrato) {
                segno = Marchio::nessuno;
            } else {
                segno = scritto.carattere == giusto.carattere && virgolaGiusta ? Marchio::giusto
                                                                               : Marchio::sbagliato;
            }
            conto.giusti += segno == Marchio::giusto ? 1 : 0;
            conto.sbagliati += segno == Marchio::sbagliato ? 1 : 0;
            conto.mancanti += segno == Marchio::manca ? 1 : 0;
            conto.mostrati += l.chi[i] == Chi::mostrato && obbligatorio(r, c) ? 1 : 0;
        }
    }
    l.illuminato = -1;
    update();
    return conto;
}

int GrigliaColonna::passoSeguente() const {
    if (lavagna_ == nullptr) {
        return -1;
    }
    const Lavagna& l = *lavagna_;
    for (std::size_t i = 0; i < l.passi.size(); ++i) {
        for (const Posto& p : l.passi[i].posti) {
            const Quadretto& giusto = l.soluzione(p.riga, p.colonna);
            const Quadretto& scritto = l.scritta(p.riga, p.colonna);
            const bool fatto = p.virgola ? scritto.virgola : scritto.carattere == giusto.carattere;
            if (!fatto) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

void GrigliaColonna::mostraPasso(int passo) {
    if (lavagna_ == nullptr || passo < 0 || passo >= static_cast<int>(lavagna_->passi.size())) {
        return;
    }
    Lavagna& l = *lavagna_;
    for (const Posto& p : l.passi[static_cast<std::size_t>(passo)].posti) {
        Quadretto& q = l.scritta(p.riga, p.colonna);
        if (p.virgola) {
            q.virgola = true;
            q.manoVirgola = Mano::alunno;
            continue;
        }
        const std::size_t i = l.indice(p.riga, p.colonna);
        if (q.carattere != l.soluzione(p.riga, p.colonna).carattere) {
            q.carattere = l.soluzione(p.riga, p.colonna).carattere;
            l.chi[i] = Chi::mostrato;
        }
        l.segni[i] = Marchio::nessuno;
    }
    // Any other comma the pupil put in that row goes.
    if (!l.passi[static_cast<std::size_t>(passo)].posti.empty()) {
        for (const Posto& p : l.passi[static_cast<std::size_t>(passo)].posti) {
            if (p.virgola) {
                for (int c = 0; c < l.scritta.colonne; ++c) {
                    Quadretto& q = l.scritta(p.riga, c);
                    if (c != p.colonna && q.manoVirgola == Mano::alunno) {
                        q.virgola = false;
                    }
                }
            }
        }
    }
    l.illuminato = passo;
    // The cursor waits on the first square of the steps that follow.
    const std::vector<Posto> fermate = ordine();
    for (std::size_t i = static_cast<std::size_t>(passo) + 1; i < l.passi.size(); ++i) {
        for (const Posto& p : l.passi[i].posti) {
            if (std::find(fermate.begin(), fermate.end(), p) != fermate.end()) {
                l.cursore = p;
                update();
                return;
            }
        }
    }
    update();
}

void GrigliaColonna::svuota() {
    if (lavagna_ == nullptr) {
        return;
    }
    Lavagna fresca(lavagna_->soluzione);
    *lavagna_ = std::move(fresca);
    update();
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
