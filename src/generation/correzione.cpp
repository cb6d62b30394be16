// SPDX-License-Identifier: GPL-3.0-or-later
#include "correzione.h"

#include "risolutore.h"

#include <algorithm>
#include <cstddef>
#include <optional>

namespace numerello {

namespace {

bool spazio(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

bool vuoto(std::string_view testo) {
    return std::all_of(testo.begin(), testo.end(), spazio);
}

// An operation as compared: without blanks, and with "X" read as "x".
std::string confrontabile(std::string_view operazione) {
    std::string forma;
    forma.reserve(operazione.size());
    for (char c : operazione) {
        if (!spazio(c)) {
            forma.push_back(c == 'X' ? 'x' : c);
        }
    }
    return forma;
}

// A line of the pupil's text that stands for an operation: what is written before the "=",
// the answer after it, and where the line is.
struct RigaScritta {
    std::string forma;
    std::string_view risposta;
    int riga = 0;
    bool conUguale = false;
};

std::vector<RigaScritta> voci(std::string_view testo) {
    std::vector<RigaScritta> trovate;
    int riga = 0;
    while (true) {
        const std::size_t fine = testo.find('\n');
        const std::string_view linea = testo.substr(0, fine);
        if (!vuoto(linea)) {
            const std::size_t uguale = linea.find('=');
            if (uguale != std::string_view::npos) {
                trovate.push_back(
                    {confrontabile(linea.substr(0, uguale)), linea.substr(uguale + 1), riga, true});
            } else if (!trovate.empty() && trovate.back().conUguale &&
                       vuoto(trovate.back().risposta)) {
                // The answer went on the line under its operation.
                trovate.back().risposta = linea;
            } else {
                trovate.push_back({confrontabile(linea), {}, riga, false});
            }
        }
        if (fine == std::string_view::npos) {
            break;
        }
        testo.remove_prefix(fine + 1);
        ++riga;
    }
    return trovate;
}

Verdetto verdetto(Giudizio giudizio) {
    switch (giudizio) {
        case Giudizio::giusto:
            return Verdetto::giusta;
        case Giudizio::sbagliato:
            return Verdetto::sbagliata;
        case Giudizio::vuoto:
            break;
    }
    return Verdetto::vuota;
}

}  // namespace

int Correzione::giuste() const {
    return static_cast<int>(
        std::count_if(operazioni.begin(), operazioni.end(),
                      [](const OperazioneCorretta& c) { return c.esito == Verdetto::giusta; }));
}

std::string Correzione::punteggio() const {
    return std::to_string(giuste()) + " su " + std::to_string(operazioni.size());
}

Correzione correggi(std::span<const std::string> operazioni, std::string_view testo) {
    const std::vector<RigaScritta> righe = voci(testo);
    const std::size_t m = righe.size();
    const std::size_t n = operazioni.size();
    std::vector<std::string> forme;
    forme.reserve(n);
    for (const std::string& operazione : operazioni) {
        const std::string_view t = operazione;
        forme.push_back(confrontabile(t.substr(0, t.find('='))));
    }
    auto accoppia = [&](std::size_t i, std::size_t j) {
        return righe[i].conUguale && righe[i].forma == forme[j];
    };

    // The fewest changes that turn the lines into the operations: a line that reads as its
    // operation costs nothing; a rewritten operation, a line added and an operation removed
    // cost one each. costo[i][j] is for the lines from i and the operations from j on.
    std::vector<std::vector<std::size_t>> costo(m + 1, std::vector<std::size_t>(n + 1));
    for (std::size_t i = m + 1; i-- > 0;) {
        for (std::size_t j = n + 1; j-- > 0;) {
            if (i == m || j == n) {
                costo[i][j] = (m - i) + (n - j);
                continue;
            }
            costo[i][j] = std::min({costo[i + 1][j + 1] + (accoppia(i, j) ? 0U : 1U),
                                    costo[i + 1][j] + 1, costo[i][j + 1] + 1});
        }
    }

    Correzione correzione;
    correzione.operazioni.resize(n);
    std::vector<std::optional<RisultatoEsatto>> risultati(n);
    for (std::size_t j = 0; j < n; ++j) {
        risultati[j] = risolvi(operazioni[j]);
        if (risultati[j]) {
            correzione.operazioni[j].soluzione = testoRisultato(*risultati[j]);
        }
    }
    std::size_t i = 0;
    std::size_t j = 0;
    while (j < n) {
        OperazioneCorretta& controllo = correzione.operazioni[j];
        if (i < m && costo[i][j] == costo[i + 1][j + 1] && accoppia(i, j)) {
            controllo.riga = righe[i].riga;
            // An operation the solver cannot read was not written by the program: not judged.
            controllo.esito = risultati[j] ? verdetto(giudica(*risultati[j], righe[i].risposta))
                                           : Verdetto::cambiata;
            ++i;
            ++j;
        } else if (i < m && costo[i][j] == costo[i + 1][j + 1] + 1) {
            controllo.riga = righe[i].riga;
            controllo.esito = Verdetto::cambiata;
            ++i;
            ++j;
        } else if (i < m && costo[i][j] == costo[i + 1][j] + 1) {
            ++i;  // a line of the pupil's own
        } else {
            controllo.esito = Verdetto::cambiata;  // the operation's line is gone
            ++j;
        }
    }
    return correzione;
}

}  // namespace numerello
