// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ribbon that replaces a frameless window's title bar: a caption band (RibbonCaption) with
// the window's title and its minimise and close buttons, a row of tabs with a help button at
// its right end, and the pages below in a stack. The bar can be minimised to its caption band
// and tab row.
//
// Tab changes by the mouse are reported (tabChanged); the wheel turns pages silently. The
// keyboard has the desktop's keys: F1 presses the help button, Ctrl+PageUp and
// Ctrl+PageDown choose the previous or next tab as a click does, and Ctrl+F1 minimises or
// restores the bar. A page shown by a tab key takes the focus, and so does the page that
// Ctrl+F1 took it from when it restores the bar: the control of it that had the focus last,
// or its marked radio item, or its first field. The buttons' names, which a screen reader reads and
// their tooltips show before their keys, are properties, as is the height of the pages.

#include "RibbonCaption.h"

#include <QPointer>
#include <QWidget>

class QStackedWidget;
class QTabBar;
class QToolButton;
class RibbonPage;

class RibbonBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool minimized READ isMinimized WRITE setMinimized NOTIFY minimizedChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)
    Q_PROPERTY(int pageHeight READ pageHeight WRITE setPageHeight)
    Q_PROPERTY(QString helpButtonName READ helpButtonName WRITE setHelpButtonName)
    Q_PROPERTY(QString minimizeButtonName READ minimizeButtonName WRITE setMinimizeButtonName)
    Q_PROPERTY(QString closeButtonName READ closeButtonName WRITE setCloseButtonName)

public:
    static constexpr int CaptionHeight = RibbonCaption::Height;
    static constexpr int TabRowHeight = 24;
    static constexpr int HelpButtonSize = 22;

    explicit RibbonBar(QWidget *parent = nullptr);
    ~RibbonBar() override;

    /// Adds the page as the next tab; the bar's stack of pages becomes its parent.
    void addPage(RibbonPage *page);
    QList<RibbonPage *> pages() const { return m_pages; }

    int currentIndex() const;
    /// Shows another page without reporting a tab change.
    void setCurrentIndex(int index);
    /// Chooses a tab as a click on it does: a change (or a click on the current tab of a
    /// minimised bar) is reported by tabChanged. An index past either end does nothing.
    void chooseTab(int index);
    /// Chooses a tab as its key does: the page shown takes the focus (the control of it that
    /// had the focus last).
    void chooseTabByKey(int index);

    bool isMinimized() const { return m_minimized; }
    void setMinimized(bool minimized);

    int pageHeight() const { return m_pageHeight; }
    void setPageHeight(int height);

    QString helpButtonName() const;
    void setHelpButtonName(const QString &name);
    QString minimizeButtonName() const;
    void setMinimizeButtonName(const QString &name);
    QString closeButtonName() const;
    void setCloseButtonName(const QString &name);

    QTabBar *tabBar() const { return m_tabs; }
    QToolButton *helpButton() const { return m_help; }
    QToolButton *minimizeButton() const;
    QToolButton *closeButton() const;

    QSize sizeHint() const override;

signals:
    void minimizedChanged(bool minimized);
    void helpButtonClicked();
    /// A mouse click changed the tab, or a tab was clicked while the bar was minimised, or
    /// the release of a double-click came over a tab.
    void tabChanged(int index);
    /// Ctrl+F1 minimised the bar while a control of its page had the focus: the window
    /// holds the focus now, and may give it to another of its controls.
    void focusLeftByKey();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showCurrentPage(int index);
    bool tabBarMouseEvent(QMouseEvent *event);
    /// A field on a page about to be hidden loses the focus to the window, as it would if
    /// the page were closed under it.
    void releaseFocusFrom(RibbonPage *page);
    /// Gives the focus to the current page, as a key that shows it does.
    void focusCurrentPage();
    void minimizeByKey();

    RibbonCaption *m_caption;
    QTabBar *m_tabs;
    QToolButton *m_help;
    QStackedWidget *m_stack;
    QList<RibbonPage *> m_pages;
    QList<QPointer<QWidget>> m_pageFocus; // per page, the control that had the focus last
    QMetaObject::Connection m_focusWatch;
    int m_pageHeight = 90;
    bool m_minimized = false;
    bool m_focusLeftByKey = false; // Ctrl+F1 took the focus from the page it minimised
    bool m_clickChangesTab = false;
    bool m_awaitDoubleClickRelease = false;
};
