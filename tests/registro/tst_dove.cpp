// SPDX-License-Identifier: GPL-3.0-or-later
// Where the register lives: the user's own choice, unless the lab's administrator named the
// school's server in the system-wide file, which the user cannot override.

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include "dove.h"

using namespace numerello;

// Lets `DoveRegistro` serve as a QTest data column and be compared by `QCOMPARE`.
Q_DECLARE_METATYPE(numerello::DoveRegistro)

namespace {

// A choice of server with only the place, host and user set; every other field keeps its default,
// which the expected URIs rely on.
DoveRegistro suServer(const QString& host, const QString& utente) {
    DoveRegistro d;
    d.luogo = DoveRegistro::Luogo::server;
    d.host = host;
    d.utente = utente;
    return d;
}

}  // namespace

class TestDove : public QObject {
    Q_OBJECT

  private slots:
    void dove_data();
    void dove();
    void sceltaDellUtente();
};

// A null `QByteArray` in "sistema" means no file is written at all, which is not the same as an
// empty file.
void TestDove::dove_data() {
    QTest::addColumn<QByteArray>("sistema");  // the system-wide file; null: none
    QTest::addColumn<DoveRegistro>("utente");
    QTest::addColumn<QString>("uri");
    QTest::addColumn<bool>("imposto");
    const QString laboratorio =
        QStringLiteral("postgresql://aula@registro.scuola.lan:5432/registro?sslmode=verify-full");
    const QByteArray dueRighe = "[registro]\nserver = " + laboratorio.toUtf8() + "\n";
    // A default `DoveRegistro` stands for the register on this computer: no URI and not imposed.
    QTest::newRow("nessun file: su questo computer")
        << QByteArray() << DoveRegistro{} << QString() << false;
    // With only host and user given, the expected URI shows that port 5432 and database "registro"
    // are filled in.
    QTest::newRow("nessun file: il server scelto dall'insegnante")
        << QByteArray() << suServer(QStringLiteral("10.0.0.5"), QStringLiteral("maestra"))
        << QStringLiteral("postgresql://maestra@10.0.0.5:5432/registro") << false;
    QTest::newRow("il file dell'amministratore vince su questo computer")
        << dueRighe << DoveRegistro{} << laboratorio << true;
    QTest::newRow("il file dell'amministratore vince su un altro server")
        << dueRighe << suServer(QStringLiteral("altro.lan"), QStringLiteral("io")) << laboratorio
        << true;
    QTest::newRow("un file senza server non cambia niente")
        << QByteArray("[registro]\n# niente\n") << DoveRegistro{} << QString() << false;
    // A plain file path under "server" is ignored, so the user's choice stands as if there were no
    // file.
    QTest::newRow("un server che non è un indirizzo postgresql non conta")
        << QByteArray("[registro]\nserver = /tmp/registro.sqlite\n") << DoveRegistro{} << QString()
        << false;
}

void TestDove::dove() {
    QFETCH(QByteArray, sistema);
    QFETCH(DoveRegistro, utente);
    QFETCH(QString, uri);
    QFETCH(bool, imposto);
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("registro.conf"));
    // `isNull`, not `isEmpty`, tells "no file" from "empty file"; the path is passed to
    // `doveRegistro` either way, even when nothing exists there.
    if (!sistema.isNull()) {
        QFile f(file);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write(sistema);
    }
    const DoveRegistro d = doveRegistro(utente, file);
    QCOMPARE(d.uri(), uri);
    QCOMPARE(d.imposto, imposto);
    // In every row the place is the server exactly when a URI is expected.
    QCOMPARE(d.luogo == DoveRegistro::Luogo::server, !uri.isEmpty());
}

void TestDove::sceltaDellUtente() {
    QTemporaryDir cartella;
    // Points the user settings at the temporary folder, so nothing saved there existed before and
    // the first read gives the default.
    qputenv("XDG_CONFIG_HOME", cartella.path().toUtf8());
    QCOMPARE(sceltaUtente(), DoveRegistro{});
    const DoveRegistro scelta = suServer(QStringLiteral("registro.lan"), QStringLiteral("maestra"));
    salvaSceltaUtente(scelta);
    QCOMPARE(sceltaUtente(), scelta);
    // No password among the settings.
    QFile impostazioni(cartella.filePath(QStringLiteral("numerello/numerello.conf")));
    // The settings must be in "numerello/numerello.conf" under the configuration folder, so
    // opening it also shows where the choice was written.
    QVERIFY(impostazioni.open(QIODevice::ReadOnly));
    QVERIFY(!impostazioni.readAll().contains("parola"));
}

QTEST_GUILESS_MAIN(TestDove)
#include "tst_dove.moc"
