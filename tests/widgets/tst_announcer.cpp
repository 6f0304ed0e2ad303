// SPDX-License-Identifier: GPL-3.0-or-later
// The announcer: a hidden notification that has a screen reader speak each message, the same
// one again too, with the events each sends.

#include "Accessible.h"
#include "Announcer.h"
#include "readerevents.h"

#include <QAccessible>
#include <QTest>
#include <QWidget>

#include <memory>
#include <optional>

using namespace readerevents;

class tst_Announcer : public QObject
{
    Q_OBJECT

private slots:
    // The announcer is read through the widget layer's own screen-reader objects.
    void initTestCase() { widgets::installAccessibility(); }
    void init();
    void cleanup();

    void announcer();

private:
    std::unique_ptr<QWidget> m_window;
    Announcer *m_announcer = nullptr;
    std::optional<Recording> m_recording;
};

void tst_Announcer::init()
{
    m_window = std::make_unique<QWidget>();
    m_window->setWindowTitle(QTest::currentTestFunction());
    m_announcer = new Announcer(m_window.get());
    m_recording.emplace();
    QVERIFY(m_recording->active());
    m_window->show();
    QVERIFY(QTest::qWaitForWindowActive(m_window.get()));
    recorded.clear();
}

void tst_Announcer::cleanup()
{
    m_window.reset();
    m_recording.reset();
}

void tst_Announcer::announcer()
{
    QAccessibleInterface *reader = readerOf(m_announcer);
    QCOMPARE(reader->role(), QAccessible::Notification);
    QCOMPARE(reader->text(QAccessible::Name), QString());

    const QString age = QString::fromUtf8("سن ثبت نام: 5 سال و 1 ماه و 12 روز");
    const QString mode = QString::fromUtf8("مقطع: آمادگی");
    using Events = QList<QAccessible::Event>;
#ifdef Q_OS_WIN
    // UI Automation speaks a text's value change as a notification; a name change and a
    // showing it passes on to no screen reader.
    const Events once{QAccessible::ValueChanged};
#else
    const Events once{QAccessible::NameChanged, QAccessible::ObjectShow};
#endif

    m_announcer->announce(age);
    QCOMPARE(m_announcer->message(), age);
    QCOMPARE(readerOf(m_announcer)->text(QAccessible::Name), age);
    QCOMPARE(eventsFor(m_announcer), once);
#ifdef Q_OS_WIN
    // The message itself is the value, a text: what the bridge needs to raise a notification.
    QCOMPARE(recorded.constLast().value.typeId(), QMetaType::QString);
    QCOMPARE(recorded.constLast().value.toString(), age);
#endif

    // The same message again is spoken again.
    m_announcer->announce(age);
    QCOMPARE(eventsFor(m_announcer), once + once);

    m_announcer->announce(mode);
    QCOMPARE(readerOf(m_announcer)->text(QAccessible::Name), mode);
    QCOMPARE(eventsFor(m_announcer), once + once + once);
    // Sighted users see nothing; a reader finds it in the window's tree, off the screen.
    QVERIFY(!m_announcer->isVisible());
    QVERIFY(!readerOf(m_announcer)->state().invisible);
    QVERIFY(readerOf(m_announcer)->state().offscreen);
}

QTEST_MAIN(tst_Announcer)
#include "tst_announcer.moc"
