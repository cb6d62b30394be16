// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// `numerello registro ...`: the register from the command line. Reading the arguments is plain
// C++ (the program reads them before loading the register's part, which runs them on Qt).

#include <cstdint>
#include <string>
#include <variant>
#include <vector>

namespace numerello::registrocomando {

/// What to do with the register.
struct Comando {
    enum class Azione { importa, riassunto, esporta, elimina, simula };
    Azione azione = Azione::riassunto;
    std::string classe;      ///< empty for `riassunto` of every class
    std::string alunno;      ///< `esporta CLASSE/ALUNNO`, `elimina CLASSE/ALUNNO`
    std::string file;        ///< the list to import, or the CSV to write ("-": standard output)
    int pagine = 0;          ///< `simula --pagine`
    std::uint64_t seme = 0;  ///< `simula --seme`
    int alunni = 24;         ///< `simula --alunni`: pupils made up for a class that has none
    std::string registro;    ///< --registro FILE: another register than the user's
};

/// `numerello registro --help`.
struct Aiuto {
    std::string testo;
};

/// Arguments that cannot be used: one Italian line.
struct Errore {
    std::string messaggio;
};

using Richiesta = std::variant<Comando, Aiuto, Errore>;

/// The largest --pagine and --alunni.
inline constexpr int kMassimoPagine = 100000;
inline constexpr int kMassimoAlunni = 200;

/// Reads the arguments after `registro` (each as given, UTF-8).
Richiesta leggi(const std::vector<std::string>& argomenti);

/// Runs `numerello registro ...` (`argv[1]` is "registro"): help and wrong arguments are
/// answered here, without Qt; the rest by the register's part. The exit status.
int avvia(int argc, char* argv[]);

}  // namespace numerello::registrocomando
