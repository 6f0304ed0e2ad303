// SPDX-License-Identifier: GPL-3.0-or-later
#include "SpinField.h"

#include "FieldText.h"
#include "TransientLabel.h"

#include <QAccessible>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QLineEdit>
#include <QToolButton>
#include <QValidator>

namespace {

constexpr int ButtonWidth = 15;

// The field's editor; it only lends the field its cursor's place, which QLineEdit keeps to
// its subclasses.
class SpinEditor : public QLineEdit
{
public:
    using QLineEdit::cursorRect;
    using QLineEdit::QLineEdit;
};

// Cleans the text as the field reads it, whichever way it comes in: typed, pasted, dropped
// or set by a screen reader. The editor asks it on every change, so the field never shows
// the other digits (it writes them as 0–9), the invisible marks a right-to-left document
// leaves in a copied number (it drops them wherever they stand) or the blanks and line end
// that come with a copied cell (it drops them around the text). It refuses no text: what is
// no number is the field's to tell.
class PlainText : public QValidator
{
public:
    using QValidator::QValidator;
    State validate(QString &input, int &position) const override
    {
        QString plain;
        plain.reserve(input.size());
        int plainPosition = -1;
        for (qsizetype i = 0; i < input.size(); ++i) {
            if (i == position)
                plainPosition = int(plain.size());
            const QChar c = input[i];
            if (widgets::isInvisibleMark(c.unicode()))
                continue;
            const int digit = widgets::decimalDigit(c.unicode());
            plain += digit >= 0 ? QChar(u'0' + digit) : c;
        }
        if (plainPosition < 0)
            plainPosition = int(plain.size());
        qsizetype begin = 0;
        qsizetype end = plain.size();
        while (begin < end && widgets::isBlank(plain[begin].unicode()))
            ++begin;
        while (end > begin && widgets::isBlank(plain[end - 1].unicode()))
            --end;
        if (begin > 0 || end < plain.size()) {
            plain = plain.mid(begin, end - begin);
            plainPosition = int(std::clamp<qsizetype>(plainPosition - begin, 0, plain.size()));
        }
        if (plain != input) {
            input = plain;
            position = plainPosition;
        }
        return Acceptable;
    }
};

QToolButton *makeSpinButton(QWidget *parent, Qt::ArrowType arrow)
{
    auto *button = new QToolButton(parent);
    button->setArrowType(arrow);
    button->setFocusPolicy(Qt::NoFocus);
    button->setAutoRepeat(true);
    button->setAutoRepeatDelay(400);
    button->setAutoRepeatInterval(100);
    button->setIconSize(QSize(7, 4));
    return button;
}

} // namespace

SpinField::SpinField(QWidget *parent)
    : QWidget(parent), m_editor(new SpinEditor(this)), m_up(makeSpinButton(this, Qt::UpArrow)),
      m_down(makeSpinButton(this, Qt::DownArrow))
{
    setFocusPolicy(Qt::StrongFocus);
    setFocusProxy(m_editor);
    m_editor->setAlignment(Qt::AlignLeft | Qt::AlignAbsolute | Qt::AlignVCenter);
    m_editor->setLayoutDirection(Qt::LeftToRight);
    m_editor->setFrame(true);
    m_editor->setValidator(new PlainText(m_editor));
    m_editor->installEventFilter(this);
    m_editor->setText(QString::number(m_minimum));

    // A spin button takes the focus into the field first, as a click on the field would.
    for (QToolButton *button : {m_up, m_down})
        connect(button, &QToolButton::pressed, this, [this] {
            if (!m_editor->hasFocus())
                m_editor->setFocus(Qt::MouseFocusReason);
        });
    connect(m_editor, &QLineEdit::textChanged, this, &SpinField::reportValue);
    connect(m_up, &QToolButton::clicked, this, [this] { stepBy(1); });
    connect(m_down, &QToolButton::clicked, this, [this] { stepBy(-1); });
}

SpinField::~SpinField()
{
    delete m_note; // a child of the window, which may outlive the field
}

bool SpinField::holdsNumberInRange() const
{
    return widgets::readField(m_editor->text().toStdString(), m_minimum, m_maximum).exact();
}

void SpinField::setMinimum(int minimum)
{
    m_minimum = minimum;
    m_maximum = std::max(m_maximum, minimum);
    m_lastNumber = std::clamp(m_lastNumber, m_minimum, m_maximum);
    reportValue();
}

void SpinField::setMaximum(int maximum)
{
    m_maximum = maximum;
    m_minimum = std::min(m_minimum, maximum);
    m_lastNumber = std::clamp(m_lastNumber, m_minimum, m_maximum);
    reportValue();
}

int SpinField::value() const
{
    const auto reading = widgets::readField(m_editor->text().toStdString(), m_minimum, m_maximum);
    return reading.isNumber() ? reading.value : m_lastNumber;
}

void SpinField::setValue(int value)
{
    m_editor->setText(QString::number(std::clamp(value, m_minimum, m_maximum)));
}

QRect SpinField::characterRect(int offset) const
{
    const QString text = m_editor->text();
    if (offset < 0 || offset >= text.size())
        return {};
    // The text is one left-to-right run (the editor takes only digits and signs), so a
    // character stands where the advance of the text before it puts it, counted from the
    // cursor, whose place includes the editor's frame, margins and scrolling.
    const QFontMetrics metrics = m_editor->fontMetrics();
    const QRect cursor = static_cast<SpinEditor *>(m_editor)->cursorRect();
    const int cursorX = cursor.center().x();
    const int x = cursorX + metrics.horizontalAdvance(text.left(offset)) -
                  metrics.horizontalAdvance(text.left(m_editor->cursorPosition()));
    const int width = metrics.horizontalAdvance(text.left(offset + 1)) -
                      metrics.horizontalAdvance(text.left(offset));
    return {x, cursor.top(), width, cursor.height()};
}

void SpinField::reportValue()
{
    const auto reading = widgets::readField(m_editor->text().toStdString(), m_minimum, m_maximum);
    if (reading.isNumber())
        m_lastNumber = reading.value;
    const int current = m_lastNumber;
    if (current == m_reportedValue)
        return;
    m_reportedValue = current;
    emit valueChanged(current);
    if (QAccessible::isActive()) {
        QAccessibleValueChangeEvent event(m_editor, current);
        QAccessible::updateAccessibility(&event);
    }
}

QString SpinField::text() const
{
    return m_editor->text();
}

void SpinField::setText(const QString &text)
{
    m_editor->setText(text);
}

void SpinField::stepBy(int steps)
{
    setValue(static_cast<int>(
        std::clamp<std::int64_t>(std::int64_t{value()} + steps, m_minimum, m_maximum)));
    emit stepped();
}

bool SpinField::acceptsKey(const QString &typed) const
{
    if (typed.isEmpty())
        return true; // navigation and modifier keys carry no text
    // Control keys carry a control character; X11 gives Delete the text U+007F.
    if (typed.size() == 1 && (typed.front() < QChar(0x20) || typed.front() == QChar(0x7f)))
        return typed.front() != QChar('\r') && typed.front() != QChar('\n');
    const QString separator = locale().decimalPoint();
    for (const QChar c : typed)
        if (widgets::decimalDigit(c.unicode()) < 0 && c != QChar('+') && c != QChar('-') &&
            !separator.contains(c))
            return false;
    return true;
}

bool SpinField::eventFilter(QObject *watched, QEvent *event)
{
    if (watched != m_editor)
        return QWidget::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::KeyPress: {
        auto *key = static_cast<QKeyEvent *>(event);
        const bool enter = key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter;
        if (enter && !(key->modifiers() & ~(Qt::KeypadModifier | Qt::ShiftModifier))) {
            // Return takes the text as leaving the field would, and the focus stays.
            m_lastRefusal.invalidate();
            correctText();
            emit committed();
            return true;
        }
        if (key->key() == Qt::Key_Up || key->key() == Qt::Key_Down) {
            stepBy(key->key() == Qt::Key_Up ? 1 : -1);
            return true;
        }
        const bool shortcut = key->modifiers() & (Qt::ControlModifier | Qt::MetaModifier);
        if (!shortcut && !acceptsKey(key->text())) {
            refuseKey();
            return true;
        }
        // A key that goes in ends a burst of refusals.
        if (!key->text().isEmpty())
            m_lastRefusal.invalidate();
        break;
    }
    case QEvent::FocusOut: {
        // A popup (the editor's context menu) or another window taking over does not move
        // the focus away from the field for good, so it is no exit.
        const Qt::FocusReason reason = static_cast<QFocusEvent *>(event)->reason();
        if (reason != Qt::PopupFocusReason && reason != Qt::ActiveWindowFocusReason) {
            m_lastRefusal.invalidate();
            correctText();
            emit exited();
        }
        break;
    }
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

bool SpinField::event(QEvent *event)
{
    // A form names the field after making it, and a container may polish it before that
    // (a page shown in its bar's stack as it is added): the name reaches the editor when the
    // field is polished and again whenever it is shown.
    if (event->type() == QEvent::Polish || event->type() == QEvent::Show)
        nameParts();
    else if (event->type() == QEvent::LayoutDirectionChange)
        placeParts();
    return QWidget::event(event);
}

void SpinField::nameParts()
{
    // The editor is what a screen reader meets, so it carries the field's name. Set only when
    // it differs: each setting tells a screen reader that the name changed.
    if (m_editor->accessibleName() != accessibleName())
        m_editor->setAccessibleName(accessibleName());
}

QString SpinField::upButtonName() const
{
    return m_up->accessibleName();
}

void SpinField::setUpButtonName(const QString &name)
{
    m_up->setAccessibleName(name);
}

QString SpinField::downButtonName() const
{
    return m_down->accessibleName();
}

void SpinField::setDownButtonName(const QString &name)
{
    m_down->setAccessibleName(name);
}

void SpinField::resizeEvent(QResizeEvent *)
{
    placeParts();
}

void SpinField::placeParts()
{
    const int half = height() / 2;
    const bool rtl = layoutDirection() == Qt::RightToLeft;
    const int buttonX = rtl ? 0 : width() - ButtonWidth;
    m_editor->setGeometry(rtl ? ButtonWidth : 0, 0, width() - ButtonWidth, height());
    m_up->setGeometry(buttonX, 0, ButtonWidth, half);
    m_down->setGeometry(buttonX, half, ButtonWidth, height() - half);
}

void SpinField::wheelEvent(QWheelEvent *event)
{
    // The wheel over a field does nothing; above all it must not reach the ribbon and turn
    // its page.
    event->accept();
}
