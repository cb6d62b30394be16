// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// How a copy is laid out: one type size for every operation of a job, room to write each result
// by hand, two columns side by side when the page is wide enough for them at a readable size
// (otherwise every column of ten under its own header, one after the other, numbered and in the
// same order), and rows spread down the page, over as many pages as the copy needs.

#include <array>
#include <string>
#include <vector>

#include "foglio.h"
#include "operazionicopia.h"
#include "stampante.h"

namespace numerello::lavoro {

/// The operations' size: the largest a short sheet is set at, and the least a sheet is set at
/// to fit its pages.
inline constexpr float kPuntiMassimi = 18.0f;
inline constexpr float kPuntiMinimi = 13.0f;
/// Large print.
inline constexpr float kPuntiMassimiGrandi = 26.0f;
inline constexpr float kPuntiMinimiGrandi = 20.0f;
/// The step of the sizes tried.
inline constexpr float kPassoPunti = 0.5f;

/// Room to write a result by hand: so much per character of the widest result the kind can
/// give, and a gap after it.
inline constexpr double kScritturaPerCarattere = 5.0 * kPuntiPerMillimetro;
inline constexpr double kScritturaMargine = 3.0 * kPuntiPerMillimetro;

/// Rows are spread down the page up to this many times their own height.
inline constexpr double kSpaziaturaMassima = 2.0;

/// The room for a handwritten result of `caratteri` characters, in points.
double spazioScrittura(int caratteri);

/// The room after a column's "=" for a result of `caratteri` characters as a pupil writes it,
/// in the current font: room to write it by hand, and never less than the teacher's copy takes
/// to print it there after a space (large type can be wider than handwriting).
double spazioRisultato(const Stampante& stampante, int caratteri);

/// One column of ten operations under its header ("3)"), and, when two columns stand side by
/// side, the column beside it.
struct Gruppo {
    int numero = 1;
    const std::array<std::string, Lista::kUltimo>* testi = nullptr;
    int numeroDestro = 0;  ///< 0 when nothing stands beside it
    const std::array<std::string, Lista::kUltimo>* destri = nullptr;
};

/// The layout of one copy.
struct Piano {
    std::vector<std::string> intestazione;  ///< the heading's lines
    float punti = kPuntiMassimi;            ///< every operation's size
    bool affiancate = false;                ///< two columns side by side
    double colonnaDestra = 0.0;             ///< where the right column starts (side by side)
    double passo = 0.0;                     ///< from one row's top to the next one's
    std::vector<double> passi;  ///< the same on each page, spread to fill it (up to double)
    std::vector<Gruppo> gruppi;
    std::vector<int> pagina;  ///< the page (from 0) of each group
    int pagine = 1;
};

/// The options of a job that change how its copies look.
struct Aspetto {
    bool caratteriGrandi = false;
    bool rigaNome = false;
    bool metaPagina = false;  ///< each copy on half a page
};
Aspetto aspettoDi(const Foglio& foglio);

/// Between the foot of a copy on the upper half of a page and the dashed line under it.
inline constexpr double kSopraIlTaglio = 3.0 * kPuntiPerMillimetro;

/// Where the dashed line cuts a page in two: the middle of the paper, so that the two halves
/// are alike once cut (kept within the printable area).
double mezzoDelTaglio(const Stampante& stampante);

/// Whether every copy of the job fits half a page at the least size, as "Due schede per
/// foglio" needs. The printer's font changes.
bool entraInMezzaPagina(Stampante& stampante, const Foglio& foglio);

/// The operations' size for every copy of a job: the largest at which every copy's columns fit
/// the width with room for their results, on no more pages than at the least size (a short
/// sheet uses its page with larger type). Read from what the kinds can give (stime.h), so it
/// does not depend on the copies' draws. The printer's font changes.
float puntiDelLavoro(Stampante& stampante, const Foglio& foglio, const Aspetto& aspetto);

/// Lays a copy out at `punti`. `apertura` is the height of the line the copy opens with.
/// The printer's font changes.
Piano pianifica(Stampante& stampante, const std::string& intestazione, const Aspetto& aspetto,
                const Copia& impostazioni, const OperazioniCopia& copia, float punti,
                double apertura);

/// The height kept free at the bottom of every page for the foot and its QR code.
double riservaPiede(Stampante& stampante);

}  // namespace numerello::lavoro
