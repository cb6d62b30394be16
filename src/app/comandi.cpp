// SPDX-License-Identifier: GPL-3.0-or-later
#include "comandi.h"

#include <unistd.h>
#include <QDir>
#include <QFileInfo>
#include <QGuiApplication>
#include <QPrinterInfo>
#include <QString>
#include <QStringList>
#include <array>
#include <chrono>
#include <cstdio>
#include <variant>

#include "casuale.h"
#include "catalogo.h"
#include "destinazioni.h"
#include "ganci.h"
#include "interruzione.h"
#include "invio.h"
#include "risolutore.h"
#include "strutture.h"

namespace numerello::comandi {

namespace {

void scrivi(std::FILE* flusso, const std::string& testo) {
    std::fwrite(testo.data(), 1, testo.size(), flusso);
    std::fflush(flusso);
}

void scrivi(std::FILE* flusso, const QString& testo) {
    scrivi(flusso, testo.toStdString());
}

int scriviOperazioni(const rigacomando::Operazioni& richiesta) {
    std::string uscita;
    for (const std::string& riga : righeOperazioni(richiesta)) {
        uscita += riga;
        uscita += '\n';
    }
    std::fwrite(uscita.data(), 1, uscita.size(), stdout);
    return std::fflush(stdout) == 0 && std::ferror(stdout) == 0 ? kFatto : kStampaNonRiuscita;
}

// ---------------------------------------------------------------------------------------------
// Progress on standard error, when it is a terminal and the job takes a while.

class Avanzamento {
  public:
    explicit Avanzamento(std::optional<std::int64_t> totale)
        : totale_(totale), terminale_(isatty(STDERR_FILENO) == 1) {}

    ~Avanzamento() { chiudi(); }

    /// Ends the progress line, so that what follows starts on a line of its own.
    void chiudi() {
        if (mostrato_) {
            scrivi(stderr, std::string("\n"));
            mostrato_ = false;
        }
    }

    Avanzamento(const Avanzamento&) = delete;
    Avanzamento& operator=(const Avanzamento&) = delete;

    /// Told after each copy; false when the job must stop.
    bool operator()(std::int64_t copia) {
        // Ctrl+C or SIGTERM: the job stops at this copy and removes its temporary file.
        if (Interruzione::chiesta()) {
            return false;
        }
        const auto adesso = std::chrono::steady_clock::now();
        if (terminale_ && adesso - inizio_ >= kAttesa && adesso - ultimo_ >= kIntervallo) {
            ultimo_ = adesso;
            mostrato_ = true;
            std::string riga = "\rnumerello: scheda " + std::to_string(copia);
            if (totale_) {
                riga += " di " + std::to_string(*totale_);
            }
            riga += "\033[K";
            scrivi(stderr, riga);
        }
        return true;
    }

  private:
    static constexpr auto kAttesa = std::chrono::milliseconds(500);
    static constexpr auto kIntervallo = std::chrono::milliseconds(100);

    std::optional<std::int64_t> totale_;
    bool terminale_;
    bool mostrato_ = false;
    std::chrono::steady_clock::time_point inizio_ = std::chrono::steady_clock::now();
    std::chrono::steady_clock::time_point ultimo_{};
};

// ---------------------------------------------------------------------------------------------
// Printing.

/// What the user is told when a job does not end well, and with which status.
struct Messaggio {
    destinazioni::EsitoDestinazione esito;
    const char* testo;  ///< %1: the file, folder or queue; %2: the reason
    int stato;
};

constexpr std::array kMessaggi = {
    Messaggio{destinazioni::EsitoDestinazione::nienteCopie, "nessuna copia da stampare",
              kStampaNonRiuscita},
    Messaggio{destinazioni::EsitoDestinazione::nonScrivibile,
              "nella cartella \u00ab%1\u00bb non si pu\u00f2 scrivere il PDF: %2",
              kStampaNonRiuscita},
    Messaggio{destinazioni::EsitoDestinazione::guasto,
              "il documento non \u00e8 venuto completo; non \u00e8 stato salvato n\u00e9 "
              "inviato",
              kStampaNonRiuscita},
    Messaggio{destinazioni::EsitoDestinazione::nonSalvato,
              "il PDF non ha potuto prendere il nome \u00ab%1\u00bb: %2", kStampaNonRiuscita},
    Messaggio{destinazioni::EsitoDestinazione::rifiutato,
              "la stampante \u00ab%1\u00bb ha rifiutato il lavoro: %2", kStampaNonRiuscita},
};

int annuncia(const destinazioni::Resoconto& risultato, const rigacomando::Uscita& uscita) {
    using destinazioni::EsitoDestinazione;
    if (risultato.esito == EsitoDestinazione::fatto) {
        if (isatty(STDERR_FILENO) == 1) {
            const QString dove = uscita.tipo == rigacomando::Uscita::Tipo::pdf
                                     ? QStringLiteral("salvate in \u00ab%1\u00bb")
                                     : QStringLiteral("inviate alla stampante \u00ab%1\u00bb");
            scrivi(stderr, QStringLiteral("numerello: %1 pagine %2\n")
                               .arg(risultato.pagine)
                               .arg(dove.arg(risultato.dettaglio)));
        }
        return kFatto;
    }
    if (risultato.esito == EsitoDestinazione::annullato) {
        scrivi(stderr, QStringLiteral("numerello: interrotto; nessun file scritto e niente "
                                      "inviato alla stampante\n"));
        return Interruzione::chiesta() ? Interruzione::codice() : kStampaNonRiuscita;
    }
    for (const Messaggio& m : kMessaggi) {
        if (m.esito == risultato.esito) {
            QString testo = QString::fromUtf8(m.testo);
            if (testo.contains(QLatin1String("%1"))) {
                testo = testo.arg(risultato.dettaglio);
            }
            if (testo.contains(QLatin1String("%2"))) {
                testo = testo.arg(risultato.motivo.isEmpty() ? QStringLiteral("motivo sconosciuto")
                                                             : risultato.motivo);
            }
            scrivi(stderr, QStringLiteral("numerello: ") + testo + u'\n');
            return m.stato;
        }
    }
    return kStampaNonRiuscita;
}

/// The printer a job goes to: the queue named, or the default one. A null printer and the
/// message when there is none.
std::variant<QPrinterInfo, QString> stampanteDi(const rigacomando::Uscita& uscita) {
    if (uscita.tipo == rigacomando::Uscita::Tipo::stampante) {
        const QString nome = QString::fromStdString(uscita.nome);
        QPrinterInfo coda = QPrinterInfo::printerInfo(nome);
        if (coda.isNull()) {
            const QStringList code = QPrinterInfo::availablePrinterNames();
            return QStringLiteral("la coda di stampa \u00ab%1\u00bb non esiste; %2")
                .arg(nome, code.isEmpty() ? QStringLiteral("non c'\u00e8 nessuna coda")
                                          : QStringLiteral("le code sono: ") +
                                                code.join(QStringLiteral(", ")));
        }
        return coda;
    }
    QPrinterInfo predefinita = ganci().stampantePredefinita();
    if (predefinita.isNull()) {
        return QStringLiteral(
            "non c'\u00e8 una stampante predefinita; si pu\u00f2 scegliere "
            "--stampante CODA o --pdf FILE");
    }
    return predefinita;
}

/// Qt's own warnings (a runtime folder not set, a font substituted) are not for the user of a
/// command; only its critical messages get through.
void soloMessaggiGravi(QtMsgType tipo, const QMessageLogContext& /*contesto*/,
                       const QString& testo) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) {
        scrivi(stderr, QStringLiteral("numerello: ") + testo + u'\n');
    }
}

int stampa(const Foglio& foglio, const rigacomando::Uscita& uscita) {
    // No window is ever shown: the job draws on the offscreen platform, with no display needed.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qInstallMessageHandler(soloMessaggiGravi);
    static int argcApplicazione = 1;
    static char nome[] = "numerello";
    static char* argvApplicazione[] = {nome, nullptr};
    QGuiApplication applicazione(argcApplicazione, argvApplicazione);
    // A second signal while the job winds down ends the program the hard way.
    Interruzione::installa();
    const Interruzione::Lavoro inCorso;

    Avanzamento avanzamento(numeroCopie(foglio));
    const lavoro::Avanzamento richiamo = [&](std::int64_t copia) { return avanzamento(copia); };

    if (uscita.tipo == rigacomando::Uscita::Tipo::pdf) {
        const QString file = QString::fromStdString(uscita.nome);
        const auto risultato = destinazioni::salvaPdf(
            foglio, file, destinazioni::formatoDi(ganci().stampantePredefinita()), richiamo);
        avanzamento.chiudi();
        return annuncia(risultato, uscita);
    }
    const auto stampante = stampanteDi(uscita);
    if (const auto* problema = std::get_if<QString>(&stampante)) {
        scrivi(stderr, QStringLiteral("numerello: ") + *problema + u'\n');
        return kStampaNonRiuscita;
    }
    const QPrinterInfo& coda = std::get<QPrinterInfo>(stampante);
    if (const StatoCoda stato = ganci().statoCoda(coda.printerName()); stato.inPausa) {
        // The job waits in the queue until someone starts it again.
        scrivi(stderr,
               QStringLiteral("numerello: attenzione, la coda \u00ab%1\u00bb \u00e8 "
                              "ferma: il lavoro aspetter\u00e0 che riparta%2\n")
                   .arg(coda.printerName(), stato.motivo.isEmpty()
                                                ? QString()
                                                : QStringLiteral(" (") + stato.motivo + u')'));
    }
    const auto risultato = destinazioni::stampa(foglio, coda, richiamo);
    avanzamento.chiudi();
    return annuncia(risultato, uscita);
}

}  // namespace

std::vector<std::string> righeOperazioni(const rigacomando::Operazioni& richiesta) {
    if (richiesta.fascia == nullptr) {
        return {};
    }
    Casuale casuale = richiesta.seme ? Casuale(*richiesta.seme) : Casuale::dallOrologio();
    Lista lista;
    // As the operations window's kind button asks for it.
    const DatiTipo& tipo = dati(richiesta.tipo);
    std::vector<std::string> righe;
    righe.reserve(static_cast<std::size_t>(richiesta.quante));
    while (righe.size() < static_cast<std::size_t>(richiesta.quante)) {
        smista(lista, *richiesta.fascia, richiesta.tipo, Lista::kPrimo, tipo.ultimo, casuale);
        for (const std::string& testo : lista) {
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

Foglio foglioDi(const rigacomando::Scheda& richiesta) {
    const Fascia& fascia = *fasciaPerIndice(richiesta.fascia);
    Foglio foglio;
    foglio.limite = fascia.limite;
    foglio.intestazione = richiesta.intestazione.value_or(std::string(kIntestazionePredefinita));
    foglio.blocchi = richiesta.blocchi;
    for (int blocco = 0; blocco < richiesta.blocchi; ++blocco) {
        const auto b = static_cast<std::size_t>(blocco);
        foglio.tipi[b] = fascia.menu[static_cast<std::size_t>(richiesta.tipi[b])].testo;
    }
    foglio.dueColonne = richiesta.dueColonne;
    foglio.copie = static_cast<double>(richiesta.copie);
    if (richiesta.seme) {
        foglio.semeLavoro = *richiesta.seme;
    } else {
        Casuale casuale = Casuale::dallOrologio();
        foglio.semeLavoro = estraiSemeLavoro(casuale);
    }
    foglio.soluzioni = richiesta.soluzioni;
    foglio.caratteriGrandi = richiesta.aspetto.caratteriGrandi;
    foglio.rigaNome = richiesta.aspetto.rigaNome;
    foglio.soluzioniSulFoglio = richiesta.aspetto.soluzioniSulFoglio;
    return foglio;
}

Foglio foglioDi(const rigacomando::Ristampa& richiesta) {
    Foglio foglio;
    foglio.intestazione = richiesta.intestazione.value_or(std::string(kIntestazionePredefinita));
    for (const CodiceCopia& codice : richiesta.copie) {
        if (auto copia = copiaDaCodice(codifica(codice))) {
            foglio.daRifare.push_back(std::move(*copia));
        }
    }
    foglio.copie = static_cast<double>(foglio.daRifare.size());
    foglio.soluzioni = richiesta.soluzioni;
    foglio.caratteriGrandi = richiesta.aspetto.caratteriGrandi;
    foglio.rigaNome = richiesta.aspetto.rigaNome;
    foglio.soluzioniSulFoglio = richiesta.aspetto.soluzioniSulFoglio;
    return foglio;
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
    if (const auto* scheda = std::get_if<rigacomando::Scheda>(&richiesta)) {
        return stampa(foglioDi(*scheda), scheda->uscita);
    }
    if (const auto* ristampa = std::get_if<rigacomando::Ristampa>(&richiesta)) {
        const Foglio foglio = foglioDi(*ristampa);
        if (foglio.daRifare.size() != ristampa->copie.size()) {
            // Never a different sheet: a copy that cannot be made again stops the whole job.
            scrivi(stderr, std::string("numerello ristampa: queste copie non si possono rifare\n"));
            return kArgomentiNonValidi;
        }
        return stampa(foglio, ristampa->uscita);
    }
    return kFatto;
}

}  // namespace numerello::comandi
