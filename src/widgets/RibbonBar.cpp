// SPDX-License-Identifier: GPL-3.0-or-later
#include "RibbonBar.h"

#include "GlyphButton.h"
#include "RibbonCaption.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RibbonPage.h"

#include <QAction>
#include <QApplication>
#include <QHBoxLayout>
#include <QMouseEvent>
#include <QPainter>
#include <QStackedWidget>
#include <QTabBar>
#include <QVBoxLayout>

#include <functional>

namespace {

// Keys are made when used: a standard key needs the platform's key bindings.
QKeySequence helpKey()
{
    return QKeySequence(QKeySequence::HelpContents);
}
const QKeySequence PreviousTabKey(Qt::CTRL | Qt::Key_PageUp);
const QKeySequence NextTabKey(Qt::CTRL | Qt::Key_PageDown);
const QKeySequence MinimizeKey(Qt::CTRL | Qt::Key_F1);

// Keys are named as printed on the keyboard, in whatever language Qt's own texts are.
QString keyText(const QKeySequence &key)
{
    return key.toString(QKeySequence::PortableText);
}

/// Names a button for a screen reader; its tooltip shows the name and the button's key.
void nameButton(QToolButton *button, const QString &name)
{
    button->setAccessibleName(name);
    // The shortcut is read here and not followed afterwards, so a button needs its key set before
    // it is named.
    const QKeySequence key = button->shortcut();
    if (key.isEmpty())
        button->setToolTip(name);
    else if (name.isEmpty())
        button->setToolTip(keyText(key));
    else
        button->setToolTip(QStringLiteral("%1 (%2)").arg(name, keyText(key)));
}

// A window-wide key of the bar's own.
void addKey(QWidget *bar, const QKeySequence &key, std::function<void()> run)
{
    auto *action = new QAction(bar);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, bar, std::move(run));
    // A QAction's shortcut works only once the action belongs to a widget; with the window
    // context, the key then acts wherever the focus is in the bar's window.
    bar->addAction(action);
}

} // namespace

// The tab bar holds the current index, and m_pages, m_pageFocus and the stack follow it. A change
// of tab arrives through currentChanged, whoever caused it; m_clickChangesTab, set just before by
// a click or chooseTab(), decides whether tabChanged is emitted as well.
RibbonBar::RibbonBar(QWidget *parent)
    : QWidget(parent), m_caption(new RibbonCaption(this)), m_tabs(new QTabBar(this)),
      m_help(new GlyphButton(this, GlyphButton::Glyph::Help)), m_stack(new QStackedWidget(this))
{
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setLayoutDirection(Qt::LeftToRight);
    m_tabs->setFixedHeight(TabRowHeight);
    // The filter sees the tab bar's mouse events before the tab bar does, so tabBarMouseEvent()
    // can set its flag before a press changes the tab.
    m_tabs->installEventFilter(this);
    m_help->setFixedSize(HelpButtonSize, HelpButtonSize);
    m_help->setShortcut(helpKey());
    nameButton(m_help, QString());
    m_stack->setFixedHeight(m_pageHeight);

    auto *rows = new QVBoxLayout(this);
    rows->setContentsMargins(0, 0, 0, 0);
    rows->setSpacing(0);
    rows->addWidget(m_caption);
    auto *tabRow = new QHBoxLayout;
    tabRow->setContentsMargins(6, 0, 3, 0);
    tabRow->addWidget(m_tabs);
    tabRow->addStretch(1);
    tabRow->addWidget(m_help, 0, Qt::AlignVCenter);
    rows->addLayout(tabRow);
    rows->addWidget(m_stack);
    rows->addStretch(1);
    setFixedHeight(sizeHint().height());

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        // The page is switched before the signal goes out, so a handler of tabChanged finds the
        // new page in place. The exchange clears the flag, so one click accounts for one change.
        showCurrentPage(index);
        if (std::exchange(m_clickChangesTab, false))
            emit tabChanged(index);
    });
    connect(m_help, &QToolButton::clicked, this, &RibbonBar::helpButtonClicked);
    // Each page remembers the control of it that had the focus last, wherever the focus
    // went from there, to give it back when a key shows the page again.
    m_focusWatch =
        connect(qApp, &QApplication::focusChanged, this, [this](QWidget *old, QWidget *now) {
            // A move between two controls of the same page records nothing. Leaving the page does,
            // also when no widget gets the focus and now is null.
            for (qsizetype i = 0; i < m_pages.size(); ++i)
                if (old && m_pages[i]->isAncestorOf(old) && !(now && m_pages[i]->isAncestorOf(now)))
                    m_pageFocus[i] = old;
        });
    addKey(this, PreviousTabKey, [this] { chooseTabByKey(currentIndex() - 1); });
    addKey(this, NextTabKey, [this] { chooseTabByKey(currentIndex() + 1); });
    addKey(this, MinimizeKey, [this] { minimizeByKey(); });
}

RibbonBar::~RibbonBar()
{
    // The pages go with the bar's children, after its own members: focus changes then must
    // not reach the list of pages.
    disconnect(m_focusWatch);
}

void RibbonBar::addPage(RibbonPage *page)
{
    m_pages.append(page);
    m_pageFocus.append(nullptr);
    m_stack->addWidget(page);
    const int index = m_tabs->addTab(page->title());
    m_tabs->setTabToolTip(
        index, QStringLiteral("%1 / %2, %3")
                   .arg(keyText(PreviousTabKey), keyText(NextTabKey), keyText(MinimizeKey)));
    connect(page, &RibbonPage::titleChanged, this, [this, page](const QString &title) {
        m_tabs->setTabText(int(m_pages.indexOf(page)), title);
    });
    // A tab bar not shown yet keeps its new size from its layout (QTabBar tells it only while
    // shown), and a page added with its title would leave the tab row too narrow.
    m_tabs->updateGeometry();
    showCurrentPage(m_tabs->currentIndex());
}

int RibbonBar::currentIndex() const
{
    return m_tabs->currentIndex();
}

void RibbonBar::setCurrentIndex(int index)
{
    // Drops a flag that a press may have left set, so a change made through here never emits
    // tabChanged.
    m_clickChangesTab = false;
    m_tabs->setCurrentIndex(index);
}

void RibbonBar::chooseTab(int index)
{
    if (index < 0 || index >= m_tabs->count())
        return;
    // Setting the tab that is already current would emit no currentChanged, so a minimized bar
    // reports the choice directly; with the pages shown, there is nothing to report.
    if (index == currentIndex()) {
        if (m_minimized)
            emit tabChanged(index);
        return;
    }
    m_clickChangesTab = true;
    m_tabs->setCurrentIndex(index);
}

void RibbonBar::chooseTabByKey(int index)
{
    // The keys stop at both ends instead of wrapping: on tab 0, the previous-tab key asks for -1
    // and nothing happens.
    if (index < 0 || index >= m_tabs->count() || index == currentIndex())
        return;
    chooseTab(index);
    focusCurrentPage();
}

void RibbonBar::minimizeByKey()
{
    if (m_minimized) {
        // The focus goes back to the page the key took it from; elsewhere it stays.
        const QWidget *focus = QApplication::focusWidget();
        // The bar is restored first because focusCurrentPage() returns at once while it is
        // minimized. A focus on the window itself counts as none, since that is where
        // releaseFocusFrom() puts it.
        setMinimized(false);
        if (std::exchange(m_focusLeftByKey, false) || !focus || focus->isWindow())
            focusCurrentPage();
        return;
    }
    const int current = currentIndex();
    const QWidget *focus = QApplication::focusWidget();
    // Worked out before minimizing, because setMinimized() moves the focus off the page and the
    // answer would then be no.
    m_focusLeftByKey = current >= 0 && focus && m_pages[current]->isAncestorOf(focus);
    setMinimized(true);
    if (m_focusLeftByKey)
        emit focusLeftByKey();
}

void RibbonBar::focusCurrentPage()
{
    const int index = currentIndex();
    if (m_minimized || index < 0 || index >= m_pages.size())
        return;
    RibbonPage *page = m_pages[index];
    QWidget *target = m_pageFocus[index];
    // A radio group is entered at its marked item, wherever the focus was in it before.
    if (!target || !page->isAncestorOf(target) || !target->isVisible() || !target->isEnabled() ||
        qobject_cast<RibbonItem *>(target)) {
        target = nullptr;
        for (RibbonGroup *group : page->groups())
            if ((target = group->markedItem()))
                break;
    }
    // Reached when the remembered control is unusable and no group has a marked item. The search
    // goes in the order of the child objects, not the window's Tab chain; if it finds nothing, the
    // focus stays where it is.
    if (!target) {
        // The page's first Tab stop.
        for (QWidget *w : page->findChildren<QWidget *>()) {
            if ((w->focusPolicy() & Qt::TabFocus) && w->isVisible() && w->isEnabled()) {
                target = w;
                break;
            }
        }
    }
    if (target)
        target->setFocus(Qt::ShortcutFocusReason);
}

void RibbonBar::setMinimized(bool minimized)
{
    if (minimized == m_minimized)
        return;
    // The focus leaves the page before the stack is hidden; Qt would otherwise pass it from the
    // hidden control to the next one in the Tab chain.
    const int current = currentIndex();
    if (minimized && current >= 0)
        releaseFocusFrom(m_pages[current]);
    // Set before the next two calls, since showCurrentPage() and sizeHint() both read it.
    m_minimized = minimized;
    showCurrentPage(current);
    setFixedHeight(sizeHint().height());
    emit minimizedChanged(minimized);
}

void RibbonBar::setPageHeight(int height)
{
    m_pageHeight = height;
    // While the bar is minimized, this changes only the hidden stack; the new height counts in
    // sizeHint() once the bar is restored.
    m_stack->setFixedHeight(height);
    setFixedHeight(sizeHint().height());
}

QString RibbonBar::helpButtonName() const
{
    return m_help->accessibleName();
}

void RibbonBar::setHelpButtonName(const QString &name)
{
    nameButton(m_help, name);
}

QString RibbonBar::minimizeButtonName() const
{
    return minimizeButton()->accessibleName();
}

void RibbonBar::setMinimizeButtonName(const QString &name)
{
    nameButton(minimizeButton(), name);
}

QString RibbonBar::closeButtonName() const
{
    return closeButton()->accessibleName();
}

void RibbonBar::setCloseButtonName(const QString &name)
{
    nameButton(closeButton(), name);
}

QToolButton *RibbonBar::minimizeButton() const
{
    return m_caption->minimizeButton();
}

QToolButton *RibbonBar::closeButton() const
{
    return m_caption->closeButton();
}

QSize RibbonBar::sizeHint() const
{
    // The height is summed from the rows, not asked of the layout, so it is right as soon as
    // m_minimized or m_pageHeight changes.
    return {QWidget::sizeHint().width(),
            CaptionHeight + TabRowHeight + (m_minimized ? 0 : m_pageHeight)};
}

void RibbonBar::releaseFocusFrom(RibbonPage *page)
{
    // Moving the focus to the window also triggers the focusChanged handler, which is how the page
    // remembers the control it lost.
    QWidget *focus = QApplication::focusWidget();
    if (focus && page->isAncestorOf(focus))
        window()->setFocus(Qt::OtherFocusReason);
}

void RibbonBar::showCurrentPage(int index)
{
    // Pages about to be hidden give up the focus before the stack switches, for the same reason as
    // in setMinimized().
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        if (i != index && m_pages[i]->isVisible())
            releaseFocusFrom(m_pages[i]);
    if (index >= 0 && index < m_pages.size()) {
        m_stack->setCurrentWidget(m_pages[index]);
    }
    m_stack->setVisible(!m_minimized);
}

bool RibbonBar::tabBarMouseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const int index = m_tabs->tabAt(event->position().toPoint());
    // Only a left press (or double-click) on another tab is a click that changes it; the flag
    // is set for that press alone, so a later change by the wheel is never taken for one.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_clickChangesTab = index >= 0 && index != m_tabs->currentIndex();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        // Pressing the current tab changes no index, so currentChanged stays silent and a
        // minimized bar has to report the press itself.
        if (index >= 0 && index == m_tabs->currentIndex() && m_minimized)
            emit tabChanged(index);
        return false;
    case QEvent::MouseButtonDblClick:
        if (index >= 0 && index == m_tabs->currentIndex()) {
            // The first press of a double-click has already made its tab current, so
            // double-clicking another tab ends here too. Returning true keeps the event from the
            // tab bar; tabChanged waits for the release.
            setMinimized(true);
            m_awaitDoubleClickRelease = true;
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
        // The exchange comes first in the condition, so the flag is cleared even when the release
        // lands beside the tabs (index -1) and cannot carry over to a later click.
        if (std::exchange(m_awaitDoubleClickRelease, false) && index >= 0)
            emit tabChanged(index);
        return false;
    default:
        return false;
    }
}

bool RibbonBar::eventFilter(QObject *watched, QEvent *event)
{
    if (watched == m_tabs) {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
        case QEvent::MouseButtonRelease:
            return tabBarMouseEvent(static_cast<QMouseEvent *>(event));
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.fillRect(0, CaptionHeight, width(), TabRowHeight, QColor(191, 219, 255));
    if (!m_minimized) {
        // The stack's own geometry places the gradient, so it follows the page height.
        const QRect pages = m_stack->geometry();
        QLinearGradient page(0, pages.top(), 0, pages.bottom());
        page.setColorAt(0, QColor(219, 231, 247));
        page.setColorAt(1, QColor(199, 216, 237));
        painter.fillRect(pages, page);
    }
    // Drawn last, on the bottom pixel row, so that the fills above do not cover the line.
    painter.setPen(QColor(141, 178, 227));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void RibbonBar::wheelEvent(QWheelEvent *event)
{
    // Turning the wheel up goes to the previous tab: a delta of 120 on tab 2 leads to tab 1. A
    // purely horizontal turn has a vertical delta of 0 and is ruled out below.
    const int step = event->angleDelta().y() > 0 ? -1 : 1;
    const int next = std::clamp(currentIndex() + step, 0, int(m_pages.size()) - 1);
    if (event->angleDelta().y() != 0 && next != currentIndex())
        setCurrentIndex(next);
    event->accept();
}
