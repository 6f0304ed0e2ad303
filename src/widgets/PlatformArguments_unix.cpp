// SPDX-License-Identifier: GPL-3.0-or-later
// The platforms other than Windows: the platform plugin is chosen and set up by Qt alone (from
// the environment, or from the program's own -platform), so the command line stays as it is.
#include "PlatformArguments.h"

namespace widgets {

char **withPlatformArguments(int &, char **argv)
{
    return argv;
}

void takeOutPlatformArguments(int, char **) {}

} // namespace widgets
