// SPDX-License-Identifier: GPL-3.0-or-later
#include "interruzione.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

#include "temporanei.h"

namespace numerello {

namespace {

constexpr int kSegnali[] = {SIGTERM, SIGINT, SIGHUP, SIGQUIT};

/// The first signal that came; it decides the exit status.
volatile std::sig_atomic_t arrivato = 0;
/// Set once the program has seen the first signal and a job is winding down: a further
/// signal only repeats the request.
volatile std::sig_atomic_t soloRipete = 0;
int coppia[2] = {-1, -1};
Interruzione* istanza = nullptr;
/// Jobs running now.
int lavori = 0;

/// Ends the program at once with the first signal's status, removing the temporary files of
/// the jobs first. Only what is safe in a signal handler.
[[noreturn]] void fineImmediata() {
    temporanei::togliRegistrati();
    ::_exit(128 + static_cast<int>(arrivato));
}

/// The signal handler does only what is safe there: note the first signal and wake the event
/// loop. A second signal that comes while the program has not answered the first (it is busy,
/// or a command runs without an event loop) ends it at once, without leaving files behind.
extern "C" void gestore(int numero) {
    if (arrivato == 0) {
        arrivato = numero;
        const char byte = static_cast<char>(numero);
        [[maybe_unused]] const auto scritti = ::write(coppia[0], &byte, 1);
        return;
    }
    if (soloRipete == 0) {
        fineImmediata();
    }
}

/// Catches the signals; the handler stays in place for the life of the program. A signal that
/// was ignored when the program started stays ignored, as whoever started it asked: nohup
/// ignores SIGHUP, a shell starts its background jobs with SIGINT and SIGQUIT ignored. Nothing
/// before this sets their handling, so what is found here is what the program was given.
void arma() {
    struct sigaction azione {};
    azione.sa_handler = gestore;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    for (const int segnale : kSegnali) {
        struct sigaction data {};
        if (::sigaction(segnale, nullptr, &data) == 0 && data.sa_handler == SIG_IGN) {
            continue;
        }
        ::sigaction(segnale, &azione, nullptr);
    }
}

}  // namespace

Interruzione& Interruzione::installa() {
    if (istanza == nullptr) {
        istanza = new Interruzione;
    }
    return *istanza;
}

Interruzione::Interruzione() : QObject(QCoreApplication::instance()) {
    if (::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, coppia) != 0) {
        return;
    }
    notifica_ = new QSocketNotifier(coppia[1], QSocketNotifier::Read, this);
    connect(notifica_, &QSocketNotifier::activated, this, &Interruzione::arrivata);
    arma();
}

bool Interruzione::chiesta() {
    return arrivato != 0;
}

int Interruzione::codice() {
    return 128 + static_cast<int>(arrivato);
}

void Interruzione::dimentica() {
    arrivato = 0;
    soloRipete = 0;
    if (istanza != nullptr) {
        istanza->annunciata_ = false;
    }
}

void Interruzione::arrivata() {
    char byte = 0;
    [[maybe_unused]] const auto letti = ::read(coppia[1], &byte, 1);
    if (annunciata_) {
        // Already on the way out: a further signal ends the program at once.
        return;
    }
    if (lavori == 0) {
        annuncia();
    } else {
        // While a job winds down, a further signal only repeats the request.
        soloRipete = 1;
    }
}

void Interruzione::annuncia() {
    if (annunciata_) {
        return;
    }
    annunciata_ = true;
    soloRipete = 0;
    // Queued, so that whoever is on the stack (a job that has just stopped) finishes first.
    QMetaObject::invokeMethod(
        this, [this] { emit uscita(codice()); }, Qt::QueuedConnection);
}

Interruzione::Lavoro::Lavoro() {
    ++lavori;
}

Interruzione::Lavoro::~Lavoro() {
    --lavori;
    if (lavori == 0 && istanza != nullptr && chiesta()) {
        istanza->annuncia();
    }
}

}  // namespace numerello
