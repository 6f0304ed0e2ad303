// SPDX-License-Identifier: GPL-3.0-or-later
// The table folders of Linux and other Unix systems: the data locations alone.
#include "SchoolYears.h"

QStringList SchoolYears::programFolders()
{
    return {};
}
