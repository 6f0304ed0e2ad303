// SPDX-License-Identifier: GPL-3.0-or-later
// The school-year choice on its own: which school year is chosen first, what the window is
// asked to show when another is chosen (the mode kept, a calculation again), the menu's
// order, and the refused files told.

#include "Data.h"
#include "Result.h"
#include "SchoolYearChoice.h"
#include "SchoolYears.h"

#include <QAction>
#include <QFile>
#include <QMenu>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

const QByteArray Heading = "سال تحصیلی,کد مقطع,نام مقطع,نام شاخه,حداقل سن,حداکثر سن\n";

/// The window's part, recording what it was asked.
class Window : public SchoolYearView
{
public:
    bool fieldsEdited() const override { return edited; }
    void showSchoolYear(int schoolYear, bool untouched) override
    {
        shownYear = schoolYear;
        shownUntouched = untouched;
    }
    bool isBuilt() const override { return built; }
    void showTable(std::int32_t mode, const QString &news, bool recalculate) override
    {
        ++tables;
        tableMode = mode;
        tableNews = news;
        recalculated = recalculate;
    }
    void tellRefused(const QString &note, const QString &spoken) override
    {
        refusedNote = note;
        refusedSpoken = spoken;
    }

    bool edited = false;
    bool built = false;
    int shownYear = 0;
    bool shownUntouched = false;
    int tables = 0;
    std::int32_t tableMode = 0;
    QString tableNews;
    bool recalculated = false;
    QString refusedNote;
    QString refusedSpoken;
};

} // namespace

class tst_SchoolYearChoice : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void aChoiceNeedsAFile();
    void theNewestIsChosenFirst_data();
    void theNewestIsChosenFirst();
    void anotherSchoolYearKeepsTheModeAndTheDate_data();
    void anotherSchoolYearKeepsTheModeAndTheDate();
    void theMenuListsTheYearsNewestFirst();
    void refusedFilesAreTold();

private:
    void write(const QString &name, const QByteArray &bytes)
    {
        QFile file(folder->filePath(name));
        QVERIFY(file.open(QIODevice::WriteOnly));
        QCOMPARE(file.write(bytes), bytes.size());
    }
    /// A table of the school year with modes 20 and 3 (two records), in that order.
    void writeTable(const QString &name, int schoolYear)
    {
        const QByteArray year = QByteArray::number(schoolYear);
        write(name, Heading + year + ",20,مقطع دیگر,پایه,6,9\n" + year + ",3,آمادگی,شاخه یک,4,6\n" +
                        year + ",3,آمادگی,شاخه دو,5,7\n");
    }
    /// Loads the folder's files and offers them.
    void offer()
    {
        years.load({folder->path()});
        QVERIFY(choice->offer(&years));
    }
    const TableFile *table(int schoolYear) const
    {
        for (const TableFile &file : years.tables())
            if (file.table.schoolYear == schoolYear)
                return &file;
        return nullptr;
    }

    std::unique_ptr<QTemporaryDir> folder;
    TFm_Data builtIn;
    SchoolYears years;
    Window window;
    Result result;
    std::unique_ptr<SchoolYearChoice> choice;
};

void tst_SchoolYearChoice::init()
{
    folder = std::make_unique<QTemporaryDir>();
    QVERIFY(folder->isValid());
    years = SchoolYears();
    window = Window();
    choice = std::make_unique<SchoolYearChoice>(window, result);
    choice->setBuiltIn(&builtIn);
}

void tst_SchoolYearChoice::cleanup()
{
    choice.reset();
    folder.reset();
}

void tst_SchoolYearChoice::aChoiceNeedsAFile()
{
    QVERIFY(!choice->offer(nullptr));
    years.load({folder->path()});
    QVERIFY(!choice->offer(&years));
    QCOMPARE(choice->data(), &builtIn);
    // A file refused is a choice too: its reason stands in the menu.
    write(QStringLiteral("broken.csv"), "no table");
    offer();
}

void tst_SchoolYearChoice::theNewestIsChosenFirst_data()
{
    QTest::addColumn<QList<int>>("files");
    QTest::addColumn<int>("chosen");

    QTest::newRow("a newer file") << QList<int>{1403, 1405} << 1405;
    // The built-in 1395 is newer than an older year's file.
    QTest::newRow("an older file") << QList<int>{1390} << 1395;
}

void tst_SchoolYearChoice::theNewestIsChosenFirst()
{
    QFETCH(QList<int>, files);
    QFETCH(int, chosen);

    for (int year : files)
        writeTable(QStringLiteral("%1.csv").arg(year), year);
    offer();
    choice->chooseNewest();
    QCOMPARE(choice->data()->schoolYear(), chosen);
    QCOMPARE(result.data(), choice->data());
    QCOMPARE(window.shownYear, chosen);
    QVERIFY(window.shownUntouched);
    // Before the window stands there is no table to show.
    QCOMPARE(window.tables, 0);
}

void tst_SchoolYearChoice::anotherSchoolYearKeepsTheModeAndTheDate_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<bool>("calculated");
    QTest::addColumn<bool>("edited");
    QTest::addColumn<int>("kept");

    // Mode 3 is in both tables; the built-in mode 1 is not in the file's: its first mode.
    QTest::newRow("kept, untouched") << 3 << false << false << 3;
    QTest::newRow("first, typed") << 1 << false << true << 20;
    QTest::newRow("kept, calculated") << 3 << true << false << 3;
}

void tst_SchoolYearChoice::anotherSchoolYearKeepsTheModeAndTheDate()
{
    QFETCH(int, mode);
    QFETCH(bool, calculated);
    QFETCH(bool, edited);
    QFETCH(int, kept);

    writeTable(QStringLiteral("1405.csv"), 1405);
    offer();
    window.built = true;
    result.chooseMode(mode);
    if (calculated)
        result.calculate({1390, 5, 20});
    window.edited = edited;
    choice->choose(table(1405));

    QCOMPARE(window.shownYear, 1405);
    QCOMPARE(window.shownUntouched, !calculated && !edited);
    QCOMPARE(window.tables, 1);
    QCOMPARE(window.tableMode, kept);
    // A date the fields hold is calculated again for the new school year.
    QCOMPARE(window.recalculated, calculated || edited);
    QVERIFY2(window.tableNews.startsWith(QStringLiteral("سال تحصیلی 06 - 1405، ")),
             qPrintable(window.tableNews));
    QVERIFY2(window.tableNews.contains(QStringLiteral("1405.csv")), qPrintable(window.tableNews));
    // The result starts anew with the new holder.
    QCOMPARE(result.data(), choice->data());
    QVERIFY(!result.calculation());
}

void tst_SchoolYearChoice::theMenuListsTheYearsNewestFirst()
{
    writeTable(QStringLiteral("1390.csv"), 1390);
    writeTable(QStringLiteral("1405.csv"), 1405);
    write(QStringLiteral("broken.csv"), "no table");
    offer();
    choice->chooseNewest();
    QWidget parent;
    QCOMPARE(choice->builtMenu(), nullptr);
    QMenu *menu = choice->menu(&parent, QStringLiteral("سال"));
    QVERIFY(menu);
    QCOMPARE(choice->menu(&parent, QStringLiteral("سال")), menu); // made once
    QCOMPARE(menu->accessibleName(), QStringLiteral("سال"));

    const QList<QAction *> items = menu->actions();
    QCOMPARE(items.size(), 5);
    // The built-in school year stands among the files by its year.
    const QList<int> order{1405, 1395, 1390};
    for (int i = 0; i < order.size(); ++i) {
        QCOMPARE(items[i]->data().toInt(), order[i]);
        QCOMPARE(items[i]->isChecked(), i == 0);
    }
    QVERIFY(items[0]->text().contains(QStringLiteral("«\u20681405.csv\u2069»")));
    QVERIFY(items[3]->isSeparator());
    QVERIFY(!items[4]->isEnabled());
    QVERIFY(items[4]->text().startsWith(QStringLiteral("پذیرفته نشد: «\u2068broken.csv\u2069»")));

    // Choosing an item chooses its school year, and the marks follow.
    items[1]->trigger();
    QCOMPARE(choice->data(), &builtIn);
    QVERIFY(items[1]->isChecked() && !items[0]->isChecked());
    choice->choose(table(1390));
    QVERIFY(items[2]->isChecked() && !items[1]->isChecked());
}

void tst_SchoolYearChoice::refusedFilesAreTold()
{
    writeTable(QStringLiteral("1405.csv"), 1405);
    offer();
    choice->tellRefused();
    QCOMPARE(window.refusedNote, QString()); // none refused: nothing told

    write(QStringLiteral("a.csv"), "no table");
    write(QStringLiteral("b.csv"), Heading + "1406,3,آمادگی,شاخه,5,4\n");
    years = SchoolYears();
    offer();
    choice->tellRefused();
    const QStringList spoken = window.refusedSpoken.split(QLatin1Char('\n'));
    QCOMPARE(spoken.size(), 2);
    for (const QString &line : spoken)
        QVERIFY2(line.startsWith(QStringLiteral("جدول پذیرفته نشد: «\u2068")), qPrintable(line));
    // The note adds how to reach the choice.
    QCOMPARE(window.refusedNote, window.refusedSpoken + QStringLiteral("\nانتخاب سال تحصیلی: ") +
                                     SchoolYearChoice::Key.toString(QKeySequence::NativeText));
}

QTEST_MAIN(tst_SchoolYearChoice)
#include "tst_schoolyearchoice.moc"
