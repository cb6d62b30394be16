// SPDX-License-Identifier: GPL-3.0-or-later
#include "codice.h"

// The code of a copy is twelve symbols of a 32-symbol alphabet, printed as three groups of four
// ("XXXX-XXXX-XXXX"): eleven symbols carry a 55-bit number, the twelfth is a check symbol.
//
// Alphabet: the digits and the letters without I, L, O and U
//     0123456789ABCDEFGHJKMNPQRSTVWXYZ
// so that no two printed symbols look alike; when read back, lower case is upper case, O is 0
// and I, L are 1 (what a person may type for them), and blanks and hyphens are ignored.
//
// The 55-bit number is, from the most significant end,
//     (impostazioni * kVersioni + versione) * 2^32 + seme
// where `versione` names the sheet's layout, the "cambio" choice and the operations' version:
//     versione     = disposizione * kVersioniPerDisposizione
//                    + cambio * kVersioniPerCambio + the operations' version
// (kVersioniOperazioni in codice.h: each "cambio" choice has its own)
//     disposizione = 0 in a row, 1 in column on 5 mm squares, 2 in column on 1 cm squares
//     cambio       = 0 as they come, 1 without carrying, 2 with a carry or borrow
// so the codes of row sheets, and all codes made before the "cambio" choice (which are "as
// they come"), read as they always did, and a program that knows no column sheets refuses
// theirs as codes of another version. `impostazioni` numbers every valid sheet setting exactly
// once:
//     impostazioni = (tipi * 2 + dueColonne) * 8 + fascia
//     tipi         = 9 + 81 + ... (one term per block before the last used one)
//                    + sum of tipi[b] * 9^b over the used blocks
// so an unused block with a kind, a ninth range or a fifth block cannot be written at all; a
// kind beyond its range's print menu (base 9 is the longest menu) is refused when read.
// With 8 * 2 * (9 + 81 + 729 + 6561) = 118080 settings and 32-bit seeds, 71 versions fit in
// 55 bits (23 for each of the three layouts, 7 operation versions for each "cambio" choice);
// a program that knows no "cambio" refuses the codes of the other two choices as codes of
// another version.
// A targeted copy ("mirata", a sheet that practises one slip) takes, within its layout, the
// version right after the "cambio" choices' (kMarcaMirata), and its 32 bits of seed carry
//     (targeted version - 1) * 96 + cambio * 32 + the slip     in the top 8 bits
//     the seed                                                 in the low 24 bits
// so every code made before targeted copies reads as it always did, and a program that knows
// none refuses theirs as codes of another version. The few numbers above the last setting belong to
// no sheet. The first characters name the settings and the version, so the copies of one sheet
// share them.
//
// Check symbol: the twelve symbols, read as elements of GF(32) (x^5 + x^2 + 1), are the
// coefficients of a polynomial that must vanish at x = alpha. Symbol i has weight alpha^(11-i):
// every weight is non-zero, so any single changed symbol is caught, and any two weights differ,
// so any swap of two different symbols (adjacent or not) is caught.

#include <algorithm>
#include <span>
#include <stdexcept>

#include "casuale.h"
#include "catalogo.h"

namespace numerello {

namespace {

constexpr std::string_view kAlfabeto = "0123456789ABCDEFGHJKMNPQRSTVWXYZ";
constexpr std::uint64_t kSimboli = 32;
constexpr int kBitPerSimbolo = 5;
static_assert(kAlfabeto.size() == kSimboli);

constexpr int kSimboliDati = 11;
constexpr int kSimboliCodice = kSimboliDati + 1;
constexpr int kGruppo = 4;

constexpr int kNumeroFasce = static_cast<int>(kFasce.size());
constexpr int kBlocchiMassimi = static_cast<int>(std::tuple_size_v<decltype(CodiceCopia::tipi)>);
/// Kind indices are written as digits of this base: the longest print menu of any range.
constexpr int kVociMassime = [] {
    std::size_t voci = 0;
    for (const Fascia& fascia : kFasce) {
        voci = std::max(voci, fascia.menu.size());
    }
    return static_cast<int>(voci);
}();

constexpr std::uint64_t potenza(std::uint64_t base, int esponente) {
    std::uint64_t risultato = 1;
    for (int i = 0; i < esponente; ++i) {
        risultato *= base;
    }
    return risultato;
}

/// How many kind combinations come before those of `blocchi` blocks.
constexpr std::uint64_t primaDi(int blocchi) {
    std::uint64_t totale = 0;
    for (int b = 1; b < blocchi; ++b) {
        totale += potenza(kVociMassime, b);
    }
    return totale;
}

constexpr std::uint64_t kCombinazioniTipi = primaDi(kBlocchiMassimi + 1);
constexpr std::uint64_t kImpostazioni = kCombinazioniTipi * 2 * kNumeroFasce;
constexpr std::uint64_t kSemi = std::uint64_t{1} << 32;
constexpr std::uint64_t kSpazio = std::uint64_t{1} << (kBitPerSimbolo * kSimboliDati);
constexpr std::uint64_t kVersioni = kSpazio / (kImpostazioni * kSemi);
static_assert(kNumeroFasce == 8 && kVociMassime == 9 && kImpostazioni == 118080,
              "the code format changed: codes on paper would be misread");
/// The sheet layouts a code names, and the version numbers each has.
constexpr std::uint64_t kDisposizioni = 3;
constexpr std::uint64_t kVersioniPerDisposizione = kVersioni / kDisposizioni;
/// The "cambio" choices, and the operation versions each has within a layout.
constexpr std::uint64_t kCambi = 3;
constexpr std::uint64_t kVersioniPerCambio = 7;
static_assert(kCambi * kVersioniPerCambio <= kVersioniPerDisposizione);
static_assert(kVersioniOperazioni.size() == kCambi);
static_assert(
    [] {
        for (const int v : kVersioniOperazioni) {
            if (v < kPrimaVersioneOperazioni ||
                static_cast<std::uint64_t>(v) >= kVersioniPerCambio) {
                return false;
            }
        }
        return kPrimaVersioneOperazioni >= 1;
    }(),
    "the version no longer fits the code: lengthen the code");

/// The version, within a layout, that marks a targeted copy; the one after it is still free.
constexpr std::uint64_t kMarcaMirata = kCambi * kVersioniPerCambio;
static_assert(kMarcaMirata < kVersioniPerDisposizione);
/// The top bits of a targeted copy's seed name its slip, "cambio" and targeted version.
constexpr std::uint64_t kSemiMirati = std::uint64_t{1} << kBitSemeMirato;
constexpr std::uint64_t kTesteMirate = kSemi / kSemiMirati;
constexpr std::uint64_t kPerVersioneMirata = kCambi * kSvisteNelCodice;
static_assert(kVersioneMirata >= 1 &&
                  static_cast<std::uint64_t>(kVersioneMirata) * kPerVersioneMirata <= kTesteMirate,
              "the targeted version no longer fits the code: lengthen the code");

/// The current version of the operations under "cambio" `cambio` (0..2).
int versioneCorrente(int cambio) {
    return kVersioniOperazioni[static_cast<std::size_t>(cambio)];
}

/// The code's layout of a copy: 0 in a row, 1 and 2 in column on small and large squares.
std::uint64_t disposizioneDi(const CodiceCopia& copia) {
    if (!copia.inColonna) {
        return 0;
    }
    return copia.quadrettiGrandi ? 2 : 1;
}

/// Multiplies an element of GF(32) by alpha, modulo x^5 + x^2 + 1.
constexpr unsigned perAlfa(unsigned x) {
    x <<= 1;
    return (x & kSimboli) != 0 ? x ^ 0b100101u : x;
}

/// The polynomial of `simboli` at alpha, by Horner's rule.
template <class Simboli>
constexpr unsigned valoreInAlfa(const Simboli& simboli) {
    unsigned somma = 0;
    for (const unsigned s : simboli) {
        somma = perAlfa(somma) ^ s;
    }
    return somma;
}

/// The symbol value of a typed character, -1 for a blank or hyphen, -2 for anything else.
constexpr std::array<int, 256> kLettura = [] {
    std::array<int, 256> tabella{};
    tabella.fill(-2);
    for (std::size_t i = 0; i < kAlfabeto.size(); ++i) {
        const auto c = static_cast<unsigned char>(kAlfabeto[i]);
        tabella[c] = static_cast<int>(i);
        if (c >= 'A' && c <= 'Z') {
            tabella[c - 'A' + 'a'] = static_cast<int>(i);
        }
    }
    for (const char c : {'O', 'o'}) {
        tabella[static_cast<unsigned char>(c)] = 0;
    }
    for (const char c : {'I', 'i', 'L', 'l'}) {
        tabella[static_cast<unsigned char>(c)] = 1;
    }
    for (const char c : {' ', '\t', '\n', '\r', '\v', '\f', '-'}) {
        tabella[static_cast<unsigned char>(c)] = -1;
    }
    return tabella;
}();

std::uint64_t numeroImpostazioni(const CodiceCopia& copia) {
    std::uint64_t tipi = 0;
    for (int b = copia.blocchi - 1; b >= 0; --b) {
        tipi = tipi * kVociMassime + static_cast<std::uint64_t>(copia.tipi[std::size_t(b)]);
    }
    tipi += primaDi(copia.blocchi);
    return (tipi * 2 + (copia.dueColonne ? 1 : 0)) * kNumeroFasce +
           static_cast<std::uint64_t>(copia.fascia);
}

CodiceCopia daImpostazioni(std::uint64_t numero, std::uint32_t seme) {
    CodiceCopia copia;
    copia.seme = seme;
    copia.fascia = static_cast<int>(numero % kNumeroFasce);
    numero /= kNumeroFasce;
    copia.dueColonne = numero % 2 == 1;
    numero /= 2;
    copia.blocchi = 1;
    while (numero >= potenza(kVociMassime, copia.blocchi)) {
        numero -= potenza(kVociMassime, copia.blocchi);
        ++copia.blocchi;
    }
    for (int b = 0; b < copia.blocchi; ++b) {
        copia.tipi[std::size_t(b)] = static_cast<int>(numero % kVociMassime);
        numero /= kVociMassime;
    }
    return copia;
}

static_assert(kSimboliCodice == 12, "the first message names the length");
constexpr std::array<std::string_view, 5> kMessaggi = {
    // lunghezza
    "Il codice deve avere 12 caratteri, lettere e cifre (trattini e spazi non contano).",
    // carattere
    "Il codice contiene un carattere che non può farne parte: sono ammesse solo lettere e "
    "cifre.",
    // controllo
    "Il codice non è corretto: controlla di averlo copiato bene dalla scheda.",
    // versione
    "Il codice è stato creato da una versione di Numerello che inventa operazioni diverse: "
    "questa versione non può rifare la stessa scheda.",
    // impostazioni
    "Il codice non descrive una scheda che Numerello sa stampare.",
};

/// A targeted copy's code, past the check symbol and the layout.
std::variant<CodiceCopia, ErroreCodice> decodificaMirata(std::uint64_t impostazioni,
                                                         std::uint64_t disposizione,
                                                         std::uint32_t seme) {
    const std::uint64_t testa = seme / kSemiMirati;
    const std::uint64_t mirata = testa / kPerVersioneMirata + 1;
    if (mirata > static_cast<std::uint64_t>(kVersioneMirata)) {
        return ErroreCodice::versione;
    }
    CodiceCopia copia =
        daImpostazioni(impostazioni, static_cast<std::uint32_t>(seme % kSemiMirati));
    copia.inColonna = disposizione != 0;
    copia.quadrettiGrandi = disposizione == 2;
    copia.cambio = static_cast<int>(testa % kPerVersioneMirata / kSvisteNelCodice);
    copia.mirata = static_cast<int>(testa % kSvisteNelCodice);
    copia.versione =
        mirata == static_cast<std::uint64_t>(kVersioneMirata) ? 0 : static_cast<int>(mirata);
    if (!valida(copia)) {
        return ErroreCodice::impostazioni;
    }
    return copia;
}

}  // namespace

bool valida(const CodiceCopia& copia) {
    const Fascia* fascia = fasciaPerIndice(copia.fascia);
    if (fascia == nullptr || copia.blocchi < 1 || copia.blocchi > kBlocchiMassimi) {
        return false;
    }
    if (copia.quadrettiGrandi && !copia.inColonna) {
        return false;
    }
    if (copia.cambio < 0 || static_cast<std::uint64_t>(copia.cambio) >= kCambi) {
        return false;
    }
    if (copia.mirata != kNessunaMirata) {
        if (copia.mirata < 0 || copia.mirata >= kSvisteNelCodice || copia.seme >= kSemiMirati ||
            copia.versione < 0 || copia.versione >= kVersioneMirata) {
            return false;
        }
    } else if (copia.versione != 0 && (copia.versione < kPrimaVersioneOperazioni ||
                                       copia.versione >= versioneCorrente(copia.cambio))) {
        // One way to name each version: the current one is 0.
        return false;
    }
    const auto voci = static_cast<int>(fascia->menu.size());
    for (int b = 0; b < kBlocchiMassimi; ++b) {
        const int tipo = copia.tipi[std::size_t(b)];
        const int limite = b < copia.blocchi ? voci : 1;
        if (tipo < 0 || tipo >= limite) {
            return false;
        }
    }
    return true;
}

std::string codifica(const CodiceCopia& copia) {
    if (!valida(copia)) {
        throw std::invalid_argument("copy settings that no code can name");
    }
    const auto cambio = static_cast<std::uint64_t>(copia.cambio);
    std::uint64_t versione = 0;
    std::uint64_t seme = copia.seme;
    if (copia.mirata != kNessunaMirata) {
        versione = kMarcaMirata;
        const auto mirata =
            static_cast<std::uint64_t>(copia.versione != 0 ? copia.versione : kVersioneMirata);
        const std::uint64_t testa = (mirata - 1) * kPerVersioneMirata + cambio * kSvisteNelCodice +
                                    static_cast<std::uint64_t>(copia.mirata);
        seme += testa * kSemiMirati;
    } else {
        versione = cambio * kVersioniPerCambio +
                   static_cast<std::uint64_t>(copia.versione != 0 ? copia.versione
                                                                  : versioneCorrente(copia.cambio));
    }
    std::uint64_t numero = (numeroImpostazioni(copia) * kVersioni +
                            disposizioneDi(copia) * kVersioniPerDisposizione + versione) *
                               kSemi +
                           seme;
    std::array<unsigned, kSimboliCodice> simboli{};
    for (int i = kSimboliDati - 1; i >= 0; --i) {
        simboli[std::size_t(i)] = static_cast<unsigned>(numero % kSimboli);
        numero /= kSimboli;
    }
    // The check symbol makes the whole polynomial vanish: alpha * P(data) + c = 0.
    simboli[kSimboliDati] =
        perAlfa(valoreInAlfa(std::span<const unsigned>(simboli.data(), kSimboliDati)));
    std::string testo;
    for (int i = 0; i < kSimboliCodice; ++i) {
        if (i > 0 && i % kGruppo == 0) {
            testo += '-';
        }
        testo += kAlfabeto[simboli[std::size_t(i)]];
    }
    return testo;
}

std::variant<CodiceCopia, ErroreCodice> decodifica(std::string_view testo) {
    std::array<unsigned, kSimboliCodice> simboli{};
    std::size_t letti = 0;
    for (const char c : testo) {
        const int valore = kLettura[static_cast<unsigned char>(c)];
        if (valore == -2) {
            return ErroreCodice::carattere;
        }
        if (valore >= 0) {
            if (letti < simboli.size()) {
                simboli[letti] = static_cast<unsigned>(valore);
            }
            ++letti;
        }
    }
    if (letti != simboli.size()) {
        return ErroreCodice::lunghezza;
    }
    if (valoreInAlfa(simboli) != 0) {
        return ErroreCodice::controllo;
    }
    std::uint64_t numero = 0;
    for (int i = 0; i < kSimboliDati; ++i) {
        numero = numero * kSimboli + simboli[std::size_t(i)];
    }
    const auto seme = static_cast<std::uint32_t>(numero % kSemi);
    numero /= kSemi;
    const std::uint64_t versione = numero % kVersioni;
    numero /= kVersioni;
    if (numero >= kImpostazioni) {
        return ErroreCodice::impostazioni;
    }
    const std::uint64_t disposizione = versione / kVersioniPerDisposizione;
    if (disposizione < kDisposizioni && versione % kVersioniPerDisposizione == kMarcaMirata) {
        return decodificaMirata(numero, disposizione, seme);
    }
    const std::uint64_t cambio = versione % kVersioniPerDisposizione / kVersioniPerCambio;
    if (disposizione >= kDisposizioni || cambio >= kCambi) {
        return ErroreCodice::versione;
    }
    const auto operazioni =
        static_cast<int>(versione % kVersioniPerDisposizione % kVersioniPerCambio);
    const int corrente = versioneCorrente(static_cast<int>(cambio));
    if (operazioni < kPrimaVersioneOperazioni || operazioni > corrente) {
        return ErroreCodice::versione;
    }
    CodiceCopia copia = daImpostazioni(numero, seme);
    copia.inColonna = disposizione != 0;
    copia.quadrettiGrandi = disposizione == 2;
    copia.cambio = static_cast<int>(cambio);
    copia.versione = operazioni == corrente ? 0 : operazioni;
    if (!valida(copia)) {
        return ErroreCodice::impostazioni;
    }
    return copia;
}

std::string_view messaggio(ErroreCodice errore) {
    return kMessaggi[static_cast<std::size_t>(errore)];
}

Casuale casualeDellaCopia(std::uint32_t seme) {
    return Casuale(seme);
}

}  // namespace numerello
