// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A ribbon in a window, set up as the main window's form sets up its own, for the ribbon's
// tests.

#include "NormalState.h"
#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RibbonPage.h"
#include "SpinField.h"

#include <QLineEdit>
#include <QWidget>

#include <memory>

namespace ribbontest {

struct RibbonWindow
{
    std::unique_ptr<QWidget> window;
    RibbonBar *bar = nullptr;
    QList<RibbonPage *> pages;    // one per title
    QList<RibbonGroup *> groups;  // one on each page, captioned with its title
    QLineEdit *outside = nullptr; // a field below the bar
};

/// A frameless 705 × 300 window with a bar of pages 93 high and named buttons; not shown.
inline RibbonWindow makeRibbonWindow(const QStringList &titles)
{
    RibbonWindow made;
    made.window = std::make_unique<QWidget>(nullptr, Qt::Window | Qt::FramelessWindowHint);
    made.window->setWindowTitle("Velmora");
    made.window->resize(705, 300);
    made.bar = new RibbonBar(made.window.get());
    // As the main window keeps itself placed behind its caption band.
    new NormalState(made.window.get());
    made.bar->setPageHeight(93);
    made.bar->setHelpButtonName(QString::fromUtf8("راهنما"));
    made.bar->setMinimizeButtonName(QString::fromUtf8("کوچک کردن"));
    made.bar->setCloseButtonName(QString::fromUtf8("بستن"));
    made.bar->setGeometry(0, 0, 705, made.bar->height());
    for (const QString &title : titles) {
        auto *page = new RibbonPage(made.bar);
        page->setTitle(title);
        made.bar->addPage(page);
        auto *group = new RibbonGroup(page);
        group->setCaption(title);
        page->addGroup(group);
        made.pages << page;
        made.groups << group;
    }
    made.outside = new QLineEdit(made.window.get());
    made.outside->setGeometry(10, 200, 200, 24);
    return made;
}

/// A year field (1300 to 1394, showing 1350) in a control item of the group.
inline SpinField *addYearField(RibbonGroup *group)
{
    auto *item = new RibbonItem(group);
    group->addItem(item);
    item->setKind(RibbonItem::ControlItem);
    item->setCaption(QString::fromUtf8("سال"));
    auto *field = new SpinField(item);
    field->resize(60, 20);
    field->setMinimum(1300);
    field->setMaximum(1394);
    field->setValue(1350);
    return field;
}

} // namespace ribbontest
