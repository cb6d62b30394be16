// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Test helpers: a scripted random source, and a parser that reads operation texts back into
// numbers so that samples can be checked against the rules.

#include <cmath>
#include <cstdint>
#include <initializer_list>
#include <optional>
#include <stdexcept>
#include <string>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "regole.h"
#include "smista.h"
#include "strutture.h"

namespace numerello::prova {

/// What slot k holds after segnaLista(): a text no generator writes.
inline std::string segno(int k) {
    return "prima " + std::to_string(k);
}

/// Marks every slot of the list, so that a test sees which slots a call rewrites.
inline void segnaLista(Lista& lista) {
    for (int k = Lista::kPrimo; k <= Lista::kUltimo; ++k) {
        lista[k] = segno(k);
    }
}

/// Whether slot k still holds its mark.
inline bool segnato(const Lista& lista, int k) {
    return lista[k] == segno(k);
}

/// smista for a range value and an operation code, as the tests' tables name them; both must
/// be in the catalogue.
inline void smistaCodice(Lista& lista, float limite, std::string_view codice, int primo, int ultimo,
                         Casuale& casuale) {
    const Fascia* fascia = fasciaPerLimite(limite);
    const auto tipo = tipoPerCodice(codice);
    if (fascia == nullptr || !tipo) {
        throw std::invalid_argument("no range or kind of that value or code");
    }
    smista(lista, *fascia, *tipo, primo, ultimo, casuale);
}

/// The 24-bit draw that stands for u; u must be a multiple of 2^-24 in [0, 1).
inline std::uint32_t draw(double u) {
    const double k = u * static_cast<double>(Casuale::kScala);
    if (u < 0.0 || u >= 1.0 || k != std::floor(k)) {
        throw std::invalid_argument("not a 24-bit draw: " + std::to_string(u));
    }
    return static_cast<std::uint32_t>(k);
}

/// The draw u that makes the whole-number draw in [lo, hi) give `valore`.
inline double per(std::int64_t valore, std::int64_t lo, std::int64_t hi) {
    // The middle of the value's share of [0, 1), rounded down to a 24-bit value.
    const double u = (static_cast<double>(valore - lo) + 0.5) / static_cast<double>(hi - lo);
    return std::floor(u * static_cast<double>(Casuale::kScala)) /
           static_cast<double>(Casuale::kScala);
}

/// A random source whose draws are a script. Running past the end of the script is a test
/// failure (it throws). Pass it where generation wants a Casuale.
class Copione : public Sorgente {
  public:
    explicit Copione(std::initializer_list<double> valori) {
        for (double u : valori) {
            draws_.push_back(draw(u));
        }
        casuale_.usa(this);
    }
    Copione(const Copione&) = delete;
    Copione& operator=(const Copione&) = delete;

    operator Casuale&() { return casuale_; }

    std::uint32_t estrai24() override {
        if (next_ >= draws_.size()) {
            throw std::out_of_range("the script ran out of draws");
        }
        return draws_[next_++];
    }
    std::size_t usati() const { return next_; }
    std::size_t rimasti() const { return draws_.size() - next_; }

  private:
    std::vector<std::uint32_t> draws_;
    std::size_t next_ = 0;
    Casuale casuale_;
};

/// An operation text read back: its operands in thousandths and its sign.
struct Letta {
    std::vector<Millesimi> operandi;
    std::vector<bool> decimale;  // whether each operand was written with a ","
    char segno = '?';
};

/// Reads one number written by the rules ("1.234", "0,75", "12"); nullopt if malformed.
inline std::optional<Millesimi> leggiNumero(const std::string& t, bool& conVirgola) {
    const auto virgola = t.find(',');
    const std::string intera = t.substr(0, virgola);
    conVirgola = virgola != std::string::npos;
    if (intera.empty() || (intera[0] == '0' && intera.size() > 1) || intera[0] == '.') {
        return std::nullopt;
    }
    // Groups of three digits separated by ".", the first group 1 to 3 digits.
    std::int64_t valore = 0;
    std::size_t cifreNelGruppo = 0;
    bool primoGruppo = true;
    for (char ch : intera) {
        if (ch == '.') {
            if ((primoGruppo && (cifreNelGruppo == 0 || cifreNelGruppo > 3)) ||
                (!primoGruppo && cifreNelGruppo != 3)) {
                return std::nullopt;
            }
            primoGruppo = false;
            cifreNelGruppo = 0;
        } else if (ch >= '0' && ch <= '9') {
            valore = valore * 10 + (ch - '0');
            ++cifreNelGruppo;
        } else {
            return std::nullopt;
        }
    }
    if ((primoGruppo && cifreNelGruppo > 3) || (!primoGruppo && cifreNelGruppo != 3)) {
        return std::nullopt;
    }
    Millesimi risultato = valore * kMille;
    if (conVirgola) {
        const std::string dec = t.substr(virgola + 1);
        if (dec.empty() || dec.size() > 3 || dec.back() == '0') {
            return std::nullopt;  // no final "," and no trailing zeros
        }
        std::int64_t scala = 100;
        for (char ch : dec) {
            if (ch < '0' || ch > '9') {
                return std::nullopt;
            }
            risultato += (ch - '0') * scala;
            scala /= 10;
        }
    }
    return risultato;
}

/// Reads "a + b =", "a - b =", "a x b =", "a : b =" or "a + b + c ="; nullopt if malformed.
inline std::optional<Letta> leggi(const std::string& testo) {
    const std::string fine = " =";
    if (testo.size() < 3 || testo.compare(testo.size() - fine.size(), fine.size(), fine) != 0) {
        return std::nullopt;
    }
    const std::string corpo = testo.substr(0, testo.size() - fine.size());
    Letta letta;
    std::size_t inizio = 0;
    while (true) {
        const auto spazio = corpo.find(' ', inizio);
        const std::string pezzo = corpo.substr(inizio, spazio - inizio);
        bool conVirgola = false;
        const auto numero = leggiNumero(pezzo, conVirgola);
        if (!numero) {
            return std::nullopt;
        }
        letta.operandi.push_back(*numero);
        letta.decimale.push_back(conVirgola);
        if (spazio == std::string::npos) {
            break;
        }
        if (spazio + 3 > corpo.size() || corpo[spazio + 2] != ' ') {
            return std::nullopt;
        }
        const char segno = corpo[spazio + 1];
        if ((letta.segno != '?' && letta.segno != segno) ||
            std::string("+-x:").find(segno) == std::string::npos) {
            return std::nullopt;
        }
        letta.segno = segno;
        inizio = spazio + 3;
    }
    if (letta.operandi.size() < 2 || (letta.segno != '+' && letta.operandi.size() != 2)) {
        return std::nullopt;
    }
    return letta;
}

}  // namespace numerello::prova
