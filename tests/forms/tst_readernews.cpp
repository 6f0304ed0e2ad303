// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader is told of the window: what one event asks for said once, together
// and after the focus has settled; a result left in a field said only when it is news; the
// ribbon's news with where the focus went; and the descriptions of the fields and the window.

#include "Announcer.h"
#include "Data.h"
#include "ReaderNews.h"
#include "Result.h"
#include "ResultTexts.h"
#include "SpinField.h"

#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QVBoxLayout>

#include <memory>

namespace {

const QString WayToRecords = QStringLiteral("برای شنیدن شاخه ها F6 را بزنید");
// Announced before a step, to tell "nothing said" from "the same said again".
const QString Nothing = QStringLiteral("-");

/// A window with one date field and a button elsewhere; the rows "have the focus" when told.
class Window : public QWidget, public ReaderView
{
public:
    Window()
        : field(new SpinField(this)), button(new QPushButton(QStringLiteral("b"), this)),
          announcer(new Announcer(this))
    {
        auto *layout = new QVBoxLayout(this);
        layout->addWidget(field);
        layout->addWidget(button);
        field->setAccessibleName(QStringLiteral("سال"));
        field->setMinimum(1300);
        field->setMaximum(1394);
        setFocusPolicy(Qt::StrongFocus);
        result.setData(&data);
        result.chooseMode(1);
    }
    const SpinField *fieldOf(const QWidget *widget) const override
    {
        return widget && widget == field->lineEdit() ? field : nullptr;
    }
    bool rowsHaveFocus() const override { return inRows; }

    TFm_Data data;
    Result result;
    SpinField *field;
    QPushButton *button;
    Announcer *announcer;
    bool inRows = false;
};

} // namespace

class tst_ReaderNews : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void oneEventIsSaidOnceAfterItsCalculations();
    void aResultLeftInAFieldIsSaidOnlyAsNews();
    void takenSpeechIsNotSaidAgain();
    void aModeCountFollowsWhatWasDue();
    void theRibbonsNewsSaysWhereTheFocusWent_data();
    void theRibbonsNewsSaysWhereTheFocusWent();
    void theMinimisedRibbonIsToldOncePerMinimising();
    void theFieldsAndTheWindowAreDescribed();

private:
    QString said() const { return window->announcer->message(); }
    QString summary() const
    {
        const Result &result = window->result;
        return resulttext::summary(
            result.heading().age.text(),
            resulttext::verdictLine(result.modeName(), *result.chosenCount()));
    }
    void calculate(int day) { window->result.calculate({1390, 5, day}); }
    /// Lets the announcement queued on the window run.
    void settle() { QCoreApplication::processEvents(); }

    std::unique_ptr<Window> window;
    std::unique_ptr<ReaderNews> news;
};

void tst_ReaderNews::init()
{
    window = std::make_unique<Window>();
    news = std::make_unique<ReaderNews>(*window, *window, *window->announcer, window->result);
    window->show();
    QVERIFY(QTest::qWaitForWindowActive(window.get()));
    window->field->lineEdit()->setFocus();
    QVERIFY(window->field->lineEdit()->hasFocus());
    window->announcer->announce(Nothing);
}

void tst_ReaderNews::cleanup()
{
    news.reset();
    window.reset();
}

void tst_ReaderNews::oneEventIsSaidOnceAfterItsCalculations()
{
    // Two corrections and two calculations of one event: nothing until the focus has
    // settled, then one announcement of the most that was asked, the way to the records after
    // the first result.
    calculate(20);
    news->tellCorrection(QStringLiteral("a"));
    news->announceResult(ReaderNews::Speech::SummaryInField);
    news->tellCorrection(QStringLiteral("b"));
    news->announceResult(ReaderNews::Speech::Summary);
    QCOMPARE(said(), Nothing);
    settle();
    QCOMPARE(said(),
             QStringList({"a", "b", summary(), WayToRecords}).join(resulttext::ListSeparator));
    window->announcer->announce(Nothing);
    settle();
    QCOMPARE(said(), Nothing);
    // The way is said once; a correction alone says no result.
    news->announceResult(ReaderNews::Speech::Summary);
    settle();
    QCOMPARE(said(), summary());
    news->tellCorrection(QStringLiteral("c"));
    settle();
    QCOMPARE(said(), QStringLiteral("c"));
}

void tst_ReaderNews::aResultLeftInAFieldIsSaidOnlyAsNews()
{
    calculate(20);
    news->announceResult(ReaderNews::Speech::Summary);
    settle();
    QVERIFY(said().startsWith(summary()));
    window->announcer->announce(Nothing);
    // The same result, left in a field: heard already.
    news->announceResult(ReaderNews::Speech::SummaryInField);
    settle();
    QCOMPARE(said(), Nothing);
    // Another one: news, said.
    calculate(21);
    news->announceResult(ReaderNews::Speech::SummaryInField);
    settle();
    QCOMPARE(said(), summary());
    // Left for somewhere else than a field: not said.
    window->announcer->announce(Nothing);
    calculate(22);
    window->button->setFocus();
    news->announceResult(ReaderNews::Speech::SummaryInField);
    settle();
    QCOMPARE(said(), Nothing);
}

void tst_ReaderNews::takenSpeechIsNotSaidAgain()
{
    calculate(20);
    news->tellCorrection(QStringLiteral("a"));
    news->announceResult(ReaderNews::Speech::Summary);
    // A copy takes what is due and says it with its own news.
    QCOMPARE(news->takeSpeech(),
             QStringList({"a", summary(), WayToRecords}).join(resulttext::ListSeparator));
    settle();
    QCOMPARE(said(), Nothing);
    QCOMPARE(news->takeSpeech(), QString());
}

void tst_ReaderNews::aModeCountFollowsWhatWasDue()
{
    const QString mode = window->result.heading().mode.text();
    const auto count = [this] {
        return QStringLiteral("مقطع: ") +
               resulttext::verdictLine(window->result.modeName(), *window->result.chosenCount());
    };
    // Before any calculation: the mode's name alone.
    news->announceMode(false);
    QCOMPARE(said(), mode);
    // A date taken for the mode: its age, then the count, said at once.
    calculate(20);
    news->tellCorrection(QStringLiteral("a"));
    news->announceMode(true);
    QCOMPARE(said(), QStringList({"a", window->result.heading().age.text(), count()})
                         .join(resulttext::ListSeparator));
    // The count was heard with the age: leaving the day says nothing new, and the queued
    // announcement the correction asked for has nothing left to say.
    window->announcer->announce(Nothing);
    news->announceResult(ReaderNews::Speech::SummaryInField);
    settle();
    QCOMPARE(said(), Nothing);
}

void tst_ReaderNews::theRibbonsNewsSaysWhereTheFocusWent_data()
{
    QTest::addColumn<bool>("minimised");
    QTest::addColumn<QString>("focus");
    QTest::addColumn<QString>("expected");

    QTest::newRow("minimised, rows")
        << true << "rows" << QStringLiteral("نوار بالا کوچک شد؛ اکنون در شاخه ها");
    QTest::newRow("restored, field")
        << false << "field" << QStringLiteral("نوار بالا باز شد؛ اکنون در خانه سال");
    // A place without a name is left unsaid.
    QTest::newRow("minimised, button") << true << "button" << QStringLiteral("نوار بالا کوچک شد");
}

void tst_ReaderNews::theRibbonsNewsSaysWhereTheFocusWent()
{
    QFETCH(bool, minimised);
    QFETCH(QString, focus);
    QFETCH(QString, expected);

    news->ribbonMinimisedChanged(minimised);
    // Where the focus is when the news is said, not when it was asked for.
    window->inRows = focus == QLatin1String("rows");
    if (focus != QLatin1String("field"))
        window->button->setFocus();
    settle();
    QCOMPARE(said(), expected);
}

void tst_ReaderNews::theMinimisedRibbonIsToldOncePerMinimising()
{
    const QString minimised = QStringLiteral("نوار بالا کوچک شده است؛ Ctrl+F1 آن را باز می کند");
    news->focusKeptInRows(false);
    QCOMPARE(said(), Nothing);
    news->ribbonMinimisedChanged(true);
    settle();
    news->focusKeptInRows(true);
    QCOMPARE(said(), minimised);
    window->announcer->announce(Nothing);
    news->focusKeptInRows(true);
    QCOMPARE(said(), Nothing);
    // Restored and minimised again: told again.
    news->ribbonMinimisedChanged(false);
    news->ribbonMinimisedChanged(true);
    settle();
    news->focusKeptInRows(true);
    QCOMPARE(said(), minimised);
}

void tst_ReaderNews::theFieldsAndTheWindowAreDescribed()
{
    QLineEdit *editor = window->field->lineEdit();
    // Into the fields from elsewhere: the mode, then the keys; from field to field: nothing.
    news->describeField(window->button, editor);
    QCOMPARE(editor->accessibleDescription(), window->result.heading().mode.text() +
                                                  QStringLiteral("، شاخه ها با F6، راهنما با F1"));
    news->describeField(editor, editor);
    QCOMPARE(editor->accessibleDescription(), QString());
    news->describeField(editor, window->button);
    QCOMPARE(window->button->accessibleDescription(), QString());

    // The window is described by the result only while it has the focus itself.
    calculate(20);
    news->describeAge();
    QCOMPARE(window->accessibleDescription(), QString());
    window->setFocus();
    QVERIFY(window->hasFocus());
    news->describeAge();
    QCOMPARE(window->accessibleDescription(), summary());
    editor->setFocus();
    news->describeAge();
    QCOMPARE(window->accessibleDescription(), QString());
}

QTEST_MAIN(tst_ReaderNews)
#include "tst_readernews.moc"
