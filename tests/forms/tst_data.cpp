// SPDX-License-Identifier: GPL-3.0-or-later
// The data holder's tables, read through its accessors.

#include "Data.h"
#include "ItemList.h"
#include "ruletable.h"

#include <QFile>
#include <QLabel>
#include <QTest>

#include <stdexcept>

namespace {

// Compares the mode and record tables of a data holder with copies written out here, row by row
// through the holder's accessors. Further tests change the text of a cell to see how numbers are
// read and refused, compare the example table file with the built-in table, and fill a second
// holder from a table made in code. The tests share one built-in holder, so a test that edits a
// column keeps the old items and puts them back before it ends.
struct ExpectedMode
{
    const char *name;
    int id;
};

// One row of the record table. The parent is a mode's id, not its row: parent 9 belongs to the
// mode at row 7, because the ids skip 8.
struct ExpectedRecord
{
    const char *name;
    int parent;
    int minimum;
    int maximum;
};

// The rules as the registration regulation lists them.
const ExpectedMode Modes[] = {
    {"بدو تشخیص تا چهار سال تمام", 1},
    {"چهار تا شش سال کم توان دهنی", 2},
    {"آمادگی", 3},
    {"اول ابتدایی", 4},
    {"پایان دوره ابتدایی", 5},
    {"دوره اول متوسطه", 6},
    {"دوره دوم متوسطه", 7},
    {"سال چهارم (پیش دانشگاهی)", 9},
    {"دوره اول متوسطه پیش حرفه ای", 10},
    {"دوره  متوسطه حرفه ای", 11},
};

// The position in this array is the row asked of the holder, and records of one mode stand
// together: rows 0 to 8 belong to mode 1, rows 9 to 11 to mode 2, and so on to rows 54 to 58 of
// mode 11. A record put in between shifts the literal row numbers used in the tests below.
const ExpectedRecord Records[] = {
    {"آسیب دیده شنوایی", 1, 0, 4},
    {"آسیب دیده بینایی", 1, 0, 4},
    {"معلول جسمی-حرکتی", 1, 0, 4},
    {"اختلال رفتاری-هیجانی", 1, 0, 4},
    {"طیف اتیسم با هوشبهر عادی", 1, 0, 4},
    {"چند معلولیتی با هوشبهر عادی", 1, 0, 4},
    {"کم توان دهنی", 1, 0, 4},
    {"چند معلولیتی با کم توان ذهنی", 1, 0, 4},
    {"طیف اتیسم با کم توان ذهنی", 1, 0, 4},
    {"کم توان دهنی", 2, 4, 6},
    {"چند معلولیتی با کم توان ذهنی", 2, 4, 6},
    {"طیف اتیسم با کم توان ذهنی", 2, 4, 6},
    {"آسیب دیده شنوایی", 3, 4, 8},
    {"آسیب دیده بینایی", 3, 4, 8},
    {"معلول جسمی-حرکتی", 3, 4, 8},
    {"اختلال رفتاری-هیجانی", 3, 4, 8},
    {"طیف اتیسم با هوشبهر عادی", 3, 4, 8},
    {"چند معلولیتی با هوشبهر عادی", 3, 4, 8},
    {"کم توان دهنی", 3, 6, 9},
    {"چند معلولیتی با کم توان ذهنی", 3, 6, 9},
    {"طیف اتیسم با کم توان ذهنی", 3, 6, 9},
    {"آسیب دیده شنوایی", 4, 6, 10},
    {"آسیب دیده بینایی", 4, 6, 10},
    {"معلول جسمی-حرکتی", 4, 6, 10},
    {"اختلال رفتاری-هیجانی", 4, 6, 10},
    {"طیف اتیسم با هوشبهر عادی", 4, 6, 10},
    {"چند معلولیتی با هوشبهر عادی", 4, 6, 10},
    {"کم توان دهنی", 4, 6, 11},
    {"چند معلولیتی با کم توان ذهنی", 4, 6, 11},
    {"طیف اتیسم با کم توان ذهنی", 4, 6, 11},
    {"آسیب دیده شنوایی", 5, 6, 16},
    {"آسیب دیده بینایی", 5, 6, 16},
    {"معلول جسمی-حرکتی", 5, 6, 16},
    {"اختلال رفتاری-هیجانی", 5, 6, 16},
    {"طیف اتیسم با هوشبهر عادی", 5, 6, 16},
    {"چند معلولیتی با هوشبهر عادی", 5, 6, 16},
    {"کم توان دهنی", 5, 6, 17},
    {"چند معلولیتی با کم توان ذهنی", 5, 6, 17},
    {"طیف اتیسم با کم توان ذهنی", 5, 6, 17},
    {"پایه هفتم", 6, 12, 17},
    {"پایه هشتم", 6, 13, 18},
    {"پایه نهم", 6, 14, 19},
    {"پایه دهم", 7, 15, 20},
    {"پایه یازدهم", 7, 16, 21},
    {"پایه دوازدهم", 7, 17, 22},
    {"آسیب دیده شنوایی", 9, 18, 25},
    {"آسیب دیده بینایی", 9, 18, 25},
    {"معلول جسمی-حرکتی", 9, 18, 25},
    {"اختلال رفتاری-هیجانی", 9, 18, 25},
    {"طیف اتیسم با هوشبهر عادی", 9, 18, 25},
    {"چند معلولیتی با هوشبهر عادی", 9, 18, 25},
    {"پایه هفتم", 10, 12, 18},
    {"پایه هشتم", 10, 13, 19},
    {"پایه نهم", 10, 14, 20},
    {"پایه دهم", 11, 15, 21},
    {"پایه یازدهم", 11, 16, 22},
    {"پایه دوازدهم", 11, 17, 23},
    {"چهارمین سال", 11, 18, 24},
    {"پنجمین سال", 11, 19, 25},
};

// Changes one cell of a column as an edit of the form would.
void setCell(ItemList *column, int row, const QString &text)
{
    // The list is copied, changed and handed back whole; the row must already exist, since
    // indexing does not extend a list.
    QStringList items = column->items();
    items[row] = text;
    column->setItems(items);
}

// The message of the exception E that a read throws; any other exception fails the test.
template <typename E, typename Read> QString messageOf(Read read)
{
    // E has to be named by the caller, while the type of the read is deduced.
    // std::invalid_argument and std::out_of_range do not derive from each other, so asking for one
    // does not accept the other.
    try {
        read();
    } catch (const E &error) {
        return QString::fromUtf8(error.what());
    }
    // A marker rather than an empty text, so that a failed comparison says that the read went
    // through.
    return QStringLiteral("(nothing thrown)");
}

} // namespace

class tst_Data : public QObject
{
    Q_OBJECT

private slots:
    void modeTable();
    void recordTable();
    void recordsNamedAlike();
    void lookUpByIdFindsNoModeEight();
    void invariants();
    // Not a test of its own: Qt Test pairs it by the _data suffix with headingsAndCaption, which
    // then runs once for each row added here.
    void headingsAndCaption_data();
    void headingsAndCaption();
    void numbersAreConvertedOnEveryRead();
    void badCellTextRaises();
    void theExampleTableFileIsTheBuiltInTable();
    void aHolderHoldsATableFileAsText();

private:
    // The holder is a widget, so it needs the application object, which QTEST_MAIN creates before
    // this class.
    TFm_Data data;
};

void tst_Data::modeTable()
{
    // The count comes first because a failed comparison leaves the function, so the loop reads
    // neither table past its end.
    QCOMPARE(data.modeCount(), 10);
    for (int row = 0; row < 10; ++row) {
        QCOMPARE(data.modeName(row), QString::fromUtf8(Modes[row].name));
        QCOMPARE(data.modeId(row), Modes[row].id);
    }
    // Compared with a literal besides Modes, so that closing up the double space in both tables
    // would still fail.
    QCOMPARE(data.modeName(9), QStringLiteral("دوره  متوسطه حرفه ای")); // two spaces
}

void tst_Data::recordTable()
{
    QCOMPARE(data.recordCount(), 59);
    for (int row = 0; row < 59; ++row) {
        const ExpectedRecord &r = Records[row];
        // The message gives the row, since the same name occurs under several modes and would not
        // tell which record differs.
        QVERIFY2(data.recordName(row) == QString::fromUtf8(r.name),
                 qPrintable(QString::number(row)));
        QCOMPARE(data.recordParent(row), r.parent);
        QCOMPARE(data.recordMin(row), r.minimum);
        QCOMPARE(data.recordMax(row), r.maximum);
    }
    QCOMPARE(data.recordName(57), QStringLiteral("چهارمین سال"));
    QCOMPARE(data.recordName(58), QStringLiteral("پنجمین سال"));
}

// A record's name is no key: this one occurs once under each of modes 1 to 5, with its own age
// limits. Only the row, or the name together with the parent, picks out one record.
void tst_Data::recordsNamedAlike()
{
    QList<int> rows;
    for (int row = 0; row < data.recordCount(); ++row)
        if (data.recordName(row) == QStringLiteral("کم توان دهنی"))
            rows << row;
    QCOMPARE(rows, (QList<int>{6, 9, 18, 27, 36}));
    QCOMPARE(data.recordParent(9), 2);
    QCOMPARE(data.recordMax(27), 11);
}

// An id cannot be worked out from a row: row 6 has id 7, but row 7 has id 9. The whole list is
// compared, so the order is checked too.
void tst_Data::lookUpByIdFindsNoModeEight()
{
    QList<int> ids;
    for (int row = 0; row < data.modeCount(); ++row)
        ids << data.modeId(row);
    QCOMPARE(ids, (QList<int>{1, 2, 3, 4, 5, 6, 7, 9, 10, 11}));
    QVERIFY(!ids.contains(8));
}

void tst_Data::invariants()
{
    const QStringList columns{"Mode_Name", "Mode_ID"};
    // Each column is a separate list found by its object name, and a row is the same index in all
    // of them, so their lengths must agree.
    for (const QString &name : columns)
        QCOMPARE(data.findChild<ItemList *>(name)->count(), data.modeCount());
    for (const char *name : {"Record_Name", "Record_Parent", "Record_Min", "Record_Max"})
        QCOMPARE(data.findChild<ItemList *>(name)->count(), data.recordCount());

    // Records of one mode stand together, in the order of the mode table.
    int modeRow = 0;
    // modeRow only moves forward. A record of mode 1 standing after one of mode 2 would start the
    // search at row 1, run to row 10 and fail; a parent that is no mode's id fails the same way. A
    // mode without records is merely passed over.
    for (int row = 0; row < data.recordCount(); ++row) {
        // The bound is tested first, so that modeId is not asked for a row past the table.
        while (modeRow < data.modeCount() && data.modeId(modeRow) != data.recordParent(row))
            ++modeRow;
        QVERIFY2(modeRow < data.modeCount(),
                 qPrintable(QString("record %1 out of mode order").arg(row)));
        QVERIFY(data.recordMin(row) <= data.recordMax(row));
        // This holds for the built-in table, not for every holder: the last test sets a record
        // whose maximum is 0.
        QVERIFY(data.recordMax(row) != 0);
    }
}

void tst_Data::headingsAndCaption_data()
{
    // The columns must match the names and types fetched by the test; the label is the object name
    // of the QLabel to look for.
    QTest::addColumn<QString>("label");
    QTest::addColumn<QString>("text");
    QTest::newRow("title") << "Title_Label"
                           << "اطلاعات آیین نامه ثبت نام دانش آموزان استثنایی";
    QTest::newRow("modes") << "Modes_Label"
                           << "اطلاعات مقاطع تحصیلی";
    QTest::newRow("records") << "Records_Label"
                             << "اطلاعات شاخه های هر مقطع تحصیلی";
    QTest::newRow("mode name") << "Mode_Name_Heading"
                               << "نام مقاطع";
    QTest::newRow("mode id") << "Mode_ID_Heading"
                             << "کد مقاطع";
    QTest::newRow("record name") << "Record_Name_Heading"
                                 << "نام شاخه ها";
    QTest::newRow("record parent") << "Record_Parent_Heading"
                                   << "کد مقطع";
    QTest::newRow("record min") << "Record_Min_Heading"
                                << "حداقل سن";
    QTest::newRow("record max") << "Record_Max_Heading"
                                << "حداکثر سن";
}

void tst_Data::headingsAndCaption()
{
    QFETCH(QString, label);
    QFETCH(QString, text);
    QCOMPARE(data.windowTitle(), QStringLiteral("Fm_Data"));
    QCOMPARE(data.objectName(), QStringLiteral("Fm_Data"));
    const auto *heading = data.findChild<QLabel *>(label);
    // Leaves the test when no such label exists, before the pointer is used.
    QVERIFY(heading);
    QCOMPARE(heading->text(), text);
}

// The accessor converts the cell's present text at each call and keeps no number: row 3 gives -12
// after the edit and 4 once the old items are back.
void tst_Data::numbersAreConvertedOnEveryRead()
{
    auto *column = data.findChild<ItemList *>("Record_Max");
    const QStringList kept = column->items();
    setCell(column, 3, "-12");
    QCOMPARE(data.recordMax(3), -12);
    column->setItems(kept);
    QCOMPARE(data.recordMax(3), 4);
}

void tst_Data::badCellTextRaises()
{
    auto *column = data.findChild<ItemList *>("Mode_ID");
    const QStringList kept = column->items();
    // The text starts with the id that row 0 really has, so a conversion that stopped at the first
    // letter would return 1 and go unnoticed.
    setCell(column, 0, "1a");
    // The message reaches the user when the application reports the error.
    QCOMPARE(messageOf<std::invalid_argument>([&] { (void)data.modeId(0); }),
             QStringLiteral("'1a' in column Mode_ID is not a number"));
    column->setItems(kept);
    QCOMPARE(data.modeId(0), 1);
    // Row 59 is the first past the 59 records, and -1 below lies before the first; both are
    // refused with the row and the column named.
    QCOMPARE(messageOf<std::out_of_range>([&] { (void)data.recordName(59); }),
             QStringLiteral("no row 59 in column Record_Name"));
    QCOMPARE(messageOf<std::out_of_range>([&] { (void)data.recordMax(-1); }),
             QStringLiteral("no row -1 in column Record_Max"));
}

void tst_Data::theExampleTableFileIsTheBuiltInTable()
{
    // The example given to whoever prepares another school year's table is the built-in
    // table itself, in the file's form.
    QFile file(QStringLiteral(VELMORA_RULES_EXAMPLE));
    QVERIFY2(file.open(QIODevice::ReadOnly), qPrintable(file.fileName()));
    const QByteArray bytes = file.readAll();
    // The view does not own the text, so bytes has to stay alive while the table is read.
    const auto read = eligibility::readRuleTable(std::string_view(bytes.constData(), bytes.size()));
    // The result holds either a problem or a table. QFAIL leaves the function, so the std::get
    // below is reached only without a problem.
    if (const auto *problem = std::get_if<eligibility::TableProblem>(&read))
        QFAIL(qPrintable(QStringLiteral("line %1, column %2: %3")
                             .arg(problem->line)
                             .arg(problem->column)
                             .arg(QString::fromStdString(problem->text))));
    const eligibility::RuleTable &table = std::get<eligibility::RuleTable>(read);
    QCOMPARE(table.schoolYear, data.schoolYear());
    // Sizes are compared before each loop, which makes the row a valid index into the file's table
    // as well.
    QCOMPARE(int(table.modes.size()), data.modeCount());
    for (int row = 0; row < data.modeCount(); ++row) {
        QCOMPARE(QString::fromStdString(table.modes[row].name), data.modeName(row));
        QCOMPARE(table.modes[row].id, data.modeId(row));
    }
    QCOMPARE(int(table.records.size()), data.recordCount());
    for (int row = 0; row < data.recordCount(); ++row) {
        const eligibility::TableRecord &record = table.records[row];
        QCOMPARE(QString::fromStdString(record.name), data.recordName(row));
        QCOMPARE(record.parent, data.recordParent(row));
        QCOMPARE(record.minimum, data.recordMin(row));
        QCOMPARE(record.maximum, data.recordMax(row));
    }
}

void tst_Data::aHolderHoldsATableFileAsText()
{
    // Differs from the built-in table in year, counts and ids, so a value left over from the
    // built-in one would show. Modes are written here with the id first, unlike in Modes above.
    const eligibility::RuleTable table{
        1405,
        2,
        {{7, "آمادگی"}, {12, "دوره  دوم"}},
        {{"آسیب دیده شنوایی", 7, 4, 9}, {"پایه دهم", 12, 15, 0}, {"پایه یازدهم", 12, 16, 21}}};
    TFm_Data holder;
    holder.setTable(table, QStringLiteral("1405.csv"), QStringLiteral("0123abcd"));
    QCOMPARE(holder.schoolYear(), 1405);
    QVERIFY(!holder.isBuiltIn());
    // The file name and the checksum each stand between U+2068 and U+2069, which isolate their
    // direction so that they keep their order within right-to-left text.
    QCOMPARE(holder.tableName(),
             QStringLiteral("«\u20681405.csv\u2069» (\u2068SHA-256: 0123abcd\u2069)"));
    QCOMPARE(holder.modeCount(), 2);
    QCOMPARE(holder.modeName(1), QStringLiteral("دوره  دوم"));
    QCOMPARE(holder.modeId(1), 12);
    QCOMPARE(holder.recordCount(), 3);
    QCOMPARE(holder.recordName(2), QStringLiteral("پایه یازدهم"));
    QCOMPARE(holder.recordParent(0), 7);
    QCOMPARE(holder.recordMin(1), 15);
    // A maximum of 0 is kept as given, even below the minimum of 15.
    QCOMPARE(holder.recordMax(1), 0);
    // The numbers are the holder's text, as the form holds its own.
    QCOMPARE(holder.findChild<ItemList *>("Record_Max")->item(2), QStringLiteral("21"));
    // The built-in holder is another and keeps the design's table.
    QVERIFY(data.isBuiltIn());
    QCOMPARE(data.tableName(), QStringLiteral("جدول درونی برنامه"));
    QCOMPARE(data.recordCount(), 59);
}

QTEST_MAIN(tst_Data)
#include "tst_data.moc"
