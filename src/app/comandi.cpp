// SPDX-License-Identifier: GPL-3.0-or-later
#include "comandi.h"

#include <fcntl.h>
#include <unistd.h>
#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <algorithm>
#include <array>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <string_view>
#include <variant>

#include "casuale.h"
#include "catalogo.h"
#include "destinazioni.h"
#include "interruzione.h"
#include "invio.h"
#include "motivi.h"
#include "operazionicopia.h"
#include "risolutore.h"
#include "strutture.h"
#ifdef NUMERELLO_STAMPA_A_PARTE
#include "parti.h"
#endif

namespace numerello::comandi {

namespace {

/// The --pdf name that means standard output.
constexpr std::string_view kStandardOutput = "-";

/// Which of descriptors 0, 1 and 2 were closed when the program started.
struct Chiusi {
    bool controllati = false;
    std::array<bool, 3> descrittore{};
};
Chiusi chiusi;

/// The reader of standard output has gone (`| head -1`): the program ends quietly, as other
/// programs do, by SIGPIPE (status 141 in a shell), also where SIGPIPE was ignored and only the
/// write failed. Its temporary files have no name, so nothing is left behind.
[[noreturn]] void lettoreAndato() {
    std::signal(SIGPIPE, SIG_DFL);
    sigset_t segnali;
    sigemptyset(&segnali);
    sigaddset(&segnali, SIGPIPE);
    ::sigprocmask(SIG_UNBLOCK, &segnali, nullptr);
    std::raise(SIGPIPE);
    std::_Exit(128 + SIGPIPE);
}

/// Writes to a stream; the system's error number when it could not be written, else 0.
int scrivi(std::FILE* flusso, const std::string& testo) {
    errno = 0;
    const std::size_t scritti = std::fwrite(testo.data(), 1, testo.size(), flusso);
    if (std::fflush(flusso) != 0 || scritti != testo.size() || std::ferror(flusso) != 0) {
        return errno != 0 ? errno : EIO;
    }
    return 0;
}

int scrivi(std::FILE* flusso, const QString& testo) {
    return scrivi(flusso, testo.toStdString());
}

/// Why standard output could not be written, in the user's words where the reason is common.
struct MotivoScrittura {
    int numero;
    const char* testo;
};
constexpr std::array kMotiviScrittura = {
    MotivoScrittura{EBADF, "lo standard output \u00e8 chiuso"},
};

/// Says on standard error why standard output could not be written (the system's error
/// number), and returns kStampaNonRiuscita; a reader that has gone ends the program quietly.
int uscitaNonScritta(int errore) {
    if (errore == EPIPE) {
        lettoreAndato();
    }
    const auto* noto =
        std::find_if(kMotiviScrittura.begin(), kMotiviScrittura.end(),
                     [errore](const MotivoScrittura& m) { return m.numero == errore; });
    const std::string motivo =
        noto != kMotiviScrittura.end() ? std::string(noto->testo) : motivoDiSistema(errore);
    scrivi(stderr, "numerello: non \u00e8 stato possibile scrivere sullo standard output: " +
                       motivo + "\n");
    return kStampaNonRiuscita;
}

/// Writes `testo` to standard output: kFatto, or kStampaNonRiuscita after saying why on standard
/// error.
int scriviUscita(const std::string& testo) {
    // Closed at start: what is there now only reads as /dev/null.
    const int errore = chiusi.descrittore[STDOUT_FILENO] ? EBADF : scrivi(stdout, testo);
    return errore == 0 ? kFatto : uscitaNonScritta(errore);
}

/// A text of the system or of the user in a message: on one line, control characters escaped.
QString inRiga(const QString& testo) {
    return QString::fromStdString(rigacomando::inUnaRiga(testo.toStdString()));
}

int scriviOperazioni(const rigacomando::Operazioni& richiesta) {
    std::string uscita;
    for (const std::string& riga : righeOperazioni(richiesta)) {
        uscita += riga;
        uscita += '\n';
    }
    return scriviUscita(uscita);
}

#ifndef NUMERELLO_STAMPA_A_PARTE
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
            const QString dove = uscita.tipo != rigacomando::Uscita::Tipo::pdf
                                     ? QStringLiteral("inviate alla stampante \u00ab%1\u00bb")
                                 : uscita.nome == kStandardOutput
                                     ? QStringLiteral("scritte sullo standard output")
                                     : QStringLiteral("salvate in \u00ab%1\u00bb");
            scrivi(stderr, QStringLiteral("numerello: %1 pagine %2\n")
                               .arg(risultato.pagine)
                               .arg(dove.arg(inRiga(risultato.dettaglio))));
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
    if (risultato.esito == EsitoDestinazione::nonSalvato && uscita.nome == kStandardOutput &&
        uscita.tipo == rigacomando::Uscita::Tipo::pdf) {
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
                testo = testo.arg(inRiga(risultato.dettaglio));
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
    if (uscita.tipo == rigacomando::Uscita::Tipo::stampante) {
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

/// Qt's own warnings (a runtime folder not set, a font substituted) are not for the user of a
/// command; only its critical messages get through.
void soloMessaggiGravi(QtMsgType tipo, const QMessageLogContext& /*contesto*/,
                       const QString& testo) {
    if (tipo == QtCriticalMsg || tipo == QtFatalMsg) {
        scrivi(stderr, QStringLiteral("numerello: ") + inRiga(testo) + u'\n');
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

    if (uscita.tipo == rigacomando::Uscita::Tipo::pdf && uscita.nome == kStandardOutput) {
        // Made whole first, then copied out: only a complete document goes out.
        const auto risultato = destinazioni::scriviPdf(
            foglio, STDOUT_FILENO, destinazioni::formatoDi(codaPredefinita()), richiamo);
        avanzamento.chiudi();
        return annuncia(risultato, uscita);
    }
    if (uscita.tipo == rigacomando::Uscita::Tipo::pdf) {
        const QString file = QString::fromStdString(uscita.nome);
        const auto risultato = destinazioni::salvaPdf(
            foglio, file, destinazioni::formatoDi(codaPredefinita()), richiamo);
        avanzamento.chiudi();
        return annuncia(risultato, uscita);
    }
    const auto stampante = codaDi(uscita);
    if (const auto* problema = std::get_if<Problema>(&stampante)) {
        scrivi(stderr, QStringLiteral("numerello: ") + problema->testo + u'\n');
        return kStampaNonRiuscita;
    }
    const QString& coda = std::get<QString>(stampante);
    if (const StatoCoda stato = ganciCoda().statoCoda(coda); stato.inPausa) {
        // The job waits in the queue until someone starts it again.
        scrivi(stderr,
               QStringLiteral("numerello: attenzione, la coda \u00ab%1\u00bb \u00e8 "
                              "ferma: il lavoro aspetter\u00e0 che riparta%2\n")
                   .arg(inRiga(coda), stato.motivo.isEmpty()
                                          ? QString()
                                          : QStringLiteral(" (") + inRiga(stato.motivo) + u')'));
    }
    const auto risultato =
        destinazioni::stampa(foglio, coda, destinazioni::formatoDi(coda), richiamo);
    avanzamento.chiudi();
    return annuncia(risultato, uscita);
}
#endif

/// Whether a PDF would go to standard output while that is a terminal, where it would only
/// garble the screen.
bool pdfSuTerminale(const rigacomando::Uscita& uscita) {
    return uscita.tipo == rigacomando::Uscita::Tipo::pdf && uscita.nome == kStandardOutput &&
           isatty(STDOUT_FILENO) == 1;
}

/// Refuses --pdf - when standard output was closed when the program started.
std::optional<int> rifiutaUscitaChiusa(const rigacomando::Uscita& uscita,
                                       std::string_view comando) {
    if (uscita.tipo != rigacomando::Uscita::Tipo::pdf || uscita.nome != kStandardOutput ||
        !chiusi.descrittore[STDOUT_FILENO]) {
        return std::nullopt;
    }
    scrivi(stderr, "numerello " + std::string(comando) +
                       ": --pdf - scrive il PDF sullo standard output, ma lo standard output "
                       "\u00e8 chiuso\n");
    return kArgomentiNonValidi;
}

int rifiutaTerminale(std::string_view comando) {
    scrivi(stderr, "numerello " + std::string(comando) +
                       ": --pdf - scrive il PDF sullo standard output, che qui \u00e8 il "
                       "terminale; lo si pu\u00f2 mandare in un file o a un programma "
                       "(--pdf - | lp)\n");
    return kArgomentiNonValidi;
}

/// Refuses a PDF for standard output that cannot go there, before any work or part is loaded;
/// the program's own copy of this code is the one that saw which descriptors were closed.
std::optional<int> rifiutaUscita(const rigacomando::Richiesta& richiesta) {
    const auto controlla = [](const rigacomando::Uscita& uscita,
                              std::string_view comando) -> std::optional<int> {
        if (const auto rifiuto = rifiutaUscitaChiusa(uscita, comando)) {
            return rifiuto;
        }
        if (pdfSuTerminale(uscita)) {
            return rifiutaTerminale(comando);
        }
        return std::nullopt;
    };
    if (const auto* scheda = std::get_if<rigacomando::Scheda>(&richiesta)) {
        return controlla(scheda->uscita, "scheda");
    }
    if (const auto* ristampa = std::get_if<rigacomando::Ristampa>(&richiesta)) {
        return controlla(ristampa->uscita, "ristampa");
    }
    return std::nullopt;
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
    Foglio foglio = richiesta.foglio;
    if (richiesta.seme) {
        foglio.semeLavoro = *richiesta.seme;
    } else {
        Casuale casuale = Casuale::dallOrologio();
        foglio.semeLavoro = estraiSemeLavoro(casuale);
    }
    return foglio;
}

void apriDescrittoriChiusi() {
    if (chiusi.controllati) {
        return;
    }
    chiusi.controllati = true;
    // In order: open() takes the lowest free number, the one being mended.
    for (int descrittore = STDIN_FILENO; descrittore <= STDERR_FILENO; ++descrittore) {
        if (::fcntl(descrittore, F_GETFD) != -1 || errno != EBADF) {
            continue;
        }
        chiusi.descrittore[static_cast<std::size_t>(descrittore)] = true;
        const int nullo = ::open("/dev/null", descrittore == STDIN_FILENO ? O_RDONLY : O_WRONLY);
        if (nullo >= 0 && nullo != descrittore) {
            ::dup2(nullo, descrittore);
            ::close(nullo);
        }
    }
}

int esegui(int argc, char* argv[]) {
    apriDescrittoriChiusi();
    // Past a file size limit (ulimit -f) a write fails with its reason, which the user is told,
    // instead of ending the program.
    std::signal(SIGXFSZ, SIG_IGN);
    QStringList argomenti;
    for (int i = 0; i < argc; ++i) {
        argomenti.append(rigacomando::argomentoDi(argv[i]));
    }
    const rigacomando::Richiesta richiesta = rigacomando::leggi(argomenti);
    if (const auto* testo = std::get_if<rigacomando::Testo>(&richiesta)) {
        return scriviUscita(testo->testo);
    }
    if (const auto* errore = std::get_if<rigacomando::Errore>(&richiesta)) {
        scrivi(stderr, errore->messaggio + "\n");
        return kArgomentiNonValidi;
    }
    if (const auto* op = std::get_if<rigacomando::Operazioni>(&richiesta)) {
        return scriviOperazioni(*op);
    }
    if (const auto rifiuto = rifiutaUscita(richiesta)) {
        return *rifiuto;
    }
#ifdef NUMERELLO_STAMPA_A_PARTE
    // Worksheets are printed by the printing part, loaded only for them.
    if (std::holds_alternative<rigacomando::Scheda>(richiesta) ||
        std::holds_alternative<rigacomando::Ristampa>(richiesta)) {
        return parti::esegui(parti::Parte::stampa, argc, argv);
    }
#else
    if (const auto* scheda = std::get_if<rigacomando::Scheda>(&richiesta)) {
        const Foglio foglio = foglioDi(*scheda);
        if (const auto motivo = lavoro::cambioImpossibile(foglio)) {
            scrivi(stderr, "numerello scheda: " + *motivo + "\n");
            return kArgomentiNonValidi;
        }
        return stampa(foglio, scheda->uscita);
    }
    if (const auto* ristampa = std::get_if<rigacomando::Ristampa>(&richiesta)) {
        return stampa(ristampa->foglio, ristampa->uscita);
    }
#endif
    return kFatto;
}

}  // namespace numerello::comandi
