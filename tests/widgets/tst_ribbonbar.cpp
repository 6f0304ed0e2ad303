// SPDX-License-Identifier: GPL-3.0-or-later
// RibbonBar: pages and tabs, tab changes by mouse and wheel, minimising by double-click,
// the focus on a page that is hidden, the caption band's buttons.

#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RibbonPage.h"
#include "SpinField.h"
#include "ribbontest.h"
#include "widgettest.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>

namespace {

// The ways the shown page can come to be hidden. Each value is one row of
// focusLeavesHiddenPage_data() and one case of the switch in focusLeavesHiddenPage(), so a new
// value needs both.
enum class Hide
{
    ClickTab,
    Wheel,
    Minimise,
    DoubleClick
};

// One page and one tab per title, in this order. The tests index tabs, pages and groups 0 to 2
// directly, so fewer than three titles would put those indexes out of range.
const QStringList Titles = {QString::fromUtf8("محاسبه سن"), QString::fromUtf8("مقطع"),
                            QString::fromUtf8("سوم")};

} // namespace

// Lets Hide be the type of a test data column. It stands outside the unnamed namespace because the
// macro specialises a Qt template, which must be done at global scope.
Q_DECLARE_METATYPE(Hide)

class tst_RibbonBar : public QObject
{
    Q_OBJECT

private slots:
    // Run by QTest before every test function and again before each data row, so no test sees the
    // page, the minimised state or the focus that another left.
    void init();
    void cleanup();

    void pagesBecomeTabs();
    void titleChange();
    void pressChangesTab();
    void pressOnSelectedTab();

    void wheelTurnsPages_data();
    void wheelTurnsPages();
    void tiltWheelOverTabs();

    void doubleClickMinimises();
    void doubleClickReleaseOffTabs();
    void pressWhileMinimised();
    void setMinimized();

    void focusLeavesHiddenPage_data();
    void focusLeavesHiddenPage();
    void focusOnOtherPageStays();

    void helpButton();
    void closeButton();
    void accessibleNames();

private:
    // The point is in the tab bar's own coordinates, so it is only right for events sent to
    // tabBar(), not to the bar or the window.
    QPoint tabCentre(int index) const { return m_bar->tabBar()->tabRect(index).center(); }
    /// A person's double-click on a tab: press, release, double-click, release.
    void doubleClickTab(int index, QPoint releaseAt);

    // Owns the window under test. The pointers below are set by init() from the same window and
    // are not to be used after cleanup() has reset it.
    std::unique_ptr<QWidget> m_window;
    RibbonBar *m_bar = nullptr;
    // m_pages and m_groups run in parallel: m_groups[i] is the group on m_pages[i], which the
    // wheel test relies on when it looks up both with the current index.
    QList<RibbonPage *> m_pages;
    QList<RibbonGroup *> m_groups;
    SpinField *m_field = nullptr;      // on the first page
    SpinField *m_otherField = nullptr; // on the second page
    QLineEdit *m_outside = nullptr;    // below the bar
};

// Builds the window with a year field on each of the first two pages and a button on the third,
// then shows it. The window must be active, not merely exposed, since the focus tests ask
// hasFocus(), which is true only in the active window.
void tst_RibbonBar::init()
{
    ribbontest::RibbonWindow made = ribbontest::makeRibbonWindow(Titles);
    m_window = std::move(made.window);
    m_bar = made.bar;
    m_pages = made.pages;
    m_groups = made.groups;
    m_field = ribbontest::addYearField(m_groups[0]);
    m_otherField = ribbontest::addYearField(m_groups[1]);
    m_outside = made.outside;
    // The third page needs an item too: wheelTurnsPages() takes items().first() of the current
    // group, and its turns reach page 2.
    auto *button = new RibbonItem(m_groups[2]);
    m_groups[2]->addItem(button);
    button->setCaption(QString::fromUtf8("محاسبه"));
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_RibbonBar::cleanup()
{
    m_window.reset();
}

// Sends the four events one at a time, the first three at the tab's centre. Only the last release
// goes to releaseAt, also in the tab bar's coordinates, so a caller can let the button go away
// from the tabs.
void tst_RibbonBar::doubleClickTab(int index, QPoint releaseAt)
{
    QTabBar *tabs = m_bar->tabBar();
    const QPoint at = tabCentre(index);
    QTest::mousePress(tabs, Qt::LeftButton, {}, at);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, at);
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, at);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, releaseAt);
}

void tst_RibbonBar::pagesBecomeTabs()
{
    QCOMPARE(m_bar->pages(), m_pages);
    QCOMPARE(m_bar->tabBar()->count(), Titles.size());
    for (int i = 0; i < Titles.size(); ++i)
        QCOMPARE(m_bar->tabBar()->tabText(i), Titles[i]);
    QCOMPARE(m_bar->currentIndex(), 0);
    QVERIFY(m_pages[0]->isVisible());
    QVERIFY(!m_pages[1]->isVisible());
    QVERIFY(!m_pages[2]->isVisible());
    // The open bar is 143 high: the page starts at y 50 and is 93 high, and 50 + 93 = 143.
    // Minimised, only the upper 50 remain, which is the height the other tests expect.
    QCOMPARE(m_bar->height(), 143);
    QCOMPARE(QRect(m_pages[0]->mapTo(m_bar, QPoint()), m_pages[0]->size()), QRect(0, 50, 705, 93));
    QVERIFY(!m_bar->isMinimized());
    // The tabs never take the focus on a click, so where the focus goes when a page is hidden is
    // decided by the bar and not by the tab bar.
    QCOMPARE(m_bar->tabBar()->focusPolicy(), Qt::NoFocus);

    // A page made elsewhere and moved into the bar is no tab.
    auto *stray = new RibbonPage;
    stray->setParent(m_bar);
    QCOMPARE(m_bar->tabBar()->count(), Titles.size());

    // Added, the page becomes the last tab, shown in the bar's stack, and a group made with no
    // parent joins the page's row of groups.
    stray->setTitle(QStringLiteral("stray"));
    m_bar->addPage(stray);
    QCOMPARE(m_bar->tabBar()->count(), Titles.size() + 1);
    QCOMPARE(m_bar->tabBar()->tabText(int(Titles.size())), QStringLiteral("stray"));
    QVERIFY(m_bar->isAncestorOf(stray));
    auto *group = new RibbonGroup;
    stray->addGroup(group);
    QCOMPARE(group->parentWidget(), stray);
    m_bar->chooseTab(int(Titles.size()));
    QVERIFY(stray->isVisible());
    QVERIFY(group->isVisible());
}

// A title set after the page was added reaches its own tab only, and is not taken for a change of
// tab.
void tst_RibbonBar::titleChange()
{
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);
    m_pages[1]->setTitle("renamed");
    QCOMPARE(m_bar->tabBar()->tabText(1), QString("renamed"));
    QCOMPARE(m_bar->tabBar()->tabText(0), Titles[0]);
    QCOMPARE(tabChanged.count(), 0);
}

void tst_RibbonBar::pressChangesTab()
{
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);
    QTabBar *tabs = m_bar->tabBar();

    // The press alone changes the page and reports it; the release that follows must not report it
    // a second time.
    QTest::mousePress(tabs, Qt::LeftButton, {}, tabCentre(1));
    QCOMPARE(m_bar->currentIndex(), 1);
    QCOMPARE(tabChanged.count(), 1);
    QCOMPARE(tabChanged.at(0).at(0).toInt(), 1);
    QVERIFY(m_pages[1]->isVisible());
    QVERIFY(!m_pages[0]->isVisible());
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabCentre(1));
    QCOMPARE(tabChanged.count(), 1);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabCentre(2));
    QCOMPARE(m_bar->currentIndex(), 2);
    QCOMPARE(tabChanged.count(), 2);
    QCOMPARE(tabChanged.at(1).at(0).toInt(), 2);

    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabCentre(0));
    QCOMPARE(m_bar->currentIndex(), 0);
    QCOMPARE(tabChanged.count(), 3);
    QCOMPARE(tabChanged.at(2).at(0).toInt(), 0);

    // Changing the page from code reports nothing.
    m_bar->setCurrentIndex(2);
    QCOMPARE(m_bar->currentIndex(), 2);
    QVERIFY(m_pages[2]->isVisible());
    QCOMPARE(tabChanged.count(), 3);
}

// While the bar is open, a single click on the selected tab neither reports nor minimises. The
// same press on a minimised bar is reported, as pressWhileMinimised() checks.
void tst_RibbonBar::pressOnSelectedTab()
{
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);
    QSignalSpy minimizedChanged(m_bar, &RibbonBar::minimizedChanged);
    QTest::mouseClick(m_bar->tabBar(), Qt::LeftButton, {}, tabCentre(0));
    QCOMPARE(m_bar->currentIndex(), 0);
    QCOMPARE(tabChanged.count(), 0);
    QCOMPARE(minimizedChanged.count(), 0);

    // A press the tab bar did not turn into a change (the right button) leaves no trace.
    QTest::mouseClick(m_bar->tabBar(), Qt::RightButton, {}, tabCentre(1));
    QCOMPARE(m_bar->currentIndex(), 0);
    QCOMPARE(tabChanged.count(), 0);
}

// The strings are matched one by one in the turn lambda of the test. "bar" has no comparison of
// its own there: it is what the last else stands for, so a misspelt row would quietly test the
// caption band instead.
void tst_RibbonBar::wheelTurnsPages_data()
{
    QTest::addColumn<QString>("over");
    QTest::newRow("page") << "page";
    QTest::newRow("group") << "group";
    QTest::newRow("item") << "item";
    QTest::newRow("tab bar") << "tabs";
    QTest::newRow("caption band") << "bar";
}

void tst_RibbonBar::wheelTurnsPages()
{
    QFETCH(QString, over);
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);

    // The target on the current page, found again after each turn.
    auto turn = [&](int angle) {
        const int current = m_bar->currentIndex();
        RibbonPage *page = m_pages[current];
        RibbonGroup *group = m_groups[current];
        if (over == "page")
            widgettest::turnWheel(page, QPoint(page->width() - 10, 40), angle);
        else if (over == "group")
            widgettest::turnWheel(group, QPoint(group->width() / 2, group->height() - 5), angle);
        else if (over == "item")
            widgettest::turnWheel(group->items().first(), QPoint(3, 3), angle);
        else if (over == "tabs")
            widgettest::turnWheel(m_bar->tabBar(), tabCentre(1), angle);
        else
            widgettest::turnWheel(m_bar, QPoint(300, 10), angle);
    };

    // One notch of 120 turns one page and the ends do not wrap. From page 0, three turns of -120
    // give 1, 2 and 2 again; three of 120 give 1, 0 and 0 again. The last -120 must give 1 at
    // once: the turn refused at the end leaves nothing to be made up first.
    QList<int> visited;
    for (const int angle : {-120, -120, -120, 120, 120, 120, -120}) {
        turn(angle);
        visited << m_bar->currentIndex();
        for (int i = 0; i < m_pages.size(); ++i)
            QCOMPARE(m_pages[i]->isVisible(), i == m_bar->currentIndex());
    }
    QCOMPARE(visited, (QList<int>{1, 2, 2, 1, 0, 0, 1}));
    // Seven turns, five of them changing the page, and no signal: tabChanged is for presses on
    // tabs, not for the wheel.
    QCOMPARE(tabChanged.count(), 0);

    // A later click on the current tab reports nothing either.
    QTest::mouseClick(m_bar->tabBar(), Qt::LeftButton, {}, tabCentre(1));
    QCOMPARE(tabChanged.count(), 0);
}

void tst_RibbonBar::tiltWheelOverTabs()
{
    // A sideways wheel over the tab bar turns its tabs (QTabBar does it), still silently,
    // also after a press that changed no tab (the right button on another tab).
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);
    QTest::mouseClick(m_bar->tabBar(), Qt::RightButton, {}, tabCentre(1));
    QCOMPARE(m_bar->currentIndex(), 0);
    // The last argument is the sideways angle, with the upright one at 0. Here -120 goes to the
    // next tab and 120 back, as with the upright wheel.
    widgettest::turnWheel(m_bar->tabBar(), tabCentre(0), 0, -120);
    QCOMPARE(m_bar->currentIndex(), 1);
    QVERIFY(m_pages[1]->isVisible());
    widgettest::turnWheel(m_bar->tabBar(), tabCentre(1), 0, 120);
    QCOMPARE(m_bar->currentIndex(), 0);
    QCOMPARE(tabChanged.count(), 0);

    // Sideways over the rest of the bar, the wheel changes nothing.
    widgettest::turnWheel(m_groups[0], QPoint(5, 5), 0, -120);
    QCOMPARE(m_bar->currentIndex(), 0);
    QCOMPARE(tabChanged.count(), 0);
}

// Follows one double-click event by event on the selected tab, since the two signals come at
// different moments: minimizedChanged with the double-click itself, tabChanged only with the
// release after it.
void tst_RibbonBar::doubleClickMinimises()
{
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);
    QSignalSpy minimizedChanged(m_bar, &RibbonBar::minimizedChanged);
    QTabBar *tabs = m_bar->tabBar();
    const QPoint at = tabCentre(0);

    QTest::mousePress(tabs, Qt::LeftButton, {}, at);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, at);
    QCOMPARE(tabChanged.count(), 0);
    QCOMPARE(minimizedChanged.count(), 0);

    QTest::mouseDClick(tabs, Qt::LeftButton, {}, at);
    QCOMPARE(minimizedChanged.count(), 1);
    QCOMPARE(minimizedChanged.at(0).at(0).toBool(), true);
    QVERIFY(m_bar->isMinimized());
    QVERIFY(!m_pages[0]->isVisible());
    QCOMPARE(m_bar->height(), 50);
    QCOMPARE(m_bar->currentIndex(), 0);
    QCOMPARE(tabChanged.count(), 0);

    QTest::mouseRelease(tabs, Qt::LeftButton, {}, at);
    // The release that ends the double-click reports the tab under it, though the current index
    // was 0 all along. A listener therefore hears tabChanged after the bar has already minimised.
    QCOMPARE(tabChanged.count(), 1);
    QCOMPARE(tabChanged.at(0).at(0).toInt(), 0);
    QCOMPARE(minimizedChanged.count(), 1);

    // A later plain click on another tab is a tab change, and the bar stays minimised.
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabCentre(1));
    QCOMPARE(tabChanged.count(), 2);
    QCOMPARE(tabChanged.at(1).at(0).toInt(), 1);
    QVERIFY(m_bar->isMinimized());
    QVERIFY(!m_pages[1]->isVisible());
    QCOMPARE(m_bar->height(), 50);

    // On a tab that was not selected, the double-click's first press selects it (a tab
    // change), so the double-click itself meets the selected tab and minimises.
    m_bar->setMinimized(false);
    // Opening the bar has just sent minimizedChanged, so both spies are emptied to count the next
    // double-click alone.
    minimizedChanged.clear();
    tabChanged.clear();
    doubleClickTab(2, tabCentre(2));
    QCOMPARE(m_bar->currentIndex(), 2);
    QVERIFY(m_bar->isMinimized());
    QCOMPARE(minimizedChanged.count(), 1);
    // Two reports of tab 2: the first from the press that selected it, the second from the release
    // that ended the double-click.
    QCOMPARE(tabChanged.count(), 2);
    QCOMPARE(tabChanged.at(0).at(0).toInt(), 2);
    QCOMPARE(tabChanged.at(1).at(0).toInt(), 2);
}

void tst_RibbonBar::doubleClickReleaseOffTabs()
{
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);
    QTabBar *tabs = m_bar->tabBar();
    // Fifty pixels past the tab bar's right edge. The next check makes sure that no tab lies
    // there, as otherwise the release would be reported and the test would prove nothing.
    const QPoint off(tabs->width() + 50, tabs->height() / 2);
    QCOMPARE(tabs->tabAt(off), -1);
    doubleClickTab(0, off);
    QVERIFY(m_bar->isMinimized());
    // Nothing is reported at all: the first press met the tab already selected, and the last
    // release had no tab under it.
    QCOMPARE(tabChanged.count(), 0);

    // The next release, over a tab, belongs to no double-click.
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabCentre(0));
    QCOMPARE(tabChanged.count(), 0);
}

void tst_RibbonBar::pressWhileMinimised()
{
    // Minimised before any press, so that tab 0 is both the selected tab and one whose page is
    // hidden. Pressing it must then be reported, or a listener could not open the bar again on the
    // same page.
    m_bar->setMinimized(true);
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);
    QTabBar *tabs = m_bar->tabBar();

    QTest::mousePress(tabs, Qt::LeftButton, {}, tabCentre(0));
    QCOMPARE(tabChanged.count(), 1);
    QCOMPARE(tabChanged.at(0).at(0).toInt(), 0);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabCentre(0));
    QCOMPARE(tabChanged.count(), 1);

    QTest::mousePress(tabs, Qt::LeftButton, {}, tabCentre(2));
    QCOMPARE(tabChanged.count(), 2);
    QCOMPARE(tabChanged.at(1).at(0).toInt(), 2);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, tabCentre(2));
    QCOMPARE(tabChanged.count(), 2);
    QVERIFY(m_bar->isMinimized());
    // The index has moved to 2, yet no page may show: choosing a tab does not open the bar by
    // itself, that is left to whoever hears tabChanged.
    for (RibbonPage *page : std::as_const(m_pages))
        QVERIFY(!page->isVisible());

    // The form's answer to tabChanged: the bar opens again on the clicked page.
    connect(m_bar, &RibbonBar::tabChanged, m_bar, [this] { m_bar->setMinimized(false); });
    // Tab 2 is still the current one, so the click below changes no index. It is reported only
    // because the bar is minimised, and the handler opens it during the press.
    m_bar->setMinimized(true);
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabCentre(2));
    QVERIFY(!m_bar->isMinimized());
    QVERIFY(m_pages[2]->isVisible());
    QCOMPARE(m_bar->height(), 143);
}

void tst_RibbonBar::setMinimized()
{
    QSignalSpy minimizedChanged(m_bar, &RibbonBar::minimizedChanged);
    m_bar->setMinimized(true);
    // The second call asks for the state the bar already has, and must send no second signal.
    m_bar->setMinimized(true);
    QCOMPARE(minimizedChanged.count(), 1);
    QCOMPARE(m_bar->height(), 50);
    // The size hint has to shrink with the bar, as a layout goes by it when it shares out the
    // space.
    QCOMPARE(m_bar->sizeHint().height(), 50);
    QVERIFY(!m_pages[0]->isVisible());

    // A page chosen while minimised is remembered but stays hidden. When the bar opens below, page
    // 1 is shown and not page 0, which was open before.
    m_bar->setCurrentIndex(1);
    QVERIFY(!m_pages[1]->isVisible());

    m_bar->setMinimized(false);
    QCOMPARE(minimizedChanged.count(), 2);
    QCOMPARE(minimizedChanged.at(1).at(0).toBool(), false);
    QCOMPARE(m_bar->height(), 143);
    QVERIFY(m_pages[1]->isVisible());
    QVERIFY(!m_pages[0]->isVisible());
}

void tst_RibbonBar::focusLeavesHiddenPage_data()
{
    QTest::addColumn<Hide>("how");
    QTest::newRow("tab click") << Hide::ClickTab;
    QTest::newRow("wheel") << Hide::Wheel;
    QTest::newRow("minimise") << Hide::Minimise;
    QTest::newRow("double-click") << Hide::DoubleClick;
}

// Puts the focus in the first page's field, hides that page in the way of the row, and checks that
// the window itself takes the focus and that the field was properly left, once.
void tst_RibbonBar::focusLeavesHiddenPage()
{
    QFETCH(Hide, how);
    m_field->setFocus(Qt::TabFocusReason);
    QVERIFY(m_field->lineEdit()->hasFocus());
    // A text the field does not keep: on leaving, it becomes 1394, as the last check expects.
    m_field->setText("2000");
    QStringList textsAtExit;
    // The text is taken at the moment of the signal, to show that the field has already corrected
    // it when exited is sent; reading it afterwards would not tell the order.
    connect(m_field, &SpinField::exited, this, [&] { textsAtExit << m_field->text(); });

    switch (how) {
    case Hide::ClickTab:
        QTest::mouseClick(m_bar->tabBar(), Qt::LeftButton, {}, tabCentre(1));
        QCOMPARE(m_bar->currentIndex(), 1);
        break;
    case Hide::Wheel:
        widgettest::turnWheel(m_groups[0], QPoint(5, 5), -120);
        QCOMPARE(m_bar->currentIndex(), 1);
        break;
    case Hide::Minimise:
        m_bar->setMinimized(true);
        break;
    case Hide::DoubleClick:
        doubleClickTab(0, tabCentre(0));
        QVERIFY(m_bar->isMinimized());
        break;
    }
    QVERIFY(!m_field->isVisible());
    // The focus goes to the window and not on to another field, such as the one below the bar,
    // where the next keys typed would land unasked.
    QCOMPARE(QApplication::focusWidget(), m_window.get());
    QVERIFY(m_window->hasFocus());
    // Comparing the whole list checks two things: exited came exactly once, and the text was 1394
    // by then.
    QCOMPARE(textsAtExit, QStringList{"1394"});
}

void tst_RibbonBar::focusOnOtherPageStays()
{
    // The focus outside the bar stays where it is when pages change.
    m_outside->setFocus(Qt::OtherFocusReason);
    QSignalSpy exited(m_field, &SpinField::exited);
    QTest::mouseClick(m_bar->tabBar(), Qt::LeftButton, {}, tabCentre(1));
    m_bar->setMinimized(true);
    m_bar->setMinimized(false);
    QVERIFY(m_outside->hasFocus());

    // A field on the page that is shown keeps the focus when the bar changes nothing.
    m_otherField->setFocus(Qt::OtherFocusReason);
    QSignalSpy otherExited(m_otherField, &SpinField::exited);
    // Page 1 is current since the click above, so this call changes nothing and must not take the
    // focus from the field shown there.
    m_bar->setCurrentIndex(1);
    QVERIFY(m_otherField->lineEdit()->hasFocus());
    QCOMPARE(otherExited.count(), 0);
    QCOMPARE(exited.count(), 0);
}

void tst_RibbonBar::helpButton()
{
    QToolButton *help = m_bar->helpButton();
    QCOMPARE(help->size(), QSize(22, 22));
    QVERIFY(help->isVisible());
    QCOMPARE(help->focusPolicy(), Qt::NoFocus);
    // At the right end of the tab row.
    QVERIFY(help->geometry().top() >= RibbonBar::CaptionHeight);
    // QRect::bottom() is the last row inside the button, hence the strict comparison: the button
    // may touch the end of the tab row but not pass it.
    QVERIFY(help->geometry().bottom() < RibbonBar::CaptionHeight + RibbonBar::TabRowHeight);
    QVERIFY(help->geometry().right() >= m_bar->width() - 10);

    QSignalSpy clicked(m_bar, &RibbonBar::helpButtonClicked);
    QSignalSpy tabChanged(m_bar, &RibbonBar::tabChanged);
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QCOMPARE(tabChanged.count(), 0);

    // Minimised, it is still there.
    m_bar->setMinimized(true);
    QVERIFY(help->isVisible());
    QTest::mouseClick(help, Qt::LeftButton);
    QCOMPARE(clicked.count(), 2);
}

// The window is hidden by the click but still exists, and is asked once more below. It must not be
// set to delete itself on closing, since m_window owns it and cleanup() destroys it.
void tst_RibbonBar::closeButton()
{
    QVERIFY(m_window->isVisible());
    QCOMPARE(m_bar->closeButton()->focusPolicy(), Qt::NoFocus);
    QTest::mouseClick(m_bar->closeButton(), Qt::LeftButton);
    QVERIFY(!m_window->isVisible());
}

// Checks each name twice, as the widget's property and as the accessibility interface gives it,
// which is what a screen reader gets.
void tst_RibbonBar::accessibleNames()
{
    const QList<std::pair<QToolButton *, QString>> buttons = {
        {m_bar->helpButton(), QString::fromUtf8("راهنما")},
        {m_bar->minimizeButton(), QString::fromUtf8("کوچک کردن")},
        {m_bar->closeButton(), QString::fromUtf8("بستن")},
    };
    for (const auto &[button, name] : buttons) {
        QCOMPARE(button->accessibleName(), name);
        // The interface belongs to Qt's accessibility cache and is not deleted here. It can be
        // null, so it is checked before use; a failed QVERIFY leaves the test function at once.
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(button);
        QVERIFY(iface);
        QCOMPARE(iface->text(QAccessible::Name), name);
        QCOMPARE(iface->role(), QAccessible::Button);
    }
}

// Makes the main() that runs the private slots as tests. The moc file is included after it because
// the class with Q_OBJECT is defined in a source file and not in a header.
QTEST_MAIN(tst_RibbonBar)
#include "tst_ribbonbar.moc"
