// SPDX-License-Identifier: GPL-3.0-or-later
#include "simulazione.h"

#include <QDateTime>

#include <algorithm>
#include <array>

#include "allenatore.h"
#include "casuale.h"
#include "catalogo.h"
#include "colonna.h"
#include "occasioni.h"
#include "risolutore.h"
#include "smista.h"
#include "strutture.h"

namespace numerello {

namespace {

constexpr std::int64_t kGiorno = 24LL * 60 * 60 * 1000;
// Pages are spread over day 0 to day 269 of the span that ends at `fine`.
constexpr int kGiorniAnno = 270;

// The slips pupils make most, as a pupil's habits are drawn from them.
constexpr std::array kAbitudini = {
    Svista::riportoDimenticato, Svista::prestitoNonRestituito,
    Svista::minoreDalMaggiore,  Svista::prestitoSulloZero,
    Svista::tabellina,          Svista::parzialeNonSpostato,
    Svista::zeroNelQuoziente,   Svista::riportoMoltiplicato,
    Svista::cifraAbbassata,     Svista::virgolaSpostata,
    Svista::riportoScritto,
};

// The ranges a primary class practises in, more often the middle ones.
constexpr std::array<std::string_view, 6> kIntervalli = {"100",   "999",   "999",
                                                         "9.999", "9.999", "decimali-999"};

// Made-up pupils take these names in turn; from the 25th pupil on, the names come round again with
// a number after them.
constexpr std::array<std::string_view, 24> kNomi = {
    "Giulia", "Francesco", "Sofia",    "Leonardo", "Aurora",  "Alessandro", "Ginevra",  "Lorenzo",
    "Alice",  "Mattia",    "Emma",     "Tommaso",  "Giorgia", "Gabriele",   "Beatrice", "Riccardo",
    "Anna",   "Edoardo",   "Vittoria", "Andrea",   "Martina", "Diego",      "Chiara",   "Nicolò",
};
// A pupil's surname is one of these letters followed by a dot, for example "Giulia B.".
constexpr std::string_view kIniziali = "BCDFGLMNPRSTV";

// A draw from 0 to 1 (excluded).
double u(Casuale& c) {
    return static_cast<double>(c.estrai24()) / static_cast<double>(Casuale::kScala);
}

// A whole number from 0 to `n - 1`; the `min` keeps the result below `n` even if the product
// reaches `n`. For example, with `n` 3 and a draw of 0.7 the result is 2.
int fino(Casuale& c, int n) {
    return std::min(n - 1, static_cast<int>(u(c) * n));
}

struct Abitudine {
    Svista svista;
    double forza;    ///< how often it is made where it can be, at the start of the year
    double residuo;  ///< what is left of it at the end of the year (0 passes, 1 stays)
};

struct Profilo {
    double abilita;   ///< how often an operation comes out right, at the start of the year
    double crescita;  ///< added to it by the end of the year
    std::vector<Abitudine> abitudini;
    double colonna;  ///< how often a page is worked in column
};

Profilo profilo(Casuale& c) {
    Profilo p;
    p.abilita = 0.55 + 0.35 * u(c);
    p.crescita = 0.15 * u(c);
    p.colonna = 0.2 + 0.4 * u(c);
    const int quante = 2 + fino(c, 2);
    while (static_cast<int>(p.abitudini.size()) < quante) {
        const Svista s = kAbitudini[static_cast<std::size_t>(fino(c, std::ssize(kAbitudini)))];
        if (std::none_of(p.abitudini.begin(), p.abitudini.end(),
                         [s](const Abitudine& a) { return a.svista == s; })) {
            p.abitudini.push_back({s, 0.25 + 0.4 * u(c), u(c) < 0.5 ? 0.9 : 0.15});
        }
    }
    return p;
}

// The squares a pupil writes for `operazione` in column with `risposta` as the result: the
// worked grid's own digits, with the result row holding the answer's digits, right-aligned.
std::vector<QuadrettoScritto> quadretti(std::string_view operazione, const std::string& risposta) {
    // An operation that cannot be put in column gives no squares.
    std::vector<QuadrettoScritto> scritti;
    const auto griglia = incolonna(operazione);
    if (!griglia)
        return scritti;
    std::string cifre;
    // Only the digits before " resto" count, so a remainder is left out and separators are
    // dropped: "12 resto 3" gives "12" and "3,5" gives "35".
    for (char ch : risposta.substr(0, risposta.find(" resto"))) {
        if (ch >= '0' && ch <= '9')
            cifre += ch;
    }
    const Fila& r = griglia->risultato;
    for (int riga = 0; riga < griglia->righe; ++riga) {
        for (int col = 0; col < griglia->colonne; ++col) {
            const Quadretto& q = (*griglia)(riga, col);
            char carattere = q.carattere;
            // Result squares are filled from the right. With digits "35" and a result row spanning
            // columns 2 to 4, column 4 gets '5', column 3 gets '3' and column 2 stays blank.
            if (riga == r.riga && col >= r.da && col < r.a) {
                const int daDestra = r.a - 1 - col;
                carattere = daDestra < std::ssize(cifre)
                                ? cifre[cifre.size() - 1 - static_cast<std::size_t>(daDestra)]
                                : ' ';
            } else if (q.mano != Mano::alunno) {
                continue;
            }
            // A blank square is written only when it carries the pupil's own comma.
            if (carattere == ' ' && !(q.virgola && q.manoVirgola == Mano::alunno))
                continue;
            scritti.push_back({static_cast<std::int16_t>(riga), static_cast<std::int16_t>(col),
                               carattere, q.virgola && q.manoVirgola == Mano::alunno, false});
        }
    }
    return scritti;
}

// What a pupil answers to one operation at moment `t` of the year (0 to 1).
EsitoOperazione risposta(const std::string& operazione, const Profilo& p, double t, Casuale& c) {
    EsitoOperazione e;
    // When the operation has no solution, the outcome is returned as default-constructed.
    const auto giusto = risolvi(operazione);
    if (!giusto)
        return e;
    std::optional<std::string> sbagliata;
    const auto sbagliate = esitiSbagliati(operazione);
    // A habit where the operation gives the chance for it.
    for (const Abitudine& a : p.abitudini) {
        // Once a habit has produced a wrong answer, the remaining habits are passed over. A habit
        // also gives way when the operation offers no occasion for its slip.
        if (sbagliata || occasioni(a.svista, operazione) == 0)
            continue;
        const double forza = a.forza * (1.0 - t * (1.0 - a.residuo));
        if (u(c) >= forza)
            continue;
        const auto d = std::find_if(sbagliate.begin(), sbagliate.end(),
                                    [&](const Diagnosi& x) { return x.svista == a.svista; });
        // When the coach has no wrong answer for this slip, nothing is set and a later habit can
        // still apply.
        if (d != sbagliate.end())
            sbagliata = testoRisultato(d->risultato);
    }
    // Capped at 0.97 so that errors never vanish. For example, 0.8 + 0.15 × 1 gives 0.95.
    const double abilita = std::min(0.97, p.abilita + p.crescita * t);
    // A slip the habits did not cause happens with a chance of 1 − abilita. Of those, 25% take a
    // random coach slip; of the rest, 30% are left blank and the others are off by a whole amount.
    if (!sbagliata && u(c) > abilita) {
        // Another slip of the coach's now and then, or a wrong answer nobody can explain.
        if (!sbagliate.empty() && u(c) < 0.25) {
            sbagliata = testoRisultato(
                sbagliate[static_cast<std::size_t>(fino(c, static_cast<int>(sbagliate.size())))]
                    .risultato);
        } else if (u(c) < 0.3) {
            return e;  // left blank
        } else {
            RisultatoEsatto r = *giusto;
            // This raises `milionesimi` by 1,000,000 times 1, 2 or 3.
            r.milionesimi += 1'000'000 * (1 + fino(c, 3));
            sbagliata = testoRisultato(r);
        }
    }
    if (sbagliata) {
        e.verdetto = Verdetto::sbagliata;
        e.risposta = *sbagliata;
        // The slip recorded is the one the diagnosis finds for the written answer, which may
        // differ from the habit that made it.
        if (const auto d = diagnostica(operazione, e.risposta)) {
            e.svista = d->svista;
            e.luogo = d->luogo;
        }
    } else {
        e.verdetto = Verdetto::giusta;
        e.risposta = testoRisultato(*giusto);
    }
    return e;
}

}  // namespace

// `t` runs from 0 at the first page to 1 at the last, so later pages use the grown ability and the
// faded habits. A single page gets t 1.
std::vector<PaginaPratica> pagineSimulate(std::uint64_t seme, int quante, std::int64_t fine) {
    Casuale c(Casuale::mescola(seme));
    const Profilo p = profilo(c);
    const std::int64_t inizio = fine - kGiorniAnno * kGiorno;
    std::vector<PaginaPratica> pagine;
    for (int n = 0; n < quante; ++n) {
        const double t = quante > 1 ? static_cast<double>(n) / (quante - 1) : 1.0;
        PaginaPratica pagina;
        // The first part is the same for every page of a seed, while the second changes with `n`.
        pagina.identificativo =
            nuovoIdentificativo(Casuale::mescola(seme ^ 0xA5A5A5A5ULL),
                                Casuale::mescola(seme + static_cast<std::uint64_t>(n) + 1));
        // Mornings of school days, spread over the year.
        std::int64_t giorno = inizio + static_cast<std::int64_t>(t * (kGiorniAnno - 1)) * kGiorno;
        giorno -= giorno % kGiorno;
        // A page starts between 08:00 and 12:59 UTC, since it adds 0 to 299 minutes to eight
        // hours.
        pagina.iniziata = giorno + (8 * 60 + fino(c, 300)) * 60'000LL;
        const std::string_view intervallo =
            kIntervalli[static_cast<std::size_t>(fino(c, std::ssize(kIntervalli)))];
        pagina.intervallo = std::string(intervallo);
        const Fascia* fascia = fasciaPerNome(intervallo);
        std::vector<Tipo> tipi;
        for (const DatiTipo& d : kDatiTipi) {
            if (fascia->offre(d.tipo) && d.tipo != Tipo::miste)
                tipi.push_back(d.tipo);
        }
        pagina.tipo = tipi[static_cast<std::size_t>(fino(c, static_cast<int>(tipi.size())))];
        Lista lista;
        // The page's operations are filled by `smista` for the chosen range and kind, drawing from
        // the same generator.
        smista(lista, *fascia, pagina.tipo, Lista::kPrimo, dati(pagina.tipo).ultimo, c);
        for (const std::string& testo : lista)
            pagina.operazioni.push_back(testo);

        // Each page is decided as a whole: worked in column, or written in a row.
        const bool inColonna = u(c) < p.colonna;
        std::vector<EsitoOperazione> esiti;
        std::int64_t tempo = 0;
        for (const std::string& testo : pagina.operazioni) {
            EsitoOperazione e = risposta(testo, p, t, c);
            if (inColonna) {
                e.quadretti = quadretti(testo, e.risposta);
                // Each column operation takes 20 seconds to just under 2 minutes, and a step of
                // help is used 6% of the time.
                e.millisecondi = 20'000 + fino(c, 100'000);
                e.aiuto.passo = u(c) < 0.06;
                tempo += e.millisecondi;
            }
            esiti.push_back(std::move(e));
        }
        // A row page takes 2 to 10 minutes in all.
        if (!inColonna)
            tempo = 120'000 + fino(c, 480'000);
        if (inColonna) {
            // One check per operation, each showing the page as it stood.
            std::vector<EsitoOperazione> finora(esiti.size());
            std::int64_t trascorso = 0;
            for (std::size_t k = 0; k < esiti.size(); ++k) {
                finora[k] = esiti[k];
                trascorso += esiti[k].millisecondi;
                pagina.tentativi.push_back({pagina.iniziata + trascorso, Disposizione::inColonna,
                                            static_cast<int>(k), trascorso, finora});
            }
        } else {
            pagina.tentativi.push_back(
                {pagina.iniziata + tempo, Disposizione::inRiga, -1, tempo, esiti});
            // Sometimes checked again after mending some answers.
            if (u(c) < 0.3) {
                for (std::size_t k = 0; k < esiti.size(); ++k) {
                    if (esiti[k].verdetto != Verdetto::giusta && u(c) < 0.5) {
                        if (const auto r = risolvi(pagina.operazioni[k])) {
                            // The outcome is cleared first, so no slip or place from the wrong
                            // answer stays attached.
                            esiti[k] = {};
                            esiti[k].verdetto = Verdetto::giusta;
                            esiti[k].risposta = testoRisultato(*r);
                        }
                    }
                }
                tempo += 30'000 + fino(c, 60'000);
                pagina.tentativi.push_back(
                    {pagina.iniziata + tempo, Disposizione::inRiga, -1, tempo, esiti});
            }
        }
        pagine.push_back(std::move(pagina));
    }
    return pagine;
}

Risultato<Simulazione> simula(Registro& registro, const QString& nomeClasse,
                              const OpzioniSimulazione& opzioni) {
    Simulazione fatto;
    auto classe = registro.trovaClasse(nomeClasse);
    // Only a missing class is created; any other failure to find it is returned.
    if (!classe.ok() && classe.errore().guasto == Guasto::nonTrovato) {
        classe = registro.creaClasse(nomeClasse);
    }
    if (!classe.ok())
        return classe.errore();
    fatto.classe = *classe;
    auto alunni = registro.alunni(classe->id);
    if (!alunni.ok())
        return alunni.errore();
    // Pupils are made only for a class that has none, so running this again adds pages to the
    // existing pupils.
    if (alunni->empty()) {
        // This generator draws only the surname initials, separate from the pages' draws.
        Casuale c(Casuale::mescola(opzioni.seme ^ 0x6e6f6d69ULL));
        for (int i = 0; i < opzioni.alunni; ++i) {
            const std::string_view nome = kNomi[static_cast<std::size_t>(i) % kNomi.size()];
            QString testo = QString::fromUtf8(nome.data(), std::ssize(nome)) + QLatin1Char(' ') +
                            QLatin1Char(kIniziali[static_cast<std::size_t>(
                                fino(c, static_cast<int>(kIniziali.size())))]) +
                            QLatin1Char('.');
            // This numbers the later rounds of names: the 25th pupil gets "2", and the 49th gets
            // "3".
            if (i >= std::ssize(kNomi))
                testo += QString::number(i / std::ssize(kNomi) + 1);
            auto a = registro.aggiungiAlunno(classe->id, testo);
            // A name that already exists is passed over and the loop goes on; any other failure
            // stops the simulation.
            if (!a.ok() && a.errore().guasto != Guasto::nomeDoppio)
                return a.errore();
        }
        alunni = registro.alunni(classe->id);
        if (!alunni.ok())
            return alunni.errore();
    }
    const std::int64_t fine =
        opzioni.fine != 0 ? opzioni.fine : QDateTime::currentMSecsSinceEpoch();
    std::uint64_t indice = 0;
    for (const Alunno& a : *alunni) {
        // The same seed gives the same pages to the same pupil of the same class, and other
        // pages (with other identifiers) to anyone else.
        std::uint64_t impronta = 14695981039346656037ULL;  // FNV-1a
        for (char ch : (classe->nome + QLatin1Char('/') + a.nome).toUtf8()) {
            impronta = (impronta ^ static_cast<unsigned char>(ch)) * 1099511628211ULL;
        }
        const std::uint64_t seme =
            Casuale::mescola(opzioni.seme * 1000003ULL + indice++) ^ impronta;
        const std::vector<PaginaPratica> pagine = pagineSimulate(seme, opzioni.pagine, fine);
        // Each pupil is saved with a separate call. If one fails, the error is returned, while the
        // pupils saved before it stay saved and the counts in `fatto` are lost.
        auto salvate = registro.salva(a.id, pagine);
        if (!salvate.ok()) {
            return salvate.errore();
        }
        for (const PaginaPratica& p : pagine) {
            ++fatto.pagine;
            fatto.operazioni += static_cast<int>(p.operazioni.size());
        }
        ++fatto.alunni;
    }
    return fatto;
}

}  // namespace numerello
