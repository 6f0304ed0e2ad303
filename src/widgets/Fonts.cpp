// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

#ifndef _WIN32
#include <fontconfig/fontconfig.h>
#endif

namespace widgets {

namespace {

constexpr char Tahoma[] = "Tahoma";

#ifndef _WIN32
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
#endif

} // namespace

#ifndef _WIN32
bool addTahomaToFontconfig()
{
    // QFontDatabase::removeAllApplicationFonts would clear fontconfig's application fonts,
    // this one with them: the program removes none.
    return FcInit() &&
           FcConfigAppFontAddFile(nullptr, reinterpret_cast<const FcChar8 *>(TahomaFile)) &&
           hasApplicationFamily(Tahoma);
}
#endif

void addTahoma()
{
    const QString file = QString::fromLatin1(TahomaFile);
    const QString family = QString::fromLatin1(Tahoma);
    const int id = QFile::exists(file) ? QFontDatabase::addApplicationFont(file) : -1;
    // The registered file names its families; asking the font database instead
    // (QFontDatabase::hasFamily) would resolve family aliases before any text needs them.
    const bool registered = id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family);
    if (!registered && !QFontDatabase::hasFamily(family))
        QFont::insertSubstitutions(
            family, {QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")});
}

QFont windowFont()
{
    QFont font(QString::fromLatin1(Tahoma), 8);
    // Tahoma carries its own hinting for small screen sizes: its glyphs are drawn on whole
    // pixels, crisper than the light automatic hinting, and each glyph is rendered once
    // rather than at several sub-pixel offsets (the first frame draws hundreds of them).
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace widgets
