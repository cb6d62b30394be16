// SPDX-License-Identifier: GPL-3.0-or-later
// Column sheets read back from the PDF files they make: every digit in one square, units under
// units and commas on the grid line, nothing off the page or over the foot, on the copies and
// on their keys, for every range and kind.

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <cmath>

#include "colonne.h"
#include "destinazioni.h"
#include "foglio.h"
#include "menu.h"
#include "pdf.h"
#include "stampanteqt.h"
#include "strutture.h"

using namespace numerello;

namespace {

using Parola = prova::Parola;

struct Carta {
    const char* nome;
    QPageSize::PageSizeId id;
};
constexpr std::array kCarte = {Carta{"A4", QPageSize::A4}, Carta{"Letter", QPageSize::Letter}};

/// How far a box may reach past the line it should stay behind, in points (rounding in the PDF).
constexpr double kTolleranza = 0.3;

Foglio foglioDi(float limite, std::string_view tipo, int quadretti) {
    Foglio f;
    f.limite = limite;
    f.intestazione = "Esegui in colonna:";
    f.blocchi = 1;
    f.tipi[0] = std::string(tipo);
    f.inColonna = true;
    f.quadretti = quadretti;
    f.copie = 1;
    f.semeLavoro = 777;
    f.soluzioni = true;
    return f;
}

}  // namespace

class TestQuadretti : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void cifreNeiQuadretti_data();
    void cifreNeiQuadretti();

  private:
    QTemporaryDir cartella_;
};

void TestQuadretti::initTestCase() {
    QVERIFY(cartella_.isValid());
    if (qEnvironmentVariableIsSet("NUMERELLO_CONSERVA_PDF")) {
        cartella_.setAutoRemove(false);
        qInfo("PDF files in %s", qPrintable(cartella_.path()));
    }
}

void TestQuadretti::cifreNeiQuadretti_data() {
    QTest::addColumn<int>("carta");
    QTest::addColumn<float>("limite");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("quadretti");
    int n = 0;
    for (const float limite : limiti::tutti) {
        for (const std::string_view tipo : menu::vociPerLimite(limite)) {
            // Both sizes of squares and both papers, in turn.
            const int quadretti =
                n % 2 == 0 ? quadrettiPredefiniti(limite)
                           : kQuadrettiPiccoli + kQuadrettiGrandi - quadrettiPredefiniti(limite);
            const int carta = (n / 2) % 2;
            ++n;
            const QString t = QString::fromUtf8(tipo.data(), qsizetype(tipo.size()));
            QTest::newRow(qPrintable(QStringLiteral("%1, %2, %3 mm, %4")
                                         .arg(double(limite))
                                         .arg(t)
                                         .arg(quadretti)
                                         .arg(QLatin1String(kCarte[std::size_t(carta)].nome))))
                << carta << limite << t << quadretti;
        }
    }
}

void TestQuadretti::cifreNeiQuadretti() {
    QFETCH(int, carta);
    QFETCH(float, limite);
    QFETCH(QString, tipo);
    QFETCH(int, quadretti);
    const Carta& c = kCarte[std::size_t(carta)];
    const Foglio f = foglioDi(limite, tipo.toStdString(), quadretti);
    const QString file = cartella_.filePath(
        QStringLiteral("quadretti-%1.pdf")
            .arg(QString::fromLatin1(QTest::currentDataTag())
                     .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-"))));
    const auto esito = destinazioni::salvaPdf(f, file, QPageSize(c.id));
    QCOMPARE(esito.esito, destinazioni::EsitoDestinazione::fatto);

    std::vector<prova::Pagina> formati;
    const std::vector<Parola> parole = prova::parole(file, &formati);
    QVERIFY(!formati.empty());
    const QMarginsF margini =
        StampanteQt::impaginazione(QPageSize(c.id)).margins(QPageLayout::Point);
    const double larghezza = formati[0].larghezza - margini.left() - margini.right();
    const double lato = quadretti * kPuntiPerMillimetro;
    const int colonne = static_cast<int>(std::floor(larghezza / lato));
    const double x0 = margini.left() + (larghezza - colonne * lato) / 2.0;
    const double piccole = lavoro::kPiccoloSuQuadretto * lato;

    static const QRegularExpression cifra(QStringLiteral("^[0-9]$"));
    static const QRegularExpression piede(
        QStringLiteral("^(Scheda|\\d+|di|pagina|[0-9A-Z]{4}-"
                       "[0-9A-Z]{4}-[0-9A-Z]{4})[,]?$"));
    const int pagine = static_cast<int>(formati.size());
    QVERIFY(pagine >= 2);
    int primaChiave = pagine;
    for (int p = 0; p < pagine; ++p) {
        // The foot: the lowest line, "Scheda 1 di 1" and the code at the right (a key's title
        // names the copy too, at the top).
        double cimaPiede = 0.0;
        for (const Parola& w : parole) {
            if (w.pagina == p && w.testo == QLatin1String("Scheda")) {
                cimaPiede = std::max(cimaPiede, w.yMin);
            }
        }
        QVERIFY2(cimaPiede > formati[std::size_t(p)].altezza / 2.0, "no foot");
        bool chiave = false;
        // A key's title line names the copy: its digits are not the operations'.
        double fondoTitolo = -1.0;
        for (const Parola& w : parole) {
            if (w.pagina == p && w.testo == QLatin1String("Soluzioni")) {
                fondoTitolo = w.yMax;
            }
        }
        int cifre = 0;
        std::optional<double> fase;  // where the rows of squares start, modulo a side
        for (const Parola& w : parole) {
            if (w.pagina != p) {
                continue;
            }
            const QByteArray testo = w.testo.toUtf8();
            // On the page, inside the margins.
            QVERIFY2(
                w.xMin >= margini.left() - kTolleranza &&
                    w.xMax <= formati[std::size_t(p)].larghezza - margini.right() + kTolleranza &&
                    w.yMin >= margini.top() - kTolleranza &&
                    w.yMax <= formati[std::size_t(p)].altezza - margini.bottom() + kTolleranza,
                testo.constData());
            if (w.testo == QLatin1String("Soluzioni")) {
                chiave = true;
            }
            if (w.yMin >= cimaPiede - kTolleranza) {
                QVERIFY2(piede.match(w.testo).hasMatch(), testo.constData());
                continue;
            }
            // Over the foot, with room.
            QVERIFY2(w.yMax < cimaPiede, testo.constData());
            if (w.yMax <= fondoTitolo + kTolleranza) {
                continue;
            }
            const bool piccola = (w.yMax - w.yMin) < 0.75 * lavoro::kCifraSuQuadretto * lato;
            if (cifra.match(w.testo).hasMatch() && !piccola) {
                // A digit of the operations: inside one square, centred on it across.
                ++cifre;
                const double colonna = (w.xMin - x0) / lato;
                const int k = static_cast<int>(std::floor(colonna));
                QVERIFY2(w.xMax <= x0 + (k + 1) * lato + kTolleranza, testo.constData());
                const double centro = ((w.xMin + w.xMax) / 2.0 - x0) / lato - k;
                QVERIFY2(std::abs(centro - 0.5) < 0.05, testo.constData());
                // Down, every digit's box in the same place of its row of squares.
                const double inRiga = std::fmod(w.yMin - margini.top(), lato);
                if (!fase) {
                    fase = inRiga;
                }
                const double scarto = std::abs(inRiga - *fase);
                QVERIFY2(std::min(scarto, lato - scarto) < 0.2, testo.constData());
                QVERIFY2(w.yMax - w.yMin < lato, testo.constData());
            } else if (cifra.match(w.testo).hasMatch()) {
                // A carry or a borrow: small, inside one square.
                QVERIFY2(w.yMax - w.yMin < lato / 2.0 + piccole, testo.constData());
                const int k = static_cast<int>(std::floor((w.xMin - x0) / lato));
                QVERIFY2(w.xMax <= x0 + (k + 1) * lato + kTolleranza, testo.constData());
            } else if (w.testo == QLatin1String(",")) {
                // The comma at the foot of the grid line between units and tenths.
                const double linea = ((w.xMin + w.xMax) / 2.0 - x0) / lato;
                QVERIFY2(std::abs(linea - std::round(linea)) < 0.05, testo.constData());
            }
        }
        if (chiave) {
            primaChiave = std::min(primaChiave, p);
        }
        // Digits one to a square, not run together into words (but operations in a row).
        QVERIFY(cifre > 0 || tipo.contains(QStringLiteral("per 10")));
    }
    // The first pages are the copy's, the others its key's, as many, under one title.
    QCOMPARE(primaChiave, pagine / 2);
    QCOMPARE(pagine % 2, 0);
}

QTEST_MAIN(TestQuadretti)
#include "tst_quadretti.moc"
