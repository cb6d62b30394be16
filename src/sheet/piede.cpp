// SPDX-License-Identifier: GPL-3.0-or-later
#include "piede.h"

#include <cstddef>
#include <string_view>
#include <vector>

#include "tipografia.h"

namespace numerello::lavoro {

namespace {

/// The room between the number and the code at the foot.
constexpr std::string_view kSpazioPiede = "    ";

}  // namespace

std::string numeroScheda(std::int64_t numero, std::optional<std::int64_t> totale) {
    std::string testo = "Scheda " + std::to_string(numero);
    if (totale) {
        testo += " di " + std::to_string(*totale);
    }
    return testo;
}

Piede piedeDellaPagina(const Piede& piede, int pagina, int pagine) {
    Piede risultato = piede;
    if (pagine > 1) {
        risultato.numero += std::string(kSpazioPiede) + "pagina " + std::to_string(pagina + 1) +
                            " di " + std::to_string(pagine);
    }
    return risultato;
}

std::pair<double, double> postiPiede(const Stampante& stampante, const Piede& piede) {
    const double codice = stampante.larghezzaPagina() - stampante.larghezza(piede.codice);
    const double numero = (piede.codice.empty() ? stampante.larghezzaPagina()
                                                : codice - stampante.larghezza(kSpazioPiede)) -
                          stampante.larghezza(piede.numero);
    return {numero, codice};
}

void stampaPiede(Stampante& stampante, const Piede& piede) {
    imposta(stampante, kCaratterePiede);
    const auto [numero, codice] = postiPiede(stampante, piede);
    std::vector<VoceStampata> voci{VoceStampata{piede.numero, numero}};
    if (!piede.codice.empty()) {
        voci.push_back(VoceStampata{piede.codice, codice});
    }
    stampante.piede(voci);
    imposta(stampante, kCarattereBlocchi);
}

}  // namespace numerello::lavoro
