// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Pages of practice for the register's tests, the same every time for the same number.

#include <QTemporaryDir>

#include <cstdint>
#include <string>
#include <vector>

#include "pagina.h"

namespace numerello::prova {

// The ten operation texts every practice page carries; the vector is a function-local static,
// built on the first call and returned by reference to the same object after that.
inline const std::vector<std::string>& testiOperazioni() {
    static const std::vector<std::string> testi = {
        "326 + 48 =", "59 + 27 =", "81 - 37 =", "403 - 128 =", "23 x 4 =",
        "56 x 12 =",  "84 : 4 =",  "97 : 6 =",  "147 + 25 =",  "700 - 356 =",
    };
    return testi;
}

/// Page `n`: ten operations, `tentativi` checks, in a row or in column (squares, help, slips,
/// times), shown at `iniziata`.
inline PaginaPratica paginaDiProva(std::uint64_t n, int tentativi = 1,
                                   Disposizione disposizione = Disposizione::inRiga,
                                   std::int64_t iniziata = 1'760'000'000'000) {
    PaginaPratica p;
    // The id depends on `n` alone, so `paginaDiProva(n)` and `paginaDiProva(n, t)` name the same
    // page for any `t`; tests look a page up by `paginaDiProva(n).identificativo` and compare it
    // with the version that has the expected number of checks.
    p.identificativo = nuovoIdentificativo(0x5eed0000ULL + n, n * 2654435761ULL);
    // Start times differ by `n` milliseconds, so no two pages share one: page 3 starts at
    // `iniziata + 3`.
    p.iniziata = iniziata + static_cast<std::int64_t>(n);
    // Every third page, counting from 0 (n = 0, 3, 6, ...), uses the "decimali-999" range; the
    // rest use "999".
    p.intervallo = n % 3 == 0 ? "decimali-999" : "999";
    p.tipo = static_cast<Tipo>(n % kTipi);
    // One page in five goes on paper: n = 4 gives `carta` with code "A7K-4", while n = 5 gives
    // `schermo` and an empty code.
    p.supporto = n % 5 == 4 ? Supporto::carta : Supporto::schermo;
    p.codice = p.supporto == Supporto::carta ? "A7K-" + std::to_string(n) : "";
    p.operazioni = testiOperazioni();
    for (int t = 0; t < tentativi; ++t) {
        Tentativo tt;
        // Check `t` comes `t + 1` minutes after the page starts: the first at `iniziata + n +
        // 60000`, the second a minute later.
        tt.quando = p.iniziata + 60'000 * (t + 1);
        tt.disposizione = disposizione;
        // In column each check works on one operation, cycling 0 to 9 with `t`; in a row the index
        // stays -1.
        tt.operazione = disposizione == Disposizione::inColonna ? t % 10 : -1;
        tt.millisecondi = 60'000 * (t + 1) + 17;
        for (int k = 0; k < 10; ++k) {
            EsitoOperazione e;
            // The verdict cycles with `n + k + t`: for n = 0, t = 0, operation 0 is wrong (0),
            // operations 1 and 2 right, operation 3 empty (3), and the pattern repeats.
            const auto caso = (n + static_cast<std::uint64_t>(k + t)) % 4;
            e.verdetto = caso == 0   ? Verdetto::sbagliata
                         : caso == 3 ? Verdetto::vuota
                                     : Verdetto::giusta;
            e.risposta = e.verdetto == Verdetto::vuota ? "" : std::to_string(100 + k + t);
            e.colPunto = caso == 2 && k == 3;
            // Only wrong answers at even `k` get a slip and a place; the place's second value `k %
            // 3 - 1` runs over -1, 0 and 1.
            if (e.verdetto == Verdetto::sbagliata && k % 2 == 0) {
                e.svista = static_cast<Svista>((n + static_cast<std::uint64_t>(k)) % kSviste);
                e.luogo = {static_cast<Dove>(k % 7), k % 3 - 1};
            }
            // Help flags are tied to fixed operations, and the middle one only from the second
            // check on, so versions with different `t` differ in more than their count of checks.
            e.aiuto = {k == 1, k == 2 && t > 0, k == 5};
            e.millisecondi = disposizione == Disposizione::inColonna ? 1000 * (k + 1) + t : 0;
            if (disposizione == Disposizione::inColonna) {
                // Each column operation gets `3 + k % 4` squares, so k = 0 has 3 and k = 3 has 6;
                // the third square (q == 2) always holds '-'.
                for (int q = 0; q < 3 + k % 4; ++q) {
                    e.quadretti.push_back({static_cast<std::int16_t>(q / 2 + 1),
                                           static_cast<std::int16_t>(5 - q),
                                           q == 2 ? '-' : static_cast<char>('0' + (q + k) % 10),
                                           q == 1 && k == 7, q == 0 && t > 0});
                }
                // The last operation gets one extra square with a blank character and its first
                // flag set.
                if (k == 9)
                    e.quadretti.push_back({4, 2, ' ', true, false});
            }
            tt.esiti.push_back(std::move(e));
        }
        p.tentativi.push_back(std::move(tt));
    }
    return p;
}

}  // namespace numerello::prova
