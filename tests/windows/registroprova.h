// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A small register for the windows' tests, on a real file in a temporary folder, with pages made
// by hand: each operation right, or wrong by a slip of the coach (the answer that slip's faulty
// procedure gives), in a row or worked in column.

#include "allenatore.h"
#include "colonna.h"
#include "pagina.h"
#include "passi.h"
#include "registro.h"
#include "risolutore.h"

#include <QTemporaryDir>
#include <QTest>

#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace prova {

using numerello::Svista;

/// One day, in milliseconds.
inline constexpr std::int64_t kGiorno = 24LL * 60 * 60 * 1000;
/// The moment the tests' class table ends at: a Wednesday noon, UTC.
inline constexpr std::int64_t kAdesso = 1'765'972'800'000;  // 2025-12-17 12:00 UTC

/// What the pupil did with one operation: right (no slip), or wrong by a slip.
struct Fatto {
    std::optional<Svista> svista;
    bool giusta() const { return !svista; }
};
inline constexpr Fatto kGiusta{};
inline Fatto sbaglia(Svista s) {
    return Fatto{s};
}

/// The answer the slip gives to the operation, or the right one.
inline std::string risposta(const std::string& operazione, const Fatto& fatto) {
    if (fatto.giusta()) {
        return numerello::testoRisultato(*numerello::risolvi(operazione));
    }
    for (const numerello::Diagnosi& d : numerello::esitiSbagliati(operazione)) {
        if (d.svista == *fatto.svista) {
            return numerello::testoRisultato(d.risultato);
        }
    }
    qFatal("%s gives no chance for that slip", operazione.c_str());
}

/// A page in a row, checked once: the operations with what the pupil did with each.
inline numerello::PaginaPratica paginaInRiga(std::uint64_t n, std::int64_t quando,
                                             numerello::Tipo tipo,
                                             const std::vector<std::string>& operazioni,
                                             const std::vector<Fatto>& fatti) {
    numerello::PaginaPratica p;
    p.identificativo = numerello::nuovoIdentificativo(0xfe57ULL, n);
    p.iniziata = quando;
    p.intervallo = "999";
    p.tipo = tipo;
    p.operazioni = operazioni;
    numerello::Tentativo t;
    t.quando = quando + 5 * 60 * 1000;
    t.millisecondi = 5 * 60 * 1000;
    for (std::size_t i = 0; i < operazioni.size(); ++i) {
        numerello::EsitoOperazione e;
        e.verdetto =
            fatti[i].giusta() ? numerello::Verdetto::giusta : numerello::Verdetto::sbagliata;
        e.risposta = risposta(operazioni[i], fatti[i]);
        e.svista = fatti[i].svista;
        t.esiti.push_back(e);
    }
    p.tentativi.push_back(t);
    return p;
}

/// The pupil's squares of a worked operation as the key writes them (carries and borrows left
/// out), with the digits in `cambiate` (result row, from the right: 0 the units) written as
/// given instead.
inline std::vector<numerello::QuadrettoScritto> quadrettiScritti(
    const std::string& operazione, const std::vector<std::pair<int, char>>& cambiate = {}) {
    const numerello::Griglia g = *numerello::incolonna(operazione);
    std::vector<numerello::QuadrettoScritto> scritti;
    for (int r = 0; r < g.righe; ++r) {
        for (int c = 0; c < g.colonne; ++c) {
            const numerello::Quadretto& q = g(r, c);
            if (!numerello::dellAlunno(g, r, c) || q.piccolo) {
                continue;
            }
            char carattere = q.carattere;
            if (r == g.risultato.riga) {
                for (const auto& [posto, cifra] : cambiate) {
                    if (c == g.risultato.a - 1 - posto) {
                        carattere = cifra;
                    }
                }
            }
            scritti.push_back({static_cast<std::int16_t>(r), static_cast<std::int16_t>(c),
                               carattere, q.virgola && q.manoVirgola == numerello::Mano::alunno,
                               false});
        }
    }
    return scritti;
}

/// A register on a file of its own, in a temporary folder that goes with it.
struct RegistroDiProva {
    QTemporaryDir cartella;
    std::unique_ptr<numerello::Registro> registro;

    QString percorso() const { return cartella.filePath(QStringLiteral("registro.sqlite")); }

    RegistroDiProva() {
        auto aperto = numerello::Registro::apri({percorso(), 1000});
        if (!aperto.ok()) {
            qFatal("register: %s", qPrintable(aperto.errore().messaggio));
        }
        registro = std::move(aperto.valore());
    }

    numerello::Classe classe(const QString& nome) { return *registro->creaClasse(nome); }
    numerello::Alunno alunno(const numerello::Classe& c, const QString& nome) {
        return *registro->aggiungiAlunno(c.id, nome);
    }
    void salva(const numerello::Alunno& a, const numerello::PaginaPratica& p) {
        const auto fatto = registro->salva(a.id, p);
        if (!fatto.ok()) {
            qFatal("save: %s", qPrintable(fatto.errore().messaggio));
        }
    }
};

}  // namespace prova
