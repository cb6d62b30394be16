// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A paper copy marked into the register: the teacher has the copy's operations (read again from
// the code printed on it) and types, for each, only what the pupil wrote where it is wrong. Each
// column of ten of the copy becomes one page of practice, as a page on screen is ten operations
// of one kind in one range: the register's counts per kind and its pages stay what they mean.

#include <cstdint>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "catalogo.h"
#include "pagina.h"

namespace numerello {

/// What the teacher types for an operation the pupil did not do.
inline constexpr std::string_view kNonFatta = "-";

/// One column of ten of a paper copy, in the order of the sheet.
struct ColonnaCarta {
    std::string intervallo;  ///< `Fascia::nome` of the copy's range
    Tipo tipo = Tipo::add2;
    std::vector<std::string> operazioni;  ///< the texts as printed: "326 + 48 ="
    friend bool operator==(const ColonnaCarta&, const ColonnaCarta&) = default;
};

/// A paper copy as the teacher marks it.
struct SchedaCarta {
    std::string codice;  ///< the copy's code, as printed ("03TV-XHWQ-RF4P")
    bool inColonna = false;
    std::vector<ColonnaCarta> colonne;
    /// Every operation of the copy, column after column.
    std::size_t quante() const;
    friend bool operator==(const SchedaCarta&, const SchedaCarta&) = default;
};

/// How one operation was marked.
struct OperazioneSegnata {
    EsitoOperazione esito;
    std::string soluzione;  ///< the right result, as the program writes it
    std::string frase;      ///< the coach's sentence, empty when it names no slip
};

/// Marks one operation from what the teacher typed: blank (spaces only) is right, "-" is not
/// done, anything else is what the pupil wrote, read and judged as an answer typed in row
/// practice, and when wrong the coach looks for the slip behind it.
OperazioneSegnata segna(std::string_view operazione, std::string_view scritto);

/// The pages of a marked copy: one per column, in its order, each with one check (`quando`,
/// in a row or in column as the copy was printed) holding every operation's verdict and slip,
/// `supporto` carta and the copy's code. `scritti` holds what was typed for each operation of
/// the copy, column after column; `identificativo` gives each page a new identifier. An
/// Italian line instead when the count of `scritti` is not the copy's.
std::variant<std::vector<PaginaPratica>, std::string> segnaScheda(
    const SchedaCarta& scheda, std::span<const std::string> scritti, std::int64_t quando,
    const std::function<std::string()>& identificativo);

/// The slips of a class set for the teacher: how many pupils made each, the most widespread
/// first, ties in the order of `Svista` ("riporto dimenticato: 7 alunni, tabellina sbagliata: 1
/// alunno"); a pupil counts once per slip however often it was made. Empty when no pupil made one.
std::string svisteDellaClasse(std::span<const std::vector<Svista>> perAlunno);

}  // namespace numerello
