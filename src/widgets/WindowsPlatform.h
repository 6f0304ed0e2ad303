// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// How the Windows platform draws text, chosen before the application object reads it. Text is
// drawn with FreeType, which draws the windows as on Linux: Qt's GDI engine leaves gaps after
// Persian letters that do not join and draws jagged glyphs, and its DirectWrite engine spaces
// digits apart and draws them over each other in a selection (under Wine). A platform named on
// the command line (-platform) or in QT_QPA_PLATFORM is left as it is. The start-up
// benchmark's reference window chooses the same, so that both pay the same font engine.

#include <QtGlobal>

namespace widgets {

inline void chooseWindowsPlatform()
{
#ifdef _WIN32
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "windows:fontengine=freetype");
#endif
}

} // namespace widgets
