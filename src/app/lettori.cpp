// SPDX-License-Identifier: GPL-3.0-or-later
#include "lettori.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <system_error>

#include "aiuto.h"
#include "allenatore.h"
#include "catalogo.h"
#include "codice.h"
#include "controllopdf.h"
#include "mirata.h"
#include "operazionicopia.h"
#include "strutture.h"
#include "utf8.h"

namespace numerello::rigacomando {

namespace {

/// An error of a command, prefixed with its name.
Errore erroreDi(const Comando& comando, std::string_view testo) {
    // Builds the line as "numerello ", the command's word, a colon and a space, then the text: for
    // a command whose word is X and the text "manca --tipi" the result is "numerello X: manca
    // --tipi".
    return {"numerello " + std::string(comando.parola) + ": " + std::string(testo)};
}

}  // namespace

// Delegates to the shared helper, so every reader's error carries the prefix of the command whose
// options it holds.
Errore Letti::errore(std::string_view testo) const {
    return erroreDi(comando, testo);
}

// Turns a tokenizer fault into one prefixed line: an unknown option gets the full list of the
// command's options, and an option that takes no value or lacks one is named with its two dashes.
Errore erroreDiLettura(const Guasto& guasto, const Comando& comando) {
    const auto errore = [&comando](std::string_view testo) { return erroreDi(comando, testo); };
    switch (guasto.tipo) {
        case Guasto::Tipo::sconosciuta: {
            // The names follow the order of comando.opzioni(), with --help always last; elenco
            // joins them with " e ".
            std::vector<std::string> nomi;
            for (const Opzione& opzione : comando.opzioni()) {
                nomi.push_back("--" + std::string(opzione.nome));
            }
            nomi.emplace_back("--help");
            // Only the unknown name passes through inUnaRiga, since it is the one part of the line
            // taken straight from the user's arguments.
            return errore("opzione --" + inUnaRiga(guasto.nome) + " sconosciuta; le opzioni sono " +
                          elenco(nomi, " e "));
        }
        case Guasto::Tipo::valoreNonVoluto:
            return errore("--" + guasto.nome + " non vuole un valore");
        case Guasto::Tipo::valoreMancante:
            return errore("manca il valore dopo --" + guasto.nome);
    }
    // Reached only when guasto.tipo is none of the three handled values.
    return errore("argomenti non validi");
}

namespace {

/// The parts of a text between commas, empty ones too.
std::vector<std::string_view> partiTraVirgole(std::string_view testo) {
    // Empty parts are kept, so a stray comma is reported later as an unknown type rather than
    // skipped: "a,,b" gives "a", "", "b"; "a," gives "a", ""; "" gives one empty part.
    std::vector<std::string_view> parti;
    for (std::size_t inizio = 0;;) {
        const std::size_t virgola = testo.find(',', inizio);
        // On the last part virgola is npos, so the length is huge and substr takes everything up
        // to the end.
        parti.push_back(testo.substr(inizio, virgola - inizio));
        if (virgola == std::string_view::npos) {
            return parti;
        }
        inizio = virgola + 1;
    }
}

/// The values of --cambio, as the dialog's choices.
constexpr std::array<std::string_view, 3> kValoriCambio = {"come-capita", "senza", "con"};

/// A name as it is compared with the catalogue's, whose names are ASCII: without the space at
/// its ends, its capitals small (the Kelvin sign, whose small letter is k, too); other
/// characters stay, and match none of the catalogue's.
std::string minuscolo(std::string_view testo) {
    // The Kelvin sign is three bytes in UTF-8, matched as a whole sequence at each position.
    constexpr std::string_view kKelvin = "\u212a";
    std::string piccolo;
    const std::string_view nome = senzaSpazi(testo);
    // Walks byte by byte: only A–Z and the Kelvin sign change; a name of "  MeTrO " becomes
    // "metro". Any other non-ASCII byte is kept and so matches no catalogue name.
    for (std::size_t i = 0; i < nome.size(); ++i) {
        const char c = nome[i];
        if (c >= 'A' && c <= 'Z') {
            piccolo += static_cast<char>(c - 'A' + 'a');
        } else if (nome.substr(i, kKelvin.size()) == kKelvin) {
            piccolo += 'k';
            // Skips the rest of the Kelvin sequence; the loop's ++i steps past its last byte.
            i += kKelvin.size() - 1;
        } else {
            piccolo += c;
        }
    }
    return piccolo;
}

/// The kind that a range offers under a text: its code, its caption in the operations window
/// or its print menu item, in any case.
std::optional<Tipo> tipoDelTesto(const Fascia& f, std::string_view testo) {
    // Both sides go through minuscolo, so case and outer spaces do not matter.
    const std::string cercato = minuscolo(testo);
    // Offers are tried first, and only those whose offerta() is true; the first offer matching
    // either its code or its caption wins.
    for (const Offerta& offerta : f.offerte) {
        if (offerta.offerta() && (cercato == minuscolo(codice(offerta.tipo)) ||
                                  cercato == minuscolo(offerta.didascalia))) {
            return offerta.tipo;
        }
    }
    // Then the print menu items by their text; the first match is returned.
    for (const VoceMenu& v : f.menu) {
        if (cercato == minuscolo(v.testo)) {
            return v.tipo;
        }
    }
    return std::nullopt;
}

/// A whole number written with digits only, from `minimo` to `massimo`.
std::optional<std::uint64_t> intero(std::string_view cifre, std::uint64_t minimo,
                                    std::uint64_t massimo) {
    // The digit check rejects signs, spaces and an empty text before from_chars runs; leading
    // zeros pass, so "007" reads as 7.
    if (cifre.empty() ||
        !std::all_of(cifre.begin(), cifre.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    std::uint64_t valore = 0;
    const auto [fine, errore] = std::from_chars(cifre.data(), cifre.data() + cifre.size(), valore);
    // A number past 2^64−1 fails with an out-of-range error; any text not consumed to its end, or
    // a value outside [minimo, massimo], is also refused.
    if (errore != std::errc{} || fine != cifre.data() + cifre.size() || valore < minimo ||
        valore > massimo) {
        return std::nullopt;
    }
    return valore;
}

std::variant<const Fascia*, Errore> leggiFascia(const Letti& l) {
    if (!l.c(o::intervallo.nome)) {
        return l.errore("manca --intervallo; si pu\u00f2 scegliere " + nomiFasce());
    }
    // The name is lowered with the same rule as types, so "Metro" and "METRO" choose the same
    // range.
    const Fascia* f = fasciaPerNome(minuscolo(l.v(o::intervallo.nome)));
    if (f == nullptr) {
        return l.errore("intervallo " + citato(l.v(o::intervallo.nome)) +
                        " sconosciuto; si pu\u00f2 scegliere " + nomiFasce());
    }
    return f;
}

std::variant<std::optional<std::uint64_t>, Errore> leggiSeme(const Letti& l) {
    // An absent --seme is not an error: an empty optional is returned.
    if (!l.c(o::seme.nome)) {
        return std::optional<std::uint64_t>{};
    }
    // The full unsigned 64-bit range is accepted; "-1" fails the digit check and is refused.
    const auto seme = intero(l.v(o::seme.nome), 0, UINT64_MAX);
    if (!seme) {
        return l.errore("--seme " + citato(l.v(o::seme.nome)) +
                        " non va bene; serve un numero intero da 0 a " +
                        std::to_string(UINT64_MAX));
    }
    return seme;
}

std::variant<Uscita, Errore> leggiUscita(const Letti& l) {
    const bool pdf = l.c(o::pdf.nome);
    const bool coda = l.c(o::stampante.nome);
    // The two destinations exclude each other and are checked before either value is read.
    if (pdf && coda) {
        return l.errore("--pdf e --stampante vanno scelte una sola alla volta");
    }
    if (pdf) {
        auto uscita = uscitaPdf(l.v(o::pdf.nome));
        if (auto* problema = std::get_if<std::string>(&uscita)) {
            // The text from uscitaPdf lacks the command's name; it is prefixed here.
            return l.errore(*problema);
        }
        return std::get<Uscita>(std::move(uscita));
    }
    if (coda) {
        // Spaces at the ends are trimmed; a name made only of spaces is then empty and refused.
        const std::string nome(senzaSpazi(l.v(o::stampante.nome)));
        if (nome.empty()) {
            return l.errore("--stampante vuole il nome di una coda di stampa");
        }
        return Uscita{Uscita::Verso::stampante, nome};
    }
    // With neither option the default Uscita is returned.
    return Uscita{};
}

/// --in-colonna and --quadretti; an error for squares of another size or without columns.
std::optional<Errore> leggiDisposizione(const Letti& l, Foglio& foglio) {
    // Set even without --quadretti, since later readers rely on it.
    foglio.inColonna = l.c(o::inColonna.nome);
    if (!l.c(o::quadretti.nome)) {
        return std::nullopt;
    }
    // Checked before the value, so "--quadretti 7" without --in-colonna reports the missing column
    // option.
    if (!foglio.inColonna) {
        return l.errore("--quadretti vale solo con --in-colonna");
    }
    const auto lato = intero(l.v(o::quadretti.nome), 5, 10);
    // intero keeps 5..10, so 7 passes it; the second test leaves only 5 and 10.
    if (!lato || (*lato != 5 && *lato != 10)) {
        return l.errore("--quadretti " + citato(l.v(o::quadretti.nome)) +
                        " non va bene; si può scegliere 5 (mm) o 10 (1 cm)");
    }
    foglio.quadretti = static_cast<int>(*lato);
    return std::nullopt;
}

}  // namespace

// Checks run in order: range, --tipo, --quante, --seme; the first failure is returned and nothing
// after it is read.
Richiesta leggiOperazioni(const Letti& l) {
    const auto fascia = leggiFascia(l);
    if (const auto* e = std::get_if<Errore>(&fascia)) {
        return *e;
    }
    const Fascia& f = *std::get<const Fascia*>(fascia);
    Operazioni r;
    r.fascia = &f;
    const std::string nome(f.nome);
    if (!l.c(o::tipo.nome)) {
        return l.errore("manca --tipo; nell'intervallo " + nome + " si pu\u00f2 scegliere " +
                        tipiFinestra(f));
    }
    const auto tipo = tipoDelTesto(f, l.v(o::tipo.nome));
    if (!tipo) {
        return l.errore("l'intervallo " + nome + " non ha il tipo " + citato(l.v(o::tipo.nome)) +
                        "; si pu\u00f2 scegliere " + tipiFinestra(f));
    }
    r.tipo = *tipo;
    if (l.c(o::quante.nome)) {
        const auto quante = intero(l.v(o::quante.nome), 1, kMassimoQuante);
        if (!quante) {
            return l.errore("--quante " + citato(l.v(o::quante.nome)) +
                            " non va bene; serve un numero intero da 1 a " +
                            numeroConPunti(kMassimoQuante));
        }
        r.quante = static_cast<int>(*quante);
    }
    // A plain switch: true when --risultati was given.
    r.soluzioni = l.c(o::risultati.nome);
    const auto seme = leggiSeme(l);
    if (const auto* e = std::get_if<Errore>(&seme)) {
        return *e;
    }
    r.seme = std::get<std::optional<std::uint64_t>>(seme);
    return r;
}

namespace {

/// What both commands share: the heading, the keys, how the copies look and how column sheets
/// are written; an error when the column options cannot be met. `inColonna`: whether any copy
/// is in column.
std::optional<Errore> leggiAspetto(const Letti& l, Foglio& foglio, bool inColonna) {
    // The heading falls back to kIntestazionePredefinita when --intestazione is absent; a given
    // but empty value is kept as is.
    foglio.intestazione = l.c(o::intestazione.nome) ? l.v(o::intestazione.nome)
                                                    : std::string(kIntestazionePredefinita);
    // The switches that only set a field of the sheet, from their rows.
    for (const Opzione& opzione : l.comando.opzioni()) {
        if (opzione.campo != nullptr) {
            // Through the pointer to member, each option row with a field sets it to whether that
            // option was given, so a switch needs only its row.
            foglio.*opzione.campo = l.c(opzione.nome);
        }
    }
    foglio.codiceQr = !l.c(o::senzaQr.nome);
    const bool hdau = l.c(o::hdau.nome);
    const bool senzaHdau = l.c(o::senzaHdau.nome);
    if (hdau && senzaHdau) {
        return l.errore("--hdau e --senza-hdau insieme: se ne sceglie uno");
    }
    // foglio.hdau changes only when one of the two options was given; otherwise its prior value
    // stays.
    if (hdau || senzaHdau) {
        foglio.hdau = hdau;
    }
    if (!inColonna && (hdau || senzaHdau || foglio.divisioniScritte)) {
        // With several column-only options given, the message names the first of --hdau,
        // --senza-hdau, --divisioni-scritte.
        const char* opzione = hdau ? "--hdau" : senzaHdau ? "--senza-hdau" : "--divisioni-scritte";
        return l.errore(std::string(opzione) + " vale solo con --in-colonna");
    }
    return std::nullopt;
}

}  // namespace

Richiesta leggiScheda(const Letti& l) {
    const auto fascia = leggiFascia(l);
    if (const auto* e = std::get_if<Errore>(&fascia)) {
        return *e;
    }
    const Fascia& f = *std::get<const Fascia*>(fascia);
    Scheda r;
    Foglio& foglio = r.foglio;
    // The sheet's limit comes from the chosen range.
    foglio.limite = f.limite;
    const std::string nome(f.nome);

    if (!l.c(o::tipi.nome)) {
        return l.errore("manca --tipi; nei menu di stampa dell'intervallo " + nome +
                        " si pu\u00f2 scegliere " + tipiMenu(f));
    }
    std::vector<int> tipi;
    // Every value of a repeated --tipi is used, each split by commas: "--tipi a,b --tipi c" yields
    // three entries.
    for (const std::string& valore : l.opzioni.valori(o::tipi.nome)) {
        for (const std::string_view voce : partiTraVirgole(valore)) {
            const auto tipo = tipoDelTesto(f, voce);
            // A type found only through an offer is still refused unless the print menu has it;
            // when tipoDelTesto finds nothing, no item matches.
            const auto nelMenu = std::find_if(f.menu.begin(), f.menu.end(), [&](const VoceMenu& v) {
                return tipo && v.tipo == *tipo;
            });
            if (nelMenu == f.menu.end()) {
                return l.errore("i menu di stampa dell'intervallo " + nome + " non hanno il tipo " +
                                citato(senzaSpazi(voce)) + "; si pu\u00f2 scegliere " +
                                tipiMenu(f));
            }
            // Kept as an index into f.menu; its text is copied once the block count is known.
            tipi.push_back(static_cast<int>(nelMenu - f.menu.begin()));
        }
    }

    if (l.c(o::operazioni.nome)) {
        // Accepts 10, 20, 30 or 40, giving one to four blocks of ten.
        const auto operazioni = intero(l.v(o::operazioni.nome), 10, 40);
        if (!operazioni || *operazioni % 10 != 0) {
            return l.errore("--operazioni " + citato(l.v(o::operazioni.nome)) +
                            " non va bene; si pu\u00f2 scegliere 10, 20, 30 o 40");
        }
        foglio.blocchi = static_cast<int>(*operazioni / 10);
    } else {
        // Without --operazioni, one block per type, clamped to 1..kMaxBlocchi; more types than
        // that then fail the count check below.
        foglio.blocchi = std::clamp(static_cast<int>(tipi.size()), 1, kMaxBlocchi);
    }
    if (tipi.size() == 1) {
        // One type fills every block: "--operazioni 40" with one type gives four blocks of that
        // type.
        tipi.assign(static_cast<std::size_t>(foglio.blocchi), tipi.front());
    }
    // Otherwise the counts must agree: two types with "--operazioni 30" fail, as three blocks are
    // needed.
    if (tipi.size() != static_cast<std::size_t>(foglio.blocchi)) {
        return l.errore("--tipi d\u00e0 " + std::to_string(tipi.size()) + " tipi per " +
                        std::to_string(foglio.blocchi * 10) +
                        " operazioni; serve un tipo per tutti i blocchi o uno per ogni "
                        "blocco di dieci (" +
                        std::to_string(foglio.blocchi) + ")");
    }
    for (std::size_t b = 0; b < tipi.size(); ++b) {
        foglio.tipi[b] = f.menu[static_cast<std::size_t>(tipi[b])].testo;
    }

    if (l.c(o::colonne.nome)) {
        const auto colonne = intero(l.v(o::colonne.nome), 1, 2);
        if (!colonne) {
            return l.errore("--colonne " + citato(l.v(o::colonne.nome)) +
                            " non va bene; si pu\u00f2 scegliere 1 o 2");
        }
        // dueColonne is touched only when --colonne was given.
        foglio.dueColonne = *colonne == 2;
    }
    // Must run before leggiAspetto, which checks the column-only options against foglio.inColonna.
    if (const auto errore = leggiDisposizione(l, foglio)) {
        return *errore;
    }
    if (l.c(o::copie.nome)) {
        const auto copie = intero(l.v(o::copie.nome), 1, kMassimoCopie);
        if (!copie) {
            return l.errore("--copie " + citato(l.v(o::copie.nome)) +
                            " non va bene; serve un numero intero da 1 a " +
                            numeroConPunti(kMassimoCopie));
        }
        // Stored as a double, as Foglio keeps it.
        foglio.copie = static_cast<double>(*copie);
    }
    if (const auto errore = leggiAspetto(l, foglio, foglio.inColonna)) {
        return *errore;
    }
    // Read before --mirata, because lavoro::puoMirare takes foglio.cambio.
    if (l.c(o::cambio.nome)) {
        const std::string valore = l.v(o::cambio.nome);
        const auto it = std::find(kValoriCambio.begin(), kValoriCambio.end(), valore);
        if (it == kValoriCambio.end()) {
            return l.errore("--cambio " + citato(l.v(o::cambio.nome)) +
                            " non va bene; si pu\u00f2 scegliere come-capita, senza o "
                            "con");
        }
        foglio.cambio = static_cast<Cambio>(it - kValoriCambio.begin());
    }
    if (l.c(o::mirata.nome)) {
        const auto svista = svistaDaNome(l.v(o::mirata.nome));
        if (!svista) {
            return l.errore("--mirata " + citato(l.v(o::mirata.nome)) +
                            " non va bene; si pu\u00f2 scegliere " + nomiSviste());
        }
        // Only the first blocchi types are in use; a text that vocePerTesto cannot map counts as
        // unable to aim.
        const bool qualcuno = std::any_of(
            foglio.tipi.begin(), foglio.tipi.begin() + foglio.blocchi, [&](const std::string& t) {
                const VoceMenu* voce = vocePerTesto(t);
                return voce != nullptr && lavoro::puoMirare(f, voce->tipo, *svista, foglio.cambio);
            });
        if (!qualcuno) {
            return l.errore("--mirata " + std::string(nomeBreve(*svista)) +
                            ": nessuno dei tipi scelti d\u00e0 abbastanza occasioni di " +
                            std::string(etichetta(*svista, false)) +
                            "; scegli un altro tipo o un'altra svista");
        }
        foglio.mirata = svista;
    }
    // The seed and the output come last, so a settings error is reported before either.
    const auto seme = leggiSeme(l);
    if (const auto* e = std::get_if<Errore>(&seme)) {
        return *e;
    }
    r.seme = std::get<std::optional<std::uint64_t>>(seme);
    const auto uscita = leggiUscita(l);
    if (const auto* e = std::get_if<Errore>(&uscita)) {
        return *e;
    }
    r.uscita = std::get<Uscita>(uscita);
    return r;
}

Richiesta leggiRistampa(const Letti& l) {
    Ristampa r;
    // The codes are the arguments that are not options; at least one is required.
    const std::vector<std::string>& codici = l.opzioni.altri();
    if (codici.empty()) {
        return l.errore(
            "manca il codice di almeno una copia (come 03TV-XHWQ-RF4P, in fondo alla copia)");
    }
    Foglio& foglio = r.foglio;
    // The codes are read in the order given, and the first refused code stops the reading with its
    // own message.
    for (const std::string& testo : codici) {
        auto letta = leggiCodice(testo);
        if (const auto* errore = std::get_if<ErroreCodice>(&letta)) {
            return l.errore("codice " + citato(testo) + " rifiutato. " +
                            std::string(messaggio(*errore)));
        }
        foglio.daRifare.push_back(std::move(std::get<Copia>(letta)));
    }
    // Runs before the loop below, so foglio.inColonna is already set when each copy is asked for.
    if (const auto errore = leggiDisposizione(l, foglio)) {
        return *errore;
    }
    // In column from the codes, or from --in-colonna: as the copies will be printed.
    bool inColonna = false;
    for (std::size_t numero = 1; numero <= foglio.daRifare.size(); ++numero) {
        // Copies are numbered from 1; once one copy is in column, the || stops further calls to
        // copia.
        inColonna = inColonna || copia(foglio, static_cast<std::int64_t>(numero)).inColonna;
    }
    if (const auto errore = leggiAspetto(l, foglio, inColonna)) {
        return *errore;
    }
    const auto uscita = leggiUscita(l);
    if (const auto* e = std::get_if<Errore>(&uscita)) {
        return *e;
    }
    r.uscita = std::get<Uscita>(uscita);
    return r;
}

}  // namespace numerello::rigacomando
