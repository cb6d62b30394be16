// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The steps of an operation worked in column, in the order a pupil works it on paper: an
// addition or a subtraction column by column from the right, a multiplication digit by digit
// of each partial product and then the sum of the partial products, a division quotient digit
// by quotient digit with the remainder and the digit brought down beside it. Each step names
// the squares it writes and says in one line of Italian what is done there ("Unità: 7 + 8 =
// 15, scrivi 5 e riporti 1"). The squares of all the steps together are the pupil's squares
// of the grid, each once, in the order they are written: the order a cursor follows.

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "colonna.h"

namespace numerello {

/// A square of a grid (`virgola` false), or the comma at the foot of the grid line on its right
/// (`virgola` true).
struct Posto {
    int riga = 0;
    int colonna = 0;
    bool virgola = false;
    friend bool operator==(const Posto&, const Posto&) = default;
};

/// One step of a worked operation: the squares it writes, in writing order, and its sentence.
/// A step may write nothing ("lo 0 davanti non si scrive").
struct Passo {
    std::vector<Posto> posti;
    std::string frase;
};

/// The steps of a worked grid as `incolonna` makes it (without written subtractions in a
/// division, whose products are then part of the remainder's step).
std::vector<Passo> passi(const Griglia& griglia);

/// Whether a square of the grid is the pupil's to write: a digit (or a dash of a shifted partial
/// product) that the key writes. Dashes are not counted: the window prints them.
bool dellAlunno(const Griglia& griglia, int riga, int colonna);

/// The one step of an operation that stays in a row (by 10, 100 or 1.000): what happens to the
/// comma, and the result ("Per 100 la virgola va 2 posti a destra: 4.560"); nullopt for a text
/// that is not such an operation.
std::optional<std::string> passoInRiga(std::string_view operazione);
std::optional<std::string> passoInRiga(const Operazione& operazione);

}  // namespace numerello
