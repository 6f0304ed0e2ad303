// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A whole-number field with two spin buttons. Its value is its text read as a number and
// bounded to the range; typing is filtered key by key but pasting is not, and the text is
// only corrected when the focus leaves. A refused key sounds the beep; the first of a burst
// of refused keys also shows the refusal hint, if there is one, at the field.

#include <QElapsedTimer>
#include <QWidget>

#include <cstdint>

class QLineEdit;
class QToolButton;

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
    explicit SpinField(QWidget *parent = nullptr);

    int minimum() const { return m_minimum; }
    int maximum() const { return m_maximum; }
    void setMinimum(int minimum);
    void setMaximum(int maximum);

    /// The text read as a number, bounded to the range; text that is no number reads as the
    /// minimum.
    int value() const;
    /// Shows the value, bounded to the range.
    void setValue(int value);

    QString text() const;
    void setText(const QString &text);

    /// Corrects the text as leaving the field does: a number outside the range becomes the
    /// nearer bound.
    void correctText();

    /// Steps the value by the given amount without leaving the range.
    void stepBy(int steps);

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

    QLineEdit *m_editor;
    QToolButton *m_up;
    QToolButton *m_down;
    int m_minimum = 0;
    int m_maximum = 100;
    int m_reportedValue = 0;
    QString m_refusalHint;
    QElapsedTimer m_lastRefusal; // invalid while no burst of refusals is going on
};
