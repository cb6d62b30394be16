// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporanei.h"

#include <fcntl.h>
#include <unistd.h>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <array>
#include <atomic>
#include <cerrno>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "nometemporaneo.h"

namespace numerello::temporanei {

namespace {

/// Temporary files that a hard end removes: their paths, readable from the signal handler.
struct Posto {
    std::atomic<bool> usato{false};
    char percorso[PATH_MAX] = {};
};
static_assert(std::atomic<bool>::is_always_lock_free);
std::array<Posto, 8> posti;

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

}  // namespace

Registrato::Registrato(const QString& file) {
    const QByteArray percorso = QFile::encodeName(file);
    if (percorso.size() >= PATH_MAX) {
        return;
    }
    for (std::size_t i = 0; i < posti.size(); ++i) {
        Posto& posto = posti[i];
        if (posto.usato.load()) {
            continue;
        }
        std::memcpy(posto.percorso, percorso.constData(),
                    static_cast<std::size_t>(percorso.size()));
        posto.percorso[percorso.size()] = '\0';
        posto.usato.store(true);
        posto_ = static_cast<int>(i);
        return;
    }
}

Registrato::~Registrato() {
    if (posto_ >= 0) {
        posti[static_cast<std::size_t>(posto_)].usato.store(false);
    }
}

void togliRegistrati() noexcept {
    for (Posto& posto : posti) {
        if (posto.usato.load()) {
            ::unlink(posto.percorso);
        }
    }
}

Temporaneo::~Temporaneo() {
    if (descrittore >= 0) {
        ::close(descrittore);
    }
    if (!nome.isEmpty()) {
        ::unlink(nome.constData());
    }
}

void Temporaneo::tieni() {
    nome.clear();
    daTogliere.reset();
}

int apriTemporaneo(Temporaneo& temporaneo, const QByteArray& percorsoCartella, bool senzaNome) {
    togliAvanzi(QFile::decodeName(percorsoCartella));
    if (senzaNome) {
        // Linux makes a file that never has a name; elsewhere it is named and unlinked at once.
        temporaneo.descrittore =
            ::open(percorsoCartella.constData(), O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (temporaneo.descrittore >= 0) {
            return 0;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return errno;
        }
    }
    QByteArray modello =
        percorsoCartella + '/' + QByteArray::fromStdString(modelloNome(::getpid()));
    temporaneo.descrittore = ::mkostemps(modello.data(), 4, O_CLOEXEC);
    if (temporaneo.descrittore < 0) {
        return errno;
    }
    if (senzaNome) {
        ::unlink(modello.constData());
        return 0;
    }
    temporaneo.nome = modello;
    temporaneo.daTogliere.emplace(QFile::decodeName(modello));
    return 0;
}

}  // namespace numerello::temporanei
