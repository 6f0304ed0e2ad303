// SPDX-License-Identifier: GPL-3.0-or-later
#include "RibbonItem.h"

#include "Caption.h"
#include "FocusFrame.h"

#include <QAccessible>
#include <QAction>
#include <QActionEvent>
#include <QPainter>
#include <QStyleOptionButton>

namespace {

constexpr int Padding = 4;
// Side of the square for the radio indicator. With Padding on both sides of it, the text of a
// radio item starts 4 + 13 + 4 = 21 pixels from the leading edge, in sizeHint() and paintEvent()
// alike.
constexpr int RadioMark = 13;
constexpr int LargeHeight = 66;
constexpr int IconSize = 32;

// Leaves its own pen and brush set on the painter, so the caller has to choose its text pen after
// this call, not before.
void paintHighlight(QPainter &painter, const QRect &rect, bool pressed)
{
    QLinearGradient fill(rect.topLeft(), rect.bottomLeft());
    fill.setColorAt(0, pressed ? QColor(248, 181, 106) : QColor(255, 245, 204));
    fill.setColorAt(1, pressed ? QColor(251, 140, 60) : QColor(255, 219, 117));
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setPen(QColor(219, 206, 153));
    painter.setBrush(fill);
    painter.drawRoundedRect(QRectF(rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
    painter.setRenderHint(QPainter::Antialiasing, false);
}

} // namespace

RibbonItem::RibbonItem(QWidget *parent) : QAbstractButton(parent)
{
    // This policy bars Tab and mouse clicks from giving the focus, but not setFocus(), with which
    // RibbonGroup moves it between radio items.
    setFocusPolicy(Qt::NoFocus);
    // Repaints the item when the pointer enters or leaves; paintEvent() reads underMouse() for the
    // highlight.
    setAttribute(Qt::WA_Hover);
    connect(this, &QAbstractButton::clicked, this, [this] {
        if (!m_action || !m_action->isEnabled() || m_kind == ControlItem)
            return;
        // QAction::trigger() would toggle a checkable action before running its handler;
        // an item's mark moves only when the handler moves it, so it is not triggered that way.
        if (m_action->isCheckable())
            emit m_action->triggered(m_action->isChecked());
        else
            m_action->trigger();
    });
}

void RibbonItem::setCaption(const QString &caption)
{
    if (caption == m_caption)
        return;
    m_caption = caption;
    // m_caption keeps the string as given, for followAction() to compare; measuring and painting
    // use the stripped text().
    setText(caption::withoutAccessKey(caption));
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    updateGeometry();
    update();
}

void RibbonItem::setKind(Kind kind)
{
    m_kind = kind;
    updateGeometry();
    update();
}

void RibbonItem::setAction(QAction *action)
{
    if (m_action == action)
        return;
    // Without this, a replaced action would go on calling followAction() for an item that now
    // shows another.
    if (m_action)
        disconnect(m_action, nullptr, this, nullptr);
    m_action = action;
    if (!action)
        return;
    // Recorded before followAction() runs, so that its first call sees no change of text and
    // leaves a caption set earlier alone.
    m_knownActionText = action->text();
    if (m_caption.isEmpty())
        setCaption(action->text());
    connect(action, &QAction::changed, this, &RibbonItem::followAction);
    followAction();
}

bool RibbonItem::isMarked() const
{
    // The mark is read from the action each time; the button's own checked state plays no part. An
    // item without an action is unmarked.
    return m_action && m_action->isChecked();
}

QWidget *RibbonItem::control() const
{
    return findChild<QWidget *>(QString(), Qt::FindDirectChildrenOnly);
}

void RibbonItem::followAction()
{
    const QString actionText = m_action->text();
    if (actionText != m_knownActionText) {
        // The caption follows the action only while it still matches the action's last text. If
        // both read "Open" and the action becomes "Load", the caption becomes "Load"; a caption
        // set to "File" stays.
        if (caption::withoutAccessKey(m_caption) == caption::withoutAccessKey(m_knownActionText))
            setCaption(actionText);
        m_knownActionText = actionText;
    }
    setEnabled(m_action->isEnabled());
    if (m_kind == RadioButton) {
        QAccessible::State checked;
        // The flag says which state changed, not its new value, so it is set when the mark goes
        // off too.
        checked.checked = true;
        QAccessibleStateChangeEvent stateChanged(this, checked);
        QAccessible::updateAccessibility(&stateChanged);
    }
    update();
}

void RibbonItem::focusInEvent(QFocusEvent *event)
{
    QAbstractButton::focusInEvent(event);
    update();
}

void RibbonItem::focusOutEvent(QFocusEvent *event)
{
    QAbstractButton::focusOutEvent(event);
    update();
}

void RibbonItem::actionEvent(QActionEvent *event)
{
    // QWidget::addAction() arrives here, so the action added last is the one the item shows.
    // Removing a different action changes nothing.
    if (event->type() == QEvent::ActionAdded)
        setAction(event->action());
    else if (event->type() == QEvent::ActionRemoved && event->action() == m_action)
        setAction(nullptr);
}

void RibbonItem::setReservedTexts(const QStringList &texts)
{
    m_reservedTexts = texts;
    updateGeometry();
}

QSize RibbonItem::sizeHint() const
{
    int textWidth = fontMetrics().horizontalAdvance(text());
    // The widest text decides, so a caption can switch between the reserved texts without the item
    // changing width.
    for (const QString &reserved : m_reservedTexts)
        textWidth = std::max(textWidth, fontMetrics().horizontalAdvance(reserved));
    switch (m_kind) {
    case LargeButton:
        return {std::max(IconSize + 2 * Padding, textWidth + 2 * Padding), LargeHeight};
    case RadioButton:
        return {Padding + RadioMark + Padding + textWidth + Padding, RowHeight};
    case ControlItem: {
        const QWidget *field = control();
        // Uses the field's actual width, not its size hint: the field must have its width before
        // the item is measured.
        return {ControlCaptionWidth + (field ? field->width() : 0) + 2, RowHeight};
    }
    case SmallButton:
        break;
    }
    return {textWidth + 2 * Padding, RowHeight};
}

bool RibbonItem::hitButton(const QPoint &pos) const
{
    // Only the caption cell of a control item belongs to the item; the field handles itself.
    if (m_kind == ControlItem)
        return false;
    return QAbstractButton::hitButton(pos);
}

void RibbonItem::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A painter lays text out left to right unless told otherwise, which would put a leading
    // number at the wrong end of a Persian text.
    painter.setLayoutDirection(layoutDirection());
    const bool active = isEnabled() && m_kind != ControlItem;
    if (active && (isDown() || underMouse()))
        paintHighlight(painter, rect(), isDown());

    // Enabled text keeps the Active colours even when the window is not the active one.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    painter.setPen(palette().color(group, QPalette::ButtonText));
    const bool rtl = layoutDirection() == Qt::RightToLeft;

    switch (m_kind) {
    case LargeButton: {
        const QIcon icon = m_action ? m_action->icon() : QIcon();
        const QRect iconRect((width() - IconSize) / 2, 3, IconSize, IconSize);
        icon.paint(&painter, iconRect, Qt::AlignCenter,
                   isEnabled() ? QIcon::Normal : QIcon::Disabled);
        // The icon covers rows 3 to 34, so the text starts at 36 and has 30 pixels left in an item
        // 66 high.
        painter.drawText(QRect(0, iconRect.bottom() + 2, width(), height() - iconRect.bottom() - 2),
                         Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text());
        break;
    }
    case RadioButton: {
        QStyleOptionButton mark;
        mark.initFrom(this);
        // In a right-to-left item 100 wide the mark starts at 100 - 4 - 13 = 83, and the text gets
        // the 79 pixels from the left edge.
        const int markX = rtl ? width() - Padding - RadioMark : Padding;
        mark.rect = QRect(markX, (height() - RadioMark) / 2, RadioMark, RadioMark);
        mark.state |= isMarked() ? QStyle::State_On : QStyle::State_Off;
        // initFrom() copies the focus state; it is cleared here because the item draws its own
        // focus frame last.
        mark.state &= ~QStyle::State_HasFocus;
        style()->drawPrimitive(QStyle::PE_IndicatorRadioButton, &mark, &painter, this);
        const int textStart = Padding + RadioMark + Padding;
        const QRect textRect = rtl ? QRect(0, 0, width() - textStart, height())
                                   : QRect(textStart, 0, width() - textStart, height());
        // An item narrower than its caption (its group's columns share a page) elides it.
        painter.drawText(textRect, Qt::AlignVCenter | Qt::AlignLeading,
                         fontMetrics().elidedText(text(), Qt::ElideRight, textRect.width()));
        break;
    }
    case ControlItem: {
        const QRect captionRect =
            rtl ? QRect(width() - ControlCaptionWidth, 0, ControlCaptionWidth, height())
                : QRect(0, 0, ControlCaptionWidth, height());
        painter.drawText(captionRect.adjusted(Padding, 0, -Padding, 0),
                         Qt::AlignVCenter | Qt::AlignLeading, text());
        break;
    }
    case SmallButton:
        painter.drawText(rect().adjusted(Padding, 0, -Padding, 0),
                         Qt::AlignVCenter | Qt::AlignLeading, text());
        break;
    }
    // Drawn inside the item's edges, so the focus moves nothing.
    if (hasFocus())
        widgets::paintFocusFrame(painter, this);
}

void RibbonItem::resizeEvent(QResizeEvent *event)
{
    QAbstractButton::resizeEvent(event);
    placeControl();
}

void RibbonItem::childEvent(QChildEvent *event)
{
    QAbstractButton::childEvent(event);
    // ChildAdded can come while the field is still being constructed; by ChildPolished it is a
    // complete widget that control() can find.
    if (event->type() == QEvent::ChildPolished)
        placeControl();
}

void RibbonItem::placeControl()
{
    QWidget *field = control();
    if (m_kind != ControlItem || !field)
        return;
    const int fieldHeight = RowHeight - 2;
    const int x = layoutDirection() == Qt::RightToLeft
                      ? width() - ControlCaptionWidth - field->width()
                      : ControlCaptionWidth;
    // Only position and height are imposed. The width stays the field's own, which sizeHint()
    // relies on.
    field->setGeometry(x, (height() - fieldHeight) / 2, field->width(), fieldHeight);
}
