// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// The application object: an exception that escapes an event handler is shown in a message
// box and the program goes on with the next event.

#include <QApplication>

namespace widgets {
class FontPreload;
}

class Application : public QApplication
{
    Q_OBJECT

public:
    /// Also names the application "Velmora", registers its fonts, makes Tahoma 8 pt the
    /// application's font and loads its resources, so the program and every test or
    /// benchmark that builds its windows start up alike.
    Application(int &argc, char **argv);

    bool notify(QObject *receiver, QEvent *event) override;

signals:
    /// An exception reached the event loop; its message is shown to the user.
    void exceptionShown(const QString &message);

private:
    /// The preload is made before QApplication connects to the window system, as the argument
    /// of this constructor, and finished in its body.
    Application(int &argc, char **argv, widgets::FontPreload &&fonts);
};
