// SPDX-License-Identifier: GPL-3.0-or-later
#include "risolutore.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <string>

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

// ---- Operations ----

// A division by 10, 100 or 1.000, or one with a decimal term (one that stays in a row), gives
// the exact decimal; any other gives quotient and remainder.
std::optional<RisultatoEsatto> dividi(Millesimi a, Millesimi b, bool inRiga) {
    if (b == 0) {
        return std::nullopt;
    }
    RisultatoEsatto r;
    if (inRiga) {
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

// How a lone point between digits is read: as the thousands point of Italian writing only, or
// also as the decimal mark of English writing.
enum class Punto { migliaia, decimale };

// One number as a pupil writes it, in millionths: "1234", "1.234", "12,50", "1.234,5", and with
// `Punto::decimale` also "12.5", "1234.567", "0.123" (one point, no comma, digits on both sides).
std::optional<std::int64_t> leggiNumero(std::string_view testo, Punto punto) {
    std::int64_t intero = 0;
    std::int64_t decimali = 0;
    const auto virgola = testo.find(',');
    if (virgola != std::string_view::npos) {
        if (punto == Punto::migliaia && leggiIntero(testo.substr(0, virgola), intero) &&
            leggiDecimali(testo.substr(virgola + 1), decimali)) {
            return componi(intero, decimali);
        }
        return std::nullopt;
    }
    const auto primo = testo.find('.');
    if (punto == Punto::decimale) {
        if (primo == std::string_view::npos ||
            testo.find('.', primo + 1) != std::string_view::npos ||
            !tutteCifre(testo.substr(0, primo)) || !leggiIntero(testo.substr(0, primo), intero) ||
            !leggiDecimali(testo.substr(primo + 1), decimali)) {
            return std::nullopt;
        }
        return componi(intero, decimali);
    }
    if (leggiIntero(testo, intero)) {
        return componi(intero, 0);
    }
    return std::nullopt;
}

// The words before a remainder, longest first so that "con il" wins over "con": "9 con resto 5",
// "9 e resto 5", "9 con il resto di 5".
constexpr std::array<std::string_view, 4> kPrimaDelResto = {"con il", "col", "con", "e"};
// The words for the remainder, longest first so that "r." wins over "r".
constexpr std::array<std::string_view, 3> kParoleResto = {"resto", "r.", "r"};
// What may stand between the remainder's word and its number: "r=2", "resto: 25", "resto di 8".
constexpr std::array<std::string_view, 3> kDopoIlResto = {":", "=", "di "};
// What may stand before a quotient written with its remainder: "Q 854 R 5", "Q: 854 r 5".
constexpr std::array<std::string_view, 3> kDopoLaQ = {":", "=", "."};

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

// Drops the first of `parole` that `testo` begins with; false if none.
template <std::size_t N>
bool togliUna(std::string_view& testo, const std::array<std::string_view, N>& parole) {
    for (std::string_view parola : parole) {
        if (iniziaCon(testo, parola)) {
            testo.remove_prefix(parola.size());
            return true;
        }
    }
    return false;
}

// Drops the words between quotient and remainder from the front, and what may follow them
// before the remainder's number; false if there are none.
bool togliResto(std::string_view& testo) {
    bool conParola = false;  // "con", "e" and the like, which "resto" itself must follow
    for (std::string_view prima : kPrimaDelResto) {
        if (iniziaCon(testo, prima) && testo.size() > prima.size() && spazio(testo[prima.size()])) {
            testo = senzaSpazi(testo.substr(prima.size()));
            conParola = true;
            break;
        }
    }
    if (conParola) {
        if (!iniziaCon(testo, kParoleResto[0])) {
            return false;
        }
        testo.remove_prefix(kParoleResto[0].size());
    } else if (!togliUna(testo, kParoleResto)) {
        return false;
    }
    testo = senzaSpazi(testo);
    togliUna(testo, kDopoIlResto);
    return true;
}

bool carattereDiNumero(char c) {
    return cifra(c) || c == '.' || c == ',';
}

std::optional<std::int64_t> leggiInteroScritto(std::string_view testo) {
    const auto valore = leggiNumero(testo, Punto::migliaia);
    if (!valore || *valore % kMilione != 0) {
        return std::nullopt;
    }
    return valore;
}

// The no-break spaces that word processors and some keyboards put between thousands: the
// narrow one ("83 603") and the plain one. Between digits they are read as a space.
constexpr std::array<std::string_view, 2> kSpaziDuri = {"\xE2\x80\xAF", "\xC2\xA0"};

// The answer with a no-break space between two digits turned into a plain space.
std::string spaziDuriSciolti(std::string_view risposta) {
    std::string sciolta;
    sciolta.reserve(risposta.size());
    std::size_t i = 0;
    while (i < risposta.size()) {
        const auto duro = std::find_if(kSpaziDuri.begin(), kSpaziDuri.end(), [&](auto s) {
            const std::size_t dopo = i + s.size();
            return risposta.substr(i, s.size()) == s && !sciolta.empty() && cifra(sciolta.back()) &&
                   dopo < risposta.size() && cifra(risposta[dopo]);
        });
        if (duro != kSpaziDuri.end()) {
            sciolta.push_back(' ');
            i += duro->size();
        } else {
            sciolta.push_back(risposta[i++]);
        }
    }
    return sciolta;
}

// An answer made ready for reading: blanks around dropped; an "=" written twice dropped
// ("45 + 22 == 67"); one point or comma at the very end dropped ("8.955." ends a sentence,
// "67," is a comma with no decimals); the blank after a decimal comma dropped ("12, 5"); and a
// single space between groups of digits read as a thousands space ("5 265", "1 234 567": a
// first group of one to three digits, then groups of three), a no-break one too.
std::string preparaRisposta(std::string_view risposta) {
    const std::string sciolta = spaziDuriSciolti(risposta);
    std::string_view testo = senzaSpazi(sciolta);
    while (!testo.empty() && testo.front() == '=') {
        testo = senzaSpazi(testo.substr(1));
    }
    if (testo.size() > 1 && (testo.back() == '.' || testo.back() == ',') &&
        cifra(testo[testo.size() - 2])) {
        testo.remove_suffix(1);
    }
    std::string pronta;
    pronta.reserve(testo.size());
    std::size_t cifreNelGruppo = 0;  // digits written since the group began
    bool raggruppato = false;        // the group began after a thousands space
    for (std::size_t i = 0; i < testo.size(); ++i) {
        const char c = testo[i];
        const bool primaUnGruppo =
            raggruppato ? cifreNelGruppo == 3 : cifreNelGruppo >= 1 && cifreNelGruppo <= 3;
        const bool dopoUnGruppo = i + 3 < testo.size() && tutteCifre(testo.substr(i + 1, 3)) &&
                                  (i + 4 == testo.size() || !cifra(testo[i + 4]));
        if (c == ' ' && primaUnGruppo && dopoUnGruppo) {
            raggruppato = true;
            cifreNelGruppo = 0;
            continue;
        }
        const bool dopoLaVirgola = pronta.size() > 1 && pronta.back() == ',' &&
                                   cifra(pronta[pronta.size() - 2]) && i + 1 < testo.size() &&
                                   cifra(testo[i + 1]);
        if (c == ' ' && dopoLaVirgola) {
            continue;
        }
        if (cifra(c)) {
            ++cifreNelGruppo;
        } else {
            cifreNelGruppo = 0;
            raggruppato = false;
        }
        pronta.push_back(c);
    }
    return pronta;
}

// Drops a "Q" (quotient) written before the quotient of a division: "Q 854 R 5", "Q: 854".
bool togliQuoziente(std::string_view& testo) {
    if (!iniziaCon(testo, "q")) {
        return false;
    }
    std::string_view dopo = testo.substr(1);
    togliUna(dopo, kDopoLaQ);
    dopo = senzaSpazi(dopo);
    if (dopo.empty() || !cifra(dopo.front())) {
        return false;
    }
    testo = dopo;
    return true;
}

// A prepared answer read with a given reading of a lone point.
std::optional<RisultatoEsatto> leggiPreparata(std::string_view testo, Punto punto) {
    const bool conQ = togliQuoziente(testo);
    std::size_t fine = 0;
    while (fine < testo.size() && carattereDiNumero(testo[fine])) {
        ++fine;
    }
    RisultatoEsatto letto;
    if (fine == testo.size() && !conQ) {
        const auto valore = leggiNumero(testo, punto);
        if (!valore) {
            return std::nullopt;
        }
        letto.milionesimi = *valore;
        return letto;
    }
    if (punto == Punto::decimale) {
        return std::nullopt;  // quotient and remainder are whole numbers
    }
    std::string_view scritto = testo.substr(0, fine);
    // "719, resto 16": a comma that closes the quotient.
    if (scritto.size() > 1 && scritto.back() == ',') {
        scritto.remove_suffix(1);
    }
    const auto quoziente = leggiInteroScritto(scritto);
    std::string_view dopo = senzaSpazi(testo.substr(fine));
    letto.conResto = true;
    if (conQ && dopo.empty()) {
        // "Q 9": the quotient of a division with nothing left over.
        if (!quoziente) {
            return std::nullopt;
        }
        letto.milionesimi = *quoziente;
        return letto;
    }
    // "922 (r 1)": the remainder in brackets.
    if (dopo.size() > 2 && dopo.front() == '(' && dopo.back() == ')') {
        dopo = senzaSpazi(dopo.substr(1, dopo.size() - 2));
    }
    if (!quoziente || !togliResto(dopo)) {
        return std::nullopt;
    }
    const auto resto = leggiInteroScritto(senzaSpazi(dopo));
    if (!resto) {
        return std::nullopt;
    }
    letto.milionesimi = *quoziente;
    letto.resto = *resto;
    return letto;
}

// Whether an answer read answers the result: the number itself, quotient and remainder, the
// quotient alone of a division that comes out even, or the exact decimal quotient.
bool risponde(const RisultatoEsatto& letto, const RisultatoEsatto& atteso,
              std::optional<std::int64_t> quoziente) {
    if (letto.conResto) {
        return atteso.conResto && letto.milionesimi == atteso.milionesimi &&
               letto.resto == atteso.resto;
    }
    if (letto.milionesimi == atteso.milionesimi && (!atteso.conResto || atteso.resto == 0)) {
        return true;
    }
    return atteso.conResto && quoziente && letto.milionesimi == *quoziente;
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

std::optional<RisultatoEsatto> risolvi(const Operazione& op) {
    if (op.termini.size() < 2) {
        return std::nullopt;
    }
    const Millesimi a = op.termini[0];
    const Millesimi b = op.termini[1];
    RisultatoEsatto r;
    Millesimi millesimi = 0;
    switch (op.genere) {
        case Genere::addizione:
            if (!somma(a, b, millesimi) ||
                (op.termini.size() == 3 && !somma(millesimi, op.termini[2], millesimi))) {
                return std::nullopt;
            }
            break;
        case Genere::sottrazione:
            millesimi = a - b;  // both 0 or more: no overflow
            break;
        case Genere::moltiplicazione:
            // Thousandths times thousandths are millionths.
            if (!prodotto(a, b, r.milionesimi)) {
                return std::nullopt;
            }
            return r;
        case Genere::divisione:
            return dividi(a, b, op.inRiga);
    }
    // The program's operations never go below zero, and its numbers have no sign.
    if (millesimi < 0 || !prodotto(millesimi, kPerMillesimo, r.milionesimi)) {
        return std::nullopt;
    }
    return r;
}

std::optional<RisultatoEsatto> risolvi(std::string_view operazione) {
    const auto op = leggiOperazione(operazione);
    return op ? risolvi(*op) : std::nullopt;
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

std::optional<std::int64_t> quozienteDecimale(const Operazione& op) {
    if (op.genere != Genere::divisione || op.inRiga || op.termini.size() != 2 ||
        op.termini[1] == 0) {
        return std::nullopt;
    }
    const Millesimi a = op.termini[0];
    const Millesimi b = op.termini[1];
    std::int64_t scalato = 0;
    if (!prodotto(a, kMilione, scalato) || scalato % b != 0) {
        return std::nullopt;
    }
    return scalato / b;
}

std::optional<std::int64_t> quozienteDecimale(std::string_view operazione) {
    const auto op = leggiOperazione(operazione);
    return op ? quozienteDecimale(*op) : std::nullopt;
}

std::optional<RisultatoEsatto> leggiRisposta(std::string_view risposta) {
    const std::string testo = preparaRisposta(risposta);
    if (auto letto = leggiPreparata(testo, Punto::migliaia)) {
        return letto;
    }
    return leggiPreparata(testo, Punto::decimale);
}

Giudizio giudica(const RisultatoEsatto& atteso, std::string_view risposta,
                 std::optional<std::int64_t> quoziente) {
    if (senzaSpazi(risposta).empty()) {
        return Giudizio::vuoto;
    }
    const std::string testo = preparaRisposta(risposta);
    // A number that reads the Italian way is read so, always: "482.724" is four hundred
    // eighty-two thousand, never 482,724. Only a point that cannot be a thousands point
    // ("12.5", "0.75", "1234.567") is taken for the decimal mark.
    if (const auto letto = leggiPreparata(testo, Punto::migliaia)) {
        return risponde(*letto, atteso, quoziente) ? Giudizio::giusto : Giudizio::sbagliato;
    }
    if (const auto letto = leggiPreparata(testo, Punto::decimale);
        letto && risponde(*letto, atteso, quoziente)) {
        return Giudizio::giustoColPunto;
    }
    return Giudizio::sbagliato;
}

}  // namespace numerello
