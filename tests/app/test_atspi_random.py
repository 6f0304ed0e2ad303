#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""No screen reader's call freezes the program: two minutes of random calls while keys are typed.

    test_atspi_random.py [VELMORA] [unittest arguments]

A client on the accessibility bus (D-Bus itself, as in test_atspi_calls.py) calls, one after
the other, random methods of the interfaces that random objects of the program's tree list
(Accessible, Component, Text, EditableText, Value, Action, Selection, Application), and
Properties Get and GetAll, with random arguments of their types: offsets in the text and out
of it, every boundary kind and granularity and some that are none, coordinates in the window
and out of it, indices in range and out of it, short texts of digits and letters. Now and then
xdotool types a key into the fields (digits, BackSpace, arrows, Tab, Return, Ctrl+digit for a
mode). After every call the program must still answer: Get of the root's name, each try given
a second, tried again until it has answered nothing for FROZEN seconds, so that a busy machine
is not taken for a frozen program. A call that gets no answer in its own (long) time while the
program answers others was dropped, which fails the test too.

The run is seeded; the seed is printed first, and VELMORA_ATSPI_SEED=N repeats it (the program's
own timing aside). VELMORA_ATSPI_SECONDS sets its length (120).
"""

import collections
import os
import random
import subprocess
import sys
import time
import xml.etree.ElementTree as ElementTree

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import test_atspi_calls as calls  # noqa: E402
import velmora_app as va  # noqa: E402
from gi.repository import Gio, GLib  # noqa: E402

SECONDS = float(os.environ.get("VELMORA_ATSPI_SECONDS", "120"))
# A try of the liveness call, in milliseconds; the program answers it in far less.
PROBE_TIMEOUT = 1000
# How long the program may answer nothing before it counts as frozen, in seconds. A freeze
# (the 100 % CPU loop this test was written for) lasts for ever; a loaded machine answers late,
# but within seconds.
FROZEN = 20.0
# Controls whose action or focus would end the run: close ends the program, minimise leaves a
# window no window manager restores, and help opens a box that waits for a person.
UNTOUCHED = {"بستن", "کوچک کردن", "راهنما"}
KEYS = [*"0123456789", "BackSpace", "Delete", "Left", "Right", "Home", "End", "Up", "Down",
        "Tab", "shift+Tab", "Return", "ctrl+a", *[f"ctrl+{n}" for n in range(10)]]
CHARACTERS = "0123456789۰۱۳۹ ab."


class Methods:
    """What an object's introspection declares, with the arguments' names:
    {interface: {method: [(name, type)]}}."""

    def __init__(self, xml):
        self.interfaces = {}
        for interface in ElementTree.fromstring(xml).iter("interface"):
            name = interface.get("name")
            if not name.startswith("org.a11y.atspi."):
                continue
            self.interfaces[name] = {
                method.get("name"): [(arg.get("name") or "", arg.get("type"))
                                     for arg in method.iter("arg")
                                     if arg.get("direction", "in") == "in"]
                for method in interface.iter("method")}
            self.interfaces[name][None] = [p.get("name") for p in interface.iter("property")]


class RandomClient(va.AppTestCase):

    def setUp(self):
        super().setUp()
        seed = int(os.environ.get("VELMORA_ATSPI_SEED") or random.SystemRandom().randrange(2**32))
        print(f"\nseed {seed} (VELMORA_ATSPI_SEED={seed} repeats this run)", file=sys.stderr,
              flush=True)
        self.seed = seed
        self.random = random.Random(seed)
        self.client = calls.AccessibilityBus(self.velmora.process)
        self.addCleanup(self.client.close)
        self.last = collections.deque(maxlen=8)  # the calls made last, for a failure's message
        self.window = va.extents(self.velmora.window)

    # --- the tree -------------------------------------------------------------------------

    def walk(self):
        """{path: (Methods, name)} of the objects reachable now; objects that go away during
        the walk (rows renewed, a page hidden) are left out."""
        objects = {}
        todo = [calls.ROOT]
        while todo:
            path = todo.pop()
            if path in objects:
                continue
            try:
                (xml,) = self.client.value(path, "org.freedesktop.DBus.Introspectable",
                                           "Introspect")
                (name,) = self.client.value(path, calls.PROPERTIES, "Get",
                                            [calls.string(calls.ACCESSIBLE), calls.string("Name")])
                (children,) = self.client.value(path, calls.ACCESSIBLE, "GetChildren")
            except (AssertionError, GLib.Error):
                continue
            objects[path] = (Methods(xml), name)
            todo.extend(child for bus_name, child in children if bus_name == self.client.name)
        return objects

    # --- random arguments -----------------------------------------------------------------

    def integer(self, name, length):
        """A random int for an argument of that name, on an object of a text of that length
        (None: no text)."""
        r = self.random
        if length is not None and ("ffset" in name or "Pos" in name or name == "position"):
            # The text's edges, where Qt's own search went wrong, and around them.
            return r.choice([-1, 0, length - 1, length, length + 1, r.randint(-3, length + 3),
                             -2**31, 2**31 - 1])
        if name in ("x", "y"):
            x, y, w, h = self.window
            low, size = (x, w) if name == "x" else (y, h)
            return r.choice([r.randint(low - 100, low + size + 100), r.randint(low, low + size),
                             r.randint(-10000, 10000), -2**31, 2**31 - 1, 0])
        if name in ("width", "height"):
            return r.choice([r.randint(0, 3000), r.randint(-100, 0), 2**31 - 1])
        return r.choice([r.randint(-3, 8), r.randint(-3, 8), r.randint(-1000, 1000),
                         -2**31, -1, 2**31 - 1])

    def unsigned(self, name):
        r = self.random
        if name in ("type", "granularity"):  # boundary kinds 0-6, granularities 0-4
            return r.choice([*range(8), 2**32 - 1])
        if "coord" in name.lower() or "clip" in name.lower():
            return r.choice([0, 1, 2, 3, 2**32 - 1])
        return r.choice([0, 1, 2, 5, r.randrange(2**32)])

    def text(self):
        return "".join(self.random.choice(CHARACTERS) for _ in range(self.random.randint(0, 8)))

    def argument(self, name, code, length):
        r = self.random
        if code == "i":
            return GLib.Variant("i", self.integer(name, length))
        if code == "u":
            return GLib.Variant("u", self.unsigned(name))
        if code == "d":
            return GLib.Variant("d", r.choice([r.uniform(-2000, 2000), float(r.randint(1290, 1400)),
                                               r.uniform(-1e6, 1e6)]))
        if code == "b":
            return GLib.Variant("b", r.random() < 0.5)
        if code == "s":
            return GLib.Variant("s", self.text())
        if code == "v":
            return GLib.Variant("v", GLib.Variant("s", self.text()))
        return calls.sample(code)

    def random_call(self, objects):
        """(path, interface, member, arguments) of a random call, or None for one not made."""
        r = self.random
        if r.random() < 0.02:  # an object that is not there
            return (f"{calls.OBJECTS}/{r.randrange(2**32)}", calls.ACCESSIBLE, "GetChildren", [])
        # An interface of those in the tree, then an object that has it: the few objects with
        # a text or a value are met as often as the many others.
        interface = r.choice(sorted({i for methods, _ in objects.values()
                                     for i in methods.interfaces}))
        path = r.choice(sorted(p for p, (methods, _) in objects.items()
                               if interface in methods.interfaces))
        methods, name = objects[path]
        declared = methods.interfaces[interface]
        properties = declared[None]
        if r.random() < 0.15:
            if properties and r.random() < 0.7:
                return (path, calls.PROPERTIES, "Get",
                        [calls.string(interface), calls.string(r.choice(properties))])
            return (path, calls.PROPERTIES, "GetAll", [calls.string(interface)])
        members = sorted(m for m in declared if m is not None)
        if not members:
            return None
        member = r.choice(members)
        touches = (interface.endswith(".Action") and member == "DoAction") or member == "GrabFocus"
        if touches and name in UNTOUCHED:
            return None
        length = None
        if calls.TEXT in methods.interfaces:
            try:
                (length,) = self.client.value(path, calls.PROPERTIES, "Get",
                                              [calls.string(calls.TEXT),
                                               calls.string("CharacterCount")])
            except (AssertionError, GLib.Error):
                length = 4  # gone meanwhile: the call is refused anyway
        return (path, interface, member,
                [self.argument(arg_name, code, length) for arg_name, code in declared[member]])

    # --- the checks -----------------------------------------------------------------------

    def failure(self, text):
        made = "\n  ".join(self.last)
        self.fail(f"{text} (seed {self.seed})\nthe last calls:\n  {made}")

    def answers(self):
        """Waits until the program answers the liveness call; fails once it has answered
        nothing for FROZEN seconds."""
        message = [calls.string(calls.ACCESSIBLE), calls.string("Name")]
        since = time.monotonic()
        while True:
            if self.velmora.process.poll() is not None:
                self.failure(f"the program ended (code {self.velmora.process.returncode})")
            request = Gio.DBusMessage.new_method_call(self.client.name, calls.ROOT,
                                                      calls.PROPERTIES, "Get")
            request.set_body(GLib.Variant.new_tuple(*message))
            try:
                reply, _ = self.client.bus.send_message_with_reply_sync(
                    request, Gio.DBusSendMessageFlags.NONE, PROBE_TIMEOUT, None)
                if reply.get_message_type() == Gio.DBusMessageType.METHOD_RETURN:
                    return
                self.failure(f"the root's name not read: {reply.get_error_name()}")
            except GLib.Error:
                pass  # late: tried again until FROZEN has passed
            if time.monotonic() - since > FROZEN:
                self.failure(f"the program answered nothing for {FROZEN:g} s")

    def make(self, path, interface, member, arguments):
        self.last.append(calls.describe(path, interface, member, arguments))
        try:
            reply = self.client.call(path, interface, member, arguments)
        except GLib.Error as error:
            # No answer in the call's own time: either the program is frozen, or, if it answers
            # the liveness call sent after this one, it never answers this one.
            self.answers()
            self.failure(f"no answer to the last call ({error.message}), though the program "
                         "answers others")
        if reply.get_sender() != self.client.name:
            self.answers()
            self.failure(f"the bus, not the program, answered the last call: "
                         f"{reply.get_error_name()}")
        self.answers()
        return reply.get_message_type() == Gio.DBusMessageType.METHOD_RETURN

    def test_random_calls_while_typing(self):
        v = self.velmora
        v.click_centre(v.field("سال"))
        va.wait_for(lambda: self.focused("سال"), what="the year field to take the focus")
        objects = self.walk()
        self.assertGreater(len(objects), 40, "accessible objects found")
        made = answered = typed = 0
        deadline = time.monotonic() + SECONDS
        while time.monotonic() < deadline:
            call = self.random_call(objects)
            if call is not None:
                answered += self.make(*call)
                made += 1
            if self.random.random() < 0.1:
                key = self.random.choice(KEYS)
                self.last.append(f"key {key}")
                subprocess.run(["xdotool", "key", key], check=True, timeout=va.DEFAULT_TIMEOUT)
                typed += 1
            # Modes and pages change the tree: it is walked again now and then.
            if made % 400 == 399:
                objects = self.walk() or objects
        print(f"{made} calls ({answered} answered as right calls, the others with errors), "
              f"{typed} keys", file=sys.stderr, flush=True)
        self.assertGreater(made, 100, "calls made")
        self.assertIsNone(v.process.poll(), "the program still runs")


if __name__ == "__main__":
    va.main()
