// SPDX-License-Identifier: GPL-3.0-or-later
// Keeping screen-reader clients from ending the program. Qt's AT-SPI bridge answers the calls
// on every accessible object in one handler, which reads a call's arguments by position without
// checking that they are there, or of their types. org.freedesktop.DBus.Properties.GetAll (one
// argument where Get has two) and any method called with fewer arguments than it takes end the
// program with SIGSEGV; Get of a name that is a method's (Get "AccessibleAtPoint" calls
// GetAccessibleAtPoint, which reads three arguments of the two) and Value.SetCurrentValue (read
// as the property's setter, three arguments of one) read past the arguments. Arguments of other
// types are read as zeros: Action.DoAction("x") on the close button ends the program too.
//
// That handler is a QDBusVirtualObject that the bridge registers, for every path under
// /org/a11y/atspi/accessible, on its connection to the accessibility bus, which it names "a11y".
// Through QtDBus's public API this file registers a guard in its place that passes on to Qt's
// handler only the calls that it serves as its own introspection declares them: an interface
// the object has, a method of it with exactly the arguments it takes, Get and Set of a property
// the interface has (Set only of a writable one). The guard answers Properties.GetAll itself,
// with each property of the interface as Get answers it, and SetCurrentValue through the
// object's value interface; everything else gets a D-Bus error. The bridge's own Introspect,
// signals and other objects are as they were. It learns that the bridge is active from
// QAccessible::ActivationObserver (public in qaccessible.h, though Qt's documentation keeps it
// internal).
//
// Of the Text interface, the guard answers two kinds of call itself. Qt's bridge answers
// GetBoundedRanges with a list of a type it never registers with QtDBus, which then sends no
// reply at all: the guard answers an empty list. GetTextAtOffset of a word or sentence hangs
// the program at the end of the text and at the start of some texts (AccessibleTextRuns_unix.cpp
// says where and why). The guard answers GetTextBeforeOffset, GetTextAtOffset and
// GetTextAfterOffset (and Qt 6.8's GetStringAtOffset, which reads the same textAtOffset by
// granularity) itself wherever the offset is not inside the text (negative, at the end or past
// it) and at such a start, finding the run by the Text interface's own rules (guardedTextRun),
// and refuses boundary kinds the interface does not have (the bridge reads them as CHAR). Inside
// the text, Qt's answers are left as they are: they are what readers have always heard. Two calls
// it passes on with numbers the bridge can bear: GetRangeExtents with its offsets in the text (the
// bridge joins the rectangle of each offset of the range, and from INT_MIN to INT_MAX that takes
// for ever), EditableText.InsertText with a length of at most the text's (the bridge makes the text
// that long, and INT_MAX takes gigabytes). tst_accessiblebusguard makes every call the guard leaves
// to Qt's textAtOffset, textBeforeOffset and textAfterOffset, on the Qt it is built with.
//
// The range of Qt versions is where that handler was read: Qt 6.4.2 (Debian 12's, where GetAll
// and a missing argument were seen to end the program) and Qt 6.8.2 (Debian 13's: the same
// connection name, path and order of activation and registration, a handler that reads the
// arguments in the same way, GetInterfaces its one undeclared method and SetCurrentValue its one
// method read as a setter, as in 6.4.2; textAtOffset's walk and the list of GetBoundedRanges
// as in 6.4.2); the versions between are taken to be alike. On other
// versions nothing is done until their handler has been read: an AT-SPI client that calls every
// method with missing and wrong arguments (the app test of these calls) shows whether it still
// ends the program.

#include "AccessibilityBridge.h"
#include "AccessibleParts.h"

#include <QAccessible>
#include <QAccessibleTextInterface>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QLibraryInfo>
#include <QList>
#include <QLocale>
#include <QStringList>
#include <QVariantMap>
#include <QVersionNumber>
#include <QtGlobal>

#include <optional>

namespace {

constexpr QLatin1String bridgeConnection("a11y");
constexpr QLatin1String objectsPath("/org/a11y/atspi/accessible");
constexpr QLatin1String atspiPrefix("org.a11y.atspi.");
constexpr QLatin1String propertiesInterface("org.freedesktop.DBus.Properties");
constexpr QLatin1String atspiAccessible("org.a11y.atspi.Accessible");
constexpr QLatin1String atspiValue("org.a11y.atspi.Value");
constexpr QLatin1String atspiText("org.a11y.atspi.Text");
constexpr QLatin1String atspiEditableText("org.a11y.atspi.EditableText");
// The Accessible interface's Locale, which Qt's bridge does not serve: every object has the
// application's (QLocale's default), as a reader asks it to choose its voice's language.
constexpr QLatin1String locale("Locale");

using widgets::accessible::bridge::Interfaces;
using widgets::accessible::bridge::objectAt;
using widgets::accessible::bridge::readIntrospection;

bool bridgeReadsMissingArguments()
{
    const QVersionNumber qt = QLibraryInfo::version();
    return qt >= QVersionNumber(6, 4) && qt < QVersionNumber(6, 9);
}

// One range of the answer to Text.GetBoundedRanges, (iisv): its start, its end, its text and
// a value. The guard answers an empty list of them, which QtDBus writes only of a type it
// knows: the type is registered once, before the guard takes its place.
struct BoundedRange
{
    int start = 0;
    int end = 0;
    QString text;
    QDBusVariant data;
};

QDBusArgument &operator<<(QDBusArgument &argument, const BoundedRange &range)
{
    argument.beginStructure();
    argument << range.start << range.end << range.text << range.data;
    argument.endStructure();
    return argument;
}

const QDBusArgument &operator>>(const QDBusArgument &argument, BoundedRange &range)
{
    argument.beginStructure();
    argument >> range.start >> range.end >> range.text >> range.data;
    argument.endStructure();
    return argument;
}

class BusGuard : public QDBusVirtualObject
{
public:
    explicit BusGuard(QDBusVirtualObject *bridge) : QDBusVirtualObject(bridge), bridge(bridge) {}

    QString introspect(const QString &path) const override { return bridge->introspect(path); }

    bool handleMessage(const QDBusMessage &message, const QDBusConnection &connection) override
    {
        const QString interface = message.interface();
        // The bridge reads no argument of other interfaces' calls (Introspect among them); QtDBus
        // answers what it does not serve.
        const bool properties = interface == propertiesInterface;
        if (!properties && !interface.startsWith(atspiPrefix))
            return bridge->handleMessage(message, connection);
        QAccessibleInterface *object = objectAt(message.path());
        if (!object || !object->isValid())
            return refuse(message, connection, QDBusError::UnknownObject,
                          QStringLiteral("No accessible object at %1").arg(message.path()));

        const Interfaces &served = interfacesAt(message.path());
        if (properties)
            return property(served, message, connection);
        const auto found = served.constFind(interface);
        if (found == served.cend())
            return refuse(message, connection, QDBusError::UnknownInterface,
                          QStringLiteral("The object has no interface %1").arg(interface));
        const QString member = message.member();
        const auto method = found->methods.constFind(member);
        // The bridge serves GetInterfaces, which libatspi calls, without declaring it.
        const bool undeclared =
            interface == atspiAccessible && member == QLatin1String("GetInterfaces");
        if (method == found->methods.cend() && !undeclared)
            return refuse(message, connection, QDBusError::UnknownMethod,
                          QStringLiteral("%1 has no method %2").arg(interface, member));
        const QString takes = undeclared ? QString() : *method;
        if (message.signature() != takes)
            return refuse(message, connection, QDBusError::InvalidArgs,
                          QStringLiteral("%1.%2 takes (%3), not (%4)")
                              .arg(interface, member, takes, message.signature()));
        if (interface == atspiValue && member == QLatin1String("SetCurrentValue"))
            return setCurrentValue(object, message, connection);
        if (interface == atspiEditableText && member == QLatin1String("InsertText"))
            return insertText(message, connection);
        if (interface == atspiText && member == QLatin1String("GetRangeExtents"))
            return rangeExtents(object, message, connection);
        if (interface == atspiText && member == QLatin1String("GetBoundedRanges"))
            return connection.send(message.createReply(QVariant::fromValue(QList<BoundedRange>())));
        if (interface == atspiText && member == QLatin1String("GetStringAtOffset"))
            return textRun(object, widgets::accessible::TextAround::At, true, message, connection);
        if (interface == atspiText)
            if (const auto call = widgets::accessible::textAround(member))
                return textRun(object, *call, false, message, connection);
        return bridge->handleMessage(message, connection);
    }

private:
    const Interfaces &interfacesAt(const QString &path)
    {
        // An object's introspection names the interfaces it has, from a few fixed texts: the
        // distinct introspections are few, and each is read once.
        const QString xml = bridge->introspect(path);
        auto known = introspections.find(xml);
        if (known == introspections.end())
            known = introspections.insert(xml, readIntrospection(xml));
        return *known;
    }

    bool property(const Interfaces &served, const QDBusMessage &message,
                  const QDBusConnection &connection)
    {
        const QString member = message.member();
        const QString signature = message.signature();
        const QString takes = member == QLatin1String("Get")      ? QStringLiteral("ss")
                              : member == QLatin1String("Set")    ? QStringLiteral("ssv")
                              : member == QLatin1String("GetAll") ? QStringLiteral("s")
                                                                  : QString();
        if (takes.isEmpty())
            return refuse(message, connection, QDBusError::UnknownMethod,
                          QStringLiteral("%1 has no method %2").arg(propertiesInterface, member));
        if (signature != takes)
            return refuse(message, connection, QDBusError::InvalidArgs,
                          QStringLiteral("%1.%2 takes (%3), not (%4)")
                              .arg(propertiesInterface, member, takes, signature));
        const QVariantList arguments = message.arguments();
        const QString interface = arguments.at(0).toString();
        const auto found = served.constFind(interface);
        if (found == served.cend())
            return refuse(message, connection, QDBusError::UnknownInterface,
                          QStringLiteral("The object has no interface %1").arg(interface));
        if (member == QLatin1String("GetAll"))
            return getAll(found->properties, message, connection);
        const QString name = arguments.at(1).toString();
        if (interface == atspiAccessible && name == locale) {
            if (member == QLatin1String("Set"))
                return refuse(message, connection, QDBusError::PropertyReadOnly,
                              QStringLiteral("%1.%2 is read-only").arg(interface, name));
            return connection.send(
                message.createReply(QVariant::fromValue(QDBusVariant(QLocale().name()))));
        }
        if (!found->properties.contains(name))
            return refuse(message, connection, QDBusError::UnknownProperty,
                          QStringLiteral("%1 has no property %2").arg(interface, name));
        if (member == QLatin1String("Set") && !found->writable.contains(name))
            return refuse(message, connection, QDBusError::PropertyReadOnly,
                          QStringLiteral("%1.%2 is read-only").arg(interface, name));
        return bridge->handleMessage(message, connection);
    }

    // Each property as the bridge answers Get of it. The calls go to this program's own
    // connection, which QtDBus delivers in place, at once, and their answers come back without
    // passing the bus. They reach this guard again, which may meanwhile read a new
    // introspection: the properties come as a copy.
    static bool getAll(QStringList properties, const QDBusMessage &message,
                       const QDBusConnection &connection)
    {
        const QString name = message.arguments().at(0).toString();
        QVariantMap values;
        for (const QString &property : properties) {
            QDBusMessage get =
                QDBusMessage::createMethodCall(connection.baseService(), message.path(),
                                               propertiesInterface, QStringLiteral("Get"));
            get << name << property;
            const QDBusMessage answer = connection.call(get);
            if (answer.type() == QDBusMessage::ReplyMessage && answer.arguments().size() == 1)
                values.insert(property,
                              qvariant_cast<QDBusVariant>(answer.arguments().at(0)).variant());
        }
        if (name == atspiAccessible)
            values.insert(locale, QLocale().name());
        return connection.send(message.createReply(QVariant::fromValue(values)));
    }

    static bool setCurrentValue(QAccessibleInterface *object, const QDBusMessage &message,
                                const QDBusConnection &connection)
    {
        QAccessibleValueInterface *value = object->valueInterface();
        if (!value)
            return refuse(message, connection, QDBusError::UnknownInterface,
                          QStringLiteral("The object has no value"));
        value->setCurrentValue(message.arguments().at(0).toDouble());
        return connection.send(message.createReply());
    }

    // The run of text around an offset (GetTextBeforeOffset, GetTextAtOffset,
    // GetTextAfterOffset, by a boundary kind), or at it by a granularity (GetStringAtOffset,
    // which Qt 6.8's bridge reads with the same textAtOffset, looping at the same offsets):
    // refused for a kind or granularity the interface does not have, answered here where
    // guardedTextRun finds the run, and by the bridge elsewhere.
    bool textRun(QAccessibleInterface *object, widgets::accessible::TextAround call,
                 bool byGranularity, const QDBusMessage &message, const QDBusConnection &connection)
    {
        QAccessibleTextInterface *text = object->textInterface();
        if (!text)
            return refuse(message, connection, QDBusError::UnknownInterface,
                          QStringLiteral("The object has no text"));
        const QVariantList arguments = message.arguments();
        const int offset = arguments.at(0).toInt();
        const quint32 given = arguments.at(1).toUInt();
        const std::optional<quint32> kind =
            byGranularity ? widgets::accessible::boundaryOfGranularity(given)
            : widgets::accessible::isTextBoundary(given) ? std::optional<quint32>(given)
                                                         : std::nullopt;
        if (!kind)
            return refuse(message, connection, QDBusError::InvalidArgs,
                          QStringLiteral("%1 is no %2 of %3")
                              .arg(given)
                              .arg(byGranularity ? QStringLiteral("granularity")
                                                 : QStringLiteral("boundary kind"))
                              .arg(atspiText));
        const auto run = widgets::accessible::guardedTextRun(
            call, text->text(0, text->characterCount()), offset, *kind);
        if (!run)
            return bridge->handleMessage(message, connection);
        return connection.send(message.createReply(QVariantList{run->text, run->start, run->end}));
    }

    // The extents of a range of the text, passed on with its offsets in the text: the bridge
    // joins the rectangles of every offset from the start to the end, one at a time, which
    // from INT_MIN to INT_MAX takes for ever.
    bool rangeExtents(QAccessibleInterface *object, const QDBusMessage &message,
                      const QDBusConnection &connection)
    {
        QAccessibleTextInterface *text = object->textInterface();
        if (!text)
            return refuse(message, connection, QDBusError::UnknownInterface,
                          QStringLiteral("The object has no text"));
        QVariantList arguments = message.arguments();
        const auto [start, end] = widgets::accessible::guardedRange(
            arguments.at(0).toInt(), arguments.at(1).toInt(), text->characterCount());
        arguments[0] = start;
        arguments[1] = end;
        return passOn(message, arguments, connection);
    }

    // EditableText.InsertText of the text's first length characters, passed on with a length
    // of the text: the bridge makes the text that long, filled up with zeros, and a length of
    // INT_MAX takes gigabytes and seconds.
    bool insertText(const QDBusMessage &message, const QDBusConnection &connection)
    {
        QVariantList arguments = message.arguments();
        arguments[2] = widgets::accessible::guardedInsertLength(
            arguments.at(2).toInt(), int(arguments.at(1).toString().size()));
        return passOn(message, arguments, connection);
    }

    // The bridge reads a call's arguments and answers the call itself: a copy with other
    // arguments is answered as the call.
    bool passOn(const QDBusMessage &message, const QVariantList &arguments,
                const QDBusConnection &connection)
    {
        QDBusMessage copy = message;
        copy.setArguments(arguments);
        return bridge->handleMessage(copy, connection);
    }

    static bool refuse(const QDBusMessage &message, const QDBusConnection &connection,
                       QDBusError::ErrorType error, const QString &text)
    {
        connection.send(message.createErrorReply(error, text));
        return true;
    }

    QDBusVirtualObject *const bridge;
    QHash<QString, Interfaces> introspections;
};

// Puts the guard in the place of the bridge's handler, once the bridge has registered it.
void guardBridge()
{
    QDBusConnection bus(bridgeConnection);
    if (!bus.isConnected())
        return;
    auto *bridge = qobject_cast<QDBusVirtualObject *>(bus.objectRegisteredAt(objectsPath));
    if (!bridge || dynamic_cast<BusGuard *>(bridge))
        return;
    qDBusRegisterMetaType<BoundedRange>();
    qDBusRegisterMetaType<QList<BoundedRange>>();
    auto *guard = new BusGuard(bridge);
    bus.unregisterObject(objectsPath);
    if (!bus.registerVirtualObject(objectsPath, guard, QDBusConnection::SubPath)) {
        bus.registerVirtualObject(objectsPath, bridge, QDBusConnection::SubPath);
        delete guard;
    }
}

class BridgeActivation : public QAccessible::ActivationObserver
{
public:
    void accessibilityActiveChanged(bool active) override
    {
        // The bridge tells its observers that it is active first, and registers its handler
        // after that, in the same call: the guard takes the handler's place once it is done,
        // before the bus can deliver any call to it.
        if (active)
            QMetaObject::invokeMethod(qApp, guardBridge, Qt::QueuedConnection);
    }
};

} // namespace

namespace widgets::accessible {

void guardAccessibilityBus()
{
    if (!bridgeReadsMissingArguments())
        return;
    static BridgeActivation activation;
    QAccessible::installActivationObserver(&activation);
    if (QAccessible::isActive())
        guardBridge();
}

} // namespace widgets::accessible
