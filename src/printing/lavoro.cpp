// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavoro.h"

#include <algorithm>
#include <cstddef>
#include <limits>
#include <vector>

#include "catalogo.h"
#include "strutture.h"

namespace numerello::lavoro {

namespace {

/// Which left texts the separator rule applies to, by their ":".
enum class DuePunti { qualsiasi, assenti };

/// A separator rule: left texts of `minimo` to `massimo` characters get `salti` zone jumps.
struct RegolaSeparatore {
    int minimo;
    int massimo;
    DuePunti duePunti;
    int salti;
};

/// Tried in this order; a text that matches none gets kSaltiBrevi.
constexpr std::array kRegoleSeparatore = {
    RegolaSeparatore{22, std::numeric_limits<int>::max(), DuePunti::qualsiasi, 0},
    RegolaSeparatore{11, 21, DuePunti::qualsiasi, 1},
    RegolaSeparatore{8, 10, DuePunti::assenti, 1},
};
constexpr int kSaltiBrevi = 2;

/// A font of the worksheet.
struct Carattere {
    std::string_view nome;
    float punti;
};
constexpr Carattere kCarattereIntestazione{"Comic Sans MS", 18.0f};
constexpr Carattere kCarattereSpazio{"Arial", 6.0f};
constexpr Carattere kCarattereBlocchi{"Arial", 15.0f};

constexpr std::string_view kRientroIntestazione = "  ";
constexpr std::string_view kRientroTitoloBlocco = "   ";
constexpr std::string_view kRientroRiga = "        ";
constexpr std::string_view kRientroColonnaDestra = "     ";
constexpr std::string_view kChiusuraTitoloBlocco = ")";
constexpr int kSaltiTitoloDestro = 2;
constexpr int kMaxBlocchi = 4;

/// Characters, not bytes, of a UTF-8 text.
int caratteri(std::string_view testo) {
    return static_cast<int>(std::count_if(testo.begin(), testo.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    }));
}

std::string titoloBlocco(std::string_view rientro, int numero) {
    std::string titolo(rientro);
    titolo += std::to_string(numero);
    titolo += kChiusuraTitoloBlocco;
    return titolo;
}

std::string conRientro(std::string_view rientro, const std::string& testo) {
    std::string risultato;
    risultato.reserve(rientro.size() + testo.size());
    risultato += rientro;
    risultato += testo;
    return risultato;
}

void imposta(Stampante& stampante, const Carattere& carattere) {
    stampante.nomeCarattere(std::string(carattere.nome));
    stampante.dimensioneCarattere(carattere.punti);
}

}  // namespace

std::optional<Chiamata> chiamataPerMenu(std::string_view testo) {
    // A menu text names the same kind in every range, so a text left in an open dialog when
    // another range is chosen still prints its kind, with the new range's recipe.
    const VoceMenu* voce = vocePerTesto(testo);
    if (voce == nullptr) {
        return std::nullopt;
    }
    const DatiTipo& d = dati(voce->tipo);
    return Chiamata{voce->testo, d.codice, d.ultimo};
}

void generaDaMenu(std::string_view testo, float limite, const Smistatore& smista) {
    if (const auto chiamata = chiamataPerMenu(testo)) {
        smista(limite, chiamata->codice, Lista::kPrimo, chiamata->ultimo);
    }
}

int saltiSeparatore(std::string_view operazione) {
    const int lunghezza = caratteri(operazione);
    const bool duePunti = operazione.find(':') != std::string_view::npos;
    for (const auto& regola : kRegoleSeparatore) {
        if (lunghezza >= regola.minimo && lunghezza <= regola.massimo &&
            (regola.duePunti == DuePunti::qualsiasi || !duePunti)) {
            return regola.salti;
        }
    }
    return kSaltiBrevi;
}

Esito stampaFogli(Stampante& stampante, const Foglio& foglio, const Genera& genera,
                  const Avanzamento& avanzamento) {
    const int blocchi = std::clamp(foglio.blocchi, 1, kMaxBlocchi);
    const Lista& lista = operazioni();
    std::array<std::string, Lista::kUltimo> colonna;
    std::vector<Voce> voci;

    const auto stampaRiga = [&](std::initializer_list<Voce> elenco) {
        voci.assign(elenco);
        stampante.riga(voci);
    };

    for (std::int64_t copia = 1; static_cast<double>(copia) <= foglio.copie; ++copia) {
        stampaRiga({Voce{}});

        imposta(stampante, kCarattereIntestazione);
        stampaRiga({Voce{0, conRientro(kRientroIntestazione, foglio.comando)}});

        imposta(stampante, kCarattereSpazio);
        stampaRiga({Voce{}});

        stampante.dimensioneCarattere(kCarattereBlocchi.punti);
        for (int n = 1; n <= blocchi; ++n) {
            if (foglio.dueColonne) {
                // The first call fills the right column, the second the left one.
                genera(n - 1);
                std::copy(lista.begin(), lista.end(), colonna.begin());
            }
            genera(n - 1);

            if (!foglio.dueColonne) {
                stampaRiga({Voce{0, titoloBlocco(kRientroTitoloBlocco, n)}});
                for (int k = Lista::kPrimo; k <= Lista::kUltimo; ++k) {
                    stampaRiga({Voce{0, conRientro(kRientroRiga, lista[k])}});
                }
                continue;
            }
            stampaRiga({Voce{0, titoloBlocco(kRientroTitoloBlocco, 2 * n - 1)},
                        Voce{kSaltiTitoloDestro, titoloBlocco("", 2 * n)}});
            for (int k = Lista::kPrimo; k <= Lista::kUltimo; ++k) {
                const std::string& sinistra = lista[k];
                const auto& destra = colonna[static_cast<std::size_t>(k - Lista::kPrimo)];
                stampaRiga(
                    {Voce{0, conRientro(kRientroRiga, sinistra)},
                     Voce{saltiSeparatore(sinistra), conRientro(kRientroColonnaDestra, destra)}});
            }
        }

        if (!stampante.nuovaPagina()) {
            return Esito::guasto;
        }
        if (avanzamento && !avanzamento(copia)) {
            return Esito::annullato;
        }
    }
    return stampante.fineDocumento() ? Esito::completato : Esito::guasto;
}

}  // namespace numerello::lavoro
