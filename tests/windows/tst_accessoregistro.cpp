// SPDX-License-Identifier: GPL-3.0-or-later
// The teacher on the school's server: her password field shows nothing of what she types and
// keeps nothing after a refusal; on a desktop without a keyring service (as here: the test runs
// with no session bus) "keep it" says it could not and nothing is kept; the register's window
// says which pupils' machines still hold pages, and since when; where the register lives is the
// teacher's to choose, unless the lab's administrator chose it for the whole computer.

#include "accessoregistro.h"
#include "finestraregistro.h"
#include "portachiavi.h"
#include "sceltadove.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QTest>

using namespace numerello;

namespace {

// Checks, with Qt Test, the teacher's side of reaching the register: the password dialog, keeping
// a password where no keyring service answers, the text listing classroom machines whose pages
// have not reached the server, and the dialog choosing where the register lives. Each slot builds
// its own widget or value and finds children by object name, so renaming a child breaks the test.
// macchine runs once per row of macchine_data, with "now" fixed so ages do not follow the clock.
// The administrator's case writes a config file into a temporary folder and passes its path to
// doveRegistro.
constexpr std::int64_t kMinuto = 60'000;
// A fixed "now" in milliseconds since the epoch, handed to testoMacchine; kMinuto is one minute in
// the same unit.
constexpr std::int64_t kAdesso = 1'765'000'000'000;

}  // namespace

class TestAccessoRegistro : public QObject {
    Q_OBJECT

  private slots:
    void parolaNascosta();
    void portachiaviAssente();
    void macchine_data();
    void macchine();
    void sceltaDellInsegnante();
    void sceltaDellAmministratore();
};

void TestAccessoRegistro::parolaNascosta() {
    AccessoRegistro accesso(QStringLiteral("registro.scuola.lan"));
    auto* parola = accesso.findChild<QLineEdit*>(QStringLiteral("txtparola"));
    QVERIFY(parola != nullptr);
    QCOMPARE(parola->echoMode(), QLineEdit::Password);
    accesso.setUtente(QStringLiteral("maestra"));
    QTest::keyClicks(parola, QStringLiteral("segreta"));
    QCOMPARE(accesso.utente(), QStringLiteral("maestra"));
    QCOMPARE(accesso.parola(), QStringLiteral("segreta"));
    // "Keep it" starts unticked, so nothing is kept unless the teacher asks.
    QVERIFY(!accesso.ricorda());
    // Refused: the line shown, the password gone from the field.
    accesso.setErrore(QStringLiteral("Il server della scuola ha rifiutato il nome o la parola."));
    QVERIFY(!accesso.findChild<QLabel*>(QStringLiteral("lblerrore"))->isHidden());
    // setErrore with a message both shows the label and clears the typed password; an empty
    // message hides the label again.
    QCOMPARE(accesso.parola(), QString());
    accesso.setErrore({});
    QVERIFY(accesso.findChild<QLabel*>(QStringLiteral("lblerrore"))->isHidden());
}

void TestAccessoRegistro::portachiaviAssente() {
    const QString voce =
        voceParola(QStringLiteral("postgresql://maestra@registro.scuola.lan:5432/registro"),
                   QStringLiteral("maestra"));
    // A non-empty text from tieniParola is the reason it could not keep the password; the reason
    // must not echo the password itself.
    const QString perche = tieniParola(voce, QStringLiteral("segreta"));
    QVERIFY(!perche.isEmpty());
    QVERIFY(!perche.contains(QStringLiteral("segreta")));
    QVERIFY(!leggiParola(voce).has_value());
    // Forgetting an entry that was never kept is expected to go through without failing the test.
    dimenticaParola(voce);
}

void TestAccessoRegistro::macchine_data() {
    QTest::addColumn<std::vector<Registro::Macchina>>("macchine");
    QTest::addColumn<QString>("atteso");
    QTest::newRow("none waits") << std::vector<Registro::Macchina>{}
                                << QStringLiteral(
                                       "Tutte le pagine dei computer dell'aula sono "
                                       "arrivate al server.");
    // The first three fields give the machine's name, how many pages wait and since when
    // (milliseconds); 10'000 ms before now reads as "meno di un minuto".
    QTest::newRow("one page, just now")
        << std::vector<Registro::Macchina>{{QStringLiteral("PC-03"), 1, kAdesso - 10'000, 0}}
        << QStringLiteral(
               "Pagine non ancora arrivate al server: PC-03: 1 pagina da meno di un "
               "minuto.");
    // Worked ages: 3 × 1440 minutes reads as 3 giorni, 61 minutes as 1 ora, 5 minutes as 5 minuti;
    // the parts are joined by "; " in the order given.
    QTest::newRow("minutes, hours and days, oldest first")
        << std::vector<Registro::Macchina>{{QStringLiteral("PC-07"), 40,
                                            kAdesso - 3 * 1440 * kMinuto, 0},
                                           {QStringLiteral("PC-01"), 2, kAdesso - 61 * kMinuto, 0},
                                           {QStringLiteral("PC-12"), 5, kAdesso - 5 * kMinuto, 0}}
        << QStringLiteral(
               "Pagine non ancora arrivate al server: PC-07: 40 pagine da 3 giorni; "
               "PC-01: 2 pagine da 1 ora; PC-12: 5 pagine da 5 minuti.");
    // With no time known only the count is shown, without "da".
    QTest::newRow("since when unknown")
        << std::vector<Registro::Macchina>{{QStringLiteral("PC-02"), 3, std::nullopt, 0}}
        << QStringLiteral("Pagine non ancora arrivate al server: PC-02: 3 pagine.");
}

void TestAccessoRegistro::macchine() {
    QFETCH(std::vector<Registro::Macchina>, macchine);
    QFETCH(QString, atteso);
    QCOMPARE(FinestraRegistro::testoMacchine(macchine, kAdesso), atteso);
}

void TestAccessoRegistro::sceltaDellInsegnante() {
    SceltaDove scelta(DoveRegistro{});
    auto* server = scelta.findChild<QRadioButton*>(QStringLiteral("optserver"));
    auto* host = scelta.findChild<QLineEdit*>(QStringLiteral("txthost"));
    auto* ok = scelta.findChild<QPushButton*>(QStringLiteral("cmdok"));
    QVERIFY(scelta.findChild<QRadioButton*>(QStringLiteral("optcomputer"))->isChecked());
    // On the computer the host field is off and OK is allowed.
    QVERIFY(!host->isEnabled());
    QVERIFY(ok->isEnabled());
    QCOMPARE(scelta.dove().luogo, DoveRegistro::Luogo::computer);
    server->setChecked(true);
    QVERIFY(host->isEnabled());
    // A server without its host or its pupils' user cannot be chosen.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(host, QStringLiteral("registro.scuola.lan"));
    // A host alone is not enough; OK waits for the pupils' user too.
    QVERIFY(!ok->isEnabled());
    QTest::keyClicks(scelta.findChild<QLineEdit*>(QStringLiteral("txtutente")),
                     QStringLiteral("aula"));
    QVERIFY(ok->isEnabled());
    scelta.findChild<QSpinBox*>(QStringLiteral("spnporta"))->setValue(5433);
    const DoveRegistro dove = scelta.dove();
    QCOMPARE(dove.luogo, DoveRegistro::Luogo::server);
    // The URI is built from user, host and the port set on the spin box, with "registro" as the
    // database.
    QCOMPARE(dove.uri(), QStringLiteral("postgresql://aula@registro.scuola.lan:5433/registro"));
    // A value chosen in the dialog is not marked as imposed.
    QVERIFY(!dove.imposto);
}

void TestAccessoRegistro::sceltaDellAmministratore() {
    QTemporaryDir cartella;
    const QString file = cartella.filePath(QStringLiteral("registro.conf"));
    QFile conf(file);
    QVERIFY(conf.open(QIODevice::WriteOnly));
    conf.write("[registro]\nserver = postgresql://aula@server.scuola.lan:5432/registro\n");
    conf.close();
    // The teacher's own choice (this computer) gives way to the administrator's.
    const DoveRegistro dove = doveRegistro(DoveRegistro{}, file);
    // A server line in the file marks the result as imposed, overriding the teacher's default of
    // this computer.
    QVERIFY(dove.imposto);
    SceltaDove scelta(dove);
    QVERIFY(scelta.findChild<QRadioButton*>(QStringLiteral("optserver"))->isChecked());
    QVERIFY(!scelta.findChild<QRadioButton*>(QStringLiteral("optcomputer"))->isEnabled());
    QVERIFY(!scelta.findChild<QLineEdit*>(QStringLiteral("txthost"))->isEnabled());
    QCOMPARE(scelta.findChild<QLineEdit*>(QStringLiteral("txthost"))->text(),
             QStringLiteral("server.scuola.lan"));
    QVERIFY(!scelta.findChild<QLabel*>(QStringLiteral("lblimposto"))->isHidden());
    // When imposed, the dialog has no OK button at all, so nothing can be confirmed or changed.
    QCOMPARE(scelta.findChild<QPushButton*>(QStringLiteral("cmdok")), nullptr);
    // The dialog hands back exactly the imposed value, unchanged.
    QCOMPARE(scelta.dove(), dove);
}

QTEST_MAIN(TestAccessoRegistro)
#include "tst_accessoregistro.moc"
