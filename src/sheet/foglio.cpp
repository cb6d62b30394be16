// SPDX-License-Identifier: GPL-3.0-or-later
#include "foglio.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "allenatore.h"
#include "casuale.h"
#include "catalogo.h"
#include "codice.h"
#include "strutture.h"

namespace numerello {

static_assert(kSviste <= kSvisteNelCodice, "a targeted copy's code must name every slip");

int quadrettiPredefiniti(float limite) {
    return limite == limiti::interi100 || limite == limiti::interi500 ? kQuadrettiGrandi
                                                                      : kQuadrettiPiccoli;
}

namespace {

/// The squares of a column copy: those asked for, else those it has (from its code), else its
/// range's own.
int quadrettiDi(int chiesti, int propri, float limite) {
    for (const int lato : {chiesti, propri}) {
        if (lato == kQuadrettiPiccoli || lato == kQuadrettiGrandi) {
            return lato;
        }
    }
    return quadrettiPredefiniti(limite);
}

}  // namespace

bool hdauPredefinito(float limite) {
    return limite == limiti::interi100 || limite == limiti::interi500;
}

std::uint64_t estraiSemeLavoro(Casuale& casuale) {
    std::uint64_t seme = 0;
    for (int i = 0; i < 3; ++i) {
        seme = (seme << Casuale::kBit) ^ casuale.estrai24();
    }
    return seme;
}

std::uint32_t semeCopia(std::uint64_t semeLavoro, std::int64_t numero) {
    // Each copy's seed depends only on the job seed and the copy's number, so any copy can be
    // drawn again alone and no copy's drawing shifts the next one.
    return static_cast<std::uint32_t>(
        Casuale::mescola(semeLavoro + static_cast<std::uint64_t>(numero) * Casuale::kPasso) >> 32);
}

std::optional<std::int64_t> copieDisegnate(const Foglio& foglio) {
    const std::optional<std::int64_t> tutte = numeroCopie(foglio);
    if (foglio.primeCopie && (!tutte || *tutte > *foglio.primeCopie)) {
        return std::max<std::int64_t>(*foglio.primeCopie, 0);
    }
    return tutte;
}

double copieChieste(const Foglio& foglio) {
    return foglio.daRifare.empty() ? foglio.copie : static_cast<double>(foglio.daRifare.size());
}

std::optional<std::int64_t> numeroCopie(const Foglio& foglio) {
    if (!foglio.daRifare.empty()) {
        return static_cast<std::int64_t>(foglio.daRifare.size());
    }
    if (!(foglio.copie >= 1.0)) {
        return 0;
    }
    if (std::isinf(foglio.copie)) {
        return std::nullopt;
    }
    constexpr auto kMassimo = static_cast<double>(std::numeric_limits<std::int64_t>::max());
    if (foglio.copie >= kMassimo) {
        return std::nullopt;
    }
    return static_cast<std::int64_t>(std::floor(foglio.copie));
}

Copia copia(const Foglio& foglio, std::int64_t numero) {
    Copia c;
    if (!foglio.daRifare.empty()) {
        const auto indice = static_cast<std::size_t>(std::clamp<std::int64_t>(
            numero - 1, 0, static_cast<std::int64_t>(foglio.daRifare.size()) - 1));
        c = foglio.daRifare[indice];
    } else {
        c.limite = foglio.limite;
        c.blocchi = std::clamp(foglio.blocchi, 1, kMaxBlocchi);
        c.dueColonne = foglio.dueColonne;
        c.tipi = foglio.tipi;
        c.seme = semeCopia(foglio.semeLavoro, numero);
        c.cambio = foglio.cambio;
        c.mirata = foglio.mirata;
        if (c.mirata) {
            // A targeted copy's code keeps fewer bits of seed: the others name its slip.
            c.seme &= (std::uint32_t{1} << kBitSemeMirato) - 1;
        }
    }
    // "In colonna": a new copy, and a copy made again whatever its code says, in column on the
    // squares asked for; else a copy keeps the squares its code names, or takes its range's.
    // Large print writes its digits in 1 cm squares, whatever squares were asked for: the
    // digits of a column sheet are as large as its squares, so 5 mm squares would undo it.
    int chiesti = 0;
    if (foglio.inColonna) {
        c.inColonna = true;
        chiesti = foglio.quadretti;
    }
    if (foglio.caratteriGrandi) {
        chiesti = kQuadrettiGrandi;
    }
    c.quadretti = c.inColonna ? quadrettiDi(chiesti, c.quadretti, c.limite) : 0;
    return c;
}

namespace {

std::optional<CodiceCopia> codiceCopia(const Copia& c) {
    const Fascia* fascia = fasciaPerLimite(c.limite);
    if (fascia == nullptr || c.blocchi < 1 || c.blocchi > kMaxBlocchi) {
        return std::nullopt;
    }
    CodiceCopia codice;
    codice.fascia = indiceDi(*fascia);
    codice.blocchi = c.blocchi;
    codice.dueColonne = c.dueColonne;
    codice.seme = c.seme;
    codice.inColonna = c.inColonna;
    codice.quadrettiGrandi = c.inColonna && c.quadretti == kQuadrettiGrandi;
    codice.cambio = static_cast<int>(c.cambio);
    codice.versione = c.versione;
    codice.mirata = c.mirata ? static_cast<int>(*c.mirata) : kNessunaMirata;
    if (c.inColonna && c.quadretti != kQuadrettiPiccoli && c.quadretti != kQuadrettiGrandi) {
        return std::nullopt;
    }
    for (std::size_t b = 0; b < static_cast<std::size_t>(c.blocchi); ++b) {
        const auto voce = std::find_if(fascia->menu.begin(), fascia->menu.end(),
                                       [&](const VoceMenu& v) { return v.testo == c.tipi[b]; });
        if (voce == fascia->menu.end()) {
            return std::nullopt;
        }
        codice.tipi[b] = static_cast<int>(voce - fascia->menu.begin());
    }
    if (!valida(codice)) {
        return std::nullopt;
    }
    return codice;
}

Copia copiaDi(const CodiceCopia& codice) {
    Copia c;
    const Fascia* fascia = fasciaPerIndice(codice.fascia);
    c.limite = fascia != nullptr ? fascia->limite : 0.0f;
    c.blocchi = codice.blocchi;
    c.dueColonne = codice.dueColonne;
    c.seme = codice.seme;
    c.inColonna = codice.inColonna;
    c.cambio = static_cast<Cambio>(codice.cambio);
    c.versione = codice.versione;
    if (codice.mirata != kNessunaMirata) {
        c.mirata = static_cast<Svista>(codice.mirata);
    }
    if (c.inColonna) {
        c.quadretti = codice.quadrettiGrandi ? kQuadrettiGrandi : kQuadrettiPiccoli;
    }
    for (std::size_t b = 0; b < static_cast<std::size_t>(codice.blocchi) && fascia != nullptr;
         ++b) {
        const auto indice = static_cast<std::size_t>(codice.tipi[b]);
        if (indice < fascia->menu.size()) {
            c.tipi[b] = std::string(fascia->menu[indice].testo);
        }
    }
    return c;
}

}  // namespace

std::string codiceDi(const Copia& c) {
    const auto codice = codiceCopia(c);
    return codice ? codifica(*codice) : std::string();
}

std::variant<Copia, ErroreCodice> leggiCodice(std::string_view testo) {
    const auto letto = decodifica(testo);
    if (const auto* errore = std::get_if<ErroreCodice>(&letto)) {
        return *errore;
    }
    // A slip this program's coach does not know: a later version printed it.
    if (std::get<CodiceCopia>(letto).mirata >= kSviste) {
        return ErroreCodice::versione;
    }
    return copiaDi(std::get<CodiceCopia>(letto));
}

std::optional<Copia> copiaDaCodice(std::string_view testo) {
    const auto letta = leggiCodice(testo);
    if (const auto* c = std::get_if<Copia>(&letta)) {
        return *c;
    }
    return std::nullopt;
}

}  // namespace numerello
