// SPDX-License-Identifier: GPL-3.0-or-later
// Any bytes as a practice page: the reader of a pupil's page never crashes, gives one verdict
// of the four to every operation shown, pairs lines with operations in order, and judges a
// page of the solver's own results all right.
//
// The input is the operations shown, one a line, then a zero byte, then the pupil's text. With
// no zero byte the whole input is the pupil's text under a page of ten real operations.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#include "correzione.h"
#include "risolutore.h"

namespace {

using namespace numerello;

// A page as the program shows it, one operation of each kind.
const std::vector<std::string>& paginaVera() {
    static const std::vector<std::string> pagina = {
        "45 + 23 =",    "1.234 + 5.678 + 100 =", "478 - 417 =", "12,5 + 3,25 =",
        "0,75 x 12 =",  "1,234 x 1.000 =",       "457 : 8 =",   "81 : 9 =",
        "12,5 : 100 =", "7.198 : 4 =",
    };
    return pagina;
}

// Operations are few on a page; more only make the pairing slower to fuzz.
constexpr std::size_t kMassimoOperazioni = 12;

std::vector<std::string> righe(std::string_view testo) {
    std::vector<std::string> trovate;
    while (!testo.empty() && trovate.size() < kMassimoOperazioni) {
        const std::size_t fine = testo.find('\n');
        trovate.emplace_back(testo.substr(0, fine));
        if (fine == std::string_view::npos) {
            break;
        }
        testo.remove_prefix(fine + 1);
    }
    return trovate;
}

bool unaDelleQuattro(Verdetto v) {
    return v == Verdetto::giusta || v == Verdetto::sbagliata || v == Verdetto::vuota ||
           v == Verdetto::cambiata;
}

void controlla(const std::vector<std::string>& operazioni, std::string_view testo) {
    const Correzione c = correggi(operazioni, testo);
    if (c.operazioni.size() != operazioni.size()) {
        std::abort();
    }
    const int righeTesto = static_cast<int>(std::count(testo.begin(), testo.end(), '\n')) + 1;
    int ultima = -1;
    for (std::size_t j = 0; j < operazioni.size(); ++j) {
        const OperazioneCorretta& o = c.operazioni[j];
        if (!unaDelleQuattro(o.esito) || o.riga < -1 || o.riga >= righeTesto) {
            std::abort();
        }
        // Lines are paired with operations in order, each line with one operation at most.
        if (o.riga >= 0) {
            if (o.riga <= ultima) {
                std::abort();
            }
            ultima = o.riga;
        }
        // An operation without a line of its own cannot have an answer judged.
        if (o.riga < 0 && o.esito != Verdetto::cambiata) {
            std::abort();
        }
        // The solution is there exactly when the solver reads the operation, as the reader sees
        // it: without invisible format characters.
        if (risolvi(senzaFormato(operazioni[j])).has_value() == o.soluzione.empty()) {
            std::abort();
        }
    }
    if (c.giuste() < 0 || c.giuste() > static_cast<int>(operazioni.size())) {
        std::abort();
    }
}

// The page of operations the solver reads, each with the solver's result after it: all right.
void paginaDelRisolutore(const std::vector<std::string>& scritte) {
    std::vector<std::string> operazioni;
    std::string pagina;
    for (const std::string& operazione : scritte) {
        if (const auto risultato = risolvi(operazione)) {
            operazioni.push_back(operazione);
            pagina += operazione + ' ' + testoRisultato(*risultato) + '\n';
        }
    }
    const Correzione c = correggi(operazioni, pagina);
    if (c.giuste() != static_cast<int>(operazioni.size())) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* dati, std::size_t quanti) {
    const std::string_view ingresso(reinterpret_cast<const char*>(dati), quanti);
    const std::size_t zero = ingresso.find('\0');
    if (zero == std::string_view::npos) {
        controlla(paginaVera(), ingresso);
        return 0;
    }
    const std::vector<std::string> operazioni = righe(ingresso.substr(0, zero));
    controlla(operazioni, ingresso.substr(zero + 1));
    paginaDelRisolutore(operazioni);
    return 0;
}
