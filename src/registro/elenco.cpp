// SPDX-License-Identifier: GPL-3.0-or-later
// Lists of names read from a file: one name a line, or a CSV with a column of names.

#include <QSet>
#include <QStringDecoder>

#include <array>
#include <map>

#include "nomiregistro.h"
#include "registro.h"

namespace numerello {

QString pulisciNome(const QString& nome) {
    return nome.normalized(QString::NormalizationForm_C).simplified();
}

QString chiaveNome(const QString& nome) {
    return pulisciNome(nome).toCaseFolded();
}

std::optional<QString> nomeNonValido(const QString& nome) {
    const QString n = pulisciNome(nome);
    if (n.isEmpty())
        return QStringLiteral("è vuoto");
    if (n.size() > kLunghezzaNome) {
        return QStringLiteral("«%1…» è più lungo di %2 caratteri")
            .arg(n.left(20))
            .arg(kLunghezzaNome);
    }
    for (QChar c : n) {
        // A slash separates class and pupil on the command line.
        if (c.category() == QChar::Other_Control || c.category() == QChar::Other_Format ||
            c == QLatin1Char('/')) {
            return QStringLiteral("«%1» contiene un carattere non ammesso").arg(n);
        }
    }
    return std::nullopt;
}

namespace {

// A list of names is small: a file much larger is something else.
constexpr qsizetype kGrandezzaMassima = 1 << 20;

// The headings of a column of names, compared case-folded.
constexpr std::array<const char*, 6> kTestateNome = {
    "nome e cognome", "cognome e nome", "alunno", "alunna", "alunno/a", "nome",
};
constexpr const char* kTestataCognome = "cognome";
constexpr std::array<QChar, 3> kSeparatori = {u';', u',', u'\t'};

struct Record {
    int riga = 0;  ///< where it begins, from 1
    QStringList campi;
};

// Records of a CSV text, quoted fields (with doubled quotes and line breaks inside) understood.
std::vector<Record> leggiCsv(const QString& testo, QChar separatore) {
    std::vector<Record> record;
    Record attuale{1, {}};
    QString campo;
    bool traVirgolette = false;
    int riga = 1;
    for (qsizetype i = 0; i < testo.size(); ++i) {
        const QChar c = testo[i];
        if (traVirgolette) {
            if (c == u'"') {
                if (i + 1 < testo.size() && testo[i + 1] == u'"') {
                    campo += c;
                    ++i;
                } else {
                    traVirgolette = false;
                }
            } else {
                if (c == u'\n')
                    ++riga;
                campo += c;
            }
        } else if (c == u'"' && campo.trimmed().isEmpty()) {
            campo.clear();
            traVirgolette = true;
        } else if (c == separatore) {
            attuale.campi.push_back(campo);
            campo.clear();
        } else if (c == u'\n') {
            attuale.campi.push_back(campo);
            campo.clear();
            record.push_back(std::move(attuale));
            attuale = {++riga, {}};
        } else if (c != u'\r') {
            campo += c;
        }
    }
    if (!campo.isEmpty() || !attuale.campi.isEmpty()) {
        attuale.campi.push_back(campo);
        record.push_back(std::move(attuale));
    }
    return record;
}

// Which columns hold the names, when `testata` is a CSV heading: one column, or first name and
// surname.
struct Colonne {
    int nome = -1;
    int cognome = -1;
};

std::optional<Colonne> colonneNomi(const QStringList& testata) {
    std::map<QString, int> posizioni;
    for (int i = 0; i < testata.size(); ++i) {
        posizioni.emplace(testata[i].simplified().toCaseFolded(), i);
    }
    for (const char* t : kTestateNome) {
        const auto p = posizioni.find(QString::fromUtf8(t));
        if (p == posizioni.end())
            continue;
        Colonne c{p->second, -1};
        const auto cognome = posizioni.find(QString::fromUtf8(kTestataCognome));
        if (QString::fromUtf8(t) == QLatin1String("nome") && cognome != posizioni.end()) {
            c.cognome = cognome->second;
        }
        return c;
    }
    return std::nullopt;
}

}  // namespace

Elenco leggiElenco(const QByteArray& contenuto) {
    Elenco elenco;
    if (contenuto.size() > kGrandezzaMassima) {
        elenco.errore = QStringLiteral("il file è troppo grande per un elenco di nomi.");
        return elenco;
    }
    if (contenuto.contains('\0')) {
        elenco.errore = QStringLiteral("il file non è un testo (contiene caratteri binari).");
        return elenco;
    }
    QByteArray byte = contenuto;
    if (byte.startsWith("\xEF\xBB\xBF"))
        byte.remove(0, 3);
    QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
    QString testo = utf8.decode(byte);
    // A list saved by an older spreadsheet in the Western encoding.
    if (utf8.hasError())
        testo = QString::fromLatin1(byte);

    // A CSV when the first line with something in it names a column of names.
    std::vector<Record> righe;
    Colonne colonne;
    int primaRiga = 0;
    const QStringList linee = testo.split(QLatin1Char('\n'));
    for (int i = 0; i < linee.size() && primaRiga == 0; ++i) {
        if (linee[i].trimmed().isEmpty())
            continue;
        primaRiga = i + 1;
        for (QChar separatore : kSeparatori) {
            if (!linee[i].contains(separatore))
                continue;
            std::vector<Record> record = leggiCsv(testo, separatore);
            for (std::size_t r = 0; r < record.size(); ++r) {
                if (record[r].riga != primaRiga)
                    continue;
                if (auto c = colonneNomi(record[r].campi)) {
                    elenco.csv = true;
                    colonne = *c;
                    righe.assign(record.begin() + static_cast<std::ptrdiff_t>(r) + 1, record.end());
                }
                break;
            }
            if (elenco.csv)
                break;
        }
    }
    if (!elenco.csv) {
        for (int i = 0; i < linee.size(); ++i) {
            // The line break that ends the last line opens no line of its own.
            if (i == linee.size() - 1 && linee[i].isEmpty())
                break;
            righe.push_back({i + 1, {linee[i]}});
        }
        colonne = {0, -1};
    }

    std::map<QString, int> viste;
    for (const Record& r : righe) {
        const auto campo = [&](int c) {
            return c >= 0 && c < r.campi.size() ? r.campi[c] : QString();
        };
        QString nome = campo(colonne.nome);
        if (colonne.cognome >= 0)
            nome += QLatin1Char(' ') + campo(colonne.cognome);
        nome = pulisciNome(nome);
        if (nome.isEmpty()) {
            elenco.righeVuote.push_back(r.riga);
            continue;
        }
        if (auto perche = nomeNonValido(nome)) {
            elenco.errore = QStringLiteral("riga %1: il nome %2.").arg(r.riga).arg(*perche);
            return elenco;
        }
        const auto [vista, nuovo] = viste.emplace(chiaveNome(nome), r.riga);
        if (!nuovo) {
            elenco.doppioni.push_back({nome, r.riga, vista->second});
            continue;
        }
        elenco.nomi.push_back(nome);
        elenco.nomiRighe.push_back(r.riga);
    }
    if (elenco.nomi.isEmpty())
        elenco.errore = QStringLiteral("non contiene nessun nome.");
    return elenco;
}

}  // namespace numerello
