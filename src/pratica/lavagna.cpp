// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavagna.h"

#include <algorithm>
#include <cstdlib>
#include <iterator>
#include <utility>

namespace numerello {

namespace {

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

bool Lavagna::scrivibile(int riga, int colonna) const {
    if (riga < 0 || colonna < 0 || riga >= soluzione.righe || colonna >= soluzione.colonne) {
        return false;
    }
    return dellAlunno(soluzione, riga, colonna);
}

bool Lavagna::obbligatorio(int riga, int colonna) const {
    if (!scrivibile(riga, colonna)) {
        return false;
    }
    // The zeros a minuend gets are the pupil's help, not the answer; so are the carries and
    // borrows, unless the teacher asks for them.
    const Quadretto& q = soluzione(riga, colonna);
    if (q.piccolo) {
        return riportiObbligatori;
    }
    return !operandoRiga(soluzione, riga);
}

std::vector<Posto> Lavagna::ordine() const {
    std::vector<Posto> tutti;
    for (const Passo& p : passi) {
        for (const Posto& q : p.posti) {
            const bool piccolo = !q.virgola && soluzione(q.riga, q.colonna).piccolo;
            if (!q.virgola && (!piccolo || riportiObbligatori)) {
                tutti.push_back(q);
            }
        }
    }
    return tutti;
}

void Lavagna::alPrimo() {
    // On a clean paper the cursor waits where the work starts, a carry or a borrow first when
    // they are asked for.
    if (!scrittaQualcosa()) {
        const std::vector<Posto> fermate = ordine();
        if (!fermate.empty()) {
            cursore = fermate.front();
        }
        allaFine = false;
    }
}

bool Lavagna::metti(Posto posto) {
    if (!scrivibile(posto.riga, posto.colonna)) {
        return false;
    }
    cursore = {posto.riga, posto.colonna, false};
    allaFine = false;
    return true;
}

bool Lavagna::sposta(bool avanti) {
    // The order with every square, so that from a carry clicked the cursor goes on to the
    // digit that follows it on paper.
    std::vector<Posto> tutti;
    for (const Passo& p : passi) {
        for (const Posto& q : p.posti) {
            if (!q.virgola) {
                tutti.push_back(q);
            }
        }
    }
    const std::vector<Posto> fermate = ordine();
    const auto qui = std::find(tutti.begin(), tutti.end(), cursore);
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
        cursore = *dopo;
    } else {
        const auto prima = std::find_if(std::make_reverse_iterator(qui), tutti.rend(), fermata);
        if (prima == tutti.rend()) {
            return false;
        }
        cursore = *prima;
    }
    allaFine = false;
    return true;
}

void Lavagna::spostaVerso(int dRiga, int dColonna) {
    const Griglia& g = soluzione;
    const Posto da = cursore;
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
    cursore = scelto;
    allaFine = false;
}

void Lavagna::tocca(const Posto& posto) {
    // A change takes the mark of the square away, and the light of the step shown.
    segni[indice(posto.riga, posto.colonna)] = Marchio::nessuno;
    illuminato = -1;
}

bool Lavagna::scriviCifra(char cifra) {
    const Posto p = cursore;
    if (!scrivibile(p.riga, p.colonna) || allaFine) {
        return false;
    }
    scritta(p.riga, p.colonna).carattere = cifra;
    chi[indice(p.riga, p.colonna)] = Chi::alunno;
    tocca(p);
    // At the last square of the work the cursor stays, and the next digit waits for the pupil
    // to choose a square.
    allaFine = !sposta(true);
    return true;
}

bool Lavagna::scriviVirgola() {
    const Posto p = cursore;
    if (p.riga != soluzione.risultato.riga || !scrivibile(p.riga, p.colonna)) {
        return false;
    }
    for (int c = 0; c < scritta.colonne; ++c) {
        if (c != p.colonna && scritta(p.riga, c).virgola &&
            scritta(p.riga, c).manoVirgola == Mano::alunno) {
            scritta(p.riga, c).virgola = false;
        }
    }
    Quadretto& q = scritta(p.riga, p.colonna);
    q.virgola = !q.virgola;
    q.manoVirgola = Mano::alunno;
    chi[indice(p.riga, p.colonna)] = q.virgola || q.carattere != ' ' ? Chi::alunno : Chi::nessuno;
    tocca(p);
    return true;
}

void Lavagna::cancella(const Posto& p) {
    scritta(p.riga, p.colonna).carattere = ' ';
    chi[indice(p.riga, p.colonna)] = Chi::nessuno;
    allaFine = false;
    tocca(p);
}

void Lavagna::cancella() {
    cancella(cursore);
}

void Lavagna::indietro() {
    if (scritta(cursore.riga, cursore.colonna).carattere == ' ') {
        sposta(false);
    }
    cancella(cursore);
}

Conto Lavagna::controlla() {
    Conto conto;
    const Griglia& g = soluzione;
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            if (!scrivibile(r, c)) {
                continue;
            }
            const std::size_t i = indice(r, c);
            const Quadretto& giusto = g(r, c);
            const Quadretto& scritto = scritta(r, c);
            const bool virgolaGiusta = r != g.risultato.riga || giusto.virgola == scritto.virgola;
            Marchio& segno = segni[i];
            if (scritto.carattere == ' ') {
                segno = obbligatorio(r, c) ? Marchio::manca : Marchio::nessuno;
                if (!virgolaGiusta && scritto.virgola) {
                    segno = Marchio::sbagliato;
                }
            } else if (chi[i] == Chi::mostrato) {
                segno = Marchio::nessuno;
            } else {
                segno = scritto.carattere == giusto.carattere && virgolaGiusta ? Marchio::giusto
                                                                               : Marchio::sbagliato;
            }
            conto.giusti += segno == Marchio::giusto ? 1 : 0;
            conto.sbagliati += segno == Marchio::sbagliato ? 1 : 0;
            conto.mancanti += segno == Marchio::manca ? 1 : 0;
            conto.mostrati += chi[i] == Chi::mostrato && obbligatorio(r, c) ? 1 : 0;
        }
    }
    illuminato = -1;
    return conto;
}

int Lavagna::passoSeguente() const {
    for (std::size_t i = 0; i < passi.size(); ++i) {
        for (const Posto& p : passi[i].posti) {
            const Quadretto& giusto = soluzione(p.riga, p.colonna);
            const Quadretto& scritto = scritta(p.riga, p.colonna);
            const bool fatto = p.virgola ? scritto.virgola : scritto.carattere == giusto.carattere;
            if (!fatto) {
                return static_cast<int>(i);
            }
        }
    }
    return -1;
}

void Lavagna::mostraPasso(int passo) {
    if (passo < 0 || passo >= static_cast<int>(passi.size())) {
        return;
    }
    const std::vector<Posto>& posti = passi[static_cast<std::size_t>(passo)].posti;
    for (const Posto& p : posti) {
        Quadretto& q = scritta(p.riga, p.colonna);
        if (p.virgola) {
            q.virgola = true;
            q.manoVirgola = Mano::alunno;
            continue;
        }
        const std::size_t i = indice(p.riga, p.colonna);
        if (q.carattere != soluzione(p.riga, p.colonna).carattere) {
            q.carattere = soluzione(p.riga, p.colonna).carattere;
            chi[i] = Chi::mostrato;
        }
        segni[i] = Marchio::nessuno;
    }
    // Any other comma the pupil put in that row goes.
    for (const Posto& p : posti) {
        if (p.virgola) {
            for (int c = 0; c < scritta.colonne; ++c) {
                Quadretto& q = scritta(p.riga, c);
                if (c != p.colonna && q.manoVirgola == Mano::alunno) {
                    q.virgola = false;
                }
            }
        }
    }
    illuminato = passo;
    allaFine = false;
    // The cursor waits on the first square of the steps that follow.
    const std::vector<Posto> fermate = ordine();
    for (std::size_t i = static_cast<std::size_t>(passo) + 1; i < passi.size(); ++i) {
        for (const Posto& p : passi[i].posti) {
            if (std::find(fermate.begin(), fermate.end(), p) != fermate.end()) {
                cursore = p;
                return;
            }
        }
    }
}

void Lavagna::svuota() {
    const bool obbligatori = riportiObbligatori;
    *this = Lavagna(soluzione);
    riportiObbligatori = obbligatori;
}

}  // namespace numerello
