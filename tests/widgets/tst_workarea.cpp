// SPDX-License-Identifier: GPL-3.0-or-later
// WorkArea: where a window is placed in a screen's work area, and kept there as it grows.

#include "WorkArea.h"

#include <QTest>

// Checks two pure geometry functions: one finds the top-left point for a window of a given size in
// a work area, the other moves a window already placed only as far as the area demands. Each table
// function supplies rows of input and expected point, and its namesake runs once per row.
class tst_WorkArea : public QObject
{
    Q_OBJECT

private slots:
    void placeInWorkArea_data();
    void placeInWorkArea();
    void keepInWorkArea_data();
    void keepInWorkArea();
};

void tst_WorkArea::placeInWorkArea_data()
{
    QTest::addColumn<QRect>("area");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QPoint>("place");
    // Each axis is the area's start plus half the spare room, rounded down: (1024 - 705) / 2 gives
    // 159 and (768 - 530) / 2 gives 119.
    QTest::newRow("fits: centred") << QRect(0, 0, 1024, 768) << QSize(705, 530) << QPoint(159, 119);
    QTest::newRow("a panel at the top")
        << QRect(0, 30, 1024, 738) << QSize(705, 530) << QPoint(159, 134);
    QTest::newRow("too tall: at the top, centred across")
        << QRect(0, 0, 1024, 570) << QSize(705, 570) << QPoint(159, 0);
    // The width exceeds the area by 22, so there is no room to halve: x stays at the area's left
    // edge, not at -11.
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
    QTest::newRow("grown past the bottom: up just enough")
        << QRect(0, 0, 1024, 740) << QRect(100, 400, 705, 530) << QPoint(100, 210);
    // Lifting the bottom edge into the area would need y = 20 + 500 - 530 = -10. The top edge
    // wins, so y is 20 and the window's lower end hangs out.
    QTest::newRow("never above the top")
        << QRect(0, 20, 1024, 500) << QRect(100, 300, 705, 530) << QPoint(100, 20);
}

void tst_WorkArea::keepInWorkArea()
{
    QFETCH(QRect, area);
    QFETCH(QRect, window);
    QFETCH(QPoint, place);
    QCOMPARE(widgets::keepInWorkArea(area, window), place);
}

QTEST_GUILESS_MAIN(tst_WorkArea)
#include "tst_workarea.moc"
