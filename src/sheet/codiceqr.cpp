// SPDX-License-Identifier: GPL-3.0-or-later
#include "codiceqr.h"

#include <qrencode.h>

#include <memory>
#include <string>
#include <utility>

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
    // A run of dark modules in a row is one rectangle, and grows down while the rows below have
    // the very same run: the finder patterns' sides and the timing patterns' gaps take one each.
    struct Aperto {
        int da = 0;
        int a = 0;  ///< past the last column
        int riga = 0;
    };
    std::vector<Rettangolo> rettangoli;
    std::vector<Aperto> aperti;
    std::vector<Aperto> seguenti;
    const auto chiudi = [&](const Aperto& r, int fine) {
        rettangoli.push_back(Rettangolo{x + r.da * modulo, y + r.riga * modulo,
                                        (r.a - r.da) * modulo, (fine - r.riga) * modulo});
    };
    for (int riga = 0; riga <= matrice.lato; ++riga) {
        seguenti.clear();
        for (int colonna = 0; riga < matrice.lato && colonna < matrice.lato;) {
            if (!matrice.scuro(riga, colonna)) {
                ++colonna;
                continue;
            }
            const int inizio = colonna;
            while (colonna < matrice.lato && matrice.scuro(riga, colonna)) {
                ++colonna;
            }
            seguenti.push_back(Aperto{inizio, colonna, riga});
        }
        // Runs are in column order in both rows, so one pass pairs those that continue.
        std::size_t j = 0;
        for (const Aperto& r : aperti) {
            while (j < seguenti.size() && seguenti[j].da < r.da) {
                ++j;
            }
            if (j < seguenti.size() && seguenti[j].da == r.da && seguenti[j].a == r.a) {
                seguenti[j].riga = r.riga;
            } else {
                chiudi(r, riga);
            }
        }
        std::swap(aperti, seguenti);
    }
    return rettangoli;
}

}  // namespace numerello::lavoro
