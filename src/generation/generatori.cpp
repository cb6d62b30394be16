// SPDX-License-Identifier: GPL-3.0-or-later
#include "generatori.h"

#include <algorithm>

namespace numerello {

namespace {

constexpr Millesimi kMilione = kMille * kMille;  // a product of two thousandths

// The multiplier or divisor 10, 100 or 1000, chosen by the whole-number draw in [1, 4).
constexpr std::array<std::int64_t, 4> kPer10 = {0, 10, 100, 1000};

Millesimi estraiPer10(Casuale& casuale) {
    return interi(kPer10[static_cast<std::size_t>(estraiIntero(casuale, 1, 4))]);
}

// A whole part drawn in [lo, hi) plus its own fraction.
Millesimi estraiDecimale(Casuale& casuale, std::int64_t lo, std::int64_t hi) {
    const Millesimi intero = interi(estraiIntero(casuale, lo, hi));
    return intero + estraiFrazione(casuale);
}

}  // namespace

// --- Additions -------------------------------------------------------------------------------

Addizioni::Candidato Addizioni::tenta(Casuale& casuale) const {
    Candidato c{};
    c.quanti = decimali ? static_cast<int>(estraiIntero(casuale, 2, 4))
                        : static_cast<int>(std::clamp<std::int64_t>(addendi, 1, 3));
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.quanti); ++i) {
        c.addendo[i] = decimali ? estraiGrandezzaDecimi(casuale, massimo, c.frazione[i])
                                : interi(estraiIntero(casuale, minimo, massimo));
    }
    return c;
}

bool Addizioni::passa(const Candidato& c) const {
    Millesimi somma = 0;
    bool frazioniPositive = true;
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.quanti); ++i) {
        somma += c.addendo[i];
        frazioniPositive = frazioniPositive && c.frazione[i] > 0;
    }
    // Only the first two addends count for the threshold; a third may be small.
    const bool sopraSoglia = c.addendo[0] > interi(soglia) || c.addendo[1] > interi(soglia);
    return somma < interi(massimo + 1) && sopraSoglia && (!decimali || frazioniPositive);
}

void Addizioni::scrivi(const Candidato& c, std::string& testo) const {
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.quanti); ++i) {
        if (i > 0) {
            testo.append(" + ");
        }
        scriviNumero(testo, c.addendo[i], decimali);
    }
    testo.append(" =");
}

bool conRiporto(const Addizioni::Candidato& c) {
    std::array<Millesimi, 3> resti{};
    for (std::size_t i = 0; i < static_cast<std::size_t>(c.quanti); ++i) {
        resti[i] = c.addendo[i];
    }
    // Until the first carry no column receives one, so a column carries when its own digits
    // make ten or more.
    while (resti[0] > 0 || resti[1] > 0 || resti[2] > 0) {
        Millesimi colonna = 0;
        for (Millesimi& r : resti) {
            colonna += r % 10;
            r /= 10;
        }
        if (colonna >= 10) {
            return true;
        }
    }
    return false;
}

bool banale(const Sottrazioni::Candidato& c) {
    return c.sottraendo == 0 || c.sottraendo == c.minuendo;
}

bool conPrestito(const Sottrazioni::Candidato& c) {
    // Until the first borrow no column lends, so a column borrows when its minuend digit is
    // the smaller.
    for (Millesimi m = c.minuendo, s = c.sottraendo; s > 0; m /= 10, s /= 10) {
        if (m % 10 < s % 10) {
            return true;
        }
    }
    return false;
}

// --- Subtractions ----------------------------------------------------------------------------

Sottrazioni::Candidato Sottrazioni::tenta(Casuale& casuale) const {
    Candidato c{};
    Millesimi frazione = 0;  // the subtraction test does not look at the fractions
    c.minuendo = decimali ? estraiGrandezzaDecimi(casuale, massimo, frazione)
                          : interi(estraiIntero(casuale, minimo, massimo));
    c.sottraendo = decimali ? estraiGrandezzaDecimi(casuale, massimo, frazione)
                            : interi(estraiIntero(casuale, 1, massimo + 1));
    return c;
}

bool Sottrazioni::passa(const Candidato& c) const {
    return c.minuendo - c.sottraendo >= 0;
}

void Sottrazioni::scrivi(const Candidato& c, std::string& testo) const {
    scriviNumero(testo, c.minuendo, decimali);
    testo.append(" - ");
    scriviNumero(testo, c.sottraendo, decimali);
    testo.append(" =");
}

// --- Multiplications -------------------------------------------------------------------------

Moltiplicazioni::Candidato Moltiplicazioni::tenta(Casuale& casuale) const {
    Candidato c{};
    if (!decimali) {
        c.moltiplicando = interi(estraiIntero(casuale, minimo, massimo));
        c.moltiplicatore = interi(estraiIntero(casuale, 2, cifre + 2));
    } else if (!per10) {
        c.moltiplicando = estraiDecimale(casuale, minimo, massimo);
        c.moltiplicatore = estraiDecimale(casuale, minimo, massimo);
    } else {
        // The multiplier is chosen first, then the multiplicand.
        c.moltiplicatore = estraiPer10(casuale);
        c.moltiplicando = estraiGrandezzaLimiti(casuale, minimo, medio, massimo);
    }
    return c;
}

bool Moltiplicazioni::passa(const Candidato& c) const {
    // The rarest recipes reject almost every attempt, so the quickest checks come first.
    // n > cifre / 10 + 1, multiplied through by 10 to stay whole.
    if (10 * c.moltiplicatore <= interi(cifre + 10)) {
        return false;
    }
    const Millesimi prodotto = c.moltiplicando * c.moltiplicatore;  // in millionths
    if (prodotto >= (massimo + 1) * kMilione) {
        return false;
    }
    if (prodotto <= 100 * kMilione && massimo >= 101) {
        return false;
    }
    return resto10(c.moltiplicando) != 0 && (per10 || resto10(c.moltiplicatore) != 0);
}

void Moltiplicazioni::scrivi(const Candidato& c, std::string& testo) const {
    // By 10, 100 or 1000 the multiplier is written as a whole number ("1.000").
    scriviNumero(testo, c.moltiplicando, decimali);
    testo.append(" x ");
    scriviNumero(testo, c.moltiplicatore, decimali && !per10);
    testo.append(" =");
}

// --- Divisions -------------------------------------------------------------------------------

namespace {
bool modo500(std::int64_t massimo) {
    return massimo == 500;
}
}  // namespace

Divisioni Divisioni::crea(std::int64_t massimo, std::int64_t minimo, std::int64_t divmin,
                          std::int64_t divmax, bool decimali) {
    if (modo500(massimo) && divmax == 999) {
        divmax = 500;
    }
    return Divisioni{massimo, minimo, divmin, divmax, decimali};
}

Divisioni::Candidato Divisioni::tenta(Casuale& casuale) const {
    Candidato c{};
    if (modo500(massimo)) {
        c.dividendo = interi(estraiIntero(casuale, minimo, divmax));
        c.divisore = interi(estraiIntero(casuale, 2, 11));
    } else if (decimali) {
        // The divisor is chosen first, then the dividend.
        c.divisore = estraiPer10(casuale);
        c.dividendo = estraiGrandezzaLimiti(casuale, divmin, minimo, massimo);
    } else {
        c.dividendo = interi(estraiIntero(casuale, minimo, massimo));
        c.divisore = interi(estraiIntero(casuale, divmin + 1, divmax + 1));
    }
    return c;
}

bool Divisioni::passa(const Candidato& c) const {
    const bool dividendoMaggiore = c.dividendo > c.divisore || decimali;
    // a / n > 0.001, multiplied through by 1000 n.
    const bool quozienteVisibile = kMille * c.dividendo > c.divisore;
    const bool divisoreBuono = resto10(c.divisore) != 0 || decimali;
    return dividendoMaggiore && quozienteVisibile && divisoreBuono;
}

void Divisioni::scrivi(const Candidato& c, std::string& testo) const {
    // The divisor is always whole: from 2 to 99, or 10, 100 or 1000.
    scriviNumero(testo, c.dividendo, decimali && !modo500(massimo));
    testo.append(" : ");
    scriviNumero(testo, c.divisore, false);
    testo.append(" =");
}

}  // namespace numerello
