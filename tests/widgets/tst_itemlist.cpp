// SPDX-License-Identifier: GPL-3.0-or-later
// ItemList: a column of text items held as a string list, set as a form sets it.

#include "ItemList.h"

#include <QTest>

#include <climits>
#include <memory>

// Sets lists of strings on the widget and checks that they read back unchanged through the getter,
// the property, the count and each row, and that a row outside the list gives a null string. QTest
// runs init() and cleanup() around each data row, so every row starts with a new window and a new,
// unfilled list.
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

private:
    std::unique_ptr<QWidget> m_window;
    // Made with m_window as parent and deleted with it, so the pointer dangles between cleanup()
    // and the next init().
    ItemList *m_list = nullptr;
};

void tst_ItemList::init()
{
    m_window = std::make_unique<QWidget>();
    m_list = new ItemList(m_window.get());
}

void tst_ItemList::cleanup()
{
    m_window.reset();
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
    // INT_MIN has no positive counterpart in an int, so a bounds check that negates the row fails
    // here.
    QTest::newRow("most negative") << three << INT_MIN;
    QTest::newRow("empty list") << QStringList() << 0;
}

void tst_ItemList::missingRowReadsAsNull()
{
    QFETCH(QStringList, items);
    QFETCH(int, row);
    m_list->setItems(items);
    // isNull() is stricter than isEmpty(): a stored "" is empty but not null, which keeps it apart
    // from a missing row.
    QVERIFY(m_list->item(row).isNull());
    QCOMPARE(m_list->count(), items.size());
}

QTEST_MAIN(tst_ItemList)
#include "tst_itemlist.moc"
