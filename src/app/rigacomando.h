// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line: what the user asked for, read from the program's arguments. Reading does
// no printing and writes nothing; it only says which command to run with which settings, or
// why the arguments cannot be used.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogo.h"
#include "foglio.h"
#include "strutture.h"

namespace numerello::rigacomando {

/// Where a sheet goes.
struct Uscita {
    enum class Verso {
        predefinita,     ///< the default print queue
        pdf,             ///< the PDF file `nome`
        standardOutput,  ///< a PDF on standard output (--pdf -)
        stampante,       ///< the print queue `nome`
    };
    Verso verso = Verso::predefinita;
    /// The PDF file, its bytes exactly as given ("-" for standard output), or the print queue;
    /// empty for the default queue.
    std::string nome;
    friend bool operator==(const Uscita&, const Uscita&) = default;
};

/// Started without arguments: the windows.
struct Finestre {};

/// Text for standard output and nothing else to do (--help, --version).
struct Testo {
    std::string testo;
};

/// `numerello operazioni`: operation texts on standard output, one per line.
struct Operazioni {
    const Fascia* fascia = nullptr;  ///< the range, a row of kFasce
    Tipo tipo = Tipo::add2;          ///< the kind, offered by the range
    int quante = 10;
    bool soluzioni = false;             ///< each followed by " " and its result
    std::optional<std::uint64_t> seme;  ///< none: seeded from the clock
};

/// `numerello scheda`: worksheets as the print dialog makes them.
struct Scheda {
    /// The worksheet request, filled as the dialog fills it; its job seed is set when the job
    /// runs, from `seme`.
    Foglio foglio;
    std::optional<std::uint64_t> seme;  ///< none: drawn from a source seeded from the clock
    Uscita uscita;
};

/// `numerello ristampa`: the copies named by their codes, again.
struct Ristampa {
    /// The copies the codes name, in the order given (`daRifare`), with the options that go
    /// with them; --in-colonna prints them all in column.
    Foglio foglio;
    Uscita uscita;
};

/// Arguments that cannot be used: one Italian line saying what is allowed.
struct Errore {
    std::string messaggio;
};

using Richiesta = std::variant<Finestre, Testo, Operazioni, Scheda, Ristampa, Errore>;

/// The largest --quante and --copie accepted.
inline constexpr int kMassimoQuante = 100000;
inline constexpr std::int64_t kMassimoCopie = 100000;

/// Reads the program's arguments, the program's own name first (as `argv`), each as the bytes it
/// was given: texts are UTF-8, and a byte that is not UTF-8 stays as it is (a file name may have
/// such bytes). No arguments beyond the name ask for the windows. A --pdf file is checked
/// against the file system: its folder must exist and be writable. A refusal names the option
/// really at fault.
Richiesta leggi(const std::vector<std::string>& argomenti);

/// The arguments of `main`, as leggi() reads them.
std::vector<std::string> argomentiDi(int argc, const char* const argv[]);

/// A text from the user as an error message shows it: on one line, its line breaks and other
/// control characters written as C escapes (a line break becomes the two characters \n), the
/// C1 controls, the marks that turn the direction of the text and the other characters that show
/// as nothing as \u escapes (\u202e), and the bytes that are not UTF-8 as \x escapes.
std::string inUnaRiga(std::string_view testo);

/// The program's name and version, as --version writes it.
std::string versione();

}  // namespace numerello::rigacomando
