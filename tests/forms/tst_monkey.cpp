// SPDX-License-Identifier: GPL-3.0-or-later
// The main window under random input: keys, pastes, clicks, the wheel and double-clicks in
// an order drawn from a seed. After every step the window must still show a consistent
// state; the expectations are worked out here from the fields' texts and the rule tables,
// not by the window's own code. A failure names the seed and the step, so the run can be
// repeated exactly:
//
//   VELMORA_MONKEY_SEED=<seed> VELMORA_MONKEY_STEPS=<step> tst_monkey

#include "Data.h"
#include "Home.h"
#include "RibbonBar.h"
#include "RibbonGroup.h"
#include "RibbonItem.h"
#include "SpinField.h"
#include "widgettest.h"
#include "windowmain.h"

#include <QClipboard>
#include <QElapsedTimer>
#include <QFocusEvent>
#include <QLineEdit>
#include <QMessageBox>
#include <QRegularExpression>
#include <QSet>
#include <QTabBar>
#include <QTest>
#include <QTimer>
#include <QToolButton>

#include <algorithm>
#include <array>
#include <deque>
#include <random>

namespace {

constexpr quint32 DefaultSeed = 20240611;
constexpr int DefaultSteps = 20000;
constexpr std::size_t RecentSteps = 25;

constexpr qint64 DaysPerMonth = 31;
constexpr qint64 DaysPerYear = 372;
constexpr qint64 ReferenceDay = 35155;

const QString Eligible = QStringLiteral("قادر به ثبت نام در این گروه می باشد");
const QString Red = QStringLiteral("#ff0000");
const QString Green = QStringLiteral("#008000");

struct FieldRange
{
    const char *name;
    qint64 minimum;
    qint64 maximum;
};

constexpr std::array<FieldRange, 3> Fields{
    {{"Year", 1300, 1394}, {"Month", 1, 12}, {"Day", 1, 31}}};

struct Reading
{
    qint64 value;
    bool exact;  // a whole number inside the range, which the field keeps as typed
    bool number; // a whole number, in the range or not; otherwise the field keeps its value
};

// Persian, Arabic-Indic and full-width digits as the field shows them: the digits 0–9.
QString withAsciiDigits(QString text)
{
    for (QChar &c : text)
        for (const char16_t zero : {u'\u06f0', u'\u0660', u'\uff10'})
            if (c.unicode() >= zero && c.unicode() <= zero + 9)
                c = QChar(u'0' + (c.unicode() - zero));
    return text;
}

// A text as the field holds it: without the invisible direction and joining marks, and
// without white space around it (what QString::trimmed drops), its digits ASCII.
QString asTheFieldHoldsIt(const QString &text)
{
    static const QString Marks = QStringLiteral("\u200e\u200f\u061c\u202a\u202b\u202c\u202d\u202e"
                                                "\u2066\u2067\u2068\u2069\u200b\u200c\u200d"
                                                "\u2060\ufeff");
    QString kept;
    for (const QChar c : text)
        if (!Marks.contains(c))
            kept += c;
    return withAsciiDigits(kept).trimmed();
}

bool isDigitOf(QChar c, int base)
{
    if (c >= u'0' && c <= u'9')
        return true;
    return base == 16 && ((c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F'));
}

// Once the marks and the blanks around are gone: one sign, decimal digits or hexadecimal
// ones after "$", "0x" or "0X", and nothing else. Decimal digits may be grouped by threes
// with "," or "٬" and end in a fraction of zeros after "." or "٫". A whole number outside the
// range reads as the nearer bound; any other text is no number (its value here is the
// minimum, which the field does not take).
Reading readFieldText(const QString &text, qint64 minimum, qint64 maximum)
{
    const QString held = asTheFieldHoldsIt(text);
    QStringView rest(held);
    bool negative = false;
    if (!rest.isEmpty() && (rest.front() == u'+' || rest.front() == u'-')) {
        negative = rest.front() == u'-';
        rest = rest.mid(1);
    }
    int base = 10;
    if (rest.startsWith(u'$')) {
        base = 16;
        rest = rest.mid(1);
    } else if (rest.startsWith(u"0x") || rest.startsWith(u"0X")) {
        base = 16;
        rest = rest.mid(2);
    }
    QString digits = rest.toString();
    if (base == 10) {
        static const QRegularExpression Decimal(QStringLiteral(
            "^([0-9]+|[0-9]{1,3}(?:,[0-9]{3})+|[0-9]{1,3}(?:٬[0-9]{3})+)(?:[.٫]0+)?$"));
        const QRegularExpressionMatch match = Decimal.match(digits);
        if (!match.hasMatch())
            return {minimum, false, false};
        digits = match.captured(1).remove(u',').remove(u'٬');
    }
    if (digits.isEmpty())
        return {minimum, false, false};
    for (const QChar c : digits)
        if (!isDigitOf(c, base))
            return {minimum, false, false};
    QStringView significant(digits);
    while (significant.size() > 1 && significant.front() == u'0')
        significant = significant.mid(1);
    // Twelve digits are far beyond any bound; longer numbers only need their side.
    const qint64 magnitude =
        significant.size() > 12 ? Q_INT64_C(1) << 60 : significant.toLongLong(nullptr, base);
    const qint64 number = negative ? -magnitude : magnitude;
    if (number < minimum)
        return {minimum, false, true};
    if (number > maximum)
        return {maximum, false, true};
    return {number, true, true};
}

// The three numbers of a date written whole in one field ("1390/05/20", with "/", "-" or
// "." between them and blanks around each), which the window gives to the three fields;
// empty for any other text.
QStringList dateParts(const QString &text)
{
    const QString held = asTheFieldHoldsIt(text);
    static const QRegularExpression Digits(QStringLiteral("^[0-9]+$"));
    for (const QChar separator : {u'/', u'-', u'.'}) {
        QStringList parts = held.split(separator);
        for (QString &part : parts)
            part = part.trimmed();
        if (parts.size() == 3 && std::all_of(parts.begin(), parts.end(), [](const QString &part) {
                return Digits.match(part).hasMatch();
            }))
            return parts;
    }
    return {};
}

QString yearsMonthsDays(qint64 days)
{
    return QStringLiteral("%1 سال و %2 ماه و %3 روز")
        .arg(days / DaysPerYear)
        .arg(days % DaysPerYear / DaysPerMonth)
        .arg(days % DaysPerMonth);
}

struct ExpectedVerdict
{
    QString text;
    QString colour;
};

ExpectedVerdict expectedVerdict(qint64 age, qint64 minimumYears, qint64 maximumYears)
{
    const qint64 lower = minimumYears * DaysPerYear;
    const qint64 upper = maximumYears * DaysPerYear;
    if (age > upper)
        return {yearsMonthsDays(age - upper) + QStringLiteral(" اضافه دارد"), Red};
    if (age < lower)
        return {yearsMonthsDays(lower - age) + QStringLiteral(" کم دارد"), Red};
    return {Eligible, Green};
}

QString colourOf(const TextCell &cell)
{
    return cell.colour().name();
}

// A text as the step log shows it: quoted, control and non-ASCII characters escaped, cut
// after 40 characters.
QString quoted(const QString &text)
{
    QString shown;
    for (const QChar c : text.left(40)) {
        if (c == u'\t')
            shown += QStringLiteral("\\t");
        else if (c.unicode() < 0x20 || c.unicode() > 0x7e)
            shown += QStringLiteral("\\u%1").arg(c.unicode(), 4, 16, QLatin1Char('0'));
        else
            shown += c;
    }
    if (text.size() > 40)
        shown += QStringLiteral("...(%1 chars)").arg(text.size());
    return u'"' + shown + u'"';
}

// A widget as the step log names it: its field, its own name, or its caption.
QString nameOf(const QWidget *widget)
{
    if (!widget)
        return QStringLiteral("nothing");
    if (const auto *field = qobject_cast<const SpinField *>(widget->parentWidget()))
        return field->objectName();
    if (widget->isWindow())
        return QStringLiteral("the window");
    if (!widget->objectName().isEmpty())
        return widget->objectName();
    if (const auto *item = qobject_cast<const RibbonItem *>(widget))
        return QStringLiteral("item ") + item->text();
    return QString::fromLatin1(widget->metaObject()->className());
}

QtMessageHandler testLogHandler = nullptr;

// The offscreen platform warns each time the window's fixed size changes; thousands of those
// would bury the test's own messages.
void dropSizeHintWarnings(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (!message.contains(QLatin1String("propagateSizeHints")))
        testLogHandler(type, context, message);
}

quint32 numberFromEnvironment(const char *name, quint32 fallback)
{
    bool ok = false;
    const quint32 value = qEnvironmentVariable(name).toUInt(&ok);
    return ok ? value : fallback;
}

/// Drives the window with random steps and checks it after each one.
class Monkey : public QObject
{
public:
    Monkey(TFm_Home *home, const TFm_Data *data, quint32 seed);

    /// Performs one random step; number is the step's place in the run, for the log.
    void step(int number);
    /// What is wrong with the window after the step; empty when everything holds.
    QStringList check();
    /// The last steps and the window's state, for a failure message.
    QString recentSteps() const;
    /// How much of the window the run reached, for the log.
    QString coverage() const;

protected:
    /// Keeps a field's text as the focus leaves it, before the field corrects it.
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    // The kinds of step.
    void typeKey();
    void paste();
    void clickField();
    void clickSpinButton();
    void clickCalculate();
    void clickTab();
    void clickMode();
    void turnWheel();
    void doubleClickTab();

    /// Makes the page that holds the widget visible first; returns false if that took the step.
    bool reach(QWidget *target, int page);
    QString randomPasteText();
    void fieldExited(int field);
    /// The age and every row against the fields' texts, right after a calculation.
    void checkCalculation(const QString &trigger);
    /// What a field's text reads as, its value kept while the text is no number.
    qint64 valueOf(int field) const;
    /// The text the field holds once the text given is taken (by leaving it, or Return).
    QString takenText(int field, const QString &text, qint64 kept) const;
    /// Whether the fields show the date last calculated.
    bool fieldsShowTheResult() const;
    void log(const QString &what);
    int pick(int count) { return std::uniform_int_distribution<int>(0, count - 1)(m_random); }
    bool chance(int percent) { return pick(100) < percent; }
    QString stateText() const;
    QString checkedModeName() const;

    // The result as last calculated: the age without the mark of another date, the rows'
    // words (their colours follow the mark, checked on their own).
    struct Snapshot
    {
        QString age;
        QStringList rows;
        friend bool operator==(const Snapshot &, const Snapshot &) = default;
    };
    Snapshot snapshot() const;

    TFm_Home *m_home;
    const TFm_Data *m_data;
    std::mt19937 m_random;
    std::array<SpinField *, 3> m_fields{};
    RibbonBar *m_ribbon;
    RibbonItem *m_age;
    RibbonItem *m_mode;
    RibbonItem *m_calculate;
    QList<RibbonItem *> m_modeItems;
    QTimer m_boxCloser;

    int m_step = 0;
    std::deque<QString> m_log;
    QStringList m_violations;
    int m_calculations = 0;
    int m_exitCount = 0;
    int m_minimisations = 0;
    QSet<int> m_modesSeen;
    int m_stepCalculations = 0;
    Snapshot m_before;
    std::array<QString, 3> m_textAtFocusOut;
    std::array<qint64, 3> m_valueAtFocusOut{};
    std::array<qint64, 3> m_lastNumber{}; // each field's value, kept while its text is no number
    bool m_calculated = false;
    std::array<qint64, 3> m_calculatedDate{};
    qint64 m_calculatedAge = 0;
    std::array<int, 3> m_focusOuts{};
    std::array<int, 3> m_exits{};
    // What a step itself promises: the field that must hold the focus, and a field's text.
    QWidget *m_expectedFocus = nullptr;
    int m_expectedTextField = -1;
    QString m_expectedText;
};

Monkey::Monkey(TFm_Home *home, const TFm_Data *data, quint32 seed)
    : m_home(home), m_data(data), m_random(seed),
      m_ribbon(home->findChild<RibbonBar *>(QStringLiteral("MainMenu"))),
      m_age(home->findChild<RibbonItem *>(QStringLiteral("Age_Item"))),
      m_mode(home->findChild<RibbonItem *>(QStringLiteral("Mode_Item"))),
      m_calculate(home->findChild<RibbonItem *>(QStringLiteral("Calculate_Item")))
{
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        m_fields[i] = home->findChild<SpinField *>(QLatin1String(Fields[i].name));
        // Installed after the window's own filters, so this one sees the event first.
        m_fields[i]->lineEdit()->installEventFilter(this);
        // Connected after the window's handler, so this runs once the window has calculated.
        connect(m_fields[i], &SpinField::exited, this, [this, i] { fieldExited(int(i)); });
        connect(m_fields[i], &SpinField::stepped, this, [this, i] {
            checkCalculation(QStringLiteral("step of ") + QLatin1String(Fields[i].name));
        });
        connect(m_fields[i], &SpinField::committed, this, [this, i] {
            checkCalculation(QStringLiteral("Return in ") + QLatin1String(Fields[i].name));
        });
        // Connected before the window is driven, so this sees every text the field takes.
        m_lastNumber[i] =
            readFieldText(m_fields[i]->text(), Fields[i].minimum, Fields[i].maximum).value;
        connect(
            m_fields[i]->lineEdit(), &QLineEdit::textChanged, this, [this, i](const QString &text) {
                const Reading reading = readFieldText(text, Fields[i].minimum, Fields[i].maximum);
                if (reading.number)
                    m_lastNumber[i] = reading.value;
            });
    }
    connect(home->findChild<QAction *>(QStringLiteral("Calculate")), &QAction::triggered, this,
            [this] { checkCalculation(QStringLiteral("Calculate")); });
    m_modeItems = home->findChild<RibbonGroup *>(QStringLiteral("Modes"))->items();
    connect(m_ribbon, &RibbonBar::minimizedChanged, this,
            [this](bool minimized) { m_minimisations += minimized; });

    // No step should open a message box; one that opens anyway is closed and reported.
    m_boxCloser.setInterval(20);
    connect(&m_boxCloser, &QTimer::timeout, this, [this] {
        if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
            m_violations << QStringLiteral("a message box appeared: ") + quoted(box->text());
            box->close();
        }
    });
    m_boxCloser.start();
    m_before = snapshot();
}

bool Monkey::eventFilter(QObject *watched, QEvent *event)
{
    if (event->type() == QEvent::FocusOut) {
        const auto reason = static_cast<QFocusEvent *>(event)->reason();
        // A popup or another window taking over is no exit from the field.
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason)
            for (std::size_t i = 0; i < m_fields.size(); ++i)
                if (watched == m_fields[i]->lineEdit()) {
                    m_textAtFocusOut[i] = m_fields[i]->text();
                    m_valueAtFocusOut[i] = m_lastNumber[i];
                    ++m_focusOuts[i];
                }
    }
    return QObject::eventFilter(watched, event);
}

void Monkey::fieldExited(int field)
{
    ++m_exits[field];
    ++m_exitCount;
    const FieldRange &range = Fields[field];
    const QString &left = m_textAtFocusOut[field];
    const QString expected = takenText(field, left, m_valueAtFocusOut[field]);
    if (m_fields[field]->text() != expected)
        m_violations << QStringLiteral("%1 was left with %2 and shows %3, expected %4")
                            .arg(QLatin1String(range.name), quoted(left),
                                 quoted(m_fields[field]->text()), quoted(expected));
    // A date written whole in the field went to all three.
    if (const QStringList parts = readFieldText(left, range.minimum, range.maximum).number
                                      ? QStringList()
                                      : dateParts(left);
        !parts.isEmpty())
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (const QString part = takenText(int(i), parts[qsizetype(i)], 0);
                m_fields[i]->text() != part)
                m_violations << QStringLiteral("%1 was left with %2, and %3 shows %4, expected %5")
                                    .arg(QLatin1String(range.name), quoted(left),
                                         QLatin1String(Fields[i].name), quoted(m_fields[i]->text()),
                                         quoted(part));
    checkCalculation(QStringLiteral("exit from ") + QLatin1String(range.name));
}

QString Monkey::takenText(int field, const QString &text, qint64 kept) const
{
    const Reading reading = readFieldText(text, Fields[field].minimum, Fields[field].maximum);
    if (reading.exact)
        return text;
    // A date written whole gives each field its own number.
    if (const QStringList parts = dateParts(text); !reading.number && !parts.isEmpty())
        return takenText(field, parts[field], kept);
    return QString::number(reading.number ? reading.value : kept);
}

qint64 Monkey::valueOf(int field) const
{
    const Reading reading =
        readFieldText(m_fields[field]->text(), Fields[field].minimum, Fields[field].maximum);
    return reading.number ? reading.value : m_lastNumber[field];
}

bool Monkey::fieldsShowTheResult() const
{
    if (!m_calculated)
        return false;
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const Reading reading =
            readFieldText(m_fields[i]->text(), Fields[i].minimum, Fields[i].maximum);
        if (!reading.exact || reading.value != m_calculatedDate[i])
            return false;
    }
    return true;
}

void Monkey::checkCalculation(const QString &trigger)
{
    ++m_calculations;
    ++m_stepCalculations;
    std::array<qint64, 3> date{};
    for (std::size_t i = 0; i < Fields.size(); ++i) {
        const Reading reading =
            readFieldText(m_fields[i]->text(), Fields[i].minimum, Fields[i].maximum);
        // A calculation takes every field's text first: each shows a number in its range.
        if (!reading.exact)
            m_violations << QStringLiteral("%1 shows %2 after a calculation")
                                .arg(QLatin1String(Fields[i].name), quoted(m_fields[i]->text()));
        date[i] = reading.value;
    }
    const qint64 age =
        ReferenceDay - ((date[0] - 1301) * DaysPerYear + (date[1] - 1) * DaysPerMonth + date[2]);
    const QString read = QStringLiteral(" (%1, fields read as %2/%3/%4)")
                             .arg(trigger)
                             .arg(date[0])
                             .arg(date[1])
                             .arg(date[2]);

    m_calculated = true;
    m_calculatedDate = date;
    m_calculatedAge = age;
    const QString ageText = yearsMonthsDays(age);
    if (m_age->text() != ageText)
        m_violations << QStringLiteral("age shows %1, expected %2").arg(m_age->text(), ageText) +
                            read;
    const std::vector<RecordRow> &rows = m_home->recordRows();
    for (int i = 0; i < m_data->recordCount() && i < int(rows.size()); ++i) {
        const ExpectedVerdict verdict =
            expectedVerdict(age, m_data->recordMin(i), m_data->recordMax(i));
        if (rows[i].status.text() != verdict.text || colourOf(rows[i].status) != verdict.colour ||
            colourOf(rows[i].title) != verdict.colour)
            m_violations << QStringLiteral("row %1 shows %2 in %3/%4, expected %5 in %6")
                                    .arg(i)
                                    .arg(rows[i].status.text(), colourOf(rows[i].status),
                                         colourOf(rows[i].title), verdict.text, verdict.colour) +
                                read;
    }
}

Monkey::Snapshot Monkey::snapshot() const
{
    QString age = m_age->text();
    if (const qsizetype mark = age.indexOf(QStringLiteral(": ")); mark >= 0)
        age = age.mid(mark + 2);
    Snapshot shot{age, {}};
    for (const RecordRow &row : m_home->recordRows())
        shot.rows << row.status.text();
    return shot;
}

void Monkey::log(const QString &what)
{
    m_log.push_back(QStringLiteral("#%1 %2").arg(m_step).arg(what));
    if (m_log.size() > RecentSteps)
        m_log.pop_front();
}

void Monkey::step(int number)
{
    m_step = number;
    m_violations.clear();
    m_stepCalculations = 0;
    m_focusOuts = {};
    m_exits = {};
    m_expectedFocus = nullptr;
    m_expectedTextField = -1;
    m_before = snapshot();

    const int kind = pick(100);
    if (kind < 45)
        typeKey();
    else if (kind < 55)
        paste();
    else if (kind < 64)
        clickField();
    else if (kind < 72)
        clickSpinButton();
    else if (kind < 77)
        clickCalculate();
    else if (kind < 83)
        clickTab();
    else if (kind < 91)
        clickMode();
    else if (kind < 96)
        turnWheel();
    else
        doubleClickTab();
    // Posted work (layouts, painting, deferred deletes) runs as it would between inputs.
    QCoreApplication::processEvents();
}

bool Monkey::reach(QWidget *target, int page)
{
    if (target->isVisibleTo(m_home))
        return true;
    QTabBar *tabs = m_ribbon->tabBar();
    log(QStringLiteral("click tab %1 to reach %2").arg(page).arg(nameOf(target)));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(page).center());
    return false;
}

void Monkey::typeKey()
{
    struct Key
    {
        Qt::Key code;
        QString text;
        Qt::KeyboardModifiers modifiers;
    };
    Key key{};
    const int choice = pick(100);
    if (choice < 35) {
        const int digit = pick(10);
        key = {Qt::Key(Qt::Key_0 + digit), QString(QChar(u'0' + digit)), {}};
    } else if (choice < 40) {
        const char16_t persian = char16_t(0x06F0 + pick(10));
        key = {Qt::Key(persian), QString(QChar(persian)), {}};
    } else if (choice < 46) {
        const int letter = pick(26);
        const bool upper = chance(50);
        key = {Qt::Key(Qt::Key_A + letter), QString(QChar((upper ? u'A' : u'a') + letter)),
               upper ? Qt::ShiftModifier : Qt::NoModifier};
    } else if (choice < 50) {
        key = {Qt::Key_Plus, QStringLiteral("+"), {}};
    } else if (choice < 54) {
        key = {Qt::Key_Minus, QStringLiteral("-"), {}};
    } else if (choice < 57) {
        key = {Qt::Key_Period, QStringLiteral("."), {}};
    } else if (choice < 60) {
        key = {Qt::Key_Space, QStringLiteral(" "), {}};
    } else if (choice < 71) {
        key = {Qt::Key_Tab, QStringLiteral("\t"), {}};
    } else if (choice < 76) {
        key = {Qt::Key_Backtab, QString(), Qt::ShiftModifier};
    } else if (choice < 82) {
        key = {Qt::Key_Up, QString(), {}};
    } else if (choice < 88) {
        key = {Qt::Key_Down, QString(), {}};
    } else if (choice < 92) {
        key = {chance(50) ? Qt::Key_Return : Qt::Key_Enter, QStringLiteral("\r"), {}};
    } else {
        key = {Qt::Key_Backspace, QStringLiteral("\b"), {}};
    }

    QWidget *target = QApplication::focusWidget() ? QApplication::focusWidget() : m_home;
    const QString name = QKeySequence(key.code | key.modifiers).toString();
    log(QStringLiteral("key %1 %2 into %3").arg(name, quoted(key.text), nameOf(target)));
    // Up and Down step a field by one within its range.
    if (key.code == Qt::Key_Up || key.code == Qt::Key_Down)
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (target == m_fields[i]->lineEdit()) {
                m_expectedTextField = int(i);
                m_expectedText =
                    QString::number(std::clamp(valueOf(int(i)) + (key.code == Qt::Key_Up ? 1 : -1),
                                               Fields[i].minimum, Fields[i].maximum));
            }
    // Return takes the field's text as leaving it does; the focus stays.
    if (key.code == Qt::Key_Return || key.code == Qt::Key_Enter)
        for (std::size_t i = 0; i < m_fields.size(); ++i)
            if (target == m_fields[i]->lineEdit()) {
                m_expectedTextField = int(i);
                m_expectedText = takenText(int(i), m_fields[i]->text(), m_lastNumber[i]);
                m_expectedFocus = target;
            }
    QTest::sendKeyEvent(QTest::Click, target, key.code, key.text, key.modifiers);
}

QString Monkey::randomPasteText()
{
    static const QStringList Fixed = {
        QString(),
        QStringLiteral(" "),
        QStringLiteral("\t"),
        QStringLiteral("   "),
        QStringLiteral("۱۳۹۰"),
        QStringLiteral("١٣٩٠"),
        QStringLiteral("１３９０"),
        QStringLiteral("\u00a01390"),
        QStringLiteral("\u200f1390"),
        QStringLiteral("13\u06f090"),
        QStringLiteral("😀"),
        QStringLiteral("e\u0301"),
        QStringLiteral("99999999999999999999999999"),
        QStringLiteral("-99999999999999999999"),
        QStringLiteral("2147483648"),
        QStringLiteral("-2147483649"),
        QStringLiteral("4294967297"),
        QStringLiteral("+000000000000000000000001390"),
        QStringLiteral("$"),
        QStringLiteral("0x"),
        QStringLiteral("0X"),
        QStringLiteral("$g"),
        QStringLiteral("-$A"),
        QStringLiteral("$FFFFFFFFFFFFFFFFFFFF"),
        QStringLiteral("0x0x5"),
        QStringLiteral("12 "),
        QStringLiteral(" + 5"),
        QStringLiteral("+-5"),
        QStringLiteral("1e3"),
        QStringLiteral("5.0"),
        QStringLiteral("1,390"),
        // What a spreadsheet or a Persian document copies.
        QStringLiteral("1385\r\n"),
        QStringLiteral("\u202b۱۳۸۵\u202c\u200f"),
        QStringLiteral("\u00a0۱۳\u200c۸۵\u3000"),
        QStringLiteral("۱٬۳۹۰"),
        QStringLiteral("1,390,000"),
        QStringLiteral("1,39"),
        QStringLiteral("1390.0"),
        QStringLiteral("۱۳۹۰٫۰"),
        QStringLiteral("1390.5"),
        QStringLiteral("13\u00a085"),
        QStringLiteral("1385\t1386"),
        QStringLiteral("۱۳۹۰/۰۵/۲۰"),
        QStringLiteral("\u200f1390-5-20\n"),
        QStringLiteral("١٣٩٠.١٣.٤٠"),
        QStringLiteral("5/20"),
        QStringLiteral("1/2/3/4"),
    };
    static const QString Alphabet =
        QStringLiteral("0123456789abcdefABCDEFxX$+-. \t۰۵۹/,\u200f\u00a0\n");
    auto randomOf = [this](const QString &alphabet, int length) {
        QString text;
        for (int i = 0; i < length; ++i)
            text += alphabet[pick(int(alphabet.size()))];
        return text;
    };

    switch (pick(6)) {
    case 0:
        return Fixed[pick(int(Fixed.size()))];
    // Each draw is a statement of its own, so the order of draws (and with it the run) does
    // not depend on the compiler's order of evaluating operands.
    case 1: { // long
        const QString alphabet = chance(50) ? QStringLiteral("0123456789") : Alphabet;
        return randomOf(alphabet, 50 + pick(950));
    }
    case 2: { // hexadecimal, in or out of range
        static const QStringList Prefixes = {QStringLiteral("$"), QStringLiteral("0x"),
                                             QStringLiteral("0X")};
        QString text = QStringLiteral(" ").repeated(pick(2));
        if (chance(20))
            text += u'-';
        text += Prefixes[pick(3)];
        return text + randomOf(QStringLiteral("0123456789abcdefABCDEF"), 1 + pick(4));
    }
    case 3: { // a number near a field's range, with blanks and a sign
        static const QStringList Leads = {
            QString(),           QStringLiteral(" "),  QStringLiteral("\t"), QStringLiteral("+"),
            QStringLiteral("-"), QStringLiteral(" +"), QStringLiteral("0")};
        const int number = chance(50) ? 1290 + pick(120) : pick(40);
        return Leads[pick(int(Leads.size()))] + QString::number(number);
    }
    default:
        return randomOf(Alphabet, pick(12));
    }
}

void Monkey::paste()
{
    int field = -1;
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_fields[i]->lineEdit()->hasFocus())
            field = int(i);
    if (field < 0) {
        clickField(); // a paste needs the focus in a field first
        return;
    }
    QLineEdit *editor = m_fields[field]->lineEdit();
    const QString text = randomPasteText();
    const bool replace = chance(60);
    const bool viaClipboard = chance(50);
    log(QStringLiteral("paste %1 into %2 by %3%4")
            .arg(quoted(text), QLatin1String(Fields[field].name),
                 viaClipboard ? QStringLiteral("Ctrl+V") : QStringLiteral("insert"),
                 replace ? QStringLiteral(", replacing all") : QString()));
    if (replace)
        editor->selectAll();
    if (viaClipboard) {
        QGuiApplication::clipboard()->setText(text);
        QTest::keyClick(editor, Qt::Key_V, Qt::ControlModifier);
    } else {
        editor->insert(text);
    }
    // A paste is not filtered: the field holds the text as it came, but for its digits,
    // written as 0–9, its invisible marks and the blanks around it.
    if (replace) {
        m_expectedTextField = field;
        m_expectedText = asTheFieldHoldsIt(text);
    }
}

void Monkey::clickField()
{
    SpinField *field = m_fields[pick(3)];
    if (!reach(field, 0))
        return;
    QLineEdit *editor = field->lineEdit();
    const QPoint at(1 + pick(editor->width() - 2), editor->height() / 2);
    log(QStringLiteral("click %1 at x=%2").arg(field->objectName()).arg(at.x()));
    QTest::mouseClick(editor, Qt::LeftButton, {}, at);
    m_expectedFocus = editor;
}

void Monkey::clickSpinButton()
{
    const int index = pick(3);
    SpinField *field = m_fields[index];
    if (!reach(field, 0))
        return;
    const bool up = chance(50);
    log(QStringLiteral("click %1 of %2").arg(up ? "up" : "down").arg(field->objectName()));
    // The button takes the focus into its field first: leaving another field takes that
    // field's text, and a date written whole there gives this field its number.
    qint64 value = valueOf(index);
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (int(i) != index && m_fields[i]->lineEdit()->hasFocus()) {
            const QString left = m_fields[i]->text();
            const QStringList parts =
                readFieldText(left, Fields[i].minimum, Fields[i].maximum).number ? QStringList()
                                                                                 : dateParts(left);
            if (!parts.isEmpty())
                value =
                    readFieldText(parts[index], Fields[index].minimum, Fields[index].maximum).value;
        }
    m_expectedTextField = index;
    m_expectedText = QString::number(
        std::clamp(value + (up ? 1 : -1), Fields[index].minimum, Fields[index].maximum));
    m_expectedFocus = field->lineEdit();
    QTest::mouseClick(up ? field->upButton() : field->downButton(), Qt::LeftButton);
}

void Monkey::clickCalculate()
{
    if (!reach(m_calculate, 0))
        return;
    log(QStringLiteral("click Calculate"));
    QTest::mouseClick(m_calculate, Qt::LeftButton);
}

void Monkey::clickTab()
{
    QTabBar *tabs = m_ribbon->tabBar();
    const int index = pick(tabs->count());
    log(QStringLiteral("click tab %1").arg(index));
    QTest::mouseClick(tabs, Qt::LeftButton, {}, tabs->tabRect(index).center());
}

void Monkey::clickMode()
{
    const int index = pick(int(m_modeItems.size()));
    RibbonItem *item = m_modeItems[index];
    if (!reach(item, 1))
        return;
    log(QStringLiteral("click mode %1 (%2)").arg(index).arg(item->text()));
    QTest::mouseClick(item, Qt::LeftButton);
}

void Monkey::turnWheel()
{
    // A spontaneous wheel turn over the widget under the point, so it propagates like a
    // real one.
    const QPoint at{pick(m_ribbon->width()), pick(m_ribbon->height())};
    const int delta = chance(50) ? 120 : -120;
    QWidget *under = m_ribbon->childAt(at);
    log(QStringLiteral("wheel %1 at %2,%3 over %4")
            .arg(delta)
            .arg(at.x())
            .arg(at.y())
            .arg(under ? nameOf(under) : QStringLiteral("the ribbon")));
    QWidget *target = under ? under : m_ribbon;
    widgettest::turnWheel(target, target->mapFrom(m_ribbon, at), delta);
}

void Monkey::doubleClickTab()
{
    QTabBar *tabs = m_ribbon->tabBar();
    const int index = pick(tabs->count());
    const QPoint on = tabs->tabRect(index).center();
    const bool releaseOff = chance(40);
    const QPoint release = releaseOff ? QPoint(tabs->width() + 40, on.y()) : on;
    log(QStringLiteral("double-click tab %1, released %2")
            .arg(index)
            .arg(releaseOff ? "off the tabs" : "on it"));
    QTest::mousePress(tabs, Qt::LeftButton, {}, on);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, on);
    QTest::mouseDClick(tabs, Qt::LeftButton, {}, on);
    QTest::mouseRelease(tabs, Qt::LeftButton, {}, release);
}

QString Monkey::checkedModeName() const
{
    for (int i = 0; i < int(m_modeItems.size()); ++i)
        if (m_modeItems[i]->isMarked())
            return m_data->modeName(i);
    return QStringLiteral("(none)");
}

QStringList Monkey::check()
{
    QStringList found = m_violations;

    // Exactly one mode is marked; its records, and only they, are shown in table order.
    QList<int> marked;
    for (int i = 0; i < int(m_modeItems.size()); ++i)
        if (m_modeItems[i]->isMarked())
            marked << i;
    QList<int> shown;
    const std::vector<RecordRow> &rows = m_home->recordRows();
    for (int i = 0; i < int(rows.size()); ++i)
        if (rows[i].widget->isVisibleTo(m_home))
            shown << i;
    if (marked.size() != 1) {
        found << QStringLiteral("%1 modes are marked").arg(marked.size());
    } else {
        m_modesSeen.insert(marked.front());
        const int id = m_data->modeId(marked.front());
        QList<int> expected;
        for (int i = 0; i < m_data->recordCount(); ++i)
            if (m_data->recordParent(i) == id)
                expected << i;
        if (shown != expected)
            found << QStringLiteral("mode id %1 shows rows %2, expected %3")
                         .arg(id)
                         .arg(QDebug::toString(shown), QDebug::toString(expected));
        if (m_mode->text() != m_data->modeName(marked.front()))
            found << QStringLiteral("Mode_Item says %1 while %2 is marked")
                         .arg(m_mode->text(), m_data->modeName(marked.front()));
    }
    const QSize size(TFm_Home::WindowWidth, 143 + 43 * int(shown.size()));
    if (m_home->size() != size)
        found << QStringLiteral("window is %1x%2 for %3 rows, expected %4x%5")
                     .arg(m_home->width())
                     .arg(m_home->height())
                     .arg(shown.size())
                     .arg(size.width())
                     .arg(size.height());

    // Every focus exit corrected its field and calculated; nothing else changed the results.
    for (std::size_t i = 0; i < m_fields.size(); ++i)
        if (m_focusOuts[i] != m_exits[i])
            found << QStringLiteral("%1 lost the focus %2 times but exited %3 times")
                         .arg(QLatin1String(Fields[i].name))
                         .arg(m_focusOuts[i])
                         .arg(m_exits[i]);
    if (m_stepCalculations == 0 && snapshot() != m_before)
        found << QStringLiteral("the results changed without a calculation");

    // While the fields show another date than the one calculated, the age names that date
    // and the rows are grey; otherwise the age is plain and the rows are in their colours.
    if (m_calculated) {
        const QString ageText = yearsMonthsDays(m_calculatedAge);
        const bool marked = !fieldsShowTheResult();
        const QString expected = marked
                                     ? QStringLiteral("برای %1/%2/%3: ")
                                               .arg(m_calculatedDate[0])
                                               .arg(m_calculatedDate[1], 2, 10, QLatin1Char('0'))
                                               .arg(m_calculatedDate[2], 2, 10, QLatin1Char('0')) +
                                           ageText
                                     : ageText;
        if (m_age->text() != expected)
            found << QStringLiteral("age shows %1, expected %2").arg(m_age->text(), expected);
        const std::vector<RecordRow> &rows = m_home->recordRows();
        for (int i = 0; i < m_data->recordCount() && i < int(rows.size()); ++i) {
            const QString colour = marked ? QStringLiteral("#808080")
                                          : expectedVerdict(m_calculatedAge, m_data->recordMin(i),
                                                            m_data->recordMax(i))
                                                .colour;
            if (colourOf(rows[i].status) != colour || colourOf(rows[i].title) != colour) {
                found << QStringLiteral("row %1 is %2/%3, expected %4%5")
                             .arg(i)
                             .arg(colourOf(rows[i].status), colourOf(rows[i].title), colour,
                                  marked ? QStringLiteral(" (another date typed)") : QString());
                break;
            }
        }
    }

    // The focus never stays in a widget that cannot be seen.
    if (QWidget *focus = QApplication::focusWidget();
        focus && !focus->isVisibleTo(m_home) && focus != m_home)
        found << QStringLiteral("the focus is in the hidden ") + nameOf(focus);

    // What the step itself promised.
    if (m_expectedFocus && !m_expectedFocus->hasFocus())
        found << QStringLiteral("%1 should have the focus").arg(nameOf(m_expectedFocus));
    if (m_expectedTextField >= 0 && m_fields[m_expectedTextField]->text() != m_expectedText)
        found << QStringLiteral("%1 shows %2, expected %3")
                     .arg(QLatin1String(Fields[m_expectedTextField].name),
                          quoted(m_fields[m_expectedTextField]->text()), quoted(m_expectedText));
    return found;
}

QString Monkey::stateText() const
{
    QWidget *focus = QApplication::focusWidget();
    return QStringLiteral("fields %1 / %2 / %3, focus on %4, tab %5%6, mode %7, age %8")
        .arg(quoted(m_fields[0]->text()), quoted(m_fields[1]->text()), quoted(m_fields[2]->text()),
             nameOf(focus))
        .arg(m_ribbon->currentIndex())
        .arg(m_ribbon->isMinimized() ? QStringLiteral(" (minimised)") : QString())
        .arg(checkedModeName(), m_age->text());
}

QString Monkey::coverage() const
{
    return QStringLiteral("%1 calculations, %2 focus exits, %3 minimisations, %4 of %5 modes")
        .arg(m_calculations)
        .arg(m_exitCount)
        .arg(m_minimisations)
        .arg(m_modesSeen.size())
        .arg(m_modeItems.size());
}

QString Monkey::recentSteps() const
{
    QString text = QStringLiteral("last steps:\n");
    for (const QString &line : m_log)
        text += QStringLiteral("  ") + line + u'\n';
    return text + QStringLiteral("state: ") + stateText();
}

} // namespace

class tst_Monkey : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void randomStepsKeepTheWindowConsistent();
};

void tst_Monkey::initTestCase()
{
    testLogHandler = qInstallMessageHandler(dropSizeHintWarnings);
}

void tst_Monkey::cleanupTestCase()
{
    qInstallMessageHandler(testLogHandler);
}

void tst_Monkey::randomStepsKeepTheWindowConsistent()
{
    const quint32 seed = numberFromEnvironment("VELMORA_MONKEY_SEED", DefaultSeed);
    const int steps = int(numberFromEnvironment("VELMORA_MONKEY_STEPS", DefaultSteps));

    TFm_Data data;
    TFm_Home home;
    home.setData(&data);
    home.show();
    QVERIFY(QTest::qWaitForWindowActive(&home));
    QCOMPARE(data.modeCount(), 10);
    QCOMPARE(data.recordCount(), 59);
    QCOMPARE(home.recordRows().size(), std::size_t(59));

    Monkey monkey(&home, &data, seed);
    QElapsedTimer clock;
    clock.start();
    // Step 0 is the window as it starts.
    for (int number = 0; number <= steps; ++number) {
        if (number > 0)
            monkey.step(number);
        const QStringList violations = monkey.check();
        if (!violations.isEmpty())
            QFAIL(qPrintable(
                QStringLiteral("seed %1, step %2 of %3:\n  %4\n%5\nrepeat with "
                               "VELMORA_MONKEY_SEED=%1 VELMORA_MONKEY_STEPS=%2")
                    .arg(seed)
                    .arg(number)
                    .arg(steps)
                    .arg(violations.join(QStringLiteral("\n  ")), monkey.recentSteps())));
    }
    qInfo("seed %u, %d steps in %lld ms: %s", seed, steps, clock.elapsed(),
          qPrintable(monkey.coverage()));
}

VELMORA_WINDOW_TEST_MAIN(tst_Monkey)

#include "tst_monkey.moc"
