// SPDX-License-Identifier: GPL-3.0-or-later
// What the guard of the accessibility bus reads of Qt's AT-SPI bridge: the interfaces, methods
// and properties an object's introspection declares, and the object at a path.
#include "AccessibilityBridge.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QXmlStreamReader>

namespace widgets::accessible::bridge {

namespace {

constexpr QLatin1String objectPrefix("/org/a11y/atspi/accessible/");
constexpr QLatin1String rootPath("/org/a11y/atspi/accessible/root");

} // namespace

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

} // namespace widgets::accessible::bridge
