// SPDX-License-Identifier: GPL-3.0-or-later
#include "destinazioni.h"

#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QIODevice>
#include <QPdfWriter>
#include <cerrno>
#include <climits>
#include <filesystem>
#include <system_error>
#include <vector>

#include "interruzione.h"
#include "invio.h"
#include "motivi.h"
#include "nometemporaneo.h"
#include "stampanteqt.h"
#include "temporanei.h"

namespace numerello::destinazioni {

namespace {

using temporanei::apriTemporaneo;
using temporanei::Temporaneo;

/// Whether the PDF in the open file `descrittore` was written to its end.
bool pdfCompleto(int descrittore) {
    struct stat stato {};
    if (::fstat(descrittore, &stato) != 0 || stato.st_size < 16) {
        return false;
    }
    constexpr off_t kCoda = 32;
    char coda[kCoda] = {};
    const ssize_t letti =
        ::pread(descrittore, coda, sizeof coda, stato.st_size - std::min(stato.st_size, kCoda));
    return letti > 0 && QByteArray(coda, letti).contains("%%EOF");
}

/// The PDF writer's output: an open file written straight through, which keeps the system's
/// error number when a write fails (a full disk, a file size limit).
class Scrittura final : public QIODevice {
  public:
    explicit Scrittura(int descrittore) : descrittore_(descrittore) {
        QIODevice::open(QIODevice::WriteOnly | QIODevice::Unbuffered);
    }
    ~Scrittura() override { QIODevice::close(); }
    Scrittura(const Scrittura&) = delete;
    Scrittura& operator=(const Scrittura&) = delete;

    /// The error number of the first write that failed, or 0.
    int errore() const { return errore_; }
    bool isSequential() const override { return true; }

  protected:
    qint64 readData(char* /*dati*/, qint64 /*quanti*/) override { return -1; }
    qint64 writeData(const char* dati, qint64 quanti) override {
        if (errore_ != 0) {
            return -1;
        }
        qint64 scritti = 0;
        while (scritti < quanti) {
            const ssize_t n =
                ::write(descrittore_, dati + scritti, static_cast<std::size_t>(quanti - scritti));
            if (n < 0 && errno == EINTR) {
                continue;
            }
            if (n <= 0) {
                errore_ = n < 0 ? errno : EIO;
                return -1;
            }
            scritti += n;
        }
        return quanti;
    }

  private:
    int descrittore_;
    int errore_ = 0;
};

/// Why `nome` in the open folder `cartella`, which is there already, must not be replaced by
/// the PDF; empty when it may be (or is not there). Only a regular file that may be written is
/// replaced: never a symbolic link (it would be broken, and in a shared folder it may have been
/// put there to lead elsewhere), a device, a FIFO, or a file protected from writing, also for
/// root.
QString nonSostituibile(int cartella, const QByteArray& nome, struct stat& stato) {
    if (::fstatat(cartella, nome.constData(), &stato, AT_SYMLINK_NOFOLLOW) != 0) {
        return {};
    }
    if (S_ISLNK(stato.st_mode)) {
        return QStringLiteral("\u00e8 un collegamento simbolico");
    }
    if (!S_ISREG(stato.st_mode)) {
        return QStringLiteral("non \u00e8 un file normale");
    }
    if ((stato.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::faccessat(cartella, nome.constData(), W_OK, AT_SYMLINK_NOFOLLOW) != 0) {
        return QStringLiteral("\u00e8 protetto dalla scrittura");
    }
    return {};
}

/// The same for the path `percorso`, before the work starts.
QString nonSostituibile(const QByteArray& percorso, struct stat& stato) {
    return nonSostituibile(AT_FDCWD, percorso, stato);
}

/// Whether the file system of `cartella` has (next to) no room left: a document that came out
/// incomplete while its partial file still takes the rest of the space.
bool discoPieno(const QByteArray& cartella) {
    constexpr std::uint64_t kQuasiNiente = 1024 * 1024;
    struct statvfs spazio {};
    if (::statvfs(cartella.constData(), &spazio) != 0) {
        return false;
    }
    return static_cast<std::uint64_t>(spazio.f_bavail) * spazio.f_frsize < kQuasiNiente;
}

QString motivoDi(int numero) {
    return QString::fromStdString(motivoDiSistema(numero));
}

/// A folder or file as the messages name it: from the root where the working folder can be
/// known, otherwise as it was given; its bytes untouched.
QByteArray percorsoDetto(const QByteArray& percorso) {
    namespace fs = std::filesystem;
    std::error_code errore;
    const fs::path intero = fs::absolute(fs::path(percorso.toStdString()), errore);
    if (errore) {
        return percorso;
    }
    std::string pulito = intero.lexically_normal().native();
    while (pulito.size() > 1 && pulito.ends_with('/')) {
        pulito.pop_back();
    }
    return QByteArray::fromStdString(pulito);
}

/// The folder of a file's path as given: "." for a bare name.
QByteArray cartellaDi(const QByteArray& file) {
    const std::filesystem::path cartella = std::filesystem::path(file.toStdString()).parent_path();
    return cartella.empty() ? QByteArray(".") : QByteArray::fromStdString(cartella.native());
}

/// A failure at a folder or file: both ways of naming it.
void nomina(Resoconto& risultato, const QByteArray& percorso) {
    risultato.percorso = percorsoDetto(percorso);
    risultato.dettaglio = QDir::toNativeSeparators(QFile::decodeName(risultato.percorso));
}

/// Draws the job into a new temporary PDF file in `cartella` (one without a name for
/// `senzaNome`); on success `temporaneo` holds the complete document. A write that fails stops
/// the job at the next copy, with the system's reason.
Resoconto pdfTemporaneo(Temporaneo& temporaneo, const QByteArray& cartella, bool senzaNome,
                        const Foglio& foglio, const QPageSize& formato,
                        const lavoro::Avanzamento& avanzamento) {
    if (const int errore = apriTemporaneo(temporaneo, cartella, senzaNome); errore != 0) {
        Resoconto rifiuto{EsitoDestinazione::nonScrivibile, {}, motivoDi(errore)};
        rifiuto.errore = errore;
        nomina(rifiuto, cartella);
        return rifiuto;
    }

    Resoconto risultato;
    Scrittura scrittura(temporaneo.descrittore);
    const lavoro::Avanzamento controllato = [&](std::int64_t copia) {
        return scrittura.errore() == 0 && (!avanzamento || avanzamento(copia));
    };
    {
        // 1200 dots per inch, as Qt's printers draw PDF files in high resolution.
        constexpr int kRisoluzione = 1200;
        QPdfWriter pdf(&scrittura);
        pdf.setResolution(kRisoluzione);
        pdf.setTitle(titoloLavoro());
        pdf.setCreator(QStringLiteral("Numerello"));
        pdf.setPageLayout(StampanteQt::impaginazione(formato));
        risultato = disegna(pdf, foglio, controllato, false);
    }
    if (scrittura.errore() != 0) {
        risultato.esito = EsitoDestinazione::guasto;
        risultato.errore = scrittura.errore();
    } else if (risultato.esito == EsitoDestinazione::fatto &&
               !pdfCompleto(temporaneo.descrittore)) {
        risultato.esito = EsitoDestinazione::guasto;
    }
    if (risultato.esito == EsitoDestinazione::guasto && risultato.errore == 0 &&
        discoPieno(cartella)) {
        risultato.errore = ENOSPC;
    }
    if (risultato.errore != 0) {
        nomina(risultato, cartella);
        risultato.motivo = motivoDi(risultato.errore);
    }
    return risultato;
}

/// Copies the finished document in `da` to `a` in pieces, checking between them whether a
/// signal asked the job to stop: a reader that takes its time does not hold the program.
Resoconto copia(int da, int a, Resoconto risultato) {
    struct stat stato {};
    const bool pipe =
        ::fstat(a, &stato) == 0 && (S_ISFIFO(stato.st_mode) || S_ISSOCK(stato.st_mode));
    // Into a pipe, once poll says it has room, a piece of PIPE_BUF bytes goes without waiting.
    constexpr std::size_t kPezzo = 64 * 1024;
    const std::size_t pezzo = pipe ? std::size_t{PIPE_BUF} : kPezzo;
    std::vector<char> memoria(kPezzo);
    if (::lseek(da, 0, SEEK_SET) != 0) {
        risultato.esito = EsitoDestinazione::guasto;
        return risultato;
    }
    const auto fermato = [&risultato] {
        risultato.esito = EsitoDestinazione::annullato;
        return risultato;
    };
    for (;;) {
        if (Interruzione::chiesta()) {
            return fermato();
        }
        const ssize_t letti = ::read(da, memoria.data(), pezzo);
        if (letti < 0 && errno == EINTR) {
            continue;
        }
        if (letti < 0) {
            risultato.esito = EsitoDestinazione::guasto;
            risultato.errore = errno;
            risultato.motivo = motivoDi(errno);
            return risultato;
        }
        if (letti == 0) {
            return risultato;
        }
        for (std::size_t fatti = 0; fatti < static_cast<std::size_t>(letti);) {
            if (Interruzione::chiesta()) {
                return fermato();
            }
            pollfd attesa{a, POLLOUT, 0};
            constexpr int kAttesaMs = 200;
            const int pronti = ::poll(&attesa, 1, kAttesaMs);
            if (pronti == 0 || (pronti < 0 && errno == EINTR)) {
                continue;
            }
            // Ready, or in error: the write says which error.
            const ssize_t scritti =
                ::write(a, memoria.data() + fatti, static_cast<std::size_t>(letti) - fatti);
            if (scritti < 0 && (errno == EINTR || errno == EAGAIN)) {
                continue;
            }
            if (scritti <= 0) {
                risultato.esito = EsitoDestinazione::nonSalvato;
                risultato.errore = scritti < 0 ? errno : EIO;
                risultato.motivo = motivoDi(risultato.errore);
                return risultato;
            }
            risultato.iniziato = true;
            fatti += static_cast<std::size_t>(scritti);
        }
    }
}

}  // namespace

QMarginsF marginiMinimi(const QPagedPaintDevice& dispositivo) {
    QPageLayout layout = dispositivo.pageLayout();
    layout.setUnits(QPageLayout::Millimeter);
    return layout.minimumMargins();
}

QString titoloLavoro() {
    return QStringLiteral("Numerello - operazioni");
}

QPageSize formatoDi(const QString& coda) {
    QPageSize formato = coda.isEmpty() ? QPageSize() : formatoCoda(coda);
    return formato.isValid() ? formato : formatoLocale();
}

bool anteprimaParziale(const Foglio& foglio) {
    Foglio anteprima = foglio;
    anteprima.primeCopie = kCopieAnteprima;
    return copieDisegnate(anteprima) != numeroCopie(foglio);
}

Resoconto disegna(QPagedPaintDevice& dispositivo, const Foglio& foglio,
                  const lavoro::Avanzamento& avanzamento, bool anteprima,
                  const StampanteQt::Lavorazione& lavorazione) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    Foglio daDisegnare = foglio;
    if (anteprima) {
        daDisegnare.primeCopie = kCopieAnteprima;
    }
    // Whatever paper the printer was given, the sheets keep their own margins.
    dispositivo.setPageLayout(StampanteQt::impaginazione(dispositivo.pageLayout().pageSize(),
                                                         marginiMinimi(dispositivo)));
    StampanteQt stampante(dispositivo, lavorazione);
    // Stopped only when the callback said so: a printer that fails while the keys are drawn
    // (a full disk) is a failure, whatever the job calls it.
    bool fermato = false;
    const lavoro::Avanzamento osservato = [&](std::int64_t copia) {
        fermato = avanzamento && !avanzamento(copia);
        return !fermato;
    };
    const lavoro::EsitoStampa esito = lavoro::stampaFoglio(stampante, daDisegnare, osservato);
    Resoconto risultato;
    risultato.pagine = stampante.pagine();
    switch (esito) {
        case lavoro::EsitoStampa::completato:
            risultato.esito = EsitoDestinazione::fatto;
            break;
        case lavoro::EsitoStampa::annullato:
        case lavoro::EsitoStampa::guasto:
            // A print preview records its pages as pictures; aborting it would free them twice
            // (once on abort, once when the preview takes them), so a stopped preview keeps the
            // pages drawn so far.
            if (anteprima) {
                stampante.fineDocumento();
            } else {
                stampante.interrompi();
            }
            risultato.esito = esito == lavoro::EsitoStampa::annullato && fermato
                                  ? EsitoDestinazione::annullato
                                  : EsitoDestinazione::guasto;
            break;
    }
    return risultato;
}

Resoconto salvaPdf(const Foglio& foglio, const QByteArray& bersaglio, const QPageSize& formato,
                   const lavoro::Avanzamento& avanzamento) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    const QString file = QFile::decodeName(bersaglio);
    struct stat vecchio {};
    // Refused before the work, and once more when the document takes its place.
    if (const QString motivo = nonSostituibile(bersaglio, vecchio); !motivo.isEmpty()) {
        Resoconto rifiuto{EsitoDestinazione::nonSalvato, QDir::toNativeSeparators(file), motivo};
        rifiuto.percorso = bersaglio;
        return rifiuto;
    }
    // Drawn beside the target and renamed when complete: the rename stays on one file system.
    Temporaneo temporaneo;
    // The folder as given: a relative one is taken from the working folder, not from its name
    // read as text.
    Resoconto risultato =
        pdfTemporaneo(temporaneo, cartellaDi(bersaglio), false, foglio, formato, avanzamento);
    if (risultato.esito != EsitoDestinazione::fatto) {
        return risultato;
    }
    // From here on everything happens inside the folder the document was drawn in, and to the
    // document through its descriptor: whoever may write the folder may have put a link in the
    // place of either name meanwhile, and a link is never followed.
    const QByteArray nomeBersaglio =
        QByteArray::fromStdString(std::filesystem::path(bersaglio.toStdString()).filename());
    vecchio = {};
    if (const QString motivo = nonSostituibile(temporaneo.cartella, nomeBersaglio, vecchio);
        !motivo.isEmpty()) {
        Resoconto rifiuto{EsitoDestinazione::nonSalvato, QDir::toNativeSeparators(file), motivo,
                          risultato.pagine};
        rifiuto.percorso = bersaglio;
        return rifiuto;
    }
    const bool sostituisce = S_ISREG(vecchio.st_mode);
    // A file that is replaced keeps its permissions and, where the system allows, its owner; a
    // new one can be read by everyone and written by its owner.
    if (sostituisce) {
        [[maybe_unused]] const int proprietario =
            ::fchown(temporaneo.descrittore, vecchio.st_uid, vecchio.st_gid);
    }
    ::fchmod(temporaneo.descrittore, sostituisce ? vecchio.st_mode & 07777 : 0644);
    // Renamed only while its name is still the document: what someone put in its place would
    // otherwise take the target's name.
    if (!temporaneo.alSuoPosto()) {
        Resoconto rifiuto{EsitoDestinazione::nonSalvato, QDir::toNativeSeparators(file),
                          QStringLiteral("il file temporaneo \u00e8 stato tolto o sostituito da "
                                         "altri durante il lavoro"),
                          risultato.pagine};
        rifiuto.percorso = bersaglio;
        return rifiuto;
    }
    if (::renameat(temporaneo.cartella, temporaneo.nome.constData(), temporaneo.cartella,
                   nomeBersaglio.constData()) != 0) {
        const int errore = errno;
        Resoconto rifiuto{EsitoDestinazione::nonSalvato, QDir::toNativeSeparators(file),
                          motivoDi(errore), risultato.pagine, errore};
        rifiuto.percorso = bersaglio;
        return rifiuto;
    }
    temporaneo.tieni();
    risultato.dettaglio = QDir::toNativeSeparators(file);
    risultato.percorso = bersaglio;
    return risultato;
}

Resoconto salvaPdf(const Foglio& foglio, const QString& file, const QPageSize& formato,
                   const lavoro::Avanzamento& avanzamento) {
    return salvaPdf(foglio, QFile::encodeName(file), formato, avanzamento);
}

Resoconto scriviPdf(const Foglio& foglio, int uscita, const QPageSize& formato,
                    const lavoro::Avanzamento& avanzamento) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    Temporaneo temporaneo;
    const Resoconto risultato =
        pdfTemporaneo(temporaneo, QByteArray::fromStdString(temporanei::cartellaTemporanea()), true,
                      foglio, formato, avanzamento);
    if (risultato.esito != EsitoDestinazione::fatto) {
        return risultato;
    }
    return copia(temporaneo.descrittore, uscita, risultato);
}

Resoconto stampa(const Foglio& foglio, const QString& coda, const QPageSize& formato,
                 const lavoro::Avanzamento& avanzamento) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    Temporaneo temporaneo;
    Resoconto risultato =
        pdfTemporaneo(temporaneo, QByteArray::fromStdString(temporanei::cartellaTemporanea()),
                      false, foglio, formato, avanzamento);
    if (risultato.esito != EsitoDestinazione::fatto) {
        return risultato;
    }
    const QString rifiuto =
        ganciCoda().invia(coda, QFile::decodeName(temporaneo.percorso()), titoloLavoro());
    if (!rifiuto.isEmpty()) {
        return {EsitoDestinazione::rifiutato, coda, rifiuto, risultato.pagine};
    }
    risultato.dettaglio = coda;
    return risultato;
}

Destinazione coda(const QString& coda, const QPageSize& formato) {
    const StatoCoda stato = ganciCoda().statoCoda(coda);
    return {Destinazione::Tipo::coda, coda, formato, stato.inPausa, stato.motivo};
}

Resoconto invia(const Foglio& foglio, const Destinazione& destinazione,
                const lavoro::Avanzamento& avanzamento) {
    switch (destinazione.tipo) {
        case Destinazione::Tipo::coda:
            return stampa(foglio, destinazione.nome, destinazione.formato, avanzamento);
        case Destinazione::Tipo::pdf:
            return salvaPdf(foglio, destinazione.file, destinazione.formato, avanzamento);
        case Destinazione::Tipo::standardOutput:
            return scriviPdf(foglio, STDOUT_FILENO, destinazione.formato, avanzamento);
    }
    return {EsitoDestinazione::guasto, {}, {}};
}

}  // namespace numerello::destinazioni
