// SPDX-License-Identifier: GPL-3.0-or-later
// Renders the program icon (an SVG) into a square PNG of the given size, so that the icon theme
// gets its bitmap sizes from the same drawing as the window icon.
//
//   numerello_render_icon <icon.svg> <size in pixels> <output.png>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>
#include <QTextStream>

namespace {

// Icon themes use sizes from 16 to 512 pixels; anything outside is a mistake in the build.
constexpr int kSmallestSize = 8;
constexpr int kLargestSize = 1024;

int fail(const QString& message) {
    QTextStream(stderr) << "numerello_render_icon: " << message << '\n';
    return 1;
}

}  // namespace

int main(int argc, char* argv[]) {
    // Rendering needs no screen; the build may run where there is none.
    if (!qEnvironmentVariableIsSet("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QGuiApplication app(argc, argv);

    const QStringList args = QGuiApplication::arguments();
    if (args.size() != 4) {
        return fail(QStringLiteral("usage: numerello_render_icon <icon.svg> <size> <output.png>"));
    }
    const QString& svgPath = args.at(1);
    const QString& pngPath = args.at(3);

    bool sizeOk = false;
    const int size = args.at(2).toInt(&sizeOk);
    if (!sizeOk || size < kSmallestSize || size > kLargestSize) {
        return fail(QStringLiteral("invalid size '%1'").arg(args.at(2)));
    }

    QSvgRenderer renderer(svgPath);
    if (!renderer.isValid()) {
        return fail(QStringLiteral("cannot read the SVG drawing '%1'").arg(svgPath));
    }
    // A drawing that is not square stays centred with its proportions, on a transparent ground.
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);

    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setRenderHint(QPainter::SmoothPixmapTransform);
        renderer.render(&painter, QRectF(0, 0, size, size));
    }

    if (!image.save(pngPath, "PNG")) {
        return fail(QStringLiteral("cannot write '%1'").arg(pngPath));
    }
    return 0;
}
