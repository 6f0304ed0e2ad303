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
    return fontMetrics().horizontalAdvance(text()) <= contentsRect().width();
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
