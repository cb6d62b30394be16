// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Operations as the program draws them, from every range and every kind it offers: the samples
// that properties of the coach and of the chances are checked on.

#include <cstdint>
#include <string>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "smista.h"
#include "strutture.h"

namespace numerello::prova {

struct Campione {
    std::string operazione;
    const Fascia* fascia;
    Tipo tipo;
};

/// `listePerTipo` pages of ten of every kind of every range, drawn from `seme`.
inline std::vector<Campione> campioni(int listePerTipo, std::uint64_t seme) {
    std::vector<Campione> tutti;
    Casuale casuale(seme);
    for (const Fascia& fascia : kFasce) {
        for (const DatiTipo& d : kDatiTipi) {
            if (!fascia.offre(d.tipo)) {
                continue;
            }
            for (int n = 0; n < listePerTipo; ++n) {
                Lista lista;
                smista(lista, fascia, d.tipo, Lista::kPrimo, d.ultimo, casuale);
                for (const std::string& testo : lista) {
                    tutti.push_back({testo, &fascia, d.tipo});
                }
            }
        }
    }
    return tutti;
}

/// "999/+2: 326 + 48 =", for a failure's trace.
inline std::string nome(const Campione& c) {
    return std::string(c.fascia->nome) + "/" + std::string(codice(c.tipo)) + ": " + c.operazione;
}

}  // namespace numerello::prova
