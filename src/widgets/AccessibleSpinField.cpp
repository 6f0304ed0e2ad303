// SPDX-License-Identifier: GPL-3.0-or-later
// A spin field as a screen reader meets it: a spin button with text and a value, in a holder
// of no name.

#include "AccessibleParts.h"

#include "SpinField.h"

#include <QAccessibleWidget>
#include <QLineEdit>

#include <algorithm>

namespace {

// A spin field's editor is what takes the focus, so it is the spin button a screen reader
// meets: the field's name, its text (one run of default attributes over the whole text, so
// that a reader that walks attribute runs reads every character), and its value with the
// field's range. The field reports value changes for it.
class SpinFieldAccessible : public QAccessibleWidget,
                            public QAccessibleTextInterface,
                            public QAccessibleEditableTextInterface,
                            public QAccessibleValueInterface
{
public:
    // The base wraps the editor, so name, state, focus and text come from there; value, range and
    // character rectangles are asked of the field.
    SpinFieldAccessible(QLineEdit *editor, SpinField *field)
        : QAccessibleWidget(editor, QAccessible::SpinBox), m_field(field)
    {
    }

    // Each text, edit and value base sits at its own address inside the object. The cast to the
    // exact base must come before the pointer turns into void *, since the caller casts it
    // straight back to that base; a plain "this" would point at the wrong part.
    void *interface_cast(QAccessible::InterfaceType type) override
    {
        switch (type) {
        case QAccessible::TextInterface:
            return static_cast<QAccessibleTextInterface *>(this);
        case QAccessible::EditableTextInterface:
            return static_cast<QAccessibleEditableTextInterface *>(this);
        case QAccessible::ValueInterface:
            return static_cast<QAccessibleValueInterface *>(this);
        default:
            return QAccessibleWidget::interface_cast(type);
        }
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return editor()->text();
        return QAccessibleWidget::text(t);
    }

    QAccessible::State state() const override
    {
        QAccessible::State s = QAccessibleWidget::state();
        // Read afresh at each call, so a change of the editor's read-only setting needs no new
        // object.
        s.editable = !editor()->isReadOnly();
        s.readOnly = editor()->isReadOnly();
        s.selectableText = true;
        return s;
    }

    // Text
    void selection(int index, int *start, int *end) const override
    {
        *start = *end = 0;
        // A line edit holds at most one selection, so only index 0 can name one; any other index,
        // or no selection, leaves the empty range 0 to 0.
        if (index == 0 && editor()->hasSelectedText()) {
            *start = editor()->selectionStart();
            *end = editor()->selectionEnd();
        }
    }
    int selectionCount() const override { return editor()->hasSelectedText() ? 1 : 0; }
    // Replaces the selection there is, as a second one cannot exist beside it.
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0)
            editor()->deselect();
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0)
            return;
        const int length = characterCount();
        start = std::clamp(start, 0, length);
        end = std::clamp(end, 0, length);
        // QLineEdit takes a start and a length, not an end. An end before the start gives a
        // negative length, which selects backwards: 3 to 1 in "1250" becomes start 3, length -2,
        // and selects "25".
        editor()->setSelection(start, end - start);
    }
    int cursorPosition() const override { return editor()->cursorPosition(); }
    void setCursorPosition(int position) override { editor()->setCursorPosition(position); }
    QString text(int start, int end) const override
    {
        const QString all = editor()->text();
        start = std::clamp(start, 0, int(all.size()));
        // A negative end means the end of the text: in "1250", 1 to -1 gives "250". The start is
        // bounded first because it is the lower bound here, so 3 to 1 gives an empty string.
        end = end < 0 ? int(all.size()) : std::clamp(end, start, int(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return int(editor()->text().size()); }
    QRect characterRect(int offset) const override
    {
        const QRect local = m_field->characterRect(offset);
        // An empty rectangle is returned before mapping, which would otherwise give it a place on
        // screen.
        return local.isEmpty() ? QRect()
                               : QRect(editor()->mapToGlobal(local.topLeft()), local.size());
    }
    int offsetAtPoint(const QPoint &point) const override
    {
        const QPoint local = editor()->mapFromGlobal(point);
        // cursorPositionAt finds a nearest position even for points beyond the text, so the
        // editor's bounds are checked first.
        return editor()->rect().contains(local) ? editor()->cursorPositionAt(local) : -1;
    }
    void scrollToSubstring(int, int) override {}
    QString attributes(int offset, int *start, int *end) const override
    {
        const int length = characterCount();
        // An offset equal to the length is valid, as the cursor can stand after the last
        // character; an empty text thus answers offset 0 with the run 0 to 0.
        if (offset < 0 || offset > length) {
            *start = *end = -1;
            return {};
        }
        *start = 0;
        *end = length;
        return {};
    }

    // Editable text
    void deleteText(int start, int end) override { replaceText(start, end, QString()); }
    void insertText(int offset, const QString &text) override { replaceText(offset, offset, text); }
    void replaceText(int start, int end, const QString &text) override
    {
        QString all = editor()->text();
        start = std::clamp(start, 0, int(all.size()));
        end = std::clamp(end, start, int(all.size()));
        // In "1250", replacing 1 to 3 with "7" sets "170". setText sends textChanged but not
        // textEdited, clears the undo history and puts the cursor at the end.
        editor()->setText(all.replace(start, end - start, text));
    }

    // Value: what the field reads, bounded to its range.
    QVariant currentValue() const override { return m_field->value(); }
    // A value that cannot be converted arrives at the field as 0.
    void setCurrentValue(const QVariant &value) override { m_field->setValue(value.toInt()); }
    QVariant maximumValue() const override { return m_field->maximum(); }
    QVariant minimumValue() const override { return m_field->minimum(); }
    QVariant minimumStepSize() const override { return 1; }

private:
    QLineEdit *editor() const { return static_cast<QLineEdit *>(widget()); }

    // Not owned: it is the editor's parent, and deleting it deletes the editor too.
    SpinField *m_field;
};

// The field itself holds the editor and its buttons. Its name is its editor's, and the item of
// a group it stands in says it too: a reader that says the name of each group around the
// focus would say it three times. So the field is a group of no name of its own.
class SpinFieldHolderAccessible : public QAccessibleWidget
{
public:
    explicit SpinFieldHolderAccessible(SpinField *field) : QAccessibleWidget(field) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return QString();
        return QAccessibleWidget::text(t);
    }
};

} // namespace

namespace widgets::accessible {

QAccessibleInterface *spinFieldFactory(QObject *object)
{
    if (auto *field = qobject_cast<SpinField *>(object))
        return new SpinFieldHolderAccessible(field);
    auto *editor = qobject_cast<QLineEdit *>(object);
    auto *field = editor ? qobject_cast<SpinField *>(editor->parent()) : nullptr;
    if (field && field->lineEdit() == editor)
        return new SpinFieldAccessible(editor, field);
    return nullptr;
}

} // namespace widgets::accessible
