// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A page of a ribbon bar: its groups stand side by side from the leading edge. A bar adds its
// pages (RibbonBar::addPage).

#include <QWidget>

class QHBoxLayout;
class RibbonGroup;

class RibbonPage : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(QString title READ title WRITE setTitle NOTIFY titleChanged)

public:
    explicit RibbonPage(QWidget *parent = nullptr);

    QString title() const { return m_title; }
    void setTitle(const QString &title);

    QList<RibbonGroup *> groups() const;
    /// Adds the group after the groups so far; the page becomes its parent.
    void addGroup(RibbonGroup *group);

signals:
    void titleChanged(const QString &title);

private:
    QHBoxLayout *m_layout;
    QString m_title;
};
