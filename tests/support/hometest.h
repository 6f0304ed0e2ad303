// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main window with the data holder, shown and active, as the window tests meet it, and
// what a person does to it: typing into a field, pressing Calculate, clicking a tab, choosing
// a mode, a right click.

#include "Data.h"
#include "Home.h"
#include "RibbonBar.h"
#include "RibbonItem.h"
#include "RowList.h"
#include "SpinField.h"
#include "widgettest.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolTip>

#include <memory>

namespace hometest {

inline const QString NoAge = QStringLiteral("هنوز سنی وارد نشده است");
inline const QString Eligible = QStringLiteral("قادر به ثبت نام در این گروه می باشد");
inline const QString Red = QStringLiteral("#ff0000");
inline const QString Green = QStringLiteral("#008000");
inline const QString Grey = QStringLiteral("#808080");
inline const QString AgeCaption = QStringLiteral("سن ثبت نام: ");
inline const QString NothingToPrint = QStringLiteral("هنوز محاسبه ای انجام نشده است");
inline const QString DigitsOnly = QStringLiteral("فقط رقم پذیرفته می شود");
inline const QString Copied = QStringLiteral("نتیجه کپی شد");

inline QString colourOf(const TextCell &cell)
{
    return cell.colour().name();
}

} // namespace hometest

/// A window test's base: each test meets a new window, shown, active and with the focus in the
/// year field, and leaves no tooltip behind it. QtTest runs the base's init() and cleanup()
/// around each test of the class derived from it.
class HomeTest : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        home = std::make_unique<TFm_Home>();
        home->setData(&data);
        home->show();
        QVERIFY(QTest::qWaitForWindowActive(home.get()));
        year = home->findChild<SpinField *>("Year");
        month = home->findChild<SpinField *>("Month");
        day = home->findChild<SpinField *>("Day");
        ribbon = home->findChild<RibbonBar *>("MainMenu");
        rows = home->findChild<RowList *>("Result_Panel");
        QVERIFY(year && month && day && ribbon && rows);
        QVERIFY(year->lineEdit()->hasFocus());
    }
    void cleanup()
    {
        home.reset();
        QToolTip::hideText();
    }

protected:
    // A spontaneous wheel turn, so it propagates like a real one.
    void wheel(QWidget *over, int delta) { widgettest::turnWheel(over, delta); }
    void leave(SpinField *field) { QTest::keyClick(field->lineEdit(), Qt::Key_Tab); }
    /// Into the field (a click, unless it has the focus), its text selected, then typed over.
    void typeInto(SpinField *field, const QString &text)
    {
        if (!field->lineEdit()->hasFocus())
            QTest::mouseClick(field->lineEdit(), Qt::LeftButton);
        field->lineEdit()->selectAll();
        QTest::keyClicks(field->lineEdit(), text);
    }
    /// Types a date given as "Y/M/D" into the fields and presses Calculate.
    void calculateFor(const QString &date)
    {
        const QStringList parts = date.split(QLatin1Char('/'));
        QCOMPARE(parts.size(), 3);
        typeInto(year, parts[0]);
        typeInto(month, parts[1]);
        typeInto(day, parts[2]);
        QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    }
    void clickTab(int index)
    {
        QTabBar *tabs = ribbon->tabBar();
        QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
    }
    /// A right click through the window, which turns the press into a context-menu event.
    void rightClick(QWidget *on, QPoint at = {})
    {
        if (at.isNull())
            at = on->rect().center();
        QTest::mouseClick(home->windowHandle(), Qt::RightButton, {}, on->mapTo(home.get(), at));
    }
    /// A click on the mode's item, on the mode tab.
    void chooseMode(const QString &name)
    {
        for (RibbonItem *modeItem :
             home->findChild<QWidget *>("Modes")->findChildren<RibbonItem *>())
            if (modeItem->text() == name) {
                if (ribbon->currentIndex() != 1)
                    clickTab(1);
                QTest::mouseClick(modeItem, Qt::LeftButton);
                return;
            }
        QFAIL(qPrintable("no mode item " + name));
    }
    QString age() const { return item("Age_Item")->text(); }
    RibbonItem *item(const char *name) const { return home->findChild<RibbonItem *>(name); }
    /// The records whose rows are shown, in order.
    QList<int> shownRows() const
    {
        QList<int> rows;
        for (std::size_t i = 0; i < home->recordRows().size(); ++i)
            if (home->recordRows()[i].widget->isVisibleTo(home.get()))
                rows << int(i);
        return rows;
    }

    TFm_Data data;
    std::unique_ptr<TFm_Home> home;
    SpinField *year = nullptr;
    SpinField *month = nullptr;
    SpinField *day = nullptr;
    RibbonBar *ribbon = nullptr;
    RowList *rows = nullptr;
};
