// SPDX-License-Identifier: GPL-3.0-or-later
#include "correzione.h"

#include "risolutore.h"

#include <algorithm>
#include <array>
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

// Signs a pupil may type for the program's own: the multiplication sign, the middle dot and the
// asterisk for "x", the division sign for ":". The letter "X" is an "x" too.
struct SegnoUguale {
    std::string_view scritto;
    char segno;
};
constexpr std::array<SegnoUguale, 7> kSegniUguali = {{
    {"X", 'x'},
    {"*", 'x'},
    {"\xC3\x97", 'x'},      // U+00D7 multiplication sign
    {"\xC2\xB7", 'x'},      // U+00B7 middle dot
    {"\xE2\x8B\x85", 'x'},  // U+22C5 dot operator
    {"\xE2\x88\x99", 'x'},  // U+2219 bullet operator
    {"\xC3\xB7", ':'},      // U+00F7 division sign
}};

// An operation as compared: without blanks, and with every sign written as the program writes
// it.
std::string confrontabile(std::string_view operazione) {
    std::string forma;
    forma.reserve(operazione.size());
    while (!operazione.empty()) {
        const auto uguale =
            std::find_if(kSegniUguali.begin(), kSegniUguali.end(), [&](const SegnoUguale& s) {
                return operazione.substr(0, s.scritto.size()) == s.scritto;
            });
        if (uguale != kSegniUguali.end()) {
            forma.push_back(uguale->segno);
            operazione.remove_prefix(uguale->scritto.size());
            continue;
        }
        if (!spazio(operazione.front())) {
            forma.push_back(operazione.front());
        }
        operazione.remove_prefix(1);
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
        case Giudizio::giustoColPunto:
            return Verdetto::giusta;
        case Giudizio::sbagliato:
            return Verdetto::sbagliata;
        case Giudizio::vuoto:
            break;
    }
    return Verdetto::vuota;
}

// The characters of Unicode's category Cf (Unicode 15), as ranges of code points: invisible
// marks that change how text is shown or joined but are no part of what it says.
struct Intervallo {
    char32_t primo;
    char32_t ultimo;
};
constexpr std::array<Intervallo, 21> kFormato = {{
    {0x00AD, 0x00AD},   {0x0600, 0x0605},   {0x061C, 0x061C},   {0x06DD, 0x06DD},
    {0x070F, 0x070F},   {0x0890, 0x0891},   {0x08E2, 0x08E2},   {0x180E, 0x180E},
    {0x200B, 0x200F},   {0x202A, 0x202E},   {0x2060, 0x2064},   {0x2066, 0x206F},
    {0xFEFF, 0xFEFF},   {0xFFF9, 0xFFFB},   {0x110BD, 0x110BD}, {0x110CD, 0x110CD},
    {0x13430, 0x1343F}, {0x1BCA0, 0x1BCA3}, {0x1D173, 0x1D17A}, {0xE0001, 0xE0001},
    {0xE0020, 0xE007F},
}};

bool formato(char32_t punto) {
    return std::any_of(kFormato.begin(), kFormato.end(), [punto](const Intervallo& i) {
        return punto >= i.primo && punto <= i.ultimo;
    });
}

// The length of the UTF-8 sequence that starts with `primo` and the code point it gives; 0 when
// the bytes are not a well-formed sequence (they are kept as they are).
std::size_t sequenza(std::string_view testo, char32_t& punto) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(testo[i]); };
    const unsigned char primo = byte(0);
    std::size_t lunghezza = 0;
    if (primo >= 0xC2 && primo <= 0xDF) {
        lunghezza = 2;
        punto = primo & 0x1Fu;
    } else if (primo >= 0xE0 && primo <= 0xEF) {
        lunghezza = 3;
        punto = primo & 0x0Fu;
    } else if (primo >= 0xF0 && primo <= 0xF4) {
        lunghezza = 4;
        punto = primo & 0x07u;
    } else {
        return 0;
    }
    if (testo.size() < lunghezza) {
        return 0;
    }
    for (std::size_t i = 1; i < lunghezza; ++i) {
        if ((byte(i) & 0xC0u) != 0x80u) {
            return 0;
        }
        punto = (punto << 6) | (byte(i) & 0x3Fu);
    }
    return lunghezza;
}

}  // namespace

std::string senzaFormato(std::string_view testo) {
    std::string pulito;
    pulito.reserve(testo.size());
    while (!testo.empty()) {
        char32_t punto = 0;
        const std::size_t lunghezza = sequenza(testo, punto);
        if (lunghezza == 0) {
            pulito.push_back(testo.front());
            testo.remove_prefix(1);
            continue;
        }
        if (!formato(punto)) {
            pulito.append(testo.substr(0, lunghezza));
        }
        testo.remove_prefix(lunghezza);
    }
    return pulito;
}

int Correzione::giuste() const {
    return static_cast<int>(
        std::count_if(operazioni.begin(), operazioni.end(),
                      [](const OperazioneCorretta& c) { return c.esito == Verdetto::giusta; }));
}

std::string Correzione::punteggio() const {
    return std::to_string(giuste()) + " su " + std::to_string(operazioni.size());
}

Correzione correggi(std::span<const std::string> operazioni, std::string_view testo) {
    const std::string pulito = senzaFormato(testo);
    const std::vector<RigaScritta> righe = voci(pulito);
    const std::size_t m = righe.size();
    const std::size_t n = operazioni.size();
    std::vector<std::string> forme;
    forme.reserve(n);
    std::vector<std::string> pulite;
    pulite.reserve(n);
    for (const std::string& operazione : operazioni) {
        pulite.push_back(senzaFormato(operazione));
        const std::string_view t = pulite.back();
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
        risultati[j] = risolvi(pulite[j]);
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
            controllo.risposta = righe[i].risposta;
            // An operation the solver cannot read was not written by the program: not judged.
            if (risultati[j]) {
                const Giudizio giudizio =
                    giudica(*risultati[j], righe[i].risposta, quozienteDecimale(pulite[j]));
                controllo.esito = verdetto(giudizio);
                controllo.colPunto = giudizio == Giudizio::giustoColPunto;
            } else {
                controllo.esito = Verdetto::cambiata;
            }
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
