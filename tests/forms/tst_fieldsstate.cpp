// SPDX-License-Identifier: GPL-3.0-or-later
// Whether the fields still show the result: the start texts, the date typed taken before a
// copy or a mode's count, the result marked as another date's, and a date pasted whole.

#include "Data.h"
#include "FieldsState.h"
#include "Result.h"
#include "SpinField.h"

#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

/// The window's part: a calculation for the fields' date, and how often the result was
/// shown marked or unmarked.
class Window : public QWidget, public FieldsView
{
public:
    Window()
    {
        auto *layout = new QVBoxLayout(this);
        const int ranges[3][2] = {{1300, 1394}, {1, 12}, {1, 31}};
        for (int i = 0; i < 3; ++i) {
            fields[std::size_t(i)] = new SpinField(this);
            fields[std::size_t(i)]->setMinimum(ranges[i][0]);
            fields[std::size_t(i)]->setMaximum(ranges[i][1]);
            layout->addWidget(fields[std::size_t(i)]);
        }
        result.setData(&data);
    }
    void calculate() override
    {
        ++calculations;
        result.calculate({fields[0]->value(), fields[1]->value(), fields[2]->value()});
    }
    void showStaleness() override { ++shown; }

    TFm_Data data;
    Result result;
    std::array<SpinField *, 3> fields{};
    int calculations = 0;
    int shown = 0;
};

} // namespace

class tst_FieldsState : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void editedIsMeasuredFromTheStartTexts();
    void takingTheTypedDate_data();
    void takingTheTypedDate();
    void theFocusedFieldIsTakenAsLeavingItTakesIt();
    void theResultIsMarkedOnceWhileAnotherDateIsTyped();
    void aDatePastedWholeGoesToTheThreeFields();

private:
    void type(const QString &y, const QString &m, const QString &d)
    {
        window->fields[0]->setText(y);
        window->fields[1]->setText(m);
        window->fields[2]->setText(d);
    }

    std::unique_ptr<Window> window;
    std::unique_ptr<FieldsState> state;
};

void tst_FieldsState::init()
{
    window = std::make_unique<Window>();
    state = std::make_unique<FieldsState>(*window, window->result, window->fields);
}

void tst_FieldsState::cleanup()
{
    state.reset();
    window.reset();
}

void tst_FieldsState::editedIsMeasuredFromTheStartTexts()
{
    QVERIFY(!state->edited());
    const QString month = window->fields[1]->text();
    window->fields[1]->setText(QStringLiteral("5"));
    QVERIFY(state->edited());
    window->fields[1]->setText(month);
    QVERIFY(!state->edited()); // the same texts again: nothing typed
    // A new school year's first year put in an untouched field is a start, not an edit.
    window->fields[0]->setText(QStringLiteral("1310"));
    state->restart();
    QVERIFY(!state->edited());
}

void tst_FieldsState::takingTheTypedDate_data()
{
    QTest::addColumn<QString>("calculated"); // the date calculated first, if any
    QTest::addColumn<QStringList>("typed");  // none: the fields as they started
    QTest::addColumn<bool>("calculates");

    QTest::newRow("untouched, nothing calculated") << QString() << QStringList() << false;
    // A date typed before any calculation can be printed: taking it calculates it.
    QTest::newRow("typed, nothing calculated")
        << QString() << QStringList{"1390", "5", "20"} << true;
    QTest::newRow("the date calculated") << "1390/5/20" << QStringList{"1390", "5", "20"} << false;
    QTest::newRow("another date") << "1390/5/20" << QStringList{"1390", "5", "21"} << true;
    // "05" is the month calculated, written otherwise.
    QTest::newRow("the same date written otherwise")
        << "1390/5/20" << QStringList{"1390", "05", "20"} << false;
}

void tst_FieldsState::takingTheTypedDate()
{
    QFETCH(QString, calculated);
    QFETCH(QStringList, typed);
    QFETCH(bool, calculates);

    if (!calculated.isEmpty()) {
        const QStringList parts = calculated.split(QLatin1Char('/'));
        type(parts[0], parts[1], parts[2]);
        window->calculate();
    }
    const int before = window->calculations;
    if (!typed.isEmpty())
        type(typed[0], typed[1], typed[2]);
    QCOMPARE(state->takeTypedDate(), calculates);
    QCOMPARE(window->calculations - before, calculates ? 1 : 0);
    // Whatever it did, the result is then the fields' date's.
    QVERIFY(!window->result.isStale());
}

void tst_FieldsState::theFocusedFieldIsTakenAsLeavingItTakesIt()
{
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    type(QStringLiteral("1390"), QStringLiteral("5"), QStringLiteral("20"));
    window->calculate();
    // 40 in the day field being edited becomes 31: another date, calculated.
    window->fields[2]->lineEdit()->setFocus();
    QVERIFY(window->fields[2]->lineEdit()->hasFocus());
    window->fields[2]->setText(QStringLiteral("40"));
    QSignalSpy corrected(window->fields[2], &SpinField::textCorrected);
    QVERIFY(state->takeTypedDate());
    QCOMPARE(corrected.size(), 1);
    QCOMPARE(window->fields[2]->text(), QStringLiteral("31"));
    QCOMPARE(window->result.calculation()->birth, (eligibility::SolarDate{1390, 5, 31}));
    // A field without the focus keeps what it holds until it is left or calculated.
    window->fields[1]->setText(QStringLiteral("abc"));
    QVERIFY(!state->takeTypedDate());
    QCOMPARE(window->fields[1]->text(), QStringLiteral("abc"));
}

void tst_FieldsState::theResultIsMarkedOnceWhileAnotherDateIsTyped()
{
    // Before any calculation there is nothing to mark.
    type(QStringLiteral("1391"), QStringLiteral("2"), QStringLiteral("3"));
    state->markResult();
    QCOMPARE(window->shown, 0);
    QVERIFY(!state->showResult());

    type(QStringLiteral("1390"), QStringLiteral("5"), QStringLiteral("20"));
    window->calculate();
    QVERIFY(state->showResult());
    state->markResult();
    QCOMPARE(window->shown, 0);

    // Each keystroke of another date asks again; the view shows the change once.
    window->fields[2]->setText(QStringLiteral("2"));
    state->markResult();
    window->fields[2]->setText(QStringLiteral("21"));
    state->markResult();
    QVERIFY(window->result.isStale());
    QCOMPARE(window->shown, 1);
    // A text that is no number, or out of range, shows no date, so not the one calculated.
    for (const QString &text : {QStringLiteral("2x"), QStringLiteral("200")}) {
        window->fields[2]->setText(text);
        QVERIFY(!state->showResult());
    }
    // Back to the date calculated: unmarked, and shown so.
    window->fields[2]->setText(QStringLiteral("20"));
    state->markResult();
    QVERIFY(!window->result.isStale());
    QCOMPARE(window->shown, 2);
}

void tst_FieldsState::aDatePastedWholeGoesToTheThreeFields()
{
    QSignalSpy corrected(window->fields[1], &SpinField::textCorrected);
    state->fillDate({QStringLiteral("1390"), QStringLiteral("13"), QStringLiteral("20")});
    QCOMPARE(window->fields[0]->text(), QStringLiteral("1390"));
    // Each part is taken as leaving its field takes it: the month out of range is corrected.
    QCOMPARE(window->fields[1]->text(), QStringLiteral("12"));
    QCOMPARE(corrected.size(), 1);
    QCOMPARE(window->fields[2]->text(), QStringLiteral("20"));
    // Two numbers are no date: the fields stay as they were.
    state->fillDate({QStringLiteral("1391"), QStringLiteral("2")});
    QCOMPARE(window->fields[0]->text(), QStringLiteral("1390"));
    QCOMPARE(window->fields[1]->text(), QStringLiteral("12"));
}

QTEST_MAIN(tst_FieldsState)
#include "tst_fieldsstate.moc"
