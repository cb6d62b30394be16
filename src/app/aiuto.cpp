// SPDX-License-Identifier: GPL-3.0-or-later
#include "aiuto.h"

#include <algorithm>

#include "allenatore.h"
#include "catalogo.h"
#include "codice.h"
#include "regole.h"

namespace numerello::rigacomando {

namespace {

// Gives the caption followed by the kind's code in brackets, so the help shows both ways a kind
// may be named.
std::string tipoConCodice(std::string_view didascalia, Tipo tipo) {
    return std::string(didascalia) + " (" + std::string(codice(tipo)) + ")";
}

}  // namespace

// Every item after the first is preceded by ", ", except the last, which gets `ultima`:
// {"a","b","c"} gives "a, b o c" (i=1 is not last, so ", "; i=2 is last, so " o "). One item is
// returned alone, and no items give an empty string.
std::string elenco(const std::vector<std::string>& voci, std::string_view ultima) {
    std::string testo;
    for (std::size_t i = 0; i < voci.size(); ++i) {
        if (i > 0) {
            testo += i + 1 == voci.size() ? ultima : std::string_view(", ");
        }
        testo += voci[i];
    }
    return testo;
}

// The digits are written by scriviIntero into an empty string, so the grouping is whatever that
// writer produces.
std::string numeroConPunti(std::int64_t n) {
    std::string testo;
    scriviIntero(testo, n);
    return testo;
}

std::string nomiFasce() {
    std::vector<std::string> nomi;
    for (const Fascia& f : kFasce) {
        nomi.emplace_back(f.nome);
    }
    return elenco(nomi);
}

// Only offers whose offerta() holds are listed, so a range names just the kinds its operations
// window actually offers.
std::string tipiFinestra(const Fascia& f) {
    std::vector<std::string> voci;
    for (const Offerta& offerta : f.offerte) {
        if (offerta.offerta()) {
            voci.push_back(tipoConCodice(offerta.didascalia, offerta.tipo));
        }
    }
    return elenco(voci);
}

std::string nomiSviste() {
    std::vector<std::string> nomi;
    // Slips are reached by casting every number from 0 to kSviste-1, so they must be numbered
    // consecutively from zero.
    for (int s = 0; s < kSviste; ++s) {
        nomi.emplace_back(nomeBreve(static_cast<Svista>(s)));
    }
    return elenco(nomi);
}

// Unlike tipiFinestra, every menu item is listed, with no check.
std::string tipiMenu(const Fascia& f) {
    std::vector<std::string> voci;
    for (const VoceMenu& v : f.menu) {
        voci.push_back(tipoConCodice(v.testo, v.tipo));
    }
    return elenco(voci);
}

std::string testoAiuto() {
    std::string t =
        "Uso: numerello [COMANDO [OPZIONI]]\n\n"
        "Senza argomenti Numerello apre le sue finestre. Con un comando lavora senza "
        "finestre e senza schermo.\n\nComandi:\n";
    for (const Comando& c : kComandi) {
        t += "  ";
        t += c.parola;
        // Each command word is padded to twelve columns so the descriptions line up; the
        // hand-written registro line below matches, since "registro" plus four spaces fills
        // twelve.
        t.append(12 - c.parola.size(), ' ');
        t += c.descrizione;
        t += '\n';
    }
    // The register's command reads its own arguments, in the register's part.
    t += "  registro    tiene classi, alunni e le pagine di pratica di ognuno (numerello registro "
         "--help)\n";
    t += "\nOpzioni:\n"
         "  -h, --help     mostra questo aiuto; numerello COMANDO --help mostra le opzioni del "
         "comando\n"
         "  -v, --version  mostra la versione\n\nEsempi:\n";
    for (const Comando& c : kComandi) {
        t += "  ";
        t += c.esempio;
        t += '\n';
    }
    t += "  numerello registro riassunto 3B\n";
    t +=
        "\nStato d'uscita: 0 fatto, 1 stampa non riuscita, 2 argomenti non validi, 128 + il numero "
        "del segnale se interrotto (130 con Ctrl+C; 141, in silenzio, se chi legge l'uscita la "
        "chiude prima della fine).\n";
    return t;
}

std::string testoAiuto(const Comando& c) {
    std::string t = "Uso: numerello ";
    t += c.parola;
    t += ' ';
    t += c.sintesi;
    t += "\n\n";
    t += c.descrizione;
    t += ".\n\nOpzioni:\n";
    const std::vector<Opzione> opzioni = c.opzioni();
    for (const Opzione& opzione : opzioni) {
        std::string testa = "  --";
        testa += opzione.nome;
        if (!opzione.valore.empty()) {
            testa += ' ';
            testa += opzione.valore;
        }
        // The option head is padded to 28 columns, but it always keeps at least two spaces before
        // its help: a 12-byte head becomes 28, and a 27-byte head becomes 29. The fixed -h line
        // below is laid out to the same column.
        testa.resize(std::max<std::size_t>(testa.size() + 2, 28), ' ');
        t += testa;
        t += opzione.aiuto;
        t += '\n';
    }
    t += "  -h, --help                mostra questo aiuto\n";
    // The PDF note appears only for commands that have an option named like o::pdf, so commands
    // without --pdf never mention it.
    if (std::any_of(opzioni.begin(), opzioni.end(),
                    [](const Opzione& opzione) { return opzione.nome == o::pdf.nome; })) {
        t += "\nFile PDF: un file che c'\u00e8 gi\u00e0 viene sostituito, con i suoi permessi, "
             "solo se \u00e8 un file normale e scrivibile; collegamenti simbolici, file protetti "
             "dalla scrittura (anche per root) e file speciali sono rifiutati. Con --pdf - il PDF "
             "va sullo standard output, che non deve essere un terminale (per esempio: "
             "numerello ";
        t += c.parola;
        t += " ... --pdf - | lp).\n";
    }
    if (std::any_of(opzioni.begin(), opzioni.end(),
                    [](const Opzione& opzione) { return opzione.nome == o::mirata.nome; })) {
        // The same short names as nomiSviste, so the help lists exactly what --mirata accepts.
        t += "\nSviste (--mirata): " + nomiSviste() + ".\n";
    }
    if (!c.nota.empty()) {
        t += '\n';
        t += c.nota;
        t += '\n';
    }
    // Commands marked nessuno list no kinds. finestra lists the kinds each window offers; any
    // other value lists the print menu items.
    if (c.tipi != TipiNellAiuto::nessuno) {
        const bool finestra = c.tipi == TipiNellAiuto::finestra;
        t += "\nIntervalli: " + nomiFasce() + " (anche senza il punto delle migliaia).\n";
        t += finestra ? "\nTipi di ogni intervallo (nome o codice):\n"
                      : "\nTipi dei menu di stampa (nome o codice):\n";
        for (const Fascia& f : kFasce) {
            t += "  ";
            t += f.nome;
            t += ": ";
            t += finestra ? tipiFinestra(f) : tipiMenu(f);
            t += '\n';
        }
    }
    t += "\nEsempio:\n  ";
    t += c.esempio;
    t += '\n';
    return t;
}

}  // namespace numerello::rigacomando
