// SPDX-License-Identifier: GPL-3.0-or-later
#include "tipografia.h"

namespace numerello::lavoro {

std::string titoloBlocco(std::string_view rientro, int numero) {
    std::string titolo(rientro);
    // For example, kRientroTitoloBlocco and 2 give "   2)".
    titolo += std::to_string(numero);
    titolo += kChiusuraTitoloBlocco;
    return titolo;
}

std::string conRientro(std::string_view rientro, const std::string& testo) {
    std::string risultato;
    risultato.reserve(rientro.size() + testo.size());
    risultato += rientro;
    risultato += testo;
    return risultato;
}

void imposta(Stampante& stampante, const Carattere& carattere) {
    // The name is set first, then the size; each setter leaves the other one unchanged.
    stampante.nomeCarattere(std::string(carattere.nome));
    stampante.dimensioneCarattere(carattere.punti);
}

void impostaBlocchi(Stampante& stampante, float punti) {
    stampante.nomeCarattere(std::string(kCarattereBlocchi.nome));
    // This uses the blocks' font name with any size, for blocks printed at other than their usual
    // 15 points.
    stampante.dimensioneCarattere(punti);
}

}  // namespace numerello::lavoro
