// SPDX-License-Identifier: GPL-3.0-or-later
#include "risolutore.h"

#include <array>
#include <cstddef>

#include "regole.h"

namespace numerello {

namespace {

// Millionths per thousandth: an operand read in thousandths becomes millionths by this factor.
constexpr std::int64_t kPerMillesimo = kMilione / kMille;

// Checked arithmetic: false when the exact result does not fit in 64 bits.
bool somma(std::int64_t a, std::int64_t b, std::int64_t& risultato) {
    return !__builtin_add_overflow(a, b, &risultato);
}
bool prodotto(std::int64_t a, std::int64_t b, std::int64_t& risultato) {
    return !__builtin_mul_overflow(a, b, &risultato);
}

bool cifra(char c) {
    return c >= '0' && c <= '9';
}

// Appends one more digit to `valore`; false on overflow.
bool aggiungiCifra(std::int64_t& valore, char c) {
    return prodotto(valore, 10, valore) && somma(valore, c - '0', valore);
}

// ---- Operation texts, exactly as the program writes them ----

struct Operando {
    Millesimi valore = 0;
    bool conVirgola = false;
};

// Reads one operand from the front of `testo` and drops it from there: a whole part with "."
// between groups of three digits and no leading zero (or "0"), then maybe "," and one to three
// decimals of which the last is not 0.
std::optional<Operando> leggiOperando(std::string_view& testo) {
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
    Operando operando;
    if (!prodotto(intero, kMille, operando.valore)) {
        return std::nullopt;
    }
    if (i < testo.size() && testo[i] == ',') {
        operando.conVirgola = true;
        ++i;
        std::int64_t scala = kMille;
        const std::size_t inizio = i;
        for (; i < testo.size() && cifra(testo[i]); ++i) {
            if (i - inizio == 3) {
                return std::nullopt;
            }
            scala /= 10;
            operando.valore += (testo[i] - '0') * scala;  // below 1000: no overflow
        }
        if (i == inizio || testo[i - 1] == '0') {
            return std::nullopt;
        }
    }
    testo.remove_prefix(i);
    return operando;
}

// An operation read from its text: two or three operands and one sign.
struct Operazione {
    std::array<Operando, 3> operandi{};
    std::size_t quanti = 0;
    char segno = 0;
};

std::optional<Operazione> leggiOperazione(std::string_view testo) {
    Operazione op;
    while (true) {
        const auto operando = leggiOperando(testo);
        if (!operando) {
            return std::nullopt;
        }
        op.operandi[op.quanti++] = *operando;
        if (testo == " =") {
            break;
        }
        // " s " with s one of the four signs, all alike, and room for one more operand.
        if (testo.size() < 3 || testo[0] != ' ' || testo[2] != ' ' || op.quanti == 3) {
            return std::nullopt;
        }
        const char segno = testo[1];
        if (std::string_view("+-x:").find(segno) == std::string_view::npos ||
            (op.segno != 0 && segno != op.segno)) {
            return std::nullopt;
        }
        op.segno = segno;
        testo.remove_prefix(3);
    }
    // Only an addition has three terms.
    if (op.quanti < 2 || (op.quanti == 3 && op.segno != '+')) {
        return std::nullopt;
    }
    return op;
}

bool perPotenzaDi10(Millesimi divisore) {
    return divisore == interi(10) || divisore == interi(100) || divisore == interi(1000);
}

std::optional<RisultatoEsatto> dividi(const Operando& dividendo, const Operando& divisore) {
    const Millesimi a = dividendo.valore;
    const Millesimi b = divisore.valore;
    if (b == 0) {
        return std::nullopt;
    }
    RisultatoEsatto r;
    if (dividendo.conVirgola || divisore.conVirgola || perPotenzaDi10(b)) {
        // a / b in millionths is a * 10^6 / b on thousandths; it must come out exact.
        std::int64_t scalato = 0;
        if (!prodotto(a, kMilione, scalato) || scalato % b != 0) {
            return std::nullopt;
        }
        r.milionesimi = scalato / b;
        return r;
    }
    // Whole operands: quotient and remainder, in millionths like every value.
    r.conResto = true;
    if (!prodotto(a / b, kMilione, r.milionesimi) || !prodotto(a % b, kPerMillesimo, r.resto)) {
        return std::nullopt;
    }
    return r;
}

// ---- A pupil's answer ----

bool spazio(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

std::string_view senzaSpazi(std::string_view testo) {
    while (!testo.empty() && spazio(testo.front())) {
        testo.remove_prefix(1);
    }
    while (!testo.empty() && spazio(testo.back())) {
        testo.remove_suffix(1);
    }
    return testo;
}

bool tutteCifre(std::string_view testo) {
    for (char c : testo) {
        if (!cifra(c)) {
            return false;
        }
    }
    return !testo.empty();
}

// Whole digits, or groups of three after a first group of one to three that has no leading
// zero ("1.234.567"), read into `valore` in units; false if neither, or on overflow.
bool leggiIntero(std::string_view testo, std::int64_t& valore) {
    valore = 0;
    if (tutteCifre(testo)) {
        for (char c : testo) {
            if (!aggiungiCifra(valore, c)) {
                return false;
            }
        }
        return true;
    }
    const auto punto = testo.find('.');
    if (punto == std::string_view::npos || punto > 3 || !tutteCifre(testo.substr(0, punto)) ||
        testo[0] == '0') {
        return false;
    }
    std::size_t fineGruppo = punto;
    for (std::size_t i = punto; i < testo.size(); i = fineGruppo) {
        fineGruppo = i + 4;
        if (testo[i] != '.' || fineGruppo > testo.size() || !tutteCifre(testo.substr(i + 1, 3))) {
            return false;
        }
    }
    for (char c : testo) {
        if (c != '.' && !aggiungiCifra(valore, c)) {
            return false;
        }
    }
    return true;
}

// Decimals after the mark, as millionths; any number of digits, but those past the sixth
// must be zeros (no result has more than six decimals).
bool leggiDecimali(std::string_view testo, std::int64_t& milionesimi) {
    if (!tutteCifre(testo)) {
        return false;
    }
    milionesimi = 0;
    std::int64_t scala = kMilione;
    for (char c : testo) {
        if (scala == 1) {
            if (c != '0') {
                return false;
            }
            continue;
        }
        scala /= 10;
        milionesimi += (c - '0') * scala;
    }
    return true;
}

std::optional<std::int64_t> componi(std::int64_t intero, std::int64_t decimali) {
    std::int64_t valore = 0;
    if (!prodotto(intero, kMilione, valore) || !somma(valore, decimali, valore)) {
        return std::nullopt;
    }
    return valore;
}

// One number as a pupil writes it, in millionths: "1234", "1.234", "12,50", "1.234,5", and
// "12.5" where the point cannot be a thousands point.
std::optional<std::int64_t> leggiNumero(std::string_view testo) {
    std::int64_t intero = 0;
    std::int64_t decimali = 0;
    const auto virgola = testo.find(',');
    if (virgola != std::string_view::npos) {
        if (leggiIntero(testo.substr(0, virgola), intero) &&
            leggiDecimali(testo.substr(virgola + 1), decimali)) {
            return componi(intero, decimali);
        }
        return std::nullopt;
    }
    if (leggiIntero(testo, intero)) {
        return componi(intero, 0);
    }
    const auto punto = testo.find('.');
    if (punto != std::string_view::npos && tutteCifre(testo.substr(0, punto)) &&
        leggiIntero(testo.substr(0, punto), intero) &&
        leggiDecimali(testo.substr(punto + 1), decimali)) {
        return componi(intero, decimali);
    }
    return std::nullopt;
}

// The words between a quotient and its remainder, longest first so that "r." wins over "r".
constexpr std::array<std::string_view, 3> kParoleResto = {"resto", "r.", "r"};
constexpr std::string_view kCon = "con";

bool iniziaCon(std::string_view testo, std::string_view parola) {
    if (testo.size() < parola.size()) {
        return false;
    }
    for (std::size_t i = 0; i < parola.size(); ++i) {
        const char c =
            testo[i] >= 'A' && testo[i] <= 'Z' ? static_cast<char>(testo[i] + 32) : testo[i];
        if (c != parola[i]) {
            return false;
        }
    }
    return true;
}

// Drops the word between quotient and remainder from the front; false if there is none.
bool togliResto(std::string_view& testo) {
    if (iniziaCon(testo, kCon) && testo.size() > kCon.size() && spazio(testo[kCon.size()])) {
        std::string_view dopo = senzaSpazi(testo.substr(kCon.size()));
        if (!iniziaCon(dopo, kParoleResto[0])) {
            return false;
        }
        testo = dopo.substr(kParoleResto[0].size());
        return true;
    }
    for (std::string_view parola : kParoleResto) {
        if (iniziaCon(testo, parola)) {
            testo.remove_prefix(parola.size());
            return true;
        }
    }
    return false;
}

bool carattereDiNumero(char c) {
    return cifra(c) || c == '.' || c == ',';
}

std::optional<std::int64_t> leggiInteroScritto(std::string_view testo) {
    const auto valore = leggiNumero(testo);
    if (!valore || *valore % kMilione != 0) {
        return std::nullopt;
    }
    return valore;
}

void scriviMilionesimi(std::string& testo, std::int64_t valore) {
    // The magnitude as unsigned, so that even the lowest 64-bit value has one.
    std::uint64_t grandezza = static_cast<std::uint64_t>(valore);
    if (valore < 0) {
        testo.push_back('-');
        grandezza = 0 - grandezza;
    }
    const auto milione = static_cast<std::uint64_t>(kMilione);
    scriviIntero(testo, static_cast<std::int64_t>(grandezza / milione));
    std::uint64_t decimali = grandezza % milione;
    if (decimali == 0) {
        return;
    }
    std::array<char, 6> cifre{};
    for (std::size_t i = cifre.size(); i-- > 0;) {
        cifre[i] = static_cast<char>('0' + decimali % 10);
        decimali /= 10;
    }
    std::size_t quante = cifre.size();
    while (cifre[quante - 1] == '0') {
        --quante;
    }
    testo.push_back(',');
    testo.append(cifre.data(), quante);
}

}  // namespace

std::optional<RisultatoEsatto> risolvi(std::string_view operazione) {
    const auto op = leggiOperazione(operazione);
    if (!op) {
        return std::nullopt;
    }
    const Operando& a = op->operandi[0];
    const Operando& b = op->operandi[1];
    RisultatoEsatto r;
    Millesimi millesimi = 0;
    switch (op->segno) {
        case '+':
            if (!somma(a.valore, b.valore, millesimi) ||
                (op->quanti == 3 && !somma(millesimi, op->operandi[2].valore, millesimi))) {
                return std::nullopt;
            }
            break;
        case '-':
            millesimi = a.valore - b.valore;  // both 0 or more: no overflow
            break;
        case 'x':
            // Thousandths times thousandths are millionths.
            if (!prodotto(a.valore, b.valore, r.milionesimi)) {
                return std::nullopt;
            }
            return r;
        default:
            return dividi(a, b);
    }
    // The program's operations never go below zero, and its numbers have no sign.
    if (millesimi < 0 || !prodotto(millesimi, kPerMillesimo, r.milionesimi)) {
        return std::nullopt;
    }
    return r;
}

std::string testoRisultato(const RisultatoEsatto& risultato) {
    std::string testo;
    scriviMilionesimi(testo, risultato.milionesimi);
    if (risultato.conResto && risultato.resto != 0) {
        testo += " resto ";
        scriviMilionesimi(testo, risultato.resto);
    }
    return testo;
}

std::optional<RisultatoEsatto> leggiRisposta(std::string_view risposta) {
    std::string_view testo = senzaSpazi(risposta);
    std::size_t fine = 0;
    while (fine < testo.size() && carattereDiNumero(testo[fine])) {
        ++fine;
    }
    RisultatoEsatto letto;
    if (fine == testo.size()) {
        const auto valore = leggiNumero(testo);
        if (!valore) {
            return std::nullopt;
        }
        letto.milionesimi = *valore;
        return letto;
    }
    const auto quoziente = leggiInteroScritto(testo.substr(0, fine));
    std::string_view dopo = senzaSpazi(testo.substr(fine));
    if (!quoziente || !togliResto(dopo)) {
        return std::nullopt;
    }
    const auto resto = leggiInteroScritto(senzaSpazi(dopo));
    if (!resto) {
        return std::nullopt;
    }
    letto.milionesimi = *quoziente;
    letto.resto = *resto;
    letto.conResto = true;
    return letto;
}

Giudizio giudica(const RisultatoEsatto& atteso, std::string_view risposta) {
    if (senzaSpazi(risposta).empty()) {
        return Giudizio::vuoto;
    }
    const auto letto = leggiRisposta(risposta);
    if (!letto || letto->milionesimi != atteso.milionesimi) {
        return Giudizio::sbagliato;
    }
    if (!atteso.conResto) {
        // A remainder answers only a whole division.
        return letto->conResto ? Giudizio::sbagliato : Giudizio::giusto;
    }
    // The quotient alone is the whole answer when the division comes out even.
    return letto->resto == atteso.resto ? Giudizio::giusto : Giudizio::sbagliato;
}

}  // namespace numerello
