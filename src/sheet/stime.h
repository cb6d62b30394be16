// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What a kind of operation can print: its longest texts and results, read once from a large
// sample drawn with a fixed seed. Every copy of a job is laid out for these, not for the
// operations it happened to draw, so that all copies come out alike.

#include <string>
#include <string_view>
#include <vector>

namespace numerello::lavoro {

/// An operation text and the characters of its result as a pupil writes it (caratteriScritti).
struct TestoERisultato {
    std::string testo;
    int caratteriRisultato = 0;
};

struct StimaTipo {
    /// For every length of result the sample gave, its longest operation texts: the widest row
    /// (a text and the room to write its result) in any font is among them.
    std::vector<TestoERisultato> voci;
    /// The characters of the longest result as a pupil writes it ("99.999 r 98").
    int caratteriRisultato = 0;
};

/// The estimate for the kind a menu text names in a range; nullptr for a text or range that
/// draws nothing. Worked out on first use, then kept (safe from any thread).
const StimaTipo* stimaTipo(float limite, std::string_view menu);

}  // namespace numerello::lavoro
