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
/// How many of the longest texts are kept to be measured.
constexpr std::size_t kTestiTenuti = 24;
constexpr std::uint32_t kSemeCampione = 0x5EEDu;

std::size_t caratteri(std::string_view testo) {
    return static_cast<std::size_t>(std::count_if(testo.begin(), testo.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

StimaTipo campiona(float limite, std::string_view menu) {
    Copia copia;
    copia.limite = limite;
    copia.tipi[0] = std::string(menu);
    Casuale casuale = casualeDellaCopia(kSemeCampione);
    Lista lista;
    std::vector<std::string> testi;
    StimaTipo stima;
    for (int i = 0; i < kBlocchiCampione; ++i) {
        generaBlocco(copia, 0, lista, casuale);
        for (const std::string& t : lista) {
            if (t.empty()) {
                continue;
            }
            stima.caratteriRisultato =
                std::max(stima.caratteriRisultato, static_cast<int>(caratteri(risultatoDi(t))));
            testi.push_back(t);
        }
    }
    std::sort(testi.begin(), testi.end(), [](const std::string& a, const std::string& b) {
        return caratteri(a) != caratteri(b) ? caratteri(a) > caratteri(b) : a < b;
    });
    testi.erase(std::unique(testi.begin(), testi.end()), testi.end());
    testi.resize(std::min(testi.size(), kTestiTenuti));
    stima.testi = std::move(testi);
    return stima;
}

}  // namespace

const StimaTipo* stimaTipo(float limite, std::string_view menu) {
    if (fasciaPerLimite(limite) == nullptr || vocePerTesto(menu) == nullptr) {
        return nullptr;
    }
    static std::mutex guardia;
    static std::map<std::pair<float, std::string>, StimaTipo, std::less<>> stime;
    const std::lock_guard<std::mutex> chiuso(guardia);
    auto chiave = std::make_pair(limite, std::string(menu));
    auto trovata = stime.find(chiave);
    if (trovata == stime.end()) {
        trovata = stime.emplace(std::move(chiave), campiona(limite, menu)).first;
    }
    return &trovata->second;
}

}  // namespace numerello::lavoro
