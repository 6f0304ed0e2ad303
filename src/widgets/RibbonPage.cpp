// SPDX-License-Identifier: GPL-3.0-or-later
#include "RibbonPage.h"

#include "RibbonGroup.h"

#include <QAccessible>
#include <QHBoxLayout>

RibbonPage::RibbonPage(QWidget *parent) : QWidget(parent), m_layout(new QHBoxLayout(this))
{
    // Groups stand side by side from the leading edge, as tall as the page but a line.
    m_layout->setContentsMargins(3, 0, 3, 1);
    m_layout->setSpacing(2);
    m_layout->addStretch(1);
}

void RibbonPage::setTitle(const QString &title)
{
    if (title == m_title)
        return;
    m_title = title;
    QAccessibleEvent nameChanged(this, QAccessible::NameChanged);
    QAccessible::updateAccessibility(&nameChanged);
    emit titleChanged(title);
}

QList<RibbonGroup *> RibbonPage::groups() const
{
    return findChildren<RibbonGroup *>(QString(), Qt::FindDirectChildrenOnly);
}

void RibbonPage::addGroup(RibbonGroup *group)
{
    // The layout makes the page the group's parent.
    m_layout->insertWidget(m_layout->count() - 1, group);
}
