// SPDX-License-Identifier: GPL-3.0-or-later
// The paste guard of the text fields: clipboard data without text pastes nothing and harms
// nothing; text is pasted as before.

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QMimeData>
#include <QPlainTextEdit>
#include <QtTest>
#include <functional>
#include <memory>

#include "incolla.h"

using namespace numerello;

namespace {

using Appunti = std::function<QMimeData*()>;

// Each builder returns a new `QMimeData` that the caller owns; handed to the clipboard, ownership
// passes to the clipboard.
QMimeData* vuoti() {
    return new QMimeData;
}
QMimeData* soloImmagine() {
    auto* dati = new QMimeData;
    dati->setData(QStringLiteral("image/png"), QByteArray("\x89PNG\r\n\x1a\n", 8));
    return dati;
}
QMimeData* testoVuoto() {
    auto* dati = new QMimeData;
    dati->setText(QString());
    return dati;
}
QMimeData* soloDatiStrani() {
    auto* dati = new QMimeData;
    dati->setData(QStringLiteral("application/x-numerello-nulla"), QByteArray());
    return dati;
}
QMimeData* numero() {
    auto* dati = new QMimeData;
    dati->setText(QStringLiteral("42"));
    return dati;
}

}  // namespace

// QTest data columns need a registered metatype, so without this the `std::function` column would
// not compile.
Q_DECLARE_METATYPE(Appunti)

class TestIncolla : public QObject {
    Q_OBJECT
  private slots:
    void incolla_data();
    void incolla();
    void utilizzabile();
};

// Two fields × five clipboard contents × two shortcuts make 20 rows; every field starts as "7",
// and only the text row expects "42" appended after it.
void TestIncolla::incolla_data() {
    QTest::addColumn<bool>("casella");
    QTest::addColumn<Appunti>("appunti");
    QTest::addColumn<QKeySequence>("tasti");
    QTest::addColumn<QString>("atteso");

    const struct {
        const char* nome;
        Appunti appunti;
        const char* atteso;
    } contenuti[] = {
        {"no formats at all", vuoti, "7"}, {"only a picture", soloImmagine, "7"},
        {"empty text", testoVuoto, "7"},   {"an unknown format", soloDatiStrani, "7"},
        {"text", numero, "742"},
    };
    const struct {
        const char* nome;
        QKeySequence tasti;
    } combinazioni[] = {
        {"Ctrl+V", QKeySequence(Qt::CTRL | Qt::Key_V)},
        {"Shift+Insert", QKeySequence(Qt::SHIFT | Qt::Key_Insert)},
    };
    for (const bool casella : {true, false}) {
        for (const auto& c : contenuti) {
            for (const auto& k : combinazioni) {
                QTest::addRow("%s, %s, %s", casella ? "text box" : "line", c.nome, k.nome)
                    << casella << c.appunti << k.tasti << QString::fromLatin1(c.atteso);
            }
        }
    }
}

void TestIncolla::incolla() {
    QFETCH(bool, casella);
    QFETCH(Appunti, appunti);
    QFETCH(QKeySequence, tasti);
    QFETCH(QString, atteso);

    // The lambdas keep raw pointers to the widget, which stay valid only while `campo` owns it,
    // that is, until the test function returns.
    std::unique_ptr<QWidget> campo;
    std::function<QString()> testo;
    if (casella) {
        auto* box = new QPlainTextEdit(QStringLiteral("7"));
        testo = [box] { return box->toPlainText(); };
        campo.reset(box);
    } else {
        auto* riga = new QLineEdit(QStringLiteral("7"));
        testo = [riga] { return riga->text(); };
        campo.reset(riga);
    }
    // The guard is installed before any key reaches the field; End then moves the cursor after the
    // 7, so pasted text is appended.
    proteggiIncolla(campo.get());
    campo->show();
    QVERIFY(QTest::qWaitForWindowExposed(campo.get()));
    QTest::keyClick(campo.get(), Qt::Key_End);

    // `setMimeData` takes ownership of the freshly built data, so nothing here deletes it.
    QGuiApplication::clipboard()->setMimeData(appunti());
    QTest::keySequence(campo.get(), tasti);
    QCOMPARE(testo(), atteso);
}

// Covers null, no formats and picture only as unusable, and plain text and HTML as usable, without
// going through a widget.
void TestIncolla::utilizzabile() {
    QVERIFY(!testoUtilizzabile(nullptr));
    // Data never handed to the clipboard is owned here, so each piece goes into a `unique_ptr`.
    const std::unique_ptr<QMimeData> senza(vuoti());
    QVERIFY(!testoUtilizzabile(senza.get()));
    const std::unique_ptr<QMimeData> immagine(soloImmagine());
    QVERIFY(!testoUtilizzabile(immagine.get()));
    const std::unique_ptr<QMimeData> testo(numero());
    QVERIFY(testoUtilizzabile(testo.get()));
    auto html = std::make_unique<QMimeData>();
    html->setHtml(QStringLiteral("<b>3</b>"));
    QVERIFY(testoUtilizzabile(html.get()));
}

QTEST_MAIN(TestIncolla)
#include "tst_incolla.moc"
