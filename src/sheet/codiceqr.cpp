// SPDX-License-Identifier: GPL-3.0-or-later
#include "codiceqr.h"

#include <qrencode.h>

#include <memory>
#include <string>

namespace numerello::lavoro {

MatriceQr matriceQr(std::string_view testo) {
    MatriceQr matrice;
    if (testo.empty() || testo.find('\0') != std::string_view::npos) {
        return matrice;
    }
    const std::string stringa(testo);
    // Case kept: libqrencode picks the alphanumeric mode for a code's capitals, digits and
    // hyphens by itself, and bytes for anything else.
    const std::unique_ptr<QRcode, decltype(&QRcode_free)> qr(
        QRcode_encodeString(stringa.c_str(), 0, QR_ECLEVEL_Q, QR_MODE_8, 1), &QRcode_free);
    if (!qr || qr->width <= 0) {
        return matrice;
    }
    matrice.lato = qr->width;
    const auto n = static_cast<std::size_t>(qr->width);
    matrice.scuri.resize(n * n);
    for (std::size_t i = 0; i < n * n; ++i) {
        // The lowest bit of each module's byte is its colour.
        matrice.scuri[i] = (qr->data[i] & 1u) != 0;
    }
    return matrice;
}

std::vector<Rettangolo> rettangoliQr(const MatriceQr& matrice, double x, double y, double modulo) {
    std::vector<Rettangolo> rettangoli;
    for (int riga = 0; riga < matrice.lato; ++riga) {
        for (int colonna = 0; colonna < matrice.lato;) {
            if (!matrice.scuro(riga, colonna)) {
                ++colonna;
                continue;
            }
            const int inizio = colonna;
            while (colonna < matrice.lato && matrice.scuro(riga, colonna)) {
                ++colonna;
            }
            rettangoli.push_back(Rettangolo{x + inizio * modulo, y + riga * modulo,
                                            (colonna - inizio) * modulo, modulo});
        }
    }
    return rettangoli;
}

}  // namespace numerello::lavoro
