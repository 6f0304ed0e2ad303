// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms with QtSvg: the icon engine draws the SVG itself.
#include "SvgIcon.h"

#include <QApplication>
#include <QFile>
#include <QIconEngine>
#include <QImage>
#include <QLibraryInfo>
#include <QList>
#include <QPainter>
#include <QPixmap>
#include <QStyle>
#include <QStyleOption>
#include <QSvgRenderer>
#include <QVersionNumber>

#include <memory>

namespace {

// Sizes differ only when a caller draws the icon into rects of changing size; past this many
// renders the oldest are dropped rather than kept for good.
constexpr qsizetype MaxRenders = 16;

/// The drawing of one SVG file: its pixels drawn at build time where it has them, and its
/// renderer, which parses the file when first needed.
class SvgDrawing
{
public:
    /// The drawing of a file with pixels of its own: none of the file is read yet.
    SvgDrawing(QString fileName, QString pixelFolder, QSize defaultSize)
        : m_fileName(std::move(fileName)), m_pixelFolder(std::move(pixelFolder)),
          m_defaultSize(defaultSize)
    {
    }

    /// The drawing of a file parsed already.
    explicit SvgDrawing(std::unique_ptr<QSvgRenderer> renderer)
        : m_defaultSize(renderer->defaultSize()), m_renderer(std::move(renderer))
    {
    }

    QSize defaultSize() const { return m_defaultSize; }

    bool isValid() const { return !m_renderer || m_renderer->isValid(); }

    /// The drawing at exactly size device pixels, on a transparent ground.
    QPixmap draw(const QSize &size)
    {
        QImage pixels = builtPixels(size);
        if (!pixels.isNull())
            return QPixmap::fromImage(std::move(pixels));
        if (!m_renderer)
            m_renderer = std::make_unique<QSvgRenderer>(m_fileName);
        QPixmap picture(size);
        picture.fill(Qt::transparent);
        QPainter painter(&picture);
        m_renderer->render(&painter, QRectF(QPointF(), QSizeF(size)));
        return picture;
    }

private:
    /// The pixels drawn at build time at size, or a null image where there are none (or where
    /// their file does not hold exactly that many pixels).
    QImage builtPixels(const QSize &size) const
    {
        if (m_pixelFolder.isEmpty())
            return {};
        QFile file(m_pixelFolder + QLatin1Char('/') + QString::number(size.width()) +
                   QLatin1Char('x') + QString::number(size.height()));
        if (!file.open(QIODevice::ReadOnly))
            return {};
        QImage pixels(size, QImage::Format_ARGB32_Premultiplied);
        const qint64 bytes = qint64(size.width()) * size.height() * 4;
        if (pixels.isNull() || pixels.bytesPerLine() != size.width() * 4 || file.size() != bytes ||
            file.read(reinterpret_cast<char *>(pixels.bits()), bytes) != bytes)
            return {};
        return pixels;
    }

    QString m_fileName;
    QString m_pixelFolder;
    QSize m_defaultSize;
    std::unique_ptr<QSvgRenderer> m_renderer;
};

class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(std::shared_ptr<SvgDrawing> drawing) : m_drawing(std::move(drawing)) {}

    void paint(QPainter *painter, const QRect &rect, QIcon::Mode mode, QIcon::State) override
    {
        // QIcon::paint passes a rect of actualSize, the picture's own shape, so the render
        // covers it exactly, at the resolution of the device painted on.
        const qreal scale = painter->device()->devicePixelRatio();
        painter->drawPixmap(rect, render(fitted(devicePixels(rect.size(), scale)), scale, mode));
    }

    QSize actualSize(const QSize &size, QIcon::Mode, QIcon::State) override { return fitted(size); }

    QPixmap pixmap(const QSize &size, QIcon::Mode mode, QIcon::State) override
    {
        return render(fitted(size), 1.0, mode);
    }

    // Qt 6.4 asks for size in device pixels already, with scale the device pixel ratio; from
    // Qt 6.8 on QIcon::pixmap passes the size in device-independent pixels. The Qt the program
    // runs on decides, not the one it was built with.
    QPixmap scaledPixmap(const QSize &size, QIcon::Mode mode, QIcon::State, qreal scale) override
    {
        static const bool deviceIndependent = QLibraryInfo::version() >= QVersionNumber(6, 8);
        return render(fitted(deviceIndependent ? devicePixels(size, scale) : size), scale, mode);
    }

    // A scalable picture has no sizes of its own but the one it is designed for, as Qt's
    // theme icons report for their scalable entries. A window icon (xcb renders one per
    // available size, or four when there are none) is then made at that size alone, the size
    // a button showing the icon has usually rendered already.
    QList<QSize> availableSizes(QIcon::Mode, QIcon::State) override
    {
        return {m_drawing->defaultSize()};
    }

    bool isNull() override { return !m_drawing->isValid(); }

    QIconEngine *clone() const override { return new SvgIconEngine(*this); }

private:
    SvgIconEngine(const SvgIconEngine &other) = default;

    // Both states show the one drawing, so the state does not split the renders.
    struct Render
    {
        QSize size;
        qreal scale;
        QIcon::Mode mode;
        QPixmap pixmap;
    };

    /// size in device-independent pixels as device pixels at scale.
    static QSize devicePixels(const QSize &size, qreal scale)
    {
        return (QSizeF(size) * scale).toSize();
    }

    /// The largest size of the picture's shape within size.
    QSize fitted(const QSize &size) const
    {
        return m_drawing->defaultSize().scaled(size, Qt::KeepAspectRatio);
    }

    /// The picture of exactly size device pixels, from the kept renders or drawn now.
    QPixmap render(const QSize &size, qreal scale, QIcon::Mode mode)
    {
        if (size.isEmpty())
            return {};
        for (const Render &kept : std::as_const(m_renders))
            if (kept.size == size && kept.scale == scale && kept.mode == mode)
                return kept.pixmap;

        QPixmap picture = mode == QIcon::Normal ? m_drawing->draw(size)
                                                : styled(render(size, scale, QIcon::Normal), mode);
        // Set now, so that QIcon setting the same ratio does not copy the pixels.
        picture.setDevicePixelRatio(scale);

        if (m_renders.size() >= MaxRenders)
            m_renders.removeFirst();
        m_renders.append({size, scale, mode, picture});
        return picture;
    }

    /// The normal picture as the style shows it in another mode: greyed when disabled,
    /// tinted when selected, as for any other icon of the application.
    static QPixmap styled(const QPixmap &normal, QIcon::Mode mode)
    {
        if (!qobject_cast<QApplication *>(QCoreApplication::instance()))
            return normal;
        QStyleOption option;
        option.palette = QApplication::palette();
        const QPixmap generated = QApplication::style()->generatedIconPixmap(mode, normal, &option);
        return generated.isNull() ? normal : generated;
    }

    // Shared by clones: the document is parsed once however often QIcon copies its engine.
    std::shared_ptr<SvgDrawing> m_drawing;
    QList<Render> m_renders;
};

} // namespace

QIcon svgIcon(const QString &fileName)
{
    QString pixelFolder = fileName;
    if (pixelFolder.endsWith(QLatin1String(".svg")))
        pixelFolder.chop(4);
    pixelFolder += QStringLiteral("-pixels");
    QFile sizeFile(pixelFolder + QStringLiteral("/size"));
    if (!fileName.isEmpty() && sizeFile.open(QIODevice::ReadOnly)) {
        const QList<QByteArray> sides = sizeFile.read(32).trimmed().split('x');
        const QSize size = sides.size() == 2 ? QSize(sides[0].toInt(), sides[1].toInt()) : QSize();
        if (!size.isEmpty())
            return QIcon(new SvgIconEngine(
                std::make_shared<SvgDrawing>(fileName, std::move(pixelFolder), size)));
    }
    auto renderer = std::make_unique<QSvgRenderer>(fileName);
    if (!renderer->isValid() || renderer->defaultSize().isEmpty())
        return {};
    return QIcon(new SvgIconEngine(std::make_shared<SvgDrawing>(std::move(renderer))));
}
