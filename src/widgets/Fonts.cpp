// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QFile>
#include <QFontDatabase>
#include <QStringList>

namespace widgets {

void addTahoma()
{
    const QString file = QString::fromLatin1(TahomaFile);
    const QString family = QString::fromLatin1(TahomaFamily);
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
    QFont font(QString::fromLatin1(TahomaFamily), 8);
    // Tahoma carries its own hinting for small screen sizes: its glyphs are drawn on whole
    // pixels, crisper than the light automatic hinting, and each glyph is rendered once
    // rather than at several sub-pixel offsets (the first frame draws hundreds of them).
    font.setHintingPreference(QFont::PreferFullHinting);
    return font;
}

} // namespace widgets
