// SPDX-License-Identifier: GPL-3.0-or-later
#include "operazione.h"

#include <string_view>

namespace numerello {

namespace {

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

// Appends one more digit to `valore`; false on overflow.
bool aggiungiCifra(std::int64_t& valore, char c) {
    return !__builtin_mul_overflow(valore, 10, &valore) &&
           !__builtin_add_overflow(valore, c - '0', &valore);
}

// Reads one term from the front of `testo` and drops it from there.
std::optional<Millesimi> leggiTermine(std::string_view& testo) {
    std::size_t i = 0;
    std::int64_t intero = 0;
    int nelGruppo = 0;
    bool primoGruppo = true;
    for (; i < testo.size() && (cifra(testo[i]) || testo[i] == '.'); ++i) {
        if (testo[i] == '.') {
            if (primoGruppo ? nelGruppo == 0 : nelGruppo != 3) {
                return std::nullopt;
            }
            primoGruppo = false;
            nelGruppo = 0;
            continue;
        }
        if (testo[i] == '0' && primoGruppo && nelGruppo == 0 && i + 1 < testo.size() &&
            (cifra(testo[i + 1]) || testo[i + 1] == '.')) {
            return std::nullopt;  // a leading zero is written only for a whole part of 0
        }
        if (++nelGruppo > 3 || !aggiungiCifra(intero, testo[i])) {
            return std::nullopt;
        }
    }
    if (nelGruppo == 0 || (!primoGruppo && nelGruppo != 3)) {
        return std::nullopt;
    }
    Millesimi valore = 0;
    if (__builtin_mul_overflow(intero, kMille, &valore)) {
        return std::nullopt;
    }
    if (i < testo.size() && testo[i] == ',') {
        ++i;
        std::int64_t scala = kMille;
        const std::size_t inizio = i;
        for (; i < testo.size() && cifra(testo[i]); ++i) {
            if (i - inizio == 3) {
                return std::nullopt;
            }
            scala /= 10;
            valore += (testo[i] - '0') * scala;  // below 1000: no overflow
        }
        if (i == inizio || testo[i - 1] == '0') {
            return std::nullopt;
        }
    }
    testo.remove_prefix(i);
    return valore;
}

struct Segno {
    char carattere;
    Genere genere;
};
constexpr Segno kSegni[] = {{'+', Genere::addizione},
                            {'-', Genere::sottrazione},
                            {'x', Genere::moltiplicazione},
                            {':', Genere::divisione}};

const Segno* segno(char c) {
    for (const Segno& s : kSegni) {
        if (s.carattere == c) {
            return &s;
        }
    }
    return nullptr;
}

bool intero(Millesimi x) {
    return x % kMille == 0;
}

// The one rule of what stays in a row: by 10, 100 or 1.000, and a division with a decimal.
bool inRiga(const Operazione& op) {
    switch (op.genere) {
        case Genere::moltiplicazione:
            return perPotenzaDi10(op.termini[0]) || perPotenzaDi10(op.termini[1]);
        case Genere::divisione:
            return perPotenzaDi10(op.termini[1]) || !intero(op.termini[0]) ||
                   !intero(op.termini[1]);
        default:
            return false;
    }
}

}  // namespace

std::optional<Operazione> leggiOperazione(std::string_view testo) {
    Operazione op;
    const Segno* primo = nullptr;
    while (true) {
        const auto termine = leggiTermine(testo);
        if (!termine) {
            return std::nullopt;
        }
        op.termini.push_back(*termine);
        if (testo == " =") {
            break;
        }
        // " s " with s one of the four signs, all alike, and room for one more term.
        if (testo.size() < 3 || testo[0] != ' ' || testo[2] != ' ' || op.termini.size() == 3) {
            return std::nullopt;
        }
        const Segno* s = segno(testo[1]);
        if (s == nullptr || (primo != nullptr && s != primo)) {
            return std::nullopt;
        }
        primo = s;
        testo.remove_prefix(3);
    }
    // Only an addition has three terms.
    if (primo == nullptr || (op.termini.size() == 3 && primo->genere != Genere::addizione)) {
        return std::nullopt;
    }
    op.genere = primo->genere;
    op.inRiga = inRiga(op);
    return op;
}

}  // namespace numerello
