// SPDX-License-Identifier: GPL-3.0-or-later
#include "interruzione.h"

#include <sys/socket.h>
#include <unistd.h>
#include <QCoreApplication>
#include <QSocketNotifier>
#include <csignal>

namespace numerello {

namespace {

constexpr int kSegnali[] = {SIGTERM, SIGINT};

volatile std::sig_atomic_t arrivato = 0;
int coppia[2] = {-1, -1};
Interruzione* istanza = nullptr;
/// Jobs running now.
int lavori = 0;

/// The signal handler does only what is safe there: note the signal and wake the event loop.
extern "C" void gestore(int numero) {
    arrivato = numero;
    const char byte = static_cast<char>(numero);
    [[maybe_unused]] const auto scritti = ::write(coppia[0], &byte, 1);
}

/// Catches the signals once more; until then a second signal does what it does by default.
void arma() {
    struct sigaction azione {};
    azione.sa_handler = gestore;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART | SA_RESETHAND;
    for (const int segnale : kSegnali) {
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
    if (istanza != nullptr) {
        istanza->annunciata_ = false;
        arma();
    }
}

void Interruzione::arrivata() {
    char byte = 0;
    [[maybe_unused]] const auto letti = ::read(coppia[1], &byte, 1);
    if (annunciata_) {
        // Already on the way out: a further signal finds the default action in place.
        return;
    }
    // While a job winds down, a second signal only repeats the request.
    arma();
    if (lavori == 0) {
        annuncia();
    }
}

void Interruzione::annuncia() {
    if (annunciata_) {
        return;
    }
    annunciata_ = true;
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
