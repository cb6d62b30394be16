// SPDX-License-Identifier: GPL-3.0-or-later
#include "lavoro.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <limits>
#include <vector>

#include "casuale.h"
#include "catalogo.h"
#include "codice.h"
#include "risolutore.h"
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
constexpr Carattere kCaratterePiede{"Arial", 7.0f};

constexpr std::string_view kRientroIntestazione = "  ";
constexpr std::string_view kRientroTitoloBlocco = "   ";
constexpr std::string_view kRientroRiga = "        ";
constexpr std::string_view kRientroColonnaDestra = "     ";
constexpr std::string_view kChiusuraTitoloBlocco = ")";
constexpr int kSaltiTitoloDestro = 2;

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

namespace {

/// Whether a range value is one of the whole-number ranges.
bool numeriInteri(float limite) {
    return limite != limiti::decimali999 && limite != limiti::decimali9999;
}

/// The operations of one copy, block by block: the left column (or the only one) and the
/// right one.
struct OperazioniCopia {
    bool interi = true;  ///< a whole-number range: divisions have quotient and remainder
    int blocchi = 1;
    bool dueColonne = false;
    std::array<std::array<std::string, Lista::kUltimo>, kMaxBlocchi> sinistra{};
    std::array<std::array<std::string, Lista::kUltimo>, kMaxBlocchi> destra{};
};

/// Generates a copy's operations in the order the sheet has always drawn them: in two columns
/// the first call of a block fills the right column and the second the left one.
void generaCopia(const Copia& copia, const GeneraBlocco& genera, OperazioniCopia& operazioni_) {
    const Lista& lista = operazioni();
    operazioni_.interi = numeriInteri(copia.limite);
    operazioni_.blocchi = std::clamp(copia.blocchi, 1, kMaxBlocchi);
    operazioni_.dueColonne = copia.dueColonne;
    for (int b = 0; b < operazioni_.blocchi; ++b) {
        const auto i = static_cast<std::size_t>(b);
        if (copia.dueColonne) {
            genera(copia, b);
            std::copy(lista.begin(), lista.end(), operazioni_.destra[i].begin());
        }
        genera(copia, b);
        std::copy(lista.begin(), lista.end(), operazioni_.sinistra[i].begin());
    }
}

/// The result of an operation text as the key prints it; empty when the text is not an
/// operation.
std::string risultatoDi(std::string_view operazione, bool interi) {
    auto risultato = risolvi(operazione);
    if (!risultato) {
        return {};
    }
    // On a whole-number sheet every division has a quotient and a remainder, also one by 10,
    // 100 or 1000 (which the solver writes as the exact decimal).
    constexpr std::string_view kDiviso = " : ";
    constexpr std::string_view kUguale = " =";
    const auto diviso = operazione.find(kDiviso);
    if (interi && !risultato->conResto && diviso != std::string_view::npos &&
        operazione.ends_with(kUguale)) {
        const auto dividendo = leggiRisposta(operazione.substr(0, diviso));
        const auto divisore = leggiRisposta(operazione.substr(
            diviso + kDiviso.size(), operazione.size() - kUguale.size() - diviso - kDiviso.size()));
        if (dividendo && divisore && divisore->milionesimi != 0 &&
            dividendo->milionesimi % kMilione == 0 && divisore->milionesimi % kMilione == 0) {
            const std::int64_t a = dividendo->milionesimi / kMilione;
            const std::int64_t b = divisore->milionesimi / kMilione;
            risultato = RisultatoEsatto{a / b * kMilione, a % b, true};
        }
    }
    return testoRisultato(*risultato);
}

/// How a copy is laid out: each block's font size and, in two columns, where its right column
/// starts (points from the left margin).
struct Piano {
    std::vector<std::string> intestazione;  ///< the heading's lines
    std::array<float, kMaxBlocchi> punti{};
    std::array<double, kMaxBlocchi> colonnaDestra{};
};

/// The most lines a heading takes; a longer one ends with an ellipsis.
constexpr std::size_t kMaxRigheIntestazione = 3;
constexpr std::string_view kPuntini = "\u2026";

/// The heading split into lines that fit `larghezza` in the current font, each with the
/// heading's indent; words stay whole unless one alone is too wide.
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

/// The room between and after the columns, in spaces of the block's font.
constexpr std::string_view kSpazioColonne = "    ";
/// The narrowest room left for a result.
constexpr std::string_view kRisultatoMinimo = "0000";
/// The smallest and the step of the sizes tried when a block does not fit the width.
constexpr float kPuntiMinimi = 4.0f;
/// A copy is made smaller to fit its page down to this size; on smaller paper it goes on to
/// the next page instead, since smaller type is hard for children to read.
constexpr float kPuntiMinimiPagina = 12.0f;
constexpr float kPassoPunti = 0.5f;

void impostaBlocchi(Stampante& stampante, float punti) {
    stampante.nomeCarattere(std::string(kCarattereBlocchi.nome));
    stampante.dimensioneCarattere(punti);
}

/// The widths of a two-column block at the current font size.
struct MisureBlocco {
    double colonnaDestra;  ///< the least x where the right column can start
    double destra;         ///< from the right column's start to the end of its results' room
};

MisureBlocco misura(const Stampante& stampante, const OperazioniCopia& copia, std::size_t b,
                    const std::array<std::string, 2 * Lista::kUltimo>& risultati) {
    double sinistra = stampante.larghezza(titoloBlocco(kRientroTitoloBlocco, 2 * int(b) + 1));
    double destra = 0.0;
    double risultato = stampante.larghezza(kRisultatoMinimo);
    for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
        sinistra =
            std::max(sinistra, stampante.larghezza(conRientro(kRientroRiga, copia.sinistra[b][k])));
        destra = std::max(
            destra, stampante.larghezza(conRientro(kRientroColonnaDestra, copia.destra[b][k])));
    }
    for (const std::string& r : risultati) {
        risultato = std::max(risultato, stampante.larghezza(r));
    }
    const double spazio = stampante.larghezza(kSpazioColonne);
    return {sinistra + spazio + risultato + spazio, destra + spazio + risultato};
}

/// The size of a two-column block: the largest, up to the usual one, at which its right column
/// fits the page when it starts at `colonna` (or, with none, where the block needs it).
float puntiBlocco(Stampante& stampante, const OperazioniCopia& copia, std::size_t b,
                  const std::array<std::string, 2 * Lista::kUltimo>& risultati, float punti,
                  std::optional<double> colonna, MisureBlocco& misure) {
    const double larghezzaPagina = stampante.larghezzaPagina();
    const auto totale = [&] { return colonna.value_or(misure.colonnaDestra) + misure.destra; };
    impostaBlocchi(stampante, punti);
    misure = misura(stampante, copia, b, risultati);
    if (totale() <= larghezzaPagina) {
        return punti;
    }
    // Widths grow with the size: start from the proportional guess, then step down until the
    // block fits.
    if (!colonna) {
        punti = std::floor(punti * static_cast<float>(larghezzaPagina / totale()) / kPassoPunti) *
                kPassoPunti;
    }
    for (;; punti -= kPassoPunti) {
        punti = std::max(punti, kPuntiMinimi);
        impostaBlocchi(stampante, punti);
        misure = misura(stampante, copia, b, risultati);
        if (totale() <= larghezzaPagina || punti <= kPuntiMinimi) {
            return punti;
        }
    }
}

/// Sizes the two-column blocks of a copy and puts all their right columns at one x: the
/// middle of the page when every block has room for that, otherwise where the widest left
/// column needs it. Blocks too wide for it are set smaller.
void pianificaColonne(Stampante& stampante, const OperazioniCopia& copia, Piano& piano) {
    const double larghezzaPagina = stampante.larghezzaPagina();
    const auto blocchi = static_cast<std::size_t>(copia.blocchi);
    std::array<std::array<std::string, 2 * Lista::kUltimo>, kMaxBlocchi> risultati;
    std::array<MisureBlocco, kMaxBlocchi> misure{};
    double colonna = 0.0;
    double piuLargaADestra = 0.0;
    for (std::size_t b = 0; b < blocchi; ++b) {
        for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
            risultati[b][k] = risultatoDi(copia.sinistra[b][k], copia.interi);
            risultati[b][Lista::kUltimo + k] = risultatoDi(copia.destra[b][k], copia.interi);
        }
        piano.punti[b] = puntiBlocco(stampante, copia, b, risultati[b], kCarattereBlocchi.punti,
                                     std::nullopt, misure[b]);
        colonna = std::max(colonna, misure[b].colonnaDestra);
        piuLargaADestra = std::max(piuLargaADestra, misure[b].destra);
    }
    colonna = std::max(colonna, std::min(larghezzaPagina / 2.0, larghezzaPagina - piuLargaADestra));
    for (std::size_t b = 0; b < blocchi; ++b) {
        if (colonna + misure[b].destra > larghezzaPagina) {
            piano.punti[b] =
                puntiBlocco(stampante, copia, b, risultati[b], piano.punti[b], colonna, misure[b]);
        }
        piano.colonnaDestra[b] = colonna;
    }
}

/// The foot of a copy's page, in small type at the bottom right: the copy's number and code.
struct Piede {
    std::string numero;  ///< "Scheda 3 di 25"
    std::string codice;  ///< empty when the copy has none
};

/// The room between the number and the code at the foot.
constexpr std::string_view kSpazioPiede = "    ";

/// Where the foot's texts start, in the foot's font (in effect).
std::pair<double, double> postiPiede(const Stampante& stampante, const Piede& piede) {
    const double codice = stampante.larghezzaPagina() - stampante.larghezza(piede.codice);
    const double numero = (piede.codice.empty() ? stampante.larghezzaPagina()
                                                : codice - stampante.larghezza(kSpazioPiede)) -
                          stampante.larghezza(piede.numero);
    return {numero, codice};
}

/// Prints the foot. The blocks' font is in effect afterwards, as after a copy without a foot.
void stampaPiede(Stampante& stampante, const Piede& piede) {
    imposta(stampante, kCaratterePiede);
    const auto [numero, codice] = postiPiede(stampante, piede);
    std::vector<Voce> voci{Voce{0, piede.numero, numero}};
    if (!piede.codice.empty()) {
        voci.push_back(Voce{0, piede.codice, codice});
    }
    stampante.piede(voci);
    imposta(stampante, kCarattereBlocchi);
}

/// The height a foot takes from a copy. Two columns reach the right margin with the room for
/// their results, so they always leave the foot its line (every copy of a job alike); rows of
/// one column end well left of it, and those sheets keep their size.
double altezzaPiede(Stampante& stampante, const Piede& piede, const OperazioniCopia& copia) {
    imposta(stampante, kCaratterePiede);
    const double altezza = stampante.interlinea();
    if (copia.dueColonne) {
        return altezza;
    }
    const double inizio = postiPiede(stampante, piede).first;
    impostaBlocchi(stampante, kCarattereBlocchi.punti);
    const double spazio = stampante.larghezza(kSpazioColonne);
    for (std::size_t b = 0; b < static_cast<std::size_t>(copia.blocchi); ++b) {
        for (const std::string& testo : copia.sinistra[b]) {
            const double fine = stampante.larghezza(conRientro(kRientroRiga, testo)) + spazio +
                                stampante.larghezza(risultatoDi(testo, copia.interi));
            if (fine + spazio > inizio) {
                return altezza;
            }
        }
    }
    return 0.0;
}

/// Lays a copy out on the page: two-column blocks as large as fits the width (up to the usual
/// size), then every block small enough that the copy fits the page's height above the foot.
Piano pianifica(Stampante& stampante, const std::string& intestazione, const OperazioniCopia& copia,
                double apertura, const Piede* piede) {
    Piano piano;
    const double larghezzaPagina = stampante.larghezzaPagina();
    imposta(stampante, kCarattereIntestazione);
    piano.intestazione = righeIntestazione(stampante, intestazione, larghezzaPagina);
    double altezza = static_cast<double>(piano.intestazione.size()) * stampante.interlinea();
    imposta(stampante, kCarattereSpazio);
    altezza += stampante.interlinea();

    if (copia.dueColonne) {
        pianificaColonne(stampante, copia, piano);
    } else {
        piano.punti.fill(kCarattereBlocchi.punti);
    }

    // The copy fits the page: every block larger than the largest size that fits is set at it.
    // The first copy opens with a line in whatever font the printer had, the others with one in
    // the blocks' font: every copy is planned as the others, so that all come out alike.
    impostaBlocchi(stampante, kCarattereBlocchi.punti);
    altezza += std::max(apertura, stampante.interlinea());
    const double disponibile = stampante.altezzaPagina() -
                               (piede != nullptr ? altezzaPiede(stampante, *piede, copia) : 0.0);
    const auto altezzaBlocchi = [&](float tetto) {
        double totale = 0.0;
        for (std::size_t b = 0; b < static_cast<std::size_t>(copia.blocchi); ++b) {
            impostaBlocchi(stampante, std::min(piano.punti[b], tetto));
            totale += (1 + Lista::kUltimo) * stampante.interlinea();
        }
        return totale;
    };
    float tetto = kCarattereBlocchi.punti;
    while (tetto > kPuntiMinimiPagina && altezza + altezzaBlocchi(tetto) > disponibile) {
        tetto -= kPassoPunti;
    }
    if (altezza + altezzaBlocchi(tetto) > disponibile) {
        tetto = kCarattereBlocchi.punti;
    }
    if (tetto < kCarattereBlocchi.punti) {
        for (std::size_t b = 0; b < static_cast<std::size_t>(copia.blocchi); ++b) {
            if (piano.punti[b] > tetto) {
                // Narrower type leaves the right column where it was: it still fits.
                piano.punti[b] = tetto;
            }
        }
    }
    return piano;
}

/// Prints one copy's lines (not its foot and not the page break).
void stampaCopia(Stampante& stampante, const std::string& intestazione,
                 const OperazioniCopia& copia, const Piede* piede) {
    std::vector<Voce> voci;
    const auto stampaRiga = [&](std::initializer_list<Voce> elenco) {
        voci.assign(elenco);
        stampante.riga(voci);
    };

    // The opening line is printed in the font in effect, whatever it is.
    const double apertura = stampante.interlinea();
    stampaRiga({Voce{}});
    const Piano piano = pianifica(stampante, intestazione, copia, apertura, piede);

    imposta(stampante, kCarattereIntestazione);
    for (const std::string& riga : piano.intestazione) {
        stampaRiga({Voce{0, riga}});
    }

    imposta(stampante, kCarattereSpazio);
    stampaRiga({Voce{}});

    stampante.dimensioneCarattere(kCarattereBlocchi.punti);
    for (int n = 1; n <= copia.blocchi; ++n) {
        const auto b = static_cast<std::size_t>(n - 1);
        if (piano.punti[b] != kCarattereBlocchi.punti) {
            stampante.dimensioneCarattere(piano.punti[b]);
        }
        if (!copia.dueColonne) {
            stampaRiga({Voce{0, titoloBlocco(kRientroTitoloBlocco, n)}});
            for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
                stampaRiga({Voce{0, conRientro(kRientroRiga, copia.sinistra[b][k])}});
            }
        } else {
            const double x = piano.colonnaDestra[b];
            stampaRiga({Voce{0, titoloBlocco(kRientroTitoloBlocco, 2 * n - 1)},
                        Voce{0, titoloBlocco("", 2 * n), x}});
            for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
                stampaRiga({Voce{0, conRientro(kRientroRiga, copia.sinistra[b][k])},
                            Voce{0, conRientro(kRientroColonnaDestra, copia.destra[b][k]), x}});
            }
        }
        if (piano.punti[b] != kCarattereBlocchi.punti) {
            stampante.dimensioneCarattere(kCarattereBlocchi.punti);
        }
    }
}

}  // namespace

Esito stampaFogli(Stampante& stampante, const Foglio& foglio, const Genera& genera,
                  const Avanzamento& avanzamento) {
    Copia copia;
    copia.limite = limite();
    copia.blocchi = std::clamp(foglio.blocchi, 1, kMaxBlocchi);
    copia.dueColonne = foglio.dueColonne;
    const GeneraBlocco generaPerBlocco = [&genera](const Copia&, int blocco) { genera(blocco); };
    OperazioniCopia operazioniCopia;

    for (std::int64_t numero = 1; static_cast<double>(numero) <= foglio.copie; ++numero) {
        generaCopia(copia, generaPerBlocco, operazioniCopia);
        stampaCopia(stampante, foglio.comando, operazioniCopia, nullptr);
        if (!stampante.nuovaPagina()) {
            return Esito::guasto;
        }
        if (avanzamento && !avanzamento(numero)) {
            return Esito::annullato;
        }
    }
    return stampante.fineDocumento() ? Esito::completato : Esito::guasto;
}

void generaBlocco(const Copia& copia, int blocco) {
    if (blocco < 0 || blocco >= kMaxBlocchi) {
        return;
    }
    generaDaMenu(copia.tipi[static_cast<std::size_t>(blocco)], copia.limite, smista);
}

namespace {

constexpr Carattere kCarattereSoluzioni{"Arial", 10.0f};
constexpr Carattere kCarattereTitoloSoluzioni{"Arial", 12.0f};
constexpr std::string_view kTitoloSoluzioni = "Soluzioni";
/// Room after each result of a key, in spaces of the key's font.
constexpr std::string_view kSpazioSoluzioni = "      ";
constexpr std::string_view kSenzaRisultato = "?";
/// How many results a line of a key holds, the most that fit: ten divide evenly by these.
constexpr std::array kRisultatiPerRiga = {10, 5, 2, 1};

std::string numeroScheda(std::int64_t numero, std::optional<std::int64_t> totale) {
    std::string testo = "Scheda " + std::to_string(numero);
    if (totale) {
        testo += " di " + std::to_string(*totale);
    }
    return testo;
}

/// The keys of all copies, as many to a page as fit, after the copies' pages.
class Soluzioni {
  public:
    Soluzioni(Stampante& stampante, const Avanzamento& avanzamento, std::int64_t totale)
        : stampante_(stampante), avanzamento_(avanzamento), totale_(totale) {}

    /// Prints the key of copy `numero`; false when the job must stop.
    bool aggiungi(std::int64_t numero, const Copia& copia, const OperazioniCopia& operazioni_) {
        // Results in the order of the sheet: block by block, the left column and then the
        // right one, each under the number its header carries.
        righe_.clear();
        for (std::size_t b = 0; b < static_cast<std::size_t>(operazioni_.blocchi); ++b) {
            const int n = static_cast<int>(b) + 1;
            aggiungiColonna(operazioni_.dueColonne ? 2 * n - 1 : n, operazioni_.sinistra[b],
                            operazioni_.interi);
            if (operazioni_.dueColonne) {
                aggiungiColonna(2 * n, operazioni_.destra[b], operazioni_.interi);
            }
        }

        imposta(stampante_, kCarattereSoluzioni);
        const double larghezzaPagina = stampante_.larghezzaPagina();
        const double spazio = stampante_.larghezza(kSpazioSoluzioni);
        double etichetta = 0.0;
        double cella = 0.0;
        for (const auto& [titolo, risultati] : righe_) {
            etichetta = std::max(etichetta, stampante_.larghezza(titolo));
            for (const std::string& r : risultati) {
                cella = std::max(cella, stampante_.larghezza(r));
            }
        }
        etichetta += spazio / 2.0;
        cella += spazio;
        int perRiga = kRisultatiPerRiga.back();
        for (const int quanti : kRisultatiPerRiga) {
            if (etichetta + quanti * cella - spazio <= larghezzaPagina) {
                perRiga = quanti;
                break;
            }
        }
        const double riga = stampante_.interlinea();
        const auto linee =
            1 + righe_.size() * static_cast<std::size_t>((Lista::kUltimo + perRiga - 1) / perRiga);
        imposta(stampante_, kCarattereSpazio);
        const double intervallo = stampante_.interlinea();
        const double altezza = intervallo + static_cast<double>(linee) * riga;

        if (y_ > 0.0 && y_ + altezza > stampante_.altezzaPagina()) {
            if (!stampante_.nuovaPagina() || !avanza()) {
                return false;
            }
            y_ = 0.0;
        }
        if (y_ == 0.0) {
            imposta(stampante_, kCarattereTitoloSoluzioni);
            stampa({Voce{0, std::string(kTitoloSoluzioni)}});
        }
        imposta(stampante_, kCarattereSpazio);
        stampa({Voce{}});

        imposta(stampante_, kCarattereSoluzioni);
        const std::string titolo = numeroScheda(numero, totale_);
        const std::string codice = codiceDi(copia);
        voci_.assign({Voce{0, titolo}});
        if (!codice.empty()) {
            voci_.push_back(Voce{0, codice, stampante_.larghezza(titolo) + spazio});
        }
        stampa(voci_);
        for (const auto& [etichettaRiga, risultati] : righe_) {
            for (int primo = 0; primo < Lista::kUltimo; primo += perRiga) {
                voci_.clear();
                voci_.push_back(Voce{0, primo == 0 ? etichettaRiga : std::string()});
                for (int k = primo; k < std::min(primo + perRiga, Lista::kUltimo); ++k) {
                    voci_.push_back(Voce{0, risultati[static_cast<std::size_t>(k)],
                                         etichetta + (k - primo) * cella});
                }
                stampa(voci_);
            }
        }
        return true;
    }

    /// Ends the last page of keys; false when the job must stop.
    bool chiudi() { return y_ == 0.0 || (stampante_.nuovaPagina() && avanza()); }

  private:
    void aggiungiColonna(int numero, const std::array<std::string, Lista::kUltimo>& testi,
                         bool interi) {
        std::array<std::string, Lista::kUltimo> risultati;
        for (std::size_t k = 0; k < Lista::kUltimo; ++k) {
            // A text that is no operation (never on a sheet of the menus' kinds) shows a mark.
            std::string risultato = risultatoDi(testi[k], interi);
            risultati[k] = risultato.empty() ? std::string(kSenzaRisultato) : std::move(risultato);
        }
        righe_.emplace_back(titoloBlocco("", numero), std::move(risultati));
    }

    void stampa(std::span<const Voce> voci) {
        y_ += stampante_.interlinea();
        stampante_.riga(voci);
    }
    void stampa(std::initializer_list<Voce> voci) {
        voci_.assign(voci);
        stampa(voci_);
    }

    bool avanza() { return !avanzamento_ || avanzamento_(totale_); }

    Stampante& stampante_;
    const Avanzamento& avanzamento_;
    std::int64_t totale_;
    double y_ = 0.0;  ///< height used on the current page of keys
    std::vector<std::pair<std::string, std::array<std::string, Lista::kUltimo>>> righe_;
    std::vector<Voce> voci_;
};

}  // namespace

Esito stampaFoglio(Stampante& stampante, const numerello::Foglio& foglio,
                   const Avanzamento& avanzamento, const GeneraBlocco& genera) {
    const std::optional<std::int64_t> totale = numeroCopie(foglio);
    if (totale == 0) {
        return stampante.fineDocumento() ? Esito::completato : Esito::guasto;
    }
    // Each copy reseeds the random source; afterwards it goes on from a draw taken now, so
    // that what is drawn next repeats no copy.
    const std::uint64_t dopo = estraiSemeLavoro();
    OperazioniCopia operazioniCopia;
    Esito esito = Esito::completato;

    for (std::int64_t numero = 1; !totale || numero <= *totale; ++numero) {
        const Copia c = copia(foglio, numero);
        semina(casuale(), c.seme);
        generaCopia(c, genera, operazioniCopia);
        const Piede piede{numeroScheda(numero, totale), codiceDi(c)};
        stampaCopia(stampante, foglio.intestazione, operazioniCopia, &piede);
        stampaPiede(stampante, piede);
        if (!stampante.nuovaPagina()) {
            esito = Esito::guasto;
            break;
        }
        if (avanzamento && !avanzamento(numero)) {
            esito = Esito::annullato;
            break;
        }
    }

    if (esito == Esito::completato && foglio.soluzioni && totale) {
        // The keys are worked out again from the seeds, so memory does not grow with copies.
        Soluzioni soluzioni(stampante, avanzamento, *totale);
        for (std::int64_t numero = 1; numero <= *totale && esito == Esito::completato; ++numero) {
            const Copia c = copia(foglio, numero);
            semina(casuale(), c.seme);
            generaCopia(c, genera, operazioniCopia);
            if (!soluzioni.aggiungi(numero, c, operazioniCopia)) {
                esito = Esito::annullato;
            }
        }
        if (esito == Esito::completato && !soluzioni.chiudi()) {
            esito = Esito::annullato;
        }
    }

    semina(dopo);
    if (esito != Esito::completato) {
        return esito;
    }
    return stampante.fineDocumento() ? Esito::completato : Esito::guasto;
}

}  // namespace numerello::lavoro
