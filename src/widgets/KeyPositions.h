// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Control shortcuts on any keyboard layout. A layout without Latin letters (Persian, say)
// gives its own letter for Ctrl and the P key, which Qt's shortcut matching does not take
// for Ctrl+P. Installed on the application, this filter takes such a key press and sends it
// again as the key a US keyboard has at the same position, so every shortcut (a window's
// actions, a field's own Ctrl+A or Ctrl+V) is found by where the key is, as a person presses
// it. Keys of a Latin layout, keys without Control, and function keys stay as they are.

#include <QObject>

class QKeyEvent;

class KeyPositions : public QObject
{
    Q_OBJECT

public:
    explicit KeyPositions(QObject *parent = nullptr);

    /// Installs one filter on the application, once.
    static void install();

    /// The US keyboard's letter or digit key at the position of a key event (its native scan
    /// code, or its virtual key on Windows), or 0 where it has none.
    static int usKeyAt(const QKeyEvent &event);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
};
