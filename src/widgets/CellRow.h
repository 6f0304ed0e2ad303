// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A row of cells of equal width, each a CellLabel, placed from the left in the order they
// are added, whatever the row's direction. A screen reader reads the row as one line of
// static text: the cells' texts in the row's reading order, so in a right-to-left row the
// rightmost cell is read first.
//
// A row can hold the keyboard focus, which the list it stands in gives it (RowList); it
// draws a focus frame inside its edges then, so nothing moves.

#include <QList>
#include <QWidget>

class CellLabel;
class QHBoxLayout;

class CellRow : public QWidget
{
    Q_OBJECT

public:
    explicit CellRow(QWidget *parent = nullptr);

    /// Adds a cell to the right of the cells so far.
    CellLabel *addCell();
    /// The cells from left to right.
    const QList<CellLabel *> &cells() const { return m_cells; }

    /// The cells' texts in reading order, joined by ": ".
    QString readingText() const;

protected:
    void changeEvent(QEvent *event) override;
    void paintEvent(QPaintEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;

private:
    void textChanged();

    QHBoxLayout *m_layout;
    QList<CellLabel *> m_cells;
    bool m_hiddenFromReaders = true; // until first shown, and after being hidden
};
