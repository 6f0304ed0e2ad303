// SPDX-License-Identifier: GPL-3.0-or-later
// SpinField: key filter, paste, stepping, focus exit and its correction, selection on
// entry, the wheel, accessible names.

#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "RibbonPage.h"
#include "SpinField.h"
#include "widgettest.h"

#include <QAccessible>
#include <QClipboard>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QVBoxLayout>

#include <memory>

using widgettest::KeyTextClick;
using widgettest::typeChar;

namespace {

// How the focus travels between the field and its neighbours. exitBy() turns a value into real key
// or mouse events that leave the field, while entrySelection() uses the same values for coming in,
// with a switch of its own, so a new value needs a case in both.
enum class Way
{
    Tab,
    Backtab,
    Click
};

// The range init() and wheelDoesNothing() give the field; the starting value 1350 lies inside it.
// Many table rows spell the bounds out as text ("1300", "1394"), so a change here has to be
// carried into those tables too.
constexpr int Minimum = 1300;
constexpr int Maximum = 1394;

/// Counts the wheel events a widget receives.
class WheelCounter : public QObject
{
public:
    int count = 0;
    // Returns false so that the event still goes on to the watched widget: the filter counts
    // without changing what the wheel does.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Wheel)
            ++count;
        return false;
    }
};

/// Records the reasons of the focus-out events a widget receives.
class FocusOutRecorder : public QObject
{
public:
    // Kept in order of arrival, so that comparing the whole list with a list of one reason also
    // proves that there was exactly one focus-out.
    QList<Qt::FocusReason> reasons;
    bool eventFilter(QObject *, QEvent *event) override
    {
        // The type is checked first because the cast below is unchecked; a FocusOut event is
        // always a QFocusEvent.
        if (event->type() == QEvent::FocusOut)
            reasons << static_cast<QFocusEvent *>(event)->reason();
        return false;
    }
};

} // namespace

// Lets a Way be stored in a test table's column and fetched again. It has to stand outside any
// namespace and before the first addColumn<Way>().
Q_DECLARE_METATYPE(Way)

class tst_SpinField : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls init() before and cleanup() after every row of a table, not just once for each
    // test function, so no row sees text, focus or signals left by the row before.
    void init();
    void cleanup();

    void defaults();
    void value_data();
    void value();

    void typing_data();
    void typing();
    void decimalSeparator_data();
    void decimalSeparator();
    void pasteIsNotFiltered();
    void pastedTextIsReadAsMeant_data();
    void pastedTextIsReadAsMeant();
    void severalNumbersGoToTheReceiver();
    void visibleText_data();
    void visibleText();

    void stepping_data();
    void stepping();
    void spinButtons();
    void spinButtonTakesFocus();

    void exitCorrects_data();
    void exitCorrects();
    void returnTakesTheTextAndKeepsTheFocus_data();
    void returnTakesTheTextAndKeepsTheFocus();
    void noteShowsBelowTheField();
    void popupIsNoExit();
    void deactivationIsNoExit();

    void entrySelection_data();
    void entrySelection();

    void wheelDoesNothing();
    void accessibleNames();

private:
    /// Gives the field the focus and replaces its text.
    void focusField(const QString &text);
    // Leaves the field by the given way. The line edit must have the focus beforehand, or there is
    // nothing to leave.
    void exitBy(Way way);

    // Owns the three widgets below as its children. Their plain pointers are valid from init()
    // until cleanup() resets the window.
    std::unique_ptr<QWidget> m_window;
    QLineEdit *m_before = nullptr;
    SpinField *m_field = nullptr;
    QLineEdit *m_after = nullptr;
    // The clipboard belongs to the whole desktop session and the paste tests overwrite it, so its
    // text is put aside for the length of each test.
    QString m_savedClipboard;
};

// Builds a column of three widgets with the field in the middle. Tab order follows the order of
// creation, so Tab from the field reaches m_after and Shift+Tab reaches m_before; exitCorrects()
// relies on this.
void tst_SpinField::init()
{
    m_savedClipboard = QGuiApplication::clipboard()->text();
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QTest::currentTestFunction());
    auto *layout = new QVBoxLayout(m_window.get());
    m_before = new QLineEdit(m_window.get());
    m_before->setObjectName("before");
    m_field = new SpinField(m_window.get());
    m_field->setObjectName("field");
    m_field->setMinimumSize(80, 22);
    // Fixes the separators whatever the machine's locale: the tables count on "." as the decimal
    // point and "," between groups of digits, as in "1350.0" and "1,350".
    m_field->setLocale(QLocale::c());
    // The range is set before the value, because the default range of 0 to 100, checked in
    // defaults(), does not contain 1350.
    m_field->setMinimum(Minimum);
    m_field->setMaximum(Maximum);
    m_field->setValue(1350);
    m_after = new QLineEdit(m_window.get());
    m_after->setObjectName("after");
    layout->addWidget(m_before);
    layout->addWidget(m_field);
    layout->addWidget(m_after);
    m_window->show();
    // Focus and key tests need an active window. If it never becomes active, the check fails here
    // and Qt Test skips the test function instead of running it without focus.
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
}

void tst_SpinField::cleanup()
{
    m_window.reset();
    QGuiApplication::clipboard()->setText(m_savedClipboard);
}

// Setting a text that is a number changes the field's value as well: after "2000" the value is
// 1394, while after "abc" it is still what it was, 1350 from init(). The tables for leaving and
// stepping build on that.
void tst_SpinField::focusField(const QString &text)
{
    // Neither a Tab nor a mouse reason, so this entry does not stand for one of the ways that
    // entrySelection() tests.
    m_field->setFocus(Qt::OtherFocusReason);
    QVERIFY(m_field->lineEdit()->hasFocus());
    m_field->setText(text);
    // With nothing selected, keys typed next are added to the text instead of replacing it.
    m_field->lineEdit()->deselect();
}

void tst_SpinField::exitBy(Way way)
{
    switch (way) {
    case Way::Tab:
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Tab);
        break;
    case Way::Backtab:
        // Shift goes with Backtab, as a keyboard sends it.
        QTest::keyClick(m_field->lineEdit(), Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Way::Click:
        // A line edit takes the focus on a click, so this way ends on m_after just as Tab does.
        QTest::mouseClick(m_after, Qt::LeftButton);
        break;
    }
}

// Uses a field of its own, since init() has already changed the range and value of m_field. It has
// no parent and is not shown, so what is read here is what the constructor set up.
void tst_SpinField::defaults()
{
    SpinField field;
    QCOMPARE(field.minimum(), 0);
    QCOMPARE(field.maximum(), 100);
    QCOMPARE(field.text(), QString("0"));
    QCOMPARE(field.focusPolicy(), Qt::StrongFocus);
    // Through the proxy, setFocus() on the field lands in its line edit. focusField() and the
    // tests that ask lineEdit()->hasFocus() depend on it.
    QCOMPARE(field.focusProxy(), field.lineEdit());
}

// Text and value are separate columns because they may differ: "2000" stays in the field as
// written while value() already gives the bound, 1394. Only leaving the field, Return or a step
// rewrites the text.
void tst_SpinField::value_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("value");
    QTest::addColumn<QString>("shown");
    QTest::newRow("in range") << "1350" << 1350 << "1350";
    // Blanks and a line end around the text and invisible marks anywhere are dropped.
    QTest::newRow("blanks around") << " 1350\t" << 1350 << "1350";
    QTest::newRow("line end") << "1350\r\n" << 1350 << "1350";
    QTest::newRow("marks") << "\u200f13\u200c50\u202c" << 1350 << "1350";
    QTest::newRow("plus") << "+1350" << 1350 << "+1350";
    // Hexadecimal 546 is 5 × 256 + 4 × 16 + 6 = 1350. The text keeps its prefix.
    QTest::newRow("dollar hex") << "$546" << 1350 << "$546";
    QTest::newRow("0x hex") << "0x546" << 1350 << "0x546";
    QTest::newRow("above") << "2000" << Maximum << "2000";
    QTest::newRow("below") << "0" << Minimum << "0";
    QTest::newRow("negative") << "-5" << Minimum << "-5";
    // Too large for an int, yet still a number: it must give the nearer bound. Taken for no
    // number, it would leave 1340 instead.
    QTest::newRow("beyond 32 bits") << "99999999999" << Maximum << "99999999999";
    QTest::newRow("beyond 32 bits negative") << "-99999999999" << Minimum << "-99999999999";
    // Persian and Arabic-Indic digits are shown as the digits 0–9.
    QTest::newRow("Persian digits") << QString::fromUtf8("۱۳۶۰") << 1360 << "1360";
    QTest::newRow("Arabic-Indic digits") << QString::fromUtf8("١٣٦٠") << 1360 << "1360";
    QTest::newRow("mixed digits, out of range") << QString::fromUtf8("2۰٠0") << Maximum << "2000";
    QTest::newRow("full-width digits") << QString::fromUtf8("１３６０") << 1360 << "1360";
    // A text that is no number keeps the value the field had (1340, set first).
    QTest::newRow("empty") << "" << 1340 << "";
    QTest::newRow("letters") << "abc" << 1340 << "abc";
    QTest::newRow("trailing letter") << "12a" << 1340 << "12a";
    // Blanks are dropped at the ends only; the two halves are not joined into 1350, so the value
    // stays 1340.
    QTest::newRow("blank inside") << "13 50" << 1340 << "13 50";
    QTest::newRow("Persian digits around a letter")
        << QString::fromUtf8("۱۳ب۵") << 1340 << QString::fromUtf8("13ب5");
}

void tst_SpinField::value()
{
    QFETCH(QString, text);
    QFETCH(int, value);
    QFETCH(QString, shown);
    // Different from the 1350 of init() and of many rows, so that a row expecting 1350 passes only
    // if its text was really read.
    m_field->setValue(1340);
    m_field->setText(text);
    QCOMPARE(m_field->text(), shown);
    QCOMPARE(m_field->value(), value);
}

// Each row is a list of keys, the text they leave in an empty field, and how many of them the
// field refuses with keyRefused.
void tst_SpinField::typing_data()
{
    QTest::addColumn<QTestEventList>("keys");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("refusals");

    // One list serves all rows: a row takes a copy of it, and clear() then deletes the events for
    // the next row. The list also owns the events appended with new.
    QTestEventList keys;
    keys.addKeyClicks("0123456789");
    QTest::newRow("digits") << keys << "0123456789" << 0;

    keys.clear();
    // The filter looks at single characters, not at the number they form: a minus in the middle is
    // let through, and whether the text is a number is settled later.
    keys.addKeyClicks("+12-3");
    QTest::newRow("signs") << keys << "+12-3" << 0;

    keys.clear();
    keys.addKeyClicks("13.5");
    QTest::newRow("decimal separator") << keys << "13.5" << 0;

    keys.clear();
    keys.addKeyClicks("123");
    keys.addKeyClick(Qt::Key_Backspace);
    QTest::newRow("backspace") << keys << "12" << 0;

    keys.clear();
    keys.addKeyClicks("123");
    keys.addKeyClick(Qt::Key_Home);
    keys.addKeyClick(Qt::Key_Delete);
    QTest::newRow("home, delete") << keys << "23" << 0;

    // X11 gives the Delete key the text U+007F (QTest gives it none).
    keys.clear();
    keys.addKeyClicks("123");
    keys.addKeyClick(Qt::Key_Home);
    keys.append(new KeyTextClick(Qt::Key_Delete, QString(QChar(0x7f))));
    QTest::newRow("home, delete with text") << keys << "23" << 0;

    keys.clear();
    keys.addKeyClicks("123");
    // Like Delete above, Backspace may arrive carrying a control character as its text. It must
    // still delete, giving 12 from 123, and not count as a refused character.
    keys.append(new KeyTextClick(Qt::Key_Backspace, QString(QChar(0x08))));
    keys.addKeyClick(Qt::Key_Home);
    keys.addKeyClick(Qt::Key_Insert);
    keys.addKeyClick(Qt::Key_PageUp);
    keys.addKeyClick(Qt::Key_Shift);
    keys.addKeyClick(Qt::Key_Control);
    QTest::newRow("keys without text") << keys << "12" << 0;

    // Shows that the caret moves as usual: 13, Left and 2 give 123; Home and 0 give 0123; End and
    // 5 give 01235; Left and Right cancel out, so 6 goes to the end.
    keys.clear();
    keys.addKeyClicks("13");
    keys.addKeyClick(Qt::Key_Left);
    keys.addKeyClicks("2");
    keys.addKeyClick(Qt::Key_Home);
    keys.addKeyClicks("0");
    keys.addKeyClick(Qt::Key_End);
    keys.addKeyClicks("5");
    keys.addKeyClick(Qt::Key_Left);
    keys.addKeyClick(Qt::Key_Right);
    keys.addKeyClicks("6");
    QTest::newRow("arrows, home, end") << keys << "012356" << 0;

    keys.clear();
    keys.addKeyClicks("123");
    // The letters of shortcuts must not reach the filter as typed letters. The cut empties the
    // field and the two pastes give 123 twice, with no refusal.
    keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    keys.addKeyClick(Qt::Key_X, Qt::ControlModifier);
    keys.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    keys.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("ctrl+a, ctrl+x, ctrl+v") << keys << "123123" << 0;

    keys.clear();
    keys.addKeyClicks("45");
    keys.addKeyClick(Qt::Key_A, Qt::ControlModifier);
    keys.addKeyClick(Qt::Key_C, Qt::ControlModifier);
    // Drops the selection and puts the caret at the end, so that the paste adds a second 45; with
    // the text still selected it would replace it.
    keys.addKeyClick(Qt::Key_End);
    keys.addKeyClick(Qt::Key_V, Qt::ControlModifier);
    QTest::newRow("ctrl+c, ctrl+v") << keys << "4545" << 0;

    keys.clear();
    keys.addKeyClicks("1350");
    // 1350 lies in the range, so leaving the field does not alter it and only the key itself is
    // tested: Tab must move on and not be refused.
    keys.addKeyClick(Qt::Key_Tab);
    QTest::newRow("tab") << keys << "1350" << 0;

    keys.clear();
    keys.addKeyClicks("1350");
    keys.addKeyClick(Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::newRow("shift+tab") << keys << "1350" << 0;

    // Return takes the text as leaving the field does: 1 becomes the minimum.
    keys.clear();
    keys.addKeyClicks("1");
    keys.addKeyClick(Qt::Key_Return);
    QTest::newRow("return") << keys << "1300" << 0;

    keys.clear();
    keys.addKeyClicks("1");
    keys.addKeyClick(Qt::Key_Enter, Qt::KeypadModifier);
    QTest::newRow("keypad enter") << keys << "1300" << 0;

    keys.clear();
    keys.addKeyClicks("1");
    // The same key with a line feed as its text must commit too, not be refused as a character.
    keys.append(new KeyTextClick(Qt::Key_Return, "\n"));
    QTest::newRow("line feed") << keys << "1300" << 0;

    keys.clear();
    keys.addKeyClicks("1 2");
    QTest::newRow("space") << keys << "12" << 1;

    keys.clear();
    keys.addKeyClicks("1a2Z");
    QTest::newRow("letters") << keys << "12" << 2;

    keys.clear();
    keys.addKeyClicks("1*2/,");
    // The star, the slash and the comma are refused. In this locale a comma is no decimal
    // separator, so it cannot be typed, although a text such as "1,350" that is set or pasted is
    // read as a grouped number.
    QTest::newRow("other ASCII") << keys << "12" << 3;

    keys.clear();
    keys.addKeyClicks("1");
    // Digits of other scripts are accepted and turned into 0–9 as they are typed, so three
    // different ones show as 111.
    keys.append(typeChar(QChar(0x06F1))); // EXTENDED ARABIC-INDIC DIGIT ONE
    keys.append(typeChar(QChar(0x0661))); // ARABIC-INDIC DIGIT ONE
    QTest::newRow("Persian and Arabic digits") << keys << "111" << 0;

    keys.clear();
    keys.append(typeChar(QChar(0x0633))); // Persian letter seen
    QTest::newRow("Persian letter") << keys << "" << 1;

    keys.clear();
    keys.addKeyClicks("1");
    // Refused because the field's locale is C; decimalSeparator() shows the same character
    // accepted under the Persian locale.
    keys.append(new KeyTextClick(Qt::Key_unknown, QString::fromUtf8("٫"))); // Persian separator
    QTest::newRow("other locale's separator") << keys << "1" << 1;
}

void tst_SpinField::typing()
{
    QFETCH(QTestEventList, keys);
    QFETCH(QString, text);
    QFETCH(int, refusals);

    // Starts from an empty field, and the spy is set up only afterwards, so that it counts nothing
    // but the keys of the row.
    focusField(QString());
    QSignalSpy refused(m_field, &SpinField::keyRefused);
    keys.simulate(m_field->lineEdit());
    QCOMPARE(m_field->text(), text);
    QCOMPARE(refused.count(), refusals);
}

// In every row the refused character is the decimal separator of another locale, so a field with a
// fixed separator would fail at least one row.
void tst_SpinField::decimalSeparator_data()
{
    QTest::addColumn<QLocale>("locale");
    QTest::addColumn<QString>("accepted");
    QTest::addColumn<QString>("refused");
    QTest::newRow("C") << QLocale::c() << "."
                       << ",";
    QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany) << ","
                            << ".";
    QTest::newRow("Persian") << QLocale(QLocale::Persian, QLocale::Iran) << QString::fromUtf8("٫")
                             << ".";
}

void tst_SpinField::decimalSeparator()
{
    QFETCH(QLocale, locale);
    QFETCH(QString, accepted);
    QFETCH(QString, refused);
    // Checks Qt's own locale data first: should it name another separator, the failure shows up
    // here and is not blamed on the field.
    QCOMPARE(locale.decimalPoint(), accepted);

    m_field->setLocale(locale);
    focusField(QString());
    QSignalSpy refusals(m_field, &SpinField::keyRefused);
    // Sent straight from a temporary, as no list is needed for one key. Key_unknown leaves the
    // text as the only thing the filter can judge by.
    KeyTextClick(Qt::Key_unknown, refused).simulate(m_field->lineEdit());
    QCOMPARE(m_field->text(), QString());
    QCOMPARE(refusals.count(), 1);
    KeyTextClick(Qt::Key_unknown, accepted).simulate(m_field->lineEdit());
    QCOMPARE(m_field->text(), accepted);
    QCOMPARE(refusals.count(), 1);
}

// A paste goes round the key filter: letters arrive without a refusal, and only digits are
// converted. The two spies watch all three pastes, so their zero counts at the end cover the whole
// test.
void tst_SpinField::pasteIsNotFiltered()
{
    focusField(QString());
    QSignalSpy refused(m_field, &SpinField::keyRefused);
    QSignalSpy exited(m_field, &SpinField::exited);
    QGuiApplication::clipboard()->setText("abc");
    QTest::keyClick(m_field->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QString("abc"));
    // No number: the value stays what it was.
    QCOMPARE(m_field->value(), 1350);
    QCOMPARE(refused.count(), 0);

    // Pasted Persian digits go in as the digits 0–9, and other characters stay as they came.
    m_field->setText(QString());
    QGuiApplication::clipboard()->setText(QString::fromUtf8("۱۳ ۵۰"));
    QTest::keyClick(m_field->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QString("13 50"));
    QCOMPARE(m_field->value(), 1350);
    m_field->setText(QString());
    QGuiApplication::clipboard()->setText(QString::fromUtf8("۱۳۹۰"));
    QTest::keyClick(m_field->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    QCOMPARE(m_field->text(), QString("1390"));
    QCOMPARE(m_field->value(), 1390);
    QCOMPARE(refused.count(), 0);
    QCOMPARE(exited.count(), 0);
}

// Follows each text through two stages: how it shows right after the paste and what is left once
// the focus moves on. For a pasted 1399 these are "1399" and "1394", for a plain 1389 both are the
// same.
void tst_SpinField::pastedTextIsReadAsMeant_data()
{
    QTest::addColumn<QString>("pasted");
    QTest::addColumn<bool>("viaClipboard");
    QTest::addColumn<QString>("shown"); // in the field once pasted
    QTest::addColumn<QString>("left");  // once the field is left
    QTest::addColumn<int>("value");
    QTest::addColumn<QStringList>("numbers"); // offered by severalNumbers, if any

    // The field holds 1350 before each paste; its range is 1300 to 1394.
    struct Case
    {
        // The texts are UTF-8 and are decoded as the rows are added. An empty list of numbers
        // means that no severalNumbers signal is expected, as for two cells parted by a tab.
        const char *name;
        const char *pasted;
        const char *shown;
        const char *left;
        int value;
        QStringList numbers;
    };
    const QList<Case> cases = {
        // A spreadsheet cell copies with a line end, a Persian document with marks.
        {"cell with CRLF, Persian ۹", "۱۳۸۹\r\n", "1389", "1389", 1389, {}},
        {"cell with LF, Arabic-Indic ٩", "١٣٨٩\n", "1389", "1389", 1389, {}},
        {"RLM before, Arabic-Indic ٩", "\u200f١٣٨٩", "1389", "1389", 1389, {}},
        {"NBSP around, ZWNJ inside, Persian ۹", "\u00a0۱۳\u200c۸۹\u00a0", "1389", "1389", 1389, {}},
        {"isolates around, Persian ۹", "\u2067۱۳۸۹\u2069", "1389", "1389", 1389, {}},
        {"full-width digits", "１３８９", "1389", "1389", 1389, {}},
        // Grouped digits and a zero fraction are the number, kept as pasted.
        {"grouped, Persian ۹", "۱٬۳۸۹", "1٬389", "1٬389", 1389, {}},
        {"zero fraction, Arabic-Indic ٩", "١٣٨٩٫٠", "1389٫0", "1389٫0", 1389, {}},
        {"beyond the range, line end", "۱۳۹۹\n", "1399", "1394", 1394, {}},
        // Still no number: the value the field had stays.
        {"two cells of a row", "۱۳۸۹\t۱۳۹۰", "1389\t1390", "1350", 1350, {}},
        {"fraction ٫۹", "۱۳۸۹٫۹", "1389٫9", "1350", 1350, {}},
        {"date nobody takes",
         "\u200f۱۳۸۹/۰۵/۲۹\r\n",
         "1389/05/29",
         "1350",
         1350,
         {"1389", "05", "29"}},
    };
    // Every case gives two rows, one pasted with the keyboard and one through QLineEdit::insert(),
    // so that the text is treated alike whichever way it comes in.
    for (const Case &c : cases)
        for (const bool viaClipboard : {true, false})
            QTest::addRow("%s, by %s", c.name, viaClipboard ? "Ctrl+V" : "insert")
                << QString::fromUtf8(c.pasted) << viaClipboard << QString::fromUtf8(c.shown)
                << QString::fromUtf8(c.left) << c.value << c.numbers;
}

void tst_SpinField::pastedTextIsReadAsMeant()
{
    QFETCH(QString, pasted);
    QFETCH(bool, viaClipboard);
    QFETCH(QString, shown);
    QFETCH(QString, left);
    QFETCH(int, value);
    QFETCH(QStringList, numbers);

    focusField(QStringLiteral("1350"));
    // The paste has to replace the 1350, not be added to it; insert() replaces a selection too.
    m_field->lineEdit()->selectAll();
    if (viaClipboard) {
        QGuiApplication::clipboard()->setText(pasted);
        QTest::keyClick(m_field->lineEdit(), Qt::Key_V, Qt::ControlModifier);
    } else {
        m_field->lineEdit()->insert(pasted);
    }
    QCOMPARE(m_field->text(), shown);
    // The spies start after the paste, so they report only what leaving the field does.
    QSignalSpy corrections(m_field, &SpinField::textCorrected);
    QSignalSpy offers(m_field, &SpinField::severalNumbers);
    exitBy(Way::Tab);
    QCOMPARE(m_field->text(), left);
    QCOMPARE(m_field->value(), value);
    // Read as a number in the range, the text stays; otherwise the change is reported, with
    // the text as the field showed it.
    QCOMPARE(corrections.count(), left == shown ? 0 : 1);
    if (!corrections.isEmpty())
        QCOMPARE(corrections[0][0].toString(), shown);
    // The date is offered once, split into its parts. They are strings, so "05" keeps its zero.
    QCOMPARE(offers.count(), numbers.isEmpty() ? 0 : 1);
    if (!offers.isEmpty())
        QCOMPARE(offers[0][0].toStringList(), numbers);
}

// The receiver runs inside the key press that leaves the field, as the connection is direct. Its
// text is therefore in place before the field would correct the date itself.
void tst_SpinField::severalNumbersGoToTheReceiver()
{
    // A receiver that takes the numbers sets the field's text; the field then reports no
    // correction of its own.
    connect(m_field, &SpinField::severalNumbers, this, [this](const QStringList &numbers) {
        m_field->setText(numbers.front());
        // Brings the new text into the range: 1389 stays as it is, while 2000 from the second date
        // becomes 1394 and is reported.
        m_field->correctText();
    });
    QSignalSpy corrections(m_field, &SpinField::textCorrected);
    focusField(QString::fromUtf8("١٣٨٩-٠٥-٢٩"));
    exitBy(Way::Tab);
    QCOMPARE(m_field->text(), QStringLiteral("1389"));
    QCOMPARE(m_field->value(), 1389);
    QCOMPARE(corrections.count(), 0);
    // A part out of the range is corrected as leaving the field corrects it, once.
    focusField(QStringLiteral("2000/05/29"));
    exitBy(Way::Tab);
    QCOMPARE(m_field->text(), QStringLiteral("1394"));
    // The spy has been counting since before the first date, so one is the total for both. The
    // report carries "2000", the part the receiver set, not the whole date.
    QCOMPARE(corrections.count(), 1);
    QCOMPARE(corrections[0][0].toString(), QStringLiteral("2000"));
}

void tst_SpinField::visibleText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("shown");
    QTest::newRow("visible text stays")
        << QString::fromUtf8("۱۳ab 😀") << QString::fromUtf8("۱۳ab 😀");
    QTest::newRow("direction mark") << "1385\u200f"
                                    << "1385[RLM]";
    QTest::newRow("joining marks and NBSP") << "1\u200c2\u200d3\u00a04"
                                            << "1[ZWNJ]2[ZWJ]3[NBSP]4";
    QTest::newRow("embedding, override, isolate") << "\u202b\u202e\u2068\u202c"
                                                  << "[RLE][RLO][FSI][PDF]";
    QTest::newRow("tab and line ends") << "1\t2\r\n"
                                       << "1[TAB]2[CR][LF]";
    QTest::newRow("BOM and ALM") << "1\ufeff\u061c"
                                 << "1[BOM][ALM]";
    QTest::newRow("unnamed format character") << "1\u20612"
                                              << "1[U+2061]2";
    QTest::newRow("unnamed space") << "1\u20092"
                                   << "1[U+2009]2";
    // Beyond the BMP a character takes two UTF-16 units; it has to be named once, as one code
    // point, not as two halves.
    QTest::newRow("format character beyond the BMP")
        << QString::fromUcs4(U"\U000E0001") << "[U+E0001]";
}

void tst_SpinField::visibleText()
{
    QFETCH(QString, text);
    QFETCH(QString, shown);
    QCOMPARE(SpinField::visibleText(text), shown);
}

// An out-of-range text is first brought to the nearer bound and then stepped, within the range. So
// 2000 goes down to 1393 and up to 1394, and 0 goes up to 1301.
void tst_SpinField::stepping_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("up");
    QTest::addColumn<QString>("expected");
    QTest::newRow("up") << "1350" << true << "1351";
    QTest::newRow("down") << "1350" << false << "1349";
    QTest::newRow("up at maximum") << "1394" << true << "1394";
    QTest::newRow("down at minimum") << "1300" << false << "1300";
    QTest::newRow("up to maximum") << "1393" << true << "1394";
    QTest::newRow("down to minimum") << "1301" << false << "1300";
    QTest::newRow("up above range") << "2000" << true << "1394";
    QTest::newRow("down above range") << "2000" << false << "1393";
    QTest::newRow("up below range") << "0" << true << "1301";
    QTest::newRow("down below range") << "-5" << false << "1300";
    QTest::newRow("up beyond 32 bits") << "99999999999" << true << "1394";
    // No number: the step starts from the value the field had (1350).
    QTest::newRow("up empty") << "" << true << "1351";
    QTest::newRow("down empty") << "" << false << "1349";
    QTest::newRow("up letters") << "abc" << true << "1351";
    // The result is written in decimal: $546 is 1350 and steps to 1351, without its prefix.
    QTest::newRow("up hex") << "$546" << true << "1351";
}

// Takes the same step by key, by button and by stepBy(), which must agree.
void tst_SpinField::stepping()
{
    QFETCH(QString, text);
    QFETCH(bool, up);
    QFETCH(QString, expected);

    QSignalSpy exited(m_field, &SpinField::exited);
    QSignalSpy refused(m_field, &SpinField::keyRefused);
    QSignalSpy stepped(m_field, &SpinField::stepped);

    // The Up and Down keys.
    m_field->setValue(1350);
    focusField(text);
    QTest::keyClick(m_field->lineEdit(), up ? Qt::Key_Up : Qt::Key_Down);
    QCOMPARE(m_field->text(), expected);

    // The spin buttons.
    m_field->setValue(1350);
    focusField(text);
    QTest::mouseClick(up ? m_field->upButton() : m_field->downButton(), Qt::LeftButton);
    QCOMPARE(m_field->text(), expected);

    // stepBy itself.
    m_field->setValue(1350);
    // Sets the text without touching the focus, since the check at the end is that the focus has
    // stayed in the line edit through all the steps.
    m_field->setText(text);
    m_field->stepBy(up ? 1 : -1);
    QCOMPARE(m_field->text(), expected);

    QVERIFY(m_field->lineEdit()->hasFocus());
    // One signal for each way, even where the text does not change, as for a step up at 1394.
    QCOMPARE(stepped.count(), 3);
    QCOMPARE(exited.count(), 0);
    QCOMPARE(refused.count(), 0);
}

// A button held down repeats after 400 ms and then every 100 ms. It has no focus of its own, since
// taking it from the line edit would count as leaving the field.
void tst_SpinField::spinButtons()
{
    for (QToolButton *button : {m_field->upButton(), m_field->downButton()}) {
        QVERIFY(button->autoRepeat());
        QCOMPARE(button->autoRepeatDelay(), 400);
        QCOMPARE(button->autoRepeatInterval(), 100);
        QCOMPARE(button->focusPolicy(), Qt::NoFocus);
        QVERIFY(button->isVisible());
    }
    QCOMPARE(m_field->upButton()->arrowType(), Qt::UpArrow);
    QCOMPARE(m_field->downButton()->arrowType(), Qt::DownArrow);
}

void tst_SpinField::spinButtonTakesFocus()
{
    for (const bool up : {true, false}) {
        m_before->setFocus(Qt::OtherFocusReason);
        QVERIFY(m_before->hasFocus());
        // Both passes start from 1350. The first one goes to 1351 with the mouse and 1352 with
        // click(), the second to 1349 and 1348.
        m_field->setText("1350");
        QToolButton *button = up ? m_field->upButton() : m_field->downButton();

        QTest::mousePress(button, Qt::LeftButton);
        // Checked between press and release: the focus must move on the press already, and to the
        // line edit, not the button.
        QVERIFY(m_field->lineEdit()->hasFocus());
        QVERIFY(!button->hasFocus());
        // Entered as by a click: nothing is selected.
        QVERIFY(!m_field->lineEdit()->hasSelectedText());
        QTest::mouseRelease(button, Qt::LeftButton);
        QCOMPARE(m_field->text(), up ? QString("1351") : QString("1349"));
        QVERIFY(m_field->lineEdit()->hasFocus());

        // Pressed without the mouse (QAbstractButton::click, as an accessible press does),
        // too: the field takes the focus.
        m_before->setFocus(Qt::OtherFocusReason);
        // Set up only after the focus went to m_before, because that move is itself a leaving of
        // the field.
        QSignalSpy exited(m_field, &SpinField::exited);
        // No mouse event is sent here, so the focus cannot come from the handling of a press.
        button->click();
        QVERIFY(m_field->lineEdit()->hasFocus());
        QCOMPARE(m_field->text(), up ? QString("1352") : QString("1348"));
        QCOMPARE(exited.count(), 0);
    }
}

// Tests every text with every way of leaving. A comma is read as a group separator only where it
// parts groups of three: "1,350" is a number and stays, "1,36" is none and gives way to 1350.
void tst_SpinField::exitCorrects_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<Way>("way");

    // The field holds 1350 before each text is typed.
    const QList<std::pair<const char *, const char *>> cases = {
        // Whole numbers out of range become the nearer bound.
        {"2000", "1394"},
        {"0", "1300"},
        {"-5", "1300"},
        {"99999999999", "1394"},
        {"-99999999999", "1300"},
        {"0x7FFFFFFFF", "1394"},
        {"1395", "1394"},
        {"1299", "1300"},
        // Other text, no whole number, gives way to the value the field had.
        {"", "1350"},
        {"abc", "1350"},
        {"12a", "1350"},
        {"13 50", "1350"},
        {"1360.5", "1350"},
        {"13.5", "1350"},
        {"1,36", "1350"},
        {"+", "1350"},
        {"0x", "1350"},
        // Whole numbers in range stay exactly as typed.
        {"1350", "1350"},
        {"1,350", "1,350"},
        {"1350.0", "1350.0"},
        {"+1350", "+1350"},
        {"$546", "$546"},
        {"0x546", "0x546"},
        {"1300", "1300"},
        {"1394", "1394"},
    };
    const QList<std::pair<Way, const char *>> ways = {
        {Way::Tab, "tab"}, {Way::Backtab, "shift+tab"}, {Way::Click, "click"}};
    for (const auto &[text, corrected] : cases)
        for (const auto &[way, name] : ways)
            QTest::addRow("\"%s\" by %s", text, name) << text << corrected << way;
}

void tst_SpinField::exitCorrects()
{
    QFETCH(QString, text);
    QFETCH(QString, corrected);
    QFETCH(Way, way);

    focusField(text);
    QStringList textsAtExit;
    // Notes the text at the very moment of the signal. A spy would count the exits but could not
    // show that the correction came first: for "2000" the text must be 1394 by then.
    connect(m_field, &SpinField::exited, this, [&] { textsAtExit << m_field->text(); });
    QSignalSpy corrections(m_field, &SpinField::textCorrected);
    exitBy(way);

    // Tab and the click both end on m_after, only Shift+Tab on m_before.
    QWidget *const target = way == Way::Backtab ? m_before : m_after;
    QCOMPARE(QApplication::focusWidget(), target);
    // Exactly one exit, and the text was corrected before it was reported.
    QCOMPARE(textsAtExit, QStringList{corrected});
    QCOMPARE(m_field->text(), corrected);
    // A changed text is reported once, with what was typed and why it changed.
    if (corrected == text) {
        QCOMPARE(corrections.count(), 0);
    } else {
        QCOMPARE(corrections.count(), 1);
        QCOMPARE(corrections[0][0].toString(), text);
        QCOMPARE(corrections[0][1].toInt(), corrected.toInt());
        // Tells the two reasons apart by the result: an out-of-range text becomes 1300 or 1394,
        // and only a text that is no number falls back to 1350. New rows in the table must keep to
        // this.
        const bool number = corrected != "1350";
        QCOMPARE(corrections[0][2].value<SpinField::Correction>(),
                 number ? SpinField::Correction::OutOfRange : SpinField::Correction::NotANumber);
    }

    // Coming back and leaving again reports one more exit, and no more corrections.
    m_field->setFocus(Qt::OtherFocusReason);
    exitBy(way);
    QCOMPARE(textsAtExit.size(), 2);
    QCOMPARE(m_field->text(), corrected);
    QCOMPARE(corrections.count(), corrected == text ? 0 : 1);
}

void tst_SpinField::returnTakesTheTextAndKeepsTheFocus_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("corrected");
    QTest::addColumn<int>("key");
    for (const auto &[key, name] :
         {std::pair{int(Qt::Key_Return), "return"}, std::pair{int(Qt::Key_Enter), "enter"}}) {
        QTest::addRow("out of range, %s", name) << "2000"
                                                << "1394" << key;
        QTest::addRow("no number, %s", name) << "abc"
                                             << "1350" << key;
        // The plus sign shows that a valid text is left as typed and not written anew from its
        // value.
        QTest::addRow("in range, %s", name) << "+1360"
                                            << "+1360" << key;
    }
}

// Return does the correcting part of leaving without the leaving: committed comes once in each
// row, also when nothing had to be corrected, and exited not at all.
void tst_SpinField::returnTakesTheTextAndKeepsTheFocus()
{
    QFETCH(QString, text);
    QFETCH(QString, corrected);
    QFETCH(int, key);
    focusField(text);
    QSignalSpy committed(m_field, &SpinField::committed);
    QSignalSpy corrections(m_field, &SpinField::textCorrected);
    QSignalSpy exited(m_field, &SpinField::exited);
    QSignalSpy refused(m_field, &SpinField::keyRefused);
    QTest::keyClick(m_field->lineEdit(), Qt::Key(key),
                    key == Qt::Key_Enter ? Qt::KeypadModifier : Qt::NoModifier);
    QCOMPARE(m_field->text(), corrected);
    QCOMPARE(committed.count(), 1);
    QCOMPARE(corrections.count(), corrected == text ? 0 : 1);
    QVERIFY(m_field->lineEdit()->hasFocus());
    QCOMPARE(exited.count(), 0);
    QCOMPARE(refused.count(), 0);
}

void tst_SpinField::noteShowsBelowTheField()
{
    m_field->showNote(QStringLiteral("first"));
    QCOMPARE(m_field->note(), QStringLiteral("first"));
    // The label's name is built on the object name "field" from init(). It is looked for from the
    // window, so the test does not depend on which widget is its parent.
    auto *note = m_window->findChild<QLabel *>(QStringLiteral("field_Note"));
    QVERIFY(note);
    QVERIFY(note->isVisible());
    // The field's rectangle is mapped to the window, where the label is expected to be placed.
    // QRect::bottom() is the last row of pixels inside, so a greater top means that the two do not
    // overlap.
    const QRect field(m_field->mapTo(m_window.get(), QPoint(0, 0)), m_field->size());
    QVERIFY(note->geometry().top() > field.bottom());
    QVERIFY(m_window->rect().contains(note->geometry()));
    // Typing on does not hide it, as it would a tooltip; a new note takes its place.
    focusField("13");
    QTest::keyClicks(m_field->lineEdit(), "5");
    QCOMPARE(m_field->note(), QStringLiteral("first"));
    m_field->showNote(QStringLiteral("second"));
    QCOMPARE(m_field->note(), QStringLiteral("second"));
    // The second note must reuse the label; a new one for each note would pile up in the window.
    QCOMPARE(m_window->findChildren<QLabel *>(QStringLiteral("field_Note")).size(), 1);
}

// Opening a menu takes the focus out of the line edit for a while, but the user has not left the
// field. The text 2000 is out of range, so a wrongly taken exit would show as 1394.
void tst_SpinField::popupIsNoExit()
{
    focusField("2000");
    QSignalSpy exited(m_field, &SpinField::exited);
    FocusOutRecorder focusOuts;
    m_field->lineEdit()->installEventFilter(&focusOuts);

    QMenu menu(m_window.get());
    menu.addAction("x");
    // popup() returns at once, where exec() would wait for the menu to close, so the test can look
    // at the field while the menu is open.
    menu.popup(m_field->mapToGlobal(QPoint(0, m_field->height())));
    QVERIFY(QTest::qWaitForWindowExposed(&menu));
    QCOMPARE(QApplication::activePopupWidget(), &menu);
    // Makes sure that the focus-out did happen, and for this reason; otherwise the zero exits
    // below would prove nothing.
    QCOMPARE(focusOuts.reasons, QList<Qt::FocusReason>{Qt::PopupFocusReason});
    menu.close();
    QVERIFY(m_field->lineEdit()->hasFocus());

    QCOMPARE(exited.count(), 0);
    QCOMPARE(m_field->text(), QString("2000"));

    // A real leaving afterwards still corrects and reports once, so the popup has not left the
    // field deaf to exits.
    QTest::keyClick(m_field->lineEdit(), Qt::Key_Tab);
    QCOMPARE(exited.count(), 1);
    QCOMPARE(m_field->text(), QString("1394"));
}

// The same for switching to another window and back: the unfinished text must be waiting,
// unchanged, when the user returns.
void tst_SpinField::deactivationIsNoExit()
{
    focusField("2000");
    QSignalSpy exited(m_field, &SpinField::exited);
    FocusOutRecorder focusOuts;
    m_field->lineEdit()->installEventFilter(&focusOuts);

    QWidget other;
    other.setWindowTitle("other");
    other.resize(100, 100);
    other.show();
    other.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&other));
    QVERIFY(!m_field->lineEdit()->hasFocus());
    QCOMPARE(focusOuts.reasons, QList<Qt::FocusReason>{Qt::ActiveWindowFocusReason});
    QCOMPARE(exited.count(), 0);
    QCOMPARE(m_field->text(), QString("2000"));

    m_window->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    // Waits and tries again, because the focus may come back a little after the window has become
    // active.
    QTRY_VERIFY(m_field->lineEdit()->hasFocus());
    QCOMPARE(exited.count(), 0);
    QCOMPARE(m_field->text(), QString("2000"));

    // The reasons themselves, whatever the platform does with windows.
    for (const Qt::FocusReason reason : {Qt::PopupFocusReason, Qt::ActiveWindowFocusReason}) {
        // The event is handed straight to the line edit and does not move the focus; only the
        // field's reaction to the reason is tested.
        QFocusEvent out(QEvent::FocusOut, reason);
        QApplication::sendEvent(m_field->lineEdit(), &out);
    }
    QCOMPARE(exited.count(), 0);
    QCOMPARE(m_field->text(), QString("2000"));
}

// Entered by keyboard, the whole text is selected, so that typing replaces it. A click selects
// nothing.
void tst_SpinField::entrySelection_data()
{
    QTest::addColumn<Way>("way");
    QTest::addColumn<bool>("selected");
    QTest::newRow("tab") << Way::Tab << true;
    QTest::newRow("shift+tab") << Way::Backtab << true;
    QTest::newRow("click") << Way::Click << false;
}

void tst_SpinField::entrySelection()
{
    QFETCH(Way, way);
    QFETCH(bool, selected);

    m_field->setText("1350");
    // Starts without a selection, so that one found later can only come from entering the field.
    m_field->lineEdit()->deselect();
    QSignalSpy exited(m_field, &SpinField::exited);
    switch (way) {
    case Way::Tab:
        // The neighbour on the proper side takes the focus first, so that the key press moves into
        // the field.
        m_before->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_before, Qt::Key_Tab);
        break;
    case Way::Backtab:
        m_after->setFocus(Qt::OtherFocusReason);
        QTest::keyClick(m_after, Qt::Key_Backtab, Qt::ShiftModifier);
        break;
    case Way::Click:
        m_before->setFocus(Qt::OtherFocusReason);
        QTest::mouseClick(m_field->lineEdit(), Qt::LeftButton);
        break;
    }
    QVERIFY(m_field->lineEdit()->hasFocus());
    QCOMPARE(m_field->lineEdit()->hasSelectedText(), selected);
    if (selected)
        QCOMPARE(m_field->lineEdit()->selectedText(), QString("1350"));
    // The spy was there before the field was entered, so this shows that coming in is not reported
    // as a leaving.
    QCOMPARE(exited.count(), 0);
}

// Qt passes a wheel event that a widget ignores on to its parent, here from the field to the item
// and on up to the bar, which would turn the page. The field has to swallow it.
void tst_SpinField::wheelDoesNothing()
{
    // A field on the first of two ribbon pages, inside a control item, as on the form.
    QWidget window;
    window.resize(705, 200);
    auto *bar = new RibbonBar(&window);
    bar->resize(705, bar->height());
    auto *first = new RibbonPage(bar);
    first->setTitle("first");
    bar->addPage(first);
    auto *second = new RibbonPage(bar);
    second->setTitle("second");
    bar->addPage(second);
    auto *group = new RibbonGroup(first);
    group->setCaption("group");
    first->addGroup(group);
    auto *item = new RibbonItem(group);
    group->addItem(item);
    item->setKind(RibbonItem::ControlItem);
    item->setCaption("year");
    auto *field = new SpinField(item);
    field->resize(60, 20);
    field->setMinimum(Minimum);
    field->setMaximum(Maximum);
    field->setValue(1350);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QVERIFY(field->isVisible());

    WheelCounter itemWheels;
    item->installEventFilter(&itemWheels);
    QSignalSpy tabChanged(bar, &RibbonBar::tabChanged);
    for (QWidget *target :
         {static_cast<QWidget *>(field->lineEdit()), static_cast<QWidget *>(field->upButton()),
          static_cast<QWidget *>(field->downButton())}) {
        // One notch down, one up and one down again. The text and the page are compared after each
        // turn, as opposite turns could otherwise cancel out unseen.
        for (const int angle : {-120, 120, -120}) {
            widgettest::turnWheel(target, angle);
            QCOMPARE(field->text(), QString("1350"));
            QCOMPARE(bar->currentIndex(), 0);
        }
    }
    QCOMPARE(itemWheels.count, 0);
    QCOMPARE(tabChanged.count(), 0);

    // Beside the field, on the item's caption, the wheel does reach the bar.
    widgettest::turnWheel(item, QPoint(5, item->height() / 2), -120);
    QCOMPARE(itemWheels.count, 1);
    QCOMPARE(bar->currentIndex(), 1);
    QCOMPARE(field->text(), QString("1350"));
    // Still zero although the page has changed: a turn by the wheel is expected not to emit
    // tabChanged.
    QCOMPARE(tabChanged.count(), 0);
}

void tst_SpinField::accessibleNames()
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *named = new SpinField(&window);
    named->setAccessibleName(QString::fromUtf8("سال"));
    named->setUpButtonName(QString::fromUtf8("افزایش سال"));
    named->setDownButtonName(QString::fromUtf8("کاهش سال"));
    auto *unnamed = new SpinField(&window);
    // Polished before its form names it, as a field on a page its bar shows as it is added.
    auto *late = new SpinField(&window);
    // Polishes the field while its name is still empty. A name set later must reach the line edit
    // all the same, which a one-time copy on polishing would miss.
    late->ensurePolished();
    late->setAccessibleName(QString::fromUtf8("ماه"));
    layout->addWidget(named);
    layout->addWidget(unnamed);
    layout->addWidget(late);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // Asks for the name as a screen reader gets it, through the accessibility interface and not
    // the widget's property. A widget without an interface gives a text of its own, so that it
    // cannot pass for an empty name.
    auto nameOf = [](QWidget *widget) {
        QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(widget);
        return iface ? iface->text(QAccessible::Name) : QString("<no interface>");
    };
    QCOMPARE(named->lineEdit()->accessibleName(), QString::fromUtf8("سال"));
    QCOMPARE(named->upButton()->accessibleName(), QString::fromUtf8("افزایش سال"));
    QCOMPARE(named->downButton()->accessibleName(), QString::fromUtf8("کاهش سال"));
    QCOMPARE(nameOf(named->lineEdit()), QString::fromUtf8("سال"));
    QCOMPARE(nameOf(named->upButton()), QString::fromUtf8("افزایش سال"));
    QCOMPARE(nameOf(named->downButton()), QString::fromUtf8("کاهش سال"));
    QCOMPARE(nameOf(late->lineEdit()), QString::fromUtf8("ماه"));

    // The widget names nothing itself: the form names the field and its buttons.
    QCOMPARE(unnamed->lineEdit()->accessibleName(), QString());
    QCOMPARE(unnamed->upButton()->accessibleName(), QString());
    QCOMPARE(unnamed->downButton()->accessibleName(), QString());
}

// Supplies main() with a QApplication and runs the private slots as tests. The moc file has to be
// included below because the class with Q_OBJECT is defined in this source file and not in a
// header.
QTEST_MAIN(tst_SpinField)
#include "tst_spinfield.moc"
