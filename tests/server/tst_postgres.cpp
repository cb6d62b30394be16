// SPDX-License-Identifier: GPL-3.0-or-later
// The tests' own PostgreSQL server, reached through Qt SQL's driver as the register reaches a
// school's server: the superuser on the socket alone, every other role with its password over
// 127.0.0.1, and nothing listening anywhere else.

#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>

#include <sys/stat.h>
#include <unistd.h>

namespace {

// Where the tests' server is reached: the host value for the superuser's socket connection, and
// the port used by both the socket and TCP.
struct Server {
    QString socket;
    int porta = 0;
};

// Reads NUMERELLO_POSTGRES/ambiente as KEY=value lines. A missing or unreadable file leaves the
// socket empty and the port at 0, and initTestCase reports that as a server not started.
Server server() {
    Server s;
    QFile ambiente(qEnvironmentVariable("NUMERELLO_POSTGRES") + QStringLiteral("/ambiente"));
    if (!ambiente.open(QIODevice::ReadOnly)) {
        return s;
    }
    for (const QByteArray& riga : ambiente.readAll().split('\n')) {
        const QString testo = QString::fromUtf8(riga);
        if (testo.startsWith(QStringLiteral("PGHOST="))) {
            // mid(7) drops the seven characters of "PGHOST=", as it does for "PGPORT=" below. A
            // port that is not a number becomes 0 through toInt.
            s.socket = testo.mid(7);
        } else if (testo.startsWith(QStringLiteral("PGPORT="))) {
            s.porta = testo.mid(7).toInt();
        }
    }
    return s;
}

// A connection of its own name, closed and removed when the test is done with it.
class Connessione {
  public:
    // Each connection takes a fresh name from the counter, so the rows of a data-driven test never
    // share or replace an entry in Qt's connection registry.
    Connessione(const QString& host, int porta, const QString& utente, const QString& parola)
        : nome_(QStringLiteral("prova-%1").arg(++contatore_)) {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), nome_);
        db.setHostName(host);
        db.setPort(porta);
        db.setDatabaseName(QStringLiteral("postgres"));
        db.setUserName(utente);
        db.setPassword(parola);
        // A connection that nothing answers, such as the one on ::1, gives up after five seconds
        // instead of hanging the test.
        db.setConnectOptions(QStringLiteral("connect_timeout=5"));
        // The outcome and the driver's error text are kept now, because the local handle goes out
        // of scope before the tests ask for them.
        aperta_ = db.open();
        errore_ = db.lastError().text();
    }
    ~Connessione() {
        // database(nome_, false) fetches the handle without trying to open it again, so this close
        // also works when the open failed.
        QSqlDatabase::database(nome_, false).close();
        QSqlDatabase::removeDatabase(nome_);
    }
    Connessione(const Connessione&) = delete;
    Connessione& operator=(const Connessione&) = delete;

    bool aperta() const { return aperta_; }
    const QString& errore() const { return errore_; }
    // Returns the first column of the first row. A failed statement or an empty result gives an
    // invalid QVariant, which toInt reads as 0 and toString as empty.
    QVariant valore(const QString& sql) const {
        QSqlQuery q(QSqlDatabase::database(nome_, false));
        if (!q.exec(sql) || !q.next()) {
            return {};
        }
        return q.value(0);
    }
    // A failed statement is reported only as false.
    bool esegui(const QString& sql) const {
        QSqlQuery q(QSqlDatabase::database(nome_, false));
        return q.exec(sql);
    }

  private:
    // One counter shared by every Connessione in the process.
    static inline int contatore_ = 0;
    QString nome_;
    bool aperta_ = false;
    QString errore_;
};

}  // namespace

class TstPostgres : public QObject {
    Q_OBJECT
  private slots:
    // If either check fails, the slots below are skipped.
    void initTestCase() {
        QVERIFY2(QSqlDatabase::isDriverAvailable(QStringLiteral("QPSQL")),
                 "Qt SQL's PostgreSQL driver (libqt6sql6-psql) is missing");
        const Server s = server();
        QVERIFY2(!s.socket.isEmpty() && s.porta > 0, "the tests' server was not started");
    }

    void superuserOnTheSocket() {
        const Server s = server();
        Connessione c(s.socket, s.porta, QStringLiteral("postgres"), {});
        QVERIFY2(c.aperta(), qPrintable(c.errore()));
        // server_version_num is a number such as 150004; dividing by 10000 leaves the major
        // version, 15.
        QCOMPARE(c.valore(QStringLiteral("SHOW server_version_num")).toInt() / 10000, 15);
        QCOMPARE(c.valore(QStringLiteral("SHOW listen_addresses")).toString(),
                 QStringLiteral("127.0.0.1"));
        // The cluster never runs as root, even when the tests do.
        const QString dati = c.valore(QStringLiteral("SHOW data_directory")).toString();
        // The data directory must belong to a user other than root and be open to its owner alone.
        // Masking with 0777 drops the file-type bits and leaves 0700.
        struct stat st {};
        QCOMPARE(::stat(QFile::encodeName(dati).constData(), &st), 0);
        QVERIFY(st.st_uid != 0);
        QCOMPARE(st.st_mode & 0777, 0700u);
    }

    void rolesNeedTheirPasswordOverTcp_data() {
        QTest::addColumn<QString>("utente");
        QTest::addColumn<QString>("parola");
        QTest::addColumn<bool>("entra");
        QTest::newRow("the right password") << "prova_alunni"
                                            << "segreta-1" << true;
        QTest::newRow("a wrong password") << "prova_alunni"
                                          << "segreta-2" << false;
        QTest::newRow("no password") << "prova_alunni"
                                     << "" << false;
        QTest::newRow("the superuser over TCP") << "postgres"
                                                << "" << false;
        QTest::newRow("a role that does not exist") << "nessuno"
                                                    << "x" << false;
    }
    void rolesNeedTheirPasswordOverTcp() {
        QFETCH(QString, utente);
        QFETCH(QString, parola);
        QFETCH(bool, entra);
        const Server s = server();
        {
            Connessione su(s.socket, s.porta, QStringLiteral("postgres"), {});
            QVERIFY(su.aperta());
            // Runs on every row as the superuser over the socket. From the second row on the role
            // already exists, and the ignored failure leaves it unchanged.
            su.esegui(QStringLiteral("CREATE ROLE prova_alunni LOGIN PASSWORD 'segreta-1'"));
        }
        Connessione c(QStringLiteral("127.0.0.1"), s.porta, utente, parola);
        QCOMPARE(c.aperta(), entra);
        if (!entra) {
            QVERIFY(!c.errore().isEmpty());
        }
    }

    void nothingListensOnOtherAddresses() {
        const Server s = server();
        // The right role and password, but on ::1: the connection must still fail, since the
        // server listens only on 127.0.0.1.
        Connessione c(QStringLiteral("::1"), s.porta, QStringLiteral("prova_alunni"),
                      QStringLiteral("segreta-1"));
        QVERIFY(!c.aperta());
    }
};

QTEST_GUILESS_MAIN(TstPostgres)
#include "tst_postgres.moc"
