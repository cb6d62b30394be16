// SPDX-License-Identifier: GPL-3.0-or-later
// The least a command that writes ten operations costs: a plain C++ program, no Qt, that makes
// up ten additions and writes them one per line, as `numerello operazioni --quante 10` does.

#include <cstdio>
#include <random>

int main() {
    std::mt19937 casuale(std::random_device{}());
    std::uniform_int_distribution<int> numero(1, 999);
    for (int i = 0; i < 10; ++i) {
        std::printf("%d + %d =\n", numero(casuale), numero(casuale));
    }
    return 0;
}
