# SPDX-License-Identifier: GPL-3.0-or-later
"""Velmora met from outside, as a screen reader and a person meet it.

`VelmoraApp` starts the built program (inside a session from velmora_session.py), finds
its application and window over AT-SPI, and offers what the tests need: elements found by
role and name, their text and states, actions, screen extents, and xdotool clicks and keys.
Every wait polls with a timeout; nothing sleeps for a fixed long time.
"""

import os
import re
import subprocess
import sys
import time
import unittest
import warnings

import gi

gi.require_version("Atspi", "2.0")
from gi.repository import Atspi, GLib  # noqa: E402

import velmora_session  # noqa: E402
# X's own view that the session's desktop reads too; the tests read it here.
from velmora_session import work_area, x_run  # noqa: E402,F401

Role = Atspi.Role

TITLE = "Velmora - Tarquil"
NO_AGE = "هنوز سنی وارد نشده است"
ELIGIBLE = "قادر به ثبت نام در این گروه می باشد"
WIDTH = 705

# The typical road: born 1390/05/20, the age and the rows of the mode آمادگی.
AGE = "5 سال و 1 ماه و 12 روز"
SHORT = "0 سال و 10 ماه و 19 روز کم دارد"
PREPARATORY = "آمادگی"
PREPARATORY_ROWS = [
    ("آسیب دیده شنوایی", ELIGIBLE),
    ("آسیب دیده بینایی", ELIGIBLE),
    ("معلول جسمی-حرکتی", ELIGIBLE),
    ("اختلال رفتاری-هیجانی", ELIGIBLE),
    ("طیف اتیسم با هوشبهر عادی", ELIGIBLE),
    ("چند معلولیتی با هوشبهر عادی", ELIGIBLE),
    ("کم توان دهنی", SHORT),
    ("چند معلولیتی با کم توان ذهنی", SHORT),
    ("طیف اتیسم با کم توان ذهنی", SHORT),
]

DEFAULT_EXECUTABLE = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..",
                                  "build-app", "src", "velmora")
DEFAULT_TIMEOUT = 10.0
POLL = 0.03


def pump():
    """Lets libatspi handle the events waiting for it (so nothing it caches goes stale)."""
    context = GLib.MainContext.default()
    while context.pending():
        context.iteration(False)


def wait_for(predicate, timeout=DEFAULT_TIMEOUT, what="condition"):
    """Polls predicate until it returns something true, and returns that; raises on timeout.

    An AT-SPI error while polling (an element going away, a reply too late) counts as
    'not yet'; the last one is reported if the time runs out.
    """
    deadline = time.monotonic() + timeout
    last_error = None
    while True:
        pump()
        try:
            result = predicate()
            if result:
                return result
        except GLib.Error as error:
            last_error = error
        if time.monotonic() >= deadline:
            detail = f" (last error: {last_error})" if last_error else ""
            raise AssertionError(f"timed out after {timeout:g} s waiting for {what}{detail}")
        time.sleep(POLL)


def children(accessible):
    count = accessible.get_child_count()
    result = []
    for i in range(count):
        child = accessible.get_child_at_index(i)
        if child is not None:
            result.append(child)
    return result


def descendants(accessible):
    stack = list(reversed(children(accessible)))
    while stack:
        node = stack.pop()
        yield node
        stack.extend(reversed(children(node)))


def role(accessible):
    """The role as its enum (Role.PUSH_BUTTON): the names differ between AT-SPI versions
    (at-spi2-core 2.56 calls a push button "button"), the values do not."""
    return accessible.get_role()


def role_name(accessible):
    """The role as AT-SPI names it, for messages."""
    return accessible.get_role_name()


def name(accessible):
    return accessible.get_name() or ""


def has_state(accessible, state):
    return accessible.get_state_set().contains(state)


def has_focus(accessible):
    """Whether the element has the focus now: libatspi keeps the states it read, and events
    update them late, so they are read anew."""
    accessible.clear_cache()
    return has_state(accessible, Atspi.StateType.FOCUSED)


def showing(accessible):
    return has_state(accessible, Atspi.StateType.SHOWING)


def checked(accessible):
    return has_state(accessible, Atspi.StateType.CHECKED)


def text_of(accessible):
    """The text of an element with a Text interface (a line edit's contents). Read through
    Atspi.Text: from at-spi2-core 2.56 on, Atspi.Accessible has a get_text() of its own."""
    return Atspi.Text.get_text(accessible, 0, Atspi.Text.get_character_count(accessible))


def extents(accessible):
    """(x, y, width, height) on the screen."""
    rect = accessible.get_extents(Atspi.CoordType.SCREEN)
    return rect.x, rect.y, rect.width, rect.height


def action_names(accessible):
    # atspi_action_get_action_name is marked deprecated, but its successor get_name is not
    # reachable from Python (Accessible.get_name hides it).
    with warnings.catch_warnings():
        warnings.simplefilter("ignore", DeprecationWarning)
        return [Atspi.Action.get_action_name(accessible, i)
                for i in range(accessible.get_n_actions())]


def do_action(accessible, action):
    names = action_names(accessible)
    if action not in names:
        raise AssertionError(f"{role_name(accessible)} {name(accessible)!r} has no action "
                             f"{action!r}; it has {names}")
    if not Atspi.Action.do_action(accessible, names.index(action)):
        raise AssertionError(f"action {action!r} on {name(accessible)!r} failed")


def describe(accessible, depth=0, lines=None):
    """The element's subtree as indented 'role "name" [states]' lines (for failure messages)."""
    if lines is None:
        lines = []
    states = [s.value_nick for s in accessible.get_state_set().get_states()
              if s in (Atspi.StateType.SHOWING, Atspi.StateType.CHECKED,
                       Atspi.StateType.FOCUSED, Atspi.StateType.ENABLED)]
    lines.append(f"{'  ' * depth}{role_name(accessible)} {name(accessible)!r} {states}")
    for child in children(accessible):
        describe(child, depth + 1, lines)
    return "\n".join(lines)


class VelmoraApp:
    """The running program: started by start(), ended by stop() (or the context manager)."""

    def __init__(self, executable, env=None, stderr=None):
        self.executable = executable
        self.env = env  # the program's environment (None: this process's)
        self.stderr = stderr  # where its standard error goes (None: this process's)
        self.process = None
        self.app = None
        self.window = None
        self._index = None
        self._index_fresh = False
        self._age_label = None
        self._result_area = None

    # --- life cycle -------------------------------------------------------------------------

    def start(self, timeout=DEFAULT_TIMEOUT):
        return self.launch().attach(timeout)

    def launch(self):
        """Starts the program without waiting for it (attach() waits), so several start at once."""
        self.process = velmora_session.start_process([self.executable], env=self.env,
                                                     stderr=self.stderr)
        return self

    def attach(self, timeout=DEFAULT_TIMEOUT):
        """Waits for the launched program's window on the accessibility bus, laid out."""
        try:
            self.app = wait_for(self._find_application, timeout,
                                f"the application of process {self.process.pid} on the "
                                "accessibility bus")
            # Nothing is cached for this application: every read asks the program.
            Atspi.Accessible.set_cache_mask(self.app, Atspi.Cache.NONE)
            self.window = wait_for(self._find_window, timeout, f"a window named {TITLE!r}")
            wait_for(lambda: self.window_size()[0] == WIDTH and self.rows(), timeout,
                     "the window to be laid out with its rows")
        except BaseException:
            self.stop()
            raise
        return self

    def _find_application(self):
        if self.process.poll() is not None:
            raise AssertionError(f"velmora exited early with code {self.process.returncode}")
        desktop = Atspi.get_desktop(0)
        for app in children(desktop):
            try:
                if app.get_process_id() == self.process.pid:
                    return app
            except GLib.Error:
                continue
        return None

    def _find_window(self):
        for window in children(self.app):
            if name(window) == TITLE and role(window) in (Role.FILLER, Role.FRAME, Role.WINDOW):
                return window
        return None

    def wait_exit(self, timeout=DEFAULT_TIMEOUT):
        """The exit code once the program has ended; raises if it still runs after timeout."""
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise AssertionError(f"velmora still runs {timeout:g} s later") from None

    def stop(self):
        velmora_session.end_process(self.process)

    def __enter__(self):
        return self.start()

    def __exit__(self, *exc):
        self.stop()
        return False

    # --- finding ----------------------------------------------------------------------------

    def find_all(self, role_name, element_name=None, root=None, only_showing=False):
        """The elements of that role (and name) under root (the window), in tree order.

        Every read goes to the program, so a walk of the whole window takes about half a
        second. Below the window, the walk is done once and kept as an index by role; the
        candidates' roles, names and states are read again on every call, and the index is
        rebuilt once when a named element is not among them.
        """
        if root is not None:
            nodes = descendants(root)
        else:
            nodes = self._indexed(role_name)
        found = []
        for node in nodes:
            try:
                if role(node) != role_name:
                    continue
                if element_name is not None and name(node) != element_name:
                    continue
                if only_showing and not showing(node):
                    continue
            except GLib.Error:
                continue
            found.append(node)
        if root is None and element_name is not None and not found and self._index_fresh is False:
            self._index = None
            return self.find_all(role_name, element_name, root, only_showing)
        return found

    def _indexed(self, role_name):
        if self._index is None:
            self._index = {}
            for node in descendants(self.window):
                self._index.setdefault(role(node), []).append(node)
            self._index_fresh = True
        else:
            self._index_fresh = False
        return self._index.get(role_name, [])

    def find(self, role_name, element_name=None, root=None, only_showing=False):
        """The one element of that role (and name); fails if there is none or several."""
        found = self.find_all(role_name, element_name, root, only_showing)
        if len(found) != 1:
            raise AssertionError(
                f"expected one {role_name} named {element_name!r}, found {len(found)}\n"
                + describe(root or self.window))
        return found[0]

    def tree(self):
        return describe(self.window)

    # --- the window's parts ------------------------------------------------------------------

    def window_size(self):
        return extents(self.window)[2:]

    def field(self, field_name):
        return self.find(Role.SPIN_BUTTON, field_name)

    def age_label(self):
        """The label in group "سن ثبت نام" (its name is the age, so it is found by place)."""
        if self._age_label is None:
            group = self.find(Role.FILLER, "سن ثبت نام")
            self._age_label = self.find(Role.LABEL, root=group)
        return self._age_label

    def age(self):
        return name(self.age_label())

    def result_area(self):
        """The list that holds the record rows: one list item each, read "title: status"."""
        if self._result_area is not None:
            return self._result_area
        for node in children(self.window):
            rows = children(node)
            if role(node) == Role.LIST and rows and all(
                    role(row) == Role.LIST_ITEM and row.get_child_count() == 0
                    and ": " in name(row) for row in rows):
                self._result_area = node
                return node
        raise AssertionError("no result area (a list of rows read as list items)\n" + self.tree())

    def rows(self, only_showing=True):
        """[(status, title, status box, title box)] of the record rows.

        A row reads as one list item, its title then its status; the status stands in the left
        half of the row on screen and the title in the right half.
        """
        result = []
        for row in children(self.result_area()):
            if only_showing and not showing(row):
                continue
            title, status = name(row).split(": ", 1)
            x, y, w, h = extents(row)
            result.append((status, title, (x, y, w // 2, h), (x + w // 2, y, w - w // 2, h)))
        return result

    def row_texts(self):
        return [(status, title) for status, title, _, _ in self.rows()]

    def other_window(self, role_name):
        """A window of the program besides the main one, of that role; None if there is none."""
        for window in children(self.app):
            if name(window) != TITLE and role(window) == role_name:
                return window
        return None

    def press(self, role_name, element_name):
        do_action(self.find(role_name, element_name), "Press")

    def choose_tab(self, tab_name):
        tab = self.find(Role.PAGE_TAB, tab_name)
        do_action(tab, "Press")
        wait_for(lambda: name(self.find(Role.PAGE_TAB_LIST)) == tab_name, what=f"tab {tab_name!r}")

    def mode_buttons(self):
        return self.find_all(Role.RADIO_BUTTON, root=self.find(Role.FILLER, "مقاطع"))

    def choose_mode(self, mode_name):
        self.choose_tab("مقطع")
        do_action(self.find(Role.RADIO_BUTTON, mode_name), "Press")
        wait_for(lambda: checked(self.find(Role.RADIO_BUTTON, mode_name)),
                 what=f"radio button {mode_name!r} to be checked")

    def set_date(self, year, month, day):
        for field_name, value in (("سال", year), ("ماه", month), ("روز", day)):
            field = self.field(field_name)
            if not Atspi.EditableText.set_text_contents(field, str(value)):
                raise AssertionError(f"could not set the text of {field_name!r}")
            wait_for(lambda: text_of(self.field(field_name)) == str(value),
                     what=f"field {field_name!r} to read {value}")

    def calculate(self):
        self.press(Role.PUSH_BUTTON, "محاسبه")

    def wait_age(self, expected, timeout=DEFAULT_TIMEOUT):
        return wait_for(lambda: self.age() == expected, timeout,
                        f"the age to read {expected!r} (it reads {self.age()!r})")

    # --- mouse and keyboard (xdotool) --------------------------------------------------------

    @staticmethod
    def xdotool(*args):
        subprocess.run(["xdotool", *map(str, args)], check=True, timeout=DEFAULT_TIMEOUT)

    def click_centre(self, accessible):
        x, y, w, h = extents(accessible)
        # (No --sync: it waits for a motion, and there is none if the pointer is there already.
        # The X server handles the move before the click anyway.)
        self.xdotool("mousemove", x + w // 2, y + h // 2, "click", "1")


# --- X's own view of the windows (xprop, xwininfo, xdotool) --------------------------------

def x_geometry(window_id):
    """(x, y, width, height) of the window on the screen, as the X server has it."""
    info = x_run("xwininfo", "-id", window_id)
    field = {name: int(re.search(rf"{name}:\s+(-?\d+)", info).group(1))
             for name in ("Absolute upper-left X", "Absolute upper-left Y", "Width", "Height")}
    return (field["Absolute upper-left X"], field["Absolute upper-left Y"],
            field["Width"], field["Height"])


def x_window_of(process):
    """The X window of the program's main window (its title is set before it is mapped)."""
    found = subprocess.run(["xdotool", "search", "--all", "--onlyvisible", "--pid",
                            str(process.pid), "--name", f"^{TITLE}$"],
                           capture_output=True, text=True, timeout=DEFAULT_TIMEOUT)
    ids = found.stdout.split()
    return ids[0] if len(ids) == 1 else None


def watch_menus(test):
    """The popup menus as they are shown, newest last, for as long as the test runs. Qt lists
    no popup menu among the application's children on AT-SPI; a client meets it by the event
    of its showing."""
    shown = []

    def showing(event):
        try:
            if event.detail1 and role(event.source) == Role.POPUP_MENU:
                shown.append(event.source)
        except GLib.Error:
            pass  # shown and gone already (a tooltip)
    listener = Atspi.EventListener.new(showing)
    listener.register("object:state-changed:showing")
    # The cleanup holds the listener, so it lives as long as the test.
    test.addCleanup(listener.deregister, "object:state-changed:showing")
    return shown


def grab(rect=None):
    """A screenshot of the root window, or of rect (x, y, w, h) on it, as a PPM image."""
    command = ["import", "-window", "root"]
    if rect is not None:
        x, y, w, h = rect
        command += ["-crop", f"{w}x{h}+{x}+{y}", "+repage"]
    data = subprocess.run(command + ["-depth", "8", "ppm:-"], check=True, capture_output=True,
                          timeout=DEFAULT_TIMEOUT).stdout
    return Image.from_ppm(data)


class Image:
    """An RGB image read from binary PPM (P6, 8 bits)."""

    def __init__(self, width, height, pixels):
        self.width = width
        self.height = height
        self.pixels = pixels  # bytes, RGB, row by row

    @classmethod
    def from_ppm(cls, data):
        fields = []
        pos = 0
        while len(fields) < 4:
            while data[pos:pos + 1].isspace():
                pos += 1
            if data[pos:pos + 1] == b"#":
                pos = data.index(b"\n", pos) + 1
                continue
            end = pos
            while not data[end:end + 1].isspace():
                end += 1
            fields.append(data[pos:end])
            pos = end
        pos += 1
        magic, width, height, maximum = fields[0], int(fields[1]), int(fields[2]), int(fields[3])
        if magic != b"P6" or maximum != 255:
            raise ValueError("not an 8-bit binary PPM")
        return cls(width, height, data[pos:pos + 3 * width * height])

    def pixel(self, x, y):
        i = 3 * (y * self.width + x)
        return tuple(self.pixels[i:i + 3])

    def colours(self):
        """{(r, g, b): count} of the image."""
        counts = {}
        p = self.pixels
        for i in range(0, len(p), 3):
            key = (p[i], p[i + 1], p[i + 2])
            counts[key] = counts.get(key, 0) + 1
        return counts


# --- colours -------------------------------------------------------------------------------

def ink_fit(image, ink, background=None, threshold=40):
    """How well the text drawn in image matches ink colour over its background.

    Antialiased text mixes the ink with the background: each text pixel p is
    background + a * (ink - background) for some coverage a in [0, 1]. For every pixel that
    differs from the background (the image's commonest colour unless given) by more than
    threshold, this finds the best a and the distance of p from that mix. Returns
    (text pixels, largest coverage, largest distance); a text in that ink gives many pixels,
    a coverage well above 0 and a small distance.
    """
    if background is None:
        background = max(image.colours().items(), key=lambda kv: kv[1])[0]
    direction = [i - b for i, b in zip(ink, background)]
    length2 = sum(d * d for d in direction) or 1
    count = 0
    top_coverage = 0.0
    worst = 0.0
    for colour, n in image.colours().items():
        offset = [c - b for c, b in zip(colour, background)]
        if sum(o * o for o in offset) <= threshold * threshold:
            continue
        coverage = max(0.0, min(1.0, sum(o * d for o, d in zip(offset, direction)) / length2))
        distance = sum((o - coverage * d) ** 2 for o, d in zip(offset, direction)) ** 0.5
        count += n
        top_coverage = max(top_coverage, coverage)
        worst = max(worst, distance)
    return count, top_coverage, worst


# --- running tests -------------------------------------------------------------------------

def executable():
    return os.environ.get("VELMORA_EXECUTABLE") or DEFAULT_EXECUTABLE


class AppTestCase(unittest.TestCase):
    """Each test meets a freshly started program (self.velmora), ended after the test.

    A class whose tests only read sets shared = True: its tests meet one program, started
    before the first of them and ended after the last.
    """

    shared = False
    _shared_app = None

    @classmethod
    def program_env(cls):
        """The program's environment: None gives it this process's; a test class may give its
        own (private data folders)."""
        return None

    @classmethod
    def setUpClass(cls):
        if cls.shared:
            cls._shared_app = VelmoraApp(executable(), env=cls.program_env()).start()
            cls.addClassCleanup(cls._shared_app.stop)

    def setUp(self):
        if self._shared_app is not None:
            self.velmora = self._shared_app
        else:
            self.velmora = VelmoraApp(executable(), env=self.program_env()).start()
            self.addCleanup(self.velmora.stop)

    def focused(self, field_name):
        """Whether the field of that name has the focus now."""
        return has_focus(self.velmora.field(field_name))

    def key(self, *keys):
        """Presses keys (xdotool names, 'ctrl+3') on the program's display."""
        self.velmora.xdotool("key", *keys)

    def assertLength(self, items, count, what):
        """len(items) == count; on failure the message shows the window's tree."""
        if len(items) != count:
            self.fail(f"{what}: {len(items)} instead of {count}\n{self.velmora.tree()}")

    def assertInk(self, accessible, ink, what, timeout=DEFAULT_TIMEOUT):
        """The text of accessible (or of a screen box (x, y, w, h)) is drawn in ink, more or less.

        The screen may lag behind what AT-SPI reports by a repaint, so this polls.
        """
        x, y, w, h = accessible if isinstance(accessible, tuple) else extents(accessible)
        last = []

        def fits():
            count, coverage, distance = ink_fit(grab((x, y, w, h)), ink)
            last[:] = [count, coverage, distance]
            return count >= 20 and coverage > 0.4 and distance < 20
        try:
            wait_for(fits, timeout, f"{what} in {ink}")
        except AssertionError:
            count, coverage, distance = last
            self.fail(f"{what}: {count} text pixels (20 or more wanted), coverage up to "
                      f"{coverage:.2f} (over 0.4 wanted), off the ink {ink} by up to "
                      f"{distance:.1f} (under 20 wanted)")


class WindowManagerTestCase(AppTestCase):
    """A test under openbox, started once for the class, as a desktop has it; each test meets
    a fresh program whose window the window manager has activated, the year field focused."""

    @classmethod
    def setUpClass(cls):
        cls.addClassCleanup(velmora_session.Desktop().start().stop)
        super().setUpClass()

    def setUp(self):
        super().setUp()
        v = self.velmora
        wait_for(lambda: has_state(v.window, Atspi.StateType.ACTIVE),
                 what="the window to be active")
        wait_for(lambda: has_focus(v.field("سال")), what="the year field to have the focus")


def main(x_server=True):
    """Entry of a test script: SCRIPT [VELMORA] [unittest arguments].

    x_server=False runs the script in a session without an X server (see velmora_session).
    """
    velmora_session.run_inside_session(x_server)
    args = sys.argv[1:]
    if args and not args[0].startswith("-"):
        os.environ["VELMORA_EXECUTABLE"] = os.path.abspath(args.pop(0))
    if not os.access(executable(), os.X_OK):
        sys.exit(f"no velmora program at {executable()}")
    unittest.main(module="__main__", argv=[sys.argv[0]] + args, verbosity=2)
