#!/usr/bin/python3
# SPDX-License-Identifier: GPL-3.0-or-later
"""The typical road: a birth date typed in, Calculate, then another mode chosen.

    test_typical_road.py [VELMORA] [unittest arguments]

The date goes in through EditableText (as a screen reader sets it, with no focus change);
the colours of the verdicts are sampled from screenshots, as AT-SPI does not carry them.
"""

import os
import sys

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

import velmora_app as va  # noqa: E402
from velmora_app import AGE, PREPARATORY, PREPARATORY_ROWS, SHORT  # noqa: E402,F401

GREEN = (0, 128, 0)
RED = (255, 0, 0)
LOWER_SECONDARY = "دوره اول متوسطه"
LOWER_SECONDARY_TITLES = ["پایه هفتم", "پایه هشتم", "پایه نهم"]


class TypicalRoad(va.AppTestCase):

    def calculate_1390_5_20(self):
        v = self.velmora
        v.set_date(1390, 5, 20)
        # Setting the texts alone calculates nothing: no focus left a field.
        self.assertEqual(v.age(), va.NO_AGE)
        v.calculate()
        v.wait_age(AGE)

    def choose(self, mode):
        """One press on the mode's item; once the window shows the mode, exactly that item is
        checked: a press that toggled the mark, or needed another, would show otherwise."""
        v = self.velmora
        v.choose_tab("مقطع")
        va.do_action(v.find(va.Role.RADIO_BUTTON, mode), "Press")
        group = v.find(va.Role.FILLER, "مقطع و سال تحصیلی")
        va.wait_for(lambda: [va.name(label) for label in v.find_all(va.Role.LABEL, root=group)][1]
                    == mode, what=f"the mode label to read {mode!r}")
        modes = v.mode_buttons()
        for item in modes:
            item.clear_cache()
        self.assertEqual([va.name(m) for m in modes if va.checked(m)], [mode],
                         "exactly the chosen mode is checked")

    def test_age_after_calculate(self):
        self.calculate_1390_5_20()
        self.assertEqual(self.velmora.age(), AGE)
        self.assertEqual([va.text_of(self.velmora.field(f)) for f in ("سال", "ماه", "روز")],
                         ["1390", "5", "20"], "Calculate leaves the fields as they were")
        # Every shown row of mode 1 has a verdict now.
        for status, title in self.velmora.row_texts():
            self.assertNotEqual(status, va.NO_AGE, title)

    def test_preparatory_mode(self):
        v = self.velmora
        self.calculate_1390_5_20()
        v.choose_tab("مقطع")
        self.assertTrue(va.showing(v.find(va.Role.FILLER, "مقاطع")), "the mode page is shown")
        self.choose(PREPARATORY)
        va.wait_for(lambda: [(title, status) for status, title in v.row_texts()]
                    == PREPARATORY_ROWS,
                    what=f"the rows of {PREPARATORY!r}: {v.row_texts()}")
        va.wait_for(lambda: v.window_size() == (705, 530), what="a window 530 high (9 rows)")
        self.assertEqual(v.age(), AGE, "choosing a mode keeps the age")

        for status, title, status_label, _ in v.rows():
            with self.subTest(row=title):
                self.assertInk(status_label, GREEN if status == va.ELIGIBLE else RED,
                               f"status of {title!r}")

    def test_lower_secondary_mode(self):
        v = self.velmora
        self.calculate_1390_5_20()
        self.choose(PREPARATORY)
        self.choose(LOWER_SECONDARY)
        va.wait_for(lambda: [title for _, title in v.row_texts()] == LOWER_SECONDARY_TITLES,
                    what=f"the rows of {LOWER_SECONDARY!r}: {v.row_texts()}")
        va.wait_for(lambda: v.window_size() == (705, 272), what="a window 272 high (3 rows)")
        # A child of five and a bit is too young for any of these.
        for status, title, status_label, _ in v.rows():
            with self.subTest(row=title):
                self.assertTrue(status.endswith("کم دارد"), status)
                self.assertInk(status_label, RED, f"status of {title!r}")

    def test_mode_press_never_unchecks(self):
        # Pressing the checked item again keeps it (and only it) checked.
        v = self.velmora
        self.choose(PREPARATORY)
        va.do_action(v.find(va.Role.RADIO_BUTTON, PREPARATORY), "Press")
        self.choose(PREPARATORY)


if __name__ == "__main__":
    va.main()
