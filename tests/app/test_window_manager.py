#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on a real desktop: openbox with a tint2 panel, under Xvfb.

    test_window_manager.py [VELMORA] [unittest arguments]

What X and the window manager say (xwininfo, xprop, wmctrl) is the truth here; what the
program tells a screen reader (AT-SPI extents) must agree with it. The window is centred in
the work area (the screen less the panel), its caption band drags it by exactly the
distance the pointer moves, also after its own minimise button has iconified it and the
panel's way of restoring it (_NET_ACTIVE_WINDOW) has brought it back; a full-screen request
leaves it as it was; its close button ends the program with 0.

Qt learns the window's position from the X server's events, and a position read while the
window manager is still taking a new window into its frame is wrong; load makes that more
likely. So the programs start four at a time, five times over, and each one is checked.
"""

import ctypes
import ctypes.util
import os
import sys
import time
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
import velmora_session  # noqa: E402

ROUNDS = 5
AT_ONCE = 4
DRAG = (40, 30)
MINIMISE = "کوچک کردن"
CLOSE = "بستن"


def keyboard_grabbed():
    """Whether another client holds the keyboard: openbox grabs it (with the pointer) while it
    moves a window, and the program's own press grabs only the pointer."""
    xlib = ctypes.CDLL(ctypes.util.find_library("X11"))
    xlib.XOpenDisplay.restype = ctypes.c_void_p
    xlib.XOpenDisplay.argtypes = [ctypes.c_char_p]
    xlib.XDefaultRootWindow.restype = ctypes.c_ulong
    xlib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
    xlib.XGrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                   ctypes.c_int, ctypes.c_ulong]
    xlib.XUngrabKeyboard.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
    xlib.XCloseDisplay.argtypes = [ctypes.c_void_p]
    display = xlib.XOpenDisplay(None)
    if not display:
        raise AssertionError("no X display for the grab check")
    try:
        # GrabModeAsync (1) for pointer and keyboard, CurrentTime (0); GrabSuccess is 0.
        status = xlib.XGrabKeyboard(display, xlib.XDefaultRootWindow(display), 0, 1, 1, 0)
        if status == 0:
            xlib.XUngrabKeyboard(display, 0)
        return status != 0
    finally:
        xlib.XCloseDisplay(display)


def wm_state(window_id):
    return va.x_run("xprop", "-id", window_id, "WM_STATE")


def net_wm_state(window_id):
    return va.x_run("xprop", "-id", window_id, "_NET_WM_STATE")


class WindowManager(unittest.TestCase):

    @classmethod
    def setUpClass(cls):
        cls.addClassCleanup(velmora_session.Desktop().start(panel=True).stop)

    def launch_several(self, count):
        programs = [va.VelmoraApp(va.executable()).launch() for _ in range(count)]
        for program in programs:
            self.addCleanup(program.stop)
        for program in programs:
            program.attach(timeout=3 * va.DEFAULT_TIMEOUT)
        return programs

    def offset(self, program, accessible):
        """Where the element is inside the window, from what the program reports."""
        x, y, w, h = va.extents(accessible)
        wx, wy, _, _ = va.extents(program.window)
        return x - wx + w // 2, y - wy + h // 2

    def assertTrueExtents(self, program, window_id, what):
        """The program's extents of its window and of a field agree with the X server's."""
        fx, fy = self.field_offset
        field = program.field("ماه")

        def agree():
            x, y, w, h = va.x_geometry(window_id)
            ex, ey, ew, eh = va.extents(field)
            return (va.extents(program.window) == (x, y, w, h)
                    and (ex + ew // 2, ey + eh // 2) == (x + fx, y + fy))
        try:
            va.wait_for(agree, what="the window's and the field's extents to match X")
        except AssertionError:
            self.fail(f"{what}: X has the window at {va.x_geometry(window_id)}, the program "
                      f"reports {va.extents(program.window)} for it and "
                      f"{va.extents(field)} for the month field")

    def click_at(self, window_id, offset):
        x, y, _, _ = va.x_geometry(window_id)
        va.VelmoraApp.xdotool("mousemove", x + offset[0], y + offset[1], "click", "1")

    def drag(self, window_id, what):
        """Drags the caption band by DRAG and checks that the window moved by exactly that."""
        x, y, w, h = va.x_geometry(window_id)
        start = (x + 150, y + 12)    # the band, clear of its title and its buttons
        self.assertFalse(keyboard_grabbed(), "nobody holds the keyboard before the press")
        # A person holds the button a moment before moving; the window manager has taken the
        # move by then. (Moved at once on a loaded machine, the motion before the program has
        # handled the press is lost: Qt's system move starts from the last pointer position it
        # has read.) On a machine whose every core is busy, now and then no move starts from a
        # press (about one press in three or four with one busy process per core, the program
        # asking for the move through Qt as on any other press); a person then presses again,
        # and so does the test, twice at most.
        for attempt in range(3):
            va.VelmoraApp.xdotool("mousemove", *start, "mousedown", "1")
            try:
                va.wait_for(keyboard_grabbed, what="the window manager to take the move")
                break
            except AssertionError:
                va.VelmoraApp.xdotool("mouseup", "1")
                if attempt == 2:
                    raise
                self.assertEqual(va.x_geometry(window_id), (x, y, w, h),
                                 f"{what}: a press the window manager took no move from "
                                 f"moved the window")
                time.sleep(0.5)
        for step in (1, 2, 3, 4):
            va.VelmoraApp.xdotool("mousemove", start[0] + DRAG[0] * step // 4,
                                  start[1] + DRAG[1] * step // 4)
            time.sleep(0.02)
        va.VelmoraApp.xdotool("mouseup", "1")
        expected = (x + DRAG[0], y + DRAG[1], w, h)
        try:
            va.wait_for(lambda: va.x_geometry(window_id) == expected,
                        what="the window to follow the drag")
        except AssertionError:
            self.fail(f"{what}: dragged by {DRAG} from {(x, y)}, the window is at "
                      f"{va.x_geometry(window_id)[:2]} ({expected[:2]} expected)")
        # The move ended with the button: the pointer moving on leaves the window where it is.
        va.VelmoraApp.xdotool("mousemove", start[0] + 2 * DRAG[0], start[1] + 2 * DRAG[1])
        time.sleep(0.1)
        self.assertEqual(va.x_geometry(window_id), expected,
                         f"{what}: the window still follows the pointer after the release")

    def test_start_minimise_restore_drag_close(self):
        for round_number in range(ROUNDS):
            programs = self.launch_several(AT_ONCE)
            names = [f"round {round_number + 1}, program {i + 1}" for i in range(AT_ONCE)]
            # Each as it started, before anything raises or activates it (a window manager
            # may tell a window where it is when it does).
            windows = [self.check_start(program, what) for program, what in zip(programs, names)]
            for program, window_id, what in zip(programs, windows, names):
                va.x_run("wmctrl", "-i", "-a", window_id)     # on top of the others started with it
                va.wait_for(lambda: va.has_state(program.window, va.Atspi.StateType.ACTIVE),
                            what="the window to be active")
                self.check_use(program, window_id, what)

    def check_start(self, program, what):
        """Centred in the work area, and the extents agree with X; returns the X window."""
        window_id = va.wait_for(lambda: va.x_window_of(program.process), what="the X window")
        x, y, w, h = va.x_geometry(window_id)
        ax, ay, aw, ah = va.work_area()
        self.assertLessEqual(abs(x - (ax + (aw - w) / 2)), 1, f"{what}: not centred across")
        self.assertLessEqual(abs(y - (ay + (ah - h) / 2)), 1, f"{what}: not centred down")
        if not hasattr(self, "field_offset"):
            # The field's place in the window, read once the window is known to be where X
            # has it; every other start must report the same.
            va.wait_for(lambda: va.extents(program.window)[:2] == (x, y),
                        what="the first window's extents to match X")
            self.field_offset = self.offset(program, program.field("ماه"))
        self.assertTrueExtents(program, window_id, f"{what}, at start")
        return window_id

    def check_use(self, program, window_id, what):
        """Minimised by its button, restored, dragged, clicked and closed."""
        x, y, w, h = va.x_geometry(window_id)
        minimise = self.offset(program, program.find(va.Role.PUSH_BUTTON, MINIMISE))
        close = self.offset(program, program.find(va.Role.PUSH_BUTTON, CLOSE))
        self.click_at(window_id, minimise)
        va.wait_for(lambda: "Iconic" in wm_state(window_id), what=f"{what}: WM_STATE Iconic")
        va.x_run("wmctrl", "-i", "-a", window_id)     # as the panel restores it
        va.wait_for(lambda: "Normal" in wm_state(window_id), what=f"{what}: WM_STATE Normal")
        self.assertEqual(va.x_geometry(window_id), (x, y, w, h),
                         f"{what}: restored elsewhere")
        self.assertTrueExtents(program, window_id, f"{what}, restored")

        self.drag(window_id, f"{what}, first drag after restoring")
        self.assertTrueExtents(program, window_id, f"{what}, after the drag")
        # A screen reader's click lands where the extents say: the month field takes the focus.
        self.click_at(window_id, self.field_offset)
        va.wait_for(lambda: va.has_focus(program.field("ماه")),
                    what=f"{what}: the month field to take the focus from a click")

        self.click_at(window_id, close)
        self.assertEqual(program.wait_exit(), 0, f"{what}: exit code")

    def test_full_screen_request_is_refused(self):
        program, = self.launch_several(1)
        window_id = va.wait_for(lambda: va.x_window_of(program.process), what="the X window")
        before = va.x_geometry(window_id)
        va.x_run("wmctrl", "-i", "-r", window_id, "-b", "add,fullscreen")
        # The window manager handles requests in order: once the second shows, it has
        # handled the first.
        va.x_run("wmctrl", "-i", "-r", window_id, "-b", "add,above")
        va.wait_for(lambda: "ABOVE" in net_wm_state(window_id),
                    what="the window manager to handle the requests")
        va.wait_for(lambda: "FULLSCREEN" not in net_wm_state(window_id)
                    and va.x_geometry(window_id) == before,
                    what="the window to return to its state and place")
        time.sleep(0.2)
        self.assertNotIn("FULLSCREEN", net_wm_state(window_id))
        self.assertEqual(va.x_geometry(window_id), before)
        self.assertEqual(va.extents(program.window), before)


if __name__ == "__main__":
    va.main()
