// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Sheets of every layout, for the tests of the QR code at the foot of each copy: rows in one and
// two columns, columns one after the other, large print with the name line, squared paper, two
// copies to a page, the teacher's copies with their keys, and copies made again from codes.

#include <string>
#include <vector>

#include "foglio.h"
#include "nomi.h"
#include "strutture.h"

namespace numerello::prova {

struct FoglioDiProva {
    std::string nome;
    Foglio foglio;
};

inline Foglio foglioQr(float limite, int blocchi, std::string_view tipo, double copie,
                       std::uint64_t seme) {
    Foglio f;
    f.limite = limite;
    f.intestazione = std::string(kIntestazionePredefinita);
    f.blocchi = blocchi;
    f.tipi.fill(std::string(tipo));
    f.copie = copie;
    f.semeLavoro = seme;
    return f;
}

inline std::vector<FoglioDiProva> fogliQr() {
    std::vector<FoglioDiProva> fogli;
    fogli.push_back({"rows, one column", foglioQr(limiti::interi999, 4, nomi::sottrazioni, 2, 1)});

    Foglio f = foglioQr(limiti::interi500, 2, nomi::addizioni2, 2, 2);
    f.dueColonne = true;
    fogli.push_back({"rows, two columns", f});

    // Too wide to stand side by side: the columns of ten one after the other, over two pages.
    f = foglioQr(limiti::interi999999, 4, nomi::miste, 1, 3);
    f.dueColonne = true;
    fogli.push_back({"rows, two columns one after the other", f});

    f = foglioQr(limiti::interi9999, 3, nomi::moltiplicazioni2, 1, 4);
    f.caratteriGrandi = true;
    f.rigaNome = true;
    fogli.push_back({"large print with the name line", f});

    f = foglioQr(limiti::interi99999, 2, nomi::miste, 1, 5);
    f.inColonna = true;
    fogli.push_back({"column, small squares", f});

    f = foglioQr(limiti::interi100, 2, nomi::miste, 1, 6);
    f.inColonna = true;
    f.caratteriGrandi = true;
    f.rigaNome = true;
    fogli.push_back({"column, large print", f});

    f = foglioQr(limiti::interi999, 1, nomi::addizioni2, 3, 7);
    f.dueSchedePerFoglio = true;
    fogli.push_back({"two copies per page", f});

    f = foglioQr(limiti::decimali9999, 2, nomi::divisioniPer10, 2, 8);
    f.dueColonne = true;
    f.soluzioniSulFoglio = true;
    f.soluzioni = true;
    fogli.push_back({"teacher's copy and keys", f});

    f = foglioQr(limiti::interi500, 1, nomi::miste, 1, 9);
    f.inColonna = true;
    f.soluzioniSulFoglio = true;
    f.soluzioni = true;
    fogli.push_back({"teacher's copy in column", f});

    // Two copies of other sheets, made again from their codes.
    Foglio ristampa = foglioQr(limiti::interi999, 1, nomi::sottrazioni, 1, 0);
    ristampa.daRifare = {copia(fogli[1].foglio, 2), copia(fogli[0].foglio, 1)};
    ristampa.soluzioni = true;
    fogli.push_back({"reprint", ristampa});
    return fogli;
}

}  // namespace numerello::prova
