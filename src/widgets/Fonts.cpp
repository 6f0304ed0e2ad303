// SPDX-License-Identifier: GPL-3.0-or-later
#include "Fonts.h"

#include <QFile>
#include <QFont>
#include <QFontDatabase>

namespace widgets {

void addFont(const QString &file, const QString &family, const QStringList &substitutes)
{
    const int id = QFile::exists(file) ? QFontDatabase::addApplicationFont(file) : -1;
    // The registered file names its families; asking the font database instead
    // (QFontDatabase::hasFamily) would resolve family aliases before any text needs them.
    const bool registered = id >= 0 && QFontDatabase::applicationFontFamilies(id).contains(family);
    if (!registered && !QFontDatabase::hasFamily(family))
        QFont::insertSubstitutions(family, substitutes);
}

void addTahoma()
{
    addFont(QString::fromLatin1(TahomaFile), QStringLiteral("Tahoma"),
            {QStringLiteral("Noto Sans Arabic UI"), QStringLiteral("DejaVu Sans")});
}

} // namespace widgets
