// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet job against the recording printer: menu texts, copies, lines, fonts, pages.

#include <QtTest>
#include <set>

#include "copie.h"
#include "finto.h"
#include "lavoro.h"
#include "nomi.h"
#include "stampanteregistrata.h"
#include "strutture.h"

using namespace numerello;
using numerello::prova::SmistaFinto;

namespace {

const std::string kIniziale = "carattere iniziale";
constexpr float kPuntiIniziali = 11.0f;
const std::string kComando = "Calcola le seguenti operazioni:";

/// Font size of the blocks' lines: at most the usual size and at least 13 points, the same on
/// all of them in a job.
constexpr float kPuntiDelBlocco = -1.0f;
/// Position of a right-hand header: the same on all header lines of its block.
constexpr double kColonnaDelBlocco = -1.0;
/// Position of an operation: set flush right against its column's "=" line, which is the same
/// on all rows of the column of ten.
constexpr double kFiloUguale = -2.0;

struct Attesa {
    std::string carattere;
    float punti;
    std::vector<VoceStampata> voci;
};

bool operator==(const Attesa& a, const Attesa& b) {
    return a.carattere == b.carattere && a.punti == b.punti &&
           std::equal(a.voci.begin(), a.voci.end(), b.voci.begin(), b.voci.end(),
                      [](const VoceStampata& x, const VoceStampata& y) {
                          return x.testo == y.testo && x.posizione == y.posizione;
                      });
}

// How QCOMPARE shows a printed line: its font, then each item with its position, if any.
char* toString(const Attesa& riga) {
    QByteArray testo = QByteArray::fromStdString(riga.carattere) + ' ' +
                       QByteArray::number(double(riga.punti)) + " pt:";
    for (const VoceStampata& v : riga.voci) {
        if (v.posizione) {
            testo += " @" + QByteArray::number(*v.posizione);
        }
        testo += " \"" + QByteArray::fromStdString(v.testo) + '"';
    }
    return qstrdup(testo.constData());
}

std::string spazi(int n) {
    return std::string(static_cast<std::size_t>(n), ' ');
}

/// A job of `copie` copies of the default range, each block's menu showing `testo`.
Foglio foglioDi(const std::string& intestazione, double copie, int blocchi, bool dueColonne,
                std::string_view testo = nomi::sottrazioni) {
    Foglio foglio;
    foglio.limite = limiti::interi999;
    foglio.intestazione = intestazione;
    foglio.copie = copie;
    foglio.blocchi = blocchi;
    foglio.dueColonne = dueColonne;
    foglio.tipi.fill(std::string(testo));
    return foglio;
}

/// The stand-in dispatcher as the job calls it, remembering the calls in `finto`.
lavoro::Smistatore smistatore(SmistaFinto& finto) {
    return [&finto](Lista& lista, const Fascia& fascia, Tipo tipo, int primo, int ultimo,
                    Casuale& casuale) { finto(lista, fascia, tipo, primo, ultimo, casuale); };
}

constexpr double kLarghezzaDueColonne = 760.0;

/// Runs the job with the stand-in dispatcher.
struct Esecuzione {
    explicit Esecuzione(const Foglio& foglio, lavoro::Avanzamento avanzamento = {})
        : stampante(kIniziale, kPuntiIniziali) {
        if (foglio.dueColonne) {
            // The stand-in's texts run to 30 characters: two columns of them stand side by side,
            // with room to write their results, on a wider page.
            stampante.formato(kLarghezzaDueColonne, stampante.altezzaPagina());
        }
        esito = lavoro::stampaFoglio(
            stampante, foglio, avanzamento,
            [&](const Copia& copia, int blocco, Lista& lista, Casuale& casuale) {
                lavoro::generaDaMenu(copia.tipi[std::size_t(blocco)],
                                     *fasciaPerLimite(copia.limite), lista, casuale,
                                     smistatore(finto));
            });
    }
    StampanteRegistrata stampante;
    SmistaFinto finto;
    lavoro::EsitoStampa esito{};
};

void confronta(const std::vector<StampanteRegistrata::Riga>& righe,
               const std::vector<Attesa>& attese) {
    QCOMPARE(righe.size(), attese.size());
    std::optional<float> puntiBlocco;
    // Where the block's right header starts, once seen, and where each column's texts end (plain
    // values: GCC's optimiser takes an optional here for possibly uninitialised).
    double colonnaBlocco = 0.0;
    bool colonnaVista = false;
    std::array<double, 2> uguale{};
    std::array<bool, 2> ugualeVisto{};
    for (std::size_t i = 0; i < righe.size(); ++i) {
        const auto& r = righe[i];
        const auto& a = attese[i];
        if (a.punti != kPuntiDelBlocco) {
            const Attesa stampata{r.carattere, r.punti, r.voci};
            QCOMPARE(stampata, a);
            puntiBlocco.reset();
            continue;
        }
        const QByteArray dove = QByteArray("line ") + QByteArray::number(qulonglong(i));
        QVERIFY2(r.carattere == a.carattere, dove.constData());
        // A block too wide for two columns at the usual size is set smaller, all of it.
        QVERIFY2(r.punti >= 13.0f && r.punti <= 18.0f, dove.constData());
        if (!puntiBlocco) {
            puntiBlocco = r.punti;
        }
        if (r.voci.front().testo.back() == ')') {
            colonnaVista = false;
            ugualeVisto = {};
        }
        QVERIFY2(r.punti == *puntiBlocco, dove.constData());
        QVERIFY2(r.voci.size() == a.voci.size(), dove.constData());
        for (std::size_t v = 0; v < a.voci.size(); ++v) {
            if (a.voci[v].posizione == kColonnaDelBlocco) {
                // The right column starts at one place under the block's right header.
                QVERIFY2(r.voci[v].posizione.has_value(), dove.constData());
                if (!colonnaVista) {
                    colonnaBlocco = *r.voci[v].posizione;
                    colonnaVista = true;
                }
                QVERIFY2(*r.voci[v].posizione == colonnaBlocco, dove.constData());
            } else if (a.voci[v].posizione == kFiloUguale) {
                // Every text of a column of ten ends on one vertical line.
                QVERIFY2(r.voci[v].posizione.has_value(), dove.constData());
                const double fine =
                    *r.voci[v].posizione + double(r.voci[v].testo.size()) *
                                               StampanteRegistrata::kLarghezzaCarattere * r.punti;
                if (!ugualeVisto[v]) {
                    uguale[v] = fine;
                    ugualeVisto[v] = true;
                }
                QVERIFY2(std::abs(fine - uguale[v]) < 1e-9, dove.constData());
                if (v == 1) {
                    // The right column stands after its header's start.
                    QVERIFY2(*r.voci[v].posizione >= colonnaBlocco, dove.constData());
                }
            } else {
                QVERIFY2(!r.voci[v].posizione.has_value(), dove.constData());
            }
            QVERIFY2(r.voci[v].testo == a.voci[v].testo,
                     (dove + ": " + QByteArray::fromStdString(r.voci[v].testo) + " instead of " +
                      QByteArray::fromStdString(a.voci[v].testo))
                         .constData());
        }
    }
}

/// The lines of one copy as they should be printed.
std::vector<Attesa> attese(int blocchi, bool dueColonne, const std::string& comando,
                           int primaChiamata) {
    std::vector<Attesa> righe;
    // Every copy opens with an empty line in the blocks' usual font, whatever the printer had.
    righe.push_back({"Arial", 15.0f, {VoceStampata{""}}});
    righe.push_back({"Comic Sans MS", 18.0f, {VoceStampata{"  " + comando}}});
    righe.push_back({"Arial", 6.0f, {VoceStampata{""}}});
    int chiamata = primaChiamata;
    for (int n = 1; n <= blocchi; ++n) {
        if (!dueColonne) {
            righe.push_back(
                {"Arial", kPuntiDelBlocco, {VoceStampata{spazi(3) + std::to_string(n) + ")"}}});
            for (int k = 1; k <= 10; ++k) {
                righe.push_back({"Arial",
                                 kPuntiDelBlocco,
                                 {VoceStampata{SmistaFinto::testo(chiamata, k), kFiloUguale}}});
            }
            ++chiamata;
            continue;
        }
        righe.push_back({"Arial",
                         kPuntiDelBlocco,
                         {VoceStampata{spazi(3) + std::to_string(2 * n - 1) + ")"},
                          VoceStampata{std::to_string(2 * n) + ")", kColonnaDelBlocco}}});
        for (int k = 1; k <= 10; ++k) {
            // The right column comes from the first call of the block, the left from the second.
            righe.push_back({"Arial",
                             kPuntiDelBlocco,
                             {VoceStampata{SmistaFinto::testo(chiamata + 1, k), kFiloUguale},
                              VoceStampata{SmistaFinto::testo(chiamata, k), kFiloUguale}}});
        }
        chiamata += 2;
    }
    return righe;
}

}  // namespace

class TestLavoro : public QObject {
    Q_OBJECT
  private slots:
    void chiamate_data();
    void chiamate();
    void copie_data();
    void copie();
    void paginePerCopie_data();
    void paginePerCopie();
    void unaCopia_data();
    void unaCopia();
    void copieSuccessive();
    void intestazioneVuota();
    void bloccoMiste();
    void testoSconosciuto();
    void copieDiverseConIlGeneratore();
    void annullato();
    void senzaRipetizioni();
};

void TestLavoro::chiamate_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<bool>("chiama");
    QTest::addColumn<QString>("codice");
    QTest::addColumn<int>("ultimo");
    const auto riga = [](std::string_view testo, const char* codice, int ultimo) {
        QTest::newRow(std::string(testo).c_str())
            << QString::fromUtf8(testo.data(), qsizetype(testo.size())) << true
            << QString::fromLatin1(codice) << ultimo;
    };
    riga("Addizioni", "+2", 10);
    riga("Addizioni a 2 addendi", "+2", 10);
    riga("Addizioni a 3 addendi", "+3", 10);
    riga("Sottrazioni", "-", 10);
    riga("Moltiplicazioni", "x1", 10);
    riga("Moltiplicazioni 1 cifra al moltiplicatore", "x1", 10);
    riga("Moltiplicazioni 2 cifre al moltiplicatore", "x2", 10);
    riga("Moltiplicazioni 3 cifre al moltiplicatore", "x3", 10);
    riga("Moltiplicazioni per 10 - 100 - 1.000", "x2", 10);
    riga("Divisioni", ":1", 10);
    riga("Divisioni 1 cifra al divisore", ":1", 10);
    riga("Divisioni 2 cifre al divisore", ":2", 10);
    riga("Divisioni 2 cifre al dividendo", ":1", 10);
    riga("Divisioni 3 cifre al dividendo", ":2", 10);
    riga("Divisioni per 10 - 100 - 1.000", ":1", 10);
    riga("Miste", "m", 1);
    for (const char* altro : {"addizioni", "Addizioni ", "", "Tutte"}) {
        QTest::newRow(qPrintable(QStringLiteral("no call for \"%1\"").arg(altro)))
            << QString::fromLatin1(altro) << false << QString() << 0;
    }
}

void TestLavoro::chiamate() {
    QFETCH(QString, testo);
    QFETCH(bool, chiama);
    QFETCH(QString, codice);
    QFETCH(int, ultimo);
    SmistaFinto finto;
    Lista lista;
    Casuale casuale;
    lavoro::generaDaMenu(testo.toStdString(), *fasciaPerLimite(limiti::decimali9999), lista,
                         casuale, smistatore(finto));
    if (!chiama) {
        QVERIFY(finto.chiamate.empty());
        return;
    }
    QCOMPARE(finto.chiamate.size(), std::size_t{1});
    QCOMPARE(finto.chiamate[0].limite, limiti::decimali9999);
    QCOMPARE(QString::fromStdString(finto.chiamate[0].codice), codice);
    QCOMPARE(finto.chiamate[0].primo, 1);
    QCOMPARE(finto.chiamate[0].ultimo, ultimo);
}

void TestLavoro::copie_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<double>("copie");
    const double infinito = std::numeric_limits<double>::infinity();
    QTest::newRow("2.9") << "2.9" << 2.9;
    QTest::newRow("0") << "0" << 0.0;
    QTest::newRow("empty") << "" << 0.0;
    QTest::newRow("letters") << "abc" << 0.0;
    QTest::newRow("number then word") << "3 copie" << 3.0;
    QTest::newRow("blanks between digits") << " 1 2" << 12.0;
    QTest::newRow("tabs and line feeds") << "\t4\n 0" << 40.0;
    QTest::newRow("carriage return stops") << "4\r0" << 4.0;
    QTest::newRow("decimal comma stops") << "2,5" << 2.0;
    QTest::newRow("point first") << ".5" << 0.5;
    QTest::newRow("point alone") << "." << 0.0;
    QTest::newRow("trailing point") << "7." << 7.0;
    QTest::newRow("blanks around point") << "1 . 5" << 1.5;
    QTest::newRow("negative") << "-3" << -3.0;
    QTest::newRow("plus sign") << "+2" << 2.0;
    QTest::newRow("sign alone") << "-" << 0.0;
    QTest::newRow("exponent") << "1e9" << 1e9;
    QTest::newRow("exponent with blanks and sign") << "2 E + 3" << 2000.0;
    QTest::newRow("exponent without digits") << "5e" << 5.0;
    QTest::newRow("exponent then letters") << "5ex" << 5.0;
    QTest::newRow("many nines") << "99999999" << 99999999.0;
    QTest::newRow("too large") << "1e999" << infinito;
    QTest::newRow("too small") << "1e-999" << 0.0;
    QTest::newRow("digit after word") << "copie 3" << 0.0;
    // Out of range at either end: the size of the number decides, not how it is written.
    const QString zeri330(330, QLatin1Char('0'));
    const QString zeri400(400, QLatin1Char('0'));
    QTest::newRow("tiny without exponent") << "0." + zeri330 + "1" << 0.0;
    QTest::newRow("tiny negative without exponent") << "-0." + zeri330 + "1" << 0.0;
    QTest::newRow("huge with negative exponent") << "1" + zeri400 + "e-1" << infinito;
    QTest::newRow("huge negative with negative exponent") << "-1" + zeri400 + "e-1" << -infinito;
    QTest::newRow("huge without exponent") << "1" + zeri400 << infinito;
    QTest::newRow("huge after leading zeros") << "000" + zeri400 + "7" + zeri400 << infinito;
    QTest::newRow("tiny with positive exponent") << "0." + zeri400 + "1e+5" << 0.0;
    QTest::newRow("tiny digits, exponent brings it back") << "0." + zeri330 + "3e331" << 3.0;
    QTest::newRow("huge digits, exponent brings it back") << "2" + zeri400 + "e-400" << 2.0;
    QTest::newRow("endless exponent") << "1e99999999999999999999" << infinito;
    QTest::newRow("endlessly small exponent") << "5e-99999999999999999999" << 0.0;
    QTest::newRow("zero with endless exponent") << "0e99999999999999999999" << 0.0;
    QTest::newRow("negative too large") << "-1e999" << -infinito;
    QTest::newRow("blanks inside a tiny number") << "0 . 0" + zeri400 + " 1" << 0.0;
}

void TestLavoro::copie() {
    QFETCH(QString, testo);
    QFETCH(double, copie);
    const double letto = copieDaTesto(std::u16string_view(
        reinterpret_cast<const char16_t*>(testo.utf16()), std::size_t(testo.size())));
    QCOMPARE(letto, copie);
}

void TestLavoro::paginePerCopie_data() {
    QTest::addColumn<QString>("testo");
    QTest::addColumn<int>("pagine");
    QTest::newRow("2.9 prints two") << "2.9" << 2;
    QTest::newRow("0 prints none") << "0" << 0;
    QTest::newRow("empty prints none") << "" << 0;
    QTest::newRow("letters print none") << "abc" << 0;
    QTest::newRow("3 copie prints three") << "3 copie" << 3;
    QTest::newRow("\" 1 2\" prints twelve") << " 1 2" << 12;
    QTest::newRow("0.99 prints none") << "0.99" << 0;
    QTest::newRow("1 prints one") << "1" << 1;
}

void TestLavoro::paginePerCopie() {
    QFETCH(QString, testo);
    QFETCH(int, pagine);
    Foglio foglio = foglioDi(kComando, 0.0, 1, false);
    foglio.copie = copieDaTesto(std::u16string_view(
        reinterpret_cast<const char16_t*>(testo.utf16()), std::size_t(testo.size())));
    Esecuzione e(foglio);
    QCOMPARE(e.esito, lavoro::EsitoStampa::completato);
    QCOMPARE(e.stampante.pagine(), pagine);
    QCOMPARE(e.stampante.pagineNuove, pagine);
    QCOMPARE(e.stampante.fini, 1);
    QCOMPARE(e.stampante.righe.size(), std::size_t(pagine) * 14);
}

void TestLavoro::unaCopia_data() {
    QTest::addColumn<int>("blocchi");
    QTest::addColumn<bool>("dueColonne");
    for (int blocchi = 1; blocchi <= 4; ++blocchi) {
        for (bool due : {false, true}) {
            QTest::newRow(qPrintable(
                QStringLiteral("%1 operations, %2 column(s)").arg(blocchi * 10).arg(due ? 2 : 1)))
                << blocchi << due;
        }
    }
}

void TestLavoro::unaCopia() {
    QFETCH(int, blocchi);
    QFETCH(bool, dueColonne);
    const Foglio foglio = foglioDi(kComando, 1.0, blocchi, dueColonne);
    Esecuzione e(foglio);
    QCOMPARE(e.esito, lavoro::EsitoStampa::completato);
    QCOMPARE(e.finto.chiamate.size(), std::size_t(blocchi * (dueColonne ? 2 : 1)));
    for (const auto& c : e.finto.chiamate) {
        QCOMPARE(c.codice, std::string("-"));
        QCOMPARE(c.limite, limiti::interi999);
    }
    confronta(e.stampante.righe, attese(blocchi, dueColonne, kComando, 1));
    QCOMPARE(e.stampante.pagine(), 1);
}

void TestLavoro::copieSuccessive() {
    // Every copy, the first too, opens with the same line, so all stand at the same places.
    const Foglio foglio = foglioDi(kComando, 3.0, 2, true);
    Esecuzione e(foglio);
    std::vector<Attesa> tutte;
    for (int copia = 0; copia < 3; ++copia) {
        auto una = attese(2, true, kComando, 1 + 4 * copia);
        tutte.insert(tutte.end(), una.begin(), una.end());
    }
    confronta(e.stampante.righe, tutte);
    for (std::size_t i = 0; i < e.stampante.righe.size(); ++i) {
        QCOMPARE(e.stampante.righe[i].pagina, int(i / 25));  // 3 + 2 blocks of 11 lines
    }
}

void TestLavoro::intestazioneVuota() {
    const Foglio foglio = foglioDi("", 1.0, 1, false);
    Esecuzione e(foglio);
    QCOMPARE(e.stampante.righe.at(1).voci.size(), std::size_t{1});
    QCOMPARE(e.stampante.righe.at(1).voci[0].testo, std::string("  "));
}

void TestLavoro::bloccoMiste() {
    const Foglio foglio = foglioDi(kComando, 1.0, 1, false, nomi::miste);
    Esecuzione e(foglio);
    QCOMPARE(e.finto.chiamate.size(), std::size_t{1});
    QCOMPARE(e.finto.chiamate[0].codice, std::string("m"));
    QCOMPARE(e.finto.chiamate[0].primo, 1);
    QCOMPARE(e.finto.chiamate[0].ultimo, 1);
    confronta(e.stampante.righe, attese(1, false, kComando, 1));
}

void TestLavoro::testoSconosciuto() {
    // A menu text that names no kind calls nothing: each copy's list starts empty, so the
    // block's rows are empty, never operations left over from elsewhere.
    const Foglio foglio = foglioDi(kComando, 1.0, 1, false, "Nessuna");
    Esecuzione e(foglio);
    QVERIFY(e.finto.chiamate.empty());
    for (int k = 1; k <= 10; ++k) {
        QCOMPARE(e.stampante.righe.at(std::size_t(3 + k)).voci.at(0).testo, std::string());
    }
}

void TestLavoro::copieDiverseConIlGeneratore() {
    // With the real dispatcher every copy carries freshly invented operations.
    constexpr int kCopie = 4;
    StampanteRegistrata stampante;
    Foglio foglio = foglioDi(kComando, double(kCopie), 4, true, nomi::addizioni2);
    // A range whose two columns stand side by side with room to write the results.
    foglio.limite = limiti::interi9999;
    foglio.semeLavoro = 20261212;
    const auto esito = lavoro::stampaFoglio(stampante, foglio);
    QCOMPARE(esito, lavoro::EsitoStampa::completato);
    QCOMPARE(stampante.pagine(), kCopie);
    std::set<std::string> pagine;
    for (int p = 0; p < kCopie; ++p) {
        std::string operazioniPagina;
        int righe = 0;
        for (const auto& r : stampante.righe) {
            if (r.pagina != p || r.voci.size() != 2 ||
                r.voci[0].testo.find('+') == std::string::npos) {
                continue;
            }
            ++righe;
            for (const auto& v : r.voci) {
                QVERIFY2(v.testo.ends_with(" ="), v.testo.c_str());
                operazioniPagina += v.testo + "\n";
            }
        }
        QCOMPARE(righe, 40);
        pagine.insert(operazioniPagina);
    }
    QCOMPARE(pagine.size(), std::size_t{kCopie});
}

void TestLavoro::annullato() {
    const Foglio foglio = foglioDi(kComando, 99999999.0, 1, false);
    std::vector<std::int64_t> avvisate;
    Esecuzione e(foglio, [&](std::int64_t copia) {
        avvisate.push_back(copia);
        return copia < 3;
    });
    QCOMPARE(e.esito, lavoro::EsitoStampa::annullato);
    QCOMPARE(avvisate, (std::vector<std::int64_t>{1, 2, 3}));
    QCOMPARE(e.stampante.fini, 0);
    QCOMPARE(e.stampante.pagine(), 3);
}

void TestLavoro::senzaRipetizioni() {
    // A small kind drawn eighty times a copy: no operation comes twice on one copy, while the
    // kind still has others to give.
    Copia copia;
    copia.limite = limiti::interi100;
    copia.blocchi = 4;
    copia.dueColonne = true;
    copia.tipi.fill(std::string(nomi::moltiplicazioni));
    std::set<std::string> tutte;
    for (std::uint32_t seme = 1; seme <= 200; ++seme) {
        copia.seme = seme;
        lavoro::OperazioniCopia operazioni;
        lavoro::generaCopia(copia, lavoro::generaBlocco, operazioni);
        std::set<std::string> viste;
        for (std::size_t b = 0; b < 4; ++b) {
            for (const auto* colonna : {&operazioni.sinistra[b], &operazioni.destra[b]}) {
                for (const std::string& testo : *colonna) {
                    QVERIFY(!testo.empty());
                    QVERIFY2(viste.insert(testo).second, testo.c_str());
                    tutte.insert(testo);
                }
            }
        }
    }
    // The kind has more operations than a copy holds, not many more.
    QVERIFY(tutte.size() > 80);

    // A kind that cannot fill a copy without repeats still makes its sheet.
    Copia minima = copia;
    int chiamate = 0;
    lavoro::OperazioniCopia operazioni;
    lavoro::generaCopia(
        minima,
        [&](const Copia&, int, Lista& lista, Casuale&) {
            ++chiamate;
            for (int k = 1; k <= 10; ++k) {
                lista[k] = std::to_string(k % 3) + " + 1 =";
            }
        },
        operazioni);
    QCOMPARE(operazioni.sinistra[3][9], std::string("1 + 1 ="));
    QVERIFY(chiamate <= 8 * (1 + lavoro::kTentativiSenzaRipetizioni));
}

QTEST_GUILESS_MAIN(TestLavoro)
#include "tst_lavoro.moc"
