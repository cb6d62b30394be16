// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The printer layer on Qt: draws the lines with a QPainter on a paged device (a PDF writer, or
// a printer of Qt's print support).

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QPageLayout>
#include <QPainter>
#include <array>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "stampante.h"

class QPagedPaintDevice;

namespace numerello {

/// Prints on a paged paint device. Lines are spaced by the line spacing of their font. A line that
/// would not fit on the page starts a new page first, and text beyond the right edge is clipped.
/// Nothing is sent to the printer (not even an empty page) until the first line is printed.
class StampanteQt final : public Stampante {
  public:
    /// What a printer adds to a page device: dropping a job, and a state that may say it failed.
    /// A PDF writer needs neither.
    struct Lavorazione {
        std::function<void()> interrompi;  ///< the device forgets the job begun
        std::function<bool()> fallita;     ///< the device failed or dropped the job
    };

    /// The device must outlive this object. Its font is the application's until one is set.
    explicit StampanteQt(QPagedPaintDevice& printer, Lavorazione lavorazione = {});
    ~StampanteQt() override;
    StampanteQt(const StampanteQt&) = delete;
    StampanteQt& operator=(const StampanteQt&) = delete;

    void nomeCarattere(const std::string& nome) override;
    void dimensioneCarattere(float punti) override;
    void riga(std::span<const VoceStampata> voci) override;
    void piede(std::span<const VoceStampata> voci) override;
    void avanza(double punti) override;
    void linea(double x1, double y1, double x2, double y2, double spessore) override;
    void riempi(std::span<const Rettangolo> rettangoli) override;
    void scrivi(double x, double y, std::string_view testo) override;
    void grigio(double livello) override;
    double cursore() const override;
    bool nuovaPagina() override;
    bool fineDocumento() override;
    double larghezza(std::string_view testo) const override;
    double interlinea() const override;
    double ascesa() const override;
    double larghezzaPagina() const override;
    double altezzaPagina() const override;
    double mezzoFoglio() const override;

    /// Drops the job: whatever was drawn is not completed as a document.
    void interrompi();

    /// Pages begun so far; 0 while nothing was printed.
    int pagine() const { return pagine_; }

    /// The page layout of the worksheets on paper of the given size: a narrow top margin lets
    /// a copy of 40 operations fit on one A4 sheet; the foot stands on the bottom margin, 10 mm
    /// from the edge, where office printers still print. `minimi` are the printer's own least
    /// margins (its printable area), which win where they are wider.
    static QPageLayout impaginazione(const QPageSize& formato, const QMarginsF& minimi = {});

  private:
    bool apri();
    /// Clips what is drawn to the printable area, once a page.
    void ritaglia();
    /// Starts the pages asked for; false when the printer refused.
    bool voltaPagine();
    /// Draws the items of a line with its baseline at `linea` (device pixels).
    void disegna(std::span<const VoceStampata> voci, double linea);
    /// A font on this printer, its metrics and the widths of texts measured in it (device
    /// pixels). A job uses a few fonts and measures the same texts many times over: planning a
    /// copy, moving along while drawing it, its line in the keys, " " everywhere, each digit of
    /// a column sheet. Measuring shapes the text, and drawing it shapes it again; so each text
    /// is measured once per font, and once a font has measured many, the texts of operations
    /// are measured from its pairs of characters instead, each pair shaped once: a text is then
    /// shaped only when it is drawn.
    struct Misure {
        Misure(const QFont& font, QPaintDevice* dispositivo);
        /// The width of `testo` in this font, measured the first time it is asked for.
        double larghezza(std::string_view testo);

        QFont carattere;
        QFontMetricsF metriche;

      private:
        struct Hash {
            using is_transparent = void;
            std::size_t operator()(std::string_view testo) const {
                return std::hash<std::string_view>{}(testo);
            }
        };
        /// The width of a text of one ASCII character, measured the first time.
        double uno(unsigned char c);
        /// The width of a text of the characters of `kComponibili` from the advances of the
        /// pairs in it; none when the pairs do not give the widths of this font.
        std::optional<double> composta(std::string_view testo);
        /// Measures a text: shapes it.
        double misura(std::string_view testo) const;

        /// Texts of one ASCII character (digits, signs, the space): by their code; a negative
        /// width is not yet measured.
        std::array<double, 128> caratteri_;
        /// Longer texts. Emptied when it grows large, so that memory stays flat however many
        /// copies a job has (a job measures a copy's texts while it prints that copy).
        std::unordered_map<std::string, double, Hash, std::equal_to<>> testi_;
        /// Texts measured one by one in this font so far.
        std::size_t misurati_ = 0;
        /// Per pair of characters of an operation, the advance of the first one when the second
        /// follows it (kerning and rounding included), by their places in `kComponibili`; NaN
        /// while not yet measured. Empty until the font measured enough texts to
        /// be worth it.
        std::vector<double> coppie_;
        /// Widths from pairs still to be checked against a measure of the whole text.
        int verifiche_ = 0;
        bool coppieFalse_ = false;  ///< this font shapes some texts beyond pairs
    };

    /// How an item of a line is set: upright, slanted (results set apart) or bold (the results
    /// of the keys).
    enum class Stile { dritto, corsivo, grassetto };
    /// The current font in a style and its measures, kept for every font the job has used.
    Misure& misure(Stile stile = Stile::dritto) const;
    /// The metrics of the current font on the printer.
    const QFontMetricsF& metriche() const { return misure().metriche; }
    /// Device pixels per point.
    double scala() const;

    QPagedPaintDevice& printer_;
    Lavorazione lavorazione_;
    QPainter pittore_;
    QFont carattere_;
    QColor colore_{Qt::black};  ///< of lines and texts
    /// Every font the job has used, with its measures; the pointers stay valid.
    mutable std::vector<std::unique_ptr<Misure>> tutteMisure_;
    /// The measures of the current font in each style; none until asked for after the font
    /// changed.
    mutable std::array<Misure*, 3> correnti_{};
    double y_ = 0.0;           ///< top of the next line on the current page
    int pagineInSospeso_ = 0;  ///< new pages asked for and not yet started
    int pagine_ = 0;
    bool iniziata_ = false;    ///< the painter is active on the printer
    bool ritagliata_ = false;  ///< the current page's clip is set
    bool guasto_ = false;      ///< the printer refused something
};

}  // namespace numerello
