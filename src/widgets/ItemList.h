// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A column of text items, one per line. It neither scrolls nor selects: it holds a table's
// column for code to read, and paints it should the form ever be shown.
//
// A plain widget rather than a QListWidget: the data holder builds six of these at start-up
// for a form nobody sees, and a list view's scroll area, scroll bars, viewport, model,
// selection model and delegate cost several million instructions there.

#include <QStringList>
#include <QWidget>

class ItemList : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QStringList items READ items WRITE setItems DESIGNABLE true)

public:
    explicit ItemList(QWidget *parent = nullptr);

    QStringList items() const { return m_items; }
    void setItems(const QStringList &items);

    int count() const { return int(m_items.size()); }
    /// The text of a row; a null string when there is no such row.
    QString item(int row) const { return m_items.value(row); }

    /// Where a row is drawn, in the widget's coordinates; rows below the widget's height
    /// lie outside its rect and are not drawn.
    QRect itemRect(int row) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    QStringList m_items;
};
