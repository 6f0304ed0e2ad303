// SPDX-License-Identifier: GPL-3.0-or-later
#include "TextRow.h"

#include "FocusFrame.h"

#include <QAccessible>
#include <QEvent>
#include <QFontMetrics>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>

#include <algorithm>

// TextCell

QString TextCell::text() const
{
    return m_row->m_cells[std::size_t(m_index)].text;
}

void TextCell::setText(const QString &text) const
{
    m_row->setCellText(m_index, text);
}

QFont TextCell::font() const
{
    return m_row->cellFont(m_index);
}

void TextCell::setFont(const QFont &font) const
{
    m_row->setCellFont(m_index, font);
}

QColor TextCell::colour() const
{
    const std::optional<QColor> &colour = m_row->m_cells[std::size_t(m_index)].colour;
    return colour ? *colour : m_row->palette().color(QPalette::WindowText);
}

void TextCell::setColour(const QColor &colour) const
{
    m_row->setCellColour(m_index, colour);
}

// TextRow

TextRow::TextRow(QWidget *parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TranslucentBackground);
}

TextCell TextRow::addCell()
{
    m_cells.emplace_back();
    updateGeometry();
    update();
    return {this, int(m_cells.size()) - 1};
}

QString TextRow::readingText() const
{
    QStringList texts;
    for (const Cell &cell : m_cells)
        texts.append(cell.text);
    if (layoutDirection() == Qt::RightToLeft)
        std::reverse(texts.begin(), texts.end());
    return texts.join(QStringLiteral(": "));
}

QSize TextRow::sizeHint() const
{
    // The texts' advances are measured for painting anyway; the height is the tallest
    // font's line.
    int width = 0;
    int height = 0;
    for (int i = 0; i < int(m_cells.size()); ++i) {
        width += cellAdvance(i);
        height = std::max(height, QFontMetrics(cellFont(i), this).height());
    }
    return QSize(width, height).grownBy(contentsMargins());
}

void TextRow::setCellText(int index, const QString &text)
{
    Cell &cell = m_cells[std::size_t(index)];
    if (text == cell.text)
        return;
    cell.text = text;
    cell.advance.reset();
    updateGeometry();
    update(cellRect(index));
    // A hidden row is renewed when it is shown, and read afresh then.
    if (isVisible() && QAccessible::isActive()) {
        QAccessibleEvent event(this, QAccessible::NameChanged);
        QAccessible::updateAccessibility(&event);
    }
}

void TextRow::setCellFont(int index, const QFont &font)
{
    Cell &cell = m_cells[std::size_t(index)];
    cell.font = font;
    cell.advance.reset();
    updateGeometry();
    update(cellRect(index));
}

void TextRow::setCellColour(int index, const QColor &colour)
{
    Cell &cell = m_cells[std::size_t(index)];
    if (cell.colour == colour)
        return;
    cell.colour = colour;
    update(cellRect(index));
}

QFont TextRow::cellFont(int index) const
{
    // Every attribute counts as set, so that a painter or widget given the font draws in it
    // rather than filling in attributes from its own.
    QFont resolved = m_cells[std::size_t(index)].font.resolve(font());
    resolved.setResolveMask(QFont::AllPropertiesResolved);
    return resolved;
}

QRect TextRow::cellRect(int index) const
{
    // Equal parts of the contents from the left; what a division leaves goes to the first
    // cells, a pixel each, as a box layout of cells of equal stretch gives it.
    const QRect contents = contentsRect();
    const int count = int(m_cells.size());
    const auto edge = [&](int cell) {
        return contents.left() + (contents.width() * cell + count - 1) / count;
    };
    const int left = edge(index);
    const int right = edge(index + 1);
    return QRect(left, contents.top(), right - left, contents.height());
}

int TextRow::cellAdvance(int index) const
{
    const Cell &cell = m_cells[std::size_t(index)];
    if (!cell.advance)
        cell.advance = QFontMetrics(cellFont(index), this).horizontalAdvance(cell.text);
    return *cell.advance;
}

bool TextRow::cellTextFits(int index) const
{
    return cellAdvance(index) <= cellRect(index).width();
}

void TextRow::changeEvent(QEvent *event)
{
    // The cells' fonts resolve over the row's.
    if (event->type() == QEvent::FontChange)
        for (Cell &cell : m_cells)
            cell.advance.reset();
    QWidget::changeEvent(event);
}

void TextRow::paintEvent(QPaintEvent *event)
{
    QPainter painter(this);
    // A painter lays text out left to right unless told otherwise, which would put a leading
    // number at the wrong end of a Persian text.
    painter.setLayoutDirection(layoutDirection());
    for (int i = 0; i < int(m_cells.size()); ++i)
        if (event->rect().intersects(cellRect(i)))
            paintCell(painter, i);
    if (hasFocus()) {
        painter.setClipping(false);
        widgets::paintFocusFrame(painter, this);
    }
}

void TextRow::paintCell(QPainter &painter, int index) const
{
    const Cell &cell = m_cells[std::size_t(index)];
    if (cell.text.isEmpty())
        return;
    const QRect rect = cellRect(index);
    const Qt::Alignment alignment = cellTextFits(index)
                                        ? Qt::AlignCenter
                                        : (Qt::AlignRight | Qt::AlignAbsolute | Qt::AlignVCenter);
    QPalette colours = palette();
    if (cell.colour)
        colours.setColor(QPalette::WindowText, *cell.colour);
    painter.setFont(cellFont(index));
    painter.setClipRect(rect);
    style()->drawItemText(&painter, rect, int(alignment), colours, isEnabled(), cell.text,
                          QPalette::WindowText);
}
