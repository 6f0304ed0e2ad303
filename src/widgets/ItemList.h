// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A column of text items, one per row, that a form holds for code to read: a table's column
// in a form that is never shown. It neither paints nor scrolls nor selects, and a screen
// reader meets it as a plain widget.
//
// It stands where a QListWidget would, without a list view's scroll area, model and delegate
// for each of the data holder's six columns (their cost is in docs/performance.md).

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

private:
    QStringList m_items;
};
