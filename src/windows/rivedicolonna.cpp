// SPDX-License-Identifier: GPL-3.0-or-later
#include "rivedicolonna.h"

#include "colonna.h"
#include "passi.h"

#include <QVBoxLayout>

#include <algorithm>
#include <map>
#include <utility>

namespace numerello {

// The grid fills the whole widget with no margin. The timer is only given its interval here; it
// starts in riproduci() and each tick calls avanti().
RivediColonna::RivediColonna(QWidget* parent) : QWidget(parent) {
    setObjectName(QStringLiteral("rivedicolonna"));
    auto* pila = new QVBoxLayout(this);
    pila->setContentsMargins(0, 0, 0, 0);
    griglia_ = new GrigliaColonna(this);
    // Only to look at: the teacher does not write in the pupil's paper.
    griglia_->setFocusPolicy(Qt::NoFocus);
    // Clicks pass through the grid to whatever lies behind it, so, with no focus either, the grid
    // never takes the pupil's input.
    griglia_->setAttribute(Qt::WA_TransparentForMouseEvents);
    pila->addWidget(griglia_);
    orologio_.setInterval(kIntervalloMs);
    connect(&orologio_, &QTimer::timeout, this, &RivediColonna::avanti);
}

// The grid is detached first because lavagna_ is destroyed before the child grid is deleted, and
// the grid must not keep a pointer to a freed paper.
RivediColonna::~RivediColonna() {
    griglia_->setLavagna(nullptr);
}

bool RivediColonna::setOperazione(const std::string& operazione,
                                  const std::vector<QuadrettoScritto>& scritti) {
    // Playback stops and the grid lets go of the old paper before it is freed; the shown count
    // returns to 0.
    orologio_.stop();
    griglia_->setLavagna(nullptr);
    lavagna_.reset();
    ordine_.clear();
    mostrati_ = 0;
    // Without a grid the operation is not worked in column, and the empty paper is announced as 0
    // of 0.
    std::optional<Griglia> g = incolonna(operazione);
    if (!g) {
        emit avanzato(0, 0);
        return false;
    }
    lavagna_ = std::make_unique<Lavagna>(std::move(*g));
    // Where each square comes in the work: the steps' squares in writing order. What was written
    // elsewhere (out of the work's squares) comes last, row by row.
    std::map<std::pair<int, int>, std::size_t> posizione;
    for (const Passo& p : lavagna_->passi) {
        for (const Posto& q : p.posti) {
            // posizione.size() is read before the insert, so positions run 0, 1, 2… in step order;
            // try_emplace keeps the first position of a square that several steps visit.
            posizione.try_emplace({q.riga, q.colonna}, posizione.size());
        }
    }
    const Griglia& s = lavagna_->soluzione;
    for (const QuadrettoScritto& q : scritti) {
        // Squares outside the solution's grid are dropped, so mostra() never asks indice() for a
        // position the paper lacks.
        if (q.riga >= 0 && q.riga < s.righe && q.colonna >= 0 && q.colonna < s.colonne) {
            ordine_.push_back(q);
        }
    }
    // A square no step visits gets posizione.size(), larger than every real position, so it sorts
    // after all of them.
    const auto dove = [&posizione](const QuadrettoScritto& q) {
        const auto trovato = posizione.find({q.riga, q.colonna});
        return trovato == posizione.end() ? posizione.size() : trovato->second;
    };
    // The sort is stable, so squares with the same key, such as a square written twice, keep the
    // order they were written in.
    std::stable_sort(ordine_.begin(), ordine_.end(),
                     [&dove](const QuadrettoScritto& a, const QuadrettoScritto& b) {
                         return dove(a) < dove(b);
                     });
    griglia_->setLavagna(lavagna_.get());
    emit avanzato(0, static_cast<int>(ordine_.size()));
    return true;
}

void RivediColonna::mostra(int quanti) {
    if (!lavagna_) {
        return;
    }
    // The paper is rebuilt from the solution on each call, so asking for fewer squares wipes the
    // later ones, and mostra(0) gives an empty paper.
    Lavagna nuova(lavagna_->soluzione);
    const int totale = static_cast<int>(ordine_.size());
    // For example, with 5 written squares, -3 shows none and 9 shows all 5.
    mostrati_ = std::clamp(quanti, 0, totale);
    for (int i = 0; i < mostrati_; ++i) {
        const QuadrettoScritto& q = ordine_[static_cast<std::size_t>(i)];
        const std::size_t k = nuova.indice(q.riga, q.colonna);
        Quadretto& scritto = nuova.scritta.quadretti[k];
        const Quadretto& giusto = nuova.soluzione.quadretti[k];
        // A blank character writes nothing but may still carry a comma. A square written by a step
        // shown gets no right or wrong mark.
        if (q.carattere != ' ') {
            scritto.carattere = q.carattere;
            nuova.chi[k] = q.mostrato ? Chi::mostrato : Chi::alunno;
            if (!q.mostrato) {
                nuova.segni[k] =
                    q.carattere == giusto.carattere ? Marchio::giusto : Marchio::sbagliato;
            }
        }
        if (q.virgola) {
            scritto.virgola = true;
            scritto.manoVirgola = Mano::alunno;
        }
        // The pen stands on the square written last.
        nuova.cursore = {q.riga, q.colonna, false};
    }
    // The grid is detached while the paper is replaced and then reattached, so it never draws a
    // paper that is half assigned.
    griglia_->setLavagna(nullptr);
    *lavagna_ = std::move(nuova);
    griglia_->setLavagna(lavagna_.get());
    // With nothing shown, the grid's cursor is left where it is.
    if (mostrati_ > 0) {
        griglia_->setCursore(lavagna_->cursore);
    }
    emit avanzato(mostrati_, totale);
}

void RivediColonna::riproduci() {
    mostra(0);
    // With nothing written, the timer does not start, so inRiproduzione() stays false.
    if (!ordine_.empty()) {
        orologio_.start();
    }
}

void RivediColonna::ferma() {
    orologio_.stop();
}

void RivediColonna::avanti() {
    mostra(mostrati_ + 1);
    // Playback stops after the last square. mostra() clamps anyway, so a late tick would add
    // nothing.
    if (mostrati_ >= static_cast<int>(ordine_.size())) {
        orologio_.stop();
    }
}

}  // namespace numerello
