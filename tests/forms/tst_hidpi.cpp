// SPDX-License-Identifier: GPL-3.0-or-later
// The window at a scale factor of 2: twice the pixels, drawn sharp rather than stretched.

#include "Data.h"
#include "Home.h"
#include "RibbonItem.h"
#include "windowmain.h"

#include <QTest>

class tst_HighDpi : public QObject
{
    Q_OBJECT

private slots:
    void windowIsTwiceTheSizeAndSharp();
};

void tst_HighDpi::windowIsTwiceTheSizeAndSharp()
{
    TFm_Data data;
    TFm_Home home;
    home.setData(&data);
    home.show();
    QVERIFY(QTest::qWaitForWindowExposed(&home));
    QCOMPARE(home.devicePixelRatio(), 2.0);
    // The design's size, in logical pixels, no taller than the work area (the rows scroll
    // where they do not fit).
    const int available = home.screen()->availableGeometry().height();
    QCOMPARE(home.size(), QSize(705, std::min(530, available)));
    QVERIFY(home.geometry().top() >= home.screen()->availableGeometry().top());

    const QImage shot = home.grab().toImage();
    QCOMPARE(shot.size(), home.size() * 2);

    // The Calculate picture is rendered from its vector source at the device's resolution.
    const auto *calculate = home.findChild<RibbonItem *>("Calculate_Item");
    const QPixmap picture = calculate->action()->icon().pixmap(QSize(32, 32), 2.0);
    QCOMPARE(picture.size(), QSize(64, 64));
    QCOMPARE(home.windowIcon().pixmap(QSize(32, 32), 2.0).size(), QSize(64, 64));

    // Text is laid out at device resolution: a glyph stem at scale 2 is not a doubled
    // one-pixel line, so some pixel row of the Calculate item differs from the row above it
    // in a way a stretched 1x image never shows (pairs of identical rows).
    const QRect caption(calculate->mapTo(&home, QPoint()) * 2, calculate->size() * 2);
    int rowsDifferingFromTheirPair = 0;
    for (int y = caption.top(); y + 1 < caption.bottom(); y += 2)
        for (int x = caption.left(); x < caption.right(); ++x)
            if (shot.pixel(x, y) != shot.pixel(x, y + 1)) {
                ++rowsDifferingFromTheirPair;
                break;
            }
    QVERIFY(rowsDifferingFromTheirPair > 0);
}

int main(int argc, char *argv[])
{
    qputenv("QT_SCALE_FACTOR", "2");
    return windowtest::run<tst_HighDpi>(argc, argv);
}

#include "tst_hidpi.moc"
