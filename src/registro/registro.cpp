// SPDX-License-Identifier: GPL-3.0-or-later
#include "registro.h"

// Not written yet: every call says so.

namespace numerello {

namespace {
ErroreRegistro nonAncora() {
    return {Guasto::altro, QStringLiteral("Il registro non è ancora disponibile."), {}};
}
}  // namespace

struct Registro::Dati {};

Registro::Registro(std::unique_ptr<Dati> dati) : d_(std::move(dati)) {}
Registro::~Registro() = default;
QString Registro::percorsoPredefinito() {
    return {};
}
Risultato<std::unique_ptr<Registro>> Registro::apri(const OpzioniRegistro&) {
    return nonAncora();
}
QString Registro::percorso() const {
    return {};
}
Risultato<std::vector<Classe>> Registro::classi() const {
    return nonAncora();
}
Risultato<Classe> Registro::creaClasse(const QString&) {
    return nonAncora();
}
Risultato<Fatto> Registro::rinominaClasse(std::int64_t, const QString&) {
    return nonAncora();
}
Risultato<Fatto> Registro::eliminaClasse(std::int64_t) {
    return nonAncora();
}
Risultato<Classe> Registro::trovaClasse(const QString&) const {
    return nonAncora();
}
Risultato<std::vector<Alunno>> Registro::alunni(std::int64_t) const {
    return nonAncora();
}
Risultato<Alunno> Registro::aggiungiAlunno(std::int64_t, const QString&) {
    return nonAncora();
}
Risultato<Fatto> Registro::rinominaAlunno(std::int64_t, const QString&) {
    return nonAncora();
}
Risultato<Fatto> Registro::eliminaAlunno(std::int64_t) {
    return nonAncora();
}
Risultato<Alunno> Registro::trovaAlunno(std::int64_t, const QString&) const {
    return nonAncora();
}
Risultato<Importazione> Registro::importa(std::int64_t, const Elenco&) {
    return nonAncora();
}
Risultato<Fatto> Registro::salva(std::int64_t, const PaginaPratica&) {
    return nonAncora();
}
Risultato<PaginaPratica> Registro::pagina(const std::string&) const {
    return nonAncora();
}
Risultato<std::vector<PaginaPratica>> Registro::ultimePagine(std::int64_t, int) const {
    return nonAncora();
}
Risultato<int> Registro::quantePagine(std::int64_t) const {
    return nonAncora();
}
Risultato<TabellaClasse> Registro::tabellaClasse(std::int64_t, std::optional<std::int64_t>) const {
    return nonAncora();
}
Risultato<SerieAlunno> Registro::serie(std::int64_t, std::int64_t) const {
    return nonAncora();
}
Risultato<std::vector<Traccia>> Registro::storia(std::int64_t) const {
    return nonAncora();
}
Risultato<std::vector<SvistaPersistente>> Registro::persistenti(std::int64_t) const {
    return nonAncora();
}
Risultato<Fatto> Registro::esportaCsv(std::int64_t, std::optional<std::int64_t>, QIODevice&) const {
    return nonAncora();
}
int Registro::versioneSchema() {
    return 0;
}
Elenco leggiElenco(const QByteArray&) {
    return {};
}

}  // namespace numerello
