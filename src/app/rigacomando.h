// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The command line: what the user asked for, read from the program's arguments. Reading does
// no printing and writes nothing; it only says which command to run with which settings, or
// why the arguments cannot be used.

#include <QStringList>
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogo.h"
#include "codice.h"
#include "strutture.h"

namespace numerello::rigacomando {

/// Where a sheet goes.
struct Uscita {
    enum class Destinazione { predefinita, pdf, stampante };
    Destinazione tipo = Destinazione::predefinita;
    std::string nome;  ///< the PDF file (as given) or the print queue; empty for the default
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

/// How the copies look: options that leave the operations as they are.
struct Aspetto {
    bool caratteriGrandi = false;     ///< --caratteri-grandi
    bool rigaNome = false;            ///< --nome
    bool soluzioniSulFoglio = false;  ///< --soluzioni-sul-foglio
    bool dueSchedePerFoglio = false;  ///< --due-per-foglio
    bool hdau = false;                ///< --hdau (without it or --senza-hdau, the range's own)
    bool senzaHdau = false;           ///< --senza-hdau
    bool divisioniScritte = false;    ///< --divisioni-scritte
    friend bool operator==(const Aspetto&, const Aspetto&) = default;
};

/// `numerello scheda`: worksheets as the print dialog makes them.
struct Scheda {
    int fascia = 0;  ///< range, index in the start window's list
    float limite = 0.0f;
    int blocchi = 1;  ///< blocks of ten operations, 1 to 4
    bool dueColonne = false;
    bool inColonna = false;     ///< operations in column on squared paper
    int quadretti = 0;          ///< their squares in millimetres, 5 or 10; 0: the range's own
    std::array<int, 4> tipi{};  ///< per block, the index of its kind among the print menu items
    Cambio cambio = Cambio::comeCapita;  ///< --cambio
    std::int64_t copie = 1;
    std::optional<std::string> intestazione;  ///< the heading, UTF-8; none: the dialog's own
    bool soluzioni = false;                   ///< keys after the copies
    Aspetto aspetto;
    std::optional<std::uint64_t> seme;
    Uscita uscita;
};

/// `numerello ristampa`: the copies named by their codes, again.
struct Ristampa {
    std::vector<CodiceCopia> copie;  ///< the copies the codes name, in the order given
    /// All copies in column (their codes then name it); otherwise each as its code says.
    bool inColonna = false;
    int quadretti = 0;  ///< in column, squares of 5 or 10 mm; 0: the code's or the range's own
    std::optional<std::string> intestazione;
    bool soluzioni = false;
    Aspetto aspetto;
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

/// Reads the program's arguments, the program's own name first (as `argv`). No arguments beyond
/// the name ask for the windows. A --pdf file is checked against the file system: its folder
/// must exist and be writable.
Richiesta leggi(const QStringList& argomenti);

/// A text from the user as an error message shows it: on one line, its line breaks and other
/// control characters written as C escapes (a line break becomes the two characters \n), the
/// C1 controls and the marks that turn the direction of the text as \u escapes (\u202e), and
/// the bytes that are not UTF-8 as \x escapes.
std::string inUnaRiga(std::string_view testo);

/// An argument of the program as text, without losing a byte: valid UTF-8 as it reads, each
/// byte that is not part of valid UTF-8 as the lone surrogate U+DC80 to U+DCFF (which no UTF-8
/// text decodes to), so that byteDi() gives back the bytes as they were given.
QString argomentoDi(std::string_view byte);

/// The bytes of a text read with argomentoDi(): UTF-8, and the bytes it kept as they were.
std::string byteDi(const QString& testo);

/// The program's name and version, as --version writes it.
std::string versione();

}  // namespace numerello::rigacomando
