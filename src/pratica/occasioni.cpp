// SPDX-License-Identifier: GPL-3.0-or-later
#include "occasioni.h"

#include <algorithm>
#include <array>
#include <cstddef>

namespace numerello {

namespace {

// How a teacher says each slip, and where it could happen: "dimentica il riporto" ... "dove
// serviva".
struct FraseSvista {
    // Each entry carries its own slip so that frasiInOrdine can check that an entry's position in
    // kFrasi matches its Svista value.
    Svista svista;
    // The habit, as it opens the sentence of descrizione, before ": N volte su M".
    std::string_view abitudine;
    std::string_view dove;
};

// The two closing phrases of descrizione, shared so that every entry ends with one of them.
constexpr std::string_view kDoveServiva = "dove serviva";
constexpr std::string_view kDovePoteva = "dove poteva capitare";

// Indexed by Svista, because descrizione reads kFrasi[svista] directly. The entries must therefore
// stay in enum order, one per slip. A missing entry would be filled with the first slip's value
// and break that order, so the static_assert below fails at compile time.
constexpr std::array<FraseSvista, kSviste> kFrasi = {{
    {Svista::riportoDimenticato, "dimentica il riporto", kDoveServiva},
    {Svista::riportoDoppio, "conta il riporto due volte", kDoveServiva},
    {Svista::riportoScritto, "scrive il riporto al posto della cifra", kDoveServiva},
    {Svista::sommaTuttaSotto, "scrive sotto tutta la somma della colonna", kDoveServiva},
    {Svista::zeroMenoN, "scrive che 0 meno un numero fa quel numero", kDovePoteva},
    {Svista::prestitoSulloZero, "sbaglia il prestito sullo zero", kDoveServiva},
    {Svista::zeroFaZero, "scrive 0 quando sottrae con lo zero", kDovePoteva},
    {Svista::minoreDalMaggiore, "toglie la cifra minore dalla maggiore invece del prestito",
     kDoveServiva},
    {Svista::prestitoNonRestituito, "non restituisce il prestito", kDoveServiva},
    {Svista::riportoMoltiplicato, "aggiunge il riporto prima di moltiplicare", kDoveServiva},
    {Svista::tabellina, "sbaglia le tabelline", kDoveServiva},
    {Svista::parzialeNonSpostato, "non sposta i prodotti parziali", kDoveServiva},
    {Svista::virgolaSpostata, "mette la virgola al posto sbagliato", kDoveServiva},
    {Svista::zeroNelQuoziente, "dimentica lo zero nel quoziente", kDoveServiva},
    {Svista::cifraAbbassata, "abbassa una cifra due volte o la salta", kDovePoteva},
    {Svista::restoTroppoGrande, "lascia un resto più grande del divisore", kDovePoteva},
    {Svista::cifraDelQuoziente, "sbaglia di uno una cifra del quoziente", kDovePoteva},
    {Svista::cifreScambiate, "scambia due cifre", kDovePoteva},
    {Svista::colonnaSpostata, "sposta un numero di una colonna", kDovePoteva},
}};

// Evaluated at compile time. It is true only when entry i names slip i for every i.
constexpr bool frasiInOrdine() {
    for (std::size_t i = 0; i < kFrasi.size(); ++i) {
        if (static_cast<std::size_t>(kFrasi[i].svista) != i) {
            return false;
        }
    }
    return true;
}
static_assert(frasiInOrdine(), "one sentence per slip, in the order of Svista");

}  // namespace

// Runs the coach once over the text and counts, for each slip, the distinct places where its
// faulty procedure gives a different answer. A text that esitiSbagliati finds nothing wrong in
// gives all zeros.
OccasioniPerSvista tutteLeOccasioni(std::string_view operazione) {
    OccasioniPerSvista quante{};
    // The places seen per slip: few, so a short list beats a set.
    std::array<std::vector<int>, kSviste> posti;
    // A slip may be reported more than once at one place, so each place is kept once per slip
    // before counting.
    for (const Diagnosi& esito : esitiSbagliati(operazione)) {
        if (esito.posto == kOvunque) {
            continue;  // made everywhere, it is made at places already counted one by one
        }
        auto& visti = posti[static_cast<std::size_t>(esito.svista)];
        if (std::find(visti.begin(), visti.end(), esito.posto) == visti.end()) {
            visti.push_back(esito.posto);
        }
    }
    // The count is the number of distinct places. Three carrying columns give three places for
    // riportoDimenticato, so its count is 3.
    for (std::size_t s = 0; s < posti.size(); ++s) {
        quante[s] = static_cast<int>(posti[s].size());
    }
    return quante;
}

// A full coach run for a single slip. A caller that needs several slips of one text should call
// tutteLeOccasioni once instead.
int occasioni(Svista svista, std::string_view operazione) {
    return tutteLeOccasioni(operazione)[static_cast<std::size_t>(svista)];
}

// Keeps, for each slip, a window of its latest kUltimeOccasioni chances, filled by walking the
// history from the newest entry back.
std::vector<Persistenza> svistePersistenti(std::span<const Traccia> storia) {
    std::array<Persistenza, kSviste> conti{};
    int piene = 0;  // slips whose window is full: when all are, older work is not looked at
    // Newest first, so each window holds the latest chances. The walk stops early once every
    // slip's window is full, since older work could change nothing.
    for (auto it = storia.rbegin(); it != storia.rend() && piene < kSviste; ++it) {
        // Work not done or not judged gave the pupil no chance to make anything.
        if (it->verdetto != Verdetto::giusta && it->verdetto != Verdetto::sbagliata) {
            continue;
        }
        // One coach run per judged operation. Its counts only say whether this operation gave a
        // chance at all, so three carrying columns still add one to occasioni.
        const OccasioniPerSvista quante = tutteLeOccasioni(it->operazione);
        for (std::size_t s = 0; s < conti.size(); ++s) {
            Persistenza& p = conti[s];
            // Skips slips this operation gave no chance for, and slips whose window is already
            // full. This keeps occasioni at most kUltimeOccasioni.
            if (quante[s] == 0 || p.occasioni == kUltimeOccasioni) {
                continue;
            }
            ++p.occasioni;
            // A chance is counted as a slip made only when the answer was wrong and the coach
            // named this very slip. A wrong answer put down to another slip still uses up a chance
            // for this one.
            if (it->verdetto == Verdetto::sbagliata && it->svista &&
                static_cast<std::size_t>(*it->svista) == s) {
                ++p.volte;
            }
            // occasioni reaches kUltimeOccasioni once at most per slip, so piene counts each full
            // window once.
            if (p.occasioni == kUltimeOccasioni) {
                ++piene;
            }
        }
    }
    std::vector<Persistenza> persistenti;
    for (std::size_t s = 0; s < conti.size(); ++s) {
        // conti is indexed by slip, so the svista field is filled in only here, for the slips
        // kept. Example: 3 forgotten carries in 10 chances reaches kVoltePersistente and is kept.
        if (conti[s].volte >= kVoltePersistente) {
            conti[s].svista = static_cast<Svista>(s);
            persistenti.push_back(conti[s]);
        }
    }
    // stable_sort keeps the slips in Svista order when they have equal volte.
    std::stable_sort(persistenti.begin(), persistenti.end(),
                     [](const Persistenza& a, const Persistenza& b) { return a.volte > b.volte; });
    return persistenti;
}

// Indexes kFrasi by the slip, relying on the order checked above. With volte 1 the text reads "1
// volta su", otherwise "volte su".
std::string descrizione(const Persistenza& persistenza) {
    const FraseSvista& f = kFrasi[static_cast<std::size_t>(persistenza.svista)];
    return std::string(f.abitudine) + ": " + std::to_string(persistenza.volte) +
           (persistenza.volte == 1 ? " volta su " : " volte su ") +
           std::to_string(persistenza.occasioni) + " " + std::string(f.dove);
}

}  // namespace numerello
