// SPDX-License-Identifier: GPL-3.0-or-later
// The table folders of Windows: besides the data locations, "rules" beside velmora.exe, where
// a school's administrator puts the tables for everyone who starts the program from there.
#include "SchoolYears.h"

#include <QDir>
#include <QFileInfo>

#include <string>

#include <windows.h>

QStringList SchoolYears::programFolders()
{
    // The program's file as the system knows it; a path longer than the buffer is truncated,
    // so the buffer grows until the whole path fits (Windows' paths end at 32767 characters).
    std::wstring file(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = GetModuleFileNameW(nullptr, file.data(), DWORD(file.size()));
        if (length == 0)
            return {};
        if (length < file.size()) {
            file.resize(length);
            break;
        }
        if (file.size() > 32768)
            return {};
        file.resize(file.size() * 2);
    }
    const QString program = QDir::fromNativeSeparators(QString::fromStdWString(file));
    return {QDir(QFileInfo(program).absolutePath()).filePath(QStringLiteral("rules"))};
}
