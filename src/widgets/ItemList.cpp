// SPDX-License-Identifier: GPL-3.0-or-later
#include "ItemList.h"

// Holds rows of text as one list, replaced whole, signalling nothing.
ItemList::ItemList(QWidget *parent) : QWidget(parent) {}

void ItemList::setItems(const QStringList &items)
{
    m_items = items;
}
