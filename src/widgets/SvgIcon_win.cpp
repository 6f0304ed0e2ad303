// SPDX-License-Identifier: GPL-3.0-or-later
// Windows, which has no QtSvg: the SVG was drawn at build time into square PNGs at the sizes
// Windows asks for, stored in the resources as <name>-png/<size>.png
// (cmake/WindowsResources.cmake). QIcon chooses among them by the size and device pixel ratio
// it is asked for.
#include "SvgIcon.h"

#include <QDir>

QIcon svgIcon(const QString &fileName)
{
    QString base = fileName;
    if (base.endsWith(QLatin1String(".svg")))
        base.chop(4);
    const QDir folder(base + QStringLiteral("-png"));
    QIcon icon;
    for (const QString &picture : folder.entryList({QStringLiteral("*.png")}, QDir::Files)) {
        const int size = QStringView(picture).chopped(4).toInt();
        if (size > 0)
            icon.addFile(folder.filePath(picture), QSize(size, size));
    }
    return icon;
}
