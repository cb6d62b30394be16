// SPDX-License-Identifier: GPL-3.0-or-later
// Writes down what a worksheet job draws, for the bare drawing program (disegna.cpp) to draw it
// again: the job runs on the Qt printer of a PDF writer as `numerello scheda` does, and every
// text and line it draws is written to standard output with its page, font, grey and place.
//
//   base_registra scheda ARGUMENTS... > job.txt
//
// Lines (tab-separated, lengths in points from the top left of the printable area):
//   P                          a new page
//   F size style family        the font of the texts that follow: style 0 upright,
//                              1 slanted, 2 bold
//   G grey                     0 black to 1 white
//   R top x highlighted text   a text on the line whose top is at `top`
//   D x highlighted text       a text on the foot line
//   T x baseline text          a text at a place
//   L x1 y1 x2 y2 thickness    a straight line
//   Q x y w h [x y w h ...]    rectangles filled as one shape

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPdfWriter>
#include <QTemporaryDir>
#include <cstdio>
#include <optional>
#include <string>
#include <variant>

#include "lavoro.h"
#include "rigacomando.h"
#include "schede.h"
#include "stampanteqt.h"

using namespace numerello;

namespace {

/// Passes everything on to the Qt printer and writes down what it draws.
class Registratore final : public Stampante {
  public:
    explicit Registratore(StampanteQt& stampante) : s_(stampante) {}

    void nomeCarattere(const std::string& nome) override {
        nome_ = nome;
        s_.nomeCarattere(nome);
    }
    void dimensioneCarattere(float punti) override {
        punti_ = punti;
        s_.dimensioneCarattere(punti);
    }
    void riga(std::span<const VoceStampata> voci) override {
        const int prima = s_.pagine();
        s_.riga(voci);
        pagine(prima);
        const double alto = s_.cursore() - s_.interlinea();
        voce(voci, [alto](double x) { return "R\t" + std::to_string(alto) + '\t' + num(x); });
    }
    void piede(std::span<const VoceStampata> voci) override {
        const int prima = s_.pagine();
        s_.piede(voci);
        pagine(prima);
        voce(voci, [](double x) { return "D\t" + num(x); });
    }
    void avanza(double punti) override { s_.avanza(punti); }
    void linea(double x1, double y1, double x2, double y2, double spessore) override {
        const int prima = s_.pagine();
        s_.linea(x1, y1, x2, y2, spessore);
        pagine(prima);
        std::printf("L\t%s\t%s\t%s\t%s\t%s\n", num(x1).c_str(), num(y1).c_str(), num(x2).c_str(),
                    num(y2).c_str(), num(spessore).c_str());
    }
    void riempi(std::span<const Rettangolo> rettangoli) override {
        const int prima = s_.pagine();
        s_.riempi(rettangoli);
        pagine(prima);
        std::printf("Q");
        for (const Rettangolo& r : rettangoli) {
            std::printf("\t%s\t%s\t%s\t%s", num(r.x).c_str(), num(r.y).c_str(),
                        num(r.larghezza).c_str(), num(r.altezza).c_str());
        }
        std::printf("\n");
    }
    void scrivi(double x, double y, std::string_view testo) override {
        const int prima = s_.pagine();
        s_.scrivi(x, y, testo);
        pagine(prima);
        carattere(0);
        std::printf("T\t%s\t%s\t%.*s\n", num(x).c_str(), num(y).c_str(),
                    static_cast<int>(testo.size()), testo.data());
    }
    void grigio(double livello) override {
        s_.grigio(livello);
        std::printf("G\t%s\n", num(livello).c_str());
    }
    double cursore() const override { return s_.cursore(); }
    bool nuovaPagina() override { return s_.nuovaPagina(); }
    bool fineDocumento() override { return s_.fineDocumento(); }
    double larghezza(std::string_view testo) const override { return s_.larghezza(testo); }
    double interlinea() const override { return s_.interlinea(); }
    double ascesa() const override { return s_.ascesa(); }
    double larghezzaPagina() const override { return s_.larghezzaPagina(); }
    double altezzaPagina() const override { return s_.altezzaPagina(); }
    double mezzoFoglio() const override { return s_.mezzoFoglio(); }

  private:
    static std::string num(double x) { return std::to_string(x); }

    void pagine(int prima) {
        for (int p = prima; p < s_.pagine(); ++p) {
            std::printf("P\n");
        }
    }

    void carattere(int stile) {
        std::printf("F\t%g\t%d\t%s\n", static_cast<double>(punti_), stile, nome_.c_str());
    }

    /// The items of a line at the places the printer gave them.
    template <typename Inizio>
    void voce(std::span<const VoceStampata> voci, Inizio inizio) {
        double x = 0.0;
        for (const VoceStampata& v : voci) {
            if (v.posizione) {
                x = *v.posizione;
            }
            if (!v.testo.empty()) {
                carattere(v.evidenziata ? 1 : v.grassetto ? 2 : 0);
                std::printf("%s\t%d\t%s\n", inizio(x).c_str(), v.evidenziata ? 1 : 0,
                            v.testo.c_str());
                x += s_.larghezza(v.testo);
            }
        }
    }

    StampanteQt& s_;
    std::string nome_;
    float punti_ = 0.0f;
};

}  // namespace

int main(int argc, char* argv[]) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const auto richiesta = rigacomando::leggi(rigacomando::argomentiDi(argc, argv));
    const auto* scheda = std::get_if<rigacomando::Scheda>(&richiesta);
    if (scheda == nullptr) {
        std::fprintf(stderr, "base_registra: scheda ARGUMENTS (as for numerello)\n");
        return 2;
    }
    const QTemporaryDir cartella;
    QPdfWriter pdf(cartella.filePath(QStringLiteral("job.pdf")));
    pdf.setResolution(1200);
    pdf.setPageLayout(StampanteQt::impaginazione(QPageSize(QPageSize::A4)));
    StampanteQt qt(pdf);
    Registratore registratore(qt);
    const auto esito = lavoro::stampaFoglio(registratore, comandi::foglioDi(*scheda));
    return esito == lavoro::EsitoStampa::completato ? 0 : 1;
}
