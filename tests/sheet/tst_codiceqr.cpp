// SPDX-License-Identifier: GPL-3.0-or-later
// The QR code at the foot of every copy, against the recording printer: the code of its copy,
// beside the foot's texts, clear of everything the pupil writes in, on every layout; and a sheet
// without it is the same sheet but for the QR code.

#include <QtTest>
#include <algorithm>
#include <optional>

#include "codiceqr.h"
#include "fogliqr.h"
#include "lavoro.h"
#include "piede.h"
#include "stampanteregistrata.h"
#include "tipografia.h"

using namespace numerello;
using Registrata = StampanteRegistrata;

namespace {

/// The printable areas of A4 and Letter with the sheets' margins (12, 6, 12, 10 mm), in points.
struct Carta {
    const char* nome;
    double larghezza;
    double altezza;
};
constexpr std::array kCarte = {
    Carta{"A4", (210.0 - 24.0) * kPuntiPerMillimetro, (297.0 - 16.0) * kPuntiPerMillimetro},
    Carta{"Letter", (215.9 - 24.0) * kPuntiPerMillimetro, (279.4 - 16.0) * kPuntiPerMillimetro}};

/// A box on a page, in points; `cosa` says what it is in a failure.
struct Scatola {
    int pagina;
    double x1, y1, x2, y2;
    std::string cosa;
};

bool siToccano(const Scatola& a, const Scatola& b) {
    constexpr double kTolleranza = 1e-6;
    return a.pagina == b.pagina && a.x1 < b.x2 - kTolleranza && b.x1 < a.x2 - kTolleranza &&
           a.y1 < b.y2 - kTolleranza && b.y1 < a.y2 - kTolleranza;
}

double larghezza(const std::string& testo, float punti) {
    const auto caratteri = std::count_if(testo.begin(), testo.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    });
    return static_cast<double>(caratteri) * Registrata::kLarghezzaCarattere * punti;
}

/// The top of every printed line, as the recording printer's cursor had it.
std::vector<double> cime(const Registrata& s) {
    std::vector<double> y(s.righe.size());
    for (std::size_t i = 0; i < s.righe.size(); ++i) {
        const int pagina = s.righe[i].pagina;
        double cima = 0.0;
        for (std::size_t j = i; j > 0 && s.righe[j - 1].pagina == pagina; --j) {
            cima += Registrata::kInterlinea * s.righe[j - 1].punti;
        }
        for (const Registrata::Banda& b : s.bande) {
            if (b.pagina == pagina && b.dopoRighe <= i) {
                cima += b.altezza;
            }
        }
        y[i] = cima;
    }
    return y;
}

bool rigaDelPiede(const Registrata::Riga& r) {
    return r.carattere == lavoro::kCaratterePiede.nome && r.punti == lavoro::kCaratterePiede.punti;
}

/// A foot's line: its page, bottom and items.
struct PiedeStampato {
    int pagina;
    double fondo;
    const std::vector<VoceStampata>* voci;
};

/// Every foot of the job: those at the bottom of the pages and those printed as lines (a copy
/// on the upper half of a page).
std::vector<PiedeStampato> piedi(const Registrata& s) {
    std::vector<PiedeStampato> tutti;
    for (const Registrata::Riga& p : s.piedi) {
        tutti.push_back({p.pagina, s.altezzaPagina(), &p.voci});
    }
    const std::vector<double> y = cime(s);
    for (std::size_t i = 0; i < s.righe.size(); ++i) {
        if (rigaDelPiede(s.righe[i])) {
            tutti.push_back({s.righe[i].pagina, y[i] + Registrata::kInterlinea * s.righe[i].punti,
                             &s.righe[i].voci});
        }
    }
    return tutti;
}

/// The boxes of a line's items, placed as the printer places them.
void scatoleDelleVoci(std::vector<Scatola>& scatole, int pagina, double y1, double y2,
                      const std::vector<VoceStampata>& voci, float punti) {
    double x = 0.0;
    for (const VoceStampata& v : voci) {
        x = v.posizione.value_or(x);
        const double l = larghezza(v.testo, punti);
        if (!v.testo.empty()) {
            scatole.push_back({pagina, x, y1, x + l, y2, "foot: " + v.testo});
        }
        x += l;
    }
}

/// Everything on the pages that the QR code must keep clear of: every line of text but the feet
/// across the whole width (an operation's room to write runs on after its "="; the name line),
/// the feet's texts, the grids' and the cut's lines, the texts written in cells.
std::vector<Scatola> ingombri(const Registrata& s) {
    std::vector<Scatola> scatole;
    const std::vector<double> y = cime(s);
    for (std::size_t i = 0; i < s.righe.size(); ++i) {
        const Registrata::Riga& r = s.righe[i];
        const double alto = y[i];
        const double basso = alto + Registrata::kInterlinea * r.punti;
        if (rigaDelPiede(r)) {
            scatoleDelleVoci(scatole, r.pagina, alto, basso, r.voci, r.punti);
            continue;
        }
        std::string testo;
        for (const VoceStampata& v : r.voci) {
            testo += v.testo + " ";
        }
        scatole.push_back({r.pagina, 0.0, alto, s.larghezzaPagina(), basso, "line: " + testo});
    }
    for (const Registrata::Riga& p : s.piedi) {
        scatoleDelleVoci(scatole, p.pagina, s.altezzaPagina() - Registrata::kInterlinea * p.punti,
                         s.altezzaPagina(), p.voci, p.punti);
    }
    for (const Registrata::Linea& l : s.linee) {
        const double mezzo = l.spessore / 2.0;
        scatole.push_back({l.pagina, std::min(l.x1, l.x2) - mezzo, std::min(l.y1, l.y2) - mezzo,
                           std::max(l.x1, l.x2) + mezzo, std::max(l.y1, l.y2) + mezzo,
                           "a straight line"});
    }
    for (const Registrata::Scritta& t : s.scritte) {
        scatole.push_back({t.pagina, t.x, t.y - t.punti, t.x + larghezza(t.testo, t.punti),
                           t.y + 0.25 * t.punti, "written: " + t.testo});
    }
    return scatole;
}

/// The box around a filled shape.
Scatola scatolaDi(const Registrata::Riempimento& r) {
    Scatola s{r.pagina, 1e9, 1e9, -1e9, -1e9, "QR"};
    for (const Rettangolo& q : r.rettangoli) {
        s.x1 = std::min(s.x1, q.x);
        s.y1 = std::min(s.y1, q.y);
        s.x2 = std::max(s.x2, q.x + q.larghezza);
        s.y2 = std::max(s.y2, q.y + q.altezza);
    }
    return s;
}

/// The modules a filled shape draws, read back over a grid of `lato` modules in its box.
std::vector<bool> moduliDi(const Registrata::Riempimento& r, int lato) {
    const Scatola s = scatolaDi(r);
    const double modulo = (s.x2 - s.x1) / lato;
    std::vector<bool> scuri(static_cast<std::size_t>(lato * lato), false);
    const auto suGriglia = [&](double v, double da) {
        const double m = (v - da) / modulo;
        // Every edge on the modules' grid.
        return std::abs(m - std::round(m)) < 1e-6 ? static_cast<int>(std::lround(m)) : -1;
    };
    for (const Rettangolo& q : r.rettangoli) {
        const int alto = suGriglia(q.y, s.y1);
        const int basso = suGriglia(q.y + q.altezza, s.y1);
        const int da = suGriglia(q.x, s.x1);
        const int a = suGriglia(q.x + q.larghezza, s.x1);
        if (alto < 0 || basso > lato || da < 0 || a > lato || alto >= basso || da >= a) {
            return {};
        }
        for (int riga = alto; riga < basso; ++riga) {
            for (int c = da; c < a; ++c) {
                auto&& cella = scuri[static_cast<std::size_t>(riga * lato + c)];
                if (cella) {
                    return {};  // drawn twice
                }
                cella = true;
            }
        }
    }
    return scuri;
}

Registrata stampa(const Foglio& foglio, const Carta& carta) {
    Registrata s;
    s.formato(carta.larghezza, carta.altezza);
    const auto esito = lavoro::stampaFoglio(s, foglio);
    if (esito != lavoro::EsitoStampa::completato) {
        qWarning("the job did not complete");
    }
    return s;
}

}  // namespace

class TestCodiceQr : public QObject {
    Q_OBJECT
  private slots:
    void matrice_data();
    void matrice();
    void ognipiede_data();
    void ognipiede();
    void senzaQr_data();
    void senzaQr();
};

void TestCodiceQr::matrice_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("lato");
    const Copia c = copia(prova::foglioQr(limiti::interi999, 1, nomi::sottrazioni, 1, 1), 1);
    QTest::newRow("a copy's code: the smallest symbol")
        << QString::fromStdString(codiceDi(c)) << 21;
    QTest::newRow("the largest code symbols") << QStringLiteral("ZZZZ-ZZZZ-ZZZZ") << 21;
    QTest::newRow("a longer text takes a larger symbol")
        << QStringLiteral("03TV-XHWQ-RF4P 03TV-XHWQ-RF4P") << 25;
    QTest::newRow("nothing to encode") << QString() << 0;
}

void TestCodiceQr::matrice() {
    // A copy's code always takes 21 modules a side, the side the foot keeps room for; the
    // rectangles draw exactly the dark modules.
    QFETCH(QString, testo);
    QFETCH(int, lato);
    const lavoro::MatriceQr m = lavoro::matriceQr(testo.toStdString());
    QCOMPARE(m.lato, lato);
    QCOMPARE(m.scuri.size(), std::size_t(lato * lato));
    if (lato == 0) {
        QVERIFY(lavoro::rettangoliQr(m, 0.0, 0.0, 1.0).empty());
        return;
    }
    // The finder patterns: a dark top left corner, a light module inside its ring.
    QVERIFY(m.scuro(0, 0) && m.scuro(6, 6) && !m.scuro(1, 1) && m.scuro(3, 3));
    Registrata::Riempimento r{lavoro::rettangoliQr(m, 10.0, 20.0, 0.5), 0, 0.0};
    const Scatola s = scatolaDi(r);
    QCOMPARE(s.x1, 10.0);
    QCOMPARE(s.y1, 20.0);
    QCOMPARE(s.x2, 10.0 + 0.5 * lato);
    QCOMPARE(s.y2, 20.0 + 0.5 * lato);
    QCOMPARE(moduliDi(r, lato), m.scuri);
}

void TestCodiceQr::ognipiede_data() {
    QTest::addColumn<int>("foglio");  // among prova::fogliQr()
    QTest::addColumn<int>("carta");
    const std::vector<prova::FoglioDiProva> fogli = prova::fogliQr();
    for (std::size_t f = 0; f < fogli.size(); ++f) {
        for (std::size_t c = 0; c < kCarte.size(); ++c) {
            QTest::newRow((fogli[f].nome + ", " + kCarte[c].nome).c_str())
                << static_cast<int>(f) << static_cast<int>(c);
        }
    }
}

void TestCodiceQr::ognipiede() {
    // Every foot with a code has one QR code of that code, 8.4 mm a side, left of its number and
    // on its line; there is none anywhere else (not on the pages of keys); nothing to write in,
    // no line and no text comes within the QR code or the white above it.
    QFETCH(int, foglio);
    QFETCH(int, carta);
    const Registrata s = stampa(prova::fogliQr()[static_cast<std::size_t>(foglio)].foglio,
                                kCarte[static_cast<std::size_t>(carta)]);
    const std::vector<PiedeStampato> tuttiIPiedi = piedi(s);
    const std::vector<Scatola> daEvitare = ingombri(s);
    std::vector<bool> usati(s.riempimenti.size(), false);
    int conCodice = 0;
    for (const PiedeStampato& p : tuttiIPiedi) {
        const std::string& codice = p.voci->back().testo;
        if (!copiaDaCodice(codice)) {
            continue;
        }
        ++conCodice;
        const lavoro::MatriceQr attesa = lavoro::matriceQr(codice);
        const auto trovato =
            std::find_if(s.riempimenti.begin(), s.riempimenti.end(), [&](const auto& r) {
                return r.pagina == p.pagina && std::abs(scatolaDi(r).y2 - p.fondo) < 1e-6 &&
                       moduliDi(r, attesa.lato) == attesa.scuri;
            });
        QVERIFY2(trovato != s.riempimenti.end(),
                 qPrintable(QStringLiteral("no QR code of %1 on page %2")
                                .arg(QString::fromStdString(codice))
                                .arg(p.pagina)));
        usati[static_cast<std::size_t>(trovato - s.riempimenti.begin())] = true;
        const Scatola q = scatolaDi(*trovato);
        QCOMPARE(trovato->grigio, 0.0);
        QVERIFY(std::abs((q.x2 - q.x1) - lavoro::kLatoQrMm * kPuntiPerMillimetro) < 1e-9);
        QVERIFY(std::abs((q.y2 - q.y1) - lavoro::kLatoQrMm * kPuntiPerMillimetro) < 1e-9);
        // Left of the number, the foot's room apart.
        const VoceStampata& numero = (*p.voci)[p.voci->size() - 2];
        const double spazio =
            larghezza(std::string(lavoro::kSpazioPiede), lavoro::kCaratterePiede.punti);
        QVERIFY(std::abs(q.x2 + spazio - *numero.posizione) < 1e-9);
        QVERIFY(q.x1 >= 0.0);
        // Clear of everything, its white above it included.
        Scatola conBianco = q;
        conBianco.y1 -= lavoro::kMargineQrMm * kPuntiPerMillimetro;
        for (const Scatola& altro : daEvitare) {
            QVERIFY2(!siToccano(conBianco, altro),
                     qPrintable(QStringLiteral("page %1: the QR code meets %2")
                                    .arg(p.pagina)
                                    .arg(QString::fromStdString(altro.cosa))));
        }
    }
    QVERIFY(conCodice > 0);
    QCOMPARE(static_cast<int>(s.riempimenti.size()), conCodice);
    QVERIFY(std::all_of(usati.begin(), usati.end(), [](bool u) { return u; }));
}

void TestCodiceQr::senzaQr_data() {
    ognipiede_data();
}

void TestCodiceQr::senzaQr() {
    // Without the QR code the sheet is the very same, line for line, but for the QR code.
    QFETCH(int, foglio);
    QFETCH(int, carta);
    const Foglio f = prova::fogliQr()[static_cast<std::size_t>(foglio)].foglio;
    Foglio senza = f;
    senza.codiceQr = false;
    const Carta& c = kCarte[static_cast<std::size_t>(carta)];
    const Registrata con = stampa(f, c);
    const Registrata s = stampa(senza, c);
    QVERIFY(!con.riempimenti.empty());
    QVERIFY(s.riempimenti.empty());
    const auto stesseVoci = [](const std::vector<VoceStampata>& a,
                               const std::vector<VoceStampata>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [](const VoceStampata& x, const VoceStampata& y) {
                              return x.testo == y.testo && x.posizione == y.posizione &&
                                     x.evidenziata == y.evidenziata && x.grassetto == y.grassetto;
                          });
    };
    const auto stesseRighe = [&](const std::vector<Registrata::Riga>& a,
                                 const std::vector<Registrata::Riga>& b) {
        return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                          [&](const auto& x, const auto& y) {
                              return x.carattere == y.carattere && x.punti == y.punti &&
                                     x.pagina == y.pagina && stesseVoci(x.voci, y.voci);
                          });
    };
    QVERIFY(stesseRighe(con.righe, s.righe));
    QVERIFY(stesseRighe(con.piedi, s.piedi));
    QVERIFY(std::equal(con.bande.begin(), con.bande.end(), s.bande.begin(), s.bande.end(),
                       [](const auto& x, const auto& y) {
                           return x.altezza == y.altezza && x.pagina == y.pagina &&
                                  x.dopoRighe == y.dopoRighe;
                       }));
    QVERIFY(std::equal(con.linee.begin(), con.linee.end(), s.linee.begin(), s.linee.end(),
                       [](const auto& x, const auto& y) {
                           return x.x1 == y.x1 && x.y1 == y.y1 && x.x2 == y.x2 && x.y2 == y.y2 &&
                                  x.spessore == y.spessore && x.pagina == y.pagina &&
                                  x.grigio == y.grigio;
                       }));
    QVERIFY(std::equal(con.scritte.begin(), con.scritte.end(), s.scritte.begin(), s.scritte.end(),
                       [](const auto& x, const auto& y) {
                           return x.x == y.x && x.y == y.y && x.testo == y.testo &&
                                  x.punti == y.punti && x.pagina == y.pagina;
                       }));
    QCOMPARE(s.pagineNuove, con.pagineNuove);
}

QTEST_GUILESS_MAIN(TestCodiceQr)
#include "tst_codiceqr.moc"
