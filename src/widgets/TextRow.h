// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of cells of equal width, placed from the left in the order they are added, whatever
// the row's direction. Each cell is one line of text, centred in it; a text wider than its
// cell is cut at the cell's edges and aligned to the right, so that the beginning of a
// right-to-left text stays visible. The row has no background of its own.
//
// The row paints its cells itself, so that no widget per cell is made, shown and polished at
// start, and no text is measured for a layout that needs only the row's height (the figures
// are in docs/performance.md).
//
// A screen reader reads the row as one line, static text or an item of the list it was given
// to: the cells' texts in the row's reading order, so in a right-to-left row the rightmost
// cell is read first.
//
// A row can hold the keyboard focus, which the list it is given to gives it (RowList); it
// draws a focus frame inside its edges then, so nothing moves.

#include <QColor>
#include <QFont>
#include <QWidget>

#include <optional>
#include <vector>

class TextRow;

/// One cell of a TextRow, by its place in the row: a handle, valid as long as its row.
class TextCell
{
public:
    TextCell() = default;
    TextCell(TextRow *row, int index) : m_row(row), m_index(index) {}

    QString text() const;
    /// Changes the text; the cell is repainted and a screen reader told of the row's name.
    void setText(const QString &text) const;
    /// The row's font, with what was set for the cell over it.
    QFont font() const;
    void setFont(const QFont &font) const;
    /// The text's colour: the row palette's window text unless one was set for the cell.
    QColor colour() const;
    void setColour(const QColor &colour) const;

private:
    TextRow *m_row = nullptr;
    int m_index = -1;
};

class TextRow : public QWidget
{
    Q_OBJECT

public:
    explicit TextRow(QWidget *parent = nullptr);

    /// Adds a cell to the right of the cells so far.
    TextCell addCell();

    /// The cells' texts in reading order, joined by ": ".
    QString readingText() const;

    /// One line of the largest cell font's height; the width is the row's to choose.
    QSize sizeHint() const override;
    QSize minimumSizeHint() const override { return sizeHint(); }

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    friend class TextCell;

    struct Cell
    {
        QString text;
        QFont font; // resolved over the row's font when used
        std::optional<QColor> colour;
        // The text's advance in the cell's font, measured when first needed.
        mutable std::optional<int> advance;
    };

    void setCellText(int index, const QString &text);
    void setCellFont(int index, const QFont &font);
    void setCellColour(int index, const QColor &colour);
    QFont cellFont(int index) const;
    /// The cell's text advance, measured once per change of its text or font.
    int cellAdvance(int index) const;
    QRect cellRect(int index) const;
    bool cellTextFits(int index) const;
    void paintCell(QPainter &painter, int index) const;

    std::vector<Cell> m_cells;
};
