// SPDX-License-Identifier: GPL-3.0-or-later
#include "piede.h"

#include <algorithm>
#include <cstddef>
#include <string_view>
#include <vector>

#include "codiceqr.h"
#include "tipografia.h"

namespace numerello::lavoro {

namespace {

// The label that opens the name blank, trailing space included; the underscores start right after
// its width.
constexpr std::string_view kNome = "Nome ";

}  // namespace

std::string numeroScheda(std::int64_t numero, std::optional<std::int64_t> totale) {
    std::string testo = "Scheda " + std::to_string(numero);
    if (totale) {
        // Only whether a total is present is tested, so a total of 0 still gives "Scheda 3 di 0".
        testo += " di " + std::to_string(*totale);
    }
    return testo;
}

std::string etichettaCopia(const Foglio& foglio, std::int64_t numero,
                           std::optional<std::int64_t> totale) {
    // Any entry in daRifare makes every copy of the sheet "Ristampa", whatever number and total
    // are passed.
    return foglio.daRifare.empty() ? numeroScheda(numero, totale) : std::string(kRistampa);
}

Piede piedeDellaPagina(const Piede& piede, int pagina, int pagine, bool rigaNome) {
    Piede risultato = piede;
    // The first page (pagina 0) never gets the blank, even when rigaNome is set.
    risultato.nome = rigaNome && pagina > 0;
    if (pagine > 1) {
        // For example, "Scheda 3 di 25" on pagina 1 of 2 becomes "Scheda 3 di 25    pagina 2 di
        // 2"; a one-page copy keeps its number unchanged.
        risultato.numero += std::string(kSpazioPiede) + "pagina " + std::to_string(pagina + 1) +
                            " di " + std::to_string(pagine);
    }
    return risultato;
}

std::pair<double, double> postiPiede(const Stampante& stampante, const Piede& piede) {
    // The code is right-aligned to the printable width. The number ends one kSpazioPiede before
    // the code, or at the right edge when there is no code. Both are measured in the current font,
    // so the foot's font must already be set.
    const double codice = stampante.larghezzaPagina() - stampante.larghezza(piede.codice);
    const double numero = (piede.codice.empty() ? stampante.larghezzaPagina()
                                                : codice - stampante.larghezza(kSpazioPiede)) -
                          stampante.larghezza(piede.numero);
    return {numero, codice};
}

std::optional<Rettangolo> postoQr(const Stampante& stampante, const Piede& piede, double fondo) {
    if (!piede.qr || piede.codice.empty()) {
        return std::nullopt;
    }
    // 6.3 mm times 72/25.4 is about 17.86 points.
    const double lato = kLatoQrMm * kPuntiPerMillimetro;
    // The square's right edge is one kSpazioPiede left of where the number starts. Its bottom sits
    // on fondo, so y is fondo minus the side.
    const double destra = postiPiede(stampante, piede).first - stampante.larghezza(kSpazioPiede);
    return Rettangolo{destra - lato, fondo - lato, lato, lato};
}

void stampaPiede(Stampante& stampante, const Piede& piede, bool comeRiga) {
    // This must come before postiPiede and postoQr, because every width they use is measured in
    // the font in effect.
    imposta(stampante, kCaratterePiede);
    const auto [numero, codice] = postiPiede(stampante, piede);
    const double fondo =
        comeRiga ? stampante.cursore() + stampante.interlinea() : stampante.altezzaPagina();
    const std::optional<Rettangolo> qr = postoQr(stampante, piede, fondo);
    if (qr) {
        const MatriceQr matrice = matriceQr(piede.codice);
        // A matrix with no modules draws nothing. Each module's size is the square's side divided
        // by the modules per side.
        if (matrice.lato > 0) {
            stampante.riempi(rettangoliQr(matrice, qr->x, qr->y, qr->larghezza / matrice.lato));
        }
    }
    std::vector<VoceStampata> voci;
    if (piede.nome) {
        // "Nome" and a blank as long as a name and surname need, short of the number and of the
        // QR code.
        std::string nome(kNome);
        const double fine =
            std::min({stampante.larghezza(kNome) + kNomePiedeMm * kPuntiPerMillimetro,
                      numero - stampante.larghezza(kSpazioPiede),
                      (qr ? qr->x : numero) - stampante.larghezza(kSpazioPiede)});
        const double tratto = stampante.larghezza("_");
        const double resta = fine - stampante.larghezza(kNome);
        // The count of underscores is the room divided by the width of one, truncated and never
        // negative. A zero-width underscore gives none, so there is no division by zero.
        nome.append(tratto > 0.0 ? static_cast<std::size_t>(std::max(0.0, resta / tratto)) : 0,
                    '_');
        voci.push_back(VoceStampata{std::move(nome), 0.0});
    }
    voci.push_back(VoceStampata{piede.numero, numero});
    if (!piede.codice.empty()) {
        voci.push_back(VoceStampata{piede.codice, codice});
    }
    if (comeRiga) {
        // riga moves the text cursor on, while piede prints on the page's last line and leaves the
        // cursor where it was.
        stampante.riga(voci);
    } else {
        stampante.piede(voci);
    }
    // This restores the blocks' font at its usual 15 points, not any other size the blocks were
    // set to with impostaBlocchi.
    imposta(stampante, kCarattereBlocchi);
}

}  // namespace numerello::lavoro
