// SPDX-License-Identifier: GPL-3.0-or-later
// svgIcon: the SVG drawn at the requested size and device pixel ratio, in its own shape,
// kept once drawn, greyed when disabled; a file that is no SVG gives a null icon; the pixels
// drawn at build time are the SVG's own render, and stand in for it only at their size.

#include "SvgIcon.h"

#include <QDir>
#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

namespace {

const QString Picture = QStringLiteral(VELMORA_PICTURE); // the program's icon

/// The pixel of pixmap at a point of velmora.svg's 32 × 32 drawing.
QColor pixelAt(const QPixmap &pixmap, qreal x, qreal y)
{
    const QImage image = pixmap.toImage();
    return image.pixelColor(int(x * image.width() / 32), int(y * image.height() / 32));
}

} // namespace

class tst_SvgIcon : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void rendersAtSizeAndRatio_data();
    void rendersAtSizeAndRatio();
    void keepsAspectRatio();
    void disabledIsGreyedPicture();
    void badFileGivesNullIcon_data();
    void badFileGivesNullIcon();
    void builtPixelsAreTheRender_data();
    void builtPixelsAreTheRender();
    void pixelsStandInOnlyAtTheirSize_data();
    void pixelsStandInOnlyAtTheirSize();

private:
    QString writeFile(const QString &name, const QByteArray &contents);

    QTemporaryDir m_dir;
};

void tst_SvgIcon::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

QString tst_SvgIcon::writeFile(const QString &name, const QByteArray &contents)
{
    QFile file(m_dir.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(contents) != contents.size())
        return {};
    return file.fileName();
}

void tst_SvgIcon::rendersAtSizeAndRatio_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");
    QTest::addColumn<QSize>("pixels");

    QTest::newRow("design size") << QSize(32, 32) << 1.0 << QSize(32, 32);
    QTest::newRow("smaller") << QSize(16, 16) << 1.0 << QSize(16, 16);
    QTest::newRow("twice the pixels at ratio 2") << QSize(32, 32) << 2.0 << QSize(64, 64);
    QTest::newRow("fractional ratio") << QSize(32, 32) << 1.5 << QSize(48, 48);
    QTest::newRow("square within a wide box") << QSize(64, 32) << 2.0 << QSize(64, 64);
}

void tst_SvgIcon::rendersAtSizeAndRatio()
{
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);
    QFETCH(QSize, pixels);

    const QIcon icon = svgIcon(Picture);
    QVERIFY(!icon.isNull());
    const QPixmap pixmap = icon.pixmap(size, ratio);
    QCOMPARE(pixmap.size(), pixels);
    QCOMPARE(pixmap.devicePixelRatio(), ratio);

    // Drawn where the SVG draws, at every scale: the check badge is opaque green, the corner
    // outside the page transparent.
    const QColor badge = pixelAt(pixmap, 22.5, 17);
    QCOMPARE(badge.alpha(), 255);
    QVERIFY2(badge.green() > 2 * badge.red() && badge.green() > 2 * badge.blue(),
             qPrintable(badge.name()));
    QCOMPARE(pixelAt(pixmap, 0.5, 31.5).alpha(), 0);

    // Asked again, through any copy of the icon, the same render comes back.
    QCOMPARE(QIcon(icon).pixmap(size, ratio).cacheKey(), pixmap.cacheKey());
}

void tst_SvgIcon::keepsAspectRatio()
{
    // A 2:1 drawing that fills its whole area.
    const QString wide =
        writeFile("wide.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                              "<rect width='40' height='20' fill='#000'/></svg>");
    const QIcon icon = svgIcon(wide);
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(40, 20)});
    QCOMPARE(icon.actualSize(QSize(32, 32)), QSize(32, 16));
    QCOMPARE(icon.pixmap(QSize(32, 32), 2.0).size(), QSize(64, 32));

    // Painted into a square it fills a band across the middle, not the whole square.
    QImage square(32, 32, QImage::Format_ARGB32_Premultiplied);
    square.fill(Qt::transparent);
    QPainter painter(&square);
    icon.paint(&painter, square.rect());
    painter.end();
    for (int y : {0, 7, 24, 31})
        QCOMPARE(square.pixelColor(16, y).alpha(), 0);
    for (int y : {8, 16, 23})
        QCOMPARE(square.pixelColor(16, y).alpha(), 255);
}

void tst_SvgIcon::disabledIsGreyedPicture()
{
    const QIcon icon = svgIcon(Picture);
    const QImage normal = icon.pixmap(QSize(32, 32), QIcon::Normal).toImage();
    const QImage disabled = icon.pixmap(QSize(32, 32), QIcon::Disabled).toImage();
    QCOMPARE(disabled.size(), normal.size());
    QVERIFY(disabled != normal);

    // The same shape, drained of its colour.
    for (int y = 0; y < normal.height(); ++y)
        for (int x = 0; x < normal.width(); ++x)
            QCOMPARE(disabled.pixelColor(x, y).alpha(), normal.pixelColor(x, y).alpha());
    const QColor normalBadge = normal.pixelColor(22, 17);
    const QColor disabledBadge = disabled.pixelColor(22, 17);
    QVERIFY2(disabledBadge.hsvSaturation() < normalBadge.hsvSaturation() / 4,
             qPrintable(disabledBadge.name()));
}

void tst_SvgIcon::badFileGivesNullIcon_data()
{
    QTest::addColumn<QString>("fileName");

    QTest::newRow("missing resource") << QStringLiteral(":/velmora/missing.svg");
    QTest::newRow("not an SVG") << writeFile("text.svg", "not a drawing");
    QTest::newRow("empty path") << QString();
}

void tst_SvgIcon::badFileGivesNullIcon()
{
    QFETCH(QString, fileName);

    const QIcon icon = svgIcon(fileName);
    QVERIFY(icon.isNull());
    QVERIFY(icon.pixmap(QSize(32, 32)).isNull());
    QVERIFY(icon.availableSizes().isEmpty());
}

void tst_SvgIcon::builtPixelsAreTheRender_data()
{
    QTest::addColumn<QSize>("size");

    // The program's icon with the pixels the build drew (cmake/IconPixels.cmake).
    const QDir folder(QStringLiteral(":/velmora/velmora-pixels"));
    const QStringList sizes = folder.entryList({QStringLiteral("*x*")}, QDir::Files);
    QVERIFY2(sizes.contains(QStringLiteral("32x32")), qPrintable(sizes.join(u' ')));
    for (const QString &name : sizes) {
        const QStringList sides = name.split(u'x');
        QTest::newRow(qPrintable(name)) << QSize(sides[0].toInt(), sides[1].toInt());
    }
}

void tst_SvgIcon::builtPixelsAreTheRender()
{
    QFETCH(QSize, size);

    // The resource has pixels beside it; the same file on disk has none and is parsed.
    const QImage built =
        svgIcon(QStringLiteral(":/velmora/velmora.svg")).pixmap(size, 1.0).toImage();
    const QImage rendered = svgIcon(Picture).pixmap(size, 1.0).toImage();
    QCOMPARE(built.size(), size);
    QCOMPARE(built.format(), rendered.format());
    QVERIFY(built == rendered);
}

void tst_SvgIcon::pixelsStandInOnlyAtTheirSize_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QSize>("pixels");
    QTest::addColumn<QColor>("colour");

    const QColor pixelFile(Qt::green);
    const QColor svg(Qt::black);
    QTest::newRow("size with pixels") << QSize(20, 20) << QSize(20, 10) << pixelFile;
    QTest::newRow("size without pixels") << QSize(32, 32) << QSize(32, 16) << svg;
    QTest::newRow("pixel file too short") << QSize(10, 10) << QSize(10, 5) << svg;
}

void tst_SvgIcon::pixelsStandInOnlyAtTheirSize()
{
    QFETCH(QSize, size);
    QFETCH(QSize, pixels);
    QFETCH(QColor, colour);

    // A black 2:1 drawing; its pixel folder says green at 20 x 10, and holds a 10 x 5 file
    // one pixel short.
    const QString svg =
        writeFile("band.svg", "<svg xmlns='http://www.w3.org/2000/svg' width='40' height='20'>"
                              "<rect width='40' height='20' fill='#000'/></svg>");
    QVERIFY(QDir(m_dir.path()).mkpath(QStringLiteral("band-pixels")));
    QVERIFY(!writeFile("band-pixels/size", "40x20").isEmpty());
    const QByteArray green = QByteArray::fromHex("00ff00ff"); // 0xff00ff00, little-endian
    QVERIFY(!writeFile("band-pixels/20x10", green.repeated(20 * 10)).isEmpty());
    QVERIFY(!writeFile("band-pixels/10x5", green.repeated(10 * 5 - 1)).isEmpty());

    const QIcon icon = svgIcon(svg);
    QCOMPARE(icon.availableSizes(), QList<QSize>{QSize(40, 20)});
    const QImage image = icon.pixmap(size, 1.0).toImage();
    QCOMPARE(image.size(), pixels);
    for (const QPoint &point : {QPoint(0, 0), QPoint(pixels.width() / 2, pixels.height() / 2),
                                QPoint(pixels.width() - 1, pixels.height() - 1)})
        QCOMPARE(image.pixelColor(point), colour);
}

QTEST_MAIN(tst_SvgIcon)
#include "tst_svgicon.moc"
