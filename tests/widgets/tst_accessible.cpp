// SPDX-License-Identifier: GPL-3.0-or-later
// What a screen reader meets in our widget layer: a spin field's editor as a spin button
// (value, text and editing), a cell row as one line of text, and fresh accessible objects
// for rows and pages shown again — with the events each sends.

#include "Accessible.h"
#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RibbonPage.h"
#include "RowList.h"
#include "SpinField.h"
#include "TextRow.h"
#include "readerevents.h"

#include <QAccessible>
#include <QLineEdit>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <functional>
#include <memory>
#include <optional>

using namespace readerevents;

namespace {

// The range init() gives m_field. The data tables mix these names with literals worked out from
// them, such as 1393 for one step below the maximum, so a change here means going through the
// tables too.
constexpr int Minimum = 1300;
constexpr int Maximum = 1394;

// Counts what the recorder has kept for the object since the last recorded.clear(), so a test
// clears after its set-up and before the action it measures.
int countOf(const QObject *object, QAccessible::Event type)
{
    return int(eventsFor(object).count(type));
}

// Going through readerOf() reads the object as a screen reader would. The renewal tests take a
// changed id as proof that another accessible object now stands for the same widget.
QAccessible::Id idOf(QObject *object)
{
    return QAccessible::uniqueId(readerOf(object));
}

/// How many connections watch the object's destruction. (QObject::receivers is protected;
/// a member pointer named through a derived class reaches it for any object.)
struct Watchers : QObject
{
    // The count covers connections to destroyed() from whatever source, not just those of Qt's
    // accessibility cache. A test expecting 1 therefore also relies on nothing else connecting to
    // that signal of the widget.
    static int of(const QObject *object)
    {
        // receivers is declared in QObject, so the pointer's type belongs to QObject although it
        // is named through Watchers. That is why it applies to a plain QObject pointer without a
        // cast.
        return (object->*(&Watchers::receivers))(SIGNAL(destroyed(QObject *)));
    }
};

/// The widget's rectangle on the screen.
QRect globalRect(const QWidget *widget)
{
    // Screen coordinates are what characterRect() returns and offsetAtPoint() takes, so an
    // editor's rectangle must be mapped before it is compared with them.
    return {widget->mapToGlobal(QPoint()), widget->size()};
}

/// Counts the show and hide events a widget receives.
class ShowCounter : public QObject
{
public:
    int shows = 0;
    int hides = 0;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // Each comparison adds 0 or 1. Spontaneous events count as well, which lets a minimised
        // and restored window register here although the widget itself was not told to hide.
        shows += event->type() == QEvent::Show;
        hides += event->type() == QEvent::Hide;
        // Returning false passes the event on, so the widget still handles its own show and hide
        // and the counter does not alter what is measured.
        return false;
    }
};

/// What a person or the program does to a spin field.
using Step = std::function<void(SpinField *)>;

// The inherited case sets the direction on the window and leaves the row without one of its own.
// It covers a row that must follow its parent.
enum class Direction
{
    LeftToRight,
    RightToLeft,
    InheritedRightToLeft
};

enum class Subject
{
    Row,
    Page
};

// HideItself hides the subject explicitly, or through a change of tab for a page. The other two
// ways act on the window, so the subject goes out of sight without being hidden in its own right.
enum class Way
{
    HideItself,
    HideWindow,
    MinimiseWindow
};

} // namespace

// The macro specialises a Qt template and has to stand at global scope, outside the unnamed
// namespace. It also has to come before the addColumn() and QFETCH uses of these types.
Q_DECLARE_METATYPE(Step)
Q_DECLARE_METATYPE(Direction)
Q_DECLARE_METATYPE(Subject)
Q_DECLARE_METATYPE(Way)

class tst_Accessible : public QObject
{
    Q_OBJECT

private slots:
    // Runs once before the first test, so the widgets made in init() are read with our
    // accessibility support already installed.
    void initTestCase() { widgets::installAccessibility(); }
    void init();
    void cleanup();

    void editorReadsAsSpinButton();
    // QTest pairs a _data slot with the test of the same name and runs init() and cleanup() around
    // each row. A row may therefore change the window, range or texts without affecting the next
    // one.
    void valueIsTheBoundedText_data();
    void valueIsTheBoundedText();
    void settingTheValueShowsItBounded();
    void oneAttributeRunOverTheText_data();
    void oneAttributeRunOverTheText();
    void characterRects_data();
    void characterRects();
    void editableText_data();
    void editableText();
    void valueChangeEvents_data();
    void valueChangeEvents();

    void rowReadsAsOneLine_data();
    void rowReadsAsOneLine();
    void rowOfAListIsItsItem();
    void cellTextRenamesTheRow_data();
    void cellTextRenamesTheRow();
    void shownAgainRenews_data();
    void shownAgainRenews();
    void renewingLeavesOneWatcher_data();
    void renewingLeavesOneWatcher();

private:
    TextRow *addRow(const QStringList &texts);
    /// Hides the row, or the bar's first page (by a change of tab), and shows it again.
    void hideItselfAndShow(Subject subject);

    // Owns the widgets below through Qt's parent chain. The raw pointers dangle once it is reset,
    // until init() assigns them again.
    std::unique_ptr<QWidget> m_window;
    QVBoxLayout *m_layout = nullptr;
    RibbonBar *m_bar = nullptr;
    RibbonItem *m_pageItem = nullptr; // on the bar's first page
    SpinField *m_field = nullptr;
    TextRow *m_row = nullptr;             // right to left: status, then title, from the left
    std::optional<Recording> m_recording; // for each test, from its window's show
};

// Builds one window with a two-page ribbon, a spin field and a two-cell row, then shows it with
// recording on. A failed check here ends init() early, and QTest then does not run the test
// function for that row.
void tst_Accessible::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QTest::currentTestFunction());
    m_layout = new QVBoxLayout(m_window.get());

    m_bar = new RibbonBar(m_window.get());
    m_bar->setPageHeight(93);
    m_bar->setHelpButtonName(QString::fromUtf8("راهنما"));
    m_bar->setMinimizeButtonName(QString::fromUtf8("کوچک کردن"));
    m_bar->setCloseButtonName(QString::fromUtf8("بستن"));
    // Two pages are the least that lets hideItselfAndShow() hide the first page by selecting the
    // other tab.
    for (const QString &title : {QString::fromUtf8("سن"), QString::fromUtf8("مقطع")}) {
        auto *page = new RibbonPage(m_bar);
        page->setTitle(title);
        m_bar->addPage(page);
        auto *group = new RibbonGroup(page);
        group->setCaption(title);
        page->addGroup(group);
        // True on the first pass only, so just the first page gets an item. This depends on
        // cleanup() having set the pointer back to null.
        if (!m_pageItem) {
            m_pageItem = new RibbonItem(group);
            group->addItem(m_pageItem);
            m_pageItem->setCaption(QString::fromUtf8("محاسبه"));
        }
    }
    m_layout->addWidget(m_bar);

    m_field = new SpinField(m_window.get());
    m_field->setAccessibleName(QString::fromUtf8("سال"));
    m_field->setMinimumSize(80, 22);
    // The C locale keeps the field's numbers in plain digits, so comparisons with texts such as
    // "1350" hold whatever locale the machine runs in.
    m_field->setLocale(QLocale::c());
    // The range is set before the value, so 1350 is judged against 1300 to 1394 from the start.
    m_field->setMinimum(Minimum);
    m_field->setMaximum(Maximum);
    m_field->setValue(1350);
    m_layout->addWidget(m_field);

    // Cell 0 is the status and cell 1 the title. With the right-to-left direction set below, the
    // row reads from cell 1 to cell 0, so the title comes first.
    m_row = addRow({QString::fromUtf8("قادر به ثبت نام"), QString::fromUtf8("آمادگی")});
    m_row->setLayoutDirection(Qt::RightToLeft);

    // Our widgets send events only while accessibility is active, as when a reader runs.
    m_recording.emplace();
    QVERIFY(m_recording->active());
    m_window->show();
    // Some tests need keyboard focus, which a widget gets only in an active window, so the wait is
    // for activation and not just for the window to appear.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Drops what building and showing the window sent, so a test starts from an empty record.
    recorded.clear();
}

// Takes things down in the reverse of init(): the window goes first, while the recording is still
// in place.
void tst_Accessible::cleanup()
{
    m_window.reset();
    m_recording.reset();
    // init() makes the page item only when this is null. A pointer left over from the last window
    // would leave the new bar without an item, and the page tests would read a deleted object.
    m_pageItem = nullptr;
}

// Appends the cells in the order given, index 0 standing at the left. A row added once the window
// is shown becomes visible only after the event loop has run, so callers then wait for
// isVisible().
TextRow *tst_Accessible::addRow(const QStringList &texts)
{
    auto *row = new TextRow(m_window.get());
    for (const QString &text : texts)
        row->addCell().setText(text);
    row->setMinimumHeight(30);
    m_layout->addWidget(row);
    return row;
}

void tst_Accessible::hideItselfAndShow(Subject subject)
{
    if (subject == Subject::Row) {
        m_row->hide();
        m_row->show();
    } else {
        // Expects the first page to be current on entry and leaves it current again, so the call
        // can be repeated in a loop.
        m_bar->setCurrentIndex(1);
        m_bar->setCurrentIndex(0);
    }
}

// --- the spin field's editor -----------------------------------------------------------------

void tst_Accessible::editorReadsAsSpinButton()
{
    // The line edit inside the field is read, not the field. The name expected below was set on
    // the field, so the editor has to take it from there.
    QAccessibleInterface *editor = readerOf(m_field->lineEdit());
    QVERIFY(editor);
    QCOMPARE(editor->role(), QAccessible::SpinBox);
    QCOMPARE(editor->text(QAccessible::Name), QString::fromUtf8("سال"));
    QCOMPARE(editor->text(QAccessible::Value), QString("1350"));
    QVERIFY(editor->state().editable);
    QVERIFY(!editor->state().readOnly);
    QVERIFY(editor->state().focusable);

    QAccessibleValueInterface *value = editor->valueInterface();
    QVERIFY(value);
    QCOMPARE(value->currentValue().toInt(), 1350);
    QCOMPARE(value->minimumValue().toInt(), Minimum);
    QCOMPARE(value->maximumValue().toInt(), Maximum);
    QCOMPARE(value->minimumStepSize().toInt(), 1);
    QVERIFY(editor->textInterface());
    QVERIFY(editor->editableTextInterface());

    // The range is read as it stands now.
    m_field->setMaximum(1400);
    // The interface fetched before the change is asked again on purpose: it must look the range up
    // at each call, not keep a copy of 1394.
    QCOMPARE(value->maximumValue().toInt(), 1400);

    // A plain line edit is no spin button.
    auto *plain = new QLineEdit(m_window.get());
    // The installed support has to tell a spin field's editor from an ordinary QLineEdit, which
    // keeps its usual role and has no value interface.
    QCOMPARE(readerOf(plain)->role(), QAccessible::EditableText);
    QVERIFY(!readerOf(plain)->valueInterface());
}

void tst_Accessible::valueIsTheBoundedText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::newRow("in range") << "1350" << 1350;
    QTest::newRow("maximum") << "1394" << 1394;
    QTest::newRow("above range") << "2000" << Maximum;
    // Too large for an int, yet still a number: it must bound to 1394 and not fall back to 1340 as
    // unreadable text does.
    QTest::newRow("beyond 32 bits") << "99999999999" << Maximum;
    QTest::newRow("below range") << "0" << Minimum;
    QTest::newRow("negative") << "-5" << Minimum;
    // The dollar sign marks hexadecimal: 5 × 256 + 4 × 16 + 6 = 1350, which lies in the range.
    QTest::newRow("hexadecimal") << "$546" << 1350;
    // No number: the value the field had, set first.
    QTest::newRow("empty") << "" << 1340;
    QTest::newRow("letters") << "abc" << 1340;
}

void tst_Accessible::valueIsTheBoundedText()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    // 1340 differs from the 1350 of init(), so the rows without a number show that the fallback is
    // the last value set and not the starting one.
    m_field->setValue(1340);
    m_field->setText(text);
    QAccessibleInterface *editor = readerOf(m_field->lineEdit());
    // The text as typed; the value as the field reads it.
    QCOMPARE(editor->text(QAccessible::Value), text);
    QCOMPARE(editor->valueInterface()->currentValue().toInt(), value);
    // The reader and the field must agree. For "2000" the text stays "2000" while both values are
    // 1394.
    QCOMPARE(m_field->value(), value);
}

void tst_Accessible::settingTheValueShowsItBounded()
{
    QAccessibleValueInterface *value = readerOf(m_field->lineEdit())->valueInterface();
    // Unlike typed text, a value set through the reader is bounded before it is shown: 2000
    // appears as "1394". The last pair sets 1300 when the field already shows it, so setting an
    // unchanged value is covered too.
    const QList<std::pair<int, QString>> cases = {
        {1360, "1360"}, {2000, "1394"}, {0, "1300"}, {1300, "1300"}};
    for (const auto &[set, shown] : cases) {
        value->setCurrentValue(set);
        QCOMPARE(m_field->text(), shown);
        QCOMPARE(value->currentValue().toInt(), shown.toInt());
    }
}

void tst_Accessible::oneAttributeRunOverTheText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << "";
    QTest::newRow("one digit") << "7";
    QTest::newRow("year") << "1350";
    QTest::newRow("long") << "99999999999";
}

void tst_Accessible::oneAttributeRunOverTheText()
{
    QFETCH(QString, text);
    m_field->setText(text);
    QAccessibleTextInterface *reader = readerOf(m_field->lineEdit())->textInterface();
    const int length = int(text.size());
    QCOMPARE(reader->characterCount(), length);
    QCOMPARE(reader->text(0, length), text);
    // Every offset, the end included, lies in the one run over the whole text.
    for (int offset = 0; offset <= length; ++offset) {
        // -2 is neither an offset nor the -1 that means "no run", so a call that leaves the
        // outputs untouched fails the comparison.
        int start = -2, end = -2;
        reader->attributes(offset, &start, &end);
        // The end is exclusive. For "1350", offsets 0 to 4 all give (0, 4); for the empty text,
        // offset 0 gives (0, 0).
        QCOMPARE(std::pair(start, end), std::pair(0, length));
    }
    // One step beyond either end. The end offset itself still counts as inside, so the first
    // offset outside on the right is length + 1.
    for (const int outside : {-1, length + 1}) {
        int start = -2, end = -2;
        QCOMPARE(reader->attributes(outside, &start, &end), QString());
        QCOMPARE(std::pair(start, end), std::pair(-1, -1));
    }
}

// The cursor is varied because the rectangles must keep to the same rules wherever it stands, and
// the direction because the buttons change sides and move the editor.
void tst_Accessible::characterRects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cursor"); // -1: at the end
    QTest::addColumn<Qt::LayoutDirection>("direction");
    QTest::newRow("cursor at the end") << "1350" << -1 << Qt::LeftToRight;
    QTest::newRow("cursor at the start") << "1350" << 0 << Qt::LeftToRight;
    QTest::newRow("cursor inside") << "1350" << 2 << Qt::LeftToRight;
    QTest::newRow("one digit") << "7" << -1 << Qt::LeftToRight;
    QTest::newRow("signed") << "-12" << 1 << Qt::LeftToRight;
    QTest::newRow("empty") << "" << -1 << Qt::LeftToRight;
    // Right to left, the spin buttons stand left of the editor.
    QTest::newRow("right to left, cursor at the end") << "1350" << -1 << Qt::RightToLeft;
    QTest::newRow("right to left, cursor at the start") << "1350" << 0 << Qt::RightToLeft;
}

void tst_Accessible::characterRects()
{
    QFETCH(QString, text);
    QFETCH(int, cursor);
    QFETCH(Qt::LayoutDirection, direction);
    // A field made in its direction, as a form makes it: the spin buttons stand at its
    // trailing end, and the editor beside them.
    auto *field = new SpinField(m_window.get());
    field->setLayoutDirection(direction);
    field->setMinimumSize(80, 22);
    m_layout->addWidget(field);
    // The layout shows and sizes a widget added to a visible window only when events are
    // processed. Geometry read before that would be from an unfinished layout.
    QTRY_VERIFY(field->isVisible() && field->height() >= 22);
    QLineEdit *editor = field->lineEdit();
    const QRect button = field->upButton()->geometry();
    // Checks the arrangement the direction rows are about. If the buttons did not change sides,
    // the right-to-left rows would test nothing new.
    QVERIFY(direction == Qt::RightToLeft ? button.right() < editor->geometry().left()
                                         : button.left() > editor->geometry().right());
    field->setFocus(Qt::OtherFocusReason);
    field->setText(text);
    // Set after the text, since the position has to exist in that text; -1 stands for its length.
    editor->setCursorPosition(cursor < 0 ? int(text.size()) : cursor);
    // Lets queued events finish, so the geometry read below is settled.
    QCoreApplication::processEvents();

    QAccessibleTextInterface *reader = readerOf(editor)->textInterface();
    const QRect editorRect = globalRect(editor);
    QRect previous;
    for (int offset = 0; offset < text.size(); ++offset) {
        const QRect rect = reader->characterRect(offset);
        QVERIFY2(!rect.isEmpty(), qPrintable(QString::number(offset)));
        QVERIFY2(editorRect.contains(rect), qPrintable(QStringLiteral("%1: (%2, %3) %4x%5")
                                                           .arg(offset)
                                                           .arg(rect.x())
                                                           .arg(rect.y())
                                                           .arg(rect.width())
                                                           .arg(rect.height())));
        // One left-to-right run, character by character, side by side.
        if (offset > 0) {
            // QRect::right() is left + width - 1, so the next character belongs at right() + 1. A
            // left of 10 and a width of 7 give right() 16 and a next start of 17; 16 and 18 also
            // pass, which allows for rounding of fractional widths.
            QVERIFY2(std::abs(rect.left() - (previous.right() + 1)) <= 1,
                     qPrintable(QStringLiteral("%1 starts at %2, %3 ends at %4")
                                    .arg(offset)
                                    .arg(rect.left())
                                    .arg(offset - 1)
                                    .arg(previous.right())));
            QCOMPARE(rect.top(), previous.top());
        }
        // Where Qt's own layout finds the character.
        const QPoint inside(rect.left() + rect.width() / 4, rect.center().y());
        QCOMPARE(reader->offsetAtPoint(inside), offset);
        previous = rect;
    }
    // The position after the last character has no rectangle. For the empty text the loop does not
    // run, and this checks offset 0.
    QVERIFY(reader->characterRect(int(text.size())).isEmpty());
    QVERIFY(reader->characterRect(-1).isEmpty());
    QCOMPARE(reader->offsetAtPoint(editorRect.topLeft() - QPoint(5, 5)), -1);
}

void tst_Accessible::editableText_data()
{
    // The rows start from the "1350" of init(). The operation name picks the branch in
    // editableText(), where anything other than "replace" or "insert" deletes.
    QTest::addColumn<QString>("operation");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("result");
    QTest::addColumn<int>("value");
    // The end is exclusive: positions 2 and 3 go, and "13" + "90" makes "1390".
    QTest::newRow("replace inside") << "replace" << 2 << 4 << "90"
                                    << "1390" << 1390;
    QTest::newRow("replace all") << "replace" << 0 << 4 << "1301"
                                 << "1301" << 1301;
    // An end past the text is cut back to its length of 4, so only the last digit is replaced:
    // "135" + "5".
    QTest::newRow("replace to past the end") << "replace" << 3 << 99 << "5"
                                             << "1355" << 1355;
    QTest::newRow("insert at the end") << "insert" << 4 << 4 << "0"
                                       << "13500" << Maximum;
    // A negative start counts as 0, giving "1" + "1350". The text keeps all five digits while the
    // value is bounded to 1394.
    QTest::newRow("insert before the start") << "insert" << -3 << -3 << "1"
                                             << "11350" << Maximum;
    // Removes the "35" at positions 1 and 2. The remaining "10" is a number below the range, so
    // the value is 1300.
    QTest::newRow("delete inside") << "delete" << 1 << 3 << ""
                                   << "10" << Minimum;
    // A screen reader's Persian digits are written as 0–9, as typed ones are.
    QTest::newRow("replace all with Persian digits") << "replace" << 0 << 4 << "۱۳۶۰"
                                                     << "1360" << 1360;
    // No number left: the value stays the one the field had.
    QTest::newRow("delete all") << "delete" << 0 << 4 << ""
                                << "" << 1350;
}

void tst_Accessible::editableText()
{
    QFETCH(QString, operation);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, text);
    QFETCH(QString, result);
    QFETCH(int, value);
    QAccessibleInterface *reader = readerOf(m_field->lineEdit());
    QAccessibleEditableTextInterface *editable = reader->editableTextInterface();
    if (operation == "replace")
        editable->replaceText(start, end, text);
    else if (operation == "insert")
        editable->insertText(start, text);
    else
        editable->deleteText(start, end);
    // Three views of one edit: the field's text, the text a reader hears and the bounded value.
    // The first two must match even when the value differs from them.
    QCOMPARE(m_field->text(), result);
    QCOMPARE(reader->text(QAccessible::Value), result);
    QCOMPARE(reader->valueInterface()->currentValue().toInt(), value);
}

void tst_Accessible::valueChangeEvents_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<Step>("step");
    // One list serves twice: it is the values expected in the ValueChanged events and in the
    // field's valueChanged signal, in order.
    QTest::addColumn<QList<int>>("values");
    const auto key = [](Qt::Key pressed) {
        return Step([pressed](SpinField *field) { QTest::keyClick(field->lineEdit(), pressed); });
    };
    const auto stepBy = [](int steps) {
        return Step([steps](SpinField *field) { field->stepBy(steps); });
    };
    // Takes the accessor and not a button, because the table is filled before init() makes the
    // row's field. For the same reason the steps receive the field as an argument instead of using
    // m_field.
    const auto click = [](QToolButton *(SpinField::*button)() const) {
        return Step(
            [button](SpinField *field) { QTest::mouseClick((field->*button)(), Qt::LeftButton); });
    };
    const Step upKey = key(Qt::Key_Up);
    const Step downKey = key(Qt::Key_Down);
    const Step typeZero = key(Qt::Key_0);
    const Step upButton = click(&SpinField::upButton);
    const Step downButton = click(&SpinField::downButton);
    const Step lowerMaximum = [](SpinField *field) { field->setMaximum(1340); };
    QTest::newRow("Up") << "1350" << upKey << QList<int>{1351};
    QTest::newRow("Down") << "1350" << downKey << QList<int>{1349};
    QTest::newRow("stepBy up") << "1350" << stepBy(1) << QList<int>{1351};
    QTest::newRow("stepBy down to the minimum") << "1301" << stepBy(-1) << QList<int>{1300};
    QTest::newRow("up button") << "1350" << upButton << QList<int>{1351};
    QTest::newRow("down button") << "1350" << downButton << QList<int>{1349};
    // "135" already reads as 1300, being below the range. The typed 0 makes "1350", so one change
    // to 1350 is expected.
    QTest::newRow("typing") << "135" << typeZero << QList<int>{1350};
    QTest::newRow("new maximum") << "1350" << lowerMaximum << QList<int>{1340};
    // "2000" reads as 1394, and the step counts from that bounded value: 1394 - 1 = 1393.
    QTest::newRow("Down above the range") << "2000" << downKey << QList<int>{1393};
    // The text changes (or not), the bounded value does not.
    QTest::newRow("Up at the maximum") << "1394" << upKey << QList<int>{};
    QTest::newRow("Down at the minimum") << "1300" << downKey << QList<int>{};
    QTest::newRow("up button at the maximum") << "1394" << upButton << QList<int>{};
    QTest::newRow("Up above the range") << "2000" << upKey << QList<int>{};
    QTest::newRow("Down below the range") << "0" << downKey << QList<int>{};
    // "1" becomes "10". Both read as 1300, so the text changes but no event may be sent.
    QTest::newRow("typing below the range") << "1" << typeZero << QList<int>{};
    QTest::newRow("new maximum above the value") << "1330" << lowerMaximum << QList<int>{};
}

void tst_Accessible::valueChangeEvents()
{
    QFETCH(QString, text);
    QFETCH(Step, step);
    QFETCH(QList<int>, values);
    m_field->setText(text);
    m_field->setFocus(Qt::OtherFocusReason);
    // Clears a selection and puts the cursor at the end, so a typed digit is appended to the text
    // and does not replace it.
    m_field->lineEdit()->deselect();
    m_field->lineEdit()->end(false);
    QVERIFY(m_field->lineEdit()->hasFocus());
    // Setting the text above may itself change the value, from 1350 to 1394 for "2000". The record
    // is cleared and the spy made only now, so just the step is measured.
    recorded.clear();
    QSignalSpy valueChanged(m_field, &SpinField::valueChanged);

    QLineEdit *editor = m_field->lineEdit();
    step(m_field);

    QList<int> sent;
    for (const Event &event : std::as_const(recorded)) {
        if (event.type != QAccessible::ValueChanged)
            continue;
        // The check runs over all recorded ValueChanged events, so one sent for the field itself,
        // or for another widget, fails the test.
        QCOMPARE(event.object, editor); // the spin button a reader meets
        sent << event.value.toInt();
    }
    QCOMPARE(sent, values);
    QList<int> emitted;
    for (const QList<QVariant> &arguments : std::as_const(valueChanged))
        emitted << arguments.at(0).toInt();
    QCOMPARE(emitted, values);
    // With no expected change there is no last value to compare, and last() must not be called on
    // an empty list.
    if (!values.isEmpty())
        QCOMPARE(readerOf(editor)->valueInterface()->currentValue().toInt(), values.last());
}

// --- cell rows --------------------------------------------------------------------------------

void tst_Accessible::rowReadsAsOneLine_data()
{
    QTest::addColumn<Direction>("direction");
    QTest::addColumn<QStringList>("texts"); // from the left
    QTest::addColumn<QString>("name");
    const QStringList abc{"A", "B", "C"};
    QTest::newRow("left to right") << Direction::LeftToRight << abc << "A: B: C";
    // The texts are given from the left, but the name follows the reading order, so the last cell
    // comes first.
    QTest::newRow("right to left") << Direction::RightToLeft << abc << "C: B: A";
    QTest::newRow("right to left from the window")
        << Direction::InheritedRightToLeft << abc << "C: B: A";
    QTest::newRow("status and title")
        << Direction::RightToLeft
        << QStringList{QString::fromUtf8("0 سال و 10 ماه و 19 روز کم دارد"),
                       QString::fromUtf8("کم توان دهنی")}
        << QString::fromUtf8("کم توان دهنی: 0 سال و 10 ماه و 19 روز کم دارد");
    QTest::newRow("one cell") << Direction::RightToLeft << QStringList{"A"} << "A";
}

void tst_Accessible::rowReadsAsOneLine()
{
    QFETCH(Direction, direction);
    QFETCH(QStringList, texts);
    QFETCH(QString, name);
    // Set on the window before the row is made. The row takes it over because it gets no direction
    // of its own in this case.
    if (direction == Direction::InheritedRightToLeft)
        m_window->setLayoutDirection(Qt::RightToLeft);
    TextRow *row = addRow(texts);
    if (direction != Direction::InheritedRightToLeft)
        row->setLayoutDirection(direction == Direction::RightToLeft ? Qt::RightToLeft
                                                                    : Qt::LeftToRight);
    QTRY_VERIFY(row->isVisible());

    QAccessibleInterface *reader = readerOf(row);
    QCOMPARE(reader->role(), QAccessible::StaticText);
    QCOMPARE(reader->text(QAccessible::Name), name);
    // The cells are painted by the row and are not objects of their own, so neither an index nor a
    // point on the screen may lead to a child.
    QCOMPARE(reader->childCount(), 0);
    QVERIFY(!reader->child(0));
    // The first cell stands at the row's left edge (tst_textrow).
    const QPoint onFirstCell = row->mapToGlobal(QPoint(2, 2));
    QVERIFY(!reader->childAt(onFirstCell.x(), onFirstCell.y()));
    // The row itself is an object of its window.
    QVERIFY(readerOf(m_window.get())->indexOfChild(reader) >= 0);
}

void tst_Accessible::rowOfAListIsItsItem()
{
    // The list a row is given to makes it its item, told with its place among the shown rows.
    auto *list = new RowList(m_window.get());
    list->setPositionFormat(QStringLiteral("%1 of %2"));
    m_layout->addWidget(list);
    QList<TextRow *> rows;
    for (const char *text : {"A", "B", "C"}) {
        auto *row = new TextRow(list);
        row->setFixedHeight(20);
        row->addCell().setText(QString::fromLatin1(text));
        list->addRow(row);
        rows << row;
    }
    rows[1]->setToolTip(QStringLiteral("rule"));
    // Leaves two rows shown. Positions count those alone, so "B" becomes 1 of 2 although it is the
    // second row of the list.
    rows[0]->hide();
    QTRY_VERIFY(rows[2]->isVisible());

    QAccessibleInterface *item = readerOf(rows[1]);
    QCOMPARE(item->role(), QAccessible::ListItem);
    QVERIFY(item->state().focusable);
    // The position comes first and the tool tip follows on a line of its own; a row without a tool
    // tip has the position alone.
    QCOMPARE(item->text(QAccessible::Description), QStringLiteral("1 of 2\nrule"));
    QCOMPARE(readerOf(rows[2])->text(QAccessible::Description), QStringLiteral("2 of 2"));
    QAccessibleInterface *reader = readerOf(list);
    QCOMPARE(reader->role(), QAccessible::List);
    QCOMPARE(reader->childCount(), 2);
    QCOMPARE(reader->indexOfChild(readerOf(rows[2])), 1);
}

void tst_Accessible::cellTextRenamesTheRow_data()
{
    QTest::addColumn<Way>("hidden"); // how the row is out of sight, if it is
    QTest::addColumn<bool>("visible");
    // With visible set to true the first column is not used; it holds a value only because the row
    // needs one.
    QTest::newRow("visible") << Way::HideItself << true;
    QTest::newRow("row hidden") << Way::HideItself << false;
    QTest::newRow("window hidden") << Way::HideWindow << false;
}

void tst_Accessible::cellTextRenamesTheRow()
{
    QFETCH(Way, hidden);
    QFETCH(bool, visible);
    const TextCell status(m_row, 0);
    const QString title = TextCell(m_row, 1).text();
    const QString verdict = QString::fromUtf8("0 سال و 10 ماه و 19 روز کم دارد");
    if (!visible) {
        if (hidden == Way::HideItself)
            m_row->hide();
        else
            m_window->hide();
        QVERIFY(!m_row->isVisible());
    }
    // Cleared after the hiding, so its events do not mix with those of the new text.
    recorded.clear();

    status.setText(verdict);
    status.setText(verdict); // no change
    // Two calls with the same text give one event, as the second changes nothing. A row out of
    // sight gives none.
    QCOMPARE(countOf(m_row, QAccessible::NameChanged), visible ? 1 : 0);
    // Checked for hidden rows too: the missing event does not mean a stale name. The title leads
    // because the row reads right to left.
    QCOMPARE(readerOf(m_row)->text(QAccessible::Name), title + ": " + verdict);
}

void tst_Accessible::shownAgainRenews_data()
{
    QTest::addColumn<Subject>("subject");
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("renewed");
    // Only a subject hidden in its own right gets new accessible objects. Hiding or minimising the
    // window must leave the ids as they were and send no life events.
    QTest::newRow("row hidden itself") << Subject::Row << Way::HideItself << true;
    QTest::newRow("row, window hidden") << Subject::Row << Way::HideWindow << false;
    QTest::newRow("row, window minimised") << Subject::Row << Way::MinimiseWindow << false;
    QTest::newRow("page hidden itself") << Subject::Page << Way::HideItself << true;
    QTest::newRow("page, window hidden") << Subject::Page << Way::HideWindow << false;
    QTest::newRow("page, window minimised") << Subject::Page << Way::MinimiseWindow << false;
}

void tst_Accessible::shownAgainRenews()
{
    QFETCH(Subject, subject);
    QFETCH(Way, way);
    QFETCH(bool, renewed);
    RibbonPage *page = m_bar->pages().first();
    QWidget *shown = subject == Subject::Row ? static_cast<QWidget *>(m_row) : page;
    // A row has no parts of its own (it paints its cells): it is its own part.
    QWidget *part = subject == Subject::Row ? static_cast<QWidget *>(m_row) : m_pageItem;
    QVERIFY(shown->isVisible() && part->isVisible());
    // Taking the ids reads both widgets, so accessible objects exist before the hiding and there
    // is something to renew.
    const QAccessible::Id shownId = idOf(shown);
    const QAccessible::Id partId = idOf(part);
    ShowCounter counter;
    shown->installEventFilter(&counter);
    recorded.clear();

    switch (way) {
    case Way::HideItself:
        hideItselfAndShow(subject);
        break;
    case Way::HideWindow:
        m_window->hide();
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        break;
    case Way::MinimiseWindow:
        m_window->showMinimized();
        QTRY_VERIFY(m_window->isMinimized());
        m_window->showNormal();
        QTRY_VERIFY(!m_window->isMinimized());
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
        break;
    }
    // Each way hides the subject and shows it again.
    QVERIFY(counter.hides >= 1);
    // Guards against an empty pass: without a real hide and show, unchanged ids would prove
    // nothing in the rows that expect no renewal.
    QVERIFY(counter.shows >= 1);
    QVERIFY(shown->isVisible() && part->isVisible());

    QCOMPARE(idOf(shown) != shownId, renewed);
    QCOMPARE(idOf(part) != partId, renewed);
    // The order matters: the old object is reported gone before the new one is reported made, and
    // exactly once each.
    const QList<QAccessible::Event> expected =
        renewed
            ? QList<QAccessible::Event>{QAccessible::ObjectDestroyed, QAccessible::ObjectCreated}
            : QList<QAccessible::Event>{};
    QList<QAccessible::Event> lifeEvents;
    // Keeps the two life events and passes over others recorded for the widget, which are not
    // under test here.
    for (const QAccessible::Event type : eventsFor(shown))
        if (type == QAccessible::ObjectDestroyed || type == QAccessible::ObjectCreated)
            lifeEvents << type;
    QCOMPARE(lifeEvents, expected);
    // The new objects read as the old ones did.
    if (subject == Subject::Row)
        QCOMPARE(readerOf(m_row)->text(QAccessible::Name), m_row->readingText());
    else
        QCOMPARE(readerOf(m_pageItem)->text(QAccessible::Name), m_pageItem->text());
}

void tst_Accessible::renewingLeavesOneWatcher_data()
{
    QTest::addColumn<Subject>("subject");
    QTest::newRow("row") << Subject::Row;
    QTest::newRow("page") << Subject::Page;
}

void tst_Accessible::renewingLeavesOneWatcher()
{
    // Qt's cache of accessible objects watches a widget's destruction from each object it
    // makes for it. A row or page shown again and again, as mode and tab changes do all day,
    // must not pile up watchers: the widget and its parts stay watched once each.
    if (!widgets::renewalUnwatchesWidgets())
        QSKIP("built without the private line of AccessibilityRenewal.cpp (this Qt is not among "
              "VELMORA_QT_PRIVATE_VERIFIED): every renewal leaves Qt's cache a watcher more");
    QFETCH(Subject, subject);
    QWidget *shown = subject == Subject::Row ? static_cast<QWidget *>(m_row)
                                             : static_cast<QWidget *>(m_bar->pages().first());
    // A row has no parts of its own (it paints its cells): it is its own part.
    QWidget *part = subject == Subject::Row ? static_cast<QWidget *>(m_row) : m_pageItem;
    // For a row, shown and part are the same widget, so the two counts are the same number read
    // twice.
    const auto watched = [&] { return QList<int>{Watchers::of(shown), Watchers::of(part)}; };
    // A reader has read both, so both have accessible objects.
    readerOf(shown);
    readerOf(part);
    const QList<int> once{1, 1};
    QCOMPARE(watched(), once);

    // A watcher left behind by each renewal would make the count 6 after five turns, where 1 is
    // expected.
    for (int turn = 0; turn < 5; ++turn) {
        const QAccessible::Id id = idOf(part);
        hideItselfAndShow(subject);
        QVERIFY(idOf(part) != id); // renewed, and read again
        // For a page, the check above read only the item. The page has to be read again as well,
        // so that its own renewal is repeated each turn.
        readerOf(shown);
    }
    QCOMPARE(watched(), once);
}

// QTEST_MAIN supplies main() with an application object. The moc output is included after it
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(tst_Accessible)
#include "tst_accessible.moc"
