// SPDX-License-Identifier: GPL-3.0-or-later
// WorkArea: where a window is placed in a screen's work area, kept there as it grows, and
// brought back when the screen shrinks or another program moves it out.

#include "WorkArea.h"

#include <QTest>

// Checks three pure geometry functions on plain rectangles, with no window or screen involved.
// Each test is a pair of slots: Qt Test runs the _data slot first, then calls its partner once per
// row, which fetches the columns by name and compares one result. The column names and types must
// therefore match the QFETCH lines. Positions are in desktop coordinates, so an area need not
// start at 0,0.
class tst_WorkArea : public QObject
{
    Q_OBJECT

private slots:
    void placeInWorkArea_data();
    void placeInWorkArea();
    void keepInWorkArea_data();
    void keepInWorkArea();
    void captionBandInWorkArea_data();
    void captionBandInWorkArea();
};

void tst_WorkArea::placeInWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("place");
    // Half the spare room goes before the window, rounded down: (1024 - 705) / 2 = 159 and (768 -
    // 530) / 2 = 119.
    QTest::newRow("fits: centred") << QRect(0, 0, 1024, 768) << QSize(705, 530) << QPoint(159, 119);
    // The area's own top is added to the centring: 30 + (738 - 530) / 2 = 134.
    QTest::newRow("a panel at the top")
        << QRect(0, 30, 1024, 738) << QSize(705, 530) << QPoint(159, 134);
    QTest::newRow("too tall: at the top, centred across")
        << QRect(0, 0, 1024, 570) << QSize(705, 570) << QPoint(159, 0);
    // Centring alone would give a negative x, as 683 - 705 = -22; the area's left edge is the
    // limit.
    QTest::newRow("too wide and tall (scale 2 on 1366x768 with a panel)")
        << QRect(0, 0, 683, 364) << QSize(705, 364) << QPoint(0, 0);
    QTest::newRow("a second screen to the right")
        << QRect(1920, 0, 1024, 600) << QSize(705, 600) << QPoint(2079, 0);
}

void tst_WorkArea::placeInWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QSize, size);
    QFETCH(QPoint, place);
    QCOMPARE(widgets::placeInWorkArea(area, size), place);
}

void tst_WorkArea::keepInWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<QPoint>("place");
    QTest::newRow("still inside: stays")
        << QRect(0, 0, 1024, 768) << QRect(100, 100, 705, 530) << QPoint(100, 100);
    // The lowest top that still fits is 740 - 530 = 210; x already fits and is left alone.
    QTest::newRow("grown past the bottom: up just enough")
        << QRect(0, 0, 1024, 740) << QRect(100, 400, 705, 530) << QPoint(100, 210);
    // Fitting the bottom would need 20 + 500 - 530 = -10, so the top edge wins over the bottom
    // one.
    QTest::newRow("never above the top")
        << QRect(0, 20, 1024, 500) << QRect(100, 300, 705, 530) << QPoint(100, 20);
    // The screen shrank under the window (a projector unplugged: 1280x1024 to 1024x600).
    QTest::newRow("screen shrank: back wholly inside")
        << QRect(0, 0, 1024, 600) << QRect(600, 200, 705, 530) << QPoint(319, 70);
    QTest::newRow("screen shrank below the window's height: at the top")
        << QRect(0, 0, 1024, 600) << QRect(287, 247, 705, 600) << QPoint(287, 0);
    // Moved out by another program.
    QTest::newRow("above the screen: down to its top")
        << QRect(0, 0, 1280, 1024) << QRect(100, -200, 705, 530) << QPoint(100, 0);
    QTest::newRow("past the left edge: to it")
        << QRect(0, 0, 1280, 1024) << QRect(-300, 100, 705, 530) << QPoint(0, 100);
    QTest::newRow("under a panel at the top: below it")
        << QRect(0, 30, 1280, 994) << QRect(100, 10, 705, 530) << QPoint(100, 30);
    QTest::newRow("wider than the area: at its left edge")
        << QRect(0, 0, 683, 364) << QRect(-40, 0, 705, 364) << QPoint(0, 0);
    // The right limit counts from the area's left: 1920 + 1024 - 705 = 2239.
    QTest::newRow("a second screen to the right: inside it")
        << QRect(1920, 0, 1024, 600) << QRect(2500, -50, 705, 530) << QPoint(2239, 0);
}

void tst_WorkArea::keepInWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QRect, window);
    QFETCH(QPoint, place);
    QCOMPARE(widgets::keepInWorkArea(area, window), place);
}

void tst_WorkArea::captionBandInWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QRect>("window");
    QTest::addColumn<bool>("inside");
    const QRect area(0, 0, 1024, 600);
    QTest::newRow("wholly inside") << area << QRect(100, 0, 705, 530) << true;
    // Only the band's height counts: 570 + 26 = 596 is within 600, though the window reaches 1100.
    QTest::newRow("the rest below the bottom") << area << QRect(100, 570, 705, 530) << true;
    QTest::newRow("a pixel above the top") << area << QRect(100, -1, 705, 530) << false;
    QTest::newRow("far above") << area << QRect(100, -200, 705, 530) << false;
    // Here the band would end at 590 + 26 = 616, past 600.
    QTest::newRow("its band under the bottom") << area << QRect(100, 590, 705, 530) << false;
    QTest::newRow("past the right edge") << area << QRect(600, 200, 705, 530) << false;
    QTest::newRow("past the left edge") << area << QRect(-1, 200, 705, 530) << false;
    // A window too wide to fit passes at the left edge, where keepInWorkArea puts it; otherwise no
    // position could satisfy the check.
    QTest::newRow("wider than the area, at its left edge")
        << QRect(0, 0, 683, 364) << QRect(0, 0, 705, 364) << true;
}

void tst_WorkArea::captionBandInWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QRect, window);
    QFETCH(bool, inside);
    // The band is 26 high in every row; the rows near the bottom edge depend on it.
    QCOMPARE(widgets::captionBandInWorkArea(area, window, 26), inside);
}

// Needs no display, since the guiless main creates only a QCoreApplication.
QTEST_GUILESS_MAIN(tst_WorkArea)
#include "tst_workarea.moc"
