// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The catalogue of ranges: for each of the eight ranges its value, its caption in the start
// window's list, the name under which it is typed, and the kinds of operation it offers with
// the captions under which the operations window and the print menus show them. Every table
// that speaks of ranges or kinds takes its rows from here or is checked against it.

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

#include "nomi.h"
#include "strutture.h"

namespace numerello {

/// The nine kinds of operation, top to bottom as the operations window lists them.
enum class Tipo : std::uint8_t { add2, add3, sott, molt1, molt2, molt3, div1, div2, miste };
inline constexpr int kTipi = 9;

constexpr std::size_t indice(Tipo tipo) {
    return static_cast<std::size_t>(tipo);
}

/// What a kind is in every range: its operation code, the last slot its callers pass (the
/// mixed set fills all ten slots from slot 1 alone) and its caption before a range relabels it.
struct DatiTipo {
    Tipo tipo;
    std::string_view codice;
    int ultimo;
    std::string_view didascalia;
};

inline constexpr std::array<DatiTipo, kTipi> kDatiTipi = {{
    {Tipo::add2, codici::add2, Lista::kUltimo, nomi::addizioni2},
    {Tipo::add3, codici::add3, Lista::kUltimo, nomi::addizioni3},
    {Tipo::sott, codici::sott, Lista::kUltimo, nomi::sottrazioni},
    {Tipo::molt1, codici::molt1, Lista::kUltimo, nomi::moltiplicazioni1},
    {Tipo::molt2, codici::molt2, Lista::kUltimo, nomi::moltiplicazioni2},
    {Tipo::molt3, codici::molt3, Lista::kUltimo, nomi::moltiplicazioni3},
    {Tipo::div1, codici::div1, Lista::kUltimo, nomi::divisioni1},
    {Tipo::div2, codici::div2, Lista::kUltimo, nomi::divisioni2},
    {Tipo::miste, codici::miste, Lista::kPrimo, nomi::miste},
}};

constexpr const DatiTipo& dati(Tipo tipo) {
    return kDatiTipi[indice(tipo)];
}

/// The operation code of a kind.
constexpr std::string_view codice(Tipo tipo) {
    return dati(tipo).codice;
}

/// The kind of an operation code (compared exactly), or none.
constexpr std::optional<Tipo> tipoPerCodice(std::string_view codice) {
    for (const DatiTipo& d : kDatiTipi) {
        if (d.codice == codice) {
            return d.tipo;
        }
    }
    return std::nullopt;
}

/// A kind as a range shows it in the operations window: an empty caption means the range does
/// not offer it.
struct Offerta {
    Tipo tipo;
    std::string_view didascalia;
    constexpr bool offerta() const { return !didascalia.empty(); }
};

/// A kind that the range does not offer.
constexpr Offerta spento(Tipo tipo) {
    return {tipo, {}};
}

/// An item of the print dialog's kind menus: its text and the kind it prints.
struct VoceMenu {
    std::string_view testo;
    Tipo tipo;
};

/// One range.
struct Fascia {
    float limite;                        ///< its value, as the recipes and a sheet name it
    std::string_view voce;               ///< its line in the start window's list
    std::string_view nome;               ///< how it is typed: "9.999", "decimali-999"
    std::array<Offerta, kTipi> offerte;  ///< per kind, in the order of Tipo
    std::span<const VoceMenu> menu;      ///< the print menus' items, in order

    /// Whether the range offers a kind (whether the kind has a recipe in it).
    constexpr bool offre(Tipo tipo) const { return offerte[indice(tipo)].offerta(); }

    /// The caption of a kind in the operations window; empty for a kind that is off.
    constexpr std::string_view didascalia(Tipo tipo) const {
        return offerte[indice(tipo)].didascalia;
    }

    /// The kind that a caption names in this range, as the operations window or the print
    /// menus show it (compared exactly); none for a text the range does not show.
    constexpr std::optional<Tipo> tipoPerDidascalia(std::string_view testo) const {
        for (const Offerta& o : offerte) {
            if (o.offerta() && o.didascalia == testo) {
                return o.tipo;
            }
        }
        for (const VoceMenu& v : menu) {
            if (v.testo == testo) {
                return v.tipo;
            }
        }
        return std::nullopt;
    }
};

namespace detail::catalogo {
using T = Tipo;
namespace n = nomi;

inline constexpr VoceMenu kMenu100[] = {
    {n::addizioni, T::add2}, {n::sottrazioni, T::sott}, {n::moltiplicazioni, T::molt1},
    {n::divisioni, T::div1}, {n::miste, T::miste},
};
inline constexpr VoceMenu kMenu500[] = {
    {n::addizioni2, T::add2},
    {n::addizioni3, T::add3},
    {n::sottrazioni, T::sott},
    {n::moltiplicazioni, T::molt1},
    {n::divisioniDividendo2, T::div1},
    {n::divisioniDividendo3, T::div2},
    {n::miste, T::miste},
};
inline constexpr VoceMenu kMenuMigliaia[] = {
    {n::addizioni2, T::add2},        {n::addizioni3, T::add3},
    {n::sottrazioni, T::sott},       {n::moltiplicazioni1, T::molt1},
    {n::moltiplicazioni2, T::molt2}, {n::divisioni1, T::div1},
    {n::divisioni2, T::div2},        {n::miste, T::miste},
};
inline constexpr VoceMenu kMenuCentinaiaDiMigliaia[] = {
    {n::addizioni2, T::add2},
    {n::addizioni3, T::add3},
    {n::sottrazioni, T::sott},
    {n::moltiplicazioni1, T::molt1},
    {n::moltiplicazioni2, T::molt2},
    {n::moltiplicazioni3, T::molt3},
    {n::divisioni1, T::div1},
    {n::divisioni2, T::div2},
    {n::miste, T::miste},
};
inline constexpr VoceMenu kMenuDecimali[] = {
    {n::addizioni, T::add2},        {n::sottrazioni, T::sott},
    {n::moltiplicazioni, T::molt1}, {n::moltiplicazioniPer10, T::molt2},
    {n::divisioniPer10, T::div1},
};

// clang-format off
inline constexpr std::array<Offerta, kTipi> kOfferte100 = {{
    {T::add2, n::addizioni2}, {T::add3, n::addizioni3}, {T::sott, n::sottrazioni},
    {T::molt1, n::moltiplicazioni}, spento(T::molt2), spento(T::molt3),
    {T::div1, n::divisioni}, spento(T::div2), {T::miste, n::miste},
}};
inline constexpr std::array<Offerta, kTipi> kOfferte500 = {{
    {T::add2, n::addizioni2}, {T::add3, n::addizioni3}, {T::sott, n::sottrazioni},
    {T::molt1, n::moltiplicazioni}, spento(T::molt2), spento(T::molt3),
    {T::div1, n::divisioniDividendo2}, {T::div2, n::divisioniDividendo3}, {T::miste, n::miste},
}};
inline constexpr std::array<Offerta, kTipi> kOfferteMigliaia = {{
    {T::add2, n::addizioni2}, {T::add3, n::addizioni3}, {T::sott, n::sottrazioni},
    {T::molt1, n::moltiplicazioni1}, {T::molt2, n::moltiplicazioni2}, spento(T::molt3),
    {T::div1, n::divisioni1}, {T::div2, n::divisioni2}, {T::miste, n::miste},
}};
inline constexpr std::array<Offerta, kTipi> kOfferteCentinaiaDiMigliaia = {{
    {T::add2, n::addizioni2}, {T::add3, n::addizioni3}, {T::sott, n::sottrazioni},
    {T::molt1, n::moltiplicazioni1}, {T::molt2, n::moltiplicazioni2}, {T::molt3, n::moltiplicazioni3},
    {T::div1, n::divisioni1}, {T::div2, n::divisioni2}, {T::miste, n::miste},
}};
inline constexpr std::array<Offerta, kTipi> kOfferteDecimali = {{
    {T::add2, n::addizioni}, spento(T::add3), {T::sott, n::sottrazioni},
    {T::molt1, n::moltiplicazioni}, {T::molt2, n::moltiplicazioniPer10}, spento(T::molt3),
    {T::div1, n::divisioniPer10}, spento(T::div2), spento(T::miste),
}};
// clang-format on
}  // namespace detail::catalogo

/// The eight ranges, in the order of the start window's list.
// clang-format off
inline constexpr std::array<Fascia, 8> kFasce = [] {
    using namespace detail::catalogo;
    namespace l = limiti;
    return std::array<Fascia, 8>{{
        // value          list caption                 typed name          offers                       print menus
        {l::interi100,    "- Interi fino a 100",       "100",              kOfferte100,                  kMenu100},
        {l::interi500,    "- Interi fino a 500",       "500",              kOfferte500,                  kMenu500},
        {l::interi999,    "- Interi fino a 999",       "999",              kOfferteMigliaia,             kMenuMigliaia},
        {l::interi9999,   "- Interi fino a 9.999",     "9.999",            kOfferteMigliaia,             kMenuMigliaia},
        {l::interi99999,  "- Interi fino a 99.999",    "99.999",           kOfferteCentinaiaDiMigliaia,  kMenuCentinaiaDiMigliaia},
        {l::interi999999, "- Interi fino a 999.999",   "999.999",          kOfferteCentinaiaDiMigliaia,  kMenuCentinaiaDiMigliaia},
        {l::decimali999,  "- Decimali fino a 999",     "decimali-999",     kOfferteDecimali,             kMenuDecimali},
        {l::decimali9999, "- Decimali fino a 9.999",   "decimali-9.999",   kOfferteDecimali,             kMenuDecimali},
    }};
}();
// clang-format on

// ---- Lookups --------------------------------------------------------------------------------

/// The range at a row of the start window's list (0 to 7), or nullptr.
constexpr const Fascia* fasciaPerIndice(int indiceLista) {
    if (indiceLista < 0 || indiceLista >= static_cast<int>(kFasce.size())) {
        return nullptr;
    }
    return &kFasce[static_cast<std::size_t>(indiceLista)];
}

/// The row of a range in the start window's list.
constexpr int indiceDi(const Fascia& fascia) {
    return static_cast<int>(&fascia - kFasce.data());
}

/// The range of an exact range value, or nullptr for a value that is none of the eight.
constexpr const Fascia* fasciaPerLimite(float limite) {
    for (const Fascia& f : kFasce) {
        if (f.limite == limite) {
            return &f;
        }
    }
    return nullptr;
}

/// The range of a typed name: "100" to "999.999" and "decimali-999", "decimali-9.999", also
/// without the thousands points ("9999", "decimali-9999"); nullptr for any other text.
constexpr const Fascia* fasciaPerNome(std::string_view nome) {
    const auto senzaPunti = [](std::string_view a, std::string_view b) {
        std::size_t i = 0;
        std::size_t j = 0;
        while (i < a.size() && j < b.size()) {
            if (b[j] == '.') {
                ++j;
                continue;
            }
            if (a[i] != b[j]) {
                return false;
            }
            ++i;
            ++j;
        }
        while (j < b.size() && b[j] == '.') {
            ++j;
        }
        return i == a.size() && j == b.size();
    };
    for (const Fascia& f : kFasce) {
        if (f.nome == nome || senzaPunti(nome, f.nome)) {
            return &f;
        }
    }
    return nullptr;
}

/// The print-menu item of that text in any range, or nullptr: a menu text names the same kind
/// in every range, and the print job maps it whatever range is chosen when it prints.
constexpr const VoceMenu* vocePerTesto(std::string_view testo) {
    for (const Fascia& f : kFasce) {
        for (const VoceMenu& v : f.menu) {
            if (v.testo == testo) {
                return &v;
            }
        }
    }
    return nullptr;
}

// ---- What holds the catalogue together --------------------------------------------------------

namespace detail::catalogo {

constexpr bool righeInOrdine() {
    for (std::size_t i = 0; i < kFasce.size(); ++i) {
        if (kFasce[i].limite != limiti::tutti[i]) {
            return false;
        }
        for (std::size_t k = 0; k < kTipi; ++k) {
            if (indice(kFasce[i].offerte[k].tipo) != k) {
                return false;
            }
        }
    }
    for (std::size_t k = 0; k < kTipi; ++k) {
        if (indice(kDatiTipi[k].tipo) != k || kDatiTipi[k].codice != codici::tutti[k]) {
            return false;
        }
    }
    return true;
}

// Each menu lists kinds the range offers, top to bottom as the operations window does.
constexpr bool menuOfferti() {
    for (const Fascia& f : kFasce) {
        for (std::size_t i = 0; i < f.menu.size(); ++i) {
            if (!f.offre(f.menu[i].tipo) ||
                (i > 0 && indice(f.menu[i - 1].tipo) >= indice(f.menu[i].tipo))) {
                return false;
            }
        }
    }
    return true;
}

// A caption names one kind wherever it appears, as a label or as a menu item: so a menu text
// left over from another range still prints the kind it says.
constexpr bool didascalieUnivoche() {
    const auto stesso = [](std::string_view testo, Tipo tipo) {
        for (const Fascia& f : kFasce) {
            for (const Offerta& o : f.offerte) {
                if (o.offerta() && o.didascalia == testo && o.tipo != tipo) {
                    return false;
                }
            }
            for (const VoceMenu& v : f.menu) {
                if (v.testo == testo && v.tipo != tipo) {
                    return false;
                }
            }
        }
        return true;
    };
    for (const Fascia& f : kFasce) {
        for (const Offerta& o : f.offerte) {
            if (o.offerta() && !stesso(o.didascalia, o.tipo)) {
                return false;
            }
        }
        for (const VoceMenu& v : f.menu) {
            if (!stesso(v.testo, v.tipo)) {
                return false;
            }
        }
    }
    return true;
}

constexpr bool nomiUnivoci() {
    for (std::size_t i = 0; i < kFasce.size(); ++i) {
        if (fasciaPerNome(kFasce[i].nome) != &kFasce[i] ||
            fasciaPerLimite(kFasce[i].limite) != &kFasce[i]) {
            return false;
        }
    }
    return true;
}

}  // namespace detail::catalogo

static_assert(kFasce.size() == limiti::tutti.size());
static_assert(detail::catalogo::righeInOrdine(),
              "the catalogue's rows follow limiti::tutti and its kinds follow Tipo");
static_assert(detail::catalogo::menuOfferti(),
              "a print menu offers only kinds of its range, in the window's order");
static_assert(detail::catalogo::didascalieUnivoche(), "a caption names one kind everywhere");
static_assert(detail::catalogo::nomiUnivoci(), "each range has its own name and value");

}  // namespace numerello
