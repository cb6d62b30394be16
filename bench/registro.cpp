// SPDX-License-Identifier: GPL-3.0-or-later
// The register on real files: saving a page (in a row, in column), against the bare cost of one
// transaction that writes the same bytes as one row; the class table, a pupil's series, slips
// that persist and latest pages on a class of 30 pupils with 200 pages each (about 60,000
// operations) and with ten times as many, against a bare scan of every answer; opening the
// file (with its check); and the file's size per 1,000 operations.
//
// The two large registers are made once by the simulation and kept in the working folder
// (registro-30x200.sqlite, registro-30x2000.sqlite) for later runs.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDateTime>
#include <QFile>
#include <QFileInfo>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <cstdlib>
#include <map>
#include <memory>

#include "registro.h"
#include "simulazione.h"

namespace {

using namespace numerello;

constexpr int kAlunni = 30;
constexpr int kPagine = 200;

QTemporaryDir& cartella() {
    static QTemporaryDir d;
    return d;
}

std::unique_ptr<Registro> apri(const QString& percorso) {
    auto r = Registro::apri({percorso, 10000});
    return r.ok() ? std::move(r).valore() : nullptr;
}

// Pages of every kind, in a row or in column, as the simulation makes them.
std::vector<PaginaPratica> pagine(Disposizione disposizione, std::size_t quante) {
    std::vector<PaginaPratica> scelte;
    for (std::uint64_t seme = 1; scelte.size() < quante; ++seme) {
        for (PaginaPratica& p : pagineSimulate(seme, 100, 1'765'000'000'000)) {
            if (p.tentativi.front().disposizione == disposizione && scelte.size() < quante) {
                scelte.push_back(std::move(p));
            }
        }
    }
    return scelte;
}

void salvaPagina(benchmark::State& state) {
    const auto disposizione = static_cast<Disposizione>(state.range(0));
    static std::map<Disposizione, std::vector<PaginaPratica>> scorta;
    if (scorta[disposizione].empty())
        scorta[disposizione] = pagine(disposizione, 300);
    const QString percorso =
        cartella().filePath(QStringLiteral("salva-%1.sqlite").arg(static_cast<int>(disposizione)));
    QFile::remove(percorso);
    auto r = apri(percorso);
    const auto c = r->creaClasse(QStringLiteral("3B"));
    const auto a = r->aggiungiAlunno(c->id, QStringLiteral("Anna"));
    std::uint64_t n = 0;
    for (auto _ : state) {
        state.PauseTiming();
        PaginaPratica p = scorta[disposizione][n % scorta[disposizione].size()];
        p.identificativo = nuovoIdentificativo(0xbe11c4, n++);
        state.ResumeTiming();
        if (!r->salva(a->id, p).ok())
            state.SkipWithError("salvataggio non riuscito");
    }
    state.counters["esiti"] = static_cast<double>(scorta[disposizione][0].tentativi.size() * 10);
}
BENCHMARK(salvaPagina)->Arg(0)->Arg(1)->ArgName("colonna")->Unit(benchmark::kMillisecond);

// The least a save can cost: one transaction writing the same amount of bytes as one row, on a
// file with the same settings.
void baseTransazione(benchmark::State& state) {
    const QString percorso = cartella().filePath(QStringLiteral("base.sqlite"));
    QFile::remove(percorso);
    const QString nome = QStringLiteral("base");
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), nome);
        db.setDatabaseName(percorso);
        db.open();
        QSqlQuery q(db);
        for (const char* s :
             {"PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL",
              "PRAGMA secure_delete = ON", "CREATE TABLE t (id INTEGER PRIMARY KEY, dati BLOB)"}) {
            q.exec(QString::fromLatin1(s));
        }
        // About what a page in column holds: ten checks of ten operations.
        const QByteArray dati(static_cast<qsizetype>(state.range(0)), 'x');
        QSqlQuery inserisci(db);
        inserisci.prepare(QStringLiteral("INSERT INTO t (dati) VALUES (?)"));
        for (auto _ : state) {
            q.exec(QStringLiteral("BEGIN IMMEDIATE"));
            inserisci.bindValue(0, dati);
            inserisci.exec();
            q.exec(QStringLiteral("COMMIT"));
        }
    }
    QSqlDatabase::removeDatabase(nome);
}
BENCHMARK(baseTransazione)->Arg(1000)->Arg(12000)->ArgName("byte")->Unit(benchmark::kMillisecond);

// A class of 30 pupils with 200 pages each times `volte`, made once and kept.
struct Grande {
    QString percorso;
    std::int64_t classe = 0;
    std::int64_t alunno = 0;
    double operazioni = 0;
};

const Grande& grande(int volte) {
    static std::map<int, Grande> fatti;
    if (auto f = fatti.find(volte); f != fatti.end())
        return f->second;
    Grande g;
    g.percorso =
        QFileInfo(QStringLiteral("registro-%1x%2.sqlite").arg(kAlunni).arg(kPagine * volte))
            .absoluteFilePath();
    auto r = apri(g.percorso);
    auto classe = r ? r->trovaClasse(QStringLiteral("5A")) : Risultato<Classe>(ErroreRegistro{});
    if (!classe.ok()) {
        // The same simulated year for every copy, shifted back by a year each time, under new
        // identifiers: ten times the pages without ten times the simulation.
        OpzioniSimulazione o;
        o.pagine = kPagine;
        o.seme = 2026;
        o.alunni = kAlunni;
        o.fine = 1'765'000'000'000;
        classe = r->creaClasse(QStringLiteral("5A"));
        if (!simula(*r, QStringLiteral("5A"), o).ok())
            std::abort();
        const auto elenco = r->alunni(classe->id);
        for (const Alunno& a : *elenco) {
            std::vector<PaginaPratica> copie;
            const auto proprie = r->ultimePagine(a.id, kPagine);
            for (int v = 1; v < volte; ++v) {
                for (PaginaPratica p : *proprie) {
                    p.identificativo = nuovoIdentificativo(
                        static_cast<std::uint64_t>(v), std::hash<std::string>{}(p.identificativo));
                    const std::int64_t anno = 365LL * 24 * 60 * 60 * 1000 * v;
                    p.iniziata -= anno;
                    for (Tentativo& t : p.tentativi)
                        t.quando -= anno;
                    copie.push_back(std::move(p));
                }
            }
            r->salva(a.id, copie);
        }
    }
    g.classe = classe->id;
    g.alunno = r->alunni(g.classe)->front().id;
    {
        QSqlDatabase db =
            QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("conta"));
        db.setDatabaseName(g.percorso);
        db.open();
        QSqlQuery q(db);
        q.exec(QStringLiteral("SELECT COUNT(*) FROM operazioni"));
        q.next();
        g.operazioni = q.value(0).toDouble();
    }
    QSqlDatabase::removeDatabase(QStringLiteral("conta"));
    return fatti.emplace(volte, g).first->second;
}

void contatori(benchmark::State& state, const Grande& g) {
    state.counters["operazioni"] = g.operazioni;
    state.counters["byte_per_1000_operazioni"] =
        static_cast<double>(QFileInfo(g.percorso).size()) / g.operazioni * 1000.0;
}

void tabellaClasse(benchmark::State& state) {
    const Grande& g = grande(static_cast<int>(state.range(0)));
    auto r = apri(g.percorso);
    for (auto _ : state) {
        auto t = r->tabellaClasse(g.classe, 1'765'000'000'000);
        benchmark::DoNotOptimize(t);
    }
    contatori(state, g);
}
BENCHMARK(tabellaClasse)->Arg(1)->Arg(10)->ArgName("volte")->Unit(benchmark::kMillisecond);

void serieAlunno(benchmark::State& state) {
    const Grande& g = grande(static_cast<int>(state.range(0)));
    auto r = apri(g.percorso);
    for (auto _ : state) {
        auto s = r->serie(g.alunno);
        benchmark::DoNotOptimize(s);
    }
    contatori(state, g);
}
BENCHMARK(serieAlunno)->Arg(1)->Arg(10)->ArgName("volte")->Unit(benchmark::kMillisecond);

void persistenti(benchmark::State& state) {
    const Grande& g = grande(static_cast<int>(state.range(0)));
    auto r = apri(g.percorso);
    for (auto _ : state) {
        auto p = r->persistenti(g.alunno);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(persistenti)->Arg(1)->Arg(10)->ArgName("volte")->Unit(benchmark::kMillisecond);

void ultimePagine(benchmark::State& state) {
    const Grande& g = grande(static_cast<int>(state.range(0)));
    auto r = apri(g.percorso);
    for (auto _ : state) {
        auto p = r->ultimePagine(g.alunno, 20);
        benchmark::DoNotOptimize(p);
    }
}
BENCHMARK(ultimePagine)->Arg(1)->Arg(10)->ArgName("volte")->Unit(benchmark::kMillisecond);

// Opening the file, with its quick check.
void apertura(benchmark::State& state) {
    const Grande& g = grande(static_cast<int>(state.range(0)));
    for (auto _ : state) {
        auto r = apri(g.percorso);
        benchmark::DoNotOptimize(r);
    }
    contatori(state, g);
}
BENCHMARK(apertura)->Arg(1)->Arg(10)->ArgName("volte")->Unit(benchmark::kMillisecond);

// The baseline of reading: every answer of the class counted, with nothing of the program's own.
void baseScansione(benchmark::State& state) {
    const Grande& g = grande(static_cast<int>(state.range(0)));
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), QStringLiteral("s"));
        db.setDatabaseName(g.percorso);
        db.open();
        QSqlQuery q(db);
        for (auto _ : state) {
            q.exec(QStringLiteral("SELECT verdetto, COUNT(*) FROM esiti GROUP BY verdetto"));
            while (q.next())
                benchmark::DoNotOptimize(q.value(1));
        }
    }
    QSqlDatabase::removeDatabase(QStringLiteral("s"));
}
BENCHMARK(baseScansione)->Arg(1)->Arg(10)->ArgName("volte")->Unit(benchmark::kMillisecond);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
