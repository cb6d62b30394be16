// SPDX-License-Identifier: GPL-3.0-or-later
#include "quaderno.h"

#include <algorithm>
#include <utility>

namespace numerello {

namespace {

// Returns an empty view when the text is only blanks; otherwise it cuts at the first and last
// character that is not a space, tab, CR or LF, so " 66 \n" becomes "66".
std::string_view senzaSpazi(std::string_view s) {
    constexpr std::string_view kSpazi = " \t\r\n";
    const auto inizio = s.find_first_not_of(kSpazi);
    if (inizio == std::string_view::npos) {
        return {};
    }
    return s.substr(inizio, s.find_last_not_of(kSpazi) - inizio + 1);
}

// Combines each field with OR, so help once noted is never taken back, and adding an all-false
// Aiuto changes nothing.
Aiuto unione(const Aiuto& a, const Aiuto& b) {
    return {a.passo || b.passo, a.tutta || b.tutta, a.soluzioni || b.soluzioni};
}

}  // namespace

// Resizes every per-operation vector to the new count n, so an index into aiuti_, colonna_,
// controllate_ or tempi_ always matches pagina_.operazioni. No operation is being watched, and
// time is counted from when the page was shown.
void Quaderno::inizia(std::string identificativo, std::int64_t iniziata, std::string intervallo,
                      Tipo tipo, std::vector<std::string> operazioni) {
    pagina_ = {};
    pagina_.identificativo = std::move(identificativo);
    pagina_.iniziata = iniziata;
    pagina_.intervallo = std::move(intervallo);
    pagina_.tipo = tipo;
    pagina_.supporto = Supporto::schermo;
    pagina_.operazioni = std::move(operazioni);
    const std::size_t n = pagina_.operazioni.size();
    for (auto& a : aiuti_) {
        a.assign(n, Aiuto{});
    }
    colonna_.assign(n, EsitoOperazione{});
    controllate_.assign(n, false);
    tempi_.assign(n, 0);
    guardata_.reset();
    daQuando_ = iniziata;
    fine_ = {};
}

// The arguments handed to inizia are by-value parameters, so they are copied before inizia clears
// pagina_. An equal list leaves help, times and attempts untouched.
void Quaderno::assicura(const std::vector<std::string>& operazioni) {
    if (operazioni != pagina_.operazioni) {
        inizia(pagina_.identificativo, pagina_.iniziata, pagina_.intervallo, pagina_.tipo,
               operazioni);
    }
}

// An index past the page is ignored without error.
void Quaderno::aiuta(Disposizione disposizione, std::size_t operazione, const Aiuto& cosa) {
    std::vector<Aiuto>& aiuti = aiuti_[quale(disposizione)];
    if (operazione < aiuti.size()) {
        aiuti[operazione] = unione(aiuti[operazione], cosa);
    }
}

// Only the in-row help changes, because solutions are shown for the whole page in a row.
void Quaderno::soluzioniMostrate() {
    for (Aiuto& a : aiuti_[quale(Disposizione::inRiga)]) {
        a.soluzioni = true;
    }
}

// For an index past the page it returns a static empty Aiuto, so the returned reference stays
// valid.
const Aiuto& Quaderno::aiuto(Disposizione disposizione, std::size_t operazione) const {
    static const Aiuto kNessuno;
    const std::vector<Aiuto>& aiuti = aiuti_[quale(disposizione)];
    return operazione < aiuti.size() ? aiuti[operazione] : kNessuno;
}

// Time is credited only while an operation is watched, its index is in range and the clock has
// moved on. With daQuando_ 1000, guardata_ 2 and adesso 4000, tempi_[2] grows by 3000 and
// daQuando_ becomes 4000. With adesso 500 nothing is added and daQuando_ stays 1000.
void Quaderno::guarda(std::size_t operazione, std::int64_t adesso) {
    if (guardata_ && *guardata_ < tempi_.size() && adesso > daQuando_) {
        tempi_[*guardata_] += adesso - daQuando_;
    }
    guardata_ = operazione;
    daQuando_ = std::max(daQuando_, adesso);
}

// Calling guarda is only a way to credit the watched operation. The reset then cancels the turn to
// operation 0.
void Quaderno::smetti(std::int64_t adesso) {
    guarda(0, adesso);
    guardata_.reset();
}

const EsitoOperazione& Quaderno::ultimoInColonna(std::size_t operazione) const {
    static const EsitoOperazione kNessuno;
    return operazione < colonna_.size() ? colonna_[operazione] : kNessuno;
}

bool Quaderno::controllataInColonna(std::size_t operazione) const {
    return operazione < controllate_.size() && controllate_[operazione];
}

// In a row no per-operation time is kept, hence 0. The -1 passed to aggiungi marks an attempt on
// the whole page.
bool Quaderno::controllaRiga(std::int64_t quando, std::vector<EsitoOperazione> esiti,
                             std::vector<std::string> frasi) {
    if (esiti.size() != quante() || frasi.size() != quante()) {
        return false;
    }
    std::optional<std::size_t> consigliata;
    for (std::size_t i = 0; i < esiti.size(); ++i) {
        esiti[i].aiuto = aiuto(Disposizione::inRiga, i);
        esiti[i].millisecondi = 0;
        if (!consigliata && esiti[i].verdetto == Verdetto::sbagliata && !frasi[i].empty()) {
            consigliata = i;
        }
    }
    aggiungi(quando, Disposizione::inRiga, -1, std::move(esiti));
    concludi(consigliata, consigliata ? frasi[*consigliata] : std::string());
    return true;
}

bool Quaderno::controllaColonna(std::int64_t quando, std::size_t operazione, EsitoOperazione esito,
                                std::string frase) {
    if (operazione >= quante()) {
        return false;
    }
    // The time on the operation runs up to the check, and on from it.
    guarda(operazione, quando);
    // The attempt records all of colonna_, with an empty result for operations not yet checked, so
    // tutteGiuste needs every operation checked right in column.
    esito.aiuto = aiuto(Disposizione::inColonna, operazione);
    esito.millisecondi = tempi_[operazione];
    colonna_[operazione] = std::move(esito);
    controllate_[operazione] = true;
    aggiungi(quando, Disposizione::inColonna, static_cast<int>(operazione), colonna_);
    const bool spiegata = colonna_[operazione].verdetto == Verdetto::sbagliata && !frase.empty();
    concludi(spiegata ? std::optional(operazione) : std::nullopt, frase);
    return true;
}

// The attempt's time is counted from when the page was shown, and is clamped to 0 for a clock
// earlier than that.
void Quaderno::aggiungi(std::int64_t quando, Disposizione disposizione, int operazione,
                        std::vector<EsitoOperazione> esiti) {
    Tentativo t;
    t.quando = quando;
    t.disposizione = disposizione;
    t.operazione = operazione;
    t.millisecondi = std::max<std::int64_t>(0, quando - pagina_.iniziata);
    t.esiti = std::move(esiti);
    pagina_.tentativi.push_back(std::move(t));
}

// Must run after aggiungi, because it reads the last attempt. fine_ is cleared first, so when the
// answers are not all right and there is no sentence, testo stays empty and the bubble goes away.
void Quaderno::concludi(std::optional<std::size_t> consigliata, const std::string& frase) {
    const std::vector<EsitoOperazione>& esiti = pagina_.tentativi.back().esiti;
    fine_ = {};
    fine_.tutteGiuste = std::all_of(esiti.begin(), esiti.end(), [](const EsitoOperazione& e) {
        return e.verdetto == Verdetto::giusta;
    });
    if (fine_.tutteGiuste) {
        fine_.testo = kTutteGiuste;
    } else if (consigliata) {
        // The operation, the answer the coach explains, and its sentence on the line below.
        fine_.consigliata = consigliata;
        // The answer is trimmed, so for "45 + 22" with answer " 66 " the text reads "45 + 22 66",
        // then a newline and the sentence.
        fine_.testo = pagina_.operazioni[*consigliata] + " " +
                      std::string(senzaSpazi(esiti[*consigliata].risposta)) + "\n" + frase;
    }
}

}  // namespace numerello
