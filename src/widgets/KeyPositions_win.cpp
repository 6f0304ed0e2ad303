// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: a key's position is its virtual key.
#include "KeyPositions.h"

#include <QKeyEvent>

int KeyPositions::usKeyAt(const QKeyEvent &event)
{
    // Windows names letter and digit keys by their position on a US keyboard under a
    // non-Latin layout: VK_A is 'A', VK_0 is '0'.
    const quint32 virtualKey = event.nativeVirtualKey();
    if ((virtualKey >= 'A' && virtualKey <= 'Z') || (virtualKey >= '0' && virtualKey <= '9'))
        return int(virtualKey);
    return 0;
}
