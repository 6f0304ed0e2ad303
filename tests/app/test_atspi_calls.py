#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""No AT-SPI client can end the program: calls with missing and wrong arguments are answered.

    test_atspi_calls.py [VELMORA] [unittest arguments]

A client on the accessibility bus (D-Bus itself, as zbus-based readers and tools are, not
libatspi) walks every accessible object of the running program, reads what each one serves
from its introspection, and calls every method of every interface it lists, and
org.freedesktop.DBus.Properties, with arguments missing, of other types and one too many; the
methods of the interfaces it does not list; and calls to objects that are not there. Every call
must be answered by the program itself (an error, from it and not from the bus) and the program
must still run after it. GetAll answers each interface's properties as Get does. The Text calls
of the run around an offset are answered at every offset, in the text, at its end, past it and
before it, of every boundary kind; GetRangeExtents of any range; InsertText of any length;
GetBoundedRanges with an empty list.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402
import xml.etree.ElementTree as ElementTree  # noqa: E402

BUS = "org.freedesktop.DBus"
PROPERTIES = "org.freedesktop.DBus.Properties"
ACCESSIBLE = "org.a11y.atspi.Accessible"
VALUE = "org.a11y.atspi.Value"
TEXT = "org.a11y.atspi.Text"
OBJECTS = "/org/a11y/atspi/accessible"
ROOT = OBJECTS + "/root"
# Milliseconds a call may take on a loaded machine; the program answers in far less.
CALL_TIMEOUT = int(va.DEFAULT_TIMEOUT * 1000)


def string(text):
    return GLib.Variant("s", text)


def split_signature(signature):
    """The complete types of a D-Bus signature, in order: "ia(so)" gives "i", "a(so)"."""
    types = []
    start = 0
    while start < len(signature):
        end = start
        while signature[end] == "a":
            end += 1
        if signature[end] in "({":
            depth = 0
            while True:
                depth += {"(": 1, "{": 1, ")": -1, "}": -1}.get(signature[end], 0)
                if depth == 0:
                    break
                end += 1
        types.append(signature[start:end + 1])
        start = end + 1
    return types


def sample(code):
    """A value of that type (a D-Bus type): zero, empty or the like."""
    basic = {"b": False, "y": 0, "n": 0, "q": 0, "i": 0, "u": 0, "x": 0, "t": 0, "h": 0,
             "d": 0.0, "s": "", "o": "/", "g": ""}
    if code in basic:
        return GLib.Variant(code, basic[code])
    if code == "v":
        return GLib.Variant("v", string(""))
    if code.startswith("a"):
        return GLib.Variant.new_array(GLib.VariantType.new(code[1:]), [])
    return GLib.Variant.new_tuple(*[sample(item) for item in split_signature(code[1:-1])])


def other_type(code):
    """A value of another type than code."""
    return GLib.Variant("i", 7) if code == "s" else string("x")


def wrong_arguments(signature):
    """(what, arguments) for calls of a method taking signature: arguments missing, of other
    types, and one too many."""
    types = split_signature(signature)
    right = [sample(t) for t in types]
    cases = []
    if types:
        cases.append(("no arguments", []))
        cases.append(("every argument of another type", [other_type(t) for t in types]))
    if len(types) > 1:
        cases.append(("the last argument missing", right[:-1]))
        cases.append(("the first argument of another type", [other_type(types[0])] + right[1:]))
    cases.append(("one argument too many", right + [string("x")]))
    return cases


class Served:
    """What an object's introspection declares: {interface: ({method: signature in},
    [property], [writable property])}."""

    def __init__(self, xml):
        self.interfaces = {}
        for interface in ElementTree.fromstring(xml).iter("interface"):
            methods = {}
            for method in interface.iter("method"):
                methods[method.get("name")] = "".join(
                    arg.get("type") for arg in method.iter("arg")
                    if arg.get("direction", "in") == "in")
            properties = [p.get("name") for p in interface.iter("property")]
            writable = [p.get("name") for p in interface.iter("property")
                        if "write" in p.get("access", "")]
            self.interfaces[interface.get("name")] = (methods, properties, writable)

    def atspi(self):
        return {name: served for name, served in self.interfaces.items()
                if name.startswith("org.a11y.atspi.")}


class AccessibilityBus:
    """A client of the session's accessibility bus, calling the program of one process."""

    def __init__(self, process):
        self.process = process
        session = Gio.bus_get_sync(Gio.BusType.SESSION)
        address = session.call_sync("org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus",
                                    "GetAddress", None, GLib.VariantType("(s)"),
                                    Gio.DBusCallFlags.NONE, CALL_TIMEOUT).unpack()[0]
        self.bus = Gio.DBusConnection.new_for_address_sync(
            address, Gio.DBusConnectionFlags.AUTHENTICATION_CLIENT
            | Gio.DBusConnectionFlags.MESSAGE_BUS_CONNECTION)
        self.name = va.wait_for(self._program_name, what="the program's name on the bus")

    def close(self):
        self.bus.close_sync()

    def _program_name(self):
        names = self.bus.call_sync(BUS, "/org/freedesktop/DBus", BUS, "ListNames", None, None,
                                   Gio.DBusCallFlags.NONE, CALL_TIMEOUT).unpack()[0]
        for name in names:
            if not name.startswith(":"):
                continue
            try:
                pid = self.bus.call_sync(BUS, "/org/freedesktop/DBus", BUS,
                                         "GetConnectionUnixProcessID", GLib.Variant("(s)", (name,)),
                                         None, Gio.DBusCallFlags.NONE, CALL_TIMEOUT).unpack()[0]
            except GLib.Error:
                continue  # gone meanwhile
            if pid == self.process.pid:
                return name
        return None

    def call(self, path, interface, member, arguments=()):
        """The reply (a Gio.DBusMessage) to the call; raises if it does not come in time."""
        message = Gio.DBusMessage.new_method_call(self.name, path, interface, member)
        if arguments:
            message.set_body(GLib.Variant.new_tuple(*arguments))
        reply, _ = self.bus.send_message_with_reply_sync(
            message, Gio.DBusSendMessageFlags.NONE, CALL_TIMEOUT, None)
        return reply

    def value(self, path, interface, member, arguments=()):
        """The unpacked body of a successful call's reply."""
        reply = self.call(path, interface, member, arguments)
        if reply.get_message_type() != Gio.DBusMessageType.METHOD_RETURN:
            raise AssertionError(f"{path} {interface}.{member}: {reply.get_error_name()} "
                                 f"{reply.get_body()}")
        body = reply.get_body()
        return body.unpack() if body is not None else ()

    def walk(self):
        """{path: Served} of every accessible object of the program, from the root down."""
        objects = {}
        todo = [ROOT]
        while todo:
            path = todo.pop()
            if path in objects:
                continue
            (xml,) = self.value(path, "org.freedesktop.DBus.Introspectable", "Introspect")
            objects[path] = Served(xml)
            (children,) = self.value(path, ACCESSIBLE, "GetChildren")
            todo.extend(child for name, child in children if name == self.name)
        return objects


def describe(path, interface, member, arguments):
    shown = ", ".join(str(a) for a in arguments)
    return f"{interface or '(no interface)'}.{member}({shown}) on {path}"


class AtspiCalls(va.AppTestCase):

    def setUp(self):
        super().setUp()
        self.client = AccessibilityBus(self.velmora.process)
        self.addCleanup(self.client.close)
        self.objects = self.client.walk()
        # The window's controls are all there: the walk reached them.
        self.assertGreater(len(self.objects), 40, "accessible objects found")

    def assertAnswered(self, path, interface, member, arguments, error=True):
        """Makes the call: the program itself answers it (with an error if error) and still
        runs after it."""
        what = describe(path, interface, member, arguments)
        try:
            reply = self.client.call(path, interface, member, arguments)
        except GLib.Error as failure:
            self.fail(f"no answer to {what}: {failure.message}")
        if self.velmora.process.poll() is not None:
            self.fail(f"the program ended (code {self.velmora.process.returncode}) on {what}")
        if reply.get_sender() != self.client.name:
            self.fail(f"the bus, not the program, answered {what}: {reply.get_error_name()} "
                      f"{reply.get_body()}")
        if error and reply.get_message_type() != Gio.DBusMessageType.ERROR:
            self.fail(f"{what} was answered as a right call: {reply.get_body()}")
        return reply

    def assertStillAnswering(self, path):
        (name,) = self.client.value(path, PROPERTIES, "Get", [string(ACCESSIBLE), string("Name")])
        self.assertIsInstance(name, str)

    def test_get_all_answers_each_interface_as_get_does(self):
        for path, served in self.objects.items():
            for interface, (_, properties, _) in served.atspi().items():
                # Every object's locale is the program's, Persian, which Qt's bridge does not
                # declare.
                if interface == ACCESSIBLE:
                    properties = [*properties, "Locale"]
                    (locale,) = self.client.value(path, PROPERTIES, "Get",
                                                  [string(interface), string("Locale")])
                    self.assertEqual(locale, "fa_IR", f"the locale of {path}")
                (values,) = self.client.value(path, PROPERTIES, "GetAll", [string(interface)])
                expected = {p: self.client.value(path, PROPERTIES, "Get",
                                                 [string(interface), string(p)])[0]
                            for p in properties}
                self.assertEqual(values, expected, f"GetAll({interface}) on {path}")
        # The application's locale, as a reader asks it, is the objects' too.
        (locale,) = self.client.value(ROOT, "org.a11y.atspi.Application", "GetLocale",
                                      [GLib.Variant("u", 0)])
        self.assertEqual(locale, "fa_IR", "the application's locale")
        # The root's application interface, and a field's text and value, among them.
        interfaces = {i for served in self.objects.values() for i in served.atspi()}
        self.assertLessEqual({ACCESSIBLE, "org.a11y.atspi.Application", "org.a11y.atspi.Text",
                              VALUE, "org.a11y.atspi.Action"}, interfaces)
        # The program still ends as it should (in the sanitised build: nothing leaked).
        self.velmora.press(va.Role.PUSH_BUTTON, "بستن")
        self.assertEqual(self.velmora.wait_exit(), 0)

    def test_methods_with_missing_or_wrong_arguments_are_refused(self):
        for path, served in self.objects.items():
            for interface, (methods, _, _) in served.atspi().items():
                for member, signature in methods.items():
                    for _, arguments in wrong_arguments(signature):
                        self.assertAnswered(path, interface, member, arguments)
            self.assertStillAnswering(path)

    def test_properties_with_missing_or_wrong_arguments_are_refused(self):
        for path, served in self.objects.items():
            calls = [("Get", []), ("Get", [string(ACCESSIBLE)]),
                     ("Get", [GLib.Variant("i", 0), GLib.Variant("i", 0)]),
                     ("Get", [string(ACCESSIBLE), string("Name"), string("x")]),
                     ("Get", [string("org.a11y.atspi.Nothing"), string("Name")]),
                     ("Set", []), ("Set", [string(ACCESSIBLE), string("Name")]),
                     ("Set", [string(ACCESSIBLE), string("Name"), string("x")]),
                     ("GetAll", []), ("GetAll", [GLib.Variant("i", 0)]),
                     ("GetAll", [string(ACCESSIBLE), string("x")]),
                     ("GetAll", [string("")]), ("GetAll", [string("org.a11y.atspi.Nothing")]),
                     ("Frobnicate", [string(ACCESSIBLE)])]
            anything = GLib.Variant("v", GLib.Variant("i", 0))
            for interface, (methods, properties, writable) in served.atspi().items():
                named = string(interface)
                calls.append(("Get", [named, string("Nothing")]))
                calls.append(("Set", [named, string("Nothing"), anything]))
                calls += [("Set", [named, string(p), anything])
                          for p in properties if p not in writable]
                # Qt's bridge reads Get and Set of a name as a call of Get or Set with that
                # name: the methods must not be reached that way.
                for member in methods:
                    if member[3:] in properties:
                        continue
                    if member.startswith("Get"):
                        calls.append(("Get", [named, string(member[3:])]))
                    elif member.startswith("Set"):
                        calls.append(("Set", [named, string(member[3:]), anything]))
            for member, arguments in calls:
                self.assertAnswered(path, PROPERTIES, member, arguments)
            self.assertStillAnswering(path)

    def test_interfaces_an_object_does_not_list_are_refused(self):
        known = {}
        for served in self.objects.values():
            known.update(served.atspi())
        for path, served in self.objects.items():
            for interface, (methods, properties, _) in known.items():
                if interface in served.atspi():
                    continue
                for member, signature in methods.items():
                    arguments = [sample(t) for t in split_signature(signature)]
                    self.assertAnswered(path, interface, member, arguments)
                for p in properties:
                    self.assertAnswered(path, PROPERTIES, "Get", [string(interface), string(p)])
                self.assertAnswered(path, PROPERTIES, "GetAll", [string(interface)])
            self.assertStillAnswering(path)

    def test_calls_without_an_interface_or_to_no_object_are_answered(self):
        # Objects that are not there: the subtree's own node, an id never given, no number.
        absent = [OBJECTS, OBJECTS + "/1", OBJECTS + "/4294967295", OBJECTS + "/root1",
                  OBJECTS + "/x", OBJECTS + "/root/x"]
        calls = [(PROPERTIES, "Get", []), (PROPERTIES, "GetAll", []),
                 (PROPERTIES, "GetAll", [string(ACCESSIBLE)]),
                 (ACCESSIBLE, "GetChildAtIndex", []), (ACCESSIBLE, "GetChildren", [])]
        for path in absent:
            for interface, member, arguments in calls:
                self.assertAnswered(path, interface, member, arguments)
        # Calls without an interface, and the standard interfaces with wrong arguments: the
        # program answers each (Introspect rightly), and lives on.
        for path in (ROOT, *list(self.objects)[1:3]):
            for member in ("Get", "Set", "GetAll", "GetChildAtIndex", "DoAction",
                           "SetTextContents", "Introspect"):
                self.assertAnswered(path, None, member, [], error=False)
            self.assertAnswered(path, "org.freedesktop.DBus.Introspectable", "Introspect",
                                [string("x")])
            self.assertAnswered(path, "org.freedesktop.DBus.Peer", "Ping", [string("x")],
                                error=False)
            self.assertStillAnswering(path)

    def test_text_around_any_offset_ranges_and_bounded_ranges_are_answered(self):
        # Qt's search for the word or sentence at the end of a text never ended, nor did its
        # extents of a range from INT_MIN to INT_MAX, and its answer to GetBoundedRanges was
        # never sent: each call must be answered in the call's time.
        texts = [path for path, served in self.objects.items() if TEXT in served.atspi()]
        self.assertGreaterEqual(len(texts), 3, "the fields' texts")
        for path in texts:
            (length,) = self.client.value(path, PROPERTIES, "Get",
                                          [string(TEXT), string("CharacterCount")])
            offsets = sorted({-2**31, -2, -1, 0, 1, length - 1, length, length + 1, 2**31 - 1})
            for member in ("GetTextBeforeOffset", "GetTextAtOffset", "GetTextAfterOffset"):
                for kind in range(7):  # CHAR to LINE_END
                    for offset in offsets:
                        arguments = [GLib.Variant("i", offset), GLib.Variant("u", kind)]
                        reply = self.assertAnswered(path, TEXT, member, arguments, error=False)
                        what = describe(path, TEXT, member, arguments)
                        self.assertEqual(reply.get_message_type(),
                                         Gio.DBusMessageType.METHOD_RETURN,
                                         f"{what}: {reply.get_error_name()}")
                        text, start, end = reply.get_body().unpack()
                        if 0 <= offset < length:
                            continue  # Qt's own answer, as readers have always heard it
                        # Outside the text the run is the text's own, and empty off its ends.
                        (whole,) = self.client.value(path, TEXT, "GetText",
                                                     [GLib.Variant("i", 0), GLib.Variant("i", -1)])
                        self.assertTrue(0 <= start <= end <= length, f"{what}: {start}, {end}")
                        self.assertEqual(text, whole[start:end], what)
                        if offset < 0 or offset > length:
                            self.assertEqual(start, end, what)
                # Kinds the interface does not have are refused.
                for kind in (7, 2**32 - 1):
                    self.assertAnswered(path, TEXT, member,
                                        [GLib.Variant("i", 0), GLib.Variant("u", kind)])
            # Qt's bridge joins the rectangle of every offset of the range, one at a time.
            for start, end in ((-2**31, 2**31 - 1), (0, 2**31 - 1), (-2**31, -1), (2, 1)):
                arguments = [GLib.Variant("i", start), GLib.Variant("i", end),
                             GLib.Variant("u", 0)]
                self.assertAnswered(path, TEXT, "GetRangeExtents", arguments, error=False)
            arguments = [GLib.Variant("i", n) for n in (0, 0, 2000, 2000)] + [
                GLib.Variant("u", n) for n in (0, 0, 0)]
            reply = self.assertAnswered(path, TEXT, "GetBoundedRanges", arguments, error=False)
            self.assertEqual(reply.get_message_type(), Gio.DBusMessageType.METHOD_RETURN,
                             f"GetBoundedRanges on {path}: {reply.get_error_name()}")
            self.assertEqual(reply.get_signature(), "a(iisv)")
            self.assertEqual(reply.get_body().unpack(), ([],))
        # InsertText of the first length characters of a text: Qt's bridge made a text of that
        # length, filled up with zeros (gigabytes of it for INT_MAX).
        (month,) = [path for path in texts if self.client.value(
            path, PROPERTIES, "Get", [string(ACCESSIBLE), string("Name")])[0] == "ماه"]
        self.assertAnswered(month, "org.a11y.atspi.EditableText", "InsertText",
                            [GLib.Variant("i", 0), string("1"), GLib.Variant("i", 2**31 - 1)],
                            error=False)
        month_field = self.velmora.field("ماه")
        va.wait_for(lambda: va.text_of(month_field) == "11", what="the month to read 11")
        # The year field, 1300, at its end: no character, but the word and the line it closes.
        (year,) = [path for path in texts if self.client.value(
            path, PROPERTIES, "Get", [string(ACCESSIBLE), string("Name")])[0] == "سال"]
        for offset, kind, expected in ((4, 0, ("", 4, 4)), (4, 1, ("1300", 0, 4)),
                                       (4, 3, ("1300", 0, 4)), (4, 5, ("1300", 0, 4)),
                                       (5, 1, ("", 4, 4)), (-1, 1, ("", 0, 0))):
            self.assertEqual(self.client.value(year, TEXT, "GetTextAtOffset",
                                               [GLib.Variant("i", offset),
                                                GLib.Variant("u", kind)]),
                             expected, f"GetTextAtOffset({offset}, {kind}) of the year")

    def test_set_current_value_sets_a_field(self):
        # The one call the guard answers itself besides GetAll: Value's SetCurrentValue, which
        # Qt's bridge serves only as the property's setter.
        year = self.velmora.field("سال")
        paths = [path for path, served in self.objects.items() if VALUE in served.atspi()
                 and self.client.value(path, PROPERTIES, "Get",
                                       [string(ACCESSIBLE), string("Name")])[0] == "سال"]
        self.assertEqual(len(paths), 1, "one year field")
        self.client.value(paths[0], VALUE, "SetCurrentValue", [GLib.Variant("d", 1390.0)])
        va.wait_for(lambda: va.text_of(year) == "1390", what="the year to read 1390")
        self.client.value(paths[0], PROPERTIES, "Set",
                          [string(VALUE), string("CurrentValue"),
                           GLib.Variant("v", GLib.Variant("d", 1391.0))])
        va.wait_for(lambda: va.text_of(year) == "1391", what="the year to read 1391")
        (value,) = self.client.value(paths[0], PROPERTIES, "Get",
                                     [string(VALUE), string("CurrentValue")])
        self.assertEqual(value, 1391.0)


if __name__ == "__main__":
    va.main()
