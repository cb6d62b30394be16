// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// When an operation gives a pupil the chance to make a slip, and when a slip has become a habit.
// An operation gives the chance for a slip exactly when the coach's faulty procedure for that
// slip changes its answer: 326 + 48 gives the chance to forget a carry, 326 + 42 does not. A slip
// is persistent when, among the pupil's latest operations that gave the chance for it, it
// explains at least two wrong answers: a slip made once is a slip, not a habit.

#include <array>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "allenatore.h"
#include "correzione.h"

namespace numerello {

/// How many chances `operazione` (a text as the program writes it) gives for `svista`: the
/// places where the slip's faulty procedure, made there alone, changes the answer (three
/// carrying columns are three chances for a forgotten carry). 0 when it gives none, or when the
/// text is not an operation.
int occasioni(Svista svista, std::string_view operazione);

/// The chances `operazione` gives for every slip, indexed by `Svista`: one run of the coach.
using OccasioniPerSvista = std::array<int, kSviste>;
OccasioniPerSvista tutteLeOccasioni(std::string_view operazione);

/// One checked operation of a pupil's history, as the register keeps it.
struct Traccia {
    std::string operazione;  ///< "326 + 48 ="
    Verdetto verdetto = Verdetto::vuota;
    std::optional<Svista> svista;  ///< the slip the coach named, for a wrong answer
};

/// A slip that persists: made `volte` times among the latest `occasioni` operations that gave
/// the chance for it.
struct Persistenza {
    Svista svista = Svista::riportoDimenticato;
    int volte = 0;
    int occasioni = 0;
    friend bool operator==(const Persistenza&, const Persistenza&) = default;
};

/// How many of the latest operations that gave the chance for a slip are looked at.
inline constexpr int kUltimeOccasioni = 10;
/// How many of them a slip must explain to be persistent.
inline constexpr int kVoltePersistente = 2;

/// The slips that persist in `storia` (oldest first), the most frequent first, ties in the order
/// of the coach's table of slips. Only operations answered (right or wrong) count as chances: one
/// not done, or changed by the pupil, gave no chance to make anything; and a slip is counted as
/// made only on a wrong answer the coach put down to it.
std::vector<Persistenza> svistePersistenti(std::span<const Traccia> storia);

/// As a teacher says it: "dimentica il riporto: 4 volte su 6 dove serviva".
std::string descrizione(const Persistenza& persistenza);

}  // namespace numerello
