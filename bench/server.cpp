// SPDX-License-Identifier: GPL-3.0-or-later
// The register on a PostgreSQL 15 server on this machine (a throwaway cluster of its own, made
// with scripts/postgres.sh in ./postgres-bench and removed at the end), reached as a pupils'
// machine reaches the school's server, through 127.0.0.1 with a password: saving a page (in a
// row, in column), the class table of 30 pupils with 200 pages each as the teacher's window
// reads it, and a pupils' machine sending 1,000 pages that waited while the network was down.

#include <benchmark/benchmark.h>

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>

#include <map>
#include <memory>

#include "aula.h"
#include "registro.h"
#include "simulazione.h"

namespace {

using namespace numerello;

// The cluster folder sits under the working directory; postgres.sh gets it as its last argument,
// and main reads the file "ambiente" from it.
const QString kCartella = QDir::current().filePath(QStringLiteral("postgres-bench"));
// Stays 0 until main reads PGPORT, so every URI and administrator connection below depends on main
// running first; if "ambiente" cannot be read it stays 0.
int gPorta = 0;

// True only when bash exits with status 0; main calls it with "avvia" before the benchmarks and
// "ferma" after.
bool postgres(const char* azione) {
    return QProcess::execute(QStringLiteral("bash"),
                             {QStringLiteral(NUMERELLO_SORGENTI "/scripts/postgres.sh"),
                              QString::fromLatin1(azione), kCartella}) == 0;
}

QString socket() {
    return kCartella + QStringLiteral("/socket");
}

// As the administrator, on the socket.
QString uriAmministratore(const QString& database) {
    return QStringLiteral("postgresql:///%1?host=%2&port=%3&user=postgres")
        .arg(database, socket())
        .arg(gPorta);
}

// As a pupils' machine, through 127.0.0.1.
OpzioniRegistro aula(const QString& database) {
    // The password "aula-bench" is the one given to the role aula in nuovoRegistro.
    return {QStringLiteral("postgresql://aula@127.0.0.1:%1/%2").arg(gPorta).arg(database), 10000,
            QStringLiteral("aula-bench")};
}

// The braces end the QSqlDatabase handle before removeDatabase, so connection "a" is no longer in
// use when it is removed. The result is false if opening or the statement fails.
bool comeAmministratore(const QString& database, const QString& sql) {
    bool ok = false;
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QPSQL"), QStringLiteral("a"));
        db.setHostName(socket());
        db.setPort(gPorta);
        db.setUserName(QStringLiteral("postgres"));
        db.setDatabaseName(database);
        ok = db.open() && QSqlQuery(db).exec(sql);
    }
    QSqlDatabase::removeDatabase(QStringLiteral("a"));
    return ok;
}

// A new database prepared as the administrator prepares the school's.
QString nuovoRegistro() {
    // The static counter gives each call a new name (bench_1, bench_2, …) within one run.
    static int n = 0;
    const QString nome = QStringLiteral("bench_%1").arg(++n);
    comeAmministratore(QStringLiteral("postgres"), QStringLiteral("CREATE DATABASE ") + nome);
    // The role is created after preparaServer because it joins numerello_alunni. Roles belong to
    // the whole cluster, so IF NOT EXISTS lets the second and later databases find aula already
    // there.
    Registro::preparaServer({uriAmministratore(nome)});
    comeAmministratore(nome,
                       QStringLiteral("DO $$ BEGIN IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE "
                                      "rolname = 'aula') THEN CREATE ROLE aula LOGIN PASSWORD "
                                      "'aula-bench' IN ROLE numerello_alunni; END IF; END $$"));
    return nome;
}

std::vector<PaginaPratica> pagine(Disposizione disposizione, std::size_t quante) {
    std::vector<PaginaPratica> scelte;
    // Seeds 1, 2, … each give 100 simulated pages; only pages whose first attempt has the wanted
    // layout are kept, up to quante.
    for (std::uint64_t seme = 1; scelte.size() < quante; ++seme) {
        for (PaginaPratica& p : pagineSimulate(seme, 100, 1'765'000'000'000)) {
            if (p.tentativi.front().disposizione == disposizione && scelte.size() < quante)
                scelte.push_back(std::move(p));
        }
    }
    return scelte;
}

void salvaPaginaServer(benchmark::State& state) {
    // Registered with 0 and 1, so both layouts are measured.
    const auto disposizione = static_cast<Disposizione>(state.range(0));
    const auto scorta = pagine(disposizione, 300);
    const QString database = nuovoRegistro();
    std::int64_t alunno = 0;
    {
        auto m = Registro::apri({uriAmministratore(database)});
        const auto c = (*m)->creaClasse(QStringLiteral("3B"));
        alunno = (*m)->aggiungiAlunno(c->id, QStringLiteral("Anna"))->id;
    }
    auto r = Registro::apri(aula(database));
    if (!r.ok()) {
        state.SkipWithError(r.errore().messaggio.toStdString().c_str());
        return;
    }
    std::uint64_t n = 0;
    for (auto _ : state) {
        // Copying the page and giving it a new identifier are left out of the timing, and only
        // salva is measured. The 300 pages are reused in turn: at n = 300 scorta[0] is saved again
        // under a new identifier.
        state.PauseTiming();
        PaginaPratica p = scorta[n % scorta.size()];
        p.identificativo = nuovoIdentificativo(0x5e4e, n++);
        state.ResumeTiming();
        if (!(*r)->salva(alunno, p).ok())
            state.SkipWithError("salvataggio non riuscito");
    }
}
BENCHMARK(salvaPaginaServer)->Arg(0)->Arg(1)->ArgName("colonna")->Unit(benchmark::kMillisecond);

void tabellaClasseServer(benchmark::State& state) {
    // Static, so the class is simulated only once per process and later runs of this benchmark
    // reuse the same database.
    static QString database;
    static std::int64_t classe = 0;
    if (database.isEmpty()) {
        database = nuovoRegistro();
        auto m = Registro::apri({uriAmministratore(database)});
        OpzioniSimulazione o;
        o.pagine = 200;
        o.seme = 36;
        o.alunni = 30;
        const auto fatto = simula(**m, QStringLiteral("4A"), o);
        if (!fatto.ok()) {
            state.SkipWithError(fatto.errore().messaggio.toStdString().c_str());
            return;
        }
        classe = fatto->classe.id;
        // Statistics are refreshed after the bulk load, before any timed read.
        comeAmministratore(database, QStringLiteral("VACUUM ANALYZE"));
    }
    auto r = Registro::apri({uriAmministratore(database)});
    for (auto _ : state) {
        const auto t = (*r)->tabellaClasse(classe);
        // 30 rows because the simulation made o.alunni = 30 pupils.
        if (!t.ok() || t->righe.size() != 30)
            state.SkipWithError("tabella non letta");
        benchmark::DoNotOptimize(t);
    }
    state.counters["pagine"] = 30 * 200;
}
BENCHMARK(tabellaClasseServer)->Unit(benchmark::kMillisecond);

void invia1000(benchmark::State& state) {
    const QString database = nuovoRegistro();
    Alunno alunno;
    {
        auto m = Registro::apri({uriAmministratore(database)});
        const auto c = (*m)->creaClasse(QStringLiteral("3B"));
        // The server's pupil is kept whole; its id is passed to salvaDaInviare along with a->id,
        // the pupil in the local file.
        alunno = *(*m)->aggiungiAlunno(c->id, QStringLiteral("Anna"));
    }
    const auto scorta = pagine(Disposizione::inRiga, 100);
    QTemporaryDir cartella;
    std::uint64_t giro = 0;
    for (auto _ : state) {
        state.PauseTiming();
        // Each iteration, untimed, makes a new SQLite file with 1000 pending pages, so every timed
        // invia starts from a full queue.
        const QString file = cartella.filePath(QStringLiteral("m%1.sqlite").arg(++giro));
        auto locale = std::move(Registro::apri({file})).valore();
        const auto c = locale->creaClasse(QStringLiteral("3B"));
        const auto a = locale->aggiungiAlunno(c->id, QStringLiteral("Anna"));
        for (std::uint64_t k = 0; k < 1000; ++k) {
            PaginaPratica p = scorta[k % scorta.size()];
            // The first number changes with giro, so the three iterations sending to the same
            // server database use different inputs.
            p.identificativo = nuovoIdentificativo(0xc0da00 + giro, k);
            locale->salvaDaInviare(a->id, alunno.id, p);
        }
        // The local register is moved into the machine.
        RegistroAula macchina(aula(database), std::move(locale), 0);
        state.ResumeTiming();
        const auto inviate = macchina.invia();
        // The iteration counts as failed unless exactly 1000 pages are reported sent.
        if (!inviate.ok() || *inviate != 1000)
            state.SkipWithError("invio non riuscito");
    }
    state.counters["pagine"] = 1000;
}
BENCHMARK(invia1000)->Unit(benchmark::kMillisecond)->Iterations(3);

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    benchmark::Initialize(&argc, argv);
    // If the cluster does not start, no benchmark runs and the exit status is 1.
    if (!postgres("avvia"))
        return 1;
    QFile ambiente(kCartella + QStringLiteral("/ambiente"));
    if (ambiente.open(QIODevice::ReadOnly)) {
        for (const QByteArray& riga : ambiente.readAll().split('\n')) {
            if (riga.startsWith("PGPORT="))
                gPorta = riga.mid(7).toInt();
        }
    }
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    // Stopped after Shutdown, and the exit status is 0 whatever the script returns.
    postgres("ferma");
    return 0;
}
