// SPDX-License-Identifier: GPL-3.0-or-later
// The window's Control shortcuts on the Persian keyboard layout (xkb's "ir"): its keys give
// Persian letters and digits, which Qt's shortcut matching does not take for Latin ones. The
// key events here are as that layout gives them on X11 and Wayland: the Persian character as
// key and text, and the key's position as its native scan code (the input event code plus
// 8), with the US layout's virtual key beside it as Windows has it.

#include "hometest.h"
#include "windowmain.h"

#include <QAction>
#include <QClipboard>
#include <QSignalSpy>
#include <QTest>
#include <QToolTip>

namespace {

/// A key of the Persian layout: the character it gives, its input event code and the US
/// key at its position.
struct PersianKey
{
    char16_t character;
    quint32 code;
    char usKey;
};

// The keys the tests press, from xkb's symbols/ir.
constexpr PersianKey Hah{u'\u062D', 25, 'P'};   // the P key
constexpr PersianKey Zain{u'\u0632', 46, 'C'};  // the C key
constexpr PersianKey Jeh{u'\u0698', 46, 'C'};   // the C key with Shift
constexpr PersianKey Sheen{u'\u0634', 30, 'A'}; // the A key
constexpr PersianKey Farsi3{u'\u06F3', 4, '3'};
constexpr PersianKey Farsi5{u'\u06F5', 6, '5'};
constexpr PersianKey Farsi0{u'\u06F0', 11, '0'};

/// Presses and releases the key on the widget with the focus, as the window system delivers
/// a key: the shortcuts are tried with the key as it is, then the focus widget gets it.
void press(const PersianKey &key, Qt::KeyboardModifiers modifiers)
{
    QWidget *focus = QApplication::focusWidget();
    QVERIFY(focus);
    const QString text(QChar(key.character));
    const int qtKey = QChar(key.character).toUpper().unicode();
    for (QEvent::Type type : {QEvent::KeyPress, QEvent::KeyRelease}) {
        QKeyEvent event(type, qtKey, modifiers, key.code + 8, quint32(key.usKey), 0, text);
        QApplication::sendEvent(type == QEvent::KeyPress ? focus : QApplication::focusWidget(),
                                &event);
    }
}

} // namespace

Q_DECLARE_METATYPE(PersianKey)

using namespace hometest;

class tst_LayoutKeys : public HomeTest
{
    Q_OBJECT

private slots:
    void controlKeysWorkByPosition_data();
    void controlKeysWorkByPosition();
    void aFieldsOwnKeysWorkByPosition();
    void typingIsUnchanged();
};

void tst_LayoutKeys::controlKeysWorkByPosition_data()
{
    QTest::addColumn<PersianKey>("key");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<bool>("calculated"); // a date calculated before the key
    QTest::addColumn<QString>("outcome");
    QTest::newRow("Ctrl+P says why there is nothing to print")
        << Hah << Qt::KeyboardModifiers(Qt::ControlModifier) << false << "print";
    QTest::newRow("Ctrl+C copies the result")
        << Zain << Qt::KeyboardModifiers(Qt::ControlModifier) << true << "copy";
    QTest::newRow("Ctrl+Shift+C copies the result")
        << Jeh << (Qt::ControlModifier | Qt::ShiftModifier) << true << "copy";
    QTest::newRow("Ctrl+3 chooses the third mode")
        << Farsi3 << Qt::KeyboardModifiers(Qt::ControlModifier) << true << "mode 3";
    QTest::newRow("Ctrl+5 chooses the fifth mode")
        << Farsi5 << Qt::KeyboardModifiers(Qt::ControlModifier) << true << "mode 5";
    QTest::newRow("Ctrl+0 chooses the tenth mode")
        << Farsi0 << Qt::KeyboardModifiers(Qt::ControlModifier) << false << "mode 10";
}

void tst_LayoutKeys::controlKeysWorkByPosition()
{
    QFETCH(PersianKey, key);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(bool, calculated);
    QFETCH(QString, outcome);
    if (calculated)
        calculateFor(QStringLiteral("1390/5/20"));
    QGuiApplication::clipboard()->clear();
    press(key, modifiers);

    if (outcome == QLatin1String("print")) {
        QCOMPARE(home->announcement(), NothingToPrint);
        QVERIFY(QToolTip::isVisible());
    } else if (outcome == QLatin1String("copy")) {
        QCOMPARE(QGuiApplication::clipboard()->text(), home->resultText());
    } else {
        const int mode = outcome.section(QLatin1Char(' '), 1).toInt();
        QCOMPARE(item("Mode_Item")->text(), data.modeName(mode - 1));
    }
    // The Persian character went nowhere.
    for (SpinField *field : {year, month, day})
        QVERIFY(!field->text().contains(QChar(key.character)));
}

void tst_LayoutKeys::aFieldsOwnKeysWorkByPosition()
{
    // Ctrl+A selects a field's text, and Ctrl+C then copies the selection, not the result.
    typeInto(year, QStringLiteral("1390"));
    year->lineEdit()->deselect();
    press(Sheen, Qt::ControlModifier);
    QCOMPARE(year->lineEdit()->selectedText(), QStringLiteral("1390"));
    press(Zain, Qt::ControlModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), QStringLiteral("1390"));
    // The Control key with a Latin layout's letter is not changed: Ctrl+Shift+C copies the
    // result.
    QTest::keyClick(year->lineEdit(), Qt::Key_C, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(QGuiApplication::clipboard()->text(), home->resultText());
}

void tst_LayoutKeys::typingIsUnchanged()
{
    // Without Control, the layout's digits go into a field and its letters are refused with
    // the hint, as before.
    QSignalSpy refused(year, &SpinField::keyRefused);
    year->lineEdit()->selectAll();
    press(Farsi3, Qt::NoModifier);
    press(Farsi5, Qt::NoModifier);
    QCOMPARE(year->text(), QStringLiteral("35"));
    press(Hah, Qt::NoModifier);
    QCOMPARE(refused.count(), 1);
    QCOMPARE(year->text(), QStringLiteral("35"));
    QCOMPARE(home->announcement(), DigitsOnly);
}

VELMORA_WINDOW_TEST_MAIN(tst_LayoutKeys)

#include "tst_layoutkeys.moc"
