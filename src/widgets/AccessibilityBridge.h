// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once
// Qt's AT-SPI bridge as the guard of the accessibility bus (AccessibilityBusGuard_unix.cpp)
// reads it (AccessibilityBridge_unix.cpp): what the bridge serves of each interface of an
// object, by the object's introspection, and the object at a path.

#include <QHash>
#include <QString>
#include <QStringList>

class QAccessibleInterface;

namespace widgets::accessible::bridge {

/// What the bridge serves of one interface, as its introspection declares it.
struct Interface
{
    QHash<QString, QString> methods; // each method's signature of the arguments it takes
    QStringList properties;          // in the order declared
    QStringList writable;
};
using Interfaces = QHash<QString, Interface>;

/// The interfaces an introspection declares, by their names; none where it cannot be read.
Interfaces readIntrospection(const QString &xml);

/// The object at a path, found as the bridge finds it.
QAccessibleInterface *objectAt(const QString &path);

} // namespace widgets::accessible::bridge
