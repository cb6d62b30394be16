// SPDX-License-Identifier: GPL-3.0-or-later
// The worksheet job against the recording printer: menu texts, copies, lines, fonts, pages.

#include <QtTest>
#include <set>

#include "catalogo.h"
#include "copie.h"
#include "finto.h"
#include "lavoro.h"
#include "menu.h"
#include "nomi.h"
#include "piede.h"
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

/// The printable areas the sheets are printed on, in points: A4 and Letter less the sheets'
/// margins (12 mm at the sides, 6 mm at the top, 10 mm at the bottom).
struct Carta {
    const char* nome;
    double larghezza, altezza;
};
constexpr double kMm = kPuntiPerMillimetro;
const Carta kCarte[] = {{"A4", (210.0 - 24.0) * kMm, (297.0 - 16.0) * kMm},
                        {"Letter", 612.0 - 24.0 * kMm, 792.0 - 16.0 * kMm}};

double larghezzaDi(const std::string& testo, float punti) {
    const auto caratteri = std::count_if(testo.begin(), testo.end(), [](char c) {
        return (static_cast<unsigned char>(c) & 0xC0u) != 0x80u;
    });
    return static_cast<double>(caratteri) * StampanteRegistrata::kLarghezzaCarattere * punti;
}

/// The top of every printed line, in points from the top of the printable area of its page.
std::vector<double> cime(const StampanteRegistrata& s) {
    std::vector<double> risultato;
    for (std::size_t i = 0; i < s.righe.size(); ++i) {
        const int pagina = s.righe[i].pagina;
        double y = 0.0;
        for (std::size_t j = 0; j < i; ++j) {
            y += s.righe[j].pagina == pagina ? StampanteRegistrata::kInterlinea * s.righe[j].punti
                                             : 0.0;
        }
        for (const auto& b : s.bande) {
            y += b.pagina == pagina && b.dopoRighe <= i ? b.altezza : 0.0;
        }
        risultato.push_back(y);
    }
    return risultato;
}

/// Whether a line is a block header line: "1)", or "1)" and "2)" when two columns stand side
/// by side.
bool intestazioneBlocco(const StampanteRegistrata::Riga& r) {
    static const QRegularExpression titolo(QStringLiteral("^ *\\d+\\)$"));
    return !r.voci.empty() && std::all_of(r.voci.begin(), r.voci.end(), [](const VoceStampata& v) {
        return titolo.match(QString::fromStdString(v.testo)).hasMatch();
    });
}

/// What is printed past the right margin, or from a left column into the right one (which
/// starts where its header "2)" stands); empty when nothing is.
QString oltreIlMargine(const StampanteRegistrata& s) {
    constexpr double kTolleranza = 1e-6;
    const double margine = s.larghezzaPagina() + kTolleranza;
    std::optional<double> destra;  // where the right column starts, under its header
    int pagina = -1;
    const auto controlla = [&](const StampanteRegistrata::Riga& r) -> QString {
        double x = 0.0;
        for (const VoceStampata& v : r.voci) {
            x = v.posizione.value_or(x);
            const double fine = x + larghezzaDi(v.testo, r.punti);
            if (fine > margine) {
                return QStringLiteral("page %1: \"%2\" ends %3 pt past the margin")
                    .arg(r.pagina)
                    .arg(QString::fromStdString(v.testo))
                    .arg(fine - s.larghezzaPagina());
            }
            if (destra && x < *destra && fine > *destra + kTolleranza) {
                return QStringLiteral("page %1: \"%2\" runs %3 pt into the right column")
                    .arg(r.pagina)
                    .arg(QString::fromStdString(v.testo))
                    .arg(fine - *destra);
            }
            x = fine;
        }
        return {};
    };
    for (const auto& r : s.righe) {
        if (r.pagina != pagina) {
            pagina = r.pagina;
            destra.reset();
        }
        if (intestazioneBlocco(r)) {
            destra = r.voci.size() == 2 ? r.voci[1].posizione : std::nullopt;
        }
        if (QString errore = controlla(r); !errore.isEmpty()) {
            return errore;
        }
    }
    destra.reset();
    for (const auto& r : s.piedi) {
        if (QString errore = controlla(r); !errore.isEmpty()) {
            return errore;
        }
    }
    for (const auto& w : s.scritte) {
        if (w.x + larghezzaDi(w.testo, w.punti) > margine) {
            return QStringLiteral("page %1: \"%2\" written past the margin")
                .arg(w.pagina)
                .arg(QString::fromStdString(w.testo));
        }
    }
    return {};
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
    void entroIlMargine_data();
    void entroIlMargine();
    void etichettaInsegnante_data();
    void etichettaInsegnante();
    void senzaCambioSenzaBanali_data();
    void senzaCambioSenzaBanali();
    void senzaCambioCodiciVecchi();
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

void TestLavoro::entroIlMargine_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<int>("carta");
    QTest::addColumn<bool>("grandi");
    for (const Fascia& fascia : kFasce) {
        for (std::size_t c = 0; c < std::size(kCarte); ++c) {
            for (const bool grandi : {false, true}) {
                QTest::newRow(qPrintable(
                    QStringLiteral("%1, %2%3")
                        .arg(QString::fromUtf8(fascia.nome.data(), qsizetype(fascia.nome.size())))
                        .arg(QLatin1String(kCarte[c].nome))
                        .arg(grandi ? QStringLiteral(", large print") : QString())))
                    << fascia.limite << int(c) << grandi;
            }
        }
    }
}

void TestLavoro::entroIlMargine() {
    // Every kind of every range, in one and two columns, with the teacher's copy and the keys:
    // nothing is printed past the right margin, and nothing of a left column, the teacher's
    // results included, reaches the right one. The teacher's results are written as a pupil
    // writes them ("143 r 1").
    QFETCH(float, limite);
    QFETCH(int, carta);
    QFETCH(bool, grandi);
    for (const std::string_view tipo : menu::vociPerLimite(limite)) {
        for (const bool dueColonne : {false, true}) {
            Foglio f;
            f.limite = limite;
            f.intestazione = kComando;
            f.blocchi = 2;
            f.dueColonne = dueColonne;
            f.tipi.fill(std::string(tipo));
            f.semeLavoro = 33;
            f.caratteriGrandi = grandi;
            f.soluzioniSulFoglio = true;
            f.soluzioni = true;
            StampanteRegistrata s;
            s.formato(kCarte[carta].larghezza, kCarte[carta].altezza);
            QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
            const QString caso =
                QString::fromUtf8(tipo.data(), qsizetype(tipo.size())) +
                (dueColonne ? QStringLiteral(", two columns") : QStringLiteral(", one column"));
            const QString oltre = oltreIlMargine(s);
            QVERIFY2(oltre.isEmpty(), qPrintable(caso + ": " + oltre));
            int risultati = 0;
            for (const auto& r : s.righe) {
                for (const VoceStampata& v : r.voci) {
                    if (v.evidenziata) {
                        ++risultati;
                        QVERIFY2(v.testo.find("resto") == std::string::npos,
                                 qPrintable(caso + ": " + QString::fromStdString(v.testo)));
                    }
                }
            }
            QCOMPARE(risultati, dueColonne ? 40 : 20);
        }
    }
}

void TestLavoro::etichettaInsegnante_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("blocchi");
    QTest::addColumn<bool>("grandi");
    QTest::addColumn<bool>("duePerFoglio");
    QTest::addColumn<int>("carta");
    for (std::size_t c = 0; c < std::size(kCarte); ++c) {
        const QString carta = QLatin1String(kCarte[c].nome);
        QTest::newRow(qPrintable(carta + ": one page"))
            << limiti::interi500 << QStringLiteral(":2") << 1 << false << false << int(c);
        QTest::newRow(qPrintable(carta + ": large print, several pages a copy"))
            << limiti::interi999999 << QStringLiteral("m") << 4 << true << false << int(c);
        QTest::newRow(qPrintable(carta + ": two copies to a page"))
            << limiti::interi100 << QStringLiteral("+2") << 1 << false << true << int(c);
    }
}

void TestLavoro::etichettaInsegnante() {
    // "Copia per l'insegnante" stands on every page of the teacher's copy, at the right of the
    // page's first block header, on its baseline and clear of it, at least 10 mm under the
    // paper's top edge; never on a pupil's page. With two copies to a page the dashed line
    // cuts the paper in the middle and the lower copy's label stands under it.
    QFETCH(float, limite);
    QFETCH(QString, tipo);
    QFETCH(int, blocchi);
    QFETCH(bool, grandi);
    QFETCH(bool, duePerFoglio);
    QFETCH(int, carta);
    Foglio f;
    f.limite = limite;
    f.intestazione = kComando;
    f.blocchi = blocchi;
    f.dueColonne = true;
    // The range's menu item of that operation code.
    for (const std::string_view voce : menu::vociPerLimite(limite)) {
        if (codice(vocePerTesto(voce)->tipo) == tipo.toStdString()) {
            f.tipi.fill(std::string(voce));
        }
    }
    QVERIFY(!f.tipi[0].empty());
    f.copie = duePerFoglio ? 3 : 2;
    f.semeLavoro = 8;
    f.caratteriGrandi = grandi;
    f.dueSchedePerFoglio = duePerFoglio;
    f.soluzioniSulFoglio = true;
    StampanteRegistrata s;
    s.formato(kCarte[carta].larghezza, kCarte[carta].altezza);
    QCOMPARE(lavoro::stampaFoglio(s, f), lavoro::EsitoStampa::completato);
    const std::vector<double> cima = cime(s);
    const double mezzo = s.mezzoFoglio();
    QVERIFY(std::abs(StampanteRegistrata::kMargineSopra + mezzo -
                     (StampanteRegistrata::kMargineSopra + s.altezzaPagina() +
                      StampanteRegistrata::kMargineSotto) /
                         2.0) < 1e-9);
    const std::string etichetta(lavoro::kCopiaInsegnante);
    std::map<std::pair<int, bool>, int> etichette;  // (page, lower half) -> labels
    std::set<std::pair<int, bool>> insegnante;      // the halves with the teacher's results
    const auto meta = [&](double y) { return duePerFoglio && y > mezzo; };
    for (std::size_t i = 0; i < s.righe.size(); ++i) {
        for (const VoceStampata& v : s.righe[i].voci) {
            if (v.evidenziata) {
                insegnante.insert({s.righe[i].pagina, meta(cima[i])});
            }
        }
    }
    QVERIFY(!insegnante.empty());
    for (const auto& w : s.scritte) {
        if (w.testo != etichetta) {
            continue;
        }
        const double alto = w.y - StampanteRegistrata::kAscesa * w.punti;
        QVERIFY2(StampanteRegistrata::kMargineSopra + alto >= 10.0 * kMm - 1e-9,
                 qPrintable(QStringLiteral("page %1: %2 mm from the top edge")
                                .arg(w.pagina)
                                .arg((StampanteRegistrata::kMargineSopra + alto) / kMm)));
        ++etichette[{w.pagina, meta(alto)}];
        // On the baseline of the first block header of its page or half, clear of it.
        std::optional<std::size_t> testata;
        for (std::size_t i = 0; i < s.righe.size() && !testata; ++i) {
            if (s.righe[i].pagina == w.pagina && meta(cima[i]) == meta(alto) &&
                intestazioneBlocco(s.righe[i])) {
                testata = i;
            }
        }
        QVERIFY(testata);
        const auto& r = s.righe[*testata];
        QVERIFY(std::abs(cima[*testata] + StampanteRegistrata::kAscesa * r.punti - w.y) < 1e-6);
        const VoceStampata& ultima = r.voci.back();
        QVERIFY(ultima.posizione.value_or(0.0) + larghezzaDi(ultima.testo, r.punti) < w.x);
        QVERIFY(w.x + larghezzaDi(w.testo, w.punti) <= s.larghezzaPagina() + 1e-6);
    }
    std::set<std::pair<int, bool>> conEtichetta;
    for (const auto& [dove, quante] : etichette) {
        QCOMPARE(quante, 1);
        conEtichetta.insert(dove);
    }
    QCOMPARE(conEtichetta, insegnante);
    if (grandi) {
        QVERIFY(conEtichetta.size() > std::size_t{2});  // the copies' later pages too
    }
    if (duePerFoglio) {
        int tagli = 0;
        for (const auto& l : s.linee) {
            if (l.grigio > 0.0 && l.y1 == l.y2) {
                QVERIFY(std::abs(l.y1 - mezzo) < 1e-9);
                ++tagli;
            }
        }
        QVERIFY(tagli > 0);
        QVERIFY(conEtichetta.count({s.pagineNuove - 1, true}) + conEtichetta.count({2, true}) > 0);
    }
}

void TestLavoro::senzaCambioSenzaBanali_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<QString>("tipo");
    QTest::newRow("fino a 100, subtractions") << limiti::interi100 << QStringLiteral("-");
    QTest::newRow("fino a 999, mixed") << limiti::interi999 << QStringLiteral("m");
    QTest::newRow("decimali fino a 999, subtractions")
        << limiti::decimali999 << QStringLiteral("-");
    QTest::newRow("decimali fino a 9.999, subtractions")
        << limiti::decimali9999 << QStringLiteral("-");
}

void TestLavoro::senzaCambioSenzaBanali() {
    // "Senza cambio" sets no subtraction that needs no working: n - n, n - 0 ("91 - 91",
    // "19,2 - 0"); every subtraction still borrows nowhere.
    QFETCH(float, limite);
    QFETCH(QString, tipo);
    Copia c;
    c.limite = limite;
    c.blocchi = 4;
    c.dueColonne = true;
    for (const std::string_view voce : menu::vociPerLimite(limite)) {
        if (codice(vocePerTesto(voce)->tipo) == tipo.toStdString()) {
            c.tipi.fill(std::string(voce));
        }
    }
    c.cambio = Cambio::senza;
    static const QRegularExpression sottrazione(QStringLiteral("^([\\d.,]+) - ([\\d.,]+) =$"));
    int sottrazioni = 0;
    for (std::uint32_t seme = 1; seme <= 150; ++seme) {
        c.seme = seme;
        lavoro::OperazioniCopia operazioni;
        lavoro::generaCopia(c, lavoro::generaBlocco, operazioni);
        for (std::size_t b = 0; b < 4; ++b) {
            for (const auto* colonna : {&operazioni.sinistra[b], &operazioni.destra[b]}) {
                for (const std::string& testo : *colonna) {
                    const auto m = sottrazione.match(QString::fromStdString(testo));
                    if (!m.hasMatch()) {
                        continue;
                    }
                    ++sottrazioni;
                    QVERIFY2(m.captured(2) != QLatin1String("0") && m.captured(1) != m.captured(2),
                             testo.c_str());
                }
            }
        }
    }
    QVERIFY(sottrazioni > 1000);
}

void TestLavoro::senzaCambioCodiciVecchi() {
    // A code printed before "senza cambio" left out the subtractions that need no working
    // makes its copy again as it was printed, "61 - 61" included, and keeps its code; a new
    // copy of the same settings and seed gets a code of its own.
    const char* vecchio = "7393-5HG6-ERC8";
    const std::vector<std::string> stampate = {
        "75 - 40 =", "68 - 11 =", "59 - 4 =",  "58 - 45 =", "87 - 31 =", "89 - 30 =", "86 - 76 =",
        "73 - 52 =", "70 - 10 =", "98 - 63 =", "95 - 34 =", "77 - 64 =", "84 - 24 =", "86 - 34 =",
        "79 - 22 =", "76 - 40 =", "67 - 43 =", "99 - 3 =",  "56 - 22 =", "84 - 73 =", "97 - 57 =",
        "84 - 61 =", "66 - 50 =", "97 - 70 =", "96 - 60 =", "93 - 1 =",  "52 - 2 =",  "79 - 42 =",
        "67 - 55 =", "61 - 61 =", "75 - 41 =", "98 - 87 =", "95 - 83 =", "55 - 10 =", "56 - 6 =",
        "64 - 20 =", "75 - 62 =", "58 - 28 =", "89 - 61 =", "57 - 54 ="};
    const auto c = copiaDaCodice(vecchio);
    QVERIFY(c);
    QCOMPARE(c->cambio, Cambio::senza);
    QCOMPARE(codiceDi(*c), std::string(vecchio));
    Foglio ristampa;
    ristampa.daRifare = {*c};
    QCOMPARE(copia(ristampa, 1), *c);
    lavoro::OperazioniCopia operazioni;
    lavoro::generaCopia(copia(ristampa, 1), lavoro::generaBlocco, operazioni);
    std::vector<std::string> rifatte;
    for (std::size_t b = 0; b < 4; ++b) {
        rifatte.insert(rifatte.end(), operazioni.sinistra[b].begin(), operazioni.sinistra[b].end());
    }
    QCOMPARE(rifatte, stampate);

    Copia nuova = *c;
    nuova.versione = 0;
    QVERIFY(codiceDi(nuova) != codiceDi(*c));
    QCOMPARE(*copiaDaCodice(codiceDi(nuova)), nuova);
    lavoro::generaCopia(nuova, lavoro::generaBlocco, operazioni);
    QCOMPARE(std::count(operazioni.sinistra[2].begin(), operazioni.sinistra[2].end(), "61 - 61 ="),
             0);
}

QTEST_GUILESS_MAIN(TestLavoro)
#include "tst_lavoro.moc"
