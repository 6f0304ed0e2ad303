// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The main() of a test of the program's windows: the program's own Application (its fonts,
// its translation, its style), then the test object run with the command line.

#include "Application.h"

#include <QTest>

namespace windowtest {

template <class TestObject> int run(int argc, char *argv[])
{
    Application app(argc, argv);
    TestObject test;
    return QTest::qExec(&test, argc, argv);
}

} // namespace windowtest

/// The whole main() of a window test. A test that needs something before the application
/// exists (an environment variable Qt reads at start) writes its own main around
/// windowtest::run.
#define VELMORA_WINDOW_TEST_MAIN(TestObject)                                                       \
    int main(int argc, char *argv[])                                                               \
    {                                                                                              \
        QTEST_SET_MAIN_SOURCE_PATH                                                                 \
        return windowtest::run<TestObject>(argc, argv);                                            \
    }
