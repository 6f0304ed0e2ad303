// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The print module's platform part: where a print goes. PrintDialog_win.cpp holds Windows'
// (the system's own print dialog), PrintDialog_unix.cpp the other platforms' (Qt's, which
// prints to a file as well); CMake chooses.

#include "Printing.h"

class QPrinter;
class QWidget;

/// Asks the user where the job's sheet goes, and sets the printer up for it: a printer, or a
/// PDF file (offering the job's file name). False when the user cancels.
bool choosePrintTarget(QPrinter &printer, QWidget *parent, const PrintJob &job);
