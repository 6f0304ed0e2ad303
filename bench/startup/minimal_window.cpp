// SPDX-License-Identifier: GPL-3.0-or-later
// The reference for the start-up benchmark: the least a Qt Widgets program does to show a
// window, one label in a plain widget, shown and left to the event loop.
//
// An optional argument WIDTHxHEIGHT gives the window that size, so that the reference
// paints and holds as many pixels as the window it is compared with. On Windows it draws its
// text with the font engine velmora chooses (PlatformArguments.h).

#include <QApplication>
#include <QLabel>
#include <QVBoxLayout>
#include <QWidget>

#include "PlatformArguments.h"

#include <cstdio>

int main(int argc, char *argv[])
{
    QApplication app(argc, widgets::withPlatformArguments(argc, argv));
    widgets::takeOutPlatformArguments(argc, argv);
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    layout->addWidget(new QLabel(QStringLiteral("Minimal window"), &window));
    int width = 0;
    int height = 0;
    // sscanf rather than a regular expression: the reference should do no work of its own.
    if (argc > 1 && std::sscanf(argv[1], "%dx%d", &width, &height) == 2)
        window.resize(width, height);
    window.show();
    return app.exec();
}
