#include "RibbonBar.h"

#include "RibbonPage.h"

#include <QAction>
#include <QApplication>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionToolButton>
#include <QStylePainter>
#include <QTabBar>
#include <QToolButton>
#include <QWindow>

#include <functional>

namespace {

enum class Glyph
{
    Help,
    Minimize,
    Close
};

// A caption button that draws its small glyph itself. The style's standard icons for these
// buttons are image files: fetching them loaded every image-format plugin and decoded and
// scaled three pictures at start-up, for glyphs a few lines draw as well.
class GlyphButton : public QToolButton
{
public:
    GlyphButton(QWidget *parent, Glyph glyph) : QToolButton(parent), m_glyph(glyph) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        // The style draws the (auto-raised) panel as for an icon-less button; the glyph goes
        // on top, in the button text colour, centred in a square of half the button's size.
        QStylePainter painter(this);
        QStyleOptionToolButton option;
        initStyleOption(&option);
        option.icon = QIcon();
        option.text.clear();
        option.toolButtonStyle = Qt::ToolButtonIconOnly;
        painter.drawComplexControl(QStyle::CC_ToolButton, option);

        const int side = std::max(6, std::min(width(), height()) / 2) & ~1;
        QRectF box(0, 0, side, side);
        box.moveCenter(QRectF(rect()).center());
        if (isDown())
            box.translate(1, 1);
        painter.setRenderHint(QPainter::Antialiasing);
        const QColor colour = palette().color(isEnabled() ? QPalette::Active : QPalette::Disabled,
                                              QPalette::ButtonText);
        painter.setPen(QPen(colour, 1.6, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        switch (m_glyph) {
        case Glyph::Close:
            painter.drawLine(box.topLeft(), box.bottomRight());
            painter.drawLine(box.topRight(), box.bottomLeft());
            break;
        case Glyph::Minimize:
            painter.drawLine(box.bottomLeft(), box.bottomRight());
            break;
        case Glyph::Help: {
            // A question mark: a hook of an arc and a short stem, and the dot below.
            const qreal r = side / 4.0;
            const QPointF top(box.center().x(), box.top() + r);
            QPainterPath hook;
            hook.arcMoveTo(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 160);
            hook.arcTo(QRectF(top.x() - r, top.y() - r, 2 * r, 2 * r), 160, -250);
            hook.lineTo(top.x(), box.bottom() - 2.2);
            painter.drawPath(hook);
            painter.setBrush(colour);
            painter.setPen(Qt::NoPen);
            painter.drawEllipse(QPointF(top.x(), box.bottom()), 1.0, 1.0);
            break;
        }
        }
    }

private:
    Glyph m_glyph;
};

QString keyText(const QKeySequence &key)
{
    return key.toString(QKeySequence::NativeText);
}

QToolButton *makeBarButton(QWidget *parent, Glyph glyph, const QString &name,
                           const QKeySequence &key = {})
{
    auto *button = new GlyphButton(parent, glyph);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRaise(true);
    button->setAccessibleName(name);
    button->setShortcut(key);
    button->setToolTip(key.isEmpty() ? name : QStringLiteral("%1 (%2)").arg(name, keyText(key)));
    return button;
}

// A window-wide key of the bar's own.
void addKey(QWidget *bar, const QKeySequence &key, std::function<void()> run)
{
    auto *action = new QAction(bar);
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    QObject::connect(action, &QAction::triggered, bar, std::move(run));
    bar->addAction(action);
}

const QKeySequence PreviousTabKey(Qt::CTRL | Qt::Key_PageUp);
const QKeySequence NextTabKey(Qt::CTRL | Qt::Key_PageDown);
const QKeySequence MinimizeKey(Qt::CTRL | Qt::Key_F1);

} // namespace

RibbonBar::RibbonBar(QWidget *parent)
    : QWidget(parent), m_tabs(new QTabBar(this)),
      m_help(makeBarButton(this, Glyph::Help, QStringLiteral("راهنما"),
                           QKeySequence(QKeySequence::HelpContents))),
      m_minimize(makeBarButton(this, Glyph::Minimize, QStringLiteral("کوچک کردن"))),
      m_close(makeBarButton(this, Glyph::Close, QStringLiteral("بستن")))
{
    m_tabs->setFocusPolicy(Qt::NoFocus);
    m_tabs->setDrawBase(false);
    m_tabs->setExpanding(false);
    m_tabs->setLayoutDirection(Qt::LeftToRight);
    m_tabs->installEventFilter(this);
    setFixedHeight(sizeHint().height());

    connect(m_tabs, &QTabBar::currentChanged, this, [this](int index) {
        showCurrentPage(index);
        if (std::exchange(m_clickChangesTab, false))
            emit tabChanged(index);
    });
    connect(m_help, &QToolButton::clicked, this, &RibbonBar::helpButtonClicked);
    addKey(this, PreviousTabKey, [this] { chooseTab(currentIndex() - 1); });
    addKey(this, NextTabKey, [this] { chooseTab(currentIndex() + 1); });
    addKey(this, MinimizeKey, [this] { setMinimized(!m_minimized); });
    connect(m_minimize, &QToolButton::clicked, this, [this] { window()->showMinimized(); });
    connect(m_close, &QToolButton::clicked, this, [this] { window()->close(); });
    if (parent)
        window()->installEventFilter(this);
}

void RibbonBar::addPage(RibbonPage *page)
{
    m_pages.append(page);
    const int index = m_tabs->addTab(page->title());
    m_tabs->setTabToolTip(
        index, QStringLiteral("%1 / %2, %3")
                   .arg(keyText(PreviousTabKey), keyText(NextTabKey), keyText(MinimizeKey)));
    connect(page, &RibbonPage::titleChanged, this, [this, page](const QString &title) {
        m_tabs->setTabText(m_pages.indexOf(page), title);
    });
    page->setVisible(index == m_tabs->currentIndex() && !m_minimized);
    arrange();
}

int RibbonBar::currentIndex() const
{
    return m_tabs->currentIndex();
}

void RibbonBar::setCurrentIndex(int index)
{
    m_clickChangesTab = false;
    m_tabs->setCurrentIndex(index);
}

void RibbonBar::chooseTab(int index)
{
    if (index < 0 || index >= m_tabs->count())
        return;
    if (index == currentIndex()) {
        if (m_minimized)
            emit tabChanged(index);
        return;
    }
    m_clickChangesTab = true;
    m_tabs->setCurrentIndex(index);
}

void RibbonBar::setMinimized(bool minimized)
{
    if (minimized == m_minimized)
        return;
    const int current = currentIndex();
    if (minimized && current >= 0)
        releaseFocusFrom(m_pages[current]);
    m_minimized = minimized;
    showCurrentPage(current);
    setFixedHeight(sizeHint().height());
    emit minimizedChanged(minimized);
}

QSize RibbonBar::sizeHint() const
{
    return {705, CaptionHeight + TabRowHeight + (m_minimized ? 0 : PageHeight)};
}

void RibbonBar::releaseFocusFrom(QWidget *page)
{
    QWidget *focus = QApplication::focusWidget();
    if (focus && page->isAncestorOf(focus))
        window()->setFocus(Qt::OtherFocusReason);
}

void RibbonBar::showCurrentPage(int index)
{
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        if (i != index && m_pages[i]->isVisible())
            releaseFocusFrom(m_pages[i]);
    for (qsizetype i = 0; i < m_pages.size(); ++i)
        m_pages[i]->setVisible(i == index && !m_minimized);
}

bool RibbonBar::tabBarMouseEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton)
        return false;
    const int index = m_tabs->tabAt(event->position().toPoint());
    // Only a left press (or double-click) on another tab changes it. QTabBar::tabBarClicked
    // reports the other buttons too, which left the flag set for a later silent change.
    if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick)
        m_clickChangesTab = index >= 0 && index != m_tabs->currentIndex();
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        if (index >= 0 && index == m_tabs->currentIndex() && m_minimized)
            emit tabChanged(index);
        return false;
    case QEvent::MouseButtonDblClick:
        if (index >= 0 && index == m_tabs->currentIndex()) {
            setMinimized(true);
            m_awaitDoubleClickRelease = true;
            return true;
        }
        return false;
    case QEvent::MouseButtonRelease:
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
    } else if (watched == window() && event->type() == QEvent::WindowTitleChange) {
        update(0, 0, width(), CaptionHeight);
    }
    return QWidget::eventFilter(watched, event);
}

void RibbonBar::arrange()
{
    const int buttonSize = CaptionHeight - 4;
    m_close->setGeometry(width() - buttonSize - 2, 2, buttonSize, buttonSize);
    m_minimize->setGeometry(width() - 2 * buttonSize - 4, 2, buttonSize, buttonSize);
    const int helpY = CaptionHeight + (TabRowHeight - HelpButtonSize) / 2;
    m_help->setGeometry(width() - HelpButtonSize - 3, helpY, HelpButtonSize, HelpButtonSize);
    const int tabsWidth = std::min(m_tabs->sizeHint().width(), width() - HelpButtonSize - 16);
    m_tabs->setGeometry(6, CaptionHeight, tabsWidth, TabRowHeight);
    for (RibbonPage *page : std::as_const(m_pages))
        page->setGeometry(0, CaptionHeight + TabRowHeight, width(), PageHeight);
}

void RibbonBar::resizeEvent(QResizeEvent *)
{
    arrange();
}

void RibbonBar::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    QLinearGradient band(0, 0, 0, CaptionHeight);
    band.setColorAt(0, QColor(227, 239, 255));
    band.setColorAt(1, QColor(196, 218, 250));
    painter.fillRect(0, 0, width(), CaptionHeight, band);
    painter.fillRect(0, CaptionHeight, width(), TabRowHeight, QColor(191, 219, 255));
    if (!m_minimized) {
        QLinearGradient page(0, CaptionHeight + TabRowHeight, 0, height());
        page.setColorAt(0, QColor(219, 231, 247));
        page.setColorAt(1, QColor(199, 216, 237));
        painter.fillRect(0, CaptionHeight + TabRowHeight, width(), PageHeight, page);
    }
    painter.setPen(QColor(62, 106, 170));
    painter.drawText(QRect(0, 0, width(), CaptionHeight), Qt::AlignCenter, window()->windowTitle());
    painter.setPen(QColor(141, 178, 227));
    painter.drawLine(0, height() - 1, width(), height() - 1);
}

void RibbonBar::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton || event->position().y() >= CaptionHeight)
        return QWidget::mousePressEvent(event);
    // Without a window manager there is no system move; then the bar moves the window itself.
    QWindow *handle = window()->windowHandle();
    if (handle && handle->startSystemMove())
        return;
    m_dragging = true;
    m_dragOffset = event->globalPosition().toPoint() - window()->pos();
}

void RibbonBar::mouseMoveEvent(QMouseEvent *event)
{
    if (m_dragging)
        window()->move(event->globalPosition().toPoint() - m_dragOffset);
    QWidget::mouseMoveEvent(event);
}

void RibbonBar::mouseReleaseEvent(QMouseEvent *event)
{
    m_dragging = false;
    QWidget::mouseReleaseEvent(event);
}

void RibbonBar::wheelEvent(QWheelEvent *event)
{
    const int step = event->angleDelta().y() > 0 ? -1 : 1;
    const int next = std::clamp(currentIndex() + step, 0, int(m_pages.size()) - 1);
    if (event->angleDelta().y() != 0 && next != currentIndex())
        setCurrentIndex(next);
    event->accept();
}
