// SPDX-License-Identifier: GPL-3.0-or-later
#include "strutture.h"

namespace numerello {

Lista& operazioni() {
    static Lista lista;
    return lista;
}

float& limite() {
    static float valore = 0.0f;
    return valore;
}

void smista(float, std::string_view, int, int) {}
void semina(std::uint64_t) {}
void seminaDallOrologio() {}

}  // namespace numerello
