// SPDX-License-Identifier: GPL-3.0-or-later
// Qt's own texts in Persian, from Qt's translation installed when first needed: without its
// file nothing changes, and once it is installed the fields' menu speaks Persian while the
// window still reads left to right.

#include "QtTranslation.h"
#include "hometest.h"
#include "windowmain.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QLineEdit>
#include <QMenu>
#include <QRegularExpression>
#include <QTest>

using namespace hometest;

class tst_QtTranslation : public HomeTest
{
    Q_OBJECT

private slots:
    // In this order: a translation once installed stays for the process, so the test without
    // one runs before the one that installs it.
    void withoutQtsTranslationItsTextsStayAsTheyAre();
    void fieldMenuIsPersianOnceQtsTextsAre();
};

void tst_QtTranslation::withoutQtsTranslationItsTextsStayAsTheyAre()
{
    // No translation file where Qt's would be: nothing is installed, nothing is said, and
    // Qt's texts and the window's direction are as they were.
    QTest::failOnWarning(QRegularExpression(QStringLiteral(".")));
    QVERIFY(!loadQtTranslation(QStringLiteral("/nonexistent/qtbase_fa.qm")));
    QCOMPARE(QCoreApplication::translate("QLineEdit", "&Undo"), QStringLiteral("&Undo"));
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QCOMPARE(home->layoutDirection(), Qt::LeftToRight);
}

void tst_QtTranslation::fieldMenuIsPersianOnceQtsTextsAre()
{
    if (!installQtTranslation())
        QSKIP("Qt's Persian translation is not installed");
    const QString undo = QCoreApplication::translate("QLineEdit", "&Undo");
    QVERIFY2(undo != QStringLiteral("&Undo"), "Qt's line edit texts are translated");
    rightClick(year->lineEdit());
    QMenu *menu = nullptr;
    QTRY_VERIFY((menu = home->findChild<QMenu *>("Field_Menu")) && menu->isVisible());
    QCOMPARE(menu->layoutDirection(), Qt::RightToLeft);
    QCOMPARE(menu->actions().first()->text().left(undo.size()), undo);
    // The window itself still reads left to right; the translation turned nothing else.
    QCOMPARE(home->layoutDirection(), Qt::LeftToRight);
    QCOMPARE(QGuiApplication::layoutDirection(), Qt::LeftToRight);
    QTest::keyClick(menu, Qt::Key_Escape);
    QTRY_VERIFY(!home->findChild<QMenu *>("Field_Menu"));
    QCOMPARE(age(), NoAge); // the menu took no focus exit from the field
}

VELMORA_WINDOW_TEST_MAIN(tst_QtTranslation)

#include "tst_qttranslation.moc"
