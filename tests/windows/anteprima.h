// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// Reading what a print preview shows: each page item of the preview widget is painted, as the
// widget paints it on screen, into an image or onto a page of a PDF file; and the pages of a
// PDF file as images, to set beside them.

#include <QDir>
#include <QGraphicsItem>
#include <QGraphicsScene>
#include <QGraphicsView>
#include <QImage>
#include <QPageLayout>
#include <QPainter>
#include <QPdfWriter>
#include <QPicture>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QProcess>
#include <QStyleOptionGraphicsItem>
#include <algorithm>
#include <cmath>

namespace numerello::prova {

/// The page items of a preview widget in the order of their pages (top to bottom, left to
/// right, as the widget lays them out).
inline QList<QGraphicsItem*> pagineAnteprima(const QPrintPreviewWidget& anteprima) {
    const auto* vista = anteprima.findChild<QGraphicsView*>();
    if (vista == nullptr || vista->scene() == nullptr) {
        return {};
    }
    QList<QGraphicsItem*> pagine = vista->scene()->items();
    std::sort(pagine.begin(), pagine.end(), [](const QGraphicsItem* a, const QGraphicsItem* b) {
        return a->pos().y() != b->pos().y() ? a->pos().y() < b->pos().y()
                                            : a->pos().x() < b->pos().x();
    });
    return pagine;
}

/// Paints a page item with the paper's top-left corner at the painter's origin, in the
/// printer's device pixels.
inline void dipingiPagina(QGraphicsItem& pagina, QPainter& pittore) {
    QStyleOptionGraphicsItem opzione;
    opzione.exposedRect = pagina.boundingRect();
    pagina.paint(&pittore, &opzione, nullptr);
}

/// A preview page as the widget shows it, at `dpi` dots per inch, in shades of grey. The
/// paper is `carta` (the preview printer's, at `risoluzione` dots per inch).
inline QImage immaginePagina(QGraphicsItem& pagina, const QSizeF& carta, int risoluzione, int dpi) {
    const double scala = double(dpi) / risoluzione;
    QImage immagine(
        QSize(int(std::lround(carta.width() * scala)), int(std::lround(carta.height() * scala))),
        QImage::Format_RGB32);
    immagine.fill(Qt::white);
    QPainter pittore(&immagine);
    pittore.setRenderHint(QPainter::Antialiasing);
    pittore.setRenderHint(QPainter::TextAntialiasing);
    pittore.scale(scala, scala);
    dipingiPagina(pagina, pittore);
    pittore.end();
    return immagine.convertToFormat(QImage::Format_Grayscale8);
}

/// Every page of the preview into a PDF file of the preview printer's paper, one page each,
/// so that its texts can be read back like those of any PDF file. False when it failed.
inline bool pdfAnteprima(const QPrintPreviewWidget& anteprima, QPrinter& printer,
                         const QString& file) {
    const QList<QGraphicsItem*> pagine = pagineAnteprima(anteprima);
    QPdfWriter pdf(file);
    // A picture plays scaled by its device's resolution over its own: on a device of the
    // pictures' resolution it plays as recorded, and the painter scales the printer's pixels.
    const int risoluzione = QPicture().logicalDpiY();
    pdf.setResolution(risoluzione);
    pdf.setPageLayout(QPageLayout(printer.pageLayout().pageSize(),
                                  printer.pageLayout().orientation(), QMarginsF()));
    QPainter pittore;
    if (!pittore.begin(&pdf)) {
        return false;
    }
    const double scala = double(risoluzione) / printer.resolution();
    pittore.scale(scala, scala);
    for (qsizetype i = 0; i < pagine.size(); ++i) {
        if (i > 0 && !pdf.newPage()) {
            return false;
        }
        pittore.save();
        dipingiPagina(*pagine[i], pittore);
        pittore.restore();
    }
    return pittore.end();
}

/// Every page of a PDF file as an image in shades of grey at `dpi` dots per inch, drawn by
/// pdftoppm into `cartella`; empty when it failed.
inline QList<QImage> immaginiPagine(const QString& pdf, int dpi, const QString& cartella) {
    const QString prefisso = QDir(cartella).filePath(QStringLiteral("pagina"));
    QProcess p;
    p.start(QStringLiteral("pdftoppm"),
            {QStringLiteral("-r"), QString::number(dpi), QStringLiteral("-gray"),
             // Thin lines as thin as they are, not widened to a whole pixel.
             QStringLiteral("-thinlinemode"), QStringLiteral("shape"), pdf, prefisso});
    if (!p.waitForFinished(120000) || p.exitStatus() != QProcess::NormalExit || p.exitCode() != 0) {
        return {};
    }
    // pdftoppm numbers the pages with as many digits as the last one needs.
    QList<QImage> immagini;
    for (const QString& nome :
         QDir(cartella).entryList({QStringLiteral("pagina-*.pgm")}, QDir::Files, QDir::Name)) {
        immagini
            << QImage(QDir(cartella).filePath(nome)).convertToFormat(QImage::Format_Grayscale8);
    }
    return immagini;
}

/// How much ink a grey image holds: the mean darkness of its pixels, from 0 (white paper) to
/// 1 (all black). Summing the shades rather than counting dark pixels, thin and light lines
/// count for what they cover whatever the renderer's smoothing.
inline double inchiostro(const QImage& grigia) {
    if (grigia.isNull()) {
        return 0.0;
    }
    qint64 scuro = 0;
    for (int y = 0; y < grigia.height(); ++y) {
        const uchar* riga = grigia.constScanLine(y);
        for (int x = 0; x < grigia.width(); ++x) {
            scuro += 255 - riga[x];
        }
    }
    return double(scuro) / (255.0 * grigia.width() * grigia.height());
}

}  // namespace numerello::prova
