// SPDX-License-Identifier: GPL-3.0-or-later
#include "intestazione.h"

#include <algorithm>
#include <array>
#include <cstddef>

#include "tipografia.h"

namespace numerello::lavoro {

namespace {

/// The parts of the name line: each label and the share of the blanks' room after it.
struct ParteNome {
    std::string_view etichetta;
    double quota;
};
constexpr std::array<ParteNome, 3> kPartiNome = {{
    {"Nome ", 0.56},
    {"  Classe ", 0.14},
    {"  Data ", 0.30},
}};

}  // namespace

std::string rigaNome(const Stampante& stampante, double larghezza) {
    const double tratto = stampante.larghezza("_");
    double etichette = stampante.larghezza(kRientroIntestazione);
    for (const ParteNome& p : kPartiNome) {
        etichette += stampante.larghezza(p.etichetta);
    }
    // The room left for the blanks, less a stroke so that rounding never reaches the margin.
    const double spazio = std::max(0.0, larghezza - etichette - tratto);
    // The name's share, never under the least a name needs while the page has it; the other
    // blanks share what is left.
    const double nome = std::min(
        spazio, std::max(spazio * kPartiNome[0].quota, kNomeMinimoMm * kPuntiPerMillimetro));
    const double altre = 1.0 - kPartiNome[0].quota;
    std::string riga(kRientroIntestazione);
    for (std::size_t i = 0; i < kPartiNome.size(); ++i) {
        const double lunghezza = i == 0 ? nome : (spazio - nome) * kPartiNome[i].quota / altre;
        riga += kPartiNome[i].etichetta;
        riga.append(tratto > 0.0 ? static_cast<std::size_t>(lunghezza / tratto) : 0, '_');
    }
    return riga;
}

void stampaIntestazione(Stampante& stampante, const std::vector<std::string>& righe,
                        bool rigaNome) {
    imposta(stampante, kCarattereIntestazione);
    std::vector<VoceStampata> voci(1);
    for (const std::string& riga : righe) {
        voci[0].testo = riga;
        stampante.riga(voci);
    }
    if (rigaNome) {
        voci[0].testo = lavoro::rigaNome(stampante, stampante.larghezzaPagina());
        stampante.riga(voci);
    }
}

std::vector<std::string> righeIntestazione(const Stampante& stampante, const std::string& testo,
                                           double larghezza) {
    std::vector<std::string> righe;
    std::string riga(kRientroIntestazione);
    std::size_t parole = 0;
    const auto entra = [&](const std::string& prova) {
        return stampante.larghezza(prova) <= larghezza;
    };
    std::size_t i = 0;
    while (i < testo.size() && righe.size() < kMaxRigheIntestazione) {
        // The next word with the blanks before it.
        std::size_t fine = i;
        while (fine < testo.size() && testo[fine] == ' ') {
            ++fine;
        }
        while (fine < testo.size() && testo[fine] != ' ') {
            ++fine;
        }
        const std::string_view parola(testo.data() + i, fine - i);
        if (entra(riga + std::string(parola))) {
            riga += parola;
            ++parole;
            i = fine;
            continue;
        }
        if (parole > 0) {
            // The word starts the next line, without the blanks that separated it.
            righe.push_back(riga);
            riga.assign(kRientroIntestazione);
            parole = 0;
            while (i < testo.size() && testo[i] == ' ') {
                ++i;
            }
            continue;
        }
        // A word wider than a line is cut, one whole UTF-8 character at a time.
        std::size_t j = i;
        do {
            std::size_t dopo = j + 1;
            while (dopo < fine && (static_cast<unsigned char>(testo[dopo]) & 0xC0u) == 0x80u) {
                ++dopo;
            }
            if (j > i && !entra(riga + testo.substr(j, dopo - j))) {
                break;
            }
            riga += testo.substr(j, dopo - j);
            j = dopo;
        } while (j < fine);
        righe.push_back(riga);
        riga.assign(kRientroIntestazione);
        parole = 0;
        i = j;
    }
    const bool resto = testo.find_first_not_of(' ', i) != std::string::npos;
    if (righe.size() < kMaxRigheIntestazione && (parole > 0 || righe.empty())) {
        righe.push_back(riga);
    } else if (resto) {
        // Too long for the lines a heading may take: the last one says that it goes on.
        std::string& ultima = righe.back();
        while (ultima.size() > kRientroIntestazione.size() &&
               !entra(ultima + std::string(kPuntini))) {
            // One whole UTF-8 character: its continuation bytes, then its first byte.
            while ((static_cast<unsigned char>(ultima.back()) & 0xC0u) == 0x80u) {
                ultima.pop_back();
            }
            ultima.pop_back();
        }
        ultima += kPuntini;
    }
    return righe;
}

}  // namespace numerello::lavoro
