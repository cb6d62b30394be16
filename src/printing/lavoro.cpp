// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavoro.h"

#include <algorithm>
#include <charconv>
#include <cstddef>
#include <limits>
#include <system_error>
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

bool saltato(char16_t c) {
    return c == u' ' || c == u'\t' || c == u'\n';
}
bool cifra(char16_t c) {
    return c >= u'0' && c <= u'9';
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

double copieDaTesto(std::u16string_view testo) {
    std::size_t i = 0;
    const auto guarda = [&]() -> char16_t {
        while (i < testo.size() && saltato(testo[i])) {
            ++i;
        }
        return i < testo.size() ? testo[i] : u'\0';
    };
    std::string numero;
    const auto cifre = [&]() {
        bool lette = false;
        for (char16_t c = guarda(); cifra(c); ++i, c = guarda()) {
            numero += static_cast<char>(c);
            lette = true;
        }
        return lette;
    };

    char16_t c = guarda();
    if (c == u'+' || c == u'-') {
        if (c == u'-') {
            numero += '-';
        }
        ++i;
    }
    bool mantissa = cifre();
    if (guarda() == u'.') {
        numero += '.';
        ++i;
        mantissa = cifre() || mantissa;
    }
    if (!mantissa) {
        return 0.0;
    }
    c = guarda();
    if (c == u'e' || c == u'E') {
        // An exponent counts only when digits follow it.
        const std::size_t primaEsponente = i;
        const std::size_t lunghezza = numero.size();
        numero += 'e';
        ++i;
        c = guarda();
        if (c == u'+' || c == u'-') {
            numero += static_cast<char>(c);
            ++i;
        }
        if (!cifre()) {
            i = primaEsponente;
            numero.resize(lunghezza);
        }
    }

    double valore = 0.0;
    const auto [fine, errore] =
        std::from_chars(numero.data(), numero.data() + numero.size(), valore);
    (void)fine;
    if (errore == std::errc::result_out_of_range) {
        // Too small rounds to zero, too large counts as endless.
        const bool piccolo = numero.find("e-") != std::string::npos;
        const bool negativo = numero.front() == '-';
        if (piccolo) {
            return 0.0;
        }
        return negativo ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return errore == std::errc{} ? valore : 0.0;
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
