// SPDX-License-Identifier: GPL-3.0-or-later
// Worksheets read back from the PDF files they make: right columns that line up with room for
// the results, answer keys that match the sheets, the number and code at each copy's foot, and
// one document whether it is previewed, saved or printed.

#include <QBuffer>
#include <QFontMetricsF>
#include <QPdfWriter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>
#include <limits>
#include <map>

#include "destinazioniqt.h"
#include "foglio.h"
#include "ganci.h"
#include "lavoro.h"
#include "menu.h"
#include "nomi.h"
#include "pdf.h"
#include "piede.h"
#include "risolutore.h"
#include "stampanteqt.h"
#include "strutture.h"

using namespace numerello;

namespace {

using Parola = prova::Parola;

/// The words of one printed line, left to right. On a page of keys, a line is the part of a
/// printed line in one of the page's columns of keys.
struct Linea {
    int pagina;
    double y;
    std::vector<Parola> parole;
    int colonna = 0;  ///< the column of keys, from the left
    QString testo() const {
        QStringList t;
        for (const Parola& p : parole) {
            t << p.testo;
        }
        return t.join(QLatin1Char(' '));
    }
};

/// The words of a PDF grouped into lines, page by page, top to bottom; on a page of keys
/// (headed "Soluzioni") column by column, each column starting with a copy's title ("Scheda").
std::vector<Linea> linee(const std::vector<Parola>& parole) {
    std::map<int, std::vector<double>> inizi;  // the columns of keys of each key page
    std::map<int, const Parola*> prima;        // the first word of each page
    for (const Parola& p : parole) {
        auto& q = prima[p.pagina];
        if (q == nullptr || p.yMin < q->yMin - 0.5) {
            q = &p;
        }
    }
    for (const Parola& p : parole) {
        if (p.testo != QLatin1String("Scheda") && p.testo != QLatin1String("Ristampa")) {
            continue;
        }
        if (prima[p.pagina]->testo != QLatin1String("Soluzioni")) {
            continue;
        }
        auto& x = inizi[p.pagina];
        if (std::none_of(x.begin(), x.end(),
                         [&](double v) { return std::abs(v - p.xMin) < 1.0; })) {
            x.push_back(p.xMin);
        }
    }
    const auto colonnaDi = [&](const Parola& p) {
        const auto trovati = inizi.find(p.pagina);
        if (trovati == inizi.end()) {
            return 0;
        }
        int c = 0;
        for (const double x : trovati->second) {
            c += p.xMin >= x - 1.0 ? 1 : 0;
        }
        return std::max(0, c - 1);
    };
    for (auto& [pagina, x] : inizi) {
        std::sort(x.begin(), x.end());
    }
    std::vector<std::pair<int, Parola>> ordinate;
    for (const Parola& p : parole) {
        ordinate.emplace_back(colonnaDi(p), p);
    }
    std::stable_sort(ordinate.begin(), ordinate.end(), [](const auto& a, const auto& b) {
        if (a.second.pagina != b.second.pagina) {
            return a.second.pagina < b.second.pagina;
        }
        return a.first != b.first ? a.first < b.first : a.second.yMax < b.second.yMax;
    });
    std::vector<Linea> risultato;
    for (const auto& [colonna, p] : ordinate) {
        // Words of one line share their baseline, so their bottoms are within a point.
        if (risultato.empty() || risultato.back().pagina != p.pagina ||
            risultato.back().colonna != colonna || std::abs(risultato.back().y - p.yMax) > 1.0) {
            risultato.push_back({p.pagina, p.yMax, {}, colonna});
        }
        risultato.back().parole.push_back(p);
    }
    for (Linea& l : risultato) {
        std::sort(l.parole.begin(), l.parole.end(),
                  [](const Parola& a, const Parola& b) { return a.xMin < b.xMin; });
    }
    return risultato;
}

/// An operation on a printed line: its words from the first operand to "=".
struct OperazioneStampata {
    QString testo;
    double inizio;   ///< left edge of the first operand
    double fine;     ///< right edge of "="
    double altezza;  ///< height of the word boxes
    const Parola* primo;
};

/// The operations of a line, left to right.
std::vector<OperazioneStampata> operazioniDi(const Linea& linea) {
    std::vector<OperazioneStampata> risultato;
    QStringList parole;
    double inizio = 0.0;
    const Parola* primo = nullptr;
    for (const Parola& p : linea.parole) {
        if (parole.isEmpty()) {
            inizio = p.xMin;
            primo = &p;
        }
        parole << p.testo;
        if (p.testo == QLatin1String("=")) {
            risultato.push_back(
                {parole.join(QLatin1Char(' ')), inizio, p.xMax, p.yMax - p.yMin, primo});
            parole.clear();
        }
    }
    return risultato;
}

/// A number as the program writes it ("1.234", "12,5"): its digits and how many are decimals.
struct Numero {
    qint64 cifre;
    int decimali;
    qint64 milionesimi() const {
        qint64 v = cifre;
        for (int i = decimali; i < 6; ++i) {
            v *= 10;
        }
        return v;
    }
};

std::optional<Numero> leggiNumero(QString testo) {
    testo.remove(QLatin1Char('.'));
    const QStringList parti = testo.split(QLatin1Char(','));
    if (parti.size() > 2 || (parti.size() == 2 && parti[1].size() > 6)) {
        return std::nullopt;
    }
    bool ok = false;
    const qlonglong cifre = parti.join(QString()).toLongLong(&ok);
    if (!ok) {
        return std::nullopt;
    }
    return Numero{cifre, parti.size() == 2 ? int(parti[1].size()) : 0};
}

/// A value in millionths written as the program writes numbers.
QString scriviNumero(qint64 milionesimi) {
    const qint64 intero = milionesimi / 1000000;
    const qint64 decimali = milionesimi % 1000000;
    QString cifre = QString::number(intero);
    for (qsizetype i = cifre.size() - 3; i > 0; i -= 3) {
        cifre.insert(i, QLatin1Char('.'));
    }
    if (decimali != 0) {
        QString parte = QString::number(decimali).rightJustified(6, QLatin1Char('0'));
        while (parte.endsWith(QLatin1Char('0'))) {
            parte.chop(1);
        }
        cifre += QLatin1Char(',') + parte;
    }
    return cifre;
}

/// The result of an operation text worked out here, from its words: whole-number sheets divide
/// with a remainder, decimal ones exactly, and both divide by 10, 100 and 1000 exactly.
QString risultatoAtteso(const QString& operazione, bool decimali) {
    QStringList parti = operazione.split(QLatin1Char(' '));
    if (parti.size() < 4 || parti.size() % 2 != 0 || parti.last() != QLatin1String("=")) {
        return {};
    }
    parti.removeLast();
    const auto primo = leggiNumero(parti[0]);
    if (!primo) {
        return {};
    }
    qint64 valore = primo->milionesimi();
    for (qsizetype i = 1; i + 1 < parti.size(); i += 2) {
        const auto operando = leggiNumero(parti[i + 1]);
        if (!operando) {
            return {};
        }
        const QString segno = parti[i];
        if (segno == QLatin1String("+")) {
            valore += operando->milionesimi();
        } else if (segno == QLatin1String("-")) {
            valore -= operando->milionesimi();
        } else if (segno == QLatin1String("x") && i == 1) {
            // Digits times digits, with the decimals of both.
            Numero prodotto{primo->cifre * operando->cifre, primo->decimali + operando->decimali};
            if (prodotto.decimali > 6) {
                return {};
            }
            valore = prodotto.milionesimi();
        } else if (segno == QLatin1String(":") && i == 1 && operando->cifre != 0) {
            const qint64 divisore = operando->milionesimi();
            if (decimali || divisore == 10'000'000 || divisore == 100'000'000 ||
                divisore == 1'000'000'000) {
                if (valore * 1000000 % operando->milionesimi() != 0) {
                    return {};
                }
                valore = valore * 1000000 / operando->milionesimi();
            } else {
                const qint64 a = valore / 1000000;
                const qint64 b = operando->milionesimi() / 1000000;
                const QString quoziente = scriviNumero(a / b * 1000000);
                return a % b == 0
                           ? quoziente
                           : quoziente + QStringLiteral(" resto ") + scriviNumero(a % b * 1000000);
            }
        } else {
            return {};
        }
    }
    return scriviNumero(valore);
}

/// A result as a pupil writes it, the room to write it is for: "57 r 1" for "57 resto 1".
QString scritto(QString risultato) {
    return risultato.replace(QStringLiteral(" resto "), QStringLiteral(" r "));
}

/// Widths of texts in the sheets' font, from Qt's own metrics at 100 points on a 72 dpi PDF:
/// multiplied by size / 100 they give points.
double larghezzaA100(const QString& testo) {
    static QPdfWriter* riferimento = [] {
        static QBuffer buffer;
        buffer.open(QIODevice::WriteOnly);
        auto* w = new QPdfWriter(&buffer);
        w->setResolution(72);
        return w;
    }();
    QFont carattere(QStringLiteral("Arial"));
    carattere.setPointSizeF(100.0);
    return QFontMetricsF(carattere, riferimento).horizontalAdvance(testo);
}

/// The font size of an operation, from the width of its text on the page.
double puntiDi(const OperazioneStampata& o) {
    return 100.0 * (o.fine - o.inizio) / larghezzaA100(o.testo);
}

QString salva(const QTemporaryDir& cartella, const Foglio& foglio, QPageSize::PageSizeId formato,
              const QString& nome) {
    const QString file = cartella.filePath(nome + QStringLiteral(".pdf"));
    const auto risultato = destinazioni::salvaPdf(foglio, file, QPageSize(formato));
    if (risultato.esito != destinazioni::EsitoDestinazione::fatto) {
        return {};
    }
    return file;
}

Foglio foglioDi(float limite, std::string_view tipo, int blocchi, bool dueColonne, double copie,
                std::uint64_t seme) {
    Foglio f;
    f.limite = limite;
    f.intestazione = "Calcola le seguenti operazioni:";
    f.blocchi = blocchi;
    f.tipi.fill(std::string(tipo));
    f.dueColonne = dueColonne;
    f.copie = copie;
    f.semeLavoro = seme;
    return f;
}

/// Margins of the sheets in points.
QMarginsF marginiPt(QPageSize::PageSizeId formato) {
    return StampanteQt::impaginazione(QPageSize(formato)).margins(QPageLayout::Point);
}

struct Carta {
    const char* nome;
    QPageSize::PageSizeId id;
};
constexpr std::array kCarte = {Carta{"A4", QPageSize::A4}, Carta{"Letter", QPageSize::Letter}};

constexpr std::array<std::pair<float, const char*>, 8> kIntervalli = {{
    {limiti::interi100, "100"},
    {limiti::interi500, "500"},
    {limiti::interi999, "999"},
    {limiti::interi9999, "9.999"},
    {limiti::interi99999, "99.999"},
    {limiti::interi999999, "999.999"},
    {limiti::decimali999, "decimali 999"},
    {limiti::decimali9999, "decimali 9.999"},
}};

/// Checks the two-column rows of a copy's page: in each block the "=" signs of each column of
/// ten stand on one vertical line, the right column after its header, after every left
/// operation there is room for its result, and nothing leaves the page. Returns the smallest
/// font size met, or 0 after a failure.
double controllaColonne(const std::vector<Linea>& righe, int pagina, double larghezzaPagina,
                        const QMarginsF& margini, bool decimali, int blocchiAttesi) {
    double minimo = 1000.0;
    int blocchi = 0;
    int righeBlocco = 0;
    // Where the block's columns end, their "=", once seen (plain values: GCC's optimiser takes
    // an optional here for possibly uninitialised).
    double ugualeSinistro = 0.0;
    double ugualeDestro = 0.0;
    bool ugualeVisto = false;
    double titoloDestro = 0.0;
    const double bordoDestro = larghezzaPagina - margini.right();
    const auto fallisce = [&](const Linea& l, const char* cosa) {
        qWarning("%s on page %d: %s", cosa, pagina, qPrintable(l.testo()));
        return 0.0;
    };
    for (const Linea& l : righe) {
        if (l.pagina != pagina) {
            continue;
        }
        for (const Parola& p : l.parole) {
            if (p.xMin < margini.left() - 0.5 || p.xMax > bordoDestro + 0.5) {
                return fallisce(l, "word off the page");
            }
        }
        static const QRegularExpression titolo(QStringLiteral("^\\d+\\)$"));
        if (l.parole.size() == 2 && titolo.match(l.parole[0].testo).hasMatch() &&
            titolo.match(l.parole[1].testo).hasMatch()) {
            if (blocchi > 0 && righeBlocco != 10) {
                return fallisce(l, "block without ten rows");
            }
            ++blocchi;
            righeBlocco = 0;
            ugualeVisto = false;
            titoloDestro = l.parole[1].xMin;
            continue;
        }
        const auto operazioni = operazioniDi(l);
        if (operazioni.empty()) {
            continue;
        }
        if (operazioni.size() != 2 || blocchi == 0) {
            return fallisce(l, "row without two operations");
        }
        ++righeBlocco;
        const OperazioneStampata& sinistra = operazioni[0];
        const OperazioneStampata& destra = operazioni[1];
        const double punti = puntiDi(sinistra);
        minimo = std::min(minimo, punti);
        if (!ugualeVisto) {
            ugualeSinistro = sinistra.fine;
            ugualeDestro = destra.fine;
            ugualeVisto = true;
        }
        if (std::abs(sinistra.fine - ugualeSinistro) > 0.3 ||
            std::abs(destra.fine - ugualeDestro) > 0.3) {
            return fallisce(l, "\"=\" out of line");
        }
        // Right of its header: the widest stands after the header's five-space indent.
        if (destra.inizio < titoloDestro - 0.5) {
            return fallisce(l, "right column before its header");
        }
        // Room for the result with a clear gap on both sides: two spaces at least each.
        const double spazio = larghezzaA100(QStringLiteral(" ")) * punti / 100.0;
        for (const OperazioneStampata* o : {&sinistra, &destra}) {
            const QString risultato = risultatoAtteso(o->testo, decimali);
            if (risultato.isEmpty()) {
                return fallisce(l, "operation the test cannot work out");
            }
            const double serve = larghezzaA100(scritto(risultato)) * punti / 100.0 + 2.0 * spazio;
            const double dopo = o == &sinistra ? destra.inizio : bordoDestro + 2.0 * spazio;
            if (dopo - o->fine < serve - 0.5) {
                return fallisce(l, "no room for the result");
            }
        }
    }
    if (blocchi != blocchiAttesi || righeBlocco != 10) {
        qWarning("page %d has %d blocks", pagina, blocchi);
        return 0.0;
    }
    return minimo;
}

/// Checks the copies of a sheet whose columns of ten stand one after the other: on every page
/// one operation a line, the "=" signs of each column of ten on one vertical line, inside the
/// margins, with room to write its result by hand before the
/// right margin, and in each copy the headers 1) to `gruppi`) in order, ten rows under each.
/// Returns the smallest font size met, or 0 after a failure.
double controllaColonnaUnica(const std::vector<Linea>& righe, int pagine, double larghezzaPagina,
                             const QMarginsF& margini, bool decimali, int gruppi) {
    constexpr double kMm = 72.0 / 25.4;
    double minimo = 1000.0;
    int atteso = 1;
    int righeGruppo = 10;
    double uguale = 0.0;
    static const QRegularExpression titolo(QStringLiteral("^(\\d+)\\)$"));
    for (const Linea& l : righe) {
        if (l.pagina >= pagine) {
            continue;
        }
        const auto fallisce = [&](const char* cosa) {
            qWarning("%s on page %d: %s", cosa, l.pagina, qPrintable(l.testo()));
            return 0.0;
        };
        for (const Parola& p : l.parole) {
            if (p.xMin < margini.left() - 0.5 || p.xMax > larghezzaPagina - margini.right() + 0.5) {
                return fallisce("word off the page");
            }
        }
        const auto m = titolo.match(l.testo());
        if (m.hasMatch()) {
            if (righeGruppo != 10 || m.captured(1).toInt() != atteso) {
                return fallisce("header out of order");
            }
            atteso = atteso == gruppi ? 1 : atteso + 1;
            righeGruppo = 0;
            continue;
        }
        const auto operazioni = operazioniDi(l);
        if (operazioni.empty()) {
            continue;
        }
        if (operazioni.size() != 1) {
            return fallisce("more than one operation");
        }
        ++righeGruppo;
        const OperazioneStampata& o = operazioni[0];
        // The "=" signs of a column of ten on one vertical line.
        if (righeGruppo == 1) {
            uguale = o.fine;
        } else if (std::abs(o.fine - uguale) > 0.3) {
            return fallisce("\"=\" out of line");
        }
        minimo = std::min(minimo, puntiDi(o));
        const QString risultato = risultatoAtteso(o.testo, decimali);
        if (risultato.isEmpty()) {
            return fallisce("operation the test cannot work out");
        }
        if (larghezzaPagina - margini.right() - o.fine <
            5.0 * kMm * double(scritto(risultato).size()) - 0.5) {
            return fallisce("no room for the result");
        }
    }
    return atteso == 1 && righeGruppo == 10 ? minimo : 0.0;
}

/// An operation of a key's line with the result printed after it.
struct Risolta {
    QString operazione;
    QString risultato;
};

std::vector<Risolta> risolteDi(const Linea& linea) {
    std::vector<Risolta> risultato;
    QStringList parole;
    for (std::size_t i = 0; i < linea.parole.size(); ++i) {
        const QString& p = linea.parole[i].testo;
        parole << p;
        if (p != QLatin1String("=") || i + 1 >= linea.parole.size()) {
            continue;
        }
        QString r = linea.parole[++i].testo;
        if (i + 2 < linea.parole.size() && linea.parole[i + 1].testo == QLatin1String("resto")) {
            r += QStringLiteral(" resto ") + linea.parole[i + 2].testo;
            i += 2;
        }
        risultato.push_back({parole.join(QLatin1Char(' ')), r});
        parole.clear();
    }
    return risultato;
}

/// Checks that every column of every page of keys starts with the title of the copy it shows,
/// "Scheda k di N", and its code (on the title's line or under it). Returns what is wrong.
QString titoliDelleChiavi(const std::vector<Linea>& righe, const std::vector<bool>& chiave) {
    static const QRegularExpression codice(QStringLiteral("^[0-9A-Z]{4}-[0-9A-Z]{4}-[0-9A-Z]{4}$"));
    std::map<std::pair<int, int>, std::vector<const Linea*>> colonne;
    for (const Linea& l : righe) {
        if (chiave[std::size_t(l.pagina)] && l.testo() != QLatin1String("Soluzioni")) {
            colonne[{l.pagina, l.colonna}].push_back(&l);
        }
    }
    for (const auto& [dove, linee] : colonne) {
        const Linea& prima = *linee.front();
        const bool titolo = prima.parole.size() >= 4 &&
                            prima.parole[0].testo == QLatin1String("Scheda") &&
                            prima.parole[2].testo == QLatin1String("di");
        const bool conCodice = codice.match(prima.parole.back().testo).hasMatch() ||
                               (linee.size() > 1 && linee[1]->parole.size() == 1 &&
                                codice.match(linee[1]->parole[0].testo).hasMatch());
        if (!titolo || !conCodice) {
            return QStringLiteral("page %1, column %2 starts with \"%3\"")
                .arg(dove.first)
                .arg(dove.second)
                .arg(prima.testo());
        }
    }
    return colonne.empty() ? QStringLiteral("no keys") : QString();
}

}  // namespace

class TestFoglio : public QObject {
    Q_OBJECT
  private slots:
    void initTestCase();
    void colonne_data();
    void colonne();
    void righeNote_data();
    void righeNote();
    void unaPaginaPerCopia_data();
    void unaPaginaPerCopia();
    void soluzioni_data();
    void soluzioni();
    void numeroECodice_data();
    void numeroECodice();
    void rifareUnaCopia();
    void primeCopie();
    void intestazioneLunga();
    void stessoDocumento_data();
    void stessoDocumento();
    void leggibile_data();
    void leggibile();
    void copiaInsegnante_data();
    void copiaInsegnante();
    void duePerFoglio();
    void insegnanteEntroIlMargine_data();
    void insegnanteEntroIlMargine();
    void cleanupTestCase();

  private:
    QTemporaryDir cartella_;
    std::map<QString, double> minimi_;  ///< smallest font size met, by range and kind
};

void TestFoglio::initTestCase() {
    QVERIFY(cartella_.isValid());
    if (qEnvironmentVariableIsSet("NUMERELLO_CONSERVA_PDF")) {
        // To look at the sheets: the folder stays and is named.
        cartella_.setAutoRemove(false);
        qInfo("PDF files in %s", qPrintable(cartella_.path()));
    }
}

void TestFoglio::cleanupTestCase() {
    for (const auto& [chi, punti] : minimi_) {
        qInfo("smallest size %.1f pt: %s", punti, qPrintable(chi));
    }
}

void TestFoglio::colonne_data() {
    QTest::addColumn<int>("carta");
    QTest::addColumn<float>("limite");
    QTest::addColumn<QString>("tipo");
    for (std::size_t c = 0; c < kCarte.size(); ++c) {
        for (const auto& [limite, nome] : kIntervalli) {
            for (const std::string_view tipo : menu::vociPerLimite(limite)) {
                const QString t = QString::fromUtf8(tipo.data(), qsizetype(tipo.size()));
                QTest::newRow(
                    qPrintable(QStringLiteral("%1, %2: %3")
                                   .arg(QLatin1String(kCarte[c].nome), QLatin1String(nome), t)))
                    << int(c) << limite << t;
            }
        }
    }
}

void TestFoglio::colonne() {
    // Forty operations of one kind in two columns, every kind of every range, several copies.
    QFETCH(int, carta);
    QFETCH(float, limite);
    QFETCH(QString, tipo);
    const Carta& c = kCarte[std::size_t(carta)];
    constexpr int kCopie = 3;
    const Foglio f = foglioDi(limite, tipo.toStdString(), 4, true, kCopie, 4242);
    const QString file =
        salva(cartella_, f, c.id,
              QStringLiteral("colonne-%1")
                  .arg(QTest::currentDataTag())
                  .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")));
    QVERIFY(!file.isEmpty());
    std::vector<prova::Pagina> formati;
    const auto righe = linee(prova::parole(file, &formati));
    const bool decimali = limite == limiti::decimali999 || limite == limiti::decimali9999;
    const int pagine = prova::pagine(file);
    if (pagine != kCopie) {
        // Too wide for two columns side by side at 13 points with room to write: each column
        // of ten stands under its own header, 1) to 8) in order, over two pages a copy.
        QCOMPARE(pagine, 2 * kCopie);
        const double minimo = controllaColonnaUnica(righe, pagine, formati[0].larghezza,
                                                    marginiPt(c.id), decimali, 8);
        QVERIFY2(minimo >= 12.8, qPrintable(file));
        minimi_[QString::fromLatin1(QTest::currentDataTag()) +
                QStringLiteral(" (one after the other)")] = minimo;
        return;
    }
    for (int pagina = 0; pagina < kCopie; ++pagina) {
        const double minimo =
            controllaColonne(righe, pagina, formati[0].larghezza, marginiPt(c.id), decimali, 4);
        QVERIFY2(minimo > 0.0, qPrintable(file));
        // Never smaller than children can read.
        QVERIFY2(minimo >= 12.8, qPrintable(QString::number(minimo)));
        const QString chi = QStringLiteral("%1: %2").arg(
            kIntervalli[std::size_t(std::find_if(kIntervalli.begin(), kIntervalli.end(),
                                                 [&](const auto& i) { return i.first == limite; }) -
                                    kIntervalli.begin())]
                .second,
            tipo);
        const auto [posto, nuovo] = minimi_.try_emplace(chi, minimo);
        if (!nuovo) {
            posto->second = std::min(posto->second, minimo);
        }
    }
}

void TestFoglio::righeNote_data() {
    QTest::addColumn<int>("carta");
    QTest::addColumn<bool>("decimali");
    QTest::addColumn<QStringList>("testi");
    const QStringList interi = {
        QStringLiteral("7 + 49 ="),
        QStringLiteral("11 x 8 ="),
        QStringLiteral("68 : 100 ="),
        QStringLiteral("52 - 7 ="),
        QStringLiteral("78 - 34 ="),
        QStringLiteral("1 + 10 ="),
        QStringLiteral("100 : 10 ="),
        QStringLiteral("999.999 + 999.999 + 999.999 ="),
        QStringLiteral("176.142 + 101.725 + 35.004 ="),
        QStringLiteral("9 : 9 ="),
    };
    const QStringList decimali = {
        QStringLiteral("7,5 + 49,25 ="),
        QStringLiteral("9.999,999 + 9.999,999 ="),
        QStringLiteral("0,125 + 9,5 + 12,75 ="),
        QStringLiteral("52,1 - 7,35 ="),
        QStringLiteral("99,999 x 9,99 ="),
        QStringLiteral("1,5 x 1.000 ="),
        QStringLiteral("68 : 100 ="),
        QStringLiteral("9.999,9 : 1.000 ="),
        QStringLiteral("345,678 + 12,5 + 1.234,567 ="),
        QStringLiteral("0,1 + 0,2 ="),
    };
    for (std::size_t c = 0; c < kCarte.size(); ++c) {
        QTest::newRow(qPrintable(QStringLiteral("%1, whole numbers").arg(kCarte[c].nome)))
            << int(c) << false << interi;
        QTest::newRow(qPrintable(QStringLiteral("%1, decimals").arg(kCarte[c].nome)))
            << int(c) << true << decimali;
    }
}

void TestFoglio::righeNote() {
    // Chosen rows: short texts that once landed one zone off, long sums that ran into the
    // right column. The same ten texts fill both columns, the right one in reverse order.
    QFETCH(int, carta);
    QFETCH(bool, decimali);
    QFETCH(QStringList, testi);
    const Carta& c = kCarte[std::size_t(carta)];
    const QString file =
        cartella_.filePath(QStringLiteral("note-%1-%2.pdf").arg(carta).arg(decimali ? 1 : 0));
    QPrinter printer(QPrinter::HighResolution);
    printer.setOutputFormat(QPrinter::PdfFormat);
    printer.setOutputFileName(file);
    destinazioni::prepara(printer, QPageSize(c.id));
    StampanteQt stampante(printer);
    Foglio f = foglioDi(decimali ? limiti::decimali9999 : limiti::interi999999, "", 4, true, 1, 1);
    int chiamata = 0;
    const auto esito =
        lavoro::stampaFoglio(stampante, f, {}, [&](const Copia&, int, Lista& lista, Casuale&) {
            const bool destra = chiamata++ % 2 == 0;
            for (int k = 1; k <= 10; ++k) {
                lista[k] = testi[destra ? 10 - k : k - 1].toStdString();
            }
        });
    QCOMPARE(esito, lavoro::EsitoStampa::completato);
    std::vector<prova::Pagina> formati;
    const auto righe = linee(prova::parole(file, &formati));
    if (formati.size() > 1) {
        // Too wide for two columns side by side: each column under its own header, the left
        // one first, over two pages.
        QCOMPARE(int(formati.size()), 2);
        QVERIFY(controllaColonnaUnica(righe, 2, formati[0].larghezza, marginiPt(c.id), decimali,
                                      8) > 0.0);
        QStringList lette;
        for (const Linea& l : righe) {
            for (const OperazioneStampata& o : operazioniDi(l)) {
                lette << o.testo;
            }
        }
        QStringList attese;
        for (int b = 0; b < 4; ++b) {
            for (int k = 0; k < 10; ++k) {
                attese << testi[k];
            }
            for (int k = 9; k >= 0; --k) {
                attese << testi[k];
            }
        }
        QCOMPARE(lette, attese);
        return;
    }
    QVERIFY(controllaColonne(righe, 0, formati[0].larghezza, marginiPt(c.id), decimali, 4) > 0.0);
    int trovate = 0;
    for (const Linea& l : righe) {
        const auto ops = operazioniDi(l);
        if (ops.size() == 2) {
            QCOMPARE(ops[0].testo, testi[trovate % 10]);
            QCOMPARE(ops[1].testo, testi[9 - trovate % 10]);
            ++trovate;
        }
    }
    QCOMPARE(trovate, 40);
}

void TestFoglio::unaPaginaPerCopia_data() {
    QTest::addColumn<int>("carta");
    QTest::addColumn<bool>("dueColonne");
    for (std::size_t c = 0; c < kCarte.size(); ++c) {
        for (const bool due : {false, true}) {
            QTest::newRow(
                qPrintable(QStringLiteral("%1, %2 column(s)").arg(kCarte[c].nome).arg(due ? 2 : 1)))
                << int(c) << due;
        }
    }
}

void TestFoglio::unaPaginaPerCopia() {
    // Forty operations, a heading of two lines and the foot fit one sheet of either paper.
    QFETCH(int, carta);
    QFETCH(bool, dueColonne);
    const Carta& c = kCarte[std::size_t(carta)];
    // Two columns of a range that stands side by side with room to write the results.
    Foglio f = foglioDi(dueColonne ? limiti::interi9999 : limiti::interi999999,
                        "Addizioni a 3 addendi", 4, dueColonne, 2, 9);
    f.intestazione = std::string(90, 'x').replace(40, 1, " ");
    const QString file =
        salva(cartella_, f, c.id, QStringLiteral("pagina-%1-%2").arg(carta).arg(dueColonne));
    QVERIFY(!file.isEmpty());
    QCOMPARE(prova::pagine(file), 2);
    std::vector<prova::Pagina> formati;
    const auto parole = prova::parole(file, &formati);
    const QMarginsF margini = marginiPt(c.id);
    int uguali = 0;
    for (const Parola& p : parole) {
        QVERIFY2(p.yMin >= margini.top() - 1.0, qPrintable(p.testo));
        QVERIFY2(p.yMax <= formati[0].altezza - margini.bottom() + 1.0, qPrintable(p.testo));
        uguali += p.testo == QLatin1String("=") ? 1 : 0;
    }
    QCOMPARE(uguali, 2 * (dueColonne ? 80 : 40));
}

void TestFoglio::soluzioni_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<QStringList>("tipi");
    QTest::addColumn<bool>("dueColonne");
    QTest::addColumn<int>("copie");
    for (const auto& [limite, nome] : kIntervalli) {
        QStringList tipi;
        for (const std::string_view tipo : menu::vociPerLimite(limite)) {
            tipi << QString::fromUtf8(tipo.data(), qsizetype(tipo.size()));
        }
        // Four different kinds per sheet, the last ones of the menu where the mixed set is.
        while (tipi.size() > 4) {
            tipi.removeFirst();
        }
        for (const bool due : {false, true}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, %2 column(s)").arg(nome).arg(due ? 2 : 1)))
                << limite << tipi << due << (due ? 7 : 3);
        }
    }
}

void TestFoglio::soluzioni() {
    // The keys after the copies hold every operation with its result, column by column as the
    // sheet has them.
    QFETCH(float, limite);
    QFETCH(QStringList, tipi);
    QFETCH(bool, dueColonne);
    QFETCH(int, copie);
    Foglio f = foglioDi(limite, "", int(tipi.size()), dueColonne, copie, 77);
    for (qsizetype i = 0; i < tipi.size(); ++i) {
        f.tipi[std::size_t(i)] = tipi[i].toStdString();
    }
    f.soluzioni = true;
    const QString file =
        salva(cartella_, f, QPageSize::A4,
              QStringLiteral("soluzioni-%1-%2").arg(double(limite)).arg(dueColonne));
    QVERIFY(!file.isEmpty());
    std::vector<prova::Pagina> formati;
    const auto righe = linee(prova::parole(file, &formati));
    const bool decimali = limite == limiti::decimali999 || limite == limiti::decimali9999;

    // Pages of keys begin with their title; a sheet's page says its copy at its foot.
    const int pagine = int(formati.size());
    std::vector<bool> chiave(std::size_t(pagine), false);
    std::vector<int> copiaDellaPagina(std::size_t(pagine), 0);
    for (const Linea& l : righe) {
        if (l.testo() == QLatin1String("Soluzioni")) {
            chiave[std::size_t(l.pagina)] = true;
        }
    }
    int pagineChiavi = 0;
    for (const Linea& l : righe) {
        if (!chiave[std::size_t(l.pagina)] && l.parole[0].testo == QLatin1String("Scheda")) {
            copiaDellaPagina[std::size_t(l.pagina)] = l.parole[1].testo.toInt();
        }
    }
    for (int p = 0; p < pagine; ++p) {
        pagineChiavi += chiave[std::size_t(p)] ? 1 : 0;
    }
    QVERIFY(pagineChiavi >= 1);
    const QString titoli = titoliDelleChiavi(righe, chiave);
    QVERIFY2(titoli.isEmpty(), qPrintable(titoli));
    // In smaller type than the sheets, the keys take fewer pages (or as many, where each column
    // of ten stands alone).
    QVERIFY2(pagineChiavi <= pagine - pagineChiavi, "no more pages of keys than of sheets");

    // The operations of every copy, column by column: in each block the left column, then the
    // right one (side by side, or each under its own header). The keys are read the same way.
    std::vector<QStringList> operazioniCopie{std::size_t(copie)};
    std::vector<QStringList> operazioniChiavi{std::size_t(copie)};
    std::vector<QStringList> chiavi{std::size_t(copie)};
    QStringList sinistra;
    QStringList destra;
    QStringList risultatiSinistra;
    QStringList risultatiDestra;
    std::vector<QStringList>* dove = nullptr;
    int copia = 0;
    const auto chiudi = [&] {
        if (dove != nullptr && copia >= 1 && copia <= copie) {
            (*dove)[std::size_t(copia - 1)] << sinistra << destra;
            if (dove == &operazioniChiavi) {
                chiavi[std::size_t(copia - 1)] << risultatiSinistra << risultatiDestra;
            }
        }
        sinistra.clear();
        destra.clear();
        risultatiSinistra.clear();
        risultatiDestra.clear();
    };
    for (const Linea& l : righe) {
        const bool suChiave = chiave[std::size_t(l.pagina)];
        if (suChiave && l.parole[0].testo == QLatin1String("Scheda")) {
            chiudi();
            copia = l.parole[1].testo.toInt();
            QCOMPARE(l.parole.size() >= 4, true);
            QCOMPARE(l.parole[2].testo, QStringLiteral("di"));
            QCOMPARE(l.parole[3].testo.toInt(), copie);
            dove = &operazioniChiavi;
            continue;
        }
        if (!suChiave && copia != copiaDellaPagina[std::size_t(l.pagina)]) {
            chiudi();
            copia = copiaDellaPagina[std::size_t(l.pagina)];
            dove = &operazioniCopie;
        }
        QStringList ops;
        QStringList risultati;
        if (suChiave) {
            for (const Risolta& r : risolteDi(l)) {
                ops << r.operazione;
                risultati << r.risultato;
            }
        } else {
            for (const OperazioneStampata& o : operazioniDi(l)) {
                ops << o.testo;
            }
        }
        if (ops.isEmpty() && !sinistra.isEmpty()) {
            chiudi();
        }
        if (!ops.isEmpty()) {
            sinistra << ops[0];
            risultatiSinistra << (risultati.isEmpty() ? QString() : risultati[0]);
        }
        if (ops.size() > 1) {
            destra << ops[1];
            risultatiDestra << (risultati.size() > 1 ? risultati[1] : QString());
        }
    }
    chiudi();
    for (std::size_t c = 0; c < std::size_t(copie); ++c) {
        const QStringList& ops = operazioniCopie[c];
        QCOMPARE(ops.size(), qsizetype(tipi.size() * (dueColonne ? 20 : 10)));
        // The key has the sheet's operations in the sheet's order, each with its result.
        QCOMPARE(operazioniChiavi[c], ops);
        QCOMPARE(chiavi[c].size(), ops.size());
        for (qsizetype i = 0; i < ops.size(); ++i) {
            const QString atteso = risultatoAtteso(ops[i], decimali);
            QVERIFY2(!atteso.isEmpty(), qPrintable(ops[i]));
            QVERIFY2(chiavi[c][i] == atteso,
                     qPrintable(QStringLiteral("copy %1: %2 %3 instead of %4")
                                    .arg(c + 1)
                                    .arg(ops[i], chiavi[c][i], atteso)));
            // The key is the solver's.
            const auto r = risolvi(ops[i].toStdString());
            QVERIFY(r.has_value());
            QCOMPARE(QString::fromStdString(testoRisultato(*r)), atteso);
        }
    }
}

void TestFoglio::numeroECodice_data() {
    QTest::addColumn<bool>("dueColonne");
    QTest::newRow("one column") << false;
    QTest::newRow("two columns") << true;
}

void TestFoglio::numeroECodice() {
    // Every copy's page carries "Scheda c di n" and its code in small type at its foot, at the
    // bottom right, clear of every other word.
    QFETCH(bool, dueColonne);
    const Foglio f = foglioDi(limiti::interi500, nomi::sottrazioni, 4, dueColonne, 3, 5);
    const QString file =
        salva(cartella_, f, QPageSize::A4, QStringLiteral("piede-%1").arg(dueColonne));
    QVERIFY(!file.isEmpty());
    std::vector<prova::Pagina> formati;
    const auto parole = prova::parole(file, &formati);
    const QMarginsF margini = marginiPt(QPageSize::A4);
    for (int pagina = 0; pagina < 3; ++pagina) {
        const auto scheda = std::find_if(parole.begin(), parole.end(), [&](const Parola& p) {
            return p.pagina == pagina && p.testo == QLatin1String("Scheda");
        });
        QVERIFY(scheda != parole.end());
        std::vector<Parola> piede;
        double altezzaRighe = 0.0;
        for (const Parola& p : parole) {
            if (p.pagina != pagina) {
                continue;
            }
            if (std::abs(p.yMax - scheda->yMax) < 0.5 && p.xMin >= scheda->xMin) {
                piede.push_back(p);
            } else {
                altezzaRighe = std::max(altezzaRighe, p.yMax - p.yMin);
            }
        }
        std::sort(piede.begin(), piede.end(),
                  [](const Parola& a, const Parola& b) { return a.xMin < b.xMin; });
        QStringList testo;
        for (const Parola& p : piede) {
            testo << p.testo;
        }
        const QString codice = QString::fromStdString(codiceDi(copia(f, pagina + 1)));
        QVERIFY(!codice.isEmpty());
        QCOMPARE(testo.join(QLatin1Char(' ')),
                 QStringLiteral("Scheda %1 di 3 %2").arg(pagina + 1).arg(codice));
        for (const Parola& p : piede) {
            // Small type, at the bottom margin, touching no other word.
            QVERIFY(p.yMax - p.yMin < 0.6 * altezzaRighe);
            QVERIFY(p.yMax <= formati[0].altezza - margini.bottom() + 0.5);
            for (const Parola& altra : parole) {
                if (altra.pagina != pagina || std::abs(altra.yMax - p.yMax) < 0.5) {
                    continue;
                }
                const bool incontra = altra.xMin < p.xMax && p.xMin < altra.xMax &&
                                      altra.yMin < p.yMax && p.yMin < altra.yMax;
                QVERIFY2(!incontra, qPrintable(altra.testo));
                QVERIFY(altra.yMax <= p.yMax + 0.5);
            }
        }
        QVERIFY(std::abs(piede.back().xMax - (formati[0].larghezza - margini.right())) < 1.0);
    }
}

void TestFoglio::rifareUnaCopia() {
    // A copy made again alone from its settings and seed has the same operations, whatever
    // the copies before it drew.
    const Foglio f = foglioDi(limiti::interi999, nomi::divisioni2, 3, true, 4, 31);
    const QString tutte = salva(cartella_, f, QPageSize::A4, QStringLiteral("tutte"));
    Foglio sola = f;
    sola.daRifare = {copia(f, 3)};
    const QString una = salva(cartella_, sola, QPageSize::A4, QStringLiteral("una"));
    QVERIFY(!tutte.isEmpty() && !una.isEmpty());
    const auto testi = [](const QString& file, int pagina) {
        QStringList ops;
        for (const Linea& l : linee(prova::parole(file))) {
            for (const OperazioneStampata& o : operazioniDi(l)) {
                if (l.pagina == pagina) {
                    ops << o.testo;
                }
            }
        }
        return ops;
    };
    QCOMPARE(testi(una, 0).size(), 60);
    QCOMPARE(testi(una, 0), testi(tutte, 2));
    QVERIFY(testi(tutte, 1) != testi(tutte, 2));
}

void TestFoglio::primeCopie() {
    // Only the first copies and their keys are drawn (a preview of a large job); they are the
    // same pages the whole job starts with, numbered among all its copies.
    Foglio f = foglioDi(limiti::interi999, nomi::sottrazioni, 2, true, 7, 77);
    f.soluzioni = true;
    Foglio prime = f;
    prime.primeCopie = 3;
    QCOMPARE(copieDisegnate(prime), std::optional<std::int64_t>(3));
    QCOMPARE(copieDisegnate(f), std::optional<std::int64_t>(7));
    const QString tutte = salva(cartella_, f, QPageSize::A4, QStringLiteral("sette"));
    const QString tre = salva(cartella_, prime, QPageSize::A4, QStringLiteral("tre"));
    QVERIFY(!tutte.isEmpty() && !tre.isEmpty());
    const QStringList pagineTutte = prova::testoPagine(tutte);
    const QStringList pagineTre = prova::testoPagine(tre);
    QVERIFY(pagineTre.size() > 3);
    for (int pagina = 0; pagina < 3; ++pagina) {
        QCOMPARE(pagineTre[pagina], pagineTutte[pagina]);
        QVERIFY(pagineTre[pagina].contains(QStringLiteral("Scheda %1 di 7").arg(pagina + 1)));
    }
    const QString chiavi = pagineTre.mid(3).join(QString());
    QVERIFY(chiavi.contains(QStringLiteral("Soluzioni")));
    QVERIFY(chiavi.contains(QStringLiteral("Scheda 3 di 7")));
    QVERIFY(!pagineTre.join(QString()).contains(QStringLiteral("Scheda 4")));

    // An endless job draws its first copies too, and no keys (it never reaches them).
    Foglio senzaFine = f;
    senzaFine.copie = std::numeric_limits<double>::infinity();
    senzaFine.primeCopie = 2;
    const QString due = salva(cartella_, senzaFine, QPageSize::A4, QStringLiteral("due"));
    QVERIFY(!due.isEmpty());
    const QStringList pagineDue = prova::testoPagine(due);
    QCOMPARE(pagineDue.size(), 2);
    QVERIFY(pagineDue[1].contains(QStringLiteral("Scheda 2")));
}

void TestFoglio::intestazioneLunga() {
    // A heading longer than a line goes on in the heading's font on the next line, words
    // whole, nothing past the margin.
    Foglio f = foglioDi(limiti::interi100, nomi::addizioni, 1, false, 1, 3);
    const QString parole = QStringLiteral(
        "Verifica di matematica del secondo quadrimestre: esegui in colonna le operazioni e "
        "controlla i risultati con la prova");
    f.intestazione = parole.toStdString();
    const QString file = salva(cartella_, f, QPageSize::A4, QStringLiteral("intestazione"));
    QVERIFY(!file.isEmpty());
    std::vector<prova::Pagina> formati;
    const auto righe = linee(prova::parole(file, &formati));
    QVERIFY(righe.size() >= 2);
    QCOMPARE(righe[0].testo() + QLatin1Char(' ') + righe[1].testo(), parole);
    QCOMPARE(righe[1].parole.front().xMin, righe[0].parole.front().xMin);
    const double altezza = righe[0].parole.front().yMax - righe[0].parole.front().yMin;
    QVERIFY(std::abs(righe[1].parole.front().yMax - righe[1].parole.front().yMin - altezza) < 0.1);
    for (const Linea& l : {righe[0], righe[1]}) {
        QVERIFY(l.parole.back().xMax <=
                formati[0].larghezza - marginiPt(QPageSize::A4).right() + 0.5);
    }
}

void TestFoglio::stessoDocumento_data() {
    QTest::addColumn<bool>("inColonna");
    QTest::newRow("in riga") << false;
    QTest::newRow("in colonna, con le soluzioni svolte") << true;
}

void TestFoglio::stessoDocumento() {
    // What the preview shows (printed from it), the saved PDF and what reaches the printer
    // are one document: same pages, same words at the same places.
    QFETCH(bool, inColonna);
    Foglio f = foglioDi(limiti::interi999, nomi::moltiplicazioni2, 2, true, 3, 2026);
    f.soluzioni = true;
    f.inColonna = inColonna;
    const QString pdf =
        salva(cartella_, f, QPageSize::A4, QStringLiteral("salvato-%1").arg(int(inColonna)));
    QVERIFY(!pdf.isEmpty());

    const QString anteprima =
        cartella_.filePath(QStringLiteral("anteprima-%1.pdf").arg(int(inColonna)));
    {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(anteprima);
        destinazioni::prepara(printer, QPageSize(QPageSize::A4));
        QPrintPreviewWidget vista(&printer);
        connect(&vista, &QPrintPreviewWidget::paintRequested, &vista,
                [&](QPrinter* p) { destinazioni::disegna(*p, f); });
        vista.updatePreview();
        QCOMPARE(vista.pageCount(), prova::pagine(pdf));
        vista.print();
    }

    const QString stampato =
        cartella_.filePath(QStringLiteral("stampato-%1.pdf").arg(int(inColonna)));
    ganciCoda().invia = [&](const QString&, const QString& file, const QString&) {
        QFile::copy(file, stampato);
        return QString();
    };
    QPrinterInfo stampante;
    const auto risultato =
        destinazioni::stampa(f, stampante.printerName(), destinazioni::formatoDi(stampante));
    ripristinaGanci();
    QCOMPARE(risultato.esito, destinazioni::EsitoDestinazione::fatto);

    const auto parolePdf = prova::parole(pdf);
    QVERIFY(parolePdf.size() > 200);
    for (const QString& altro : {anteprima, stampato}) {
        const auto parole = prova::parole(altro);
        QCOMPARE(parole.size(), parolePdf.size());
        for (std::size_t i = 0; i < parole.size(); ++i) {
            QCOMPARE(parole[i].pagina, parolePdf[i].pagina);
            QCOMPARE(parole[i].testo, parolePdf[i].testo);
            QVERIFY(std::abs(parole[i].xMin - parolePdf[i].xMin) < 0.5);
            QVERIFY(std::abs(parole[i].yMin - parolePdf[i].yMin) < 0.5);
        }
    }
}

void TestFoglio::leggibile_data() {
    QTest::addColumn<int>("carta");
    QTest::addColumn<float>("limite");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<bool>("dueColonne");
    QTest::addColumn<int>("blocchi");
    QTest::addColumn<bool>("grandi");
    QTest::addColumn<bool>("nome");
    const auto riga = [](int carta, float limite, const char* nome, std::string_view tipo, bool due,
                         int blocchi, bool grandi, bool conNome) {
        const QString t = QString::fromUtf8(tipo.data(), qsizetype(tipo.size()));
        QTest::newRow(qPrintable(
            QStringLiteral("%1, %2: %3, %4 column(s), %5 operations%6%7")
                .arg(QLatin1String(kCarte[std::size_t(carta)].nome), QLatin1String(nome), t)
                .arg(due ? 2 : 1)
                .arg(blocchi * 10)
                .arg(grandi ? QStringLiteral(", large print") : QString(),
                     conNome ? QStringLiteral(", name line") : QString())))
            << carta << limite << t << due << blocchi << grandi << conNome;
    };
    // Every kind of every range in the widest sheet; then, for each range's last kind (the
    // widest), both papers, one and two columns, 10 and 40 operations, large print and name line.
    for (const auto& [limite, nome] : kIntervalli) {
        const auto voci = menu::vociPerLimite(limite);
        for (const std::string_view tipo : voci) {
            riga(0, limite, nome, tipo, true, 4, false, false);
        }
        riga(1, limite, nome, voci.back(), false, 1, false, false);
        riga(1, limite, nome, voci.back(), true, 4, true, true);
        riga(0, limite, nome, voci.back(), false, 4, true, false);
        riga(1, limite, nome, voci.back(), true, 1, false, true);
    }
}

void TestFoglio::leggibile() {
    // One size for every operation of the job and never below 13 points (20 in large print),
    // room to write every result by hand, nothing off the page or into the foot, the foot 10 mm
    // from the edges, and keys that hold each result where the sheet holds its operation.
    QFETCH(int, carta);
    QFETCH(float, limite);
    QFETCH(QString, tipo);
    QFETCH(bool, dueColonne);
    QFETCH(int, blocchi);
    QFETCH(bool, grandi);
    QFETCH(bool, nome);
    const Carta& c = kCarte[std::size_t(carta)];
    constexpr int kCopie = 2;
    Foglio f = foglioDi(limite, tipo.toStdString(), blocchi, dueColonne, kCopie, 1612);
    f.caratteriGrandi = grandi;
    f.rigaNome = nome;
    f.soluzioni = true;
    const QString file =
        salva(cartella_, f, c.id,
              QStringLiteral("leggibile-%1")
                  .arg(QTest::currentDataTag())
                  .replace(QRegularExpression(QStringLiteral("\\W+")), QStringLiteral("-")));
    QVERIFY(!file.isEmpty());
    std::vector<prova::Pagina> formati;
    const auto parole = prova::parole(file, &formati);
    const auto righe = linee(parole);
    const QMarginsF margini = marginiPt(c.id);
    const double larghezza = formati[0].larghezza;
    const double altezza = formati[0].altezza;
    constexpr double kMm = 72.0 / 25.4;
    const bool decimali = limite == limiti::decimali999 || limite == limiti::decimali9999;

    // Pages of keys begin with their title.
    std::vector<bool> chiave(formati.size(), false);
    for (const Linea& l : righe) {
        if (l.testo() == QLatin1String("Soluzioni")) {
            chiave[std::size_t(l.pagina)] = true;
        }
    }
    const QString titoliChiavi = titoliDelleChiavi(righe, chiave);
    QVERIFY2(titoliChiavi.isEmpty(), qPrintable(titoliChiavi));
    if (nome) {
        // The name line spans the text width, with room for a name and a surname.
        const auto riga = std::find_if(righe.begin(), righe.end(), [](const Linea& l) {
            return l.pagina == 0 && l.parole.size() == 6 &&
                   l.parole[0].testo == QLatin1String("Nome");
        });
        QVERIFY(riga != righe.end());
        QVERIFY(riga->parole[1].xMax - riga->parole[1].xMin >= 60.0 * kMm - 0.5);
        QVERIFY(riga->parole.back().xMax >= larghezza - margini.right() - 10.0 * kMm);
    }
    double minimo = 1000.0;
    double massimo = 0.0;
    // Each copy's operations under each header ("3)"), row by row, on the sheet and on the key.
    std::vector<std::map<int, QStringList>> schede(kCopie);
    std::vector<std::map<int, QStringList>> chiavi(kCopie);
    std::vector<int> titoli;  ///< the headers of the last header line, left to right
    static const QRegularExpression titolo(QStringLiteral("^(\\d+)\\)$"));
    const auto titoliDi = [&](const Linea& l) {
        std::vector<int> numeri;
        for (const Parola& p : l.parole) {
            const auto m = titolo.match(p.testo);
            if (!m.hasMatch()) {
                return std::vector<int>{};
            }
            numeri.push_back(m.captured(1).toInt());
        }
        return numeri;
    };
    int copia = 0;
    for (std::size_t pagina = 0; pagina < formati.size(); ++pagina) {
        // The foot: "Scheda k di N" and the code, 10 mm or more from the edges; nothing below
        // its top.
        const Linea* piede = nullptr;
        std::size_t scheda = 0;  // where "Scheda" stands in the foot, after a name blank
        for (const Linea& l : righe) {
            for (std::size_t i = 0; i < l.parole.size(); ++i) {
                if (l.pagina == int(pagina) && !chiave[pagina] &&
                    l.parole[i].testo == QLatin1String("Scheda")) {
                    piede = &l;
                    scheda = i;
                }
            }
        }
        if (!chiave[pagina]) {
            QVERIFY2(piede != nullptr, qPrintable(QString::number(pagina)));
            QVERIFY(piede->parole.back().xMax <= larghezza - 10.0 * kMm + 0.5);
            QVERIFY(piede->parole.front().xMin >= 10.0 * kMm - 0.5);
            for (const Parola& p : piede->parole) {
                QVERIFY(p.yMax <= altezza - 10.0 * kMm + 0.5);
            }
            copia = piede->parole[scheda + 1].testo.toInt();
            QVERIFY(copia >= 1 && copia <= kCopie);
            // A later page of a copy with a name line says whose it is beside its foot.
            const bool seguito = pagina > 0 && !chiave[pagina - 1] &&
                                 piede->testo().contains(QStringLiteral(" pagina ")) &&
                                 !piede->testo().contains(QStringLiteral("pagina 1 di"));
            QCOMPARE(scheda == 2 && piede->parole[0].testo == QLatin1String("Nome"),
                     nome && seguito);

            // At least 10 mm above everything; on a full page (rows spread less than double)
            // the free band above the foot is under 8 mm.
            std::vector<const Linea*> operazioni;
            double cima = altezza;
            for (const Linea& l : righe) {
                if (l.pagina == int(pagina) && &l != piede) {
                    cima = std::min(cima, l.parole.front().yMin);
                    if (!operazioniDi(l).empty()) {
                        operazioni.push_back(&l);
                    }
                }
            }
            QVERIFY2(cima >= 10.0 * kMm - 1.0, qPrintable(QString::number(cima / kMm)));
            QVERIFY(operazioni.size() >= 2);
            const double punti = puntiDi(operazioniDi(*operazioni.front()).front());
            double passo = altezza;
            for (std::size_t i = 1; i < operazioni.size(); ++i) {
                passo = std::min(passo, operazioni[i]->y - operazioni[i - 1]->y);
            }
            double fondo = 0.0;
            for (const Linea& l : righe) {
                if (l.pagina == int(pagina) && &l != piede) {
                    for (const Parola& p : l.parole) {
                        fondo = std::max(fondo, p.yMax);
                    }
                }
            }
            // Down to the foot, or to the white above the QR code beside its texts.
            const double fascia =
                std::min(piede->parole[0].yMin, piede->parole[0].yMax - lavoro::kAltezzaQr) - fondo;
            if (passo < 1.9 * 1.149 * punti) {
                QVERIFY2(fascia < 8.0 * kMm,
                         qPrintable(QStringLiteral("%1 mm free at the foot").arg(fascia / kMm)));
            }
        }
        for (const Linea& l : righe) {
            if (l.pagina != int(pagina)) {
                continue;
            }
            for (const Parola& p : l.parole) {
                QVERIFY2(
                    p.xMin >= margini.left() - 0.5 && p.xMax <= larghezza - margini.right() + 0.5,
                    qPrintable(l.testo()));
                QVERIFY2(p.yMin >= margini.top() - 1.0, qPrintable(l.testo()));
                if (piede != nullptr && &l != piede) {
                    QVERIFY2(p.yMax < piede->parole[0].yMin, qPrintable(l.testo()));
                }
            }
            if (const auto numeri = titoliDi(l); !numeri.empty()) {
                titoli = numeri;
                continue;
            }
            if (chiave[pagina]) {
                if (l.parole[0].testo == QLatin1String("Scheda")) {
                    copia = l.parole[1].testo.toInt();
                    continue;
                }
                const auto risolte = risolteDi(l);
                for (std::size_t i = 0; i < risolte.size(); ++i) {
                    const Risolta& r = risolte[i];
                    // Each result follows its operation and is the solver's.
                    const auto esatto = risolvi(r.operazione.toStdString());
                    QVERIFY2(esatto.has_value(), qPrintable(r.operazione));
                    QCOMPARE(r.risultato, QString::fromStdString(testoRisultato(*esatto)));
                    QCOMPARE(r.risultato, risultatoAtteso(r.operazione, decimali));
                    QVERIFY(i < titoli.size());
                    chiavi[std::size_t(copia - 1)][titoli[i]] << r.operazione;
                }
                continue;
            }
            const auto operazioni = operazioniDi(l);
            for (std::size_t i = 0; i < operazioni.size(); ++i) {
                const OperazioneStampata& o = operazioni[i];
                const double punti = puntiDi(o);
                minimo = std::min(minimo, punti);
                massimo = std::max(massimo, punti);
                QVERIFY(i < titoli.size());
                schede[std::size_t(copia - 1)][titoli[i]] << o.testo;
                // Room to write the result by hand: 5 mm a character.
                const QString risultato = risultatoAtteso(o.testo, decimali);
                QVERIFY2(!risultato.isEmpty(), qPrintable(o.testo));
                const double dopo = i + 1 < operazioni.size() ? operazioni[i + 1].primo->xMin
                                                              : larghezza - margini.right();
                QVERIFY2(dopo - o.fine >= 5.0 * kMm * double(scritto(risultato).size()) - 0.5,
                         qPrintable(l.testo()));
            }
        }
    }
    QVERIFY2(massimo - minimo < 0.3,
             qPrintable(QStringLiteral("%1 to %2").arg(minimo).arg(massimo)));
    QVERIFY2(minimo >= (grandi ? 20.0 : 13.0) - 0.2, qPrintable(QString::number(minimo)));
    const int colonne = blocchi * (dueColonne ? 2 : 1);
    for (std::size_t k = 0; k < std::size_t(kCopie); ++k) {
        // Headers 1) to 2n) (or n)), ten rows under each.
        QCOMPARE(int(schede[k].size()), colonne);
        for (const auto& [numero, ops] : schede[k]) {
            QVERIFY(numero >= 1 && numero <= colonne);
            QCOMPARE(ops.size(), qsizetype(10));
        }
        // The key holds each operation under the same header, in the same row, as the sheet.
        QVERIFY(chiavi[k] == schede[k]);
    }
}

void TestFoglio::copiaInsegnante_data() {
    QTest::addColumn<int>("carta");
    QTest::addColumn<bool>("dueColonne");
    QTest::addColumn<bool>("grandi");
    for (std::size_t c = 0; c < kCarte.size(); ++c) {
        QTest::newRow(qPrintable(QStringLiteral("%1, two columns").arg(kCarte[c].nome)))
            << int(c) << true << false;
        QTest::newRow(
            qPrintable(QStringLiteral("%1, large print, two pages a copy").arg(kCarte[c].nome)))
            << int(c) << false << true;
    }
}

void TestFoglio::copiaInsegnante() {
    // The teacher's copies come after the pupils' and lie exactly over them, page for page and
    // row for row: every word of a pupil's page stands at the same place on the teacher's, which
    // says what it is at its top and its foot.
    QFETCH(int, carta);
    QFETCH(bool, dueColonne);
    QFETCH(bool, grandi);
    constexpr int kCopie = 2;
    Foglio f = foglioDi(limiti::interi9999, nomi::sottrazioni, 4, dueColonne, kCopie, 515);
    f.caratteriGrandi = grandi;
    f.rigaNome = true;
    f.soluzioniSulFoglio = true;
    const QString file = salva(cartella_, f, kCarte[std::size_t(carta)].id,
                               QStringLiteral("insegnante-%1-%2").arg(carta).arg(int(grandi)));
    QVERIFY(!file.isEmpty());
    const auto parole = prova::parole(file);
    const int pagine = prova::pagine(file);
    QCOMPARE(pagine % 2, 0);
    const int pagineAlunni = pagine / 2;
    QCOMPARE(pagineAlunni, kCopie * (grandi ? 2 : 1));
    for (int p = 0; p < pagineAlunni; ++p) {
        const auto piede = [](const Parola& w) {
            return w.yMin > 800.0 - 60.0 && w.yMax - w.yMin < 8.0;
        };
        int trovate = 0;
        for (const Parola& w : parole) {
            if (w.pagina != p || piede(w)) {
                continue;
            }
            const bool stessa = std::any_of(parole.begin(), parole.end(), [&](const Parola& v) {
                return v.pagina == p + pagineAlunni && v.testo == w.testo &&
                       std::abs(v.xMin - w.xMin) < 0.1 && std::abs(v.yMin - w.yMin) < 0.1;
            });
            QVERIFY2(stessa, qPrintable(QStringLiteral("page %1: %2").arg(p).arg(w.testo)));
            ++trovate;
        }
        QVERIFY(trovate > 40);
        const QStringList testi = prova::testoPagine(file);
        QVERIFY(testi[p + pagineAlunni].contains(QStringLiteral("Copia per l'insegnante")));
        QVERIFY(!testi[p].contains(QStringLiteral("insegnante")));
    }
}

void TestFoglio::duePerFoglio() {
    // Two copies of a sheet that fits half a page share a page, each with its heading, name
    // line and foot with its own code; a copy reprinted alone from its code has the same
    // operations. A sheet too long for half a page keeps a page to each copy.
    Foglio f = foglioDi(limiti::interi999, nomi::sottrazioni, 1, true, 3, 88);
    f.dueSchedePerFoglio = true;
    f.rigaNome = true;
    std::vector<prova::Pagina> formati;
    const QString file = salva(cartella_, f, QPageSize::A4, QStringLiteral("due-per-foglio"));
    QVERIFY(!file.isEmpty());
    QCOMPARE(prova::pagine(file), 2);
    const auto righe = linee(prova::parole(file, &formati));
    const double mezzo = formati[0].altezza / 2.0;
    std::array<QStringList, 2> operazioni;  // of the upper and the lower copy of page 1
    QStringList piedi;
    int intestazioni = 0;
    for (const Linea& l : righe) {
        if (l.pagina != 0) {
            continue;
        }
        const bool sotto = l.parole.front().yMin > mezzo;
        for (const OperazioneStampata& o : operazioniDi(l)) {
            operazioni[sotto ? 1 : 0] << o.testo;
        }
        if (l.parole.front().testo == QLatin1String("Scheda")) {
            piedi << l.testo();
            // Each foot stands at the bottom of its own half.
            QVERIFY(sotto ? l.y > formati[0].altezza - 40.0 : l.y < mezzo && l.y > mezzo - 30.0);
        }
        intestazioni += l.testo().startsWith(QStringLiteral("Calcola")) ? 1 : 0;
        QVERIFY(l.testo().startsWith(QStringLiteral("Nome")) ||
                !l.testo().contains(QStringLiteral("Nome")));
    }
    QCOMPARE(intestazioni, 2);
    QCOMPARE(operazioni[0].size(), 20);
    QCOMPARE(operazioni[1].size(), 20);
    const QString codice2 = QString::fromStdString(codiceDi(copia(f, 2)));
    QCOMPARE(
        piedi,
        (QStringList{
            QStringLiteral("Scheda 1 di 3 %1").arg(QString::fromStdString(codiceDi(copia(f, 1)))),
            QStringLiteral("Scheda 2 di 3 %1").arg(codice2)}));

    Foglio sola = f;
    sola.daRifare = {copia(f, 2)};
    const QString ristampa = salva(cartella_, sola, QPageSize::A4, QStringLiteral("due-ristampa"));
    QVERIFY(!ristampa.isEmpty());
    QCOMPARE(prova::pagine(ristampa), 1);
    QStringList rifatte;
    QString piede;
    for (const Linea& l : linee(prova::parole(ristampa))) {
        for (const OperazioneStampata& o : operazioniDi(l)) {
            rifatte << o.testo;
        }
        if (l.parole.front().testo == QLatin1String("Ristampa")) {
            piede = l.testo();
        }
    }
    QCOMPARE(rifatte, operazioni[1]);
    QCOMPARE(piede, QStringLiteral("Ristampa %1").arg(codice2));

    Foglio lungo = foglioDi(limiti::interi999, nomi::sottrazioni, 4, true, 3, 88);
    lungo.dueSchedePerFoglio = true;
    const QString intero = salva(cartella_, lungo, QPageSize::A4, QStringLiteral("due-lungo"));
    QCOMPARE(prova::pagine(intero), 3);
}

void TestFoglio::insegnanteEntroIlMargine_data() {
    QTest::addColumn<float>("limite");
    QTest::addColumn<QString>("tipo");
    QTest::addColumn<int>("blocchi");
    QTest::addColumn<int>("carta");
    QTest::addColumn<bool>("duePerFoglio");
    // Large print, two columns: the sheets whose results ran past the margin or to the right
    // column's operations.
    QTest::newRow("500, divisions, A4")
        << limiti::interi500 << QString::fromUtf8(nomi::divisioniDividendo3) << 1 << 0 << false;
    QTest::newRow("999, divisions by one digit, A4")
        << limiti::interi999 << QString::fromUtf8(nomi::divisioni1) << 2 << 0 << false;
    QTest::newRow("999, divisions by two digits, A4")
        << limiti::interi999 << QString::fromUtf8(nomi::divisioni2) << 2 << 0 << false;
    QTest::newRow("99.999, mixed, A4")
        << limiti::interi99999 << QString::fromUtf8(nomi::miste) << 4 << 0 << false;
    QTest::newRow("100, mixed, Letter")
        << limiti::interi100 << QString::fromUtf8(nomi::miste) << 2 << 1 << false;
    QTest::newRow("100, additions, two to a page, A4")
        << limiti::interi100 << QString::fromUtf8(nomi::addizioni) << 1 << 0 << true;
}

void TestFoglio::insegnanteEntroIlMargine() {
    // On paper: every word of the teacher's copy in large print stands inside the margins and
    // its left column ends before the right one starts; its results read as a pupil writes them
    // ("143 r 1"); "Copia per l'insegnante" is on every page of it, at least 10 mm under the
    // paper's top edge, and with two copies to a page clear of the cut in the middle.
    QFETCH(float, limite);
    QFETCH(QString, tipo);
    QFETCH(int, blocchi);
    QFETCH(int, carta);
    QFETCH(bool, duePerFoglio);
    constexpr double kMm = 72.0 / 25.4;
    Foglio f = foglioDi(limite, tipo.toStdString(), blocchi, true, 2, 1);
    f.caratteriGrandi = !duePerFoglio;
    f.dueSchedePerFoglio = duePerFoglio;
    f.soluzioniSulFoglio = true;
    static int numero = 0;
    const QString file = salva(cartella_, f, kCarte[std::size_t(carta)].id,
                               QStringLiteral("entro-%1").arg(++numero));
    QVERIFY(!file.isEmpty());
    std::vector<prova::Pagina> formati;
    const auto parole = prova::parole(file, &formati);
    const int pagine = prova::pagine(file);
    const int pagineAlunni = duePerFoglio ? 1 : pagine / 2;
    for (int p = 0; p < pagine; ++p) {
        const double larghezza = formati[std::size_t(p)].larghezza;
        const double mezzo = formati[std::size_t(p)].altezza / 2.0;
        // Where the right column starts: its header's place ("2)" beside "1)").
        std::optional<double> destra;
        std::vector<const Parola*> etichette;
        static const QRegularExpression testata(QStringLiteral("^\\d+\\)$"));
        for (const Parola& w : parole) {
            if (w.pagina == p && testata.match(w.testo).hasMatch() && w.xMin > larghezza / 3.0) {
                destra = std::min(destra.value_or(w.xMin), w.xMin);
            }
        }
        for (const Parola& w : parole) {
            if (w.pagina != p) {
                continue;
            }
            QVERIFY2(w.xMax <= larghezza - 12.0 * kMm + 0.5,
                     qPrintable(QStringLiteral("page %1: \"%2\" ends at %3 mm")
                                    .arg(p)
                                    .arg(w.testo)
                                    .arg(w.xMax / kMm)));
            if (destra && w.xMin < *destra) {
                QVERIFY2(w.xMax <= *destra, qPrintable(QStringLiteral("page %1: \"%2\" reaches "
                                                                      "the right column")
                                                           .arg(p)
                                                           .arg(w.testo)));
            }
            QVERIFY(p < pagineAlunni || w.testo != QLatin1String("resto"));
            if (w.testo.endsWith(QLatin1String("insegnante")) && w.yMax - w.yMin > 9.0) {
                etichette.push_back(&w);
            }
        }
        // The label at the top, the small one at the foot apart.
        const std::size_t attese = p < pagineAlunni ? 0 : duePerFoglio ? 2 : 1;
        QCOMPARE(etichette.size(), attese);
        for (const Parola* w : etichette) {
            QVERIFY2(w->yMin >= 10.0 * kMm,
                     qPrintable(QStringLiteral("%1 mm from the top").arg(w->yMin / kMm)));
            QVERIFY(!duePerFoglio || w->yMin < mezzo - 10.0 * kMm || w->yMin > mezzo + 3.0 * kMm);
        }
    }
}

QTEST_MAIN(TestFoglio)
#include "tst_foglio.moc"
