// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel of CellRows, one under the other, that the keyboard can walk. The rows are no Tab
// stops: the list is entered by a key of the window's (enter()), and then Up, Down, Home and
// End move the focus from shown row to shown row; Escape (or leave()) gives the focus back to
// the control that had it before. The focused row draws a focus frame. A screen reader meets
// the panel as a list and each shown row as one of its items.
//
// Rows taller together than the panel scroll: with the wheel, with a scroll bar at the
// panel's left edge (made only when it is first needed), and with the focus, which the
// panel keeps in view. The rows stand in the panel's layout; scrolled, the panel places
// them itself, from above its top.

#include <QPointer>
#include <QWidget>

class CellRow;
class QScrollBar;

class RowList : public QWidget
{
    Q_OBJECT

public:
    explicit RowList(QWidget *parent = nullptr);

    /// The rows made as the list's children, in the order they were made.
    QList<CellRow *> rows() const;
    /// The rows now shown, in order.
    QList<CellRow *> shownRows() const;

    /// Whether a row of the list has the focus.
    bool hasFocusedRow() const;
    /// Puts the focus on the row last focused if it is still shown, or else on the first
    /// shown row, and keeps the control that had the focus for leave(). False when no row
    /// is shown.
    bool enter();
    /// Gives the focus back to the control that had it before enter(), if that control can
    /// take it still; the focus stays on the row otherwise, and focusKept is emitted.
    void leave();
    /// The next enter() starts at the first shown row (the rows now hold other verdicts).
    void forgetLastRow() { m_lastRow = nullptr; }

    /// How a screen reader hears a row's place, "%1" its number and "%2" the shown rows';
    /// empty for none. It comes before the row's own description.
    QString positionFormat() const { return m_positionFormat; }
    void setPositionFormat(const QString &format) { m_positionFormat = format; }
    /// The place of a shown row in that form; empty for a row not shown or no form.
    QString positionText(const CellRow *row) const;

    /// How far the rows are scrolled up, in pixels; 0 where they fit.
    int scrollOffset() const { return m_offset; }
    /// The scroll bar, once the rows have needed one.
    QScrollBar *scrollBar() const { return m_scrollBar; }

    /// As tall as the rows, but content with any height: the rows scroll where they do not
    /// fit.
    QSize minimumSizeHint() const override { return {0, 0}; }

signals:
    /// A key would move past the first (atEnd false) or the last shown row.
    void edgeReached(bool atEnd);
    /// A key meant to take the focus out of the rows left it there: the control it would go
    /// to cannot take it (hidden, or disabled).
    void focusKept();

protected:
    void keyPressEvent(QKeyEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    /// Sets the scroll range from the rows shown and the panel's height, and places them.
    void updateScrolling();
    void scrollTo(int offset);
    void placeRows(const QList<CellRow *> &shown, int contentHeight);
    void ensureVisible(const CellRow *row);
    void focusRow(CellRow *row);
    /// After the focused row was hidden: the focus moves on to the first shown row.
    void refocus();

    QString m_positionFormat;
    QPointer<QWidget> m_returnFocus;
    QPointer<CellRow> m_lastRow;
    bool m_refocusPending = false;
    QScrollBar *m_scrollBar = nullptr;
    int m_offset = 0;
    int m_wheelRest = 0;           // wheel angle times pixels per notch, not yet scrolled (of 120)
    bool m_placedScrolled = false; // the rows were last placed here, not by the layout
    QList<CellRow *> m_scrolledRows; // the rows shown when the offset was last reset
};
