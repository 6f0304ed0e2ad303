// SPDX-License-Identifier: GPL-3.0-or-later
// Draws an SVG into square PNGs, one per size, and an .ico holding some of them:
//
//   render_icon SVG FOLDER ICO_SIZES... -- PNG_SIZES...
//
// writes FOLDER/<size>.png for every PNG size and FOLDER/velmora.ico with the ICO sizes
// (each entry a PNG, as Windows reads them since Vista). Or into the pixels that svgIcon
// shows without parsing the SVG (src/widgets/SvgIcon.h):
//
//   render_icon --pixels SVG FOLDER SIZES...
//
// writes FOLDER/size, the SVG's own size as "<width>x<height>", and for every size the
// drawing fitted into a square of that many pixels, as svgIcon draws it, in FOLDER/<w>x<h>:
// its premultiplied ARGB32 pixels, row after row, each pixel a 32-bit word of this machine.

#include <QBuffer>
#include <QByteArray>
#include <QDataStream>
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QList>
#include <QPainter>
#include <QSvgRenderer>

#include <cstdio>

namespace {

QByteArray render(QSvgRenderer &renderer, int size)
{
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    renderer.render(&painter, QRectF(0, 0, size, size));
    painter.end();
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, "PNG");
    return png;
}

bool write(const QString &name, const QByteArray &contents)
{
    QFile file(name);
    return file.open(QIODevice::WriteOnly) && file.write(contents) == contents.size() &&
           file.flush();
}

// An ICONDIR, one ICONDIRENTRY per image, then the images (little-endian throughout).
QByteArray icoOf(const QList<QPair<int, QByteArray>> &images)
{
    QByteArray ico;
    QDataStream out(&ico, QIODevice::WriteOnly);
    out.setByteOrder(QDataStream::LittleEndian);
    out << quint16(0) << quint16(1) << quint16(images.size());
    quint32 offset = 6 + 16 * images.size();
    for (const auto &[size, png] : images) {
        // A size of 256 is written as 0.
        out << quint8(size >= 256 ? 0 : size) << quint8(size >= 256 ? 0 : size) << quint8(0)
            << quint8(0) << quint16(1) << quint16(32) << quint32(png.size()) << offset;
        offset += png.size();
    }
    for (const auto &image : images)
        out.writeRawData(image.second.constData(), int(image.second.size()));
    return ico;
}

/// The pixel files of --pixels, from the arguments after the option.
int writePixels(const QStringList &args)
{
    QSvgRenderer renderer(args[0]);
    const QSize own = renderer.defaultSize();
    if (!renderer.isValid() || own.isEmpty()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args[0]));
        return 1;
    }
    const QString folder = args[1];
    bool written = write(folder + QStringLiteral("/size"),
                         QByteArray::number(own.width()) + 'x' + QByteArray::number(own.height()));
    for (qsizetype i = 2; i < args.size(); ++i) {
        const int side = args[i].toInt();
        const QSize size = own.scaled(side, side, Qt::KeepAspectRatio);
        QImage image(size, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::transparent);
        QPainter painter(&image);
        renderer.render(&painter, QRectF(QPointF(), QSizeF(size)));
        painter.end();
        QByteArray pixels;
        for (int y = 0; y < image.height(); ++y)
            pixels.append(reinterpret_cast<const char *>(image.constScanLine(y)),
                          qsizetype(image.width()) * 4);
        written = written && write(folder + QLatin1Char('/') + QString::number(size.width()) +
                                       QLatin1Char('x') + QString::number(size.height()),
                                   pixels);
    }
    if (!written) {
        std::fprintf(stderr, "render_icon: cannot write into %s\n", qPrintable(folder));
        return 1;
    }
    return 0;
}

} // namespace

int main(int argc, char *argv[])
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() >= 5 && args[1] == QLatin1String("--pixels"))
        return writePixels(args.mid(2));
    const qsizetype separator = args.indexOf(QStringLiteral("--"));
    if (args.size() < 4 || separator < 3) {
        std::fprintf(stderr, "usage: render_icon SVG FOLDER ICO_SIZES... -- PNG_SIZES...\n"
                             "       render_icon --pixels SVG FOLDER SIZES...\n");
        return 2;
    }
    QSvgRenderer renderer(args[1]);
    if (!renderer.isValid()) {
        std::fprintf(stderr, "render_icon: cannot read %s\n", qPrintable(args[1]));
        return 1;
    }
    const QString folder = args[2];
    QList<QPair<int, QByteArray>> icoImages;
    for (qsizetype i = 3; i < separator; ++i) {
        const int size = args[i].toInt();
        icoImages.append({size, render(renderer, size)});
    }
    bool written = write(folder + QStringLiteral("/velmora.ico"), icoOf(icoImages));
    for (qsizetype i = separator + 1; i < args.size(); ++i)
        written = written && write(folder + QLatin1Char('/') + args[i] + QStringLiteral(".png"),
                                   render(renderer, args[i].toInt()));
    if (!written) {
        std::fprintf(stderr, "render_icon: cannot write into %s\n", qPrintable(folder));
        return 1;
    }
    return 0;
}
