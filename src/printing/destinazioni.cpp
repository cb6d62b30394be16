// SPDX-License-Identifier: GPL-3.0-or-later
#include "destinazioni.h"

#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QPdfWriter>
#include <QRegularExpression>
#include <QTemporaryFile>
#include <filesystem>
#include <optional>
#include <system_error>

#include "interruzione.h"
#include "invio.h"
#include "stampanteqt.h"

namespace numerello::destinazioni {

namespace {

/// Whether a PDF file was written to its end.
bool pdfCompleto(const QString& percorso) {
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly) || file.size() < 16) {
        return false;
    }
    file.seek(file.size() - std::min<qint64>(file.size(), 32));
    return file.readAll().contains("%%EOF");
}

/// The names of the jobs' temporary files: ".numerello-<process>-XXXXXX.pdf" (older versions
/// wrote ".numerello-XXXXXX.pdf").
const QRegularExpression& nomeTemporaneo() {
    static const QRegularExpression nome(
        QStringLiteral("^\\.numerello-(?:(\\d+)-)?[A-Za-z0-9]{6}\\.pdf$"));
    return nome;
}

/// When a process started, in seconds since the epoch; nullopt when it does not run.
std::optional<std::int64_t> avvioProcesso(pid_t processo) {
    QFile stato(QStringLiteral("/proc/%1/stat").arg(processo));
    if (!stato.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    // The start is the 22nd field, the 20th after the name in brackets (which may hold blanks).
    const QByteArray testo = stato.readAll();
    const QList<QByteArray> campi = testo.mid(testo.lastIndexOf(')') + 2).split(' ');
    QFile sistema(QStringLiteral("/proc/stat"));
    if (campi.size() < 20 || !sistema.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    std::int64_t accensione = 0;
    for (const QByteArray& riga : sistema.readAll().split('\n')) {
        if (riga.startsWith("btime ")) {
            accensione = riga.mid(6).trimmed().toLongLong();
        }
    }
    const long scatti = sysconf(_SC_CLK_TCK);
    return accensione + campi[19].toLongLong() / (scatti > 0 ? scatti : 100);
}

/// Removes the temporary files that jobs of this user left in `cartella` when they were
/// ended the hard way (SIGKILL, a power cut): those of a process that no longer runs, or that
/// were last written before the process now running under that number started. A file with
/// no process number is stale when it is older than this process. A file written in the last
/// minute is left alone whatever its number says: a job writes its file page by page, and in a
/// folder shared over the network the process may run on another computer.
void togliAvanzi(const QString& cartella) {
    static const std::int64_t avvioNostro =
        avvioProcesso(::getpid()).value_or(QDateTime::currentSecsSinceEpoch());
    // A file written in the same second as a start is left alone.
    constexpr std::int64_t kMargine = 2;
    constexpr std::int64_t kAppenaScritto = 60;
    const std::int64_t adesso = QDateTime::currentSecsSinceEpoch();
    const QDir dir(cartella);
    for (const QFileInfo& info : dir.entryInfoList({QStringLiteral(".numerello-*.pdf")},
                                                   QDir::Files | QDir::Hidden | QDir::System)) {
        const auto nome = nomeTemporaneo().match(info.fileName());
        if (!nome.hasMatch() || info.isSymLink() || info.ownerId() != ::geteuid()) {
            continue;
        }
        const std::int64_t scritto = info.lastModified().toSecsSinceEpoch();
        if (scritto + kAppenaScritto > adesso) {
            continue;
        }
        std::optional<std::int64_t> avvio = avvioNostro;
        if (!nome.captured(1).isEmpty()) {
            const pid_t processo = nome.captured(1).toInt();
            if (processo == ::getpid()) {
                continue;
            }
            avvio = avvioProcesso(processo);
        }
        if (!avvio || scritto + kMargine < *avvio) {
            QFile::remove(info.filePath());
        }
    }
}

/// Why `file`, which is there already, must not be replaced by the PDF; empty when it may be
/// (or is not there). Only a regular file that may be written is replaced: never a symbolic
/// link (it would be broken, and in a shared folder it may have been put there to lead
/// elsewhere), a device, a FIFO, or a file protected from writing, also for root.
QString nonSostituibile(const QByteArray& percorso, struct stat& stato) {
    if (::lstat(percorso.constData(), &stato) != 0) {
        return {};
    }
    if (S_ISLNK(stato.st_mode)) {
        return QStringLiteral("\u00e8 un collegamento simbolico");
    }
    if (!S_ISREG(stato.st_mode)) {
        return QStringLiteral("non \u00e8 un file normale");
    }
    if ((stato.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
        ::access(percorso.constData(), W_OK) != 0) {
        return QStringLiteral("\u00e8 protetto dalla scrittura");
    }
    return {};
}

/// Whether the file system of `cartella` has (next to) no room left: a document that came out
/// incomplete while its partial file still takes the rest of the space.
bool discoPieno(const QString& cartella) {
    constexpr std::uint64_t kQuasiNiente = 1024 * 1024;
    struct statvfs spazio {};
    if (::statvfs(QFile::encodeName(cartella).constData(), &spazio) != 0) {
        return false;
    }
    return static_cast<std::uint64_t>(spazio.f_bavail) * spazio.f_frsize < kQuasiNiente;
}

/// A job's temporary PDF: removed when the job is done with it, and also when a second signal
/// ends the program at once.
struct Temporaneo {
    std::optional<Interruzione::DaTogliere> daTogliere;
    QTemporaryFile file;
};

/// Draws the job into a new temporary PDF file in `cartella`; on success `temporaneo` holds
/// the complete document.
Resoconto pdfTemporaneo(Temporaneo& temporaneo, const QString& cartella, const Foglio& foglio,
                        const QPageSize& formato, const lavoro::Avanzamento& avanzamento) {
    togliAvanzi(cartella);
    temporaneo.file.setFileTemplate(cartella +
                                    QStringLiteral("/.numerello-%1-XXXXXX.pdf").arg(::getpid()));
    if (!temporaneo.file.open()) {
        return {EsitoDestinazione::nonScrivibile, QDir::toNativeSeparators(cartella),
                temporaneo.file.errorString()};
    }
    temporaneo.daTogliere.emplace(temporaneo.file.fileName());
    temporaneo.file.close();

    Resoconto risultato;
    {
        // 1200 dots per inch, as Qt's printers draw PDF files in high resolution.
        constexpr int kRisoluzione = 1200;
        QPdfWriter pdf(temporaneo.file.fileName());
        pdf.setResolution(kRisoluzione);
        pdf.setTitle(titoloLavoro());
        pdf.setCreator(QStringLiteral("Numerello"));
        pdf.setPageLayout(StampanteQt::impaginazione(formato));
        risultato = disegna(pdf, foglio, avanzamento, false);
    }
    if (risultato.esito == EsitoDestinazione::fatto && !pdfCompleto(temporaneo.file.fileName())) {
        risultato.esito = EsitoDestinazione::guasto;
    }
    if (risultato.esito == EsitoDestinazione::guasto && discoPieno(cartella)) {
        risultato.dettaglio = QDir::toNativeSeparators(cartella);
        risultato.motivo = QStringLiteral("il disco \u00e8 pieno");
    }
    return risultato;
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
    return formato.isValid() ? formato : QPageSize(QPageSize::A4);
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
    const lavoro::EsitoStampa esito = lavoro::stampaFoglio(stampante, daDisegnare, avanzamento);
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
            risultato.esito = esito == lavoro::EsitoStampa::annullato ? EsitoDestinazione::annullato
                                                                      : EsitoDestinazione::guasto;
            break;
    }
    return risultato;
}

Resoconto salvaPdf(const Foglio& foglio, const QString& file, const QPageSize& formato,
                   const lavoro::Avanzamento& avanzamento) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    const QByteArray bersaglio = QFile::encodeName(file);
    struct stat vecchio {};
    // Refused before the work, and once more when the document takes its place.
    if (const QString motivo = nonSostituibile(bersaglio, vecchio); !motivo.isEmpty()) {
        return {EsitoDestinazione::nonSalvato, QDir::toNativeSeparators(file), motivo};
    }
    // Drawn beside the target and renamed when complete: the rename stays on one file system.
    Temporaneo temporaneo;
    Resoconto risultato =
        pdfTemporaneo(temporaneo, QFileInfo(file).absolutePath(), foglio, formato, avanzamento);
    if (risultato.esito != EsitoDestinazione::fatto) {
        return risultato;
    }
    const QByteArray nuovo = QFile::encodeName(temporaneo.file.fileName());
    vecchio = {};
    if (const QString motivo = nonSostituibile(bersaglio, vecchio); !motivo.isEmpty()) {
        return {EsitoDestinazione::nonSalvato, QDir::toNativeSeparators(file), motivo,
                risultato.pagine};
    }
    const bool sostituisce = S_ISREG(vecchio.st_mode);
    // A file that is replaced keeps its permissions and, where the system allows, its owner; a
    // new one can be read by everyone and written by its owner.
    if (sostituisce) {
        [[maybe_unused]] const int proprietario =
            ::chown(nuovo.constData(), vecchio.st_uid, vecchio.st_gid);
    }
    ::chmod(nuovo.constData(), sostituisce ? vecchio.st_mode & 07777 : 0644);
    std::error_code errore;
    std::filesystem::rename(nuovo.toStdString(), bersaglio.toStdString(), errore);
    if (errore) {
        return {EsitoDestinazione::nonSalvato, QDir::toNativeSeparators(file),
                QString::fromLocal8Bit(errore.message()), risultato.pagine};
    }
    temporaneo.file.setAutoRemove(false);
    temporaneo.daTogliere.reset();
    risultato.dettaglio = QDir::toNativeSeparators(file);
    return risultato;
}

Resoconto stampa(const Foglio& foglio, const QString& coda, const QPageSize& formato,
                 const lavoro::Avanzamento& avanzamento) {
    if (numeroCopie(foglio) == 0) {
        return {EsitoDestinazione::nienteCopie, {}, {}};
    }
    Temporaneo temporaneo;
    Resoconto risultato = pdfTemporaneo(temporaneo, QDir::tempPath(), foglio, formato, avanzamento);
    if (risultato.esito != EsitoDestinazione::fatto) {
        return risultato;
    }
    const QString rifiuto = ganciCoda().invia(coda, temporaneo.file.fileName(), titoloLavoro());
    if (!rifiuto.isEmpty()) {
        return {EsitoDestinazione::rifiutato, coda, rifiuto, risultato.pagine};
    }
    risultato.dettaglio = coda;
    return risultato;
}

}  // namespace numerello::destinazioni
