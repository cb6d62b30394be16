// SPDX-License-Identifier: GPL-3.0-or-later
// The least a worksheet PDF costs: a bare QPdfWriter and QPainter program that draws the texts,
// lines and filled rectangles a job drew (written down by base_registra), at the same places in the
// same fonts, one drawText per text and nothing measured. What the program spends beyond this is
// its own. It runs on glibc's allocator as it comes, while a printing command raises the
// allocator's mmap and trim thresholds; given the same setting from outside (GLIBC_TUNABLES) this
// baseline gains 1.06x of CPU on a row job and 1.01x in column (the README has the figures).
//
//   base_disegna job.txt out.pdf

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QGuiApplication>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPainterPath>
#include <QPdfWriter>
#include <QPen>
#include <cstdio>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <utility>

int main(int argc, char* argv[]) {
    if (argc != 3) {
        std::fprintf(stderr, "base_disegna job.txt out.pdf\n");
        return 2;
    }
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    std::ifstream lavoro(argv[1]);
    QPdfWriter pdf(QString::fromLocal8Bit(argv[2]));
    pdf.setResolution(1200);
    // The worksheets' page: A4 with margins of 12, 6, 12 and 10 mm.
    pdf.setPageLayout(QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait,
                                  QMarginsF(12.0, 6.0, 12.0, 10.0), QPageLayout::Millimeter));
    QPainter pittore;
    const double scala = pdf.logicalDpiY() / 72.0;
    QColor grigio(Qt::black);
    const QColor blu(0, 70, 160);
    // Ascent and descent per font, taken once: no text is measured.
    std::map<std::pair<std::string, int>, std::pair<double, double>> altezze;
    QFont font;
    std::pair<double, double> altezza{};
    std::string riga;
    bool iniziato = false;
    while (std::getline(lavoro, riga)) {
        std::istringstream campi(riga);
        std::string tipo;
        std::getline(campi, tipo, '\t');
        const auto numero = [&campi] {
            std::string campo;
            std::getline(campi, campo, '\t');
            return std::stod(campo);
        };
        const auto resto = [&campi] {
            std::string campo;
            std::getline(campi, campo);
            return QString::fromStdString(campo);
        };
        if (tipo == "P") {
            if (iniziato) {
                pdf.newPage();
            } else {
                pittore.begin(&pdf);
                iniziato = true;
            }
        } else if (tipo == "F") {
            const double punti = numero();
            const int stile = static_cast<int>(numero());
            std::string famiglia;
            std::getline(campi, famiglia);
            font = QFont(QString::fromStdString(famiglia));
            font.setPointSizeF(punti);
            font.setItalic(stile == 1);
            font.setBold(stile == 2);
            const auto chiave = std::make_pair(famiglia + ' ' + std::to_string(punti), stile);
            auto trovata = altezze.find(chiave);
            if (trovata == altezze.end()) {
                const QFontMetricsF metriche(font, &pdf);
                trovata =
                    altezze.emplace(chiave, std::make_pair(metriche.ascent(), metriche.descent()))
                        .first;
            }
            altezza = trovata->second;
            pittore.setFont(font);
        } else if (tipo == "G") {
            const int valore = static_cast<int>(numero() * 255.0);
            grigio = QColor(valore, valore, valore);
        } else if (tipo == "R" || tipo == "D") {
            const double alto = tipo == "R" ? numero() * scala : 0.0;
            const double x = numero() * scala;
            const bool evidenziata = numero() != 0.0;
            const double base = tipo == "R" ? alto + altezza.first : pdf.height() - altezza.second;
            pittore.setPen(evidenziata ? blu : grigio);
            pittore.drawText(QPointF(x, base), resto());
        } else if (tipo == "T") {
            const double x = numero() * scala;
            const double y = numero() * scala;
            pittore.setPen(grigio);
            pittore.drawText(QPointF(x, y), resto());
        } else if (tipo == "L") {
            const double x1 = numero() * scala;
            const double y1 = numero() * scala;
            const double x2 = numero() * scala;
            const double y2 = numero() * scala;
            QPen penna(grigio);
            penna.setWidthF(numero() * scala);
            penna.setCapStyle(Qt::FlatCap);
            pittore.setPen(penna);
            pittore.drawLine(QPointF(x1, y1), QPointF(x2, y2));
        } else if (tipo == "Q") {
            QPainterPath tracciato;
            tracciato.setFillRule(Qt::WindingFill);
            for (std::string campo; std::getline(campi, campo, '\t');) {
                const double x = std::stod(campo) * scala;
                const double y = numero() * scala;
                const double l = numero() * scala;
                tracciato.addRect(QRectF(x, y, l, numero() * scala));
            }
            pittore.fillPath(tracciato, grigio);
        }
    }
    return iniziato && pittore.end() ? 0 : 1;
}
