#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window on small screens: openbox with a tint2 panel, under Xvfb of a given size.

    test_small_screens.py [VELMORA] [unittest arguments]

Each screen is an X server of its own (its size set when it starts), in the session's D-Bus
and accessibility bus; what X and the window manager say (xwininfo on the window, xprop
_NET_WORKAREA on the root) is the truth. The window is placed in the work area (centred on
an axis where it fits, at the work area's edge on one where it does not) and is never taller
than the work area, where its rows scroll: F6 and End reach the last row and keep it in view.
Grown by a mode change low on the screen, it moves up just enough to stay in the work area.

With QT_SCALE_FACTOR=2 the X server's pixels are device pixels, twice the logical ones, while
Qt 6.4 reports AT-SPI extents in logical pixels: a row's place in the window is read over
AT-SPI and scaled by the ratio of the window's width in X to its width over AT-SPI.
"""

import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
import velmora_session  # noqa: E402

CAPTION_BAND = 26           # logical pixels at the window's top
DESIGN_HEIGHT = {9: 530, 3: 272}
NINE_ROWS_KEY = "ctrl+4"    # اول ابتدایی
THREE_ROWS_KEY = "ctrl+6"   # دوره اول متوسطه
ACTIVE = va.Atspi.StateType.ACTIVE


def inside(box, area):
    """Whether the box (x, y, width, height) lies wholly within area."""
    x, y, w, h = box
    ax, ay, aw, ah = area
    return ax <= x and ay <= y and x + w <= ax + aw and y + h <= ay + ah


class SmallScreen(unittest.TestCase):
    """A desktop on a screen of SCREEN (WIDTHxHEIGHT): its own Xvfb, openbox and tint2."""

    SCREEN = None

    @classmethod
    def setUpClass(cls):
        xvfb, display = velmora_session.start_xvfb(os.environ, f"{cls.SCREEN}x24")
        cls.addClassCleanup(velmora_session.end_process, xvfb)
        # This process's X clients (xdotool, xprop, xwininfo), openbox, tint2 and the program
        # meet on this screen; the accessibility bus is the session's.
        previous = os.environ["DISPLAY"]
        os.environ["DISPLAY"] = display
        cls.addClassCleanup(os.environ.__setitem__, "DISPLAY", previous)
        cls.addClassCleanup(velmora_session.Desktop().start(panel=True).stop)
        cls.area = va.work_area()

    def launch(self, scale=1):
        env = dict(os.environ, QT_SCALE_FACTOR=str(scale))
        program = va.VelmoraApp(va.executable(), env=env).start(timeout=3 * va.DEFAULT_TIMEOUT)
        self.addCleanup(program.stop)
        window_id = va.wait_for(lambda: va.x_window_of(program.process), what="the X window")
        # openbox activates the new window: the keys from xdotool go to it.
        va.wait_for(lambda: va.has_state(program.window, ACTIVE), what="the window to be active")
        return program, window_id

    def on_screen(self, program, window_id, accessible):
        """The element's box in X's pixels: its place in the window over AT-SPI, scaled to
        X's pixels, from the window's place in X."""
        x, y, w, h = va.x_geometry(window_id)
        wx, wy, ww, _ = va.extents(program.window)
        ex, ey, ew, eh = va.extents(accessible)
        ratio = w / ww
        return (round(x + (ex - wx) * ratio), round(y + (ey - wy) * ratio),
                round(ew * ratio), round(eh * ratio))

    def assertPlaced(self, window_id, scale, rows):
        """Centred in the work area on each axis where the design fits, at its left or top
        edge where it does not; as tall as the design, or as the work area if that is less."""
        geometry = va.x_geometry(window_id)
        x, y, w, h = geometry
        ax, ay, aw, ah = self.area
        design = DESIGN_HEIGHT[rows] * scale
        what = f"window at {geometry} in the work area {self.area}, scale {scale}"
        self.assertEqual(w, va.WIDTH * scale, what)
        self.assertEqual(h, min(design, ah), f"{what}: its height")
        for axis, start, size, area_start, area_size in (("across", x, w, ax, aw),
                                                         ("down", y, design, ay, ah)):
            with self.subTest(axis=axis):
                if size <= area_size:
                    self.assertLessEqual(abs(start - (area_start + (area_size - size) / 2)),
                                         scale, f"{what}: not centred {axis}")
                else:
                    self.assertEqual(start, area_start, f"{what}: not at the work area's edge")
        # The caption band, by which the window is moved, stands in the work area.
        band = (x, y, min(w, aw), CAPTION_BAND * scale)
        self.assertTrue(inside(band, self.area), f"{what}: the caption band {band} is not "
                                                 "in the work area")

    def assertRowsStandApart(self, program):
        """The rows stand one under the other, each at its full height, none over another."""
        def boxes():
            return [va.extents(row) for row in va.children(program.result_area())]

        def apart():
            found = boxes()
            return all(below[1] == above[1] + above[3] for above, below in zip(found, found[1:]))
        try:
            va.wait_for(apart, what="the rows to stand one under the other")
        except AssertionError as error:
            self.fail(f"{error}; their boxes over AT-SPI: {boxes()}")

    def assertLastRowReachable(self, program, window_id):
        """F6 and End put the focus on the last row, which stands wholly in the result area
        and, as far as the window does, in the work area."""
        program.xdotool("key", "F6")
        rows = va.children(program.result_area())
        va.wait_for(lambda: va.has_focus(rows[0]), what="F6 to focus the first row")
        program.xdotool("key", "End")
        last = rows[-1]
        va.wait_for(lambda: va.has_focus(last), what="End to focus the last row")
        # The list scrolls the row into view before it gives it the focus.
        box = self.on_screen(program, window_id, last)
        viewport = self.on_screen(program, window_id, program.result_area())
        what = (f"the last row at {box}, the result area at {viewport}, the window at "
                f"{va.x_geometry(window_id)}, the work area {self.area}")
        self.assertTrue(inside(box, viewport), f"{what}: the row is not in the result area")
        # Down, wholly in the work area; across, from its left edge (a window wider than the
        # work area stands at its left edge, and so do its rows).
        ax, ay, aw, ah = self.area
        self.assertTrue(inside(box, (ax, ay, max(aw, box[0] + box[2] - ax), ah)),
                        f"{what}: the row is not in the work area")
        self.assertTrue(va.showing(last), what)


class Screen1024x600(SmallScreen):
    SCREEN = "1024x600"

    def test_nine_rows_in_the_work_area(self):
        program, window_id = self.launch()
        self.assertEqual(len(va.children(program.result_area())), 9, "rows of the first mode")
        self.assertPlaced(window_id, 1, rows=9)
        with self.subTest("the rows at start"):
            self.assertRowsStandApart(program)
        self.assertLastRowReachable(program, window_id)


class Screen1366x768(SmallScreen):
    SCREEN = "1366x768"

    def test_scale_2_wider_and_taller_than_the_work_area(self):
        # 1410 device pixels wide on a screen of 1366, 1060 tall in a work area of less.
        program, window_id = self.launch(scale=2)
        self.assertPlaced(window_id, 2, rows=9)
        with self.subTest("the rows at start"):
            self.assertRowsStandApart(program)
        self.assertLastRowReachable(program, window_id)

    def test_mode_change_low_on_the_screen_moves_the_window_up(self):
        program, window_id = self.launch()
        ax, ay, aw, ah = self.area
        program.xdotool("key", THREE_ROWS_KEY)
        va.wait_for(lambda: va.x_geometry(window_id)[3] == DESIGN_HEIGHT[3],
                    what=f"{THREE_ROWS_KEY} to make the window {DESIGN_HEIGHT[3]} tall")
        # Low on the screen: its bottom 10 pixels above the work area's, where the 9-row
        # height would take it 248 pixels below.
        x = va.x_geometry(window_id)[0]
        low = (x, ay + ah - DESIGN_HEIGHT[3] - 10)
        va.x_run("xdotool", "windowmove", window_id, *map(str, low))
        va.wait_for(lambda: va.x_geometry(window_id)[:2] == low, what="X to report the move")
        # The program has the move too (it grows from where it is).
        va.wait_for(lambda: va.extents(program.window)[:2] == low,
                    what=f"the program to know its window at {low} "
                         f"(it reports {va.extents(program.window)})")

        program.xdotool("key", NINE_ROWS_KEY)
        grown = va.wait_for(lambda: (g := va.x_geometry(window_id))[3] == DESIGN_HEIGHT[9]
                            and g[1] + g[3] <= ay + ah and g,
                            what=f"{NINE_ROWS_KEY} to grow the window and keep its bottom in "
                                 f"the work area {self.area} (X has it at "
                                 f"{va.x_geometry(window_id)})")
        self.assertEqual(len(va.children(program.result_area())), 9)
        # Moved up just enough: its bottom on the work area's, its top and left as they were.
        self.assertEqual(grown, (x, ay + ah - DESIGN_HEIGHT[9], va.WIDTH, DESIGN_HEIGHT[9]),
                         f"grown from {low} in the work area {self.area}")
        self.assertTrue(inside(grown, self.area))


if __name__ == "__main__":
    va.main()
