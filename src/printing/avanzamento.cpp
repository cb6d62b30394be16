// SPDX-License-Identifier: GPL-3.0-or-later
#include "avanzamento.h"

#include <QLocale>
#include <array>
#include <cmath>

namespace numerello {

namespace {

/// From here on a total is written as a power of ten.
constexpr double kTotaleCompatto = 1e12;

/// The superscript digits 0 to 9.
constexpr std::array<char16_t, 10> kApici = {u'\u2070', u'\u00b9', u'\u00b2', u'\u00b3', u'\u2074',
                                             u'\u2075', u'\u2076', u'\u2077', u'\u2078', u'\u2079'};

// Italian formatting writes points between thousands and a comma before decimals.
QLocale italiano() {
    return QLocale(QLocale::Italian, QLocale::Italy);
}

QString apice(int numero) {
    QString testo;
    // Each decimal digit of numero becomes its superscript form, so 150 gives ¹⁵⁰.
    for (const QChar c : QString::number(numero)) {
        testo += QChar(kApici[static_cast<std::size_t>(c.digitValue())]);
    }
    return testo;
}

}  // namespace

QString totaleCopie(double totale) {
    // The fraction is dropped; below 1e12 the total is written whole, so 1234567 gives
    // "1.234.567".
    const double intere = std::floor(totale);
    if (intere < kTotaleCompatto) {
        return italiano().toString(intere, 'f', 0);
    }
    // For 3,46e15 the exponent is 15 and the mantissa 3,46, which rounds to 3,5.
    int esponente = static_cast<int>(std::floor(std::log10(intere)));
    double mantissa = intere / std::pow(10.0, esponente);
    // One decimal; 9,96 rounds up to the next power.
    mantissa = std::round(mantissa * 10.0) / 10.0;
    // Rounding 9,96 gives 10,0, which becomes 1,0 with the exponent raised; a mantissa under 1
    // means the floor of log10 came out one too high.
    if (mantissa >= 10.0) {
        mantissa /= 10.0;
        ++esponente;
    } else if (mantissa < 1.0) {
        mantissa *= 10.0;
        --esponente;
    }
    return QStringLiteral("circa %1 \u00d7 10%2")
        .arg(italiano().toString(mantissa, 'f', 1), apice(esponente));
}

QString testoAvanzamento(std::int64_t copia, double totale) {
    const QString fatte = italiano().toString(static_cast<qlonglong>(copia));
    // An infinity or NaN has no total to write, so the text names only the current copy.
    if (!std::isfinite(totale)) {
        return QStringLiteral("Preparazione dei fogli: copia %1").arg(fatte);
    }
    return QStringLiteral("Preparazione dei fogli: copia %1 di %2").arg(fatte, totaleCopie(totale));
}

}  // namespace numerello
