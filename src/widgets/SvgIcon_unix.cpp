// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms with QtSvg: the icon engine draws the SVG itself.
#include "SvgIcon.h"

#include <QApplication>
#include <QIconEngine>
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

class SvgIconEngine : public QIconEngine
{
public:
    explicit SvgIconEngine(std::shared_ptr<QSvgRenderer> renderer) : m_renderer(std::move(renderer))
    {
    }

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
        return {m_renderer->defaultSize()};
    }

    bool isNull() override { return !m_renderer->isValid(); }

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
        return m_renderer->defaultSize().scaled(size, Qt::KeepAspectRatio);
    }

    /// The picture of exactly size device pixels, from the kept renders or drawn now.
    QPixmap render(const QSize &size, qreal scale, QIcon::Mode mode)
    {
        if (size.isEmpty())
            return {};
        for (const Render &kept : std::as_const(m_renders))
            if (kept.size == size && kept.scale == scale && kept.mode == mode)
                return kept.pixmap;

        QPixmap picture;
        if (mode == QIcon::Normal) {
            picture = QPixmap(size);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            m_renderer->render(&painter, QRectF(QPointF(), QSizeF(size)));
        } else {
            picture = styled(render(size, scale, QIcon::Normal), mode);
        }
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
    std::shared_ptr<QSvgRenderer> m_renderer;
    QList<Render> m_renders;
};

} // namespace

QIcon svgIcon(const QString &fileName)
{
    auto renderer = std::make_shared<QSvgRenderer>(fileName);
    if (!renderer->isValid() || renderer->defaultSize().isEmpty())
        return {};
    return QIcon(new SvgIconEngine(std::move(renderer)));
}
