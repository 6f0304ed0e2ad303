// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: no fontconfig to load ahead; Tahoma is among the system's fonts. How text is drawn
// there is chosen with the platform (PlatformArguments_win.cpp).
#include "FontPreload.h"

#include "Fonts.h"

namespace widgets {

FontPreload::FontPreload() = default;

FontPreload::~FontPreload() = default;

void FontPreload::finish()
{
    addTahoma();
}

} // namespace widgets
