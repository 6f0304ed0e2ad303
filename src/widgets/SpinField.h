// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole-number field with two spin buttons. Its value is its text read as a number and
// bounded to the range; a text that is no number leaves the value it had. Persian,
// Arabic-Indic and full-width digits, typed or pasted, go in as the digits 0–9; the
// invisible direction and joining marks are dropped wherever they stand, and blanks and line
// ends around the text. Typing is filtered key by key but pasting is not, and the text is
// only corrected when the focus leaves or Return is pressed; a correction is reported, so
// that the window can say what changed and why, and a text of several numbers (a date
// pasted whole) is offered to the window before it is corrected. A refused key sounds the
// beep; the first of a burst of refused keys also shows the refusal hint, if there is one, at
// the field. The notes and the hint go below the field, or to the window's column of notes
// where the field is given a slot in one.
//
// It is a line edit with two buttons of its own, not a QSpinBox: QAbstractSpinBox corrects in
// silence (its correctionMode keeps the previous value or takes the nearest one, and tells no
// one what the text was or why it changed), and its validator checks every edit, so that a
// pasted text it cannot read (other digits, invisible marks, a date pasted whole) would be
// refused before the field could take it apart. Here each correction is made at one moment and
// reported with its reason.

#include <QElapsedTimer>
#include <QPointer>
#include <QWidget>

#include <cstdint>

class QLineEdit;
class NoteColumn;
class QToolButton;
class TransientLabel;

class SpinField : public QWidget
{
    Q_OBJECT
    Q_PROPERTY(int minimum READ minimum WRITE setMinimum)
    Q_PROPERTY(int maximum READ maximum WRITE setMaximum)
    Q_PROPERTY(int value READ value WRITE setValue NOTIFY valueChanged)
    Q_PROPERTY(QString text READ text WRITE setText)
    Q_PROPERTY(QString upButtonName READ upButtonName WRITE setUpButtonName)
    Q_PROPERTY(QString downButtonName READ downButtonName WRITE setDownButtonName)
    Q_PROPERTY(QString refusalHint READ refusalHint WRITE setRefusalHint)

public:
    /// Why leaving the field changed its text.
    enum class Correction
    {
        OutOfRange, // a number outside the range became the nearer bound
        NotANumber  // a text that is no number (or none) gave way to the value the field had
    };
    Q_ENUM(Correction)

    explicit SpinField(QWidget *parent = nullptr);
    ~SpinField() override;

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setMinimum(int minimum);
    void setMaximum(int maximum);

    /// The text read as a number, bounded to the range; while the text is no number, the
    /// value it had before.
    int value() const;
    /// Shows the value, bounded to the range.
    void setValue(int value);

    QString text() const;
    void setText(const QString &text);
    /// Whether the text is a whole number inside the range, as leaving the field keeps it.
    bool holdsNumberInRange() const;

    /// Corrects the text as leaving the field does: a number outside the range becomes the
    /// nearer bound, and a text that is no number the value the field had. Emits
    /// textCorrected when the text changed. A text of several numbers with one separator
    /// between them ("1390/05/20", see widgets::splitNumbers) emits severalNumbers first,
    /// and is left to the receiver if it changed the text.
    void correctText();

    /// The text with each character that shows nothing (a control, a format character such
    /// as a direction mark, a space other than U+0020) written as its Unicode abbreviation in
    /// brackets, "[RLM]", "[NBSP]", "[TAB]", or else as its code, "[U+2061]": the text as a
    /// note quotes it, so that the operator sees what is in it.
    static QString visibleText(const QString &text);

    /// Steps the value by the given amount without leaving the range, and emits stepped.
    void stepBy(int steps);

    /// Shows a note below the field for a few seconds, where the operator looks; a new note
    /// replaces the one shown. With a note place, it goes there instead.
    void showNote(const QString &note);
    /// The note of this field shown now, or an empty text.
    QString note() const;
    static constexpr int NoteShownMs = 5000;
    /// Shows the field's notes, and its refusal hint, in this slot of the window's column of
    /// notes, which other fields may share (the newest note of any of them stands there), in
    /// place of a note below the field and a tooltip.
    void setNotePlace(NoteColumn *column, int slot);

    /// Where the editor draws the character at offset, in the editor's coordinates; empty
    /// past the text's end.
    QRect characterRect(int offset) const;

    /// What a screen reader calls the spin buttons (the editor takes the field's name).
    QString upButtonName() const;
    void setUpButtonName(const QString &name);
    QString downButtonName() const;
    void setDownButtonName(const QString &name);

    /// What the field says when it refuses a typed key: which keys it takes.
    QString refusalHint() const { return m_refusalHint; }
    void setRefusalHint(const QString &hint) { m_refusalHint = hint; }

    /// A refusal this long after the last one starts a new burst.
    static constexpr int RefusalBurstGapMs = 2000;

    QLineEdit *lineEdit() const { return m_editor; }
    QToolButton *upButton() const { return m_up; }
    QToolButton *downButton() const { return m_down; }

signals:
    /// The value (the text read as a number and bounded) changed, by typing, stepping or
    /// a new range.
    void valueChanged(int value);
    /// The keyboard focus left the field (after the text was corrected).
    void exited();
    /// Return or Enter was pressed in the field (after the text was corrected).
    void committed();
    /// A spin button, Up or Down stepped the value.
    void stepped();
    /// Correcting the text replaced typed by the text of value.
    void textCorrected(const QString &typed, int value, SpinField::Correction why);
    /// Correcting a text that is no number found several numbers in it, with one separator
    /// between them: their digits, in order. A receiver may give them to several fields,
    /// this one among them, and correct those; if it leaves this field's text as it was, the
    /// text is corrected as no number.
    void severalNumbers(const QStringList &numbers);
    /// A typed key was refused (the system beep sounded).
    void keyRefused();
    /// The first refused key of a burst showed the refusal hint: say it to a screen reader.
    void refusalHinted(const QString &hint);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    bool event(QEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void wheelEvent(QWheelEvent *event) override;

private:
    bool acceptsKey(const QString &typed) const;
    void nameParts();
    /// The editor fills the field but for the spin buttons at its trailing end.
    void placeParts();
    /// Emits valueChanged, and tells a screen reader, when the value differs from the last
    /// one reported.
    void reportValue();
    void refuseKey();
    void placeNote();

    QLineEdit *m_editor;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_reportedValue = 0;
    int m_lastNumber = 0;            // the value of the last text that was a number
    QPointer<TransientLabel> m_note; // made when first shown, a child of the window
    QPointer<NoteColumn> m_notes;    // the note place, if the field has one
    int m_noteSlot = -1;
    QString m_refusalHint;
    QElapsedTimer m_lastRefusal; // invalid while no burst of refusals is going on
};
