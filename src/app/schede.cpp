// SPDX-License-Identifier: GPL-3.0-or-later
#include "schede.h"

#include <unistd.h>
#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <QGuiApplication>
#include <QString>
#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <string_view>
#include <variant>

#include "casuale.h"
#include "destinazioni.h"
#include "interruzione.h"
#include "invio.h"
#include "operazionicopia.h"
#include "scrittura.h"

namespace numerello::comandi {

namespace {

using comandi::scrivi;

int scrivi(std::FILE* flusso, const QString& testo) {
    return comandi::scrivi(flusso, testo.toStdString());
}

/// A text of the system or of the user in a message: on one line, control characters escaped.
QString inRiga(const QString& testo) {
    return QString::fromStdString(rigacomando::inUnaRiga(testo.toStdString()));
}

/// The file, folder or queue that a job's outcome concerns, as a message shows it: a path by its
/// bytes exactly (none is ever shown empty), a queue by its name.
QString dettaglioDi(const destinazioni::Resoconto& risultato) {
    return risultato.percorso.isEmpty()
               ? inRiga(risultato.dettaglio)
               : QString::fromStdString(rigacomando::inUnaRiga(risultato.percorso.toStdString()));
}

// ---------------------------------------------------------------------------------------------
// Progress on standard error, when it is a terminal and the job takes a while.

class AvanzamentoInTerminale {
  public:
    explicit AvanzamentoInTerminale(std::optional<std::int64_t> totale)
        : totale_(totale), terminale_(isatty(STDERR_FILENO) == 1) {}

    ~AvanzamentoInTerminale() { chiudi(); }

    /// Ends the progress line, so that what follows starts on a line of its own.
    void chiudi() {
        if (mostrato_) {
            scrivi(stderr, std::string("\n"));
            mostrato_ = false;
        }
    }

    AvanzamentoInTerminale(const AvanzamentoInTerminale&) = delete;
    AvanzamentoInTerminale& operator=(const AvanzamentoInTerminale&) = delete;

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

/// Why a job cannot start, as the user is told.
struct Problema {
    QString testo;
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
            const QString dove = uscita.verso == rigacomando::Uscita::Verso::standardOutput
                                     ? QStringLiteral("scritte sullo standard output")
                                 : uscita.verso == rigacomando::Uscita::Verso::pdf
                                     ? QStringLiteral("salvate in \u00ab%1\u00bb")
                                     : QStringLiteral("inviate alla stampante \u00ab%1\u00bb");
            scrivi(stderr, QStringLiteral("numerello: %1 pagine %2\n")
                               .arg(risultato.pagine)
                               .arg(dove.arg(dettaglioDi(risultato))));
        }
        return kFatto;
    }
    if (risultato.esito == EsitoDestinazione::annullato) {
        scrivi(stderr, risultato.iniziato
                           ? QStringLiteral("numerello: interrotto; il PDF sullo standard output "
                                            "\u00e8 rimasto a met\u00e0\n")
                           : QStringLiteral("numerello: interrotto; nessun file scritto e niente "
                                            "inviato alla stampante\n"));
        return Interruzione::chiesta() ? Interruzione::codice() : kStampaNonRiuscita;
    }
    if (risultato.esito == EsitoDestinazione::nonSalvato &&
        uscita.verso == rigacomando::Uscita::Verso::standardOutput) {
        return uscitaNonScritta(risultato.errore != 0 ? risultato.errore : EIO);
    }
    if (risultato.esito == EsitoDestinazione::guasto && !risultato.motivo.isEmpty()) {
        // The reason is known (a full disk): it comes first.
        scrivi(stderr, QStringLiteral("numerello: %1: il documento non \u00e8 venuto completo; "
                                      "non \u00e8 stato salvato n\u00e9 inviato\n")
                           .arg(inRiga(risultato.motivo)));
        return kStampaNonRiuscita;
    }
    for (const Messaggio& m : kMessaggi) {
        if (m.esito == risultato.esito) {
            QString testo = QString::fromUtf8(m.testo);
            if (testo.contains(QLatin1String("%1"))) {
                testo = testo.arg(dettaglioDi(risultato));
            }
            if (testo.contains(QLatin1String("%2"))) {
                testo = testo.arg(risultato.motivo.isEmpty() ? QStringLiteral("motivo sconosciuto")
                                                             : inRiga(risultato.motivo));
            }
            scrivi(stderr, QStringLiteral("numerello: ") + testo + u'\n');
            return m.stato;
        }
    }
    return kStampaNonRiuscita;
}

/// The print queue a job goes to: the queue named, or the default one. The message when there
/// is none.
std::variant<QString, Problema> codaDi(const rigacomando::Uscita& uscita) {
    if (uscita.verso == rigacomando::Uscita::Verso::stampante) {
        const QString nome = QString::fromStdString(uscita.nome);
        if (!codaEsiste(nome)) {
            const QStringList code = nomiCode();
            return Problema{QStringLiteral("la coda di stampa \u00ab%1\u00bb non esiste; %2")
                                .arg(QString::fromStdString(rigacomando::inUnaRiga(uscita.nome)),
                                     code.isEmpty() ? QStringLiteral("non c'\u00e8 nessuna coda")
                                                    : QStringLiteral("le code sono: ") +
                                                          code.join(QStringLiteral(", ")))};
        }
        return nome;
    }
    QString predefinita = codaPredefinita();
    if (predefinita.isEmpty()) {
        return Problema{
            QStringLiteral("non c'\u00e8 una stampante predefinita; si pu\u00f2 scegliere "
                           "--stampante CODA o --pdf FILE")};
    }
    return predefinita;
}

/// Qt's critical messages about its own housekeeping, not about the job: the runtime folder that
/// Qt could not make (with no XDG_RUNTIME_DIR and a temporary folder it may not write in), where
/// a print job keeps nothing.
constexpr std::array<std::string_view, 1> kMessaggiQtTaciuti = {"QStandardPaths: "};

/// Qt's own warnings (a runtime folder not set, a font substituted) are not for the user of a
/// command; only its critical messages about the job get through.
void soloMessaggiGravi(QtMsgType tipo, const QMessageLogContext& /*contesto*/,
                       const QString& testo) {
    if (tipo != QtCriticalMsg && tipo != QtFatalMsg) {
        return;
    }
    const std::string riga = testo.toStdString();
    if (tipo == QtCriticalMsg &&
        std::any_of(kMessaggiQtTaciuti.begin(), kMessaggiQtTaciuti.end(),
                    [&riga](std::string_view inizio) { return riga.starts_with(inizio); })) {
        return;
    }
    scrivi(stderr, QStringLiteral("numerello: ") + inRiga(testo) + u'\n');
}

/// The paper of a PDF: the default printer's, so that the PDF prints as the printer would have
/// printed it. A print system that does not answer in a few seconds does not hold the job: the
/// PDF is made on the locale's paper, and the user is told. A job with no copies asks nothing.
QPageSize formatoPdf(const Foglio& foglio) {
    if (numeroCopie(foglio) == 0) {
        return formatoLocale();
    }
    if (const auto formato = formatoPredefinitoEntro(kAttesaServizio)) {
        return *formato;
    }
    const QPageSize locale = formatoLocale();
    if (!Interruzione::chiesta()) {
        scrivi(stderr, QStringLiteral("numerello: il servizio di stampa non ha risposto in %1 "
                                      "secondi; il PDF \u00e8 fatto sulla carta %2\n")
                           .arg(kAttesaServizio.count())
                           .arg(locale.name()));
    }
    return locale;
}

/// A job draws page after page, each with buffers of a few megabytes that are freed when the
/// page is done. By default glibc gives such blocks their own mappings and hands freed memory
/// at the top of the heap back to the system, so every page maps, faults in and unmaps its
/// memory again. A command runs one job and ends: the allocator keeps that memory for the next
/// page instead, for about a megabyte more at the peak.
void memoriaTraLePagine() {
#ifdef __GLIBC__
    constexpr int kMappaDa = 32 * 1024 * 1024;  // the largest glibc takes
    constexpr int kRestituisceDa = 64 * 1024 * 1024;
    ::mallopt(M_MMAP_THRESHOLD, kMappaDa);
    ::mallopt(M_TRIM_THRESHOLD, kRestituisceDa);
#endif
}

int stampa(const Foglio& foglio, const rigacomando::Uscita& uscita) {
    memoriaTraLePagine();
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

    AvanzamentoInTerminale avanzamento(numeroCopie(foglio));
    const lavoro::Avanzamento richiamo = [&](std::int64_t copia) { return avanzamento(copia); };

    destinazioni::Destinazione dove;
    if (uscita.verso == rigacomando::Uscita::Verso::pdf ||
        uscita.verso == rigacomando::Uscita::Verso::standardOutput) {
        // To standard output it is made whole first, then copied out: only a complete document
        // goes out. A file's name goes on as its bytes, exactly as the reader checked them.
        dove = {.tipo = uscita.verso == rigacomando::Uscita::Verso::standardOutput
                            ? destinazioni::Destinazione::Tipo::standardOutput
                            : destinazioni::Destinazione::Tipo::pdf,
                .formato = formatoPdf(foglio),
                .file = QByteArray::fromStdString(uscita.nome)};
        if (Interruzione::chiesta()) {
            return annuncia({destinazioni::EsitoDestinazione::annullato, {}, {}}, uscita);
        }
    } else {
        // The queue, its state and its paper, asked of the print system within a few seconds.
        using Risposta = std::variant<destinazioni::Destinazione, Problema>;
        const auto risposta = chiediEntro<Risposta>(kAttesaServizio, [uscita]() -> Risposta {
            const auto stampante = codaDi(uscita);
            if (const auto* problema = std::get_if<Problema>(&stampante)) {
                return *problema;
            }
            const QString& coda = std::get<QString>(stampante);
            return destinazioni::coda(coda, destinazioni::formatoDi(coda));
        });
        if (Interruzione::chiesta()) {
            return annuncia({destinazioni::EsitoDestinazione::annullato, {}, {}}, uscita);
        }
        if (!risposta) {
            scrivi(stderr, QStringLiteral("numerello: il servizio di stampa non ha risposto in %1 "
                                          "secondi; niente \u00e8 stato inviato alla stampante\n")
                               .arg(kAttesaServizio.count()));
            return kStampaNonRiuscita;
        }
        if (const auto* problema = std::get_if<Problema>(&*risposta)) {
            scrivi(stderr, QStringLiteral("numerello: ") + problema->testo + u'\n');
            return kStampaNonRiuscita;
        }
        dove = std::get<destinazioni::Destinazione>(*risposta);
    }
    if (dove.inPausa) {
        // The job waits in the queue until someone starts it again.
        scrivi(stderr, QStringLiteral("numerello: attenzione, la coda \u00ab%1\u00bb \u00e8 "
                                      "ferma: il lavoro aspetter\u00e0 che riparta%2\n")
                           .arg(inRiga(dove.nome),
                                dove.motivoPausa.isEmpty()
                                    ? QString()
                                    : QStringLiteral(" (") + inRiga(dove.motivoPausa) + u')'));
    }
    const auto risultato = destinazioni::invia(foglio, dove, richiamo);
    avanzamento.chiudi();
    return annuncia(risultato, uscita);
}

}  // namespace

Foglio foglioDi(const rigacomando::Scheda& richiesta) {
    Foglio foglio = richiesta.foglio;
    if (richiesta.seme) {
        foglio.semeLavoro = *richiesta.seme;
    } else {
        Casuale casuale = Casuale::dallOrologio();
        foglio.semeLavoro = estraiSemeLavoro(casuale);
    }
    return foglio;
}

int stampaSchede(const rigacomando::Richiesta& richiesta) {
    if (const auto* scheda = std::get_if<rigacomando::Scheda>(&richiesta)) {
        const Foglio foglio = foglioDi(*scheda);
        if (const auto motivo = lavoro::cambioImpossibile(foglio)) {
            scrivi(stderr, "numerello scheda: " + *motivo + "\n");
            return kArgomentiNonValidi;
        }
        if (const auto riga = lavoro::nonMirati(foglio)) {
            scrivi(stderr, "numerello scheda: " + *riga + "\n");
        }
        return stampa(foglio, scheda->uscita);
    }
    if (const auto* ristampa = std::get_if<rigacomando::Ristampa>(&richiesta)) {
        return stampa(ristampa->foglio, ristampa->uscita);
    }
    if (const auto* errore = std::get_if<rigacomando::Errore>(&richiesta)) {
        scrivi(stderr, errore->messaggio + "\n");
    }
    // Only worksheets are printed here; the program runs every other command itself.
    return kArgomentiNonValidi;
}

}  // namespace numerello::comandi
