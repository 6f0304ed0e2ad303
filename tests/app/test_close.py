#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The window's close button ends the program, with exit code 0.

    test_close.py [VELMORA] [unittest arguments]
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402

EXIT_TIMEOUT = 5.0


class Close(va.AppTestCase):

    def test_click_on_close_ends_the_program(self):
        v = self.velmora
        close = v.find(va.Role.PUSH_BUTTON, "بستن")
        self.assertTrue(va.showing(close))
        x, y, w, h = va.extents(close)
        wx, wy, ww, wh = va.extents(v.window)
        self.assertTrue(w > 0 and h > 0 and wx <= x and x + w <= wx + ww and wy <= y
                        and y + h <= wy + wh, "the close button lies inside the window")
        v.click_centre(close)
        self.assertEqual(v.wait_exit(EXIT_TIMEOUT), 0)

    def test_press_on_close_ends_the_program(self):
        # A screen reader's route: the button's Press action.
        v = self.velmora
        va.do_action(v.find(va.Role.PUSH_BUTTON, "بستن"), "Press")
        self.assertEqual(v.wait_exit(EXIT_TIMEOUT), 0)

    def test_close_after_a_calculation(self):
        v = self.velmora
        v.set_date(1390, 5, 20)
        v.calculate()
        v.wait_age("5 سال و 1 ماه و 12 روز")
        v.click_centre(v.find(va.Role.PUSH_BUTTON, "بستن"))
        self.assertEqual(v.wait_exit(EXIT_TIMEOUT), 0)


if __name__ == "__main__":
    va.main()
