// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The command line QApplication reads: the program's own, with the platform plugin's arguments
// before it where the platform needs them (on Windows the font engine, PlatformArguments_win.cpp;
// elsewhere none). The program and the start-up benchmark's reference window both start so,
// and so pay the same font engine.

namespace widgets {

/// The command line to give QApplication, kept as long as the program runs (QApplication keeps
/// it, and takes out the arguments it reads); argc counts what is added.
char **withPlatformArguments(int &argc, char **argv);
/// After QApplication has read that command line: the program's argv holds the argc arguments
/// QApplication left, ended by a null pointer.
void takeOutPlatformArguments(int argc, char **argv);

} // namespace widgets
