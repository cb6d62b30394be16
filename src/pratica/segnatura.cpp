// SPDX-License-Identifier: GPL-3.0-or-later
#include "segnatura.h"

#include <algorithm>
#include <array>
#include <numeric>
#include <optional>

#include "allenatore.h"
#include "risolutore.h"

namespace numerello {

// Sums the operations of every column, column after column; segnaScheda compares the count of
// typed texts with it before marking anything, so three columns of ten need exactly 30 entries.
std::size_t SchedaCarta::quante() const {
    std::size_t n = 0;
    for (const ColonnaCarta& c : colonne) {
        n += c.operazioni.size();
    }
    return n;
}

namespace {

// Trims spaces, tabs, carriage returns and line feeds from both ends only, so " - " still matches
// kNonFatta and a text of blanks becomes empty, which segna reads as right.
std::string_view pulito(std::string_view testo) {
    const auto bianco = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    while (!testo.empty() && bianco(testo.front())) {
        testo.remove_prefix(1);
    }
    while (!testo.empty() && bianco(testo.back())) {
        testo.remove_suffix(1);
    }
    return testo;
}

}  // namespace

// The solution is worked out before anything else, so even a "-" answer carries the right result;
// "-" is checked before the operation is known, so an unreadable operation can still be marked not
// done.
OperazioneSegnata segna(std::string_view operazione, std::string_view scritto) {
    OperazioneSegnata segno;
    const std::optional<RisultatoEsatto> giusto = risolvi(operazione);
    if (giusto) {
        segno.soluzione = testoRisultato(*giusto);
    }
    const std::string_view testo = pulito(scritto);
    EsitoOperazione& e = segno.esito;
    if (testo == kNonFatta) {
        e.verdetto = Verdetto::vuota;
        return segno;
    }
    if (!giusto) {
        // Not an operation the program writes: nothing to judge it by.
        e.verdetto = Verdetto::cambiata;
        e.risposta = std::string(testo);
        return segno;
    }
    if (testo.empty()) {
        // Right: the pupil wrote the result.
        e.verdetto = Verdetto::giusta;
        e.risposta = segno.soluzione;
        return segno;
    }
    e.risposta = std::string(testo);
    // The exact decimal quotient is passed along, so for "7.198 : 4 =" an answer of "1.799,5" is
    // judged right as well as "1.799 resto 2".
    switch (giudica(*giusto, testo, quozienteDecimale(operazione))) {
        case Giudizio::giusto:
            e.verdetto = Verdetto::giusta;
            break;
        case Giudizio::giustoColPunto:
            e.verdetto = Verdetto::giusta;
            e.colPunto = true;
            break;
        case Giudizio::vuoto:
        // Only a wrong answer goes to the coach; when diagnostica finds no slip, svista, luogo and
        // frase keep their defaults.
        case Giudizio::sbagliato:
            e.verdetto = Verdetto::sbagliata;
            if (auto diagnosi = diagnostica(operazione, testo)) {
                e.svista = diagnosi->svista;
                e.luogo = diagnosi->luogo;
                segno.frase = std::move(diagnosi->frase);
            }
            break;
    }
    return segno;
}

std::variant<std::vector<PaginaPratica>, std::string> segnaScheda(
    const SchedaCarta& scheda, std::span<const std::string> scritti, std::int64_t quando,
    const std::function<std::string()>& identificativo) {
    // A mismatch gives no pages at all: with 30 operations and 29 entries the message reads "La
    // scheda ha 30 operazioni, ma ne sono state segnate 29."
    if (scritti.size() != scheda.quante()) {
        return "La scheda ha " + std::to_string(scheda.quante()) +
               " operazioni, ma ne sono state "
               "segnate " +
               std::to_string(scritti.size()) + ".";
    }
    std::vector<PaginaPratica> pagine;
    // k walks scritti across all columns in sheet order; the count check above keeps it within
    // range.
    std::size_t k = 0;
    for (const ColonnaCarta& colonna : scheda.colonne) {
        PaginaPratica p;
        // Called once per column, so each page gets its own identifier.
        p.identificativo = identificativo();
        p.iniziata = quando;
        p.intervallo = colonna.intervallo;
        p.tipo = colonna.tipo;
        p.supporto = Supporto::carta;
        p.codice = scheda.codice;
        p.operazioni = colonna.operazioni;
        Tentativo t;
        t.quando = quando;
        t.disposizione = scheda.inColonna ? Disposizione::inColonna : Disposizione::inRiga;
        for (const std::string& operazione : colonna.operazioni) {
            // Only the verdict is kept on the page; the solution text and the coach's sentence are
            // dropped.
            t.esiti.push_back(segna(operazione, scritti[k++]).esito);
        }
        p.tentativi.push_back(std::move(t));
        pagine.push_back(std::move(p));
    }
    return pagine;
}

std::string svisteDellaClasse(std::span<const std::vector<Svista>> perAlunno) {
    std::array<int, kSviste> alunni{};
    for (const std::vector<Svista>& sviste : perAlunno) {
        // Reset for each pupil, so a slip made five times by one pupil adds one to that slip's
        // count.
        std::array<bool, kSviste> fatta{};
        for (Svista s : sviste) {
            fatta[static_cast<std::size_t>(s)] = true;
        }
        for (std::size_t s = 0; s < fatta.size(); ++s) {
            alunni[s] += fatta[s] ? 1 : 0;
        }
    }
    std::array<std::size_t, kSviste> ordine{};
    std::iota(ordine.begin(), ordine.end(), std::size_t{0});
    // A stable sort by falling count keeps ties in Svista order; after the first zero every count
    // is zero, so the loop stops there.
    std::stable_sort(ordine.begin(), ordine.end(),
                     [&](std::size_t a, std::size_t b) { return alunni[a] > alunni[b]; });
    std::string testo;
    for (std::size_t s : ordine) {
        if (alunni[s] == 0) {
            break;
        }
        if (!testo.empty()) {
            testo += ", ";
        }
        testo += std::string(etichetta(static_cast<Svista>(s), false)) + ": " +
                 std::to_string(alunni[s]) + (alunni[s] == 1 ? " alunno" : " alunni");
    }
    return testo;
}

}  // namespace numerello
