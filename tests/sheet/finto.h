// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A stand-in for the dispatcher that writes recognisable texts of chosen lengths, so that the
// printed lines can be predicted exactly, and remembers how it was called.

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "strutture.h"

namespace numerello::prova {

struct Chiamata {
    float limite;
    std::string codice;
    int primo;
    int ultimo;
};

/// Lengths of the texts written in slots 1 to 10 and whether they hold a ":".
struct Forma {
    int lunghezza;
    bool duePunti;
};
inline constexpr std::array<Forma, 10> kForme = {{
    {7, false},
    {8, false},
    {8, true},
    {10, false},
    {10, true},
    {11, false},
    {21, true},
    {22, false},
    {30, false},
    {9, false},
}};

class SmistaFinto {
  public:
    /// The text written by call `numero` (from 1) in slot `slot`.
    static std::string testo(int numero, int slot) {
        const Forma forma = kForme[static_cast<std::size_t>(slot - 1)];
        // Appended piece by piece: GCC 12 at -O2 warns falsely (-Wrestrict) on "C" + string.
        std::string t = "C";
        t += std::to_string(numero);
        t += 's';
        t += std::to_string(slot);
        t.resize(static_cast<std::size_t>(forma.lunghezza), '.');
        if (forma.duePunti) {
            t.back() = ':';
        }
        return t;
    }

    void operator()(Lista& lista, const Fascia& fascia, Tipo tipo, int primo, int ultimo,
                    Casuale& /*casuale*/) {
        chiamate.push_back({fascia.limite, std::string(codice(tipo)), primo, ultimo});
        const int numero = static_cast<int>(chiamate.size());
        // Like the mixed recipes of the whole-number ranges, "m" fills all ten slots.
        const int fine = tipo == Tipo::miste ? Lista::kUltimo : ultimo;
        for (int slot = primo; slot <= fine; ++slot) {
            lista[slot] = testo(numero, slot);
        }
    }

    std::vector<Chiamata> chiamate;
};

}  // namespace numerello::prova
