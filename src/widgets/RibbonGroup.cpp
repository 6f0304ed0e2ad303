#include "RibbonGroup.h"

#include "RibbonItem.h"

#include <QEvent>
#include <QPainter>

namespace {
constexpr int Margin = 4;
constexpr int ColumnGap = 3;
} // namespace

RibbonGroup::RibbonGroup(QWidget *parent) : QWidget(parent) {}

void RibbonGroup::setCaption(const QString &caption)
{
    m_caption = caption;
    setAccessibleName(caption);
    updateGeometry();
    update();
}

void RibbonGroup::setRows(int rows)
{
    m_rows = std::max(1, rows);
    updateGeometry();
}

void RibbonGroup::setFirstRowOffset(int offset)
{
    m_firstRowOffset = offset;
    updateGeometry();
}

QList<RibbonItem *> RibbonGroup::items() const
{
    return findChildren<RibbonItem *>(QString(), Qt::FindDirectChildrenOnly);
}

int RibbonGroup::arrange(bool place)
{
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const QList<RibbonItem *> all = items();
    int x = Margin;
    int row = 0;
    int columnWidth = 0;
    auto closeColumn = [&] {
        if (columnWidth > 0)
            x += columnWidth + ColumnGap;
        columnWidth = 0;
        row = 0;
    };
    for (RibbonItem *item : all) {
        const QSize hint = item->sizeHint();
        const bool large = item->kind() == RibbonItem::LargeButton;
        if (large || row == m_rows)
            closeColumn();
        const int top = large ? 2 : m_firstRowOffset + row * RibbonItem::RowHeight;
        if (place) {
            const int left = rtl ? width() - x - hint.width() : x;
            item->setGeometry(left, top, hint.width(), hint.height());
        }
        columnWidth = std::max(columnWidth, hint.width());
        ++row;
        if (large)
            closeColumn();
    }
    closeColumn();
    const int captionWidth = m_captionWidth.of(font(), m_caption) + 2 * Margin;
    return std::max(x - ColumnGap + Margin, captionWidth);
}

QSize RibbonGroup::sizeHint() const
{
    return {const_cast<RibbonGroup *>(this)->arrange(false), 93};
}

bool RibbonGroup::event(QEvent *event)
{
    switch (event->type()) {
    case QEvent::LayoutRequest:
    case QEvent::ChildPolished:
    case QEvent::ChildRemoved:
        // A hidden group (on a page not shown) is arranged when it is shown, as Qt's layouts
        // do; its page still hears of the change and asks again then.
        if (!isVisible()) {
            updateGeometry();
            break;
        }
        [[fallthrough]];
    case QEvent::Show:
        arrange(true);
        updateGeometry();
        break;
    default:
        break;
    }
    return QWidget::event(event);
}

void RibbonGroup::resizeEvent(QResizeEvent *)
{
    if (isVisible())
        arrange(true);
}

void RibbonGroup::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A painter lays text out left to right unless told otherwise, which would put a leading
    // number at the wrong end of a Persian text.
    painter.setLayoutDirection(layoutDirection());
    painter.setRenderHint(QPainter::Antialiasing);
    const QRectF frame = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -1.5);
    QLinearGradient fill(frame.topLeft(), frame.bottomLeft());
    fill.setColorAt(0, QColor(222, 232, 245));
    fill.setColorAt(1, QColor(209, 223, 240));
    painter.setPen(QColor(158, 190, 232));
    painter.setBrush(fill);
    painter.drawRoundedRect(frame, 3, 3);

    const QRectF band(frame.left() + 1, frame.bottom() - CaptionHeight, frame.width() - 2,
                      CaptionHeight - 1);
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(193, 216, 240));
    painter.drawRect(band);
    painter.setPen(palette().color(QPalette::WindowText));
    painter.drawText(band, Qt::AlignCenter, m_caption);
}
