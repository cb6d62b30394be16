// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// A print server that never answers, for the tests that check nobody waits for one.

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>
#include <QString>

namespace numerello::prova {

/// A print server that takes every connection (the system accepts them for it) and never says
/// a word: listening on a port of 127.0.0.1 for as long as it lives.
class ServerMuto {
  public:
    ServerMuto() {
        descrittore_ = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
        sockaddr_in indirizzo{};
        indirizzo.sin_family = AF_INET;
        indirizzo.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t lunghezza = sizeof indirizzo;
        if (descrittore_ < 0 ||
            ::bind(descrittore_, reinterpret_cast<sockaddr*>(&indirizzo), sizeof indirizzo) != 0 ||
            ::listen(descrittore_, 64) != 0 ||
            ::getsockname(descrittore_, reinterpret_cast<sockaddr*>(&indirizzo), &lunghezza) != 0) {
            return;
        }
        porta_ = ntohs(indirizzo.sin_port);
    }
    ~ServerMuto() {
        if (descrittore_ >= 0) {
            ::close(descrittore_);
        }
    }
    ServerMuto(const ServerMuto&) = delete;
    ServerMuto& operator=(const ServerMuto&) = delete;

    /// Its address for CUPS_SERVER; empty when it could not listen.
    QString indirizzo() const {
        return porta_ == 0 ? QString() : QStringLiteral("127.0.0.1:%1").arg(porta_);
    }

  private:
    int descrittore_ = -1;
    int porta_ = 0;
};

}  // namespace numerello::prova
