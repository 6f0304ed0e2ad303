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
// reply at all: the guard answers an empty list. GetTextAtOffset of a word or sentence reaches
// Qt's QAccessibleTextInterface::textAtOffset, which walks back from the offset to the item's
// start, and from there forward with QTextBoundaryFinder::toNextBoundary until that returns the
// text's length. At the end of the text (or at -1, which Qt reads as the end) the finder
// returns -1, and goes on returning it: the program hangs. So it does at the start of a text
// whose first position starts no item (" ab", "."), where the walk back ends at -1. The guard
// answers GetTextBeforeOffset, GetTextAtOffset and GetTextAfterOffset (and Qt 6.8's
// GetStringAtOffset, which reads the same textAtOffset by granularity) itself wherever the
// offset is not inside the text (negative, at the end or past it) and at such a start, finding
// the run by the Text interface's own rules (guardedTextRun), and refuses boundary kinds the
// interface does not have (the bridge reads them as CHAR). Inside the text, Qt's answers are
// left as they are: they are what readers have always heard. Two calls it passes on with
// numbers the bridge can bear: GetRangeExtents with its offsets in the text (the bridge joins
// the rectangle of each offset of the range, and from INT_MIN to INT_MAX that takes for ever),
// EditableText.InsertText with a length of at most the text's (the bridge makes the text that
// long, and INT_MAX takes gigabytes). tst_accessiblebusguard makes every call the guard leaves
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
#include <QTextBoundaryFinder>
#include <QVariantMap>
#include <QVersionNumber>
#include <QXmlStreamReader>
#include <QtGlobal>

#include <algorithm>

namespace {

// The Text interface's boundary kinds, by their numbers on the bus.
enum Boundary : quint32
{
    CharBoundary,
    WordStart,
    WordEnd,
    SentenceStart,
    SentenceEnd,
    LineStart,
    LineEnd,
    BoundaryKinds
};

bool endsItems(quint32 kind)
{
    return kind == WordEnd || kind == SentenceEnd || kind == LineEnd;
}

QTextBoundaryFinder::BoundaryType finderType(quint32 kind)
{
    if (kind == WordStart || kind == WordEnd)
        return QTextBoundaryFinder::Word;
    if (kind == SentenceStart || kind == SentenceEnd)
        return QTextBoundaryFinder::Sentence;
    return QTextBoundaryFinder::Grapheme;
}

// The offsets, in order, where the text's items of that kind begin (CHAR and the _START kinds)
// or end (the _END kinds): each character's, word's, sentence's start or end; a line starts
// at 0 and after each line feed, and ends at each line feed and at the text's end. Each step
// of the finder moves forward, and the last returns -1.
QList<int> itemEdges(const QString &text, quint32 kind)
{
    QList<int> edges;
    const int length = int(text.size());
    if (kind == LineStart || kind == LineEnd) {
        if (kind == LineStart)
            edges.append(0);
        for (int i = 0; i < length; ++i)
            if (text.at(i) == QChar::LineFeed)
                edges.append(kind == LineStart ? i + 1 : i);
        if (kind == LineEnd)
            edges.append(length);
        return edges;
    }
    const QTextBoundaryFinder::BoundaryReasons wanted =
        kind == CharBoundary ? QTextBoundaryFinder::BoundaryReasons()
        : endsItems(kind)    ? QTextBoundaryFinder::EndOfItem
                             : QTextBoundaryFinder::StartOfItem;
    QTextBoundaryFinder finder(finderType(kind), text);
    for (int position = 0; position >= 0; position = int(finder.toNextBoundary()))
        if (!wanted || (finder.boundaryReasons() & wanted))
            edges.append(position);
    return edges;
}

// The run around offset (0 to the text's length) by the Text interface's rules, from the
// edges of its items: the run at the offset goes from the last edge at or before it (before
// it, for the _END kinds) to the next edge after it (at or after it), or to the text's start
// and end where there is none; the run before it ends where that one starts, the run after it
// starts where that one ends. At the end of the text there is no character, but the last line
// and the last word and sentence are there.
widgets::accessible::TextRun runAround(widgets::accessible::TextAround call, const QString &text,
                                       int offset, quint32 kind)
{
    using widgets::accessible::TextAround;
    const QList<int> edges = itemEdges(text, kind);
    const int length = int(text.size());
    const bool ends = endsItems(kind);
    auto lastBefore = [&](int position, bool orAt) {
        int found = 0;
        for (int edge : edges)
            if (edge < position || (orAt && edge == position))
                found = edge;
        return found;
    };
    auto firstAfter = [&](int position, bool orAt) {
        for (int edge : edges)
            if (edge > position || (orAt && edge == position))
                return edge;
        return length;
    };
    int start = lastBefore(offset, !ends);
    int end = firstAfter(offset, ends);
    if (call == TextAround::Before) {
        end = start;
        start = lastBefore(end, false);
    } else if (call == TextAround::After) {
        start = end;
        end = firstAfter(start, false);
    }
    return {text.mid(start, end - start), start, end};
}

// Whether Qt's textAtOffset would walk back from offset out of the text, and then forward for
// ever: it stops going back at a position where an item starts or ends, or at the text's first
// position when it reaches it by a step back, but at none when it starts there.
bool qtWalksOutOfText(const QString &text, int offset, quint32 kind)
{
    if (offset != 0 || finderType(kind) == QTextBoundaryFinder::Grapheme)
        return false;
    const QTextBoundaryFinder finder(finderType(kind), text);
    return !(finder.boundaryReasons() &
             (QTextBoundaryFinder::StartOfItem | QTextBoundaryFinder::EndOfItem));
}

} // namespace

namespace widgets::accessible {

bool isTextBoundary(quint32 kind)
{
    return kind < BoundaryKinds;
}

std::optional<TextRun> guardedTextRun(TextAround call, const QString &text, int offset,
                                      quint32 kind)
{
    const int length = int(text.size());
    // Outside the text there is no run: an empty one at the nearest end.
    if (offset < 0)
        return TextRun{};
    if (offset > length)
        return TextRun{QString(), length, length};
    if (offset == length || (call == TextAround::At && qtWalksOutOfText(text, offset, kind)))
        return runAround(call, text, offset, kind);
    return std::nullopt;
}

std::optional<quint32> boundaryOfGranularity(quint32 granularity)
{
    static constexpr quint32 Boundaries[] = {CharBoundary, WordStart, SentenceStart, LineStart,
                                             LineStart};
    if (granularity >= std::size(Boundaries))
        return std::nullopt;
    return Boundaries[granularity];
}

std::pair<int, int> guardedRange(int start, int end, int length)
{
    return {std::clamp(start, 0, length), end == -1 ? end : std::clamp(end, 0, length)};
}

int guardedInsertLength(int length, int textLength)
{
    return length < 0 || length > textLength ? textLength : length;
}

} // namespace widgets::accessible

namespace {

constexpr QLatin1String bridgeConnection("a11y");
constexpr QLatin1String objectsPath("/org/a11y/atspi/accessible");
constexpr QLatin1String objectPrefix("/org/a11y/atspi/accessible/");
constexpr QLatin1String rootPath("/org/a11y/atspi/accessible/root");
constexpr QLatin1String atspiPrefix("org.a11y.atspi.");
constexpr QLatin1String propertiesInterface("org.freedesktop.DBus.Properties");
constexpr QLatin1String atspiAccessible("org.a11y.atspi.Accessible");
constexpr QLatin1String atspiValue("org.a11y.atspi.Value");
constexpr QLatin1String atspiText("org.a11y.atspi.Text");
constexpr QLatin1String atspiEditableText("org.a11y.atspi.EditableText");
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

// The Text calls of the run around an offset, by their names.
std::optional<widgets::accessible::TextAround> textAround(const QString &member)
{
    using widgets::accessible::TextAround;
    if (member == QLatin1String("GetTextBeforeOffset"))
        return TextAround::Before;
    if (member == QLatin1String("GetTextAtOffset"))
        return TextAround::At;
    if (member == QLatin1String("GetTextAfterOffset"))
        return TextAround::After;
    return std::nullopt;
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
            if (const auto call = textAround(member))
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
