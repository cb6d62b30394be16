// SPDX-License-Identifier: GPL-3.0-or-later
#include "temporanei.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDateTime>
#include <QFile>
#include <QRegularExpression>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdlib>
#include <cstring>

namespace numerello::temporanei {

namespace {

/// How every name of a job's temporary file starts.

/// Temporary files that a hard end removes: their folders and names, readable from the signal
/// handler.
struct Posto {
    std::atomic<bool> usato{false};
    int cartella = -1;
    char nome[NAME_MAX + 1] = {};
};
static_assert(std::atomic<bool>::is_always_lock_free);
std::array<Posto, 8> posti;

/// The names of the jobs' temporary files: ".numerello-<process>-XXXXXX.pdf" (older versions
/// wrote ".numerello-XXXXXX.pdf").
const QRegularExpression& formaNomeTemporaneo() {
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

/// Removes the temporary files that jobs of this user left in the open folder `cartella` when
/// they were ended the hard way (SIGKILL, a power cut): those of a process that no longer runs,
/// or that were last written before the process now running under that number started. A file
/// with no process number is stale when it is older than this process. A file written in the
/// last minute is left alone whatever its number says: a job writes its file page by page, and
/// in a folder shared over the network the process may run on another computer. Only regular
/// files of this user are removed, as they are found in the folder: never through a link.
void togliAvanzi(int cartella) {
    static const std::int64_t avvioNostro =
        avvioProcesso(::getpid()).value_or(QDateTime::currentSecsSinceEpoch());
    // A file written in the same second as a start is left alone.
    constexpr std::int64_t kMargine = 2;
    constexpr std::int64_t kAppenaScritto = 60;
    const std::int64_t adesso = QDateTime::currentSecsSinceEpoch();
    const int lettura = ::openat(cartella, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (lettura < 0) {
        return;
    }
    DIR* elenco = ::fdopendir(lettura);
    if (elenco == nullptr) {
        ::close(lettura);
        return;
    }
    while (const dirent* voce = ::readdir(elenco)) {
        const char* nomeFile = voce->d_name;
        if (std::string_view(nomeFile).substr(0, kInizioNome.size()) != kInizioNome) {
            continue;
        }
        const auto nome = formaNomeTemporaneo().match(QString::fromLatin1(nomeFile));
        struct stat stato {};
        if (!nome.hasMatch() || ::fstatat(cartella, nomeFile, &stato, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(stato.st_mode) || stato.st_uid != ::geteuid()) {
            continue;
        }
        const std::int64_t scritto = stato.st_mtim.tv_sec;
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
            ::unlinkat(cartella, nomeFile, 0);
        }
    }
    ::closedir(elenco);
}

/// Six random letters and digits.
std::string casuali() {
    static constexpr std::string_view kSimboli =
        "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
    std::array<unsigned char, 6> byte{};
    if (::getrandom(byte.data(), byte.size(), 0) != static_cast<ssize_t>(byte.size())) {
        // No random source yet (early at boot): the clock and a counter, which the exclusive
        // creation makes safe anyway.
        static std::atomic<std::uint64_t> contatore{0};
        std::uint64_t x = static_cast<std::uint64_t>(
                              std::chrono::steady_clock::now().time_since_epoch().count()) ^
                          (contatore.fetch_add(1) * 0x9E3779B97F4A7C15ULL);
        for (unsigned char& b : byte) {
            b = static_cast<unsigned char>(x);
            x = (x >> 8) | (x << 56);
        }
    }
    std::string testo;
    for (const unsigned char b : byte) {
        testo += kSimboli[b % kSimboli.size()];
    }
    return testo;
}

}  // namespace

Registrato::Registrato(int cartella, const QByteArray& nome) {
    if (nome.size() > NAME_MAX) {
        return;
    }
    for (std::size_t i = 0; i < posti.size(); ++i) {
        Posto& posto = posti[i];
        if (posto.usato.load()) {
            continue;
        }
        posto.cartella = cartella;
        std::memcpy(posto.nome, nome.constData(), static_cast<std::size_t>(nome.size()));
        posto.nome[nome.size()] = '\0';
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
            ::unlinkat(posto.cartella, posto.nome, 0);
        }
    }
}

Temporaneo::~Temporaneo() {
    // Its name is removed only while it is still this file: what someone else put in its
    // place is theirs.
    if (!nome.isEmpty() && alSuoPosto()) {
        ::unlinkat(cartella, nome.constData(), 0);
    }
    daTogliere.reset();
    if (descrittore >= 0) {
        ::close(descrittore);
    }
    if (cartella >= 0) {
        ::close(cartella);
    }
}

void Temporaneo::tieni() {
    nome.clear();
    daTogliere.reset();
}

bool Temporaneo::alSuoPosto() const {
    struct stat file {};
    struct stat voce {};
    return !nome.isEmpty() && ::fstat(descrittore, &file) == 0 &&
           ::fstatat(cartella, nome.constData(), &voce, AT_SYMLINK_NOFOLLOW) == 0 &&
           file.st_dev == voce.st_dev && file.st_ino == voce.st_ino;
}

QByteArray Temporaneo::percorso() const {
    return percorsoCartella + '/' + nome;
}

int apriTemporaneo(Temporaneo& temporaneo, const QByteArray& cartella, bool senzaNome) {
    temporaneo.percorsoCartella = cartella;
    // The folder as it is named now (a link among its parents is the user's own choice); from
    // here on the job works inside it, whatever its name comes to mean.
    temporaneo.cartella =
        ::open(temporaneo.percorsoCartella.constData(), O_PATH | O_DIRECTORY | O_CLOEXEC);
    if (temporaneo.cartella < 0) {
        return errno;
    }
    togliAvanzi(temporaneo.cartella);
    if (senzaNome) {
        // Linux makes a file that never has a name; elsewhere it is named and unlinked at once.
        temporaneo.descrittore =
            ::openat(temporaneo.cartella, ".", O_TMPFILE | O_RDWR | O_CLOEXEC, 0600);
        if (temporaneo.descrittore >= 0) {
            return 0;
        }
        if (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL) {
            return errno;
        }
    }
    // A new name each time, made here and never taken over: O_EXCL fails on anything already
    // there, a dangling link included.
    constexpr int kTentativi = 100;
    for (int tentativo = 0; tentativo < kTentativi; ++tentativo) {
        const std::string nome = nomeTemporaneo(::getpid(), casuali());
        temporaneo.descrittore = ::openat(temporaneo.cartella, nome.c_str(),
                                          O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (temporaneo.descrittore < 0) {
            if (errno == EEXIST) {
                continue;
            }
            return errno;
        }
        if (senzaNome) {
            ::unlinkat(temporaneo.cartella, nome.c_str(), 0);
            return 0;
        }
        temporaneo.nome = QByteArray::fromStdString(nome);
        temporaneo.daTogliere.emplace(temporaneo.cartella, temporaneo.nome);
        return 0;
    }
    return EEXIST;
}

}  // namespace numerello::temporanei
