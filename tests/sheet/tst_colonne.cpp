// SPDX-License-Identifier: GPL-3.0-or-later
// Column sheets against the recording printer: every operation of every range and kind in its
// cell on the squares, blank where the pupil writes, and keys whose drawn results are the
// solver's.

#include <QtTest>
#include <cmath>
#include <map>
#include <set>
#include <variant>

#include "colonna.h"
#include "colonne.h"
#include "lavoro.h"
#include "menu.h"
#include "risolutore.h"
#include "stampanteregistrata.h"
#include "strutture.h"

using namespace numerello;

namespace {

/// The squares of a page, found from its grey lines.
struct Quadretti {
    double x = 0.0, y = 0.0, lato = 0.0, destra = 0.0, fondo = 0.0;
};

std::optional<Quadretti> quadrettiDi(const StampanteRegistrata& s, int pagina) {
    std::vector<double> xs;
    std::vector<double> ys;
    for (const auto& l : s.linee) {
        if (l.pagina != pagina || l.grigio == 0.0) {
            continue;
        }
        (l.y1 == l.y2 ? ys : xs).push_back(l.y1 == l.y2 ? l.y1 : l.x1);
    }
    if (xs.size() < 2 || ys.size() < 2) {
        return std::nullopt;
    }
    std::sort(xs.begin(), xs.end());
    std::sort(ys.begin(), ys.end());
    return Quadretti{xs.front(), ys.front(), xs[1] - xs[0], xs.back(), ys.back()};
}

/// A text written at a place, as a square of the page: its column and row.
struct InQuadretto {
    int colonna, riga;
    bool piccolo;
};

/// What is drawn in the squares of a page: characters by square, commas by the square on their
/// left, the cells' numbers by the square of their right edge.
struct Disegno {
    std::map<std::pair<int, int>, std::string> cifre;  ///< (row, column) -> character(s)
    std::set<std::pair<int, int>> virgole;
    std::map<int, std::pair<int, int>> numeri;  ///< cell number -> (row, column)
    std::map<int, std::string> inRiga;          ///< cell number -> text in a row
};

Disegno disegnoDi(const StampanteRegistrata& s, int pagina, const Quadretti& q) {
    Disegno d;
    static const QRegularExpression numero(QStringLiteral("^(\\d+)\\)$"));
    std::vector<std::pair<int, const StampanteRegistrata::Scritta*>> righe;
    for (const auto& w : s.scritte) {
        if (w.pagina != pagina) {
            continue;
        }
        const double larghezza = StampanteRegistrata::kLarghezzaCarattere * w.punti *
                                 static_cast<double>(w.testo.size());
        const int riga = static_cast<int>(std::floor((w.y - q.y) / q.lato));
        const auto m = numero.match(QString::fromStdString(w.testo));
        if (m.hasMatch()) {
            d.numeri[m.captured(1).toInt()] = {
                riga, static_cast<int>(std::floor((w.x + larghezza - q.x) / q.lato))};
            continue;
        }
        if (w.testo == ",") {
            d.virgole.insert(
                {riga, static_cast<int>(std::lround((w.x + larghezza / 2 - q.x) / q.lato)) - 1});
            continue;
        }
        if (w.testo.size() > 1) {
            righe.emplace_back(riga, &w);
            continue;
        }
        if (w.punti < 0.7 * q.lato) {
            continue;  // a carry, a borrow or the small 1 of a ten received
        }
        const int colonna = static_cast<int>(std::floor((w.x + larghezza / 2 - q.x) / q.lato));
        d.cifre[{riga, colonna}] += w.testo;
    }
    // An operation in a row stands on the row of its number.
    for (const auto& [n, posto] : d.numeri) {
        for (const auto& [riga, w] : righe) {
            if (riga == posto.first && w->x > q.x + posto.second * q.lato &&
                w->x < q.x + (posto.second + 2) * q.lato) {
                d.inRiga[n] = w->testo;
            }
        }
    }
    return d;
}

/// The number drawn in `fila` of the cell whose first square is (riga0, colonna0), in
/// millionths; the dashes of the partial products are skipped.
std::optional<std::int64_t> numeroDisegnato(const Disegno& d, int riga0, int colonna0,
                                            const Fila& fila) {
    std::int64_t cifre = 0;
    int decimali = -1;
    bool trovata = false;
    for (int c = fila.da; c < fila.a; ++c) {
        const auto it = d.cifre.find({riga0 + fila.riga, colonna0 + c});
        if (it != d.cifre.end() && it->second.size() == 1 && std::isdigit(it->second[0])) {
            cifre = cifre * 10 + (it->second[0] - '0');
            trovata = true;
            if (decimali >= 0) {
                ++decimali;
            }
        }
        if (d.virgole.count({riga0 + fila.riga, colonna0 + c}) != 0) {
            decimali = 0;
        }
    }
    if (!trovata) {
        return std::nullopt;
    }
    for (int i = std::max(decimali, 0); i < 6; ++i) {
        cifre *= 10;
    }
    return cifre;
}

Foglio foglioDi(float limite, std::string_view tipo, int quadretti, bool soluzioni) {
    Foglio f;
    f.limite = limite;
    f.intestazione = "Calcola in colonna:";
    f.blocchi = 1;
    f.tipi[0] = std::string(tipo);
    f.inColonna = true;
    f.quadretti = quadretti;
    f.copie = 1;
    f.semeLavoro = 2026;
    f.soluzioni = soluzioni;
    return f;
}

}  // namespace

class TestColonne : public QObject {
    Q_OBJECT
  private slots:
    void tuttiITipi_data();
    void tuttiITipi();
    void quadrettiPredefiniti_data();
    void quadrettiPredefiniti();
    void rifattaInColonna_data();
    void rifattaInColonna();
    void caratteriGrandi_data();
    void caratteriGrandi();
    void piuPagine();
    void chiaviMiste();
    void fermatoNelleChiavi();
    void chiaveComeLaScheda_data();
    void chiaveComeLaScheda();
    void soluzioniSulFoglioUnaVolta();
    void ristampaUguale_data();
    void ristampaUguale();
};

void TestColonne::tuttiITipi_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("quadretti");
    for (const float limite : limiti::tutti) {
        for (const std::string_view tipo : menu::vociPerLimite(limite)) {
            for (const int lato : {kQuadrettiPiccoli, kQuadrettiGrandi}) {
                const QString t = QString::fromUtf8(tipo.data(), qsizetype(tipo.size()));
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2, %3 mm").arg(double(limite)).arg(t).arg(lato)))
                    << limite << t << lato;
            }
        }
    }
}

void TestColonne::tuttiITipi() {
    // One copy and its key: the exercise leaves the pupil's squares blank, the key draws the
    // worked grid, and what it draws in the result's squares is the solver's result.
    QFETCH(float, limite);
    QFETCH(QString, tipo);
    QFETCH(int, quadretti);
    const Foglio f = foglioDi(limite, tipo.toStdString(), quadretti, true);
    StampanteRegistrata s;
    QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
    lavoro::OperazioniCopia operazioni;
    lavoro::generaCopia(copia(f, 1), lavoro::generaBlocco, operazioni);

    // The copy's pages, then the key's: the key opens with its title.
    int primaChiave = -1;
    for (const auto& r : s.righe) {
        if (!r.voci.empty() && r.voci[0].testo.rfind("  Soluzioni", 0) == 0) {
            primaChiave = r.pagina;
            break;
        }
    }
    QVERIFY(primaChiave > 0);
    QCOMPARE(s.pagineNuove, 2 * primaChiave);
    QCOMPARE(int(s.piedi.size()), 2 * primaChiave);

    for (int pagina = 0; pagina < s.pagineNuove; ++pagina) {
        const bool chiave = pagina >= primaChiave;
        const auto q = quadrettiDi(s, pagina);
        QVERIFY(q);
        QVERIFY(std::abs(q->lato - quadretti * kPuntiPerMillimetro) < 1e-6);
        // The squares stay on the page and above the foot.
        QVERIFY(q->x >= 0.0 && q->destra <= s.larghezzaPagina() + 1e-6);
        QVERIFY(q->fondo + StampanteRegistrata::kInterlinea * 7.0 <= s.altezzaPagina());
        for (const auto& w : s.scritte) {
            if (w.pagina != pagina) {
                continue;
            }
            const double larghezza = StampanteRegistrata::kLarghezzaCarattere * w.punti *
                                     static_cast<double>(w.testo.size());
            QVERIFY2(w.x >= q->x && w.x + larghezza <= q->destra + 1e-6, w.testo.c_str());
            QVERIFY2(w.y > q->y && w.y <= q->fondo, w.testo.c_str());
            if (w.testo.size() == 1 && w.testo != ",") {
                // A single character sits in one square,
                // centred (but the small 1 of a ten received, at the upper left).
                const double centro = (w.x + larghezza / 2 - q->x) / q->lato;
                const double nelQuadretto = centro - std::floor(centro);
                const bool unoDavanti =
                    chiave && w.testo == "1" && w.punti < 0.7 * q->lato && nelQuadretto < 0.3;
                QVERIFY2(unoDavanti || std::abs(nelQuadretto - 0.5) < 1e-6, w.testo.c_str());
            }
        }
        const Disegno d = disegnoDi(s, pagina, *q);
        for (const auto& [n, posto] : d.numeri) {
            QVERIFY(n >= 1 && n <= 10);
            const std::string& testo = operazioni.sinistra[0][std::size_t(n - 1)];
            const auto risultato = risolvi(testo);
            QVERIFY(risultato);
            const auto g = incolonna(testo);
            if (!g) {
                // In a row: the operation, and in the key its result after it.
                const auto it = d.inRiga.find(n);
                QVERIFY2(it != d.inRiga.end(), testo.c_str());
                QCOMPARE(it->second, chiave ? testo + " " + testoRisultato(*risultato) : testo);
                continue;
            }
            const int riga0 = posto.first - (g->operandi.empty() ? 0 : g->operandi[0].riga);
            const int colonna0 = posto.second + 1;
            // Every operand is printed as written, on both pages.
            for (const Fila& o : g->operandi) {
                QVERIFY2(numeroDisegnato(d, riga0, colonna0, o) == leggiFila(*g, o), testo.c_str());
            }
            const auto drawn = numeroDisegnato(d, riga0, colonna0, g->risultato);
            if (!chiave) {
                QVERIFY2(!drawn, testo.c_str());
                continue;
            }
            QVERIFY2(drawn, testo.c_str());
            QCOMPARE(*drawn, risultato->milionesimi);
            if (risultato->conResto) {
                QVERIFY(g->resto);
                QCOMPARE(numeroDisegnato(d, riga0, colonna0, *g->resto), risultato->resto);
            }
            for (const Fila& passo : g->intermedi) {
                QVERIFY2(numeroDisegnato(d, riga0, colonna0, passo) == leggiFila(*g, passo),
                         testo.c_str());
            }
        }
        QCOMPARE(int(d.numeri.size()) > 0, true);
    }
    // Every operation has its cell on the copy and on the key.
    std::set<int> numeri;
    for (const auto& w : s.scritte) {
        if (!w.testo.empty() && w.testo.back() == ')') {
            numeri.insert(std::stoi(w.testo));
        }
    }
    QCOMPARE(int(numeri.size()), 10);
}

void TestColonne::quadrettiPredefiniti_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<int>("lato");
    QTest::newRow("fino a 100") << limiti::interi100 << kQuadrettiGrandi;
    QTest::newRow("fino a 500") << limiti::interi500 << kQuadrettiGrandi;
    QTest::newRow("fino a 999") << limiti::interi999 << kQuadrettiPiccoli;
    QTest::newRow("fino a 999.999") << limiti::interi999999 << kQuadrettiPiccoli;
    QTest::newRow("decimali fino a 9.999") << limiti::decimali9999 << kQuadrettiPiccoli;
}

void TestColonne::quadrettiPredefiniti() {
    QFETCH(float, limite);
    QFETCH(int, lato);
    const Foglio f = foglioDi(limite, menu::vociPerLimite(limite)[0], 0, false);
    QCOMPARE(copia(f, 1).quadretti, lato);
    StampanteRegistrata s;
    QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
    const auto q = quadrettiDi(s, 0);
    QVERIFY(q);
    QVERIFY(std::abs(q->lato - lato * kPuntiPerMillimetro) < 1e-6);
    // A row copy of the same job has no squares, and its code says so.
    Foglio riga = f;
    riga.inColonna = false;
    QCOMPARE(copia(riga, 1).quadretti, 0);
    QVERIFY(codiceDi(copia(riga, 1)) != codiceDi(copia(f, 1)));
    QCOMPARE(*copiaDaCodice(codiceDi(copia(f, 1))), copia(f, 1));
}

void TestColonne::rifattaInColonna_data() {
    // A copy made again from its code: its own layout, or in column when the sheet asks for it,
    // on the squares asked for, else its code's, else its range's.
    QTest::addColumn<float>("limite");
    QTest::addColumn<int>("latoCodice");  // 0: a row copy
    QTest::addColumn<bool>("inColonna");  // the sheet's "Disposizione: in colonna"
    QTest::addColumn<int>("chiesti");     // the sheet's squares; 0: none asked
    QTest::addColumn<int>("lato");        // the copy's squares; 0: it stays in a row
    QTest::newRow("row copy stays in a row") << limiti::interi100 << 0 << false << 0 << 0;
    QTest::newRow("row copy stays in a row whatever the squares")
        << limiti::interi999 << 0 << false << kQuadrettiGrandi << 0;
    QTest::newRow("row copy in column, range 100: 1 cm")
        << limiti::interi100 << 0 << true << 0 << kQuadrettiGrandi;
    QTest::newRow("row copy in column, range 999: 5 mm")
        << limiti::interi999 << 0 << true << 0 << kQuadrettiPiccoli;
    QTest::newRow("row copy in column on the squares asked")
        << limiti::interi100 << 0 << true << kQuadrettiPiccoli << kQuadrettiPiccoli;
    QTest::newRow("column copy keeps its code's squares")
        << limiti::interi999 << kQuadrettiGrandi << false << 0 << kQuadrettiGrandi;
    QTest::newRow("column copy keeps its squares when none are asked")
        << limiti::interi999 << kQuadrettiGrandi << true << 0 << kQuadrettiGrandi;
    QTest::newRow("column copy on the squares asked")
        << limiti::interi100 << kQuadrettiGrandi << true << kQuadrettiPiccoli << kQuadrettiPiccoli;
}

void TestColonne::rifattaInColonna() {
    QFETCH(float, limite);
    QFETCH(int, latoCodice);
    QFETCH(bool, inColonna);
    QFETCH(int, chiesti);
    QFETCH(int, lato);
    Foglio nuovo = foglioDi(limite, menu::vociPerLimite(limite)[0], latoCodice, false);
    nuovo.inColonna = latoCodice != 0;
    const auto letta = leggiCodice(codiceDi(copia(nuovo, 1)));
    QVERIFY(std::holds_alternative<Copia>(letta));
    Foglio ristampa;
    ristampa.daRifare = {std::get<Copia>(letta)};
    ristampa.inColonna = inColonna;
    ristampa.quadretti = chiesti;
    const Copia c = copia(ristampa, 1);
    QCOMPARE(c.inColonna, lato != 0);
    QCOMPARE(c.quadretti, lato);
    // Only the layout changes: the same operations from the same seed, and a code that names
    // the copy as printed.
    QCOMPARE(c.seme, copia(nuovo, 1).seme);
    QCOMPARE(c.tipi, copia(nuovo, 1).tipi);
    QVERIFY(!codiceDi(c).empty());
    QCOMPARE(*copiaDaCodice(codiceDi(c)), c);
}

void TestColonne::caratteriGrandi_data() {
    // Large print writes column sheets on 1 cm squares, whatever squares the dialog or the
    // command line asked for, or the code of a copy made again names; its code says so.
    QTest::addColumn<float>("limite");
    QTest::addColumn<int>("latoCodice");  // a copy made again from a code of these squares; 0:
                                          // a new copy (-1: a row copy's code)
    QTest::addColumn<bool>("inColonna");
    QTest::addColumn<int>("chiesti");
    QTest::addColumn<int>("lato");
    QTest::newRow("new copy, 5 mm asked")
        << limiti::interi999 << 0 << true << kQuadrettiPiccoli << kQuadrettiGrandi;
    QTest::newRow("new copy, its range's 5 mm")
        << limiti::interi9999 << 0 << true << 0 << kQuadrettiGrandi;
    QTest::newRow("new copy in a row stays in a row") << limiti::interi999 << 0 << false << 0 << 0;
    QTest::newRow("copy of a 5 mm code")
        << limiti::interi999 << kQuadrettiPiccoli << false << 0 << kQuadrettiGrandi;
    QTest::newRow("copy of a 5 mm code, 5 mm asked")
        << limiti::interi999 << kQuadrettiPiccoli << true << kQuadrettiPiccoli << kQuadrettiGrandi;
    QTest::newRow("row copy's code in column, 5 mm asked")
        << limiti::interi999 << -1 << true << kQuadrettiPiccoli << kQuadrettiGrandi;
}

void TestColonne::caratteriGrandi() {
    QFETCH(float, limite);
    QFETCH(int, latoCodice);
    QFETCH(bool, inColonna);
    QFETCH(int, chiesti);
    QFETCH(int, lato);
    Foglio f = foglioDi(limite, menu::vociPerLimite(limite)[0], chiesti, false);
    f.inColonna = inColonna;
    if (latoCodice != 0) {
        Foglio vecchio = foglioDi(limite, menu::vociPerLimite(limite)[0], latoCodice, false);
        vecchio.inColonna = latoCodice > 0;
        vecchio.quadretti = std::max(latoCodice, 0);
        const auto letta = copiaDaCodice(codiceDi(copia(vecchio, 1)));
        QVERIFY(letta);
        f.daRifare = {*letta};
    }
    f.caratteriGrandi = true;
    const Copia c = copia(f, 1);
    QCOMPARE(c.quadretti, lato);
    QCOMPARE(*copiaDaCodice(codiceDi(c)), c);
    StampanteRegistrata s;
    QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
    const auto q = quadrettiDi(s, 0);
    QCOMPARE(bool(q), lato != 0);
    if (q) {
        QVERIFY(std::abs(q->lato - lato * kPuntiPerMillimetro) < 1e-6);
    }
}

void TestColonne::piuPagine() {
    // Forty large divisions on 1 cm squares take more than a page; every page has its foot,
    // which names the page, and the numbers run on from page to page.
    Foglio f =
        foglioDi(limiti::interi9999, "Divisioni 2 cifre al divisore", kQuadrettiGrandi, false);
    f.blocchi = 4;
    f.dueColonne = true;
    f.tipi = {"Divisioni 2 cifre al divisore", "Moltiplicazioni 2 cifre al moltiplicatore",
              "Addizioni a 3 addendi", "Sottrazioni"};
    f.copie = 2;
    StampanteRegistrata s;
    QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
    // The copies' pages: each copy's as many as its operations take.
    int pagine = 0;
    for (const auto& piede : s.piedi) {
        pagine += piede.voci[0].testo.rfind("Scheda 1 di 2", 0) == 0 ? 1 : 0;
    }
    QVERIFY(pagine > 1);
    QCOMPARE(int(s.piedi.size()), s.pagineNuove);
    for (int p = 0; p < pagine; ++p) {
        QCOMPARE(
            s.piedi[std::size_t(p)].voci[0].testo,
            "Scheda 1 di 2    pagina " + std::to_string(p + 1) + " di " + std::to_string(pagine));
    }
    int ultimo = 0;
    for (const auto& w : s.scritte) {
        if (w.pagina < pagine && !w.testo.empty() && w.testo.back() == ')') {
            const int n = std::stoi(w.testo);
            QCOMPARE(n, ultimo + 1);
            ultimo = n;
        }
    }
    QCOMPARE(ultimo, 80);
}

void TestColonne::chiaviMiste() {
    // Copies made again from codes of both layouts: the row keys share their page, the column
    // key has pages of its own, in the copies' order.
    Foglio f;
    f.intestazione = "Calcola:";
    f.soluzioni = true;
    Copia riga;
    riga.limite = limiti::interi999;
    riga.tipi[0] = "Sottrazioni";
    riga.seme = 7;
    Copia colonna = riga;
    colonna.inColonna = true;
    colonna.quadretti = kQuadrettiPiccoli;
    f.daRifare = {riga, colonna, riga};
    StampanteRegistrata s;
    QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
    std::vector<std::pair<int, std::string>> titoli;
    for (const auto& r : s.righe) {
        if (!r.voci.empty() &&
            (r.voci[0].testo == "Soluzioni" ||
             r.voci[0].testo.rfind("  Soluzioni \u2014 Scheda 2 di 3", 0) == 0)) {
            titoli.emplace_back(r.pagina, r.voci[0].testo.substr(0, 11));
        }
    }
    // Three copy pages, the first row key, the column key, the last row key.
    QCOMPARE(titoli.size(), std::size_t(3));
    QCOMPARE(titoli[0], std::make_pair(3, std::string("Soluzioni")));
    QCOMPARE(titoli[1], std::make_pair(4, std::string("  Soluzioni")));
    QCOMPARE(titoli[2], std::make_pair(5, std::string("Soluzioni")));
    QVERIFY(quadrettiDi(s, 1));
    QVERIFY(quadrettiDi(s, 4));
    QVERIFY(!quadrettiDi(s, 0));
    QVERIFY(!quadrettiDi(s, 5));
}

void TestColonne::fermatoNelleChiavi() {
    // The progress is told after each copy and after each page of a column key; stopping there
    // leaves the document unended.
    Foglio f = foglioDi(limiti::interi100, "Divisioni", kQuadrettiGrandi, true);
    f.blocchi = 4;
    f.tipi = {"Divisioni", "Divisioni", "Divisioni", "Divisioni"};
    f.copie = 2;
    std::vector<std::int64_t> detti;
    StampanteRegistrata s;
    const auto esito = lavoro::stampaFoglio(s, f, [&](std::int64_t copia) {
        detti.push_back(copia);
        return detti.size() < 3;
    });
    QCOMPARE(esito, lavoro::EsitoStampa::annullato);
    QCOMPARE(detti, (std::vector<std::int64_t>{1, 2, 2}));
    QCOMPARE(s.fini, 0);
}

void TestColonne::chiaveComeLaScheda_data() {
    QTest::addColumn<bool>("rigaNome");
    QTest::addColumn<QString>("intestazione");
    QTest::addColumn<bool>("grandi");
    QTest::newRow("short heading") << false << QStringLiteral("Calcola:") << false;
    QTest::newRow("name line") << true << QStringLiteral("Calcola:") << false;
    QTest::newRow("heading of three lines and name line")
        << true
        << QStringLiteral(
               "Calcola in colonna le seguenti operazioni, scrivendo ogni cifra nel "
               "suo quadretto e controllando il risultato con la prova, poi "
               "colora le caselle")
        << false;
    QTest::newRow("large print, name line") << true << QStringLiteral("Calcola:") << true;
}

void TestColonne::chiaveComeLaScheda() {
    // Every page of a key starts alike, at the same height and in the same type, with
    // "Soluzioni", the copy's number and its code, and holds the same operations at the same
    // places as the same page of the sheet, whatever the heading and the name line take on the
    // sheet.
    QFETCH(bool, rigaNome);
    QFETCH(QString, intestazione);
    QFETCH(bool, grandi);
    Foglio f =
        foglioDi(limiti::interi9999, "Divisioni 2 cifre al divisore", kQuadrettiPiccoli, true);
    f.intestazione = intestazione.toStdString();
    f.rigaNome = rigaNome;
    f.caratteriGrandi = grandi;
    f.blocchi = 4;
    f.dueColonne = true;
    f.tipi = {"Divisioni 2 cifre al divisore", "Moltiplicazioni 2 cifre al moltiplicatore",
              "Addizioni a 3 addendi", "Sottrazioni"};
    f.copie = 3;
    f.primeCopie = 1;
    StampanteRegistrata s;
    QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
    const int pagine = s.pagineNuove / 2;
    QVERIFY(pagine > 1);
    const std::string titolo = "  Soluzioni \u2014 Scheda 1 di 3 \u2014 " + codiceDi(copia(f, 1));
    // The lines of a key's page up to its title: font, size and text of each.
    const auto apertura = [&](int k) {
        QStringList righe;
        for (const auto& r : s.righe) {
            if (r.pagina != k) {
                continue;
            }
            const std::string testo = r.voci.empty() ? std::string() : r.voci[0].testo;
            righe << QStringLiteral("%1 %2 \"%3\"")
                         .arg(QString::fromStdString(r.carattere))
                         .arg(double(r.punti))
                         .arg(QString::fromStdString(testo));
            if (!testo.empty()) {
                break;
            }
        }
        return righe;
    };
    for (int p = 0; p < pagine; ++p) {
        const int k = pagine + p;
        // The key's page opens with its title: the first line with a text.
        const StampanteRegistrata::Riga* prima = nullptr;
        for (const auto& r : s.righe) {
            if (r.pagina == k && !r.voci.empty() && !r.voci[0].testo.empty()) {
                prima = &r;
                break;
            }
        }
        QVERIFY(prima != nullptr);
        QCOMPARE(prima->voci[0].testo, titolo);
        QCOMPARE(apertura(k), apertura(pagine));
        const auto qFoglio = quadrettiDi(s, p);
        const auto qChiave = quadrettiDi(s, k);
        QVERIFY(qFoglio && qChiave);
        QCOMPARE(qChiave->y, qFoglio->y);
        QCOMPARE(qChiave->lato, grandi ? kQuadrettiGrandi * kPuntiPerMillimetro
                                       : kQuadrettiPiccoli * kPuntiPerMillimetro);
        QCOMPARE(disegnoDi(s, k, *qChiave).numeri, disegnoDi(s, p, *qFoglio).numeri);
    }
}

void TestColonne::soluzioniSulFoglioUnaVolta() {
    // With the teacher's copies and the keys both asked, a column copy worked out is printed
    // once: the teacher's copy is its key.
    Foglio f = foglioDi(limiti::interi999, "Sottrazioni", kQuadrettiPiccoli, true);
    f.soluzioniSulFoglio = true;
    f.copie = 2;
    StampanteRegistrata s;
    QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
    int titoli = 0;
    for (const auto& r : s.righe) {
        titoli += !r.voci.empty() && r.voci[0].testo.rfind("  Soluzioni", 0) == 0 ? 1 : 0;
    }
    QCOMPARE(titoli, 2);
    QCOMPARE(s.pagineNuove, 4);
}

void TestColonne::ristampaUguale_data() {
    QTest::addColumn<int>("cambio");
    QTest::addColumn<bool>("hdau");
    QTest::addColumn<bool>("scritte");
    QTest::addColumn<bool>("grandi");
    QTest::newRow("senza cambio") << 1 << false << false << false;
    QTest::newRow("con il cambio") << 2 << false << false << false;
    QTest::newRow("headings") << 0 << true << false << false;
    QTest::newRow("written divisions") << 0 << false << true << false;
    QTest::newRow("all, large print") << 1 << true << true << true;
}

void TestColonne::ristampaUguale() {
    // A copy made again from its code, with the same options, is drawn exactly as it was, key
    // included: the code names the "cambio", the options are taken again.
    QFETCH(int, cambio);
    QFETCH(bool, hdau);
    QFETCH(bool, scritte);
    QFETCH(bool, grandi);
    Foglio f = foglioDi(limiti::interi999, "Miste", kQuadrettiPiccoli, true);
    f.blocchi = 2;
    f.tipi = {"Miste", "Divisioni 2 cifre al divisore", "", ""};
    f.cambio = static_cast<Cambio>(cambio);
    f.hdau = hdau;
    f.divisioniScritte = scritte;
    f.caratteriGrandi = grandi;
    const Copia originale = copia(f, 1);
    const auto rifatta = copiaDaCodice(codiceDi(originale));
    QVERIFY(rifatta);
    QCOMPARE(*rifatta, originale);
    Foglio ristampa = f;
    ristampa.daRifare = {*rifatta};
    StampanteRegistrata prima;
    StampanteRegistrata dopo;
    QCOMPARE(lavoro::stampaFoglio(prima, f), lavoro::EsitoStampa::completato);
    QCOMPARE(lavoro::stampaFoglio(dopo, ristampa), lavoro::EsitoStampa::completato);
    QCOMPARE(dopo.pagineNuove, prima.pagineNuove);
    QCOMPARE(dopo.scritte.size(), prima.scritte.size());
    for (std::size_t i = 0; i < prima.scritte.size(); ++i) {
        QCOMPARE(dopo.scritte[i].testo, prima.scritte[i].testo);
        QCOMPARE(dopo.scritte[i].x, prima.scritte[i].x);
        QCOMPARE(dopo.scritte[i].y, prima.scritte[i].y);
    }
    // Without the options the same operations come back, drawn plainly.
    lavoro::OperazioniCopia a;
    lavoro::OperazioniCopia b;
    lavoro::generaCopia(originale, lavoro::generaBlocco, a);
    lavoro::generaCopia(*copiaDaCodice(codiceDi(originale)), lavoro::generaBlocco, b);
    QCOMPARE(a.sinistra, b.sinistra);
}

QTEST_GUILESS_MAIN(TestColonne)
#include "tst_colonne.moc"
