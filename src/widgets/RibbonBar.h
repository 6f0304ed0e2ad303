#pragma once
// A ribbon that replaces a frameless window's title bar: a caption band with the window's
// title and its minimise and close buttons, a row of tabs with a help button at its right
// end, and the pages below. The bar can be minimised to its caption band and tab row.
//
// Tab changes by the mouse are reported (tabChanged); the wheel turns pages silently. The
// keyboard has the desktop's keys: F1 presses the help button, Ctrl+PageUp and
// Ctrl+PageDown choose the previous or next tab as a click does, and Ctrl+F1 minimises or
// restores the bar.

#include <QWidget>

class QTabBar;
class QToolButton;
class RibbonPage;

class RibbonBar : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(bool minimized READ isMinimized WRITE setMinimized NOTIFY minimizedChanged)
    Q_PROPERTY(int currentIndex READ currentIndex WRITE setCurrentIndex)

public:
    static constexpr int CaptionHeight = 26;
    static constexpr int TabRowHeight = 24;
    static constexpr int PageHeight = 93;
    static constexpr int HelpButtonSize = 22;

    explicit RibbonBar(QWidget *parent = nullptr);

    /// Called by a page made as the bar's child; it becomes the next tab.
    void addPage(RibbonPage *page);
    QList<RibbonPage *> pages() const { return m_pages; }

    int currentIndex() const;
    /// Shows another page without reporting a tab change.
    void setCurrentIndex(int index);

    /// Chooses a tab as a click on it does: a change (or a click on the current tab of a
    /// minimised bar) is reported by tabChanged. An index past either end does nothing.
    void chooseTab(int index);

    bool isMinimized() const { return m_minimized; }
    void setMinimized(bool minimized);

    QTabBar *tabBar() const { return m_tabs; }
    QToolButton *helpButton() const { return m_help; }
    QToolButton *minimizeButton() const { return m_minimize; }
    QToolButton *closeButton() const { return m_close; }

    QSize sizeHint() const override;

signals:
    void minimizedChanged(bool minimized);
    void helpButtonClicked();
    /// A mouse click changed the tab, or a tab was clicked while the bar was minimised, or
    /// the release of a double-click came over a tab.
    void tabChanged(int index);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void mouseMoveEvent(QMouseEvent *event) override;
    void mouseReleaseEvent(QMouseEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    void showCurrentPage(int index);
    bool tabBarMouseEvent(QMouseEvent *event);
    /// A field on a page about to be hidden loses the focus to the window, as it would if
    /// the page were closed under it.
    void releaseFocusFrom(QWidget *page);
    void arrange();

    QTabBar *m_tabs;
    QToolButton *m_help;
    QToolButton *m_minimize;
    QToolButton *m_close;
    QList<RibbonPage *> m_pages;
    bool m_minimized = false;
    bool m_clickChangesTab = false;
    bool m_awaitDoubleClickRelease = false;
    bool m_dragging = false;
    QPoint m_dragOffset;
};
