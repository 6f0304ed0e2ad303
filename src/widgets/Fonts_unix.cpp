// SPDX-License-Identifier: GPL-3.0-or-later
// Tahoma's registration with fontconfig, which the platforms other than Windows draw text with.
#include "Fonts.h"

#include <fontconfig/fontconfig.h>

namespace widgets {

namespace {

// Whether fontconfig's application fonts hold a face of this family.
bool hasApplicationFamily(const char *family)
{
    const FcFontSet *fonts = FcConfigGetFonts(nullptr, FcSetApplication);
    for (int i = 0; fonts && i < fonts->nfont; ++i) {
        FcChar8 *name = nullptr;
        for (int n = 0; FcPatternGetString(fonts->fonts[i], FC_FAMILY, n, &name) == FcResultMatch;
             ++n)
            if (FcStrCmpIgnoreCase(name, reinterpret_cast<const FcChar8 *>(family)) == 0)
                return true;
    }
    return false;
}

} // namespace

bool addTahomaToFontconfig()
{
    // QFontDatabase::removeAllApplicationFonts would clear fontconfig's application fonts,
    // this one with them: the program removes none.
    return FcInit() &&
           FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(TahomaFile)) &&
           hasApplicationFamily(TahomaFamily);
}

} // namespace widgets
