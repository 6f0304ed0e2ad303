// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Captions may end in an access-key marker such as "(&Z)". It is never drawn and yields no
// access key; it only matters when captions are compared.

#include <QString>

namespace caption {

/// The caption without a trailing "(&X)" marker.
inline QString withoutAccessKey(const QString &text)
{
    const qsizetype n = text.size();
    if (n >= 4 && text[n - 4] == QChar('(') && text[n - 3] == QChar('&') &&
        text[n - 1] == QChar(')'))
        return text.left(n - 4);
    return text;
}

} // namespace caption
