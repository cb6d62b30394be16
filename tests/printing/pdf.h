// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading printed PDF files back with the poppler tools.

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>
#include <vector>

namespace numerello::prova {

/// Output of a command, or a null string when it could not run or failed.
inline QString esegui(const QString& programma, const QStringList& argomenti) {
    QProcess p;
    p.start(programma, argomenti);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return {};
    }
    return QString::fromUtf8(p.readAllStandardOutput());
}

/// Number of pages, or -1 when the file is no readable PDF.
inline int pagine(const QString& pdf) {
    const QString info = esegui(QStringLiteral("pdfinfo"), {pdf});
    const auto m = QRegularExpression(QStringLiteral("^Pages:\\s+(\\d+)$"),
                                      QRegularExpression::MultilineOption)
                       .match(info);
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

/// The text of every page, in reading order.
inline QStringList testoPagine(const QString& pdf) {
    QString testo = esegui(QStringLiteral("pdftotext"), {pdf, QStringLiteral("-")});
    QStringList pagine = testo.split(QLatin1Char('\f'));
    if (!pagine.isEmpty() && pagine.last().trimmed().isEmpty()) {
        pagine.removeLast();
    }
    return pagine;
}

/// A word on a page with its box, in points from the top-left corner of the page.
struct Parola {
    int pagina;
    QString testo;
    double xMin, yMin, xMax, yMax;
};
struct Pagina {
    double larghezza, altezza;
};

/// The words of every page with their boxes and the page sizes.
inline std::vector<Parola> parole(const QString& pdf, std::vector<Pagina>* formati = nullptr) {
    const QString html =
        esegui(QStringLiteral("pdftotext"), {QStringLiteral("-bbox"), pdf, QStringLiteral("-")});
    std::vector<Parola> risultato;
    int pagina = -1;
    static const QRegularExpression elemento(QString::fromLatin1(
        R"re(<page width="([\d.]+)" height="([\d.]+)">|<word xMin="([\d.]+)" yMin="([\d.]+)")re"
        R"re( xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>)re"));
    for (auto it = elemento.globalMatch(html); it.hasNext();) {
        const auto m = it.next();
        if (!m.captured(1).isEmpty()) {
            ++pagina;
            if (formati != nullptr) {
                formati->push_back({m.captured(1).toDouble(), m.captured(2).toDouble()});
            }
            continue;
        }
        risultato.push_back({pagina, m.captured(7), m.captured(3).toDouble(),
                             m.captured(4).toDouble(), m.captured(5).toDouble(),
                             m.captured(6).toDouble()});
    }
    return risultato;
}

}  // namespace numerello::prova
