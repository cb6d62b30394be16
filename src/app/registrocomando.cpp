// SPDX-License-Identifier: GPL-3.0-or-later
#include "registrocomando.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <limits>
#include <optional>
#include <string_view>

#include "rigacomando.h"

namespace numerello::registrocomando {

namespace {

using Azione = Comando::Azione;

// Each command: its name, its words (what follows the name), what it needs.
struct DatiAzione {
    // The command this entry stands for; leggi copies it into Comando::azione once the first
    // argument matches `nome`.
    Azione azione;
    std::string_view nome;
    // The usage words after "numerello registro": each becomes one help line, and every usage
    // error for this command repeats them.
    std::string_view uso;
    bool classeFacoltativa;  ///< `riassunto` alone: every class
    bool alunnoPossibile;    ///< CLASSE/ALUNNO allowed
    bool alunnoNecessario;   ///< CLASSE/ALUNNO required
    bool file;               ///< a FILE after CLASSE
};
// Searched by name in leggi, first match wins; the order here is the order of the help lines, and
// the first entry's usage is the hint shown when no command is given at all.
constexpr std::array kAzioni = {
    DatiAzione{Azione::importa, "importa", "importa CLASSE FILE", false, false, false, true},
    DatiAzione{Azione::riassunto, "riassunto", "riassunto [CLASSE]", true, false, false, false},
    DatiAzione{Azione::esporta, "esporta", "esporta CLASSE[/ALUNNO] --csv FILE", false, true, false,
               false},
    DatiAzione{Azione::elimina, "elimina", "elimina CLASSE/ALUNNO", false, true, true, false},
    DatiAzione{Azione::simula, "simula", "simula CLASSE --pagine N --seme S [--alunni N]", false,
               false, false, false},
};

std::string uso() {
    std::string testo = "Uso: numerello registro COMANDO [--registro FILE]\n";
    for (const DatiAzione& a : kAzioni) {
        testo += "  numerello registro ";
        testo += a.uso;
        testo += '\n';
    }
    // The notes below the usage lines, written once after the loop so they follow every command.
    testo +=
        "importa: un nome per riga, o un CSV con una colonna \"nome\"; doppioni e righe vuote "
        "riportati, niente importato a metà.\n"
        "esporta: CSV in UTF-8, una riga per operazione; --csv - per lo standard output.\n"
        "--registro FILE: un altro registro invece di quello dell'utente.\n";
    return testo;
}

// Every message of this reader starts the same way: errore("manca il comando") gives "numerello
// registro: manca il comando".
Errore errore(std::string testo) {
    return {"numerello registro: " + std::move(testo)};
}

// The user's word between guillemets, with control and invisible characters written out by
// rigacomando::inUnaRiga, so the message stays on one line.
std::string citato(std::string_view testo) {
    return "\u00ab" + rigacomando::inUnaRiga(testo) + "\u00bb";
}

// The whole text must be a number of type T within [minimo, massimo]: a partial parse such as
// "12x", an empty text, a leading '+' (refused by std::from_chars), an overflow or an out-of-range
// value give nullopt; for example numero<int>("0", 1, 100000) is nullopt.
template <typename T>
std::optional<T> numero(std::string_view testo, T minimo, T massimo) {
    T valore{};
    const auto [fine, ec] = std::from_chars(testo.data(), testo.data() + testo.size(), valore);
    if (ec != std::errc() || fine != testo.data() + testo.size() || valore < minimo ||
        valore > massimo) {
        return std::nullopt;
    }
    return valore;
}

}  // namespace

// The first argument picks the command; the others are read in one pass as options with their
// values and positional words, then checked against the command's DatiAzione. The first problem
// found is the only one reported.
Richiesta leggi(const std::vector<std::string>& argomenti) {
    if (argomenti.empty())
        return errore("manca il comando; " + std::string(kAzioni[0].uso) + "...");
    if (argomenti[0] == "--help" || argomenti[0] == "-h")
        return Aiuto{uso()};
    const auto* dati = std::find_if(kAzioni.begin(), kAzioni.end(),
                                    [&](const DatiAzione& a) { return a.nome == argomenti[0]; });
    if (dati == kAzioni.end()) {
        return errore("comando sconosciuto " + citato(argomenti[0]) +
                      "; i comandi sono importa, riassunto, esporta, elimina, simula");
    }
    Comando c;
    c.azione = dati->azione;
    std::vector<std::string> posizionali;
    bool csv = false;
    bool pagine = false;
    bool seme = false;
    for (std::size_t i = 1; i < argomenti.size(); ++i) {
        const std::string& a = argomenti[i];
        // Help wins over what follows it, but an argument before it that was already refused
        // returns its error first.
        if (a == "--help" || a == "-h")
            return Aiuto{uso()};
        // "--" alone and "-" alone are longer-than-two checks away from being options, so they end
        // up among the positional words.
        if (a.size() > 2 && a.starts_with("--")) {
            const std::string nome = a.substr(2);
            // --registro is allowed for every command; --csv only for esporta; --pagine, --seme
            // and --alunni only for simula.
            const bool permessa = nome == "registro" ||
                                  (nome == "csv" && c.azione == Azione::esporta) ||
                                  ((nome == "pagine" || nome == "seme" || nome == "alunni") &&
                                   c.azione == Azione::simula);
            if (!permessa) {
                return errore("opzione " + citato(a) + " sconosciuta per " +
                              std::string(dati->nome) + "; uso: numerello registro " +
                              std::string(dati->uso));
            }
            // Every option here takes a value, which is the next argument whatever it looks like:
            // "--registro --csv" sets the register to "--csv".
            if (i + 1 >= argomenti.size())
                return errore("manca il valore dopo " + a);
            const std::string& valore = argomenti[++i];
            if (nome == "registro") {
                c.registro = valore;
            } else if (nome == "csv") {
                c.file = valore;
                csv = true;
            } else if (nome == "pagine") {
                const auto n = numero<int>(valore, 1, kMassimoPagine);
                if (!n) {
                    return errore("--pagine vuole un numero da 1 a " +
                                  std::to_string(kMassimoPagine) + ", non " + citato(valore));
                }
                c.pagine = *n;
                pagine = true;
            } else if (nome == "seme") {
                // The seed takes any unsigned 64-bit value, 0 included.
                const auto n =
                    numero<std::uint64_t>(valore, 0, std::numeric_limits<std::uint64_t>::max());
                if (!n)
                    return errore("--seme vuole un numero intero, non " + citato(valore));
                c.seme = *n;
                seme = true;
            } else {
                const auto n = numero<int>(valore, 1, kMassimoAlunni);
                if (!n) {
                    return errore("--alunni vuole un numero da 1 a " +
                                  std::to_string(kMassimoAlunni) + ", non " + citato(valore));
                }
                // Without --alunni the Comando keeps its default of 24.
                c.alunni = *n;
            }
            continue;
        }
        posizionali.push_back(a);
    }
    // importa needs CLASSE and FILE, the others one word; riassunto alone may have none, while
    // "elimina" with no word fails here.
    const std::size_t attesi = (dati->file ? 2 : 1);
    if (posizionali.size() > attesi || (posizionali.size() < attesi && !dati->classeFacoltativa)) {
        return errore("uso: numerello registro " + std::string(dati->uso));
    }
    if (!posizionali.empty()) {
        const std::string& nome = posizionali[0];
        // Split at the first '/', so "3A/Rossi/Mario" gives class "3A" and pupil "Rossi/Mario".
        const auto barra = nome.find('/');
        if (barra != std::string::npos) {
            if (!dati->alunnoPossibile) {
                return errore("per " + std::string(dati->nome) + " basta la classe, non " +
                              citato(nome));
            }
            c.classe = nome.substr(0, barra);
            c.alunno = nome.substr(barra + 1);
            if (c.alunno.empty())
                return errore("manca il nome dell'alunno dopo " + citato(nome));
        } else {
            c.classe = nome;
        }
        // Also catches "/Rossi", whose part before the slash is empty.
        if (c.classe.empty())
            return errore("manca il nome della classe in " + citato(nome));
    }
    if (dati->alunnoNecessario && c.alunno.empty()) {
        return errore("uso: numerello registro " + std::string(dati->uso));
    }
    // Only importa has `file` set, and for it the count check above demanded exactly two words, so
    // posizionali[1] exists.
    if (dati->file)
        c.file = posizionali[1];
    // esporta's file comes only from --csv, never from a positional word.
    if (c.azione == Azione::esporta && !csv)
        return errore("manca --csv FILE (o --csv -)");
    if (c.azione == Azione::simula && (!pagine || !seme)) {
        return errore("simula vuole --pagine N e --seme S");
    }
    return c;
}

}  // namespace numerello::registrocomando
