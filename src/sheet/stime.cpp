// SPDX-License-Identifier: GPL-3.0-or-later
#include "stime.h"

#include <algorithm>
#include <cstdint>
#include <map>
#include <mutex>
#include <utility>

#include "catalogo.h"
#include "codice.h"
#include "operazionicopia.h"
#include "risposte.h"

namespace numerello::lavoro {

namespace {

/// Blocks of ten drawn for an estimate: the longest texts and results of every kind come up
/// in far fewer.
constexpr int kBlocchiCampione = 300;
/// How many of the longest texts are kept to be measured, for each length of result.
constexpr std::size_t kTestiTenuti = 4;
// A fixed seed makes the sample, and so every estimate, the same on every run.
constexpr std::uint32_t kSemeCampione = 0x5EEDu;

// This counts UTF-8 code points, the same way caratteriScritti counts a result.
std::size_t caratteri(std::string_view testo) {
    return static_cast<std::size_t>(std::count_if(testo.begin(), testo.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

// The sample copy has only block 0 set, to the menu text. All 300 blocks draw from one source, and
// each call refills the same list.
StimaTipo campiona(float limite, std::string_view menu) {
    Copia copia;
    copia.limite = limite;
    copia.tipi[0] = std::string(menu);
    Casuale casuale = casualeDellaCopia(kSemeCampione);
    Lista lista;
    std::vector<TestoERisultato> tutte;
    StimaTipo stima;
    for (int i = 0; i < kBlocchiCampione; ++i) {
        generaBlocco(copia, 0, lista, casuale);
        for (const std::string& t : lista) {
            if (t.empty()) {
                continue;
            }
            const int r = caratteriScritti(risultatoDi(t));
            stima.caratteriRisultato = std::max(stima.caratteriRisultato, r);
            tutte.push_back({t, r});
        }
    }
    // By length of result, longest texts first.
    std::sort(tutte.begin(), tutte.end(), [](const TestoERisultato& x, const TestoERisultato& y) {
        if (x.caratteriRisultato != y.caratteriRisultato) {
            return x.caratteriRisultato > y.caratteriRisultato;
        }
        const auto lx = caratteri(x.testo);
        const auto ly = caratteri(y.testo);
        // Breaking ties by the text itself makes the order fixed and puts identical texts next to
        // each other, which the duplicate test below relies on.
        return lx != ly ? lx > ly : x.testo < y.testo;
    });
    std::size_t tenuti = 0;
    for (std::size_t i = 0; i < tutte.size(); ++i) {
        const bool nuovoRisultato =
            i == 0 || tutte[i].caratteriRisultato != tutte[i - 1].caratteriRisultato;
        // The count of kept texts restarts at each new result length, so up to four texts are kept
        // for every length.
        tenuti = nuovoRisultato ? 0 : tenuti;
        // Identical texts are adjacent only within one result length, so comparing with the
        // previous entry is enough to drop repeats.
        const bool doppio = !nuovoRisultato && tutte[i].testo == tutte[i - 1].testo;
        if (!doppio && tenuti < kTestiTenuti) {
            stima.voci.push_back(tutte[i]);
            ++tenuti;
        }
    }
    return stima;
}

}  // namespace

const StimaTipo* stimaTipo(float limite, std::string_view menu) {
    // An unknown range or menu text returns before the lock, so nothing is stored for it.
    if (fasciaPerLimite(limite) == nullptr || vocePerTesto(menu) == nullptr) {
        return nullptr;
    }
    static std::mutex guardia;
    // Entries are keyed by the exact float limit and menu text and are never erased. Map nodes do
    // not move, so the returned pointer stays valid.
    static std::map<std::pair<float, std::string>, StimaTipo, std::less<>> stime;
    const std::lock_guard<std::mutex> chiuso(guardia);
    auto chiave = std::make_pair(limite, std::string(menu));
    auto trovata = stime.find(chiave);
    if (trovata == stime.end()) {
        // Sampling runs while the lock is held, so other callers wait until the first call for a
        // key has finished.
        trovata = stime.emplace(std::move(chiave), campiona(limite, menu)).first;
    }
    return &trovata->second;
}

}  // namespace numerello::lavoro
