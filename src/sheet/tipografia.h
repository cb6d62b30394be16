// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The type of a worksheet: its fonts, the indents of its lines and the block headers.

#include <string>
#include <string_view>

#include "stampante.h"

namespace numerello::lavoro {

/// A font of the worksheet.
struct Carattere {
    std::string_view nome;
    float punti;
};
inline constexpr Carattere kCarattereIntestazione{"Comic Sans MS", 18.0f};
/// The small line between the heading and the blocks.
inline constexpr Carattere kCarattereSpazio{"Arial", 6.0f};
/// The blocks of operations, at their usual size.
inline constexpr Carattere kCarattereBlocchi{"Arial", 15.0f};
inline constexpr Carattere kCaratterePiede{"Arial", 7.0f};
inline constexpr Carattere kCarattereSoluzioni{"Arial", 11.0f};
/// The heading, repeated on each copy's key.
inline constexpr Carattere kCarattereIntestazioneSoluzioni{"Comic Sans MS", 12.0f};
inline constexpr Carattere kCarattereTitoloSoluzioni{"Arial", 12.0f};
/// "Copia per l'insegnante", beside a block header of any size.
inline constexpr Carattere kCarattereEtichetta{"Arial", 12.0f};

inline constexpr std::string_view kRientroIntestazione = "  ";
inline constexpr std::string_view kRientroTitoloBlocco = "   ";
inline constexpr std::string_view kRientroRiga = "        ";
inline constexpr std::string_view kRientroColonnaDestra = "     ";
inline constexpr std::string_view kChiusuraTitoloBlocco = ")";
/// The room between and after the columns, in spaces of the block's font.
inline constexpr std::string_view kSpazioColonne = "    ";

/// A block's header: the indent, the block's number and ")".
std::string titoloBlocco(std::string_view rientro, int numero);

/// `testo` after `rientro`.
std::string conRientro(std::string_view rientro, const std::string& testo);

/// Sets the printer's font.
void imposta(Stampante& stampante, const Carattere& carattere);

/// Sets the blocks' font at `punti`.
void impostaBlocchi(Stampante& stampante, float punti);

}  // namespace numerello::lavoro
