// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// The names under which the windows and the print menus offer the operation kinds. They live
// beside the codes so that the operations window and the print dialog spell them alike.

#include <string_view>

namespace numerello::nomi {

inline constexpr std::string_view addizioni = "Addizioni";
inline constexpr std::string_view addizioni2 = "Addizioni a 2 addendi";
inline constexpr std::string_view addizioni3 = "Addizioni a 3 addendi";
inline constexpr std::string_view sottrazioni = "Sottrazioni";
inline constexpr std::string_view moltiplicazioni = "Moltiplicazioni";
inline constexpr std::string_view moltiplicazioni1 = "Moltiplicazioni 1 cifra al moltiplicatore";
inline constexpr std::string_view moltiplicazioni2 = "Moltiplicazioni 2 cifre al moltiplicatore";
inline constexpr std::string_view moltiplicazioni3 = "Moltiplicazioni 3 cifre al moltiplicatore";
inline constexpr std::string_view moltiplicazioniPer10 = "Moltiplicazioni per 10 - 100 - 1.000";
inline constexpr std::string_view divisioni = "Divisioni";
inline constexpr std::string_view divisioni1 = "Divisioni 1 cifra al divisore";
inline constexpr std::string_view divisioni2 = "Divisioni 2 cifre al divisore";
inline constexpr std::string_view divisioniDividendo2 = "Divisioni 2 cifre al dividendo";
inline constexpr std::string_view divisioniDividendo3 = "Divisioni 3 cifre al dividendo";
inline constexpr std::string_view divisioniPer10 = "Divisioni per 10 - 100 - 1.000";
inline constexpr std::string_view miste = "Miste";

}  // namespace numerello::nomi
