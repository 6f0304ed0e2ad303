// SPDX-License-Identifier: GPL-3.0-or-later
// ItemList: a column of text items held as a string list, drawn one per line from the leading
// edge, and read by a screen reader as a list of its items.

#include "ItemList.h"
#include "widgettest.h"

#include <QAccessible>
#include <QFontDatabase>
#include <QTest>

#include <climits>
#include <memory>

namespace {

/// Whether any pixel of the rect is clearly darker than the white background.
bool hasInk(const QImage &image, const QRect &rect)
{
    const QRect area = rect & image.rect();
    for (int y = area.top(); y <= area.bottom(); ++y)
        for (int x = area.left(); x <= area.right(); ++x)
            if (qGray(image.pixel(x, y)) < 160)
                return true;
    return false;
}

} // namespace

class tst_ItemList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void itemsRoundTrip_data();
    void itemsRoundTrip();
    void missingRowReadsAsNull_data();
    void missingRowReadsAsNull();
    void paintsOneRowPerLineFromTheLeadingEdge_data();
    void paintsOneRowPerLineFromTheLeadingEdge();
    void paintsOnlyTheRowsThatFit();
    void readsAsListOfItems();

private:
    std::unique_ptr<QWidget> m_window;
    ItemList *m_list = nullptr;
};

void tst_ItemList::init()
{
    widgettest::registerTahoma(); // as the application does, for Persian glyphs
    m_window = std::make_unique<QWidget>();
    m_window->resize(300, 200);
    m_list = new ItemList(m_window.get());
    m_list->setFont(QFont(QStringLiteral("Tahoma"), 10));
    QPalette palette = m_list->palette();
    palette.setColor(QPalette::Base, Qt::white);
    palette.setColor(QPalette::Text, Qt::black);
    m_list->setPalette(palette);
}

void tst_ItemList::cleanup()
{
    m_window.reset();
    // registerTahoma() changed the application's fonts and substitutions; undo both.
    QFontDatabase::removeAllApplicationFonts();
    QFont::removeSubstitutions(QStringLiteral("Tahoma"));
}

void tst_ItemList::itemsRoundTrip_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::newRow("none") << QStringList();
    QTest::newRow("one number") << QStringList{"1"};
    QTest::newRow("Persian, double space kept")
        << QStringList{"دوره  متوسطه حرفه ای", "کم توان دهنی", "سال چهارم (پیش دانشگاهی)"};
    QTest::newRow("empty, blank and repeated items kept") << QStringList{"", " ", "7", "7"};
}

void tst_ItemList::itemsRoundTrip()
{
    QFETCH(QStringList, items);
    // Set as the form sets it, through the property.
    QVERIFY(m_list->setProperty("items", items));
    QCOMPARE(m_list->items(), items);
    QCOMPARE(m_list->property("items").toStringList(), items);
    QCOMPARE(m_list->count(), items.size());
    for (int row = 0; row < items.size(); ++row)
        QCOMPARE(m_list->item(row), items.at(row));
}

void tst_ItemList::missingRowReadsAsNull_data()
{
    QTest::addColumn<QStringList>("items");
    QTest::addColumn<int>("row");
    const QStringList three{"a", "b", "c"};
    QTest::newRow("before the first") << three << -1;
    QTest::newRow("one past the last") << three << 3;
    QTest::newRow("far past the last") << three << 1000;
    QTest::newRow("most negative") << three << INT_MIN;
    QTest::newRow("empty list") << QStringList() << 0;
}

void tst_ItemList::missingRowReadsAsNull()
{
    QFETCH(QStringList, items);
    QFETCH(int, row);
    m_list->setItems(items);
    QVERIFY(m_list->item(row).isNull());
    QCOMPARE(m_list->count(), items.size());
}

void tst_ItemList::paintsOneRowPerLineFromTheLeadingEdge_data()
{
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("right to left") << Qt::RightToLeft;
    QTest::newRow("left to right") << Qt::LeftToRight;
}

void tst_ItemList::paintsOneRowPerLineFromTheLeadingEdge()
{
    QFETCH(Qt::LayoutDirection, direction);
    m_list->setLayoutDirection(direction);
    m_list->setItems({"آمادگی", "پایه نهم", "12"});
    const int line = m_list->fontMetrics().height();
    m_list->setGeometry(10, 10, 240, 5 * line);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    const QImage image =
        m_window->grab(m_list->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    const QRect leadingHalf = direction == Qt::RightToLeft ? QRect(120, 0, 120, image.height())
                                                           : QRect(0, 0, 120, image.height());
    const QRect trailingHalf = leadingHalf.translated(direction == Qt::RightToLeft ? -120 : 120, 0);
    for (int row = 0; row < m_list->count(); ++row) {
        const QRect rect = m_list->itemRect(row);
        QCOMPARE(rect, QRect(0, row * line, 240, line));
        QVERIFY2(hasInk(image, rect & leadingHalf), qPrintable(QString::number(row)));
        QVERIFY2(!hasInk(image, rect & trailingHalf), qPrintable(QString::number(row)));
    }
    // The two lines without an item stay blank.
    QVERIFY(!hasInk(image, QRect(0, 3 * line, 240, 2 * line)));
}

void tst_ItemList::paintsOnlyTheRowsThatFit()
{
    QStringList many;
    for (int row = 0; row < 500; ++row)
        many << QString::number(row);
    m_list->setItems(many);
    const int line = m_list->fontMetrics().height();
    m_list->setGeometry(0, 0, 100, 2 * line + line / 2);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    const QImage image =
        m_window->grab(m_list->geometry()).toImage().convertToFormat(QImage::Format_RGB32);
    QCOMPARE(image.size(), m_list->size());
    QVERIFY(hasInk(image, m_list->itemRect(0)));
    QVERIFY(hasInk(image, m_list->itemRect(1)));
    // Nothing spills over the widget into its parent.
    const QImage below = m_window->grab(QRect(0, m_list->height(), 100, line)).toImage();
    QVERIFY(!hasInk(below.convertToFormat(QImage::Format_RGB32), below.rect()));
}

void tst_ItemList::readsAsListOfItems()
{
    m_list->setItems({"آمادگی", "پایه نهم", "12"});
    const int line = m_list->fontMetrics().height();
    m_list->setGeometry(10, 10, 200, 2 * line); // the third row lies below the widget
    m_window->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));

    QAccessibleInterface *list = QAccessible::queryAccessibleInterface(m_list);
    QVERIFY(list);
    QCOMPARE(list->role(), QAccessible::List);
    QCOMPARE(list->childCount(), 3);
    for (int row = 0; row < 3; ++row) {
        QAccessibleInterface *item = list->child(row);
        QVERIFY(item && item->isValid());
        QCOMPARE(item->role(), QAccessible::ListItem);
        QCOMPARE(item->text(QAccessible::Name), m_list->item(row));
        QCOMPARE(item->parent(), list);
        QCOMPARE(list->indexOfChild(item), row);
        QCOMPARE(list->child(row), item); // the same interface on every request
    }
    QVERIFY(!list->child(3));
    QVERIFY(!list->child(-1));

    const QRect second = list->child(1)->rect();
    QCOMPARE(second, QRect(m_list->mapToGlobal(QPoint(0, line)), QSize(200, line)));
    QCOMPARE(list->childAt(second.center().x(), second.center().y()), list->child(1));
    QVERIFY(!list->child(1)->state().offscreen);
    QVERIFY(list->child(2)->state().offscreen);
    QVERIFY(list->child(2)->rect().isEmpty());

    // Fewer items: the rows past the end are gone.
    QAccessibleInterface *third = list->child(2);
    m_list->setItems({"آمادگی"});
    QCOMPARE(list->childCount(), 1);
    QVERIFY(!third->isValid());
    QCOMPARE(list->indexOfChild(third), -1);
    QVERIFY(!list->child(2));
}

QTEST_MAIN(tst_ItemList)
#include "tst_itemlist.moc"
