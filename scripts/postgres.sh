#!/usr/bin/env bash
# A throwaway PostgreSQL 15 cluster for the tests of the register on a server: made in a folder
# of its own, listening on a socket in that folder and on 127.0.0.1 only, run by an unprivileged
# user (root makes one, numerello-pg, the first time), and removed whole when stopped.
#
#   bash scripts/postgres.sh avvia DIR   makes and starts the cluster in DIR (an old one there is
#                                        stopped and removed first) and writes DIR/ambiente,
#                                        the PGHOST, PGPORT and PGUSER lines that reach it
#   bash scripts/postgres.sh ferma DIR   stops the cluster in DIR and removes DIR
#   bash scripts/postgres.sh interrompi DIR  stops it at once, as a power cut would (-m immediate)
#   bash scripts/postgres.sh riprendi DIR    starts it again, on the same port
#
# The superuser is postgres, reached without a password on the socket only; every connection
# through 127.0.0.1 needs a password (scram-sha-256), as on a school's server.
set -euo pipefail

bin=/usr/lib/postgresql/15/bin
utente=numerello-pg

uso() {
    echo "uso: bash scripts/postgres.sh avvia|ferma|interrompi|riprendi CARTELLA" >&2
    exit 2
}
[ $# -eq 2 ] || uso
azione=$1
cartella=$2
case "$cartella" in
/*) ;;
*) cartella="$PWD/$cartella" ;;
esac

# Runs a command as the cluster's owner: the unprivileged user when we are root, else ourselves.
come_proprietario() {
    if [ "$(id -u)" -eq 0 ]; then
        setpriv --reuid="$utente" --regid="$utente" --init-groups --inh-caps=-all -- "$@"
    else
        "$@"
    fi
}

ferma() {
    if [ -f "$cartella/dati/postmaster.pid" ]; then
        come_proprietario "$bin/pg_ctl" stop -D "$cartella/dati" -m fast -w -t 30 >/dev/null 2>&1 ||
            come_proprietario "$bin/pg_ctl" stop -D "$cartella/dati" -m immediate -w -t 30 \
                >/dev/null 2>&1 || true
    fi
    rm -rf "$cartella"
}

case "$azione" in
ferma)
    ferma
    exit 0
    ;;
interrompi)
    come_proprietario "$bin/pg_ctl" stop -D "$cartella/dati" -m immediate -w -t 30 >/dev/null
    exit 0
    ;;
riprendi)
    porta=$(sed -n 's/^PGPORT=//p' "$cartella/ambiente")
    come_proprietario "$bin/pg_ctl" start -D "$cartella/dati" -w -t 60 -l "$cartella/dati/server.log" \
        -o "-c listen_addresses=127.0.0.1 -c port=$porta -c unix_socket_directories=$cartella/socket -c fsync=off -c full_page_writes=off -c max_connections=200" \
        >/dev/null
    exit 0
    ;;
avvia) ;;
*) uso ;;
esac

if [ ! -x "$bin/initdb" ]; then
    echo "postgres.sh: manca PostgreSQL 15 ($bin/initdb): bash scripts/deps.sh lo installa" >&2
    exit 1
fi

ferma
if [ "$(id -u)" -eq 0 ] && ! id "$utente" >/dev/null 2>&1; then
    useradd --system --no-create-home --home-dir /nonexistent --shell /usr/sbin/nologin "$utente"
fi

mkdir -p "$cartella"
chmod 0755 "$cartella"
mkdir -m 0700 "$cartella/dati" "$cartella/socket"
if [ "$(id -u)" -eq 0 ]; then
    chown "$utente:$utente" "$cartella/dati" "$cartella/socket"
    # The cluster's owner must reach the folder through every folder above it.
    chmod 0755 "$cartella/socket"
fi

come_proprietario "$bin/initdb" -D "$cartella/dati" -U postgres -E UTF8 --locale=C.UTF-8 \
    --auth-local=trust --auth-host=scram-sha-256 >"$cartella/initdb.log" 2>&1 || {
    cat "$cartella/initdb.log" >&2
    exit 1
}

# A port nobody uses: tried from a number of this run's own, the next one if it is taken.
porta=$((20000 + $$ % 20000))
for _ in $(seq 1 20); do
    if come_proprietario "$bin/pg_ctl" start -D "$cartella/dati" -w -t 60 -l "$cartella/dati/server.log" \
        -o "-c listen_addresses=127.0.0.1 -c port=$porta -c unix_socket_directories=$cartella/socket -c fsync=off -c full_page_writes=off -c max_connections=200" \
        >/dev/null 2>&1; then
        cat >"$cartella/ambiente" <<EOF
PGHOST=$cartella/socket
PGPORT=$porta
PGUSER=postgres
EOF
        echo "PostgreSQL 15 in $cartella, socket $cartella/socket, 127.0.0.1:$porta"
        exit 0
    fi
    porta=$((porta + 1))
done
cat "$cartella/dati/server.log" >&2 || true
echo "postgres.sh: il server non parte" >&2
exit 1
