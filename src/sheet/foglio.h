// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The worksheet request: one job as plain data, the one shape that the print dialog's form and
// the command line both fill. Every default is decided here, once: the copies a request makes
// (copia) carry their settings whole, and a copy's code is read and written only here. The job
// draws it (lavoro.h); the destinations send it to a printer, a PDF file or a preview
// (destinazioni.h).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include "codice.h"
#include "strutture.h"

namespace numerello {

/// A slip of the coach's (allenatore.h): what a targeted sheet practises.
enum class Svista : std::uint8_t;

/// The most blocks of ten operations a sheet has.
inline constexpr int kMaxBlocchi = 4;

/// The heading a sheet has unless the user writes another.
inline constexpr std::string_view kIntestazionePredefinita = "Calcola le seguenti operazioni:";

/// The sides of the squares of a column sheet, in millimetres: those of an exercise book, and
/// the large ones younger pupils write in.
inline constexpr int kQuadrettiPiccoli = 5;
inline constexpr int kQuadrettiGrandi = 10;

/// The squares a column sheet of range `limite` has unless the user chooses: large for the
/// ranges up to 100 and up to 500, small for the others.
int quadrettiPredefiniti(float limite);

/// Whether a column sheet of range `limite` writes the place headings ("k h da u") unless the
/// user chooses: for the ranges up to 100 and up to 500, where pupils still learn them.
bool hdauPredefinito(float limite);

/// One copy's settings and seed: everything needed to make that copy again, and what its code
/// names.
struct Copia {
    float limite = 0.0f;  ///< range value
    int blocchi = 1;      ///< 1 to 4
    bool dueColonne = false;
    std::array<std::string, kMaxBlocchi> tipi{};  ///< menu text of each block (UTF-8)
    std::uint32_t seme = 0;                       ///< the random source is seeded with it
    /// The operations in column on squared paper, not in a row.
    bool inColonna = false;
    /// The side of the squares in millimetres (kQuadrettiPiccoli or kQuadrettiGrandi) on a
    /// column sheet; 0 on a row sheet. A copy made by `copia` always has one of the two.
    int quadretti = 0;
    /// "Cambio" of its additions and subtractions.
    Cambio cambio = Cambio::comeCapita;
    /// The version of the operations its seed gives, as its code names it
    /// (kVersioniOperazioni); 0 for the current one. Only a copy remade from an older code has
    /// another, and is drawn as that version drew it.
    int versione = 0;
    /// The slip a targeted copy practises: its blocks whose kind can give the chance for it are
    /// drawn as targeted pages (mirata.h). Its seed then has kBitSemeMirato bits, and its
    /// `versione` counts the targeted versions (kVersioneMirata).
    std::optional<Svista> mirata;

    friend bool operator==(const Copia&, const Copia&) = default;
};

/// A worksheet job.
struct Foglio {
    /// The range the kind menus were filled for: the kinds below are read in this range.
    float limite = 0.0f;
    /// The heading, UTF-8, printed as it is (may be empty; a long one continues on more lines).
    std::string intestazione;
    /// Blocks of ten operations per copy, 1 to 4, and the menu text of each block.
    int blocchi = 1;
    std::array<std::string, kMaxBlocchi> tipi{};
    bool dueColonne = false;
    /// "Disposizione": the operations in column on squared paper instead of in a row. The copies
    /// to remake below are then printed in column too, whatever their codes say.
    bool inColonna = false;
    /// "Quadretti": the side of a column sheet's squares in millimetres (kQuadrettiPiccoli or
    /// kQuadrettiGrandi); 0 for the range's own (quadrettiPredefiniti), or for a copy to remake,
    /// the squares its code names.
    int quadretti = 0;
    /// "Cambio": additions and subtractions as they come, without or with a carry or borrow.
    Cambio cambio = Cambio::comeCapita;
    /// A targeted sheet: the slip its new copies practise, wherever a block's kind can give the
    /// chance for it; none for an ordinary sheet.
    std::optional<Svista> mirata;

    /// New copies: those counted from 1 while the count is not above `copie` (so 2.9 makes two,
    /// below 1 none, infinity until stopped).
    double copie = 1.0;
    /// Where the new copies' seeds come from: copy c gets `semeCopia(semeLavoro, c)`. Keep the
    /// same value to draw the same document again (preview, then print; PDF and printer).
    std::uint64_t semeLavoro = 0;

    /// When not empty, exactly these copies are printed, each with its own settings and seed
    /// (reprinting from codes), and the new-copy fields above are not used (but the heading is,
    /// and the layout in column when it is asked for).
    std::vector<Copia> daRifare;

    /// After the copies, pages with their answer keys.
    bool soluzioni = false;

    /// "Colonne h da u": the place headings above the columns of a column sheet; none for each
    /// copy's range's own (hdauPredefinito).
    std::optional<bool> hdau;
    /// "Divisioni: sottrazioni scritte": in column, each division leaves room for, and its key
    /// shows, the product and the difference under each partial dividend.
    bool divisioniScritte = false;

    /// When set, only the first copies up to this number are drawn, and their keys; their
    /// numbers still count the whole job ("Scheda 3 di 200"). A preview of a large job.
    std::optional<std::int64_t> primeCopie;
    // How the copies look; the copies' codes do not name these, since the operations stay the
    // same (a reprint takes them again as options).

    /// Large print, for pupils who need it: operations at 20 points or more, as many pages per
    /// copy as they take; in column, squares of 1 cm whatever squares are asked for or the
    /// copy's code names (`copia` gives such copies 1 cm squares, and their codes say so).
    bool caratteriGrandi = false;
    /// A line for the pupil's name, class and date under the heading of every copy.
    bool rigaNome = false;
    /// "Due schede per foglio": two copies of a row sheet that fits half a page on each page,
    /// one above the other with a dashed line to cut between them; a sheet too long for half a
    /// page keeps a page to each copy.
    bool dueSchedePerFoglio = false;
    /// After the copies (and before the keys), each copy again as the teacher's master copy,
    /// with every result written after its "=".
    bool soluzioniSulFoglio = false;
    /// "Codice QR": each copy's code also as a small QR code in its foot, beside the text, for
    /// reading scanned sheets. The page is the same without it, but for the QR code.
    bool codiceQr = true;
};

class Casuale;

/// A job seed drawn from `casuale`.
std::uint64_t estraiSemeLavoro(Casuale& casuale);

/// The seed of new copy `numero` (from 1) of a job; the same job seed always gives the same
/// seeds, and copies do not depend on one another.
std::uint32_t semeCopia(std::uint64_t semeLavoro, std::int64_t numero);

/// The number of copies the job prints; nullopt when it has no end (copie is infinite).
std::optional<std::int64_t> numeroCopie(const Foglio& foglio);

/// The copies the job draws: `numeroCopie`, or fewer when `primeCopie` stops it earlier.
std::optional<std::int64_t> copieDisegnate(const Foglio& foglio);

/// The copies asked for, as the progress window shows them: the number of copies to remake, or
/// `copie` as read (an infinity when endless).
double copieChieste(const Foglio& foglio);

/// The settings and seed of copy `numero` (from 1) of the job, every default decided: a new copy
/// from the request's fields and seed, or a copy to remake as its code says, in column when the
/// request asks for it, on 1 cm squares in large print. The one way from a request to its
/// copies.
Copia copia(const Foglio& foglio, std::int64_t numero);

/// The copy's code ("03TV-XHWQ-RF4P"), or an empty text when its settings cannot be coded (a kind
/// that is not among the range's menu items, a range value that is none of the eight).
std::string codiceDi(const Copia& copia);

/// The copy a code names, or why the code is refused (messaggio() in codice.h words it).
std::variant<Copia, ErroreCodice> leggiCodice(std::string_view codice);

/// The copy a code names; nullopt for a text that is not a valid code.
std::optional<Copia> copiaDaCodice(std::string_view codice);

}  // namespace numerello
