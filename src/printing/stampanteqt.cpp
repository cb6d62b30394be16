// SPDX-License-Identifier: GPL-3.0-or-later
#include "stampanteqt.h"

#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPagedPaintDevice>
#include <QPen>
#include <QString>
#include <algorithm>
#include <cmath>
#include <limits>
#include <optional>

namespace numerello {

namespace {

constexpr double kPuntiPerPollice = 72.0;

constexpr QMarginsF kMargini{12.0, 6.0, 12.0, 10.0};  // millimetres: left, top, right, bottom

/// A result on the teacher's copy: dark blue.
const QColor kColoreEvidenziata(0, 70, 160);

}  // namespace

QPageLayout StampanteQt::impaginazione(const QPageSize& formato, const QMarginsF& minimi) {
    const QMarginsF margini(
        std::max(kMargini.left(), minimi.left()), std::max(kMargini.top(), minimi.top()),
        std::max(kMargini.right(), minimi.right()), std::max(kMargini.bottom(), minimi.bottom()));
    QPageLayout layout(formato, QPageLayout::Portrait, margini, QPageLayout::Millimeter);
    return layout;
}

StampanteQt::StampanteQt(QPagedPaintDevice& printer, Lavorazione lavorazione)
    : printer_(printer),
      lavorazione_(std::move(lavorazione)),
      carattere_(QGuiApplication::font()) {}

StampanteQt::~StampanteQt() {
    if (pittore_.isActive()) {
        interrompi();
    }
}

void StampanteQt::nomeCarattere(const std::string& nome) {
    carattere_.setFamilies({QString::fromStdString(nome)});
    correnti_ = {};
}

void StampanteQt::dimensioneCarattere(float punti) {
    carattere_.setPointSizeF(static_cast<double>(punti));
    correnti_ = {};
}

bool StampanteQt::apri() {
    if (iniziata_) {
        return !guasto_;
    }
    if (guasto_ || !pittore_.begin(&printer_)) {
        guasto_ = true;
        return false;
    }
    iniziata_ = true;
    pagine_ = 1;
    y_ = 0.0;
    ritagliata_ = false;
    return true;
}

StampanteQt::Misure::Misure(const QFont& font, QPaintDevice* dispositivo)
    : carattere(font), metriche(font, dispositivo) {
    caratteri_.fill(-1.0);
}

namespace {

/// The characters of operations, whose texts are measured from pairs of characters: digits,
/// their separators, signs and the space. Letters are not among them (a font may join some
/// into one glyph).
constexpr std::string_view kComponibili = "0123456789 .,+-x:=()";

/// The place of each ASCII character in `kComponibili`, or -1.
constexpr std::array<signed char, 128> kPostoComponibile = [] {
    std::array<signed char, 128> posti{};
    posti.fill(-1);
    for (std::size_t i = 0; i < kComponibili.size(); ++i) {
        posti[static_cast<unsigned char>(kComponibili[i])] = static_cast<signed char>(i);
    }
    return posti;
}();

/// Texts measured whole in a font before its pairs are used: a small job measures few texts,
/// and measuring every pair would cost it more.
constexpr std::size_t kMisuratiPrimaDelleCoppie = 200;
/// Widths from pairs checked against a measure of the whole text before the pairs are trusted.
constexpr int kVerifiche = 8;

}  // namespace

double StampanteQt::Misure::misura(std::string_view testo) const {
    return metriche.horizontalAdvance(
        QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())));
}

double StampanteQt::Misure::uno(unsigned char c) {
    double& l = caratteri_[c];
    if (l < 0.0) {
        l = misura(std::string_view(reinterpret_cast<const char*>(&c), 1));
    }
    return l;
}

std::optional<double> StampanteQt::Misure::composta(std::string_view testo) {
    // Shaping gives each glyph its advance, the kerning with the glyph after it added and (on
    // devices without subpixel positions) rounded; glyphs of digits, signs and spaces are not
    // joined or reordered. So the advance of a character depends only on the next one, and a
    // text's width is the sum of the advances of its pairs and of its last character: measured
    // once per pair, the same as measuring the whole text.
    const auto n = kComponibili.size();
    if (coppieFalse_ || misurati_ < kMisuratiPrimaDelleCoppie || testo.size() < 2) {
        return std::nullopt;
    }
    for (const char c : testo) {
        if (static_cast<unsigned char>(c) >= 128 ||
            kPostoComponibile[static_cast<unsigned char>(c)] < 0) {
            return std::nullopt;
        }
    }
    if (coppie_.empty()) {
        coppie_.assign(n * n, std::numeric_limits<double>::quiet_NaN());
        verifiche_ = kVerifiche;
    }
    double larghezza = 0.0;
    for (std::size_t i = 0; i + 1 < testo.size(); ++i) {
        const auto a =
            static_cast<std::size_t>(kPostoComponibile[static_cast<unsigned char>(testo[i])]);
        const auto b =
            static_cast<std::size_t>(kPostoComponibile[static_cast<unsigned char>(testo[i + 1])]);
        double& passo = coppie_[a * n + b];
        if (std::isnan(passo)) {
            passo = misura(testo.substr(i, 2)) - uno(static_cast<unsigned char>(testo[i + 1]));
        }
        larghezza += passo;
    }
    larghezza += uno(static_cast<unsigned char>(testo.back()));
    if (verifiche_ > 0) {
        --verifiche_;
        if (misura(testo) != larghezza) {
            coppieFalse_ = true;
            return std::nullopt;
        }
    }
    return larghezza;
}

double StampanteQt::Misure::larghezza(std::string_view testo) {
    constexpr std::size_t kTestiTenuti = 4096;
    if (testo.size() == 1 && static_cast<unsigned char>(testo.front()) < caratteri_.size()) {
        return uno(static_cast<unsigned char>(testo.front()));
    }
    if (const auto l = composta(testo)) {
        return *l;
    }
    if (const auto trovato = testi_.find(testo); trovato != testi_.end()) {
        return trovato->second;
    }
    if (testi_.size() >= kTestiTenuti) {
        testi_.clear();
    }
    const double l = misura(testo);
    ++misurati_;
    testi_.emplace(testo, l);
    return l;
}

StampanteQt::Misure& StampanteQt::misure(Stile stile) const {
    Misure*& corrente = correnti_[static_cast<std::size_t>(stile)];
    if (corrente == nullptr) {
        QFont font = carattere_;
        font.setItalic(stile == Stile::corsivo);
        font.setBold(stile == Stile::grassetto);
        const auto trovate = std::find_if(
            tutteMisure_.begin(), tutteMisure_.end(),
            [&font](const std::unique_ptr<Misure>& m) { return m->carattere == font; });
        if (trovate != tutteMisure_.end()) {
            corrente = trovate->get();
        } else {
            corrente = tutteMisure_.emplace_back(std::make_unique<Misure>(font, &printer_)).get();
        }
    }
    return *corrente;
}

double StampanteQt::scala() const {
    return printer_.logicalDpiY() / kPuntiPerPollice;
}

bool StampanteQt::voltaPagine() {
    for (; pagineInSospeso_ > 0; --pagineInSospeso_) {
        if (!printer_.newPage()) {
            guasto_ = true;
            pagineInSospeso_ = 0;
            return false;
        }
        ++pagine_;
        y_ = 0.0;
        ritagliata_ = false;
    }
    return true;
}

void StampanteQt::disegna(std::span<const VoceStampata> voci, double linea) {
    const QRectF pagina(QPointF(0.0, 0.0), QSizeF(printer_.width(), printer_.height()));
    pittore_.setFont(carattere_);
    pittore_.setPen(colore_);
    ritaglia();
    // The painter's font changes only when an item needs another one (keys alternate upright
    // operations and bold results); an item's width is needed only when the next item follows
    // it rather than standing at its own place.
    Stile attuale = Stile::dritto;
    double x = 0.0;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        const VoceStampata& voce = voci[i];
        if (voce.posizione) {
            x = *voce.posizione * scala();
        }
        if (voce.testo.empty() || x >= pagina.width()) {
            continue;
        }
        const Stile stile = voce.evidenziata ? Stile::corsivo
                            : voce.grassetto ? Stile::grassetto
                                             : Stile::dritto;
        Misure& misure = this->misure(stile);
        if (stile != attuale) {
            pittore_.setFont(misure.carattere);
            pittore_.setPen(stile == Stile::corsivo ? kColoreEvidenziata : colore_);
            attuale = stile;
        }
        pittore_.drawText(QPointF(x, linea), QString::fromStdString(voce.testo));
        if (i + 1 < voci.size() && !voci[i + 1].posizione) {
            x += misure.larghezza(voce.testo);
        }
    }
    if (attuale != Stile::dritto) {
        pittore_.setFont(carattere_);
        pittore_.setPen(colore_);
    }
}

void StampanteQt::riga(std::span<const VoceStampata> voci) {
    if (!apri()) {
        return;
    }
    const QFontMetricsF& misure = metriche();
    const double interlinea = misure.lineSpacing();

    // A line goes on the next page when asked to, or when it would not fit on this one (unless
    // the page is still empty: a line taller than a page is printed and clipped).
    const bool nonCiSta = y_ > 0.0 && y_ + interlinea > printer_.height();
    if (nonCiSta && pagineInSospeso_ == 0) {
        pagineInSospeso_ = 1;
    }
    if (!voltaPagine()) {
        return;
    }
    disegna(voci, y_ + misure.ascent());
    y_ += interlinea;
}

void StampanteQt::piede(std::span<const VoceStampata> voci) {
    if (!apri() || !voltaPagine()) {
        return;
    }
    const QFontMetricsF& misure = metriche();
    disegna(voci, printer_.height() - misure.descent());
}

void StampanteQt::avanza(double punti) {
    if (pagineInSospeso_ > 0 || punti <= 0.0) {
        // A band at the top of a new page is not needed.
        return;
    }
    y_ += punti * scala();
}

void StampanteQt::linea(double x1, double y1, double x2, double y2, double spessore) {
    if (!apri() || !voltaPagine()) {
        return;
    }
    const double s = scala();
    ritaglia();
    QPen penna(colore_);
    penna.setWidthF(spessore * s);
    penna.setCapStyle(Qt::FlatCap);
    // The painter keeps the pen: a grid of many lines alike sets it once.
    pittore_.setPen(penna);
    pittore_.drawLine(QPointF(x1 * s, y1 * s), QPointF(x2 * s, y2 * s));
}

void StampanteQt::riempi(std::span<const Rettangolo> rettangoli) {
    if (rettangoli.empty() || !apri() || !voltaPagine()) {
        return;
    }
    const double s = scala();
    ritaglia();
    std::vector<QRectF> rettangoliQt;
    rettangoliQt.reserve(rettangoli.size());
    for (const Rettangolo& r : rettangoli) {
        rettangoliQt.emplace_back(r.x * s, r.y * s, r.larghezza * s, r.altezza * s);
    }
    // All of them in one call: a PDF gets one fill of all the rectangles, so that a viewer's
    // smoothing of edges leaves no pale seams where they touch.
    pittore_.setPen(Qt::NoPen);
    pittore_.setBrush(colore_);
    pittore_.drawRects(rettangoliQt.data(), static_cast<int>(rettangoliQt.size()));
    pittore_.setBrush(Qt::NoBrush);
    pittore_.setPen(colore_);
}

void StampanteQt::ritaglia() {
    // Everything stays on the printable area; the clip is set once a page, not for every line.
    // It is set again on every page even though the painter still holds it: a print preview
    // records each page as a new picture and starts it with a copy of the painter's state in
    // which a clip set as a rectangle is followed by an empty clip path, so that nothing drawn
    // on that page would show until the clip is set anew.
    if (!ritagliata_) {
        pittore_.setClipRect(
            QRectF(QPointF(0.0, 0.0), QSizeF(printer_.width(), printer_.height())));
        ritagliata_ = true;
    }
}

void StampanteQt::scrivi(double x, double y, std::string_view testo) {
    if (!apri() || !voltaPagine()) {
        return;
    }
    const double s = scala();
    if (pittore_.font() != carattere_) {
        pittore_.setFont(carattere_);
    }
    if (pittore_.pen().color() != colore_) {
        pittore_.setPen(colore_);
    }
    ritaglia();
    pittore_.drawText(QPointF(x * s, y * s),
                      QString::fromUtf8(testo.data(), static_cast<qsizetype>(testo.size())));
}

void StampanteQt::grigio(double livello) {
    const int valore = static_cast<int>(std::lround(std::clamp(livello, 0.0, 1.0) * 255.0));
    colore_ = QColor(valore, valore, valore);
}

double StampanteQt::cursore() const {
    return pagineInSospeso_ > 0 ? 0.0 : y_ / scala();
}

double StampanteQt::larghezza(std::string_view testo) const {
    return misure().larghezza(testo) / scala();
}

double StampanteQt::interlinea() const {
    return metriche().lineSpacing() / scala();
}

double StampanteQt::ascesa() const {
    return metriche().ascent() / scala();
}

double StampanteQt::mezzoFoglio() const {
    const QPageLayout layout = printer_.pageLayout();
    return layout.fullRect(QPageLayout::Point).height() / 2.0 -
           layout.paintRect(QPageLayout::Point).top();
}

double StampanteQt::larghezzaPagina() const {
    return printer_.width() / scala();
}

double StampanteQt::altezzaPagina() const {
    return printer_.height() / scala();
}

bool StampanteQt::nuovaPagina() {
    // The page break happens when the next line comes, so that the end of the document right
    // after it adds no empty page.
    if (guasto_) {
        return false;
    }
    ++pagineInSospeso_;
    return true;
}

bool StampanteQt::fineDocumento() {
    pagineInSospeso_ = 0;
    if (!iniziata_) {
        return !guasto_;
    }
    const bool chiuso = pittore_.end();
    iniziata_ = false;
    return chiuso && !guasto_ && !(lavorazione_.fallita && lavorazione_.fallita());
}

void StampanteQt::interrompi() {
    if (lavorazione_.interrompi) {
        lavorazione_.interrompi();
    }
    if (pittore_.isActive()) {
        pittore_.end();
    }
    iniziata_ = false;
    pagineInSospeso_ = 0;
}

}  // namespace numerello
