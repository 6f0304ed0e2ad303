// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The place of a window's short notes (TransientLabels): one column at the left or right edge
// of an anchor widget, from its top down, where the window puts it so that the notes cover nothing
// the operator is working with. Each kind of note has its slot in the column: a newer note of
// a kind replaces the older, and the notes shown stand one under another in the order of
// their slots, so that none covers another; when one goes, those below it move up. A slot
// may belong to a page: its note shows only while the page is shown, and comes back with the
// page while its time has not run out.

#include <QObject>
#include <QPalette>
#include <QPointer>
#include <QString>

#include <vector>

class QWidget;
class TransientLabel;

class NoteColumn : public QObject
{
    Q_OBJECT

public:
    /// The notes are children of window, in a column at anchor's top left or top right (edge
    /// Qt::AlignLeft or Qt::AlignRight; anchor is window or one of its descendants), as wide
    /// as anchor at most.
    NoteColumn(QWidget *window, QWidget *anchor, Qt::Alignment edge);

    /// A kind of note: how its label is named and drawn, how long it stays, and the page it
    /// shows with (none: it shows whatever page is shown).
    struct Kind
    {
        QString objectName;
        QPalette colours;
        int margin = 3; // the text's distance from the frame
        int shownMs = 5000;
        QWidget *page = nullptr;
        Qt::LayoutDirection direction = Qt::LeftToRight;
    };
    /// Adds a slot below those added before; returns its number.
    int addSlot(const Kind &kind);

    /// Shows text in the slot for the kind's time from now, in place of the slot's note, on
    /// one line where it fits the anchor's width and else wrapped to it; by is whoever shows
    /// it (shownBy tells). Returns the slot's label, made at its first note.
    TransientLabel *show(int slot, const QString &text, const QObject *by = nullptr);
    /// The slot's label, or none before its first note.
    TransientLabel *label(int slot) const;
    /// Who showed the slot's last note.
    const QObject *shownBy(int slot) const;

    /// The space between two notes.
    static constexpr int Gap = 2;

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    /// Shows the notes within their time whose page is shown, hides the others, and stands
    /// the shown ones one under another.
    void arrange();

    struct Slot
    {
        Kind kind;
        QPointer<TransientLabel> label;
        QPointer<const QObject> by;
    };
    QWidget *m_window;
    QPointer<QWidget> m_anchor;
    Qt::Alignment m_edge;
    std::vector<Slot> m_slots;
    bool m_arranging = false;
};
