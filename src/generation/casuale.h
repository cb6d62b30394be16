// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A random source: an object seeded by its owner (a window from the clock, a printed copy from
// its seed, the command line from --seme). Draws are 24-bit whole numbers k, read as the uniform
// value u = k / 2^24, so 0 <= u < 1 holds exactly and every rule can be computed on exact values.

#include <array>
#include <chrono>
#include <cstddef>
#include <cstdint>

namespace numerello {

/// A replacement source for tests: returns chosen 24-bit draws in turn.
class Sorgente {
  public:
    virtual ~Sorgente() = default;
    /// A whole number from 0 to 2^24 - 1.
    virtual std::uint32_t estrai24() = 0;
};

class Casuale {
  public:
    static constexpr int kBit = 24;
    static constexpr std::uint64_t kScala = std::uint64_t{1} << kBit;  // 2^24

    /// A source with a fixed seed of its own.
    constexpr Casuale() = default;
    /// The same seed gives the same draws, and so the same operations.
    constexpr explicit Casuale(std::uint64_t seme) : stato_(seme) {}

    /// A source seeded from the clock, as the windows make theirs.
    static Casuale dallOrologio() {
        const auto adesso = std::chrono::steady_clock::now().time_since_epoch().count() ^
                            std::chrono::system_clock::now().time_since_epoch().count();
        return Casuale(static_cast<std::uint64_t>(adesso));
    }

    /// The next draw k, 0 <= k < 2^24, standing for u = k / 2^24.
    std::uint32_t estrai24() {
        if (sostituta_ != nullptr) {
            return sostituta_->estrai24();
        }
        if (prossima_ == scorta_.size()) {
            rifornisci();
        }
        return scorta_[prossima_++];
    }

    /// SplitMix64's step between states.
    static constexpr std::uint64_t kPasso = 0x9E3779B97F4A7C15ULL;
    /// SplitMix64's output function: spreads neighbouring states over all 64 bits.
    static constexpr std::uint64_t mescola(std::uint64_t z) {
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
        return z ^ (z >> 31);
    }

    /// Draws come from `sorgente` until `usa(nullptr)`. The class is all in this header so that
    /// every draw is inlined: the rarest recipes make thousands of attempts for one fill.
    void usa(Sorgente* sorgente) { sostituta_ = sorgente; }

  private:
    // Draws are made sixteen at a time: the rarest recipes make thousands of attempts of six
    // draws each for one fill, and a batch keeps the per-draw work to a load.
    void rifornisci() {
        for (std::size_t i = 0; i < scorta_.size(); i += 2) {
            // Each 64-bit output gives two draws: its top 24 bits and the next 24.
            const std::uint64_t bit = splitmix64();
            scorta_[i] = static_cast<std::uint32_t>(bit >> (64 - kBit));
            scorta_[i + 1] = static_cast<std::uint32_t>((bit >> (64 - 2 * kBit)) & (kScala - 1));
        }
        prossima_ = 0;
    }

    // SplitMix64: one 64-bit state, fast, and good enough for picking school exercises.
    std::uint64_t splitmix64() { return mescola(stato_ += kPasso); }

    std::uint64_t stato_ = 0x5EED;
    std::array<std::uint32_t, 16> scorta_{};
    std::size_t prossima_ = 16;  // all used: the next draw refills
    Sorgente* sostituta_ = nullptr;
};

}  // namespace numerello
