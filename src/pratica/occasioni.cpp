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
    Svista svista;
    std::string_view abitudine;
    std::string_view dove;
};

constexpr std::string_view kDoveServiva = "dove serviva";
constexpr std::string_view kDovePoteva = "dove poteva capitare";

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

OccasioniPerSvista tutteLeOccasioni(std::string_view operazione) {
    OccasioniPerSvista quante{};
    // The places seen per slip: few, so a short list beats a set.
    std::array<std::vector<int>, kSviste> posti;
    for (const Diagnosi& esito : esitiSbagliati(operazione)) {
        if (esito.posto == kOvunque) {
            continue;  // made everywhere, it is made at places already counted one by one
        }
        auto& visti = posti[static_cast<std::size_t>(esito.svista)];
        if (std::find(visti.begin(), visti.end(), esito.posto) == visti.end()) {
            visti.push_back(esito.posto);
        }
    }
    for (std::size_t s = 0; s < posti.size(); ++s) {
        quante[s] = static_cast<int>(posti[s].size());
    }
    return quante;
}

namespace {

// The number of different places among `esiti` where the slip was made alone.
int postiDiversi(const std::vector<Diagnosi>& esiti) {
    std::vector<int> visti;
    for (const Diagnosi& esito : esiti) {
        // Made everywhere, the slip is made at places already counted one by one.
        if (esito.posto != kOvunque &&
            std::find(visti.begin(), visti.end(), esito.posto) == visti.end()) {
            visti.push_back(esito.posto);
        }
    }
    return static_cast<int>(visti.size());
}

}  // namespace

int occasioni(Svista svista, std::string_view operazione) {
    return postiDiversi(esitiSbagliati(operazione, svista));
}

namespace {

bool risposta(const Traccia& t) {
    // Work not done or not judged gave the pupil no chance to make anything.
    return t.verdetto == Verdetto::giusta || t.verdetto == Verdetto::sbagliata;
}

bool fatta(const Traccia& t, std::size_t svista) {
    return t.verdetto == Verdetto::sbagliata && t.svista &&
           static_cast<std::size_t>(*t.svista) == svista;
}

}  // namespace

std::vector<Persistenza> svistePersistenti(std::span<const Traccia> storia) {
    // A slip named fewer than kVoltePersistente times in the whole history cannot persist: only
    // the others are looked for, so the coach runs for few slips (often none).
    std::array<int, kSviste> nominate{};
    for (const Traccia& t : storia) {
        for (std::size_t s = 0; s < nominate.size(); ++s) {
            nominate[s] += fatta(t, s) ? 1 : 0;
        }
    }
    std::array<Persistenza, kSviste> conti{};
    int aperte = 0;  // the slips looked for whose window of chances is not full yet
    for (std::size_t s = 0; s < conti.size(); ++s) {
        conti[s].svista = static_cast<Svista>(s);
        aperte += nominate[s] >= kVoltePersistente ? 1 : 0;
    }
    for (auto it = storia.rbegin(); it != storia.rend() && aperte > 0; ++it) {
        if (!risposta(*it)) {
            continue;
        }
        for (std::size_t s = 0; s < conti.size(); ++s) {
            Persistenza& p = conti[s];
            if (nominate[s] < kVoltePersistente || p.occasioni == kUltimeOccasioni ||
                occasioni(p.svista, it->operazione) == 0) {
                continue;
            }
            ++p.occasioni;
            p.volte += fatta(*it, s) ? 1 : 0;
            aperte -= p.occasioni == kUltimeOccasioni ? 1 : 0;
        }
    }
    std::vector<Persistenza> persistenti;
    for (const Persistenza& p : conti) {
        if (p.volte >= kVoltePersistente) {
            persistenti.push_back(p);
        }
    }
    std::stable_sort(persistenti.begin(), persistenti.end(),
                     [](const Persistenza& a, const Persistenza& b) { return a.volte > b.volte; });
    return persistenti;
}

std::string descrizione(const Persistenza& persistenza) {
    const FraseSvista& f = kFrasi[static_cast<std::size_t>(persistenza.svista)];
    return std::string(f.abitudine) + ": " + std::to_string(persistenza.volte) +
           (persistenza.volte == 1 ? " volta su " : " volte su ") +
           std::to_string(persistenza.occasioni) + " " + std::string(f.dove);
}

}  // namespace numerello
