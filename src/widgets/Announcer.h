// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Has a screen reader speak a message without moving the focus. The announcer is a hidden
// child of a window that reads as a notification, present in the window's tree off the screen,
// so that a reader finds the sender of what it speaks; a screen reader presents a notification
// when it is shown, so each announcement reports it shown anew (on Windows, whose UI
// Automation speaks a notification event instead, as a value change to the message). Sighted
// users see nothing.

#include <QWidget>

class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget *parent = nullptr);

    /// The last message announced.
    QString message() const { return m_message; }
    /// Speaks the message now (again, if it is the same).
    void announce(const QString &message);

private:
    /// Tells a screen reader of the message, as the platform's accessibility passes it on
    /// (Announcer_win.cpp, Announcer_unix.cpp).
    void tellReaders();

    QString m_message;
};
