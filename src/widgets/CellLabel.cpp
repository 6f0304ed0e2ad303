#include "CellLabel.h"

#include <QPainter>
#include <QStyle>

CellLabel::CellLabel(QWidget *parent) : QLabel(parent)
{
    setAlignment(Qt::AlignCenter);
    setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    setAttribute(Qt::WA_TranslucentBackground);
}

bool CellLabel::textFits() const
{
    return m_textWidth.of(font(), text()) <= contentsRect().width();
}

QSize CellLabel::sizeHint() const
{
    // QLabel finds its hints by laying the text out three times (for the hint, one line and
    // the narrowest wrap), which shapes the Persian text each time. A cell's text is one line
    // that never wraps: the font's height is the height QLabel finds, and the advance (which
    // paintEvent measures anyway) stands for the width, which the width policy ignores.
    const int margins = 2 * margin();
    return QSize(m_textWidth.of(font(), text()) + margins, fontMetrics().height() + margins)
        .grownBy(contentsMargins());
}

void CellLabel::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    // A painter lays text out left to right unless told otherwise, which would put a leading
    // number at the wrong end of a Persian text.
    painter.setLayoutDirection(layoutDirection());
    const Qt::Alignment alignment =
        textFits() ? Qt::AlignCenter : (Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    painter.setClipRect(contentsRect());
    style()->drawItemText(&painter, contentsRect(), int(alignment), palette(), isEnabled(), text(),
                          foregroundRole());
}
