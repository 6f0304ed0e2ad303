// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The layout of a ribbon group's items: columns of a fixed number of rows, each row one item
// high, from the leading edge of the group; a large item takes a column of its own at the
// top. Items keep their size hints. Shaped as Qt's flow-layout example is.

#include <QLayout>
#include <QList>

class RibbonGroupLayout : public QLayout
{
public:
    explicit RibbonGroupLayout(QWidget *group);
    ~RibbonGroupLayout() override;

    int rows() const { return m_rows; }
    void setRows(int rows);
    /// Top of the first row; each further row stands one row height lower.
    int firstRowOffset() const { return m_firstRowOffset; }
    void setFirstRowOffset(int offset);

    void addItem(QLayoutItem *item) override;
    int count() const override { return int(m_items.size()); }
    QLayoutItem *itemAt(int index) const override { return m_items.value(index); }
    QLayoutItem *takeAt(int index) override;
    Qt::Orientations expandingDirections() const override { return {}; }
    QSize sizeHint() const override;
    QSize minimumSize() const override { return sizeHint(); }
    void setGeometry(const QRect &rect) override;

private:
    /// Places the items in rect (unless only measuring) and returns the width they need.
    int arrange(const QRect &rect, bool place) const;

    QList<QLayoutItem *> m_items;
    int m_rows = 3;
    int m_firstRowOffset = 2;
};
