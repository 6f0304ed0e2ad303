// SPDX-License-Identifier: GPL-3.0-or-later
#include "RowList.h"

#include "TextRow.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QWheelEvent>

namespace {

// Rows have a fixed height; asking another for its size hint measures its texts.
int rowHeight(const TextRow *row)
{
    return row->minimumHeight() > 0 ? row->minimumHeight() : row->sizeHint().height();
}

int contentHeight(const QList<TextRow *> &shown)
{
    int height = 0;
    for (const TextRow *row : shown)
        height += rowHeight(row);
    return height;
}

/// The rows' scroll bar: a dark handle on a light groove. The style's own (a light grey
/// handle on a groove barely darker) is lost on the window's light blue, most of all scaled.
class RowScrollBar : public QScrollBar
{
public:
    explicit RowScrollBar(QWidget *parent) : QScrollBar(Qt::Vertical, parent) {}

protected:
    void paintEvent(QPaintEvent *) override
    {
        static const QColor Groove(236, 241, 248);
        static const QColor Edge(150, 165, 185);
        static const QColor Handle(112, 126, 148);
        QStyleOptionSlider option;
        initStyleOption(&option);
        QPainter painter(this);
        painter.fillRect(rect(), Groove);
        painter.setPen(Edge);
        painter.drawRect(rect().adjusted(0, 0, -1, -1));
        // The arrows as the style draws them, in the handle's colour.
        const QColor arrowColour = isEnabled() ? Handle : Edge;
        for (const auto &[control, arrow] :
             {std::pair(QStyle::SC_ScrollBarSubLine, QStyle::PE_IndicatorArrowUp),
              std::pair(QStyle::SC_ScrollBarAddLine, QStyle::PE_IndicatorArrowDown)}) {
            QStyleOption arrowOption = option;
            arrowOption.rect =
                style()->subControlRect(QStyle::CC_ScrollBar, &option, control, this);
            for (QPalette::ColorRole role : {QPalette::ButtonText, QPalette::WindowText})
                arrowOption.palette.setColor(role, arrowColour);
            style()->drawPrimitive(arrow, &arrowOption, &painter, this);
        }
        const QRect handle = style()->subControlRect(QStyle::CC_ScrollBar, &option,
                                                     QStyle::SC_ScrollBarSlider, this);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(isSliderDown() ? Handle.darker(130) : Handle);
        painter.drawRoundedRect(QRectF(handle).adjusted(2.5, 1.5, -2.5, -1.5), 3, 3);
    }
};

} // namespace

RowList::RowList(QWidget *parent) : QWidget(parent) {}

void RowList::addRow(TextRow *row)
{
    if (row->parentWidget() != this)
        row->setParent(this);
    m_rows.append(row); // a screen reader meets it as the list's item
    // Shown or hidden, the row changes the list's size hint, seen or not.
    row->installEventFilter(this);
    updateGeometry();
    QCoreApplication::postEvent(this, new QEvent(QEvent::LayoutRequest));
}

QList<TextRow *> RowList::shownRows() const
{
    QList<TextRow *> shown;
    for (TextRow *row : m_rows)
        if (!row->isHidden())
            shown.append(row);
    return shown;
}

bool RowList::hasFocusedRow() const
{
    const QWidget *focus = QApplication::focusWidget();
    return focus && focus->parentWidget() == this && qobject_cast<const TextRow *>(focus);
}

bool RowList::enter()
{
    const QList<TextRow *> shown = shownRows();
    if (shown.isEmpty())
        return false;
    QWidget *focus = QApplication::focusWidget();
    if (focus && focus != this && !focus->isWindow() && !isAncestorOf(focus))
        m_returnFocus = focus;
    focusRow(m_lastRow && shown.contains(m_lastRow) ? m_lastRow.data() : shown.front());
    return true;
}

void RowList::leave()
{
    QWidget *back = m_returnFocus;
    // A control on a page that is hidden now, or disabled, cannot take the focus.
    if (back && back->isVisible() && back->isEnabled() && back->window() == window())
        back->setFocus(Qt::ShortcutFocusReason);
    else if (hasFocusedRow())
        emit focusKept();
}

QString RowList::positionText(const TextRow *row) const
{
    const QList<TextRow *> shown = shownRows();
    const auto at = shown.indexOf(const_cast<TextRow *>(row));
    if (m_positionFormat.isEmpty() || at < 0)
        return {};
    return m_positionFormat.arg(at + 1).arg(shown.size());
}

void RowList::focusRow(TextRow *row)
{
    m_lastRow = row;
    ensureVisible(row);
    row->setFocus(Qt::OtherFocusReason);
}

void RowList::updateScrolling()
{
    const QList<TextRow *> shown = shownRows();
    const int content = contentHeight(shown);
    const int range = std::max(0, content - height());
    if (range > 0 && !m_scrollBar) {
        m_scrollBar = new RowScrollBar(this);
        m_scrollBar->setObjectName(QStringLiteral("Rows_Scroll"));
        m_scrollBar->setFocusPolicy(Qt::NoFocus);
        connect(m_scrollBar, &QScrollBar::valueChanged, this, &RowList::scrollTo);
    }
    m_offset = std::min(m_offset, range);
    if (m_scrollBar) {
        const int width = style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, this);
        // At the left edge: the rows read right to left, and a window wider than its
        // screen, placed at the screen's left edge, keeps its left edge in view.
        m_scrollBar->setGeometry(0, 0, width, height());
        m_scrollBar->setRange(0, range);
        m_scrollBar->setPageStep(height());
        m_scrollBar->setSingleStep(shown.isEmpty() ? 20 : rowHeight(shown.front()));
        m_scrollBar->setValue(m_offset);
        m_scrollBar->setVisible(range > 0);
        m_scrollBar->raise();
    }
    placeRows(shown);
}

void RowList::scrollTo(int offset)
{
    offset = std::max(0, offset);
    if (m_scrollBar)
        m_scrollBar->setValue(offset);
    if (offset == m_offset)
        return;
    m_offset = offset;
    placeRows(shownRows());
}

void RowList::placeRows(const QList<TextRow *> &shown)
{
    int top = -m_offset;
    for (TextRow *row : shown) {
        row->setGeometry(0, top, width(), rowHeight(row));
        top += rowHeight(row);
    }
}

void RowList::ensureVisible(const TextRow *row)
{
    int top = 0;
    for (const TextRow *shown : shownRows()) {
        if (shown == row)
            break;
        top += rowHeight(shown);
    }
    if (top < m_offset)
        scrollTo(top);
    else if (top + rowHeight(row) > m_offset + height())
        scrollTo(top + rowHeight(row) - height());
}

QSize RowList::sizeHint() const
{
    const QList<TextRow *> shown = shownRows();
    int width = 0;
    for (const TextRow *row : shown)
        width = std::max(width, row->sizeHint().width());
    return {width, contentHeight(shown)};
}

bool RowList::event(QEvent *event)
{
    const bool handled = QWidget::event(event);
    switch (event->type()) {
    case QEvent::LayoutRequest: // rows shown, hidden or changed, once for all of them
    case QEvent::Show:
        rowsChanged();
        break;
    case QEvent::ChildRemoved:
        m_rows.removeIf([removed = static_cast<QChildEvent *>(event)->child()](TextRow *row) {
            return row == removed;
        });
        break;
    default:
        break;
    }
    return handled;
}

bool RowList::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::ShowToParent || event->type() == QEvent::HideToParent)
        updateGeometry();
    return QWidget::eventFilter(watched, event);
}

void RowList::rowsChanged()
{
    const QList<TextRow *> shown = shownRows();
    // Another set of rows starts at its top.
    if (shown != m_scrolledRows) {
        m_scrolledRows = shown;
        m_offset = 0;
    }
    updateGeometry();
    updateScrolling();
    if (std::exchange(m_refocusPending, false) && hasFocus() && !shown.isEmpty())
        focusRow(shown.front());
}

void RowList::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    updateScrolling();
}

void RowList::wheelEvent(QWheelEvent *event)
{
    const int angle = event->angleDelta().y();
    const int touchpadPixels = event->pixelDelta().y();
    if (!m_scrollBar || !m_scrollBar->isVisible() || (angle == 0 && touchpadPixels == 0)) {
        event->ignore();
        return;
    }
    int pixels = touchpadPixels;
    if (pixels == 0) {
        // A notch of 120 scrolls the system's lines; touchpads and fine-step wheels send
        // smaller steps, which scroll their share, the remainder kept for the next one.
        if ((angle > 0) != (m_wheelRest > 0))
            m_wheelRest = 0;
        const int total =
            m_wheelRest + angle * QApplication::wheelScrollLines() * m_scrollBar->singleStep();
        pixels = total / 120;
        m_wheelRest = total % 120;
    }
    scrollTo(std::clamp(m_offset - pixels, 0, m_scrollBar->maximum()));
    event->accept();
}

void RowList::keyPressEvent(QKeyEvent *event)
{
    // A row takes no keys itself: they come to the list.
    const QList<TextRow *> shown = shownRows();
    const auto at = shown.indexOf(qobject_cast<TextRow *>(QApplication::focusWidget()));
    if (at < 0 || event->modifiers() & ~Qt::KeypadModifier) {
        QWidget::keyPressEvent(event);
        return;
    }
    qsizetype to = at;
    switch (event->key()) {
    case Qt::Key_Up:
        to = std::max<qsizetype>(at - 1, 0);
        break;
    case Qt::Key_Down:
        to = std::min(at + 1, shown.size() - 1);
        break;
    case Qt::Key_Home:
        to = 0;
        break;
    case Qt::Key_End:
        to = shown.size() - 1;
        break;
    case Qt::Key_Escape:
        leave();
        return;
    default:
        QWidget::keyPressEvent(event);
        return;
    }
    if (to != at)
        focusRow(shown[to]);
    else if (event->key() == Qt::Key_Up || event->key() == Qt::Key_Down)
        emit edgeReached(event->key() == Qt::Key_Down);
}

bool RowList::focusNextPrevChild(bool next)
{
    // A row that is hidden while it has the focus asks its parent to move the focus on. The
    // list keeps it instead, so that it does not pass through the window's other controls
    // (a field left that way would calculate), and gives it to the first row shown once
    // the rows are placed (rowsChanged, on the layout request that hiding the row posts).
    auto *focus = qobject_cast<TextRow *>(QApplication::focusWidget());
    if (focus && focus->parentWidget() == this && focus->isHidden()) {
        setFocus(Qt::OtherFocusReason);
        m_refocusPending = true;
        return true;
    }
    const bool moved = QWidget::focusNextPrevChild(next);
    // Tab from a row goes to the window's tab stops; where none can take it, it stays.
    if (focus && focus->parentWidget() == this && QApplication::focusWidget() == focus)
        emit focusKept();
    return moved;
}
