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
// The range of Qt versions is where that handler was read: Qt 6.4.2 (Debian 12's, where GetAll
// and a missing argument were seen to end the program) and Qt 6.8.2 (Debian 13's: the same
// connection name, path and order of activation and registration, a handler that reads the
// arguments in the same way, GetInterfaces its one undeclared method and SetCurrentValue its one
// method read as a setter, as in 6.4.2); the versions between are taken to be alike. On other
// versions nothing is done until their handler has been read: an AT-SPI client that calls every
// method with missing and wrong arguments (the app test of these calls) shows whether it still
// ends the program.

#include "AccessibleParts.h"

#include <QtGlobal>

#ifdef Q_OS_WIN

// Windows' screen readers meet Qt through UI Automation, which has no such bus to guard.
namespace widgets::accessible {
void guardAccessibilityBus() {}
} // namespace widgets::accessible

#else

#include <QAccessible>
#include <QCoreApplication>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QHash>
#include <QLibraryInfo>
#include <QLocale>
#include <QStringList>
#include <QVariantMap>
#include <QVersionNumber>
#include <QXmlStreamReader>

namespace {

constexpr QLatin1String bridgeConnection("a11y");
constexpr QLatin1String objectsPath("/org/a11y/atspi/accessible");
constexpr QLatin1String objectPrefix("/org/a11y/atspi/accessible/");
constexpr QLatin1String rootPath("/org/a11y/atspi/accessible/root");
constexpr QLatin1String atspiPrefix("org.a11y.atspi.");
constexpr QLatin1String propertiesInterface("org.freedesktop.DBus.Properties");
constexpr QLatin1String atspiAccessible("org.a11y.atspi.Accessible");
constexpr QLatin1String atspiValue("org.a11y.atspi.Value");
// The Accessible interface's Locale, which Qt's bridge does not serve: every object has the
// application's (QLocale's default), as a reader asks it to choose its voice's language.
constexpr QLatin1String locale("Locale");

bool bridgeReadsMissingArguments()
{
    const QVersionNumber qt = QLibraryInfo::version();
    return qt >= QVersionNumber(6, 4) && qt < QVersionNumber(6, 9);
}

// What the bridge serves of one interface, as its introspection declares it.
struct Interface
{
    QHash<QString, QString> methods; // each method's signature of the arguments it takes
    QStringList properties;          // in the order declared
    QStringList writable;
};
using Interfaces = QHash<QString, Interface>;

Interfaces readIntrospection(const QString &xml)
{
    Interfaces interfaces;
    // The bridge's introspection is a run of <interface> elements, without a root.
    QXmlStreamReader reader(QLatin1String("<node>") + xml + QLatin1String("</node>"));
    QString interface;
    QString method;
    while (reader.readNext() != QXmlStreamReader::Invalid && !reader.atEnd()) {
        if (!reader.isStartElement())
            continue;
        const QXmlStreamAttributes attributes = reader.attributes();
        const QString name = attributes.value(QLatin1String("name")).toString();
        const QStringView element = reader.name();
        if (element == u"interface") {
            interface = name;
            interfaces[interface];
            method.clear();
        } else if (interface.isEmpty()) {
            continue;
        } else if (element == u"method") {
            method = name;
            interfaces[interface].methods[method];
        } else if (element == u"arg") {
            if (!method.isEmpty() && attributes.value(QLatin1String("direction")) != u"out")
                interfaces[interface].methods[method] += attributes.value(QLatin1String("type"));
        } else {
            method.clear();
            if (element == u"property") {
                Interface &served = interfaces[interface];
                served.properties.append(name);
                if (attributes.value(QLatin1String("access")).contains(u"write"))
                    served.writable.append(name);
            }
        }
    }
    // An introspection that cannot be read declares nothing: every call is refused.
    return reader.hasError() ? Interfaces() : interfaces;
}

// The object at a path, found as the bridge finds it.
QAccessibleInterface *objectAt(const QString &path)
{
    if (path == rootPath)
        return QAccessible::queryAccessibleInterface(qApp);
    if (!path.startsWith(objectPrefix))
        return nullptr;
    bool number = false;
    const QAccessible::Id id = QStringView(path).mid(objectPrefix.size()).toUInt(&number);
    return number ? QAccessible::accessibleInterface(id) : nullptr;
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

#endif
