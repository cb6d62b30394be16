// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The tokenizer: which of a command's options its arguments give, with which values, and the
// other arguments. It knows the command's options from the table and nothing of their meaning.
//
// Our own, under a hundred lines, rather than getopt_long, cxxopts or CLI11: the rules the users
// have had keep working only so. cxxopts and CLI11 read no long option written with one dash
// (-intervallo) and do not take an argument that begins with a dash as the value of the option
// before it (--intestazione "--- 3a B ---"); getopt_long_only does both, but accepts any
// unambiguous abbreviation (--inter for --intervallo, which glibc cannot turn off, so a later
// option could change what an old command line means), keeps its state in globals and, for an
// unknown long option, leaves the name to be dug out of argv again. All three speak English;
// here each fault comes back as data (Guasto) for the Italian message.

#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "tavola.h"

namespace numerello::rigacomando {

/// Why the arguments could not be split into options: the option really at fault, named as the
/// table names it (or, when unknown, as it was written).
struct Guasto {
    enum class Tipo {
        sconosciuta,      ///< an option the command does not have
        valoreNonVoluto,  ///< a switch written with "=VALORE"
        valoreMancante,   ///< an option that wants a value, last with none after it
    };
    Tipo tipo;
    std::string nome;  ///< without its dashes
};

/// The options found among a command's arguments, their values and the other arguments. An
/// option is written --nome or -nome, -h and --help too; an option's value follows as
/// --nome=VALORE or as the next argument, whatever that is. Options may come after the other
/// arguments; after "--" every argument is one of the others, and "-" alone always is.
class Opzioni {
  public:
    /// Reads the arguments that follow the command's name.
    Opzioni(const Comando& comando, std::span<const std::string> argomenti);

    /// The fault to tell, when the arguments could not be read: the first unknown option, or
    /// else the first other fault in the order of the arguments.
    const std::optional<Guasto>& guasto() const { return guasto_; }
    /// Whether help was asked for (-h, --help).
    bool aiuto() const { return aiuto_; }
    /// The arguments that are not options or their values, in the order given.
    const std::vector<std::string>& altri() const { return altri_; }

    bool data(std::string_view nome) const { return voce(nome).data; }
    /// The option's last value; empty when it was not given.
    std::string valore(std::string_view nome) const {
        const auto& tutti = valori(nome);
        return tutti.empty() ? std::string() : tutti.back();
    }
    /// Every value given to the option, in the order given.
    const std::vector<std::string>& valori(std::string_view nome) const {
        return voce(nome).valori;
    }

  private:
    struct Voce {
        Opzione opzione;
        bool data = false;
        std::vector<std::string> valori;
    };
    /// An option of the command, by name; a name not in the table is a fault of the caller.
    const Voce& voce(std::string_view nome) const;
    Voce* cerca(std::string_view nome);
    void segna(Guasto::Tipo tipo, std::string_view nome);

    std::vector<Voce> voci_;
    bool aiuto_ = false;
    std::vector<std::string> altri_;
    std::optional<Guasto> guasto_;
};

}  // namespace numerello::rigacomando
