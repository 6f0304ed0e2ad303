// SPDX-License-Identifier: GPL-3.0-or-later
// Windows: text is drawn with FreeType, which draws the windows as on Linux: Qt's GDI engine
// leaves gaps after Persian letters that do not join and draws jagged glyphs, and its
// DirectWrite engine spaces digits apart and draws them over each other in a selection (under
// Wine). The windows platform plugin takes its font engine as an argument of the platform,
// which QApplication reads from the command line: "-platform windows:fontengine=freetype"
// stands before the program's own arguments, so that a platform named there (-platform, read
// after it) is taken instead. A platform named in QT_QPA_PLATFORM, which the command line
// would override, is left as it is.
#include "PlatformArguments.h"

#include <QtGlobal>

#include <algorithm>
#include <vector>

namespace {

char platformOption[] = "-platform";
char freeTypePlatform[] = "windows:fontengine=freetype";

/// The command line QApplication reads, kept as long as the program runs: QApplication keeps
/// it, and takes out the arguments it reads.
std::vector<char *> &readArguments()
{
    static std::vector<char *> arguments;
    return arguments;
}

} // namespace

namespace widgets {

char **withPlatformArguments(int &argc, char **argv)
{
    std::vector<char *> &arguments = readArguments();
    arguments.clear();
    if (argc < 1 || !argv || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        return argv;
    // Given another command line than the system's, Qt builds arguments() from it rather than
    // from the wide command line, losing what the ANSI code page cannot hold; the program reads
    // no arguments of its own.
    arguments.assign(argv, argv + argc);
    arguments.insert(arguments.begin() + 1, {platformOption, freeTypePlatform});
    arguments.push_back(nullptr);
    argc += 2;
    return arguments.data();
}

void takeOutPlatformArguments(int argc, char **argv)
{
    const std::vector<char *> &arguments = readArguments();
    if (arguments.empty())
        return;
    // QApplication moved the arguments left forward and ended them with a null pointer: argc
    // of them, fewer than the program's own.
    std::copy(arguments.begin(), arguments.begin() + argc + 1, argv);
}

} // namespace widgets
