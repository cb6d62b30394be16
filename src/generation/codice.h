// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The code printed on one copy of a sheet. It names the copy's settings and the seed its
// operations were drawn from, so the same copy can be made again. Format and alphabet are
// described in codice.cpp.

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>

namespace numerello {

class Casuale;

/// The version of the operations a seed gives under each "cambio" choice (as they come,
/// without, with: the index is CodiceCopia::cambio), which every code names. A choice's
/// version is bumped whenever the generators change what a seed produces under it: codes of
/// its versions from kPrimaVersioneOperazioni on are made again as they were, older ones are
/// refused instead of printing a different sheet.
/// Version 3 of "senza cambio": no subtraction that needs no working (n - n, n - 0).
inline constexpr std::array<int, 3> kVersioniOperazioni = {2, 3, 2};
inline constexpr int kPrimaVersioneOperazioni = 2;
/// The first version of "senza cambio" that keeps no subtraction needing no working.
inline constexpr int kSenzaBanali = 3;

/// A targeted copy ("mirata") practises one slip: its code names the slip by its index (0 to
/// kSvisteNelCodice - 1; the coach knows which are real) and keeps kBitSemeMirato bits of seed.
inline constexpr int kNessunaMirata = -1;
inline constexpr int kSvisteNelCodice = 32;
inline constexpr int kBitSemeMirato = 24;
/// The version of the operations a targeted copy's seed gives (its own count: a targeted page
/// is drawn again slot by slot, so it changes when the drawing does, whatever the "cambio").
inline constexpr int kVersioneMirata = 1;

/// What the code of one printed copy names.
struct CodiceCopia {
    int fascia = 0;   ///< range, index 0..7 in the start window's list order
    int blocchi = 1;  ///< blocks of ten operations, 1..4
    bool dueColonne = false;
    std::array<int, 4> tipi{};     ///< per block, the index of its kind in the range's print-menu
                                   ///< items (0 for unused blocks)
    std::uint32_t seme = 0;        ///< the copy's seed
    bool inColonna = false;        ///< operations in column on squared paper
    bool quadrettiGrandi = false;  ///< squares of 1 cm, not 5 mm (only in column)
    /// "Cambio" of the additions and subtractions: 0 as they come, 1 without, 2 with a carry or
    /// borrow.
    int cambio = 0;
    /// The version of the operations its seed gives: 0 for the current one of its "cambio"
    /// (kVersioniOperazioni), else an older one still made.
    int versione = 0;
    /// The slip a targeted copy practises (an index of the coach's slips), or kNessunaMirata.
    /// A targeted copy's `seme` is below 2^kBitSemeMirato and its `versione` counts the
    /// targeted versions (0 for kVersioneMirata).
    int mirata = kNessunaMirata;
    friend bool operator==(const CodiceCopia&, const CodiceCopia&) = default;
};

/// Whether a code can name these settings: fascia 0..7, blocchi 1..4, each used block's kind
/// an index into its range's print menu (`kFasce[fascia].menu`), unused blocks' kinds 0, large
/// squares only in column, cambio 0..2, a version that is 0 or an older one still made; a
/// targeted copy's slip below kSvisteNelCodice and its seed below 2^kBitSemeMirato.
bool valida(const CodiceCopia& copia);

/// The canonical text of a copy's code: twelve characters in three groups of four, e.g.
/// "X39D-KFAV-FQF3". Throws std::invalid_argument when `valida(copia)` is false.
std::string codifica(const CodiceCopia& copia);

enum class ErroreCodice { lunghezza, carattere, controllo, versione, impostazioni };

/// The copy a code names, or why it is refused (an Italian message via messaggio()).
/// Case-insensitive; blanks and hyphens are ignored.
std::variant<CodiceCopia, ErroreCodice> decodifica(std::string_view testo);

/// The Italian message shown to the user for a refused code.
std::string_view messaggio(ErroreCodice errore);

/// The random source of the copy with seed `seme`: what is drawn from it are that copy's
/// operations, the same for as long as its version (kVersioniOperazioni) stays.
Casuale casualeDellaCopia(std::uint32_t seme);

}  // namespace numerello
