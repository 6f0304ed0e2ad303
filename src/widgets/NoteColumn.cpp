// SPDX-License-Identifier: GPL-3.0-or-later
#include "NoteColumn.h"

#include "TransientLabel.h"

#include <QEvent>
#include <QWidget>

#include <algorithm>

// Stacks short notes along one edge of an anchor widget. show() fills a slot's label and sizes it,
// then arrange() works out afresh which labels show and where each stands. The event filter, set
// on the anchor, the slots' pages and the labels, calls arrange() again when one of them changes.
// Since arrange() itself shows and hides labels, m_arranging keeps those events from starting it
// anew.
NoteColumn::NoteColumn(QWidget *window, QWidget *anchor, Qt::Alignment edge)
    : QObject(window), m_window(window), m_anchor(anchor), m_edge(edge)
{
    // The column follows the anchor (the rows move up when the ribbon is minimised).
    anchor->installEventFilter(this);
}

int NoteColumn::addSlot(const Kind &kind)
{
    m_slots.push_back({kind, nullptr, nullptr});
    if (kind.page)
        kind.page->installEventFilter(this);
    // Slots are only ever appended, so a number stays valid as an index into m_slots.
    return int(m_slots.size()) - 1;
}

TransientLabel *NoteColumn::label(int slot) const
{
    return slot >= 0 && slot < int(m_slots.size()) ? m_slots[std::size_t(slot)].label.data()
                                                   : nullptr;
}

const QObject *NoteColumn::shownBy(int slot) const
{
    return slot >= 0 && slot < int(m_slots.size()) ? m_slots[std::size_t(slot)].by.data() : nullptr;
}

TransientLabel *NoteColumn::show(int slot, const QString &text, const QObject *by)
{
    if (slot < 0 || slot >= int(m_slots.size()))
        return nullptr;
    Slot &place = m_slots[std::size_t(slot)];
    // The label is made once and reused; the pointer is also null if the label was deleted, and a
    // new one is then made.
    if (!place.label) {
        const Kind &kind = place.kind;
        place.label = new TransientLabel(m_window, kind.colours, kind.margin, kind.shownMs);
        place.label->setObjectName(kind.objectName);
        place.label->setLayoutDirection(kind.direction);
        place.label->installEventFilter(this);
    }
    place.by = by;
    TransientLabel *label = place.label;
    label->setText(text);
    const int room = m_anchor ? m_anchor->width() : m_window->width();
    label->setWordWrap(false);
    QSize size = label->sizeHint();
    // With 300 pixels of room, a 420-pixel line becomes 300 wide and as high as its wrapped text
    // needs.
    if (size.width() > room) {
        label->setWordWrap(true);
        size = QSize(room, label->heightForWidth(room));
    }
    label->resize(size);
    // Placed once it stands shown, with its time started.
    m_arranging = true;
    label->showForAWhile();
    m_arranging = false;
    // This may hide the label again at once, when its slot's page is not shown.
    arrange();
    return label;
}

void NoteColumn::arrange()
{
    if (m_arranging || !m_anchor)
        return;
    m_arranging = true;
    const QRect anchor(m_anchor->mapTo(m_window, QPoint(0, 0)), m_anchor->size());
    int top = anchor.top();
    for (const Slot &place : m_slots) {
        TransientLabel *label = place.label;
        if (!label)
            continue;
        const bool shown =
            label->withinTime() && (!place.kind.page || place.kind.page->isVisibleTo(m_window));
        if (!shown) {
            label->hide();
            continue;
        }
        // QRect::right() is left + width - 1, hence the + 1: an anchor at 100, 400 wide, puts a
        // 120-wide note at 380.
        label->move(m_edge & Qt::AlignRight ? std::max(0, anchor.right() + 1 - label->width())
                                            : anchor.left(),
                    top);
        if (!label->isVisible()) {
            label->raise();
            label->show();
        }
        // Hidden notes never get here, so they leave no gap: after a 20-high note at 40 the next
        // stands at 62.
        top += label->height() + Gap;
    }
    m_arranging = false;
}

bool NoteColumn::eventFilter(QObject *watched, QEvent *event)
{
    switch (event->type()) {
    case QEvent::Move:
    case QEvent::Resize:
        if (watched == m_anchor)
            arrange();
        break;
    case QEvent::Show:
    case QEvent::Hide:
        // A page shown or hidden, a note gone at its time.
        if (watched != m_anchor)
            arrange();
        break;
    default:
        break;
    }
    return QObject::eventFilter(watched, event);
}
