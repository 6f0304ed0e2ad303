// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// A short text over a window for a few seconds, where the operator looks: a label in a
// tooltip's colours inside a frame. It is a child of the window, not a tooltip, as a tooltip
// goes at the next key, click, focus change or activation, before it could be read. The mouse
// goes through it to what lies beneath.

#include <QLabel>
#include <QTimer>

class TransientLabel : public QLabel
{
public:
    /// A label over the window, drawn in the tooltip colours of the palette, its text this many
    /// pixels inside its frame, that stays shown for this many milliseconds.
    TransientLabel(QWidget *window, const QPalette &colours, int margin, int shownMs);

    /// Raises the label over its siblings and shows it for its time from now: an earlier
    /// showing's time hides nothing.
    void showForAWhile();
    /// Hides the label now, its time ended, as if it had run out.
    void dismiss();
    /// Whether the time of the last showing has not run out (hidden meanwhile or not).
    bool withinTime() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
};
