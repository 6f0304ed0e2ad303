// SPDX-License-Identifier: GPL-3.0-or-later
// The program's style: a menu item's text laid out in its menu's direction, so that the
// ellipsis of "چاپ…" ends a right-to-left item; tooltips with room inside their border; and
// nothing else changed from the style beneath. Menus are drawn and compared as pixels.

#include "ProgramStyle.h"
#include "widgettest.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QStyleFactory>
#include <QTest>
#include <QToolTip>

namespace {

/// A menu of one item with this text, right to left, drawn by the style.
QImage menuImage(QStyle *style, const QString &text)
{
    QMenu menu;
    menu.setStyle(style);
    menu.setLayoutDirection(Qt::RightToLeft);
    menu.addAction(text);
    return menu.grab().toImage();
}

/// The columns where the two images differ, or that hold dark ink in the first.
QList<int> columns(const QImage &image, const QImage *other)
{
    QList<int> found;
    for (int x = 0; x < image.width(); ++x)
        for (int y = 0; y < image.height(); ++y)
            if (other ? image.pixel(x, y) != other->pixel(x, y) : qGray(image.pixel(x, y)) < 128) {
                found << x;
                break;
            }
    return found;
}

} // namespace

class tst_ProgramStyle : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        widgettest::registerTahoma();
        m_style = QApplication::style()->name();
    }
    void cleanup()
    {
        QToolTip::hideText();
        QApplication::setStyle(m_style);
    }

    void anEllipsisEndsARightToLeftItem_data();
    void anEllipsisEndsARightToLeftItem();
    void tooltipsHaveRoomInsideTheirBorder();
    void otherMetricsAreTheStylesBeneath();

private:
    QString m_style; // the application's style before the tests
};

void tst_ProgramStyle::anEllipsisEndsARightToLeftItem_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("the print item") << QStringLiteral("چاپ…");
    QTest::newRow("an item with a shortcut") << QStringLiteral("چاپ…\tCtrl+P");
}

void tst_ProgramStyle::anEllipsisEndsARightToLeftItem()
{
    // The ellipsis is what the text with it has more than the text without: in a
    // right-to-left menu it stands at the text's end, left of the word.
    QFETCH(QString, text);
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    QString without = text;
    without.remove(QChar(0x2026));
    const QImage plain = menuImage(&style, without);
    const QImage withEllipsis = menuImage(&style, text);
    QCOMPARE(withEllipsis.size(), plain.size());
    const QList<int> ellipsis = columns(withEllipsis, &plain);
    QVERIFY(!ellipsis.isEmpty());
    // The word's ink, right of the shortcut (if any) where the menu's text column starts.
    QList<int> word = columns(plain, nullptr);
    word.erase(
        std::remove_if(word.begin(), word.end(), [&](int x) { return x < plain.width() / 2; }),
        word.end());
    QVERIFY(!word.isEmpty());
    QVERIFY2(ellipsis.last() < word.first(),
             qPrintable(QStringLiteral("ellipsis at %1–%2, the word from %3")
                            .arg(ellipsis.first())
                            .arg(ellipsis.last())
                            .arg(word.first())));
}

void tst_ProgramStyle::tooltipsHaveRoomInsideTheirBorder()
{
    QApplication::setStyle(new ProgramStyle);
    QWidget window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QToolTip::showText(window.mapToGlobal(QPoint(10, 10)), QStringLiteral("قادر به ثبت نام"),
                       &window);
    QTRY_VERIFY(QToolTip::isVisible());
    QLabel *tip = nullptr;
    for (QWidget *widget : QApplication::topLevelWidgets())
        if (widget->inherits("QTipLabel") && widget->isVisible())
            tip = qobject_cast<QLabel *>(widget);
    QVERIFY(tip);
    // The label keeps its margin on every side, and is as large as its text needs with it.
    QCOMPARE(tip->margin(), 1 + ProgramStyle::ToolTipPadding);
    const QFontMetrics metrics = tip->fontMetrics();
    QVERIFY(tip->width() >= metrics.horizontalAdvance(tip->text()) + 2 * tip->margin());
    QVERIFY(tip->height() >= metrics.height() + 2 * tip->margin());
}

void tst_ProgramStyle::otherMetricsAreTheStylesBeneath()
{
    QStyle *fusion = QStyleFactory::create(QStringLiteral("Fusion"));
    ProgramStyle style(QStyleFactory::create(QStringLiteral("Fusion")));
    for (QStyle::PixelMetric metric : {QStyle::PM_ScrollBarExtent, QStyle::PM_MenuHMargin,
                                       QStyle::PM_ButtonMargin, QStyle::PM_DefaultFrameWidth})
        QCOMPARE(style.pixelMetric(metric), fusion->pixelMetric(metric));
    delete fusion;
}

QTEST_MAIN(tst_ProgramStyle)
#include "tst_programstyle.moc"
