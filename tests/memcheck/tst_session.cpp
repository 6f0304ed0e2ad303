// SPDX-License-Identifier: GPL-3.0-or-later
// A whole session of the real windows, built as main() builds them: start, type a birth date
// and calculate, change the mode, close with the window's close button, and tear everything
// down in main()'s order. It runs under valgrind's memcheck (and in the sanitised build under
// LeakSanitizer), which look for memory lost or misused on the way.

#include "Data.h"
#include "Home.h"
#include "RibbonBar.h"
#include "RibbonItem.h"
#include "SpinField.h"
#include "windowmain.h"

#include <QLineEdit>
#include <QTabBar>
#include <QTest>
#include <QToolButton>

#include <memory>
#include <utility>

class tst_Session : public QObject
{
    Q_OBJECT

private slots:
    void cleanupTestCase();

    void start();
    void calculate();
    void changeMode();
    void close();

private:
    RibbonItem *item(const char *name) const { return home->findChild<RibbonItem *>(name); }

    std::unique_ptr<TFm_Home> home;
    std::unique_ptr<TFm_Data> data;
    RibbonBar *ribbon = nullptr;
};

void tst_Session::cleanupTestCase()
{
    // main()'s stack order: the data holder goes first, then the window.
    data.reset();
    home.reset();
}

void tst_Session::start()
{
    home = std::make_unique<TFm_Home>();
    data = std::make_unique<TFm_Data>();
    home->setData(data.get());
    home->show();
    QVERIFY(QTest::qWaitForWindowExposed(home.get()));
    ribbon = home->findChild<RibbonBar *>("MainMenu");
    QVERIFY(ribbon);
}

void tst_Session::calculate()
{
    for (const auto &[name, text] : {std::pair{"Year", "1390"}, {"Month", "5"}, {"Day", "20"}}) {
        QLineEdit *editor = home->findChild<SpinField *>(name)->lineEdit();
        QTest::mouseClick(editor, Qt::LeftButton);
        editor->selectAll();
        QTest::keyClicks(editor, QString::fromLatin1(text));
    }
    QTest::mouseClick(item("Calculate_Item"), Qt::LeftButton);
    QCOMPARE(item("Age_Item")->text(), QStringLiteral("5 سال و 1 ماه و 12 روز"));
}

void tst_Session::changeMode()
{
    QTabBar *tabs = ribbon->tabBar();
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(1).center());
    QCOMPARE(ribbon->currentIndex(), 1);
    const QString mode = QStringLiteral("آمادگی");
    RibbonItem *modeItem = nullptr;
    for (RibbonItem *candidate : home->findChild<QWidget *>("Modes")->findChildren<RibbonItem *>())
        if (candidate->text() == mode)
            modeItem = candidate;
    QVERIFY(modeItem);
    QTest::mouseClick(modeItem, Qt::LeftButton);
    QCOMPARE(item("Mode_Item")->text(), mode);
    QCOMPARE(home->height(), 530);
}

void tst_Session::close()
{
    QTest::mouseClick(ribbon->closeButton(), Qt::LeftButton);
    QVERIFY(!home->isVisible());
}

// main() builds the same application object as the program before the test runs.
VELMORA_WINDOW_TEST_MAIN(tst_Session)

#include "tst_session.moc"
