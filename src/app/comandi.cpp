// SPDX-License-Identifier: GPL-3.0-or-later
#include "comandi.h"

#include <QString>
#include <QStringList>
#include <cstdio>
#include <variant>

#include "catalogo.h"
#include "risolutore.h"
#include "strutture.h"

namespace numerello::comandi {

namespace {

void scrivi(std::FILE* flusso, const std::string& testo) {
    std::fwrite(testo.data(), 1, testo.size(), flusso);
}

int scriviOperazioni(const rigacomando::Operazioni& richiesta) {
    std::string uscita;
    for (const std::string& riga : righeOperazioni(richiesta)) {
        uscita += riga;
        uscita += '\n';
    }
    scrivi(stdout, uscita);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? kFatto : kStampaNonRiuscita;
}

}  // namespace

std::vector<std::string> righeOperazioni(const rigacomando::Operazioni& richiesta) {
    if (richiesta.seme) {
        semina(*richiesta.seme);
    } else {
        seminaDallOrologio();
    }
    // As the operations window's kind button asks for it.
    const DatiTipo& tipo = dati(richiesta.tipo);
    std::vector<std::string> righe;
    righe.reserve(static_cast<std::size_t>(richiesta.quante));
    while (righe.size() < static_cast<std::size_t>(richiesta.quante)) {
        smista(richiesta.limite, tipo.codice, Lista::kPrimo, tipo.ultimo);
        for (const std::string& testo : operazioni()) {
            if (righe.size() == static_cast<std::size_t>(richiesta.quante)) {
                break;
            }
            std::string riga = testo;
            if (richiesta.soluzioni) {
                if (const auto risultato = risolvi(testo)) {
                    riga += ' ';
                    riga += testoRisultato(*risultato);
                }
            }
            righe.push_back(std::move(riga));
        }
    }
    return righe;
}

int esegui(int argc, char* argv[]) {
    QStringList argomenti;
    for (int i = 0; i < argc; ++i) {
        argomenti.append(QString::fromLocal8Bit(argv[i]));
    }
    const rigacomando::Richiesta richiesta = rigacomando::leggi(argomenti);
    if (const auto* testo = std::get_if<rigacomando::Testo>(&richiesta)) {
        scrivi(stdout, testo->testo);
        return kFatto;
    }
    if (const auto* errore = std::get_if<rigacomando::Errore>(&richiesta)) {
        scrivi(stderr, errore->messaggio + "\n");
        return kArgomentiNonValidi;
    }
    if (const auto* op = std::get_if<rigacomando::Operazioni>(&richiesta)) {
        return scriviOperazioni(*op);
    }
    scrivi(stderr, "numerello: comando non ancora disponibile\n");
    return kStampaNonRiuscita;
}

}  // namespace numerello::comandi
