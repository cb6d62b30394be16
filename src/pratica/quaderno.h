// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The page being practised, as both ways of practising fill it: a page starts when its
// operations are shown, the help a pupil takes is noted per operation, and every check adds an
// attempt with what each operation's verdict, answer and slip were then. In a row the pupil
// checks the whole page; in column one operation at a time, and the others keep what their own
// latest check in column said. What the mascot says at the end of a check is decided here once
// for both.

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "pagina.h"

namespace numerello {

/// What the mascot says after a check.
struct FineControllo {
    /// Every operation of the page right: the mascot cheers.
    bool tutteGiuste = false;
    /// The operation the coach speaks of, when not all are right and a known slip explains one
    /// (in a row the first such; in column the one checked).
    std::optional<std::size_t> consigliata;
    /// The words of the bubble; empty: the bubble goes away.
    std::string testo;
};

/// The mascot's words when every operation is right.
inline constexpr char kTutteGiuste[] = "Tutte giuste! Che bravura!";

class Quaderno {
  public:
    /// A new page: its identifier, when it is shown (milliseconds since 1970-01-01 UTC), the
    /// range's name and the kind, and the operations as shown. Help, times and checks of the
    /// old page go.
    void inizia(std::string identificativo, std::int64_t iniziata, std::string intervallo,
                Tipo tipo, std::vector<std::string> operazioni);

    /// Makes sure the page holds `operazioni`: when it holds others (an exercise given its
    /// operations straight, not through the window), a page of them begins, with the range,
    /// kind and identifier of the old one.
    void assicura(const std::vector<std::string>& operazioni);

    const PaginaPratica& pagina() const { return pagina_; }
    std::size_t quante() const { return pagina_.operazioni.size(); }

    /// Help taken on an operation: what `cosa` says is added to what was taken before.
    void aiuta(Disposizione disposizione, std::size_t operazione, const Aiuto& cosa);
    /// The teacher's solutions shown for the whole page in a row.
    void soluzioniMostrate();
    /// The help taken on an operation so far.
    const Aiuto& aiuto(Disposizione disposizione, std::size_t operazione) const;

    /// The pupil turns to `operazione` in column at `adesso`: the time since the last turn goes
    /// to the operation that was shown. A time before the last one counts nothing.
    void guarda(std::size_t operazione, std::int64_t adesso);
    /// The pupil leaves column practice at `adesso`: no operation's time runs until the next
    /// turn.
    void smetti(std::int64_t adesso);

    /// A check of the whole page in a row: one result per operation (`aiuto` and
    /// `millisecondi` are filled here), with the coach's sentence for each (empty where it says
    /// nothing). False, and nothing added, when the count is not the page's.
    bool controllaRiga(std::int64_t quando, std::vector<EsitoOperazione> esiti,
                       std::vector<std::string> frasi);
    /// A check of one operation in column, with the coach's sentence (empty for none). False,
    /// and nothing added, for an operation the page does not have.
    bool controllaColonna(std::int64_t quando, std::size_t operazione, EsitoOperazione esito,
                          std::string frase);

    /// What the mascot says after the latest check (nothing before one).
    const FineControllo& fine() const { return fine_; }
    /// Each operation's latest check in column (`vuota` before one) and whether it had one.
    const EsitoOperazione& ultimoInColonna(std::size_t operazione) const;
    bool controllataInColonna(std::size_t operazione) const;

  private:
    static std::size_t quale(Disposizione d) { return d == Disposizione::inRiga ? 0 : 1; }
    void aggiungi(std::int64_t quando, Disposizione disposizione, int operazione,
                  std::vector<EsitoOperazione> esiti);
    void concludi(std::optional<std::size_t> consigliata, const std::string& frase);

    PaginaPratica pagina_;
    std::array<std::vector<Aiuto>, 2> aiuti_;
    std::vector<EsitoOperazione> colonna_;
    std::vector<bool> controllate_;
    std::vector<std::int64_t> tempi_;
    std::optional<std::size_t> guardata_;
    std::int64_t daQuando_ = 0;
    FineControllo fine_;
};

}  // namespace numerello
