// SPDX-License-Identifier: GPL-3.0-or-later
// svgIcon: the SVG drawn at the requested size and device pixel ratio, in its own shape,
// kept once drawn, greyed when disabled; a file that is no SVG gives a null icon.

#include "SvgIcon.h"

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

QTEST_MAIN(tst_SvgIcon)
#include "tst_svgicon.moc"
