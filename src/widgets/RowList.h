// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A panel of TextRows, one under the other, that the keyboard can walk. The rows are no Tab
// stops: the list is entered by a key of the window's (enter()), and then Up, Down, Home and
// End move the focus from shown row to shown row; Escape (or leave()) gives the focus back to
// the control that had it before. The focused row draws a focus frame. A screen reader meets
// the panel as a list and each shown row as one of its items.
//
// The list places its rows itself, one under the other from its top, each as wide as the
// list and as high as the row. Rows taller together than the panel scroll: with the wheel,
// with a scroll bar at the panel's left edge (made only when it is first needed), and with
// the focus, which the panel keeps in view.

#include <QPointer>
#include <QWidget>

class TextRow;
class QScrollBar;

class RowList : public QWidget
{
    Q_OBJECT

public:
    explicit RowList(QWidget *parent = nullptr);

    /// Adds a row under the rows so far; the list becomes its parent and places it. A screen
    /// reader meets it as an item of the list while it is shown.
    void addRow(TextRow *row);
    /// The rows added, in order.
    QList<TextRow *> rows() const { return m_rows; }
    /// The rows now shown, in order.
    QList<TextRow *> shownRows() const;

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
    QString positionText(const TextRow *row) const;

    /// How far the rows are scrolled up, in pixels; 0 where they fit.
    int scrollOffset() const { return m_offset; }
    /// The scroll bar, once the rows have needed one.
    QScrollBar *scrollBar() const { return m_scrollBar; }

    /// As wide as the widest shown row and as tall as the shown rows together.
    QSize sizeHint() const override;
    /// Content with any height: the rows scroll where they do not fit.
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
    bool eventFilter(QObject *watched, QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    /// After rows were shown or hidden: another set of rows starts at its top, and a focus
    /// kept for a hidden row goes to the first shown row.
    void rowsChanged();
    /// Sets the scroll range from the rows shown and the panel's height, and places them.
    void updateScrolling();
    void scrollTo(int offset);
    void placeRows(const QList<TextRow *> &shown);
    void ensureVisible(const TextRow *row);
    void focusRow(TextRow *row);

    QList<TextRow *> m_rows;
    QString m_positionFormat;
    QPointer<QWidget> m_returnFocus;
    QPointer<TextRow> m_lastRow;
    bool m_refocusPending = false; // the focused row was hidden; the list holds the focus
    QScrollBar *m_scrollBar = nullptr;
    int m_offset = 0;
    int m_wheelRest = 0; // wheel angle times pixels per notch, not yet scrolled (of 120)
    QList<TextRow *> m_scrolledRows; // the rows shown when the offset was last reset
};
