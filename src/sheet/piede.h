// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The foot of a copy's page, in small type at the bottom right: the copy's number and code, and
// left of them the code again as a small QR code, for reading scanned sheets; on a copy's later
// pages, when the sheet asks for the pupil's name, a name blank at the left.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "foglio.h"
#include "stampante.h"

namespace numerello::lavoro {

/// The room between the texts of the foot.
inline constexpr std::string_view kSpazioPiede = "    ";
/// What a reprinted copy says instead of a number it does not know.
inline constexpr std::string_view kRistampa = "Ristampa";
/// What the teacher's copy says it is, at its top and at its foot.
inline constexpr std::string_view kCopiaInsegnante = "Copia per l'insegnante";
/// The name blank beside the foot of a copy's later pages, in millimetres.
inline constexpr double kNomePiedeMm = 60.0;

/// The QR code's side, and the white kept between it and the writing above (four of its 21
/// modules), in millimetres: modules of 0.3 mm, three and a half dots each on a sheet scanned at
/// 300 dpi. Larger, the room it takes would cost a page to a sheet of 40 operations on Letter.
inline constexpr double kLatoQrMm = 6.3;
inline constexpr double kMargineQrMm = 1.2;
/// The room the QR code takes above the bottom of the foot's line, in points, its white included.
inline constexpr double kAltezzaQr = (kLatoQrMm + kMargineQrMm) * kPuntiPerMillimetro;

struct Piede {
    std::string numero;  ///< "Scheda 3 di 25"
    std::string codice;  ///< empty when the copy has none
    bool nome = false;   ///< a name blank at the left
    bool qr = false;     ///< the code as a QR code left of the number (when there is a code)
};

/// "Scheda 3 di 25", or "Scheda 3" when the job has no end.
std::string numeroScheda(std::int64_t numero, std::optional<std::int64_t> totale);

/// What copy `numero` of a job is called at its foot and on its key: its number among the
/// job's copies, or "Ristampa" for a copy made again from its code (whose number the code does
/// not know).
std::string etichettaCopia(const Foglio& foglio, std::int64_t numero,
                           std::optional<std::int64_t> totale);

/// The foot of page `pagina` (from 0) of a copy that takes `pagine` pages: the number is
/// followed by "pagina 2 di 2" when the copy takes more than one; a later page carries a name
/// blank when the copy has a name line.
Piede piedeDellaPagina(const Piede& piede, int pagina, int pagine, bool rigaNome = false);

/// Where the foot's texts start, in the foot's font (in effect): the number and the code.
std::pair<double, double> postiPiede(const Stampante& stampante, const Piede& piede);

/// Where the foot's QR code stands when its line's bottom is at `fondo`, in the foot's font (in
/// effect): left of the number, a foot's room apart, its bottom on the line's bottom. Nothing
/// when the foot has no QR code.
std::optional<Rettangolo> postoQr(const Stampante& stampante, const Piede& piede, double fondo);

/// Prints the foot at the bottom of the page, or, `comeRiga`, as the next line (a copy on the
/// upper half of a page). The blocks' font is in effect afterwards, as after a copy without a
/// foot.
void stampaPiede(Stampante& stampante, const Piede& piede, bool comeRiga = false);

}  // namespace numerello::lavoro
