// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A printer that only remembers what it was asked to print: every line with the font in effect
// and the page it lands on, the foot lines apart, and the straight lines and filled rectangles
// drawn. Used by the tests and the benchmarks. Its measures are simple and exact: every
// character is half as wide as the font size, and a line is 1.15 times as high.

#include <algorithm>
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
        std::vector<VoceStampata> voci;
        int pagina = 0;  ///< 0 for the first page
    };

    /// `carattere` and `punti` are the font the printer holds before anyone sets one.
    explicit StampanteRegistrata(std::string carattere = {}, float punti = 0.0f)
        : carattere_(std::move(carattere)), punti_(punti) {}

    void nomeCarattere(const std::string& nome) override { carattere_ = nome; }
    void dimensioneCarattere(float punti) override { punti_ = punti; }
    void riga(std::span<const VoceStampata> voci) override {
        righe.push_back({carattere_, punti_, {voci.begin(), voci.end()}, pagineNuove});
    }
    void piede(std::span<const VoceStampata> voci) override {
        piedi.push_back({carattere_, punti_, {voci.begin(), voci.end()}, pagineNuove});
    }
    void avanza(double punti) override {
        // Kept with the line that follows it, on the page where that line lands.
        bande.push_back({punti, pagineNuove, righe.size()});
    }
    void linea(double x1, double y1, double x2, double y2, double spessore) override {
        linee.push_back({x1, y1, x2, y2, spessore, pagineNuove, grigio_});
    }
    void riempi(std::span<const Rettangolo> rettangoli) override {
        riempimenti.push_back({{rettangoli.begin(), rettangoli.end()}, pagineNuove, grigio_});
    }
    void scrivi(double x, double y, std::string_view testo) override {
        scritte.push_back({x, y, std::string(testo), carattere_, punti_, pagineNuove, grigio_});
    }
    void grigio(double livello) override { grigio_ = livello; }
    /// The height of the lines printed on the current page.
    double cursore() const override {
        double y = 0.0;
        for (auto r = righe.rbegin(); r != righe.rend() && r->pagina == pagineNuove; ++r) {
            y += kInterlinea * r->punti;
        }
        for (auto b = bande.rbegin(); b != bande.rend() && b->pagina == pagineNuove; ++b) {
            y += b->altezza;
        }
        return y;
    }
    bool nuovaPagina() override {
        ++pagineNuove;
        return true;
    }
    bool fineDocumento() override {
        ++fini;
        return true;
    }

    double larghezza(std::string_view testo) const override {
        const auto caratteri = std::count_if(testo.begin(), testo.end(), [](char c) {
            return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
        });
        return static_cast<double>(caratteri) * kLarghezzaCarattere * punti_;
    }
    double interlinea() const override { return kInterlinea * punti_; }
    double ascesa() const override { return kAscesa * punti_; }
    double larghezzaPagina() const override { return larghezzaPagina_; }
    double altezzaPagina() const override { return altezzaPagina_; }
    double mezzoFoglio() const override { return mezzoFoglio_; }

    /// Each character's width and the line height, per point of font size.
    static constexpr double kLarghezzaCarattere = 0.5;
    static constexpr double kInterlinea = 1.15;
    /// The baseline under a line's top, per point of font size.
    static constexpr double kAscesa = 0.9;
    /// The paper's margins at the top and at the bottom, in points: those of the sheets.
    static constexpr double kMargineSopra = 6.0 * kPuntiPerMillimetro;
    static constexpr double kMargineSotto = 10.0 * kPuntiPerMillimetro;

    /// The printable area, in points (A4 less the sheets' margins unless changed), the paper
    /// around it with the sheets' margins.
    void formato(double larghezza, double altezza) {
        larghezzaPagina_ = larghezza;
        altezzaPagina_ = altezza;
        mezzoFoglio_ = mezzoDi(altezza);
    }

    /// The printed pages: a new page that no line follows adds none.
    int pagine() const { return righe.empty() ? 0 : righe.back().pagina + 1; }

    /// A straight line, in points, with the page it stands on.
    struct Linea {
        double x1, y1, x2, y2, spessore;
        int pagina = 0;
        double grigio = 0.0;
    };

    /// Rectangles filled as one shape, with the page they stand on.
    struct Riempimento {
        std::vector<Rettangolo> rettangoli;
        int pagina = 0;
        double grigio = 0.0;
    };

    /// A text written at a place: its start and baseline in points, with the font in effect.
    struct Scritta {
        double x, y;
        std::string testo;
        std::string carattere;
        float punti = 0.0f;
        int pagina = 0;
        double grigio = 0.0;
    };

    /// An empty band left by avanza: its height, its page and how many lines came before it.
    struct Banda {
        double altezza;
        int pagina = 0;
        std::size_t dopoRighe = 0;
    };

    std::vector<Riga> righe;
    std::vector<Banda> bande;
    std::vector<Riga> piedi;  ///< foot lines, with the page they stand on
    std::vector<Linea> linee;
    std::vector<Riempimento> riempimenti;
    std::vector<Scritta> scritte;
    int pagineNuove = 0;  ///< calls of nuovaPagina
    int fini = 0;         ///< calls of fineDocumento

  private:
    std::string carattere_;
    float punti_;
    double grigio_ = 0.0;
    static constexpr double mezzoDi(double altezza) {
        return (kMargineSopra + altezza + kMargineSotto) / 2.0 - kMargineSopra;
    }

    double larghezzaPagina_ = 527.2;
    double altezzaPagina_ = 807.9;
    double mezzoFoglio_ = mezzoDi(807.9);
};

}  // namespace numerello
