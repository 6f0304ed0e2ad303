// SPDX-License-Identifier: GPL-3.0-or-later
// A list of rows taller than its panel: it scrolls with the wheel, its scroll bar and the
// focus.

#include "RowList.h"
#include "TextRow.h"
#include "widgettest.h"

#include <QApplication>
#include <QScrollBar>
#include <QStyleOptionSlider>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

constexpr int RowHeight = 41;

} // namespace

class tst_RowList : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void rowsThatFitDoNotScroll();
    void theWheelScrollsWithinTheRows();
    void smallWheelStepsAddUp_data();
    void smallWheelStepsAddUp();
    void theFocusIsKeptInView_data();
    void theFocusIsKeptInView();
    void anotherSetOfRowsStartsAtTheTop();
    void theScrollBarStandsOut();

private:
    /// Whether the row lies wholly inside the list's panel.
    bool inView(const TextRow *row) const { return m_list->rect().contains(row->geometry()); }

    std::unique_ptr<QWidget> m_window;
    RowList *m_list = nullptr;
    QList<TextRow *> m_rows;
};

void tst_RowList::init()
{
    // Nine rows of 41 pixels, as a level's rows stand in the main window, in a panel 200
    // pixels high.
    m_window = std::make_unique<QWidget>();
    auto *outer = new QVBoxLayout(m_window.get());
    outer->setContentsMargins(0, 0, 0, 0);
    m_list = new RowList(m_window.get());
    outer->addWidget(m_list);
    m_rows.clear();
    for (int i = 0; i < 12; ++i) {
        auto *row = new TextRow(m_list);
        row->setFixedHeight(RowHeight);
        row->addCell().setText(QStringLiteral("row %1").arg(i));
        m_list->addRow(row);
        row->setVisible(i < 9);
        m_rows << row;
    }
    m_window->setFixedSize(400, 200);
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    QApplication::processEvents();
}

void tst_RowList::cleanup()
{
    m_window.reset();
}

void tst_RowList::rowsThatFitDoNotScroll()
{
    m_window->setFixedSize(400, 9 * RowHeight);
    QApplication::processEvents();
    QVERIFY(!m_list->scrollBar() || m_list->scrollBar()->isHidden());
    QCOMPARE(m_list->scrollOffset(), 0);
    for (int i = 0; i < 9; ++i)
        QCOMPARE(m_rows[i]->geometry(), QRect(0, i * RowHeight, m_list->width(), RowHeight));
    // The window's layout gives the list the height of its shown rows.
    QCOMPARE(m_list->sizeHint().height(), 9 * RowHeight);
}

void tst_RowList::smallWheelStepsAddUp_data()
{
    // Turns of the wheel (angle, touchpad pixels) and the offset after each, in pixels from
    // the top; a notch of 120 scrolls the system's lines (3) of one row each.
    QTest::addColumn<QList<QPoint>>("turns");
    QTest::addColumn<QList<int>>("offsets");
    QTest::newRow("three steps of 40 make a notch")
        << QList<QPoint>{{-40, 0}, {-40, 0}, {-40, 0}}
        << QList<int>{RowHeight, 2 * RowHeight, 3 * RowHeight};
    QTest::newRow("steps of 15 keep their remainder")
        << QList<QPoint>{{-15, 0}, {-15, 0}, {-15, 0}, {-15, 0},
                         {-15, 0}, {-15, 0}, {-15, 0}, {-15, 0}}
        << QList<int>{RowHeight * 3 * 15 / 120,  RowHeight * 3 * 30 / 120,
                      RowHeight * 3 * 45 / 120,  RowHeight * 3 * 60 / 120,
                      RowHeight * 3 * 75 / 120,  RowHeight * 3 * 90 / 120,
                      RowHeight * 3 * 105 / 120, 3 * RowHeight};
    QTest::newRow("a turn back drops the other way's remainder")
        << QList<QPoint>{{-100, 0}, {40, 0}}
        << QList<int>{RowHeight * 3 * 100 / 120, RowHeight * 3 * 100 / 120 - RowHeight};
    QTest::newRow("a touchpad scrolls by its pixels")
        << QList<QPoint>{{-8, -5}, {-8, -5}, {4, 3}} << QList<int>{5, 10, 7};
}

void tst_RowList::smallWheelStepsAddUp()
{
    QFETCH(QList<QPoint>, turns);
    QFETCH(QList<int>, offsets);
    QCOMPARE(QApplication::wheelScrollLines(), 3);
    QVERIFY(m_list->scrollBar() && m_list->scrollBar()->isVisible());
    for (qsizetype i = 0; i < turns.size(); ++i) {
        const QPoint pixels = turns[i].y() ? QPoint(0, turns[i].y()) : QPoint();
        widgettest::turnWheel(m_list, m_list->rect().center(), turns[i].x(), 0, pixels);
        QCOMPARE(m_list->scrollOffset(), offsets[i]);
    }
}

void tst_RowList::theWheelScrollsWithinTheRows()
{
    QScrollBar *bar = m_list->scrollBar();
    QVERIFY(bar && bar->isVisible());
    // Before any scrolling the rows stand one under the other, none squeezed over another.
    for (int i = 0; i < 9; ++i)
        QCOMPARE(m_rows[i]->geometry(), QRect(0, i * RowHeight, m_list->width(), RowHeight));
    QCOMPARE(bar->maximum(), 9 * RowHeight - 200);
    QCOMPARE(bar->geometry().left(), 0);

    widgettest::turnWheel(m_list, -120); // towards the user: down
    const int step = QApplication::wheelScrollLines() * RowHeight;
    QCOMPARE(m_list->scrollOffset(), std::min(step, bar->maximum()));
    QApplication::processEvents();
    QCOMPARE(m_rows[0]->geometry().top(), -m_list->scrollOffset());
    for (int i = 0; i < 5; ++i)
        widgettest::turnWheel(m_list, -120);
    QCOMPARE(m_list->scrollOffset(), bar->maximum());
    QApplication::processEvents();
    QVERIFY2(inView(m_rows[8]), "the last row can be reached");
    widgettest::turnWheel(m_list, 10 * 120);
    QCOMPARE(m_list->scrollOffset(), 0);

    // The scroll bar moves the rows too.
    bar->setValue(50);
    QApplication::processEvents();
    QCOMPARE(m_rows[0]->geometry().top(), -50);
}

void tst_RowList::theFocusIsKeptInView_data()
{
    QTest::addColumn<QList<Qt::Key>>("keys");
    QTest::addColumn<int>("focused");
    using Keys = QList<Qt::Key>;
    QTest::newRow("End") << Keys{Qt::Key_End} << 8;
    QTest::newRow("Down past the panel") << Keys(6, Qt::Key_Down) << 6;
    QTest::newRow("End, then Home") << Keys{Qt::Key_End, Qt::Key_Home} << 0;
    QTest::newRow("End, then up to the top") << (Keys{Qt::Key_End} + Keys(8, Qt::Key_Up)) << 0;
}

void tst_RowList::theFocusIsKeptInView()
{
    QFETCH(QList<Qt::Key>, keys);
    QFETCH(int, focused);
    QVERIFY(m_list->enter());
    for (const Qt::Key key : keys) {
        QTest::keyClick(QApplication::focusWidget(), key);
        QApplication::processEvents();
        QVERIFY2(inView(qobject_cast<TextRow *>(QApplication::focusWidget())),
                 "the focused row is in view");
    }
    QVERIFY(m_rows[focused]->hasFocus());
}

void tst_RowList::anotherSetOfRowsStartsAtTheTop()
{
    widgettest::turnWheel(m_list, -120);
    QVERIFY(m_list->scrollOffset() > 0);
    // Three rows shown instead: they fit, and stand from the top.
    for (int i = 0; i < m_rows.size(); ++i)
        m_rows[i]->setVisible(i >= 9);
    QApplication::processEvents();
    QCOMPARE(m_list->scrollOffset(), 0);
    QVERIFY(m_list->scrollBar()->isHidden());
    QCOMPARE(m_rows[9]->geometry().top(), 0);
}

void tst_RowList::theScrollBarStandsOut()
{
    // The handle against its groove, on the window's light blue, as a person sees it: a
    // contrast of 3 to 1 or more (WCAG's figure for the parts of a control). The style's own
    // bar has 247 on 230, 1.2 to 1.
    QPalette colours = m_window->palette();
    colours.setColor(QPalette::Window, QColor(200, 222, 247));
    m_window->setPalette(colours);
    m_window->setAutoFillBackground(true);
    QScrollBar *bar = m_list->scrollBar();
    QVERIFY(bar && bar->isVisible());
    const QImage image = m_window->grab().toImage();
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.orientation = Qt::Vertical;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.pageStep = bar->pageStep();
    option.singleStep = bar->singleStep();
    const QRect handle = bar->style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                      QStyle::SC_ScrollBarSlider, bar);
    const QPoint handleCentre = bar->mapTo(m_window.get(), handle.center());
    const QPoint groove = bar->mapTo(m_window.get(), QPoint(bar->width() / 2, handle.bottom() + 8));
    const auto luminance = [](QRgb pixel) {
        const auto linear = [](int channel) {
            const qreal c = channel / 255.0;
            return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(pixel)) + 0.7152 * linear(qGreen(pixel)) +
               0.0722 * linear(qBlue(pixel));
    };
    const auto contrast = [&](QRgb a, QRgb b) {
        const qreal la = luminance(a), lb = luminance(b);
        return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
    };
    const qreal ratio = image.devicePixelRatio();
    const auto at = [&](QPoint point) { return image.pixel((QPointF(point) * ratio).toPoint()); };
    QVERIFY2(contrast(at(handleCentre), at(groove)) >= 3,
             qPrintable(QStringLiteral("handle %1 on groove %2")
                            .arg(QColor(at(handleCentre)).name(), QColor(at(groove)).name())));
}

QTEST_MAIN(tst_RowList)
#include "tst_rowlist.moc"
