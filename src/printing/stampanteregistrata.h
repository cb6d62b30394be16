// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A printer that only remembers what it was asked to print: every line with the font in effect
// and the page it lands on. Used by the tests and the benchmarks.

#include <string>
#include <utility>
#include <vector>

#include "stampante.h"

namespace numerello {

class StampanteRegistrata final : public Stampante {
  public:
    struct Riga {
        std::string carattere;  ///< font name in effect
        float punti = 0.0f;     ///< font size in effect
        std::vector<Voce> voci;
        int pagina = 0;  ///< 0 for the first page
    };

    /// `carattere` and `punti` are the font the printer holds before anyone sets one.
    explicit StampanteRegistrata(std::string carattere = {}, float punti = 0.0f)
        : carattere_(std::move(carattere)), punti_(punti) {}

    void nomeCarattere(const std::string& nome) override { carattere_ = nome; }
    void dimensioneCarattere(float punti) override { punti_ = punti; }
    void riga(std::span<const Voce> voci) override {
        righe.push_back({carattere_, punti_, {voci.begin(), voci.end()}, pagineNuove});
    }
    bool nuovaPagina() override {
        ++pagineNuove;
        return true;
    }
    bool fineDocumento() override {
        ++fini;
        return true;
    }

    /// The printed pages: a new page that no line follows adds none.
    int pagine() const { return righe.empty() ? 0 : righe.back().pagina + 1; }

    std::vector<Riga> righe;
    int pagineNuove = 0;  ///< calls of nuovaPagina
    int fini = 0;         ///< calls of fineDocumento

  private:
    std::string carattere_;
    float punti_;
};

}  // namespace numerello
